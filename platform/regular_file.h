#pragma once

#include <QString>
#include <QtGlobal>

// A regular file open for reading, and only that. A game folder can hold a link to a device, a named pipe or
// another file that never ends or blocks when opened; such an entry must count as a file that cannot be read.
// So opening never blocks, and the kind of file is checked on the open file itself, where nothing can change it
// between the check and the reading. Links to regular files are followed.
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

    // The size and the last-modification time (whole seconds since the epoch, cut toward zero) at opening.
    qint64 size() const { return m_size; }
    qint64 modified_seconds() const { return m_modified; }

    // Reads until `buffer` holds `max` bytes or the file ends, and returns how many it holds; -1 when reading
    // fails, with the reason in `error`.
    qint64 read(char* buffer, qint64 max, QString* error = nullptr);

    // Goes back to the start of the file.
    bool rewind(QString* error = nullptr);

    void close();

private:
#ifdef Q_OS_WIN
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
    qint64 m_size = 0;
    qint64 m_modified = 0;
};
