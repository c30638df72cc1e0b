/*
 * Tests the case-insensitive matching behind the search boxes, from the lowercasing helpers up to
 * the window. The low-level cases check that lower_for_match agrees with unicode_lower and that
 * lowered_text_contains ignores case without folding. They also check that ContentSearch gives the
 * same answer on raw bytes as on decoded text, across encodings and line ends. The window cases
 * build a Fixture folder, put text in a tab's search box and compare the entries left visible; an
 * entry stays visible when its entry path or its file content holds the text. cleanup runs after
 * every test function and removes the settings file.
 */
#include "app/file_editor_app.h"
#include "lists/search_match.h"
#include "lists/sort_keys.h"
#include "platform/dir_listing.h"
#include "scan/text_decoding.h"
#include "test_util.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A game folder with a few files in each tab, scanned by a new window at start-up.
struct Fixture
{
    // Members are destroyed in reverse order, so app goes before the temporary folder it scanned
    // is deleted.
    QTemporaryDir dir;
    std::unique_ptr<FileEditorApp> app;

    // Maps an entry path with backslashes to a file under the folder, e.g. "chars\\rogue.def"
    // becomes "<dir>/chars/rogue.def"; the QString copy is needed because replace changes its
    // string in place.
    QString file(const QString& entry_path) const
    {
        return dir.path() + QLatin1Char('/') + QString(entry_path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    }

    Fixture()
    {
        // Contents are picked for the search cases: CR LF and quotes in knight.def, "KNIGHT" only
        // in rogue.def's content, "weapon" in both tabs, and "Staff" only in mage.def; rogue.def
        // sits directly under chars.
        const QList<QPair<QString, QByteArray>> files = {
            {"chars\\knight\\knight.def", "[Info]\r\ndisplayname = \"Knight\"\r\n"},
            {"chars\\mage\\mage.def", "displayname = Mage\nweapon = Staff\n"},
            {"chars\\rogue.def", "displayname = Rogue\n; rival of the KNIGHT\n"},
            {"stages\\forest.def", "bgm = forest.ogg\nweapon = none\n"},
            {"stages\\cave\\cave.def", "bgm = drip.ogg\n"},
        };
        for (const auto& entry : files)
            QVERIFY(test_util::write_file(file(entry.first), entry.second));
        // The folder must be set before the window is made, because the window scans at start-up;
        // the counts 3 and 2 confirm each file reached its tab.
        test_util::set_game_folder(dir.path());
        app = std::make_unique<FileEditorApp>();
        QCOMPARE(app->chars_list->count(), 3);
        QCOMPARE(app->stages_list->count(), 2);
    }
};

// Finds an item by its entry path, kept as UserRole data; returns nullptr when no row holds it.
QListWidgetItem* entry(const QListWidget* list, const QString& entry_path)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == entry_path)
            return list->item(row);
    }
    return nullptr;
}

// In path order: the scan lists entries in the file system's order.
QStringList visible_entries(const QListWidget* list)
{
    QStringList paths;
    for (int row = 0; row < list->count(); ++row) {
        // A filter hides items but leaves them in the list, so hidden rows are skipped here.
        if (!list->item(row)->isHidden())
            paths << list->item(row)->data(Qt::UserRole).toString();
    }
    paths.sort();
    return paths;
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { test_util::remove_config_ini(); }
    void lowercase_fast_path_matches_full_mapping_data();
    void lowercase_fast_path_matches_full_mapping();
    void contains_data();
    void contains();
    void only_two_characters_lowercase_into_ascii();
    void content_search_data();
    void content_search();
    void content_search_in_files_of_any_size();
    void filters_by_path_then_content_data();
    void filters_by_path_then_content();
    void unreadable_file_stays_hidden_and_walk_goes_on();
    void content_is_read_at_each_change();
    void hidden_entries_keep_ticks();
    void tabs_filter_independently();
    void sort_clears_filter_but_keeps_text();
};

void TestSearch::lowercase_fast_path_matches_full_mapping_data()
{
    QTest::addColumn<QString>("text");

    // All 128 code units 0 to 0x7F, control characters included, so every ASCII character goes
    // through the shortcut.
    QString ascii;
    for (ushort unit = 0; unit < 0x80; ++unit)
        ascii += QChar(unit);
    QTest::newRow("every ASCII character") << ascii;
    QTest::newRow("already lowercase") << QStringLiteral("chars\\knight\\knight.def");
    QTest::newRow("empty") << QString();
    // U+212A lowers to an ASCII k and U+0130 lowers to two code units, so the shortcut must step
    // aside for these even though the rest of each string is ASCII.
    QTest::newRow("Kelvin sign lowercases to ASCII") << QStringLiteral("\u212AEY");
    QTest::newRow("dotted capital I grows") << QStringLiteral("DIV\u0130NE");
    // The shortcut must hand over to the full mapping when a non-ASCII character follows ASCII
    // capitals, and must keep the surrogate pair of U+10400 whole.
    QTest::newRow("non-ASCII after ASCII capitals") << QStringLiteral("ABC\u00C9\u00DF\u03A3");
    QTest::newRow("outside the BMP") << QStringLiteral("X\U00010400Y");
}

// The ASCII shortcut must give exactly what the full mapping gives.
void TestSearch::lowercase_fast_path_matches_full_mapping()
{
    QFETCH(QString, text);
    // The strings must be equal in length as well, which catches U+0130 lowering to two units.
    QCOMPARE(lower_for_match(text), unicode_lower(text));
}

void TestSearch::contains_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("found");

    // An empty needle is found in any text, the empty text included.
    QTest::newRow("empty needle") << QString() << QString() << true;
    QTest::newRow("case ignored") << QStringLiteral("chars\\Knight\\KNIGHT.def") << QStringLiteral("knight.def")
                                  << true;
    QTest::newRow("leading space kept") << QStringLiteral("knight") << QStringLiteral(" knight") << false;
    QTest::newRow("sharp s is not ss") << QStringLiteral("Stra\u00DFe") << QStringLiteral("strasse") << false;
    QTest::newRow("non-ASCII text") << QStringLiteral("\u00C9P\u00C9E") << QStringLiteral("\u00E9p\u00E9e") << true;
    QTest::newRow("Kelvin sign in the text") << QStringLiteral("\u212AEY") << QStringLiteral("key") << true;
    QTest::newRow("no accent folding") << QStringLiteral("\u00E9pee") << QStringLiteral("epee") << false;
}

void TestSearch::contains()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(bool, found);
    // Only the needle is lowered here; the text goes in with its case, so the call itself must
    // ignore case in the text.
    QCOMPARE(lowered_text_contains(text, lower_for_match(needle)), found);
}

// The byte search of ContentSearch rests on this: of all characters beyond ASCII, only these two have a lowercase
// form that holds an ASCII character.
void TestSearch::only_two_characters_lowercase_into_ascii()
{
    QList<uint> into_ascii;
    // Walks all code points above ASCII, about 1.1 million calls; surrogates 0xD800 to 0xDFFF are
    // skipped because alone they are no character.
    for (uint c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString lower = lower_for_match(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
        for (const QChar unit : lower) {
            if (unit.unicode() < 0x80) {
                // break records each code point once, even if its lowercase form holds several
                // ASCII units.
                into_ascii.append(c);
                break;
            }
        }
    }
    // The loop runs upward, so the two code points are found in ascending order.
    QCOMPARE(into_ascii, (QList<uint>{0x130, 0x212A}));
}

void TestSearch::content_search_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("found");

    QTest::newRow("ASCII, any case") << QByteArray("name = KNIGHT\r\n") << QStringLiteral("Knight") << true;
    QTest::newRow("at the start and the end") << QByteArray("knight") << QStringLiteral("knight") << true;
    QTest::newRow("longer than the file") << QByteArray("knigh") << QStringLiteral("knight") << false;
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("k") << false;
    // The needle's opening "aa" occurs at the start, before the real match at offset 4.
    QTest::newRow("repeats itself") << QByteArray("aab aaab") << QStringLiteral("aaab") << true;
    // Line ends act as if each CR LF and each lone CR were an LF: "knight" is not found across
    // one, an LF in the needle matches both, and a CR in the needle never matches.
    QTest::newRow("not across a line end") << QByteArray("kni\r\nght") << QStringLiteral("knight") << false;
    QTest::newRow("LF found at CR LF") << QByteArray("kni\r\nght") << QStringLiteral("kni\nght") << true;
    QTest::newRow("LF found at a lone CR") << QByteArray("kni\rght") << QStringLiteral("kni\nght") << true;
    QTest::newRow("CR never found") << QByteArray("kni\r\nght") << QStringLiteral("kni\r") << false;
    // Text after a UTF-8 byte-order mark is found, and the mark itself is found as U+FEFF, so it
    // is kept in the decoded text.
    QTest::newRow("after a byte-order mark") << QByteArray("\xEF\xBB\xBFknight") << QStringLiteral("knight") << true;
    QTest::newRow("byte-order mark searched") << QByteArray("\xEF\xBB\xBFknight") << QStringLiteral("\uFEFFkn") << true;
    // U+212A and U+0130 lowercase into ASCII: "k", and "i" with U+0307.
    QTest::newRow("Kelvin sign in UTF-8") << QByteArray("\xE2\x84\xAA\x65y") << QStringLiteral("key") << true;
    // U+0130 lowers to i followed by U+0307, so "di" matches at the end of that form, while "div"
    // does not because U+0307 stands between i and v.
    QTest::newRow("dotted capital I in UTF-8, end") << QByteArray("D\xC4\xB0V") << QStringLiteral("di") << true;
    QTest::newRow("dotted capital I in UTF-8, inside") << QByteArray("D\xC4\xB0V") << QStringLiteral("div") << false;
    QTest::newRow("dotted capital I, whole form") << QByteArray("D\xC4\xB0V") << QStringLiteral("di\u0307v") << true;
    // A Shift_JIS trail byte can be an ASCII letter: 83 41 is katakana a, 95 5C a kanji.
    QTest::newRow("Shift_JIS trail byte A") << QByteArray("\x83\x41") << QStringLiteral("a") << false;
    QTest::newRow("Shift_JIS trail byte backslash") << QByteArray("\x95\x5C") << QStringLiteral("\\") << false;
    // ASCII after a complete pair still matches, but the pair's trail byte never counts as the
    // letter a.
    QTest::newRow("Shift_JIS, ASCII after a pair") << QByteArray("\x83\x41\x42\x43") << QStringLiteral("bc") << true;
    QTest::newRow("Shift_JIS, pair and ASCII") << QByteArray("\x83\x41\x42\x43") << QStringLiteral("abc") << false;
    QTest::newRow("Shift_JIS katakana searched") << QByteArray("\x83\x41\x42\x43") << QStringLiteral("\u30A2b") << true;
    QTest::newRow("half-width katakana") << QByteArray("\xB1\x61") << QStringLiteral("\uFF71a") << true;
    // The whole file decides the encoding: one byte that Shift_JIS does not take makes all of it Latin-1.
    QTest::newRow("Latin-1 for a bad byte at the end")
        << QByteArray("\x83\x41\x42\x43\xFF") << QStringLiteral("abc") << true;
    // A lead byte with no trail byte at the end of the file also makes the whole file Latin-1.
    QTest::newRow("Latin-1 for a cut-off pair") << QByteArray("\x83\x41\x42\x43\x83") << QStringLiteral("abc") << true;
    // Read as Latin-1, the bytes that would be the Kelvin sign in UTF-8 are separate characters,
    // none lowering to k.
    QTest::newRow("Kelvin sign bytes in Latin-1")
        << QByteArray("\xE2\x84\xAA\x65y\xFF") << QStringLiteral("key") << false;
    QTest::newRow("Latin-1 letters") << QByteArray("\xC9P\xC9\x45\xFF") << QStringLiteral("\u00E9p\u00E9e") << true;
    QTest::newRow("no accent folding") << QByteArray("\xC9P\xC9\x45\xFF") << QStringLiteral("epee") << false;
    // "@a" is found, so here these bytes are matched as ASCII and are not read as one two-byte
    // character.
    QTest::newRow("code page 932 circled digit") << QByteArray("\x87\x40\x41") << QStringLiteral("@a") << true;
    QTest::newRow("UTF-8 letters") << QByteArray("\xC3\x89P\xC3\x89\x45") << QStringLiteral("\u00E9p\u00E9e") << true;
    // The length 3 keeps the NUL in the array; NUL is searched as an ordinary character, not as a
    // string end.
    QTest::newRow("NUL bytes") << QByteArray("a\0b", 3) << QString(QStringLiteral("a_b")).replace('_', QChar(0))
                               << true;
}

// The byte search and the search in the decoded text give the same, right, answers.
void TestSearch::content_search()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, needle);
    QFETCH(bool, found);

    // The needle is lowered once when the search is built; both ways of searching use that one
    // object.
    const ContentSearch search(lower_for_match(needle));
    QCOMPARE(search.in_decoded_text(bytes), found);
    // in_bytes takes a non-const pointer, so it gets its own copy rather than the data of the
    // fetched array.
    QByteArray worked_on = bytes;
    QCOMPARE(search.in_bytes(worked_on.data(), worked_on.size()), found);
}

// Files that fit the buffer a thread keeps, one that does not, and small ones again.
void TestSearch::content_search_in_files_of_any_size()
{
    QTemporaryDir dir;
    const ContentSearch search(lower_for_match(QStringLiteral("Knight")));
    // Three times kept_bytes is sure to overflow the kept buffer; the small files after it check
    // that a later small read still works.
    const QByteArray large_size(int(WholeFileBytes::kept_bytes) * 3, 'x');
    const QList<QPair<QByteArray, bool>> files = {
        {"knight", true}, {large_size + "KNIGHT", true}, {large_size, false}, {"k", false}, {"\x83\x41knight", true},
    };
    OpenFolder folder;
    QVERIFY(folder.open(dir.path()));
    for (int i = 0; i < files.size(); ++i) {
        QVERIFY(test_util::write_file(dir.filePath(QStringLiteral("sub/%1").arg(i)), files[i].first));
        const QString below = QDir::toNativeSeparators(QStringLiteral("sub/%1").arg(i));
        // in_file takes the path below the open folder in native separators, as entry paths are
        // stored.
        QCOMPARE(search.in_file(folder, below), std::optional<bool>(files[i].second));
    }
    // A missing file and a folder give an empty optional, which is kept apart from false, meaning
    // read and not found.
    QCOMPARE(search.in_file(folder, QStringLiteral("missing")), std::optional<bool>());
    QCOMPARE(search.in_file(folder, QStringLiteral("sub")), std::optional<bool>());
}

void TestSearch::filters_by_path_then_content_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("visible");

    const QStringList all = {"chars\\knight\\knight.def", "chars\\mage\\mage.def", "chars\\rogue.def"};
    QTest::newRow("empty") << QString() << all;
    // Entry paths keep their tab folder and backslashes, so "chars" and "\\" match every entry.
    QTest::newRow("tab folder") << QStringLiteral("chars") << all;
    QTest::newRow("lone backslash") << QStringLiteral("\\") << all;
    QTest::newRow("suffix") << QStringLiteral(".DEF") << all;
    // The knight path matches by name, rogue.def by its content "KNIGHT", and mage.def by neither.
    QTest::newRow("path, any case") << QStringLiteral("KNIGHT")
                                    << QStringList{"chars\\knight\\knight.def", "chars\\rogue.def"};
    QTest::newRow("folder and name") << QStringLiteral("mage\\mage") << QStringList{"chars\\mage\\mage.def"};
    QTest::newRow("content, any case") << QStringLiteral("sTaFf") << QStringList{"chars\\mage\\mage.def"};
    // Mage.def holds "weapon = Staff", so " staff" matches at the space before Staff while "staff
    // " fails because Staff ends the line.
    QTest::newRow("leading space kept") << QStringLiteral(" staff") << QStringList{"chars\\mage\\mage.def"};
    QTest::newRow("trailing space kept") << QStringLiteral("staff ") << QStringList{};
    // Replaced by an entry's own time text, whose form is the system locale's.
    QTest::newRow("time text is not searched") << QStringLiteral("<time text>") << QStringList{};
    // The list text, with its time and label, is not searched; only the entry path and file
    // content are.
    QTest::newRow("display text is not searched") << QStringLiteral("last modified") << QStringList{};
}

void TestSearch::filters_by_path_then_content()
{
    QFETCH(QString, text);
    QFETCH(QStringList, visible);

    Fixture fixture;
    // The locale's time text is known only at run time, so the placeholder row is swapped for the
    // first entry's own time text.
    if (text == QLatin1String("<time text>")) {
        text = split_display_text(fixture.app->chars_list->item(0)->text()).time_text;
        QVERIFY(!text.isEmpty());
    }
    // QLineEdit signals only real changes, so "zzz" first makes sure that setting the row's text,
    // even an empty one, runs the filter.
    fixture.app->chars_search->setText(QStringLiteral("zzz"));
    fixture.app->chars_search->setText(text);
    QCOMPARE(visible_entries(fixture.app->chars_list), visible);
}

// A path match needs no read; an entry whose file is gone stays hidden and the other entries are still searched.
void TestSearch::unreadable_file_stays_hidden_and_walk_goes_on()
{
    Fixture fixture;
    // The knight file is deleted after the scan, so its entry remains but any read of it fails.
    QVERIFY(QFile::remove(fixture.file(QStringLiteral("chars\\knight\\knight.def"))));

    QTest::keyClicks(fixture.app->chars_search, QStringLiteral("knight"));
    QCOMPARE(visible_entries(fixture.app->chars_list), (QStringList{"chars\\knight\\knight.def", "chars\\rogue.def"}));

    // Knight.def's content cannot be read, so it stays hidden; mage.def and rogue.def are still
    // matched by content.
    fixture.app->chars_search->setText(QStringLiteral("displayname"));
    QCOMPARE(visible_entries(fixture.app->chars_list), (QStringList{"chars\\mage\\mage.def", "chars\\rogue.def"}));
}

void TestSearch::content_is_read_at_each_change()
{
    Fixture fixture;
    QTest::keyClicks(fixture.app->chars_search, QStringLiteral("dragon"));
    QCOMPARE(visible_entries(fixture.app->chars_list), QStringList());

    QVERIFY(test_util::write_file(fixture.file(QStringLiteral("chars\\mage\\mage.def")), "weapon = Dragon Staff\n"));
    // Backspace then "n" changes the text twice and ends on "dragon" again; mage.def now shows, so
    // the file was read anew and no earlier result was reused.
    QTest::keyClick(fixture.app->chars_search, Qt::Key_Backspace);
    QTest::keyClicks(fixture.app->chars_search, QStringLiteral("n"));
    QCOMPARE(visible_entries(fixture.app->chars_list), QStringList{"chars\\mage\\mage.def"});
}

void TestSearch::hidden_entries_keep_ticks()
{
    Fixture fixture;
    QListWidget* list = fixture.app->chars_list;
    QListWidgetItem* knight = entry(list, QStringLiteral("chars\\knight\\knight.def"));
    // A tick set before filtering must survive hiding and showing again.
    knight->setCheckState(Qt::Checked);

    fixture.app->chars_search->setText(QStringLiteral("staff"));
    QVERIFY(knight->isHidden());
    QCOMPARE(knight->checkState(), Qt::Checked);

    fixture.app->chars_search->clear();
    QCOMPARE(visible_entries(list).size(), 3);
    QCOMPARE(knight->checkState(), Qt::Checked);
}

void TestSearch::tabs_filter_independently()
{
    Fixture fixture;
    FileEditorApp& app = *fixture.app;

    QTest::keyClicks(app.chars_search, QStringLiteral("weapon"));
    QCOMPARE(visible_entries(app.chars_list), QStringList{"chars\\mage\\mage.def"});
    // Forest.def holds "weapon" too, yet the stages list keeps both entries, so a box filters only
    // its own tab.
    QCOMPARE(visible_entries(app.stages_list).size(), 2);

    QTest::keyClicks(app.stages_search, QStringLiteral("cave"));
    QCOMPARE(visible_entries(app.stages_list), QStringList{"stages\\cave\\cave.def"});
    QCOMPARE(visible_entries(app.chars_list), QStringList{"chars\\mage\\mage.def"});
}

// The filter is gone after a sort while the box keeps its text; the next change filters the rebuilt entries.
void TestSearch::sort_clears_filter_but_keeps_text()
{
    Fixture fixture;
    FileEditorApp& app = *fixture.app;
    QTest::keyClicks(app.chars_search, QStringLiteral("knigh"));
    // "knigh" shows knight.def by path and rogue.def by content.
    QCOMPARE(visible_entries(app.chars_list).size(), 2);

    app.chars_sort_name_reverse_btn->click();
    QCOMPARE(app.chars_search->text(), QStringLiteral("knigh"));
    QCOMPARE(visible_entries(app.chars_list).size(), 3);
    // Reverse name order puts rogue.def before mage\\mage.def and knight\\knight.def.
    QCOMPARE(app.chars_list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("chars\\rogue.def"));

    // The text becomes "knight\\", which only the knight path holds; rogue.def's "KNIGHT" is
    // followed by no backslash.
    QTest::keyClicks(app.chars_search, QStringLiteral("t\\"));
    QCOMPARE(visible_entries(app.chars_list), QStringList{"chars\\knight\\knight.def"});
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
