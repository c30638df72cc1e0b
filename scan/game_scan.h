#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class GameFolder;

// The rules of a game folder scan that need no widgets. Entry paths are in the program's own form (backslash
// separators); the paths handed to the file system are native (see platform/native_path.h).

enum class ScanTree { Chars, Stages };

// "chars" or "stages": the tree's folder name, which also begins every entry path of the tree.
QString tree_folder_name(ScanTree tree);

// A file that a tree lists, as the scan makes it.
struct ScannedEntry
{
    QString entry_path;
    QString display_text;
};

// The entries of the chars and of the stages tree of `game`, each in walk order. A tree is walked top-down: each
// folder is listed once, in the system's own order; its files come first, then each subfolder's whole tree in
// listing order. Links to folders are not entered; a folder that cannot be listed yields nothing, nor do its
// subfolders. Of the files that pass the name tests, the chars tree lists those that mention "displayname" and the
// stages tree those that do not or that hold a "[StageInfo]" line (has_stage_info_line); a file that cannot be
// read, or is no regular file, is left out.
//
// The folders are listed and the files read on worker_threads() threads; what is found is put together in walk
// order afterwards, on the calling thread, so the result never depends on how the work was spread. Nor does it
// depend on the process's limit on open files: a low one costs time, never entries.
struct ScannedTrees
{
    std::vector<ScannedEntry> chars;
    std::vector<ScannedEntry> stages;
};
ScannedTrees scan_trees(GameFolder& game);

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

// A file's last-modification time (`path` is native), following links, in whole seconds (cut toward zero), as a
// QDateTime in local time; nothing when it cannot be read.
std::optional<QDateTime> modified_time(const QString& path);

// What stands between the display path and the modified-time text of a display text, " (Last Modified: " in English;
// sorting splits display texts at it again.
QString time_marker();

// The display text of a list entry. `marker` is time_marker(), which a caller making many texts takes once.
QString entry_display_text(const QString& display_path, const QString& modified_time_text,
                           const QString& marker = time_marker());

// The names in the folder at `data_path` (native) that end in ".def" (case-sensitive), files and folders alike, in
// listing order, not descending into subfolders. Empty when the folder cannot be listed.
QStringList data_def_names(const QString& data_path);

// The name the data file box shows after a scan: the first "select.def" in any letter case, else the first name;
// -1 when there is none. The button that loads it says "Load select.def", and Windows lists data folders
// alphabetically, where fight.def comes first.
int roster_file_index(const QStringList& names);
