#include "app/file_editor_app.h"

#include "editor/roster.h"
#include "editor/roster_lines.h"
#include "lists/roster_filter.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

#include <memory>

namespace {

RosterFilter chosen_filter(const QComboBox* box)
{
    const int index = box->currentIndex();
    return index == 1 ? RosterFilter::in_roster : index == 2 ? RosterFilter::not_in_roster : RosterFilter::all;
}

QString entry_path(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toString();
}

} // namespace

// Each tab's roster filter goes right under its search box, with which it acts; each list gets the entry menu and
// the Delete key.
namespace {

// The row of `column` that holds `widget`, or nothing when the widget stands in the column itself.
QBoxLayout* row_holding(QVBoxLayout* column, QWidget* widget)
{
    for (int i = 0; i < column->count(); ++i) {
        auto* row = qobject_cast<QBoxLayout*>(column->itemAt(i)->layout());
        if (row && row->indexOf(widget) >= 0)
            return row;
    }
    return nullptr;
}

} // namespace

void FileEditorApp::build_roster_set_controls()
{
    struct Tab
    {
        QListWidget* list;
        QLineEdit* search;
        QVBoxLayout* layout;
        QComboBox* FileEditorApp::*filter;
        const char* name;
    };
    const Tab tabs[] = {
        {chars_list, chars_search, chars_layout, &FileEditorApp::chars_roster_filter, "chars_roster_filter"},
        {stages_list, stages_search, stages_layout, &FileEditorApp::stages_roster_filter, "stages_roster_filter"},
    };
    for (const Tab& tab : tabs) {
        auto* filter = new QComboBox(tab.search->parentWidget());
        filter->setObjectName(QLatin1String(tab.name));
        //: The roster filter's choices: every entry, or only those the roster names, or only those it does not.
        filter->addItems({tr("All"), tr("In the roster"), tr("Not in the roster")});
        // Beside the search box rather than below it: a row more would make the tab taller than the window's
        // 800x600 start allows. The Chars tab has its row already, for the button of the faces.
        QBoxLayout* search_row = row_holding(tab.layout, tab.search);
        if (!search_row) {
            const int search_at = tab.layout->indexOf(tab.search);
            tab.layout->removeWidget(tab.search);
            search_row = new QHBoxLayout();
            QString row_name = tab.list->objectName();
            search_row->setObjectName(row_name.replace(QStringLiteral("_list"), QStringLiteral("_search_layout")));
            search_row->addWidget(tab.search);
            tab.layout->insertLayout(search_at, search_row);
        }
        search_row->setStretchFactor(tab.search, 1);
        search_row->insertWidget(search_row->indexOf(tab.search) + 1, filter);
        this->*tab.filter = filter;
        QListWidget* list = tab.list;
        connect(filter, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, list] { apply_roster_filter(list); });

        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QListWidget::customContextMenuRequested, this,
                [this, list](const QPoint& position) { show_entry_menu(list, position); });
        auto* remove = new QAction(list);
        remove->setObjectName(list->objectName() + QStringLiteral("_remove_shortcut"));
        remove->setShortcut(QKeySequence(Qt::Key_Delete));
        remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        remove->setAutoRepeat(false);
        list->addAction(remove);
        connect(remove, &QAction::triggered, this, [this, list] { remove_current_entry(list); });
    }
}

// After a sort or a scan the entries are new and carry no word from the search; while a filter is chosen the search
// then runs again, so that both stay applied. With "All" nothing is run again, and a rebuilt list shows every entry
// until the search text changes, as it always did.
void FileEditorApp::apply_roster_filter(QListWidget* list)
{
    const bool chars = list == chars_list;
    const QComboBox* filter = chars ? chars_roster_filter : stages_roster_filter;
    const QLineEdit* search = chars ? chars_search : stages_search;
    // Called while the window is being built, before the boxes exist.
    if (!filter)
        return;
    if (chosen_filter(filter) != RosterFilter::all && !search->text().isEmpty() && list->count() > 0 &&
        !list->item(0)->data(search_hidden_role).isValid()) {
        search_files(chars ? chars_tab_parts() : stages_tab_parts());
        return;
    }
    show_entries_passing(list);
}

// Touches only the entries whose state changes: hiding a row makes the view lay out again.
void FileEditorApp::show_entries_passing(QListWidget* list)
{
    const QComboBox* box = list == chars_list ? chars_roster_filter : stages_roster_filter;
    const RosterFilter filter = box ? chosen_filter(box) : RosterFilter::all;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        bool shown = !item->data(search_hidden_role).toBool();
        if (shown && filter != RosterFilter::all)
            shown = roster_filter_passes(filter, roster_named.contains(roster_key(entry_path(item))));
        if (item->isHidden() == shown)
            item->setHidden(!shown);
    }
}

QMenu* FileEditorApp::build_entry_menu(QListWidget* list, QListWidgetItem* item, QWidget* parent)
{
    // The actions keep the entry path, not the entry: a sort or a scan deletes entries.
    const QString path = entry_path(item);
    const bool is_stage = list == stages_list;
    auto* menu = new QMenu(parent);
    const auto add = [menu](const QString& text, const char* name) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QAction* insert = add(tr("Insert"), "insert_action");
    connect(insert, &QAction::triggered, this, [this, path] { insert_lines({path}); });
    QAction* show = add(tr("Show in roster"), "show_in_roster_action");
    show->setEnabled(first_roster_line_naming(read_editor_roster(), path) >= 0);
    connect(show, &QAction::triggered, this, [this, path] { show_in_roster(path); });
    QAction* remove = add(tr("Remove from roster"), "remove_from_roster_action");
    connect(remove, &QAction::triggered, this, [this, path, is_stage] { remove_from_roster(path, is_stage); });
    menu->addSeparator();
    QAction* open = add(tr("Open Folder"), "open_folder_action");
    connect(open, &QAction::triggered, this, [this, path] { open_entry_folder(path); });
    QAction* copy = add(tr("Copy Path"), "copy_path_action");
    connect(copy, &QAction::triggered, this, [path] { copy_entry_path(path); });
    return menu;
}

// The menu is for a shown entry under the pointer; a click beside every entry offers none.
void FileEditorApp::show_entry_menu(QListWidget* list, const QPoint& position)
{
    QListWidgetItem* item = list->itemAt(position);
    if (!item || item->isHidden())
        return;
    std::unique_ptr<QMenu> menu(build_entry_menu(list, item, list));
    menu->exec(list->viewport()->mapToGlobal(position));
}

// Delete on a list takes the current entry out of the roster; an entry that a search hides is not shown as current
// and is left alone, as Enter leaves it.
void FileEditorApp::remove_current_entry(QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    if (item && !item->isHidden())
        remove_from_roster(entry_path(item), list == stages_list);
}

void FileEditorApp::copy_entry_path(const QString& entry_path)
{
    QGuiApplication::clipboard()->setText(entry_path);
}
