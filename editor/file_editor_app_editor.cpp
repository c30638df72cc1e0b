#include "app/file_editor_app.h"

#include "base/path_utils.h"
#include "editor/text_file_writer.h"
#include "platform/dir_listing.h"
#include "platform/native_path.h"
#include "scan/game_folder.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <new>

QString FileEditorApp::def_file_filter()
{
    //: The file dialogs' filters; the patterns in parentheses stay as they are.
    return tr("DEF Files (*.def);;All Files (*)");
}

// Replaces the editor pane's text, and with it the undo history, by the file's decoded text, which counts as
// unchanged until it is edited. A file that cannot be read (no regular file, too large) is reported and leaves the
// pane, text and history, as it was. `path` is the current data file as the user sees it, `native` the same file as
// the file system takes it.
void FileEditorApp::load_into_editor(const QString& path, const QString& native)
{
    QString error;
    const std::optional<QString> text = read_file_with_encoding(native, &error);
    if (text) {
        // The pane's layout takes memory in proportion to the text; running out must not end the program.
        try {
            text_editor->setPlainText(*text);
            text_editor->document()->setModified(false);
            editor_file_name = QFileInfo(native).fileName();
            //: The window's title once a file is loaded: its name, the mark of unsaved changes, the program's name.
            setWindowTitle(tr("%1[*] - Varnholt").arg(editor_file_name));
            setWindowModified(false);
            update_roster();
            return;
        } catch (const std::bad_alloc&) {
            error = tr("not enough memory to show it");
        }
    }
    //: %1 is the file's path, %2 the reason.
    show_error_message(tr("Failed to load %1: %2").arg(path, error));
}

// The title marks unsaved text once it names a file; before that it stays "Varnholt", which has no place for the
// mark.
void FileEditorApp::show_editor_modified(bool modified)
{
    if (!editor_file_name.isEmpty())
        setWindowModified(modified);
}

// Whether the editor pane's text may be replaced or dropped: it holds no changes since it was last loaded or saved,
// or the user chose to save them (and they were saved) or to discard them.
bool FileEditorApp::may_replace_editor_text()
{
    if (!text_editor->document()->isModified())
        return true;
    const QString question = editor_file_name.isEmpty() ? tr("Save the roster text first?")
                                                        : tr("Save the changes to %1 first?").arg(editor_file_name);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Varnholt"), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return save_editor_text();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void FileEditorApp::closeEvent(QCloseEvent* event)
{
    if (may_replace_editor_text())
        event->accept();
    else
        event->ignore();
}

void FileEditorApp::load_select_def_file()
{
    const QString name = file_combobox->currentText();
    if (name.isEmpty())
        return;
    const QString path = join_path(join_path(folder_label->text(), QStringLiteral("data")), name);
    const QString native = GameFolder(folder_label->text()).native_path(QStringLiteral("data\\") + name);
    const bool exists = path_exists(native);
    if (exists && !may_replace_editor_text())
        return;
    // The name counts as the current data file even when it is gone: the save dialog then opens in its folder.
    current_data_path = path;
    current_data_native = native;
    if (exists)
        load_into_editor(path, native);
}

void FileEditorApp::select_data_def_file()
{
    const QString start_folder = GameFolder(folder_label->text()).subfolder(QStringLiteral("data"));
    const QString path = QFileDialog::getOpenFileName(this, tr("Select data def file"), start_folder,
                                                      def_file_filter(), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty() || !may_replace_editor_text())
        return;
    current_data_path = path;
    current_data_native = path;
    load_into_editor(path, path);
}

void FileEditorApp::save_select_def_file()
{
    save_editor_text();
}

// Saves the editor pane's text to a file chosen in the save dialog; true once it is written, false when the dialog
// was cancelled or the save failed (and was reported).
bool FileEditorApp::save_editor_text()
{
    const QString start_folder = native_folder_part(current_data_native);
    const QString path = QFileDialog::getSaveFileName(this, tr("Save select.def"), start_folder,
                                                      def_file_filter(), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return false;
    QString error;
    bool saved = false;
    // The text and its encoded bytes are copies as large as the text; running out must not end the program.
    try {
        saved = replace_file_contents(path, encode_crlf_utf8(text_editor->toPlainText()), &error);
    } catch (const std::bad_alloc&) {
        error = tr("not enough memory");
    }
    if (!saved) {
        show_error_message(tr("Failed to save select.def file: ") + error);
        return false;
    }
    text_editor->document()->setModified(false);
    update_roster();
    return true;
}

void FileEditorApp::text_editor_undo()
{
    text_editor->undo();
}

void FileEditorApp::text_editor_redo()
{
    text_editor->redo();
}
