// The game folder scan as a user waits for it: the start-up of the program with the game folder remembered, less
// its start-up with an empty game folder, against `grep -rliF --include='*.def' displayname` and
// `rg -l -i -F displayname -g '*.def' --no-ignore` over the same chars and stages trees. Interleaved repetitions
// on a warm cache, then (as root, with --cold) a few on a cold one; and the heap that a scanned window holds above
// an empty start, measured in this process. With --baseline, the scan of another build of the program (an earlier
// revision, see bench/compare_scan.sh) runs interleaved with the rest, and the two scans are compared.
//
//     bench_scan GAME_FOLDER [REPETITIONS] [--cold] [--baseline PROGRAM]
//
// bench/run_scan.sh builds it and runs it for two sizes of game folder.

#include "app/file_editor_app.h"

#include "bench/bench_util.h"
#include "scan/worker_threads.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

namespace {

// Bytes of heap in use, which unlike the resident size does not count memory that was freed but kept by malloc.
long long heap_in_use()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    return static_cast<long long>(mallinfo2().uordblks);
#else
    return -1;
#endif
}

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

// Runs a command in `folder` to its end and returns the milliseconds it took.
double time_command(const QString& folder, const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() > 1)
        fail(program + QStringLiteral(" failed: ") + process.errorString());
    return timer.nsecsElapsed() / 1e6;
}

// A copy of the program (`program`, this build's by default) in a folder of its own, whose config.ini remembers
// `game_folder`.
class ProgramCopy
{
public:
    ProgramCopy(const QString& folder, const QString& game_folder,
                const QString& program = QStringLiteral(VARNHOLT_BINARY))
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_binary = QDir(folder).filePath(QStringLiteral("varnholt"));
        QFile::remove(m_binary);
        QFile config(QDir(folder).filePath(QStringLiteral("config.ini")));
        if (!QFile::copy(program, m_binary) ||
            !config.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            config.write("[Folder]\r\npath = " + QFile::encodeName(game_folder) + "\r\n\r\n") < 0)
            fail(QStringLiteral("cannot set up the program in ") + folder);
    }

    // Milliseconds from starting the program to its line "Application started.", printed once the start-up scan
    // has ended and the window is shown.
    double time_start_up() const
    {
        QProcess process;
        process.setWorkingDirectory(m_folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        process.start(m_binary, {});
        QByteArray out;
        while (!out.contains("Application started.") && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(-1);
            out += process.readAllStandardOutput();
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!out.contains("Application started."))
            fail(QStringLiteral("the program did not start: ") + QString::fromLocal8Bit(process.readAllStandardError()));
        process.kill();
        process.waitForFinished(-1);
        return ms;
    }

private:
    QString m_folder;
    QString m_binary;
};

// Empties the system's page cache, so that the next command reads from the disk; only root may.
bool drop_caches()
{
    ::sync();
    QFile control(QStringLiteral("/proc/sys/vm/drop_caches"));
    return control.open(QIODevice::WriteOnly) && control.write("3\n") == 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList positional = QCoreApplication::arguments();
    const bool cold = positional.removeAll(QStringLiteral("--cold")) > 0;
    QString baseline_program;
    const int baseline_at = positional.indexOf(QStringLiteral("--baseline"));
    if (baseline_at > 0 && baseline_at + 1 < positional.size()) {
        baseline_program = QFileInfo(positional.at(baseline_at + 1)).absoluteFilePath();
        positional.erase(positional.begin() + baseline_at, positional.begin() + baseline_at + 2);
    }
    if (positional.size() < 2 || baseline_at == positional.size() - 1) {
        std::fprintf(stderr, "usage: bench_scan GAME_FOLDER [REPETITIONS] [--cold] [--baseline PROGRAM]\n");
        return 2;
    }
    const QString folder = QDir(positional.at(1)).absolutePath();
    const int repetitions = positional.size() > 2 ? std::max(1, positional.at(2).toInt()) : 9;
    const QString rg = QStandardPaths::findExecutable(QStringLiteral("rg"));
    if (rg.isEmpty())
        fail(QStringLiteral("ripgrep (rg) is not installed"));

    QTemporaryDir work;
    QDir().mkpath(work.filePath(QStringLiteral("empty game")));
    const ProgramCopy empty(work.filePath(QStringLiteral("empty")), work.filePath(QStringLiteral("empty game")));
    const ProgramCopy scanning(work.filePath(QStringLiteral("scanning")), folder);
    const QStringList grep_arguments{QStringLiteral("-rliF"), QStringLiteral("--include=*.def"),
                                     QStringLiteral("displayname"), QStringLiteral("chars"), QStringLiteral("stages")};
    const QStringList rg_arguments{QStringLiteral("-l"),          QStringLiteral("-i"),
                                   QStringLiteral("-F"),          QStringLiteral("displayname"),
                                   QStringLiteral("-g"),          QStringLiteral("*.def"),
                                   QStringLiteral("--no-ignore"), QStringLiteral("chars"),
                                   QStringLiteral("stages")};
    std::vector<std::function<double()>> runs{
        [&] { return empty.time_start_up(); },
        [&] { return scanning.time_start_up(); },
        [&] { return time_command(folder, QStringLiteral("grep"), grep_arguments); },
        [&] { return time_command(folder, rg, rg_arguments); },
    };
    std::optional<ProgramCopy> baseline_empty;
    std::optional<ProgramCopy> baseline_scanning;
    if (!baseline_program.isEmpty()) {
        baseline_empty.emplace(work.filePath(QStringLiteral("baseline empty")), work.filePath(QStringLiteral("empty game")),
                               baseline_program);
        baseline_scanning.emplace(work.filePath(QStringLiteral("baseline scanning")), folder, baseline_program);
        runs.push_back([&] { return baseline_empty->time_start_up(); });
        runs.push_back([&] { return baseline_scanning->time_start_up(); });
    }

    const std::vector<std::vector<double>> ms = bench::interleaved(runs, repetitions);
    const double empty_ms = bench::median(ms[0]);
    const double scan_ms = bench::median(ms[1]) - empty_ms;
    const double grep_ms = bench::median(ms[2]);
    const double rg_ms = bench::median(ms[3]);

    // The memory a scanned window holds, in this process.
    if (!bench::write_empty_config())
        return 1;
    FileEditorApp app;
    app.show();
    QCoreApplication::processEvents();
    const long long heap_empty = heap_in_use();
    app.load_files(folder);
    QCoreApplication::processEvents();
    app.load_files(folder);
    QCoreApplication::processEvents();
    const long long heap_scanned = heap_in_use();
    const int listed = app.chars_list->count() + app.stages_list->count();

    std::printf("game folder          %s\n", qPrintable(folder));
    std::printf("listed               %d chars, %d stages (%d entries), %d data files\n", app.chars_list->count(),
                app.stages_list->count(), listed, app.file_combobox->count());
    std::printf("worker threads       %d\n", worker_threads());
    std::printf("warm, medians of %d:\n", repetitions);
    std::printf("  start-up, empty    %8.1f ms\n", empty_ms);
    std::printf("  start-up, scanning %8.1f ms\n", bench::median(ms[1]));
    std::printf("  scan (difference)  %8.1f ms   %.1f us per entry\n", scan_ms, listed ? 1000 * scan_ms / listed : 0);
    std::printf("  grep               %8.1f ms\n", grep_ms);
    std::printf("  rg                 %8.1f ms\n", rg_ms);
    std::printf("ratio scan/grep      %8.2f (target 0.7 or less)\n", scan_ms / grep_ms);
    std::printf("ratio scan/rg        %8.2f (target 1.0 or less)\n", scan_ms / rg_ms);
    if (baseline_scanning) {
        const double baseline_ms = bench::median(ms[5]) - bench::median(ms[4]);
        std::printf("  scan, baseline     %8.1f ms   (%s)\n", baseline_ms, qPrintable(baseline_program));
        std::printf("ratio scan/baseline  %8.2f\n", scan_ms / baseline_ms);
    }
    if (heap_empty >= 0) {
        std::printf("heap above empty     %8.2f MB, %.0f bytes per entry (target 6 MB or less for 6,000 entries)\n",
                    (heap_scanned - heap_empty) / 1048576.0,
                    listed ? double(heap_scanned - heap_empty) / listed : 0.0);
    }

    if (cold) {
        // A report, not a target: a collection on a disk is often cold when the program starts. The scan runs in
        // this process here, whose own code stays loaded.
        const int cold_repetitions = std::min(repetitions, 3);
        std::vector<std::vector<double>> cold_ms(3);
        const std::vector<std::function<double()>> cold_runs{
            [&] {
                QElapsedTimer timer;
                timer.start();
                app.load_files(folder);
                QCoreApplication::processEvents();
                return timer.nsecsElapsed() / 1e6;
            },
            runs[2],
            runs[3],
        };
        for (int r = 0; r < cold_repetitions; ++r) {
            for (std::size_t which = 0; which < cold_runs.size(); ++which) {
                if (!drop_caches()) {
                    std::printf("cold cache           not measured: dropping the caches needs root\n");
                    return 0;
                }
                cold_ms[which].push_back(cold_runs[which]());
            }
        }
        std::printf("cold, medians of %d:\n", cold_repetitions);
        std::printf("  scan               %8.1f ms\n", bench::median(cold_ms[0]));
        std::printf("  grep               %8.1f ms\n", bench::median(cold_ms[1]));
        std::printf("  rg                 %8.1f ms\n", bench::median(cold_ms[2]));
    }
    return 0;
}
