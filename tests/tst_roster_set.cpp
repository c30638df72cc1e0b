/*
 * Checks how the character and stage lists follow the roster text in the editor pane. It covers
 * filtering by whether an entry is named in the roster together with the search box, Delete taking
 * out every line that names an entry, and the entry context menu. init builds a fresh game folder
 * with three characters and two stages for each test function, and cleanup drops it along with the
 * config ini. scanned_window opens a window, puts a roster in the editor and reads it at once.
 * Entries are always found by the path stored under Qt::UserRole.
 */
#include "app/file_editor_app.h"
#include "started_programs.h"
#include "test_util.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QWindow>

#include <memory>

namespace {

// The values are the filter box's item indexes, passed straight to setCurrentIndex; the box holds
// three items and starts at all.
enum Filter { all = 0, in_roster = 1, not_in_roster = 2 };
// What follows setting the search and the filter: nothing, a reverse sort by name that rebuilds
// the list, or a rescan through the reload button.
enum class After { nothing, sort, reload };

// These are the paths as the entries store them: relative to the game folder, with backslashes.
const QString knight = QStringLiteral("chars\\knight\\knight.def");
const QString rogue = QStringLiteral("chars\\rogue\\rogue.def");
const QString mage = QStringLiteral("chars\\mage\\mage.def");
const QString cave = QStringLiteral("stages\\cave.def");
const QString forest = QStringLiteral("stages\\forest\\forest.def");

// Hidden items are left out, and the result is sorted, so comparisons ignore the list's order.
QStringList shown_paths(const QListWidget* list)
{
    QStringList paths;
    for (int row = 0; row < list->count(); ++row) {
        if (!list->item(row)->isHidden())
            paths.append(list->item(row)->data(Qt::UserRole).toString());
    }
    paths.sort();
    return paths;
}

// Gives nullptr when no item holds the path.
QListWidgetItem* entry(const QListWidget* list, const QString& path)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == path)
            return list->item(row);
    }
    return nullptr;
}

// Any tab name other than "stages" gives the character list.
QListWidget* list_of(FileEditorApp& window, const QString& tab)
{
    return tab == QLatin1String("stages") ? window.stages_list : window.chars_list;
}

} // namespace

// Lets After be used as a data column.
Q_DECLARE_METATYPE(After)

class TestRosterSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void filter_with_search_data();
    void filter_with_search();
    void filter_follows_the_roster();

    void delete_removes_every_form_data();
    void delete_removes_every_form();
    void delete_skips_an_entry_the_search_hides();

    void menu_actions();
    void menu_opens_the_entry_folder();
    void menu_comes_up_on_an_entry();

private:
    // A scanned window over the game folder, the roster in its editor pane read.
    std::unique_ptr<FileEditorApp> scanned_window(const QString& roster);

    // Owns the temporary folder for one test function; resetting it in cleanup deletes the folder.
    // game is the "game" folder inside it.
    std::unique_ptr<QTemporaryDir> temp;
    QString game;
};

void TestRosterSet::init()
{
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    game = temp->filePath(QStringLiteral("game"));
    QVERIFY(test_util::write_file(game + QStringLiteral("/chars/knight/knight.def"), "displayname = Knight\r\n"));
    QVERIFY(test_util::write_file(game + QStringLiteral("/chars/rogue/rogue.def"), "displayname = Rogue\r\n"));
    // Only mage's file and forest's file contain "fireball", and only cave's contains "drip", so a
    // content search can pick entries that no path matches.
    QVERIFY(test_util::write_file(game + QStringLiteral("/chars/mage/mage.def"),
                                  "displayname = Mage\r\nspell = fireball\r\nstaff = 1\r\n"));
    QVERIFY(test_util::write_file(game + QStringLiteral("/stages/cave.def"), "bgm = drip.ogg\r\n"));
    QVERIFY(test_util::write_file(game + QStringLiteral("/stages/forest/forest.def"), "bgm = fireball.ogg\r\n"));
    test_util::set_game_folder(game);
}

void TestRosterSet::cleanup()
{
    test_util::remove_config_ini();
    temp.reset();
}

std::unique_ptr<FileEditorApp> TestRosterSet::scanned_window(const QString& roster)
{
    auto window = std::make_unique<FileEditorApp>();
    window->show();
    // A window that never becomes active only raises a warning, because the cases that need
    // keyboard shortcuts would show the fault themselves.
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("The window did not become active: its shortcuts may not answer");
    window->text_editor->setPlainText(roster);
    // update_roster reads the roster at once, so the entries' in-roster state is set when this
    // returns.
    window->update_roster();
    return window;
}

void TestRosterSet::filter_with_search_data()
{
    // The columns are the tab, the filter index, the search text, what follows them, and the
    // sorted paths expected to stay visible.
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("search");
    QTest::addColumn<After>("after");
    QTest::addColumn<QStringList>("shown");

    // The roster names knight and rogue, and the forest stage after rogue's comma.
    QTest::newRow("all, no search") << "chars" << int(all) << "" << After::nothing << QStringList{knight, mage, rogue};
    QTest::newRow("in the roster") << "chars" << int(in_roster) << "" << After::nothing << QStringList{knight, rogue};
    QTest::newRow("not in the roster") << "chars" << int(not_in_roster) << "" << After::nothing << QStringList{mage};
    // "KNI" matches knight's path regardless of case.
    QTest::newRow("in the roster and a path search")
        << "chars" << int(in_roster) << "KNI" << After::nothing << QStringList{knight};
    QTest::newRow("not in the roster and a content search")
        << "chars" << int(not_in_roster) << "fireball" << After::nothing << QStringList{mage};
    // "g" is in knight's, rogue's and mage's paths, and the filter keeps only the two named in the
    // roster.
    QTest::newRow("both, through a sort")
        << "chars" << int(in_roster) << "g" << After::sort << QStringList{knight, rogue};
    // "ro" matches only rogue among the characters.
    QTest::newRow("both, through a reload") << "chars" << int(in_roster) << "ro" << After::reload << QStringList{rogue};
    QTest::newRow("filter alone, through a reload")
        << "chars" << int(not_in_roster) << "" << After::reload << QStringList{mage};
    // With "All" a rebuilt list shows every entry until the search text changes again.
    QTest::newRow("all, a search lost to a sort")
        << "chars" << int(all) << "knight" << After::sort << QStringList{knight, mage, rogue};
    // forest counts as in the roster although it is named only after rogue's comma.
    QTest::newRow("stages in the roster") << "stages" << int(in_roster) << "" << After::nothing << QStringList{forest};
    QTest::newRow("stages not in the roster, a content search, sorted")
        << "stages" << int(not_in_roster) << "drip" << After::sort << QStringList{cave};
    QTest::newRow("stages, content search, reloaded")
        << "stages" << int(in_roster) << "fireball" << After::reload << QStringList{forest};
}

void TestRosterSet::filter_with_search()
{
    QFETCH(QString, tab);
    QFETCH(int, filter);
    QFETCH(QString, search);
    QFETCH(After, after);
    QFETCH(QStringList, shown);

    // The roster names knight and rogue, and forest after rogue's comma.
    auto window = scanned_window(QStringLiteral("[Characters]\nknight\nrogue, stages/forest/forest.def\n"));
    const bool stages = tab == QLatin1String("stages");
    QListWidget* list = list_of(*window, tab);
    // The filter box and the search box are found by object names built from the tab's name.
    QComboBox* box = window->findChild<QComboBox*>(tab + QStringLiteral("_roster_filter"));
    QVERIFY(box);
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->currentIndex(), int(all));
    // The search is typed before the filter is set, so both must hold together.
    QTest::keyClicks(window->findChild<QLineEdit*>(tab + QStringLiteral("_search")), search);
    box->setCurrentIndex(filter);
    if (after == After::sort)
        QTest::mouseClick(stages ? window->stages_sort_name_reverse_btn : window->chars_sort_name_reverse_btn,
                          Qt::LeftButton);
    else if (after == After::reload)
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("reload_btn")), Qt::LeftButton);
    QCOMPARE(shown_paths(list), shown);
    // The other tab is left as it was.
    QCOMPARE(shown_paths(list_of(*window, stages ? QStringLiteral("chars") : QStringLiteral("stages"))).size(),
             stages ? 3 : 2);

    // "Select All" takes what is shown, in the list's order.
    window->text_editor->clear();
    QTest::mouseClick(stages ? window->stages_select_all_btn : window->chars_select_all_btn, Qt::LeftButton);
    QStringList inserted = window->text_editor->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    inserted.sort();
    QCOMPARE(inserted, shown);
}

// A new reading of the roster moves entries in and out, and the search still counts.
void TestRosterSet::filter_follows_the_roster()
{
    auto window = scanned_window(QStringLiteral("[Characters]\nknight\n"));
    // "t" is in knight's path and in mage's file, in neither of rogue's.
    QTest::keyClicks(window->chars_search, QStringLiteral("t"));
    // knight is filtered out as named, rogue by the search, which leaves mage.
    window->chars_roster_filter->setCurrentIndex(not_in_roster);
    QCOMPARE(shown_paths(window->chars_list), (QStringList{mage}));

    // An entry inserted from the filtered list leaves it once the roster is read again.
    window->text_editor->moveCursor(QTextCursor::End);
    QListWidget* list = window->chars_list;
    QWindow* handle = window->windowHandle();
    // The entry's center is mapped from the viewport to global coordinates and then to the window
    // handle, where the double-click is sent.
    const QPoint center = list->viewport()->mapToGlobal(list->visualItemRect(entry(list, mage)).center());
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, handle->mapFromGlobal(center));
    QCOMPARE(window->text_editor->toPlainText(), QStringLiteral("[Characters]\nknight\n") + mage + '\n');
    // QTRY_COMPARE waits for the roster to be read again; mage is then named and leaves the "not
    // in the roster" list.
    QTRY_COMPARE(shown_paths(window->chars_list), QStringList());
    // Taking knight out brings it in; rogue, without a "t", stays out.
    window->text_editor->setPlainText(QStringLiteral("[Characters]\n"));
    QTRY_COMPARE(shown_paths(window->chars_list), (QStringList{knight, mage}));
    // Under "All" the search still applies: rogue, without a "t", stays hidden.
    window->chars_roster_filter->setCurrentIndex(all);
    QCOMPARE(shown_paths(window->chars_list), (QStringList{knight, mage}));
    window->chars_search->clear();
    QCOMPARE(shown_paths(window->chars_list), (QStringList{knight, mage, rogue}));
}

void TestRosterSet::delete_removes_every_form_data()
{
    // The columns are the tab, the current entry's path, the roster before Delete, and the text
    // left after it. A null left means nothing is taken out.
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("entry_path");
    QTest::addColumn<QString>("roster");
    QTest::addColumn<QString>("left");

    const QString head = QStringLiteral("[Characters]\n");
    QTest::newRow("folder name") << "chars" << knight << head + "knight\nrogue\n" << head + "rogue\n";
    // The whole line goes, with its stage, option and comment.
    QTest::newRow("stage and options after commas")
        << "chars" << knight << head + "rogue\nknight, stages/forest/forest.def, order=2 ; best\n"
        << head + "rogue\n";
    QTest::newRow("entry path") << "chars" << knight << head + "chars\\knight\\knight.def\nrogue\n" << head + "rogue\n";
    // "Knight/knight.def" names the file relative to the chars folder.
    QTest::newRow("other separator and case") << "chars" << knight << head + "Knight/knight.def\nrogue\n"
                                              << head + "rogue\n";
    // When the last removed line has no line break, the break before it goes too, so "rogue\n"
    // ends as "rogue".
    QTest::newRow("every form at once, the last line without a break")
        << "chars" << knight << head + "KNIGHT\nrogue\nknight/KNIGHT.DEF, random\n  chars/knight/knight.def"
        << head + "rogue";
    QTest::newRow("the only line") << "chars" << knight << "[Characters]\nknight"
                                   << "[Characters]";
    // The same name under [Options] and in a comment is kept.
    QTest::newRow("other sections and comments stay")
        << "chars" << knight << "[Options]\nknight\n" + head + "; knight\nknight\n"
        << "[Options]\nknight\n" + head + "; knight\n";
    // An entry whose file is gone matches the names that would have found it, "ghost" and
    // "Ghost/ghost.def".
    QTest::newRow("a missing file by the paths looked for")
        << "chars"
        << "chars\\ghost\\ghost.def" << head + "ghost\nGhost/ghost.def\nknight\n"
        << head + "knight\n";
    // A stage entry takes out its [ExtraStages] line but not the character line naming it after a
    // comma.
    QTest::newRow("a stage's line, not a character's naming it")
        << "stages" << forest
        << head + "rogue, stages\\forest\\forest.def\n[ExtraStages]\nstages/Forest/forest.def\nstages/cave.def\n"
        << head + "rogue, stages\\forest\\forest.def\n[ExtraStages]\nstages/cave.def\n";
    // mage appears only after rogue's comma, which names no character line, so nothing changes.
    QTest::newRow("nothing to take out") << "chars" << mage << head + "knight\nrogue, mage\n" << QString();
    QTest::newRow("a stage named only after a comma")
        << "stages" << forest << head + "rogue, stages/forest/forest.def\n"
        << QString();
}

// Delete on the current entry takes every line naming its file out in one undo step; a removal of nothing changes
// neither the text nor its history.
void TestRosterSet::delete_removes_every_form()
{
    QFETCH(QString, tab);
    QFETCH(QString, entry_path);
    QFETCH(QString, roster);
    QFETCH(QString, left);

    // The window is scanned with an empty roster, and the roster text is set afterwards.
    auto window = scanned_window(QString());
    QListWidget* list = list_of(*window, tab);
    QListWidgetItem* item = entry(list, entry_path);
    // ghost's file was never written, so its entry is added by hand with its path under
    // Qt::UserRole, as scanned entries hold it.
    if (!item) {
        // A file that is gone: an entry of an older scan.
        item = new QListWidgetItem(entry_path, list);
        item->setData(Qt::UserRole, entry_path);
    }
    window->text_editor->setPlainText(roster);
    // setPlainText clears the undo history, and the modified flag is cleared here too. Both can
    // then show whether Delete changed anything.
    window->text_editor->document()->setModified(false);
    // The entry's list must be on the current tab and hold the focus to get the Delete key.
    window->tab_widget->setCurrentWidget(list->parentWidget());
    list->setCurrentItem(item);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    if (left.isNull()) {
        QCOMPARE(window->text_editor->toPlainText(), roster);
        QVERIFY(!window->text_editor->document()->isUndoAvailable());
        QVERIFY(!window->text_editor->document()->isModified());
        return;
    }
    QCOMPARE(window->text_editor->toPlainText(), left);
    // The marks follow at once; a stage still named after a character's comma stays marked.
    QCOMPARE(window->roster_named.contains(entry_path), left.contains(QStringLiteral("forest")));
    // One undo brings back every removed line and leaves nothing more to undo, so the removal was
    // a single step.
    QTest::mouseClick(window->undo_btn, Qt::LeftButton);
    QCOMPARE(window->text_editor->toPlainText(), roster);
    QVERIFY(!window->text_editor->document()->isUndoAvailable());
}

void TestRosterSet::delete_skips_an_entry_the_search_hides()
{
    const QString roster = QStringLiteral("[Characters]\nknight\n");
    auto window = scanned_window(roster);
    // knight becomes current, then the search "rogue" hides it, so Delete must leave the roster as
    // it was.
    window->chars_list->setCurrentItem(entry(window->chars_list, knight));
    QTest::keyClicks(window->chars_search, QStringLiteral("rogue"));
    window->chars_list->setFocus();
    QTest::keyClick(window->chars_list, Qt::Key_Delete);
    QCOMPARE(window->text_editor->toPlainText(), roster);
}

void TestRosterSet::menu_actions()
{
    // forest is named after rogue's comma and again under [ExtraStages], and knight only as
    // "Knight/knight.def".
    const QString roster = QStringLiteral("[Characters]\nrogue, stages/forest/forest.def\nKnight/knight.def\n"
                                          "[ExtraStages]\nstages/forest/forest.def\n");
    auto window = scanned_window(roster);
    const auto menu_for = [&window](QListWidget* list, const QString& path) {
        return std::unique_ptr<QMenu>(window->build_entry_menu(list, entry(list, path), window.get()));
    };
    // Actions are found by their object names.
    const auto action = [](QMenu* menu, const char* name) { return menu->findChild<QAction*>(QLatin1String(name)); };

    // Show in roster: the first line naming the entry, in any place.
    auto menu = menu_for(window->stages_list, forest);
    QVERIFY(action(menu.get(), "show_in_roster_action")->isEnabled());
    action(menu.get(), "show_in_roster_action")->trigger();
    QCOMPARE(window->text_editor->textCursor().selectedText(), QStringLiteral("rogue, stages/forest/forest.def"));
    menu = menu_for(window->chars_list, knight);
    action(menu.get(), "show_in_roster_action")->trigger();
    QCOMPARE(window->text_editor->textCursor().selectedText(), QStringLiteral("Knight/knight.def"));
    menu = menu_for(window->chars_list, mage);
    // mage is named nowhere, so "Show in roster" is disabled.
    QVERIFY(!action(menu.get(), "show_in_roster_action")->isEnabled());

    // Insert, as a double-click: a whole line at the cursor.
    window->text_editor->moveCursor(QTextCursor::End);
    // The menu is still mage's, so mage is inserted as a whole line at the end.
    action(menu.get(), "insert_action")->trigger();
    QCOMPARE(window->text_editor->toPlainText(), roster + mage + '\n');

    // Remove from roster.
    menu = menu_for(window->stages_list, forest);
    // As with Delete, only the [ExtraStages] line goes, and rogue's line keeps the stage.
    action(menu.get(), "remove_from_roster_action")->trigger();
    QCOMPARE(window->text_editor->toPlainText(),
             QStringLiteral("[Characters]\nrogue, stages/forest/forest.def\nKnight/knight.def\n[ExtraStages]\n") +
                 mage + '\n');

    // Copy Path.
    menu = menu_for(window->chars_list, rogue);
    // The clipboard gets the entry's stored path, with backslashes.
    action(menu.get(), "copy_path_action")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), rogue);
}

#ifndef Q_OS_WIN
// The entry under the pointer opens, whatever is ticked: through the file manager that "Open Folder" starts.
void TestRosterSet::menu_opens_the_entry_folder()
{
    // StubLog keeps a record of each call to the stubs it adds. Putting the stub's folder first on
    // PATH makes the "xdg-open" started by "Open Folder" the stub.
    test_util::StubLog stubs(temp->filePath(QStringLiteral("log")));
    const QString bin = temp->filePath(QStringLiteral("bin"));
    QVERIFY(stubs.add_stub(bin + QStringLiteral("/xdg-open")));
    const QByteArray saved_path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + saved_path);

    auto window = scanned_window(QString());
    // knight is ticked, but the menu is built for forest, whose folder alone must open.
    entry(window->chars_list, knight)->setCheckState(Qt::Checked);
    std::unique_ptr<QMenu> menu(
        window->build_entry_menu(window->stages_list, entry(window->stages_list, forest), window.get()));
    // The barrier is set up before the trigger so it can wait for every program started after it
    // to exit.
    test_util::StartedProgramsBarrier barrier;
    menu->findChild<QAction*>(QStringLiteral("open_folder_action"))->trigger();
    const bool exited = barrier.all_exited();
    // PATH is restored before the checks, because a failing QVERIFY returns at once.
    qputenv("PATH", saved_path);
    QVERIFY(exited);
    const QList<QStringList> records = stubs.records();
    QCOMPARE(records.size(), 1);
    // The fields after the first two of the single record must be exactly forest's folder, as its
    // canonical path.
    QCOMPARE(records.first().mid(2), QStringList{QDir(game + QStringLiteral("/stages/forest")).canonicalPath()});
}
#else
void TestRosterSet::menu_opens_the_entry_folder()
{
    QSKIP("The file manager's stub is tested on Windows by tst_launch");
}
#endif

// A right click on an entry brings up its menu; beside the entries none comes.
void TestRosterSet::menu_comes_up_on_an_entry()
{
    auto window = scanned_window(QString());
    QListWidget* list = window->stages_list;
    window->tab_widget->setCurrentWidget(window->stages_tab);
    QStringList names;
    // The timer is parented to the window and polls every 10 ms for an open popup. It records the
    // menu's action names, skipping separators, then stops itself and closes the menu so that the
    // menu's own event loop ends.
    auto* timer = new QTimer(window.get());
    connect(timer, &QTimer::timeout, timer, [&names, timer] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator())
                    names.append(action->objectName());
            }
            timer->stop();
            menu->close();
        }
    });
    timer->start(10);
    const QPoint on_entry = list->visualItemRect(entry(list, cave)).center();
    // The point lies 4 pixels below the second entry, across the middle of the viewport. The guard
    // below requires that it is on no item but still inside the viewport.
    const QPoint beside(list->viewport()->width() / 2, list->visualItemRect(list->item(1)).bottom() + 4);
    QVERIFY2(!list->itemAt(beside) && list->viewport()->rect().contains(beside), "no room beside the entries");
    QContextMenuEvent beside_event(QContextMenuEvent::Mouse, beside, list->viewport()->mapToGlobal(beside));
    // sendEvent is handled at once. A menu opened here would run the timer inside its own loop, so
    // names would already be filled.
    QApplication::sendEvent(list->viewport(), &beside_event);
    QVERIFY(names.isEmpty());
    QContextMenuEvent event(QContextMenuEvent::Mouse, on_entry, list->viewport()->mapToGlobal(on_entry));
    QApplication::sendEvent(list->viewport(), &event);
    // The actions are expected in this order, separators left out.
    QTRY_COMPARE(names, (QStringList{QStringLiteral("insert_action"), QStringLiteral("show_in_roster_action"),
                                     QStringLiteral("remove_from_roster_action"), QStringLiteral("open_folder_action"),
                                     QStringLiteral("copy_path_action")}));
}

QTEST_MAIN(TestRosterSet)
#include "tst_roster_set.moc"
