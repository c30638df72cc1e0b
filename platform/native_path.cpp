#include "platform/native_path.h"

#include "base/path_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString native_relative_path(const QString& relative)
{
#ifdef Q_OS_WIN
    return relative;
#else
    QString native = relative;
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return native;
#endif
}

QString native_join(const QString& folder, const QString& relative)
{
#ifdef Q_OS_WIN
    return join_path(folder, relative);
#else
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

QString settings_folder(const QString& app_dir)
{
#ifdef Q_OS_WIN
    return app_dir;
#else
    const QFileInfo folder(app_dir);
    if (folder.isWritable() || QFileInfo::exists(QDir(app_dir).filePath(QStringLiteral("config.ini"))))
        return app_dir;
    const QString per_user = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (per_user.isEmpty() || !QDir().mkpath(per_user))
        return app_dir;
    return per_user;
#endif
}
