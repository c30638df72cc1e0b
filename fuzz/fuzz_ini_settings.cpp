// The settings reader and writer: no text crashes the reader, and what the writer makes of the settings read
// reads back as the same sections, keys and values, which the writer then writes out unchanged.

#include "app/ini_file.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace {

bool same_settings(const IniSettings& a, const IniSettings& b)
{
    if (a.sections().size() != b.sections().size())
        return false;
    for (int i = 0; i < a.sections().size(); ++i) {
        if (a.sections().at(i).name != b.sections().at(i).name ||
            a.sections().at(i).entries != b.sections().at(i).entries)
            return false;
    }
    return true;
}

void check_round_trip(const QString& text)
{
    const IniSettings read = IniSettings::parse(text);
    const QString written = read.serialize();
    const IniSettings read_again = IniSettings::parse(written);
    if (!same_settings(read, read_again)) {
        std::fprintf(stderr, "settings changed on a round trip; written:\n%s\n", qPrintable(written));
        __builtin_trap();
    }
    if (read_again.serialize() != written) {
        std::fprintf(stderr, "the writer is not stable; written:\n%s\n", qPrintable(written));
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    // As 8-bit text, the way the file is read, and as raw UTF-16, which reaches every QChar the code page of a
    // Windows system could produce, lone surrogates included.
    check_round_trip(QString::fromUtf8(bytes));
    check_round_trip(QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2));
    return 0;
}
