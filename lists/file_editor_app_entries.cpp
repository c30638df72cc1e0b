#include "app/file_editor_app.h"

#include "platform/dir_listing.h"
#include "scan/game_folder.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <new>

namespace {

QString entry_path(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toString();
}

} // namespace

void FileEditorApp::display_chars_file_content(QListWidgetItem* item)
{
    display_file_content(chars_tab_parts(), item);
}

void FileEditorApp::display_stages_file_content(QListWidgetItem* item)
{
    display_file_content(stages_tab_parts(), item);
}

// Both tabs insert the same line, the entry path; the file itself is not looked at.
void FileEditorApp::copy_chars_file_name(QListWidgetItem* item)
{
    insert_lines({entry_path(item)});
}

void FileEditorApp::copy_stages_file_name(QListWidgetItem* item)
{
    insert_lines({entry_path(item)});
}

void FileEditorApp::copy_visible_chars_files()
{
    copy_visible_files(chars_tab_parts());
}

void FileEditorApp::copy_visible_stages_files()
{
    copy_visible_files(stages_tab_parts());
}

void FileEditorApp::copy_selected_chars_files()
{
    copy_selected_files(chars_tab_parts());
}

void FileEditorApp::copy_selected_stages_files()
{
    copy_selected_files(stages_tab_parts());
}

// The preview follows the current entry as the keyboard moves it. A click makes its entry current while the button
// is down and previews it on release, so a change with a button down is left to the click, which reads the file
// once; a scan or a sort leaves no current entry, and nothing is shown for that.
void FileEditorApp::follow_current_entry(QListWidgetItem* current)
{
    if (!current || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    display_file_content(current->listWidget() == chars_list ? chars_tab_parts() : stages_tab_parts(), current);
}

// Enter on a list inserts the current entry's path, as a double-click on it does; an entry that a search hides is
// not shown as current and is left out.
void FileEditorApp::insert_current_entry(QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    if (item && !item->isHidden())
        insert_lines({entry_path(item)});
}

// A list entry dropped onto the editor pane goes in where it was dropped: the pane's cursor moves there first, as
// for text dropped into it, and the line is inserted as a double-click inserts it.
void FileEditorApp::insert_dropped_entry(const QString& entry_path, const QPoint& position)
{
    text_editor->setTextCursor(text_editor->cursorForPosition(position));
    insert_lines({entry_path});
}

void FileEditorApp::random_select()
{
    // The game's own word for a cell that picks a character at random.
    insert_lines({QStringLiteral("randomselect")});
}

// A file that is gone, or that exists but cannot be read (no regular file, too large), leaves the pane showing
// what it showed.
void FileEditorApp::display_file_content(const ListTab& tab, QListWidgetItem* item)
{
    const QString path = GameFolder(folder_label->text()).native_path(entry_path(item));
    if (!path_exists(path))
        return;
    const std::optional<QString> text = read_file_with_encoding(path);
    if (!text)
        return;
    // The pane's layout takes memory in proportion to the text; running out must not end the program.
    try {
        tab.preview->setPlainText(*text);
        if (tab.list == chars_list)
            show_chars_portrait(path, *text);
    } catch (const std::bad_alloc&) {
        tab.preview->clear();
    }
}

// Walks the rows, so the lines follow the list as it is shown, sorted or not; entries a search hid are left out.
void FileEditorApp::copy_visible_files(const ListTab& tab)
{
    QStringList lines;
    for (int row = 0; row < tab.list->count(); ++row) {
        const QListWidgetItem* item = tab.list->item(row);
        if (!item->isHidden())
            lines.append(entry_path(item));
    }
    insert_lines(lines);
}

// Ticked entries count whether a search hides them or not.
void FileEditorApp::copy_selected_files(const ListTab& tab)
{
    QStringList lines;
    for (const QListWidgetItem* item : *tab.items) {
        if (item->checkState() == Qt::Checked)
            lines.append(entry_path(item));
    }
    insert_lines(lines);
}

// Inserts each line and a line feed as whole lines: before the cursor's line when the cursor stands at its start,
// otherwise after it, so that no line is cut in two or joined with another. A selection goes first. The pane's
// cursor then stands after the inserted lines, where the next insertion follows them. Each line is an undo step of
// its own, the first one together with the selection it replaced and the line break it needed.
void FileEditorApp::insert_lines(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    QTextCursor cursor = text_editor->textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    if (cursor.positionInBlock() > 0) {
        const QTextBlock next = cursor.block().next();
        if (next.isValid()) {
            cursor.setPosition(next.position());
        } else {
            cursor.movePosition(QTextCursor::EndOfBlock);
            cursor.insertText(QStringLiteral("\n"));
        }
    }
    cursor.insertText(lines.first() + QLatin1Char('\n'));
    cursor.endEditBlock();
    for (int i = 1; i < lines.size(); ++i)
        cursor.insertText(lines.at(i) + QLatin1Char('\n'));
    text_editor->setTextCursor(cursor);
}
