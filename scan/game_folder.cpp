#include "scan/game_folder.h"

#include "platform/dir_listing.h"
#include "platform/native_path.h"
#include "scan/text_decoding.h"

QString GameFolder::subfolder(const QString& name)
{
    for (const auto& found : qAsConst(m_found)) {
        if (found.first == name)
            return found.second;
    }
    QString path = native_join(m_folder, name);
    if (!path_exists(path)) {
        if (const auto entries = list_folder(m_folder.isEmpty() ? QStringLiteral(".") : m_folder)) {
            for (const DirEntry& entry : *entries) {
                if ((entry.is_folder || entry.is_link_to_folder) && unicode_lower(entry.name) == name) {
                    path = native_join(m_folder, entry.name);
                    break;
                }
            }
        }
    }
    m_found.append({name, path});
    return path;
}

QString GameFolder::native_path(const QString& relative)
{
    const int separator = relative.indexOf(QLatin1Char('\\'));
    if (separator < 0)
        return subfolder(relative);
    return native_join(subfolder(relative.left(separator)), relative.mid(separator + 1));
}
