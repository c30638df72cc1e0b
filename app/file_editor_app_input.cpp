#include "app/file_editor_app.h"

#include "lists/entry_drag.h"

#include <QAction>
#include <QKeySequence>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// An action of `owner` that `keys` trigger wherever the focus is within `context`.
QAction* shortcut(QWidget* owner, const QString& name, const QList<QKeySequence>& keys, Qt::ShortcutContext context)
{
    auto* action = new QAction(owner);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutContext(context);
    // A key held down runs its operation once: repeating a scan or a dialog helps nobody.
    action->setAutoRepeat(false);
    owner->addAction(action);
    return action;
}

// The platform's bindings of `key`, and `everywhere` as well where the platform binds the key elsewhere (Refresh is
// Ctrl+R alone on some), so that the keys the README names work on every platform.
QList<QKeySequence> standard_keys(QKeySequence::StandardKey key, const QKeySequence& everywhere)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (!keys.contains(everywhere))
        keys.append(everywhere);
    return keys;
}

} // namespace

// The keyboard and the pointer as every editor has them: the window's shortcuts, Enter on an entry, the preview
// following the current entry, Tab out of the previews, and entries dragged from the lists into the editor pane.
void FileEditorApp::wire_keyboard_and_pointer()
{
    struct WindowKey
    {
        QKeySequence::StandardKey key;
        QKeySequence everywhere;
        const char* name;
        void (FileEditorApp::*operation)();
    };
    const WindowKey window_keys[] = {
        {QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S), "save_shortcut", &FileEditorApp::save_in_place},
        {QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "save_as_shortcut",
         &FileEditorApp::save_select_def_file},
        {QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O), "load_shortcut", &FileEditorApp::load_select_def_file},
        {QKeySequence::Refresh, QKeySequence(Qt::Key_F5), "reload_shortcut", &FileEditorApp::reload_files},
        {QKeySequence::Find, QKeySequence(Qt::CTRL | Qt::Key_F), "search_shortcut",
         &FileEditorApp::focus_current_search},
    };
    for (const WindowKey& key : window_keys) {
        QAction* action =
            shortcut(this, QLatin1String(key.name), standard_keys(key.key, key.everywhere), Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, key.operation);
    }

    for (QListWidget* list : {chars_list, stages_list}) {
        // Entries are dragged out as copies; the lists take no drops.
        list->setDragDropMode(QAbstractItemView::DragOnly);
        connect(list, &QListWidget::currentItemChanged, this, &FileEditorApp::follow_current_entry);
        const QString name = list->objectName() + QStringLiteral("_insert_shortcut");
        QAction* enter = shortcut(list, name, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
                                  Qt::WidgetWithChildrenShortcut);
        connect(enter, &QAction::triggered, this, [this, list] { insert_current_entry(list); });
    }
    for (QTextEdit* preview : {chars_file_content, stages_file_content})
        preview->setTabChangesFocus(true);

    auto* drop_target = new EntryDropTarget(text_editor, {chars_list, stages_list});
    connect(drop_target, &EntryDropTarget::entry_dropped, this, &FileEditorApp::insert_dropped_entry);
}
