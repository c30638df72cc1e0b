#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

class OpenFolder;
class RegularFile;

// What the decoders share with the readers that look at bytes without decoding them (the displayname probe, the
// list search).

// Whether the eight bytes at `p` are all ASCII: most .def text is, and this lets a reader skip the per-byte checks
// for it.
inline bool eight_ascii(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080ULL) == 0;
}

// The well-formed UTF-8 sequences of the Unicode standard (table 3-7) by their lead byte: the sequence's length (1
// for ASCII, 0 for a byte that begins none: 80-C1 and F5-FF) and the range of its second byte, which leaves out
// overlong forms (E0, F0), encoded surrogates (ED) and values above U+10FFFF (F4). Every later byte is 80-BF.
struct Utf8Lead
{
    int length;
    unsigned char low;
    unsigned char high;
};
constexpr Utf8Lead utf8_lead(unsigned char lead)
{
    if (lead < 0x80)
        return {1, 0x80, 0xBF};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead >= 0xE0 && lead <= 0xEF)
        return {3, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
    if (lead >= 0xF0 && lead <= 0xF4)
        return {4, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
    return {0, 0x80, 0xBF};
}

// The strict decoders. Each returns nothing when any byte sequence of the input is not defined in its encoding;
// nothing is ever replaced or skipped.

// UTF-8 as Unicode defines it: overlong forms, encoded surrogates, values above U+10FFFF and a sequence cut off
// at the end fail. A byte-order mark is kept as U+FEFF.
std::optional<QString> decode_utf8(const QByteArray& bytes);

// Shift_JIS in its JIS X 0208 form: ASCII (0x5C is the backslash, 0x7E the tilde), half-width katakana
// 0xA1-0xDF, and the double-byte pairs to which JIS X 0208 assigns a character; the code page 932 additions fail.
std::optional<QString> decode_shift_jis(const QByteArray& bytes);

// Latin-1: every byte is the character of the same number. Never fails.
QString decode_latin1(const QByteArray& bytes);

// CR LF and a lone CR each become one LF.
QString normalize_line_ends(QString text);

// The steps of the decoding fallback, in the order they are tried. A file is written back in the one that read it.
enum class TextEncoding { utf8, shift_jis, latin1 };

// The encoding's name as the user reads it: "UTF-8", "Shift_JIS", "Latin-1".
QString encoding_name(TextEncoding encoding);

// The whole input decoded by the first of UTF-8, Shift_JIS and Latin-1 that accepts all of it, with LF line ends;
// `encoding`, when given, receives the one that did.
QString decode_with_fallback(const QByteArray& bytes, TextEncoding* encoding = nullptr);

// The full Unicode lowercase mapping, the same in every locale: a character whose lowercase form is longer grows
// (U+0130 becomes U+0069 U+0307).
QString unicode_lower(const QString& text);

// The largest file that is read whole. A definition file is text a person edits; anything near Qt 5's 2 GiB
// container limit, or the memory its decoded copies take, is no such file.
constexpr qint64 max_whole_file_bytes = 256 * 1024 * 1024;

// The bytes of a whole regular file, in a buffer that each thread keeps for its next file where they fit: a search
// reads thousands of definition files of a few KB each, and taking memory for each costs about as much as reading
// it. A larger file gets a buffer of its own, given back with the object; so does a file read on a thread whose
// buffer another object holds.
class WholeFileBytes
{
public:
    WholeFileBytes() = default;
    ~WholeFileBytes();
    WholeFileBytes(const WholeFileBytes&) = delete;
    WholeFileBytes& operator=(const WholeFileBytes&) = delete;

    // Reads the regular file at `path` (a native path) whole, replacing what the object held. Fails, with the
    // reason in `error`, when the file cannot be opened or read, is no regular file, is larger than `limit`
    // ("file too large (N MiB)"; at most max_whole_file_bytes) or takes more memory than there is.
    bool read(const QString& path, QString* error = nullptr, qint64 limit = max_whole_file_bytes);
    // The same for the file at `below`, a native path relative to `folder`.
    bool read_in(const OpenFolder& folder, const QString& below, QString* error = nullptr);

    // The bytes read; the caller may change them in place.
    char* data() { return m_data; }
    int size() const { return m_size; }

    // How large the buffer that a thread keeps may grow.
    static constexpr std::size_t kept_bytes = 256 * 1024;

private:
    bool read_whole(RegularFile& file, QString* error, qint64 limit);
    // Makes room for `capacity` bytes, keeping the first `filled`.
    void reserve(std::size_t capacity, std::size_t filled);

    char* m_data = nullptr;
    int m_size = 0;
    std::size_t m_capacity = 0;
    std::unique_ptr<char[]> m_own;
    bool m_holds_kept = false;
};

// Reads the regular file at `path` (a native path) whole, `limit` bytes at most, and decodes it with
// decode_with_fallback, which tells `encoding`. Fails as WholeFileBytes::read does.
std::optional<QString> read_text_file(const QString& path, QString* error = nullptr, TextEncoding* encoding = nullptr,
                                      qint64 limit = max_whole_file_bytes);
