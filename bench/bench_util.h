#pragma once

// What the benchmarks share: their command line, interleaved repetitions and their median, and a config.ini that
// keeps the window from scanning at start-up.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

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

} // namespace bench
