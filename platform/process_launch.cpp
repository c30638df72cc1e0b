#include "platform/process_launch.h"

#include "platform/native_path.h"
#include "platform/system_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QProcess>

#include <windows.h>
#else
#include <QByteArray>
#include <QStandardPaths>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Quotes one argument the way CommandLineToArgvW and the C runtime split a command line: backslashes are literal
// except in a run that ends at a quote, so such a run is doubled before the closing quote or an inner quote.
QString quoted_windows_argument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    int backslashes = 0;
    for (const QChar c : argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
        } else if (c == QLatin1Char('"')) {
            quoted += QString(backslashes + 1, QLatin1Char('\\'));
            backslashes = 0;
        } else {
            backslashes = 0;
        }
        quoted += c;
    }
    quoted += QString(backslashes, QLatin1Char('\\'));
    quoted += QLatin1Char('"');
    return quoted;
}

#ifndef Q_OS_WIN

void report_errno(int fd, int error)
{
    const char* bytes = reinterpret_cast<const char*>(&error);
    size_t left = sizeof error;
    while (left > 0) {
        const ssize_t written = ::write(fd, bytes, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        left -= size_t(written);
    }
}

// Runs `argv` in a grandchild so that it is nobody's child here: the middle child exits at once and is reaped
// at once, and the program is left to init. The grandchild writes the errno of a failed chdir or exec into a
// close-on-exec pipe, so reading the pipe to its end tells a successful exec (nothing read) from a failure.
// Returns 0 or the errno of the step that failed. Only async-signal-safe calls run between fork and exec.
int spawn_detached(const QByteArray& program, const QList<QByteArray>& arguments, const QByteArray& working_folder)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);

    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
        return errno;

    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        return error;
    }
    if (child == 0) {
        ::close(pipe_fds[0]);
        // A session of its own, so that closing the terminal that started us does not end the game too.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            report_errno(pipe_fds[1], errno);
            ::_exit(1);
        }
        if (grandchild == 0) {
            if (!working_folder.isEmpty() && ::chdir(working_folder.constData()) != 0) {
                report_errno(pipe_fds[1], errno);
                ::_exit(127);
            }
            ::execv(program.constData(), argv.data());
            report_errno(pipe_fds[1], errno);
            ::_exit(127);
        }
        ::_exit(0);
    }

    ::close(pipe_fds[1]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    char* bytes = reinterpret_cast<char*>(&error);
    size_t got = 0;
    while (got < sizeof error) {
        const ssize_t n = ::read(pipe_fds[0], bytes + got, sizeof error - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    ::close(pipe_fds[0]);
    return got == sizeof error ? error : 0;
}

bool starts_with_mz(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == QByteArrayLiteral("MZ");
}

#endif

} // namespace

bool start_program_detached(const QString& program, const QString& working_folder, QString* error)
{
#ifdef Q_OS_WIN
    // CreateProcessW itself rather than QProcess::startDetached: that one sets no error text on failure and turns
    // ERROR_ELEVATION_REQUIRED (740) into a UAC prompt, where we report the failure as it is.
    const QString native_program = QDir::toNativeSeparators(program);
    const std::wstring application = native_program.toStdWString();
    std::wstring command_line = create_process_command_line(native_program).toStdWString();
    const std::wstring folder = QDir::toNativeSeparators(working_folder).toStdWString();
    STARTUPINFOW startup_info = {};
    startup_info.cb = sizeof startup_info;
    PROCESS_INFORMATION process_info = {};
    if (!CreateProcessW(application.c_str(), &command_line[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup_info, &process_info)) {
        if (error)
            *error = windows_error_text(GetLastError(), native_program);
        return false;
    }
    CloseHandle(process_info.hThread);
    CloseHandle(process_info.hProcess);
    return true;
#else
    // Absolute, because the program starts in its working folder, where a relative path would mean another file.
    const QString absolute = QFileInfo(program).absoluteFilePath();
    const QByteArray folder = QFile::encodeName(working_folder);
    int failure = spawn_detached(QFile::encodeName(absolute), {}, folder);
    // Without a binfmt handler the kernel refuses a Windows program (EACCES without the execute bit, ENOEXEC
    // with it); such a game runs on Linux through wine.
    if (failure != 0 && starts_with_mz(absolute)) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (!wine.isEmpty())
            failure = spawn_detached(QFile::encodeName(wine), {QFile::encodeName(absolute)}, folder);
    }
    if (failure != 0) {
        if (error)
            *error = errno_text(failure);
        return false;
    }
    return true;
#endif
}

bool open_folder_in_file_manager(const QString& folder, QString* error)
{
#ifdef Q_OS_WIN
    QProcess explorer;
    explorer.setProgram(QStringLiteral("explorer.exe"));
    explorer.setNativeArguments(explorer_native_arguments(QDir::toNativeSeparators(folder)));
    if (!explorer.startDetached()) {
        // Whether startDetached() records why it failed differs between Qt versions.
        if (error)
            *error = explorer.error() == QProcess::FailedToStart ? explorer.errorString()
                                                                 : QCoreApplication::translate("Launching", "explorer.exe could not be started");
        return false;
    }
    return true;
#else
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("Launching", "xdg-open was not found on PATH");
        return false;
    }
    const int failure = spawn_detached(QFile::encodeName(opener), {QFile::encodeName(folder)}, QByteArray());
    if (failure != 0) {
        if (error)
            *error = errno_text(failure);
        return false;
    }
    return true;
#endif
}

QString final_folder_path(const QString& folder)
{
#ifdef Q_OS_WIN
    // Explorer follows links itself. QFileInfo would resolve the path of "pack." as that of "pack", and so does
    // GetFinalPathNameByHandleW under wine.
    return without_long_prefix(QString::fromStdWString(win32_path(folder)));
#else
    const QFileInfo info(folder);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = info.absoluteFilePath();
    return QDir::toNativeSeparators(path);
#endif
}

QString explorer_native_arguments(const QString& folder)
{
    return quoted_windows_argument(folder);
}

QString create_process_command_line(const QString& program)
{
    return quoted_windows_argument(program);
}
