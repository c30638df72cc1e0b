#include "platform/native_path.h"

#include "base/path_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <climits>
#endif

QString native_relative_path(const QString& relative)
{
#ifdef Q_OS_WIN
    return relative;
#else
    QString native = relative;
    // For example, "maps\a.bin" becomes "maps/a.bin".
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return native;
#endif
}

QString native_join(const QString& folder, const QString& relative)
{
#ifdef Q_OS_WIN
    return join_path(folder, relative);
#else
    // An empty folder gives "x/y" for "x\y", a path relative to the working folder; "/g/" and
    // "x\y" give "/g/x/y" with no doubled slash.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder + native_relative_path(relative);
    return folder + QLatin1Char('/') + native_relative_path(relative);
#endif
}

QString native_folder_part(const QString& path)
{
#ifdef Q_OS_WIN
    return folder_part(path);
#else
    return folder_part(path, PathSeparators::SlashOnly);
#endif
}

#ifdef Q_OS_WIN

namespace {

const QLatin1String long_prefix("\\\\?\\");
const QLatin1String long_share_prefix("\\\\?\\UNC\\");

// The absolute form of `path` with forward slashes, made without asking the system: GetFullPathNameW, behind
// QFileInfo::absoluteFilePath(), drops trailing dots and blanks as well.
QString absolute_path(const QString& path)
{
    const QString slashed = QDir::fromNativeSeparators(path);
    const bool from_drive = slashed.size() >= 2 && slashed.at(0).isLetter() && slashed.at(1) == QLatin1Char(':');
    if (from_drive && slashed.size() >= 3 && slashed.at(2) == QLatin1Char('/'))
        return slashed;
    // A "//server/share" path is already absolute.
    if (slashed.startsWith(QLatin1String("//")))
        return slashed;
    // "C:name", relative to the working folder that drive had: only the system knows that one.
    if (from_drive)
        return QFileInfo(slashed).absoluteFilePath();
    // If the working folder is the share path "//srv/sh/sub", section 0 to 3 gives "//srv/sh", so
    // "/a" becomes "//srv/sh/a".
    const QString working = QDir::currentPath();
    // "/name" starts at the root of the working folder's drive.
    if (slashed.startsWith(QLatin1Char('/')))
        return working.startsWith(QLatin1String("//")) ? working.section(QLatin1Char('/'), 0, 3) + slashed
                                                       : working.left(2) + slashed;
    return working + QLatin1Char('/') + slashed;
}

} // namespace

std::wstring win32_path(const QString& path)
{
    if (path.startsWith(long_prefix) || path.startsWith(QLatin1String("\\\\.\\")))
        return path.toStdWString();
    // "." and ".." are resolved here because the system takes them literally behind \\?\.
    const QString native = QDir::toNativeSeparators(QDir::cleanPath(absolute_path(path)));
    // For example, "\\srv\share\f" becomes "\\?\UNC\srv\share\f".
    if (native.startsWith(QLatin1String("\\\\")))
        return (long_share_prefix + native.mid(2)).toStdWString();
    return (long_prefix + native).toStdWString();
}

QString without_long_prefix(const QString& path)
{
    if (path.startsWith(long_share_prefix))
        return QLatin1String("\\\\") + path.mid(long_share_prefix.size());
    if (path.startsWith(long_prefix))
        return path.mid(long_prefix.size());
    return path;
}

int native_path_size(const QString& path)
{
    // The count includes the prefix: "C:\a" is counted as "\\?\C:\a", which is 8 units.
    return int(win32_path(path).size());
}

int native_name_size(const QString& name)
{
    // The extra unit is the separator, so "abc" adds 4.
    return int(name.size()) + 1;
}

bool native_path_fits(int size)
{
    return size < 32767;
}

#else

int native_path_size(const QString& path)
{
    return int(QFile::encodeName(path).size());
}

int native_name_size(const QString& name)
{
    return int(QFile::encodeName(name).size()) + 1;
}

bool native_path_fits(int size)
{
    // PATH_MAX includes the closing NUL, so a path of exactly PATH_MAX bytes does not fit.
    return size < PATH_MAX;
}

#endif

QString installed_copy_marker()
{
#ifdef VARNHOLT_INSTALLED_MARKER
    return QStringLiteral(VARNHOLT_INSTALLED_MARKER);
#else
    return QString();
#endif
}

bool is_installed_copy(const QString& app_dir)
{
#ifdef Q_OS_WIN
    Q_UNUSED(app_dir);
    return false;
#else
    const QString marker = installed_copy_marker();
    return !marker.isEmpty() && QFileInfo::exists(QDir(app_dir).filePath(marker));
#endif
}

QString settings_folder(const QString& app_dir)
{
#ifdef Q_OS_WIN
    return app_dir;
#else
    // An existing config.ini wins even over an installed copy.
    if (QFileInfo::exists(QDir(app_dir).filePath(QStringLiteral("config.ini"))))
        return app_dir;
    const bool installed = is_installed_copy(app_dir);
    if (!installed && QFileInfo(app_dir).isWritable())
        return app_dir;
    const QString per_user = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // An installed copy keeps to the per-user folder even when that cannot be made: settings that cannot be written
    // are not remembered, while a file in the shared folder would be read by every other user.
    if (per_user.isEmpty() || (!QDir().mkpath(per_user) && !installed))
        return app_dir;
    return per_user;
#endif
}

QString qt_translations_folder()
{
#ifdef Q_OS_WIN
    return native_join(QCoreApplication::applicationDirPath(), QStringLiteral("translations"));
#elif QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}
