#include "scan/text_encoding.h"

#include "scan/shift_jis_table.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <new>

namespace {

// The Shift_JIS pair of each character of JIS X 0208 (lead byte high, trail byte low), 0 for the rest: the
// decoder's table turned around, made once on first use. The table assigns no character twice, so the pair of a
// character is the one the decoder read it from.
const std::array<quint16, 0x10000>& shift_jis_pairs_by_character()
{
    static const auto pairs = [] {
        auto table = std::make_unique<std::array<quint16, 0x10000>>();
        table->fill(0);
        for (int lead = 0x81; lead <= 0xEA; ++lead) {
            const int row = shift_jis_row(static_cast<unsigned char>(lead));
            if (row < 0)
                continue;
            for (int trail = shift_jis_trail_first; trail < shift_jis_trail_first + shift_jis_trail_count; ++trail) {
                const char16_t character = shift_jis_pair(row, static_cast<unsigned char>(trail));
                if (character != 0)
                    (*table)[character] = static_cast<quint16>(lead << 8 | trail);
            }
        }
        return table;
    }();
    return *pairs;
}

// Room for `text` in an encoding that takes at most two bytes for a character, as CR LF does for an LF; Qt 5
// counts a byte array's size in an int.
QByteArray room_for(const QString& text)
{
    const qint64 room = qint64(text.size()) * 2;
    if (room > std::numeric_limits<int>::max())
        throw std::bad_alloc();
    return QByteArray(int(room), Qt::Uninitialized);
}

std::optional<QByteArray> cannot_hold(int index, int* unencodable)
{
    if (unencodable)
        *unencodable = index;
    return std::nullopt;
}

} // namespace

QByteArray encode_crlf_utf8(const QString& text)
{
    // Qt 5's QString::replace moves the rest of the text at every LF it widens, which grows with the square of the
    // text. Here each byte moves once: the UTF-8 bytes (in which 0x0A is only ever an LF) grow by one byte per LF,
    // and the bytes then move back to their places from the end, a CR put in before each LF on the way.
    QByteArray bytes = text.toUtf8();
    const qsizetype old_size = bytes.size();
    const qsizetype line_feeds = std::count(bytes.cbegin(), bytes.cend(), '\n');
    if (line_feeds == 0)
        return bytes;
    if (old_size + line_feeds > std::numeric_limits<decltype(bytes.size())>::max())
        throw std::bad_alloc();
    bytes.resize(old_size + line_feeds);
    char* data = bytes.data();
    // Until `to` meets `from`, it lies as many bytes after it as LFs precede `from`.
    qsizetype from = old_size;
    qsizetype to = old_size + line_feeds;
    while (to > from) {
        const char c = data[--from];
        data[--to] = c;
        if (c == '\n')
            data[--to] = '\r';
    }
    return bytes;
}

std::optional<QByteArray> encode_crlf_shift_jis(const QString& text, int* unencodable)
{
    const auto& pairs = shift_jis_pairs_by_character();
    QByteArray bytes = room_for(text);
    char* out = bytes.data();
    int o = 0;
    const QChar* chars = text.constData();
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = chars[i].unicode();
        if (c == '\n') {
            out[o++] = '\r';
            out[o++] = '\n';
        } else if (c < 0x80) {
            out[o++] = char(c);
        } else if (c >= 0xFF61 && c <= 0xFF9F) {
            out[o++] = char(0xA1 + (c - 0xFF61));
        } else if (const quint16 pair = pairs[c]) {
            out[o++] = char(pair >> 8);
            out[o++] = char(pair & 0xFF);
        } else {
            return cannot_hold(i, unencodable);
        }
    }
    bytes.truncate(o);
    return bytes;
}

std::optional<QByteArray> encode_crlf_latin1(const QString& text, int* unencodable)
{
    QByteArray bytes = room_for(text);
    char* out = bytes.data();
    int o = 0;
    const QChar* chars = text.constData();
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = chars[i].unicode();
        if (c > 0xFF)
            return cannot_hold(i, unencodable);
        if (c == '\n')
            out[o++] = '\r';
        out[o++] = char(c);
    }
    bytes.truncate(o);
    return bytes;
}

std::optional<QByteArray> encode_crlf(const QString& text, TextEncoding encoding, int* unencodable)
{
    switch (encoding) {
    case TextEncoding::utf8:
        return encode_crlf_utf8(text);
    case TextEncoding::shift_jis:
        return encode_crlf_shift_jis(text, unencodable);
    case TextEncoding::latin1:
        break;
    }
    return encode_crlf_latin1(text, unencodable);
}
