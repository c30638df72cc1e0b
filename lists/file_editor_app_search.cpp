#include "app/file_editor_app.h"

#include "lists/search_match.h"
#include "scan/game_folder.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QTabWidget>

void FileEditorApp::search_chars_files()
{
    search_files(chars_tab_parts());
}

void FileEditorApp::search_stages_files()
{
    search_files(stages_tab_parts());
}

// Runs the whole walk at every change of the box's text and reads each file afresh, so that a content match always
// reflects the file as it is now. An entry whose path lacks the text is hidden, and shown again once its file,
// read with the others on worker threads, turns out to hold it. An entry whose file cannot be read stays hidden:
// nothing in it can be shown to match.
void FileEditorApp::search_files(const ListTab& tab)
{
    const QString needle = lower_for_match(tab.search->text());
    GameFolder game(folder_label->text());
    QList<QListWidgetItem*> to_read;
    QStringList paths;
    for (QListWidgetItem* item : qAsConst(*tab.items)) {
        const QString entry_path = item->data(Qt::UserRole).toString();
        const bool path_matches = lowered_text_contains(entry_path, needle);
        item->setHidden(!path_matches);
        if (!path_matches) {
            to_read.append(item);
            paths.append(entry_path);
        }
    }
    const std::vector<bool> found = files_containing(game, paths, needle);
    for (int i = 0; i < to_read.size(); ++i) {
        if (found[i])
            to_read[i]->setHidden(false);
    }
}

// Puts the keyboard focus into the search box of the tab that is shown, its text selected so that typing replaces it.
void FileEditorApp::focus_current_search()
{
    QLineEdit* search = tab_widget->currentWidget() == stages_tab ? stages_search : chars_search;
    search->setFocus(Qt::ShortcutFocusReason);
    search->selectAll();
}
