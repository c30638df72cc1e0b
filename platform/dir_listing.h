#pragma once

#include <QString>

#include <optional>
#include <vector>

// One entry of a folder listing, as the file system returns it.
struct DirEntry
{
    QString name;
    // A folder the walk may enter: a real folder (a directory junction counts as one on Windows), never a link.
    bool is_folder = false;
    // A symbolic link that leads to a folder: neither a file nor a folder to enter.
    bool is_link_to_folder = false;
};

// The entries of the folder at `path` (a native path) in the order the system returns them, "." and ".." left
// out, hidden and system entries included. Nothing when the folder cannot be listed, also when the listing
// breaks off part of the way: a partial listing is never returned.
std::optional<std::vector<DirEntry>> list_folder(const QString& path);

// Whether anything (a file, a folder, or a link that leads somewhere) exists at `path` (a native path).
bool path_exists(const QString& path);

// The last-modification time of the file at `path` (a native path), following links, in whole seconds since
// the Unix epoch, the fraction cut off toward zero. Nothing when it cannot be read.
std::optional<qint64> modified_seconds(const QString& path);
