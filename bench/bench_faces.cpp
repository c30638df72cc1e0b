// Portraits and the grid of faces on a game folder of real shapes (make_game_folder.py --real-shapes), on a warm
// cache, with interleaved repetitions and their medians. Run under `taskset -c 0` it measures one CPU.
//
// - the bytes one large portrait reads of its archive against the archive's size, through a counting reader, and
//   the pictures the small portraits of every character would take, read serially here without the window;
// - the preview of a character whose portrait is read (a click, then until chars_portrait holds the picture and has
//   been painted) against the same click once the portrait is kept, which is the preview of the text alone;
// - the scan of the folder with the grid of faces on, up to its first paint, against the same scan with the list;
//   then the time until the faces of the grid's first screen in the window at its start size (800x600, or its
//   least size where that is larger) are read and painted, against that scan; and the same in a window of
//   1600x1200;
// - a search keystroke that reads every listed file, and one that reads none, with the grid on against the list;
// - the small portraits of every character asked of the window's loader: what it keeps, and what 5,000 would take.
//
//     bench_faces GAME_FOLDER [REPETITIONS]
//     bench_faces --one-portrait DEFINITION
//
// The second form reads the large portrait of the character whose definition is DEFINITION once, through the
// counting reader, and does nothing else, so that `strace -c` of it shows the calls one portrait costs.
// bench/run_faces.sh builds it and runs both.

#include "app/file_editor_app.h"
#include "portrait/portrait.h"
#include "portrait/portrait_loader.h"
#include "portrait/sprite_archive.h"
#include "scan/game_folder.h"
#include "scan/game_scan.h"

#include "bench/bench_util.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

class CountingArchive : public ArchiveSource
{
public:
    explicit CountingArchive(ArchiveSource& inner) : m_inner(inner) {}
    qint64 size() const override { return m_inner.size(); }
    bool read_at(qint64 offset, qint64 length, char* buffer, QString* error) override
    {
        bytes += length;
        ++reads;
        return m_inner.read_at(offset, length, buffer, error);
    }
    qint64 bytes = 0;
    int reads = 0;

private:
    ArchiveSource& m_inner;
};

double elapsed_ms(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The sprite archive that the definition at `path` (native) names, opened; false when it names none or it is gone.
bool open_archive(const QString& path, FileArchive* file)
{
    QString error;
    const auto text = read_definition(path, &error);
    if (!text)
        return false;
    const QString name = sprite_archive_name(*text);
    const QString archive_path = find_file_ignoring_case(path.left(path.lastIndexOf(QLatin1Char('/'))), name);
    return !archive_path.isEmpty() && file->open(archive_path);
}

int read_one_portrait(const QString& definition)
{
    FileArchive file;
    if (!open_archive(definition, &file)) {
        std::fprintf(stderr, "no sprite archive for %s\n", qPrintable(definition));
        return 1;
    }
    CountingArchive counting(file);
    PortraitRequest request;
    request.kind = PortraitKind::large;
    const Portrait large = read_archive_portrait(counting, request);
    if (large.image.isNull()) {
        std::fprintf(stderr, "no large portrait in %s: %s\n", qPrintable(definition), qPrintable(large.reason));
        return 1;
    }
    std::printf("one large portrait (%dx%d): %lld bytes (%.1f KiB) read of a %.1f MiB archive in %d reads\n",
                large.image.width(), large.image.height(), counting.bytes, counting.bytes / 1024.0,
                file.size() / 1048576.0, counting.reads);
    return 0;
}

bool label_has_picture(const QLabel* label)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return !label->pixmap().isNull();
#else
    return !label->pixmap(Qt::ReturnByValue).isNull();
#endif
}

// Lets the worker threads' results in until `done`, sleeping while there is nothing to do; then one more turn of
// the event loop, which paints what the last result changed.
void wait_until(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

// Leaves no portrait read under way or its result undelivered, so that none runs into the next timing.
void settle(FileEditorApp& app)
{
    QCoreApplication::processEvents();
    app.portrait_loader->wait_for_reads();
    QCoreApplication::processEvents();
}

void show_grid(FileEditorApp& app, bool on)
{
    app.chars_faces_btn->setChecked(on);
    settle(app);
}

// The rows of the Chars list that the viewport shows, in whole or in part.
std::vector<int> visible_rows(const QListWidget* list)
{
    std::vector<int> rows;
    const QRect viewport = list->viewport()->rect();
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        if (!item->isHidden() && list->visualItemRect(item).intersects(viewport))
            rows.push_back(row);
    }
    return rows;
}

double time_keystroke(FileEditorApp& app, const QString& before, const QString& after)
{
    app.chars_search->setText(before);
    settle(app);
    QElapsedTimer timer;
    timer.start();
    app.chars_search->setText(after);
    QCoreApplication::processEvents();
    return elapsed_ms(timer);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--one-portrait") {
        QCoreApplication app(argc, argv);
        return read_one_portrait(QString::fromLocal8Bit(argv[2]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::optional<bench::Arguments> arguments = bench::parse_arguments("bench_faces");
    if (!arguments)
        return 2;
    const QString folder = arguments->game_folder;
    const int repetitions = arguments->repetitions;

    // Both portraits of every character, serially and without the window; this also brings the archives' bytes
    // into the cache for what follows.
    GameFolder game(folder);
    const ScannedTrees trees = scan_trees(game);
    qint64 read = 0, archive_bytes = 0, face_bytes = 0;
    int archives = 0, reads = 0, faces = 0;
    QStringList with_portrait;
    std::vector<double> large_kib, small_kib;
    QElapsedTimer timer;
    timer.start();
    for (const ScannedEntry& entry : trees.chars) {
        const QString path = game.native_path(entry.entry_path);
        FileArchive file;
        if (!open_archive(path, &file))
            continue;
        CountingArchive counting(file);
        PortraitRequest request;
        request.kind = PortraitKind::large;
        const Portrait large = read_archive_portrait(counting, request);
        if (large.image.isNull()) {
            if (qEnvironmentVariableIsSet("BENCH_FACES_REASONS"))
                std::fprintf(stderr, "%s\n", qPrintable(large.reason));
            continue;
        }
        ++archives;
        with_portrait.append(path);
        read += counting.bytes;
        reads += counting.reads;
        large_kib.push_back(counting.bytes / 1024.0);
        archive_bytes += file.size();
        const QSize box(PortraitLoader::face_box, PortraitLoader::face_box);
        request.kind = PortraitKind::small;
        request.small_size = box;
        CountingArchive small_counting(file);
        const QImage face = fit_within(read_archive_portrait(small_counting, request).image, box);
        if (!face.isNull())
            small_kib.push_back(small_counting.bytes / 1024.0);
        face_bytes += face.sizeInBytes();
        faces += !face.isNull();
    }
    const double serial_ms = elapsed_ms(timer);
    const int characters = int(trees.chars.size());
    if (with_portrait.isEmpty()) {
        std::fprintf(stderr, "no character of %s has a large portrait\n", qPrintable(folder));
        return 1;
    }

    if (!bench::write_empty_config())
        return 1;
    FileEditorApp app;
    app.show();
    app.tab_widget->setCurrentWidget(app.chars_tab);
    QCoreApplication::processEvents();
    app.folder_label->setText(folder);
    show_grid(app, false);
    app.load_files(folder);
    settle(app);
    QHash<QString, QListWidgetItem*> item_of;
    for (QListWidgetItem* item : qAsConst(app.chars_items))
        item_of.insert(game.native_path(item->data(Qt::UserRole).toString()), item);

    // The preview. Each click with a portrait to read previews a character not previewed before, spread over the
    // list; the click without one previews again the one last read, whose portrait the loader keeps. A click costs
    // little, so it is repeated more often than the scans.
    const int preview_repetitions = 5 * repetitions;
    const int step = qMax(1, with_portrait.size() / (preview_repetitions + 2));
    int next_fresh = 0;
    QListWidgetItem* last_read = nullptr;
    std::vector<double> text_shown_ms;
    const auto preview_reading = [&] {
        QListWidgetItem* item = item_of.value(with_portrait.at(next_fresh * step % with_portrait.size()));
        ++next_fresh;
        settle(app);
        QElapsedTimer click;
        click.start();
        app.display_chars_file_content(item);
        QCoreApplication::processEvents();
        text_shown_ms.push_back(elapsed_ms(click));
        wait_until([&] { return label_has_picture(app.chars_portrait); });
        last_read = item;
        return elapsed_ms(click);
    };
    const auto preview_kept = [&] {
        settle(app);
        QElapsedTimer click;
        click.start();
        app.display_chars_file_content(last_read);
        QCoreApplication::processEvents();
        if (!label_has_picture(app.chars_portrait))
            std::fprintf(stderr, "the kept portrait was not shown at once\n");
        return elapsed_ms(click);
    };
    const std::vector<std::vector<double>> preview_ms =
        bench::interleaved({preview_reading, preview_kept}, preview_repetitions);
    text_shown_ms.erase(text_shown_ms.begin());

    // The scan with the list, and with the grid up to its first paint and then until the faces it shows are in.
    int first_screen = 0;
    std::vector<double> faces_ms;
    const auto scan_list = [&] {
        show_grid(app, false);
        QElapsedTimer scan;
        scan.start();
        app.load_files(folder);
        QCoreApplication::processEvents();
        return elapsed_ms(scan);
    };
    const auto scan_grid = [&] {
        show_grid(app, true);
        QElapsedTimer scan;
        scan.start();
        app.load_files(folder);
        QCoreApplication::processEvents();
        const double scanned = elapsed_ms(scan);
        const std::vector<int> rows = visible_rows(app.chars_list);
        first_screen = int(rows.size());
        wait_until([&] {
            for (const int row : rows) {
                if (!app.portrait_loader->face(app.chars_list->item(row)->data(Qt::UserRole).toString()))
                    return false;
            }
            return true;
        });
        faces_ms.push_back(elapsed_ms(scan) - scanned);
        return scanned;
    };
    const std::vector<std::vector<double>> scan_ms = bench::interleaved({scan_list, scan_grid}, repetitions);
    faces_ms.erase(faces_ms.begin());
    const std::vector<double> start_faces_ms = faces_ms;
    const int start_first_screen = first_screen;
    const QSize start_window = app.size();
    const QSize start_grid = app.chars_list->viewport()->size();

    // The same in a window of 1600x1200, whose first screen holds many more faces.
    app.resize(1600, 1200);
    settle(app);
    faces_ms.clear();
    const std::vector<std::vector<double>> large_scan_ms = bench::interleaved({scan_grid}, repetitions);
    faces_ms.erase(faces_ms.begin());
    const QSize large_window = app.size();
    const QSize large_grid = app.chars_list->viewport()->size();
    app.resize(start_window);
    settle(app);

    // Search keystrokes in the list and in the grid: one that matches no entry path and so reads every listed file,
    // and one that every entry path matches.
    const QString typed_before = QStringLiteral("qz");
    const QString typed = QStringLiteral("qzx");
    const auto keystroke_in = [&](bool grid, const QString& before, const QString& after) {
        return [&, grid, before, after] {
            show_grid(app, grid);
            return time_keystroke(app, before, after);
        };
    };
    const std::vector<std::vector<double>> keystroke_ms =
        bench::interleaved({keystroke_in(false, typed_before, typed), keystroke_in(true, typed_before, typed),
                            keystroke_in(false, QStringLiteral("c"), QStringLiteral("ch")),
                            keystroke_in(true, QStringLiteral("c"), QStringLiteral("ch"))},
                           repetitions);
    app.chars_search->setText(QString());
    show_grid(app, false);

    // Every character's small portrait asked of the window's loader, after a scan that keeps none.
    app.load_files(folder);
    settle(app);
    const long long resident_before = bench::resident_bytes();
    const long long heap_before = bench::heap_in_use();
    timer.restart();
    for (QListWidgetItem* item : qAsConst(app.chars_items))
        app.portrait_loader->face(item->data(Qt::UserRole).toString());
    app.portrait_loader->wait_for_reads();
    QCoreApplication::processEvents();
    const double all_faces_ms = elapsed_ms(timer);
    const long long resident_after = bench::resident_bytes();
    const long long heap_after = bench::heap_in_use();
    const qint64 kept_bytes = app.portrait_loader->face_bytes();
    const int kept = app.portrait_loader->faces_kept();
    // The window gives the reading threads' freed memory back a second after the last portrait came.
    QElapsedTimer settled;
    settled.start();
    while (!settled.hasExpired(1500)) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    const long long resident_settled = bench::resident_bytes();

    const double face_kb = face_bytes / 1e3 / qMax(1, faces);
    std::printf("game folder          %s\n", qPrintable(folder));
    std::printf("chars listed         %d, %d with a large portrait, %d with a small one\n", characters, archives,
                faces);
    std::printf("CPUs                 %d\n", bench::usable_cpus());
    std::printf("sample               %s\n", qPrintable(with_portrait.first()));
    std::printf("large portraits read %.1f KiB of a %.1f MiB archive on average, in %.1f reads\n",
                read / 1024.0 / archives, archive_bytes / 1048576.0 / archives, double(reads) / archives);
    std::printf("                     median %.1f KiB (%.1f to %.1f); a small portrait %.1f KiB (median)\n",
                bench::median(large_kib), *std::min_element(large_kib.begin(), large_kib.end()),
                *std::max_element(large_kib.begin(), large_kib.end()),
                small_kib.empty() ? 0 : bench::median(small_kib));
    std::printf("both portraits of every character, serially: %.0f ms, %.0f us per character\n", serial_ms,
                serial_ms * 1000 / archives);
    std::printf("repetitions          %d (the preview %d), medians:\n", repetitions, preview_repetitions);
    const double reading = bench::median(preview_ms[0]);
    const double kept_preview = bench::median(preview_ms[1]);
    std::printf("  preview, portrait read  %8.2f ms (the click until chars_portrait shows it; the text was shown at "
                "%.2f ms)\n",
                reading, bench::median(text_shown_ms));
    std::printf("  preview, portrait kept  %8.2f ms (the text alone)\n", kept_preview);
    std::printf("ratio preview portrait/text %6.2f (target 1.2 or less)\n", reading / kept_preview);
    const double list_scan = bench::median(scan_ms[0]);
    const double grid_scan = bench::median(scan_ms[1]);
    const double first_faces = bench::median(start_faces_ms);
    std::printf("  scan, list              %8.1f ms\n", list_scan);
    std::printf("  scan, grid              %8.1f ms (up to its first paint)\n", grid_scan);
    std::printf("  first screen of faces   %8.1f ms after that (%d cells in a %dx%d grid of the %dx%d window)\n",
                first_faces, start_first_screen, start_grid.width(), start_grid.height(), start_window.width(),
                start_window.height());
    std::printf("ratio first faces/scan %11.2f (target 0.5 or less)\n", first_faces / grid_scan);
    const double large_scan = bench::median(large_scan_ms[0]);
    std::printf("  scan, grid, large window %7.1f ms, then its first screen of faces %.1f ms (%d cells in a %dx%d grid "
                "of the %dx%d window)\n",
                large_scan, bench::median(faces_ms), first_screen, large_grid.width(), large_grid.height(),
                large_window.width(), large_window.height());
    std::printf("ratio first faces/scan, large window %.2f\n", bench::median(faces_ms) / large_scan);
    std::printf("ratio scan grid/list %13.2f\n", grid_scan / list_scan);
    std::printf("  keystroke, list         %8.1f ms (every listed file read)\n", bench::median(keystroke_ms[0]));
    std::printf("  keystroke, grid         %8.1f ms\n", bench::median(keystroke_ms[1]));
    std::printf("ratio keystroke grid/list %8.2f\n", bench::median(keystroke_ms[1]) / bench::median(keystroke_ms[0]));
    std::printf("  path-only keystroke, list %6.1f ms (no file read)\n", bench::median(keystroke_ms[2]));
    std::printf("  path-only keystroke, grid %6.1f ms (the faces of the cells it shows are asked for)\n",
                bench::median(keystroke_ms[3]));
    std::printf("ratio path-only keystroke grid/list %4.2f\n",
                bench::median(keystroke_ms[3]) / bench::median(keystroke_ms[2]));
    std::printf("every small portrait through the loader: %d asked, %d kept, %.2f MB of pictures kept, in %.0f ms; "
                "heap %+.1f MB, resident %+.1f MB, %+.1f MB once the window has given free memory back\n",
                characters, kept, kept_bytes / 1e6, all_faces_ms, (heap_after - heap_before) / 1048576.0,
                (resident_after - resident_before) / 1048576.0, (resident_settled - resident_before) / 1048576.0);
    const double all_mb = face_kb * 5000 / 1e3;
    std::printf("small portraits of this folder's %d entries: %.1f MB if all were held\n", faces, face_bytes / 1e6);
    std::printf("small portraits of 5,000 entries: %.1f MB if all were held (%.1f KB each); the loader keeps at "
                "most %.1f MB of them, so the cap %s\n",
                all_mb, face_kb, PortraitLoader::face_cache_bytes / 1e6,
                all_mb * 1e6 > PortraitLoader::face_cache_bytes ? "bounds it" : "is not reached");
    return 0;
}
