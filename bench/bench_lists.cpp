// One keystroke in the Chars search box that matches no entry path, so that every listed file is read, against
// `grep -rliF` of the same text over exactly those files; and the sorts of the Chars list. One process,
// interleaved repetitions, warm cache.
//
//     bench_lists GAME_FOLDER [REPETITIONS]
//
// Run it with QT_QPA_PLATFORM=offscreen (bench/run_lists.sh does).

#include "app/file_editor_app.h"
#include "app/path_utils.h"

#include "bench/bench_util.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double elapsed_ms(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// No generated name holds a q followed by z, so the text matches no path and no file.
const QString typed_before = QStringLiteral("qz");
const QString typed = QStringLiteral("qzx");

double time_grep(const QStringList& files, int* matches)
{
    QProcess grep;
    QElapsedTimer timer;
    timer.start();
    grep.start(QStringLiteral("grep"), QStringList{QStringLiteral("-rliF"), typed} + files);
    if (!grep.waitForFinished(-1) || grep.exitStatus() != QProcess::NormalExit || grep.exitCode() > 1) {
        std::fprintf(stderr, "grep failed: %s\n", qPrintable(grep.errorString()));
        std::exit(1);
    }
    const double ms = elapsed_ms(timer);
    *matches = grep.readAllStandardOutput().count('\n');
    return ms;
}

// The keystroke as the user waits for it: the search, then the relayout that the event loop runs right after.
double time_keystroke(FileEditorApp& app, double* search_only)
{
    app.chars_search->setText(typed_before);
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    app.chars_search->setText(typed);
    *search_only = elapsed_ms(timer);
    QCoreApplication::processEvents();
    return elapsed_ms(timer);
}

double time_sort(FileEditorApp& app, const QString& criteria, bool reverse, double* sort_only)
{
    QElapsedTimer timer;
    timer.start();
    app.sort_files(app.chars_list, criteria, reverse);
    *sort_only = elapsed_ms(timer);
    QCoreApplication::processEvents();
    return elapsed_ms(timer);
}

int visible_rows(const QListWidget* list)
{
    int visible = 0;
    for (int row = 0; row < list->count(); ++row)
        visible += list->item(row)->isHidden() ? 0 : 1;
    return visible;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::optional<bench::Arguments> arguments = bench::parse_arguments("bench_lists");
    if (!arguments)
        return 2;
    const QString folder = arguments->game_folder;
    const int repetitions = arguments->repetitions;

    if (!bench::write_empty_config())
        return 1;

    FileEditorApp app;
    app.show();
    app.folder_label->setText(folder);
    app.load_files(folder);
    QCoreApplication::processEvents();
    if (app.chars_list->count() == 0) {
        std::fprintf(stderr, "no characters listed in %s\n", qPrintable(folder));
        return 1;
    }

    QStringList files;
    for (const QListWidgetItem* item : qAsConst(app.chars_items)) {
        QString path = join_path(folder, item->data(Qt::UserRole).toString());
        files << path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }

    // Warm the cache and every lazy initialisation on both sides before measuring.
    int grep_found = 0;
    double search_only = 0;
    time_grep(files, &grep_found);
    time_keystroke(app, &search_only);

    std::vector<double> grep_ms;
    std::vector<double> keystroke_ms;
    std::vector<double> search_ms;
    for (int i = 0; i < repetitions; ++i) {
        // Alternate which side goes first so that neither always runs right after the other.
        if (i % 2 == 0)
            grep_ms.push_back(time_grep(files, &grep_found));
        keystroke_ms.push_back(time_keystroke(app, &search_only));
        search_ms.push_back(search_only);
        if (i % 2 == 1)
            grep_ms.push_back(time_grep(files, &grep_found));
    }
    const int shown = visible_rows(app.chars_list);

    struct SortCase
    {
        const char* label;
        const char* criteria;
        bool reverse;
        std::vector<double> total;
        std::vector<double> sort_only;
    };
    std::vector<SortCase> sorts = {{"Sort by Date", "date", false, {}, {}},
                                   {"Sort by Name", "name", false, {}, {}},
                                   {"Sort by Folder (Reverse)", "folder", true, {}, {}}};
    for (int i = 0; i < repetitions; ++i) {
        for (SortCase& sort : sorts) {
            double only = 0;
            sort.total.push_back(time_sort(app, QString::fromLatin1(sort.criteria), sort.reverse, &only));
            sort.sort_only.push_back(only);
        }
    }

    std::printf("game folder         %s\n", qPrintable(folder));
    std::printf("chars listed        %d; after \"%s\" %d shown, grep found %d\n", app.chars_list->count(),
                qPrintable(typed), shown, grep_found);
    std::printf("repetitions         %d, medians:\n", repetitions);
    std::printf("  grep -rliF        %8.1f ms\n", bench::median(grep_ms));
    std::printf("  keystroke         %8.1f ms (search %.1f ms, then the relayout)\n", bench::median(keystroke_ms),
                bench::median(search_ms));
    std::printf("ratio keystroke/grep %7.2f (target 1.5 or less)\n",
                bench::median(keystroke_ms) / bench::median(grep_ms));
    for (const SortCase& sort : sorts) {
        std::printf("%-26s %6.1f ms (sort_files %.1f ms, then the relayout; target under 100 ms)\n", sort.label,
                    bench::median(sort.total), bench::median(sort.sort_only));
    }
    return 0;
}
