/*
 * Builds small game folders in temporary directories and checks the roster against them.
 * read_roster turns the text into lines resolved against a GameFolder. check_roster finds
 * duplicates and the lines past the select screen's cell count, and roster_checks_status_text
 * words those counts. The window-level cases drive FileEditorApp through its buttons and typing,
 * then read back the editor's extra selections, tool tips and labels. cleanup removes the config
 * ini after every test function, so one function's game folder setting does not carry into the
 * next.
 */
#include "app/application.h"
#include "app/file_editor_app.h"
#include "editor/roster.h"
#include "editor/roster_checks.h"
#include "scan/game_folder.h"
#include "test_util.h"

#include <QComboBox>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

namespace {

// A game folder with two characters and a stage, whose configuration names data/system.def as its layout with a
// select screen of `cells` cells in one row, or names none when `cells` is 0.
bool make_game(const QTemporaryDir& game, int cells)
{
    // The && chain stops at the first failed write, so ok is true only if all three files exist.
    // No file is made for "gone", so rosters can use that name as a missing character.
    bool ok = test_util::write_file(game.filePath(QStringLiteral("chars/kim/kim.def")), "displayname = kim\r\n") &&
              test_util::write_file(game.filePath(QStringLiteral("chars/ryu/ryu.def")), "displayname = ryu\r\n") &&
              test_util::write_file(game.filePath(QStringLiteral("stages/arena.def")), "[StageInfo]\r\n");
    // With cells at 0 no game.cfg is written, so the window finds no layout and says nothing of
    // slots. Any positive count gives a select screen of one row; for example, make_game(game, 3)
    // writes "columns = 3", which gives 3 cells.
    if (ok && cells > 0) {
        // game.cfg points motif at data/system.def, whose [Files] entry names select.def; the
        // window then reads data/select.def as the game's roster.
        ok = test_util::write_file(game.filePath(QStringLiteral("data/game.cfg")),
                                   "[Options]\r\nmotif = data/system.def\r\n") &&
             test_util::write_file(game.filePath(QStringLiteral("data/system.def")),
                                   "[Files]\r\nselect = select.def\r\n\r\n[Select Info]\r\nrows = 1\r\ncolumns = " +
                                       QByteArray::number(cells) + "\r\n");
    }
    return ok;
}

// Reads the text against a GameFolder made for the temporary folder's path on each call, so names
// resolve against the files on disk at that moment.
std::vector<RosterLine> read(const QString& text, const QTemporaryDir& game)
{
    GameFolder folder(game.path());
    return read_roster(text, folder);
}

// The lines (from 1) for which `flag` holds, as "2 5".
template <typename Flag> QString line_numbers(std::size_t count, Flag flag)
{
    // For example, a count of 6 with flag true at indexes 2 and 3 gives "3 4". When no index
    // holds, the result is the empty string, which the data rows use for "no lines".
    QStringList numbers;
    for (std::size_t i = 0; i < count; ++i) {
        if (flag(i))
            numbers.append(QString::number(i + 1));
    }
    return numbers.join(QLatin1Char(' '));
}



// The look of each marked line of the editor pane, as "line:look" with looks "missing", "duplicate" and "beyond".
QStringList marks(const FileEditorApp& app)
{
    // Each extra selection is classified by its format. A line carrying several marks gives one
    // entry per mark, as "5:beyond" and "5:duplicate".
    QStringList found;
    for (const QTextEdit::ExtraSelection& mark : app.text_editor->extraSelections()) {
        const int line = mark.cursor.block().blockNumber() + 1;
        // The underline styles are tested before strike-out, so a selection with both an underline
        // and a strike-out is reported by its underline only.
        if (mark.format.underlineStyle() == QTextCharFormat::WaveUnderline)
            found.append(QStringLiteral("%1:missing").arg(line));
        else if (mark.format.underlineStyle() == QTextCharFormat::DotLine)
            found.append(QStringLiteral("%1:duplicate").arg(line));
        else if (mark.format.fontStrikeOut())
            found.append(QStringLiteral("%1:beyond").arg(line));
        else
            found.append(QStringLiteral("%1:unknown").arg(line));
    }
    // Sorting makes the result independent of the order in which the editor holds its selections.
    // Note that "beyond" sorts before "duplicate" and "missing" on the same line.
    found.sort();
    return found;
}

} // namespace

class TestRoster : public QObject
{
    Q_OBJECT

private slots:
    // Installs translations for the C locale, under which the English texts compared below are
    // produced.
    void initTestCase() { install_translations(QLocale::c()); }
    void cleanup() { test_util::remove_config_ini(); }

    void duplicates_data();
    void duplicates();
    void cells_taken_data();
    void cells_taken();
    void status_text_data();
    void status_text();
    void marks_tips_and_status();
    void same_file_path_data();
    void same_file_path();
    void game_reads_data();
    void game_reads();
    void load_it_asks_about_unsaved_text();
};

// The columns are the roster text, the 1-based numbers of the duplicate lines, and, in the same
// order, the number of the first line naming the same file.
void TestRoster::duplicates_data()
{
    QTest::addColumn<QString>("roster");
    QTest::addColumn<QString>("duplicates");
    QTest::addColumn<QString>("first_lines");

    QTest::newRow("none") << "[Characters]\nkim\nryu"
                          << ""
                          << "";
    QTest::newRow("same name") << "[Characters]\nkim\nryu\nkim"
                               << "4"
                               << "2";
    QTest::newRow("other written forms, stages and options")
        << "[Characters]\nkim\nKIM, stages/arena.def\nchars\\kim\\kim.def\nkim/./KIM.def, order=2\n kim ; again"
        << "3 4 5 6"
        << "2 2 2 2";
    // A missing file is still matched across case, so "GONE" repeats "gone".
    QTest::newRow("the same missing file") << "[Characters]\ngone\nryu\nGONE"
                                           << "4"
                                           << "2";
    // A stage named after several characters' commas is not a duplicate.
    QTest::newRow("one stage for several characters") << "[Characters]\nkim, stages/arena.def\nryu, stages/arena.def"
                                                      << ""
                                                      << "";
    // In [ExtraStages] the stage paths are compared, with backslashes and case ignored.
    QTest::newRow("extra stages") << "[ExtraStages]\nstages/arena.def\nstages\\ARENA.def"
                                  << "3"
                                  << "2";
    // The same file in another section, or under a second [Characters] header, is not a duplicate.
    // Each header starts a fresh section, even when it repeats the same name.
    QTest::newRow("other sections")
        << "[Characters]\nkim, stages/arena.def\n[ExtraStages]\nstages/arena.def\n[Characters]\nkim"
        << ""
        << "";
    // Names of either case of randomselect, lines with an empty name, comments, blank lines and
    // [Options] entries are never counted as duplicates.
    QTest::newRow("randomselect and lines naming nothing")
        << "[Characters]\nrandomselect\nRandomSelect\n, stages/arena.def\n, stages/arena.def\n; kim\n; kim\n\n\n"
           "[Options]\nkim\nkim"
        << ""
        << "";
    QTest::newRow("in slot blocks") << "[Characters]\nslot = {\nkim\n}\nslot = {\nkim\nryu\n}"
                                    << "6"
                                    << "3";
}

// Only a file named again in its own section is a duplicate, and it points to the first line naming the file.
void TestRoster::duplicates()
{
    QFETCH(QString, roster);
    QFETCH(QString, duplicates);
    QFETCH(QString, first_lines);

    QTemporaryDir game;
    // No layout is written; the cell count passed below is 0, under which no line is past the last
    // cell.
    QVERIFY(make_game(game, 0));
    const std::vector<RosterLine> lines = read(roster, game);
    const RosterChecks checks = check_roster(lines, 0);
    // duplicate_of holds, for each line, the 0-based index of the first line naming the same file,
    // or a negative value when the line is not a duplicate.
    QCOMPARE(line_numbers(lines.size(), [&](std::size_t i) { return checks.duplicate_of[i] >= 0; }), duplicates);
    QStringList firsts;
    for (int first : checks.duplicate_of) {
        if (first >= 0)
            firsts.append(QString::number(first + 1));
    }
    QCOMPARE(firsts.join(QLatin1Char(' ')), first_lines);
    // The count must equal the number of entries in the expected list. For example, "3 4 5 6" has
    // 3 spaces, which gives 4; an empty list gives 0.
    QCOMPARE(checks.duplicates, duplicates.isEmpty() ? 0 : int(duplicates.count(QLatin1Char(' '))) + 1);
}

void TestRoster::cells_taken_data()
{
    // The columns are the roster, the select screen's cell count (0 for no layout), the cells the
    // roster takes, and the numbers of the lines marked as beyond the last cell.
    QTest::addColumn<QString>("roster");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("taken");
    QTest::addColumn<QString>("beyond");

    const QString kinds = QStringLiteral("[Characters]\n; header\nkim\n\ngone, stages/arena.def\nrandomselect\n"
                                         "slot = {\nkim\nryu ; in the same cell\n}\n, stages/arena.def");
    QTest::newRow("every kind, room to spare") << kinds << 5 << 4 << "";
    QTest::newRow("every kind, exactly") << kinds << 4 << 4 << "";
    // With 3 cells the block is the fourth, so all four of its lines, 7 to 10, are marked.
    QTest::newRow("a slot block one over") << kinds << 3 << 4 << "7 8 9 10";
    QTest::newRow("randomselect and the block over") << kinds << 2 << 4 << "6 7 8 9 10";
    // A cell count of 0 marks nothing, yet the cells taken are still counted.
    QTest::newRow("no layout") << kinds << 0 << 4 << "";
    QTest::newRow("one over") << "[Characters]\nkim\nryu\nkim" << 2 << 3 << "4";
    // A slot block and names outside [Characters] take no cell; only ryu counts.
    QTest::newRow("other sections take none")
        << "[ExtraStages]\nstages/arena.def\nslot = {\n}\n[Options]\nkim\n[Characters]\nryu" << 1 << 1 << "";
    QTest::newRow("unclosed block ends with its section")
        << "[Characters]\nslot = {\nkim\n[Characters]\nryu\nkim" << 2 << 3 << "6";
}

// Character lines (found or not), randomselect and slot blocks take one cell each; lines past the last are marked,
// a block's lines with it.
void TestRoster::cells_taken()
{
    QFETCH(QString, roster);
    QFETCH(int, cells);
    QFETCH(int, taken);
    QFETCH(QString, beyond);

    QTemporaryDir game;
    QVERIFY(make_game(game, 0));
    const std::vector<RosterLine> lines = read(roster, game);
    const RosterChecks checks = check_roster(lines, cells);
    // slots_used counts cells even when no layout gives a limit.
    QCOMPARE(checks.slots_used, taken);
    QCOMPARE(line_numbers(lines.size(), [&](std::size_t i) { return bool(checks.beyond_slots[i]); }), beyond);
}

void TestRoster::status_text_data()
{
    // Each expected text starts with the prefix. Duplicates follow a comma, and slots follow a
    // semicolon only when cells is above 0. The "will not show" clause appears only when taken
    // exceeds cells, with singular words at a count of 1. For example, 24 taken of 21 cells leaves
    // 3 that will not show.
    QTest::addColumn<int>("duplicates");
    QTest::addColumn<int>("taken");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing to add") << 0 << 5 << 0 << "R";
    QTest::newRow("one duplicate") << 1 << 5 << 0 << "R, 1 duplicate line";
    QTest::newRow("duplicates") << 3 << 5 << 0 << "R, 3 duplicate lines";
    QTest::newRow("slots to spare") << 0 << 5 << 21 << "R; 5 of 21 slots";
    QTest::newRow("one slot, exactly") << 0 << 1 << 1 << "R; 1 of 1 slot";
    QTest::newRow("one over") << 0 << 22 << 21 << "R; 22 of 21 slots: 1 character will not show";
    QTest::newRow("three over, duplicates")
        << 2 << 24 << 21 << "R, 2 duplicate lines; 24 of 21 slots: 3 characters will not show";
}

void TestRoster::status_text()
{
    QFETCH(int, duplicates);
    QFETCH(int, taken);
    QFETCH(int, cells);
    QFETCH(QString, text);

    // Only the two counts the status text reads are set; the other fields keep their defaults.
    RosterChecks checks;
    checks.duplicates = duplicates;
    checks.slots_used = taken;
    QCOMPARE(roster_checks_status_text(QStringLiteral("R"), checks, cells), text);
}

// In the window: the three marks look apart, their tool tips say why, and the status bar counts them. The layout is
// read at a scan, not while typing.
void TestRoster::marks_tips_and_status()
{
    QTemporaryDir game;
    QVERIFY(make_game(game, 3));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/select.def")),
                                  "[Characters]\r\nkim\r\ngone\r\nKIM\r\ngone\r\nrandomselect\r\n"));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    app.show();
    // Loading scans the game folder and reads the layout at that moment, with 3 cells.
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    QCOMPARE(marks(app), (QStringList{"3:missing", "4:duplicate", "5:beyond", "5:duplicate", "5:missing", "6:beyond"}));
    QCOMPARE(app.roster_status_label->text(),
             QStringLiteral("Roster: 2 characters, 0 stages, 2 lines name missing files, 2 duplicate lines; "
                            "5 of 3 slots: 2 characters will not show"));

    test_util::hover_line(app.text_editor, 3);
    QTRY_COMPARE(test_util::shown_tool_tip(), QStringLiteral("Also on line 2"));
    test_util::hover_line(app.text_editor, 4);
    QTRY_COMPARE(test_util::shown_tool_tip(), QStringLiteral("Character file not found: chars\\gone\\gone.def\nAlso on line 3\n"
                                                  "Not shown: the select screen has 3 slots"));

    // A larger screen counts only after the next scan; typing reads the roster against the layout as it was.
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/system.def")),
                                  "[Select Info]\r\nrows = 2\r\ncolumns = 3\r\n"));
    // Typed text ends up after "randomselect\r\n" on a new seventh line, making a sixth cell.
    app.text_editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(app.text_editor, QStringLiteral("ryu"));
    // QTRY_VERIFY waits for the status to follow the typing. The count is still against 3 cells,
    // because the new 2×3 layout is not yet read.
    QTRY_VERIFY(app.roster_status_label->text().endsWith(QStringLiteral("6 of 3 slots: 3 characters will not show")));
    // A reload rescans and reads the 2×3 layout, giving 6 cells, so all six names fit and both
    // beyond marks go.
    QTest::mouseClick(app.findChild<QPushButton*>(QStringLiteral("reload_btn")), Qt::LeftButton);
    QVERIFY(app.roster_status_label->text().endsWith(QStringLiteral(", 2 duplicate lines; 6 of 6 slots")));
    QCOMPARE(marks(app), (QStringList{"3:missing", "4:duplicate", "5:duplicate", "5:missing"}));

    // Without a layout nothing is said of slots.
    QVERIFY(QFile::remove(game.filePath(QStringLiteral("data/game.cfg"))));
    QTest::mouseClick(app.findChild<QPushButton*>(QStringLiteral("reload_btn")), Qt::LeftButton);
    // The character count now includes the typed ryu, and the slot clause is gone because no
    // layout was found.
    QCOMPARE(app.roster_status_label->text(),
             QStringLiteral("Roster: 3 characters, 0 stages, 2 lines name missing files, 2 duplicate lines"));
}

void TestRoster::same_file_path_data()
{
    // Two paths name the same file when they match after case, separators, "." and ".." are
    // ignored and relative paths are taken from the working folder.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");

    QTest::newRow("as written") << "/game/data/select.def"
                                << "/game/data/select.def" << true;
    QTest::newRow("letter case") << "/game/data/select.def"
                                 << "/Game/DATA/Select.DEF" << true;
    QTest::newRow("separators") << "/game/data/select.def"
                                << "/game\\data\\select.def" << true;
    QTest::newRow(". and ..") << "/game/data/select.def"
                              << "/game/./chars/../data//select.def" << true;
    QTest::newRow("relative to the working folder")
        << QDir::current().filePath(QStringLiteral("data/select.def")) << "data\\select.def" << true;
    QTest::newRow("other folder") << "/game/data/select.def"
                                  << "/game/data/menu/select.def" << false;
    QTest::newRow("other name") << "/game/data/select.def"
                                << "/game/data/select.def.bak" << false;
}

void TestRoster::same_file_path()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);

    // Both orders are checked, so a one-sided match in either direction would fail.
    QCOMPARE(::same_file_path(first, second), same);
    QCOMPARE(::same_file_path(second, first), same);
}

void TestRoster::game_reads_data()
{
    // layout_path goes into game.cfg as motif, and select is the layout's [Files] entry; both are
    // empty for no layout. roster is where the game's roster is written, empty when none is found.
    // shown is the expected label text, empty when the label must stay hidden.
    QTest::addColumn<QByteArray>("layout_path");
    QTest::addColumn<QByteArray>("select");
    QTest::addColumn<QString>("roster");
    QTest::addColumn<QString>("shown");

    // A select name is found beside the layout first, here in data/menu.
    QTest::newRow("layout in a subfolder, roster beside it")
        << QByteArray("data/menu/system.def") << QByteArray("select.def") << "data/menu/select.def"
        << "The game reads data\\menu\\select.def";
    // lists.def is written only under data, not beside the layout, and it is still found there.
    QTest::newRow("layout in a subfolder, roster in data")
        << QByteArray("data/menu/system.def") << QByteArray("lists.def") << "data/lists.def"
        << "The game reads data\\lists.def";
    // The game reads data/select.def, which is the loaded file, so no message appears.
    QTest::newRow("the file loaded") << QByteArray("data/system.def") << QByteArray("select.def") << "data/select.def"
                                     << "";
    // gone.def exists nowhere, so there is nothing to point to.
    QTest::newRow("no roster found") << QByteArray("data/system.def") << QByteArray("gone.def") << ""
                                     << "";
    QTest::newRow("no layout") << QByteArray() << QByteArray() << ""
                               << "";
}

// "Load select.def" loads data/select.def; the status bar names the roster the game reads while that is another
// file, and "Load it" loads it, after which the message goes.
void TestRoster::game_reads()
{
    QFETCH(QByteArray, layout_path);
    QFETCH(QByteArray, select);
    QFETCH(QString, roster);
    QFETCH(QString, shown);

    QTemporaryDir game;
    QVERIFY(make_game(game, 0));
    // data/select.def always holds kim; it is what "Load select.def" loads.
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/select.def")), "[Characters]\r\nkim\r\n"));
    if (!layout_path.isEmpty()) {
        QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/game.cfg")),
                                      "[Options]\r\nmotif = " + layout_path + "\r\n"));
        QVERIFY(test_util::write_file(game.filePath(QString::fromLatin1(layout_path)),
                                      "[Files]\r\nselect = " + select + "\r\n"));
    }
    // The game's roster gets ryu unless it is the loaded file, so the two loads can be told apart
    // by their text.
    if (!roster.isEmpty() && roster != QLatin1String("data/select.def"))
        QVERIFY(test_util::write_file(game.filePath(roster), "[Characters]\r\nryu\r\n"));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    app.show();
    // Before any load the pane holds no file that could be the wrong one.
    QVERIFY(!app.game_roster_label->isVisible());
    QVERIFY(!app.load_game_roster_btn->isVisible());

    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    // The file's CRLF line ends come back as plain newlines in the editor.
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("[Characters]\nkim\n"));
    QCOMPARE(app.game_roster_label->isVisible(), !shown.isEmpty());
    QCOMPARE(app.load_game_roster_btn->isVisible(), !shown.isEmpty());
    if (shown.isEmpty())
        return;
    QCOMPARE(app.game_roster_label->text(), shown);

    QTest::mouseClick(app.load_game_roster_btn, Qt::LeftButton);
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("[Characters]\nryu\n"));
    QVERIFY(!app.game_roster_label->isVisible());
    QVERIFY(!app.load_game_roster_btn->isVisible());
    // The title takes the loaded roster's file name, followed by the "[*]" placeholder for the
    // modified flag.
    QCOMPARE(app.windowTitle(), QStringLiteral("%1[*] - Varnholt").arg(QFileInfo(roster).fileName()));
    // The data file box is left as it was.
    QCOMPARE(app.file_combobox->currentText(), QStringLiteral("select.def"));

    // "Load select.def" brings the message back.
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    QVERIFY(app.game_roster_label->isVisible());
}

// "Load it" asks before unsaved text is lost, as "Load select.def" does.
void TestRoster::load_it_asks_about_unsaved_text()
{
    // The layout sits in data/menu, so the game reads data/menu/select.def with ryu, while "Load
    // select.def" loads data/select.def with kim.
    QTemporaryDir game;
    QVERIFY(make_game(game, 0));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/select.def")), "[Characters]\r\nkim\r\n"));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/game.cfg")),
                                  "[Options]\r\nmotif = data/menu/system.def\r\n"));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/menu/system.def")),
                                  "[Files]\r\nselect = select.def\r\n"));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/menu/select.def")), "[Characters]\r\nryu\r\n"));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    app.show();
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    app.text_editor->moveCursor(QTextCursor::End);
    // Typing marks the document as modified, so "Load it" must ask before replacing it.
    QTest::keyClicks(app.text_editor, QStringLiteral("ryu"));

    QString question;
    // answer_message_box arranges an answer to the next message box with the given button, keeps
    // its question, and hands back a flag read through *.
    auto cancelled = test_util::answer_message_box(&question, QMessageBox::Cancel);
    QTest::mouseClick(app.load_game_roster_btn, Qt::LeftButton);
    // QTRY_VERIFY waits until the box has been answered.
    QTRY_VERIFY(*cancelled);
    QCOMPARE(question, QStringLiteral("Save the changes to select.def first?"));
    // Cancel keeps both the typed text and the label.
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("[Characters]\nkim\nryu"));
    QVERIFY(app.game_roster_label->isVisible());

    // Discard drops the typed text and loads the game's roster.
    auto discarded = test_util::answer_message_box(nullptr, QMessageBox::Discard);
    QTest::mouseClick(app.load_game_roster_btn, Qt::LeftButton);
    QTRY_VERIFY(*discarded);
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("[Characters]\nryu\n"));
    QVERIFY(!app.game_roster_label->isVisible());
    // current_data_path uses backslashes after the game folder's path.
    QCOMPARE(app.current_data_path, game.path() + QStringLiteral("\\data\\menu\\select.def"));
}

QTEST_MAIN(TestRoster)
#include "tst_roster.moc"
