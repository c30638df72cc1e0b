#include "app/file_editor_app.h"

#include "base/plain_text.h"
#include "editor/definition_highlighter.h"
#include "editor/roster.h"
#include "editor/roster_checks.h"
#include "platform/dir_listing.h"
#include "scan/game_folder.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include <vector>

namespace {

// The editor pane's lines as the document holds them, one per block. toPlainText() would also end a line at a line
// separator inside a block, and line numbers would then no longer be block numbers.
QString block_lines(const QTextDocument* document)
{
    QStringList lines;
    lines.reserve(document->blockCount());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines.join(QLatin1Char('\n'));
}

// A wavy underline under the part of `block` before its comment, blanks left out.
QTextEdit::ExtraSelection missing_file_mark(const QTextBlock& block)
{
    const DefinitionLineParts parts = definition_line_parts(block.text());
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(block);
    mark.cursor.setPosition(block.position() + parts.text_start);
    mark.cursor.setPosition(block.position() + parts.text_start + parts.text_length, QTextCursor::KeepAnchor);
    mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    mark.format.setUnderlineColor(Qt::red);
    return mark;
}

// A dotted underline, distinct from the wavy one of a missing file, which it lets show where both apply.
QTextEdit::ExtraSelection duplicate_mark(const QTextBlock& block)
{
    QTextEdit::ExtraSelection mark = missing_file_mark(block);
    mark.format.setUnderlineStyle(QTextCharFormat::DotLine);
    mark.format.setUnderlineColor(QColor(0xe0, 0x80, 0x00));
    return mark;
}

// Struck out, as the select screen leaves it out; an underline of another kind still shows beside it.
QTextEdit::ExtraSelection beyond_slots_mark(const QTextBlock& block)
{
    QTextEdit::ExtraSelection mark = missing_file_mark(block);
    mark.format = QTextCharFormat();
    mark.format.setFontStrikeOut(true);
    return mark;
}

} // namespace

// The editor pane's text read as a roster, one line per block. `fresh` looks at the game folder anew; otherwise the
// folder listings of the last reading serve. A text too long to be a roster is not read: nothing comes back, and
// `too_long` says so.
std::vector<RosterLine> FileEditorApp::read_editor_roster(bool fresh, bool* too_long)
{
    const QString folder = folder_label->text();
    // A file looked for ignoring case lists its folders, which in a large collection costs more than the rest of
    // a reading; while the user types, the listings of the last reading serve, and a scan, load or save starts
    // afresh.
    if (fresh || !roster_game || roster_game->path() != folder)
        roster_game = std::make_unique<GameFolder>(folder);
    const QTextDocument* document = text_editor->document();
    // A text that ends in a line break has an empty block after it, which is no line.
    const int line_count = document->blockCount() - (document->lastBlock().text().isEmpty() ? 1 : 0);
    const bool longer = line_count > max_roster_lines;
    if (too_long)
        *too_long = longer;
    if (longer)
        return {};
    // Without a game folder every line would name a missing file; nothing is marked missing then.
    const bool check_files = folder.isEmpty() || path_exists(folder);
    return read_roster(block_lines(document), *roster_game, check_files);
}

void FileEditorApp::update_roster(bool fresh)
{
    roster_timer->stop();
    bool too_long = false;
    const std::vector<RosterLine> lines = read_editor_roster(fresh, &too_long);
    QTextDocument* document = text_editor->document();
    const RosterSummary summary = summarize_roster(lines);
    const RosterChecks checks = check_roster(lines, select_cells);

    roster_named = summary.named;
    roster_missing_tips.clear();
    // The duplicate and slot marks go first: where a line also names a missing file, its wavy underline wins.
    QList<QTextEdit::ExtraSelection> check_marks;
    QList<QTextEdit::ExtraSelection> marks;
    QTextBlock block = document->begin();
    for (std::size_t i = 0; i < lines.size() && block.isValid(); ++i, block = block.next()) {
        QStringList tips;
        const QString tip = missing_files_tip(lines[i]);
        if (!tip.isEmpty()) {
            tips.append(tip);
            marks.append(missing_file_mark(block));
        }
        if (checks.duplicate_of[i] >= 0) {
            tips.append(duplicate_tip(checks.duplicate_of[i]));
            check_marks.append(duplicate_mark(block));
        }
        if (checks.beyond_slots[i]) {
            tips.append(beyond_slots_tip(select_cells));
            check_marks.append(beyond_slots_mark(block));
        }
        if (!tips.isEmpty())
            roster_missing_tips.insert(int(i), tips.join(QLatin1Char('\n')));
    }
    text_editor->setExtraSelections(check_marks + marks);
    roster_status_label->setText(too_long
                                     ? roster_too_long_text()
                                     : roster_checks_status_text(roster_status_text(summary), checks, select_cells));
    show_game_roster();
    mark_roster_entries(chars_list);
    mark_roster_entries(stages_list);
}

// Bold marks the entries whose file the roster names; only entries whose mark changes are touched.
void FileEditorApp::mark_roster_entries(QListWidget* list)
{
    QFont bold = list->font();
    bold.setBold(true);
    const QVariant bold_font(bold);
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        const bool named = roster_named.contains(roster_key(item->data(Qt::UserRole).toString()));
        if (named != item->data(Qt::FontRole).isValid())
            item->setData(Qt::FontRole, named ? bold_font : QVariant());
    }
    // The roster filter follows every reading, as the marks do.
    apply_roster_filter(list);
}

bool FileEditorApp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text_editor->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = roster_missing_tips.value(text_editor->cursorForPosition(help->pos()).blockNumber());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), plain_tool_tip(tip), text_editor->viewport());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
