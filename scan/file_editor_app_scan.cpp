#include "app/file_editor_app.h"

#include "editor/screen_layout.h"
#include "platform/dir_listing.h"
#include "platform/free_memory.h"
#include "scan/displayname_probe.h"
#include "scan/game_folder.h"
#include "scan/game_scan.h"
#include "scan/text_decoding.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QLocale>

#include <vector>

namespace {

// The wait cursor for as long as a scan holds the window, taken down on every way out.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Fills a list and its entry sequence with a tree's entries. Items are made without a list and added in one batch,
// so the list sees no relayout and no repaint for each file.
void fill_list(const std::vector<ScannedEntry>& entries, QListWidget* list, QList<QListWidgetItem*>* items)
{
    list->setUpdatesEnabled(false);
    items->reserve(static_cast<int>(entries.size()));
    for (const ScannedEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.display_text);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, entry.entry_path);
        list->addItem(item);
        items->append(item);
    }
    list->setUpdatesEnabled(true);
}

} // namespace

std::optional<QString> FileEditorApp::read_file_with_encoding(const QString& file_path, QString* error,
                                                              TextEncoding* encoding) const
{
    return read_text_file(file_path, error, encoding);
}

std::optional<bool> FileEditorApp::has_displayname(const QString& filepath, QString* error) const
{
    return probe_displayname(filepath, error);
}

void FileEditorApp::load_files(const QString& folder)
{
    const BusyCursor busy;

    chars_list->clear();
    chars_items.clear();
    stages_list->clear();
    stages_items.clear();
    file_combobox->clear();

    // Files that vanish or cannot be read while the scan runs, and entries that are no regular file (a link to a
    // device, a named pipe), are left out: the scan goes on with the rest.
    GameFolder game(folder);
    const ScannedTrees trees = scan_trees(game);
    fill_list(trees.chars, chars_list, &chars_items);
    fill_list(trees.stages, stages_list, &stages_items);
    // The screen layout is read once a scan, for the portraits' sprites and for what the roster reading shows.
    const std::optional<ScreenLayout> layout = find_screen_layout(folder_label->text());
    restart_portraits(layout);
    const QStringList data_names = data_def_names(game.subfolder(QStringLiteral("data")));
    file_combobox->addItems(data_names);
    file_combobox->setCurrentIndex(roster_file_index(data_names));
    take_screen_layout(layout);
    update_roster();
    give_back_free_memory();
}

void FileEditorApp::select_folder()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Select Folder"));
    if (chosen.isEmpty())
        return;
    folder_label->setText(chosen);
    save_folder_config(chosen);
    load_files(chosen);
}

void FileEditorApp::reload_files()
{
    const QString folder = folder_label->text();
    if (folder.isEmpty() || !path_exists(folder))
        return;
    load_files(folder);
}

QString FileEditorApp::shorten_path(const QString& path, int max_length)
{
    return shorten_display_path(path, max_length);
}

QDateTime FileEditorApp::get_last_modified_time(const QString& path)
{
    return modified_time(path).value_or(QDateTime());
}

QString FileEditorApp::get_last_modified_time_string(const QString& path)
{
    const std::optional<QDateTime> modified = modified_time(path);
    return modified ? QLocale().toString(*modified, QLocale::ShortFormat) : QString();
}
