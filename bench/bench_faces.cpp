// Portraits on a game folder of real shapes: the bytes one portrait reads of its archive against the archive's
// size, through a counting reader; and the memory the small portraits of every character take once read.
//
//     bench_faces GAME_FOLDER
//
// Run it with QT_QPA_PLATFORM=offscreen.

#include "portrait/portrait.h"
#include "portrait/portrait_loader.h"
#include "portrait/sprite_archive.h"
#include "scan/game_folder.h"
#include "scan/game_scan.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER\n", argv[0]);
        return 2;
    }
    GameFolder game(QString::fromLocal8Bit(argv[1]));
    const ScannedTrees trees = scan_trees(game);
    qint64 read = 0, archive_bytes = 0, face_bytes = 0;
    int archives = 0, reads = 0, faces = 0;
    QElapsedTimer timer;
    timer.start();
    for (const ScannedEntry& entry : trees.chars) {
        const QString path = game.native_path(entry.entry_path);
        QString error;
        const auto text = read_definition(path, &error);
        if (!text)
            continue;
        const QString name = sprite_archive_name(*text);
        const QString archive_path = find_file_ignoring_case(path.left(path.lastIndexOf(QLatin1Char('/'))), name);
        FileArchive file;
        if (archive_path.isEmpty() || !file.open(archive_path))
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
        read += counting.bytes;
        reads += counting.reads;
        archive_bytes += file.size();
        const QSize box(PortraitLoader::face_box, PortraitLoader::face_box);
        request.kind = PortraitKind::small;
        request.small_size = box;
        const QImage face = fit_within(read_archive_portrait(file, request).image, box);
        face_bytes += face.sizeInBytes();
        faces += !face.isNull();
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("large portraits read: %d of %zu characters, %.1f KiB read of a %.1f MiB archive on average, "
                "in %.1f reads\n",
                archives, trees.chars.size(), read / 1024.0 / qMax(1, archives),
                archive_bytes / 1048576.0 / qMax(1, archives), double(reads) / qMax(1, archives));
    std::printf("small portraits of every character: %d, %.1f MB of pictures if all were held (%.1f KB each); "
                "the window keeps at most %.1f MB of them\n",
                faces, face_bytes / 1e6, face_bytes / 1e3 / qMax(1, faces), PortraitLoader::face_cache_bytes / 1e6);
    std::printf("reading both portraits of every character, serially: %.0f ms, %.0f us per character\n", ms,
                ms * 1000 / qMax(1, archives));
    return 0;
}
