/*
 * Qt Test cases that build the editor window under installed translations for several locales and
 * check the texts it shows. A scoped Translated object is declared before each window, so the
 * translators from install_translations are in place when the window is built and are handed to
 * remove_translations only after the window is destroyed. Every test writes config.ini first, and
 * cleanup removes it after each test and each data row. The captions test takes its rows from
 * captions_data. The other tests register answerers through test_util before the call that opens a
 * dialog, then poll until those answerers have run.
 */
#include "app/application.h"
#include "app/file_editor_app.h"
#include "test_util.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// The texts of the window in English, the language of the texts themselves, by member name.
const QList<QPair<QString, QString>> english_captions = {
    {"folder_btn", "Select Folder"},
    {"reload_btn", "Reload"},
    {"undo_btn", "Undo"},
    {"redo_btn", "Redo"},
    {"load_def_files_btn", "Load select.def"},
    {"select_data_file_btn", "Select data def file"},
    {"save_btn", "Save select.def"},
    {"start_btn", "Start"},
    {"chars_sort_name_btn", "Sort by Name"},
    {"chars_sort_name_reverse_btn", "Sort by Name (Reverse)"},
    {"chars_sort_date_btn", "Sort by Date"},
    {"chars_sort_date_reverse_btn", "Sort by Date (Reverse)"},
    {"stages_sort_folder_btn", "Sort by Folder"},
    {"stages_sort_folder_reverse_btn", "Sort by Folder (Reverse)"},
    {"chars_select_all_btn", "Select All"},
    {"stages_copy_selected_btn", "Copy Selected"},
    {"chars_random_select_btn", "Random Select"},
    {"stages_open_folder_btn", "Open Folder"},
};

// The window's translations installed for a locale while the object lives.
class Translated
{
public:
    // Objects are destroyed in reverse order of declaration, so a window declared after this
    // object is gone before its translators are removed.
    explicit Translated(const QLocale& locale) : m_translators(install_translations(locale)) {}
    ~Translated() { remove_translations(m_translators); }
    // Copying is deleted so one list of translators is never passed to remove_translations twice.
    Translated(const Translated&) = delete;
    Translated& operator=(const Translated&) = delete;

private:
    QList<QTranslator*> m_translators;
};

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { test_util::remove_config_ini(); }
    void captions_data();
    void captions();
    void failed_save_message();
    void qt_dialog_buttons();
    void sort_by_date_reads_the_translated_marker();
};

// Each row gives the expected Save caption and the text of tab 0; the C and en_US rows expect the
// English texts.
void TestTranslations::captions_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("save_caption");
    QTest::addColumn<QString>("chars_tab");

    QTest::newRow("Japanese") << "ja_JP" << QStringLiteral("select.def \u3092\u4fdd\u5b58")
                              << QStringLiteral("\u30ad\u30e3\u30e9\u30af\u30bf\u30fc");
    QTest::newRow("Spanish") << "es_ES" << "Guardar select.def"
                             << "Personajes";
    QTest::newRow("Brazilian Portuguese") << "pt_BR" << "Salvar select.def"
                                          << "Personagens";
    QTest::newRow("C") << "C" << "Save select.def"
                       << "Chars";
    QTest::newRow("English, United States") << "en_US" << "Save select.def"
                                            << "Chars";
}

// Every caption is in the locale's language, and at the window's first size every button shows its caption whole.
void TestTranslations::captions()
{
    QFETCH(QString, locale);
    QFETCH(QString, save_caption);
    QFETCH(QString, chars_tab);

    const Translated translated{QLocale(locale)};
    test_util::set_config_ini("[Other]\r\n\r\n");
    FileEditorApp app;
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    // True for "C" and for any locale starting with "en". For those, every button must equal its
    // english_captions text; for the others, every button must differ from it, so a single
    // untranslated caption fails the row.
    const bool english = locale == QLatin1String("C") || locale.startsWith(QLatin1String("en"));

    for (const auto& caption : english_captions) {
        auto* button = app.findChild<QPushButton*>(caption.first);
        QVERIFY2(button, qPrintable(caption.first));
        if (english)
            QCOMPARE(button->text(), caption.second);
        else
            QVERIFY2(button->text() != caption.second, qPrintable(caption.second));
    }
    QCOMPARE(app.save_btn->text(), save_caption);
    QCOMPARE(app.tab_widget->tabText(0), chars_tab);
    // Every locale keeps the word "chars" in the placeholder, and only the English rows keep the
    // exact English text.
    QCOMPARE(app.chars_search->placeholderText().contains(QLatin1String("chars")), true);
    QCOMPARE(app.chars_search->placeholderText() == QLatin1String("Search in chars..."), english);
    QCOMPARE(app.folder_label->text() == QLatin1String("No folder selected"), english);
    QCOMPARE(app.windowTitle(), QStringLiteral("Varnholt"));

    // Translated captions take no more room than the English ones: where the English window fits its first size,
    // so does every other; and no button is narrower than its caption needs.
    QSize english_minimum;
    {
        // A temporary window built under C-locale translations gives the English minimum size. The
        // inner scope removes those translations before the checks that follow.
        const Translated english{QLocale::c()};
        english_minimum = FileEditorApp().minimumSizeHint();
    }
    QVERIFY2(app.minimumSizeHint().width() <= english_minimum.width() &&
                 app.minimumSizeHint().height() <= english_minimum.height(),
             qPrintable(QStringLiteral("needs %1x%2, English %3x%4")
                            .arg(app.minimumSizeHint().width())
                            .arg(app.minimumSizeHint().height())
                            .arg(english_minimum.width())
                            .arg(english_minimum.height())));
    // Each tab is made current and events are processed so that its buttons are laid out before
    // their widths are read. Buttons on tabs that are not shown are skipped.
    for (int tab = 0; tab < app.tab_widget->count(); ++tab) {
        app.tab_widget->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        for (auto* button : app.findChildren<QPushButton*>()) {
            if (!button->isVisible())
                continue;
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 wide, needs %3")
                                    .arg(button->text())
                                    .arg(button->width())
                                    .arg(button->sizeHint().width())));
        }
    }
}

// A failed save names what failed in the user's language and then gives the system's own description.
void TestTranslations::failed_save_message()
{
    const Translated translated{QLocale(QStringLiteral("ja_JP"))};
    QTemporaryDir dir;
    test_util::set_config_ini("[Other]\r\n\r\n");
    FileEditorApp app;
    QString error_text;
    std::shared_ptr<bool> error_shown;
    // The path points into a folder that does not exist, so the save fails. The message-box
    // answerer is registered inside the file-dialog callback so that it catches the error box that
    // comes after the dialog.
    auto answered = test_util::answer_file_dialog(dir.filePath(QStringLiteral("missing/select.def")), [&](QFileDialog*) {
        error_shown = test_util::answer_message_box(&error_text, QMessageBox::Ok);
    });
    app.save_select_def_file();
    // error_shown stays null until the dialog callback has run, so it is tested before it is
    // dereferenced.
    QTRY_VERIFY(*answered && error_shown && *error_shown);
    const QString prefix = QStringLiteral("select.def \u30d5\u30a1\u30a4\u30eb\u3092\u4fdd\u5b58\u3067\u304d\u307e"
                                          "\u305b\u3093\u3067\u3057\u305f: ");
    // The size check requires the system's own description to follow the translated prefix.
    QVERIFY2(error_text.startsWith(prefix) && error_text.size() > prefix.size(), qPrintable(error_text));
}

// Qt's own buttons speak the language too, from Qt's translations.
void TestTranslations::qt_dialog_buttons()
{
    const Translated translated{QLocale(QStringLiteral("es_ES"))};
    test_util::set_config_ini("[Other]\r\n\r\n");
    FileEditorApp app;
    // Typing marks the editor as modified, so close() asks whether to save first.
    QTest::keyClicks(app.text_editor, QStringLiteral("kim"));
    QString save;
    QString question;
    auto answered = test_util::answer_next_modal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        question = box->text();
        save = box->button(QMessageBox::Save)->text();
        // Clicking Cancel keeps the window open, which is why close() must return false.
        box->button(QMessageBox::Cancel)->click();
    });
    QVERIFY(!app.close());
    QTRY_VERIFY(*answered);
    QCOMPARE(question, QStringLiteral("\u00bfGuardar primero el texto editado?"));
    QCOMPARE(save, QStringLiteral("Guardar"));
}

// Sorting takes display texts apart at the marker before the time, which is translated too.
void TestTranslations::sort_by_date_reads_the_translated_marker()
{
    const Translated translated{QLocale(QStringLiteral("ja_JP"))};
    QTemporaryDir game;
    // The day numbers pair with the names as b→3, a→1, c→2. Ascending date order is therefore a,
    // c, b, which is the order expected at the end.
    const QStringList names = {"b", "a", "c"};
    const QList<int> days = {3, 1, 2};
    for (int i = 0; i < names.size(); ++i) {
        const QString path = game.filePath(QStringLiteral("chars/%1/%1.def").arg(names[i]));
        QVERIFY(test_util::write_file(path, "displayname = x\r\n"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2024, 1, days[i]), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    // The Japanese marker is already in the display text before sorting. The sort has to split the
    // text at that marker rather than at the English one.
    QVERIFY(app.chars_list->item(0)->text().contains(QStringLiteral(" (\u6700\u7d42\u66f4\u65b0: ")));

    app.sort_files(app.chars_list, QStringLiteral("date"));
    QStringList order;
    for (int row = 0; row < app.chars_list->count(); ++row) {
        // UserRole holds the path relative to the game folder with backslashes, so the order check
        // does not depend on the translated display text.
        order.append(app.chars_list->item(row)->data(Qt::UserRole).toString());
        QVERIFY(app.chars_list->item(row)->text().contains(QStringLiteral(" (\u6700\u7d42\u66f4\u65b0: ")));
    }
    QCOMPARE(order, (QStringList{"chars\\a\\a.def", "chars\\c\\c.def", "chars\\b\\b.def"}));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
