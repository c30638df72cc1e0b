/*
 * Tests the UTF-8, Shift_JIS and Latin-1 decoders, their CR LF encoders, Unicode lowercasing,
 * whole-file reading, and the probe that looks for the word displayname in a file. Each
 * data-driven slot has a `_data` function that fills rows and a checking function that QFETCHes
 * each row. ReferenceProbe restates the probe's rule slowly. It tries UTF-8, then Shift_JIS, then
 * Latin-1, and within a pass it validates each growing 8192-byte prefix before searching the lines
 * that prefix completes. The fast probe is compared with it on hand-made and on generated inputs.
 * Every file a test needs is written into one temporary folder through `write`.
 */
#include "platform/regular_file.h"
#include "scan/displayname_probe.h"
#include "scan/text_decoding.h"
#include "scan/text_encoding.h"
#include "test_util.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <functional>
#include <iterator>
#include <optional>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// Builds a QString from numbered code points, splitting each one above U+FFFF into a high and a
// low surrogate so that rows can name characters outside the BMP. For example, 0x1F600 becomes two
// QChars and 'a' stays one.
QString from_code_points(std::initializer_list<char32_t> code_points)
{
    QString text;
    for (char32_t c : code_points) {
        if (QChar::requiresSurrogates(c)) {
            text += QChar(QChar::highSurrogate(c));
            text += QChar(QChar::lowSurrogate(c));
        } else {
            text += QChar(c);
        }
    }
    return text;
}

using Decoder = std::function<std::optional<QString>(const QByteArray&)>;

// A slow, plain statement of the probe's block rule, built on the whole-input decoders: the probe must agree
// with it on any input.
class ReferenceProbe
{
public:
    // failed means this pass's encoding cannot read the bytes, so answer moves on to the next
    // encoding; yes and no end the search.
    enum class Result { yes, no, failed };

    // Runs the passes in order UTF-8, Shift_JIS, Latin-1 and returns the first answer that is not
    // failed. The Latin-1 decoder wrapped below always yields a value, so the third pass cannot
    // fail and the nullopt return is not reached.
    static std::optional<bool> answer(const QByteArray& bytes)
    {
        // decode_latin1 returns a plain QString, so it is wrapped in an optional to fit the
        // Decoder signature; once wrapped, it never reports failure.
        const Decoder latin1 = [](const QByteArray& b) { return std::optional<QString>(decode_latin1(b)); };
        const Decoder decoders[] = {decode_utf8, decode_shift_jis, latin1};
        // The bytes that may still complete an unfinished character; the range ends of each UTF-8 continuation
        // and every Shift_JIS trail byte.
        const QByteArray utf8_completions("\x80\x8f\x90\x9f\xa0\xbf");
        // Every byte from 0x40 to 0xFC, 189 in all, serves as a candidate continuation after a
        // Shift_JIS lead byte.
        QByteArray shift_jis_completions;
        for (int b = 0x40; b <= 0xFC; ++b)
            shift_jis_completions += char(b);
        // Latin-1 has no unfinished characters, so its alphabet is empty and its longest tail is
        // 0.
        const QByteArray completions[] = {utf8_completions, shift_jis_completions, QByteArray()};
        // Up to three bytes of a four-byte UTF-8 sequence, or one Shift_JIS lead byte, can stand
        // unfinished at a block's end.
        const int longest_tail[] = {3, 1, 0};
        for (int pass = 0; pass < 3; ++pass) {
            const Result result = run_pass(bytes, decoders[pass], completions[pass], longest_tail[pass]);
            if (result != Result::failed)
                return result == Result::yes;
        }
        return std::nullopt;
    }

private:
    // Whether some continuation of `tail` of at most three bytes from `alphabet` decodes.
    static bool completable(const QByteArray& tail, const Decoder& decode, const QByteArray& alphabet, int depth)
    {
        // The recursion tries every alphabet byte at each depth, so a UTF-8 tail costs at most 6 +
        // 36 + 216 decode calls. For Shift_JIS the depth is 1, which gives at most 189.
        if (decode(tail))
            return true;
        if (depth == 0)
            return false;
        for (char c : alphabet) {
            if (completable(tail + c, decode, alphabet, depth - 1))
                return true;
        }
        return false;
    }

    // Whether `prefix` is the start of some text the decoder accepts.
    static bool valid_prefix(const QByteArray& prefix, const Decoder& decode, const QByteArray& alphabet,
                             int longest_tail)
    {
        // Splits the prefix into a head that must decode as it is and a tail of up to longest_tail
        // bytes that some continuation must finish. Tail 0 means the whole prefix decodes. A
        // prefix ending in the first byte of a two-byte UTF-8 sequence fails at tail 0 but passes
        // at tail 1.
        for (int tail = 0; tail <= longest_tail && tail <= prefix.size(); ++tail) {
            if (decode(prefix.left(prefix.size() - tail)) &&
                completable(prefix.right(tail), decode, alphabet, longest_tail))
                return true;
        }
        return false;
    }

    // Decodes the line on its own and lowercases it before searching, so capitals match and a line
    // this pass cannot decode never matches.
    static bool holds_word(const QByteArray& line, const Decoder& decode)
    {
        const std::optional<QString> text = decode(line);
        return text && unicode_lower(*text).contains(QLatin1String("displayname"));
    }

    // Walks the input one 8192-byte block at a time. Each step first demands that everything read
    // so far be a valid prefix, and only then searches lines whose CR or LF lies inside it. A yes
    // from an earlier block therefore stands even if a later block would fail the pass.
    static Result run_pass(const QByteArray& bytes, const Decoder& decode, const QByteArray& alphabet, int longest_tail)
    {
        // Line ends are the bytes CR and LF in all three encodings: neither is ever part of a longer character.
        int line_start = 0;
        for (int block_end = 0; block_end < bytes.size();) {
            // The last block may be short: for 10000 bytes the block ends are 8192 and then 10000.
            block_end = qMin(block_end + 8192, bytes.size());
            // A block that cannot start valid text fails the whole pass before its lines are
            // searched, even a line that holds the word.
            if (!valid_prefix(bytes.left(block_end), decode, alphabet, longest_tail))
                return Result::failed;
            // line_start carries over between blocks, so a line that straddles a block end is
            // searched once, in the block where its CR or LF falls.
            for (int i = line_start; i < block_end; ++i) {
                if (bytes[i] != '\n' && bytes[i] != '\r')
                    continue;
                // The line end itself is excluded. With CR LF, the empty line between the two
                // bytes is searched and finds nothing.
                if (holds_word(bytes.mid(line_start, i - line_start), decode))
                    return Result::yes;
                line_start = i + 1;
            }
        }
        // Reached only when no ended line held the word. Here the whole input must decode, not
        // merely be a prefix, so an unfinished sequence at the very end fails the pass.
        if (!decode(bytes))
            return Result::failed;
        // The last line has no line end and is searched here. For empty input that line is empty,
        // and the answer is no.
        return holds_word(bytes.mid(line_start), decode) ? Result::yes : Result::no;
    }
};

// `size` bytes of filler lines that read the same in every encoding.
QByteArray ascii_lines(int size)
{
    // Repeats a 15-byte line and cuts the result to exactly size bytes. The last line may
    // therefore stop mid-text or between CR and LF, and size 0 gives empty bytes.
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += "; filler line\r\n";
    bytes.truncate(size);
    return bytes;
}

} // namespace

// A Qt Test object whose private slots run as test functions in declaration order; each slot
// ending in _data supplies the rows for the slot of the same name without that suffix.
class TestDecoding : public QObject
{
    Q_OBJECT

private slots:
    void utf8_data();
    void utf8();
    void shift_jis_data();
    void shift_jis();
    void shift_jis_matches_reference_listing();
    void fallback_data();
    void fallback();
    void encoders_invert_the_decoders();
    void encoders_refuse_what_they_cannot_hold_data();
    void encoders_refuse_what_they_cannot_hold();
    void unicode_lower_data();
    void unicode_lower();
    void non_ascii_never_lowercases_into_the_word();
    void read_text_file_reads_or_fails();
    void whole_file_bytes_of_any_size();
    void probe_lines_data();
    void probe_lines();
    void probe_blocks_data();
    void probe_blocks();
    void probe_fails_for_folder_and_missing_file();
    void stage_info_line_data();
    void stage_info_line();
    void probe_agrees_with_reference_on_generated_files();

private:
    // Holds every file the tests write; the folder and its contents are removed when the test
    // object is destroyed.
    QTemporaryDir dir;
    // Writes the bytes under name inside the temporary folder and returns the full path. A write
    // failure ends the whole run through qFatal rather than failing one test.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        if (!test_util::write_file(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
};

// Each row gives input bytes, whether decode_utf8 must accept them, and, if it must, the exact
// text; the text column is ignored for invalid rows. Valid rows include a byte-order mark, which
// must stay as U+FEFF, and the code points at the edges of each sequence length and of the
// surrogate gap.
void TestDecoding::utf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QByteArray() << true << QString();
    QTest::newRow("ascii") << QByteArray("key = value\n") << true << QString("key = value\n");
    // The literal is split so that the hex escape ends before 'a', which would otherwise be read
    // as another hex digit.
    QTest::newRow("bom kept") << QByteArray("\xef\xbb\xbf"
                                            "a")
                              << true << from_code_points({0xFEFF, 'a'});
    QTest::newRow("after long ascii run")
        << QByteArray("0123456789abcdef\xc3\xa9xyz") << true << QString("0123456789abcdef") + QChar(0xE9) + "xyz";
    QTest::newRow("three bytes") << QByteArray("\xe3\x81\x82") << true << from_code_points({0x3042});
    QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << true << from_code_points({0x1F600});
    QTest::newRow("lowest of three") << QByteArray("\xe0\xa0\x80") << true << from_code_points({0x800});
    QTest::newRow("last before surrogates") << QByteArray("\xed\x9f\xbf") << true << from_code_points({0xD7FF});
    QTest::newRow("first after surrogates") << QByteArray("\xee\x80\x80") << true << from_code_points({0xE000});
    QTest::newRow("highest") << QByteArray("\xf4\x8f\xbf\xbf") << true << from_code_points({0x10FFFF});

    // Rejected inputs: cut-off sequences, overlong forms, encoded surrogates, values above
    // U+10FFFF, bytes that never start a sequence, and bytes out of place.
    QTest::newRow("truncated two") << QByteArray("a\xc3") << false << QString();
    QTest::newRow("truncated three") << QByteArray("a\xe3\x81") << false << QString();
    QTest::newRow("truncated four") << QByteArray("a\xf0\x9f\x98") << false << QString();
    QTest::newRow("overlong C0") << QByteArray("\xc0\x80", 2) << false << QString();
    QTest::newRow("overlong C1") << QByteArray("\xc1\xbf") << false << QString();
    QTest::newRow("overlong E0") << QByteArray("\xe0\x80\x80") << false << QString();
    QTest::newRow("overlong E0 high") << QByteArray("\xe0\x9f\xbf") << false << QString();
    QTest::newRow("overlong F0") << QByteArray("\xf0\x80\x80\x80") << false << QString();
    QTest::newRow("overlong F0 high") << QByteArray("\xf0\x8f\xbf\xbf") << false << QString();
    QTest::newRow("surrogate low end") << QByteArray("\xed\xa0\x80") << false << QString();
    QTest::newRow("surrogate high end") << QByteArray("\xed\xbf\xbf") << false << QString();
    QTest::newRow("above 10FFFF") << QByteArray("\xf4\x90\x80\x80") << false << QString();
    QTest::newRow("F5") << QByteArray("\xf5\x80\x80\x80") << false << QString();
    QTest::newRow("FF") << QByteArray("\xff") << false << QString();
    QTest::newRow("stray continuation") << QByteArray("a\xbf"
                                                      "b")
                                        << false << QString();
    QTest::newRow("ascii in place of continuation") << QByteArray("\xe3\x41\x82") << false << QString();
    QTest::newRow("lead in place of continuation") << QByteArray("\xc3\xc3\xa9") << false << QString();
}

// A valid row must decode to exactly the listed text; an invalid row must give no value at all,
// not partial text.
void TestDecoding::utf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(QString, text);

    const std::optional<QString> decoded = decode_utf8(bytes);
    QCOMPARE(decoded.has_value(), valid);
    if (valid)
        QCOMPARE(*decoded, text);
}

// Backslash and tilde must stay ASCII, half-width single bytes map one to one, and a lead byte
// followed by a trail byte gives one character. Rejected rows cover bytes that start nothing, lead
// bytes whose pairs the decoder refuses, and a lead byte cut off by the end or by a line end.
void TestDecoding::shift_jis_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");

    QTest::newRow("backslash and tilde") << QByteArray("a\\b~c") << true << QString("a\\b~c");
    QTest::newRow("hiragana a") << QByteArray("\x82\xa0") << true << from_code_points({0x3042});
    QTest::newRow("katakana ends") << QByteArray("\xa1\xdf") << true << from_code_points({0xFF61, 0xFF9F});
    QTest::newRow("wave dash") << QByteArray("\x81\x60") << true << from_code_points({0x301C});
    QTest::newRow("pair after ascii run")
        << QByteArray("0123456789\x88\x9f") << true << QString("0123456789") + QChar(0x4E9C);

    QTest::newRow("0x80") << QByteArray("\x80") << false << QString();
    QTest::newRow("0xA0") << QByteArray("\xa0") << false << QString();
    QTest::newRow("0xEB pair") << QByteArray("\xeb\x40") << false << QString();
    QTest::newRow("0xFF") << QByteArray("\xff") << false << QString();
    QTest::newRow("NEC circled one") << QByteArray("\x87\x40") << false << QString();
    QTest::newRow("IBM extension ED") << QByteArray("\xed\x40") << false << QString();
    QTest::newRow("IBM extension FA") << QByteArray("\xfa\x40") << false << QString();
    QTest::newRow("user area") << QByteArray("\xf0\x40") << false << QString();
    QTest::newRow("truncated lead") << QByteArray("abc\x82") << false << QString();
    // LF is not accepted as a trail byte, so a lead byte just before a line end makes the whole
    // input invalid.
    QTest::newRow("lead before line end") << QByteArray("\x82\n") << false << QString();
    QTest::newRow("trail 0x7F") << QByteArray("\x81\x7f") << false << QString();
}

void TestDecoding::shift_jis()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(QString, text);

    const std::optional<QString> decoded = decode_shift_jis(bytes);
    QCOMPARE(decoded.has_value(), valid);
    if (valid)
        QCOMPARE(*decoded, text);
}

// Checks all 256 single bytes and all 65536 two-byte inputs against a listing file whose lines
// hold a hex pair code and a hex UTF-16 value, separated by one space.
void TestDecoding::shift_jis_matches_reference_listing()
{
    const QByteArray listing = test_util::read_file(QStringLiteral(VARNHOLT_TEST_DATA "/shift_jis_pairs.txt"));
    // Keys are lead << 8 | trail, and values are the expected UTF-16 unit.
    QHash<int, char16_t> pairs;
    for (const QByteArray& line : listing.split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        QCOMPARE(fields.size(), 2);
        pairs.insert(fields[0].toInt(nullptr, 16), char16_t(fields[1].toInt(nullptr, 16)));
    }
    // The listing must hold 6879 distinct pairs; a duplicate code would shrink the hash and fail
    // this check.
    QCOMPARE(pairs.size(), 6879);

    // Single bytes the decoder accepts: ASCII maps to itself, and 0xA1..0xDF map in order from
    // U+FF61. So 0xDF gives U+FF61 + 0x3E = U+FF9F.
    const auto single = [](int byte) -> std::optional<char16_t> {
        if (byte < 0x80)
            return char16_t(byte);
        if (byte >= 0xA1 && byte <= 0xDF)
            return char16_t(0xFF61 + byte - 0xA1);
        return std::nullopt;
    };
    for (int lead = 0; lead < 256; ++lead) {
        const std::optional<QString> alone = decode_shift_jis(QByteArray(1, char(lead)));
        QVERIFY2(alone.has_value() == single(lead).has_value(), qPrintable(QString::number(lead, 16)));
        if (alone)
            QCOMPARE(alone->at(0).unicode(), *single(lead));
        for (int trail = 0; trail < 256; ++trail) {
            QByteArray bytes(2, '\0');
            bytes[0] = char(lead);
            bytes[1] = char(trail);
            const std::optional<QString> decoded = decode_shift_jis(bytes);
            const QString cell = QString::asprintf("%02X %02X", lead, trail);
            QString expected;
            bool valid = true;
            // A listed pair decodes to one character. An unlisted pair is valid only if both bytes
            // are valid single bytes, giving two characters, as with 41 42 giving "AB". Every
            // other pair must be rejected.
            if (pairs.contains(lead << 8 | trail)) {
                expected = QChar(pairs.value(lead << 8 | trail));
            } else if (single(lead) && single(trail)) {
                expected = QString(QChar(*single(lead))) + QChar(*single(trail));
            } else {
                valid = false;
            }
            QVERIFY2(decoded.has_value() == valid, qPrintable(cell));
            if (valid)
                QVERIFY2(*decoded == expected, qPrintable(cell));
        }
    }
}

// Each row must yield text, with CR LF and lone CR both turned into LF. Bytes neither strict
// decoder accepts read as Latin-1, each byte becoming the code point of the same value. C3 A9 is
// also two valid Shift_JIS single bytes, yet the expected text is U+00E9, which shows UTF-8 is
// tried before Shift_JIS.
void TestDecoding::fallback_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ascii") << QByteArray("name = a\n") << QString("name = a\n");
    QTest::newRow("bom") << QByteArray("\xef\xbb\xbfx") << from_code_points({0xFEFF, 'x'});
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QString("a\nb\n");
    QTest::newRow("lone cr") << QByteArray("a\rb\r") << QString("a\nb\n");
    // CR directly before LF joins it, so CR CR LF gives two line ends, not one or three.
    QTest::newRow("cr cr lf") << QByteArray("a\r\r\nb") << QString("a\n\nb");
    QTest::newRow("utf8 with crlf") << QByteArray("\xc3\xa9\r\n") << QString(QChar(0xE9)) + "\n";
    QTest::newRow("shift_jis") << QByteArray("\x82\xa0\r\n") << from_code_points({0x3042, '\n'});
    QTest::newRow("cp932 circled digit") << QByteArray("\x87\x40") << from_code_points({0x87, 0x40});
    QTest::newRow("0x80 is C1") << QByteArray("\x80") << from_code_points({0x80});
    QTest::newRow("latin1 with cr") << QByteArray("\xff\r\xfe") << from_code_points({0xFF, '\n', 0xFE});
}

void TestDecoding::fallback()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decode_with_fallback(bytes), text);
}

namespace {

// Every byte sequence a strict decoder takes, one after another, but LF, which the encoders write as CR LF.
QByteArray every_shift_jis_character()
{
    QByteArray bytes;
    // 0x00..0x7F without LF gives 127 bytes, the 0x7F term in the size check below.
    for (int b = 0; b < 0x80; ++b) {
        if (b != '\n')
            bytes += char(b);
    }
    for (int b = 0xA1; b <= 0xDF; ++b)
        bytes += char(b);
    // A pair is kept only if it decodes to one character, which drops pairs made of two valid
    // single bytes; each listed pair then appears once.
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            QByteArray pair;
            pair.append(char(lead)).append(char(trail));
            const std::optional<QString> character = decode_shift_jis(pair);
            if (character && character->size() == 1)
                bytes += pair;
        }
    }
    return bytes;
}

// UTF-8 by the standard's table, not by Qt's encoder, which the UTF-8 encoder uses.
QByteArray every_utf8_character()
{
    QByteArray bytes;
    // Skips LF, which the encoders write as CR LF, and the surrogates, which UTF-8 cannot hold,
    // leaving 0x110000 - 2048 - 1 code points.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c == '\n' || (c >= 0xD800 && c <= 0xDFFF))
            continue;
        // The shifts pick each byte's bits. For U+00E9, 0xC0 | 0xE9 >> 6 is 0xC3 and 0x80 | (0xE9
        // & 0x3F) is 0xA9.
        if (c < 0x80) {
            bytes += char(c);
        } else if (c < 0x800) {
            bytes += char(0xC0 | c >> 6);
            bytes += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += char(0xE0 | c >> 12);
            bytes += char(0x80 | (c >> 6 & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        } else {
            bytes += char(0xF0 | c >> 18);
            bytes += char(0x80 | (c >> 12 & 0x3F));
            bytes += char(0x80 | (c >> 6 & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

} // namespace

// Whatever a decoder takes, its encoder gives back byte for byte, with each LF written as CR LF: a file read and
// saved unchanged keeps its bytes.
void TestDecoding::encoders_invert_the_decoders()
{
    // The input itself holds no LF, so appending x LF x checks that exactly that one LF comes back
    // as CR LF while everything else is unchanged.
    const QByteArray line_end("x\nx");
    const QByteArray written_line_end("x\r\nx");

    // All 256 byte values except LF: Latin-1 decoding accepts every one, so its encoder must give
    // each back.
    QByteArray latin1;
    for (int b = 0; b < 256; ++b) {
        if (b != '\n')
            latin1 += char(b);
    }
    QCOMPARE(encode_crlf_latin1(decode_latin1(latin1 + line_end)),
             std::optional<QByteArray>(latin1 + written_line_end));
    // encode_crlf picks the encoder from the TextEncoding; with no LF in the text, its output must
    // equal the original bytes.
    QCOMPARE(encode_crlf(decode_latin1(latin1), TextEncoding::latin1), std::optional<QByteArray>(latin1));

    const QByteArray shift_jis = every_shift_jis_character();
    // 127 ASCII bytes, 63 half-width bytes, and two bytes for each of the 6879 listed pairs.
    QCOMPARE(shift_jis.size(), 0x7F + (0xDF - 0xA1 + 1) + 2 * 6879);
    const std::optional<QString> shift_jis_text = decode_shift_jis(shift_jis + line_end);
    QVERIFY(shift_jis_text);
    QCOMPARE(encode_crlf_shift_jis(*shift_jis_text), std::optional<QByteArray>(shift_jis + written_line_end));
    QCOMPARE(encode_crlf(*decode_shift_jis(shift_jis), TextEncoding::shift_jis), std::optional<QByteArray>(shift_jis));

    const QByteArray utf8 = every_utf8_character();
    const std::optional<QString> utf8_text = decode_utf8(utf8 + line_end);
    QVERIFY(utf8_text);
    QCOMPARE(encode_crlf_utf8(*utf8_text), utf8 + written_line_end);
    QCOMPARE(encode_crlf(*decode_utf8(utf8), TextEncoding::utf8), std::optional<QByteArray>(utf8));
}

// first is the UTF-16 index of the first character the encoding cannot hold. For "ab", LF, U+0100
// it is 3, because the LF counts as one unit although it would be written as two bytes. For 'a'
// then U+1F600 it is 1, the index of the high surrogate.
void TestDecoding::encoders_refuse_what_they_cannot_hold_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");

    const int latin1 = int(TextEncoding::latin1);
    const int shift_jis = int(TextEncoding::shift_jis);
    QTest::newRow("Latin-1, A with macron") << latin1 << QStringLiteral("ab\n\u0100\u0101") << 3;
    QTest::newRow("Latin-1, hiragana") << latin1 << QStringLiteral("\u3042") << 0;
    QTest::newRow("Latin-1, a pair of surrogates") << latin1 << from_code_points({'a', 0x1F600}) << 1;
    QTest::newRow("Shift_JIS, euro sign") << shift_jis << QStringLiteral("\u3042\u20ac") << 1;
    QTest::newRow("Shift_JIS, circled digit of code page 932") << shift_jis << QStringLiteral("x\u2460") << 1;
    QTest::newRow("Shift_JIS, no-break space") << shift_jis << QStringLiteral("a\u00a0b") << 1;
    QTest::newRow("Shift_JIS, Latin-1 letter") << shift_jis << QStringLiteral("caf\u00e9") << 3;
}

// A refused text must give no bytes at all and set unencodable to first. The same text must still
// encode under UTF-8, with each LF becoming CR LF.
void TestDecoding::encoders_refuse_what_they_cannot_hold()
{
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QFETCH(int, first);

    int unencodable = -1;
    QCOMPARE(encode_crlf(text, TextEncoding(encoding), &unencodable), std::optional<QByteArray>());
    QCOMPARE(unencodable, first);
    // UTF-8 holds them all.
    QCOMPARE(encode_crlf(text, TextEncoding::utf8), std::optional<QByteArray>(text.toUtf8().replace("\n", "\r\n")));
}

// Lowercasing goes character by character and may change length: U+0130 becomes i plus U+0307, so
// two characters become three. A capital sigma at a word's end must give the plain small sigma,
// not the final form.
void TestDecoding::unicode_lower_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lower");

    QTest::newRow("ascii") << QString("DisplayName = KNIGHT") << QString("displayname = knight");
    QTest::newRow("already lower") << QString("abc") << QString("abc");
    QTest::newRow("dotted capital I grows") << from_code_points({0x130, 'X'}) << from_code_points({'i', 0x307, 'x'});
    QTest::newRow("I under a Turkish locale") << QString("I") << QString("i");
    QTest::newRow("kelvin sign") << from_code_points({0x212A}) << QString("k");
    QTest::newRow("capital sharp s") << from_code_points({0x1E9E}) << from_code_points({0xDF});
    QTest::newRow("sigma by character") << from_code_points({0x391, 0x3A3}) << from_code_points({0x3B1, 0x3C3});
    QTest::newRow("full-width") << from_code_points({0xFF21}) << from_code_points({0xFF41});
    QTest::newRow("outside the BMP") << from_code_points({0x10400}) << from_code_points({0x10428});
}

// The default locale is switched to Turkish only around the call and restored before comparing, so
// a failed comparison cannot leave it changed for later slots.
void TestDecoding::unicode_lower()
{
    QFETCH(QString, text);
    QFETCH(QString, lower);

    // A Turkish default locale must change nothing: the mapping is the same everywhere.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString result = ::unicode_lower(text);
    QLocale::setDefault(saved);
    QCOMPARE(result, lower);
}

// The probe searches the bytes of UTF-8 and Latin-1 text for the word instead of lowercasing; that holds only
// while no non-ASCII character lowercases to the word's letters in a way that could form it.
void TestDecoding::non_ascii_never_lowercases_into_the_word()
{
    // Lowercases every code point from U+0080 upward, skipping surrogates, and requires any result
    // that holds one of the word's letters to be the single known case. The kelvin sign, for
    // example, gives k, which is not among those letters.
    const QString letters = QStringLiteral("displayname");
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString lower = ::unicode_lower(from_code_points({c}));
        bool has_letter = false;
        for (QChar ch : lower)
            has_letter = has_letter || letters.contains(ch);
        if (!has_letter)
            continue;
        // U+0130 gives "i" followed by U+0307, and in the word "i" is followed by "s".
        QVERIFY2(c == 0x130 && lower == from_code_points({'i', 0x307}), qPrintable(QString::number(c, 16)));
    }
}

void TestDecoding::read_text_file_reads_or_fails()
{
    // CR LF, a Shift_JIS pair and a lone CR must decode to text with LF line ends.
    const QString path = write("read.def", "a\r\n\x82\xa0\r");
    QString error;
    QCOMPARE(read_text_file(path, &error), std::optional<QString>(from_code_points({'a', '\n', 0x3042, '\n'})));
    // An empty file gives an empty string, not a failure.
    QCOMPARE(read_text_file(write("empty.def", QByteArray())), std::optional<QString>(QString()));

    const QString folder = dir.filePath("folder.def");
    QVERIFY(QDir().mkpath(folder));
    // A folder and a missing path must each fail with some message; clearing the error first stops
    // a message left by the other path from passing the check.
    for (const QString& failing : {folder, dir.filePath("missing.def")}) {
        error.clear();
        QVERIFY2(!read_text_file(failing, &error), qPrintable(failing));
        QVERIFY2(!error.isEmpty(), qPrintable(failing));
    }
#ifndef Q_OS_WIN
    // A FIFO must be refused with the message for a file that is not regular, rather than with a
    // read error.
    const QString pipe = dir.filePath("pipe.def");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    QVERIFY(!read_text_file(pipe, &error));
    QCOMPARE(error, QStringLiteral("not a regular file"));
#endif

    // Sparse files, which take no room on the disk: the limit itself is read, one byte more is refused.
    QFile sparse(write("sparse.def", "displayname"));
    // QFile::resize pads with zero bytes after the word, so the text is the word followed by NUL
    // characters, exactly max_whole_file_bytes of them in all.
    QVERIFY(sparse.resize(max_whole_file_bytes));
    const std::optional<QString> whole = read_text_file(sparse.fileName(), &error);
    QVERIFY(whole);
    QCOMPARE(whole->size(), int(max_whole_file_bytes));
    QVERIFY(whole->startsWith(QLatin1String("displayname")));
    QVERIFY(sparse.resize(max_whole_file_bytes + 1));
    QVERIFY(!read_text_file(sparse.fileName(), &error));
    QCOMPARE(error, QStringLiteral("file too large (256 MiB)"));
}

// Files that fit the buffer a thread keeps and files that do not, one after the other, and a second reading while
// the first still holds that buffer: each object keeps its own bytes.
void TestDecoding::whole_file_bytes_of_any_size()
{
    // The large entry is three bytes over kept_bytes, and the last entry is its first 1000 bytes,
    // so one object reads sizes over and under that amount in turn, including an empty file.
    const QByteArray large = QByteArray(int(WholeFileBytes::kept_bytes), 'x') + "end";
    const QList<QByteArray> contents = {"small", large, QByteArray(), "small again", large.left(1000)};
    WholeFileBytes bytes;
    for (int i = 0; i < contents.size(); ++i) {
        QVERIFY(bytes.read(write(QStringLiteral("size%1.def").arg(i), contents[i])));
        // data and size must describe exactly the file just read, whatever the previous read held.
        QCOMPARE(QByteArray(bytes.data(), bytes.size()), contents[i]);
    }

    WholeFileBytes first;
    QVERIFY(first.read(write("first.def", "first")));
    {
        // While second is alive and read_text_file also runs, first's bytes must stay unchanged.
        WholeFileBytes second;
        QVERIFY(second.read(write("second.def", "second")));
        QCOMPARE(QByteArray(second.data(), second.size()), QByteArray("second"));
        QCOMPARE(read_text_file(dir.filePath("first.def")), std::optional<QString>(QStringLiteral("first")));
    }
    QCOMPARE(QByteArray(first.data(), first.size()), QByteArray("first"));
    // A failed read leaves the object empty rather than keeping the bytes of first.
    QVERIFY(!first.read(dir.filePath("missing.def")));
    QCOMPARE(first.size(), 0);
}

void TestDecoding::probe_lines_data()
{
    // The word matches in any ASCII case and inside a longer word. It does not match when split,
    // across a line end, or through U+0130 or full-width letters, whose lowercase forms are not
    // the ASCII letters.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("yes");

    const QByteArray dotted_i = QString(QChar(0x130)).toUtf8();
    QByteArray full_width;
    // Each capital moves to the full-width capital at the same offset from U+FF21 and is then
    // encoded as UTF-8.
    for (QChar c : QStringLiteral("DISPLAYNAME"))
        full_width += QString(QChar(c.unicode() - 'A' + 0xFF21)).toUtf8();

    QTest::newRow("key") << QByteArray("DisplayName = Knight") << true;
    QTest::newRow("capitals") << QByteArray("DISPLAYNAME") << true;
    QTest::newRow("inside a word") << QByteArray("; nodisplayname here") << true;
    QTest::newRow("split word") << QByteArray("display name = Knight") << false;
    QTest::newRow("dotted capital I") << "D" + dotted_i + "SPLAYNAME" << false;
    QTest::newRow("full-width") << full_width << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("across a line end") << QByteArray("display\r\nname\rdisplay\nname") << false;
    QTest::newRow("later line, CR ends") << QByteArray("name = x\rdisplayname = y\r") << true;
    QTest::newRow("shift_jis line") << QByteArray("displayname = \x82\xa0") << true;
    // 82 64 is one Shift_JIS character, so the word loses its "d": the Shift_JIS pass decodes the whole file and
    // answers no, and Latin-1 is never tried.
    QTest::newRow("shift_jis trail byte d") << QByteArray("\x82") + "displayname" << false;
    // 0x80 alone is rejected by both strict decoders, per the rows above, so the Latin-1 pass
    // reads the file and finds the word.
    QTest::newRow("latin1 after both fail") << QByteArray("displayname \x80") << true;
}

// Runs the probe on the file by path; only the answer is compared.
void TestDecoding::probe_lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, yes);
    QString error;
    QCOMPARE(probe_displayname(write("line.def", bytes), &error), std::optional<bool>(yes));
}

void TestDecoding::probe_blocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("yes");

    // C2 81 is U+0081 in UTF-8, but under Shift_JIS 81 pairs with the "d" that follows, so a line starting so
    // answers yes only when the UTF-8 pass examines it.
    const QByteArray utf8_only_word = QByteArray("\xc2\x81") + "displayname = Knight\r\n";
    // Bytes that are invalid UTF-8 but valid Shift_JIS.
    const QByteArray shift_jis_only("\x82\xa0\r\n");

    // 10 + 24 + 8158 bytes fill the first block exactly, so the word line lies in block one and
    // the Shift_JIS-only bytes in block two. The UTF-8 pass answers yes before it reaches the
    // invalid block.
    const QByteArray ten_kb = "name = x\r\n" + utf8_only_word + ascii_lines(8192 - 10 - utf8_only_word.size()) +
                              ascii_lines(1000) + shift_jis_only + ascii_lines(1000);
    QTest::newRow("match in an earlier block stands") << ten_kb << true;
    QTest::newRow("same, lone CR line ends") << QByteArray(ten_kb).replace("\r\n", "\r") << true;
    // The word line ends within the first 27 bytes, so the UTF-8 pass answers yes from block one
    // although the Shift_JIS bytes past 9000 would fail it.
    QTest::newRow("10 KB plain") << QByteArray("name = x\r\ndisplayname = y\r\n") + ascii_lines(9000) + shift_jis_only +
                                        ascii_lines(1000)
                                 << true;
    // 0xFF in the only block fails UTF-8 before any line is searched, and Shift_JIS rejects 0xFF
    // too, so the Latin-1 pass finds the word.
    QTest::newRow("2 KB plain") << QByteArray("name = x\r\ndisplayname = y\r\n\xff\r\n") + ascii_lines(2000) << true;
    // Everything sits in one block, so the UTF-8 pass fails before searching the word line.
    // Shift_JIS then reads the whole file, 81 takes the d, and the answer is no.
    QTest::newRow("bad block fails before its lines")
        << "name = x\r\n" + utf8_only_word + shift_jis_only + ascii_lines(2000) << false;
    // The word line starts at byte 9000, in the second block, so that block's check fails UTF-8
    // before its lines are searched, and Shift_JIS answers no.
    QTest::newRow("bad second block fails whole")
        << ascii_lines(9000) + utf8_only_word + shift_jis_only + ascii_lines(1000) << false;
    // The word line ends before the cut-off sequence, so the UTF-8 pass answers yes; the
    // unfinished tail is still a valid prefix within the block.
    QTest::newRow("unfinished tail after the line")
        << ascii_lines(500) + utf8_only_word + QByteArray("tail \xe3\x81") << true;
    // With no line end, the word's line runs into the cut-off sequence, and the final whole-input
    // decode fails UTF-8. Shift_JIS then reads the file and answers no, since 81 takes the d.
    QTest::newRow("unfinished tail in the line") << ascii_lines(500) + utf8_only_word.trimmed() + "\xe3\x81" << false;
    // é cut by the first block's end is completed from the next block.
    QTest::newRow("sequence across the block end")
        << ascii_lines(8191) + "\xc3\xa9\r\n" + utf8_only_word + ascii_lines(100) << true;
    // E3 at offset 8191 passes as an unfinished prefix, but with 41 after it the second block
    // fails UTF-8. The word line ends in that block and so is never searched, and Shift_JIS
    // answers no.
    QTest::newRow("invalid sequence across the block end")
        << ascii_lines(8191) + "\xe3\x41\r\n" + utf8_only_word + ascii_lines(100) << false;
    // The word starts past byte 200000, in block 25, so the UTF-8 pass validates 25 growing
    // prefixes before it answers yes.
    QTest::newRow("large file, word late") << ascii_lines(200000) + utf8_only_word + ascii_lines(50000) << true;
    // UTF-8 fails at the block holding the Shift_JIS bytes, and Shift_JIS reads everything and
    // finds no word.
    QTest::newRow("large file, no word") << ascii_lines(200000) + shift_jis_only + ascii_lines(50000) << false;
}

// Each row must hold for the reference, for the probe on a file, and for the in-memory probe,
// which returns a plain bool.
void TestDecoding::probe_blocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, yes);
    QCOMPARE(ReferenceProbe::answer(bytes), std::optional<bool>(yes));
    QCOMPARE(probe_displayname(write("blocks.def", bytes)), std::optional<bool>(yes));
    QCOMPARE(probe_displayname_in_memory(bytes), yes);
}

void TestDecoding::stage_info_line_data()
{
    // 1 + 65530 + 1 = 65532 bytes come before the bracket. A line counts when, after blanks, it
    // holds exactly the header in any case, followed only by blanks or a ; comment. A byte-order
    // mark is allowed only at the file's start.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("yes");

    // The header begins four bytes before the second read chunk and ends in it.
    const QByteArray across_chunks = ";" + QByteArray(65536 - 4 - 2, 'x') + "\n[StageInfo]\n";

    QTest::newRow("alone, no line end") << QByteArray("[StageInfo]") << true;
    QTest::newRow("any case, blanks, comment") << QByteArray("[Info]\r\n \t[stageINFO] \t; camera below\r\n") << true;
    QTest::newRow("CR line ends") << QByteArray("a\r[StageInfo]\rb") << true;
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf[StageInfo]\r\n") << true;
    QTest::newRow("Shift_JIS before it")
        << QByteArray("name = \x83\x58\x83\x65\x81\x5b\x83\x57\n[StageInfo]\n") << true;
    QTest::newRow("across read chunks") << across_chunks << true;
    QTest::newRow("in a comment") << QByteArray("; [StageInfo]\n") << false;
    // Any text after the header, with or without a blank, disqualifies the line.
    QTest::newRow("more after it") << QByteArray("[StageInfo] x\n[StageInfo]x") << false;
    QTest::newRow("other headers") << QByteArray("[Stage Info]\n[StageInfo2]\n[StageInf]\nStageInfo]\n") << false;
    QTest::newRow("byte-order mark on a later line") << QByteArray("x\n\xef\xbb\xbf[StageInfo]\n") << false;
    QTest::newRow("full-width blank before it") << QByteArray("\x81\x40[StageInfo]\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

// Asked after the probe, as the scan does: the question reads the file again from its start.
void TestDecoding::stage_info_line()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, yes);
    RegularFile file;
    QString error;
    QVERIFY2(file.open(write("stage.def", bytes), &error), qPrintable(error));
    // Only that the probe gives an answer is checked; it runs on the same open RegularFile before
    // the question is asked.
    QVERIFY(probe_displayname(file));
    QCOMPARE(has_stage_info_line(file, &error), std::optional<bool>(yes));
}

// A folder with a .def name and a missing path must both give no answer and a non-empty error.
void TestDecoding::probe_fails_for_folder_and_missing_file()
{
    const QString folder = dir.filePath("probe_folder.def");
    QVERIFY(QDir().mkpath(folder));
    for (const QString& path : {folder, dir.filePath("probe_missing.def")}) {
        QString error;
        QVERIFY2(!probe_displayname(path, &error), qPrintable(path));
        QVERIFY2(!error.isEmpty(), qPrintable(path));
    }
}

void TestDecoding::probe_agrees_with_reference_on_generated_files()
{
    // The word, near misses, and words whose "d" a Shift_JIS lead byte swallows; the first is read as the word
    // only under UTF-8 or Latin-1.
    const QByteArray word("displayname");
    const QByteArray words[] = {"\xc2\x81" + word, word, "DisplayName", "\x82" + word, "display name"};
    // Characters valid in both encodings or in one, line ends, and bytes that only Latin-1 reads; the first three
    // are valid only under Shift_JIS and Latin-1.
    const QByteArray others[] = {"\x82\xa0",
                                 "\x81\x64",
                                 "\xa1",
                                 "\xc3\xa9",
                                 "\xe3\x81\x82",
                                 "\xf0\x9f\x98\x80",
                                 "\xc4\xb0",
                                 "\xe2\x84\xaa",
                                 "\r",
                                 "\n",
                                 "\r\n",
                                 "\xe3",
                                 "\x82",
                                 "\xff",
                                 "\x80",
                                 "\x87\x40",
                                 "\xe0\x9f\xbf",
                                 "\xed\xa0\x80",
                                 "\xf4\x90\x80\x80"};
    // A fixed seed makes every run build the same 500 files, so a failing round number points to a
    // file that can be rebuilt.
    QRandomGenerator random(20240601);
    // Half the picks come from the first few entries, which make the encodings disagree.
    const auto pick = [&random](const QByteArray* list, int size, int telling) {
        // One random bit chooses between the telling entries and the whole list; the whole-list
        // draws can also land on telling entries.
        return list[random.bounded(random.bounded(2) == 0 ? telling : size)];
    };
    for (int round = 0; round < 500; ++round) {
        // Each file mixes a word and two other pieces into filler lines, half of them at a block end, where the
        // rule is subtle.
        const QByteArray palette[] = {pick(words, int(std::size(words)), 1), pick(others, int(std::size(others)), 3),
                                      pick(others, int(std::size(others)), 3)};
        // Every tenth round allows up to 70000 bytes, up to nine blocks; the other rounds stay
        // under 25000 bytes, up to four blocks.
        const int size = random.bounded(round % 10 == 0 ? 70000 : 25000);
        // A third of the files end their lines with LF only, a third with CR only.
        QByteArray bytes = ascii_lines(size);
        if (round % 3 == 1)
            bytes.replace("\r\n", "\n");
        else if (round % 3 == 2)
            bytes.replace("\r\n", "\r");
        // One to seven inserts, each drawn from the three-piece palette, so a piece may appear
        // more than once.
        for (int inserts = random.bounded(1, 8); inserts > 0; --inserts) {
            int at = random.bounded(bytes.size() + 1);
            if (random.bounded(2) == 0)
                at = qBound(0, (at / 8192 + 1) * 8192 + random.bounded(-4, 5), bytes.size());
            bytes.insert(at, palette[random.bounded(3)]);
        }
        const std::optional<bool> expected = ReferenceProbe::answer(bytes);
        // The reference always answers, because its Latin-1 pass cannot fail.
        QVERIFY(expected.has_value());
        const std::optional<bool> actual = probe_displayname(write("generated.def", bytes));
        // The message names the round, so the same seed rebuilds the failing file.
        if (actual != expected)
            QFAIL(qPrintable(QString("round %1: probe %2, reference %3").arg(round).arg(*actual).arg(*expected)));
    }
}

// Runs the slots without a GUI application; the moc output is included because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestDecoding)
#include "tst_decoding.moc"
