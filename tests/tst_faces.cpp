/*
 * Tests the character tab's portrait preview and its face grid through a real window built over a
 * temporary game folder. The helpers build sprite archives and .def texts. FaceGame writes each
 * character into chars/<name>/, then builds the window and finds the list, portrait, caption and
 * grid button by object name. Each test clicks entries or toggles the grid. It then waits with
 * QTRY_* for portraits that the loader delivers later, and compares at once where a result must
 * arrive with the click itself. config.ini is removed before each test, so the grid setting always
 * starts off.
 */
#include "app/file_editor_app.h"
#include "portrait/portrait_loader.h"
#include "sprite_archive_writer.h"
#include "test_util.h"

#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace sprite_archive_writer;

namespace {

// An archive with the conventional portraits, large and small, of the sizes given (none where a size is empty),
// among other sprites.
QByteArray portrait_archive(QSize large, QSize small = QSize(20, 24))
{
    // The 8×8 sprite at {0, 0} is always present, so even the "no portrait" archive is a valid,
    // non-empty file.
    QVector<Sprite> sprites = {make_sprite({0, 0}, 8, 8, 2)};
    // The small portrait goes to {9000, 0} and the large one to {9000, 1}. An empty size leaves
    // that sprite out, which is how the no-portrait row builds an archive with neither.
    if (!small.isEmpty())
        sprites << make_sprite({9000, 0}, small.width(), small.height(), 2);
    if (!large.isEmpty())
        sprites << make_sprite({9000, 1}, large.width(), large.height(), 4);
    return write_v2(sprites, {{test_colours(1), -1}});
}

// An empty `sprite` leaves out the whole [Files] section. The entry is still listed but names no
// archive.
QByteArray definition(const QByteArray& info, const QByteArray& sprite = "face.spr")
{
    // The scan lists only files that mention displayname.
    QByteArray text = "; displayname\r\n[Info]\r\n" + info + "\r\n";
    // The sprite path is written as given, so a test can name a missing file or one with markup in
    // its name.
    if (!sprite.isEmpty())
        text += "[Files]\r\ncmd = x.cmd\r\nsprite = " + sprite + "\r\n";
    return text;
}

// A game folder of characters, each in a folder of its own, scanned by a shown window.
struct FaceGame
{
    // Call this before start(), because start() sets the game folder and builds the window that
    // lists the characters. A null `archive` writes no face.spr; the "file missing" case relies on
    // this.
    void character(const QString& name, const QByteArray& def, const QByteArray& archive = QByteArray())
    {
        QVERIFY(test_util::write_file(dir.filePath("chars/" + name + "/" + name + ".def"), def));
        if (!archive.isNull())
            QVERIFY(test_util::write_file(dir.filePath("chars/" + name + "/face.spr"), archive));
    }

    void start()
    {
        // The folder must be set before the window is constructed.
        test_util::set_game_folder(dir.path());
        app.reset(new FileEditorApp);
        app->show();
        list = app->findChild<QListWidget*>("chars_list");
        portrait = app->findChild<QLabel*>("chars_portrait");
        caption = app->findChild<QLabel*>("chars_portrait_caption");
        faces_btn = app->findChild<QPushButton*>("chars_faces_btn");
        // Object names are the only link to the widgets. A renamed widget fails here rather than
        // crashing later.
        QVERIFY(list && portrait && caption && faces_btn);
    }

    // The list keeps each entry's relative path, with backslashes, under Qt::UserRole; "kim"
    // matches "chars\kim\kim.def". Returns -1 when there is no such entry.
    int row_of(const QString& name) const
    {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toString() == "chars\\" + name + "\\" + name + ".def")
                return row;
        }
        return -1;
    }

    void click(const QString& name)
    {
        const int row = row_of(name);
        QVERIFY(row >= 0);
        // Scrolling first keeps the item's rectangle inside the viewport, so the click lands on it
        // even in a grid longer than the window.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
    }

    // An empty size means no pixmap is shown; no_portrait relies on this.
    QSize shown_size() const { return portrait->pixmap(Qt::ReturnByValue).size(); }

    QStringList texts() const
    {
        QStringList result;
        for (int row = 0; row < list->count(); ++row)
            result << list->item(row)->text();
        return result;
    }

    QTemporaryDir dir;
    std::unique_ptr<FileEditorApp> app;
    QListWidget* list = nullptr;
    QLabel* portrait = nullptr;
    QLabel* caption = nullptr;
    QPushButton* faces_btn = nullptr;
};

// What a list view's look and behaviour consist of, to tell the list after the grid from the list before it.
QVariantList view_state(QListWidget* list)
{
    // Covers layout, drag settings and the first item's geometry. A grid toggled off must restore
    // every one of these, not just the view mode.
    return {int(list->viewMode()),
            int(list->movement()),
            int(list->flow()),
            list->isWrapping(),
            int(list->resizeMode()),
            list->gridSize(),
            list->spacing(),
            int(list->dragDropMode()),
            list->dragEnabled(),
            list->viewport()->acceptDrops(),
            list->uniformItemSizes(),
            list->isSelectionRectVisible(),
            list->iconSize(),
            list->visualItemRect(list->item(0)),
            list->sizeHintForIndex(list->model()->index(0, 0))};
}

} // namespace

class TestFaces : public QObject
{
    Q_OBJECT

private slots:
    void init() { test_util::remove_config_ini(); }
    void cleanupTestCase() { test_util::remove_config_ini(); }

    // Rows give an archive portrait size and the size expected on screen. Each fits a 160×160 box
    // keeping its aspect ratio and is never enlarged. For example, 400×100 scales by 160/400 to
    // 160×40, and 200×20 by the same factor to 160×16.
    void portrait_fits_its_box_data();
    void portrait_fits_its_box();
    void caption_data();
    void caption();
    void no_portrait_data();
    void no_portrait();
    void later_click_wins();
    void portraits_are_kept_until_reload();
    void grid_is_the_same_list();
    void grid_is_remembered_only_while_on();
    void closing_while_faces_load();
};

void TestFaces::portrait_fits_its_box_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("small") << QSize(40, 52) << QSize(40, 52);
    QTest::newRow("exactly 160") << QSize(160, 160) << QSize(160, 160);
    QTest::newRow("larger") << QSize(320, 320) << QSize(160, 160);
    QTest::newRow("wide") << QSize(400, 100) << QSize(160, 40);
    QTest::newRow("tall") << QSize(120, 480) << QSize(40, 160);
    QTest::newRow("wide, one side fits") << QSize(200, 20) << QSize(160, 16);
}

void TestFaces::portrait_fits_its_box()
{
    QFETCH(QSize, size);
    QFETCH(QSize, shown);
    FaceGame game;
    game.character("kim", definition("name = kim"), portrait_archive(size));
    game.start();
    game.click("kim");
    // The text preview does not wait for the portrait.
    QVERIFY(game.app->findChild<QTextEdit*>("chars_file_content")->toPlainText().contains("sprite = face.spr"));
    // The portrait comes from the loader later, so this waits for it.
    QTRY_COMPARE(game.shown_size(), shown);
    // A shown portrait clears any earlier "No portrait" text and its tool tip.
    QVERIFY(game.portrait->text().isEmpty());
    QVERIFY(game.portrait->toolTip().isEmpty());
}

void TestFaces::caption_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("caption");
    QTest::newRow("displayname") << QByteArray("name = kim\r\ndisplayname = \"Kim the Brave\"") << "Kim the Brave";
    QTest::newRow("name alone") << QByteArray("name = \"kim\"") << "kim";
    // An empty displayname counts as absent, so the name is used instead.
    QTest::newRow("empty displayname: the name") << QByteArray("displayname = \r\nname = kim") << "kim";
    // A comment after the value is cut off, and the quotes around the author are removed.
    QTest::newRow("author") << QByteArray("displayname = Kim the Brave ; comment\r\nauthor = \"Elec\"")
                            << "Kim the Brave\nby Elec";
    QTest::newRow("author alone") << QByteArray("author = Elec") << "by Elec";
    // Key names are matched without regard to case (AUTHOR). Markup is kept as literal characters,
    // which the PlainText check below makes sure are shown as typed.
    QTest::newRow("markup") << QByteArray("displayname = <b>Bold</b>\r\nAUTHOR = <img src=x>")
                            << "<b>Bold</b>\nby <img src=x>";
    // Only [Info] counts: keys under [Data] do not replace the name.
    QTest::newRow("other sections do not count")
        << QByteArray("name = kim\r\n[Data]\r\nauthor = nobody\r\ndisplayname = other") << "kim";
}

void TestFaces::caption()
{
    QFETCH(QByteArray, info);
    QFETCH(QString, caption);
    FaceGame game;
    game.character("kim", definition(info), portrait_archive(QSize(30, 30)));
    game.start();
    game.click("kim");
    // The caption comes with the preview, at once.
    QCOMPARE(game.caption->text(), caption);
    // Plain text, so a name like <b>Bold</b> or <img src=x> is never rendered as markup.
    QCOMPARE(game.caption->textFormat(), Qt::PlainText);
}

void TestFaces::no_portrait_data()
{
    // Each row gives the definition, the archive and a piece of text the tool tip must contain.
    QTest::addColumn<QByteArray>("def");
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("reason");
    const QByteArray info = "name = kim";
    QTest::newRow("no sprite in [Files]") << definition(info, "") << portrait_archive(QSize(30, 30)) << "[Files]";
    QTest::newRow("file missing") << definition(info, "gone.spr") << portrait_archive(QSize(30, 30)) << "gone.spr";
    QTest::newRow("no portrait sprite") << definition(info) << portrait_archive(QSize(), QSize()) << "9000";
    // Byte 15 is set to 7, and the row expects that number to be named in the tool tip.
    QByteArray broken = portrait_archive(QSize(30, 30));
    broken[15] = 7;
    QTest::newRow("unknown version") << definition(info) << broken << "7";
    QByteArray truncated = portrait_archive(QSize(30, 30));
    // 600 bytes cuts the archive short. The empty reason matches any tool tip, so this row checks
    // only the "No portrait" outcome.
    truncated.truncate(600);
    QTest::newRow("truncated") << definition(info) << truncated << "";
    // The tool tip must carry the file name HTML-escaped.
    QTest::newRow("markup in the name") << definition(info, "<b>x</b>.spr") << portrait_archive(QSize(30, 30))
                                        << "&lt;b&gt;x&lt;/b&gt;.spr";
}

void TestFaces::no_portrait()
{
    QFETCH(QByteArray, def);
    QFETCH(QByteArray, archive);
    QFETCH(QString, reason);
    FaceGame game;
    game.character("kim", def, archive);
    game.start();
    game.click("kim");
    QTRY_COMPARE(game.portrait->text(), QString("No portrait"));
    QVERIFY(game.shown_size().isEmpty());
    QVERIFY(game.portrait->toolTip().contains(reason));
    // Whatever the reason, it goes to the tool tip, escaped, and never into a dialog.
    QVERIFY(!game.portrait->toolTip().contains("<b>"));
    // More than 40 characters means the tool tip explains the failure, not just the bare reason.
    QVERIFY(game.portrait->toolTip().size() > 40);
    // No modal dialog may appear for a failed portrait.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestFaces::later_click_wins()
{
    FaceGame game;
    game.character("early", definition("name = early"), portrait_archive(QSize(30, 30)));
    game.character("late", definition("name = late"), portrait_archive(QSize(50, 50)));
    game.start();
    game.click("early");
    game.click("late");
    QTRY_COMPARE(game.shown_size(), QSize(50, 50));
    // The earlier entry's portrait coming in after the later one's is dropped.
    const QString early = game.dir.filePath("chars/early/early.def");
    // Waits until the loader holds the earlier entry's large portrait. The key is the absolute
    // definition path in native separators.
    QTRY_VERIFY(game.app->portrait_loader->large(QDir::toNativeSeparators(early)));
    // Re-emitting the signal stands in for a result that arrives after the later click. The view
    // must ignore it because its entry is no longer current.
    emit game.app->portrait_loader->large_loaded(QDir::toNativeSeparators(early));
    QCOMPARE(game.shown_size(), QSize(50, 50));
    QCOMPARE(game.caption->text(), QString("late"));
}

void TestFaces::portraits_are_kept_until_reload()
{
    FaceGame game;
    game.character("one", definition("name = one"), portrait_archive(QSize(30, 30)));
    game.character("two", definition("name = two"), portrait_archive(QSize(50, 50)));
    game.start();
    game.click("one");
    QTRY_COMPARE(game.shown_size(), QSize(30, 30));
    // The archive is deleted after its portrait was read, so a shown portrait now can only come
    // from the loader's store.
    QVERIFY(QFile::remove(game.dir.filePath("chars/one/face.spr")));
    game.click("two");
    QTRY_COMPARE(game.shown_size(), QSize(50, 50));
    // Kept: shown with the click, before any event comes from a worker.
    game.click("one");
    // QCOMPARE, not QTRY_COMPARE: the kept portrait must be shown during the click itself.
    QCOMPARE(game.shown_size(), QSize(30, 30));

    // A Reload reads the folder as it is now.
    QMetaObject::invokeMethod(game.app.get(), &FileEditorApp::reload_files);
    game.click("one");
    QTRY_COMPARE(game.portrait->text(), QString("No portrait"));
    QVERIFY(game.portrait->toolTip().contains("face.spr"));
}

void TestFaces::grid_is_the_same_list()
{
    FaceGame game;
    const char* names[] = {"delta", "alpha", "charlie", "bravo"};
    for (const char* name : names)
        game.character(name, definition("displayname = Face of " + QByteArray(name)), portrait_archive(QSize(30, 30)));
    // Listed because definition() always writes "; displayname". It has no [Files] section, so it
    // has no face.
    game.character("faceless", definition("name = nobody", ""));
    game.start();
    // Sorted by name, as at the end of this test: the rows' size follows the first row.
    QTest::mouseClick(game.app->findChild<QPushButton*>("chars_sort_name_btn"), Qt::LeftButton);
    const QStringList texts = game.texts();
    // Snapshot of the plain list, compared at the end after the grid is turned off.
    const QVariantList list_state = view_state(game.list);

    QTest::mouseClick(game.faces_btn, Qt::LeftButton);
    QCOMPARE(game.list->viewMode(), QListView::IconMode);
    QCOMPARE(game.list->movement(), QListView::Static);
    QCOMPARE(game.list->dragDropMode(), QAbstractItemView::DragOnly);
    QVERIFY(game.list->dragEnabled());
    QCOMPARE(game.texts(), texts);
    // A regular grid: every cell the same size, several in a row.
    const QRect first = game.list->visualItemRect(game.list->item(0));
    const QRect second = game.list->visualItemRect(game.list->item(1));
    // Equal sizes and equal tops for rows 0 and 1 show a grid with at least two cells per line.
    QCOMPARE(first.size(), second.size());
    QCOMPARE(first.top(), second.top());
    // The faces on screen are read; the others come as they are scrolled to. (Which others a platform paints on
    // the way, while the grid's layout settles, is its own affair.)
    int on_screen = 0;
    for (int row = 0; row < game.list->count(); ++row)
        on_screen += game.list->viewport()->rect().intersects(game.list->visualItemRect(game.list->item(row)));
    QVERIFY(on_screen > 0);
    QTRY_VERIFY(game.app->portrait_loader->faces_kept() >= on_screen);
    game.list->scrollToBottom();
    // Each with its display name; the faceless one keeps the placeholder.
    QTRY_COMPARE(game.app->portrait_loader->faces_kept(), 5);
    const QString alpha = "chars\\alpha\\alpha.def";
    const LoadedPortrait* face = game.app->portrait_loader->face(alpha);
    QVERIFY(face);
    QCOMPARE(face->image.size(), QSize(20, 24));
    QCOMPARE(face->display_name, QString("Face of alpha"));
    const QString faceless = "chars\\faceless\\faceless.def";
    face = game.app->portrait_loader->face(faceless);
    // The faceless entry is kept with a null image, so the grid draws its placeholder.
    QVERIFY(face && face->image.isNull());

    // Ticks, the keyboard, the preview, search and sort work on the grid as on the list.
    game.click("bravo");
    QTRY_COMPARE(game.shown_size(), QSize(30, 30));
    // Space ticks the current entry, as it does in the list.
    QTest::keyClick(game.list, Qt::Key_Space);
    QCOMPARE(game.list->item(game.row_of("bravo"))->checkState(), Qt::Checked);
    QTest::keyClicks(game.app->findChild<QLineEdit*>("chars_search"), "alpha");
    QVERIFY(!game.list->item(game.row_of("alpha"))->isHidden());
    QVERIFY(game.list->item(game.row_of("delta"))->isHidden());
    QTest::mouseClick(game.app->findChild<QPushButton*>("chars_sort_name_reverse_btn"), Qt::LeftButton);
    // The reverse sort must give exactly the reversed order of the sorted list, and the tick must
    // survive it.
    QStringList reversed = texts;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(game.texts(), reversed);
    QCOMPARE(game.list->item(game.row_of("bravo"))->checkState(), Qt::Checked);
    QCOMPARE(game.list->viewMode(), QListView::IconMode);

    game.app->findChild<QLineEdit*>("chars_search")->clear();
    QTest::mouseClick(game.app->findChild<QPushButton*>("chars_sort_name_btn"), Qt::LeftButton);
    // The grid was on, so three clicks end with it off: off, on, off. This also checks that
    // toggling repeatedly leaves no leftovers in the restored view state.
    QTest::mouseClick(game.faces_btn, Qt::LeftButton);
    QTest::mouseClick(game.faces_btn, Qt::LeftButton);
    QTest::mouseClick(game.faces_btn, Qt::LeftButton);
    QCOMPARE(game.texts(), texts);
    QCOMPARE(game.list->item(game.row_of("bravo"))->checkState(), Qt::Checked);
    QCOMPARE(view_state(game.list), list_state);
}

void TestFaces::grid_is_remembered_only_while_on()
{
    FaceGame game;
    game.character("kim", definition("name = kim"), portrait_archive(QSize(30, 30)));
    game.start();
    const QByteArray before = test_util::read_file(test_util::config_ini_path());
    QTest::mouseClick(game.faces_btn, Qt::LeftButton);
    const QByteArray on = test_util::read_file(test_util::config_ini_path());
    // Turning the grid on appends exactly a [Faces] section with grid = 1, leaving the rest of
    // config.ini byte for byte.
    QCOMPARE(on, before + "[Faces]\r\ngrid = 1\r\n\r\n");

    // A window started with the key set shows the grid, and leaves config.ini as it is.
    game.app.reset(new FileEditorApp);
    auto* list = game.app->findChild<QListWidget*>("chars_list");
    QCOMPARE(list->viewMode(), QListView::IconMode);
    QVERIFY(game.app->findChild<QPushButton*>("chars_faces_btn")->isChecked());
    QCOMPARE(test_util::read_file(test_util::config_ini_path()), on);

    QTest::mouseClick(game.app->findChild<QPushButton*>("chars_faces_btn"), Qt::LeftButton);
    QCOMPARE(list->viewMode(), QListView::ListMode);
    // Turning the grid off removes the section again, restoring the file as it was before.
    QCOMPARE(test_util::read_file(test_util::config_ini_path()), before);
}

// The window goes while faces are still being read: the reads end without reaching it (the sanitizers tell).
void TestFaces::closing_while_faces_load()
{
    FaceGame game;
    // 150 characters with 200×200 portraits keep the loader busy, so work is still pending when
    // the window goes.
    for (int i = 0; i < 150; ++i)
        game.character(QString("c%1").arg(i), definition("name = c"), portrait_archive(QSize(200, 200)));
    game.start();
    QTest::mouseClick(game.faces_btn, Qt::LeftButton);
    game.click("c0");
    // Lets the grid ask for faces before the window is destroyed.
    QCoreApplication::processEvents();
    game.app.reset();
    // Delivers any results already queued for the destroyed window. The test passes if nothing
    // crashes.
    QCoreApplication::processEvents();
}

QTEST_MAIN(TestFaces)
#include "tst_faces.moc"
