/*
 * Tests find_screen_layout on game folders built on disk in a temporary folder. make_files turns a
 * Files list into files, folders and, outside Windows, named pipes, while cfg, json and layout
 * produce the three kinds of file the search reads. finds_layout checks which configuration and
 * layout are chosen, the grid size and where the roster is found; reads_select_info checks the
 * grid and the two sprite numbers read from [Select Info]; looks_for_roster_in_order checks the
 * list of roster places tried. Expected paths are relative to the game folder with backslashes and
 * go through comparable before being compared.
 */
#include "editor/screen_layout.h"
#include "platform/dir_listing.h"

#include "test_util.h"

#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// A game folder's files, by their paths below it with slashes. A path ending in "/" is made a folder; the bytes
// "<pipe>" make a named pipe, which must never be opened.
using Files = QList<QPair<QString, QByteArray>>;

// Matched as the whole content, so a regular file holding exactly these bytes cannot be made
// through make_files.
const QByteArray pipe_marker = "<pipe>";

// Processes entries in list order and returns false at the first failure, leaving what was already
// made; a folder entry is made with mkpath.
bool make_files(const QString& root, const Files& files)
{
    for (const auto& file : files) {
        const QString path = root + QLatin1Char('/') + file.first;
        if (file.first.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(path))
                return false;
        } else if (file.second == pipe_marker) {
#ifdef Q_OS_WIN
            // A pipe row cannot be built on Windows, so those rows are added only outside it.
            return false;
#else
            // The parent folder is made first because mkfifo creates no folders; a failure here
            // surfaces as mkfifo failing.
            QDir().mkpath(QFileInfo(path).absolutePath());
            if (::mkfifo(QFile::encodeName(path).constData(), 0644) != 0)
                return false;
#endif
        } else if (!test_util::write_file(path, file.second)) {
            return false;
        }
    }
    return true;
}

QByteArray cfg(const QByteArray& motif)
{
    // An [Options] section with a motif key, lines ending in CRLF.
    return "[Options]\r\nmotif = " + motif + "\r\n";
}

QByteArray json(const QByteArray& motif)
{
    // The Motif key plus an unrelated Players key, so the reader must pick Motif out of a larger
    // object.
    return "{\n  \"Motif\": \"" + motif + "\",\n  \"Players\": 2\n}\n";
}

// The defaults make a 3 by 7 grid, the 21 cells most rows expect, and a select entry that is
// looked up next to the layout first.
QByteArray layout(const QByteArray& select = "select.def", const QByteArray& rows = "3",
                  const QByteArray& columns = "7")
{
    return "[Info]\r\nname = \"Test\"\r\n\r\n[Files]\r\nselect = " + select +
           "\r\n\r\n[Select Info]\r\nrows = " + rows + "\r\ncolumns = " + columns + "\r\n";
}

// Where the file system finds names in any case, the layout's paths keep the case the configuration wrote.
QString comparable(const QString& path)
{
    return system_finds_names_in_any_case ? path.toLower() : path;
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void finds_layout_data();
    void finds_layout();
    void reads_select_info_data();
    void reads_select_info();
    void looks_for_roster_in_order();
};

// Each row lists the files, whether a layout is found, the chosen configuration and layout, the
// cell count (0 without a grid) and the roster, which is empty when none is found.
void TestLayout::finds_layout_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("roster");

    // Appended after each row's own files, so configurations that name data/system.def find a 3 by
    // 7 layout and a roster beside it.
    const Files data_layout{{"data/system.def", layout()}, {"data/select.def", "[Characters]\r\n"}};

    QTest::newRow("cfg only") << (Files{{"data/game.cfg", cfg("data/system.def")}} + data_layout) << true
                              << "data\\game.cfg"
                              << "data\\system.def" << 21 << "data\\select.def";
    QTest::newRow("json only") << (Files{{"save/config.json", json("data/system.def")}} + data_layout) << true
                               << "save\\config.json"
                               << "data\\system.def" << 21 << "data\\select.def";
    // The json layout is 2 by 8, giving 16 cells, and its roster is taken from its own folder
    // data/new.
    QTest::newRow("json wins over cfg") << (Files{{"save/config.json", json("data/new/system.def")},
                                                  {"data/game.cfg", cfg("data/system.def")},
                                                  {"data/new/system.def", layout("select.def", "2", "8")},
                                                  {"data/new/select.def", "x"}} +
                                            data_layout)
                                        << true << "save\\config.json"
                                        << "data\\new\\system.def" << 16 << "data\\new\\select.def";
    // The JSON is cut off before its closing brace and is ignored, so game.cfg decides.
    QTest::newRow("json not JSON, cfg asked") << (Files{{"save/config.json", "{\"Motif\": \"data/new/system.def\""},
                                                        {"data/game.cfg", cfg("data/system.def")}} +
                                                  data_layout)
                                              << true << "data\\game.cfg"
                                              << "data\\system.def" << 21 << "data\\select.def";
    // A leading BOM and a lower-case motif key are accepted; data/new has no select.def, so the
    // roster is the one in data.
    QTest::newRow("json with BOM, key in other case")
        << (Files{{"save/config.json", "\xef\xbb\xbf{\"motif\": \"data/new/system.def\"}"},
                  {"data/game.cfg", cfg("data/system.def")},
                  {"data/new/system.def", layout()}} +
            data_layout)
        << true << "save\\config.json"
        << "data\\new\\system.def" << 21 << "data\\select.def";
    // An empty Motif is treated like none.
    QTest::newRow("json Motif empty, cfg asked")
        << (Files{{"save/config.json", json("")}, {"data/game.cfg", cfg("data/system.def")}} + data_layout) << true
        << "data\\game.cfg"
        << "data\\system.def" << 21 << "data\\select.def";
    // A Motif that is not a string is treated like none.
    QTest::newRow("json Motif a number, cfg asked")
        << (Files{{"save/config.json", "{\"Motif\": 3}"}, {"data/game.cfg", cfg("data/system.def")}} + data_layout)
        << true << "data\\game.cfg"
        << "data\\system.def" << 21 << "data\\select.def";
    // With no cfg to fall back on, nothing is found.
    QTest::newRow("json Motif a number alone")
        << (Files{{"save/config.json", "{\"Motif\": 3}"}} + data_layout) << false << ""
        << "" << 0 << "";
    // A top-level array is not a configuration object.
    QTest::newRow("json an array alone") << (Files{{"save/config.json", "[\"data/system.def\"]"}} + data_layout)
                                         << false << ""
                                         << "" << 0 << "";
    // A folder named config.json is passed over.
    QTest::newRow("json a folder, cfg asked")
        << (Files{{"save/config.json/", ""}, {"data/game.cfg", cfg("data/system.def")}} + data_layout) << true
        << "data\\game.cfg"
        << "data\\system.def" << 21 << "data\\select.def";
    // A Motif leading out of the game folder gives no layout here, where no cfg exists.
    QTest::newRow("json leaving the game folder")
        << (Files{{"save/config.json", json("../data/system.def")}} + data_layout) << false << ""
        << "" << 0 << "";
    // An absolute Motif gives no layout either.
    QTest::newRow("json absolute") << (Files{{"save/config.json", json("/data/system.def")}} + data_layout) << false
                                   << ""
                                   << "" << 0 << "";
    // By lowercase name: "a.cfg" before "B.cfg", though "B" has the lower code point. "0.cfg" names no layout
    // and "00.cfg" is a folder: neither qualifies.
    QTest::newRow("several cfg files") << (Files{{"data/B.cfg", cfg("data/b/system.def")},
                                                 {"data/a.cfg", cfg("data/system.def")},
                                                 {"data/0.cfg", "[Options]\r\ndifficulty = 4\r\n"},
                                                 {"data/00.cfg/", ""},
                                                 {"data/b/system.def", layout()}} +
                                           data_layout)
                                       << true << "data\\a.cfg"
                                       << "data\\system.def" << 21 << "data\\select.def";
    // The layout's own folder has no select.def, so the roster is taken from data.
    QTest::newRow("layout in a subfolder, roster in data") << Files{{"data/game.cfg", cfg("data/menu/system.def")},
                                                                    {"data/menu/system.def", layout()},
                                                                    {"data/select.def", "x"}}
                                                           << true << "data\\game.cfg"
                                                           << "data\\menu\\system.def" << 21 << "data\\select.def";
    // When both places hold the roster, the layout's folder wins.
    QTest::newRow("roster in the layout's folder first") << Files{{"data/game.cfg", cfg("data/menu/system.def")},
                                                                  {"data/menu/system.def", layout("roster.def")},
                                                                  {"data/menu/roster.def", "x"},
                                                                  {"data/roster.def", "x"}}
                                                         << true << "data\\game.cfg"
                                                         << "data\\menu\\system.def" << 21 << "data\\menu\\roster.def";
    // A folder named like the roster is not a roster, so the search moves on to data.
    QTest::newRow("roster a folder in the layout's folder") << Files{{"data/game.cfg", cfg("data/menu/system.def")},
                                                                     {"data/menu/system.def", layout()},
                                                                     {"data/menu/select.def/", ""},
                                                                     {"data/select.def", "x"}}
                                                            << true << "data\\game.cfg"
                                                            << "data\\menu\\system.def" << 21 << "data\\select.def";
    // A found layout without a roster still counts as found, with an empty roster path.
    QTest::newRow("roster missing") << Files{{"data/game.cfg", cfg("data/system.def")}, {"data/system.def", layout()}}
                                    << true << "data\\game.cfg"
                                    << "data\\system.def" << 21 << "";
    // The game's dialect: sections and keys in any case, comments after values, backslashes, and names found in
    // the case the disk holds them.
    QTest::newRow("other separator and case, written")
        << Files{{"data/game.cfg", "[OPTIONS] ; the game's own\r\nMOTIF = Data\\Menu\\SYSTEM.DEF ; theme\r\n"},
                 {"data/menu/system.def",
                  "[select info]\nROWS = 2 ; two\nColumns=4\n[FILES]\nSelect = ..\\SELECT.Def\n"},
                 {"data/select.def", "x"}}
        << true << "data\\game.cfg"
        << "data\\menu\\system.def" << 8 << "data\\select.def";
    // Lower-case paths in the configuration find names stored in other cases on disk, and the
    // results carry the disk's spelling, including the roster Select.def found as SELECT.DEF.
    QTest::newRow("other separator and case, on disk") << Files{{"Data/Game.CFG", cfg("data/menu/system.def")},
                                                                {"Data/Menu/System.def", layout("Select.def")},
                                                                {"Data/Menu/SELECT.DEF", "x"}}
                                                       << true << "Data\\Game.CFG"
                                                       << "Data\\Menu\\System.def" << 21 << "Data\\Menu\\SELECT.DEF";
    // A line's indentation continues the value above it in the program's own settings; the game knows no such
    // thing.
    QTest::newRow("indented keys")
        << Files{{"data/game.cfg", cfg("data/system.def")},
                 {"data/system.def", "[Select Info]\r\n  fadein.time = 10\r\n    rows = 2\r\n    columns = 5\r\n"}}
        << true << "data\\game.cfg"
        << "data\\system.def" << 10 << "";
    // Without rows and columns there is no grid, and without [Files] no roster is looked for.
    QTest::newRow("layout without rows and columns")
        << Files{{"data/game.cfg", cfg("data/system.def")}, {"data/system.def", "[Select Info]\r\nwrapping = 1\r\n"}}
        << true << "data\\game.cfg"
        << "data\\system.def" << 0 << "";
    // A configuration naming a layout that does not exist finds nothing.
    QTest::newRow("layout missing") << Files{{"data/game.cfg", cfg("data/system.def")}, {"data/select.def", "x"}}
                                    << false << ""
                                    << "" << 0 << "";
    // A folder at the layout's path is no layout.
    QTest::newRow("layout a folder") << Files{{"data/game.cfg", cfg("data/system.def")}, {"data/system.def/", ""}}
                                     << false << ""
                                     << "" << 0 << "";
    // max_layout_file_bytes of padding plus the layout text exceeds the limit, and the whole file
    // is refused rather than read in part.
    QTest::newRow("layout too large") << Files{{"data/game.cfg", cfg("data/system.def")},
                                               {"data/system.def", layout() + QByteArray(max_layout_file_bytes, ';')}}
                                      << false << ""
                                      << "" << 0 << "";
    // A layout in the usual place is not found unless a configuration names it.
    QTest::newRow("no configuration") << data_layout << false << ""
                                      << "" << 0 << "";
    // A motif key under any section other than Options is not read.
    QTest::newRow("cfg without Options") << (Files{{"data/game.cfg", "[Motif]\r\nmotif = data/system.def\r\n"}} +
                                             data_layout)
                                         << false << ""
                                         << "" << 0 << "";
    QTest::newRow("empty game folder") << Files{} << false << ""
                                       << "" << 0 << "";
#ifndef Q_OS_WIN
    // A named pipe opened for reading would block with no writer, so finishing these rows shows
    // the search never opens pipes and treats them like absent files.
    QTest::newRow("json a pipe, cfg asked")
        << (Files{{"save/config.json", pipe_marker}, {"data/game.cfg", cfg("data/system.def")}} + data_layout) << true
        << "data\\game.cfg"
        << "data\\system.def" << 21 << "data\\select.def";
    // A pipe as the only configuration leaves nothing to use.
    QTest::newRow("cfg a pipe") << (Files{{"data/game.cfg", pipe_marker}} + data_layout) << false << ""
                                << "" << 0 << "";
    QTest::newRow("layout a pipe") << Files{{"data/game.cfg", cfg("data/system.def")},
                                            {"data/system.def", pipe_marker}}
                                   << false << ""
                                   << "" << 0 << "";
    // A roster that is a pipe leaves the roster empty while the layout is still found.
    QTest::newRow("roster a pipe") << Files{{"data/game.cfg", cfg("data/system.def")},
                                            {"data/system.def", layout()},
                                            {"data/select.def", pipe_marker}}
                                   << true << "data\\game.cfg"
                                   << "data\\system.def" << 21 << "";
#endif
}

void TestLayout::finds_layout()
{
    QFETCH(Files, files);
    QFETCH(bool, found);
    QFETCH(QString, config);
    QFETCH(QString, layout);
    QFETCH(int, cells);
    QFETCH(QString, roster);

    // A fresh folder per row, removed when it leaves scope.
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(make_files(game.path(), files));

    const auto result = find_screen_layout(game.path());
    QCOMPARE(bool(result), found);
    // The remaining columns are meaningful only when a layout was found.
    if (!result)
        return;
    QCOMPARE(comparable(result->config_path), comparable(config));
    QCOMPARE(comparable(result->layout_path), comparable(layout));
    // grid is optional; an absent grid counts as 0 cells, as the data rows expect.
    QCOMPARE(result->grid ? result->grid->cells() : 0, cells);
    QCOMPARE(comparable(result->roster_path), comparable(roster));
}

// rows, columns and sprite text are written raw into [Select Info]; has_sprite says whether the
// sprite text must parse, and group and item are its two numbers then.
void TestLayout::reads_select_info_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QByteArray>("columns");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QByteArray>("sprite");
    QTest::addColumn<bool>("has_sprite");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");

    QTest::newRow("plain") << QByteArray("3") << QByteArray("7") << 21 << QByteArray("9000,100") << true << 9000 << 100;
    // Blanks, tabs and comments around values are dropped: 12 by 16 gives 192 cells.
    QTest::newRow("blanks and comment") << QByteArray(" 12 ;rows") << QByteArray("16\t") << 192
                                        << QByteArray(" 9000 , 1 ; big") << true << 9000 << 1;
    QTest::newRow("one cell, sprite 0,0")
        << QByteArray("1") << QByteArray("1") << 1 << QByteArray("0,0") << true << 0 << 0;
    // 100 by 100 reaches max_select_cells, and 65535 is accepted for both sprite numbers.
    QTest::newRow("largest") << QByteArray("100") << QByteArray("100") << max_select_cells << QByteArray("65535,65535")
                             << true << 65535 << 65535;
    // 100 by 101 is one row too many, so there is no grid at all rather than a smaller one; 65536
    // is refused as a sprite number.
    QTest::newRow("too many cells") << QByteArray("100") << QByteArray("101") << 0 << QByteArray("65536,0") << false
                                    << 0 << 0;
    // A zero dimension gives no grid, and a single number is no sprite.
    QTest::newRow("zero") << QByteArray("0") << QByteArray("7") << 0 << QByteArray("9000") << false << 0 << 0;
    // Negative numbers are refused in both places.
    QTest::newRow("negative") << QByteArray("3") << QByteArray("-7") << 0 << QByteArray("-1,0") << false << 0 << 0;
    // A fractional dimension and three sprite numbers are both refused.
    QTest::newRow("not whole") << QByteArray("2.5") << QByteArray("7") << 0 << QByteArray("9000,0,1") << false << 0
                               << 0;
    // A row count larger than an int can hold gives no grid, and a non-numeric sprite part is
    // refused.
    QTest::newRow("beyond int") << QByteArray("4294967299") << QByteArray("1") << 0 << QByteArray("9000,x") << false
                                << 0 << 0;
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << 0 << QByteArray("") << false << 0 << 0;
}

void TestLayout::reads_select_info()
{
    QFETCH(QByteArray, rows);
    QFETCH(QByteArray, columns);
    QFETCH(int, cells);
    QFETCH(QByteArray, sprite);
    QFETCH(bool, has_sprite);
    QFETCH(int, group);
    QFETCH(int, item);

    QTemporaryDir game;
    QVERIFY(game.isValid());
    // The same sprite text goes to portrait.spr and p1.face.spr, so both must parse alike; the
    // layout has no [Files], so the roster plays no part.
    QVERIFY(make_files(game.path(), {{"data/game.cfg", cfg("data/system.def")},
                                     {"data/system.def",
                                      "[Select Info]\r\nrows = " + rows + "\r\ncolumns = " + columns +
                                          "\r\nportrait.spr = " + sprite + "\r\np1.face.spr = " + sprite + "\r\n"}}));

    const auto result = find_screen_layout(game.path());
    // A layout is found in every row; only its values differ.
    QVERIFY(result);
    QCOMPARE(result->grid ? result->grid->cells() : 0, cells);
    QCOMPARE(bool(result->portrait_sprite), has_sprite);
    QCOMPARE(bool(result->face_sprite), has_sprite);
    if (has_sprite) {
        QCOMPARE(*result->portrait_sprite, (SpriteNumber{group, item}));
        QCOMPARE(*result->face_sprite, (SpriteNumber{group, item}));
    }
}

// find_screen_layout rereads the disk on each call, so the three calls below see the files as
// rewritten between them.
void TestLayout::looks_for_roster_in_order()
{
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(make_files(game.path(), {{"data/game.cfg", cfg("data/menu/system.def")},
                                     {"data/menu/system.def", "[Files]\r\nselect = lists/select.def\r\n"},
                                     {"data/system.def", "[Files]\r\nselect = select.def\r\n"}}));
    auto result = find_screen_layout(game.path());
    QVERIFY(result);
    // A layout in data/menu asking for lists/select.def is tried under its own folder, then under
    // data; neither exists, so no roster is chosen.
    QCOMPARE(result->roster_looked_for, (QStringList{"data\\menu\\lists\\select.def", "data\\lists\\select.def"}));
    QVERIFY(result->roster_path.isEmpty());

    // A layout in data itself has one place for its roster.
    QVERIFY(test_util::write_file(game.path() + "/data/game.cfg", cfg("data/system.def")));
    result = find_screen_layout(game.path());
    QVERIFY(result);
    QCOMPARE(result->roster_looked_for, QStringList{"data\\select.def"});

    // Rewritten without a [Files] section, the layout names no roster and no place is tried.
    QVERIFY(test_util::write_file(game.path() + "/data/system.def", "[Select Info]\r\nrows = 2\r\n"));
    result = find_screen_layout(game.path());
    QVERIFY(result);
    QVERIFY(result->roster_looked_for.isEmpty());
}

// No widgets are used, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
