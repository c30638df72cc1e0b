#include "app/file_editor_app.h"
#include "lists/search_match.h"
#include "lists/sort_keys.h"
#include "scan/text_decoding.h"
#include "test_util.h"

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
    QTemporaryDir dir;
    std::unique_ptr<FileEditorApp> app;

    QString file(const QString& entry_path) const
    {
        return dir.path() + QLatin1Char('/') + QString(entry_path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    }

    Fixture()
    {
        const QList<QPair<QString, QByteArray>> files = {
            {"chars\\knight\\knight.def", "[Info]\r\ndisplayname = \"Knight\"\r\n"},
            {"chars\\mage\\mage.def", "displayname = Mage\nweapon = Staff\n"},
            {"chars\\rogue.def", "displayname = Rogue\n; rival of the KNIGHT\n"},
            {"stages\\forest.def", "bgm = forest.ogg\nweapon = none\n"},
            {"stages\\cave\\cave.def", "bgm = drip.ogg\n"},
        };
        for (const auto& entry : files)
            QVERIFY(test_util::write_file(file(entry.first), entry.second));
        test_util::set_game_folder(dir.path());
        app = std::make_unique<FileEditorApp>();
        QCOMPARE(app->chars_list->count(), 3);
        QCOMPARE(app->stages_list->count(), 2);
    }
};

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

    QString ascii;
    for (ushort unit = 0; unit < 0x80; ++unit)
        ascii += QChar(unit);
    QTest::newRow("every ASCII character") << ascii;
    QTest::newRow("already lowercase") << QStringLiteral("chars\\knight\\knight.def");
    QTest::newRow("empty") << QString();
    QTest::newRow("Kelvin sign lowercases to ASCII") << QStringLiteral("\u212AEY");
    QTest::newRow("dotted capital I grows") << QStringLiteral("DIV\u0130NE");
    QTest::newRow("non-ASCII after ASCII capitals") << QStringLiteral("ABC\u00C9\u00DF\u03A3");
    QTest::newRow("outside the BMP") << QStringLiteral("X\U00010400Y");
}

// The ASCII shortcut must give exactly what the full mapping gives.
void TestSearch::lowercase_fast_path_matches_full_mapping()
{
    QFETCH(QString, text);
    QCOMPARE(lower_for_match(text), unicode_lower(text));
}

void TestSearch::contains_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("found");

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
    QCOMPARE(lowered_text_contains(text, lower_for_match(needle)), found);
}

void TestSearch::filters_by_path_then_content_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("visible");

    const QStringList all = {"chars\\knight\\knight.def", "chars\\mage\\mage.def", "chars\\rogue.def"};
    QTest::newRow("empty") << QString() << all;
    QTest::newRow("tab folder") << QStringLiteral("chars") << all;
    QTest::newRow("lone backslash") << QStringLiteral("\\") << all;
    QTest::newRow("suffix") << QStringLiteral(".DEF") << all;
    QTest::newRow("path, any case") << QStringLiteral("KNIGHT")
                                    << QStringList{"chars\\knight\\knight.def", "chars\\rogue.def"};
    QTest::newRow("folder and name") << QStringLiteral("mage\\mage") << QStringList{"chars\\mage\\mage.def"};
    QTest::newRow("content, any case") << QStringLiteral("sTaFf") << QStringList{"chars\\mage\\mage.def"};
    QTest::newRow("leading space kept") << QStringLiteral(" staff") << QStringList{"chars\\mage\\mage.def"};
    QTest::newRow("trailing space kept") << QStringLiteral("staff ") << QStringList{};
    // Replaced by an entry's own time text, whose form is the system locale's.
    QTest::newRow("time text is not searched") << QStringLiteral("<time text>") << QStringList{};
    QTest::newRow("display text is not searched") << QStringLiteral("last modified") << QStringList{};
}

void TestSearch::filters_by_path_then_content()
{
    QFETCH(QString, text);
    QFETCH(QStringList, visible);

    Fixture fixture;
    if (text == QLatin1String("<time text>")) {
        text = split_display_text(fixture.app->chars_list->item(0)->text()).time_text;
        QVERIFY(!text.isEmpty());
    }
    fixture.app->chars_search->setText(QStringLiteral("zzz"));
    fixture.app->chars_search->setText(text);
    QCOMPARE(visible_entries(fixture.app->chars_list), visible);
}

// A path match needs no read; an entry whose file is gone stays hidden and the other entries are still searched.
void TestSearch::unreadable_file_stays_hidden_and_walk_goes_on()
{
    Fixture fixture;
    QVERIFY(QFile::remove(fixture.file(QStringLiteral("chars\\knight\\knight.def"))));

    QTest::keyClicks(fixture.app->chars_search, QStringLiteral("knight"));
    QCOMPARE(visible_entries(fixture.app->chars_list), (QStringList{"chars\\knight\\knight.def", "chars\\rogue.def"}));

    fixture.app->chars_search->setText(QStringLiteral("displayname"));
    QCOMPARE(visible_entries(fixture.app->chars_list), (QStringList{"chars\\mage\\mage.def", "chars\\rogue.def"}));
}

void TestSearch::content_is_read_at_each_change()
{
    Fixture fixture;
    QTest::keyClicks(fixture.app->chars_search, QStringLiteral("dragon"));
    QCOMPARE(visible_entries(fixture.app->chars_list), QStringList());

    QVERIFY(test_util::write_file(fixture.file(QStringLiteral("chars\\mage\\mage.def")), "weapon = Dragon Staff\n"));
    QTest::keyClick(fixture.app->chars_search, Qt::Key_Backspace);
    QTest::keyClicks(fixture.app->chars_search, QStringLiteral("n"));
    QCOMPARE(visible_entries(fixture.app->chars_list), QStringList{"chars\\mage\\mage.def"});
}

void TestSearch::hidden_entries_keep_ticks()
{
    Fixture fixture;
    QListWidget* list = fixture.app->chars_list;
    QListWidgetItem* knight = entry(list, QStringLiteral("chars\\knight\\knight.def"));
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
    QCOMPARE(visible_entries(app.chars_list).size(), 2);

    app.chars_sort_name_reverse_btn->click();
    QCOMPARE(app.chars_search->text(), QStringLiteral("knigh"));
    QCOMPARE(visible_entries(app.chars_list).size(), 3);
    QCOMPARE(app.chars_list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("chars\\rogue.def"));

    QTest::keyClicks(app.chars_search, QStringLiteral("t\\"));
    QCOMPARE(visible_entries(app.chars_list), QStringList{"chars\\knight\\knight.def"});
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
