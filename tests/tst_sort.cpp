/*
 * Tests the sort buttons of each tab and the text helpers they use. split_display_text and
 * join_display_text split a list text into its shown path and time text and join them again.
 * compare_code_points orders by code point. The window cases skip the scan and fill the lists
 * through Fixture::add, which writes each file with a set modification time and registers each
 * item in both the list widget and the app's item list. The tests then click a button and check
 * the order, the state carried over, and that the other tab is untouched.
 */
#include "app/file_editor_app.h"
#include "lists/sort_keys.h"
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

struct Entry
{
    // Backslash-separated, relative to the temporary folder, as the scan stores it.
    QString entry_path;
    // Shown as the item's text; it need not agree with the file or its time.
    QString display_text;
    // Milliseconds since the epoch; 0 leaves the file missing.
    qint64 modified_ms;
};

// A window whose lists hold entries made the way the scan makes them, each with a file of a chosen modification
// time. The display texts are chosen freely: the sort must order by what they show and by the files' times, never
// by the time text they carry.
struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<FileEditorApp> app;

    // Creates the file only for a nonzero time, then opens it, since setFileTime works on an open
    // file.
    void add(QListWidget* list, const Entry& entry)
    {
        if (entry.modified_ms != 0) {
            QFile file(dir.path() + QLatin1Char('/') +
                       QString(entry.entry_path).replace(QLatin1Char('\\'), QLatin1Char('/')));
            QVERIFY(test_util::write_file(file.fileName(), "x\n"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(
                file.setFileTime(QDateTime::fromMSecsSinceEpoch(entry.modified_ms), QFileDevice::FileModificationTime));
        }
        // Built like a scanned item: checkable, unticked, entry path in UserRole, and kept in
        // chars_items or stages_items as well as in the list.
        auto* item = new QListWidgetItem(entry.display_text);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, entry.entry_path);
        list->addItem(item);
        (list == app->chars_list ? app->chars_items : app->stages_items).append(item);
    }

    explicit Fixture(const QList<Entry>& chars, const QList<Entry>& stages = {})
    {
        // A settings file without the Folder section: no start-up scan, the entries come from add().
        test_util::set_config_ini("[Other]\r\n");
        app = std::make_unique<FileEditorApp>();
        // Stands in for the scan's folder setting; the entry paths are under this folder.
        app->folder_label->setText(dir.path());
        for (const Entry& entry : chars)
            add(app->chars_list, entry);
        for (const Entry& entry : stages)
            add(app->stages_list, entry);
    }
};

// All rows in order, hidden ones included.
QStringList entry_paths(const QListWidget* list)
{
    QStringList paths;
    for (int row = 0; row < list->count(); ++row)
        paths << list->item(row)->data(Qt::UserRole).toString();
    return paths;
}

const qint64 base_ms = Q_INT64_C(1600000000000);

// Equal keys under every criterion: b\x.def and B\X.def share a lowercased name, a\*.def and b\*.def their folders,
// and x.def and w.def were modified within the same second (900 ms apart, in opposite order). The time texts claim
// the opposite of the files' order. Two files are missing.
const QList<Entry> sort_entries = {
    {"chars\\b\\x.def", "b\\x.def (Last Modified: 2015-01-01 00:00)", base_ms + 100900},
    {"chars\\a\\y.def", "a\\y.def (Last Modified: 2000-01-01 00:00)", base_ms + 200000},
    {"chars\\b\\w.def", "B\\X.def (Last Modified: 2015-01-01 00:00)", base_ms + 100000},
    {"chars\\a\\z.def", "a\\z.def (Last Modified: 2030-01-01 00:00)", base_ms},
    {"chars\\c\\gone.def", "c\\gone.def (Last Modified: 2015-01-01 00:00)", 0},
    {"chars\\a\\gone.def", "a\\gone.def (Last Modified: 2015-01-01 00:00)", 0},
};

// Turns indexes into sort_entries into entry paths, so an expected order reads as a list like {5,
// 1, 3, 0, 2, 4}.
QStringList sort_entry_paths(std::initializer_list<int> order)
{
    QStringList paths;
    for (int index : order)
        paths << sort_entries.at(index).entry_path;
    return paths;
}

} // namespace

class TestSort : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { test_util::remove_config_ini(); }
    void split_display_text_data();
    void split_display_text();
    void compare_code_points_data();
    void compare_code_points();
    void orders_and_rebuilds_data();
    void orders_and_rebuilds();
    void name_sort_goes_by_code_point();
    void empty_list_stays_empty();
};

void TestSort::split_display_text_data()
{
    QTest::addColumn<QString>("display_text");
    QTest::addColumn<QString>("display_path");
    QTest::addColumn<QString>("time_text");
    QTest::addColumn<QString>("rebuilt");

    QTest::newRow("scan form") << QStringLiteral("knight\\knight.def (Last Modified: 14.12.24 16:58)")
                               << QStringLiteral("knight\\knight.def") << QStringLiteral("14.12.24 16:58")
                               << QStringLiteral("knight\\knight.def (Last Modified: 14.12.24 16:58)");
    QTest::newRow("marker inside the display path")
        << QStringLiteral("a (Last Modified: b)\\c.def (Last Modified: 1/2/24 9:05 PM)")
        << QStringLiteral("a (Last Modified: b)\\c.def") << QStringLiteral("1/2/24 9:05 PM")
        << QStringLiteral("a (Last Modified: b)\\c.def (Last Modified: 1/2/24 9:05 PM)");
    // All closing parentheses at the end are stripped, and join puts back exactly one.
    QTest::newRow("every trailing parenthesis goes")
        << QStringLiteral("x.def (Last Modified: t)))") << QStringLiteral("x.def") << QStringLiteral("t")
        << QStringLiteral("x.def (Last Modified: t)");
    // The marker is matched case-sensitively: "modified" in lower case leaves the text whole, with
    // an empty time text.
    QTest::newRow("no marker") << QStringLiteral("x.def (Last modified: t)")
                               << QStringLiteral("x.def (Last modified: t)") << QString()
                               << QStringLiteral("x.def (Last modified: t)");
    // An empty time text joins back to the path alone, without the marker.
    QTest::newRow("empty time text") << QStringLiteral("x.def (Last Modified: )") << QStringLiteral("x.def")
                                     << QString() << QStringLiteral("x.def");
}

void TestSort::split_display_text()
{
    QFETCH(QString, display_text);
    QFETCH(QString, display_path);
    QFETCH(QString, time_text);
    QFETCH(QString, rebuilt);

    const DisplayTextParts parts = ::split_display_text(display_text);
    QCOMPARE(parts.display_path, display_path);
    QCOMPARE(parts.time_text, time_text);
    QCOMPARE(join_display_text(parts.display_path, parts.time_text), rebuilt);
}

void TestSort::compare_code_points_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("sign");

    QTest::newRow("equal") << QStringLiteral("a\\b.def") << QStringLiteral("a\\b.def") << 0;
    QTest::newRow("prefix first") << QStringLiteral("knight") << QStringLiteral("knight2") << -1;
    // Digits compare as characters: '1' is below '2', so "knight10" comes first.
    QTest::newRow("digits are not numbers") << QStringLiteral("knight10") << QStringLiteral("knight2") << -1;
    QTest::newRow("no collation") << QStringLiteral("Z") << QStringLiteral("a") << -1;
    // By UTF-16 units U+10000 would come first, since its surrogates are below 0xE000; by code
    // point U+E000 is smaller.
    QTest::newRow("BMP private use before astral") << QStringLiteral("\uE000") << QStringLiteral("\U00010000") << -1;
    QTest::newRow("fullwidth z before script A") << QStringLiteral("\uFF5A") << QStringLiteral("\U0001D49C") << -1;
    QTest::newRow("astral against astral") << QStringLiteral("\U0001D49D") << QStringLiteral("\U0001D49C") << 1;
}

void TestSort::compare_code_points()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, sign);

    // Reduces any result to -1, 0 or 1; each row is checked both ways, so the comparison must also
    // be antisymmetric.
    const auto sign_of = [](int value) { return (value > 0) - (value < 0); };
    QCOMPARE(sign_of(::compare_code_points(left, right)), sign);
    QCOMPARE(sign_of(::compare_code_points(right, left)), -sign);
}

void TestSort::orders_and_rebuilds_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("order");

    // Names compare lowercased: b\\x.def and B\\X.def tie and keep their list order 0, 2 in both
    // directions.
    QTest::newRow("name") << "chars_sort_name_btn" << sort_entry_paths({5, 1, 3, 0, 2, 4});
    QTest::newRow("name reverse") << "chars_sort_name_reverse_btn" << sort_entry_paths({4, 0, 2, 3, 1, 5});
    // Only the folder is compared, so within a folder entries keep list order, e.g. a gives 1, 3,
    // 5 either way.
    QTest::newRow("folder") << "chars_sort_folder_btn" << sort_entry_paths({1, 3, 5, 0, 2, 4});
    QTest::newRow("folder reverse") << "chars_sort_folder_reverse_btn" << sort_entry_paths({4, 0, 2, 1, 3, 5});
    // Missing files come last in both directions.
    QTest::newRow("date") << "chars_sort_date_btn" << sort_entry_paths({3, 0, 2, 1, 4, 5});
    QTest::newRow("date reverse") << "chars_sort_date_reverse_btn" << sort_entry_paths({1, 0, 2, 3, 4, 5});
}

// Each button orders its own tab stably, carries text, tick and entry path over, and leaves no filter, selection
// or current entry behind; the other tab is not touched.
void TestSort::orders_and_rebuilds()
{
    QFETCH(QString, button);
    QFETCH(QStringList, order);

    Fixture fixture(sort_entries, {{"stages\\forest.def", "forest.def (Last Modified: t)", base_ms},
                                   {"stages\\cave.def", "cave.def (Last Modified: t)", base_ms}});
    FileEditorApp& app = *fixture.app;
    QListWidget* list = app.chars_list;
    // Rows match sort_entries indexes here, so entries 1 and 4 are ticked and entry 3 is hidden.
    list->item(1)->setCheckState(Qt::Checked);
    list->item(4)->setCheckState(Qt::Checked);
    list->item(3)->setHidden(true);
    list->setCurrentRow(2);
    QVERIFY(!list->selectedItems().isEmpty());
    // No entry path or file holds this text, so the chars entries are filtered out before the
    // sort.
    app.chars_search->setText(QStringLiteral("filter text"));
    app.stages_list->item(0)->setHidden(true);
    app.stages_list->setCurrentRow(1);
    const QList<QListWidgetItem*> stages_before = app.stages_items;

    app.findChild<QPushButton*>(button)->click();

    QCOMPARE(entry_paths(list), order);
    QCOMPARE(list->count(), app.chars_items.size());
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        QCOMPARE(app.chars_items.at(row), item);
        // Looks an item up by entry path so its text and tick can be checked against the entry it
        // came from, wherever it moved.
        const int index = sort_entry_paths({0, 1, 2, 3, 4, 5}).indexOf(item->data(Qt::UserRole).toString());
        QCOMPARE(item->text(), sort_entries.at(index).display_text);
        QCOMPARE(item->checkState(), index == 1 || index == 4 ? Qt::Checked : Qt::Unchecked);
        QVERIFY(item->flags() & Qt::ItemIsUserCheckable);
        QVERIFY(!item->isHidden());
    }
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->currentItem(), nullptr);
    QCOMPARE(app.chars_search->text(), QStringLiteral("filter text"));

    // The same item pointers in the same order show the stages tab was not rebuilt.
    QCOMPARE(app.stages_items, stages_before);
    QCOMPARE(entry_paths(app.stages_list), (QStringList{"stages\\forest.def", "stages\\cave.def"}));
    QVERIFY(app.stages_list->item(0)->isHidden());
    QCOMPARE(app.stages_list->currentRow(), 1);
}

// QString's own comparison would put U+1D49C (a surrogate pair) before U+FF5A.
void TestSort::name_sort_goes_by_code_point()
{
    Fixture fixture({
        {"chars\\s.def", "\U0001D49C.def (Last Modified: t)", base_ms},
        {"chars\\f.def", "\uFF5A.def (Last Modified: t)", base_ms},
        {"chars\\k2.def", "knight2.def (Last Modified: t)", base_ms},
        {"chars\\k10.def", "Knight10.def (Last Modified: t)", base_ms},
        {"chars\\m.def", "a (Last Modified: z).def (Last Modified: t)", base_ms},
    });
    // Expected: "a (Last Modified: z).def" first, then Knight10 before knight2 once lowered, and
    // U+FF5A before U+1D49C by code point.
    fixture.app->chars_sort_name_btn->click();
    QCOMPARE(entry_paths(fixture.app->chars_list),
             (QStringList{"chars\\m.def", "chars\\k10.def", "chars\\k2.def", "chars\\f.def", "chars\\s.def"}));
    // Only the last marker is split off, so the text with a marker inside its path comes back
    // unchanged.
    QCOMPARE(fixture.app->chars_list->item(0)->text(), QStringLiteral("a (Last Modified: z).def (Last Modified: t)"));
}

void TestSort::empty_list_stays_empty()
{
    Fixture fixture({}, {{"stages\\cave.def", "cave.def (Last Modified: t)", base_ms}});
    // Clicks every chars sort button on an empty list; none may add items or touch the stages tab.
    for (QPushButton* button : fixture.app->chars_tab->findChildren<QPushButton*>()) {
        if (button->objectName().startsWith(QLatin1String("chars_sort_")))
            button->click();
    }
    QCOMPARE(fixture.app->chars_list->count(), 0);
    QVERIFY(fixture.app->chars_items.isEmpty());
    QCOMPARE(fixture.app->stages_list->count(), 1);
}

QTEST_MAIN(TestSort)
#include "tst_sort.moc"
