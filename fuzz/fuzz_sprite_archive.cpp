// The portrait reader on any archive bytes: it never crashes, hangs or reads outside the archive, and it gives
// either a portrait within the pixel bound or a reason, never both and never neither. The seeds come from the
// test's own archive writer: VARNHOLT_PORTRAIT_SEEDS=fuzz/corpus/fuzz_sprite_archive tst_portrait initTestCase

#include "portrait/portrait.h"
#include "portrait/sprite_archive.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace {

// Qt's PNG reader warns about every broken picture, which would flood the log and slow every run.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = (qInstallMessageHandler(quiet), true);
    Q_UNUSED(installed);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    MemoryArchive archive(bytes);
    PortraitRequest request;
    // Both kinds, the small one with its fallback to a scaled large one, without reading each input twice.
    request.kind = size % 2 ? PortraitKind::small : PortraitKind::large;
    const Portrait portrait = read_archive_portrait(archive, request);
    if (portrait.image.isNull() == portrait.reason.isEmpty()) {
        std::fprintf(stderr, "a portrait and a reason, or neither: %s\n", qPrintable(portrait.reason));
        __builtin_trap();
    }
    if (qint64(portrait.image.width()) * portrait.image.height() > max_portrait_pixels) {
        std::fprintf(stderr, "a portrait of %dx%d pixels\n", portrait.image.width(), portrait.image.height());
        __builtin_trap();
    }
    sprite_archive_name(QString::fromLatin1(bytes));
    return 0;
}
