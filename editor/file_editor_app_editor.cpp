#include "app/file_editor_app.h"

#include "base/path_utils.h"
#include "editor/text_file_writer.h"
#include "platform/native_path.h"
#include "scan/game_folder.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>

#include <new>

namespace {

const QString def_file_filter = QStringLiteral("DEF Files (*.def);;All Files (*)");

// Replaces the editor pane's text, and with it the undo history, by the file's decoded text. A file that cannot be
// read (no regular file, too large) is reported and leaves the pane, text and history, as it was. `path` is the
// current data file as the user sees it, `native` the same file as the file system takes it.
void load_into_editor(FileEditorApp& app, const QString& path, const QString& native)
{
    QString error;
    const std::optional<QString> text = app.read_file_with_encoding(native, &error);
    if (text) {
        // The pane's layout takes memory in proportion to the text; running out must not end the program.
        try {
            app.text_editor->setPlainText(*text);
            return;
        } catch (const std::bad_alloc&) {
            error = QStringLiteral("not enough memory to show it");
        }
    }
    FileEditorApp::show_error_message(QStringLiteral("Failed to load ") + path + QStringLiteral(": ") + error);
}

} // namespace

void FileEditorApp::load_select_def_file()
{
    const QString name = file_combobox->currentText();
    if (name.isEmpty())
        return;
    const QString path = join_path(join_path(folder_label->text(), QStringLiteral("data")), name);
    // The name counts as the current data file even when it is gone: the save dialog then opens in its folder.
    current_data_path = path;
    current_data_native = GameFolder(folder_label->text()).native_path(QStringLiteral("data\\") + name);
    if (!QFileInfo::exists(current_data_native))
        return;
    load_into_editor(*this, path, current_data_native);
}

void FileEditorApp::select_data_def_file()
{
    const QString start_folder = GameFolder(folder_label->text()).subfolder(QStringLiteral("data"));
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Select data def file"), start_folder,
                                                      def_file_filter, nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    current_data_path = path;
    current_data_native = path;
    load_into_editor(*this, path, path);
}

void FileEditorApp::save_select_def_file()
{
    const QString start_folder = native_folder_part(current_data_native);
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save select.def"), start_folder,
                                                      def_file_filter, nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    QString error;
    if (!replace_file_contents(path, encode_crlf_utf8(text_editor->toPlainText()), &error))
        show_error_message(QStringLiteral("Failed to save select.def file: ") + error);
}

void FileEditorApp::text_editor_undo()
{
    text_editor->undo();
}

void FileEditorApp::text_editor_redo()
{
    text_editor->redo();
}
