#include "scan/text_decoding.h"

#include "platform/regular_file.h"
#include "scan/shift_jis_table.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace {

using Byte = unsigned char;

// Copies an ASCII run from `in` to `out` eight bytes at a time and returns how many bytes it took.
inline int copy_ascii_run(const Byte* in, int size, char16_t* out)
{
    int i = 0;
    while (i + 8 <= size && eight_ascii(in + i)) {
        for (int k = 0; k < 8; ++k)
            out[i + k] = in[i + k];
        i += 8;
    }
    return i;
}

} // namespace

std::optional<QString> decode_utf8(const QByteArray& bytes)
{
    const auto* in = reinterpret_cast<const Byte*>(bytes.constData());
    const int size = bytes.size();
    // UTF-8 never takes fewer bytes than UTF-16 code units, so the input size bounds the output.
    QString text(size, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    int i = 0;
    int o = 0;
    while (i < size) {
        const int run = copy_ascii_run(in + i, size - i, out + o);
        i += run;
        o += run;
        if (i == size)
            break;
        const Byte lead = in[i];
        if (lead < 0x80) {
            out[o++] = lead;
            ++i;
            continue;
        }
        const Utf8Lead form = utf8_lead(lead);
        const int length = form.length;
        if (length == 0 || length > size - i)
            return std::nullopt;
        if (in[i + 1] < form.low || in[i + 1] > form.high)
            return std::nullopt;
        // The lead byte's payload: the bits below its length marker.
        char32_t code = lead & (0x7F >> length);
        code = (code << 6) | (in[i + 1] & 0x3F);
        for (int k = 2; k < length; ++k) {
            if ((in[i + k] & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (in[i + k] & 0x3F);
        }
        if (code >= 0x10000) {
            out[o++] = QChar::highSurrogate(code);
            out[o++] = QChar::lowSurrogate(code);
        } else {
            out[o++] = static_cast<char16_t>(code);
        }
        i += length;
    }
    text.truncate(o);
    return text;
}

std::optional<QString> decode_shift_jis(const QByteArray& bytes)
{
    const auto* in = reinterpret_cast<const Byte*>(bytes.constData());
    const int size = bytes.size();
    QString text(size, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    int i = 0;
    int o = 0;
    while (i < size) {
        const int run = copy_ascii_run(in + i, size - i, out + o);
        i += run;
        o += run;
        if (i == size)
            break;
        const Byte byte = in[i];
        if (byte < 0x80) {
            out[o++] = byte;
            ++i;
        } else if (byte >= 0xA1 && byte <= 0xDF) {
            out[o++] = static_cast<char16_t>(0xFF61 + (byte - 0xA1));
            ++i;
        } else {
            const int row = shift_jis_row(byte);
            if (row < 0 || i + 1 == size)
                return std::nullopt;
            const char16_t pair = shift_jis_pair(row, in[i + 1]);
            if (pair == 0)
                return std::nullopt;
            out[o++] = pair;
            i += 2;
        }
    }
    text.truncate(o);
    return text;
}

QString decode_latin1(const QByteArray& bytes)
{
    // With the size given: Qt 5's QByteArray overload stops at the first NUL byte and would drop the rest.
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

QString normalize_line_ends(QString text)
{
    const int first_cr = text.indexOf(QLatin1Char('\r'));
    if (first_cr < 0)
        return text;
    // The text only shrinks, so it is rewritten where it stands: a text no one else holds takes no second copy,
    // which for a large file is most of the cost of loading it.
    QChar* chars = text.data();
    int o = first_cr;
    const int size = text.size();
    for (int i = first_cr; i < size; ++i) {
        if (chars[i] == QLatin1Char('\r')) {
            chars[o++] = QLatin1Char('\n');
            if (i + 1 < size && chars[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            chars[o++] = chars[i];
        }
    }
    text.truncate(o);
    return text;
}

QString encoding_name(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::shift_jis:
        return QStringLiteral("Shift_JIS");
    case TextEncoding::latin1:
        break;
    }
    return QStringLiteral("Latin-1");
}

QString decode_with_fallback(const QByteArray& bytes, TextEncoding* encoding)
{
    const auto decoded_as = [encoding](TextEncoding used, QString text) {
        if (encoding)
            *encoding = used;
        return normalize_line_ends(std::move(text));
    };
    if (auto text = decode_utf8(bytes))
        return decoded_as(TextEncoding::utf8, std::move(*text));
    if (auto text = decode_shift_jis(bytes))
        return decoded_as(TextEncoding::shift_jis, std::move(*text));
    return decoded_as(TextEncoding::latin1, decode_latin1(bytes));
}

QString unicode_lower(const QString& text)
{
    // QString::toLower applies the full mapping (U+0130 becomes "i" and U+0307) and ignores the locale; ASCII
    // text, nearly all that a game folder holds, only needs its capitals shifted.
    const QChar* chars = text.constData();
    const int size = text.size();
    int first_upper = -1;
    for (int i = 0; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        if (c >= 0x80)
            return text.toLower();
        if (first_upper < 0 && c >= 'A' && c <= 'Z')
            first_upper = i;
    }
    if (first_upper < 0)
        return text;
    QString lower = text;
    QChar* out = lower.data();
    for (int i = first_upper; i < size; ++i) {
        const char16_t c = out[i].unicode();
        if (c >= 'A' && c <= 'Z')
            out[i] = QChar(c + ('a' - 'A'));
    }
    return lower;
}

namespace {

// The buffer each thread keeps for the files it reads, and whether a WholeFileBytes holds it now.
struct KeptBuffer
{
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
    bool held = false;
};

KeptBuffer& kept_buffer()
{
    thread_local KeptBuffer kept;
    return kept;
}

} // namespace

WholeFileBytes::~WholeFileBytes()
{
    if (m_holds_kept)
        kept_buffer().held = false;
}

void WholeFileBytes::reserve(std::size_t capacity, std::size_t filled)
{
    if (capacity <= m_capacity)
        return;
    KeptBuffer& kept = kept_buffer();
    if (capacity <= kept_bytes && (m_holds_kept || !kept.held)) {
        if (kept.capacity < capacity) {
            // Rounded up, so that a thread's buffer grows a few times at most.
            const std::size_t grown = std::min(kept_bytes, std::max<std::size_t>(capacity, 2 * kept.capacity));
            std::unique_ptr<char[]> bigger(new char[grown]);
            if (filled > 0)
                std::memcpy(bigger.get(), m_data, filled);
            kept.bytes = std::move(bigger);
            kept.capacity = grown;
        }
        kept.held = true;
        m_holds_kept = true;
        m_data = kept.bytes.get();
        m_capacity = kept.capacity;
        return;
    }
    std::unique_ptr<char[]> own(new char[capacity]);
    if (filled > 0)
        std::memcpy(own.get(), m_data, filled);
    m_own = std::move(own);
    if (m_holds_kept) {
        kept.held = false;
        m_holds_kept = false;
    }
    m_data = m_own.get();
    m_capacity = capacity;
}

bool WholeFileBytes::read(const QString& path, QString* error, qint64 limit)
{
    m_size = 0;
    RegularFile file;
    return file.open(path, error) && read_whole(file, error, qMin(limit, max_whole_file_bytes));
}

bool WholeFileBytes::read_in(const OpenFolder& folder, const QString& below, QString* error)
{
    m_size = 0;
    RegularFile file;
    return file.open_in(folder, below, false, error) && read_whole(file, error, max_whole_file_bytes);
}

bool WholeFileBytes::read_whole(RegularFile& file, QString* error, qint64 limit)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const auto too_large = [&fail](qint64 size) {
        return fail(QCoreApplication::translate("ReadingFiles", "file too large (%1 MiB)").arg(size / (1024 * 1024)));
    };

    if (file.size() > limit)
        return too_large(file.size());
    try {
        // A file that reports no size (those of /proc) is read in growing steps until it ends; one byte more than
        // the file's size tells whether there is more to read.
        qint64 filled = 0;
        qint64 capacity = file.size() + 1;
        for (;;) {
            reserve(std::size_t(capacity), std::size_t(filled));
            const qint64 got = file.read(m_data + filled, capacity - filled, error);
            if (got < 0)
                return false;
            filled += got;
            if (filled > limit)
                return too_large(filled);
            if (filled < capacity)
                break;
            capacity = qMin(qMax(capacity * 2, qint64(64 * 1024)), limit + 1);
        }
        m_size = int(filled);
        return true;
    } catch (const std::bad_alloc&) {
        return fail(QCoreApplication::translate("ReadingFiles", "not enough memory to read it"));
    }
}

std::optional<QString> read_text_file(const QString& path, QString* error, TextEncoding* encoding, qint64 limit)
{
    WholeFileBytes bytes;
    if (!bytes.read(path, error, limit))
        return std::nullopt;
    try {
        // The decoders copy what they take, so the bytes can stay in the buffer.
        return decode_with_fallback(QByteArray::fromRawData(bytes.data(), bytes.size()), encoding);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QCoreApplication::translate("ReadingFiles", "not enough memory to read it");
        return std::nullopt;
    }
}
