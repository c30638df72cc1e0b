#pragma once

#include <QString>

#include <optional>

class RegularFile;

// Whether the file at `path` (a native path) mentions "displayname" in any letter case on one of its lines.
// The file is tried as UTF-8, then Shift_JIS, then Latin-1, each read in 8,192-byte blocks: a block holding an
// invalid sequence fails as a whole and moves on to the next encoding from the start of the file, while a match
// in an earlier block stands. Fails, with the system's description in `error`, only when the file cannot be
// opened or read (a folder, a missing file or anything but a regular file is such a failure).
std::optional<bool> probe_displayname(const QString& path, QString* error = nullptr);

// The same for a file already open, read from its current position (its start).
std::optional<bool> probe_displayname(RegularFile& file, QString* error = nullptr);
