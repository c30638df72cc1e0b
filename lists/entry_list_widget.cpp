#include "lists/entry_list_widget.h"

#include "base/plain_text.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

// The nearest row at or beyond `row` in the direction given that a search leaves shown, else the nearest one the
// other way; -1 when every row is hidden.
int EntryListWidget::shown_row_from(int row, bool forward) const
{
    const int rows = count();
    row = qBound(0, row, rows - 1);
    for (int step : {forward ? 1 : -1, forward ? -1 : 1}) {
        for (int r = row; r >= 0 && r < rows; r += step) {
            if (!isRowHidden(r))
                return r;
        }
    }
    return -1;
}

bool EntryListWidget::moves_forward(CursorAction action)
{
    switch (action) {
    case MoveDown:
    case MoveRight:
    case MoveNext:
    case MovePageDown:
    case MoveHome:
        return true;
    default:
        return false;
    }
}

// QListView takes Home and End to the first and last rows, hidden or not, and any key from a hidden current entry
// to the first row; the preview and Enter would then act on an entry the list does not show.
QModelIndex EntryListWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (count() == 0)
        return QModelIndex();
    const bool forward = moves_forward(action);
    const int current = currentRow();
    int from = -1;
    if (action == MoveHome) {
        from = 0;
    } else if (action == MoveEnd) {
        from = count() - 1;
    } else if (current >= 0 && isRowHidden(current)) {
        from = forward ? current + 1 : current - 1;
    } else {
        const QModelIndex next = QListWidget::moveCursor(action, modifiers);
        if (!next.isValid() || !isRowHidden(next.row()))
            return next;
        from = next.row();
    }
    const int row = shown_row_from(from, forward);
    return row < 0 ? QModelIndex() : model()->index(row, 0, rootIndex());
}

// Typing the start of an entry's text makes the next shown entry with that start current; letters typed in quick
// succession add up, and one letter typed again and again steps through the entries it starts. Qt's own search
// would land on hidden entries as well.
void EntryListWidget::keyboardSearch(const QString& search)
{
    const int rows = count();
    if (rows == 0)
        return;
    const bool adds_up =
        !search.isEmpty() && m_typed_time.isValid() && !m_typed_time.hasExpired(QApplication::keyboardInputInterval());
    m_typed_time.start();
    m_typed = adds_up ? m_typed + search : search;
    const bool one_letter_again = m_typed.size() > 1 && m_typed.count(m_typed.back()) == m_typed.size();
    const QString prefix = (one_letter_again ? m_typed.left(1) : m_typed).toLower();
    if (prefix.isEmpty())
        return;

    const int current = currentRow();
    // A longer text may still fit the current entry; a new one starts behind it.
    const int start = current < 0 ? 0 : (adds_up && !one_letter_again ? current : current + 1);
    for (int i = 0; i < rows; ++i) {
        const int row = (start + i) % rows;
        const QListWidgetItem* entry = item(row);
        if (!entry->isHidden() && (entry->flags() & Qt::ItemIsEnabled) &&
            entry->text().left(prefix.size()).toLower() == prefix) {
            setCurrentIndex(model()->index(row, 0, rootIndex()));
            return;
        }
    }
}

// The tool tip is asked for only when the pointer rests on an entry, so it is made then from the entry path rather
// than stored with each of tens of thousands of entries; it also stays right through sorts and scans.
bool EntryListWidget::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QListWidget::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString path = index.isValid() ? index.data(Qt::UserRole).toString() : QString();
    if (path.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), plain_tool_tip(path), viewport(), visualRect(index));
    }
    return true;
}
