#include "app/file_editor_app.h"
#include "test_util.h"

#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QWindow>

namespace {

// A game folder with three character files and three stage files, scanned by a shown window. Tests read the order
// of the entries from the lists, never from the folder listing.
struct ScannedGame
{
    ScannedGame()
    {
        for (const char* name : {"chars/alpha/alpha.def", "chars/beta/beta.def", "chars/gamma/gamma.def"})
            write(name, "[Info]\r\ndisplayname = \"<b>" + QByteArray(name) + "</b>\"\r\n");
        for (const char* name : {"stages/one.def", "stages/two.def", "stages/three.def"})
            write(name, "[Info]\nname = stage\n");
        test_util::set_game_folder(dir.path());
        app.reset(new FileEditorApp);
        app->show();
    }

    void write(const QString& relative, const QByteArray& bytes)
    {
        QVERIFY(test_util::write_file(dir.filePath(relative), bytes));
    }

    QStringList entry_paths(QListWidget* list) const
    {
        QStringList paths;
        for (int row = 0; row < list->count(); ++row)
            paths << list->item(row)->data(Qt::UserRole).toString();
        return paths;
    }

    QString file_path(QListWidgetItem* item) const
    {
        return dir.filePath(item->data(Qt::UserRole).toString().replace(QLatin1Char('\\'), QLatin1Char('/')));
    }

    QTemporaryDir dir;
    std::unique_ptr<FileEditorApp> app;
};

// A double-click as the platform delivers it: press, release, press, release, the second press turned into the
// double-click by Qt. The widget overload of QTest::mouseDClick would send the double-click event alone.
void double_click(QListWidget* list, int row)
{
    QWindow* window = list->window()->windowHandle();
    const QPoint center = list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(center));
}

QString lines(const QStringList& paths)
{
    QString text;
    for (const QString& path : paths)
        text += path + QLatin1Char('\n');
    return text;
}

// Puts `text` into the editor pane and selects `selected`, which it holds once.
void set_editor(QPlainTextEdit* editor, const QString& text, const QString& selected = QString())
{
    editor->setPlainText(text);
    QTextCursor cursor = editor->textCursor();
    if (selected.isEmpty()) {
        cursor.movePosition(QTextCursor::End);
    } else {
        const int start = text.indexOf(selected);
        cursor.setPosition(start);
        cursor.setPosition(start + selected.size(), QTextCursor::KeepAnchor);
    }
    editor->setTextCursor(cursor);
}

// Rests the pointer on `list`'s entry at `row`, or below the last entry when `row` is -1.
void hover(QListWidget* list, int row)
{
    const QPoint at = row < 0 ? QPoint(5, list->visualItemRect(list->item(list->count() - 1)).bottom() + 5)
                              : list->visualItemRect(list->item(row)).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
}


} // namespace

class TestEntries : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { test_util::remove_config_ini(); }
    void double_clicks_preview_and_insert_in_order();
    void preview_keeps_pane_when_file_cannot_be_shown();
    void select_all_replaces_selection_and_undoes_line_by_line();
    void hidden_ticked_entries_count_for_copy_selected_only();
    void insertion_keeps_lines_whole_data();
    void insertion_keeps_lines_whole();
    void random_select_inserts_the_keyword();
    void tool_tip_is_the_whole_entry_path();
};

// A double-click delivers a click first, so the entry is previewed and then its path goes in; a second
// double-click puts its line right after the first, also when its file is gone.
void TestEntries::double_clicks_preview_and_insert_in_order()
{
    ScannedGame game;
    QListWidget* list = game.app->chars_list;
    QCOMPARE(list->count(), 3);
    QVERIFY(QTest::qWaitForWindowExposed(game.app.get()));
    const QStringList paths = game.entry_paths(list);

    double_click(list, 0);
    const QString first_file = QString::fromUtf8(test_util::read_file(game.file_path(list->item(0))));
    QCOMPARE(game.app->chars_file_content->toPlainText(), QString(first_file).replace(QLatin1String("\r\n"), "\n"));
    QVERIFY(game.app->chars_file_content->toPlainText().contains(QLatin1String("<b>")));
    QCOMPARE(game.app->text_editor->toPlainText(), lines({paths[0]}));

    QVERIFY(QFile::remove(game.file_path(list->item(2))));
    double_click(list, 2);
    QVERIFY(game.app->chars_file_content->toPlainText().contains(QLatin1String("<b>")));
    QCOMPARE(game.app->text_editor->toPlainText(), lines({paths[0], paths[2]}));
    QVERIFY(!game.app->text_editor->hasFocus());
}

// A file gone since the scan, or a folder in its place, leaves the pane with what it showed; text typed into the
// pane is simply replaced by the next preview.
void TestEntries::preview_keeps_pane_when_file_cannot_be_shown()
{
    ScannedGame game;
    QListWidget* list = game.app->stages_list;
    QCOMPARE(list->count(), 3);
    QVERIFY(QTest::qWaitForWindowExposed(game.app.get()));
    game.app->tab_widget->setCurrentIndex(1);
    QVERIFY(QFile::remove(game.file_path(list->item(1))));
    QVERIFY(QFile::remove(game.file_path(list->item(2))));
    QVERIFY(QDir().mkdir(game.file_path(list->item(2))));

    game.app->stages_file_content->setPlainText(QStringLiteral("typed"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
    QCOMPARE(game.app->stages_file_content->toPlainText(), QStringLiteral("[Info]\nname = stage\n"));
    for (int row : {1, 2}) {
        game.app->stages_file_content->setPlainText(QStringLiteral("kept"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
        QCOMPARE(game.app->stages_file_content->toPlainText(), QStringLiteral("kept"));
    }
    QVERIFY(game.app->text_editor->toPlainText().isEmpty());
}

void TestEntries::select_all_replaces_selection_and_undoes_line_by_line()
{
    ScannedGame game;
    QListWidget* list = game.app->chars_list;
    const QStringList paths = game.entry_paths(list);
    QCOMPARE(paths.size(), 3);
    const QString head = QStringLiteral("[Characters]\n");
    const QString tail = QStringLiteral("\n[ExtraStages]\n");
    set_editor(game.app->text_editor, head + QStringLiteral("old") + tail, QStringLiteral("old"));

    // Nothing shown, nothing inserted: the selection stays.
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setHidden(true);
    QTest::mouseClick(game.app->chars_select_all_btn, Qt::LeftButton);
    QCOMPARE(game.app->text_editor->toPlainText(), head + QStringLiteral("old") + tail);
    QCOMPARE(game.app->text_editor->textCursor().selectedText(), QStringLiteral("old"));

    list->item(0)->setHidden(false);
    list->item(2)->setHidden(false);
    QTest::mouseClick(game.app->chars_select_all_btn, Qt::LeftButton);
    QCOMPARE(game.app->text_editor->toPlainText(), head + lines({paths[0], paths[2]}) + tail);
    for (int row = 0; row < list->count(); ++row)
        QCOMPARE(list->item(row)->checkState(), Qt::Unchecked);

    QTest::mouseClick(game.app->undo_btn, Qt::LeftButton);
    QCOMPARE(game.app->text_editor->toPlainText(), head + lines({paths[0]}) + tail);
    QTest::mouseClick(game.app->undo_btn, Qt::LeftButton);
    QCOMPARE(game.app->text_editor->toPlainText(), head + QStringLiteral("old") + tail);
}

// "Copy Selected" walks the entry sequence for ticks, hidden or not; "Select All" walks the rows it shows.
void TestEntries::hidden_ticked_entries_count_for_copy_selected_only()
{
    ScannedGame game;
    QListWidget* list = game.app->stages_list;
    const QStringList paths = game.entry_paths(list);
    QCOMPARE(paths.size(), 3);

    QTest::mouseClick(game.app->stages_copy_selected_btn, Qt::LeftButton);
    QVERIFY(game.app->text_editor->toPlainText().isEmpty());

    list->item(0)->setCheckState(Qt::Checked);
    list->item(2)->setCheckState(Qt::Checked);
    list->item(0)->setHidden(true);
    list->setCurrentRow(1);
    QTest::mouseClick(game.app->stages_copy_selected_btn, Qt::LeftButton);
    QCOMPARE(game.app->text_editor->toPlainText(), lines({paths[0], paths[2]}));

    set_editor(game.app->text_editor, QString());
    QTest::mouseClick(game.app->stages_select_all_btn, Qt::LeftButton);
    QCOMPARE(game.app->text_editor->toPlainText(), lines({paths[1], paths[2]}));
}

// The texts mark the editor pane's cursor with "|" and a selection with "[" and "]"; X and Y stand for the two
// entry paths inserted.
void TestEntries::insertion_keeps_lines_whole_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty pane") << "|"
                                << "X\nY\n|";
    QTest::newRow("start of a line") << "kim\n|ryu\n"
                                     << "kim\nX\nY\n|ryu\n";
    QTest::newRow("inside a line") << "ki|m\nryu\n"
                                   << "kim\nX\nY\n|ryu\n";
    QTest::newRow("end of a line") << "kim|\nryu"
                                   << "kim\nX\nY\n|ryu";
    QTest::newRow("end of the last line, no break") << "kim, stages/x.def|"
                                                    << "kim, stages/x.def\nX\nY\n|";
    QTest::newRow("inside the last line, no break") << "k|im"
                                                    << "kim\nX\nY\n|";
    QTest::newRow("selection inside a line") << "k[i]m\nryu"
                                             << "km\nX\nY\n|ryu";
    QTest::newRow("selection of whole lines") << "kim\n[ryu\n]ken\n"
                                              << "kim\nX\nY\n|ken\n";
    QTest::newRow("selection from inside a line to the next") << "k[im\nr]yu\n"
                                                              << "kyu\nX\nY\n|";
    QTest::newRow("selection to the end") << "kim\n[ryu]"
                                          << "kim\nX\nY\n|";
}

// Inserted entry paths are always lines of their own, whatever the cursor cuts; the pane's cursor then stands behind
// them, and Undo takes them back one by one, the first with what it took the place of.
void TestEntries::insertion_keeps_lines_whole()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    ScannedGame game;
    QPlainTextEdit* editor = game.app->text_editor;
    const QStringList paths = game.entry_paths(game.app->chars_list);
    game.app->chars_list->item(0)->setCheckState(Qt::Checked);
    game.app->chars_list->item(2)->setCheckState(Qt::Checked);

    const int anchor = before.indexOf(QLatin1Char('['));
    QString text = before;
    text.remove(QLatin1Char('|')).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    editor->setPlainText(text);
    QTextCursor cursor = editor->textCursor();
    if (anchor >= 0) {
        cursor.setPosition(anchor);
        cursor.setPosition(before.indexOf(QLatin1Char(']')) - 1, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(before.indexOf(QLatin1Char('|')));
    }
    editor->setTextCursor(cursor);

    QTest::mouseClick(game.app->chars_copy_selected_btn, Qt::LeftButton);
    QString expected = after;
    expected.replace(QLatin1Char('X'), paths[0]).replace(QLatin1Char('Y'), paths[2]);
    const int cursor_at = expected.indexOf(QLatin1Char('|'));
    expected.remove(QLatin1Char('|'));
    QCOMPARE(editor->toPlainText(), expected);
    QCOMPARE(editor->textCursor().position(), cursor_at);
    QVERIFY(!editor->textCursor().hasSelection());

    // A second insertion follows the first.
    QTest::mouseClick(game.app->chars_random_select_btn, Qt::LeftButton);
    QCOMPARE(editor->toPlainText(),
             expected.left(cursor_at) + QStringLiteral("randomselect\n") + expected.mid(cursor_at));

    editor->undo();
    QCOMPARE(editor->toPlainText(), expected);
    editor->undo();
    QCOMPARE(editor->toPlainText(), expected.left(cursor_at - paths[2].size() - 1) + expected.mid(cursor_at));
    editor->undo();
    QCOMPARE(editor->toPlainText(), text);
}

// Both tabs put in the game's own word for a random pick, which the roster reading takes as such.
void TestEntries::random_select_inserts_the_keyword()
{
    ScannedGame game;
    QTest::mouseClick(game.app->chars_random_select_btn, Qt::LeftButton);
    QTest::mouseClick(game.app->stages_random_select_btn, Qt::LeftButton);
    QCOMPARE(game.app->text_editor->toPlainText(), QStringLiteral("randomselect\nrandomselect\n"));
}

// The display text shortens long paths; the tool tip shows the entry path whole and as written, for the entry under
// the pointer after a rescan and a sort as well.
void TestEntries::tool_tip_is_the_whole_entry_path()
{
    ScannedGame game;
    QVERIFY(QTest::qWaitForWindowExposed(game.app.get()));
#ifdef Q_OS_WIN
    // As long as the other name, so that the shortened display text leaves out the date.
    const QString name = QStringLiteral("R&amp;D - the team's picks");
#else
    const QString name = QStringLiteral("<b>Boss</b> <img src=pipe>");
#endif
    const QString deep = QStringLiteral("chars/pack2/backup/19-04-2018/") + name + QStringLiteral("/boss.def");
    game.write(deep, "displayname = boss\r\n");
    game.app->reload_files();
    QListWidget* list = game.app->chars_list;
    QCOMPARE(list->count(), 4);
    const QString deep_path = QString(deep).replace(QLatin1Char('/'), QLatin1Char('\\'));
    QVERIFY(game.entry_paths(list).contains(deep_path));

    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < list->count(); ++row) {
            hover(list, row);
            QTRY_COMPARE(test_util::shown_tool_tip(), game.entry_paths(list).at(row));
        }
        QTest::mouseClick(game.app->chars_sort_name_reverse_btn, Qt::LeftButton);
    }
    QVERIFY(!list->item(game.entry_paths(list).indexOf(deep_path))->text().contains(QLatin1String("19-04-2018")));

    hover(list, -1);
    QTRY_VERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(TestEntries)
#include "tst_entries.moc"
