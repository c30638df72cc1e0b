#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class GameFolder;
class OpenFolder;

// Matching for the list search: both sides are lowercased with the full Unicode mapping, then compared as a plain
// substring, with no further folding.

// `text` lowercased with the full Unicode mapping. Text that is all ASCII (the common case for definition files and
// entry paths) is lowercased in place without leaving that one pass; the full mapping agrees with plain A-Z to a-z
// there, while non-ASCII characters may lowercase into ASCII (U+212A KELVIN SIGN to k) and so go through it.
QString lower_for_match(QString text);

// Whether `lowered_needle`, already lowercased with lower_for_match, occurs in `text` once that is lowercased.
// The empty needle occurs everywhere.
bool lowered_text_contains(QString text, const QString& lowered_needle);

// A search text, lowercased with lower_for_match, to be looked for in the content of many files: in each file's
// text as the decoding fallback reads it whole (decode_with_fallback), lowercased.
//
// Most typed texts are ASCII and most files ASCII or UTF-8, so a text of ASCII characters without a line end is
// looked for in the file's bytes: the ASCII characters of a file's text are exactly its ASCII bytes under UTF-8 and
// Latin-1, and under Shift_JIS those that are no trail byte of a double-byte character; no other character of those
// encodings lowercases to anything ASCII but U+0130 (to "i" and U+0307) and U+212A KELVIN SIGN (to "k"), and a file
// that holds either is decoded instead. Line ends need no translating either: such a text holds none, and turning
// CR LF or a lone CR into LF changes nothing between two line ends. Any other text is looked for in the decoded
// text.
class ContentSearch
{
public:
    explicit ContentSearch(const QString& lowered_needle);

    // Whether the text of a file whose whole content is `bytes` contains the search text. The bytes are worked on
    // in place and left changed.
    bool in_bytes(char* bytes, int size) const;

    // The same by decoding and lowercasing the whole text, as every text is looked for that in_bytes does not
    // look for in the bytes; in_bytes must always give the same answer.
    bool in_decoded_text(const QByteArray& bytes) const;

    // Whether the file at `below` (a native path relative to `folder`), read whole, contains the search text.
    // Nothing when the file cannot be read, including when reading or matching it takes more memory than there is.
    std::optional<bool> in_file(const OpenFolder& folder, const QString& below) const;

private:
    QString m_needle;
    // The needle's bytes, when it is looked for in a file's bytes; empty otherwise.
    std::string m_bytes;
    // The needle's least common byte (by the frequencies of text), which a search looks for first, and its place.
    int m_rare_at = 0;
};

// ContentSearch::in_file for the file of each of `entry_paths` in `game`, read on worker threads; a file that cannot
// be read does not contain the text.
std::vector<bool> files_containing(GameFolder& game, const QStringList& entry_paths, const QString& lowered_needle);
