#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

class PortraitLoader;
class QListView;

// Draws a list's entries as faces while the list shows a grid (QListView::IconMode): each entry's small portrait,
// or a neutral placeholder, with the character's display name under it. The entries themselves keep their text and
// data, so that searching, sorting and everything that reads them work as in the list; in the list it draws as
// the default delegate does.
class FaceDelegate : public QStyledItemDelegate
{
public:
    FaceDelegate(PortraitLoader* loader, QListView* view);

    // The size of a cell of the grid.
    QSize cell_size() const;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    bool showing_faces() const;

    PortraitLoader* m_loader;
    QListView* m_view;
    mutable QIcon m_placeholder;
};
