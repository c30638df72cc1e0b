#pragma once

// What the benchmarks share: their command line, interleaved repetitions and their median, a config.ini that
// keeps the window from scanning at start-up, the timing of other programs through timed_run, and this process's
// resident size and heap.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sched.h>

namespace bench {

struct Arguments
{
    QString game_folder;
    int repetitions;
};

// GAME_FOLDER [REPETITIONS]; prints the usage line and gives nothing when the folder is missing.
inline std::optional<Arguments> parse_arguments(const char* program)
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER [REPETITIONS]\n", program);
        return std::nullopt;
    }
    return Arguments{QDir(arguments.at(1)).absolutePath(),
                     arguments.size() > 2 ? std::max(1, arguments.at(2).toInt()) : 9};
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs each of `runs` once to warm the cache and every lazy initialisation, then `repetitions` times more, each
// repetition starting with another of them so that none always runs right after the same other. Returns the
// milliseconds each run reported, per run.
inline std::vector<std::vector<double>> interleaved(const std::vector<std::function<double()>>& runs, int repetitions)
{
    std::vector<std::vector<double>> ms(runs.size());
    for (const auto& run : runs)
        run();
    for (int r = 0; r < repetitions; ++r) {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const std::size_t which = (r + i) % runs.size();
            ms[which].push_back(runs[which]());
        }
    }
    return ms;
}

// A settings file without the section Folder: the window starts empty, with no start-up scan.
inline bool write_empty_config()
{
    QFile config(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config.ini")));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate) || config.write("[Bench]\r\n\r\n") < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(config.fileName()));
        return false;
    }
    return true;
}

// What timed_run reports of one request.
struct TimedOutcome
{
    double ms = 0;
    int exit_status = 0;
    long lines = 0;
    long resident_kb = 0;
};

// The program timed_run (bench/timed_run.cpp), started once, which starts and times other programs as a shell
// would. Any failure ends the benchmark.
class TimedRun
{
public:
    TimedRun()
    {
        m_helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_helper.start(QStringLiteral(VARNHOLT_TIMED_RUN), QStringList());
        if (!m_helper.waitForStarted(-1))
            fail(QStringLiteral("cannot start timed_run: ") + m_helper.errorString());
    }
    ~TimedRun()
    {
        m_helper.closeWriteChannel();
        m_helper.waitForFinished(-1);
    }
    TimedRun(const TimedRun&) = delete;
    TimedRun& operator=(const TimedRun&) = delete;

    // `program` with `arguments` in `folder`, to its end; an exit status above `max_exit` is a failure.
    TimedOutcome run(const QString& folder, const QString& program, const QStringList& arguments, int max_exit = 1)
    {
        return checked(request(QStringList{QStringLiteral("run"), folder, program} + arguments), program, max_exit);
    }

    // The same with `files` after the arguments, in as few runs as the system's limit on a command line allows.
    TimedOutcome run_on_files(const QString& folder, const QString& program, const QStringList& arguments,
                              const QStringList& files, int max_exit = 1)
    {
        return checked(
            request(QStringList{QStringLiteral("split"), folder, QString::number(arguments.size() + 1), program} +
                    arguments + files),
            program, max_exit);
    }

    // `program` in `folder` until it prints `marker`, with its resident size at that moment.
    TimedOutcome start_up(const QString& folder, const QString& program, const QString& marker)
    {
        return checked(request({QStringLiteral("startup"), folder, marker, program}), program, 0);
    }

private:
    [[noreturn]] static void fail(const QString& what)
    {
        std::fprintf(stderr, "%s\n", qPrintable(what));
        std::exit(1);
    }

    QByteArray request(const QStringList& fields)
    {
        QByteArray bytes;
        for (const QString& field : fields)
            bytes += QFile::encodeName(field) + '\0';
        bytes += '\0';
        if (m_helper.write(bytes) != bytes.size())
            fail(QStringLiteral("cannot write to timed_run"));
        QByteArray answer;
        while (!answer.endsWith('\n')) {
            if (!m_helper.waitForReadyRead(-1))
                fail(QStringLiteral("timed_run ended"));
            answer += m_helper.readAll();
        }
        return answer.trimmed();
    }

    static TimedOutcome checked(const QByteArray& answer, const QString& program, int max_exit)
    {
        const QList<QByteArray> words = answer.split(' ');
        if (words.size() != 5 || words.at(0) != "ok")
            fail(program + QStringLiteral(": ") + QString::fromLocal8Bit(answer));
        const TimedOutcome outcome{words.at(1).toDouble(), words.at(2).toInt(), words.at(3).toLong(),
                                   words.at(4).toLong()};
        if (outcome.exit_status > max_exit)
            fail(program + QStringLiteral(" failed with exit status ") + QString::number(outcome.exit_status));
        return outcome;
    }

    QProcess m_helper;
};

// This process's resident size in bytes (VmRSS): what the system counts against it, freed heap that malloc keeps,
// thread stacks and per-thread arenas included.
inline long long resident_bytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// The CPUs this process may run on: 1 under `taskset -c 0`, whose targets are those of one CPU.
inline int usable_cpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 0;
    return CPU_COUNT(&set);
}

// Bytes of heap in use, which unlike the resident size does not count memory that was freed but kept by malloc.
inline long long heap_in_use()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return static_cast<long long>(mallinfo2().uordblks);
#else
    return -1;
#endif
}

} // namespace bench
