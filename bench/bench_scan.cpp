// The game folder scan as a user waits for it: the start-up of the program with the game folder remembered, less
// its start-up with an empty game folder, against `grep -rliF --include='*.def' displayname` and
// `rg -l -i -F displayname -g '*.def' --no-ignore` over the same chars and stages trees, all of them started and
// timed by timed_run as a shell would. Interleaved repetitions on a warm cache, then (as root, with --cold) a few on
// a cold one; the resident size that the scanning start-up holds above the empty one; and the heap that a scanned
// window holds above an empty start, measured in this process. Run under `taskset -c 0` it measures one CPU. With
// --baseline, the scan of another build of the program (an earlier revision, see bench/compare_scan.sh) runs
// interleaved with the rest, and the two scans are compared.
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
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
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

    // From starting the program to its line "Application started.", printed once the start-up scan has ended and
    // the window is shown, with its resident size at that moment.
    bench::TimedOutcome start_up(bench::TimedRun& timed) const
    {
        return timed.start_up(m_folder, m_binary, QStringLiteral("Application started."));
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

    bench::TimedRun timed;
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
    // The resident sizes of the program's start-ups, beside their times.
    std::vector<std::vector<double>> resident(2);
    const auto start_up = [&](const ProgramCopy& copy, std::vector<double>* resident_kb) {
        const bench::TimedOutcome outcome = copy.start_up(timed);
        if (resident_kb)
            resident_kb->push_back(outcome.resident_kb);
        return outcome.ms;
    };
    long grep_listed = 0;
    std::vector<std::function<double()>> runs{
        [&] { return start_up(empty, &resident[0]); },
        [&] { return start_up(scanning, &resident[1]); },
        [&] {
            const bench::TimedOutcome outcome = timed.run(folder, QStringLiteral("grep"), grep_arguments);
            grep_listed = outcome.lines;
            return outcome.ms;
        },
        [&] { return timed.run(folder, rg, rg_arguments).ms; },
    };
    std::optional<ProgramCopy> baseline_empty;
    std::optional<ProgramCopy> baseline_scanning;
    if (!baseline_program.isEmpty()) {
        baseline_empty.emplace(work.filePath(QStringLiteral("baseline empty")), work.filePath(QStringLiteral("empty game")),
                               baseline_program);
        baseline_scanning.emplace(work.filePath(QStringLiteral("baseline scanning")), folder, baseline_program);
        runs.push_back([&] { return start_up(*baseline_empty, nullptr); });
        runs.push_back([&] { return start_up(*baseline_scanning, nullptr); });
    }

    const std::vector<std::vector<double>> ms = bench::interleaved(runs, repetitions);
    const double empty_ms = bench::median(ms[0]);
    const double scan_ms = bench::median(ms[1]) - empty_ms;
    const double grep_ms = bench::median(ms[2]);
    const double rg_ms = bench::median(ms[3]);
    const double resident_mb = (bench::median(resident[1]) - bench::median(resident[0])) / 1024.0;

    // The heap a scanned window holds, in this process.
    if (!bench::write_empty_config())
        return 1;
    FileEditorApp app;
    app.show();
    QCoreApplication::processEvents();
    const long long heap_empty = bench::heap_in_use();
    app.load_files(folder);
    QCoreApplication::processEvents();
    app.load_files(folder);
    QCoreApplication::processEvents();
    const long long heap_scanned = bench::heap_in_use();
    const int listed = app.chars_list->count() + app.stages_list->count();

    const bool one_cpu = bench::usable_cpus() == 1;
    std::printf("game folder          %s\n", qPrintable(folder));
    std::printf("listed               %d chars, %d stages (%d entries), %d data files; grep lists %ld\n",
                app.chars_list->count(), app.stages_list->count(), listed, app.file_combobox->count(), grep_listed);
    std::printf("CPUs, worker threads %d, %d\n", bench::usable_cpus(), worker_threads());
    std::printf("warm, medians of %d:\n", repetitions);
    std::printf("  start-up, empty    %8.1f ms\n", empty_ms);
    std::printf("  start-up, scanning %8.1f ms\n", bench::median(ms[1]));
    std::printf("  scan (difference)  %8.1f ms   %.1f us per entry\n", scan_ms, listed ? 1000 * scan_ms / listed : 0);
    std::printf("  grep               %8.1f ms\n", grep_ms);
    std::printf("  rg                 %8.1f ms\n", rg_ms);
    std::printf("ratio scan/grep      %8.2f (target %s or less)\n", scan_ms / grep_ms, one_cpu ? "1.4" : "0.6");
    if (one_cpu)
        std::printf("ratio scan/rg        %8.2f\n", scan_ms / rg_ms);
    else
        std::printf("ratio scan/rg        %8.2f (target 0.7 or less)\n", scan_ms / rg_ms);
    if (baseline_scanning) {
        const double baseline_ms = bench::median(ms[5]) - bench::median(ms[4]);
        std::printf("  scan, baseline     %8.1f ms   (%s)\n", baseline_ms, qPrintable(baseline_program));
        std::printf("ratio scan/baseline  %8.2f\n", scan_ms / baseline_ms);
    }
    std::printf("resident above empty %8.2f MB at start-up, %.2f MB for 6,000 entries (target 6 MB or less)\n",
                resident_mb, listed ? resident_mb * 6000 / listed : 0.0);
    if (heap_empty >= 0) {
        std::printf("heap above empty     %8.2f MB, %.0f bytes per entry\n", (heap_scanned - heap_empty) / 1048576.0,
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
