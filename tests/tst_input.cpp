#include "app/file_editor_app.h"
#include "test_util.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

namespace {

// A game folder with two character files, two stage files and data\select.def, scanned by a shown, active window.
struct Game
{
    Game()
    {
        for (const char* name : {"chars/alpha/alpha.def", "chars/beta/beta.def"})
            write(name, "[Info]\r\ndisplayname = \"" + QByteArray(name) + "\"\r\n");
        for (const char* name : {"stages/one.def", "stages/two.def"})
            write(name, "[StageInfo]\r\nname = \"" + QByteArray(name) + "\"\r\n");
        write("data/select.def", "[Characters]\r\nkfm\r\n");
        test_util::set_game_folder(dir.path());
        app.reset(new FileEditorApp);
        app->show();
        active = QTest::qWaitForWindowActive(app.get());
    }

    void write(const QString& relative, const QByteArray& bytes)
    {
        QVERIFY(test_util::write_file(dir.filePath(relative), bytes));
    }

    QString path(QListWidget* list, int row) const { return list->item(row)->data(Qt::UserRole).toString(); }

    // The file of `list`'s entry at `row` as the previews show it.
    QString preview_text(QListWidget* list, int row) const
    {
        const QString file = dir.filePath(path(list, row).replace(QLatin1Char('\\'), QLatin1Char('/')));
        return QString::fromUtf8(test_util::read_file(file)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }

    QTemporaryDir dir;
    std::unique_ptr<FileEditorApp> app;
    bool active = false;
};

// A click as the platform delivers it, through the window, so that the application sees the button held down.
void click(QListWidget* list, int row)
{
    QWindow* window = list->window()->windowHandle();
    const QPoint center = list->viewport()->mapToGlobal(list->visualItemRect(list->item(row)).center());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, window->mapFromGlobal(center));
}

} // namespace

class TestInput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { test_util::remove_config_ini(); }
    void window_shortcuts_data();
    void window_shortcuts();
    void enter_inserts_the_current_entry();
    void preview_follows_the_keyboard();
    void tab_leaves_the_previews();
};

void TestInput::window_shortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("tab");

    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+S in the editor pane") << int(Qt::Key_S) << ctrl << "text_editor" << 0;
    QTest::newRow("Ctrl+S in a list") << int(Qt::Key_S) << ctrl << "chars_list" << 0;
    QTest::newRow("Ctrl+O in a list") << int(Qt::Key_O) << ctrl << "stages_list" << 1;
    QTest::newRow("Ctrl+O in a search box") << int(Qt::Key_O) << ctrl << "chars_search" << 0;
    QTest::newRow("F5 in the editor pane") << int(Qt::Key_F5) << 0 << "text_editor" << 0;
    QTest::newRow("F5 in a preview") << int(Qt::Key_F5) << 0 << "stages_file_content" << 1;
    QTest::newRow("Ctrl+F in the editor pane, Stages shown") << int(Qt::Key_F) << ctrl << "text_editor" << 1;
    QTest::newRow("Ctrl+F in a list, Chars shown") << int(Qt::Key_F) << ctrl << "chars_list" << 0;
    QTest::newRow("Ctrl+F in the search box itself") << int(Qt::Key_F) << ctrl << "stages_search" << 1;
}

// Each shortcut runs its operation wherever the focus is in the window.
void TestInput::window_shortcuts()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QFETCH(int, tab);

    Game game;
    QVERIFY(game.active);
    FileEditorApp& app = *game.app;
    app.tab_widget->setCurrentIndex(tab);
    QLineEdit* search = tab == 0 ? app.chars_search : app.stages_search;
    search->setText(QStringLiteral("one"));
    auto* target = app.findChild<QWidget*>(focus);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);

    QString dialog_title;
    std::shared_ptr<bool> dialog;
    if (key == Qt::Key_S)
        dialog = test_util::answer_file_dialog(QString(), [&](QFileDialog* d) { dialog_title = d->windowTitle(); });
    if (key == Qt::Key_F5)
        game.write("chars/gamma/gamma.def", "displayname = gamma\r\n");
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    switch (key) {
    case Qt::Key_S:
        QTRY_VERIFY(*dialog);
        QCOMPARE(dialog_title, QStringLiteral("Save select.def"));
        break;
    case Qt::Key_O:
        QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("[Characters]\nkfm\n"));
        break;
    case Qt::Key_F5:
        QCOMPARE(app.chars_list->count(), 3);
        break;
    case Qt::Key_F:
        QCOMPARE(QApplication::focusWidget(), search);
        QCOMPARE(search->selectedText(), QStringLiteral("one"));
        break;
    }
}

// Return and the keypad's Enter insert the current entry's path once, from either list; a hidden current entry and
// Return elsewhere insert nothing.
void TestInput::enter_inserts_the_current_entry()
{
    Game game;
    QVERIFY(game.active);
    FileEditorApp& app = *game.app;
    app.chars_list->setCurrentRow(1);
    app.chars_list->setFocus();
    QTRY_VERIFY(app.chars_list->hasFocus());
    QTest::keyClick(app.chars_list, Qt::Key_Return);
    QTest::keyClick(app.chars_list, Qt::Key_Enter, Qt::KeypadModifier);
    const QString beta = game.path(app.chars_list, 1) + QLatin1Char('\n');
    QCOMPARE(app.text_editor->toPlainText(), beta + beta);

    app.tab_widget->setCurrentIndex(1);
    app.stages_list->setCurrentRow(0);
    app.stages_list->setFocus();
    QTRY_VERIFY(app.stages_list->hasFocus());
    QTest::keyClick(app.stages_list, Qt::Key_Return);
    QCOMPARE(app.text_editor->toPlainText(), beta + beta + game.path(app.stages_list, 0) + QLatin1Char('\n'));

    app.text_editor->clear();
    app.stages_list->item(0)->setHidden(true);
    QTest::keyClick(app.stages_list, Qt::Key_Return);
    app.stages_search->setFocus();
    QTRY_VERIFY(app.stages_search->hasFocus());
    QTest::keyClick(app.stages_search, Qt::Key_Return);
    QVERIFY(app.text_editor->toPlainText().isEmpty());
}

// Moving the current entry by keyboard previews it; a click previews once, on its release; a scan or a sort that
// takes the current entry away previews nothing.
void TestInput::preview_follows_the_keyboard()
{
    Game game;
    QVERIFY(game.active);
    FileEditorApp& app = *game.app;
    QListWidget* list = app.chars_list;
    QSignalSpy previews(app.chars_file_content, &QTextEdit::textChanged);

    click(list, 0);
    QCOMPARE(previews.count(), 1);
    QCOMPARE(app.chars_file_content->toPlainText(), game.preview_text(list, 0));
    QVERIFY(list->hasFocus());

    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(previews.count(), 2);
    QCOMPARE(app.chars_file_content->toPlainText(), game.preview_text(list, 1));
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(app.chars_file_content->toPlainText(), game.preview_text(list, 0));
    QCOMPARE(previews.count(), 3);

    QTest::mouseClick(app.chars_sort_name_reverse_btn, Qt::LeftButton);
    app.reload_files();
    QCOMPARE(list->count(), 2);
    QCOMPARE(previews.count(), 3);
    QVERIFY(app.stages_file_content->toPlainText().isEmpty());
    QVERIFY(app.text_editor->toPlainText().isEmpty());
}

// Tab moves the focus out of a preview instead of typing into it; the editor pane still takes it as text.
void TestInput::tab_leaves_the_previews()
{
    Game game;
    QVERIFY(game.active);
    FileEditorApp& app = *game.app;
    app.chars_file_content->setPlainText(QStringLiteral("shown"));
    app.chars_file_content->setFocus();
    QTRY_VERIFY(app.chars_file_content->hasFocus());
    QTest::keyClick(app.chars_file_content, Qt::Key_Tab);
    QVERIFY(!app.chars_file_content->hasFocus());
    QCOMPARE(app.chars_file_content->toPlainText(), QStringLiteral("shown"));

    app.text_editor->setFocus();
    QTRY_VERIFY(app.text_editor->hasFocus());
    QTest::keyClick(app.text_editor, Qt::Key_Tab);
    QVERIFY(app.text_editor->hasFocus());
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("\t"));
}

QTEST_MAIN(TestInput)
#include "tst_input.moc"
