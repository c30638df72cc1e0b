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

bool GameFolder::has_file(const QString& relative)
{
    if (is_file(native_path(relative)))
        return true;
    if (system_finds_names_in_any_case)
        return false;
    const QStringList components = relative.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (components.isEmpty())
        return false;
    QString path = subfolder(unicode_lower(components.first()));
    for (int i = 1; i < components.size() && !path.isEmpty(); ++i) {
        const QString exact = native_join(path, components.at(i));
        path = path_exists(exact) ? exact : entry_ignoring_case(path, components.at(i));
    }
    return !path.isEmpty() && is_file(path);
}

QString GameFolder::entry_ignoring_case(const QString& folder, const QString& name)
{
    auto listing = m_listings.find(folder);
    if (listing == m_listings.end()) {
        QHash<QString, QString> names;
        if (const auto entries = list_folder(folder)) {
            // The first of several names that differ only in case, in listing order, as for the subfolders.
            for (auto entry = entries->rbegin(); entry != entries->rend(); ++entry)
                names.insert(unicode_lower(entry->name), entry->name);
        }
        listing = m_listings.insert(folder, names);
    }
    const QString found = listing->value(unicode_lower(name));
    return found.isEmpty() ? QString() : native_join(folder, found);
}
