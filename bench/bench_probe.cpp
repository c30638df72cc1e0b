// The displayname probe over every .def file of a game folder's chars and stages trees against
// `grep -liF displayname` given the same files (started and timed by timed_run, as a shell would), in one process
// with interleaved repetitions on a warm cache.
// Plain reads of the same files (open, read to the end, close through QFile) show the floor the file system sets.
//
//     bench_probe GAME_FOLDER [REPETITIONS]
//
// bench/run_probe.sh builds it and makes the folder with bench/make_game_folder.py.

#include "scan/displayname_probe.h"

#include "bench/bench_util.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QStringList def_files(const QString& folder)
{
    QStringList files;
    for (const QString tree : {QStringLiteral("chars"), QStringLiteral("stages")}) {
        QDirIterator it(QDir(folder).filePath(tree), {QStringLiteral("*.def")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
    }
    return files;
}

double time_probe(const QStringList& files, int* yes)
{
    QElapsedTimer timer;
    timer.start();
    *yes = 0;
    for (const QString& file : files) {
        if (probe_displayname(file).value_or(false))
            ++*yes;
    }
    return timer.nsecsElapsed() / 1e6;
}

double time_plain_reads(const QStringList& files)
{
    QElapsedTimer timer;
    timer.start();
    static char buffer[65536];
    for (const QString& file : files) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            continue;
        while (f.read(buffer, sizeof buffer) > 0) {
        }
    }
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const std::optional<bench::Arguments> arguments = bench::parse_arguments("bench_probe");
    if (!arguments)
        return 2;
    const QString folder = arguments->game_folder;
    const int repetitions = arguments->repetitions;
    const QStringList files = def_files(folder);
    bench::TimedRun timed;
    const auto time_grep = [&](int* matches) {
        const bench::TimedOutcome outcome = timed.run_on_files(
            folder, QStringLiteral("grep"), {QStringLiteral("-liF"), QStringLiteral("displayname")}, files);
        *matches = int(outcome.lines);
        return outcome.ms;
    };

    int yes = 0;
    int matches = 0;
    time_grep(&matches);
    time_probe(files, &yes);
    time_plain_reads(files);

    std::vector<double> grep_ms;
    std::vector<double> probe_ms;
    std::vector<double> read_ms;
    for (int i = 0; i < repetitions; ++i) {
        // Alternate the order so that neither side always runs right after the other.
        if (i % 2 == 0)
            grep_ms.push_back(time_grep(&matches));
        probe_ms.push_back(time_probe(files, &yes));
        read_ms.push_back(time_plain_reads(files));
        if (i % 2 == 1)
            grep_ms.push_back(time_grep(&matches));
    }

    std::printf("files             %d .def (%d answer yes; grep lists %d)\n", int(files.size()), yes, matches);
    std::printf("grep -liF         %8.1f ms (median of %d)\n", bench::median(grep_ms), repetitions);
    std::printf("probe             %8.1f ms\n", bench::median(probe_ms));
    std::printf("plain reads       %8.1f ms\n", bench::median(read_ms));
    std::printf("probe / grep      %8.2f\n", bench::median(probe_ms) / bench::median(grep_ms));
    std::printf("probe / reads     %8.2f\n", bench::median(probe_ms) / bench::median(read_ms));
    return 0;
}
