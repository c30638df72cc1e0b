/*
 * Tests the game-folder scan from end to end. Most tests build a game tree in a temporary folder
 * and write the config so that a FileEditorApp scans that tree when it is constructed. They then
 * compare the window's lists, combo box and labels with what the file system itself lists. The
 * helpers in the anonymous namespaces work out the expected walk order without using the scan's
 * own listing code, flatten list widgets and combo boxes into string lists, and set modification
 * times. Other tests call scan_trees, set_worker_threads, shorten_path, roster_file_index and
 * ModifiedTimeText directly. Tests that change the working folder, thread count, open-file limit,
 * CPU affinity, TZ or default locale put it back afterwards, and cleanup deletes the config after
 * every test.
 */
#include "app/file_editor_app.h"
#include "scan/game_folder.h"
#include "scan/game_scan.h"
#include "scan/modified_time_text.h"
#include "scan/worker_threads.h"
#include "test_util.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <QRandomGenerator>

#include <ctime>
#include <memory>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <sys/resource.h>
#endif
#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace {

// A character body: it holds the displayname line that the name tests call "the word".
// without_word lacks it, and a stage file needs that lack to be listed when it has no [StageInfo]
// section.
const QByteArray with_word = "[Info]\r\nname = \"Knight\"\r\ndisplayname = \"Knight\"\r\n";
const QByteArray without_word = "[Info]\r\nname = \"Forest\"\r\n";

// The game folder goes into the config before construction because the window scans at
// construction. An empty folder is passed by the startup test to reach the working-folder
// fallback.
std::unique_ptr<FileEditorApp> window_scanning(const QString& game_folder)
{
    test_util::set_game_folder(game_folder);
    return std::make_unique<FileEditorApp>();
}

// The config holds only an unrelated section, so there is no game folder and the window starts
// with empty lists until a folder is chosen.
std::unique_ptr<FileEditorApp> window_without_scan()
{
    test_util::set_config_ini("[Other]\r\nkey = value\r\n\r\n");
    return std::make_unique<FileEditorApp>();
}

// Each row keeps its backslash-separated entry path, such as "chars\\knight\\knight.def", under
// Qt::UserRole. Row order is kept, so comparisons also check the walk order.
QStringList entry_paths(const QListWidget* list)
{
    QStringList paths;
    for (int row = 0; row < list->count(); ++row)
        paths.append(list->item(row)->data(Qt::UserRole).toString());
    return paths;
}

QStringList box_names(const QComboBox* box)
{
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names.append(box->itemText(i));
    return names;
}

// The walk order derived from the file system's own listing order (which differs between file systems: tmpfs
// lists newest first), independently of the scan's listing code.
QStringList listed_walk(const QString& folder, const QString& entry_folder)
{
    // Unsorted keeps the file system's own order. Hidden and System let the expectation count
    // every entry the scan could meet.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    QStringList walk;
    // All files of a folder come before any of its subfolders, and subfolders are then walked in
    // listing order. For example, chars holding zed.def and knight/knight.def gives
    // "chars\\zed.def" before "chars\\knight\\knight.def".
    for (const QFileInfo& info : entries) {
        // QFileInfo follows links, so a link to a folder reports isDir. It is therefore left out
        // here and also skipped below, which is why "chars\\knight_link.def" never appears.
        if (!info.isDir())
            walk.append(entry_folder + '\\' + info.fileName());
    }
    for (const QFileInfo& info : entries) {
        if (info.isDir() && !info.isSymLink())
            walk += listed_walk(info.filePath(), entry_folder + '\\' + info.fileName());
    }
    return walk;
}

// The file is opened read-write because QFile::setFileTime works only on an open file. A failing
// QVERIFY returns from this helper only, not from the calling test.
void set_modified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

// Qt Test runs each private slot as one test function. Slots whose names end in _data supply the
// rows for the slot of the same name.
class TestScan : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void walk_order();
    void unlistable_folder_yields_nothing();
    void name_tests_data();
    void name_tests();
    void stage_files_data();
    void stage_files();
    void unreadable_files_are_skipped();
    void list_entries();
    void shorten_path_data();
    void shorten_path();
    void modified_time_is_truncated();
    void data_box_data();
    void data_box();
    void roster_file_index_data();
    void roster_file_index();
    void reload_does_nothing_data();
    void reload_does_nothing();
    void reload_rescans();
    void select_folder();
    void select_folder_cancelled();
#ifndef Q_OS_WIN
    void chosen_folder_with_backslash_is_used_as_given();
    void folder_named_like_markup_is_shown_as_written();
#endif
    void subfolders_copied_from_windows();
    void startup_scan_of_working_folder();
    void serial_and_parallel_scans_agree();
#ifndef Q_OS_WIN
    void low_open_file_limit_lists_every_folder();
#endif
    void worker_threads_follow_cpu_affinity();
    void modified_time_text_data();
    void modified_time_text();
};

void TestScan::cleanup()
{
    // Qt Test calls cleanup after every test function, so no config written by one test is seen by
    // the next.
    test_util::remove_config_ini();
}

void TestScan::walk_order()
{
    QTemporaryDir game;
    const QString chars = game.filePath("chars");
    // Written in an order unlike name order, so that no file system's listing matches a sort by accident.
    QVERIFY(test_util::write_file(chars + "/knight/alt/alt.def", with_word));
    // Files are written in an order unlike name order, so neither a sorted listing nor the
    // creation order can match the expectation by chance.
    QVERIFY(test_util::write_file(chars + "/zed.def", with_word));
    QVERIFY(test_util::write_file(chars + "/knight/knight.def", with_word));
    QVERIFY(test_util::write_file(chars + "/abe/abe.def", with_word));
    QVERIFY(test_util::write_file(chars + "/knight/ralph.def", with_word));
    QVERIFY(test_util::write_file(chars + "/mid.def", with_word));
#ifdef Q_OS_WIN
    // QFile::link makes .lnk shortcuts on Windows, ordinary files that lead nowhere for the file system.
    const int files = 6;
#else
    // A link to a file is listed like the file; a link to a folder is not entered.
    QVERIFY(QFile::link(chars + "/abe/abe.def", chars + "/link.def"));
    // This link to a folder ends in .def, so it would be listed if the scan treated folder links
    // as files.
    QVERIFY(QFile::link(chars + "/knight", chars + "/knight_link.def"));
    // Seven is the six written files plus link.def. knight_link.def is not counted because it
    // leads to a folder.
    const int files = 7;
#endif

    const QStringList expected = listed_walk(chars, "chars");
    QCOMPARE(expected.size(), files);
    QVERIFY(!expected.contains("chars\\knight_link.def"));

    auto app = window_scanning(game.path());
    QCOMPARE(entry_paths(app->chars_list), expected);
    // chars_items holds the very same item pointers as the list rows, in row order, and the loop
    // below checks this row by row.
    QCOMPARE(app->chars_items.size(), app->chars_list->count());
    for (int row = 0; row < app->chars_list->count(); ++row)
        QCOMPARE(app->chars_items.at(row), app->chars_list->item(row));
    // No override cursor may be left behind once the scan has finished.
    QVERIFY(!QApplication::overrideCursor());
}

void TestScan::unlistable_folder_yields_nothing()
{
    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath("chars/open/a.def"), with_word));
    QVERIFY(test_util::write_file(game.filePath("chars/shut/b.def"), with_word));
    QVERIFY(test_util::write_file(game.filePath("chars/shut/deeper/c.def"), with_word));
    // A stages "folder" that is a file yields nothing either.
    QVERIFY(test_util::write_file(game.filePath("stages"), without_word));
#ifdef Q_OS_WIN
    // Windows has no permission bits that stop a listing, only access control lists, which wine does not keep: a
    // "folder" that is a file is the unlistable folder here.
    QVERIFY(QDir(game.filePath("chars/shut")).removeRecursively());
    QVERIFY(test_util::write_file(game.filePath("chars/shut"), with_word));
    const bool still_listable = false;
    auto app = window_scanning(game.path());
#else
    QFile shut(game.filePath("chars/shut"));
    // Empty permissions take away read and search rights on the folder, so an ordinary user can no
    // longer list it.
    QVERIFY(shut.setPermissions(QFileDevice::Permissions()));
    // A user for whom permissions do not apply can still list the folder. This flag lets the test
    // skip the chars check rather than fail it.
    const bool still_listable = QDir(shut.fileName()).entryList(QDir::Files).size() > 0;

    auto app = window_scanning(game.path());
    // Rights are given back at once so that QTemporaryDir can delete the folder later.
    shut.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
    // The stages "folder" is a plain file on every platform, so this check comes before any skip.
    QCOMPARE(app->stages_list->count(), 0);
    if (still_listable)
        QSKIP("permissions do not stop this user from listing a folder");
    // Nothing below the unlistable folder is listed, not even chars/shut/deeper/c.def, while the
    // open sibling is still found.
    QCOMPARE(entry_paths(app->chars_list), QStringList{"chars\\open\\a.def"});
}

void TestScan::name_tests_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("mentions");
    QTest::addColumn<bool>("listed");

    // "mentions" picks the body with or without displayname. "listed" says whether the file should
    // appear in its own tree's list.
    QTest::newRow("character") << "chars/knight/knight.def" << true << true;
    QTest::newRow("character without the word") << "chars/knight/knight.def" << false << false;
    // Storyboard names are excluded in chars at any depth, but only when the case matches exactly,
    // as the Intro.def row shows.
    QTest::newRow("excluded intro") << "chars/intro.def" << true << false;
    QTest::newRow("excluded oping, deep") << "chars/knight/story/oping.def" << true << false;
    QTest::newRow("excluded ending") << "chars/knight/ending.def" << true << false;
    QTest::newRow("excluded names are case-sensitive") << "chars/Intro.def" << true << true;
    // The suffix must be a lower-case ".def" in both trees.
    QTest::newRow("upper-case suffix, chars") << "chars/KNIGHT.DEF" << true << false;
    QTest::newRow("not a .def") << "chars/knight/knight.def.bak" << true << false;
    // Stages reverse the word rule: a stage file is listed only when it lacks displayname, unless
    // it has a [StageInfo] section, which stage_files covers.
    QTest::newRow("stage") << "stages/forest.def" << false << true;
    QTest::newRow("stage with the word") << "stages/forest.def" << true << false;
    QTest::newRow("storyboard names stay in stages") << "stages/intro.def" << false << true;
    QTest::newRow("upper-case suffix, stages") << "stages/FOREST.DEF" << false << false;
}

void TestScan::name_tests()
{
    QFETCH(QString, file);
    QFETCH(bool, mentions);
    QFETCH(bool, listed);

    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath(file), mentions ? with_word : without_word));
    auto app = window_scanning(game.path());

    // Entry paths always use backslashes, whatever the platform separator is.
    const QString entry_path = QString(file).replace('/', '\\');
    const QStringList expected = listed ? QStringList{entry_path} : QStringList();
    const bool in_chars = file.startsWith("chars/");
    QCOMPARE(entry_paths(in_chars ? app->chars_list : app->stages_list), expected);
    // A file must never turn up in the other tree's list.
    QCOMPARE(entry_paths(in_chars ? app->stages_list : app->chars_list), QStringList());
}

void TestScan::stage_files_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("listed");

    const QByteArray info = "[Info]\r\nname = \"Forest\"\r\ndisplayname = \"Forest\"\r\n";
    QTest::newRow("displayname with [StageInfo]")
        << "stages/forest.def" << info + "\r\n[StageInfo]\r\nzoffset = 200\r\n" << true;
    // The section name is matched without regard to case, and blanks and a trailing comment around
    // it do not matter.
    QTest::newRow("[stageinfo] with blanks and a comment")
        << "stages/forest.def" << info + "  [stageinfo]  ; note\r\n" << true;
    QTest::newRow("displayname alone") << "stages/forest.def" << info << false;
    // Text inside a comment does not count as a section header.
    QTest::newRow("[StageInfo] only in a comment")
        << "stages/forest.def" << info + "; [StageInfo] comes later\r\n" << false;
    // This displayname value holds bytes that are not ASCII. The [StageInfo] section after it must
    // still be found.
    QTest::newRow("Shift_JIS")
        << "stages/forest.def"
        << QByteArray("[Info]\r\ndisplayname = \"\x90\x58\"\r\n\r\n[StageInfo]\r\nzoffset = 200\r\n") << true;
    QTest::newRow("deeper in the tree")
        << "stages/pack/night/forest.def" << info + "[Camera]\r\n[StageInfo]\r\n" << true;
    // A character file with [StageInfo] but no displayname stays out of both lists, so the stage
    // rule never applies in chars.
    QTest::newRow("a character file keeps its rule")
        << "chars/knight/knight.def" << QByteArray("[StageInfo]\r\nname = \"Knight\"\r\n") << false;
}

// Stage files are those without a displayname, and those with one that hold a [StageInfo] section.
void TestScan::stage_files()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, listed);

    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath(file), bytes));
    auto app = window_scanning(game.path());

    const QStringList expected = listed ? QStringList{QString(file).replace('/', '\\')} : QStringList();
    QCOMPARE(entry_paths(app->stages_list), expected);
    QCOMPARE(entry_paths(app->chars_list), QStringList());
}

void TestScan::unreadable_files_are_skipped()
{
    QTemporaryDir game;
    QVERIFY(QDir().mkpath(game.filePath("chars")) && QDir().mkpath(game.filePath("stages")));
#ifdef Q_OS_WIN
    // Files that another program holds open without sharing them: the probe cannot open them, and the scan goes on
    // past them.
    QVERIFY(test_util::write_file(game.filePath("chars/gone.def"), with_word));
    QVERIFY(test_util::write_file(game.filePath("stages/gone.def"), without_word));
    // Each HeldOpen keeps its file open without sharing for as long as it lives, so the probe's
    // open fails.
    const test_util::HeldOpen held_char(game.filePath("chars/gone.def"));
    const test_util::HeldOpen held_stage(game.filePath("stages/gone.def"));
    QVERIFY(held_char.holding() && held_stage.holding());
#else
    // Links whose targets are gone: the probe cannot open them, and the scan goes on past them.
    QVERIFY(QFile::link(game.filePath("nowhere.def"), game.filePath("chars/gone.def")));
    QVERIFY(QFile::link(game.filePath("nowhere.def"), game.filePath("stages/gone.def")));
#endif
    QVERIFY(test_util::write_file(game.filePath("chars/kept.def"), with_word));
    QVERIFY(test_util::write_file(game.filePath("stages/kept.def"), without_word));

    auto app = window_scanning(game.path());
    // The readable sibling in each tree is still listed after the failed one.
    QCOMPARE(entry_paths(app->chars_list), QStringList{"chars\\kept.def"});
    QCOMPARE(entry_paths(app->stages_list), QStringList{"stages\\kept.def"});
}

void TestScan::list_entries()
{
    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath("chars/mychars/hero.def"), with_word));
    QVERIFY(test_util::write_file(game.filePath("stages/backstages/s.def"), without_word));
    // This name is 64 characters long, well over the 50 at which shorten_path starts shortening,
    // yet it is a single component.
    const QString long_name = QString(60, 'n') + ".def";
    QVERIFY(test_util::write_file(game.filePath("stages/" + long_name), without_word));

    auto app = window_scanning(game.path());
    // The label shows the game folder exactly as configured.
    QCOMPARE(app->folder_label->text(), game.path());
    QCOMPARE(app->chars_list->count(), 1);
    // The expected stamp uses the default locale's short format, the same one the window uses.
    const QString stamp = QLocale().toString(
        FileEditorApp::get_last_modified_time(game.filePath("chars/mychars/hero.def")), QLocale::ShortFormat);
    QVERIFY(!stamp.isEmpty());
    QListWidgetItem* hero = app->chars_list->item(0);
    // The expected text is the entry path with each "chars\\" removed, so
    // "chars\\mychars\\hero.def" becomes "myhero.def", followed by the stamp.
    QCOMPARE(hero->text(), "myhero.def (Last Modified: " + stamp + ")");
    QCOMPARE(hero->data(Qt::UserRole).toString(), QString("chars\\mychars\\hero.def"));
    QCOMPARE(hero->checkState(), Qt::Unchecked);
    // Items keep the default flags and only add user-checkable, so they start unticked but can be
    // ticked.
    QCOMPARE(hero->flags(), QListWidgetItem().flags() | Qt::ItemIsUserCheckable);
    QVERIFY(!hero->isHidden());

    QStringList shown;
    for (int row = 0; row < app->stages_list->count(); ++row) {
        const QString text = app->stages_list->item(row)->text();
        // The " (Last Modified: ...)" suffix is cut off so the names can be compared without their
        // stamps.
        shown.append(text.left(text.lastIndexOf(" (Last Modified: ")));
    }
    // The sort is needed because the walk order of the two stage entries depends on the file
    // system.
    shown.sort();
    // A name the shortening cannot touch is listed whole.
    QCOMPARE(shown, (QStringList{"backs.def", long_name}));
    // stages_items holds one item for each row.
    QCOMPARE(app->stages_items.size(), 2);
}

void TestScan::shorten_path_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shortened");

    // Each emoji is one code point stored as two UTF-16 units, so 48 of them have a QString length
    // of 96.
    const QString smiles = QString::fromUcs4(U"\U0001F600").repeated(48);
    // This path is exactly 50 characters: 21 + 1 + 14 + 1 + 13. One more character, as in the next
    // row, turns a three-component path into its first component followed by "\\...".
    QTest::newRow("50 stay whole") << "Ancient Warriors Pack\\Warrior Knight\\knight_v2.def"
                                   << "Ancient Warriors Pack\\Warrior Knight\\knight_v2.def";
    QTest::newRow("51, three components") << "Ancient Warriors Pack\\Warrior Knight\\knight_v22.def"
                                          << "Ancient Warriors Pack\\...";
    QTest::newRow("63, three components") << "Ancient Warriors Pack Extended\\Warrior Knight Deluxe\\knight.def"
                                          << "Ancient Warriors Pack Extended\\...";
    // With four or more components, the first and the last are kept around "\\...". Here that is
    // 21 + 5 + 10 = 36 characters.
    QTest::newRow("one step") << "Ancient Warriors Pack\\Warrior Knight\\Version 2 Final\\knight.def"
                              << "Ancient Warriors Pack\\...\\knight.def";
    QTest::newRow("two steps") << "Ancient Warriors Pack\\Knights\\Warrior Knight\\Version 2 Final\\knight.def"
                               << "Ancient Warriors Pack\\...\\knight.def";
    // This path is 50 code points but 98 UTF-16 units and stays whole, so the limit counts code
    // points, not QString length.
    QTest::newRow("50 code points, 98 UTF-16 units") << "a\\" + smiles << "a\\" + smiles;
    QTest::newRow("51 code points") << "a\\b\\" + smiles << "a\\...";
    // A path with one or two components is never shortened, however long it is.
    QTest::newRow("one long component") << QString(60, 'x') << QString(60, 'x');
    QTest::newRow("two components") << "pack\\" + QString(60, 'x') << "pack\\" + QString(60, 'x');
    // When the first component is over 46 characters, the last one is dropped as well and only
    // "\\..." follows.
    QTest::newRow("first component over 46") << QString(47, 'p') + "\\b\\c\\d\\e.def" << QString(47, 'p') + "\\...";
    // The result "d\\...\\" plus 17 times "d\\" plus "knight.def" is 6 + 34 + 10 = 50 characters.
    // One more trailing component would make 52, so the kept tail grows to 50 and no further.
    QTest::newRow("deep path, many steps") << QString("d\\").repeated(2002) + "knight.def"
                                           << "d\\...\\" + QString("d\\").repeated(17) + "knight.def";
}

void TestScan::shorten_path()
{
    QFETCH(QString, path);
    QFETCH(QString, shortened);
    QCOMPARE(FileEditorApp::shorten_path(path), shortened);
}

void TestScan::modified_time_is_truncated()
{
    QTemporaryDir game;
    const QString path = game.filePath("chars/knight.def");
    QVERIFY(test_util::write_file(path, with_word));
    // The modification time is set 900 ms past a whole second to see whether it is rounded or
    // truncated.
    set_modified(path, QDateTime(QDate(2024, 12, 14), QTime(16, 58, 59, 900)));

    // 59.9 seconds becomes 59, so the milliseconds are dropped, not rounded up to the next second.
    QCOMPARE(FileEditorApp::get_last_modified_time(path), QDateTime(QDate(2024, 12, 14), QTime(16, 58, 59)));
    QCOMPARE(FileEditorApp::get_last_modified_time(path).time().msec(), 0);
    // Written in the default locale's short form, not the system's.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = FileEditorApp::get_last_modified_time_string(path);
    // The default locale is restored before the comparison, so a failure cannot leave German in
    // place for later tests.
    QLocale::setDefault(QLocale::system());
    QCOMPARE(text, QString("14.12.24 16:58"));

    // A missing file gives an invalid QDateTime and an empty string rather than a stamp.
    QVERIFY(!FileEditorApp::get_last_modified_time(game.filePath("missing.def")).isValid());
    QCOMPARE(FileEditorApp::get_last_modified_time_string(game.filePath("missing.def")), QString());
}

void TestScan::data_box_data()
{
    QTest::addColumn<QStringList>("data_files");
    QTest::addColumn<bool>("data_is_file");
    QTest::addColumn<int>("listed");

    // Three of these qualify: select.def, the folder old.def and system.def. The suffix test is
    // case-sensitive, so SELECT.DEF is left out, and sub/deep.def is not directly in data.
    const QStringList mixed{"select.def", "SELECT.DEF",   "old.def/",     "readme.txt",
                            "system.def", "sub/deep.def", "fight.def.txt"};
    QTest::newRow("names ending in .def, folders too") << mixed << false << 3;
    // All five qualify. Select.def is still found as the roster because the roster match ignores
    // case.
    QTest::newRow("roster among others, any case")
        << QStringList{"fight.def", "Select.def", "system.def", "zzz.def", "aaa.def"} << false << 5;
    QTest::newRow("no roster") << QStringList{"fight.def", "system.def"} << false << 2;
    QTest::newRow("none qualifies") << QStringList{"readme.txt"} << false << 0;
    QTest::newRow("no data folder") << QStringList() << false << 0;
    // When data is a plain file there is nothing to list, and the box stays empty.
    QTest::newRow("data is a file") << QStringList() << true << 0;
}

void TestScan::data_box()
{
    QFETCH(QStringList, data_files);
    QFETCH(bool, data_is_file);
    QFETCH(int, listed);

    QTemporaryDir game;
    for (const QString& name : data_files) {
        // A trailing slash in a row's name makes that entry a folder instead of a file.
        if (name.endsWith('/'))
            QVERIFY(QDir().mkpath(game.filePath("data/" + name)));
        else
            QVERIFY(test_util::write_file(game.filePath("data/" + name), "x"));
    }
    if (data_is_file)
        QVERIFY(test_util::write_file(game.filePath("data"), "[Files]\r\n"));

    // Listing order, as the file system gives it; only the name ends in ".def" decide.
    QStringList expected;
    if (!data_is_file) {
        const QDir data(game.filePath("data"));
        for (const QString& name : data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted)) {
            if (name.endsWith(".def"))
                expected.append(name);
        }
    }
    QCOMPARE(expected.size(), listed);

    // The roster is shown wherever the listing puts it; without one, the first name.
    int roster = -1;
    // The first entry equal to "select.def" in any case is the roster. For fight.def, Select.def,
    // system.def it is index 1.
    for (int i = 0; i < expected.size() && roster < 0; ++i) {
        if (expected.at(i).compare("select.def", Qt::CaseInsensitive) == 0)
            roster = i;
    }
    // With no roster the first name is current, so max(-1, 0) gives 0. An empty list has no
    // current item, so -1.
    const int current = expected.isEmpty() ? -1 : qMax(roster, 0);

    auto app = window_scanning(game.path());
    QCOMPARE(box_names(app->file_combobox), expected);
    QCOMPARE(app->file_combobox->currentIndex(), current);
    // QStringList::value(-1) gives an empty string, which is what currentText returns for an empty
    // box.
    QCOMPARE(app->file_combobox->currentText(), expected.value(current));
}

void TestScan::roster_file_index_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("index");

    // The result is the first name equal to "select.def" in any case. It is 0 when there is none
    // and -1 for an empty list.
    QTest::newRow("alphabetical, as Windows lists") << QStringList{"fight.def", "select.def", "system.def"} << 1;
    QTest::newRow("any case, the first of two") << QStringList{"a.def", "SeLeCt.def", "select.def"} << 1;
    QTest::newRow("no roster") << QStringList{"fight.def", "system.def"} << 0;
    // Only a whole-name match counts. Names that merely contain select.def fall back to index 0.
    QTest::newRow("only a longer name") << QStringList{"fight.def", "myselect.def", "select.def.def"} << 0;
    QTest::newRow("empty") << QStringList() << -1;
}

void TestScan::roster_file_index()
{
    QFETCH(QStringList, names);
    QFETCH(int, index);
    // The leading :: calls the free function rather than this slot of the same name.
    QCOMPARE(::roster_file_index(names), index);
}

void TestScan::reload_does_nothing_data()
{
    QTest::addColumn<QString>("label");

    // Each label text is one for which reload must leave the window alone: empty, a path that does
    // not exist, and the first text the label shows.
    QTest::newRow("empty label") << QString();
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("first text") << "No folder selected";
}

void TestScan::reload_does_nothing()
{
    QFETCH(QString, label);

    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath("chars/knight.def"), with_word));
    QVERIFY(test_util::write_file(game.filePath("data/select.def"), "x"));
    auto app = window_scanning(game.path());
    QCOMPARE(app->chars_list->count(), 1);
    // A rescan rebuilds the items unticked, so the tick shows whether a rescan happened.
    app->chars_list->item(0)->setCheckState(Qt::Checked);

    // The "missing" row is replaced by a real absent path inside the temporary folder.
    const QString text = label == "missing" ? game.filePath("gone") : label;
    app->folder_label->setText(text);
    // What the working folder holds must not matter: give it a game folder too.
    const QString old_cwd = QDir::currentPath();
    // The working folder is set to the game so that a reload falling back to it would find files
    // and be caught.
    QVERIFY(QDir::setCurrent(game.path()));
    QTest::mouseClick(app->findChild<QPushButton*>("reload_btn"), Qt::LeftButton);
    QDir::setCurrent(old_cwd);

    // The list and box are unchanged and the tick survives, so no scan ran.
    QCOMPARE(app->chars_list->count(), 1);
    QCOMPARE(app->chars_list->item(0)->checkState(), Qt::Checked);
    QCOMPARE(app->file_combobox->count(), 1);
}

void TestScan::reload_rescans()
{
    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath("chars/knight.def"), with_word));
    auto app = window_scanning(game.path());
    app->chars_list->item(0)->setCheckState(Qt::Checked);
    // A stage file is added after the first scan, so only a real rescan can list it.
    QVERIFY(test_util::write_file(game.filePath("stages/forest.def"), without_word));

    app->reload_files();
    QCOMPARE(entry_paths(app->chars_list), QStringList{"chars\\knight.def"});
    // The rescan rebuilds the items, which clears the tick set before it.
    QCOMPARE(app->chars_list->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(entry_paths(app->stages_list), QStringList{"stages\\forest.def"});
}

void TestScan::select_folder()
{
    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath("chars/b/b.def"), with_word));
    QVERIFY(test_util::write_file(game.filePath("chars/a/a.def"), with_word));
    QVERIFY(test_util::write_file(game.filePath("data/select.def"), "x"));
    // The walk is worked out before any window exists, from the file system's own order.
    const QStringList walk = listed_walk(game.filePath("chars"), "chars");
    auto app = window_without_scan();
    QCOMPARE(app->chars_list->count(), 0);

    QString caption;
    bool directories_only = false;
    // The returned flag turns true once the dialog has been answered with the given path. The
    // lambda runs on the dialog first to record its title and options.
    auto answered = test_util::answer_file_dialog(game.path(), [&](QFileDialog* dialog) {
        caption = dialog->windowTitle();
        directories_only = test_util::picks_a_folder(dialog) && dialog->testOption(QFileDialog::ShowDirsOnly);
    });
    QTest::mouseClick(app->findChild<QPushButton*>("folder_btn"), Qt::LeftButton);
    // QTRY_VERIFY runs the event loop until the dialog has been answered.
    QTRY_VERIFY(*answered);
    QCOMPARE(caption, QString("Select Folder"));
    QVERIFY(directories_only);
    QCOMPARE(app->folder_label->text(), game.path());
    // The chosen folder is saved to the config as a "path = " line in the local 8-bit encoding.
    QVERIFY(test_util::read_file(test_util::config_ini_path()).contains("path = " + game.path().toLocal8Bit()));
    QCOMPARE(entry_paths(app->chars_list), walk);
    // The roster file is selected in the box after the scan.
    QCOMPARE(app->file_combobox->currentText(), QString("select.def"));

    // Choosing the same folder again scans it afresh: ticks are gone, the walk order is back.
    app->chars_list->item(0)->setCheckState(Qt::Checked);
    // The rows are scrambled and chars_items is emptied, so a rescan has to rebuild both.
    app->chars_list->sortItems(Qt::DescendingOrder);
    app->chars_items.clear();
    answered = test_util::answer_file_dialog(game.path());
    app->select_folder();
    QTRY_VERIFY(*answered);
    QCOMPARE(entry_paths(app->chars_list), walk);
    // Both character files are back in chars_items after the rescan.
    QCOMPARE(app->chars_items.size(), 2);
    for (int row = 0; row < app->chars_list->count(); ++row)
        QCOMPARE(app->chars_list->item(row)->checkState(), Qt::Unchecked);
}

#ifndef Q_OS_WIN
// A folder name that looks like markup is shown as it is written: no bold, and no image read from a file it names.
void TestScan::folder_named_like_markup_is_shown_as_written()
{
    QTemporaryDir root;
    // The folder name contains tag-like text, so rich-text handling would show bold text or try to
    // load an image.
    const QString game = root.filePath("<b>Boss</b> <img src=pipe>");
    QVERIFY(test_util::write_file(game + "/chars/knight/knight.def", with_word));
    auto app = window_without_scan();
    app->show();

    auto answered = test_util::answer_file_dialog(game);
    QTest::mouseClick(app->findChild<QPushButton*>("folder_btn"), Qt::LeftButton);
    QTRY_VERIFY(*answered);
    QCOMPARE(app->chars_list->count(), 1);
    QCOMPARE(app->folder_label->text(), game);
    // Plain-text format shows the tags as written rather than reading them as markup.
    QCOMPARE(app->folder_label->textFormat(), Qt::PlainText);
    // The label's preferred width is wide enough for the whole path, so the name is not cut off.
    QVERIFY(app->folder_label->sizeHint().width() >= app->folder_label->fontMetrics().horizontalAdvance(game));
    QCOMPARE(app->roster_status_label->textFormat(), Qt::PlainText);
}
#endif

#ifndef Q_OS_WIN
// On Linux a backslash is part of a name: the folder "g\x" is not "x" in the folder "g", a decoy here.
void TestScan::chosen_folder_with_backslash_is_used_as_given()
{
    QTemporaryDir root;
    // The backslash is part of this single folder name.
    const QString game = root.filePath("g\\x");
    QVERIFY(test_util::write_file(game + "/chars/knight/knight.def", with_word));
    QVERIFY(test_util::write_file(game + "/data/select.def", "chosen\n"));
    // The decoy sits at g/x, the place a path that treats the backslash as a separator would lead
    // to.
    QVERIFY(test_util::write_file(root.filePath("g/x/chars/decoy/decoy.def"), with_word));
    QVERIFY(test_util::write_file(root.filePath("g/x/data/decoy.def"), "decoy\n"));
    auto app = window_without_scan();

    auto answered = test_util::answer_file_dialog(game);
    QTest::mouseClick(app->findChild<QPushButton*>("folder_btn"), Qt::LeftButton);
    QTRY_VERIFY(*answered);
    QCOMPARE(app->folder_label->text(), game);
    QCOMPARE(entry_paths(app->chars_list), QStringList{"chars\\knight\\knight.def"});
    QCOMPARE(box_names(app->file_combobox), QStringList{"select.def"});
    // The load button opens the box's current file, and its text must come from the chosen folder,
    // not the decoy.
    QTest::mouseClick(app->load_def_files_btn, Qt::LeftButton);
    QCOMPARE(app->text_editor->toPlainText(), QString("chosen\n"));
}
#endif

// A game copied from Windows, where "Chars" is the same folder as "chars". Entry paths begin in lower case as
// always; everything below keeps its case, and every action finds the files through the same lookup.
void TestScan::subfolders_copied_from_windows()
{
    QTemporaryDir game;
    // "power = 9" marks the knight file so the content search below can tell the two files apart.
    QVERIFY(test_util::write_file(game.filePath("Chars/Knight/knight.def"), with_word + "power = 9\n"));
    QVERIFY(test_util::write_file(game.filePath("Chars/Page/page.def"), with_word));
    QVERIFY(test_util::write_file(game.filePath("Stages/arena.def"), without_word));
    QVERIFY(test_util::write_file(game.filePath("Data/select.def"), "kim\n"));
    // Page is a year older than Knight, so sorting by date puts Page first.
    set_modified(game.filePath("Chars/Knight/knight.def"), QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
    set_modified(game.filePath("Chars/Page/page.def"), QDateTime(QDate(2023, 1, 2), QTime(3, 4)));
    auto app = window_scanning(game.path());
    app->show();

    QStringList chars = entry_paths(app->chars_list);
    chars.sort();
    // The sort is needed because the walk order of the two entries depends on the file system.
    QCOMPARE(chars, (QStringList{"chars\\Knight\\knight.def", "chars\\Page\\page.def"}));
    QCOMPARE(entry_paths(app->stages_list), QStringList{"stages\\arena.def"});
    QCOMPARE(box_names(app->file_combobox), QStringList{"select.def"});

    // The date sort puts the oldest file first.
    QTest::mouseClick(app->findChild<QPushButton*>("chars_sort_date_btn"), Qt::LeftButton);
    QCOMPARE(entry_paths(app->chars_list), (QStringList{"chars\\Page\\page.def", "chars\\Knight\\knight.def"}));
    // After the date sort, row 1 is the knight file. Its content is read through the same lookup
    // from the lower-case entry path.
    app->display_chars_file_content(app->chars_list->item(1));
    QVERIFY(app->chars_file_content->toPlainText().contains("power = 9"));
    // The search matches file contents, so only the knight file stays visible.
    QTest::keyClicks(app->chars_search, "power");
    QVERIFY(app->chars_list->item(0)->isHidden());
    QVERIFY(!app->chars_list->item(1)->isHidden());
    QTest::mouseClick(app->load_def_files_btn, Qt::LeftButton);
    QCOMPARE(app->text_editor->toPlainText(), QString("kim\n"));

#ifndef Q_OS_WIN
    // The exact name comes first where both exist.
    QVERIFY(test_util::write_file(game.filePath("chars/own/own.def"), with_word));
    QTest::mouseClick(app->findChild<QPushButton*>("reload_btn"), Qt::LeftButton);
    QCOMPARE(entry_paths(app->chars_list), QStringList{"chars\\own\\own.def"});
#endif
}

void TestScan::select_folder_cancelled()
{
    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath("chars/knight.def"), with_word));
    auto app = window_scanning(game.path());
    app->chars_list->item(0)->setCheckState(Qt::Checked);
    const QByteArray config = test_util::read_file(test_util::config_ini_path());

    // An empty answer acts as a cancelled dialog.
    auto answered = test_util::answer_file_dialog(QString());
    app->select_folder();
    QTRY_VERIFY(*answered);
    QCOMPARE(app->folder_label->text(), game.path());
    // Cancelling leaves the label, the config and the ticked list exactly as they were.
    QCOMPARE(test_util::read_file(test_util::config_ini_path()), config);
    QCOMPARE(app->chars_list->count(), 1);
    QCOMPARE(app->chars_list->item(0)->checkState(), Qt::Checked);
}

void TestScan::startup_scan_of_working_folder()
{
    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath("chars/knight/knight.def"), with_word));
    QVERIFY(test_util::write_file(game.filePath("stages/forest.def"), without_word));
    QVERIFY(test_util::write_file(game.filePath("data/select.def"), "x"));
    const QString old_cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(game.path()));
    // With no game folder configured, the window scans the working folder, and the working folder
    // is restored right after construction.
    auto app = window_scanning(QString());
    QDir::setCurrent(old_cwd);

    // The label stays empty even though the working folder was scanned.
    QCOMPARE(app->folder_label->text(), QString());
    QCOMPARE(entry_paths(app->chars_list), QStringList{"chars\\knight\\knight.def"});
    QCOMPARE(entry_paths(app->stages_list), QStringList{"stages\\forest.def"});
    QCOMPARE(app->file_combobox->currentText(), QString("select.def"));
}

namespace {

// A game folder of some size and every kind of file the scan meets, made the same way each time: folders nested a
// few deep, folders holding more files than one reading task takes, files with and without the word, in Shift_JIS
// and with storyboard names, links that lead nowhere and links to folders.
void write_generated_game(const QString& root)
{
    // A fixed seed gives the same tree on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    const QByteArray shift_jis_word = "[Info]\r\n\x82\xa0" "displayname = \x82\xa0\r\n";
    // The last body holds the bare word "displayname" with no section or key around it.
    const QByteArray bodies[] = {with_word, without_word, shift_jis_word, QByteArray("displayname")};
    for (const char* tree : {"chars", "stages"}) {
        QStringList folders{QString::fromLatin1(tree)};
        // Each new folder is placed under a randomly chosen earlier one, which nests the 60
        // folders to varying depths.
        for (int i = 0; i < 60; ++i) {
            const QString parent = folders.at(random.bounded(folders.size()));
            folders.append(parent + QStringLiteral("/f%1").arg(i));
        }
        for (int i = 0; i < 400; ++i) {
            // The first 40 files all go to the top folder, so one folder holds many files.
            const QString folder = i < 40 ? folders.first() : folders.at(random.bounded(folders.size()));
            // Every 37th file, those with i = 0, 37, ..., 370, is named intro.def, an excluded
            // storyboard name in chars.
            const QString name = i % 37 == 0 ? QStringLiteral("intro.def") : QStringLiteral("e%1.def").arg(i);
            QVERIFY(test_util::write_file(root + '/' + folder + '/' + name, bodies[random.bounded(4)]));
        }
        // This link leads nowhere, and the link below leads to a folder, which the walk must not
        // enter.
        QVERIFY(QFile::link(root + "/nowhere.def", root + '/' + folders.at(3) + "/gone.def"));
        QVERIFY(QFile::link(root + '/' + folders.at(5), root + '/' + folders.at(7) + "/linked"));
#ifndef Q_OS_WIN
        // Names that hold a backslash, which the program's paths take for a separator.
        QVERIFY(test_util::write_file(root + '/' + folders.at(2) + "/p\\q.def", bodies[0]));
        QVERIFY(test_util::write_file(root + '/' + folders.at(2) + "/p/q.def", bodies[1]));
        QVERIFY(test_util::write_file(root + '/' + folders.at(4) + "/x\\y/z.def", bodies[0]));
#endif
    }
}

// The entry path and the display text are joined in each line so that one comparison checks the
// order, the paths and the texts.
QStringList scanned(const std::vector<ScannedEntry>& entries)
{
    QStringList lines;
    for (const ScannedEntry& entry : entries)
        lines.append(entry.entry_path + QStringLiteral(" | ") + entry.display_text);
    return lines;
}

} // namespace

// The work is spread over threads, but what the scan finds is put together in walk order: one thread and many give
// the same entries, in the same order, with the same texts, every time.
void TestScan::serial_and_parallel_scans_agree()
{
    QTemporaryDir game;
    write_generated_game(game.path());
    GameFolder folder(game.path());

    // The one-thread result is the reference that every thread count must match.
    set_worker_threads(1);
    const ScannedTrees serial = scan_trees(folder);
    // The size check makes sure the generated tree is large enough to spread over several threads.
    QVERIFY(serial.chars.size() > 200 && serial.stages.size() > 50);
    for (int threads : {2, 3, 8}) {
        set_worker_threads(threads);
        const ScannedTrees parallel = scan_trees(folder);
        QCOMPARE(scanned(parallel.chars), scanned(serial.chars));
        QCOMPARE(scanned(parallel.stages), scanned(serial.stages));
    }
    // The thread count goes back to the environment's setting, where 0 is what an unset variable
    // gives.
    set_worker_threads(qEnvironmentVariableIntValue("VARNHOLT_TEST_THREADS"));

    // And the window lists them just so.
    auto app = window_scanning(game.path());
    // The window's rows carry the same display texts, in the same order, as the serial scan.
    QCOMPARE(app->chars_list->count(), int(serial.chars.size()));
    for (int row = 0; row < app->chars_list->count(); ++row)
        QCOMPARE(app->chars_list->item(row)->text(), serial.chars[row].display_text);
}

#ifndef Q_OS_WIN
namespace {

// Lowers this process's limit on open files to `limit` for as long as the object lives.
class OpenFileLimit
{
public:
    explicit OpenFileLimit(rlim_t limit)
    {
        // The old limits are saved so the destructor can restore them. Only the soft limit is
        // lowered, and the hard limit is kept.
        getrlimit(RLIMIT_NOFILE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_old); }
    OpenFileLimit(const OpenFileLimit&) = delete;
    OpenFileLimit& operator=(const OpenFileLimit&) = delete;

private:
    rlimit m_old{};
};

int open_descriptors()
{
    // The entries of /proc/self/fd are the process's open descriptors. One is taken off for the
    // descriptor open for this very listing.
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() - 1;
}

} // namespace

// While a subfolder waits for its turn, the folder that holds it could stay open: in a deep tree with a side folder
// at every level, a descriptor for every level. With few descriptors to spare, the scan lists every folder all the
// same, and in the same order, however many threads it runs on.
void TestScan::low_open_file_limit_lists_every_folder()
{
    QTemporaryDir game;
    QString folder = game.filePath("chars");
    // Each of the 200 levels gets one .def file and two subfolders. The walk goes down one of
    // them, and the other holds a side file.
    for (int level = 0; level < 200; ++level) {
        QVERIFY(test_util::write_file(folder + QStringLiteral("/level%1.def").arg(level), with_word));
        QVERIFY(QDir(folder).mkdir("a") && QDir(folder).mkdir("b"));
        // The walk goes on below the subfolder listed last, so that the one listed first waits for its turn.
        const QStringList listed = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        // side.def goes into the folder listed first, and the walk continues into the one listed
        // last.
        QVERIFY(test_util::write_file(folder + '/' + listed.first() + "/side.def", with_word));
        folder += '/' + listed.last();
    }
    GameFolder game_folder(game.path());
    const ScannedTrees unlimited = scan_trees(game_folder);
    // 400 is the 200 level files plus the 200 side files.
    QCOMPARE(unlimited.chars.size(), std::size_t(400));

    const int spare = 8;
    for (int threads : {1, 2, 8}) {
        set_worker_threads(threads);
        ScannedTrees limited;
        {
            // The limit allows only 8 descriptors beyond those already open. It is lifted at the
            // end of the block, before the comparison.
            const OpenFileLimit limit(rlim_t(open_descriptors() + spare));
            limited = scan_trees(game_folder);
        }
        QCOMPARE(scanned(limited.chars), scanned(unlimited.chars));
    }
    set_worker_threads(qEnvironmentVariableIntValue("VARNHOLT_TEST_THREADS"));
}
#endif

namespace {

// Narrows the CPUs this process may run on to the first of them, for as long as it lives.
class OneCpu
{
public:
    OneCpu()
    {
#ifdef Q_OS_WIN
        DWORD_PTR system_mask = 0;
        // Without a readable mask, or with an empty one, nothing is changed and narrowed stays
        // false.
        if (!GetProcessAffinityMask(GetCurrentProcess(), &saved, &system_mask) || saved == 0)
            return;
        // saved & (~saved + 1) keeps only the lowest set bit. For example, a mask of 0b1100 gives
        // 0b0100, the first allowed CPU.
        narrowed = SetProcessAffinityMask(GetCurrentProcess(), saved & (~saved + 1));
#elif defined(Q_OS_LINUX)
        CPU_ZERO(&saved);
        if (sched_getaffinity(0, sizeof saved, &saved) != 0)
            return;
        int first = 0;
        // The loop finds the first CPU the process may run on. The set was read successfully, so
        // it holds at least one.
        while (!CPU_ISSET(first, &saved))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        narrowed = sched_setaffinity(0, sizeof one, &one) == 0;
#endif
    }
    // The saved set is restored only if it was actually narrowed.
    ~OneCpu()
    {
        if (!narrowed)
            return;
#ifdef Q_OS_WIN
        SetProcessAffinityMask(GetCurrentProcess(), saved);
#elif defined(Q_OS_LINUX)
        sched_setaffinity(0, sizeof saved, &saved);
#endif
    }
    OneCpu(const OneCpu&) = delete;
    OneCpu& operator=(const OneCpu&) = delete;

    // narrowed is public so the test can check that the affinity really changed before trusting
    // the count.
    bool narrowed = false;

private:
#ifdef Q_OS_WIN
    DWORD_PTR saved = 0;
#elif defined(Q_OS_LINUX)
    cpu_set_t saved;
#endif
};

} // namespace

// Threads that would take turns on one CPU only cost the switches between them: the work runs on as many threads as
// the process has CPUs to run on, whatever the machine has.
void TestScan::worker_threads_follow_cpu_affinity()
{
#if !defined(Q_OS_WIN) && !defined(Q_OS_LINUX)
    QSKIP("the CPUs a process may run on are read on Windows and Linux only");
#endif
    // With 0, worker_threads() works out the count itself. The assertions below pin it to the CPUs
    // the process may run on.
    set_worker_threads(0);
    const int all = worker_threads();
    int narrowed_count = 0;
    {
        const OneCpu one;
        QVERIFY(one.narrowed);
        // The count is read while only one CPU is allowed, inside the scope of OneCpu.
        narrowed_count = worker_threads();
    }
    // Once OneCpu is gone, the count must match the first reading again.
    const int restored = worker_threads();
    set_worker_threads(qEnvironmentVariableIntValue("VARNHOLT_TEST_THREADS"));
    QCOMPARE(narrowed_count, 1);
    QCOMPARE(restored, all);
}

void TestScan::modified_time_text_data()
{
    // Each row runs the whole zone loop under a different default locale.
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("system") << QLocale::system();
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("English, United States") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan);
}

// The scan's own conversion to local time gives the text Qt's gives, on both sides of each change to and from
// daylight saving time, and at the ends of the range it takes from the C library.
void TestScan::modified_time_text()
{
    QFETCH(QLocale, locale);

    // TZ is saved together with whether it was set at all, so an unset TZ is not restored as an
    // empty one.
    const QByteArray saved_tz = qgetenv("TZ");
    const bool had_tz = qEnvironmentVariableIsSet("TZ");
    const QLocale saved_locale;
    QLocale::setDefault(locale);
    // Europe/Berlin from the system's zone data knows the double summer time of 1947, which Qt 5 does not apply.
    for (const char* zone : {"CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0", "UTC0", "Europe/Berlin"}) {
        // POSIX TZ strings give fixed daylight-saving rules, whatever zone data the system has.
        qputenv("TZ", zone);
        // A fresh ModifiedTimeText is made for each zone, after TZ has been set.
        const ModifiedTimeText times;
        // 2024-03-31 01:00 and 2024-10-27 01:00 UTC (Europe), 2024-03-10 07:00 and 2024-11-03 06:00 UTC (America).
        QList<qint64> seconds{0, -1, -711547200, 2145916799, 2145916800, 4102444800LL, 1711846800, 1729990800,
                              1710054000, 1730613600};
        // mid(6) is copied into a new list because the loop appends to seconds while it runs. This
        // gives instants just before and after each of the four changes.
        for (qint64 change : QList<qint64>(seconds.mid(6))) {
            // For example, 1711846800 - 3601 and 1711846800 + 3600 fall on either side of the
            // European spring change.
            for (qint64 offset : {-3601, -3600, -1, 1, 3599, 3600, 7200})
                seconds.append(change + offset);
        }
        for (qint64 s : seconds) {
            const QString expected = QLocale().toString(QDateTime::fromSecsSinceEpoch(s), QLocale::ShortFormat);
            // A failure message names the zone, the second, and both texts.
            QVERIFY2(times.text(s) == expected, qPrintable(QStringLiteral("%1 at %2: %3 instead of %4")
                                                               .arg(QLatin1String(zone))
                                                               .arg(s)
                                                               .arg(times.text(s), expected)));
        }
    }
    // TZ is unset if it was unset before, so later tests see the original zone.
    if (had_tz)
        qputenv("TZ", saved_tz);
    else
        qunsetenv("TZ");
    QLocale::setDefault(saved_locale);
}

// QTEST_MAIN supplies main, which runs every test slot of TestScan with a QApplication in place.
QTEST_MAIN(TestScan)
#include "tst_scan.moc"
