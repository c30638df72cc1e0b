#include "scan/displayname_probe.h"

std::optional<bool> probe_displayname(const QString&, QString* error)
{
    if (error)
        *error = QStringLiteral("not implemented");
    return std::nullopt;
}
