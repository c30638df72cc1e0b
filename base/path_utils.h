#pragma once

#include <QString>

// Paths are text in the program's own form: joined parts get a backslash between them, and nothing normalises a
// joined path, so a path built from a dialog's answer may mix both separators. The file system sees them only
// through native_path() (platform/native_path.h).

// Joins `first` and `second` with a backslash, adding none when `first` is empty, already ends in a slash or
// backslash, or is a bare drive such as "C:".
QString join_path(const QString& first, const QString& second);

// Which characters separate the components of a path.
enum class PathSeparators { SlashAndBackslash, SlashOnly };

// Everything before the last slash or backslash of `path`, trailing separators dropped except at a root
// ("C:\", "/", "\\"); the empty text when the path holds no separator.
QString folder_part(const QString& path, PathSeparators separators = PathSeparators::SlashAndBackslash);
