#include "app/file_editor_app.h"

#include "app/application.h"
#include "platform/native_path.h"
#include "scan/game_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>

FileEditorApp::FileEditorApp()
{
    setWindowTitle(QStringLiteral("Varnholt"));
    setWindowIcon(application_icon());
    setGeometry(100, 100, 800, 600);
    current_data_path = QString();
    initUI();
}

FileEditorApp::~FileEditorApp() = default;

void FileEditorApp::initUI()
{
    app_dir = QCoreApplication::applicationDirPath();
    config_path = native_join(settings_folder(app_dir), QStringLiteral("config.ini"));
    config = IniSettings();
    QFile file(config_path);
    if (!file.exists()) {
        create_default_config();
    } else if (file.open(QIODevice::ReadOnly)) {
        // The file is in the system's 8-bit code page; a file that cannot be read counts as empty. The size is
        // passed on: Qt 5 would otherwise stop at a NUL byte and drop whatever a hand-edited file holds after it.
        const QByteArray bytes = file.readAll();
        config = IniSettings::parse(QString::fromLocal8Bit(bytes.constData(), bytes.size()));
    }

    build_window();
    apply_startup_rule();
}

void FileEditorApp::apply_startup_rule()
{
    const IniSection* folder = config.section(QStringLiteral("Folder"));
    if (!folder)
        return;
    const QString* stored = folder->value(QStringLiteral("path"));
    const QString path = stored ? *stored : QString();
    folder_label->setText(path);
    load_files(path);
}

void FileEditorApp::show_error_message(const QString& message)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Critical);
    // Messages carry paths and system texts, which QMessageBox would take for markup if they looked like it.
    box.setTextFormat(Qt::PlainText);
    box.setText(message);
    box.setWindowTitle(tr("Error"));
    box.exec();
}
