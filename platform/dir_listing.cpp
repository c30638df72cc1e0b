#include "platform/dir_listing.h"

#include "platform/native_path.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <algorithm>
#include <cerrno>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

std::optional<std::vector<DirEntry>> list_folder(const QString& path)
{
    OpenFolder folder;
    if (!folder.open(path))
        return std::nullopt;
    return folder.list();
}

namespace {

// Enough to keep every folder open that a tree of the usual depth has waiting at once.
constexpr int most_kept_folders = 128;

} // namespace

#ifdef Q_OS_WIN

namespace {

struct FileFacts
{
    DWORD attributes;
    FILETIME written;
};

// The attributes and last-write time of what `path` (in the \\?\ form) leads to, following links; nothing when it
// leads nowhere.
std::optional<FileFacts> facts_following_links(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return FileFacts{data.dwFileAttributes, data.ftLastWriteTime};
    // These are a link's own; what it leads to answers through a handle. (The handle costs wine a look at the whole
    // volume, which only links pay.)
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return FileFacts{info.dwFileAttributes, info.ftLastWriteTime};
}

} // namespace

OpenFolder::~OpenFolder() = default;

// An open folder holds no handle here, only its path.
int kept_folder_budget()
{
    return most_kept_folders;
}

bool OpenFolder::open(const QString& path)
{
    m_path = path;
    return is_folder(path);
}

bool OpenFolder::open_in(const OpenFolder& parent, const QString& name)
{
    return open(native_join(parent.path(), name));
}

std::optional<std::vector<DirEntry>> OpenFolder::list()
{
    std::wstring pattern = win32_path(m_path);
    if (pattern.back() != L'\\')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found;
    // FindExInfoBasic leaves out the short 8.3 names, which nothing here needs.
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH);
    std::vector<DirEntry> entries;
    if (search == INVALID_HANDLE_VALUE) {
        // Every folder lists "." and "..", except a drive's root, which may hold nothing at all.
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return entries;
        return std::nullopt;
    }
    do {
        const wchar_t* name = found.cFileName;
        if (name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0')))
            continue;
        // A symbolic link carries the tag IO_REPARSE_TAG_SYMLINK; a junction, IO_REPARSE_TAG_MOUNT_POINT, is entered
        // like a folder. A .lnk shortcut is an ordinary file.
        const bool is_dir = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        const bool is_reparse = found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
        const bool is_link = is_reparse && found.dwReserved0 == IO_REPARSE_TAG_SYMLINK;
        DirEntry entry;
        entry.name = QString::fromWCharArray(name);
        entry.is_folder = is_dir && !is_link;
        entry.is_link_to_folder = is_dir && is_link;
        entry.is_regular_file = !is_dir && !is_reparse && !(found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE);
        entries.push_back(std::move(entry));
    } while (FindNextFileW(search, &found));
    const DWORD ended = GetLastError();
    FindClose(search);
    if (ended != ERROR_NO_MORE_FILES)
        return std::nullopt;
    return entries;
}

std::optional<qint64> modified_seconds_in(const OpenFolder& folder, const QString& path)
{
    return modified_seconds(native_join(folder.path(), path));
}

std::optional<qint64> modified_seconds(const QString& path)
{
    const std::optional<FileFacts> facts = facts_following_links(win32_path(path));
    if (!facts)
        return std::nullopt;
    return modified_whole_seconds(facts->written.dwHighDateTime, facts->written.dwLowDateTime);
}

qint64 modified_whole_seconds(quint32 high, quint32 low)
{
    // The division cuts toward zero, also before 1970.
    const qint64 ticks = qint64((quint64(high) << 32) | low);
    return (ticks - 116444736000000000LL) / 10000000LL;
}

bool path_exists(const QString& path)
{
    return facts_following_links(win32_path(path)).has_value();
}

bool is_folder(const QString& path)
{
    const std::optional<FileFacts> facts = facts_following_links(win32_path(path));
    return facts && (facts->attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool is_file(const QString& path)
{
    const std::optional<FileFacts> facts = facts_following_links(win32_path(path));
    return facts && !(facts->attributes & FILE_ATTRIBUTE_DIRECTORY);
}

#else

namespace {

// Reads each entry's kind from the listing itself (d_type); only links, and file systems that leave the kind
// unknown, cost a stat call.
void classify(int dir_fd, const char* name, unsigned char type, DirEntry* entry)
{
    struct stat st;
    if (type == DT_UNKNOWN) {
        if (fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        type = IFTODT(st.st_mode);
    }
    if (type == DT_DIR)
        entry->is_folder = true;
    else if (type == DT_REG)
        entry->is_regular_file = true;
    else if (type == DT_LNK)
        entry->is_link_to_folder = fstatat(dir_fd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

OpenFolder::~OpenFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool OpenFolder::open(const QString& path)
{
    m_path = path;
    // The empty path is the working folder, as for every other path the program joins from it.
    const QByteArray name = path.isEmpty() ? QByteArrayLiteral(".") : QFile::encodeName(path);
    do {
        m_fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (m_fd < 0 && errno == EINTR);
    m_out_of_descriptors = m_fd < 0 && (errno == EMFILE || errno == ENFILE);
    return m_fd >= 0;
}

bool OpenFolder::open_in(const OpenFolder& parent, const QString& name)
{
    m_path = native_join(parent.path(), name);
    do {
        m_fd =
            ::openat(parent.m_fd, QFile::encodeName(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (m_fd < 0 && errno == EINTR);
    m_out_of_descriptors = m_fd < 0 && (errno == EMFILE || errno == ENFILE);
    return m_fd >= 0;
}

int kept_folder_budget()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return most_kept_folders;
    return int(std::clamp<rlim_t>(limit.rlim_cur / 4, 1, most_kept_folders));
}

std::optional<std::vector<DirEntry>> OpenFolder::list()
{
    // getdents64 itself rather than readdir(): opendir() adds a stat call of its own to every folder.
    constexpr std::size_t buffer_size = 32 * 1024;
    thread_local std::unique_ptr<char[]> buffer(new char[buffer_size]);
    std::vector<DirEntry> entries;
    for (;;) {
        const ssize_t got = ::getdents64(m_fd, buffer.get(), buffer_size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return entries;
        for (ssize_t offset = 0; offset < got;) {
            const auto* ent = reinterpret_cast<const dirent64*>(buffer.get() + offset);
            offset += ent->d_reclen;
            const char* name = ent->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            DirEntry entry;
            entry.name = QFile::decodeName(name);
            classify(m_fd, name, ent->d_type, &entry);
            entries.push_back(std::move(entry));
        }
    }
}

std::optional<qint64> modified_seconds(const QString& path)
{
    struct stat st;
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return modified_whole_seconds(st);
}

std::optional<qint64> modified_seconds_in(const OpenFolder& folder, const QString& path)
{
    struct stat st;
    if (fstatat(folder.descriptor(), QFile::encodeName(path).constData(), &st, 0) != 0)
        return std::nullopt;
    return modified_whole_seconds(st);
}

qint64 modified_whole_seconds(const struct stat& st)
{
#ifdef Q_OS_DARWIN
    const timespec modified = st.st_mtimespec;
#else
    const timespec modified = st.st_mtim;
#endif
    // tv_sec is rounded down and tv_nsec is never negative, so before 1970 a fraction moves one second up.
    return modified.tv_sec + (modified.tv_sec < 0 && modified.tv_nsec > 0 ? 1 : 0);
}

bool path_exists(const QString& path)
{
    return QFileInfo::exists(path);
}

bool is_folder(const QString& path)
{
    return QFileInfo(path).isDir();
}

bool is_file(const QString& path)
{
    return QFileInfo(path).isFile();
}

#endif
