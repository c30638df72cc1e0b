#pragma once

#include <QElapsedTimer>
#include <QListWidget>
#include <QString>

// A list of entries: the rows a search hides are out of the keyboard's reach, each entry's tool tip is its whole
// entry path, and entries can be dragged out as copies only.
class EntryListWidget : public QListWidget
{
public:
    using QListWidget::QListWidget;

    void keyboardSearch(const QString& search) override;

protected:
    // QListWidget offers its rows for moving as well, and a drop target that took one as a move (another program's
    // item view, with Shift held) would have the list delete the entry while the entry sequences still hold it.
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool viewportEvent(QEvent* event) override;

private:
    static bool moves_forward(CursorAction action);
    int shown_row_from(int row, bool forward) const;

    // The text typed so far for keyboardSearch, and when its last letter came.
    QString m_typed;
    QElapsedTimer m_typed_time;
};
