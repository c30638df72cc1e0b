#include "platform/regular_file.h"

#include "platform/dir_listing.h"
#include "platform/native_path.h"
#include "platform/system_error.h"

#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

QString not_regular()
{
    return QCoreApplication::translate("ReadingFiles", "not a regular file");
}

} // namespace

RegularFile::~RegularFile()
{
    close();
}

qint64 RegularFile::read(char* buffer, qint64 max, QString* error)
{
    // Stopping at the size known from opening spares the read that would only tell the end.
    qint64 total = 0;
    while (total < max && !(m_size > 0 && m_position >= m_size)) {
        const qint64 got = read_some(buffer + total, max - total, error);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += got;
        m_position += got;
    }
    return total;
}

#ifdef Q_OS_WIN

bool RegularFile::open(const QString& path, QString* error)
{
    close();
    HANDLE handle =
        CreateFileW(win32_path(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        m_out_of_descriptors = code == ERROR_TOO_MANY_OPEN_FILES;
        return fail(error, windows_error_text(code, path));
    }
    // A link can lead to a device, and a folder does not open at all without FILE_FLAG_BACKUP_SEMANTICS.
    // (GetFileInformationByHandle would tell both, but costs wine a look at the whole volume for every file.)
    LARGE_INTEGER size;
    FILETIME written;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size) ||
        !GetFileTime(handle, nullptr, nullptr, &written)) {
        CloseHandle(handle);
        return fail(error, not_regular());
    }
    m_handle = handle;
    m_size = size.QuadPart;
    m_modified = modified_whole_seconds(written.dwHighDateTime, written.dwLowDateTime);
    return true;
}

bool RegularFile::open_in(const OpenFolder& folder, const QString& name, bool, QString* error)
{
    return open(native_join(folder.path(), name), error);
}

qint64 RegularFile::read_some(char* buffer, qint64 max, QString* error)
{
    DWORD got = 0;
    if (!ReadFile(m_handle, buffer, DWORD(qMin<qint64>(max, 1 << 30)), &got, nullptr)) {
        fail(error, windows_error_text(GetLastError(), QString()));
        return -1;
    }
    return got;
}

bool RegularFile::rewind(QString* error)
{
    m_position = 0;
    LARGE_INTEGER start = {};
    if (SetFilePointerEx(m_handle, start, nullptr, FILE_BEGIN))
        return true;
    return fail(error, windows_error_text(GetLastError(), QString()));
}

bool RegularFile::seek(qint64 offset, QString* error)
{
    LARGE_INTEGER target;
    target.QuadPart = offset;
    if (SetFilePointerEx(m_handle, target, nullptr, FILE_BEGIN)) {
        m_position = offset;
        return true;
    }
    return fail(error, windows_error_text(GetLastError(), QString()));
}

void RegularFile::close()
{
    m_position = 0;
    m_out_of_descriptors = false;
    if (m_handle) {
        CloseHandle(m_handle);
        m_handle = nullptr;
    }
}

#else

namespace {

// O_NONBLOCK: opening a named pipe would wait for a writer. It changes nothing for a regular file, and a file that
// still cannot be read at once (such as /proc/kmsg) fails with EAGAIN instead of waiting.
constexpr int open_flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Whether `st` is that of a regular file; when not, the reason goes to `error`.
bool is_regular(const struct stat& st, QString* error)
{
    if (S_ISREG(st.st_mode))
        return true;
    return fail(error, S_ISDIR(st.st_mode) ? errno_text(EISDIR) : not_regular());
}

} // namespace

bool RegularFile::open(const QString& path, QString* error)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return fail(error, errno_text(errno));
    if (!is_regular(st, error))
        return false;
    int fd;
    do {
        fd = ::open(name.constData(), open_flags);
    } while (fd < 0 && errno == EINTR);
    return adopt(fd, error);
}

bool RegularFile::open_in(const OpenFolder& folder, const QString& name, bool listed_regular, QString* error)
{
    close();
    const QByteArray encoded = QFile::encodeName(name);
    struct stat st;
    if (!listed_regular) {
        if (::fstatat(folder.descriptor(), encoded.constData(), &st, 0) != 0)
            return fail(error, errno_text(errno));
        if (!is_regular(st, error))
            return false;
    }
    int fd;
    do {
        fd = ::openat(folder.descriptor(), encoded.constData(), open_flags);
    } while (fd < 0 && errno == EINTR);
    return adopt(fd, error);
}

// Keeps `fd` if it is open on a regular file; closes it otherwise.
bool RegularFile::adopt(int fd, QString* error)
{
    if (fd < 0) {
        m_out_of_descriptors = errno == EMFILE || errno == ENFILE;
        return fail(error, errno_text(errno));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int reason = errno;
        ::close(fd);
        return fail(error, errno_text(reason));
    }
    if (!is_regular(st, error)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_size = st.st_size;
    m_modified = modified_whole_seconds(st);
    return true;
}

qint64 RegularFile::read_some(char* buffer, qint64 max, QString* error)
{
    ssize_t got;
    do {
        got = ::read(m_fd, buffer, size_t(max));
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        fail(error, errno_text(errno));
    return got;
}

bool RegularFile::rewind(QString* error)
{
    m_position = 0;
    if (::lseek(m_fd, 0, SEEK_SET) == 0)
        return true;
    return fail(error, errno_text(errno));
}

bool RegularFile::seek(qint64 offset, QString* error)
{
    if (::lseek(m_fd, off_t(offset), SEEK_SET) == off_t(offset)) {
        m_position = offset;
        return true;
    }
    return fail(error, errno_text(errno));
}

void RegularFile::close()
{
    m_position = 0;
    m_out_of_descriptors = false;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

#endif
