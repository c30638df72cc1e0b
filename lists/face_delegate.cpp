#include "lists/face_delegate.h"

#include "portrait/portrait_loader.h"

#include <QFontMetrics>
#include <QIcon>
#include <QListView>
#include <QPainter>
#include <QPixmap>

namespace {

// A grey rounded square: the same for every entry without a portrait, and for one whose portrait is on its way.
QIcon placeholder_face(const QPalette& palette)
{
    const int side = PortraitLoader::face_box;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Mid));
    painter.drawRoundedRect(QRectF(4, 4, side - 8, side - 8), 6, 6);
    return QIcon(pixmap);
}

// A short name for an entry whose definition has not been read yet: its file's name without the folders and ".def".
QString file_stem(const QString& entry_path)
{
    QString name = entry_path.mid(entry_path.lastIndexOf(QLatin1Char('\\')) + 1);
    if (name.endsWith(QLatin1String(".def"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

} // namespace

FaceDelegate::FaceDelegate(PortraitLoader* loader, QListView* view)
    : QStyledItemDelegate(view), m_loader(loader), m_view(view)
{}

bool FaceDelegate::showing_faces() const
{
    return m_view->viewMode() == QListView::IconMode;
}

QSize FaceDelegate::cell_size() const
{
    const QFontMetrics metrics(m_view->font());
    return QSize(PortraitLoader::face_box * 2, PortraitLoader::face_box + qMax(metrics.height(), 16) + 12);
}

// The cell's size is fixed, so that the grid is regular and laying out thousands of entries reads no portrait.
QSize FaceDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return showing_faces() ? cell_size() : QStyledItemDelegate::sizeHint(option, index);
}

void FaceDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!showing_faces())
        return;
    // Only entries being drawn (or clicked) get here, so the faces on screen are the ones asked for, latest first.
    const QString entry_path = index.data(Qt::UserRole).toString();
    const LoadedPortrait* face = m_loader->face(entry_path);
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->features &= ~QStyleOptionViewItem::WrapText;
    option->decorationSize = QSize(PortraitLoader::face_box, PortraitLoader::face_box);
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->decorationAlignment = Qt::AlignCenter;
    option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    option->textElideMode = Qt::ElideRight;
    if (face && !face->image.isNull()) {
        option->icon = QIcon(QPixmap::fromImage(face->image));
    } else {
        if (m_placeholder.isNull())
            m_placeholder = placeholder_face(m_view->palette());
        option->icon = m_placeholder;
    }
    option->text = face && !face->display_name.isEmpty() ? face->display_name : file_stem(entry_path);
}
