#include "app/file_editor_app.h"
#include "test_util.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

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

    QTemporaryDir dir;
    std::unique_ptr<FileEditorApp> app;
    bool active = false;
};

} // namespace

class TestInput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { test_util::remove_config_ini(); }
    void window_shortcuts_data();
    void window_shortcuts();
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

QTEST_MAIN(TestInput)
#include "tst_input.moc"
