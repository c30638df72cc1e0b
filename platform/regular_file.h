#pragma once

#include <QString>
#include <QtGlobal>

class OpenFolder;

// A regular file open for reading, and only that. A game folder can hold a link to a device, a named pipe or
// another file that never ends or blocks when opened; such an entry must count as a file that cannot be read.
// Opening some devices has effects of its own (opening a watchdog device arms it), so the kind of file is looked at
// before opening, unless a folder listing has already told it, and only a regular file is opened. It is checked
// once more on the open file itself, where nothing can change it between the check and the reading; and opening
// never blocks. Links to regular files are followed.
class RegularFile
{
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens the file at `path` (a native path). On failure, and for anything but a regular file, returns false
    // with the system's description, or "not a regular file", in `error`.
    bool open(const QString& path, QString* error = nullptr);

    // Opens the file `name` in `folder` in the same way. `listed_regular`: the folder's listing said that `name` is
    // a regular file (DirEntry::is_regular_file), which spares the look before opening.
    bool open_in(const OpenFolder& folder, const QString& name, bool listed_regular, QString* error = nullptr);

    // Whether the last open failed only for want of a descriptor (the process's or the system's limit on open
    // files): the same open may succeed once another descriptor is closed.
    bool out_of_descriptors() const { return m_out_of_descriptors; }

    // The size and the last-modification time (whole seconds since the epoch, cut toward zero) at opening.
    qint64 size() const { return m_size; }
    qint64 modified_seconds() const { return m_modified; }

    // Reads until `buffer` holds `max` bytes or the file ends, and returns how many it holds; -1 when reading
    // fails, with the reason in `error`. The file ends where it ended at opening: a file that grows meanwhile is
    // read as it was, and one that reports no size (those of /proc) is read until the system says it ends.
    qint64 read(char* buffer, qint64 max, QString* error = nullptr);

    // Goes back to the start of the file.
    bool rewind(QString* error = nullptr);

    // Goes to `offset` bytes from the start, for readers that need a few parts of a large file and not the rest.
    bool seek(qint64 offset, QString* error = nullptr);

    void close();

private:
    // One read of the system's: up to `max` bytes, 0 at the end, -1 on failure.
    qint64 read_some(char* buffer, qint64 max, QString* error);
#ifndef Q_OS_WIN
    bool adopt(int fd, QString* error);
#endif
#ifdef Q_OS_WIN
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
    qint64 m_size = 0;
    qint64 m_modified = 0;
    qint64 m_position = 0;
    bool m_out_of_descriptors = false;
};
