#include "app/file_editor_app.h"

#include "editor/roster.h"
#include "editor/roster_lines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

bool FileEditorApp::show_in_roster(const QString& entry_path)
{
    const int line = first_roster_line_naming(read_editor_roster(), entry_path);
    const QTextBlock block = text_editor->document()->findBlockByNumber(line);
    if (line < 0 || !block.isValid())
        return false;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    text_editor->setTextCursor(cursor);
    text_editor->ensureCursorVisible();
    // The selection is drawn as inactive in a pane without the focus, which is easy to miss.
    text_editor->setFocus(Qt::OtherFocusReason);
    return true;
}

// Each line goes with its line break, the last one with the break before it; from the last line up, so that the
// block numbers of the lines still to go stay right. Nothing to take out leaves the text and its history alone.
void FileEditorApp::remove_from_roster(const QString& entry_path, bool is_stage)
{
    const QVector<int> chosen = roster_lines_to_remove(read_editor_roster(), entry_path, is_stage);
    if (chosen.isEmpty())
        return;
    QTextDocument* document = text_editor->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (int i = chosen.size() - 1; i >= 0; --i) {
        const QTextBlock block = document->findBlockByNumber(chosen.at(i));
        if (!block.isValid())
            continue;
        const QTextBlock next = block.next();
        if (next.isValid()) {
            cursor.setPosition(block.position());
            cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
        } else {
            const QTextBlock previous = block.previous();
            cursor.setPosition(previous.isValid() ? previous.position() + previous.length() - 1 : block.position());
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    }
    cursor.endEditBlock();
    // The marks and the filter follow at once rather than after the pause that typing gets.
    update_roster(false);
}
