#include "platform/dir_listing.h"

#include "platform/native_path.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QDirIterator>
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

OpenFolder::~OpenFolder() = default;

// An open folder holds no handle here, only its path.
int kept_folder_budget()
{
    return most_kept_folders;
}

bool OpenFolder::open(const QString& path)
{
    m_path = path;
    return QFileInfo(path).isDir();
}

bool OpenFolder::open_in(const OpenFolder& parent, const QString& name)
{
    return open(native_join(parent.path(), name));
}

std::optional<std::vector<DirEntry>> OpenFolder::list()
{
    std::vector<DirEntry> entries;
    QDirIterator it(m_path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // isSymbolicLink() is false for junctions, which are entered like folders, and for .lnk shortcuts.
        const bool is_link = info.isSymbolicLink();
        entries.push_back({it.fileName(), info.isDir() && !is_link, info.isDir() && is_link});
    }
    return entries;
}

std::optional<qint64> modified_seconds_in(const OpenFolder& folder, const QString& path)
{
    return modified_seconds(native_join(folder.path(), path));
}

std::optional<qint64> modified_seconds(const QString& path)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    if (!modified.isValid())
        return std::nullopt;
    // Integer division cuts toward zero, also before 1970.
    return modified.toMSecsSinceEpoch() / 1000;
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

#endif

bool path_exists(const QString& path)
{
    return QFileInfo::exists(path);
}
