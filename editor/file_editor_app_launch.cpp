#include "app/file_editor_app.h"

#include "platform/dir_listing.h"
#include "platform/native_path.h"
#include "platform/process_launch.h"
#include "scan/game_folder.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QListWidgetItem>
#include <QStringList>

namespace {

void append_ticked(const QList<QListWidgetItem*>& items, QList<QListWidgetItem*>* out)
{
    for (QListWidgetItem* item : items) {
        if (item->checkState() == Qt::Checked)
            out->append(item);
    }
}

// The folders that hold the entries' files (native paths), each text once and in first-seen order; folders that
// are gone are left out without a word.
QStringList existing_entry_folders(GameFolder& game, const QStringList& entry_paths)
{
    QStringList folders;
    for (const QString& entry_path : entry_paths) {
        const QString folder = native_folder_part(game.native_path(entry_path));
        if (folders.contains(folder))
            continue;
        if (is_folder(folder))
            folders.append(folder);
    }
    return folders;
}

} // namespace

void FileEditorApp::start_exe_file()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Select EXE file"), folder_label->text(), tr("Executable Files (*.exe)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!start_program_detached(path, native_folder_part(path), &error))
        show_error_message(tr("Failed to start EXE file: ") + error);
}

void FileEditorApp::open_selected_folder()
{
    QList<QListWidgetItem*> entries;
    append_ticked(chars_items, &entries);
    append_ticked(stages_items, &entries);
    if (entries.isEmpty())
        entries = chars_list->selectedItems() + stages_list->selectedItems();

    QStringList entry_paths;
    for (const QListWidgetItem* entry : qAsConst(entries))
        entry_paths.append(entry->data(Qt::UserRole).toString());
    open_entry_folders(entry_paths);
}

// The entry menu's "Open Folder": the one entry's folder, whatever is ticked or selected.
void FileEditorApp::open_entry_folder(const QString& entry_path)
{
    open_entry_folders({entry_path});
}

void FileEditorApp::open_entry_folders(const QStringList& entry_paths)
{
    GameFolder game(folder_label->text());
    for (const QString& folder : existing_entry_folders(game, entry_paths)) {
        QString error;
        // Every folder goes to the same file manager, so once it cannot be started the rest would fail alike.
        if (!open_folder_in_file_manager(final_folder_path(folder), &error)) {
            show_error_message(tr("Failed to open folder: ") + error);
            return;
        }
    }
}
