#include "app/file_editor_app.h"

#include "lists/sort_keys.h"
#include "scan/game_folder.h"
#include "scan/game_scan.h"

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
    const bool by_date = criteria == QLatin1String("date");
    const bool by_name = criteria == QLatin1String("name");
    if (!by_date && !by_name && criteria != QLatin1String("folder"))
        return;
    const int count = list_widget->count();
    QStringList entry_paths;
    entry_paths.reserve(count);
    for (int row = 0; row < count; ++row)
        entry_paths.append(list_widget->item(row)->data(Qt::UserRole).toString());
    std::vector<SortRecord> records;
    records.reserve(count);
    const QString marker = time_marker();
    const auto take_rows_apart = [&] {
        for (int row = 0; row < count; ++row) {
            const QListWidgetItem* item = list_widget->item(row);
            DisplayTextParts parts = split_display_text(item->text(), marker);
            records.push_back(
                {std::move(parts.display_path), std::move(parts.time_text), item->checkState(), entry_paths.at(row)});
        }
    };

    // Every key is computed, and every file time read, before the list is touched: a failure here leaves it whole.
    QVector<int> order;
    if (by_date) {
        GameFolder game(folder_label->text());
        // The same reading as get_last_modified_time, kept in seconds: a round trip through a local-time QDateTime
        // per entry would cost more than reading the times. The rows are taken apart while the times are read.
        order = stable_time_order(entry_modified_times(game, entry_paths, take_rows_apart), reverse);
    } else {
        take_rows_apart();
        QVector<QString> keys;
        keys.reserve(count);
        for (const SortRecord& record : records)
            keys.append(by_name ? name_sort_key(record.display_path) : folder_sort_key(record.entry_path));
        order = stable_text_order(keys, reverse);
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
        auto* item = new QListWidgetItem(join_display_text(record.display_path, record.time_text, marker));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(record.check_state);
        item->setData(Qt::UserRole, record.entry_path);
        list_widget->addItem(item);
        rebuilt.append(item);
    }
    sequence = std::move(rebuilt);
    mark_roster_entries(list_widget);
    list_widget->setUpdatesEnabled(true);
}
