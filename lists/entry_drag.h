#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class QAbstractScrollArea;
class QMimeData;
class QPoint;

// The entry path that a drag of one list entry carries, in the form the list's model packs its entries in: the
// data of exactly one entry whose entry path lies in chars or stages. Anything else, another model's rows included,
// gives nothing.
std::optional<QString> dragged_entry_path(const QMimeData* data);

// Lets a text pane take the list entries dropped onto it, from `sources` or from another program, and passes them
// on; every other drag and drop stays with the pane.
class EntryDropTarget : public QObject
{
    Q_OBJECT

public:
    // Watches `pane`'s viewport and belongs to the pane.
    EntryDropTarget(QAbstractScrollArea* pane, const QList<QObject*>& sources);

signals:
    // An entry dropped at `position`, in the viewport's coordinates.
    void entry_dropped(const QString& entry_path, const QPoint& position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QObject*> m_sources;
};
