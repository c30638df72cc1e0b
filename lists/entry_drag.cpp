#include "lists/entry_drag.h"

#include <QAbstractScrollArea>
#include <QDataStream>
#include <QDropEvent>
#include <QMap>
#include <QMimeData>
#include <QVariant>

namespace {

// The type that QAbstractItemModel::mimeData gives its rows.
const QString item_model_type = QStringLiteral("application/x-qabstractitemmodeldatalist");

// A list entry packs its display text, check state and entry path into a few hundred bytes; anything much larger
// comes from elsewhere and is not worth decoding.
constexpr int largest_entry_data = 64 * 1024;

QPoint drop_position(const QDropEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position().toPoint();
#else
    return event->pos();
#endif
}

} // namespace

std::optional<QString> dragged_entry_path(const QMimeData* data)
{
    if (!data || !data->hasFormat(item_model_type))
        return std::nullopt;
    const QByteArray bytes = data->data(item_model_type);
    if (bytes.size() > largest_entry_data)
        return std::nullopt;
    // QAbstractItemModel::mimeData writes row, column and the item's roles for each dragged item.
    QDataStream stream(bytes);
    int row = 0;
    int column = 0;
    QMap<int, QVariant> roles;
    stream >> row >> column >> roles;
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    const QVariant path = roles.value(Qt::UserRole);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const bool is_text = path.typeId() == QMetaType::QString;
#else
    const bool is_text = path.userType() == QMetaType::QString;
#endif
    if (!is_text)
        return std::nullopt;
    const QString entry_path = path.toString();
    if (!entry_path.startsWith(QLatin1String("chars\\")) && !entry_path.startsWith(QLatin1String("stages\\")))
        return std::nullopt;
    return entry_path;
}

EntryDropTarget::EntryDropTarget(QAbstractScrollArea* pane, const QList<QObject*>& sources)
    : QObject(pane), m_sources(sources)
{
    pane->viewport()->installEventFilter(this);
}

bool EntryDropTarget::eventFilter(QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    // A drag from this program comes from one of the lists; one from another program has no source here.
    if (drop->source() && !m_sources.contains(drop->source()))
        return false;
    if (!(drop->possibleActions() & Qt::CopyAction))
        return false;
    const std::optional<QString> entry_path = dragged_entry_path(drop->mimeData());
    if (!entry_path)
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        emit entry_dropped(*entry_path, drop_position(drop));
    return true;
}
