#pragma once

// Small helpers shared by the test programs: exact-byte fixtures, the window's config.ini, and answering the
// modal dialogs that operations open.

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include "scan/worker_threads.h"

#include <csignal>
#include <functional>
#include <memory>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace test_util
{

// The shown tool tip's text as it reads on screen, empty when none shows: QToolTip renders any text that looks like
// markup, and the program escapes what it shows as it stands.
inline QString shown_tool_tip()
{
    if (!QToolTip::isVisible())
        return QString();
    QTextDocument shown;
    if (Qt::mightBeRichText(QToolTip::text()))
        shown.setHtml(QToolTip::text());
    else
        shown.setPlainText(QToolTip::text());
    return shown.toPlainText();
}

// Asks `editor` for the tool tip of its line `line`, as resting the pointer on it would.
inline void hover_line(QPlainTextEdit* editor, int line)
{
    const QTextBlock block = editor->document()->findBlockByNumber(line);
    const QPoint at = editor->cursorRect(QTextCursor(block)).center();
    QHelpEvent help(QEvent::ToolTip, at, editor->viewport()->mapToGlobal(at));
    QApplication::sendEvent(editor->viewport(), &help);
}


// The work that scans, searches and sorts spread over threads runs on as many as VARNHOLT_TEST_THREADS asks for,
// when it is set: the sanitizer stages use more threads than the machine has cores.
inline const bool test_threads_applied = [] {
    const int threads = qEnvironmentVariableIntValue("VARNHOLT_TEST_THREADS");
    if (threads > 0)
        set_worker_threads(threads);
    return true;
}();

inline bool write_file(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The settings file of windows made by this test program: each test program has a folder of its own.
inline QString config_ini_path()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config.ini"));
}

inline void remove_config_ini()
{
    QFile::remove(config_ini_path());
}

inline void set_config_ini(const QByteArray& bytes)
{
    write_file(config_ini_path(), bytes);
}

// A config.ini that makes the next window scan `game_folder` at start-up.
inline void set_game_folder(const QString& game_folder)
{
    set_config_ini("[Folder]\r\npath = " + game_folder.toLocal8Bit() + "\r\n\r\n");
}

// Reads the standard output of `process` until it holds `marker`, the process ends or `timeout_ms` have passed.
// Blocking waits, not QTRY_VERIFY: on Windows Qt reads the pipe with ReadFileEx, whose data comes in only during an
// alertable wait, and the short event-loop turns of QTRY_VERIFY make none.
inline QByteArray read_output_until(QProcess& process, const QByteArray& marker, int timeout_ms)
{
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    while (!out.contains(marker) && process.state() == QProcess::Running && !waited.hasExpired(timeout_ms)) {
        process.waitForReadyRead(1000);
        out += process.readAllStandardOutput();
    }
    return out + process.readAllStandardOutput();
}

// The program writes its standard output in text mode: on Windows each line ends in CR LF.
#ifdef Q_OS_WIN
inline const QByteArray program_line_end = "\r\n";
#else
inline const QByteArray program_line_end = "\n";
#endif

// Starts a copy of the built program, made in `folder` so that the config.ini there is the one it reads, on the
// offscreen platform, and gathers its standard output until it has printed its second start-up line or
// `timeout_ms` have passed. The caller ends the process.
inline QByteArray start_program_copy(QProcess& process, const QString& folder, int timeout_ms)
{
    const QString binary = QDir(folder).filePath(QFileInfo(QStringLiteral(VARNHOLT_BINARY)).fileName());
    if (!QFile::exists(binary) && !QFile::copy(QStringLiteral(VARNHOLT_BINARY), binary))
        return QByteArray();
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
#ifdef Q_OS_WIN
    // The copy has no Qt beside it: it takes this test program's libraries and offscreen plugin.
    const QString here = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    env.insert(QStringLiteral("PATH"), here + QLatin1Char(';') + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), here);
#endif
    process.setProcessEnvironment(env);
    process.start(binary, {});
    if (!process.waitForStarted(10000))
        return QByteArray();
    return read_output_until(process, "Application started." + program_line_end, timeout_ms);
}

// Calls `answer` with the next modal widget as soon as it is shown; the returned flag tells whether that happened,
// so that a dialog that never comes fails the test (QTRY_VERIFY(*flag)) instead of hanging it. The watch ends after
// ten seconds, so that a dialog that a failed test never opened cannot be answered in a later test.
inline std::shared_ptr<bool> answer_next_modal(std::function<void(QWidget*)> answer)
{
    auto answered = std::make_shared<bool>(false);
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QElapsedTimer started;
    started.start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answered, answer, started] {
        if (started.hasExpired(10000)) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        *answered = true;
        answer(modal);
    });
    timer->start();
    return answered;
}

// Answers the next modal widget, expected to be a message box, with `button` (closing anything else), and keeps the
// box's text in `text` when given.
inline std::shared_ptr<bool> answer_message_box(QString* text, QMessageBox::StandardButton button)
{
    return answer_next_modal([text, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        if (text)
            *text = box->text();
        if (QAbstractButton* answer = box->button(button))
            answer->click();
        else
            box->close();
    });
}

// Answers the message boxes that come up one after another, the first with buttons[0] and so on, and keeps their
// texts in `texts` when given; the flag tells when the last one was answered. Anything else modal is closed.
inline std::shared_ptr<bool> answer_message_boxes(const QList<QMessageBox::StandardButton>& buttons,
                                                  QStringList* texts = nullptr)
{
    auto answered = std::make_shared<bool>(buttons.isEmpty());
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    auto next = std::make_shared<int>(0);
    auto last = std::make_shared<QPointer<QWidget>>();
    QElapsedTimer started;
    started.start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (*answered || started.hasExpired(10000)) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        // The box just answered may still be on its way out.
        if (!modal || modal == *last)
            return;
        *last = modal;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        if (texts)
            texts->append(box->text());
        const QMessageBox::StandardButton button = buttons.at((*next)++);
        *answered = *next == buttons.size();
        if (QAbstractButton* answer = box->button(button))
            answer->click();
        else
            box->close();
    });
    timer->start();
    return answered;
}

// Whether `dialog` asks for a folder. getExistingDirectory sets the deprecated mode DirectoryOnly (with the option
// ShowDirsOnly), which fileMode() reports as such, so any mode that is not one of the file modes counts.
inline bool picks_a_folder(const QFileDialog* dialog)
{
    const QFileDialog::FileMode mode = dialog->fileMode();
    return mode != QFileDialog::AnyFile && mode != QFileDialog::ExistingFile && mode != QFileDialog::ExistingFiles;
}

// Answers the next file dialog (Qt's own widget dialog) with `path`, or cancels it when `path` is empty.
// `dialog_seen`, when given, receives the dialog for inspection before it is answered.
inline std::shared_ptr<bool> answer_file_dialog(const QString& path,
                                                std::function<void(QFileDialog*)> dialog_seen = nullptr)
{
    return answer_next_modal([path, dialog_seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        if (dialog_seen)
            dialog_seen(dialog);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        const bool picks_folder = picks_a_folder(dialog);
        if (picks_folder)
            dialog->setDirectory(path);
        else
            dialog->selectFile(path);
        if (auto* name_edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name_edit->setText(picks_folder ? QString() : path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

#ifndef Q_OS_WIN
// Makes `folder` refuse new files, while the files in it stay writable, for as long as the object lives: through
// its permissions for an ordinary user, through the immutable attribute for root, whom permissions do not stop.
// ok() is false when neither works here.
class FolderTakingNoNewFile
{
public:
    explicit FolderTakingNoNewFile(const QString& folder) : m_folder(folder)
    {
        if (::geteuid() != 0)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        else
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
        QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
        m_ok = !probe.open(QIODevice::WriteOnly);
    }
    ~FolderTakingNoNewFile()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_folder});
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(QDir(m_folder).filePath(QStringLiteral("probe")));
    }
    FolderTakingNoNewFile(const FolderTakingNoNewFile&) = delete;
    FolderTakingNoNewFile& operator=(const FolderTakingNoNewFile&) = delete;

    bool ok() const { return m_ok; }

private:
    QString m_folder;
    bool m_immutable = false;
    bool m_ok = false;
};
#endif

#ifdef Q_OS_WIN
// Holds the file at `path` open without sharing it, as another program may (a running game holds its files): while
// this lives, the file can be neither opened (ERROR_SHARING_VIOLATION) nor replaced (ERROR_ACCESS_DENIED).
class HeldOpen
{
public:
    explicit HeldOpen(const QString& path)
        : m_file(CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ,
                             0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldOpen()
    {
        if (m_file != INVALID_HANDLE_VALUE)
            CloseHandle(m_file);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    bool holding() const { return m_file != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_file;
};
#else
// Caps the size of every file this process writes, so that a write past `bytes` fails with EFBIG, as on a full
// disk, instead of raising SIGXFSZ; the old limit comes back when the object goes. Tests run as root, where
// permissions cannot make a write fail.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_old_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_old_handler)(int) = nullptr;
};
#endif

// Makes replacing the existing file at `path` fail while it lives, the way it fails for a user of each system: on
// Linux the disk fills up, with room for `room` bytes in any file; on Windows another program holds the file open.
class SaveBlocker
{
public:
#ifdef Q_OS_WIN
    SaveBlocker(const QString& path, qint64) : m_held(path) {}
    bool blocking() const { return m_held.holding(); }
#else
    SaveBlocker(const QString&, qint64 room) : m_limit(static_cast<rlim_t>(room)) {}
    bool blocking() const { return true; }
#endif

private:
#ifdef Q_OS_WIN
    HeldOpen m_held;
#else
    FileSizeLimit m_limit;
#endif
};

} // namespace test_util
