/*
 * Exercises the portrait reader end to end: the four stream decoders on hand-made byte strings,
 * the lookup of the sprite file name in a definition's [Files] section, and the reading of
 * portraits from version 1 and version 2 sprite archives built in memory by the test writer.
 * Archives reach the reader through read_bytes, which wraps them in a MemoryArchive, or from files
 * on disk through FileArchive and read_portrait. Each check compares the read image with
 * expected_image for the same sprite and palette, or matches the failure reason against a fragment
 * of text. The tests expect a non-empty reason whenever the image is null, and initTestCase can
 * also write fuzz seeds built from the same writer.
 */
#include "portrait/portrait.h"
#include "portrait/sprite_archive.h"
#include "portrait/sprite_decoders.h"
#include "sprite_archive_writer.h"
#include "test_util.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <algorithm>

using namespace sprite_archive_writer;

namespace {

// Reads a portrait from an archive held entirely in memory; the default request leaves the choice
// of item to the reader.
Portrait read_bytes(const QByteArray& bytes, const PortraitRequest& request = PortraitRequest())
{
    // The archive lives only for this call, so the returned Portrait must not depend on it.
    MemoryArchive archive(bytes);
    return read_archive_portrait(archive, request);
}

// Counts the bytes that the reader asks for.
class CountingArchive : public ArchiveSource
{
public:
    // Keeps only a reference, so the wrapped archive must outlive this object.
    explicit CountingArchive(ArchiveSource& inner) : m_inner(inner) {}
    qint64 size() const override { return m_inner.size(); }
    bool read_at(qint64 offset, qint64 length, char* buffer, QString* error) override
    {
        // Counted before the inner read, so a failed or out-of-range request still adds to the
        // total.
        read_bytes += length;
        return m_inner.read_at(offset, length, buffer, error);
    }
    qint64 read_bytes = 0;

private:
    ArchiveSource& m_inner;
};

// Turns the hex test vectors into raw bytes so that each row shows its input and output byte by
// byte.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

// Lets DecodeError serve as a QTest data column and be passed through QFETCH.
Q_DECLARE_METATYPE(DecodeError)

class TestPortrait : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these slots in the order declared, calling each _data slot first to fill the
    // rows of the slot of the same name.
    void initTestCase();
    void decoders_data();
    void decoders();
    void archive_name_data();
    void archive_name();
    void kinds_data();
    void kinds();
    void choice_data();
    void choice();
    void links_and_shared_palettes();
    void broken_data();
    void broken();
    void every_cut_off_archive();
    void reads_only_what_the_portrait_needs_data();
    void reads_only_what_the_portrait_needs();
    void from_definition_file();
};

// The fuzz target's seeds, one archive of each version and kind, written where VARNHOLT_PORTRAIT_SEEDS says.
void TestPortrait::initTestCase()
{
    // Without the variable the seeds are skipped and the test case does nothing.
    const QString folder = qEnvironmentVariable("VARNHOLT_PORTRAIT_SEEDS");
    if (folder.isEmpty())
        return;
    // Palette 1 has no colours of its own and links to palette 0.
    const QVector<ArchivePalette> palettes = {{test_colours(1), -1}, {{}, 0}};
    Sprite small = make_sprite({9000, 0}, 5, 4);
    Sprite large = make_sprite({9000, 1}, 12, 9);
    Sprite linked = make_sprite({9000, 2}, 12, 9);
    // The third sprite shows index 1, the large picture, with the same palette, which makes this
    // seed cover links.
    linked.link = 1;
    linked.same_palette = true;
    const auto write_seed = [&folder](const QString& name, const QByteArray& bytes) {
        // A seed is written only if the reader gets an image from it, so no seed fails by mistake.
        return !read_bytes(bytes).image.isNull() && test_util::write_file(folder + "/" + name, bytes);
    };
    QVERIFY(write_seed("v1_pcx_linked", write_v1({small, large, linked})));
    const char* names[] = {"v2_raw", "v2_rle8", "v2_rle5", "v2_lz5", "v2_png_palette", "v2_png_24", "v2_png_32"};
    const int formats[] = {0, 2, 3, 4, 10, 11, 12};
    for (int i = 0; i < 7; ++i) {
        // The same three sprites are written once per format, which yields one seed per name in
        // the parallel array.
        small.format = large.format = linked.format = formats[i];
        large.palette = 1;
        large.translated = i % 2;
        QVERIFY(write_seed(names[i], write_v2({small, large, linked}, palettes, i % 2)));
    }
}

void TestPortrait::decoders_data()
{
    QTest::addColumn<QString>("coding");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<DecodeError>("error");
    const auto ok = DecodeError::none;
    const auto early = DecodeError::ends_early;

    // PCX: 05 is a literal, c3 repeats the next byte 07 three times, and 01 is a literal, which
    // gives 05 07 07 07 01.
    QTest::newRow("pcx literal and run") << "pcx" << hex("05c30701") << hex("0507070701") << ok;
    // A run of five is cut to the three bytes that the output holds, and the trailing ff bytes are
    // never read.
    QTest::newRow("pcx run cut at the end") << "pcx" << hex("c509ffff") << hex("090909") << ok;
    // The run code is the last byte, so its value is missing; on an error only the code is
    // compared, not the output.
    QTest::newRow("pcx run without its byte") << "pcx" << hex("05c2") << hex("0500") << early;
    // RLE8: 03 is a literal, 43 repeats 07 three times, and c8 is copied as a pixel even though
    // its high bits are set.
    QTest::newRow("rle8 high bytes are pixels") << "rle8"
                                                << hex("0343"
                                                       "07c8")
                                                << hex("03070707c8") << ok;
    QTest::newRow("rle8 ends early") << "rle8" << hex("4203") << hex("030300") << early;
    // The RLE5 and LZ5 rows only check that the stated output, or error, results from the given
    // input.
    QTest::newRow("rle5 colour run then data") << "rle5"
                                               << hex("02820521"
                                                      "03")
                                               << hex("050505010103") << ok;
    QTest::newRow("rle5 run of colour 0") << "rle5"
                                          << hex("0100"
                                                 "0281"
                                                 "0a")
                                          << hex("00000a0a0a") << ok;
    QTest::newRow("rle5 ends early") << "rle5" << hex("0182") << hex("000000") << early;
    QTest::newRow("lz5 run then short copy") << "lz5"
                                             << hex("02"
                                                    "43"
                                                    "0101")
                                             << hex("03030303") << ok;
    QTest::newRow("lz5 long run") << "lz5"
                                  << hex("00"
                                         "0502")
                                  << hex("05050505050505050505") << ok;
    QTest::newRow("lz5 long copy") << "lz5"
                                   << hex("02"
                                          "21"
                                          "000002")
                                   << hex("010101010101") << ok;
    QTest::newRow("lz5 fourth short copy takes the saved distance") << "lz5"
                                                                    << hex("3c"
                                                                           "21"
                                                                           "22"
                                                                           "0101"
                                                                           "0100"
                                                                           "4105"
                                                                           "82")
                                                                    << hex("0102010202020102020102") << ok;
    // A copy that reaches back before the first output byte must be refused, not read out of
    // bounds.
    QTest::newRow("lz5 copy before the start") << "lz5"
                                               << hex("01"
                                                      "0100")
                                               << hex("00") << DecodeError::copy_before_start;
    // A single control byte with nothing after it must report ends_early before the output is
    // filled.
    QTest::newRow("lz5 ends early") << "lz5" << hex("00") << hex("00") << early;
}

void TestPortrait::decoders()
{
    QFETCH(QString, coding);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(DecodeError, error);
    // Maps the row's name to one of the decoders; any unknown name falls through to LZ5.
    const auto decode = coding == "pcx"    ? decode_pcx_rle
                        : coding == "rle8" ? decode_rle8
                        : coding == "rle5" ? decode_rle5
                                           : decode_lz5;
    // A copy of the input of its own size, so that the sanitizers see a read past its end.
    const std::vector<uchar> in(input.begin(), input.end());
    // The output buffer is exactly as long as the expected output, so writing past it would also
    // be caught.
    std::vector<uchar> out(size_t(output.size()), 0);
    QCOMPARE(decode(in.data(), qint64(in.size()), out.data(), qint64(out.size())), error);
    if (error == DecodeError::none)
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out.data()), int(out.size())), output);
}

void TestPortrait::archive_name_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    // Only the sprite key inside the [Files] section counts; keys in other sections are ignored.
    QTest::newRow("plain") << "[Info]\nname = x\n[Files]\ncmd = x.cmd\nsprite = kim.spr\n"
                           << "kim.spr";
    // Section and key match whatever the case of their letters, blanks around them are trimmed,
    // the text after ';' is dropped, and the value keeps its own case and backslash.
    QTest::newRow("comment, blanks and case") << "[ files ]\n  Sprite=  sub\\Big Kim.SPR ; sprites\r\n"
                                              << "sub\\Big Kim.SPR";
    QTest::newRow("commented out") << "[Files]\n;sprite = old.spr\nsprite = new.spr\n"
                                   << "new.spr";
    // When the key appears twice, the first one wins.
    QTest::newRow("first one counts") << "[Files]\nsprite = a.spr\nsprite = b.spr\n"
                                      << "a.spr";
    QTest::newRow("other section") << "[Info]\nsprite = x.spr\n[Files]\nsound = x.snd\n"
                                   << "";
    // A new section header ends the [Files] section, so a sprite key after it does not count.
    QTest::newRow("section after files") << "[Files]\n[Data]\nsprite = x.spr\n"
                                         << "";
    // An empty value, a missing key, or a longer key that merely starts with 'sprite' all give an
    // empty name.
    QTest::newRow("empty value") << "[Files]\nsprite =\n"
                                 << "";
    QTest::newRow("no key") << "[Files]\nspritefile = x.spr\n"
                            << "";
}

void TestPortrait::archive_name()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(sprite_archive_name(text), name);
}

void TestPortrait::kinds_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("translated");
    QTest::addColumn<bool>("raw_without_size");
    QTest::newRow("1.0.1.0 pcx") << 1 << 0 << false << false;
    QTest::newRow("2.0.0.0 raw") << 200 << 0 << false << false;
    QTest::newRow("2.0.1.0 raw without a size") << 201 << 0 << false << true;
    QTest::newRow("2.0.1.0 rle8") << 201 << 2 << false << false;
    QTest::newRow("2.0.1.0 rle5") << 201 << 3 << false << false;
    QTest::newRow("2.0.0.0 lz5") << 200 << 4 << false << false;
    QTest::newRow("2.0.1.0 lz5 translated") << 201 << 4 << true << false;
    QTest::newRow("2.0.1.0 png with a palette") << 201 << 10 << false << false;
    QTest::newRow("2.0.1.0 png 24-bit") << 201 << 11 << false << false;
    QTest::newRow("2.0.1.0 png 32-bit") << 201 << 12 << true << false;
}

void TestPortrait::kinds()
{
    QFETCH(int, version);
    QFETCH(int, format);
    QFETCH(bool, translated);
    QFETCH(bool, raw_without_size);
    // Long enough rows for long LZ5 copies; an odd width for PCX's padded lines.
    Sprite portrait = make_sprite({9000, 1}, 301, 9, format);
    // Combined with each format, the translated flag covers both the translated and plain ways of
    // storing palette data.
    portrait.translated = translated;
    portrait.raw_without_size = raw_without_size;
    portrait.palette = 1;
    // The portrait comes last, after a sprite outside group 9000 and another item of group 9000,
    // so the reader must search past both.
    const QVector<Sprite> sprites = {make_sprite({0, 0}, 3, 2, format), make_sprite({9000, 2}, 4, 4, format), portrait};
    const QVector<ArchivePalette> palettes = {{test_colours(7), -1}, {test_colours(3), -1}};
    // Version 1 sprites carry their own colours; version 2 takes colours from the palette table.
    const QByteArray bytes = version == 1 ? write_v1(sprites) : write_v2(sprites, palettes, version % 100);
    const Portrait read = read_bytes(bytes);
    QVERIFY2(!read.image.isNull(), qPrintable(read.reason));
    QVERIFY(read.sprite == portrait.number);
    // For version 2 the portrait names palette 1, so it must be drawn with test_colours(3), not
    // with palette 0's colours.
    QCOMPARE(read.image, expected_image(portrait, version == 1 ? portrait.colours : palettes.at(1).colours));
}

void TestPortrait::choice_data()
{
    QTest::addColumn<QVector<int>>("items");
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("override_item");
    QTest::addColumn<int>("expected_item");
    QTest::addColumn<QSize>("expected_size");
    // Item n of group 9000 is (10 + n) pixels square: the size tells which one was read.
    QTest::newRow("large") << QVector<int>{0, 1} << true << -1 << 1 << QSize(11, 11);
    QTest::newRow("large missing: the small one") << QVector<int>{0, 2} << true << -1 << 0 << QSize(10, 10);
    QTest::newRow("small") << QVector<int>{1, 0} << false << -1 << 0 << QSize(10, 10);
    // With no item 0, a small request falls back to item 1 and scales it to request.small_size, 4
    // by 4 here.
    QTest::newRow("small missing: the large one scaled") << QVector<int>{1, 5} << false << -1 << 1 << QSize(4, 4);
    // A layout may name another item; item 100 is then read at 110 by 110.
    QTest::newRow("small named by the layout") << QVector<int>{0, 1, 100} << false << 100 << 100 << QSize(110, 110);
    // The named large item 3 is absent, so the reader falls back to item 0 at its own size.
    QTest::newRow("large named by the layout, missing") << QVector<int>{0, 1} << true << 3 << 0 << QSize(10, 10);
    // Neither item 0 nor item 1 exists, so there is no image and the reason says so.
    QTest::newRow("neither") << QVector<int>{2, 3} << true << -1 << -1 << QSize();
}

void TestPortrait::choice()
{
    QFETCH(QVector<int>, items);
    QFETCH(bool, large);
    QFETCH(int, override_item);
    QFETCH(int, expected_item);
    QFETCH(QSize, expected_size);
    QVector<Sprite> sprites;
    for (int item : items)
        sprites.append(make_sprite({9000, item}, 10 + item, 10 + item, 2));
    PortraitRequest request;
    request.kind = large ? PortraitKind::large : PortraitKind::small;
    // Used only when the small picture must be made by scaling the large one.
    request.small_size = QSize(4, 4);
    if (override_item >= 0)
        (large ? request.large : request.small).item = override_item;
    // Each row is checked against both archive versions built from the same sprites.
    for (const QByteArray& bytes : {write_v1(sprites), write_v2(sprites, {{test_colours(1), -1}})}) {
        const Portrait read = read_bytes(bytes, request);
        if (expected_item < 0) {
            QVERIFY(read.image.isNull());
            QVERIFY2(read.reason.contains("no portrait"), qPrintable(read.reason));
            continue;
        }
        QVERIFY2(!read.image.isNull(), qPrintable(read.reason));
        QCOMPARE(read.sprite.item, expected_item);
        QCOMPARE(read.image.size(), expected_size);
        // Scaling happens only when a small portrait was requested and item 1 was read in its
        // place.
        QCOMPARE(read.scaled, !large && expected_item == 1);
    }
}

void TestPortrait::links_and_shared_palettes()
{
    // Version 1: the portrait links to sprite 1's picture and takes sprite 0's palette through two flags, though
    // its own data would end in a palette of its own.
    Sprite first = make_sprite({0, 0}, 2, 2);
    Sprite picture = make_sprite({5, 5}, 7, 5);
    picture.same_palette = true;
    Sprite portrait = make_sprite({9000, 1}, 7, 5);
    // Link 1 is the index of the picture sprite in the list, not a group and item number.
    portrait.link = 1;
    portrait.same_palette = true;
    // The portrait takes its palette from the picture, and the picture takes its palette from the
    // first sprite, so first.colours is used.
    QImage expected = expected_image(picture, first.colours);
    Portrait read = read_bytes(write_v1({first, picture, portrait}));
    QVERIFY2(!read.image.isNull(), qPrintable(read.reason));
    QCOMPARE(read.image, expected);

    // Version 2: a chain of two links, and the portrait's own palette reached through a linked palette.
    picture.format = 4;
    // Middle keeps the portrait's size and flags, links to index 0 and is itself the target of the
    // portrait's link, which makes a chain of two links.
    Sprite middle = portrait;
    middle.number = {5, 6};
    middle.link = 0;
    portrait.link = 1;
    portrait.palette = 1;
    // Palette 1 has no colours and links to palette 2, so the portrait's palette 1 comes out as
    // test_colours(9).
    read = read_bytes(write_v2({picture, middle, portrait}, {{test_colours(1), -1}, {{}, 2}, {test_colours(9), -1}}));
    QVERIFY2(!read.image.isNull(), qPrintable(read.reason));
    QCOMPARE(read.image, expected_image(picture, test_colours(9)));
}

void TestPortrait::broken_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // The v1 archive puts the portrait first and the v2 archive puts it second, so each patch
    // below hits the entry under test.
    const Sprite portrait = make_sprite({9000, 1}, 6, 4, 4);
    const QVector<ArchivePalette> palettes = {{test_colours(1), -1}};
    const QByteArray v1 = write_v1({portrait, make_sprite({1, 1}, 2, 2)});
    const QByteArray v2 = write_v2({make_sprite({1, 1}, 2, 2), portrait}, palettes);
    // Byte offset of the second 28-byte entry in a v2 sprite table that starts at byte 512.
    const int node = 512 + 28;
    // Takes the archive by value, so each row patches its own copy and keeps its length.
    const auto changed = [](QByteArray bytes, int at, const QByteArray& with) {
        return bytes.replace(at, with.size(), with);
    };

    QTest::newRow("empty") << QByteArray() << "header at byte 0 lies past the end";
    QTest::newRow("version 3") << changed(v2, 15, "\x03") << "version 3.0.1.0";
    // The only node's next offset at byte 512 points back to 512, which the reader must catch
    // rather than loop forever.
    QTest::newRow("v1 list in a circle") << changed(write_v1({make_sprite({1, 1}, 2, 2)}), 512, le32(512)) << "circle";
    QTest::newRow("v1 node past the end") << changed(v1, 24, le32(v1.size() - 8)) << "node at byte";
    // The portrait's link is made to point at itself; a link must point to an earlier sprite.
    QTest::newRow("v1 link to itself") << changed(changed(v1, 512 + 4, le32(0)), 512 + 16, QByteArray(2, '\0'))
                                       << "does not come before";
    QTest::newRow("v1 huge pcx") << changed(v1, 512 + 32 + 8, "\xff\xff\xff\xff") << "too many";
    QTest::newRow("v2 table past the end") << changed(v2, 36, le32(v2.size() + 1)) << "sprite table at byte";
    // The table is cut ten bytes into the second entry, so only one whole sprite is read before it
    // ends.
    QTest::newRow("v2 table cut off") << v2.left(node + 10) << "breaks off after 1 sprites";
    // The link is set to index 1, the portrait's own index, with its data length set to zero.
    QTest::newRow("v2 self link") << changed(changed(v2, node + 20, le32(0)), node + 12, "\x01\x00") << "circle";
    QTest::newRow("v2 link past the table")
        << changed(changed(v2, node + 20, le32(0)), node + 12, "\x09\x00") << "does not exist";
    // The two size fields at node+4 are forced huge, or to zero, to hit the two size checks.
    QTest::newRow("v2 huge") << changed(v2, node + 4, "\xff\xff\xff\xff") << "too many";
    QTest::newRow("v2 no size") << changed(v2, node + 4, QByteArray(2, '\0')) << "no size";
    QTest::newRow("v2 unknown format") << changed(v2, node + 14, "\x07") << "unknown format 7";
    // The data offset is set far past the end of the archive.
    QTest::newRow("v2 data past the end") << changed(v2, node + 16, le32(0x7FFFFFF0)) << "past the end";
    // A length of 6 bytes is too short for a 6 by 4 LZ5 picture, so the decoder runs out of input.
    QTest::newRow("v2 data cut short") << changed(v2, node + 20, le32(6)) << "ends early";
    QTest::newRow("v2 missing palette") << changed(v2, node + 24, "\x05\x00") << "palette number 5";
    // Patches the third table entry, which makes a palette link back on itself.
    QTest::newRow("v2 palette links in a circle") << changed(v2, 512 + 2 * 28 + 12, le32(0)) << "palette 0";
    // Format 12 is claimed for data that is LZ5, so no PNG can be decoded.
    QTest::newRow("v2 broken png") << changed(v2, node + 14, "\x0c") << "no PNG picture";
}

void TestPortrait::broken()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const Portrait read = read_bytes(bytes);
    // A broken archive must give a null image, a non-empty reason, and a reason that names the
    // fault.
    QVERIFY(read.image.isNull());
    QVERIFY(!read.reason.isEmpty());
    QVERIFY2(read.reason.contains(reason), qPrintable(read.reason));
}

void TestPortrait::every_cut_off_archive()
{
    const Sprite portrait = make_sprite({9000, 1}, 9, 5, 4);
    for (const QByteArray& whole : {write_v1({make_sprite({1, 1}, 2, 2), portrait}),
                                    write_v2({make_sprite({1, 1}, 2, 2), portrait}, {{test_colours(1), -1}})}) {
        // Every strict prefix of each archive, from zero bytes up, is read in turn.
        for (int size = 0; size < whole.size(); ++size) {
            const Portrait read = read_bytes(whole.left(size));
            // Either outcome is allowed for a cut archive, but a null image must come with a
            // reason and an image without one.
            QVERIFY2(read.image.isNull() != read.reason.isEmpty(), qPrintable(QString::number(size)));
        }
        // The whole archive must still read, so the prefixes fail because they are cut, not
        // because the archive is bad.
        QVERIFY(!read_bytes(whole).image.isNull());
    }
}

void TestPortrait::reads_only_what_the_portrait_needs_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("1.0.1.0") << 1;
    QTest::newRow("2.0.1.0") << 2;
}

void TestPortrait::reads_only_what_the_portrait_needs()
{
    QFETCH(int, version);
    // 32 MiB, the portrait last: after 210 sprites of 160 KiB each, or after 1,000 table entries and a gap.
    const Sprite portrait = make_sprite({9000, 1}, 40, 40, 4);
    QVector<Sprite> sprites;
    // Filler sprites of group 0 up to 999 come before the portrait, so a reader that scanned or
    // loaded all of them would exceed the limit.
    for (int i = 0; i < (version == 1 ? 210 : 1000); ++i)
        sprites.append(make_sprite({i, 0}, 2, 2, 2));
    sprites.append(portrait);
    const QByteArray bytes =
        version == 1 ? write_v1(sprites, 160 * 1024) : write_v2(sprites, {{test_colours(1), -1}}, 1, 32 * 1024 * 1024);
    QTemporaryDir dir;
    const QString path = dir.filePath("big.spr");
    QVERIFY(test_util::write_file(path, bytes));

    FileArchive file;
    QVERIFY(file.open(path));
    // Wrapping the file archive counts every byte the reader requests from the file.
    CountingArchive counting(file);
    const Portrait read = read_archive_portrait(counting, PortraitRequest());
    QVERIFY2(!read.image.isNull(), qPrintable(read.reason));
    // Proves the file really is large, so the limit on read bytes means something.
    QVERIFY(counting.size() > 32 * 1024 * 1024);
    // Reading the 40 by 40 portrait and the entries that lead to it must cost less than 40 KiB.
    QVERIFY2(counting.read_bytes < 40 * 1024, qPrintable(QString::number(counting.read_bytes)));
}

void TestPortrait::from_definition_file()
{
    QTemporaryDir dir;
    const Sprite portrait = make_sprite({9000, 1}, 5, 5, 2);
    // The file's name and folder use different letter cases from the name in the definition.
    QVERIFY(test_util::write_file(dir.filePath("chars/kim/Sprites/KIM.spr"),
                                  write_v2({portrait}, {{test_colours(2), -1}})));
    const QString definition = dir.filePath("chars/kim/kim.def");

    // Found whatever the case of the name's letters, with either separator.
    QVERIFY(test_util::write_file(definition, "[Files]\r\nsprite = sprites\\kim.SPR ; the sprites\r\n"));
    Portrait read = read_portrait(definition, PortraitRequest());
    QVERIFY2(!read.image.isNull(), qPrintable(read.reason));
    QCOMPARE(read.image, expected_image(portrait, test_colours(2)));

    // The reason repeats the name as written in the definition.
    QVERIFY(test_util::write_file(definition, "[Files]\nsprite = sprites/gone.spr\n"));
    read = read_portrait(definition, PortraitRequest());
    QVERIFY(read.image.isNull());
    QVERIFY2(read.reason.contains("sprites/gone.spr does not exist"), qPrintable(read.reason));

    QVERIFY(test_util::write_file(definition, "[Files]\ncmd = kim.cmd\n"));
    QVERIFY(read_portrait(definition, PortraitRequest()).reason.contains("names no sprite file"));

    // One byte over max_definition_bytes is enough to be refused.
    QVERIFY(test_util::write_file(definition, QByteArray(int(max_definition_bytes) + 1, ' ')));
    QVERIFY(read_portrait(definition, PortraitRequest()).reason.contains("too large"));

    // A definition that does not exist is reported as unreadable, with no image.
    read = read_portrait(dir.filePath("chars/none.def"), PortraitRequest());
    QVERIFY(read.image.isNull());
    QVERIFY(read.reason.contains("cannot be read"));
}

QTEST_GUILESS_MAIN(TestPortrait)
#include "tst_portrait.moc"
