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
    // A regular file, by the listing's own word: no link, no device, no named pipe. False where the listing cannot
    // tell (a link to a file, an entry of unknown kind).
    bool is_regular_file = false;
};

// A folder open for listing and for opening the files in it by name (RegularFile::open_in), which spares the
// system a lookup of the folder's whole path for every file. Closed when the object goes.
class OpenFolder
{
public:
    OpenFolder() = default;
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // Opens the folder at `path` (a native path); false when it cannot be opened or is no folder.
    bool open(const QString& path);
    // Opens the subfolder `name` of `parent`, never through a symbolic link.
    bool open_in(const OpenFolder& parent, const QString& name);
    const QString& path() const { return m_path; }

    // Whether the last open failed only for want of a descriptor (the process's or the system's limit on open
    // files): the same open may succeed once another descriptor is closed.
    bool out_of_descriptors() const { return m_out_of_descriptors; }

    // The folder's entries in the order the system returns them, "." and ".." left out, hidden and system entries
    // included. Nothing when the folder cannot be listed, also when the listing breaks off part of the way: a
    // partial listing is never returned. Call it once.
    std::optional<std::vector<DirEntry>> list();

#ifndef Q_OS_WIN
    int descriptor() const { return m_fd; }
#endif

private:
    QString m_path;
    bool m_out_of_descriptors = false;
#ifndef Q_OS_WIN
    int m_fd = -1;
#endif
};

// How many folders a walk may keep open for later, to open the folders and files in them by name, besides the ones
// it is working in: a share of the process's limit on open files, which leaves the rest to the work itself and to
// the rest of the program.
int kept_folder_budget();

// The entries of the folder at `path` (a native path), as OpenFolder::list() gives them.
std::optional<std::vector<DirEntry>> list_folder(const QString& path);

// Whether anything (a file, a folder, or a link that leads somewhere) exists at `path` (a native path).
bool path_exists(const QString& path);

// Whether `path` (a native path) is a folder, or a link that leads to one.
bool is_folder(const QString& path);

// Whether the system itself finds a name whatever the case of its letters (Windows): there a path that leads
// nowhere leads nowhere in any case.
#ifdef Q_OS_WIN
constexpr bool system_finds_names_in_any_case = true;
#else
constexpr bool system_finds_names_in_any_case = false;
#endif

// Whether `path` (a native path) is a file, or a link that leads to one: something that exists and is no folder.
bool is_file(const QString& path);

// The last-modification time of the file at `path` (a native path), following links, in whole seconds since
// the Unix epoch, the fraction cut off toward zero. Nothing when it cannot be read.
std::optional<qint64> modified_seconds(const QString& path);

// The same time for the file at `path` below `folder`, a relative native path.
std::optional<qint64> modified_seconds_in(const OpenFolder& folder, const QString& path);

#ifdef Q_OS_WIN
// The same time taken from a Windows file time, 100-nanosecond steps since 1601 in two halves.
qint64 modified_whole_seconds(quint32 high, quint32 low);
#else
// The same time taken from a file's status.
qint64 modified_whole_seconds(const struct stat& st);
#endif
