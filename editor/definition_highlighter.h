#pragma once

#include <QColor>
#include <QString>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QPalette;
class QTextDocument;
class QWidget;

// Where a line of a definition file has its parts, each as start and length in the line; a length of 0 means that
// the line has no such part. A `;` starts a comment that runs to the end of the line, also after a value. A line
// whose text before the comment is `[...]`, blanks around it aside, is a section header. On any other line the text
// before the first `=`, blanks around it aside, is a key, unless it holds a comma: a roster line such as
// `kim, stages/kim.def, order=3` sets options after its entry and has no key.
struct DefinitionLineParts
{
    // The text before the comment, blanks around it aside.
    int text_start = 0;
    int text_length = 0;
    int header_start = 0;
    int header_length = 0;
    int key_start = 0;
    int key_length = 0;
    int comment_start = 0;
    int comment_length = 0;
};

// A few passes over the line: its time grows with the line's length and no faster.
DefinitionLineParts definition_line_parts(const QString& line);

// The contrast ratio of two colours as the Web Content Accessibility Guidelines define it, from 1 (the same
// lightness) to 21 (black on white); alpha is not looked at.
double contrast_ratio(const QColor& first, const QColor& second);

// Shows the parts of definition files in a text pane: section headers bold in the palette's link colour, keys in
// its highlight colour and comments in a colour between text and background. Each colour is moved toward the text
// colour as far as it takes to stand out from the background as well as ordinary body text must, so a dark palette
// stays readable. The formats follow the pane's palette when it changes.
class DefinitionHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // Highlights `document`, which belongs to `pane`, in the colours of the pane's palette; the highlighter belongs
    // to the document.
    DefinitionHighlighter(QTextDocument* document, QWidget* pane);

    QTextCharFormat header_format() const { return m_header; }
    QTextCharFormat key_format() const { return m_key; }
    QTextCharFormat comment_format() const { return m_comment; }

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the colours from `palette`; true when a format changed.
    bool take_colours(const QPalette& palette);

    QTextCharFormat m_header;
    QTextCharFormat m_key;
    QTextCharFormat m_comment;
};
