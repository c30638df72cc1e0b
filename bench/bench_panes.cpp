// Previewing and loading a file of one long line without break opportunities (binary junk read as text), against
// the same amount of ordinary text in lines, in the same window. With the panes' word wrapping both take about the
// same time; Qt's default wrap mode, measured last on a much smaller line, grows with the square of the line.
//
// Then loading and saving 50 MiB of ordinary text. Beside each, the part that is ours (reading and decoding;
// encoding and writing; the rest is the editor pane's) against a floor that Qt's own calls set for it; the whole
// per MiB against the 1 MiB file's, which stays near 1 while both grow in proportion to the size; and the memory a
// load of the large file takes at its peak, against the file's size.
//
//     bench_panes [REPETITIONS]
//
// Run it with QT_QPA_PLATFORM=offscreen (bench/run_panes.sh does).

#include "app/file_editor_app.h"

#include "bench/bench_util.h"
#include "editor/text_file_writer.h"
#include "scan/text_decoding.h"
#include "scan/text_encoding.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>
#include <functional>
#include <vector>

#ifdef Q_OS_LINUX
#include <fstream>
#include <string>
#endif

namespace {

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray ordinary_text(int size)
{
    QByteArray text;
    while (text.size() < size)
        text += "sprite = chars/knight/knight.spr ; a line of ordinary definition text\r\n";
    text.truncate(size);
    return text;
}

// One preview of `name` from the Stages list and one load of it as the data file, until both are painted.
void show_once(FileEditorApp& app, const QString& name, double* preview_ms, double* load_ms)
{
    QListWidgetItem* item = nullptr;
    for (QListWidgetItem* entry : qAsConst(app.stages_items)) {
        if (entry->data(Qt::UserRole).toString() == QStringLiteral("stages\\") + name)
            item = entry;
    }
    app.stages_file_content->clear();
    app.text_editor->clear();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    app.display_stages_file_content(item);
    app.repaint();
    *preview_ms = timer.nsecsElapsed() / 1e6;

    app.file_combobox->setCurrentText(name);
    timer.restart();
    app.load_select_def_file();
    app.repaint();
    *load_ms = timer.nsecsElapsed() / 1e6;
}

// One load and one save of a data file: as the window does them, the part of each that is ours (reading and
// decoding the file; encoding the text and writing it), and a floor for that part that Qt's own calls set (a plain
// read and a lenient UTF-8 decoding; the same write of the text's UTF-8 without CR LF).
struct LoadAndSave
{
    std::vector<double> load;
    std::vector<double> read;
    std::vector<double> read_floor;
    std::vector<double> save;
    std::vector<double> encode_and_write;
    std::vector<double> write_floor;
};

double elapsed_ms(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Loads `name` from the data file box and saves the pane's text to `target` the way "Save select.def" does once
// its dialog has answered, then times the parts.
void load_and_save_once(FileEditorApp& app, const QString& name, const QString& target, LoadAndSave* times)
{
    app.text_editor->clear();
    QCoreApplication::processEvents();
    app.file_combobox->setCurrentText(name);
    times->load.push_back(elapsed_ms([&app] {
        app.load_select_def_file();
        app.repaint();
    }));
    times->save.push_back(elapsed_ms(
        [&app, &target] { replace_file_contents(target, encode_crlf_utf8(app.text_editor->toPlainText())); }));

    const QString text = app.text_editor->toPlainText();
    times->encode_and_write.push_back(
        elapsed_ms([&text, &target] { replace_file_contents(target, encode_crlf_utf8(text)); }));
    times->write_floor.push_back(elapsed_ms([&text, &target] { replace_file_contents(target, text.toUtf8()); }));

    const QString path = app.current_data_native;
    times->read.push_back(elapsed_ms([&path] { read_text_file(path); }));
    times->read_floor.push_back(elapsed_ms([&path] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            QString::fromUtf8(file.readAll());
    }));
}

#ifdef Q_OS_LINUX
// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1.
long status_kib(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = -1;
    while (status >> key) {
        if (key == field + ":" && status >> value)
            return value;
    }
    return -1;
}

// The memory the process takes at most while it loads `name`, beyond what it held just before, in KiB; -1 when
// the system does not tell. Writing 5 to clear_refs resets the peak (VmHWM) to the present size.
long load_peak_kib(FileEditorApp& app, const QString& name)
{
    app.text_editor->clear();
    QCoreApplication::processEvents();
    app.file_combobox->setCurrentText(name);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = status_kib("VmRSS");
    app.load_select_def_file();
    app.repaint();
    const long peak = status_kib("VmHWM");
    return before < 0 || peak < 0 ? -1 : peak - before;
}
#endif
// Previews and loads of one-line files and of ordinary text with the panes' highlighting and without it, each file
// shown in turn both ways: a line without formats, a line that a key and a comment cover whole, and lines.
bool compare_highlighting(FileEditorApp& app, const QString& game, int repetitions)
{
    const int half = 1 << 19;
    const QByteArray formatted = QByteArray(half - 2, 'k') + "=;" + QByteArray(half, 'c');
    for (const char* folder : {"stages", "data"}) {
        if (!write(QDir(game).filePath(QLatin1String(folder) + QStringLiteral("/key.def")), formatted))
            return false;
    }
    app.reload_files();
    app.tab_widget->setCurrentIndex(1);

    QList<QPair<QSyntaxHighlighter*, QTextDocument*>> highlighters;
    for (QSyntaxHighlighter* highlighter : app.findChildren<QSyntaxHighlighter*>())
        highlighters.append({highlighter, highlighter->document()});
    const auto highlight = [&highlighters](bool on) {
        for (const auto& highlighter : highlighters)
            highlighter.first->setDocument(on ? highlighter.second : nullptr);
    };

    const QStringList names{QStringLiteral("lines.def"), QStringLiteral("word.def"), QStringLiteral("key.def")};
    std::vector<double> preview[3][2];
    std::vector<double> load[3][2];
    for (int r = 0; r < repetitions; ++r) {
        for (int i = 0; i < 3; ++i) {
            for (int on : {r % 2, 1 - r % 2}) {
                highlight(on);
                double preview_ms = 0;
                double load_ms = 0;
                show_once(app, names[i], &preview_ms, &load_ms);
                preview[i][on].push_back(preview_ms);
                load[i][on].push_back(load_ms);
            }
        }
    }
    highlight(true);
    // Empty panes for whatever comes next: a megabyte line left in them would be laid out again on any change.
    app.stages_file_content->clear();
    app.text_editor->clear();
    std::printf("highlighting, %u highlighters, medians (ms): preview off/on     load off/on\n",
                unsigned(highlighters.size()));
    for (int i = 0; i < 3; ++i) {
        const double preview_off = bench::median(preview[i][0]);
        const double preview_on = bench::median(preview[i][1]);
        const double load_off = bench::median(load[i][0]);
        const double load_on = bench::median(load[i][1]);
        std::printf("  %-34s %7.1f %7.1f %9.1f %7.1f   ratio on/off %.2fx / %.2fx\n", qPrintable(names[i]), preview_off,
                    preview_on, load_off, load_on, preview_on / preview_off, load_on / load_off);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int repetitions = arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : 5;
    const int size = 1 << 20;
    const int default_wrap_size = 64 << 10;

    QTemporaryDir game;
    const QString stages = game.filePath(QStringLiteral("stages"));
    const QString data = game.filePath(QStringLiteral("data"));
    QDir().mkpath(stages);
    QDir().mkpath(data);
    const QList<QPair<QString, QByteArray>> files{
        {QStringLiteral("lines.def"), ordinary_text(size)},
        {QStringLiteral("nul.def"), QByteArray(size, '\0')},
        {QStringLiteral("word.def"), QByteArray(size, 'x')},
        {QStringLiteral("short.def"), QByteArray(default_wrap_size, 'x')},
    };
    for (const auto& file : files) {
        if (!write(stages + QLatin1Char('/') + file.first, file.second) ||
            !write(data + QLatin1Char('/') + file.first, file.second)) {
            std::fprintf(stderr, "cannot write the files in %s\n", qPrintable(game.path()));
            return 1;
        }
    }
    const int large_mib = 50;
    const QString large_name = QStringLiteral("large.def");
    if (!write(data + QLatin1Char('/') + large_name, ordinary_text(large_mib * size))) {
        std::fprintf(stderr, "cannot write the files in %s\n", qPrintable(game.path()));
        return 1;
    }

    QFile config(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config.ini")));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        config.write("[Folder]\r\npath = " + game.path().toLocal8Bit() + "\r\n\r\n") < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(config.fileName()));
        return 1;
    }
    config.close();
    FileEditorApp app;
    app.tab_widget->setCurrentIndex(1);
    app.show();
    QCoreApplication::processEvents();

    std::vector<double> preview[3];
    std::vector<double> load[3];
    for (int r = 0; r < repetitions; ++r) {
        for (int i = 0; i < 3; ++i) {
            double preview_ms = 0;
            double load_ms = 0;
            show_once(app, files[i].first, &preview_ms, &load_ms);
            preview[i].push_back(preview_ms);
            load[i].push_back(load_ms);
        }
    }
    std::printf("1 MiB, medians of %d runs (ms):        preview      load\n", repetitions);
    for (int i = 0; i < 3; ++i) {
        std::printf("  %-34s %9.1f %9.1f   ratio to lines %.2fx / %.2fx\n", qPrintable(files[i].first),
                    bench::median(preview[i]), bench::median(load[i]),
                    bench::median(preview[i]) / bench::median(preview[0]),
                    bench::median(load[i]) / bench::median(load[0]));
    }

    // The large file after the small one, then in the other order, so that neither always runs on the other's
    // left-over memory; one round of both first as a warm-up.
    const QString saved = game.filePath(QStringLiteral("saved.def"));
    LoadAndSave small;
    LoadAndSave large;
    LoadAndSave warm_up;
    load_and_save_once(app, files[0].first, saved, &warm_up);
    load_and_save_once(app, large_name, saved, &warm_up);
    for (int r = 0; r < repetitions; ++r) {
        for (int i = 0; i < 2; ++i) {
            if ((r + i) % 2 == 0)
                load_and_save_once(app, files[0].first, saved, &small);
            else
                load_and_save_once(app, large_name, saved, &large);
        }
    }
    const auto per_mib_ratio = [large_mib](const std::vector<double>& large_ms, const std::vector<double>& small_ms) {
        return bench::median(large_ms) / large_mib / bench::median(small_ms);
    };
    std::printf("%d MiB of ordinary text, medians of %d runs (ms):\n", large_mib, repetitions);
    std::printf("           whole      ours     floor   ours to floor   whole per MiB to 1 MiB's\n");
    std::printf("  load %9.1f %9.1f %9.1f %14.2fx %25.2fx\n", bench::median(large.load), bench::median(large.read),
                bench::median(large.read_floor), bench::median(large.read) / bench::median(large.read_floor),
                per_mib_ratio(large.load, small.load));
    std::printf("  save %9.1f %9.1f %9.1f %14.2fx %25.2fx\n", bench::median(large.save),
                bench::median(large.encode_and_write), bench::median(large.write_floor),
                bench::median(large.encode_and_write) / bench::median(large.write_floor),
                per_mib_ratio(large.save, small.save));
#ifdef Q_OS_LINUX
    const long peak_kib = load_peak_kib(app, large_name);
    if (peak_kib >= 0)
        std::printf("  peak memory of a load %.0f MiB, %.1f times the file\n", peak_kib / 1024.0,
                    peak_kib / 1024.0 / large_mib);
#endif
    if (!compare_highlighting(app, game.path(), repetitions)) {
        std::fprintf(stderr, "cannot write the files in %s\n", qPrintable(game.path()));
        return 1;
    }

    // Qt's default wrap mode, once, on a line 16 times shorter.
    app.stages_file_content->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    app.text_editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    double preview_ms = 0;
    double load_ms = 0;
    show_once(app, files[3].first, &preview_ms, &load_ms);
    std::printf("  default wrap mode, 64 KiB line:     %9.1f %9.1f\n", preview_ms, load_ms);
    return 0;
}
