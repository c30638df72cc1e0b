#include "lists/search_match.h"

#include "lists/entry_files.h"
#include "scan/shift_jis_table.h"
#include "scan/text_decoding.h"
#include "scan/worker_threads.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

using Byte = unsigned char;

// Separate passes without early exits: both loops vectorise, which matters on every file of a tab per keystroke.
bool is_ascii(const QChar* units, int size)
{
    ushort high = 0;
    for (int i = 0; i < size; ++i)
        high |= units[i].unicode();
    return high < 0x80;
}

bool has_ascii_upper(const QChar* units, int size)
{
    bool found = false;
    for (int i = 0; i < size; ++i)
        found |= static_cast<ushort>(units[i].unicode() - u'A') < 26u;
    return found;
}

// How the decoding fallback takes a whole file, as far as the byte search needs to know.
enum class Decoding {
    utf8,
    // Valid UTF-8 that holds U+0130 or U+212A, whose lowercase forms hold ASCII letters.
    utf8_lowercasing_into_ascii,
    shift_jis,
    latin1,
};

// Checks the whole input as UTF-8 by the rules of decode_utf8, and looks out for U+0130 (C4 B0) and U+212A
// (E2 84 AA) on the way.
Decoding utf8_decoding(const Byte* in, int size)
{
    bool into_ascii = false;
    int i = 0;
    while (i < size) {
        while (i + 8 <= size && eight_ascii(in + i))
            i += 8;
        if (i == size)
            break;
        const Byte lead = in[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const Utf8Lead form = utf8_lead(lead);
        const int length = form.length;
        if (length == 0 || length > size - i || in[i + 1] < form.low || in[i + 1] > form.high)
            return Decoding::latin1;
        for (int k = 2; k < length; ++k) {
            if ((in[i + k] & 0xC0) != 0x80)
                return Decoding::latin1;
        }
        into_ascii = into_ascii || (lead == 0xC4 && in[i + 1] == 0xB0) ||
                     (lead == 0xE2 && in[i + 1] == 0x84 && in[i + 2] == 0xAA);
        i += length;
    }
    return into_ascii ? Decoding::utf8_lowercasing_into_ascii : Decoding::utf8;
}

// Walks the input as Shift_JIS by the rules of decode_shift_jis, calling `pair` with the place of each
// double-byte character; false, part of the way through, where the input is no Shift_JIS.
template <typename Pair> bool walk_shift_jis(const Byte* in, int size, Pair pair)
{
    int i = 0;
    while (i < size) {
        while (i + 8 <= size && eight_ascii(in + i))
            i += 8;
        if (i == size)
            break;
        const Byte byte = in[i];
        if (byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF)) {
            ++i;
            continue;
        }
        const int row = shift_jis_row(byte);
        if (row < 0 || i + 1 == size || shift_jis_pair(row, in[i + 1]) == 0)
            return false;
        pair(i);
        i += 2;
    }
    return true;
}

Decoding whole_decoding(const Byte* in, int size)
{
    const Decoding utf8 = utf8_decoding(in, size);
    if (utf8 != Decoding::latin1)
        return utf8;
    return walk_shift_jis(in, size, [](int) {}) ? Decoding::shift_jis : Decoding::latin1;
}

// Puts 0x80, which no ASCII text can match, over the trail byte of every double-byte character of input that is
// Shift_JIS: a trail byte may be an ASCII letter, but no ASCII character of the text.
void hide_shift_jis_trail_bytes(Byte* in, int size)
{
    walk_shift_jis(in, size, [in](int at) { in[at + 1] = 0x80; });
}

// A-Z to a-z; every other byte stays. Without branches, so that it vectorises.
void lower_ascii_bytes(Byte* in, int size)
{
    for (int i = 0; i < size; ++i)
        in[i] = Byte(in[i] + (Byte(in[i] - 'A') < 26 ? 0x20 : 0));
}

// How common each ASCII byte is in definition files, most common first; bytes not named are rarer than all of
// these. A search looks for the needle's rarest byte first, which in most files it then does not find at all.
constexpr char common_bytes[] = " e\nt\ra=oinsrl,d0.1cp;m2uh\tb3f5g4-y6\"8k79w_[]v/x\\:()jqz'+*<>!&|#@$%?^`{}~";

int rarity(Byte byte)
{
    const char* at = std::strchr(common_bytes, byte);
    return byte != 0 && at ? int(at - common_bytes) : int(sizeof common_bytes);
}

} // namespace

QString lower_for_match(QString text)
{
    const int size = text.size();
    if (!is_ascii(text.constData(), size))
        return unicode_lower(text);
    // Leave an already lowercase text shared (entry paths mostly are) instead of detaching it.
    if (!has_ascii_upper(text.constData(), size))
        return text;
    QChar* units = text.data();
    for (int i = 0; i < size; ++i) {
        const ushort unit = units[i].unicode();
        units[i] = QChar(static_cast<ushort>(unit + (static_cast<ushort>(unit - u'A') < 26u ? 0x20 : 0)));
    }
    return text;
}

bool lowered_text_contains(QString text, const QString& lowered_needle)
{
    if (lowered_needle.isEmpty())
        return true;
    return lower_for_match(std::move(text)).contains(lowered_needle, Qt::CaseSensitive);
}

ContentSearch::ContentSearch(const QString& lowered_needle) : m_needle(lowered_needle)
{
    for (const QChar c : lowered_needle) {
        if (c.unicode() >= 0x80 || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            m_bytes.clear();
            return;
        }
        m_bytes.push_back(char(c.unicode()));
    }
    for (int i = 1; i < int(m_bytes.size()); ++i) {
        if (rarity(Byte(m_bytes[i])) > rarity(Byte(m_bytes[m_rare_at])))
            m_rare_at = i;
    }
}

bool ContentSearch::in_decoded_text(const QByteArray& bytes) const
{
    return lowered_text_contains(decode_with_fallback(bytes), m_needle);
}

bool ContentSearch::in_bytes(char* bytes, int size) const
{
    if (m_needle.isEmpty())
        return true;
    if (m_bytes.empty())
        return in_decoded_text(QByteArray::fromRawData(bytes, size));
    auto* in = reinterpret_cast<Byte*>(bytes);
    switch (whole_decoding(in, size)) {
    case Decoding::utf8_lowercasing_into_ascii:
        return in_decoded_text(QByteArray::fromRawData(bytes, size));
    case Decoding::shift_jis:
        hide_shift_jis_trail_bytes(in, size);
        break;
    case Decoding::utf8:
    case Decoding::latin1:
        break;
    }
    lower_ascii_bytes(in, size);

    const int length = int(m_bytes.size());
    if (length > size)
        return false;
    const char rare = m_bytes[m_rare_at];
    // The rare byte's place in the text can only be where a whole match fits around it.
    const char* from = bytes + m_rare_at;
    const char* const last = bytes + (size - length) + m_rare_at;
    while (from <= last) {
        const auto* hit = static_cast<const char*>(std::memchr(from, rare, std::size_t(last - from) + 1));
        if (!hit)
            return false;
        if (std::memcmp(hit - m_rare_at, m_bytes.data(), std::size_t(length)) == 0)
            return true;
        from = hit + 1;
    }
    return false;
}

std::optional<bool> ContentSearch::in_file(const OpenFolder& folder, const QString& below) const
{
    WholeFileBytes bytes;
    if (!bytes.read_in(folder, below))
        return std::nullopt;
    // Decoding and lowercasing a text that is not looked for in its bytes takes memory of the file's size.
    try {
        return in_bytes(bytes.data(), bytes.size());
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::vector<bool> files_containing(GameFolder& game, const QStringList& entry_paths, const QString& lowered_needle)
{
    const ContentSearch search(lowered_needle);
    const EntryFiles files(game, entry_paths);
    // One byte per file, so that no two threads write to the same object.
    std::vector<char> found(entry_paths.size(), 0);
    parallel_for(entry_paths.size(),
                 [&](int i) { found[i] = search.in_file(files.folder(i), files.below(i)).value_or(false); });
    return std::vector<bool>(found.begin(), found.end());
}
