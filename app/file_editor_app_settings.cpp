#include "app/file_editor_app.h"

#include "editor/text_file_writer.h"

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
        show_error_message(tr("Failed to save settings: ") + error);
}

bool FileEditorApp::write_config(QString* error)
{
    // Written beside the old file and then put in its place: a full disk or a crash part of the way through would
    // otherwise leave a cut-off file, and with it lose the sections somebody added by hand. Only a folder that takes
    // no new file (a shared install with a writable config.ini) has the file rewritten in place.
    return replace_file_contents(config_path, config.serialize().toLocal8Bit(), error);
}
