// Previewing and loading a file of one long line without break opportunities (binary junk read as text), against
// the same amount of ordinary text in lines, in the same window. With the panes' word wrapping both take about the
// same time; Qt's default wrap mode, measured last on a much smaller line, grows with the square of the line.
//
//     bench_panes [REPETITIONS]
//
// Run it with QT_QPA_PLATFORM=offscreen (bench/run_panes.sh does).

#include "app/file_editor_app.h"

#include "bench/bench_util.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>
#include <vector>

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
        text += "sprite = chars/knight/knight.sff ; a line of ordinary definition text\r\n";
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

    // Qt's default wrap mode, once, on a line 16 times shorter.
    app.stages_file_content->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    app.text_editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    double preview_ms = 0;
    double load_ms = 0;
    show_once(app, files[3].first, &preview_ms, &load_ms);
    std::printf("  default wrap mode, 64 KiB line:     %9.1f %9.1f\n", preview_ms, load_ms);
    return 0;
}
