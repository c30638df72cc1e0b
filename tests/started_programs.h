#pragma once

// Programs that the code under test starts, observed for real: stubs stand in for them and record how they were
// started. On Linux a stub is a shell script; on Windows it is a copy of started_program_stub.exe (stubs/), which a
// test build puts beside every test program, also under the name explorer.exe.

#include "test_util.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace test_util
{

constexpr int process_timeout_ms = 10000;

// A folder that stubs leave their records in, one file per started stub: the stub's own file name, its working
// folder, then one line per argument. On Windows the records go to the folder named by VARNHOLT_STUB_LOG, which
// this object sets for as long as it lives, and each stub also leaves the command line exactly as it got it.
class StubLog
{
public:
    explicit StubLog(const QString& folder) : m_folder(folder)
    {
        QDir().mkpath(folder);
#ifdef Q_OS_WIN
        SetEnvironmentVariableW(L"VARNHOLT_STUB_LOG",
                                reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(folder).utf16()));
#endif
    }
    ~StubLog()
    {
#ifdef Q_OS_WIN
        SetEnvironmentVariableW(L"VARNHOLT_STUB_LOG", nullptr);
#endif
    }
    StubLog(const StubLog&) = delete;
    StubLog& operator=(const StubLog&) = delete;

    // Puts a stub program at `path`, which records under the file name of `path`.
    bool add_stub(const QString& path) const
    {
#ifdef Q_OS_WIN
        const QString stub = QCoreApplication::applicationDirPath() + QStringLiteral("/started_program_stub.exe");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        return QFile::copy(stub, path);
#else
        // Written aside and renamed, so that a record is either whole or absent.
        const QByteArray record = "'" + QFile::encodeName(m_folder) + "'/\"$(basename \"$0\")\".$$";
        const QByteArray script = "#!/bin/sh\n"
                                  "printf '%s\\n' \"$(basename \"$0\")\" \"$(pwd -P)\" \"$@\" > " +
                                  record + ".tmp && mv " + record + ".tmp " + record + ".rec\n";
        return write_file(path, script) &&
               QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
    }

    // The records, in the order of their file names.
    QList<QStringList> records() const { return read_all(QStringLiteral(".rec")); }

    // The command lines that Windows stubs got, in the same order as records(); empty on Linux.
    QStringList command_lines() const
    {
        QStringList lines;
        for (const QStringList& record : read_all(QStringLiteral(".cmdline")))
            lines.append(record.join(QLatin1Char('\n')));
        return lines;
    }

private:
    QList<QStringList> read_all(const QString& suffix) const
    {
        QList<QStringList> result;
        const QStringList names =
            QDir(m_folder).entryList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            const QByteArray bytes = read_file(m_folder + QLatin1Char('/') + name);
#ifdef Q_OS_WIN
            QString text = QString::fromUtf8(bytes);
#else
            QString text = QString::fromLocal8Bit(bytes);
#endif
            if (suffix == QLatin1String(".rec"))
                text.chop(1);
            result.append(text.split(QLatin1Char('\n')));
        }
        return result;
    }

    QString m_folder;
};

// The name under which the file manager's stub records: on Windows the stub explorer.exe beside the test program,
// which CreateProcessW finds before the system's own; on Linux a stub xdg-open that the test puts first on PATH.
inline QString file_manager_name()
{
#ifdef Q_OS_WIN
    return QStringLiteral("explorer.exe");
#else
    return QStringLiteral("xdg-open");
#endif
}

// Tells when every program started while it lives has exited, so that their records can be counted exactly
// instead of "at least". On Linux each such program inherits the write end of a pipe (made without close-on-exec
// on purpose), and the pipe's end of file tells that all of them have exited. On Windows every process that this
// one starts joins its job, and the job counts the processes still running in it.
class StartedProgramsBarrier
{
public:
#ifdef Q_OS_WIN
    StartedProgramsBarrier() { this_process_job(); }

    bool all_exited()
    {
        const Job& job = this_process_job();
        if (!job.port)
            return false;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
            if (!QueryInformationJobObject(job.job, JobObjectBasicAccountingInformation, &info, sizeof info,
                                           nullptr))
                return false;
            if (info.ActiveProcesses <= 1)
                return true;
            const qint64 left = process_timeout_ms - waited.elapsed();
            if (left <= 0)
                return false;
            // Wakes at the job's next message, a process's exit among them; a message sent between the count and
            // this wait is queued, so none is missed.
            DWORD message = 0;
            ULONG_PTR key = 0;
            LPOVERLAPPED overlapped = nullptr;
            GetQueuedCompletionStatus(job.port, &message, &key, &overlapped, DWORD(left));
        }
    }

private:
    struct Job
    {
        HANDLE job = nullptr;
        HANDLE port = nullptr;
    };

    // One job for the test process, made once: a process cannot leave its job again.
    static const Job& this_process_job()
    {
        static const Job job = [] {
            Job made;
            made.job = CreateJobObjectW(nullptr, nullptr);
            if (!made.job || !AssignProcessToJobObject(made.job, GetCurrentProcess()))
                return Job{};
            made.port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
            JOBOBJECT_ASSOCIATE_COMPLETION_PORT association{};
            association.CompletionKey = made.job;
            association.CompletionPort = made.port;
            if (!made.port || !SetInformationJobObject(made.job, JobObjectAssociateCompletionPortInformation,
                                                       &association, sizeof association))
                return Job{};
            return made;
        }();
        return job;
    }
#else
    StartedProgramsBarrier()
    {
        if (::pipe(fds) != 0)
            fds[0] = fds[1] = -1;
    }
    ~StartedProgramsBarrier()
    {
        for (int fd : fds) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    bool all_exited()
    {
        if (fds[0] < 0)
            return false;
        ::close(fds[1]);
        fds[1] = -1;
        pollfd waiting = {fds[0], POLLIN, 0};
        char byte;
        while (::poll(&waiting, 1, process_timeout_ms) > 0) {
            if (::read(fds[0], &byte, 1) == 0)
                return true;
        }
        return false;
    }

private:
    int fds[2];
#endif

public:
    StartedProgramsBarrier(const StartedProgramsBarrier&) = delete;
    StartedProgramsBarrier& operator=(const StartedProgramsBarrier&) = delete;
};

} // namespace test_util
