#include "platform/file_space.h"

#include "platform/system_error.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <cerrno>

#include <fcntl.h>
#endif

bool reserve_file_space(QFile& file, qint64 size, QString* error)
{
#ifdef Q_OS_WIN
    // NTFS and FAT give a file that grows through SetEndOfFile (QFile::resize) its clusters at once, or fail with
    // ERROR_DISK_FULL; only a sparse file would not, and nothing here makes one.
    if (size <= file.size() || file.resize(size))
        return true;
    if (error)
        *error = file.errorString();
    return false;
#else
    // Growing the file with ftruncate (QFile::resize) would only make a hole that takes no blocks. posix_fallocate
    // allocates every block up to `size`, holes of the old part included, and fails with ENOSPC, or EFBIG beyond
    // the file size limit, when they do not fit. Where the file system cannot allocate, the C library writes a
    // zero into each block that reads as zero, which changes no byte.
    if (size <= 0)
        return true;
    int result;
    do {
        result = ::posix_fallocate(file.handle(), 0, size);
    } while (result == EINTR);
    if (result == 0)
        return true;
    if (error)
        *error = errno_text(result);
    return false;
#endif
}
