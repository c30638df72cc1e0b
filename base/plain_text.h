#pragma once

#include <QString>

// A tool tip that shows `text` as it stands, its line breaks and runs of blanks included. QToolTip takes whatever
// Qt::mightBeRichText() finds to be markup for rich text, and the texts it shows come from downloaded files and the
// roster: "<b>" would turn bold, and "<img src=...>" would have the tool tip read the file it names, one that may be
// a named pipe which never answers. An escaped text in a paragraph of its own is always rich text and reads as
// written.
inline QString plain_tool_tip(const QString& text)
{
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}
