#include "app/file_editor_app.h"

#include "base/path_utils.h"
#include "editor/text_file_writer.h"
#include "platform/dir_listing.h"
#include "platform/native_path.h"
#include "scan/game_folder.h"
#include "scan/text_encoding.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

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
    TextEncoding encoding = TextEncoding::utf8;
    const std::optional<QString> text = read_file_with_encoding(native, &error, &encoding);
    if (text) {
        // The pane's layout takes memory in proportion to the text; running out must not end the program.
        try {
            text_editor->setPlainText(*text);
            text_editor->document()->setModified(false);
            set_editor_file(native, encoding);
            update_roster();
            return;
        } catch (const std::bad_alloc&) {
            error = tr("not enough memory to show it");
        }
    }
    //: %1 is the file's path, %2 the reason.
    show_error_message(tr("Failed to load %1: %2").arg(path, error));
}

// The file whose text the editor pane now holds, as the title, the question before losing unsaved text and a save
// in place name it, and the encoding a save writes.
void FileEditorApp::set_editor_file(const QString& native, TextEncoding encoding)
{
    editor_file_native = native;
    editor_file_name = QFileInfo(native).fileName();
    editor_encoding = encoding;
    encoding_label->setText(encoding_name(encoding));
    //: The window's title once a file is loaded: its name, the mark of unsaved changes, the program's name.
    setWindowTitle(tr("%1[*] - Varnholt").arg(editor_file_name));
    setWindowModified(text_editor->document()->isModified());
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
    // The name is the file system's, which may hold anything, markup included.
    box.setTextFormat(Qt::PlainText);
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

void FileEditorApp::save_in_place()
{
    save_editor_text(editor_file_native);
}

// The editor pane's text with every character as the document holds it. toPlainText() would give a no-break space
// as a plain one, and a Latin-1 file's A0 bytes (a GBK or EUC-KR file read as Latin-1 holds many) would not come
// back; the raw text only separates lines by U+2029, which is turned back into LF.
QString FileEditorApp::editor_text() const
{
    QString text = text_editor->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// The text's bytes in the encoding the file was read in; where it holds a character that encoding cannot, the user
// chooses UTF-8 or nothing. `encoding` receives what was used.
std::optional<QByteArray> FileEditorApp::encode_editor_text(const QString& text, TextEncoding* encoding)
{
    *encoding = editor_encoding;
    int unencodable = 0;
    if (std::optional<QByteArray> bytes = encode_crlf(text, editor_encoding, &unencodable))
        return bytes;
    const int line = text_editor->document()->findBlock(unencodable).blockNumber() + 1;
    //: %1 is the name of an encoding, such as Latin-1 or Shift_JIS.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Varnholt"),
                    tr("The text holds characters that %1 cannot hold.").arg(encoding_name(editor_encoding)),
                    QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(tr("The first is on line %1. Saved as UTF-8, the file keeps every character, but programs "
                              "that read it as %2 will not read them right.")
                               .arg(line)
                               .arg(encoding_name(editor_encoding)));
    QPushButton* as_utf8 = box.addButton(tr("Save as UTF-8"), QMessageBox::AcceptRole);
    as_utf8->setObjectName(QStringLiteral("save_as_utf8_btn"));
    box.setDefaultButton(as_utf8);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() != as_utf8)
        return std::nullopt;
    *encoding = TextEncoding::utf8;
    return encode_crlf_utf8(text);
}

// Saves the editor pane's text to `path`, or to a file chosen in the save dialog when it is empty, in the encoding
// the text was read in; true once it is written, false when the user cancelled or the save failed (and was
// reported).
bool FileEditorApp::save_editor_text(const QString& path)
{
    QString error;
    bool saved = false;
    QString target = path;
    TextEncoding encoding = editor_encoding;
    // The text and its encoded bytes are copies as large as the text; running out must not end the program.
    try {
        const std::optional<QByteArray> bytes = encode_editor_text(editor_text(), &encoding);
        if (!bytes)
            return false;
        if (target.isEmpty()) {
            target = QFileDialog::getSaveFileName(this, tr("Save select.def"), native_folder_part(current_data_native),
                                                  def_file_filter(), nullptr, QFileDialog::DontUseNativeDialog);
            if (target.isEmpty())
                return false;
        }
        saved = replace_file_contents(target, *bytes, &error);
    } catch (const std::bad_alloc&) {
        error = tr("not enough memory");
    }
    if (!saved) {
        show_error_message(tr("Failed to save select.def file: ") + error);
        return false;
    }
    text_editor->document()->setModified(false);
    set_editor_file(target, encoding);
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
