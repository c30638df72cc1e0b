#pragma once

#include "scan/text_decoding.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The encoders that write text back in the encoding the decoding fallback read it in. Each writes every LF as
// CR LF, the game's own line end, and adds nothing: no byte-order mark (a U+FEFF that the text begins with is
// written like any other character) and no line break at the end that the text does not hold. Each is the exact
// inverse of its strict decoder, so a file read and written unchanged comes back byte for byte, but for its line
// ends.

// UTF-8. Every text can be written in it.
QByteArray encode_crlf_utf8(const QString& text);

// Shift_JIS in its JIS X 0208 form, by the decoder's own table: ASCII, the half-width katakana U+FF61-U+FF9F as
// 0xA1-0xDF, and the characters of JIS X 0208 as their pairs. Nothing when the text holds any other character;
// `unencodable` then receives the index of the first.
std::optional<QByteArray> encode_crlf_shift_jis(const QString& text, int* unencodable = nullptr);

// Latin-1: U+0000-U+00FF as the byte of the same number. Nothing when the text holds any other character, whose
// index goes to `unencodable`.
std::optional<QByteArray> encode_crlf_latin1(const QString& text, int* unencodable = nullptr);

// The text in `encoding`, as the encoders above write it.
std::optional<QByteArray> encode_crlf(const QString& text, TextEncoding encoding, int* unencodable = nullptr);
