#include "platform/native_path.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString native_path(const QString& path)
{
#ifdef Q_OS_WIN
    return path;
#else
    QString native = path;
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return native;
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
