#include "platform/dir_listing.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QDirIterator>
#else
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

#ifdef Q_OS_WIN

std::optional<std::vector<DirEntry>> list_folder(const QString& path)
{
    if (!QFileInfo(path).isDir())
        return std::nullopt;
    std::vector<DirEntry> entries;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // isSymbolicLink() is false for junctions, which are entered like folders, and for .lnk shortcuts.
        const bool is_link = info.isSymbolicLink();
        entries.push_back({it.fileName(), info.isDir() && !is_link, info.isDir() && is_link});
    }
    return entries;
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
void classify(int dir_fd, const dirent* ent, DirEntry* entry)
{
    struct stat st;
    unsigned char type = ent->d_type;
    if (type == DT_UNKNOWN) {
        if (fstatat(dir_fd, ent->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
    }
    if (type == DT_DIR)
        entry->is_folder = true;
    else if (type == DT_LNK)
        entry->is_link_to_folder = fstatat(dir_fd, ent->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::optional<std::vector<DirEntry>> list_folder(const QString& path)
{
    DIR* dir = opendir(QFile::encodeName(path).constData());
    if (!dir)
        return std::nullopt;
    const int dir_fd = dirfd(dir);
    std::vector<DirEntry> entries;
    bool failed = false;
    for (;;) {
        errno = 0;
        const dirent* ent = readdir(dir);
        if (!ent) {
            failed = errno != 0;
            break;
        }
        const char* name = ent->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        DirEntry entry;
        entry.name = QFile::decodeName(name);
        classify(dir_fd, ent, &entry);
        entries.push_back(std::move(entry));
    }
    closedir(dir);
    if (failed)
        return std::nullopt;
    return entries;
}

std::optional<qint64> modified_seconds(const QString& path)
{
    struct stat st;
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
#ifdef Q_OS_DARWIN
    const timespec modified = st.st_mtimespec;
#else
    const timespec modified = st.st_mtim;
#endif
    // tv_sec is rounded down and tv_nsec is never negative, so before 1970 a fraction moves one second up.
    qint64 seconds = modified.tv_sec;
    if (seconds < 0 && modified.tv_nsec > 0)
        ++seconds;
    return seconds;
}

#endif

bool path_exists(const QString& path)
{
    return QFileInfo::exists(path);
}
