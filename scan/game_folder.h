#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <utility>

// The game folder as the file system sees it, for the length of one operation. Its subfolders chars, stages and
// data are found by their lower-case names or, where nothing of that name exists, by the first subfolder in
// listing order whose name equals it ignoring case: Windows finds "Chars" as chars, so a game copied from there
// onto a file system that tells case apart keeps working. Each name is looked up once per object.
class GameFolder
{
public:
    // `folder` as the folder label shows it; the empty text stands for the working folder.
    explicit GameFolder(const QString& folder) : m_folder(folder) {}

    const QString& path() const { return m_folder; }

    // The native path of the subfolder `name` ("chars", "stages" or "data").
    QString subfolder(const QString& name);

    // The native path of `relative`, a path the program built relative to the game folder with backslash
    // separators (an entry path, or "data\select.def"); its first component is found as above.
    QString native_path(const QString& relative);

    // Whether `relative` (as for native_path) names a file. Where the file system tells case apart and the exact
    // path leads nowhere, each component is looked up ignoring case, as Windows finds it; folder listings are kept
    // for the object's life.
    bool has_file(const QString& relative);

private:
    // The native path of the entry of folder `folder` (native) whose name equals `name` ignoring case; empty
    // when there is none.
    QString entry_ignoring_case(const QString& folder, const QString& name);

    QString m_folder;
    QVector<std::pair<QString, QString>> m_found;
    // Per folder listed for entry_ignoring_case: each entry's name by its lowercase form.
    QHash<QString, QHash<QString, QString>> m_listings;
};
