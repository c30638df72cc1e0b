#pragma once

#include "platform/dir_listing.h"

#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class GameFolder;

// The files of a list's entries, reached from their tree folders (chars, stages): each tree folder is opened once,
// and each file named by its native path below it, so that the system looks up fewer folders for every file than
// from the root. Made on one thread, then read from any.
class EntryFiles
{
public:
    EntryFiles(GameFolder& game, const QStringList& entry_paths);

    // The open tree folder of the `index`th entry, and the native path of its file below that folder.
    const OpenFolder& folder(int index) const { return *m_folders[m_folder_of.at(index)]; }
    const QString& below(int index) const { return m_below.at(index); }

private:
    std::vector<std::unique_ptr<OpenFolder>> m_folders;
    QVector<int> m_folder_of;
    QStringList m_below;
};
