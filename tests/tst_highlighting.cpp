/*
 * Tests DefinitionHighlighter on its own and in the application's three text panes. format_marks
 * turns a block's applied format ranges into one letter per character, so each expected line reads
 * as a plain string. The position tests place the line under test between two fixed lines and also
 * check the line after it. The colour tests apply palettes after the text is shown and check
 * contrast against the background. The last test loads select.def and checks that highlighting
 * leaves the document unmodified with nothing to undo.
 */
#include "app/file_editor_app.h"
#include "editor/definition_highlighter.h"
#include "test_util.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace {

// The highlighting of `block` as one letter per character: h header, k key, c comment, '.' none ('?' for a format
// of no known kind).
QString format_marks(const QTextBlock& block, const DefinitionHighlighter& highlighter)
{
    // length() counts the block separator, hence the -1. The empty line gives an empty string.
    QString marks(block.length() - 1, QLatin1Char('.'));
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        QChar mark = QLatin1Char('?');
        // Formats are compared by value with the highlighter's three formats. A range matching
        // none is marked '?' so an unexpected format shows up in the comparison.
        if (range.format == highlighter.header_format())
            mark = QLatin1Char('h');
        else if (range.format == highlighter.key_format())
            mark = QLatin1Char('k');
        else if (range.format == highlighter.comment_format())
            mark = QLatin1Char('c');
        for (int i = range.start; i < range.start + range.length; ++i)
            marks[i] = mark;
    }
    return marks;
}

QPalette palette_of(const QColor& text, const QColor& base, const QColor& link, const QColor& highlight)
{
    QPalette palette;
    // Sets only the Active and Inactive groups; the test reads the Active colours.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::Link, link);
        palette.setColor(group, QPalette::Highlight, highlight);
    }
    return palette;
}

} // namespace

class TestHighlighting : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { test_util::remove_config_ini(); }
    void formats_at_positions_data();
    void formats_at_positions();
    void colours_read_against_the_background_data();
    void colours_read_against_the_background();
    void every_text_pane_is_highlighted_and_stays_unmodified();
};

void TestHighlighting::formats_at_positions_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("marks");

    QTest::newRow("header") << "[Characters]"
                            << "hhhhhhhhhhhh";
    QTest::newRow("header with blanks and comment") << "  [Stage Info]\t; the stage"
                                                    << "..hhhhhhhhhhhh.ccccccccccc";
    QTest::newRow("key and quoted value") << "displayname = \"Kim Lee\""
                                          << "kkkkkkkkkkk............";
    QTest::newRow("key without blanks, comment after the value") << "  sprite=kim.spr ; sprites"
                                                                 << "..kkkkkk.........ccccccccc";
    // The semicolon starts a comment even inside quotes: in `name = "a;b"`, characters 9 to 11
    // (`;b"`) are marked c.
    QTest::newRow("semicolon inside quotes starts a comment") << "name = \"a;b\""
                                                              << "kkkk.....ccc";
    // Only "trigger1" (8 characters) is a key; later text with '=' stays unmarked.
    QTest::newRow("first equals sign ends the key") << "trigger1 = var(1) = 0"
                                                    << "kkkkkkkk.............";
    QTest::newRow("comma in a value") << "arcade.maxmatches = 6,1"
                                      << "kkkkkkkkkkkkkkkkk......";
    // A line whose first comma comes before any '=' is a roster line and gets no key marks.
    QTest::newRow("roster line with options has no key") << "kim, stages/kim.def, order=3"
                                                         << "............................";
    QTest::newRow("whole-line comment") << "; [Options] key = value"
                                        << "ccccccccccccccccccccccc";
    QTest::newRow("comment holds the equals sign") << "kim ; order=3"
                                                   << "....ccccccccc";
    // A closing bracket followed by other text disqualifies the header.
    QTest::newRow("bracket line with text after it") << "[Options] x"
                                                     << "...........";
    QTest::newRow("unclosed bracket") << "[Options"
                                      << "........";
    // A key that is empty after trimming blanks gets no mark.
    QTest::newRow("empty key") << " = value"
                               << "........";
    QTest::newRow("plain path") << "chars\\kim\\kim.def"
                                << ".................";
    QTest::newRow("empty line") << ""
                                << "";
}

void TestHighlighting::formats_at_positions()
{
    QFETCH(QString, line);
    QFETCH(QString, marks);

    QPlainTextEdit pane;
    DefinitionHighlighter highlighter(pane.document(), &pane);
    // The line between two others, so that nothing carries over from one line to the next.
    pane.setPlainText(QStringLiteral("[Before]\n") + line + QStringLiteral("\nafter = 1"));
    const QTextBlock block = pane.document()->findBlockByNumber(1);
    QCOMPARE(format_marks(block, highlighter), marks);
    // "after = 1" is 9 characters: 5 key marks, then 4 unmarked.
    QCOMPARE(format_marks(block.next(), highlighter), QStringLiteral("kkkkk...."));
}

void TestHighlighting::colours_read_against_the_background_data()
{
    QTest::addColumn<QPalette>("palette");

    QTest::newRow("application palette") << QPalette();
    // The dark palettes give light text on a 0x19 grey base, so the formats' colours must differ
    // from those used on white.
    QTest::newRow("dark") << palette_of(QColor(0xee, 0xee, 0xee), QColor(0x19, 0x19, 0x19), QColor(0x42, 0xa5, 0xf5),
                                        QColor(0x2a, 0x82, 0xda));
    // A dark palette made by setting a few roles keeps a light theme's link and highlight colours.
    QTest::newRow("dark with light theme's accents") << palette_of(QColor(0xee, 0xee, 0xee), QColor(0x19, 0x19, 0x19),
                                                                   QColor(0x00, 0x00, 0xff), QColor(0x30, 0x8c, 0xc6));
    QTest::newRow("light with pale accents")
        << palette_of(Qt::black, Qt::white, QColor(0x80, 0xc0, 0xff), QColor(0xff, 0xe0, 0x80));
}

// Each kind stands out from the background as body text must (4.5:1), also when the palette changes after the
// text is shown; the comment colour stays apart from the text colour.
void TestHighlighting::colours_read_against_the_background()
{
    QFETCH(QPalette, palette);

    // Fixed points of contrast_ratio: black on white gives the maximum of 21, and any colour on
    // itself gives 1.
    QCOMPARE(contrast_ratio(Qt::black, Qt::white), 21.0);
    QCOMPARE(contrast_ratio(QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)), 1.0);

    QPlainTextEdit pane;
    DefinitionHighlighter highlighter(pane.document(), &pane);
    pane.setPlainText(QStringLiteral("[Section]\nkey = value ; comment"));
    // The palette is set after the text is shown, so the formats must be rebuilt for it.
    pane.setPalette(palette);

    const QColor text = pane.palette().color(QPalette::Active, QPalette::Text);
    const QColor base = pane.palette().color(QPalette::Active, QPalette::Base);
    for (const QTextCharFormat& format :
         {highlighter.header_format(), highlighter.key_format(), highlighter.comment_format()}) {
        const QColor colour = format.foreground().color();
        // 4.5 is the contrast ratio required for body text. The failure message names both
        // colours.
        QVERIFY2(contrast_ratio(colour, base) >= 4.5, qPrintable(colour.name() + QStringLiteral(" on ") + base.name()));
    }
    // Comments must be told apart from plain text, not just from the background.
    QVERIFY(highlighter.comment_format().foreground().color() != text);
    QCOMPARE(format_marks(pane.document()->findBlockByNumber(1), highlighter), QStringLiteral("kkk.........ccccccccc"));
    // Checks that the ranges applied to the text carry the rebuilt colours, not only the formats
    // the highlighter returns.
    QCOMPARE(pane.document()->findBlockByNumber(1).layout()->formats().constFirst().format.foreground(),
             highlighter.key_format().foreground());
}

// The editor pane and both previews are highlighted; highlighting changes no text, so a loaded file stays unchanged.
void TestHighlighting::every_text_pane_is_highlighted_and_stays_unmodified()
{
    QTemporaryDir dir;
    QVERIFY(test_util::write_file(dir.filePath(QStringLiteral("data/select.def")), "[Characters]\r\nkim\r\n"));
    test_util::set_game_folder(dir.path());
    FileEditorApp app;
    // Loading the file fills the editor pane, with CRLF shown as LF.
    app.load_select_def_file();
    QCOMPARE(app.text_editor->toPlainText(), QStringLiteral("[Characters]\nkim\n"));
    app.chars_file_content->setPlainText(QStringLiteral("[Info]"));
    app.stages_file_content->setPlainText(QStringLiteral("[StageInfo]"));
    // Lets the highlighting of the new preview text run before the formats are read.
    QCoreApplication::processEvents();

    for (QTextDocument* document :
         {app.text_editor->document(), app.chars_file_content->document(), app.stages_file_content->document()}) {
        const QVector<QTextLayout::FormatRange> formats = document->firstBlock().layout()->formats();
        // Each pane's first line is a header, so exactly one bold range must start at character 0.
        QCOMPARE(formats.size(), 1);
        QCOMPARE(formats.constFirst().start, 0);
        QCOMPARE(formats.constFirst().format.fontWeight(), int(QFont::Bold));
    }
    // Highlighting adds formats only, so the loaded file must show no changes, nothing to undo,
    // and no modified mark on the window.
    QVERIFY(!app.text_editor->document()->isModified());
    QVERIFY(!app.text_editor->document()->isUndoAvailable());
    QVERIFY(!app.isWindowModified());
}

QTEST_MAIN(TestHighlighting)
#include "tst_highlighting.moc"
