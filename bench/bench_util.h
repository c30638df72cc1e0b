#pragma once

// What the benchmarks share: their command line, the median of repeated timings, and a config.ini that keeps the
// window from scanning at start-up.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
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
