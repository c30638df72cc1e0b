#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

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

// The whole input decoded by the first of UTF-8, Shift_JIS and Latin-1 that accepts all of it, with LF line ends.
QString decode_with_fallback(const QByteArray& bytes);

// The full Unicode lowercase mapping, the same in every locale: a character whose lowercase form is longer grows
// (U+0130 becomes U+0069 U+0307).
QString unicode_lower(const QString& text);

// The largest file that is read whole. A definition file is text a person edits; anything near Qt 5's 2 GiB
// container limit, or the memory its decoded copies take, is no such file.
constexpr qint64 max_whole_file_bytes = 256 * 1024 * 1024;

// Reads the regular file at `path` (a native path) whole and decodes it with decode_with_fallback. Fails, with the
// reason in `error`, when the file cannot be opened or read, is no regular file, is larger than
// max_whole_file_bytes ("file too large (N MiB)") or takes more memory than there is.
std::optional<QString> read_text_file(const QString& path, QString* error = nullptr);
