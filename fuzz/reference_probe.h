#pragma once

// What the displayname probe must answer, in two forms. The literal one applies the block rule as it is stated:
// for each encoding in turn, decode the whole prefix up to the end of each 8,192-byte block again, stop the pass
// at the first block whose prefix holds an invalid sequence, and look only at the lines that end inside the
// prefixes decoded so far. The incremental one gives the same answers in one sweep over the input; the probe's
// fuzz target holds the probe against it, and fuzz_probe_reference holds it against the literal one.
//
// Both read the inputs of those targets, which the first two bytes can stretch: when the first has its top bit
// set, they give a count of filler bytes put in front of the rest, which moves short inputs across block
// boundaries.

#include "reference_decoding.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace reference_probe {

constexpr size_t block_size = 8192;

enum class Pass { Yes, No, Failed };

inline QByteArray stretched_input(const uint8_t* data, size_t size)
{
    if (size < 2 || !(data[0] & 0x80))
        return QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const int filler_size = (data[0] & 0x3F) << 8 | data[1];
    static const QByteArray filler = QByteArray("filler line\n").repeated(0x4000 / 12 + 1);
    QByteArray bytes(filler_size + static_cast<int>(size - 2), Qt::Uninitialized);
    std::memcpy(bytes.data(), filler.constData(), static_cast<size_t>(filler_size));
    std::memcpy(bytes.data() + filler_size, data + 2, size - 2);
    return bytes;
}

inline bool mentions(QStringView lowercase_line)
{
    return lowercase_line.contains(QLatin1String("displayname"));
}

template <typename Decode> Pass literal_pass(const QByteArray& bytes, Decode decode)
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
                if (mentions(decode(data + line_start, i - line_start, true).text.toLower()))
                    return Pass::Yes;
                line_start = i + 1;
            }
        }
        if (k == blocks) {
            if (scan == reference::Scan::Truncated)
                return Pass::Failed;
            if (mentions(decode(data + line_start, size - line_start, true).text.toLower()))
                return Pass::Yes;
        }
    }
    return Pass::No;
}

// The same rule in one sweep. The blocks are checked in turn, each from where the check of the prefix before it
// stopped (the start of a character that the block's end cut), which tells what checking the whole prefix again
// tells, since none of the three encodings carries a state from one character to the next. The lines examined
// are those that end before the first block that fails, or all of them, and so lie in the text of the bytes
// checked before that block: they are cut from that text, lowercased, instead of from the bytes, as CR and LF are
// one byte each, never part of a longer character, decode and lowercase to themselves, and no other character
// decodes or lowercases to either.
template <typename Decode> Pass incremental_pass(const QByteArray& bytes, Decode decode)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t size = static_cast<size_t>(bytes.size());
    size_t checked = 0;
    bool failed = false;
    bool truncated = false;
    for (size_t end = std::min(block_size, size);; end = std::min(end + block_size, size)) {
        const reference::Decoded block = decode(data + checked, end - checked, false);
        if (block.scan == reference::Scan::Invalid) {
            failed = true;
            break;
        }
        checked += block.consumed;
        truncated = block.scan == reference::Scan::Truncated;
        if (end == size)
            break;
    }
    const QString lowercase = decode(data, checked, true).text.toLower();
    const QChar* chars = lowercase.constData();
    int line_start = 0;
    for (int i = 0; i < lowercase.size(); ++i) {
        if (chars[i] == QLatin1Char('\n') || chars[i] == QLatin1Char('\r')) {
            if (mentions(QStringView(lowercase).mid(line_start, i - line_start)))
                return Pass::Yes;
            line_start = i + 1;
        }
    }
    if (failed || truncated)
        return Pass::Failed;
    return mentions(QStringView(lowercase).mid(line_start)) ? Pass::Yes : Pass::No;
}

// The three passes in order, each given as `pass(bytes, decode)`; the first that does not fail answers.
template <typename RunPass> bool answer(const QByteArray& bytes, RunPass pass)
{
    static const reference::ShiftJis shift_jis;
    const Pass utf8 = pass(bytes, [](const uint8_t* d, size_t n, bool keep) { return reference::utf8(d, n, keep); });
    if (utf8 != Pass::Failed)
        return utf8 == Pass::Yes;
    const Pass sjis = pass(bytes, [](const uint8_t* d, size_t n, bool keep) { return shift_jis.decode(d, n, keep); });
    if (sjis != Pass::Failed)
        return sjis == Pass::Yes;
    return pass(bytes, [](const uint8_t* d, size_t n, bool keep) {
               return reference::Decoded{reference::Scan::Ok, keep ? reference::latin1(d, n) : QString(), n};
           }) == Pass::Yes;
}

inline bool literal(const QByteArray& bytes)
{
    return answer(bytes, [](const QByteArray& b, auto decode) { return literal_pass(b, decode); });
}

inline bool incremental(const QByteArray& bytes)
{
    return answer(bytes, [](const QByteArray& b, auto decode) { return incremental_pass(b, decode); });
}

// incremental() compiled without the fuzzer's coverage (reference_probe_uncovered.cpp).
bool incremental_uncovered(const QByteArray& bytes);

} // namespace reference_probe
