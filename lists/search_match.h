#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Matching for the list search: both sides are lowercased with the full Unicode mapping, then compared as a plain
// substring, with no further folding.

// `text` lowercased with the full Unicode mapping. Text that is all ASCII (the common case for definition files and
// entry paths) is lowercased in place without leaving that one pass; the full mapping agrees with plain A-Z to a-z
// there, while non-ASCII characters may lowercase into ASCII (U+212A KELVIN SIGN to k) and so go through it.
QString lower_for_match(QString text);

// Whether `lowered_needle`, already lowercased with lower_for_match, occurs in `text` once that is lowercased.
// The empty needle occurs everywhere.
bool lowered_text_contains(QString text, const QString& lowered_needle);

// Whether the file at `path` (native), read whole under the decoding fallback, contains `lowered_needle` as above.
// Nothing when the file cannot be read, including when reading or matching it takes more memory than there is.
std::optional<bool> file_contains(const QString& path, const QString& lowered_needle);

// file_contains() for each of `paths`, read on worker threads; a file that cannot be read does not contain it.
std::vector<bool> files_containing(const QStringList& paths, const QString& lowered_needle);
