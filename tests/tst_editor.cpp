#include "app/application.h"
#include "app/file_editor_app.h"
#include "editor/roster.h"
#include "editor/text_file_writer.h"
#include "scan/game_folder.h"
#include "scan/text_encoding.h"
#include "test_util.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>
#endif

namespace {

using test_util::answer_message_box;

QStringList folder_entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// What may replace or drop the editor pane's text.
enum class Trigger { close, load, select };

// What came up while the question about unsaved text was answered.
struct Answered
{
    bool done = false;
    QString title;
    QString question;
    Qt::TextFormat format = Qt::AutoText;
    bool buttons_as_expected = false;
    bool save_dialog = false;
    QString error;
};

// Answers the question about unsaved text with `answer` (Cancel by the Escape key). For Save, the save dialog that
// follows is answered with `target`, or cancelled when it is empty, and the error box of a failed save with OK.
std::shared_ptr<Answered> answer_unsaved_question(QMessageBox::StandardButton answer, const QString& target,
                                                  bool save_fails)
{
    auto seen = std::make_shared<Answered>();
    test_util::answer_next_modal([=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        seen->title = box->windowTitle();
        seen->question = box->text();
        seen->format = box->textFormat();
        seen->buttons_as_expected =
            box->standardButtons() == (QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel) &&
            box->defaultButton() == box->button(QMessageBox::Save) &&
            box->escapeButton() == box->button(QMessageBox::Cancel);
        if (answer != QMessageBox::Save) {
            seen->done = true;
            if (answer == QMessageBox::Cancel)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(answer)->click();
            return;
        }
        test_util::answer_file_dialog(target, [=](QFileDialog*) {
            seen->save_dialog = true;
            if (!save_fails) {
                seen->done = true;
                return;
            }
            test_util::answer_next_modal([=](QWidget* error) {
                if (auto* error_box = qobject_cast<QMessageBox*>(error))
                    seen->error = error_box->text();
                seen->done = true;
                error->close();
            });
        });
        box->button(QMessageBox::Save)->click();
    });
    return seen;
}

QString program_path(const QString& folder, const QString& relative)
{
    return folder + QLatin1Char('\\') + relative;
}

#ifndef Q_OS_WIN
// A file system of `bytes` mounted on `folder` while the object lives; only root may mount one.
class SmallDisk
{
public:
    SmallDisk(const QString& folder, qint64 bytes) : m_folder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount(m_folder.constData());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// Writes to a new file at `path` until the disk has no room left.
void fill_disk(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    while (file.write(block) > 0) {
    }
}
#endif

} // namespace

Q_DECLARE_METATYPE(Trigger)

class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    // The window's texts as an English user sees them, plural forms included.
    void initTestCase() { install_translations(QLocale::c()); }
    void cleanup() { test_util::remove_config_ini(); }
#ifndef Q_OS_WIN
    // Linux only: QFile::link makes a .lnk shortcut on Windows, a file of its own that nothing writes through, and
    // Windows files have no permission bits to keep.
    void writer_goes_through_links_and_keeps_permissions();
#endif
    void encoding_writes_utf8_with_crlf_data();
    void encoding_writes_utf8_with_crlf();
    void writer_failure_keeps_target_data();
    void writer_failure_keeps_target();
#ifndef Q_OS_WIN
    void writer_rewrites_in_place_where_folder_takes_no_new_file();
    void writer_in_place_keeps_old_file_without_room_data();
    void writer_in_place_keeps_old_file_without_room();
#endif
    void round_trip_data();
    void round_trip();
    void failed_save_data();
    void failed_save();
    void load_leaves_editor_alone_data();
    void load_leaves_editor_alone();
    void load_clears_history_and_undo_redo_work();
    void select_data_file_dialog();
#ifndef Q_OS_WIN
    void dialog_names_with_backslashes_are_used_as_given();
#endif
    void unsaved_text_is_asked_about_data();
    void unsaved_text_is_asked_about();
    void modified_state_and_title();
    void save_in_place_and_save_as();
#ifndef Q_OS_WIN
    // Windows takes no angle brackets in file names.
    void unsaved_question_shows_the_name_as_written();
#endif
    void unencodable_text_is_asked_about_data();
    void unencodable_text_is_asked_about();
    void roster_reading_data();
    void roster_reading();
    void roster_marks_and_status();
    void roster_line_limit_data();
    void roster_line_limit();
    void roster_tip_shows_text_as_written_data();
    void roster_tip_shows_text_as_written();
    void roster_of_long_dotted_paths();
};

#ifndef Q_OS_WIN
void TestEditor::writer_goes_through_links_and_keeps_permissions()
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.def"));
    const QString link = dir.filePath(QStringLiteral("link.def"));
    QVERIFY(test_util::write_file(real, "old\r\n"));
    const QFileDevice::Permissions permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(real, permissions));
    QVERIFY(QFile::link(real, link));
    // A hard link is another name of the old file; the saved contents go to a new file that takes the target's name.
    const QString hard_link = dir.filePath(QStringLiteral("hard.def"));
    QCOMPARE(::link(QFile::encodeName(real).constData(), QFile::encodeName(hard_link).constData()), 0);

    QString error;
    QVERIFY2(replace_file_contents(link, "new\r\n", &error), qPrintable(error));

    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(test_util::read_file(real), QByteArray("new\r\n"));
    // Owner, group and others; Qt's "user" bits describe the test process, not the file.
    const int mode_bits = 0x7077;
    QCOMPARE(int(QFileInfo(real).permissions()) & mode_bits, int(permissions) & mode_bits);
    QCOMPARE(test_util::read_file(hard_link), QByteArray("old\r\n"));
    QCOMPARE(folder_entries(dir.path()), (QStringList{"hard.def", "link.def", "real.def"}));
}
#endif

void TestEditor::encoding_writes_utf8_with_crlf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("no line feed") << "kim" << QByteArray("kim");
    QTest::newRow("line feeds at both ends and in a row") << "\n\nkim\nsol\n" << QByteArray("\r\n\r\nkim\r\nsol\r\n");
    QTest::newRow("byte-order mark kept") << QChar(0xFEFF) + QString("kim\n") << QByteArray("\xef\xbb\xbfkim\r\n");
    QTest::newRow("multi-byte characters beside line feeds") << QString::fromUtf8("caf\xc3\xa9\n\xe6\x97\xa5\n\xc3\xa9")
                                                             << QByteArray("caf\xc3\xa9\r\n\xe6\x97\xa5\r\n\xc3\xa9");
    QTest::newRow("surrogate pair") << QString::fromUtf8("\xf0\x9f\x98\x80\n\xf0\x9f\x98\x80")
                                    << QByteArray("\xf0\x9f\x98\x80\r\n\xf0\x9f\x98\x80");
}

void TestEditor::encoding_writes_utf8_with_crlf()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QCOMPARE(encode_crlf_utf8(text), bytes);
}

void TestEditor::writer_failure_keeps_target_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("blocked");

    QTest::newRow("missing folder") << "missing/select.def" << false;
    QTest::newRow("folder in place of the file") << "select.def" << false;
    QTest::newRow("old file cannot be replaced") << "old.def" << true;
}

void TestEditor::writer_failure_keeps_target()
{
    QFETCH(QString, target);
    QFETCH(bool, blocked);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("select.def/keep")));
    const QByteArray old_bytes("old contents\r\n");
    QVERIFY(test_util::write_file(dir.filePath(QStringLiteral("old.def")), old_bytes));
    const QStringList entries_before = folder_entries(dir.path());

    const QByteArray bytes(4096, 'x');
    QString error;
    bool written = true;
    {
        std::optional<test_util::SaveBlocker> blocker;
        if (blocked) {
            blocker.emplace(dir.filePath(target), 100);
            QVERIFY(blocker->blocking());
        }
        written = replace_file_contents(dir.filePath(target), bytes, &error);
    }

    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QCOMPARE(test_util::read_file(dir.filePath(QStringLiteral("old.def"))), old_bytes);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("select.def/keep"))).isDir());
    // No temporary file is left behind.
    QCOMPARE(folder_entries(dir.path()), entries_before);
}

#ifndef Q_OS_WIN
// A shared folder that takes no new file, holding a file the user may write: the temporary file cannot be made,
// so the file is rewritten in place, and every name that leads to it sees the new contents. Nothing else is
// written there: a missing file is not created.
void TestEditor::writer_rewrites_in_place_where_folder_takes_no_new_file()
{
    QTemporaryDir dir;
    const QString shared = dir.filePath(QStringLiteral("shared"));
    const QString target = shared + QStringLiteral("/select.def");
    QVERIFY(test_util::write_file(target, "old contents, longer than the new ones\r\n"));
    const QString hard_link = dir.filePath(QStringLiteral("hard.def"));
    QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(hard_link).constData()), 0);
    const QString symbolic_link = dir.filePath(QStringLiteral("symbolic.def"));
    QVERIFY(QFile::link(target, symbolic_link));

    test_util::FolderTakingNoNewFile taking_none(shared);
    if (!taking_none.ok())
        QSKIP("neither permissions nor the immutable attribute (chattr) make a folder refuse new files here");
    QString error;
    QVERIFY2(replace_file_contents(symbolic_link, "new\r\n", &error), qPrintable(error));
    for (const QString& name : {target, hard_link, symbolic_link})
        QCOMPARE(test_util::read_file(name), QByteArray("new\r\n"));

    // A longer text grows the file.
    const QByteArray longer(20000, 'y');
    QVERIFY2(replace_file_contents(target, longer, &error), qPrintable(error));
    QCOMPARE(test_util::read_file(hard_link), longer);

    QVERIFY(!replace_file_contents(shared + QStringLiteral("/other.def"), "new\r\n", &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(folder_entries(shared), QStringList{"select.def"});
}

void TestEditor::writer_in_place_keeps_old_file_without_room_data()
{
    QTest::addColumn<bool>("full_disk");
    QTest::addColumn<int>("reason");

    QTest::newRow("file size limit") << false << EFBIG;
    QTest::newRow("full disk") << true << ENOSPC;
}

// A longer text that does not fit must fail before the first old byte is overwritten.
void TestEditor::writer_in_place_keeps_old_file_without_room()
{
    QFETCH(bool, full_disk);
    QFETCH(int, reason);

    QTemporaryDir dir;
    std::optional<SmallDisk> disk;
    if (full_disk) {
        if (::geteuid() != 0)
            QSKIP("mounting a small disk needs root");
        disk.emplace(dir.path(), 256 * 1024);
        if (!disk->mounted())
            QSKIP("no tmpfs can be mounted here");
    }
    const QString shared = dir.filePath(QStringLiteral("shared"));
    const QString target = shared + QStringLiteral("/select.def");
    QByteArray old_bytes;
    while (old_bytes.size() < 1200)
        old_bytes += "kim, stages/kim.def\r\n";
    QVERIFY(test_util::write_file(target, old_bytes));
    test_util::FolderTakingNoNewFile taking_none(shared);
    if (!taking_none.ok())
        QSKIP("neither permissions nor the immutable attribute (chattr) make a folder refuse new files here");
    if (full_disk)
        fill_disk(dir.filePath(QStringLiteral("filler")));

    std::optional<test_util::FileSizeLimit> limit;
    if (!full_disk)
        limit.emplace(64 * 1024);
    QString error;
    QVERIFY(!replace_file_contents(target, encode_crlf_utf8(QString(200000, QLatin1Char('x'))), &error));
    QCOMPARE(error, QString::fromLocal8Bit(std::strerror(reason)));
    QCOMPARE(test_util::read_file(target), old_bytes);

    // A text no longer than the old one needs no more room than the file has.
    const QByteArray shorter = old_bytes.left(old_bytes.size() - 100).replace("kim", "sol");
    QVERIFY2(replace_file_contents(target, shorter, &error), qPrintable(error));
    limit.reset();
    QCOMPARE(test_util::read_file(target), shorter);
}
#endif

void TestEditor::round_trip_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("encoding");

    // A file goes back in the encoding it was read in; only its line ends become CR LF.
    QTest::newRow("UTF-8") << QByteArray("kim\n\xe3\x81\x82\n") << "" << QByteArray("kim\r\n\xe3\x81\x82\r\n")
                           << "UTF-8";
    QTest::newRow("byte-order mark, no line break at the end")
        << QByteArray("\xef\xbb\xbf[Characters]\nkim") << "" << QByteArray("\xef\xbb\xbf[Characters]\r\nkim")
        << "UTF-8";
    QTest::newRow("Shift_JIS with mixed line ends, typed into")
        << QByteArray("\x82\xa0\r\nkim\nx\r") << "y\xef\xbd\xb1" << QByteArray("\x82\xa0\r\nkim\r\nx\r\ny\xb1")
        << "Shift_JIS";
    QTest::newRow("Latin-1") << QByteArray("caf\xe9\n") << "" << QByteArray("caf\xe9\r\n") << "Latin-1";
    // GBK and EUC-KR are read as Latin-1 and come back byte for byte, A0 (a no-break space) included.
    QTest::newRow("GBK read as Latin-1") << QByteArray("[ExtraStages]\r\nstages/\xc4\xe3\xba\xc3\xa0\xa1\xa1.def\r\n")
                                         << ""
                                         << QByteArray("[ExtraStages]\r\nstages/\xc4\xe3\xba\xc3\xa0\xa1\xa1.def\r\n")
                                         << "Latin-1";
    QTest::newRow("EUC-KR read as Latin-1") << QByteArray("; \xc7\xd1\xb1\xb9\xbe\xee\xa0\n") << ""
                                            << QByteArray("; \xc7\xd1\xb1\xb9\xbe\xee\xa0\r\n") << "Latin-1";
    QTest::newRow("no-break space kept") << QByteArray("a\xc2\xa0\x62\n") << "" << QByteArray("a\xc2\xa0\x62\r\n")
                                         << "UTF-8";
    QTest::newRow("empty") << QByteArray() << "" << QByteArray() << "UTF-8";
}

// Loads data\select.def from the data file box, types at the end, and saves through the dialog to a new file.
void TestEditor::round_trip()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    QFETCH(QString, encoding);

    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/select.def")), file));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    QCOMPARE(app.file_combobox->currentText(), QStringLiteral("select.def"));

    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    QCOMPARE(app.current_data_path, program_path(game.path(), QStringLiteral("data\\select.def")));
    QCOMPARE(app.encoding_label->text(), encoding);
    app.text_editor->moveCursor(QTextCursor::End);
    // QTest types Latin-1 characters only.
    app.text_editor->insertPlainText(typed);

    const QString target = game.filePath(QStringLiteral("out/saved.def"));
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    QString start_folder;
    auto answered = test_util::answer_file_dialog(target, [&](QFileDialog* dialog) {
        start_folder = dialog->directory().absolutePath();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Save select.def"));
        QCOMPARE(dialog->nameFilters(), (QStringList{"DEF Files (*.def)", "All Files (*)"}));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("DEF Files (*.def)"));
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    });
    QTest::mouseClick(app.save_btn, Qt::LeftButton);
    QTRY_VERIFY(*answered);

    QCOMPARE(start_folder, QDir(game.filePath(QStringLiteral("data"))).absolutePath());
    QCOMPARE(test_util::read_file(target), saved);
    // Saving leaves the current data file alone: the next dialog opens in data again.
    QCOMPARE(app.current_data_path, program_path(game.path(), QStringLiteral("data\\select.def")));
}

void TestEditor::failed_save_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("blocked");

    QTest::newRow("missing folder") << "missing/select.def" << false;
    QTest::newRow("old file cannot be replaced") << "data/select.def" << true;
}

void TestEditor::failed_save()
{
    QFETCH(QString, target);
    QFETCH(bool, blocked);

    QTemporaryDir game;
    const QByteArray old_bytes("kim\r\n");
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/select.def")), old_bytes));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    app.text_editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(app.text_editor, QString(300, QLatin1Char('x')));
    const QString text = app.text_editor->toPlainText();
    const QString data_path = app.current_data_path;

    QString confirm_text;
    QString error_text;
    std::shared_ptr<bool> confirmed;
    std::shared_ptr<bool> error_shown;
    auto answered = test_util::answer_file_dialog(game.filePath(target), [&](QFileDialog*) {
        // Replacing an existing file is confirmed by the dialog itself; the error box comes after it.
        if (blocked) {
            confirmed = test_util::answer_next_modal([&](QWidget* modal) {
                confirm_text = qobject_cast<QMessageBox*>(modal) ? qobject_cast<QMessageBox*>(modal)->text() : "";
                error_shown = answer_message_box(&error_text, QMessageBox::Ok);
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    box->button(QMessageBox::Yes)->click();
            });
        } else {
            error_shown = answer_message_box(&error_text, QMessageBox::Ok);
        }
    });
    {
        std::optional<test_util::SaveBlocker> blocker;
        if (blocked) {
            blocker.emplace(game.filePath(target), 100);
            QVERIFY(blocker->blocking());
        }
        QTest::mouseClick(app.save_btn, Qt::LeftButton);
    }
    QTRY_VERIFY(*answered);
    if (blocked)
        QVERIFY2(confirmed && *confirmed && confirm_text.contains(QStringLiteral("already exists")),
                 qPrintable(confirm_text));
    QVERIFY(error_shown);
    QTRY_VERIFY(*error_shown);

    const QString prefix = QStringLiteral("Failed to save select.def file: ");
    QVERIFY2(error_text.startsWith(prefix) && error_text.size() > prefix.size(), qPrintable(error_text));
    QCOMPARE(test_util::read_file(game.filePath(QStringLiteral("data/select.def"))), old_bytes);
    QCOMPARE(folder_entries(game.filePath(QStringLiteral("data"))), QStringList{"select.def"});
    QCOMPARE(app.text_editor->toPlainText(), text);
    QVERIFY(app.text_editor->document()->isUndoAvailable());
    QCOMPARE(app.current_data_path, data_path);
}

void TestEditor::load_leaves_editor_alone_data()
{
    QTest::addColumn<QString>("data_entry");
    QTest::addColumn<QString>("error_prefix");

    QTest::newRow("empty data file box") << QString() << QString();
    QTest::newRow("file gone since the scan") << "gone.def" << QString();
    QTest::newRow("folder named like a file") << "folder.def"
                                              << "Failed to load ";
}

// "Load select.def" that finds nothing to read keeps the text and its history; the current data file is set as soon
// as the box names a file, so the save dialog opens in data even when the file is missing.
void TestEditor::load_leaves_editor_alone()
{
    QFETCH(QString, data_entry);
    QFETCH(QString, error_prefix);

    QTemporaryDir game;
    if (data_entry == QLatin1String("gone.def"))
        QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/gone.def")), "kim\n"));
    if (data_entry == QLatin1String("folder.def"))
        QVERIFY(QDir(game.path()).mkpath(QStringLiteral("data/folder.def")));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    QCOMPARE(app.file_combobox->currentText(), data_entry);
    QFile::remove(game.filePath(QStringLiteral("data/gone.def")));

    QTest::keyClicks(app.text_editor, QStringLiteral("typed"));
    // Where there is something to load, the typed text is asked about first; it stays when the load then fails.
    QStringList texts;
    std::shared_ptr<bool> answered;
    if (!error_prefix.isEmpty())
        answered = test_util::answer_message_boxes({QMessageBox::Discard, QMessageBox::Ok}, &texts);
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);

    const QString expected_path =
        data_entry.isEmpty() ? QString() : program_path(game.path(), QStringLiteral("data\\") + data_entry);
    if (answered) {
        QTRY_VERIFY(*answered);
        const QString prefix = error_prefix + expected_path + QStringLiteral(": ");
        QVERIFY2(texts.last().startsWith(prefix) && texts.last().size() > prefix.size(), qPrintable(texts.last()));
    }
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("typed"));
    QVERIFY(app.text_editor->document()->isUndoAvailable());
    QCOMPARE(app.current_data_path, expected_path);

    if (data_entry.isEmpty())
        return;
    QString start_folder;
    auto cancelled = test_util::answer_file_dialog(
        QString(), [&](QFileDialog* dialog) { start_folder = dialog->directory().absolutePath(); });
    QTest::mouseClick(app.save_btn, Qt::LeftButton);
    QTRY_VERIFY(*cancelled);
    QCOMPARE(start_folder, QDir(game.filePath(QStringLiteral("data"))).absolutePath());
}

void TestEditor::load_clears_history_and_undo_redo_work()
{
    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/select.def")), "kim\n"));
    test_util::set_game_folder(game.path());
    FileEditorApp app;

    QTest::keyClicks(app.text_editor, QStringLiteral("typed before"));
    auto discarded = answer_message_box(nullptr, QMessageBox::Discard);
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    QTRY_VERIFY(*discarded);
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("kim\n"));
    QTest::mouseClick(app.undo_btn, Qt::LeftButton);
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("kim\n"));

    app.text_editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(app.text_editor, QStringLiteral("sol"));
    QTest::mouseClick(app.undo_btn, Qt::LeftButton);
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("kim\n"));
    QTest::mouseClick(app.redo_btn, Qt::LeftButton);
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("kim\nsol"));
    QTest::mouseClick(app.redo_btn, Qt::LeftButton);
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("kim\nsol"));
}

// Cancelling changes nothing; an accepted file of any name is loaded and becomes the current data file as the
// dialog gave it.
void TestEditor::select_data_file_dialog()
{
    QTemporaryDir game;
    QVERIFY(QDir(game.path()).mkpath(QStringLiteral("data")));
    const QString chosen = game.filePath(QStringLiteral("elsewhere/roster.txt"));
    QVERIFY(test_util::write_file(chosen, "\x82\xa0\r\n"));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    QTest::keyClicks(app.text_editor, QStringLiteral("typed"));

    QString start_folder;
    auto cancelled = test_util::answer_file_dialog(QString(), [&](QFileDialog* dialog) {
        start_folder = dialog->directory().absolutePath();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select data def file"));
        QCOMPARE(dialog->nameFilters(), (QStringList{"DEF Files (*.def)", "All Files (*)"}));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("DEF Files (*.def)"));
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    });
    QTest::mouseClick(app.select_data_file_btn, Qt::LeftButton);
    QTRY_VERIFY(*cancelled);
    QCOMPARE(start_folder, QDir(game.filePath(QStringLiteral("data"))).absolutePath());
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("typed"));
    QVERIFY(app.current_data_path.isEmpty());

    std::shared_ptr<bool> discarded;
    auto accepted = test_util::answer_file_dialog(
        chosen, [&](QFileDialog*) { discarded = answer_message_box(nullptr, QMessageBox::Discard); });
    QTest::mouseClick(app.select_data_file_btn, Qt::LeftButton);
    QTRY_VERIFY(*accepted && discarded && *discarded);
    QCOMPARE(app.current_data_path, chosen);
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("\u3042\n"));
    QVERIFY(!app.text_editor->document()->isUndoAvailable());
}

#ifndef Q_OS_WIN
// On Linux a backslash is part of a name. A file named "sub\select.def" must not be taken for "select.def" in the
// folder "sub", which stands beside it here as a decoy that nothing may touch.
void TestEditor::dialog_names_with_backslashes_are_used_as_given()
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("sub\\select.def"));
    const QString decoy = dir.filePath(QStringLiteral("sub/select.def"));
    QVERIFY(test_util::write_file(chosen, "chosen\r\n"));
    QVERIFY(test_util::write_file(decoy, "decoy\r\n"));
    test_util::set_config_ini("[Other]\r\n\r\n");
    FileEditorApp app;

    auto loaded = test_util::answer_file_dialog(chosen);
    QTest::mouseClick(app.select_data_file_btn, Qt::LeftButton);
    QTRY_VERIFY(*loaded);
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("chosen\n"));

    // Saving under a new name with a backslash makes that file; the save dialog asks nothing, as nothing of that
    // name exists.
    const QString saved = dir.filePath(QStringLiteral("sub\\saved.def"));
    QVERIFY(test_util::write_file(dir.filePath(QStringLiteral("sub/saved.def")), "decoy\r\n"));
    QString start_folder;
    auto answered = test_util::answer_file_dialog(
        saved, [&](QFileDialog* dialog) { start_folder = dialog->directory().absolutePath(); });
    QTest::mouseClick(app.save_btn, Qt::LeftButton);
    QTRY_VERIFY(*answered);
    QCOMPARE(start_folder, dir.path());
    QCOMPARE(test_util::read_file(saved), QByteArray("chosen\r\n"));
    QCOMPARE(test_util::read_file(dir.filePath(QStringLiteral("sub/saved.def"))), QByteArray("decoy\r\n"));
    QCOMPARE(test_util::read_file(decoy), QByteArray("decoy\r\n"));
    QCOMPARE(folder_entries(dir.filePath(QStringLiteral("sub"))), (QStringList{"saved.def", "select.def"}));
}
#endif

void TestEditor::unsaved_text_is_asked_about_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("goes_on");

    const struct
    {
        const char* name;
        Trigger trigger;
    } triggers[] = {
        {"closing", Trigger::close}, {"Load select.def", Trigger::load}, {"Select data def file", Trigger::select}};
    for (const auto& t : triggers) {
        const QString name = QLatin1String(t.name);
        QTest::newRow(qPrintable(name + ", Save")) << t.trigger << int(QMessageBox::Save) << "saved.def" << true;
        QTest::newRow(qPrintable(name + ", Save cancelled")) << t.trigger << int(QMessageBox::Save) << "" << false;
        QTest::newRow(qPrintable(name + ", Save fails"))
            << t.trigger << int(QMessageBox::Save) << "missing/saved.def" << false;
        QTest::newRow(qPrintable(name + ", Discard")) << t.trigger << int(QMessageBox::Discard) << "" << true;
        QTest::newRow(qPrintable(name + ", Cancel")) << t.trigger << int(QMessageBox::Cancel) << "" << false;
    }
}

// Text changed since select.def was loaded is asked about before the window closes or another file's text replaces
// it. Saving or discarding goes on; cancelling, or a save that is cancelled or fails, leaves everything as it was.
void TestEditor::unsaved_text_is_asked_about()
{
    QFETCH(Trigger, trigger);
    QFETCH(int, answer);
    QFETCH(QString, target);
    QFETCH(bool, goes_on);

    QTemporaryDir game;
    const QByteArray roster("kim\r\n");
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/select.def")), roster));
    const QString other = game.filePath(QStringLiteral("data/other.def"));
    QVERIFY(test_util::write_file(other, "other\r\n"));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    app.show();
    app.file_combobox->setCurrentText(QStringLiteral("select.def"));
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    app.text_editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(app.text_editor, QStringLiteral("sol"));
    const QString data_path = app.current_data_path;
    const QString saved = target.isEmpty() ? QString() : game.filePath(target);

    std::shared_ptr<Answered> seen;
    const auto answer_question = [&] {
        seen = answer_unsaved_question(QMessageBox::StandardButton(answer), saved,
                                       target.startsWith(QLatin1String("missing/")));
    };
    if (trigger == Trigger::close) {
        answer_question();
        QCOMPARE(app.close(), goes_on);
    } else if (trigger == Trigger::load) {
        answer_question();
        QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    } else {
        // The question comes once a file has been chosen.
        auto chosen = test_util::answer_file_dialog(other, [&](QFileDialog*) { answer_question(); });
        QTest::mouseClick(app.select_data_file_btn, Qt::LeftButton);
        QTRY_VERIFY(*chosen);
    }
    QTRY_VERIFY(seen && seen->done);

    QCOMPARE(seen->title, QStringLiteral("Varnholt"));
    QCOMPARE(seen->question, QStringLiteral("Save the changes to select.def first?"));
    QVERIFY(seen->buttons_as_expected);
    QCOMPARE(seen->save_dialog, answer == QMessageBox::Save);
    if (target.startsWith(QLatin1String("missing/")))
        QVERIFY2(seen->error.startsWith(QStringLiteral("Failed to save select.def file: ")), qPrintable(seen->error));
    if (answer == QMessageBox::Save && !target.isEmpty() && goes_on)
        QCOMPARE(test_util::read_file(saved), QByteArray("kim\r\nsol"));
    else
        QVERIFY(saved.isEmpty() || !QFileInfo::exists(saved));
    QCOMPARE(test_util::read_file(game.filePath(QStringLiteral("data/select.def"))), roster);

    const QString typed = QStringLiteral("kim\nsol");
    if (!goes_on) {
        QCOMPARE(app.text_editor->toPlainText(), typed);
        QVERIFY(app.text_editor->document()->isModified());
        QVERIFY(app.isVisible());
        QCOMPARE(app.current_data_path, data_path);
    } else if (trigger == Trigger::close) {
        QVERIFY(!app.isVisible());
    } else {
        QCOMPARE(app.text_editor->toPlainText(), trigger == Trigger::load ? QStringLiteral("kim\n") : "other\n");
        QVERIFY(!app.text_editor->document()->isModified());
    }
}

// The editor pane's document knows whether its text changed since it was last loaded or saved: typing and insertions
// change it, undoing back to the saved text does not count, and the title marks it once a file is loaded. Without a
// change nothing is asked.
void TestEditor::modified_state_and_title()
{
    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("chars/kim/kim.def")), "displayname = kim\r\n"));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/select.def")), "kim\r\n"));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    app.show();
    QTextDocument* document = app.text_editor->document();
    QCOMPARE(app.windowTitle(), QStringLiteral("Varnholt"));
    QVERIFY(!document->isModified());

    // Before any load the question names no file.
    QTest::keyClicks(app.text_editor, QStringLiteral("x"));
    QVERIFY(document->isModified());
    QCOMPARE(app.windowTitle(), QStringLiteral("Varnholt"));
    auto seen = answer_unsaved_question(QMessageBox::Cancel, QString(), false);
    QVERIFY(!app.close());
    QTRY_VERIFY(seen->done);
    QCOMPARE(seen->question, QStringLiteral("Save the roster text first?"));
    auto discarded = answer_unsaved_question(QMessageBox::Discard, QString(), false);
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    QTRY_VERIFY(discarded->done);

    QCOMPARE(app.windowTitle(), QStringLiteral("select.def[*] - Varnholt"));
    QVERIFY(!document->isModified() && !app.isWindowModified());
    app.text_editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(app.text_editor, QStringLiteral("y"));
    QVERIFY(document->isModified() && app.isWindowModified());
    QTest::mouseClick(app.undo_btn, Qt::LeftButton);
    QVERIFY(!document->isModified() && !app.isWindowModified());
    app.copy_chars_file_name(app.chars_list->item(0));
    QVERIFY(document->isModified() && app.isWindowModified());

    const QString saved = game.filePath(QStringLiteral("saved.def"));
    auto answered = test_util::answer_file_dialog(saved);
    QTest::mouseClick(app.save_btn, Qt::LeftButton);
    QTRY_VERIFY(*answered);
    QCOMPARE(test_util::read_file(saved), QByteArray("kim\r\nchars\\kim\\kim.def\r\n"));
    QVERIFY(!document->isModified() && !app.isWindowModified());
    QTest::mouseClick(app.undo_btn, Qt::LeftButton);
    QVERIFY(document->isModified());
    QTest::mouseClick(app.redo_btn, Qt::LeftButton);
    QVERIFY(!document->isModified());

    QVERIFY(app.close());
    QVERIFY(!app.isVisible());
}

namespace {

// Watches for modal dialogs for as long as it lives, closing any that comes: a save that should need none then fails
// its test instead of hanging it.
class NoDialogExpected
{
public:
    NoDialogExpected()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_seen = true;
                modal->close();
            }
        });
        m_timer.start();
    }
    bool seen() const { return m_seen; }

private:
    QTimer m_timer;
    bool m_seen = false;
};

void press_save_key(FileEditorApp& app, QKeySequence::StandardKey key)
{
    const QKeySequence keys = QKeySequence::keyBindings(key).value(
        0, key == QKeySequence::Save ? QKeySequence(Qt::CTRL | Qt::Key_S)
                                     : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // A closed dialog may leave no window active, and the window's shortcuts then take no keys.
    app.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app));
    QTest::keySequence(app.text_editor, keys);
}

} // namespace

// Ctrl+S writes the file last loaded or saved without asking; with none it asks for a name, as Ctrl+Shift+S always
// does. A save under a new name makes that file the one the title, the question and the next Ctrl+S name.
void TestEditor::save_in_place_and_save_as()
{
    QTemporaryDir game;
    const QString roster = game.filePath(QStringLiteral("data/select.def"));
    QVERIFY(test_util::write_file(roster, "kim\r\n"));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    app.show();
    QVERIFY(QTest::qWaitForWindowActive(&app));

    const QString first = game.filePath(QStringLiteral("first.def"));
    QTest::keyClicks(app.text_editor, QStringLiteral("a"));
    QString title;
    auto asked = test_util::answer_file_dialog(first, [&](QFileDialog* dialog) { title = dialog->windowTitle(); });
    press_save_key(app, QKeySequence::Save);
    QTRY_VERIFY(*asked);
    QCOMPARE(title, QStringLiteral("Save select.def"));
    QCOMPARE(test_util::read_file(first), QByteArray("a"));
    QCOMPARE(app.windowTitle(), QStringLiteral("first.def[*] - Varnholt"));

    const QString second = game.filePath(QStringLiteral("second.def"));
    QTest::keyClicks(app.text_editor, QStringLiteral("b"));
    asked = test_util::answer_file_dialog(second);
    press_save_key(app, QKeySequence::SaveAs);
    QTRY_VERIFY(*asked);
    QCOMPARE(test_util::read_file(second), QByteArray("ab"));
    QCOMPARE(test_util::read_file(first), QByteArray("a"));
    QCOMPARE(app.windowTitle(), QStringLiteral("second.def[*] - Varnholt"));
    QVERIFY(!app.isWindowModified());

    QTest::keyClicks(app.text_editor, QStringLiteral("c"));
    auto seen = answer_unsaved_question(QMessageBox::Cancel, QString(), false);
    QVERIFY(!app.close());
    QTRY_VERIFY(seen->done);
    QCOMPARE(seen->question, QStringLiteral("Save the changes to second.def first?"));

    {
        NoDialogExpected no_dialog;
        press_save_key(app, QKeySequence::Save);
        QCOMPARE(test_util::read_file(second), QByteArray("abc"));
        QVERIFY(!app.isWindowModified());

        // A loaded file is saved where it was read.
        QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
        QCOMPARE(app.windowTitle(), QStringLiteral("select.def[*] - Varnholt"));
        app.text_editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(app.text_editor, QStringLiteral("ryu"));
        press_save_key(app, QKeySequence::Save);
        QCOMPARE(test_util::read_file(roster), QByteArray("kim\r\nryu"));
        QVERIFY(!no_dialog.seen());
    }
    QCOMPARE(test_util::read_file(second), QByteArray("abc"));
}

#ifndef Q_OS_WIN
// A file's name is the file system's and may hold anything: the question shows it as it is, never as markup, which
// would also make Qt read a file named in an <img> tag.
void TestEditor::unsaved_question_shows_the_name_as_written()
{
    QTemporaryDir game;
    const QString name = QStringLiteral("<b>Boss <img src=pipe>.def");
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/") + name), "kim\r\n"));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    QCOMPARE(app.file_combobox->currentText(), name);
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    QTest::keyClicks(app.text_editor, QStringLiteral("x"));
    auto seen = answer_unsaved_question(QMessageBox::Cancel, QString(), false);
    QVERIFY(!app.close());
    QTRY_VERIFY(seen->done);
    QCOMPARE(seen->question, QStringLiteral("Save the changes to %1 first?").arg(name));
    QCOMPARE(seen->format, Qt::PlainText);
}
#endif

void TestEditor::unencodable_text_is_asked_about_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("as_utf8");

    const QByteArray latin1("caf\xe9\n");
    const QByteArray shift_jis("\x82\xa0\n");
    QTest::newRow("Latin-1, cancelled") << latin1 << "Latin-1" << QStringLiteral("\u0100") << false;
    QTest::newRow("Latin-1, saved as UTF-8") << latin1 << "Latin-1" << QStringLiteral("\u0100") << true;
    // The euro sign and the circled digits are no characters of JIS X 0208.
    QTest::newRow("Shift_JIS, cancelled") << shift_jis << "Shift_JIS" << QStringLiteral("\u20ac") << false;
    QTest::newRow("Shift_JIS, saved as UTF-8") << shift_jis << "Shift_JIS" << QStringLiteral("\u2460") << true;
}

// A character the file's encoding cannot hold is never dropped or replaced: the save asks first, and either writes
// nothing or writes UTF-8, which the file then is.
void TestEditor::unencodable_text_is_asked_about()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, encoding);
    QFETCH(QString, typed);
    QFETCH(bool, as_utf8);

    QTemporaryDir game;
    const QString roster = game.filePath(QStringLiteral("data/select.def"));
    QVERIFY(test_util::write_file(roster, file));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    QCOMPARE(app.encoding_label->text(), encoding);
    const QString loaded = app.text_editor->toPlainText();
    app.text_editor->moveCursor(QTextCursor::End);
    app.text_editor->insertPlainText(typed);

    QString question;
    QStringList buttons;
    auto answered = test_util::answer_next_modal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        question = box->text();
        for (QAbstractButton* button : box->buttons())
            buttons.append(button->text().remove(QLatin1Char('&')));
        if (as_utf8)
            box->findChild<QPushButton*>(QStringLiteral("save_as_utf8_btn"))->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    app.save_in_place();
    QTRY_VERIFY(*answered);
    QCOMPARE(question, QStringLiteral("The text holds characters that %1 cannot hold.").arg(encoding));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Cancel", "Save as UTF-8"}));

    if (!as_utf8) {
        QCOMPARE(test_util::read_file(roster), file);
        QVERIFY(app.text_editor->document()->isModified());
        QCOMPARE(app.encoding_label->text(), encoding);
        return;
    }
    const QString text = loaded + typed;
    QCOMPARE(test_util::read_file(roster), text.toUtf8().replace("\n", "\r\n"));
    QVERIFY(!app.text_editor->document()->isModified());
    QCOMPARE(app.encoding_label->text(), QStringLiteral("UTF-8"));
    // From then on the file is UTF-8, and a save asks nothing.
    QTest::keyClicks(app.text_editor, QStringLiteral("x"));
    NoDialogExpected no_dialog;
    app.save_in_place();
    QCOMPARE(test_util::read_file(roster), (text + QLatin1Char('x')).toUtf8().replace("\n", "\r\n"));
    QVERIFY(!no_dialog.seen());
}

namespace {

// One line of a roster reading, in a form a table can state: its kind, then each file it names, found or missing,
// or why it names none.
QString described(const RosterLine& line)
{
    static const char* const kinds[] = {"blank",     "section",      "slot start", "slot end",
                                        "character", "randomselect", "stage",      "other"};
    QString text = QLatin1String(kinds[int(line.kind)]);
    if (line.files.empty())
        return text + QStringLiteral(": ") + line.no_file;
    for (const RosterFile& file : line.files) {
        text += QLatin1String(file.is_stage ? ", stage " : ", character ");
        text += file.missing ? QStringLiteral("missing ") + file.looked_for.join(QLatin1Char('|')) : file.found;
    }
    return text;
}



} // namespace

void TestEditor::roster_reading_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("read");

    const QString chars = QStringLiteral("[Characters]");
    const QString stages = QStringLiteral("[ExtraStages]");
    QTest::newRow("header, any case") << QString() << "[characters] ; roster" << "section: section header";
    QTest::newRow("folder name") << chars << "Kusanagi" << "character, character chars\\Kusanagi\\Kusanagi.def";
    QTest::newRow("folder name, other case") << chars << "KUSANAGI"
                                             << "character, character chars\\KUSANAGI\\KUSANAGI.def";
    QTest::newRow("folder in a pack") << chars << "Pack/ryu" << "character, character chars\\Pack\\ryu\\ryu.def";
    QTest::newRow(".def relative to chars") << chars << "NPCs/guard/guard.def"
                                            << "character, character chars\\NPCs\\guard\\guard.def";
    QTest::newRow("inserted path, through the game folder")
        << chars << "chars\\kim\\kim.def" << "character, character chars\\kim\\kim.def";
    QTest::newRow("stage as second field") << chars << "kim, stages/kim.def, order=3"
                                           << "character, character chars\\kim\\kim.def, stage stages\\kim.def";
    QTest::newRow("random stage and options") << chars << " kim ,random, music=sound/x.mp3 ; note"
                                              << "character, character chars\\kim\\kim.def";
    QTest::newRow("option as second field") << chars << "kim, includestage=0"
                                            << "character, character chars\\kim\\kim.def";
    QTest::newRow("randomselect") << chars << "RandomSelect" << "randomselect: randomselect";
    QTest::newRow("missing folder") << chars << "gone" << "character, character missing chars\\gone\\gone.def";
    QTest::newRow("missing inserted path")
        << chars << "chars/gone/gone.def"
        << "character, character missing chars\\chars\\gone\\gone.def|chars\\gone\\gone.def";
    QTest::newRow("missing stage") << chars << "kim, stages/gone.def"
                                   << "character, character chars\\kim\\kim.def, stage missing stages\\gone.def";
    QTest::newRow("comment line") << chars << "; kim" << "blank: blank or comment";
    QTest::newRow("blank line") << chars << "  " << "blank: blank or comment";
    QTest::newRow("no character") << chars << ", stages/kim.def" << "other: no character";
    QTest::newRow("extra stage, slash") << stages << "stages/kim.def" << "stage, stage stages\\kim.def";
    QTest::newRow("extra stage, backslash, deeper") << stages << "stages\\Night\\night.def, music=x.mp3"
                                                    << "stage, stage stages\\Night\\night.def";
    QTest::newRow("extra stage random") << stages << "random" << "stage: no stage file";
    QTest::newRow("extra stage missing") << stages << "stages/gone.def" << "stage, stage missing stages\\gone.def";
    QTest::newRow("other section") << "[Options]" << "arcade.maxmatches = 6,1,1"
                                    << "other: outside [Characters] and [ExtraStages]";
    QTest::newRow("before any section") << QString() << "kim" << "other: outside [Characters] and [ExtraStages]";
    QTest::newRow("byte-order mark before the header") << QString(QChar(QChar::ByteOrderMark)) + chars << "kim"
                                                       << "character, character chars\\kim\\kim.def";
    QTest::newRow("slot start") << chars << "slot = {"
                                << "slot start: slot start";
    QTest::newRow("slot start, no blanks, comment") << chars << "slot={ ; cell 1"
                                                    << "slot start: slot start";
    QTest::newRow("slot start, any case, blanks") << chars << "  SLOT  =  {  "
                                                  << "slot start: slot start";
    QTest::newRow("slot end") << chars << " } "
                              << "slot end: slot end";
    QTest::newRow("slot end among stages") << stages << "}"
                                           << "slot end: slot end";
    QTest::newRow("slot with a name is a character")
        << chars << "slot = {kim}"
        << "character, character missing chars\\slot = {kim}\\slot = {kim}.def";
    // "." and ".." are resolved by the text, as on Windows: a ".." passes over a folder that does not exist, and
    // one that leaves the game folder names nothing, though a file lies there.
    QTest::newRow("folder name through . and ..") << chars << "kim/./../kim"
                                                  << "character, character chars\\kim\\kim.def";
    QTest::newRow(".. over a missing folder") << chars << "gone/../NPCs/./guard/guard.def"
                                              << "character, character chars\\NPCs\\guard\\guard.def";
    QTest::newRow("inserted path after resolving") << chars << "./CHARS/../chars/kim/kim.def"
                                                   << "character, character chars\\kim\\kim.def";
    QTest::newRow(".def leaving the game folder") << chars << "../../stages/kim.def"
                                                  << "character, character missing ..\\stages\\kim.def";
    QTest::newRow("stage through . and .., other case") << stages << "stages/Night/../NIGHT/./Night.DEF"
                                                        << "stage, stage stages\\NIGHT\\Night.DEF";
    QTest::newRow("stage leaving the game folder") << stages << "stages/../../stages/kim.def"
                                                   << "stage, stage missing ..\\stages\\kim.def";
    QTest::newRow("stage naming the game folder") << stages << "stages/.."
                                                  << "stage, stage missing .";
}

// Each line is read after its section's header; the game folder holds a few characters and stages, and the folder
// above it a stage of its own.
void TestEditor::roster_reading()
{
    QFETCH(QString, section);
    QFETCH(QString, line);
    QFETCH(QString, read);

    QTemporaryDir root;
    const QDir game(root.filePath(QStringLiteral("game")));
    for (const char* file : {"chars/Kusanagi/Kusanagi.def", "chars/kim/kim.def", "chars/Pack/ryu/ryu.def",
                             "chars/NPCs/guard/guard.def", "stages/kim.def", "stages/Night/night.def"})
        QVERIFY(test_util::write_file(game.filePath(QLatin1String(file)), "[Info]\r\n"));
    QVERIFY(test_util::write_file(root.filePath(QStringLiteral("stages/kim.def")), "[Info]\r\n"));

    GameFolder folder(game.path());
    const QString text = section.isEmpty() ? line : section + QLatin1Char('\n') + line;
    const std::vector<RosterLine> lines = read_roster(text, folder);
    QCOMPARE(int(lines.size()), section.isEmpty() ? 1 : 2);
    QCOMPARE(described(lines.back()), read);
}

// The roster in the editor pane marks the entries it names in both lists and the lines naming missing files, with
// their tool tips, and the status bar counts them; after a load, typing, an insertion, a save, a sort and a scan.
void TestEditor::roster_marks_and_status()
{
    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("chars/kim/kim.def")), "displayname = kim\r\n"));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("chars/ryu/ryu.def")), "displayname = ryu\r\n"));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("stages/arena.def")), "[Info]\r\n"));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/select.def")),
                                  "[Characters]\r\nkim, stages/arena.def\r\ngone ; left the roster\r\n"));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    app.show();
    const auto marked = [&](QListWidget* list) {
        QStringList paths;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->font().bold())
                paths.append(list->item(row)->data(Qt::UserRole).toString());
        }
        paths.sort();
        return paths;
    };
    const auto underlined = [&] {
        QStringList texts;
        for (const QTextEdit::ExtraSelection& selection : app.text_editor->extraSelections()) {
            if (selection.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                texts.append(selection.cursor.selectedText());
        }
        return texts;
    };
    QCOMPARE(app.roster_status_label->text(),
             QStringLiteral("Roster: 0 characters, 0 stages, 0 lines name missing files"));
    QVERIFY(marked(app.chars_list).isEmpty());

    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    QCOMPARE(marked(app.chars_list), QStringList{"chars\\kim\\kim.def"});
    QCOMPARE(marked(app.stages_list), QStringList{"stages\\arena.def"});
    QCOMPARE(underlined(), QStringList{"gone"});
    QCOMPARE(app.roster_status_label->text(),
             QStringLiteral("Roster: 2 characters, 1 stage, 1 line names a missing file"));
    // The list entries themselves are left as they were: text, check box and order.
    QCOMPARE(app.chars_list->item(0)->checkState(), Qt::Unchecked);

    // The missing line's tool tip names the path looked for.
    test_util::hover_line(app.text_editor, 2);
    QTRY_COMPARE(test_util::shown_tool_tip(), QStringLiteral("Character file not found: chars\\gone\\gone.def"));

    // Typing, and later an insertion, are read once they pause.
    app.text_editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(app.text_editor, QStringLiteral("ryu"));
    QTRY_COMPARE(marked(app.chars_list), (QStringList{"chars\\kim\\kim.def", "chars\\ryu\\ryu.def"}));
    QTest::mouseClick(app.undo_btn, Qt::LeftButton);
    QTRY_COMPARE(marked(app.chars_list), QStringList{"chars\\kim\\kim.def"});
    QListWidgetItem* ryu = app.chars_list->findItems(QStringLiteral("ryu"), Qt::MatchStartsWith).value(0);
    QVERIFY(ryu);
    app.copy_chars_file_name(ryu);
    QTRY_COMPARE(marked(app.chars_list), (QStringList{"chars\\kim\\kim.def", "chars\\ryu\\ryu.def"}));

    // A sort keeps the marks; a scan reads the roster against the files as they are now.
    QTest::mouseClick(app.findChild<QPushButton*>(QStringLiteral("chars_sort_name_reverse_btn")), Qt::LeftButton);
    QCOMPARE(marked(app.chars_list), (QStringList{"chars\\kim\\kim.def", "chars\\ryu\\ryu.def"}));
    QVERIFY(QFile::remove(game.filePath(QStringLiteral("chars/ryu/ryu.def"))));
    QTest::mouseClick(app.findChild<QPushButton*>(QStringLiteral("reload_btn")), Qt::LeftButton);
    QCOMPARE(marked(app.chars_list), QStringList{"chars\\kim\\kim.def"});
    QCOMPARE(underlined(), (QStringList{"gone", "chars\\ryu\\ryu.def"}));
    QCOMPARE(app.roster_status_label->text(),
             QStringLiteral("Roster: 3 characters, 1 stage, 2 lines name missing files"));

    // A save reads it again as well.
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("chars/gone/gone.def")), "displayname = gone\r\n"));
    auto saved = test_util::answer_file_dialog(game.filePath(QStringLiteral("saved.def")));
    QTest::mouseClick(app.save_btn, Qt::LeftButton);
    QTRY_VERIFY(*saved);
    QCOMPARE(underlined(), QStringList{"chars\\ryu\\ryu.def"});
}

void TestEditor::roster_line_limit_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("final_break");
    QTest::addColumn<bool>("read");

    QTest::newRow("limit, final break") << max_roster_lines << true << true;
    QTest::newRow("limit, no final break") << max_roster_lines << false << true;
    QTest::newRow("over, final break") << max_roster_lines + 1 << true << false;
    QTest::newRow("over, no final break") << max_roster_lines + 1 << false << false;
}

// A line break at the end of the text ends its last line and starts no further one.
void TestEditor::roster_line_limit()
{
    QFETCH(int, lines);
    QFETCH(bool, final_break);
    QFETCH(bool, read);

    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("chars/kim/kim.def")), "displayname = kim\r\n"));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    QStringList text{QStringLiteral("[Characters]"), QStringLiteral("kim")};
    while (text.size() < lines)
        text.append(QStringLiteral("; cell"));
    app.text_editor->setPlainText(text.join(QLatin1Char('\n')) + (final_break ? QStringLiteral("\n") : QString()));
    app.update_roster();
    QCOMPARE(app.roster_status_label->text(),
             read ? QStringLiteral("Roster: 1 character, 0 stages, 0 lines name missing files")
                  : roster_too_long_text());
}

void TestEditor::roster_tip_shows_text_as_written_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");

    QTest::newRow("bold tag") << "stages/<b>Boss"
                              << "Character file not found: chars\\stages\\<b>Boss\\<b>Boss.def";
    QTest::newRow("image of a file in the working folder")
        << "<img src=pipe>"
        << "Character file not found: chars\\<img src=pipe>\\<img src=pipe>.def";
    QTest::newRow("entity, blanks, two missing files")
        << "a &amp  b, stages/x.def"
        << "Character file not found: chars\\a &amp  b\\a &amp  b.def\nStage file not found: stages\\x.def";
}

// The roster's text reaches the tool tip as it stands: no markup of it is followed, and its blanks and the break
// between two missing files stay.
void TestEditor::roster_tip_shows_text_as_written()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);

    QTemporaryDir game;
    QVERIFY(QDir(game.path()).mkpath(QStringLiteral("chars")));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    app.show();
    app.text_editor->setPlainText(QStringLiteral("[Characters]\n") + line);
    app.update_roster();
    test_util::hover_line(app.text_editor, 1);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(test_util::shown_tool_tip(), shown);
}

// A roster line may name a path of thousands of "." and ".." components. Resolved by its text, each is looked up
// in steps that grow with its length, never by every path so far in turn: the file system is asked about less than
// the roster's own size, where lookups of every longer path so far would ask about a thousand times as much.
void TestEditor::roster_of_long_dotted_paths()
{
    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("chars/kim/kim.def")), "displayname = kim\r\n"));
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    app.show();
    // About 3,900 bytes a line, within what Linux takes as one path.
    const int dots = 3900 / 2;
    const int ups = 3900 / 7;
    QStringList roster{QStringLiteral("[Characters]")};
    for (int i = 0; i < 500; ++i) {
        // Found in another case, found, and missing: every one of them goes past the exact path.
        if (i % 3 == 0)
            roster.append(QStringLiteral("kim/") + QStringLiteral("./").repeated(dots) + QStringLiteral("KIM.def"));
        else if (i % 3 == 1)
            roster.append(QStringLiteral("KIM/") + QStringLiteral("../KIM/").repeated(ups) + QStringLiteral("kim.def"));
        else
            roster.append(QStringLiteral("kim/") + QStringLiteral("./").repeated(dots) + QStringLiteral("gone.def"));
    }
    const QString text = roster.join(QLatin1Char('\n'));
    app.text_editor->setPlainText(text);
    app.update_roster();
    QCOMPARE(app.roster_status_label->text(),
             QStringLiteral("Roster: 2 characters, 0 stages, 166 lines name missing files, 498 duplicate lines"));
    QVERIFY(app.chars_list->item(0)->font().bold());
    QVERIFY2(app.roster_game->looked_up_chars() < text.size(),
             qPrintable(QString::number(app.roster_game->looked_up_chars())));
}

QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
