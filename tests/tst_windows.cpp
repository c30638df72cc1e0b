// What only the Windows program does, built only for Windows and run under wine by tools/test_windows (once in a
// Western and once in a Japanese locale): config.ini in the ANSI code page, dialog paths with drive letters,
// CreateProcessW and the system's error texts, Explorer's command line, replacing a saved file, and names in UTF-16.

#include "app/file_editor_app.h"
#include "platform/dir_listing.h"
#include "platform/process_launch.h"
#include "started_programs.h"
#include "test_util.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <optional>
#include <vector>

#include <winver.h>

namespace {

const QByteArray character = "[Info]\r\ndisplayname = \"Knight\"\r\n";
const QByteArray stage = "[Info]\r\nname = \"Arena\"\r\n";

const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// `text` in the ANSI code page as Windows itself converts it, or nothing when the code page lacks a character.
std::optional<QByteArray> ansi_bytes(const QString& text)
{
    BOOL used_default = FALSE;
    const int size =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide(text), text.size(), nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size, '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide(text), text.size(), bytes.data(), size, nullptr,
                        &used_default);
    if (used_default)
        return std::nullopt;
    return bytes;
}

// The system's text for `code` with its inserts filled by the system itself, `file` as %1.
QString system_text(DWORD code, const QString& file)
{
    const DWORD_PTR inserts[] = {reinterpret_cast<DWORD_PTR>(wide(file))};
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_ARGUMENT_ARRAY,
                                        nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0,
                                        reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(inserts)));
    const QString text = QString::fromWCharArray(buffer, int(length)).trimmed();
    LocalFree(buffer);
    return text;
}

// The file's identity on its volume: a file put in another's place has a new one, a file rewritten in place keeps
// its own.
quint64 file_id(const QString& path)
{
    const HANDLE file = CreateFileW(wide(QDir::toNativeSeparators(path)), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return ok ? (quint64(info.nFileIndexHigh) << 32 | info.nFileIndexLow) : 0;
}

QStringList entry_paths(const QList<QListWidgetItem*>& items)
{
    QStringList paths;
    for (const QListWidgetItem* item : items)
        paths.append(item->data(Qt::UserRole).toString());
    paths.sort();
    return paths;
}

// Calls a function as it goes.
class AtExit
{
public:
    explicit AtExit(std::function<void()> function) : m_function(std::move(function)) {}
    ~AtExit() { m_function(); }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    std::function<void()> m_function;
};

// `path`, absolute, in the \\?\ form, in which Windows takes every name as it stands.
std::wstring exact_path(const QString& path)
{
    return (QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(path)).toStdWString();
}

// Writes `bytes` to the file at `path`, last modified at `modified`, with every name of the path as it stands.
bool write_exact(const QString& path, const QByteArray& bytes, const QDateTime& modified)
{
    const HANDLE file =
        CreateFileW(exact_path(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const qint64 ticks = modified.toMSecsSinceEpoch() * 10000 + 116444736000000000LL;
    const FILETIME time{DWORD(ticks & 0xffffffff), DWORD(ticks >> 32)};
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.constData(), DWORD(bytes.size()), &written, nullptr) &&
                    written == DWORD(bytes.size()) && SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
    return ok;
}

// Removes the folder at `path` with everything in it, reaching every name through its \\?\ form.
void remove_exact(const QString& path)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((exact_path(path) + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const QString name = QString::fromWCharArray(found.cFileName);
            if (name == QLatin1String(".") || name == QLatin1String(".."))
                continue;
            const QString child = path + QLatin1Char('/') + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                remove_exact(child);
            else
                DeleteFileW(exact_path(child).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(exact_path(path).c_str());
}

// Makes the folder at `path` and every missing folder above it, each through its \\?\ form.
bool make_folders_exact(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    QString folder = parts.first();
    for (int i = 1; i < parts.size(); ++i) {
        folder += QLatin1Char('/') + parts.at(i);
        if (!CreateDirectoryW(exact_path(folder).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return true;
}

// Chooses `folder` in the window's folder dialog.
void choose_folder(FileEditorApp& window, const QString& folder)
{
    auto chosen = test_util::answer_file_dialog(folder);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("folder_btn")), Qt::LeftButton);
    QTRY_VERIFY(*chosen);
}

} // namespace

class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { test_util::remove_config_ini(); }
    void settings_file_in_the_ansi_code_page();
    void dialog_folder_is_joined_with_backslashes();
    void start_runs_program_by_its_quoted_full_path();
    void start_failure_shows_the_system_text_data();
    void start_failure_shows_the_system_text();
    void explorer_gets_one_quoted_folder_data();
    void explorer_gets_one_quoted_folder();
    void save_replaces_the_file_whole();
    void scan_keeps_utf16_names_and_hidden_files();
    void names_ending_in_a_dot_or_blank_are_their_own();
    void modified_time_before_1970_is_cut_toward_zero();
    void program_carries_icon_version_and_manifest();
    void paths_longer_than_max_path();
};

void TestWindows::initTestCase()
{
    // Shown in the report, so that each run says which code page it had.
    qInfo("ANSI code page %u", GetACP());
}

void TestWindows::settings_file_in_the_ansi_code_page()
{
    // The game folder's name takes the characters that the current code page holds, from those of the two the
    // tests run in; the bytes each code page's table gives for them are written out as a check on the system.
    QString name = QStringLiteral("Spiel");
    for (const QString& candidate : {QStringLiteral("\u00c4"), QStringLiteral("\u00e9"), QStringLiteral("\u00df"),
                                     QStringLiteral("\u30b2\u30fc\u30e0"), QStringLiteral("\u5263")}) {
        if (ansi_bytes(candidate))
            name += QLatin1Char(' ') + candidate;
    }
    QVERIFY2(name != QLatin1String("Spiel"), "the ANSI code page holds none of the characters tried");
    if (GetACP() == 1252)
        QCOMPARE(*ansi_bytes(name), QByteArray("Spiel \xc4 \xe9 \xdf"));
    if (GetACP() == 932)
        QCOMPARE(*ansi_bytes(name), QByteArray("Spiel \x83\x51\x81\x5b\x83\x80 \x8c\x95"));

    QTemporaryDir root;
    const QString game = root.filePath(name);
    QVERIFY(test_util::write_file(game + QStringLiteral("/chars/knight/knight.def"), character));
    test_util::set_config_ini("[Other]\r\nkey = kept\r\n\r\n");
    {
        FileEditorApp chooser;
        choose_folder(chooser, game);
    }
    const std::optional<QByteArray> path_bytes = ansi_bytes(game);
    QVERIFY(path_bytes);
    QVERIFY(*path_bytes != game.toUtf8());
    QCOMPARE(test_util::read_file(test_util::config_ini_path()),
             "[Other]\r\nkey = kept\r\n\r\n[Folder]\r\npath = " + *path_bytes + "\r\n\r\n");

    // Read back by the next start.
    FileEditorApp app;
    QCOMPARE(app.folder_label->text(), game);
    QCOMPARE(entry_paths(app.chars_items), QStringList{QStringLiteral("chars\\knight\\knight.def")});
}

void TestWindows::dialog_folder_is_joined_with_backslashes()
{
    QTemporaryDir root;
    const QString game = root.filePath(QStringLiteral("game"));
    QVERIFY(test_util::write_file(game + QStringLiteral("/chars/knight/knight.def"), character));
    QVERIFY(test_util::write_file(game + QStringLiteral("/data/select.def"), "kim\r\n"));
    test_util::set_config_ini("[Other]\r\n\r\n");
    FileEditorApp app;
    choose_folder(app, game);

    // The dialog's answer, kept as it came: a drive letter and forward slashes.
    QCOMPARE(app.folder_label->text(), game);
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z]:/")).match(game).hasMatch(), qPrintable(game));
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    QCOMPARE(app.current_data_path, game + QStringLiteral("\\data\\select.def"));
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("kim\n"));

    QListWidgetItem* item = app.chars_list->item(0);
    QVERIFY(item);
    app.display_chars_file_content(item);
    QCOMPARE(app.chars_file_content->toPlainText(), QStringLiteral("[Info]\ndisplayname = \"Knight\"\n"));
}

void TestWindows::start_runs_program_by_its_quoted_full_path()
{
    QTemporaryDir root;
    const QString program_folder = root.filePath(QStringLiteral("My Games/run it, v2"));
    const QString program = program_folder + QStringLiteral("/launch game.exe");
    test_util::StubLog stubs(root.filePath(QStringLiteral("log")));
    QVERIFY(stubs.add_stub(program));
    test_util::set_config_ini("[Other]\r\n\r\n");
    FileEditorApp app;

    auto answered = test_util::answer_file_dialog(program);
    QTest::mouseClick(app.start_btn, Qt::LeftButton);
    QTRY_VERIFY(*answered);

    QTRY_COMPARE_WITH_TIMEOUT(stubs.records().size(), 1, test_util::process_timeout_ms);
    QCOMPARE(stubs.records().first(),
             (QStringList{QStringLiteral("launch game.exe"), QDir::toNativeSeparators(program_folder)}));
    QCOMPARE(stubs.command_lines(), QStringList{'"' + QDir::toNativeSeparators(program) + '"'});
}

void TestWindows::start_failure_shows_the_system_text_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("code");

    QTest::newRow("missing file") << "gone.exe" << false << int(ERROR_FILE_NOT_FOUND);
    QTest::newRow("text file named .exe") << "notes 100%.exe" << true << int(ERROR_BAD_EXE_FORMAT);
}

void TestWindows::start_failure_shows_the_system_text()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(int, code);

    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Game Folder"));
    QVERIFY(QDir().mkpath(folder));
    const QString program = QDir::toNativeSeparators(folder + QLatin1Char('/') + name);
    if (exists)
        QVERIFY(test_util::write_file(program, "just text\r\n"));

    QString error;
    QVERIFY(!start_program_detached(program, QDir::toNativeSeparators(folder), &error));
    const QString expected = system_text(DWORD(code), program);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(error, expected);
    QVERIFY2(!error.contains(QLatin1String("%1")), qPrintable(error));
    if (code == ERROR_BAD_EXE_FORMAT)
        QVERIFY2(error.contains(program), qPrintable(error));

    // The same text in the error dialog, for a file the Start dialog can choose.
    if (!exists)
        return;
    test_util::set_config_ini("[Other]\r\n\r\n");
    FileEditorApp app;
    QString shown;
    std::shared_ptr<bool> error_shown;
    auto answered = test_util::answer_file_dialog(
        program, [&](QFileDialog*) { error_shown = test_util::answer_message_box(&shown, QMessageBox::Ok); });
    QTest::mouseClick(app.start_btn, Qt::LeftButton);
    QTRY_VERIFY(*answered);
    QTRY_VERIFY(error_shown && *error_shown);
    QCOMPARE(shown, QStringLiteral("Failed to start EXE file: ") + expected);
}

void TestWindows::explorer_gets_one_quoted_folder_data()
{
    QTest::addColumn<QString>("folder");

    QTest::newRow("blanks") << "My Games/Knight Pack";
    QTest::newRow("commas") << "a, b,c";
    QTest::newRow("non-ASCII") << QStringLiteral("\u30b2\u30fc\u30e0 \u00e9\u00df");
    QTest::newRow("percent signs") << "100% %PATH% %1";
    // The folder is made under the test's temporary folder; the empty name stands for the drive's root, the one
    // folder whose path ends in a backslash, which the quoting doubles.
    QTest::newRow("drive root, trailing backslash") << "";
}

void TestWindows::explorer_gets_one_quoted_folder()
{
    QFETCH(QString, folder);

    QTemporaryDir root;
    test_util::StubLog stubs(root.filePath(QStringLiteral("log")));
    QString path = QDir::rootPath();
    if (!folder.isEmpty()) {
        path = root.filePath(folder);
        QVERIFY(QDir().mkpath(path));
    }
    const QString native = final_folder_path(path);
    QCOMPARE(native, QDir::toNativeSeparators(QFileInfo(path).canonicalFilePath()));

    QString error;
    test_util::StartedProgramsBarrier barrier;
    QVERIFY2(open_folder_in_file_manager(native, &error), qPrintable(error));
    QVERIFY(barrier.all_exited());

    QCOMPARE(stubs.records().size(), 1);
    QCOMPARE(stubs.records().first().mid(2), QStringList{native});
    QCOMPARE(stubs.records().first().first(), QStringLiteral("explorer.exe"));
    // Explorer reads its command line with rules of its own and splits it at commas: the folder must reach it as one
    // quoted unit, a backslash before the closing quote doubled.
    QString quoted = native;
    if (quoted.endsWith(QLatin1Char('\\')))
        quoted += QLatin1Char('\\');
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    const QString command_line = stubs.command_lines().first();
    QVERIFY2(command_line.endsWith(QLatin1Char(' ') + quoted), qPrintable(command_line));
    QVERIFY2(command_line.startsWith(QLatin1String("explorer.exe ")), qPrintable(command_line));
}

void TestWindows::save_replaces_the_file_whole()
{
    QTemporaryDir game;
    const QString select_def = game.filePath(QStringLiteral("data/select.def"));
    QVERIFY(test_util::write_file(select_def, "[Characters]\r\nkim\r\n"));
    const quint64 old_id = file_id(select_def);
    QVERIFY(old_id != 0);
    test_util::set_game_folder(game.path());
    FileEditorApp app;
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    app.text_editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(app.text_editor, QStringLiteral("sol"));

    // The dialog asks before it replaces a file.
    std::shared_ptr<bool> confirmed;
    auto answered = test_util::answer_file_dialog(select_def, [&](QFileDialog*) {
        confirmed = test_util::answer_next_modal([](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->button(QMessageBox::Yes)->click();
        });
    });
    QTest::mouseClick(app.save_btn, Qt::LeftButton);
    QTRY_VERIFY(*answered);
    QVERIFY(confirmed && *confirmed);

    // Written in binary: LF becomes CR LF once, never CR CR LF.
    QCOMPARE(test_util::read_file(select_def), QByteArray("[Characters]\r\nkim\r\nsol"));
    // A new file took the old one's place, and nothing was left beside it.
    QVERIFY(file_id(select_def) != old_id);
    QCOMPARE(QDir(game.filePath(QStringLiteral("data"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                    QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("select.def")});
}

void TestWindows::scan_keeps_utf16_names_and_hidden_files()
{
    QTemporaryDir game;
    // Names in scripts no ANSI code page holds together, and one outside the Basic Multilingual Plane.
    const QStringList chars = {QStringLiteral("chars/\u9a0e\u58eb/\u9a0e\u58eb.def"),
                               QStringLiteral("chars/\u00d8rn/\u00f8rn \u0436.def"),
                               QStringLiteral("chars/\U0001F600/smile.def"), QStringLiteral("chars/hidden.def")};
    for (const QString& file : chars)
        QVERIFY(test_util::write_file(game.filePath(file), character));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("stages/\u30a2\u30ea\u30fc\u30ca.def")), stage));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/\u9078\u629e.def")), "kim\r\n"));
    // Hidden and system files are listed like any other.
    QVERIFY(SetFileAttributesW(wide(QDir::toNativeSeparators(game.filePath(QStringLiteral("chars/hidden.def")))),
                               FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));

    test_util::set_game_folder(game.path());
    FileEditorApp app;
    QStringList expected;
    for (const QString& file : chars)
        expected.append(QString(file).replace(QLatin1Char('/'), QLatin1Char('\\')));
    expected.sort();
    QCOMPARE(entry_paths(app.chars_items), expected);
    QCOMPARE(entry_paths(app.stages_items), QStringList{QStringLiteral("stages\\\u30a2\u30ea\u30fc\u30ca.def")});
    QCOMPARE(app.file_combobox->currentText(), QStringLiteral("\u9078\u629e.def"));

    for (QListWidgetItem* item : app.chars_items) {
        if (item->data(Qt::UserRole).toString().contains(QStringLiteral("\U0001F600")))
            app.copy_chars_file_name(item);
    }
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("chars\\\U0001F600\\smile.def\n"));
    auto discarded = test_util::answer_message_box(nullptr, QMessageBox::Discard);
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    QTRY_VERIFY(*discarded);
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("kim\n"));
}

// Windows drops the dots and blanks at the end of a name in a path's plain form, so that "pack." reads as "pack". It
// makes such names only in the \\?\ form, but they come with folders copied from other systems: each is a folder
// of its own through every action.
void TestWindows::names_ending_in_a_dot_or_blank_are_their_own()
{
    QTemporaryDir game;
    const QStringList packs{QStringLiteral("pack"), QStringLiteral("pack."), QStringLiteral("pack ")};
    const int years[] = {2001, 2003, 2002};
    // QTemporaryDir cannot remove what Qt cannot reach.
    const AtExit remove_packs([&] {
        for (const QString& pack : packs) {
            const QString folder = game.filePath(QStringLiteral("chars/") + pack);
            DeleteFileW(exact_path(folder + QStringLiteral("/a.def")).c_str());
            RemoveDirectoryW(exact_path(folder).c_str());
        }
    });
    for (int i = 0; i < packs.size(); ++i) {
        const QString folder = game.filePath(QStringLiteral("chars/") + packs.at(i));
        QVERIFY(CreateDirectoryW(exact_path(QFileInfo(folder).path()).c_str(), nullptr) ||
                GetLastError() == ERROR_ALREADY_EXISTS);
        QVERIFY(CreateDirectoryW(exact_path(folder).c_str(), nullptr));
        QVERIFY(write_exact(folder + QStringLiteral("/a.def"), character + "motto = " + QByteArray::number(i) + "\r\n",
                            QDateTime(QDate(years[i], 1, 1), QTime(12, 0))));
    }

    test_util::set_game_folder(game.path());
    FileEditorApp app;
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    QStringList expected;
    for (const QString& pack : packs)
        expected.append(QStringLiteral("chars\\") + pack + QStringLiteral("\\a.def"));
    expected.sort();
    QCOMPARE(entry_paths(app.chars_items), expected);

    const auto item_of = [&app](const QString& pack) -> QListWidgetItem* {
        for (QListWidgetItem* item : qAsConst(app.chars_items)) {
            if (item->data(Qt::UserRole).toString() == QStringLiteral("chars\\") + pack + QStringLiteral("\\a.def"))
                return item;
        }
        return nullptr;
    };
    for (int i = 0; i < packs.size(); ++i) {
        app.display_chars_file_content(item_of(packs.at(i)));
        QVERIFY2(app.chars_file_content->toPlainText().endsWith(QStringLiteral("motto = %1\n").arg(i)),
                 qPrintable(packs.at(i)));
    }
    app.chars_search->setText(QStringLiteral("motto = 1"));
    for (const QString& pack : packs)
        QCOMPARE(item_of(pack)->isHidden(), pack != QLatin1String("pack."));
    QTest::mouseClick(app.findChild<QPushButton*>(QStringLiteral("chars_sort_date_btn")), Qt::LeftButton);
    QStringList by_date;
    for (int row = 0; row < app.chars_list->count(); ++row)
        by_date.append(app.chars_list->item(row)->data(Qt::UserRole).toString());
    QCOMPARE(by_date, (QStringList{QStringLiteral("chars\\pack\\a.def"), QStringLiteral("chars\\pack \\a.def"),
                                   QStringLiteral("chars\\pack.\\a.def")}));

    QTemporaryDir log;
    test_util::StubLog stubs(log.filePath(QStringLiteral("log")));
    item_of(QStringLiteral("pack."))->setCheckState(Qt::Checked);
    QTest::mouseClick(app.chars_open_folder_btn, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(stubs.records().size(), 1, test_util::process_timeout_ms);
    QCOMPARE(stubs.records().first().mid(2),
             QStringList{QDir::toNativeSeparators(QFileInfo(game.path()).canonicalFilePath()) +
                         QStringLiteral("\\chars\\pack.")});
}

void TestWindows::modified_time_before_1970_is_cut_toward_zero()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.def"));
    QVERIFY(test_util::write_file(path, stage));
    const QDateTime epoch = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    for (const auto& [offset_ms, seconds] : {std::pair<qint64, qint64>{-500, 0}, {-1500, -1}, {2500, 2}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(epoch.addMSecs(offset_ms), QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(modified_seconds(QDir::toNativeSeparators(path)), std::optional<qint64>(seconds));
    }
}

// varnholt.exe names itself in Explorer's properties, shows its icon, and tells Windows through its manifest that it
// handles long paths and draws itself for each monitor's resolution, as Qt does.
void TestWindows::program_carries_icon_version_and_manifest()
{
    const std::wstring program = QDir::toNativeSeparators(QStringLiteral(VARNHOLT_BINARY)).toStdWString();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    QVERIFY(size > 0);
    std::vector<char> info(size);
    QVERIFY(GetFileVersionInfoW(program.c_str(), 0, size, info.data()));
    const auto string_value = [&](const wchar_t* name) {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0)
            return QString();
        return QString::fromWCharArray(static_cast<const wchar_t*>(value), int(length) - 1);
    };
    QCOMPARE(string_value(L"ProductName"), QStringLiteral("Varnholt"));
    QCOMPARE(string_value(L"ProductVersion"), QStringLiteral(VARNHOLT_VERSION));
    QCOMPARE(string_value(L"FileVersion"), QStringLiteral(VARNHOLT_VERSION));
    QVERIFY(!string_value(L"FileDescription").isEmpty());

    HMODULE module =
        LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    QVERIFY(module);
    QVERIFY(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)));
    HRSRC manifest_resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    QVERIFY(manifest_resource);
    const QByteArray manifest(static_cast<const char*>(LockResource(LoadResource(module, manifest_resource))),
                              int(SizeofResource(module, manifest_resource)));
    FreeLibrary(module);
    QVERIFY(manifest.contains("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"));
    QVERIFY(manifest.contains(">PerMonitor</dpiAwareness>"));
    QVERIFY(manifest.contains(">true/pm</dpiAware>"));
    QVERIFY(manifest.contains("supportedOS"));
}

// A game folder whose own path is longer than MAX_PATH (260 characters), so that every path the program joins is:
// Windows reaches them only in their \\?\ form, which the program's manifest and its own file calls allow for.
void TestWindows::paths_longer_than_max_path()
{
    QTemporaryDir root;
    QString game = root.path();
    while (game.size() <= MAX_PATH)
        game += QStringLiteral("/a folder with a rather long name");
    const AtExit remove_game([&] { remove_exact(root.path() + QStringLiteral("/a folder with a rather long name")); });
    const QString knight = game + QStringLiteral("/chars/Warriors of a Long Forgotten Age/knight");
    QVERIFY(make_folders_exact(knight));
    QVERIFY(make_folders_exact(game + QStringLiteral("/stages")));
    QVERIFY(make_folders_exact(game + QStringLiteral("/data")));
    const QDateTime noon(QDate(2020, 5, 1), QTime(12, 0));
    QVERIFY(write_exact(knight + QStringLiteral("/knight.def"), character + "motto = far\r\n", noon));
    QVERIFY(write_exact(game + QStringLiteral("/stages/arena.def"), "[Info]\r\nname = \"Arena\"\r\n", noon));
    QVERIFY(write_exact(game + QStringLiteral("/data/select.def"), "[Characters]\r\n", noon));

    test_util::set_game_folder(game);
    FileEditorApp app;
    const QString entry = QStringLiteral("chars\\Warriors of a Long Forgotten Age\\knight\\knight.def");
    QCOMPARE(entry_paths(app.chars_items), QStringList{entry});
    QCOMPARE(entry_paths(app.stages_items), QStringList{QStringLiteral("stages\\arena.def")});
    QCOMPARE(app.file_combobox->currentText(), QStringLiteral("select.def"));

    QListWidgetItem* item = app.chars_list->item(0);
    app.display_chars_file_content(item);
    QVERIFY(app.chars_file_content->toPlainText().contains(QStringLiteral("motto = far")));
    app.chars_search->setText(QStringLiteral("motto"));
    QVERIFY(!item->isHidden());
    app.sort_files(app.chars_list, QStringLiteral("date"));
    QVERIFY(app.chars_list->item(0)->text().contains(QStringLiteral(" (Last Modified: ")));

    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("[Characters]\n"));
    app.text_editor->moveCursor(QTextCursor::End);
    app.copy_chars_file_name(app.chars_list->item(0));
    auto saved = test_util::answer_file_dialog(game + QStringLiteral("/data/select.def"), [](QFileDialog*) {
        // The dialog asks before it replaces the file.
        test_util::answer_message_box(nullptr, QMessageBox::Yes);
    });
    QTest::mouseClick(app.save_btn, Qt::LeftButton);
    QTRY_VERIFY(*saved);
    QTRY_VERIFY(!app.text_editor->document()->isModified());
    const HANDLE file = CreateFileW(exact_path(game + QStringLiteral("/data/select.def")).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(file != INVALID_HANDLE_VALUE);
    char bytes[256] = {};
    DWORD read = 0;
    const bool ok = ReadFile(file, bytes, sizeof bytes, &read, nullptr);
    CloseHandle(file);
    QVERIFY(ok);
    QCOMPARE(QByteArray(bytes, int(read)), "[Characters]\r\n" + entry.toLatin1() + "\r\n");
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
