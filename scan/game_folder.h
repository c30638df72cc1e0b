#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include <vector>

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

    // Whether `relative` (as for native_path) names a file. It holds no "." or ".." component: Windows resolves
    // those by the text alone before the file system sees a path, so the caller resolves them first, and a path that
    // still holds one (a ".." that leaves the game folder) names nothing in it. Where the file system tells case
    // apart and the exact path leads nowhere, each component is looked up ignoring case, as Windows finds it, in the
    // listing of the folder that the one before led to: the work grows with the path's length alone, and each
    // folder is listed once in the object's life.
    bool has_file(const QString& relative);

    // How much was asked of the file system so far: the characters of every path handed to it.
    qint64 looked_up_chars() const { return m_looked_up_chars; }

private:
    // A folder that a lookup ignoring case reached.
    struct Folder
    {
        // The native path.
        QString path;
        bool listed = false;
        // Listing it failed: a folder one may pass through but not list.
        bool unlisted = false;
        // Each entry's name as listed, and by its lowercase form the first of several names that differ only in case,
        // in listing order, as for the subfolders.
        QSet<QString> names;
        QHash<QString, QString> names_by_lower;
        // The entries already reached as folders, by name as listed: indexes into m_folders.
        QHash<QString, int> subfolders;
    };

    // The name as listed of the entry of `folder` whose name equals `name`, exactly or else ignoring case; empty
    // when there is none.
    QString entry_name(Folder& folder, const QString& name);
    // The index in m_folders of the subfolder `name` (as listed) of the folder at `index`, added when new.
    int subfolder_index(int index, const QString& name);

    bool counted_path_exists(const QString& path);
    bool counted_is_file(const QString& path);

    QString m_folder;
    QHash<QString, QString> m_found;
    // Indexes into m_folders of the subfolders of the game folder reached, by the lowercase name asked for.
    QHash<QString, int> m_tops;
    std::vector<Folder> m_folders;
    qint64 m_looked_up_chars = 0;
};

// A path below a folder as the file system holds it: its native path, and its components with the names as listed.
struct FoundPath
{
    QString native;
    QStringList components;

    // The components joined with backslashes, the program's path form.
    QString relative() const { return components.join(QLatin1Char('\\')); }
};

// Finds `components` below `folder` (native; the empty text stands for the working folder) as Windows would: where
// the file system tells case apart and a name is not there as written, the first entry of its folder's listing
// whose name equals it ignoring case stands for it, as GameFolder finds its subfolders. Nothing when no such path
// exists. A "." or ".." component is taken as it stands.
std::optional<FoundPath> find_ignoring_case(const QString& folder, const QStringList& components);
