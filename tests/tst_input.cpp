/*
 * Tests keyboard shortcuts, list navigation, previews, and drag and drop between the lists and the
 * editor pane, in a real shown window. Game writes character and stage definitions plus
 * data\select.def into a temporary folder, then builds and shows the window and waits for it to
 * become active, since key tests need focus. Helpers find an entry's stored path and the text its
 * preview should show. They also deliver clicks through the window and drive a drag with explicit
 * enter, move and drop events. Each test removes config.ini afterwards.
 */
#include "app/file_editor_app.h"
#include "test_util.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

namespace {

// A game folder with two character files, two stage files and data\select.def, scanned by a shown, active window.
struct Game
{
    // Each character file's displayname is its own relative path, so every preview is distinct.
    explicit Game(const QList<QByteArray>& chars = {"chars/alpha/alpha.def", "chars/beta/beta.def"})
    {
        for (const QByteArray& name : chars)
            write(QString::fromUtf8(name), "[Info]\r\ndisplayname = \"" + name + "\"\r\n");
        for (const char* name : {"stages/one.def", "stages/two.def"})
            write(name, "[StageInfo]\r\nname = \"" + QByteArray(name) + "\"\r\n");
        write("data/select.def", "[Characters]\r\nkim\r\n");
        test_util::set_game_folder(dir.path());
        app.reset(new FileEditorApp);
        app->show();
        // Keyboard tests check this flag first; a window that never became active would not
        // receive their keys.
        active = QTest::qWaitForWindowActive(app.get());
    }

    void write(const QString& relative, const QByteArray& bytes)
    {
        QVERIFY(test_util::write_file(dir.filePath(relative), bytes));
    }

    // The entry's path relative to the game folder, with backslashes, as the list keeps it under
    // Qt::UserRole.
    QString path(QListWidget* list, int row) const { return list->item(row)->data(Qt::UserRole).toString(); }

    // The file of `list`'s entry at `row` as the previews show it.
    QString preview_text(QListWidget* list, int row) const
    {
        // Turns the stored backslash path into a path under the temporary folder, then reads the
        // file with CRLF turned into LF, the form the preview shows.
        const QString file = dir.filePath(path(list, row).replace(QLatin1Char('\\'), QLatin1Char('/')));
        return QString::fromUtf8(test_util::read_file(file)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }

    QTemporaryDir dir;
    std::unique_ptr<FileEditorApp> app;
    bool active = false;
};

// A click as the platform delivers it, through the window, so that the application sees the button held down.
void click(QListWidget* list, int row)
{
    QWindow* window = list->window()->windowHandle();
    // The item's centre is mapped to global coordinates, then to the window's coordinates, so
    // press and release pass through the window like a real click.
    const QPoint center = list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(center));
}

// Drags `data` over the editor pane to `position` (in its viewport) and drops it there; true when the pane took the
// drag when it entered.
bool drag_and_drop(QPlainTextEdit* editor, QMimeData* data, const QPoint& position)
{
    QWidget* viewport = editor->viewport();
    // Copy and move are both offered, as with a real drag; a taken entry must still end with the
    // copy action.
    QDragEnterEvent enter(position, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // A rejected enter stops the drag, as it would on screen, and no move or drop is sent.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(position, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(position, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // True only if the pane accepted both the move and the drop and settled on copying.
    return move.isAccepted() && drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

// The point of the editor pane's viewport where the character at `position` begins.
QPoint point_at(QPlainTextEdit* editor, int position)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    // The centre of the cursor rectangle lies on the character's line, just at its left edge.
    return editor->cursorRect(cursor).center();
}

// The list's packing of its entries at `rows`, as a drag of them carries it.
QMimeData* entry_data(QListWidget* list, const QList<int>& rows)
{
    QModelIndexList indexes;
    for (int row : rows)
        indexes.append(list->model()->index(row, 0));
    // The caller owns the returned QMimeData, so the tests hold it in a unique_ptr.
    return list->model()->mimeData(indexes);
}

} // namespace

class TestInput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { test_util::remove_config_ini(); }
    void window_shortcuts_data();
    void window_shortcuts();
    void enter_inserts_the_current_entry();
    void preview_follows_the_keyboard();
    void keys_move_among_shown_entries_data();
    void keys_move_among_shown_entries();
    void tab_leaves_the_previews();
    void entry_dropped_on_editor_goes_in_at_the_drop_point();
    void other_drops_are_left_to_the_editor_data();
    void other_drops_are_left_to_the_editor();
};

void TestInput::window_shortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("tab");

    // Rows give the key, its modifiers, the object name of the widget with focus, and the tab to
    // show.
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+S in the editor pane") << int(Qt::Key_S) << ctrl << "text_editor" << 0;
    QTest::newRow("Ctrl+S in a list") << int(Qt::Key_S) << ctrl << "chars_list" << 0;
    QTest::newRow("Ctrl+Shift+S in the editor pane") << int(Qt::Key_S) << int(ctrl | Qt::ShiftModifier) << "text_editor"
                                                     << 0;
    QTest::newRow("Ctrl+O in a list") << int(Qt::Key_O) << ctrl << "stages_list" << 1;
    QTest::newRow("Ctrl+O in a search box") << int(Qt::Key_O) << ctrl << "chars_search" << 0;
    QTest::newRow("F5 in the editor pane") << int(Qt::Key_F5) << 0 << "text_editor" << 0;
    QTest::newRow("F5 in a preview") << int(Qt::Key_F5) << 0 << "stages_file_content" << 1;
    QTest::newRow("Ctrl+F in the editor pane, Stages shown") << int(Qt::Key_F) << ctrl << "text_editor" << 1;
    QTest::newRow("Ctrl+F in a list, Chars shown") << int(Qt::Key_F) << ctrl << "chars_list" << 0;
    QTest::newRow("Ctrl+F in the search box itself") << int(Qt::Key_F) << ctrl << "stages_search" << 1;
}

// Each shortcut runs its operation wherever the focus is in the window.
void TestInput::window_shortcuts()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QFETCH(int, tab);

    Game game;
    QVERIFY(game.active);
    FileEditorApp& app = *game.app;
    app.tab_widget->setCurrentIndex(tab);
    QLineEdit* search = tab == 0 ? app.chars_search : app.stages_search;
    // Text is put in the search box so the Ctrl+F rows can check that all of it gets selected.
    search->setText(QStringLiteral("one"));
    auto* target = app.findChild<QWidget*>(focus);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);

    QString dialog_title;
    std::shared_ptr<bool> dialog;
    if (key == Qt::Key_S)
        dialog = test_util::answer_file_dialog(QString(), [&](QFileDialog* d) { dialog_title = d->windowTitle(); });
    if (key == Qt::Key_F5)
        game.write("chars/gamma/gamma.def", "displayname = gamma\r\n");
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    switch (key) {
    case Qt::Key_S:
        QTRY_VERIFY(*dialog);
        QCOMPARE(dialog_title, QStringLiteral("Save select.def"));
        break;
    case Qt::Key_O:
        // Ctrl+O loads data\select.def into the editor pane, with CRLF shown as LF.
        QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("[Characters]\nkim\n"));
        break;
    case Qt::Key_F5:
        QCOMPARE(app.chars_list->count(), 3);
        break;
    case Qt::Key_F:
        // Ctrl+F moves focus to the search box of the tab on screen and selects its whole text,
        // even when focus was already there.
        QCOMPARE(QApplication::focusWidget(), search);
        QCOMPARE(search->selectedText(), QStringLiteral("one"));
        break;
    }
}

// Return and the keypad's Enter insert the current entry's path once, from either list; a hidden current entry and
// Return elsewhere insert nothing.
void TestInput::enter_inserts_the_current_entry()
{
    Game game;
    QVERIFY(game.active);
    FileEditorApp& app = *game.app;
    app.chars_list->setCurrentRow(1);
    app.chars_list->setFocus();
    QTRY_VERIFY(app.chars_list->hasFocus());
    QTest::keyClick(app.chars_list, Qt::Key_Return);
    // Return and the keypad Enter each insert beta's path once, so the text holds it twice.
    QTest::keyClick(app.chars_list, Qt::Key_Enter, Qt::KeypadModifier);
    const QString beta = game.path(app.chars_list, 1) + QLatin1Char('\n');
    QCOMPARE(app.text_editor->toPlainText(), beta + beta);

    app.tab_widget->setCurrentIndex(1);
    app.stages_list->setCurrentRow(0);
    app.stages_list->setFocus();
    QTRY_VERIFY(app.stages_list->hasFocus());
    QTest::keyClick(app.stages_list, Qt::Key_Return);
    QCOMPARE(app.text_editor->toPlainText(), beta + beta + game.path(app.stages_list, 0) + QLatin1Char('\n'));

    app.text_editor->clear();
    // A hidden current entry inserts nothing on Return.
    app.stages_list->item(0)->setHidden(true);
    QTest::keyClick(app.stages_list, Qt::Key_Return);
    app.stages_search->setFocus();
    QTRY_VERIFY(app.stages_search->hasFocus());
    // Return in a search box is not an insert either.
    QTest::keyClick(app.stages_search, Qt::Key_Return);
    QVERIFY(app.text_editor->toPlainText().isEmpty());
}

// Moving the current entry by keyboard previews it; a click previews once, on its release; a scan or a sort that
// takes the current entry away previews nothing.
void TestInput::preview_follows_the_keyboard()
{
    Game game;
    QVERIFY(game.active);
    FileEditorApp& app = *game.app;
    QListWidget* list = app.chars_list;
    // Counts previews: each preview sets the text once, so the count shows how many times it ran.
    QSignalSpy previews(app.chars_file_content, &QTextEdit::textChanged);

    click(list, 0);
    // The click previews on release only, giving one textChanged, and leaves focus on the list.
    QCOMPARE(previews.count(), 1);
    QCOMPARE(app.chars_file_content->toPlainText(), game.preview_text(list, 0));
    QVERIFY(list->hasFocus());

    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(previews.count(), 2);
    QCOMPARE(app.chars_file_content->toPlainText(), game.preview_text(list, 1));
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(app.chars_file_content->toPlainText(), game.preview_text(list, 0));
    QCOMPARE(previews.count(), 3);

    QTest::mouseClick(app.chars_sort_name_reverse_btn, Qt::LeftButton);
    // Reverse sort followed by a rescan leaves no current entry. The count stays at 3 and the
    // other panes stay empty.
    app.reload_files();
    QCOMPARE(list->count(), 2);
    QCOMPARE(previews.count(), 3);
    QVERIFY(app.stages_file_content->toPlainText().isEmpty());
    QVERIFY(app.text_editor->toPlainText().isEmpty());
}

void TestInput::keys_move_among_shown_entries_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    // After the search, the list shows b, d and e of a to f.
    QTest::newRow("End") << "b" << int(Qt::Key_End) << "e";
    QTest::newRow("Home") << "e" << int(Qt::Key_Home) << "b";
    QTest::newRow("Page Down") << "b" << int(Qt::Key_PageDown) << "e";
    QTest::newRow("Page Up") << "e" << int(Qt::Key_PageUp) << "b";
    QTest::newRow("Down over a hidden entry") << "b" << int(Qt::Key_Down) << "d";
    QTest::newRow("Up over a hidden entry") << "d" << int(Qt::Key_Up) << "b";
    QTest::newRow("Down at the last shown entry") << "e" << int(Qt::Key_Down) << "e";
    QTest::newRow("Up at the first shown entry") << "b" << int(Qt::Key_Up) << "b";
    QTest::newRow("Down from a hidden current entry") << "c" << int(Qt::Key_Down) << "d";
    QTest::newRow("Up from a hidden current entry") << "c" << int(Qt::Key_Up) << "b";
    QTest::newRow("Up from a hidden first entry") << "a" << int(Qt::Key_Up) << "b";
    QTest::newRow("Down from a hidden last entry") << "f" << int(Qt::Key_Down) << "e";
    QTest::newRow("End from a hidden current entry") << "c" << int(Qt::Key_End) << "e";
    QTest::newRow("Page Down from a hidden current entry") << "c" << int(Qt::Key_PageDown) << "d";
    QTest::newRow("typed name of a shown entry") << "b" << int(Qt::Key_D) << "d";
    QTest::newRow("typed name of a hidden entry") << "b" << int(Qt::Key_C) << "b";
}

// Under a search, every key moves the current entry among the entries the list shows, and the preview and Enter
// follow it; a key with no shown entry to go to leaves everything where it was.
void TestInput::keys_move_among_shown_entries()
{
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, expected);

    Game game({"chars/a_drop/a.def", "chars/b_keep/b.def", "chars/c_drop/c.def", "chars/d_keep/d.def",
               "chars/e_keep/e.def", "chars/f_drop/f.def"});
    QVERIFY(game.active);
    FileEditorApp& app = *game.app;
    QListWidget* list = app.chars_list;
    // A page longer than the list, so that the page keys go to its ends.
    list->setMinimumHeight(list->sizeHintForRow(0) * 8);
    // Sorted by name, the rows run a to f, the order the expected values assume.
    QTest::mouseClick(app.chars_sort_name_btn, Qt::LeftButton);
    const auto row_of = [&](const QString& name) {
        for (int row = 0; row < list->count(); ++row) {
            // Matches by the folder's first letter, since each folder name begins with its letter.
            if (game.path(list, row).startsWith(QStringLiteral("chars\\") + name))
                return row;
        }
        return -1;
    };
    // The current row is set before the search, so it can be one the search then hides, such as c.
    list->setCurrentRow(row_of(start));
    app.chars_search->setText(QStringLiteral("keep"));
    QCOMPARE(list->isRowHidden(row_of(QStringLiteral("c"))), true);
    QCOMPARE(list->isRowHidden(row_of(QStringLiteral("d"))), false);
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());

    const QString preview_before = app.chars_file_content->toPlainText();
    QTest::keyClick(list, Qt::Key(key));
    const int row = row_of(expected);
    QCOMPARE(list->currentRow(), row);
    // When the key leaves the entry where it was, the preview must be unchanged, not reloaded.
    QCOMPARE(app.chars_file_content->toPlainText(), expected == start ? preview_before : game.preview_text(list, row));
    QTest::keyClick(list, Qt::Key_Return);
    // Return after the move inserts the new current entry, proving Enter follows the keyboard.
    QCOMPARE(app.text_editor->toPlainText(), game.path(list, row) + QLatin1Char('\n'));
}

// Tab moves the focus out of a preview instead of typing into it; the editor pane still takes it as text.
void TestInput::tab_leaves_the_previews()
{
    Game game;
    QVERIFY(game.active);
    FileEditorApp& app = *game.app;
    app.chars_file_content->setPlainText(QStringLiteral("shown"));
    app.chars_file_content->setFocus();
    QTRY_VERIFY(app.chars_file_content->hasFocus());
    // Tab leaves a preview without adding a character to it.
    QTest::keyClick(app.chars_file_content, Qt::Key_Tab);
    QVERIFY(!app.chars_file_content->hasFocus());
    QCOMPARE(app.chars_file_content->toPlainText(), QStringLiteral("shown"));

    app.text_editor->setFocus();
    QTRY_VERIFY(app.text_editor->hasFocus());
    QTest::keyClick(app.text_editor, Qt::Key_Tab);
    QVERIFY(app.text_editor->hasFocus());
    // In the editor pane Tab is typed as a tab character, and focus stays there.
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("\t"));
}

// A dropped entry goes in where it was dropped, as a line of its own that one Undo takes back, and the pane's
// cursor stands behind it. The lists offer their entries as copies only: no drop target can take one away.
void TestInput::entry_dropped_on_editor_goes_in_at_the_drop_point()
{
    Game game;
    FileEditorApp& app = *game.app;
    const QString text = QStringLiteral("[Characters]\nkim\n[ExtraStages]\n");
    app.text_editor->setPlainText(text);
    // "[Characters]\n" is 13 characters, so kim = 13. Stages is 17, after "kim\n".
    const int kim = text.indexOf(QLatin1String("kim"));
    const int stages = text.indexOf(QLatin1String("[ExtraStages]"));

    std::unique_ptr<QMimeData> alpha(entry_data(app.chars_list, {0}));
    QVERIFY(drag_and_drop(app.text_editor, alpha.get(), point_at(app.text_editor, kim)));
    const QString alpha_line = game.path(app.chars_list, 0) + QLatin1Char('\n');
    QCOMPARE(app.text_editor->toPlainText(), text.left(kim) + alpha_line + text.mid(kim));
    // The cursor stands just after the inserted line: 13 plus the line's length.
    QCOMPARE(app.text_editor->textCursor().position(), kim + alpha_line.size());

    std::unique_ptr<QMimeData> two(entry_data(app.stages_list, {1}));
    // The first drop shifted [ExtraStages] along by the length of alpha's line.
    const int after_alpha = stages + alpha_line.size();
    QVERIFY(drag_and_drop(app.text_editor, two.get(), point_at(app.text_editor, after_alpha)));
    const QString two_line = game.path(app.stages_list, 1) + QLatin1Char('\n');
    QCOMPARE(app.text_editor->toPlainText(),
             text.left(kim) + alpha_line + text.mid(kim, stages - kim) + two_line + text.mid(stages));

    // Each drop is one undo step: two undos remove the two lines in reverse order.
    app.text_editor->undo();
    QCOMPARE(app.text_editor->toPlainText(), text.left(kim) + alpha_line + text.mid(kim));
    app.text_editor->undo();
    QCOMPARE(app.text_editor->toPlainText(), text);

    // Dropped inside a line, the entry goes in after it rather than cutting it in two.
    QVERIFY(drag_and_drop(app.text_editor, alpha.get(), point_at(app.text_editor, kim + 2)));
    QCOMPARE(app.text_editor->toPlainText(), text.left(stages) + alpha_line + text.mid(stages));
    QCOMPARE(app.text_editor->textCursor().position(), stages + alpha_line.size());
    app.text_editor->undo();
    QCOMPARE(app.text_editor->toPlainText(), text);

    // Both lists offer only copying, and the character list allows drags but accepts no drops.
    QCOMPARE(app.chars_list->model()->supportedDragActions(), Qt::DropActions(Qt::CopyAction));
    QCOMPARE(app.stages_list->model()->supportedDragActions(), Qt::DropActions(Qt::CopyAction));
    QCOMPARE(app.chars_list->dragDropMode(), QAbstractItemView::DragOnly);
}

void TestInput::other_drops_are_left_to_the_editor_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("inserted");

    // Rows give the drag's kind, whether the pane takes it, and what ends up after "kim".
    QTest::newRow("plain text, as the editor takes it") << "text" << true << "dropped";
    QTest::newRow("two entries") << "two entries" << false << "";
    QTest::newRow("row of another list") << "other list" << false << "";
    QTest::newRow("damaged entry data") << "damaged" << false << "";
}

void TestInput::other_drops_are_left_to_the_editor()
{
    QFETCH(QString, kind);
    QFETCH(bool, taken);
    QFETCH(QString, inserted);

    Game game;
    FileEditorApp& app = *game.app;
    app.text_editor->setPlainText(QStringLiteral("kim\n"));

    QListWidget other;
    other.addItem(QStringLiteral("data\\select.def"));
    other.item(0)->setData(Qt::UserRole, QStringLiteral("data\\select.def"));
    std::unique_ptr<QMimeData> data;
    if (kind == QLatin1String("text")) {
        data.reset(new QMimeData);
        data->setText(QStringLiteral("dropped"));
    } else if (kind == QLatin1String("two entries")) {
        // A drag of more than one entry is not taken.
        data.reset(entry_data(app.chars_list, {0, 1}));
    } else if (kind == QLatin1String("other list")) {
        // A row from a list outside the window is not taken, even with a path of the same form.
        data.reset(entry_data(&other, {0}));
    } else {
        data.reset(entry_data(app.chars_list, {0}));
        const QString type = data->formats().constFirst();
        // The list's data format is kept but its bytes are cut to the first 20, so the entry
        // cannot be read from it.
        data->setData(type, data->data(type).left(20));
    }
    // Dropped at offset 3, the end of "kim". Plain text goes in there, giving "kimdropped\n"; the
    // other kinds are not taken and change nothing.
    QCOMPARE(drag_and_drop(app.text_editor, data.get(), point_at(app.text_editor, 3)), taken);
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("kim") + inserted + QStringLiteral("\n"));
}

QTEST_MAIN(TestInput)
#include "tst_input.moc"
