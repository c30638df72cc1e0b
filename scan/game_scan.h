#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class GameFolder;

// The rules of a game folder scan that need no widgets. Entry paths are in the program's own form (backslash
// separators); the paths handed to the file system are native (see platform/native_path.h).

enum class ScanTree { Chars, Stages };

// "chars" or "stages": the tree's folder name, which also begins every entry path of the tree.
QString tree_folder_name(ScanTree tree);

// Called for each file of a walked tree: `folder` is the native path of the folder being walked, `entry_folder`
// the same folder relative to the game folder with backslashes (it begins with the walk's `entry_root`).
using WalkVisitor = std::function<void(const QString& folder, const QString& entry_folder, const QString& name)>;

// Walks the tree at `root` (a native path) top-down: each folder is listed once, in the system's own order; its
// entries that are not folders are visited first, then each subfolder's whole tree in listing order. Links to
// folders are not entered; a folder that cannot be listed yields nothing and its subfolders are not walked.
void walk_tree(const QString& root, const QString& entry_root, const WalkVisitor& visit);

// A file of a tree that passes the name tests, before the displayname probe.
struct DefFile
{
    QString full_path;
    QString entry_path;
};

// Walks the chars or stages tree of `game` and calls `visit` for each file that passes the name tests, in walk
// order; `full_path` is native.
void walk_def_files(GameFolder& game, ScanTree tree, const std::function<void(const DefFile&)>& visit);

// What the scan reads of one file, from one opening: whether it mentions "displayname" (the probe) and its
// last-modification time in whole seconds since the epoch. Nothing when it cannot be opened or read, or is no
// regular file.
struct ProbedFile
{
    bool has_displayname = false;
    qint64 modified_seconds = 0;
};
std::optional<ProbedFile> probe_file(const QString& path);

// The name tests, case-sensitive: names ending in ".def", and in the chars tree none of the excluded names
// "oping.def", "intro.def" and "ending.def".
bool passes_name_tests(const QString& name, ScanTree tree);

// The entry path less every "chars\" (or "stages\"), wherever it stands, shortened by shorten_display_path.
QString display_path(const QString& entry_path, ScanTree tree);

// Length in Unicode code points: a character outside the Basic Multilingual Plane counts once.
int code_point_length(const QString& text);

// Shortens a path longer than `max_length` code points by replacing its second backslash-separated component
// with "..." and dropping the third, until it fits. A path the rule cannot bring within the limit stays as far
// as the rule could shorten it: one or two components are left whole, and a long first component keeps
// "first\...".
QString shorten_display_path(const QString& path, int max_length = 50);

// A file's last-modification time (`path` is native), following links, in whole seconds since the epoch (cut
// toward zero); nothing when it cannot be read.
std::optional<qint64> modified_time_seconds(const QString& path);

// The same time as a QDateTime in local time.
std::optional<QDateTime> modified_time(const QString& path);

// The display text of a list entry.
QString entry_display_text(const QString& display_path, const QDateTime& modified, const QLocale& locale);

// The names in the folder at `data_path` (native) that end in ".def" (case-sensitive), files and folders alike, in
// listing order, not descending into subfolders. Empty when the folder cannot be listed.
QStringList data_def_names(const QString& data_path);
