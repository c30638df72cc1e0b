#include "app/file_editor_app.h"

#include "lists/sort_keys.h"
#include "scan/game_folder.h"

#include <QLabel>
#include <QListWidget>
#include <QListWidgetItem>

#include <vector>

namespace {

// What a sort carries over from an entry to its rebuilt twin; nothing else survives.
struct SortRecord
{
    QString display_path;
    QString time_text;
    Qt::CheckState check_state;
    QString entry_path;
};

} // namespace

void FileEditorApp::sort_files(QListWidget* list_widget, const QString& criteria, bool reverse)
{
    const int count = list_widget->count();
    std::vector<SortRecord> records;
    records.reserve(count);
    for (int row = 0; row < count; ++row) {
        const QListWidgetItem* item = list_widget->item(row);
        DisplayTextParts parts = split_display_text(item->text());
        records.push_back({std::move(parts.display_path), std::move(parts.time_text), item->checkState(),
                           item->data(Qt::UserRole).toString()});
    }

    // Every key is computed, and every file time read, before the list is touched: a failure here leaves it whole.
    QVector<int> order;
    if (criteria == QLatin1String("date")) {
        GameFolder game(folder_label->text());
        QStringList paths;
        paths.reserve(count);
        for (const SortRecord& record : records)
            paths.append(game.native_path(record.entry_path));
        // The same reading as get_last_modified_time, kept in seconds: a round trip through a local-time QDateTime
        // per entry would cost more than reading the times.
        order = stable_time_order(modified_times(paths), reverse);
    } else if (criteria == QLatin1String("name") || criteria == QLatin1String("folder")) {
        const bool by_name = criteria == QLatin1String("name");
        QVector<QString> keys;
        keys.reserve(count);
        for (const SortRecord& record : records)
            keys.append(by_name ? name_sort_key(record.display_path) : folder_sort_key(record.entry_path));
        order = stable_text_order(keys, reverse);
    } else {
        return;
    }

    QList<QListWidgetItem*>& sequence = list_widget == chars_list ? chars_items : stages_items;
    QList<QListWidgetItem*> rebuilt;
    rebuilt.reserve(count);
    // One repaint for the whole rebuild rather than one per row; the view lays rows out lazily anyway.
    list_widget->setUpdatesEnabled(false);
    sequence.clear();
    list_widget->clear();
    for (int index : qAsConst(order)) {
        const SortRecord& record = records[index];
        // Filled in before it joins the list, so that the model reports one insertion per row and no changes;
        // addItem hands ownership to the list.
        auto* item = new QListWidgetItem(join_display_text(record.display_path, record.time_text));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(record.check_state);
        item->setData(Qt::UserRole, record.entry_path);
        list_widget->addItem(item);
        rebuilt.append(item);
    }
    sequence = std::move(rebuilt);
    list_widget->setUpdatesEnabled(true);
}
