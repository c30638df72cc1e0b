#include "app/file_editor_app.h"

#include "lists/roster_filter.h"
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
// reflects the file as it is now. An entry whose path lacks the text is kept out unless its file, read with the
// others on worker threads, turns out to hold it. An entry whose file cannot be read stays out: nothing in it can be
// shown to match. What the search decided is kept with each entry, and the tab's roster filter has its say as well.
void FileEditorApp::search_files(const ListTab& tab)
{
    const QString needle = lower_for_match(tab.search->text());
    GameFolder game(folder_label->text());
    QList<QListWidgetItem*> to_read;
    QStringList paths;
    const auto keep_out = [](QListWidgetItem* item, bool hidden) {
        const QVariant kept = item->data(search_hidden_role);
        if (!kept.isValid() || kept.toBool() != hidden)
            item->setData(search_hidden_role, hidden);
    };
    for (QListWidgetItem* item : qAsConst(*tab.items)) {
        const QString entry_path = item->data(Qt::UserRole).toString();
        const bool path_matches = lowered_text_contains(entry_path, needle);
        if (path_matches) {
            keep_out(item, false);
        } else {
            to_read.append(item);
            paths.append(entry_path);
        }
    }
    const std::vector<bool> found = files_containing(game, paths, needle);
    for (int i = 0; i < to_read.size(); ++i)
        keep_out(to_read[i], !found[i]);
    show_entries_passing(tab.list);
}

// Puts the keyboard focus into the search box of the tab that is shown, its text selected so that typing replaces it.
void FileEditorApp::focus_current_search()
{
    QLineEdit* search = tab_widget->currentWidget() == stages_tab ? stages_search : chars_search;
    search->setFocus(Qt::ShortcutFocusReason);
    search->selectAll();
}
