// Game folders and files nobody plans for: sizes, depths, link loops and names that break naive code, each driven
// through the real window. Sizes are generated here and removed as soon as the case has used them.

#include "app/file_editor_app.h"
#include "editor/roster.h"
#include "lists/sort_keys.h"
#include "scan/game_folder.h"
#include "scan/text_decoding.h"
#include "started_programs.h"
#include "test_util.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <optional>

#ifdef Q_OS_WIN
#include <psapi.h>
#else
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The highest resident memory of this process so far, in KiB: on Windows the peak working set.
long peak_rss_kib()
{
#ifdef Q_OS_WIN
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return long(counters.PeakWorkingSetSize / 1024);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#endif
}

std::unique_ptr<FileEditorApp> window_scanning(const QString& game_folder)
{
    test_util::set_game_folder(game_folder);
    return std::make_unique<FileEditorApp>();
}

QStringList entry_paths(const QList<QListWidgetItem*>& items)
{
    QStringList paths;
    for (const QListWidgetItem* item : items)
        paths.append(item->data(Qt::UserRole).toString());
    return paths;
}

QPushButton* button(const FileEditorApp& app, const char* name)
{
    return app.findChild<QPushButton*>(QLatin1String(name));
}

#ifdef Q_OS_WIN
// The characters of `text` that the ANSI code page holds.
QString ansi_only(const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        if (QString::fromLocal8Bit(QString(c).toLocal8Bit()) == QString(c))
            kept += c;
    }
    return kept;
}
#endif

const QByteArray character = "[Info]\r\ndisplayname = \"Knight\"\r\n";
const QByteArray stage = "[Info]\r\nname = \"Arena\"\r\n";

#ifndef Q_OS_WIN
// A chain of `depth` folders named "d" below `top`, made and removed folder by folder in the open folder above: its
// paths grow far beyond what the system takes whole, so QTemporaryDir could not remove it. With `knight`, every
// folder of the chain, `top` included, holds a file "knight.def" of those bytes.
class FolderChain
{
public:
    FolderChain(const QString& top, int depth, const QByteArray& knight = QByteArray())
        : m_top(QFile::encodeName(top)), m_depth(depth)
    {
        if (!QDir().mkpath(top))
            return;
        int fd = ::open(m_top.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (m_made = 0; fd >= 0 && m_made < depth; ++m_made) {
            if ((!knight.isEmpty() && !write_file_in(fd, "knight.def", knight)) || ::mkdirat(fd, "d", 0755) != 0)
                break;
            const int below = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = below;
        }
        if (fd >= 0 && !knight.isEmpty() && !write_file_in(fd, "knight.def", knight))
            m_made = -1;
        if (fd >= 0)
            ::close(fd);
    }
    ~FolderChain()
    {
        int fd = ::open(m_top.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 0; fd >= 0 && level < std::max(m_made, 0); ++level) {
            const int below = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = below;
        }
        // From the bottom up: empty each folder, step up to its parent and remove it there.
        for (int level = std::max(m_made, 0); fd >= 0 && level > 0; --level) {
            if (const auto names = list_names(fd)) {
                for (const QByteArray& name : *names)
                    ::unlinkat(fd, name.constData(), 0);
            }
            const int above = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = above;
            if (fd >= 0)
                ::unlinkat(fd, "d", AT_REMOVEDIR);
        }
        if (fd >= 0)
            ::close(fd);
    }
    FolderChain(const FolderChain&) = delete;
    FolderChain& operator=(const FolderChain&) = delete;

    bool made() const { return m_made == m_depth; }

    // Writes `bytes` to the file `name` in the folder `level` levels down (0 is the top).
    bool write_file(int level, const char* name, const QByteArray& bytes) const
    {
        int fd = ::open(m_top.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; fd >= 0 && i < level; ++i) {
            const int below = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = below;
        }
        if (fd < 0)
            return false;
        const bool written = write_file_in(fd, name, bytes);
        ::close(fd);
        return written;
    }

private:
    static bool write_file_in(int folder, const char* name, const QByteArray& bytes)
    {
        const int file = ::openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written = file >= 0 && ::write(file, bytes.constData(), size_t(bytes.size())) == bytes.size();
        if (file >= 0)
            ::close(file);
        return written;
    }

    // The names of the files in the open folder `fd`.
    static std::optional<QList<QByteArray>> list_names(int fd)
    {
        DIR* dir = ::fdopendir(::dup(fd));
        if (!dir)
            return std::nullopt;
        QList<QByteArray> names;
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_type != DT_DIR)
                names.append(QByteArray(entry->d_name));
        }
        ::closedir(dir);
        return names;
    }

    QByteArray m_top;
    int m_depth;
    int m_made = 0;
};

// The named pipe that make_unreadable() puts at or behind `path` for a `kind` of pipe.
QString pipe_of(const QString& path, const QString& kind)
{
    return kind == QLatin1String("pipe link") ? path + QStringLiteral("-pipe") : path;
}

// Counts how often the files it watches are opened, by anyone: inotify records each opening as it happens, so the
// count is complete as soon as the opening call has returned.
class OpenCounter
{
public:
    OpenCounter() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    bool watch(const QString& path)
    {
        return m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN) >= 0;
    }

    int opens()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                return m_opens;
            for (ssize_t offset = 0; offset < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                offset += ssize_t(sizeof(inotify_event) + event->len);
                m_opens += (event->mask & IN_OPEN) ? 1 : 0;
            }
        }
    }

private:
    int m_fd;
    int m_opens = 0;
};
#endif

// Puts at `path` an entry that cannot be read whole: a link to a device that never ends, a named pipe that nobody
// writes or a link to one, or a sparse file one byte over the size limit that begins with `head`.
bool make_unreadable(const QString& path, const QString& kind, const QByteArray& head)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
#ifndef Q_OS_WIN
    if (kind == QLatin1String("zero"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind.startsWith(QLatin1String("pipe"))) {
        const QString pipe = pipe_of(path, kind);
        return ::mkfifo(QFile::encodeName(pipe).constData(), 0644) == 0 && (pipe == path || QFile::link(pipe, path));
    }
#else
    Q_UNUSED(kind);
#endif
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.resize(max_whole_file_bytes + 1);
}

} // namespace

class TestRobustness : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { test_util::remove_config_ini(); }
    void huge_stage_file_is_read_block_by_block();
    void fifty_thousand_entries();
    void tree_two_hundred_folders_deep();
#ifndef Q_OS_WIN
    // Linux only: Windows takes no path long enough to make such a chain.
    void chain_twenty_thousand_folders_deep();
    void files_deeper_than_the_longest_path();
    // Linux only: QFile::link makes .lnk shortcuts on Windows, ordinary files that no walk could enter anyway.
    void link_loops_are_not_entered();
#endif
    void awkward_names_through_every_action();
    void large_select_def_loads_and_saves();
    void text_after_a_nul_byte_is_kept();
    void failed_settings_save_keeps_old_file();
    void unreadable_entries_data();
    void unreadable_entries();
#ifndef Q_OS_WIN
    void startup_with_endless_entries_remembered_ends();
#endif
    void one_long_line_previews_and_loads_whole();
};

void TestRobustness::initTestCase()
{
    // One window first, so that the memory Qt takes for its first window is not counted against a scan.
    test_util::set_config_ini("[Other]\r\n\r\n");
    FileEditorApp warm_up;
}

void TestRobustness::huge_stage_file_is_read_block_by_block()
{
    QTemporaryDir game;
    const QString huge = game.filePath(QStringLiteral("stages/huge.def"));
    QVERIFY(test_util::write_file(huge, stage));
    {
        QFile file(huge);
        QVERIFY(file.open(QIODevice::Append));
        QByteArray chunk;
        while (chunk.size() < (1 << 20))
            chunk += "music = sound/arena.mp3 ; no word of the kind the probe looks for\r\n";
        chunk.truncate(1 << 20);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(file.write(chunk), qint64(chunk.size()));
    }
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("stages/small.def")), stage));

    const long peak_before = peak_rss_kib();
    auto app = window_scanning(game.path());
    const long growth_mib = (peak_rss_kib() - peak_before) / 1024;
    QVERIFY(QFile::remove(huge));

    // The probe had to read the whole file to find no word in it, and the scan went on past it.
    QStringList listed = entry_paths(app->stages_items);
    listed.sort();
    QCOMPARE(listed, (QStringList{QStringLiteral("stages\\huge.def"), QStringLiteral("stages\\small.def")}));
    // Reading the 100 MB whole would take at least that much memory, three times over once decoded.
    QVERIFY2(growth_mib < 50, qPrintable(QStringLiteral("peak memory grew by %1 MiB").arg(growth_mib)));
}

void TestRobustness::fifty_thousand_entries()
{
    QTemporaryDir game;
    const int folders = 200;
    const int per_folder = 125;
    for (int f = 0; f < folders; ++f) {
        for (int i = 0; i < per_folder; ++i) {
            const QString name = QStringLiteral("/f%1/e%2.def").arg(f).arg(i);
            QVERIFY(test_util::write_file(game.filePath(QStringLiteral("chars")) + name, character));
            QVERIFY(test_util::write_file(game.filePath(QStringLiteral("stages")) + name, stage));
        }
    }

    auto app = window_scanning(game.path());
    QCOMPARE(app->chars_list->count(), folders * per_folder);
    QCOMPARE(app->chars_items.size(), folders * per_folder);
    QCOMPARE(app->stages_list->count(), folders * per_folder);
    QCOMPARE(app->stages_items.size(), folders * per_folder);

    // A rescan replaces the 50,000 entries instead of piling new ones on them.
    QTest::mouseClick(button(*app, "reload_btn"), Qt::LeftButton);
    QCOMPARE(app->chars_list->count() + app->stages_list->count(), 2 * folders * per_folder);
}

void TestRobustness::tree_two_hundred_folders_deep()
{
    QTemporaryDir game;
    QString entry_path = QStringLiteral("chars");
    QString folder = game.filePath(QStringLiteral("chars"));
    for (int depth = 0; depth < 200; ++depth) {
        entry_path += QStringLiteral("\\deep");
        folder += QStringLiteral("/deep");
    }
    entry_path += QStringLiteral("\\knight.def");
    QVERIFY(test_util::write_file(folder + QStringLiteral("/knight.def"), character));

    auto app = window_scanning(game.path());
    QCOMPARE(entry_paths(app->chars_items), QStringList{entry_path});
    QListWidgetItem* item = app->chars_list->item(0);
    // Shortened only as far as it takes to fit 50 characters.
    QVERIFY2(item->text().startsWith(QStringLiteral("deep\\...\\deep\\deep\\deep\\deep\\deep\\deep\\knight.def (")),
             qPrintable(item->text()));

    const QRect rect = app->chars_list->visualItemRect(item);
    QTest::mouseClick(app->chars_list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(app->chars_file_content->toPlainText(), QString::fromLatin1(character).replace("\r\n", "\n"));
    QTest::mouseDClick(app->chars_list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(app->text_editor->toPlainText(), entry_path + '\n');
}

#ifndef Q_OS_WIN
// Each folder of the walk costs a node of its own, whatever its depth: the scan's memory grows with the tree, not
// with the square of its depth, and the tree is freed without a stack frame per level.
void TestRobustness::chain_twenty_thousand_folders_deep()
{
    QTemporaryDir game;
    const FolderChain chain(game.filePath(QStringLiteral("chars")), 20000);
    QVERIFY(chain.made());
    QVERIFY(chain.write_file(3, "knight.def", character));

    const long peak_before = peak_rss_kib();
    auto app = window_scanning(game.path());
    const long growth_mib = (peak_rss_kib() - peak_before) / 1024;
    QCOMPARE(entry_paths(app->chars_items), QStringList{QStringLiteral("chars\\d\\d\\d\\knight.def")});
    QVERIFY2(growth_mib < 50, qPrintable(QStringLiteral("peak memory grew by %1 MiB").arg(growth_mib)));
}

// Below a certain depth the system takes no path whole, though a walk by open folders goes on: the scan lists the
// files that every action reaches by the path it joins, and leaves out those that none could.
void TestRobustness::files_deeper_than_the_longest_path()
{
    QTemporaryDir game;
    const QByteArray knight = character + "motto = \"beyond reach\"\r\n";
    const int depth = 2100;
    const FolderChain chain(game.filePath(QStringLiteral("chars")), depth, knight);
    QVERIFY(chain.made());
    QStringList reachable;
    QString entry_folder = QStringLiteral("chars");
    QString folder = game.filePath(QStringLiteral("chars"));
    for (int level = 0; level <= depth; ++level) {
        if (QFile::encodeName(folder + QStringLiteral("/knight.def")).size() < PATH_MAX)
            reachable.append(entry_folder + QStringLiteral("\\knight.def"));
        entry_folder += QStringLiteral("\\d");
        folder += QStringLiteral("/d");
    }
    QVERIFY(reachable.size() > 1000 && reachable.size() <= depth);

    auto app = window_scanning(game.path());
    QCOMPARE(entry_paths(app->chars_items), reachable);
    app->display_chars_file_content(app->chars_items.last());
    QCOMPARE(app->chars_file_content->toPlainText(), QString::fromLatin1(knight).replace("\r\n", "\n"));
    app->chars_search->setText(QStringLiteral("beyond reach"));
    for (const QListWidgetItem* item : qAsConst(app->chars_items))
        QVERIFY(!item->isHidden());
    GameFolder game_folder(game.path());
    for (const std::optional<qint64>& time : entry_modified_times(game_folder, entry_paths(app->chars_items)))
        QVERIFY(time);
}

void TestRobustness::link_loops_are_not_entered()
{
    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("chars/knight/knight.def")), character));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("stages/arena.def")), stage));
    // A loop back to the tree's own top, one to the folder itself, and one that leads from stages into chars.
    QVERIFY(QFile::link(QStringLiteral(".."), game.filePath(QStringLiteral("chars/knight/up"))));
    QVERIFY(QFile::link(QStringLiteral("."), game.filePath(QStringLiteral("chars/self"))));
    QVERIFY(QFile::link(game.filePath(QStringLiteral("chars")), game.filePath(QStringLiteral("stages/chars"))));

    auto app = window_scanning(game.path());
    QCOMPARE(entry_paths(app->chars_items), QStringList{QStringLiteral("chars\\knight\\knight.def")});
    QCOMPARE(entry_paths(app->stages_items), QStringList{QStringLiteral("stages\\arena.def")});
}
#endif

void TestRobustness::awkward_names_through_every_action()
{
    QTemporaryDir root;
#ifdef Q_OS_WIN
    // Windows forbids '"' in names, and config.ini holds the game folder in the ANSI code page, so its name keeps
    // only what the code page has (and no blank at its end, which Windows drops); the names below it are UTF-16 and
    // keep everything.
    const QString game =
        root.filePath(ansi_only(QStringLiteral("Game #1, '100%' Spiel \u00c4 \u5263")).trimmed());
    const QString char_folder = QStringLiteral("Knight, 'Sir' #2 100% \u00d8rn \u9a0e\u58eb");
#else
    const QString game = root.filePath(QStringLiteral("Game #1, \"100%\" Spiel \u00c4 \u5263"));
    const QString char_folder = QStringLiteral("Knight, \"Sir\" #2 100% \u00d8rn \u9a0e\u58eb");
#endif
    const QString char_file = QStringLiteral("knight 50%, #1 'x' \u00e9 %PATH% $HOME.def");
    const QString stage_folder = QStringLiteral("Arena #3, 'old' 10%");
    const QString data_name = QStringLiteral("select #1, 50%.def");
    const QByteArray char_bytes = QStringLiteral("displayname = \u00d8rn \u9a0e\u58eb\n").toUtf8();
    QVERIFY(test_util::write_file(game + '/' + "chars/" + char_folder + '/' + char_file, char_bytes));
    QVERIFY(test_util::write_file(game + "/stages/" + stage_folder + "/stage, \u00fc #.def", stage));
    QVERIFY(test_util::write_file(game + "/data/" + data_name, "kim, \u00e9\r\n"));

    // The folder is chosen in the dialog, stored in the settings file, and read back by the next window.
    test_util::set_config_ini("[Other]\r\n\r\n");
    auto chooser = std::make_unique<FileEditorApp>();
    auto chosen = test_util::answer_file_dialog(game);
    QTest::mouseClick(button(*chooser, "folder_btn"), Qt::LeftButton);
    QTRY_VERIFY(*chosen);
    QCOMPARE(chooser->folder_label->text(), game);
    chooser.reset();
    FileEditorApp app;
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    QCOMPARE(app.folder_label->text(), game);

    const QString char_entry = "chars\\" + char_folder + '\\' + char_file;
    QCOMPARE(entry_paths(app.chars_items), QStringList{char_entry});
    QCOMPARE(entry_paths(app.stages_items), QStringList{"stages\\" + stage_folder + "\\stage, \u00fc #.def"});
    QCOMPARE(app.file_combobox->currentText(), data_name);

    QListWidgetItem* item = app.chars_list->item(0);
    const QRect rect = app.chars_list->visualItemRect(item);
    QTest::mouseClick(app.chars_list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(app.chars_list->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(app.chars_file_content->toPlainText(), QString::fromUtf8(char_bytes));
    QCOMPARE(app.text_editor->toPlainText(), char_entry + '\n');

    auto discarded = test_util::answer_message_box(nullptr, QMessageBox::Discard);
    QTest::mouseClick(app.load_def_files_btn, Qt::LeftButton);
    QTRY_VERIFY(*discarded);
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("kim, \u00e9\n"));

    // Open Folder hands each folder to the file manager as one argument; a stub stands in for it and logs them.
    QTemporaryDir bin;
    test_util::StubLog stubs(bin.filePath(QStringLiteral("log")));
    const QByteArray saved_path = qgetenv("PATH");
#ifndef Q_OS_WIN
    QVERIFY(stubs.add_stub(bin.filePath(test_util::file_manager_name())));
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + saved_path);
#endif
    item->setCheckState(Qt::Checked);
    app.stages_items.first()->setCheckState(Qt::Checked);
    QTest::mouseClick(app.chars_open_folder_btn, Qt::LeftButton);
    qputenv("PATH", saved_path);

    const QStringList expected{game + "/chars/" + char_folder, game + "/stages/" + stage_folder};
    QTRY_COMPARE(stubs.records().size(), expected.size());
    QStringList opened;
    for (const QStringList& record : stubs.records())
        opened += QDir::fromNativeSeparators(record.mid(2).join(QLatin1Char('\n')));
    opened.sort();
    QCOMPARE(opened, expected);
}

void TestRobustness::large_select_def_loads_and_saves()
{
    QTemporaryDir game;
    QByteArray roster = "[Characters]\r\n";
    for (int i = 0; roster.size() < 5 * 1024 * 1024; ++i)
        roster += QByteArray("chars\\fighter_") + QByteArray::number(i) + "\\fighter.def, stages\\arena.def\r\n";
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/select.def")), roster));

    auto app = window_scanning(game.path());
    QTest::mouseClick(app->load_def_files_btn, Qt::LeftButton);
    QCOMPARE(app->text_editor->toPlainText().size(), roster.size() - roster.count('\r'));
    // Far too long for a roster: it is not read, neither now nor at each pause in typing.
    QCOMPARE(app->roster_status_label->text(), roster_too_long_text());

    const QString saved = game.filePath(QStringLiteral("saved.def"));
    auto answered = test_util::answer_file_dialog(saved);
    QTest::mouseClick(app->save_btn, Qt::LeftButton);
    QTRY_VERIFY(*answered);
    QVERIFY(test_util::read_file(saved) == roster);
}

void TestRobustness::text_after_a_nul_byte_is_kept()
{
    // Neither UTF-8 nor Shift_JIS (0xFF), so read as Latin-1, where a NUL byte is a character like any other.
    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("stages/odd.def")),
                                  QByteArray("name = \xff") + '\0' + " found after the NUL\r\n"));

    auto app = window_scanning(game.path());
    QCOMPARE(app->stages_items.size(), 1);
    QTest::keyClicks(app->stages_search, QStringLiteral("after the nul"));
    QVERIFY(!app->stages_items.first()->isHidden());
}

void TestRobustness::failed_settings_save_keeps_old_file()
{
    const QByteArray old_config = "[Other]\r\nkey = hand-edited, keep me\r\n\r\n[Folder]\r\npath = \r\n\r\n";
    test_util::set_config_ini(old_config);
    FileEditorApp app;
    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("chars/knight/knight.def")), "displayname = K\r\n"));

    QString error_text;
    std::shared_ptr<bool> error_shown;
    auto chosen = test_util::answer_file_dialog(game.path(), [&](QFileDialog*) {
        // The error box comes once the dialog has gone.
        error_shown = test_util::answer_message_box(&error_text, QMessageBox::Ok);
    });
    {
        // Room for less than the new file, as on a full disk; on Windows config.ini is held open instead.
        test_util::SaveBlocker blocker(test_util::config_ini_path(), old_config.size());
        QVERIFY(blocker.blocking());
        QTest::mouseClick(button(app, "folder_btn"), Qt::LeftButton);
        QTRY_VERIFY(*chosen);
        QTRY_VERIFY(error_shown && *error_shown);
    }
    QVERIFY2(error_text.startsWith(QStringLiteral("Failed to save settings: ")), qPrintable(error_text));
    QCOMPARE(test_util::read_file(test_util::config_ini_path()), old_config);
    // The folder is taken and scanned all the same; only remembering it failed.
    QCOMPARE(app.folder_label->text(), game.path());
    QCOMPARE(app.chars_items.size(), 1);
}

void TestRobustness::unreadable_entries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

#ifndef Q_OS_WIN
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "not a regular file";
    QTest::newRow("named pipe") << "pipe"
                                << "not a regular file";
    QTest::newRow("link to a named pipe") << "pipe link"
                                          << "not a regular file";
#endif
    QTest::newRow("over the size limit") << "huge"
                                         << "file too large (256 MiB)";
}

// An entry that cannot be read whole is a file that cannot be read, wherever it turns up: the scan leaves out what
// it cannot probe (a file over the limit is probed block by block and listed), the search hides it and goes on,
// the preview keeps its pane, and Load names the reason and keeps the editor's text and history. Named pipes stand
// in for devices, whose opening can set something off: none of that ever opens them.
void TestRobustness::unreadable_entries()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir game;
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("chars/knight/knight.def")), character));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("chars/page/page.def")), character));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("stages/arena.def")), stage));
    QVERIFY(make_unreadable(game.filePath(QStringLiteral("chars/odd.def")), kind, character));
    QVERIFY(make_unreadable(game.filePath(QStringLiteral("stages/odd.def")), kind, stage));
    QVERIFY(make_unreadable(game.filePath(QStringLiteral("data/select.def")), kind, "kim\r\n"));
#ifndef Q_OS_WIN
    OpenCounter pipe_opens;
    const bool pipes = kind.startsWith(QLatin1String("pipe"));
    if (pipes) {
        for (const char* entry : {"chars/odd.def", "stages/odd.def", "data/select.def"})
            QVERIFY(pipe_opens.watch(pipe_of(game.filePath(QLatin1String(entry)), kind)));
    }
#endif

    auto app = window_scanning(game.path());
    app->show();
    const bool probed = kind == QLatin1String("huge");
    QStringList chars{"chars\\knight\\knight.def", "chars\\page\\page.def"};
    QStringList stages{"stages\\arena.def"};
    if (probed) {
        chars.append(QStringLiteral("chars\\odd.def"));
        stages.append(QStringLiteral("stages\\odd.def"));
    }
    for (auto [items, expected] :
         {std::make_pair(&app->chars_items, chars), std::make_pair(&app->stages_items, stages)}) {
        QStringList listed = entry_paths(*items);
        listed.sort();
        expected.sort();
        QCOMPARE(listed, expected);
    }
    QCOMPARE(app->file_combobox->currentText(), QStringLiteral("select.def"));

    // The page's file turns unreadable after the scan.
    QVERIFY(QFile::remove(game.filePath(QStringLiteral("chars/page/page.def"))));
    QVERIFY(make_unreadable(game.filePath(QStringLiteral("chars/page/page.def")), kind, character));
#ifndef Q_OS_WIN
    if (pipes)
        QVERIFY(pipe_opens.watch(pipe_of(game.filePath(QStringLiteral("chars/page/page.def")), kind)));
#endif
    const auto click = [&app](const QString& entry_path) {
        for (QListWidgetItem* item : qAsConst(app->chars_items)) {
            if (item->data(Qt::UserRole).toString() == entry_path) {
                const QRect rect = app->chars_list->visualItemRect(item);
                QTest::mouseClick(app->chars_list->viewport(), Qt::LeftButton, {}, rect.center());
            }
        }
    };
    click(QStringLiteral("chars\\knight\\knight.def"));
    const QString shown = app->chars_file_content->toPlainText();
    QCOMPARE(shown, QString::fromLatin1(character).replace("\r\n", "\n"));
    click(QStringLiteral("chars\\page\\page.def"));
    QCOMPARE(app->chars_file_content->toPlainText(), shown);

    QTest::keyClicks(app->chars_search, QStringLiteral("displayname"));
    for (const QListWidgetItem* item : qAsConst(app->chars_items)) {
        const bool readable = item->data(Qt::UserRole).toString().startsWith(QLatin1String("chars\\knight"));
        QCOMPARE(item->isHidden(), !readable);
    }

    QTest::keyClicks(app->text_editor, QStringLiteral("unsaved"));
    QStringList texts;
    auto answered = test_util::answer_message_boxes({QMessageBox::Discard, QMessageBox::Ok}, &texts);
    QTest::mouseClick(app->load_def_files_btn, Qt::LeftButton);
    QTRY_VERIFY(*answered);
    QCOMPARE(texts.last(), QStringLiteral("Failed to load ") + app->current_data_path + QStringLiteral(": ") + reason);
    QCOMPARE(app->text_editor->toPlainText(), QStringLiteral("unsaved"));
    QVERIFY(app->text_editor->document()->isUndoAvailable());
#ifndef Q_OS_WIN
    QCOMPARE(pipe_opens.opens(), 0);
#endif
}

#ifndef Q_OS_WIN
// The folder is remembered, so an entry that hung the scan would hang every later start as well.
void TestRobustness::startup_with_endless_entries_remembered_ends()
{
    QTemporaryDir root;
    const QString game = root.filePath(QStringLiteral("game"));
    QVERIFY(test_util::write_file(game + QStringLiteral("/chars/knight/knight.def"), character));
    QVERIFY(make_unreadable(game + QStringLiteral("/chars/zero.def"), QStringLiteral("zero"), {}));
    QVERIFY(make_unreadable(game + QStringLiteral("/stages/zero.def"), QStringLiteral("zero"), {}));
    QVERIFY(make_unreadable(game + QStringLiteral("/stages/pipe.def"), QStringLiteral("pipe"), {}));
    QVERIFY(test_util::write_file(root.filePath(QStringLiteral("config.ini")),
                                  "[Folder]\r\npath = " + QFile::encodeName(game) + "\r\n\r\n"));

    QProcess process;
    // Generous, for a sanitizer build on a busy machine; the hang this catches never ends.
    const QByteArray out = test_util::start_program_copy(process, root.path(), 120000);
    process.kill();
    process.waitForFinished(10000);
    QCOMPARE(out, QByteArray("Starting application...\nApplication started.\n"));
}
#endif

// A line without a single break opportunity, the way a binary file reads: Qt's default wrapping lays such a line out
// in time that grows with the square of its length, and 1 MiB of it took minutes. The bound here only catches that.
void TestRobustness::one_long_line_previews_and_loads_whole()
{
    QTemporaryDir game;
    const int size = 1 << 20;
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("stages/junk.def")), QByteArray(size, '\0')));
    QVERIFY(test_util::write_file(game.filePath(QStringLiteral("data/select.def")), QByteArray(size, 'x')));
    auto app = window_scanning(game.path());
    app->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.get()));
    app->tab_widget->setCurrentIndex(1);
    QCOMPARE(entry_paths(app->stages_items), QStringList{"stages\\junk.def"});

    QElapsedTimer timer;
    timer.start();
    const QRect rect = app->stages_list->visualItemRect(app->stages_list->item(0));
    QTest::mouseClick(app->stages_list->viewport(), Qt::LeftButton, {}, rect.center());
    app->repaint();
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(app->stages_file_content->toPlainText(), QString(size, QChar(0)));

    timer.restart();
    QTest::mouseClick(app->load_def_files_btn, Qt::LeftButton);
    app->repaint();
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(app->text_editor->toPlainText(), QString(size, QLatin1Char('x')));
}

QTEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
