#pragma once

#include <QByteArray>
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

// The same for the bytes of a file, read from memory in the same steps as from the file.
bool probe_displayname_in_memory(const QByteArray& bytes);

// Whether one of the file's lines, with blanks (spaces and tabs) trimmed and letter case ignored, is "[StageInfo]",
// optionally followed by a ";" comment; a byte-order mark before the first line is no part of it. The file is read
// from its start, wherever it stands, until such a line is found. Fails, with the reason in `error`, only when the
// file cannot be read.
//
// The line is all ASCII and is told by bytes alone, which gives the same answer under every encoding the probe
// tries: line ends, blanks, the brackets and the letters are the same bytes in UTF-8, Shift_JIS and Latin-1, and in
// Shift_JIS a line's first character never continues a character before it, so neither can any character after it
// that follows an ASCII one.
std::optional<bool> has_stage_info_line(RegularFile& file, QString* error = nullptr);
