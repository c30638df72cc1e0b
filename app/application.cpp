#include "app/application.h"

QIcon application_icon()
{
    // The resources live in the static core library, whose initialiser the linker leaves out unless called.
    Q_INIT_RESOURCE(icons);
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/varnholt-%1.png").arg(size), QSize(size, size));
    return icon;
}
