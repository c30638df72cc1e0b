// shorten_path always returns, leaves a path within the limit untouched, and never gives more components than
// it was given. The first byte picks the limit: mostly the default every caller uses, sometimes another.

#include "app/file_editor_app.h"

#include <QString>
#include <QVector>

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int max_length = data[0] < 0xC0 ? 50 : data[0] - 0xC0;
    const QString path = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));

    const QString result =
        max_length == 50 ? FileEditorApp::shorten_path(path) : FileEditorApp::shorten_path(path, max_length);

    if (path.toUcs4().size() <= max_length && result != path) {
        std::fprintf(stderr, "a path within the limit of %d changed: %s\n", max_length, qPrintable(path));
        __builtin_trap();
    }
    if (result.count(QLatin1Char('\\')) > path.count(QLatin1Char('\\'))) {
        std::fprintf(stderr, "shortening added components to %s: %s\n", qPrintable(path), qPrintable(result));
        __builtin_trap();
    }
    return 0;
}
