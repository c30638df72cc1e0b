/*
 * Tests that starting a chosen program and opening entry folders run the right external program
 * with the right folder and arguments. Each test builds a FileEditorApp, fills its folder label or
 * lists by hand, then answers the file dialog or clicks a button, and reads back the records that
 * stub programs write to a shared log. init puts stub xdg-open and wine programs first on PATH
 * outside Windows, and cleanup restores PATH and drops the temporary folder, so tests that
 * overwrite PATH entirely depend on that restore. ErrorBoxWatcher collects message box texts, so a
 * test can require no error or exactly one, and has_child_processes checks that nothing is left
 * for the test process to reap.
 */
#include "app/file_editor_app.h"
#include "platform/process_launch.h"
#include "started_programs.h"
#include "test_util.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>

#include <sys/wait.h>
#endif

namespace {

using test_util::process_timeout_ms;
using test_util::StartedProgramsBarrier;

// Closes every error box that comes up and keeps their texts.
class ErrorBoxWatcher
{
public:
    // Polls every 10 ms from the event loop instead of waiting for a signal from the box, so boxes
    // opened by any code path are caught while they are up.
    ErrorBoxWatcher()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // activeModalWidget is null when no modal widget is up, and qobject_cast then yields
            // null too; modal widgets that are not message boxes, such as file dialogs, are left
            // alone.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The text is taken before close, in the order the boxes appeared.
                texts.append(box->text());
                box->close();
            }
        });
        timer.start(10);
    }
    // An empty list after the action means no error box appeared.
    QStringList texts;

private:
    // Owned by the watcher, so polling ends when the watcher leaves scope at the end of the test.
    QTimer timer;
};

// One list row as the tests set it up: chars picks the Chars list over the Stages list, entry_path
// is relative to the game folder with backslashes, and the three flags set the check state, the
// selection and the visibility.
struct Entry
{
    bool chars;
    QString entry_path;
    bool ticked;
    bool selected;
    bool hidden;
};

// A list entry made the way the scan makes one.
void add_entry(FileEditorApp& window, const Entry& entry)
{
    // The item goes into the chosen list and is also appended to the matching chars_items or
    // stages_items collection, because the window keeps both.
    QListWidget* list = entry.chars ? window.chars_list : window.stages_list;
    auto* item = new QListWidgetItem(entry.entry_path, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
    // The path is stored under Qt::UserRole as well as shown as text;
    // open_folder_after_a_real_scan reads it back from UserRole to find an entry.
    item->setData(Qt::UserRole, entry.entry_path);
    (entry.chars ? window.chars_items : window.stages_items).append(item);
    item->setSelected(entry.selected);
    // A hidden row stays in the items collection; the "hidden ticked entries count" row relies on
    // that.
    item->setHidden(entry.hidden);
}

// Started programs must be nobody's children here: no zombie is left to reap, and none is waited for. Windows
// keeps no zombies: a process that nobody waits for leaves nothing behind.
bool has_child_processes()
{
#ifdef Q_OS_WIN
    return false;
#else
    // waitpid(-1, ..., WNOHANG) fails with ECHILD only when the process has no children at all; 0
    // (children still running) or a reaped pid both count as having children, and a reap here also
    // consumes that zombie.
    return !(::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD);
#endif
}

// Resolves links and relative parts the same way for expected and recorded folders; the result is
// empty for a path that does not exist, so expected folders must be created first.
QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

#ifndef Q_OS_WIN
// Gives the exact text the error box is expected to end with for a given errno.
QString errno_text(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Replaces all permissions rather than adding to them: owner read and write, plus owner execute
// only when asked; group and others get none.
void make_executable(const QString& path, bool executable)
{
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    QFile::setPermissions(path, permissions);
}
#endif

// A folder with blanks, commas, a leading dash and characters that shells and Explorer treat specially. Windows
// forbids '"' in names; it has '%' for its variables instead, and names in UTF-16.
#ifdef Q_OS_WIN
const QString odd_folder = QStringLiteral("-odd, name $HOME 'q %PATH% \u00e9\u5263");
#else
// Used as a folder name on disk and inside entry paths, so quoting of arguments and folder names
// is exercised end to end.
const QString odd_folder = QStringLiteral("-odd, name $HOME 'q\"");
#endif

} // namespace

// Lets QList<Entry> serve as a QTest data column in open_folder_data.
Q_DECLARE_METATYPE(Entry)

class TestLaunch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windows_command_lines_data();
    void windows_command_lines();
    void start_runs_program_in_its_own_folder();
#ifndef Q_OS_WIN
    // Linux only: wine itself, errno texts and execute permissions; tst_windows has what Windows reports instead.
    void start_windows_program_through_wine();
    void start_failure_is_reported_data();
    void start_failure_is_reported();
    // A backslash is part of a name only outside Windows.
    void start_takes_a_backslash_as_part_of_the_name();
#endif
    void start_cancelled_does_nothing();
    void open_folder_data();
    void open_folder();
    void open_folder_after_a_real_scan();
#ifndef Q_OS_WIN
    // Linux only: Windows always has its Explorer, and the stub explorer.exe stands in for it.
    void open_folder_without_file_manager_reports_once();
#endif

private:
    // Records left by the stub programs: file name, working folder, then one line per argument, paths with
    // forward slashes.
    QList<QStringList> records() const;
    void write_stub(const QString& path) const;
    void start_with_dialog_answer(FileEditorApp& window, const QString& path);

    // Recreated for every test in init, so no test sees another's files or log.
    std::unique_ptr<QTemporaryDir> temp;
    // Reads the log the stubs append to; it lives inside temp and must be released before temp.
    std::unique_ptr<test_util::StubLog> stubs;
    QString bin_dir;
    // PATH as it was before init, restored in cleanup whatever a test set it to.
    QByteArray saved_path;
};

// The config must be written before any FileEditorApp is built, since the window reads it at
// construction.
void TestLaunch::init()
{
    // No folder section: no scan at start-up, the tests fill the lists themselves.
    test_util::set_config_ini("[Other]\r\n");
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    stubs = std::make_unique<test_util::StubLog>(temp->filePath(QStringLiteral("log")));
    bin_dir = temp->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin_dir));
    // Saved before any change, on every platform, so cleanup can restore it unconditionally.
    saved_path = qgetenv("PATH");
#ifndef Q_OS_WIN
    write_stub(bin_dir + QStringLiteral("/xdg-open"));
    write_stub(bin_dir + QStringLiteral("/wine"));
    // The stub folder comes first so its xdg-open and wine shadow any real ones further along
    // PATH; on Windows PATH is left unchanged here.
    qputenv("PATH", QFile::encodeName(bin_dir) + ':' + saved_path);
#endif
}

void TestLaunch::cleanup()
{
    // Restored first because some tests replace PATH with a folder of their own.
    qputenv("PATH", saved_path);
    test_util::remove_config_ini();
    // The log is dropped before the temporary folder that holds it.
    stubs.reset();
    temp.reset();
}

// Returns a fresh copy of the log on each call, so QTRY loops see records written since the last
// call.
QList<QStringList> TestLaunch::records() const
{
    QList<QStringList> result;
    for (QStringList record : stubs->records()) {
        // Starts at 1: element 0 is a bare file name, which on Linux may contain a backslash as an
        // ordinary character, while later elements are folders and arguments compared with forward
        // slashes.
        for (int i = 1; i < record.size(); ++i)
            record[i] = QDir::fromNativeSeparators(record[i]);
        result.append(record);
    }
    return result;
}

void TestLaunch::write_stub(const QString& path) const
{
    QVERIFY(stubs->add_stub(path));
}

// The dialog answer is armed before the click because the click opens the dialog; the wait ends
// once the dialog has been answered. An empty path answers it with no file, as
// start_cancelled_does_nothing uses.
void TestLaunch::start_with_dialog_answer(FileEditorApp& window, const QString& path)
{
    auto answered = test_util::answer_file_dialog(path);
    QTest::mouseClick(window.start_btn, Qt::LeftButton);
    QTRY_VERIFY(*answered);
}

// Each path must come back wrapped in one pair of quotes with its inside unchanged. For the drive
// root, "C:\" becomes "C:\\" inside the quotes: the trailing backslash is doubled so it cannot
// escape the closing quote, following the usual Windows command-line parsing rule. A UNC path's
// leading backslashes are kept as they are, since no quote follows them.
void TestLaunch::windows_command_lines_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("quoted");

    QTest::newRow("plain") << "C:\\Games\\chars\\knight"
                           << "\"C:\\Games\\chars\\knight\"";
    QTest::newRow("blanks and commas") << "C:\\My Games\\a, b,c"
                                       << "\"C:\\My Games\\a, b,c\"";
    QTest::newRow("switch-like names and dollars") << "C:\\-n,\\/select,$x %PATH%"
                                                   << "\"C:\\-n,\\/select,$x %PATH%\"";
    QTest::newRow("non-Latin") << QString::fromUtf8("D:\\ゲーム\\起動.exe")
                               << QString::fromUtf8("\"D:\\ゲーム\\起動.exe\"");
    QTest::newRow("drive root") << "C:\\"
                                << "\"C:\\\\\"";
    QTest::newRow("UNC share") << "\\\\server\\share\\game"
                               << "\"\\\\server\\share\\game\"";
}

void TestLaunch::windows_command_lines()
{
    QFETCH(QString, path);
    QFETCH(QString, quoted);
    // Both builders must quote identically; they are called here as plain string functions on
    // every platform.
    QCOMPARE(explorer_native_arguments(path), quoted);
    QCOMPARE(create_process_command_line(path), quoted);
}

// The program lies in a folder other than the game folder, so the recorded working folder shows
// which of the two the launch used.
void TestLaunch::start_runs_program_in_its_own_folder()
{
    const QString game_folder = temp->filePath(QStringLiteral("game folder"));
    const QString program_folder = temp->filePath(QStringLiteral("My Games/run it"));
    const QString program = program_folder + QStringLiteral("/launch game.exe");
    write_stub(program);
    QVERIFY(QDir().mkpath(game_folder));

    FileEditorApp window;
    window.folder_label->setText(game_folder);
    ErrorBoxWatcher boxes;
    QString caption;
    QStringList filters;
    QString start_folder;
    auto answered = test_util::answer_file_dialog(program, [&](QFileDialog* dialog) {
        caption = dialog->windowTitle();
        filters = dialog->nameFilters();
        start_folder = dialog->directory().absolutePath();
    });
    QTest::mouseClick(window.start_btn, Qt::LeftButton);
    QTRY_VERIFY(*answered);

    QCOMPARE(caption, QStringLiteral("Select EXE file"));
    QCOMPARE(filters, QStringList{QStringLiteral("Executable Files (*.exe)")});
    // The dialog must open in the game folder shown in folder_label.
    QCOMPARE(start_folder, game_folder);
    // The started stub runs on its own, so the test polls until its record appears or
    // process_timeout_ms passes.
    QTRY_COMPARE_WITH_TIMEOUT(records().size(), 1, process_timeout_ms);
    // Only the name and working folder are recorded, so the program is started with no arguments.
    QCOMPARE(records().first(), (QStringList{QStringLiteral("launch game.exe"), canonical(program_folder)}));
    QCOMPARE(boxes.texts, QStringList());
    // The finished stub must not be left as a zombie child of the test process.
    QVERIFY(!has_child_processes());
}

#ifndef Q_OS_WIN
void TestLaunch::start_windows_program_through_wine()
{
    const QString program_folder = temp->filePath(QStringLiteral("Win Game, v2"));
    const QString program = program_folder + QStringLiteral("/game.exe");
    QVERIFY(test_util::write_file(program, QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8)));
    // The file is left without execute permission, so the launch has to go through the wine stub
    // that init put on PATH.
    make_executable(program, false);

    FileEditorApp window;
    ErrorBoxWatcher boxes;
    start_with_dialog_answer(window, program);

    QTRY_COMPARE_WITH_TIMEOUT(records().size(), 1, process_timeout_ms);
    // wine is started in the program's canonical folder with the program path as its one argument,
    // exactly as chosen in the dialog.
    QCOMPARE(records().first(), (QStringList{QStringLiteral("wine"), canonical(program_folder), program}));
    QCOMPARE(boxes.texts, QStringList());
}

// On Linux a backslash is part of a name: "sub\game.exe" is that file in the chosen folder, not "game.exe" in a
// folder "sub", which stands beside it as a decoy.
void TestLaunch::start_takes_a_backslash_as_part_of_the_name()
{
    // A single file whose name holds a backslash, created in the temporary folder itself.
    const QString program = temp->filePath(QStringLiteral("sub\\game.exe"));
    write_stub(program);
    write_stub(temp->filePath(QStringLiteral("sub/game.exe")));

    FileEditorApp window;
    ErrorBoxWatcher boxes;
    start_with_dialog_answer(window, program);

    QTRY_COMPARE_WITH_TIMEOUT(records().size(), 1, process_timeout_ms);
    // The recorded working folder is the temporary folder, which the decoy's record would not
    // show.
    QCOMPARE(records().first(), (QStringList{QStringLiteral("sub\\game.exe"), canonical(temp->path())}));
    QCOMPARE(boxes.texts, QStringList());
}

void TestLaunch::start_failure_is_reported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("broken_wine");
    // The errno whose strerror text the single error box must carry.
    QTest::addColumn<int>("expected_errno");

    // A text file without execute permission.
    QTest::newRow("not executable") << QByteArray("just text\n") << false << false << EACCES;
    QTest::newRow("executable but no program") << QByteArray("\x01\x02\x03 no format\n") << true << false << ENOEXEC;
    // No wine is on PATH; the box reports EACCES, the failure of starting the file itself.
    QTest::newRow("Windows program without wine") << QByteArray("MZ\x90") << false << false << EACCES;
    // A wine exists but cannot be run, and its ENOEXEC is what the box reports.
    QTest::newRow("wine that cannot run") << QByteArray("MZ\x90") << false << true << ENOEXEC;
}

void TestLaunch::start_failure_is_reported()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(bool, broken_wine);
    QFETCH(int, expected_errno);

    const QString program = temp->filePath(QStringLiteral("game dir/game.exe"));
    QVERIFY(test_util::write_file(program, content));
    make_executable(program, executable);
    // Only the stubs' folder, so that no wine of the machine's is found.
    const QString empty_bin = temp->filePath(QStringLiteral("empty bin"));
    QVERIFY(QDir().mkpath(empty_bin));
    if (broken_wine) {
        QVERIFY(test_util::write_file(empty_bin + QStringLiteral("/wine"), "\x01\x02 not a program\n"));
        make_executable(empty_bin + QStringLiteral("/wine"), true);
    }
    // PATH is replaced rather than prefixed; cleanup restores it.
    qputenv("PATH", QFile::encodeName(empty_bin));

    FileEditorApp window;
    ErrorBoxWatcher boxes;
    start_with_dialog_answer(window, program);

    // Exactly one box, with the fixed prefix followed by the system text for the expected errno.
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Failed to start EXE file: ") + errno_text(expected_errno)});
}
#endif

void TestLaunch::start_cancelled_does_nothing()
{
    FileEditorApp window;
    ErrorBoxWatcher boxes;
    // Set up before the dialog opens, so all_exited covers anything the click might have started.
    StartedProgramsBarrier barrier;
    start_with_dialog_answer(window, QString());

    QVERIFY(barrier.all_exited());
    // With the dialog cancelled, no stub left a record.
    QCOMPARE(records().size(), 0);
    QCOMPARE(boxes.texts, QStringList());
}

// Expected folders are relative to the game folder with forward slashes; open_folder resolves them
// on disk before comparing.
void TestLaunch::open_folder_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<bool>("stages_button");
    QTest::addColumn<QStringList>("expected");

    const QString knight = QStringLiteral("chars\\knight\\knight.def");
    const QString mage = QStringLiteral("chars\\mage\\mage.def");
    const QString castle = QStringLiteral("stages\\castle\\castle.def");
    const QString gone = QStringLiteral("chars\\gone\\gone.def");

    const QList<Entry> both_tabs = {
        {true, knight, true, false, false}, {true, mage, false, true, false}, {false, castle, true, false, false}};
    // Ticked entries of both lists open whichever tab's button is clicked, and the selected but
    // unticked mage is ignored.
    QTest::newRow("ticks on both tabs, Chars button")
        << both_tabs << false << QStringList{"chars/knight", "stages/castle"};
    QTest::newRow("ticks on both tabs, Stages button")
        << both_tabs << true << QStringList{"chars/knight", "stages/castle"};
    // With nothing ticked, the selected rows of both lists open; the mage is neither ticked nor
    // selected.
    QTest::newRow("selected rows of both lists") << QList<Entry>{{true, mage, false, false, false},
                                                                 {true, knight, false, true, false},
                                                                 {false, castle, false, true, false}}
                                                 << true << QStringList{"chars/knight", "stages/castle"};
    // The ticked folder does not exist, so nothing opens, yet the selected knight still does not
    // open instead; no error box is expected either.
    QTest::newRow("ticks override the selection though their folders are gone")
        << QList<Entry>{{true, gone, true, false, false}, {true, knight, false, true, false}} << false << QStringList();
    QTest::newRow("hidden ticked entries count, missing folders are skipped")
        << QList<Entry>{{true, knight, true, false, true}, {false, "stages\\gone\\x.def", true, false, false}} << false
        << QStringList{"chars/knight"};
    // Three entries in one folder, one written with a forward slash, open a single window.
    QTest::newRow("one window per folder") << QList<Entry>{{true, knight, true, false, false},
                                                           {true, "chars\\knight\\extra.def", true, false, false},
                                                           {true, "chars\\knight/third.def", true, false, false}}
                                           << false << QStringList{"chars/knight"};
    // An entry directly in chars opens chars itself.
    QTest::newRow("entry right in chars")
        << QList<Entry>{{true, "chars\\solo.def", true, false, false}} << false << QStringList{"chars"};
    QTest::newRow("blanks, commas, quotes, dollar and a leading dash")
        << QList<Entry>{{true, "chars\\" + odd_folder + "\\odd.def", true, false, false}} << false
        << QStringList{"chars/" + odd_folder};
#ifndef Q_OS_WIN
    // Linux only: QFile::link makes a .lnk shortcut on Windows, which no path leads through.
    QTest::newRow("links resolved after paths are told apart as text")
        << QList<Entry>{{true, "chars\\linked\\a.def", true, false, false},
                        {false, "stages\\real\\b.def", true, false, false}}
        << false << QStringList{"stages/real", "stages/real"};
#endif
    // Nothing ticked or selected opens nothing and shows no box.
    QTest::newRow("nothing ticked or selected")
        << QList<Entry>{{true, knight, false, false, false}} << false << QStringList();
}

void TestLaunch::open_folder()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(bool, stages_button);
    QFETCH(QStringList, expected);

    const QString game = temp->filePath(QStringLiteral("game folder"));
    // Every folder any row may expect is created up front, since canonical needs existing paths.
    for (const QString& folder : {QStringLiteral("chars/knight"), QStringLiteral("chars/mage"), "chars/" + odd_folder,
                                  QStringLiteral("stages/castle"), QStringLiteral("stages/real")})
        QVERIFY(QDir().mkpath(game + QLatin1Char('/') + folder));
#ifndef Q_OS_WIN
    // chars/linked is a link to stages/real; the links row expects both paths to open, each
    // recorded as stages/real.
    QVERIFY(QFile::link(game + QStringLiteral("/stages/real"), game + QStringLiteral("/chars/linked")));
#endif

    FileEditorApp window;
    // The window is shown so the button is visible when it is clicked.
    window.show();
    window.folder_label->setText(game);
    for (const Entry& entry : entries)
        add_entry(window, entry);
    QPushButton* button = stages_button ? window.stages_open_folder_btn : window.chars_open_folder_btn;
    // The tab that holds the clicked button is made current.
    window.tab_widget->setCurrentWidget(stages_button ? window.stages_tab : window.chars_tab);

    ErrorBoxWatcher boxes;
    StartedProgramsBarrier barrier;
    QTest::mouseClick(button, Qt::LeftButton);
    // Waits for at least the expected number of records; with an empty expectation the condition
    // holds at once.
    QTRY_VERIFY_WITH_TIMEOUT(records().size() >= expected.size(), process_timeout_ms);
    QVERIFY(barrier.all_exited());

    QStringList opened;
    for (const QStringList& record : records()) {
        // Each record is the file manager's name, its working folder and exactly one argument, the
        // folder to open.
        QCOMPARE(record.size(), 3);
        QCOMPARE(record.at(0), test_util::file_manager_name());
        opened.append(record.at(2));
    }
    QStringList expected_paths;
    for (const QString& folder : expected)
        expected_paths.append(canonical(game + QLatin1Char('/') + folder));
    // Both lists are sorted, so the order in which the folders open does not matter.
    opened.sort();
    expected_paths.sort();
    QCOMPARE(opened, expected_paths);
    QCOMPARE(boxes.texts, QStringList());
    QVERIFY(!has_child_processes());
}

void TestLaunch::open_folder_after_a_real_scan()
{
    const QString game = temp->filePath(QStringLiteral("game, scanned"));
    // The scan runs when the window is built, because set_game_folder below stores this folder
    // before the window exists.
    QVERIFY(test_util::write_file(game + QStringLiteral("/chars/knight/knight.def"), "displayname = Knight\r\n"));
    QVERIFY(test_util::write_file(game + QStringLiteral("/chars/rogue.def"), "displayname = Rogue\r\n"));
    // Copied from Windows: the stages folder found ignoring case is the one that opens.
    QVERIFY(test_util::write_file(game + QStringLiteral("/Stages/cave/cave.def"), "bgm = drip.ogg\r\n"));
    test_util::set_game_folder(game);

    FileEditorApp window;
    window.show();
    // Two chars entries, knight.def in its own folder and rogue.def directly in chars, and the one
    // stage found under "Stages".
    QCOMPARE(window.chars_items.size(), 2);
    QCOMPARE(window.stages_items.size(), 1);
    // Nothing ticked: the selected rows of both lists open.
    for (QListWidgetItem* item : window.chars_items) {
        if (item->data(Qt::UserRole).toString() == QStringLiteral("chars\\knight\\knight.def"))
            window.chars_list->setCurrentItem(item);
    }
    // Only current items are set and nothing is ticked, so the selected rows decide what opens.
    window.stages_list->setCurrentItem(window.stages_items.first());
    StartedProgramsBarrier barrier;
    // The Stages button is clicked, yet the selected knight in the Chars list must open as well.
    QTest::mouseClick(window.stages_open_folder_btn, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(records().size() >= 2, process_timeout_ms);
    QVERIFY(barrier.all_exited());

    QStringList opened;
    for (const QStringList& record : records())
        opened.append(record.mid(2));
    QStringList expected{canonical(game + QStringLiteral("/chars/knight")),
                         canonical(game + QStringLiteral("/Stages/cave"))};
#ifdef Q_OS_WIN
    // Windows finds "Stages" as stages, and the path keeps the case it was asked by.
    opened.replaceInStrings(QStringLiteral("/stages/"), QStringLiteral("/Stages/"));
#endif
    opened.sort();
    expected.sort();
    QCOMPARE(opened, expected);
}

#ifndef Q_OS_WIN
void TestLaunch::open_folder_without_file_manager_reports_once()
{
    const QString game = temp->filePath(QStringLiteral("game"));
    QVERIFY(QDir().mkpath(game + QStringLiteral("/chars/knight")));
    QVERIFY(QDir().mkpath(game + QStringLiteral("/stages/castle")));
    const QString empty_bin = temp->filePath(QStringLiteral("empty bin"));
    QVERIFY(QDir().mkpath(empty_bin));
    // An empty PATH folder means no xdg-open can be found at all.
    qputenv("PATH", QFile::encodeName(empty_bin));

    FileEditorApp window;
    window.show();
    window.folder_label->setText(game);
    add_entry(window, {true, QStringLiteral("chars\\knight\\knight.def"), true, false, false});
    // Two ticked entries in different folders would mean two opens.
    add_entry(window, {false, QStringLiteral("stages\\castle\\castle.def"), true, false, false});
    ErrorBoxWatcher boxes;
    QTest::mouseClick(window.chars_open_folder_btn, Qt::LeftButton);

    // One error box for the whole click, not one per folder, checked as soon as the click returns.
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Failed to open folder: xdg-open was not found on PATH")});
}
#endif

// QTEST_MAIN creates a full QApplication, which the widgets and message boxes need.
QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
