/*
 * Builds the lookup for each entry path: the text before its first backslash names a tree folder,
 * each distinct name gets one opened OpenFolder, and the rest becomes a native path below it.
 */
#include "lists/entry_files.h"

#include "platform/native_path.h"
#include "scan/game_folder.h"

EntryFiles::EntryFiles(GameFolder& game, const QStringList& entry_paths)
    : m_folder_of(entry_paths.size()), m_below(entry_paths)
{
    QStringList folder_names;
    for (int i = 0; i < entry_paths.size(); ++i) {
        const QString& entry_path = entry_paths.at(i);
        const int separator = entry_path.indexOf(QLatin1Char('\\'));
        const QString name = separator < 0 ? QString() : entry_path.left(separator);
        m_folder_of[i] = folder_names.indexOf(name);
        if (m_folder_of[i] < 0) {
            m_folder_of[i] = folder_names.size();
            folder_names.append(name);
            // A folder that cannot be opened leaves its files unreadable, as their own paths would.
            m_folders.push_back(std::make_unique<OpenFolder>());
            m_folders.back()->open(name.isEmpty() ? game.path() : game.subfolder(name));
        }
        // With no backslash, separator is -1, so mid(0) keeps the whole path, placed below the
        // game folder itself.
        m_below[i] = native_relative_path(entry_path.mid(separator + 1));
    }
}
