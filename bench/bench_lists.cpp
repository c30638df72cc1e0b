// The moments of the lists that a user waits for, in one process with interleaved repetitions on a warm cache:
// a keystroke in the Chars search box that matches no entry path, so that every listed file is read, against
// `grep -liF` of the same text over exactly those files; "Reload" against `grep -rliF --include='*.def'
// displayname` over the chars and stages trees; a keystroke that every entry path matches (no file is read); the
// sorts of the Chars list; one reading of a 600-line roster in the editor pane, with its marks, duplicates and slots
// on a screen of 216 cells, the same for a roster of the longest text read as one, and one of a hostile
// roster of 500 lines that name paths of about 4,000 bytes of "." and ".." components. grep is started
// and timed by timed_run, as a shell would. Then the resident size and the heap that all of it left above the empty
// window. Run under `taskset -c 0` it measures one CPU.
//
//     bench_lists GAME_FOLDER [REPETITIONS]
//
// Run it with QT_QPA_PLATFORM=offscreen (bench/run_lists.sh does, for two sizes of game folder).

#include "app/file_editor_app.h"
#include "editor/roster.h"
#include "scan/game_folder.h"

#include "bench/bench_util.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

double elapsed_ms(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// No generated name holds a q followed by z, so the text matches no path and no file.
const QString typed_before = QStringLiteral("qz");
const QString typed = QStringLiteral("qzx");

// A change of the Chars search box from `before` to `after` as the user waits for it: the search, then the relayout
// that the event loop runs right after.
double time_keystroke(FileEditorApp& app, const QString& before, const QString& after)
{
    app.chars_search->setText(before);
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    app.chars_search->setText(after);
    QCoreApplication::processEvents();
    return elapsed_ms(timer);
}

double time_click(QPushButton* button)
{
    QElapsedTimer timer;
    timer.start();
    button->click();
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

double time_roster_update(FileEditorApp& app, bool fresh)
{
    QElapsedTimer timer;
    timer.start();
    app.update_roster(fresh);
    QCoreApplication::processEvents();
    return elapsed_ms(timer);
}

// A roster of the shape real ones have: `line_count` lines, most of them comments, `characters` characters in the
// forms the game reads (folder names, .def paths, lines this program inserts, some with a stage and options), a few
// that are gone, some named twice, some in slot blocks, and 40 extra stages. 600 lines hold 300 characters.
QString roster_for(const QList<QListWidgetItem*>& chars, const QList<QListWidgetItem*>& stages, int line_count,
                   int characters)
{
    QStringList lines{QStringLiteral("; roster"), QStringLiteral("[Characters]")};
    for (int i = 0; i < characters && !chars.isEmpty(); ++i) {
        const int at = (i % 25 == 24 ? i - 1 : i) * (chars.size() / 300 + 1) % chars.size();
        const QString entry = chars.at(at)->data(Qt::UserRole).toString();
        const QStringList parts = entry.split(QLatin1Char('\\'));
        const bool in_slot = i % 100 == 99;
        if (in_slot)
            lines.append(QStringLiteral("slot = {"));
        if (i % 50 == 0)
            lines.append(QStringLiteral("gone_%1").arg(i));
        else if (i % 3 == 0)
            lines.append(entry);
        else if (i % 3 == 1)
            lines.append(parts.mid(1).join(QLatin1Char('/')) + QStringLiteral(", stages/x.def, order=3"));
        else
            lines.append(parts.at(parts.size() - 2) + QStringLiteral(", random, includestage=0"));
        if (in_slot)
            lines.append(QStringLiteral("}"));
        else
            lines.append(QStringLiteral(";---------------------------------------------------------------"));
    }
    lines.append(QStringLiteral("[ExtraStages]"));
    for (int i = 0; i < 40 && i < stages.size(); ++i)
        lines.append(stages.at(i)->data(Qt::UserRole).toString());
    lines.append(QStringLiteral("[Options]"));
    while (lines.size() < line_count)
        lines.append(QStringLiteral("; arcade.maxmatches = 6,1,1,0,0,0,0,0,0,0"));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// One reading of `roster` in the editor pane after typing and after a load or scan, medians of `repetitions`.
void time_roster(FileEditorApp& app, const QString& roster, int repetitions, double* typing_ms, double* fresh_ms)
{
    app.text_editor->setPlainText(roster);
    QCoreApplication::processEvents();
    std::vector<double> typing;
    std::vector<double> fresh;
    for (int i = 0; i < repetitions; ++i) {
        fresh.push_back(time_roster_update(app, true));
        typing.push_back(time_roster_update(app, false));
    }
    *typing_ms = bench::median(typing);
    *fresh_ms = bench::median(fresh);
}

// A roster no game would write but a stranger's download may hold: 500 lines naming listed characters by paths of
// about 4,000 bytes, the entry's folder followed by "." components or by ".." and the folder again, and the file
// name in capitals, so that each lookup goes past the exact path and looks each component up ignoring case.
QString dotted_roster_for(const QList<QListWidgetItem*>& chars)
{
    QStringList lines{QStringLiteral("[Characters]")};
    for (int i = 0; i < 500 && !chars.isEmpty(); ++i) {
        // The entry path relative to chars.
        const QStringList parts =
            chars.at(i * 7 % chars.size())->data(Qt::UserRole).toString().split(QLatin1Char('\\')).mid(1);
        const QString step = i % 2 == 0 || parts.size() < 2
                                 ? QStringLiteral("./")
                                 : QStringLiteral("../") + parts.at(parts.size() - 2) + QLatin1Char('/');
        QString line = parts.mid(0, parts.size() - 1).join(QLatin1Char('/')) + QLatin1Char('/');
        while (line.size() < 3900)
            line += step;
        lines.append(line + parts.last().toUpper());
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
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

    bench::TimedRun timed;
    FileEditorApp app;
    app.show();
    QCoreApplication::processEvents();
    const long long resident_empty = bench::resident_bytes();
    const long long heap_empty = bench::heap_in_use();
    app.folder_label->setText(folder);
    app.load_files(folder);
    QCoreApplication::processEvents();
    const long long resident_scanned = bench::resident_bytes();
    if (app.chars_list->count() == 0) {
        std::fprintf(stderr, "no characters listed in %s\n", qPrintable(folder));
        return 1;
    }

    QStringList files;
    GameFolder game(folder);
    for (const QListWidgetItem* item : qAsConst(app.chars_items))
        files << QDir(folder).relativeFilePath(game.native_path(item->data(Qt::UserRole).toString()));
    const QStringList keystroke_grep{QStringLiteral("-liF"), typed};
    const QStringList reload_grep{QStringLiteral("-rliF"), QStringLiteral("--include=*.def"),
                                  QStringLiteral("displayname"), QStringLiteral("chars"), QStringLiteral("stages")};
    auto* reload_btn = app.findChild<QPushButton*>(QStringLiteral("reload_btn"));

    long grep_found = 0;
    const std::vector<std::function<double()>> runs{
        [&] {
            const bench::TimedOutcome outcome =
                timed.run_on_files(folder, QStringLiteral("grep"), keystroke_grep, files);
            grep_found = outcome.lines;
            return outcome.ms;
        },
        [&] { return time_keystroke(app, typed_before, typed); },
        [&] { return timed.run(folder, QStringLiteral("grep"), reload_grep).ms; },
        [&] { return time_click(reload_btn); },
        [&] { return time_keystroke(app, QStringLiteral("c"), QStringLiteral("ch")); },
    };
    const std::vector<std::vector<double>> ms = bench::interleaved(runs, repetitions);
    time_keystroke(app, typed_before, typed);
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

    // What the lists hold now, before the roster's text fills the editor pane.
    const long long resident_used = bench::resident_bytes();
    const long long heap_used = bench::heap_in_use();

    // The largest select screen of the real layouts, which the 600-line roster's 300 characters overflow.
    app.select_cells = 216;
    double roster_ms = 0;
    double fresh_roster_ms = 0;
    time_roster(app, roster_for(app.chars_items, app.stages_items, 600, 300), repetitions, &roster_ms,
                &fresh_roster_ms);
    const int roster_lines = app.text_editor->document()->blockCount() - 1;
    const QString roster_status = app.roster_status_label->text();
    double long_roster_ms = 0;
    double fresh_long_roster_ms = 0;
    time_roster(app, roster_for(app.chars_items, app.stages_items, max_roster_lines, 4900), repetitions,
                &long_roster_ms, &fresh_long_roster_ms);
    const int long_roster_lines = app.text_editor->document()->blockCount() - 1;
    const QString long_roster_status = app.roster_status_label->text();

    // A change of the Chars tab's roster filter, between "In the roster" and "Not in the roster" (every row changes),
    // with no search text, and the relayout after it.
    app.chars_search->setText(QString());
    QCoreApplication::processEvents();
    std::vector<double> filter_ms;
    for (int i = 0; i < 2 * repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        app.chars_roster_filter->setCurrentIndex(1 + i % 2);
        QCoreApplication::processEvents();
        filter_ms.push_back(elapsed_ms(timer));
    }
    app.chars_roster_filter->setCurrentIndex(1);
    const int in_roster_shown = visible_rows(app.chars_list);
    app.chars_roster_filter->setCurrentIndex(0);

    app.text_editor->setPlainText(dotted_roster_for(app.chars_items));
    QCoreApplication::processEvents();
    std::vector<double> dotted_ms;
    std::vector<double> fresh_dotted_ms;
    for (int i = 0; i < repetitions; ++i) {
        fresh_dotted_ms.push_back(time_roster_update(app, true));
        dotted_ms.push_back(time_roster_update(app, false));
    }
    const QString dotted_status = app.roster_status_label->text();

    const int listed = app.chars_list->count();
    const int all_listed = listed + app.stages_list->count();
    const double keystroke = bench::median(ms[1]);
    const char* ratio_target = bench::usable_cpus() == 1 ? "1.4" : "0.7";
    std::printf("game folder         %s\n", qPrintable(folder));
    std::printf("CPUs                %d\n", bench::usable_cpus());
    std::printf("chars listed        %d; after \"%s\" %d shown, grep found %ld\n", listed, qPrintable(typed), shown,
                grep_found);
    std::printf("repetitions         %d, medians:\n", repetitions);
    std::printf("  grep -liF         %8.1f ms\n", bench::median(ms[0]));
    std::printf("  keystroke         %8.1f ms   %.1f us per entry (every file read, then the relayout)\n", keystroke,
                listed ? 1000 * keystroke / listed : 0);
    std::printf("ratio keystroke/grep %7.2f (target %s or less)\n", keystroke / bench::median(ms[0]), ratio_target);
    std::printf("  grep -rliF        %8.1f ms\n", bench::median(ms[2]));
    std::printf("  Reload            %8.1f ms   %.1f us per entry\n", bench::median(ms[3]),
                all_listed ? 1000 * bench::median(ms[3]) / all_listed : 0);
    std::printf("ratio Reload/grep   %8.2f (target %s or less)\n", bench::median(ms[3]) / bench::median(ms[2]),
                ratio_target);
    std::printf("path-only keystroke %8.1f ms (no file read; target 5 ms or less)\n", bench::median(ms[4]));
    for (const SortCase& sort : sorts) {
        std::printf("%-26s %6.1f ms (sort_files %.1f ms, then the relayout)\n", sort.label, bench::median(sort.total),
                    bench::median(sort.sort_only));
    }
    std::printf("roster update       %8.1f ms after typing, %.1f ms after a load or scan (%d lines, %d entries "
                "listed; target 10 ms or less)\n                    %s\n",
                roster_ms, fresh_roster_ms, roster_lines, all_listed, qPrintable(roster_status));
    std::printf("long roster update  %8.1f ms after typing, %.1f ms after a load or scan (%d lines; target 10 ms or "
                "less)\n                    %s\n",
                long_roster_ms, fresh_long_roster_ms, long_roster_lines, qPrintable(long_roster_status));
    std::printf("roster filter change %7.1f ms (%d of %d entries in the roster); ratio to the keystroke %.3f, to "
                "the path-only keystroke %.2f\n",
                bench::median(filter_ms), in_roster_shown, listed, bench::median(filter_ms) / keystroke,
                bench::median(filter_ms) / bench::median(ms[4]));
    std::printf("dotted roster update %7.1f ms after typing, %.1f ms after a load or scan (500 lines of about 4,000 "
                "bytes of . and .. components; %s)\n",
                bench::median(dotted_ms), bench::median(fresh_dotted_ms), qPrintable(dotted_status));
    const auto per_6000 = [all_listed](long long bytes) {
        return all_listed ? bytes / 1048576.0 * 6000 / all_listed : 0;
    };
    std::printf("resident above empty %7.2f MB after the scan, %.2f MB for 6,000 entries (target 6 MB or less)\n",
                (resident_scanned - resident_empty) / 1048576.0, per_6000(resident_scanned - resident_empty));
    std::printf("                     %7.2f MB after the keystrokes, Reloads and sorts, %.2f MB for 6,000 entries\n",
                (resident_used - resident_empty) / 1048576.0, per_6000(resident_used - resident_empty));
    if (heap_empty >= 0)
        std::printf("heap above empty    %8.2f MB\n", (heap_used - heap_empty) / 1048576.0);
    return 0;
}
