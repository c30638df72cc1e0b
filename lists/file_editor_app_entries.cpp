#include "app/file_editor_app.h"

#include <QPlainTextEdit>
#include <QTextCursor>

void FileEditorApp::display_chars_file_content(QListWidgetItem* item)
{
    display_file_content(chars_tab_parts(), item);
}

void FileEditorApp::display_stages_file_content(QListWidgetItem* item)
{
    display_file_content(stages_tab_parts(), item);
}

void FileEditorApp::copy_chars_file_name(QListWidgetItem*) {}

void FileEditorApp::copy_stages_file_name(QListWidgetItem*) {}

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

void FileEditorApp::random_select()
{
    insert_lines({QStringLiteral("Random Select")});
}

void FileEditorApp::display_file_content(const ListTab&, QListWidgetItem*) {}

void FileEditorApp::copy_visible_files(const ListTab&) {}

void FileEditorApp::copy_selected_files(const ListTab&) {}

// Inserts each line and a line feed at the editor pane's cursor through one copy of it: the first insertion replaces
// a selection, the pane's own cursor moves along behind the text, and since Qt makes each insertion that holds a
// line feed an undo step of its own, Undo takes the lines back one at a time.
void FileEditorApp::insert_lines(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    QTextCursor cursor = text_editor->textCursor();
    for (const QString& line : lines)
        cursor.insertText(line + QLatin1Char('\n'));
}
