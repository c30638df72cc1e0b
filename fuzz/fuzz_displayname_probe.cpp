// The displayname probe against a slow reference that applies the block rule literally: for each encoding in
// turn, decode the whole prefix up to the end of each 8,192-byte block again, stop the pass at the first block
// whose prefix holds an invalid sequence, and look only at the lines that end inside the prefixes decoded so
// far. The probe reads a real file, so each input is written to one.
//
// The first two bytes can stretch an input: when the first has its top bit set, they give a count of filler
// bytes put in front of the rest, which moves short inputs across block boundaries.

#include "reference_decoding.h"
#include "scan/displayname_probe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr size_t block_size = 8192;

enum class Pass { Yes, No, Failed };

bool line_mentions(const QString& line)
{
    return line.toLower().contains(QLatin1String("displayname"));
}

template <typename Decode> Pass reference_pass(const QByteArray& bytes, Decode decode)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t size = static_cast<size_t>(bytes.size());
    const size_t blocks = (size + block_size - 1) / block_size;
    size_t line_start = 0;
    for (size_t k = 1; k <= blocks; ++k) {
        const size_t end = std::min(k * block_size, size);
        const reference::Scan scan = decode(data, end, false).scan;
        if (scan == reference::Scan::Invalid)
            return Pass::Failed;
        // CR and LF never occur inside a valid multi-byte sequence of either encoding, so lines can be cut on
        // bytes; an empty line between CR and LF cannot match.
        for (size_t i = line_start; i < end; ++i) {
            if (data[i] == '\n' || data[i] == '\r') {
                if (line_mentions(decode(data + line_start, i - line_start, true).text))
                    return Pass::Yes;
                line_start = i + 1;
            }
        }
        if (k == blocks) {
            if (scan == reference::Scan::Truncated)
                return Pass::Failed;
            if (line_mentions(decode(data + line_start, size - line_start, true).text))
                return Pass::Yes;
        }
    }
    return Pass::No;
}

bool reference_probe(const QByteArray& bytes)
{
    static const reference::ShiftJis shift_jis;
    const Pass utf8 =
        reference_pass(bytes, [](const uint8_t* d, size_t n, bool keep) { return reference::utf8(d, n, keep); });
    if (utf8 != Pass::Failed)
        return utf8 == Pass::Yes;
    const Pass sjis =
        reference_pass(bytes, [](const uint8_t* d, size_t n, bool keep) { return shift_jis.decode(d, n, keep); });
    if (sjis != Pass::Failed)
        return sjis == Pass::Yes;
    return reference_pass(bytes, [](const uint8_t* d, size_t n, bool keep) {
               return reference::Decoded{reference::Scan::Ok, keep ? reference::latin1(d, n) : QString()};
           }) == Pass::Yes;
}

QByteArray stretched_input(const uint8_t* data, size_t size)
{
    if (size < 2 || !(data[0] & 0x80))
        return QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const int filler_size = (data[0] & 0x3F) << 8 | data[1];
    QByteArray bytes;
    bytes.reserve(filler_size + static_cast<int>(size));
    static const char filler[] = "filler line\n";
    for (int i = 0; i < filler_size; ++i)
        bytes.append(filler[i % (sizeof(filler) - 1)]);
    bytes.append(reinterpret_cast<const char*>(data + 2), static_cast<int>(size - 2));
    return bytes;
}

struct ProbeFile
{
    QString path =
        QDir::temp().filePath(QStringLiteral("varnholt-fuzz-probe-%1.def").arg(static_cast<qint64>(getpid())));
    ~ProbeFile() { QFile::remove(path); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ProbeFile probe_file;
    const QString& path = probe_file.path;
    const QByteArray bytes = stretched_input(data, size);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            __builtin_trap();
    }
    QString error;
    const std::optional<bool> answer = probe_displayname(path, &error);
    if (!answer) {
        std::fprintf(stderr, "probe failed on a readable file: %s\n", qPrintable(error));
        __builtin_trap();
    }
    if (*answer != reference_probe(bytes)) {
        std::fprintf(stderr, "probe answered %s, the block rule %s\n", *answer ? "yes" : "no", *answer ? "no" : "yes");
        __builtin_trap();
    }
    return 0;
}
