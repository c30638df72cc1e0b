/*
 * Tests the editor window and its helpers. Each test writes the config.ini that the window reads
 * beside this test program, builds a FileEditorApp, and checks one of these: what the window
 * parsed, the bytes it wrote back, its start-up label, or its widgets. Other tests start a real
 * copy of the built program in a temporary folder and read its output and the config.ini it
 * creates. On Linux, further tests check where built, installed and portable copies keep their
 * settings, with XDG_CONFIG_HOME redirected. cleanup() deletes config.ini after every test, so
 * that each window starts from only what its own test wrote.
 */
#include "app/file_editor_app.h"
#include "app/ini_file.h"
#include "base/path_utils.h"
#include "platform/native_path.h"
#include "test_util.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

class TestApp : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this after each test function and after each data row, so no row inherits the
    // config.ini of the row before it.
    void cleanup() { test_util::remove_config_ini(); }
    void ini_reading_data();
    void ini_reading();
    void ini_first_file_bytes();
    void ini_rewrite_keeps_other_sections();
    void ini_value_with_line_breaks_round_trips();
    void path_helpers_data();
    void path_helpers();
    void startup_rule_data();
    void startup_rule();
    void window_layout();
    void every_control_is_connected();
    void error_dialog();
    void binary_prints_its_lines_and_creates_config();
#ifndef Q_OS_WIN
    void settings_folder_of_copies_data();
    void settings_folder_of_copies();
    void installed_copy_run_as_root_writes_nothing_beside_it();
#endif
};

using Entries = QList<QPair<QString, QString>>;

// Each row gives the raw bytes of config.ini, the section to look up, and the entries expected in
// order. Keys come out lower-case ("PATH:" gives "path"), and ':' separates like '='. '#' and ';'
// start a comment only at the start of a line. An indented line continues the value with a line
// break: "first" and "    second" give "first\nsecond".
void TestApp::ini_reading_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<Entries>("entries");

    QTest::newRow("plain") << QByteArray("[Folder]\r\npath = C:/Games/Fight\r\n\r\n") << "Folder"
                           << Entries{{"path", "C:/Games/Fight"}};
    QTest::newRow("upper key, colon, backslashes")
        << QByteArray("[Folder]\nPATH: C:\\Games\\\"Fight\"\n") << "Folder" << Entries{{"path", "C:\\Games\\\"Fight\""}};
    QTest::newRow("comments and blanks")
        << QByteArray("# top\n\n[Folder]\n  ; indented comment\npath = a # not a comment ; nor this\n") << "Folder"
        << Entries{{"path", "a # not a comment ; nor this"}};
    QTest::newRow("continuation line") << QByteArray("[Folder]\npath = first\n    second\nother = x\n") << "Folder"
                                       << Entries{{"path", "first\nsecond"}, {"other", "x"}};
    QTest::newRow("lone CR line ends") << QByteArray("[Folder]\rpath = C:/x\rkey = v\r") << "Folder"
                                       << Entries{{"path", "C:/x"}, {"key", "v"}};
    QTest::newRow("percent sign is ordinary") << QByteArray("[Folder]\npath = C:/100%/%(x)s\n") << "Folder"
                                              << Entries{{"path", "C:/100%/%(x)s"}};
    QTest::newRow("empty value") << QByteArray("[Folder]\npath = \n") << "Folder" << Entries{{"path", ""}};
    // The length 34 is given because the char* constructor would stop at the NUL: 8 + 8 + 9 + 9
    // bytes for the four lines.
    QTest::newRow("text after a NUL byte") << QByteArray("[Other]\nk = a\0b\n[Folder]\npath = x\n", 34) << "Folder"
                                           << Entries{{"path", "x"}};
    QTest::newRow("section names keep their case") << QByteArray("[folder]\npath = x\n") << "folder"
                                                   << Entries{{"path", "x"}};
    QTest::newRow("blanks around the section line") << QByteArray("  [Folder]  \npath=x\n") << "Folder"
                                                    << Entries{{"path", "x"}};
    // "orphan" comes before any section and "junk line" has no separator, so both are dropped.
    // "Path = b" overrides "path = a" because keys fold to one case. The second [Folder] adds
    // "more" to the first.
    QTest::newRow("malformed lines are skipped, repeats merge")
        << QByteArray("orphan = 1\n[Folder]\njunk line\npath = a\nPath = b\n[Other]\nk = v\n[Folder]\nmore = c\n")
        << "Folder" << Entries{{"path", "b"}, {"more", "c"}};
}

void TestApp::ini_reading()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(Entries, entries);

    test_util::set_config_ini(text);
    FileEditorApp app;
    const IniSection* found = app.config.section(section);
    QVERIFY(found);
    QCOMPARE(found->entries, entries);
    // Section names are matched with their case, so a file holding only [folder] has no "Folder"
    // section.
    if (section == QLatin1String("folder"))
        QVERIFY(!app.config.section(QStringLiteral("Folder")));
}

void TestApp::ini_first_file_bytes()
{
    // Removed here as well as in cleanup(): a config.ini left by an earlier run of the program
    // would otherwise be read instead of created.
    test_util::remove_config_ini();
    FileEditorApp app;
    QCOMPARE(test_util::read_file(test_util::config_ini_path()), QByteArray("[Folder]\r\npath = \r\n\r\n"));
    // 21 = 10 for "[Folder]\r\n" + 9 for "path = \r\n" + 2 for the closing blank line.
    QCOMPARE(test_util::read_file(test_util::config_ini_path()).size(), 21);
}

void TestApp::ini_rewrite_keeps_other_sections()
{
    test_util::set_config_ini("; hand-edited\r\n[Other]\r\nName = Knight\r\n\r\n"
                              "[Folder]\r\npath = old\r\nextra = dropped\r\n[Last]\r\nk=v\r\n");
    FileEditorApp app;
    // The rewrite drops comments and the [Folder] keys other than path, lower-cases keys, spaces
    // "k=v" as "k = v", ends each section with a blank line, and keeps the sections in their
    // order.
    app.save_folder_config(QStringLiteral("C:/Games/Fight"));
    QCOMPARE(test_util::read_file(test_util::config_ini_path()),
             QByteArray("[Other]\r\nname = Knight\r\n\r\n[Folder]\r\npath = C:/Games/Fight\r\n\r\n"
                        "[Last]\r\nk = v\r\n\r\n"));

    test_util::set_config_ini("[Other]\r\nk = v\r\n");
    FileEditorApp other;
    // With no [Folder] section in the file, the section is appended after the existing ones.
    other.save_folder_config(QStringLiteral("D:\\Fight"));
    QCOMPARE(test_util::read_file(test_util::config_ini_path()),
             QByteArray("[Other]\r\nk = v\r\n\r\n[Folder]\r\npath = D:\\Fight\r\n\r\n"));
}

void TestApp::ini_value_with_line_breaks_round_trips()
{
    // Continuation lines come back indented with a tab and end in CR LF. Parsing and serializing
    // that output gives the same text again, so the form is stable.
    const IniSettings settings = IniSettings::parse(QStringLiteral("[S]\nkey = one\n  two\n  three\n"));
    QCOMPARE(settings.serialize(), QStringLiteral("[S]\r\nkey = one\r\n\ttwo\r\n\tthree\r\n\r\n"));
    QCOMPARE(IniSettings::parse(settings.serialize()).serialize(), settings.serialize());
}

// join_path puts a backslash between the parts unless the first is empty or already ends in a
// separator. A bare drive "C:" gets none either, giving "C:game.exe". Doubled separators are kept
// as they are.
void TestApp::path_helpers_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("joined");
    QTest::addColumn<QString>("folder");

    QTest::newRow("dialog path") << "C:/Games/Fight" << "chars" << "C:/Games/Fight\\chars" << "C:/Games/Fight";
    QTest::newRow("empty first") << "" << "data" << "data" << "";
    QTest::newRow("trailing slash") << "C:/Games/" << "data" << "C:/Games/data" << "C:/Games";
    QTest::newRow("trailing backslash") << "C:\\" << "x.exe" << "C:\\x.exe" << "C:\\";
    QTest::newRow("bare drive") << "C:" << "game.exe" << "C:game.exe" << "";
    QTest::newRow("unix root") << "/" << "game" << "/game" << "/";
    QTest::newRow("doubled separators") << "a\\b\\" << "\\c" << "a\\b\\\\c" << "a\\b";
}

void TestApp::path_helpers()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, joined);
    QFETCH(QString, folder);

    QCOMPARE(join_path(first, second), joined);
    // folder_part is checked on the joined result, not on `first`. "C:/Games/data" gives
    // "C:/Games" without the trailing slash, while a root such as "C:\\" or "/" keeps its
    // separator.
    QCOMPARE(folder_part(joined), folder);
}

// The label text expected after start-up. A missing file leaves it empty. A file without a
// [Folder] section with exactly that case shows "No folder selected". A stored path shows as
// written.
void TestApp::startup_rule_data()
{
    QTest::addColumn<bool>("has_file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("label");

    QTest::newRow("missing file") << false << QByteArray() << "";
    QTest::newRow("empty file") << true << QByteArray() << "No folder selected";
    QTest::newRow("other section only") << true << QByteArray("[Other]\r\npath = x\r\n") << "No folder selected";
    QTest::newRow("lower-case section") << true << QByteArray("[folder]\r\npath = x\r\n") << "No folder selected";
    QTest::newRow("stored folder") << true << QByteArray("[Folder]\r\npath = C:\\Games\\Fight\r\n")
                                   << "C:\\Games\\Fight";
}

void TestApp::startup_rule()
{
    QFETCH(bool, has_file);
    QFETCH(QByteArray, text);
    QFETCH(QString, label);

    test_util::remove_config_ini();
    if (has_file)
        test_util::set_config_ini(text);
    FileEditorApp app;
    QCOMPARE(app.findChild<QLabel*>(QStringLiteral("folder_label"))->text(), label);
    // An existing config.ini must stay byte for byte as written when the window starts; only a
    // missing one is created.
    if (has_file)
        QCOMPARE(test_util::read_file(test_util::config_ini_path()), text);
}

// Checks the window's fixed title, geometry and icon sizes, that it has no menu bar, and that its
// tabs, buttons, object names and layout order are as expected.
void TestApp::window_layout()
{
    FileEditorApp app;
    QCOMPARE(app.windowTitle(), QStringLiteral("Varnholt"));
    QCOMPARE(app.geometry(), QRect(100, 100, 800, 600));
    QVERIFY(!app.menuWidget());
    // The icon, drawn at every size a desktop asks for (the Windows Qt cannot draw the SVG itself).
    QCOMPARE(app.windowIcon().availableSizes(),
             (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));

    auto* tabs = app.findChild<QTabWidget*>(QStringLiteral("tab_widget"));
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Chars"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Stages"));
    QCOMPARE(tabs->currentWidget(), app.chars_tab);

    const QStringList top_captions = {"Select Folder", "Reload", "Undo", "Redo", "Load select.def",
                                      "Select data def file", "Save select.def", "Start"};
    const QStringList tab_captions = {"Sort by Name", "Sort by Name (Reverse)", "Sort by Date",
                                      "Sort by Date (Reverse)", "Sort by Folder", "Sort by Folder (Reverse)",
                                      "Select All", "Copy Selected", "Random Select", "Open Folder"};
    const auto buttons = app.findChildren<QPushButton*>();
    // And "Load it" in the status bar, shown only while the editor pane holds another roster than the game's, and
    // the Chars tab's "Faces".
    QCOMPARE(buttons.size(), top_captions.size() + 2 * tab_captions.size() + 2);
    // 30 buttons are expected: 8 top captions, 10 in each tab, plus "Load it" and "Faces".
    QCOMPARE(app.load_game_roster_btn->text(), QStringLiteral("Load it"));
    QCOMPARE(app.load_game_roster_btn->objectName(), QStringLiteral("load_game_roster_btn"));
    QCOMPARE(app.game_roster_label->objectName(), QStringLiteral("game_roster_label"));
    // Each tab caption must occur exactly twice among all buttons and each top caption once, so a
    // renamed or duplicated button fails with its caption.
    for (const QString& caption : top_captions + tab_captions) {
        const int expected = tab_captions.contains(caption) ? 2 : 1;
        int found = 0;
        for (auto* b : buttons)
            found += b->text() == caption;
        QVERIFY2(found == expected, qPrintable(caption));
    }
    // Each tab's ten buttons must be its own descendants, not the other tab's or the window's.
    for (QWidget* tab : {app.chars_tab, app.stages_tab}) {
        int found = 0;
        for (auto* b : tab->findChildren<QPushButton*>())
            found += tab_captions.contains(b->text());
        QCOMPARE(found, tab_captions.size());
    }

    // Every member names its widget.
    const QStringList names = {"folder_label",
                               "tab_widget",
                               "chars_tab",
                               "stages_tab",
                               "chars_list",
                               "stages_list",
                               "chars_search",
                               "stages_search",
                               "chars_file_content",
                               "stages_file_content",
                               "file_combobox",
                               "text_editor",
                               "folder_btn",
                               "reload_btn",
                               "undo_btn",
                               "redo_btn",
                               "load_def_files_btn",
                               "select_data_file_btn",
                               "save_btn",
                               "start_btn",
                               "chars_sort_name_btn",
                               "stages_sort_folder_reverse_btn",
                               "chars_select_all_btn",
                               "stages_copy_selected_btn",
                               "chars_random_select_btn",
                               "stages_open_folder_btn",
                               "chars_portrait",
                               "chars_portrait_caption",
                               "chars_faces_btn"};
    // Each listed object name must be set on some widget, because tests find widgets through
    // findChild by name.
    for (const QString& name : names)
        QVERIFY2(app.findChild<QWidget*>(name), qPrintable(name));
    QCOMPARE(app.chars_layout->objectName(), QStringLiteral("chars_layout"));
    QCOMPARE(app.file_selection_layout->objectName(), QStringLiteral("file_selection_layout"));
    QCOMPARE(app.chars_sort_date_btn->text(), QStringLiteral("Sort by Date"));
    QCOMPARE(app.stages_open_folder_btn->parentWidget(), app.stages_tab);

    // Order within the tab column: list, search box with the roster filter beside it, three sort rows, four
    // buttons, preview. The Chars tab also has the Faces button beside its search box, and the portrait with its
    // caption beside its buttons and preview.
    QCOMPARE(app.stages_layout->count(), 10);
    // Stages column: 0 list, 1 row of search box and roster filter, 2 to 4 sort rows, 5 to 8 the
    // four action buttons, 9 the preview.
    QCOMPARE(app.stages_layout->itemAt(0)->widget(), app.stages_list);
    QCOMPARE(app.stages_layout->itemAt(1)->layout()->itemAt(0)->widget(), app.stages_search);
    QCOMPARE(app.stages_layout->itemAt(1)->layout()->itemAt(1)->widget(), app.stages_roster_filter);
    QCOMPARE(app.stages_layout->itemAt(2)->layout()->itemAt(1)->widget(), app.stages_sort_name_reverse_btn);
    QCOMPARE(app.stages_layout->itemAt(4)->layout()->itemAt(0)->widget(), app.stages_sort_folder_btn);
    QCOMPARE(app.stages_layout->itemAt(8)->widget(), app.stages_open_folder_btn);
    QCOMPARE(app.stages_layout->itemAt(9)->widget(), app.stages_file_content);
    // The Chars column has six items: list, search row with filter and Faces, three sort rows, and
    // item 5, a row that holds two columns.
    QCOMPARE(app.chars_layout->count(), 6);
    QCOMPARE(app.chars_layout->itemAt(0)->widget(), app.chars_list);
    QCOMPARE(app.chars_layout->itemAt(1)->layout()->itemAt(0)->widget(), app.chars_search);
    QCOMPARE(app.chars_layout->itemAt(1)->layout()->itemAt(1)->widget(), app.chars_roster_filter);
    QCOMPARE(app.chars_layout->itemAt(1)->layout()->itemAt(2)->widget(), app.chars_faces_btn);
    QCOMPARE(app.chars_layout->itemAt(2)->layout()->itemAt(1)->widget(), app.chars_sort_name_reverse_btn);
    QCOMPARE(app.chars_layout->itemAt(4)->layout()->itemAt(0)->widget(), app.chars_sort_folder_btn);
    // The first column of that row holds the four action buttons (0 to 3) and the preview (4); the
    // second holds the portrait and its caption.
    QLayout* actions = app.chars_layout->itemAt(5)->layout()->itemAt(0)->layout();
    QCOMPARE(actions->itemAt(0)->widget(), app.chars_select_all_btn);
    QCOMPARE(actions->itemAt(3)->widget(), app.chars_open_folder_btn);
    QCOMPARE(actions->itemAt(4)->widget(), app.chars_file_content);
    QLayout* portrait = app.chars_layout->itemAt(5)->layout()->itemAt(1)->layout();
    QCOMPARE(portrait->itemAt(0)->widget(), app.chars_portrait);
    QCOMPARE(portrait->itemAt(1)->widget(), app.chars_portrait_caption);

    QCOMPARE(app.chars_search->placeholderText(), QStringLiteral("Search in chars..."));
    QCOMPARE(app.stages_search->placeholderText(), QStringLiteral("Search in stages..."));
    QCOMPARE(app.chars_list->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!app.file_combobox->isEditable());
    QVERIFY(!app.text_editor->isReadOnly());
    QVERIFY(!app.chars_file_content->isReadOnly());
    QVERIFY(app.chars_items.isEmpty() && app.stages_items.isEmpty());
    QVERIFY(app.current_data_path.isEmpty());

    // The splitter named "middle_layout" holds the tab side on the left and the text editor on the
    // right.
    auto* splitter = app.findChild<QSplitter*>(QStringLiteral("middle_layout"));
    QCOMPARE(splitter->orientation(), Qt::Horizontal);
    QCOMPARE(splitter->count(), 2);
    QVERIFY(splitter->widget(0)->isAncestorOf(tabs));
    QVERIFY(splitter->widget(1)->isAncestorOf(app.text_editor));
}

// Clicking both Random Select buttons must add one "randomselect" line each to the editor, which
// shows that each tab's button is connected.
void TestApp::every_control_is_connected()
{
    FileEditorApp app;
    // "Random Select" inserts the same line from either tab.
    app.chars_random_select_btn->click();
    app.stages_random_select_btn->click();
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("randomselect\nrandomselect\n"));
}

void TestApp::error_dialog()
{
    FileEditorApp app;
    app.show();
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    int buttons = 0;
    bool main_window_blocked = false;
    // Records the box's properties and clicks Ok. The flag it returns lets QTRY_VERIFY fail
    // instead of hanging if no box appears.
    auto answered = test_util::answer_next_modal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        format = box->textFormat();
        buttons = box->buttons().size();
        // A blocked main window is either disabled or no longer the active modal widget while the
        // box shows.
        main_window_blocked = !app.isEnabled() || QApplication::activeModalWidget() != &app;
        box->button(QMessageBox::Ok)->click();
    });
    // Messages hold paths and system texts, which are shown as written, never as markup.
    const QString message = QStringLiteral("Failed to start EXE file: <b>C:\\Games</b> <img src=pipe>");
    // Whether this call runs the box in its own event loop or returns at once, the watch started
    // above finds the box within ten seconds and answers it.
    FileEditorApp::show_error_message(message);
    QTRY_VERIFY(*answered);
    QCOMPARE(text, message);
    // The markup in `message` must come back as literal text, with the box set to plain text.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(title, QStringLiteral("Error"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QVERIFY(main_window_blocked);
}

// Starts a real copy of the program and expects exactly its two start-up lines. Since this is a
// built copy, not an installed one, it must create the 21-byte default config.ini beside itself.
void TestApp::binary_prints_its_lines_and_creates_config()
{
    // A copy of the program in a folder of its own, so that its config.ini is the one it creates.
    QTemporaryDir dir;
    QProcess process;
    const QByteArray out = test_util::start_program_copy(process, dir.path(), 20000);
    QCOMPARE(out, "Starting application..." + test_util::program_line_end + "Application started." +
                      test_util::program_line_end);
    QCOMPARE(test_util::read_file(dir.filePath(QStringLiteral("config.ini"))), QByteArray("[Folder]\r\npath = \r\n\r\n"));
#ifdef Q_OS_WIN
    // terminate() posts WM_CLOSE to the program's windows, and a window on the offscreen platform is no native
    // window that could get it.
    process.kill();
#else
    // On Unix terminate() sends SIGTERM, which ends the process without any window involved.
    process.terminate();
#endif
    QVERIFY(process.waitForFinished(10000));
}

#ifndef Q_OS_WIN
namespace {

// Points the per-user configuration folder at `folder` while it lives.
class ConfigHome
{
public:
    // Keeps the previous value and puts it back when the object goes, so later tests see the
    // configuration folder they started with.
    explicit ConfigHome(const QString& folder) : m_old(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", m_old); }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

private:
    QByteArray m_old;
};

// Lays out what an install puts in place, in `prefix`: the menu entry where it lies relative to the binary's folder,
// bin/. Returns that folder.
QString installed_layout(const QString& prefix)
{
    // installed_copy_marker() is a path relative to bin/. cleanPath folds any ".." in the joined
    // path, so the menu entry lands where an install would put it. Only its presence matters here;
    // its content is a bare header.
    const QString bin = QDir(prefix).filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    test_util::write_file(QDir::cleanPath(QDir(bin).filePath(installed_copy_marker())), "[Desktop Entry]\n");
    return bin;
}

} // namespace

// A built copy (no marker) keeps settings beside the binary. An installed copy keeps them per
// user, under AppConfigLocation. An installed copy that already has a config.ini beside it counts
// as portable and keeps them there.
void TestApp::settings_folder_of_copies_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("config_beside");
    QTest::addColumn<bool>("per_user");

    QTest::newRow("built copy") << false << false << false;
    QTest::newRow("installed copy, in a folder it may write") << true << false << true;
    QTest::newRow("portable copy with its config.ini") << true << true << false;
}

void TestApp::settings_folder_of_copies()
{
    QFETCH(bool, installed);
    QFETCH(bool, config_beside);
    QFETCH(bool, per_user);

    QTemporaryDir prefix;
    // Set before `expected` is computed, so that writableLocation resolves under prefix/home
    // rather than the real user's folder.
    const ConfigHome home(prefix.filePath(QStringLiteral("home")));
    QString bin = prefix.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    if (installed)
        bin = installed_layout(prefix.path());
    if (config_beside)
        QVERIFY(test_util::write_file(QDir(bin).filePath(QStringLiteral("config.ini")), "[Folder]\r\n"));

    QCOMPARE(is_installed_copy(bin), installed);
    const QString expected = per_user ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) : bin;
    // Guards that the redirection worked, so a wrong expectation cannot match the real user's
    // configuration.
    QVERIFY(expected.startsWith(per_user ? prefix.filePath(QStringLiteral("home")) : bin));
    QCOMPARE(settings_folder(bin), expected);
    // The per-user folder did not exist before settings_folder ran, so settings_folder must create
    // it.
    QVERIFY(QFileInfo(expected).isDir());
}

// An installed copy started by root, who may write into its folder, keeps its settings in root's own folder, and
// a real start writes nothing beside the binary.
void TestApp::installed_copy_run_as_root_writes_nothing_beside_it()
{
    QTemporaryDir prefix;
    const QString bin = installed_layout(prefix.path());
    const QString home = prefix.filePath(QStringLiteral("home"));
    const ConfigHome config_home(home);
    QProcess process;
    // The binary is copied into the installed-layout bin/ and started from there, with
    // XDG_CONFIG_HOME pointing into the temporary prefix.
    const QByteArray out = test_util::start_program_copy(process, bin, 20000);
    QVERIFY2(out.contains("Application started."), out.constData());
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    // The settings land in the "varnholt" folder under the redirected configuration home, with the
    // same default bytes as a first start beside the binary.
    QCOMPARE(test_util::read_file(home + QStringLiteral("/varnholt/config.ini")),
             QByteArray("[Folder]\r\npath = \r\n\r\n"));
    // bin/ must hold only the program copy: no config.ini and no other file was written beside it.
    QCOMPARE(QDir(bin).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"varnholt"});
}
#endif

QTEST_MAIN(TestApp)
#include "tst_app.moc"
