#include "app/file_editor_app.h"

#include "platform/native_path.h"

#include <QFile>

void FileEditorApp::create_default_config()
{
    // The first start must not be stopped by a folder the settings cannot be written to: the program works on
    // without remembering anything.
    config.replace_section(QStringLiteral("Folder"), QStringLiteral("path"), QString());
    write_config(nullptr);
}

void FileEditorApp::save_folder_config(const QString& path)
{
    config.replace_section(QStringLiteral("Folder"), QStringLiteral("path"), path);
    QString error;
    if (!write_config(&error))
        show_error_message(QStringLiteral("Failed to save settings: ") + error);
}

bool FileEditorApp::write_config(QString* error)
{
    // Rewritten in place, like any small settings file; what is at stake is the remembered folder alone.
    QFile file(native_path(config_path));
    const QByteArray bytes = config.serialize().toLocal8Bit();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.close();
    return true;
}
