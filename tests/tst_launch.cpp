#include "app/file_editor_app.h"
#include "platform/process_launch.h"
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

#include <cerrno>
#include <cstring>
#include <memory>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int process_timeout_ms = 10000;

// Every program started while this is alive inherits the write end of its pipe (made without close-on-exec on
// purpose). Once our own end is closed, the end of file tells that all of them have exited, so that the records
// they leave can be counted exactly instead of "at least".
class StartedProgramsBarrier
{
public:
    StartedProgramsBarrier()
    {
        if (::pipe(fds) != 0)
            fds[0] = fds[1] = -1;
    }
    ~StartedProgramsBarrier()
    {
        for (int fd : fds) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    StartedProgramsBarrier(const StartedProgramsBarrier&) = delete;
    StartedProgramsBarrier& operator=(const StartedProgramsBarrier&) = delete;

    bool all_exited()
    {
        if (fds[0] < 0)
            return false;
        ::close(fds[1]);
        fds[1] = -1;
        pollfd waiting = {fds[0], POLLIN, 0};
        char byte;
        while (::poll(&waiting, 1, process_timeout_ms) > 0) {
            if (::read(fds[0], &byte, 1) == 0)
                return true;
        }
        return false;
    }

private:
    int fds[2];
};

// Closes every error box that comes up and keeps their texts.
class ErrorBoxWatcher
{
public:
    ErrorBoxWatcher()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.append(box->text());
                box->close();
            }
        });
        timer.start(10);
    }
    QStringList texts;

private:
    QTimer timer;
};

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
    QListWidget* list = entry.chars ? window.chars_list : window.stages_list;
    auto* item = new QListWidgetItem(entry.entry_path, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, entry.entry_path);
    (entry.chars ? window.chars_items : window.stages_items).append(item);
    item->setSelected(entry.selected);
    item->setHidden(entry.hidden);
}

// Started programs must be nobody's children here: no zombie is left to reap, and none is waited for.
bool has_child_processes()
{
    return !(::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD);
}

QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

QString errno_text(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void make_executable(const QString& path, bool executable)
{
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    QFile::setPermissions(path, permissions);
}

} // namespace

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
    void start_windows_program_through_wine();
    void start_failure_is_reported_data();
    void start_failure_is_reported();
    void start_cancelled_does_nothing();
#ifndef Q_OS_WIN
    void start_takes_a_backslash_as_part_of_the_name();
#endif
    void open_folder_data();
    void open_folder();
    void open_folder_after_a_real_scan();
    void open_folder_without_file_manager_reports_once();

private:
    // Records left by the stub programs: name, working folder, then one line per argument.
    QList<QStringList> records() const;
    // A shell script that leaves a record named `name` when run.
    void write_stub(const QString& path, const QString& name) const;
    void start_with_dialog_answer(FileEditorApp& window, const QString& path);

    std::unique_ptr<QTemporaryDir> temp;
    QString bin_dir;
    QString log_dir;
    QByteArray saved_path;
};

void TestLaunch::init()
{
    // No folder section: no scan at start-up, the tests fill the lists themselves.
    test_util::set_config_ini("[Other]\r\n");
    temp = std::make_unique<QTemporaryDir>();
    QVERIFY(temp->isValid());
    bin_dir = temp->filePath(QStringLiteral("bin"));
    log_dir = temp->filePath(QStringLiteral("log"));
    QVERIFY(QDir().mkpath(bin_dir));
    QVERIFY(QDir().mkpath(log_dir));
    write_stub(bin_dir + QStringLiteral("/xdg-open"), QStringLiteral("xdg-open"));
    write_stub(bin_dir + QStringLiteral("/wine"), QStringLiteral("wine"));
    saved_path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin_dir) + ':' + saved_path);
}

void TestLaunch::cleanup()
{
    qputenv("PATH", saved_path);
    test_util::remove_config_ini();
    temp.reset();
}

QList<QStringList> TestLaunch::records() const
{
    QList<QStringList> result;
    const QStringList names = QDir(log_dir).entryList({QStringLiteral("*.rec")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QString text = QString::fromLocal8Bit(test_util::read_file(log_dir + QLatin1Char('/') + name));
        text.chop(1);
        result.append(text.split(QLatin1Char('\n')));
    }
    return result;
}

void TestLaunch::write_stub(const QString& path, const QString& name) const
{
    // Written aside and renamed, so that a record is either whole or absent.
    const QByteArray record = "'" + QFile::encodeName(log_dir) + "/" + name.toUtf8() + ".'$$";
    const QByteArray script = "#!/bin/sh\n"
                              "printf '%s\\n' '" +
                              name.toUtf8() + "' \"$(pwd -P)\" \"$@\" > " + record +
                              ".tmp && "
                              "mv " +
                              record + ".tmp " + record + ".rec\n";
    QVERIFY(test_util::write_file(path, script));
    make_executable(path, true);
}

void TestLaunch::start_with_dialog_answer(FileEditorApp& window, const QString& path)
{
    auto answered = test_util::answer_file_dialog(path);
    QTest::mouseClick(window.start_btn, Qt::LeftButton);
    QTRY_VERIFY(*answered);
}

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
    QCOMPARE(explorer_native_arguments(path), quoted);
    QCOMPARE(create_process_command_line(path), quoted);
}

void TestLaunch::start_runs_program_in_its_own_folder()
{
    const QString game_folder = temp->filePath(QStringLiteral("game folder"));
    const QString program_folder = temp->filePath(QStringLiteral("My Games/run it"));
    const QString program = program_folder + QStringLiteral("/launch game.exe");
    write_stub(program, QStringLiteral("game"));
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
    QCOMPARE(start_folder, game_folder);
    QTRY_COMPARE_WITH_TIMEOUT(records().size(), 1, process_timeout_ms);
    QCOMPARE(records().first(), (QStringList{QStringLiteral("game"), canonical(program_folder)}));
    QCOMPARE(boxes.texts, QStringList());
    QVERIFY(!has_child_processes());
}

void TestLaunch::start_windows_program_through_wine()
{
    const QString program_folder = temp->filePath(QStringLiteral("Win Game, v2"));
    const QString program = program_folder + QStringLiteral("/game.exe");
    QVERIFY(test_util::write_file(program, QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8)));
    make_executable(program, false);

    FileEditorApp window;
    ErrorBoxWatcher boxes;
    start_with_dialog_answer(window, program);

    QTRY_COMPARE_WITH_TIMEOUT(records().size(), 1, process_timeout_ms);
    QCOMPARE(records().first(), (QStringList{QStringLiteral("wine"), canonical(program_folder), program}));
    QCOMPARE(boxes.texts, QStringList());
}

#ifndef Q_OS_WIN
// On Linux a backslash is part of a name: "sub\game.exe" is that file in the chosen folder, not "game.exe" in a
// folder "sub", which stands beside it as a decoy.
void TestLaunch::start_takes_a_backslash_as_part_of_the_name()
{
    const QString program = temp->filePath(QStringLiteral("sub\\game.exe"));
    write_stub(program, QStringLiteral("chosen"));
    write_stub(temp->filePath(QStringLiteral("sub/game.exe")), QStringLiteral("decoy"));

    FileEditorApp window;
    ErrorBoxWatcher boxes;
    start_with_dialog_answer(window, program);

    QTRY_COMPARE_WITH_TIMEOUT(records().size(), 1, process_timeout_ms);
    QCOMPARE(records().first(), (QStringList{QStringLiteral("chosen"), canonical(temp->path())}));
    QCOMPARE(boxes.texts, QStringList());
}
#endif

void TestLaunch::start_failure_is_reported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("broken_wine");
    QTest::addColumn<int>("expected_errno");

    QTest::newRow("not executable") << QByteArray("just text\n") << false << false << EACCES;
    QTest::newRow("executable but no program") << QByteArray("\x01\x02\x03 no format\n") << true << false << ENOEXEC;
    QTest::newRow("Windows program without wine") << QByteArray("MZ\x90") << false << false << EACCES;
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
    qputenv("PATH", QFile::encodeName(empty_bin));

    FileEditorApp window;
    ErrorBoxWatcher boxes;
    start_with_dialog_answer(window, program);

    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Failed to start EXE file: ") + errno_text(expected_errno)});
}

void TestLaunch::start_cancelled_does_nothing()
{
    FileEditorApp window;
    ErrorBoxWatcher boxes;
    StartedProgramsBarrier barrier;
    start_with_dialog_answer(window, QString());

    QVERIFY(barrier.all_exited());
    QCOMPARE(records().size(), 0);
    QCOMPARE(boxes.texts, QStringList());
}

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
    QTest::newRow("ticks on both tabs, Chars button")
        << both_tabs << false << QStringList{"chars/knight", "stages/castle"};
    QTest::newRow("ticks on both tabs, Stages button")
        << both_tabs << true << QStringList{"chars/knight", "stages/castle"};
    QTest::newRow("selected rows of both lists") << QList<Entry>{{true, mage, false, false, false},
                                                                 {true, knight, false, true, false},
                                                                 {false, castle, false, true, false}}
                                                 << true << QStringList{"chars/knight", "stages/castle"};
    QTest::newRow("ticks override the selection though their folders are gone")
        << QList<Entry>{{true, gone, true, false, false}, {true, knight, false, true, false}} << false << QStringList();
    QTest::newRow("hidden ticked entries count, missing folders are skipped")
        << QList<Entry>{{true, knight, true, false, true}, {false, "stages\\gone\\x.def", true, false, false}} << false
        << QStringList{"chars/knight"};
    QTest::newRow("one window per folder") << QList<Entry>{{true, knight, true, false, false},
                                                           {true, "chars\\knight\\extra.def", true, false, false},
                                                           {true, "chars\\knight/third.def", true, false, false}}
                                           << false << QStringList{"chars/knight"};
    QTest::newRow("entry right in chars")
        << QList<Entry>{{true, "chars\\solo.def", true, false, false}} << false << QStringList{"chars"};
    QTest::newRow("blanks, commas, quotes, dollar and a leading dash")
        << QList<Entry>{{true, "chars\\-odd, name $HOME 'q\"\\odd.def", true, false, false}} << false
        << QStringList{"chars/-odd, name $HOME 'q\""};
    QTest::newRow("links resolved after paths are told apart as text")
        << QList<Entry>{{true, "chars\\linked\\a.def", true, false, false},
                        {false, "stages\\real\\b.def", true, false, false}}
        << false << QStringList{"stages/real", "stages/real"};
    QTest::newRow("nothing ticked or selected")
        << QList<Entry>{{true, knight, false, false, false}} << false << QStringList();
}

void TestLaunch::open_folder()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(bool, stages_button);
    QFETCH(QStringList, expected);

    const QString game = temp->filePath(QStringLiteral("game folder"));
    for (const char* folder :
         {"chars/knight", "chars/mage", "chars/-odd, name $HOME 'q\"", "stages/castle", "stages/real"})
        QVERIFY(QDir().mkpath(game + QLatin1Char('/') + QLatin1String(folder)));
    QVERIFY(QFile::link(game + QStringLiteral("/stages/real"), game + QStringLiteral("/chars/linked")));

    FileEditorApp window;
    window.show();
    window.folder_label->setText(game);
    for (const Entry& entry : entries)
        add_entry(window, entry);
    QPushButton* button = stages_button ? window.stages_open_folder_btn : window.chars_open_folder_btn;
    window.tab_widget->setCurrentWidget(stages_button ? window.stages_tab : window.chars_tab);

    ErrorBoxWatcher boxes;
    StartedProgramsBarrier barrier;
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(records().size() >= expected.size(), process_timeout_ms);
    QVERIFY(barrier.all_exited());

    QStringList opened;
    for (const QStringList& record : records()) {
        QCOMPARE(record.size(), 3);
        QCOMPARE(record.at(0), QStringLiteral("xdg-open"));
        opened.append(record.at(2));
    }
    QStringList expected_paths;
    for (const QString& folder : expected)
        expected_paths.append(canonical(game + QLatin1Char('/') + folder));
    opened.sort();
    expected_paths.sort();
    QCOMPARE(opened, expected_paths);
    QCOMPARE(boxes.texts, QStringList());
    QVERIFY(!has_child_processes());
}

void TestLaunch::open_folder_after_a_real_scan()
{
    const QString game = temp->filePath(QStringLiteral("game, scanned"));
    QVERIFY(test_util::write_file(game + QStringLiteral("/chars/knight/knight.def"), "displayname = Knight\r\n"));
    QVERIFY(test_util::write_file(game + QStringLiteral("/chars/rogue.def"), "displayname = Rogue\r\n"));
    // Copied from Windows: the stages folder found ignoring case is the one that opens.
    QVERIFY(test_util::write_file(game + QStringLiteral("/Stages/cave/cave.def"), "bgm = drip.ogg\r\n"));
    test_util::set_game_folder(game);

    FileEditorApp window;
    window.show();
    QCOMPARE(window.chars_items.size(), 2);
    QCOMPARE(window.stages_items.size(), 1);
    // Nothing ticked: the selected rows of both lists open.
    for (QListWidgetItem* item : window.chars_items) {
        if (item->data(Qt::UserRole).toString() == QStringLiteral("chars\\knight\\knight.def"))
            window.chars_list->setCurrentItem(item);
    }
    window.stages_list->setCurrentItem(window.stages_items.first());
    StartedProgramsBarrier barrier;
    QTest::mouseClick(window.stages_open_folder_btn, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(records().size() >= 2, process_timeout_ms);
    QVERIFY(barrier.all_exited());

    QStringList opened;
    for (const QStringList& record : records())
        opened.append(record.mid(2));
    opened.sort();
    QStringList expected{canonical(game + QStringLiteral("/chars/knight")),
                         canonical(game + QStringLiteral("/Stages/cave"))};
    expected.sort();
    QCOMPARE(opened, expected);
}

void TestLaunch::open_folder_without_file_manager_reports_once()
{
    const QString game = temp->filePath(QStringLiteral("game"));
    QVERIFY(QDir().mkpath(game + QStringLiteral("/chars/knight")));
    QVERIFY(QDir().mkpath(game + QStringLiteral("/stages/castle")));
    const QString empty_bin = temp->filePath(QStringLiteral("empty bin"));
    QVERIFY(QDir().mkpath(empty_bin));
    qputenv("PATH", QFile::encodeName(empty_bin));

    FileEditorApp window;
    window.show();
    window.folder_label->setText(game);
    add_entry(window, {true, QStringLiteral("chars\\knight\\knight.def"), true, false, false});
    add_entry(window, {false, QStringLiteral("stages\\castle\\castle.def"), true, false, false});
    ErrorBoxWatcher boxes;
    QTest::mouseClick(window.chars_open_folder_btn, Qt::LeftButton);

    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Failed to open folder: xdg-open was not found on PATH")});
}

QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
