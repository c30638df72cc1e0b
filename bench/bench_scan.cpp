// The game folder scan against `grep -rliF --include='*.def' displayname` over the same chars and stages trees,
// in one process with interleaved repetitions on a warm cache, and the heap the scanned window holds above an
// empty start.
//
//     bench_scan GAME_FOLDER [REPETITIONS]
//
// Run it with QT_QPA_PLATFORM=offscreen (bench/run_scan.sh does).

#include "app/file_editor_app.h"

#include "bench/bench_util.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

long long resident_bytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : -1;
}

const QStringList grep_arguments{QStringLiteral("-rliF"), QStringLiteral("--include=*.def"),
                                 QStringLiteral("displayname"), QStringLiteral("chars"), QStringLiteral("stages")};

double time_grep(const QString& folder)
{
    QProcess grep;
    grep.setWorkingDirectory(folder);
    grep.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    grep.start(QStringLiteral("grep"), grep_arguments);
    if (!grep.waitForFinished(-1) || grep.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "grep failed: %s\n", qPrintable(grep.errorString()));
        std::exit(1);
    }
    return timer.nsecsElapsed() / 1e6;
}

int grep_matches(const QString& folder, const QString& tree)
{
    QProcess grep;
    grep.setWorkingDirectory(folder);
    QStringList arguments = grep_arguments.mid(0, 3);
    arguments.append(tree);
    grep.start(QStringLiteral("grep"), arguments);
    grep.waitForFinished(-1);
    return grep.readAllStandardOutput().count('\n');
}

// The scan as the user waits for it: load_files, then the list layout that the event loop runs right after.
double time_scan(FileEditorApp& app, const QString& folder, double* load_only)
{
    QElapsedTimer timer;
    timer.start();
    app.load_files(folder);
    *load_only = timer.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::optional<bench::Arguments> arguments = bench::parse_arguments("bench_scan");
    if (!arguments)
        return 2;
    const QString folder = arguments->game_folder;
    const int repetitions = arguments->repetitions;

    if (!bench::write_empty_config())
        return 1;

    FileEditorApp app;
    app.show();
    QCoreApplication::processEvents();
    const long long heap_empty = heap_in_use();
    const long long resident_empty = resident_bytes();

    // Warm the cache and every lazy initialisation on both sides before measuring.
    double load_only = 0;
    time_grep(folder);
    time_scan(app, folder, &load_only);
    const long long heap_first = heap_in_use();

    std::vector<double> grep_ms;
    std::vector<double> scan_ms;
    std::vector<double> load_ms;
    for (int i = 0; i < repetitions; ++i) {
        // Alternate which side goes first so that neither always runs right after the other.
        if (i % 2 == 0)
            grep_ms.push_back(time_grep(folder));
        scan_ms.push_back(time_scan(app, folder, &load_only));
        load_ms.push_back(load_only);
        if (i % 2 == 1)
            grep_ms.push_back(time_grep(folder));
    }
    const long long heap_scanned = heap_in_use();
    const long long resident_scanned = resident_bytes();

    const int listed = app.chars_list->count() + app.stages_list->count();
    std::printf("game folder       %s\n", qPrintable(folder));
    std::printf("listed            %d chars, %d stages, %d data files\n", app.chars_list->count(),
                app.stages_list->count(), app.file_combobox->count());
    std::printf("grep matches      %d in chars, %d in stages\n", grep_matches(folder, QStringLiteral("chars")),
                grep_matches(folder, QStringLiteral("stages")));
    std::printf("repetitions       %d, medians:\n", repetitions);
    std::printf("  grep            %8.1f ms\n", bench::median(grep_ms));
    std::printf("  scan            %8.1f ms (load_files %.1f ms, then the list layout)\n", bench::median(scan_ms),
                bench::median(load_ms));
    std::printf("ratio scan/grep   %8.2f (target 1.5 or less)\n", bench::median(scan_ms) / bench::median(grep_ms));
    if (heap_empty >= 0) {
        std::printf("heap above empty  %8.2f MB after the first scan, %.2f MB after the last (target under 8 MB)\n",
                    (heap_first - heap_empty) / 1048576.0, (heap_scanned - heap_empty) / 1048576.0);
        std::printf("  per entry       %8.0f bytes\n", listed ? double(heap_scanned - heap_empty) / listed : 0.0);
    }
    std::printf("resident growth   %8.2f MB (includes freed memory malloc keeps)\n",
                (resident_scanned - resident_empty) / 1048576.0);
    return 0;
}
