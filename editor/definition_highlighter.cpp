#include "editor/definition_highlighter.h"

#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Contrast that body text needs against its background (WCAG 2, level AA).
constexpr double readable_contrast = 4.5;

double relative_luminance(const QColor& color)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

// `from` moved toward `to` by `share` (0 keeps `from`, 1 gives `to`), opaque.
QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto channel = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()));
}

// `wanted`, or the first colour on the way from it to `text` that reads against `base` (at worst `text` itself). A
// palette may keep a role at a light theme's value under a dark background (a user's own palette often sets only a few
// roles), and pure blue on near-black cannot be read.
QColor readable(const QColor& wanted, const QColor& text, const QColor& base)
{
    QColor candidate;
    for (int step = 0; step <= 4; ++step) {
        candidate = mixed(wanted, text, step / 4.0);
        if (contrast_ratio(candidate, base) >= readable_contrast)
            break;
    }
    return candidate;
}

} // namespace

DefinitionLineParts definition_line_parts(const QString& line)
{
    DefinitionLineParts parts;
    const int size = line.size();
    int comment = line.indexOf(QLatin1Char(';'));
    if (comment >= 0) {
        parts.comment_start = comment;
        parts.comment_length = size - comment;
    } else {
        comment = size;
    }

    int begin = 0;
    while (begin < comment && line.at(begin).isSpace())
        ++begin;
    int end = comment;
    while (end > begin && line.at(end - 1).isSpace())
        --end;
    parts.text_start = begin;
    parts.text_length = end - begin;
    if (end - begin >= 2 && line.at(begin) == QLatin1Char('[') && line.at(end - 1) == QLatin1Char(']')) {
        parts.header_start = begin;
        parts.header_length = end - begin;
        return parts;
    }

    int equals = begin;
    while (equals < end && line.at(equals) != QLatin1Char('=')) {
        if (line.at(equals) == QLatin1Char(','))
            return parts;
        ++equals;
    }
    if (equals == end)
        return parts;
    int key_end = equals;
    while (key_end > begin && line.at(key_end - 1).isSpace())
        --key_end;
    parts.key_start = begin;
    parts.key_length = key_end - begin;
    return parts;
}

double contrast_ratio(const QColor& first, const QColor& second)
{
    const double a = relative_luminance(first);
    const double b = relative_luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

DefinitionHighlighter::DefinitionHighlighter(QTextDocument* document, QWidget* pane) : QSyntaxHighlighter(document)
{
    m_header.setFontWeight(QFont::Bold);
    take_colours(pane->palette());
    pane->installEventFilter(this);
}

// At most two formats per line, each set once over its whole range: a line of a megabyte costs no more than its
// length, as the text layout itself does.
void DefinitionHighlighter::highlightBlock(const QString& text)
{
    const DefinitionLineParts parts = definition_line_parts(text);
    if (parts.header_length > 0)
        setFormat(parts.header_start, parts.header_length, m_header);
    if (parts.key_length > 0)
        setFormat(parts.key_start, parts.key_length, m_key);
    if (parts.comment_length > 0)
        setFormat(parts.comment_start, parts.comment_length, m_comment);
}

bool DefinitionHighlighter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && take_colours(static_cast<QWidget*>(watched)->palette()))
        rehighlight();
    return false;
}

bool DefinitionHighlighter::take_colours(const QPalette& palette)
{
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor header = readable(palette.color(QPalette::Active, QPalette::Link), text, base);
    const QColor key = readable(palette.color(QPalette::Active, QPalette::Highlight), text, base);
    const QColor comment = readable(mixed(text, base, 0.4), text, base);
    if (m_header.foreground() == QBrush(header) && m_key.foreground() == QBrush(key) &&
        m_comment.foreground() == QBrush(comment))
        return false;
    m_header.setForeground(header);
    m_key.setForeground(key);
    m_comment.setForeground(comment);
    return true;
}
