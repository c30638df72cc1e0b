/*
 * Resolves names under a game's root folder, matching letter case loosely where the exact name is
 * missing. Subfolder names and paths are cached per name, and `has_file` walks a tree of `Folder`
 * records, each listed once, that refer to one another by index into `m_folders`. Every path
 * passed to the system adds its length to `m_looked_up_chars`. `find_ignoring_case` does the same
 * resolution without caching.
 */
#include "scan/game_folder.h"

#include "platform/dir_listing.h"
#include "platform/native_path.h"
#include "scan/text_decoding.h"

#include <algorithm>

QString GameFolder::subfolder(const QString& name)
{
    // Each name is cached whatever the outcome, including the plain joined path when no folder
    // matched, so a folder created later is not found again.
    const auto found = m_found.constFind(name);
    if (found != m_found.constEnd())
        return *found;
    QString path = native_join(m_folder, name);
    if (!counted_path_exists(path)) {
        // An empty root stands for the current folder, which is listed as ".".
        const QString folder = m_folder.isEmpty() ? QStringLiteral(".") : m_folder;
        m_looked_up_chars += folder.size();
        if (const auto entries = list_folder(folder)) {
            for (const DirEntry& entry : *entries) {
                // Only the entry's name is lowered, so `name` must be given lowered to match:
                // "data" finds "Data", but "Data" never finds "data" this way. The first match in
                // listing order wins.
                if ((entry.is_folder || entry.is_link_to_folder) && unicode_lower(entry.name) == name) {
                    path = native_join(m_folder, entry.name);
                    break;
                }
            }
        }
    }
    m_found.insert(name, path);
    return path;
}

QString GameFolder::native_path(const QString& relative)
{
    // Only the first backslash splits: "data\x\y.def" becomes the resolved "data" joined with
    // "x\y.def".
    const int separator = relative.indexOf(QLatin1Char('\\'));
    if (separator < 0)
        return subfolder(relative);
    return native_join(subfolder(relative.left(separator)), relative.mid(separator + 1));
}

bool GameFolder::has_file(const QString& relative)
{
    // Skipping empty parts makes "\a\\b" the same as "a\b".
    const QStringList components = relative.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (components.isEmpty())
        return false;
    for (const QString& component : components) {
        if (component == QLatin1String(".") || component == QLatin1String(".."))
            return false;
    }
    if (counted_is_file(native_path(relative)))
        return true;
    // Where the system ignores case, a failed exact check is final.
    if (system_finds_names_in_any_case)
        return false;
    const QString top = unicode_lower(components.first());
    // Top folders are keyed by their lowered name and hold an index into `m_folders`.
    auto top_index = m_tops.constFind(top);
    if (top_index == m_tops.constEnd()) {
        Folder folder;
        folder.path = subfolder(top);
        m_folders.push_back(std::move(folder));
        top_index = m_tops.insert(top, int(m_folders.size()) - 1);
    }
    // With one component, the resolved top entry must itself be a file.
    if (components.size() == 1)
        return counted_is_file(m_folders[*top_index].path);
    // Each step starts from the folder the one before found, never from the whole path so far: a path of
    // thousands of components costs thousands of steps, not millions.
    int index = *top_index;
    for (int i = 1; i + 1 < components.size(); ++i) {
        const QString name = entry_name(m_folders[index], components.at(i));
        if (name.isEmpty())
            return false;
        index = subfolder_index(index, name);
    }
    const QString name = entry_name(m_folders[index], components.last());
    return !name.isEmpty() && counted_is_file(native_join(m_folders[index].path, name));
}

QString GameFolder::entry_name(Folder& folder, const QString& name)
{
    if (!folder.listed) {
        folder.listed = true;
        m_looked_up_chars += folder.path.size();
        if (const auto entries = list_folder(folder.path)) {
            folder.names.reserve(int(entries->size()));
            // Inserting from the last entry to the first lets the first-listed name win among
            // names equal when lowered.
            for (auto entry = entries->rbegin(); entry != entries->rend(); ++entry) {
                folder.names.insert(entry->name);
                folder.names_by_lower.insert(unicode_lower(entry->name), entry->name);
            }
        } else {
            // When the listing fails, each name is checked by path, and only in its exact case.
            folder.unlisted = true;
        }
    }
    if (folder.unlisted)
        return counted_path_exists(native_join(folder.path, name)) ? name : QString();
    if (folder.names.contains(name))
        return name;
    // An empty string means no match, which callers take as not found.
    return folder.names_by_lower.value(unicode_lower(name));
}

int GameFolder::subfolder_index(int index, const QString& name)
{
    const auto found = m_folders[index].subfolders.constFind(name);
    if (found != m_folders[index].subfolders.constEnd())
        return *found;
    // The parent is indexed again after `push_back`, because a reference into `m_folders` would
    // dangle once the vector reallocates.
    Folder folder;
    folder.path = native_join(m_folders[index].path, name);
    m_folders.push_back(std::move(folder));
    const int added = int(m_folders.size()) - 1;
    m_folders[index].subfolders.insert(name, added);
    return added;
}

bool GameFolder::counted_path_exists(const QString& path)
{
    m_looked_up_chars += path.size();
    return path_exists(path);
}

bool GameFolder::counted_is_file(const QString& path)
{
    m_looked_up_chars += path.size();
    return is_file(path);
}

std::optional<FoundPath> find_ignoring_case(const QString& folder, const QStringList& components)
{
    FoundPath found{folder, {}};
    for (const QString& name : components) {
        const QString exact = native_join(found.native, name);
        // The name is taken as given when the system ignores case or the exact path exists.
        if (system_finds_names_in_any_case || path_exists(exact)) {
            found.native = exact;
            found.components.append(name);
            continue;
        }
        const auto entries = list_folder(found.native.isEmpty() ? QStringLiteral(".") : found.native);
        if (!entries)
            return std::nullopt;
        const QString lower = unicode_lower(name);
        // Any kind of entry may match here, not only folders; a failed listing or no match gives
        // nothing.
        const auto match = std::find_if(entries->begin(), entries->end(),
                                        [&](const DirEntry& entry) { return unicode_lower(entry.name) == lower; });
        if (match == entries->end())
            return std::nullopt;
        found.native = native_join(found.native, match->name);
        found.components.append(match->name);
    }
    return found;
}
