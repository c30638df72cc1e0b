/*
 * Splits and joins paths as plain text. A backslash can optionally be ignored as a separator, and
 * a bare drive such as "C:" is treated as a root.
 */
#include "base/path_utils.h"

namespace
{

bool is_separator(QChar c, PathSeparators separators = PathSeparators::SlashAndBackslash)
{
    return c == QLatin1Char('/') || (c == QLatin1Char('\\') && separators == PathSeparators::SlashAndBackslash);
}

bool is_bare_drive(const QString& path)
{
    return path.size() == 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

} // namespace

QString join_path(const QString& first, const QString& second)
{
    // "C:" joined with "x" gives "C:x", with no backslash between them.
    if (first.isEmpty() || is_separator(first.back()) || is_bare_drive(first))
        return first + second;
    return first + QLatin1Char('\\') + second;
}

QString folder_part(const QString& path, PathSeparators separators)
{
    int end = path.size() - 1;
    while (end >= 0 && !is_separator(path.at(end), separators))
        --end;
    // A path with no separator has no folder part.
    if (end < 0)
        return QString();
    // Drop the run of separators before the name, but keep one that makes the root: "/x", "C:\x", "\\x".
    int keep = end;
    while (keep > 0 && is_separator(path.at(keep - 1), separators))
        --keep;
    const QString head = path.left(keep);
    // "C:\x" gives the head "C:", so "C:\" is returned; "/x" gives an empty head, so "/" is
    // returned; "a//b" gives "a".
    if (head.isEmpty() || is_bare_drive(head))
        return path.left(keep + 1);
    return head;
}
