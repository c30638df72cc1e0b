/*
 * Reads one portrait picture out of a sprite archive of format version 1 or 2, through an
 * ArchiveSource that is either a memory buffer or a file read at offsets. read_archive_portrait
 * puts the two wanted sprite numbers in order of preference and hands them to a PortraitReader.
 * The reader reads the header, then walks the version 1 linked list or the version 2 table until
 * its first choice turns up. It follows links to the node that holds the data, decodes it and
 * colours it from a palette. Offsets, lengths, sizes and link chains are checked against the
 * file's size and fixed bounds before use, and each failure leaves a translated reason instead of
 * an image.
 */
#include "portrait/sprite_archive.h"

#include "portrait/sprite_decoders.h"

#include <QCoreApplication>
#include <QVector>

#include <cstring>
#include <new>
#include <vector>

namespace {

// The most sprites a table or list may hold: links and numbers are 16-bit, and real archives hold a few thousand.
// It bounds the walk through a list that runs in a circle.
constexpr qint64 max_sprites = 65536;
// The longest chain of links followed from a sprite or palette to the one whose data it uses.
constexpr int max_link_steps = 32;
// How many nodes of a version 2 sprite table are read at a time: the portrait is often among the first.
constexpr qint64 table_chunk_nodes = 512;

// Fixed record sizes. A version 1 node's header comes right before its sprite's data, so the data
// starts v1_node_size bytes after the node's offset.
constexpr qint64 v1_node_size = 32;
constexpr qint64 v2_node_size = 28;
constexpr qint64 v2_palette_node_size = 16;
// A PCX picture begins with a 128-byte header, and a 256-colour PCX ends with 768 bytes of RGB
// palette.
constexpr qint64 pcx_header_size = 128;
constexpr qint64 pcx_palette_size = 768;

// Little-endian reads at byte `at`. Each caller here reads from a buffer that read_bytes filled to
// a fixed size covering the offset read.
quint32 u16(const QByteArray& bytes, int at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8;
}

quint32 u32(const QByteArray& bytes, int at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// Big-endian, the byte order in which a PNG header stores its width and height.
quint32 big_endian_u32(const uchar* p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// Shows a sprite number as group,item, for example 9000,1, inside reasons.
QString sprite_text(SpriteNumber sprite)
{
    return QStringLiteral("%1,%2").arg(sprite.group).arg(sprite.item);
}

// Colours as RGB, in palette order.
using Palette = QVector<QRgb>;

// The picture of `indices` (width x height colour indices) in `palette`, colour 0 transparent, in a new image; null
// when there is no memory for it.
QImage paletted_image(const uchar* indices, int width, int height, const Palette& palette)
{
    // Indices past the palette's end are black, as the game's palette of 256 colours fills them.
    QRgb table[256];
    for (QRgb& colour : table)
        colour = qRgb(0, 0, 0);
    // Each palette colour is forced opaque and at most 256 are used; index 0 is then made fully
    // transparent whatever its colour.
    for (int i = 0; i < qMin(256, palette.size()); ++i)
        table[i] = palette.at(i) | 0xFF000000u;
    table[0] = 0;
    // In premultiplied ARGB, a transparent pixel is plain zero and opaque colours need no
    // premultiplying. A failed allocation gives a null image, which make_image reports.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Indices are packed width bytes a row with no padding, and the row offset is computed in
        // 64 bits.
        const uchar* row = indices + qint64(y) * width;
        for (int x = 0; x < width; ++x)
            line[x] = table[row[x]];
    }
    return image;
}

// What read_v1 keeps of each list node: where the node starts, the length of its own data (0 when
// it uses another node's), the index it links to, whether it shares the previous sprite's palette,
// and its number.
struct V1Node
{
    qint64 offset = 0;
    qint64 length = 0;
    int link = 0;
    bool same_palette = false;
    SpriteNumber number;
};

// One reading of one archive: what is wanted, what was found, and why there is nothing.
class PortraitReader
{
public:
    // The wanted array is not copied and must outlive the reader. m_found has room for two
    // entries, so wanted_count must be at most 2.
    PortraitReader(ArchiveSource& archive, const SpriteNumber* wanted, int wanted_count)
        : m_archive(archive), m_size(archive.size()), m_wanted(wanted), m_wanted_count(wanted_count)
    {}

    // Reads the picture of the first wanted sprite that the archive holds into `image`, and its place among the
    // wanted ones into `which`. On failure, `reason` says why.
    bool read(QImage* image, int* which);

    // Empty after a read that found nothing wanted and met no broken data; read_archive_portrait
    // then supplies its own text.
    QString reason;

private:
    bool read_v1(QImage* image, int* which);
    bool decode_v1(const std::vector<V1Node>& nodes, int index, QImage* image);
    bool read_v2(QImage* image, int* which);
    bool decode_v2(qint64 index, QImage* image);
    bool read_v2_node(qint64 index, QByteArray* node);
    bool read_v2_palette(SpriteNumber sprite, quint32 index, Palette* palette);
    bool decode_png(SpriteNumber sprite, qint64 at, const QByteArray& data, int format, quint32 palette_index,
                    QImage* image);
    bool make_image(SpriteNumber sprite, const uchar* indices, int width, int height, const Palette& palette,
                    QImage* image);

    // Notes that the sprite at `index` is `number`; true once the first wanted sprite is found.
    bool note(SpriteNumber number, qint64 index);
    // The place among the wanted ones of the best sprite found, or -1.
    int best_found() const;

    // Reads the `length` bytes at `offset` into `out`, after checking them against the file's size; `what` names
    // them for the reason.
    bool read_bytes(qint64 offset, qint64 length, QByteArray* out, const QString& what);
    bool broken(const QString& detail);
    bool check_size(SpriteNumber sprite, qint64 width, qint64 height);
    bool decode_failed(SpriteNumber sprite, qint64 at, DecodeError error);

    ArchiveSource& m_archive;
    const qint64 m_size;
    const SpriteNumber* m_wanted;
    const int m_wanted_count;
    // For each wanted sprite, its index in the list or table, or -1 until it is seen; only the
    // first sighting is kept.
    qint64 m_found[2] = {-1, -1};

    // The fields of a version 2 header.
    qint64 m_table = 0;
    // Clipped in read_v2 to the nodes that fit whole in the file.
    qint64 m_sprites = 0;
    qint64 m_palette_table = 0;
    qint64 m_palettes = 0;
    // Bases that a node's data offset is added to. Palette data always uses m_literal.
    qint64 m_literal = 0;
    qint64 m_translated = 0;
};

// Always returns false, so that callers can write return broken(...).
bool PortraitReader::broken(const QString& detail)
{
    //: %1 says what is wrong and where, for example "sprite 9000,1 has the unknown format 7"
    reason = QCoreApplication::translate("Portrait", "The sprite file is broken: %1.").arg(detail);
    return false;
}

bool PortraitReader::read_bytes(qint64 offset, qint64 length, QByteArray* out, const QString& what)
{
    // Written as a subtraction rather than offset + length > m_size so that huge values from the
    // file cannot overflow; by then offset is known to be at most m_size.
    if (offset < 0 || length < 0 || offset > m_size || length > m_size - offset) {
        //: %1 names a part of the sprite file, for example "the sprite table"
        return broken(QCoreApplication::translate("Portrait", "%1 at byte %2 lies past the end of the file")
                          .arg(what)
                          .arg(offset));
    }
    out->resize(int(length));
    QString error;
    // A failed read gives the source's own error rather than calling the file broken.
    if (!m_archive.read_at(offset, length, out->data(), &error)) {
        reason = QCoreApplication::translate("Portrait", "The sprite file cannot be read: %1").arg(error);
        return false;
    }
    return true;
}

// Width and height come in as 64-bit values, so their product cannot overflow before it is
// compared with max_portrait_pixels.
bool PortraitReader::check_size(SpriteNumber sprite, qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        return broken(QCoreApplication::translate("Portrait", "sprite %1 has no size").arg(sprite_text(sprite)));
    if (width * height > max_portrait_pixels) {
        return broken(QCoreApplication::translate("Portrait", "sprite %1 claims %2x%3 pixels, too many for a portrait")
                          .arg(sprite_text(sprite))
                          .arg(width)
                          .arg(height));
    }
    return true;
}

// Every decoder error other than copy_before_start is reported as the picture ending early.
bool PortraitReader::decode_failed(SpriteNumber sprite, qint64 at, DecodeError error)
{
    if (error == DecodeError::copy_before_start) {
        return broken(
            QCoreApplication::translate("Portrait", "the picture of sprite %1 at byte %2 copies from before its start")
                .arg(sprite_text(sprite))
                .arg(at));
    }
    return broken(QCoreApplication::translate("Portrait", "the picture of sprite %1 at byte %2 ends early")
                      .arg(sprite_text(sprite))
                      .arg(at));
}

bool PortraitReader::make_image(SpriteNumber sprite, const uchar* indices, int width, int height,
                                const Palette& palette, QImage* image)
{
    *image = paletted_image(indices, width, height, palette);
    if (image->isNull()) {
        reason = QCoreApplication::translate("Portrait", "There is not enough memory for the portrait (sprite %1).")
                     .arg(sprite_text(sprite));
        return false;
    }
    return true;
}

// A sprite equal to several wanted numbers marks each of them. Only finding the first wanted one
// stops the walk; finding just the second goes on looking, in case the first comes later.
bool PortraitReader::note(SpriteNumber number, qint64 index)
{
    for (int i = 0; i < m_wanted_count; ++i) {
        if (m_found[i] < 0 && m_wanted[i] == number)
            m_found[i] = index;
    }
    return m_found[0] >= 0;
}

// A lower place means a stronger preference, so this gives the first wanted sprite if it was seen,
// else the second.
int PortraitReader::best_found() const
{
    for (int i = 0; i < m_wanted_count; ++i) {
        if (m_found[i] >= 0)
            return i;
    }
    return -1;
}

bool PortraitReader::read(QImage* image, int* which)
{
    QByteArray header;
    // Sixteen bytes are enough to tell the version: byte 15 is the major number, and bytes 14 down
    // to 12 the rest, shown highest first.
    if (!read_bytes(0, 16, &header, QCoreApplication::translate("Portrait", "the header")))
        return false;
    const int major = uchar(header.at(15));
    if (major == 1)
        return read_v1(image, which);
    if (major == 2)
        return read_v2(image, which);
    const QString version = QStringLiteral("%1.%2.%3.%4")
                                .arg(major)
                                .arg(uchar(header.at(14)))
                                .arg(uchar(header.at(13)))
                                .arg(uchar(header.at(12)));
    return broken(QCoreApplication::translate("Portrait", "its version %1 is not one this program knows").arg(version));
}

bool PortraitReader::read_v1(QImage* image, int* which)
{
    QByteArray header;
    // Version 1 needs 36 header bytes. The first node's offset is at byte 24, and a next offset of
    // 0 ends the list.
    if (!read_bytes(0, 36, &header, QCoreApplication::translate("Portrait", "the header")))
        return false;
    // The list may break off or run in a circle: what was found before that still counts.
    std::vector<V1Node> nodes;
    qint64 next = u32(header, 24);
    while (next != 0) {
        // Stops after max_sprites nodes, which ends a list that loops back. broken() records the
        // reason, but the loop breaks instead of returning so that nodes found so far still count.
        if (qint64(nodes.size()) >= max_sprites) {
            broken(QCoreApplication::translate("Portrait",
                                               "the sprite list runs in a circle or holds more than %1 sprites")
                       .arg(max_sprites));
            break;
        }
        QByteArray node;
        // A node past the file's end ends the walk, with read_bytes's reason set.
        if (!read_bytes(next, v1_node_size, &node, QCoreApplication::translate("Portrait", "a sprite node")))
            break;
        V1Node v;
        v.offset = next;
        // In each node, the next offset is at byte 0, the data length at 4, the group and item at
        // 12 and 14, the link at 16 and the shared-palette flag at 18.
        v.length = u32(node, 4);
        v.number = {int(u16(node, 12)), int(u16(node, 14))};
        v.link = int(u16(node, 16));
        v.same_palette = node.at(18) != 0;
        nodes.push_back(v);
        // The index noted is the node's place in the vector, which is also the number that links
        // refer to.
        if (note(v.number, qint64(nodes.size()) - 1))
            break;
        next = u32(node, 0);
    }
    const int best = best_found();
    // Without a portrait, a broken list is the reason; with one, it does not matter.
    if (best < 0)
        return false;
    // A reason left by a broken tail of the list is cleared once a portrait is found, since
    // decoding may set a new one.
    reason.clear();
    *which = best;
    // Only nodes up to the found one were read. That is enough, because links always point to
    // earlier nodes.
    return decode_v1(nodes, int(m_found[best]), image);
}

bool PortraitReader::decode_v1(const std::vector<V1Node>& nodes, int index, QImage* image)
{
    const SpriteNumber sprite = nodes[size_t(index)].number;
    // The node whose data a sprite uses: itself, or the one its links lead to, always an earlier one.
    const auto data_node = [&](int from, int* found) {
        int at = from;
        // Follows links while a node has no data of its own. Each link must be smaller than the
        // current index, so the walk always ends, and max_link_steps caps it further. Example:
        // node 5 with length 0 and link 2, where node 2 has data, gives 2.
        for (int steps = 0; nodes[size_t(at)].length == 0; ++steps) {
            const int link = nodes[size_t(at)].link;
            if (steps >= max_link_steps)
                return broken(QCoreApplication::translate("Portrait", "the links of sprite %1 run too far")
                                  .arg(sprite_text(sprite)));
            // Because at only shrinks from a valid index, this also keeps every index inside
            // nodes.
            if (link >= at) {
                return broken(QCoreApplication::translate(
                                  "Portrait", "sprite %1 links to sprite number %2, which does not come before it")
                                  .arg(sprite_text(nodes[size_t(at)].number))
                                  .arg(link));
            }
            at = link;
        }
        *found = at;
        return true;
    };
    int source = 0;
    if (!data_node(index, &source))
        return false;
    // A version 1 sprite's data follows its node header directly.
    const qint64 data_at = nodes[size_t(source)].offset + v1_node_size;
    const qint64 data_length = nodes[size_t(source)].length;
    // Data shorter than a PCX header cannot hold a picture.
    if (data_length < pcx_header_size)
        return decode_failed(sprite, data_at, DecodeError::ends_early);
    QByteArray pcx;
    if (!read_bytes(data_at, pcx_header_size, &pcx,
                    QCoreApplication::translate("Portrait", "the picture of sprite %1").arg(sprite_text(sprite))))
        return false;
    // PCX stores inclusive bounds, xmin and ymin at bytes 4 and 6, xmax and ymax at 8 and 10, so a
    // picture spanning 0 to 39 is 40 wide. The bytes per line at 66 may exceed the width.
    const qint64 width = qint64(u16(pcx, 8)) - u16(pcx, 4) + 1;
    const qint64 height = qint64(u16(pcx, 10)) - u16(pcx, 6) + 1;
    const qint64 line_bytes = u16(pcx, 66);
    // Only 8 bits a pixel in a single plane is decoded, one byte per colour index.
    if (pcx.at(3) != 8 || pcx.at(65) != 1) {
        return broken(QCoreApplication::translate(
                          "Portrait", "the picture of sprite %1 at byte %2 is no PCX picture of 8 bits in one plane")
                          .arg(sprite_text(sprite))
                          .arg(data_at));
    }
    if (!check_size(sprite, width, height))
        return false;
    // line_bytes * height sizes the decode buffer, so it is held to the same pixel limit.
    if (line_bytes < width || line_bytes * height > max_portrait_pixels) {
        return broken(
            QCoreApplication::translate("Portrait", "the picture of sprite %1 at byte %2 claims %3 bytes a line")
                .arg(sprite_text(sprite))
                .arg(data_at)
                .arg(line_bytes));
    }
    // Two bytes a pixel is the most that a run-length coder spends.
    const qint64 coded_length = qMin(data_length - pcx_header_size, 2 * line_bytes * height);
    QByteArray coded;
    if (!read_bytes(data_at + pcx_header_size, coded_length, &coded,
                    QCoreApplication::translate("Portrait", "the picture of sprite %1").arg(sprite_text(sprite))))
        return false;
    // The decoder fills whole lines, each line_bytes wide.
    std::vector<uchar> lines(size_t(line_bytes * height));
    const DecodeError error = decode_pcx_rle(reinterpret_cast<const uchar*>(coded.constData()), coded.size(),
                                             lines.data(), qint64(lines.size()));
    if (error != DecodeError::none)
        return decode_failed(sprite, data_at, error);
    // Squeezes out the line padding in place, moving each row down to width bytes per row. Row 0
    // is already in place, and memmove handles the overlap. Example: with width 3 and line_bytes
    // 4, row 1 moves from byte 4 to byte 3.
    if (line_bytes != width) {
        for (qint64 y = 1; y < height; ++y)
            std::memmove(lines.data() + y * width, lines.data() + y * line_bytes, size_t(width));
    }

    // The palette: that of the sprite before while the flag says so, even where a sprite's own data ends in
    // something that looks like one.
    int owner = index;
    // Stops at node 0 whatever its flag, so the walk cannot leave the list.
    while (owner > 0 && nodes[size_t(owner)].same_palette)
        --owner;
    int palette_source = 0;
    // The palette's owner may itself use another node's data, so its links are followed as for the
    // picture.
    if (!data_node(owner, &palette_source))
        return false;
    const V1Node& palette_node = nodes[size_t(palette_source)];
    if (palette_node.length < pcx_header_size + pcx_palette_size + 1) {
        return broken(QCoreApplication::translate("Portrait", "the picture at byte %1 is too short for a palette")
                          .arg(palette_node.offset + v1_node_size));
    }
    QByteArray rgb;
    // The palette is the last 768 bytes of the owning node's data.
    if (!read_bytes(palette_node.offset + v1_node_size + palette_node.length - pcx_palette_size, pcx_palette_size, &rgb,
                    QCoreApplication::translate("Portrait", "a palette")))
        return false;
    // All 256 colours are read, and paletted_image then makes index 0 transparent.
    Palette palette(256);
    for (int i = 0; i < 256; ++i)
        palette[i] = qRgb(uchar(rgb.at(3 * i)), uchar(rgb.at(3 * i + 1)), uchar(rgb.at(3 * i + 2)));
    return make_image(sprite, lines.data(), int(width), int(height), palette, image);
}

bool PortraitReader::read_v2(QImage* image, int* which)
{
    QByteArray header;
    if (!read_bytes(0, 68, &header, QCoreApplication::translate("Portrait", "the header")))
        return false;
    // Version 2 keeps these in a 68-byte header: the sprite table and its count at bytes 36 and
    // 40, the palette table and its count at 44 and 48, and the two data bases at 52 and 60.
    m_table = u32(header, 36);
    m_sprites = u32(header, 40);
    m_palette_table = u32(header, 44);
    m_palettes = u32(header, 48);
    m_literal = u32(header, 52);
    m_translated = u32(header, 60);
    // Only the table's start is checked here; its end is clipped below.
    if (m_table > m_size)
        return broken(
            QCoreApplication::translate("Portrait", "the sprite table at byte %1 lies past the end of the file")
                .arg(m_table));
    // A table cut off by the file's end: the sprites that are there still count.
    const qint64 whole = (m_size - m_table) / v2_node_size;
    // Example: a table at byte 1000 in a 1560-byte file holds 20 whole nodes, so a header claiming
    // 30 is cut to 20 and cut_off is set.
    const bool cut_off = m_sprites > whole;
    m_sprites = qMin(m_sprites, whole);
    // Checked after clipping, so a large count claimed in a short file is not reported here.
    if (m_sprites > max_sprites)
        return broken(
            QCoreApplication::translate("Portrait", "the sprite table claims more than %1 sprites").arg(max_sprites));

    bool found = false;
    // Reads the table 512 nodes at a time and stops after the chunk where the first wanted sprite
    // appears. Each node's group and item are at its bytes 0 and 2.
    for (qint64 first = 0; first < m_sprites && !found; first += table_chunk_nodes) {
        const qint64 count = qMin(table_chunk_nodes, m_sprites - first);
        QByteArray chunk;
        if (!read_bytes(m_table + first * v2_node_size, count * v2_node_size, &chunk,
                        QCoreApplication::translate("Portrait", "the sprite table")))
            return false;
        for (qint64 i = 0; i < count && !found; ++i) {
            const int at = int(i * v2_node_size);
            found = note({int(u16(chunk, at)), int(u16(chunk, at + 2))}, first + i);
        }
    }
    const int best = best_found();
    if (best < 0) {
        // A clipped table is given as the reason only when nothing wanted was found. A plain false
        // leaves the reason empty for the caller's own text.
        if (cut_off) {
            return broken(
                QCoreApplication::translate("Portrait", "the sprite table at byte %1 breaks off after %2 sprites")
                    .arg(m_table)
                    .arg(m_sprites));
        }
        return false;
    }
    *which = best;
    // decode_v2 reads the node again by its index rather than taking it from the chunk.
    return decode_v2(m_found[best], image);
}

bool PortraitReader::read_v2_node(qint64 index, QByteArray* node)
{
    return read_bytes(m_table + index * v2_node_size, v2_node_size, node,
                      QCoreApplication::translate("Portrait", "the sprite table"));
}

bool PortraitReader::decode_v2(qint64 index, QImage* image)
{
    QByteArray node;
    if (!read_v2_node(index, &node))
        return false;
    // The number is taken before links replace node, so reasons name the sprite that was asked
    // for.
    const SpriteNumber sprite{int(u16(node, 0)), int(u16(node, 2))};
    // A linked sprite takes its picture from the sprite it links to, and keeps its own palette.
    const quint32 palette_index = u16(node, 24);
    // A data length of 0 at byte 20 marks a linked sprite. Its link at byte 12 is followed until a
    // node with data, at most max_link_steps times, so a circle ends in a reason.
    for (int steps = 0; u32(node, 20) == 0; ++steps) {
        const qint64 link = u16(node, 12);
        if (steps >= max_link_steps)
            return broken(QCoreApplication::translate("Portrait", "the links of sprite %1 run in a circle or too far")
                              .arg(sprite_text(sprite)));
        // Keeps the next read inside the clipped table; unlike in version 1, a link here may point
        // forward.
        if (link >= m_sprites) {
            return broken(
                QCoreApplication::translate("Portrait", "sprite %1 links to sprite number %2, which does not exist")
                    .arg(sprite_text({int(u16(node, 0)), int(u16(node, 2))}))
                    .arg(link));
        }
        if (!read_v2_node(link, &node))
            return false;
    }
    // From the node that holds the data: width and height at bytes 4 and 6, the format at 14, the
    // data offset at 16 and its length at 20.
    const qint64 width = u16(node, 4);
    const qint64 height = u16(node, 6);
    const int format = uchar(node.at(14));
    // The data offset counts from one of two bases, chosen by bit 0 of the word at byte 26.
    const qint64 data_at = ((u16(node, 26) & 1) ? m_translated : m_literal) + u32(node, 16);
    const qint64 data_length = u32(node, 20);
    if (!check_size(sprite, width, height))
        return false;
    const qint64 pixels = width * height;

    // The most bytes each coding can spend on the picture; what lies beyond is never needed.
    qint64 useful;
    switch (format) {
    case 0:
        useful = pixels + 4;
        break;
    case 2:
    case 4:
        useful = 4 + 2 * pixels + 16;
        break;
    case 3:
        useful = 4 + 3 * pixels + 16;
        break;
    case 10:
    case 11:
    case 12:
        // Even a PNG stored without compression, with room for the chunks around the picture.
        useful = 4 + 4 * pixels + height + 1024 * 1024;
        break;
    default:
        return broken(QCoreApplication::translate("Portrait", "sprite %1 has the unknown format %2")
                          .arg(sprite_text(sprite))
                          .arg(format));
    }
    // Written in subtraction form so the sum cannot overflow; a picture that runs past the file's
    // end fails here, before the capped read.
    if (data_at > m_size || data_length > m_size - data_at) {
        return broken(
            QCoreApplication::translate("Portrait", "the picture of sprite %1 at byte %2 lies past the end of the file")
                .arg(sprite_text(sprite))
                .arg(data_at));
    }
    QByteArray data;
    // The read is capped at useful, so a 40x40 raw sprite reads at most 1604 bytes, whatever
    // length its node claims.
    if (!read_bytes(data_at, qMin(data_length, useful), &data,
                    QCoreApplication::translate("Portrait", "the picture of sprite %1").arg(sprite_text(sprite))))
        return false;
    // Formats 10 to 12 are PNG, passed on with their 4-byte prefix still in place.
    if (format >= 10)
        return decode_png(sprite, data_at, data, format, palette_index, image);

    // Formats other than raw claim their decoded size in 4 bytes first, often wrongly; raw data carries them
    // only sometimes.
    qint64 skip = 4;
    // Example: a 10x10 raw sprite with a length of 104 has the prefix, while one with a length of
    // 100 starts at byte 0.
    if (format == 0 && data_length != pixels + 4)
        skip = 0;
    if (data.size() < skip)
        return decode_failed(sprite, data_at, DecodeError::ends_early);
    const auto* in = reinterpret_cast<const uchar*>(data.constData()) + skip;
    const qint64 in_size = data.size() - skip;
    // Zero-filled, so any pixel a decoder leaves unwritten stays index 0, which paletted_image
    // makes transparent.
    std::vector<uchar> indices(size_t(pixels), 0);
    DecodeError error = DecodeError::none;
    switch (format) {
    case 0:
        // Raw data shorter than the picture is an error; extra bytes are ignored.
        if (in_size < pixels)
            error = DecodeError::ends_early;
        else
            std::memcpy(indices.data(), in, size_t(pixels));
        break;
    case 2:
        error = decode_rle8(in, in_size, indices.data(), pixels);
        break;
    case 3:
        error = decode_rle5(in, in_size, indices.data(), pixels);
        break;
    // Only format 4 reaches here, since PNG formats have returned and unknown ones were rejected.
    default:
        error = decode_lz5(in, in_size, indices.data(), pixels);
        break;
    }
    if (error != DecodeError::none)
        return decode_failed(sprite, data_at, error);
    Palette palette;
    // The palette is read only after the picture has decoded.
    if (!read_v2_palette(sprite, palette_index, &palette))
        return false;
    return make_image(sprite, indices.data(), int(width), int(height), palette, image);
}

bool PortraitReader::read_v2_palette(SpriteNumber sprite, quint32 index, Palette* palette)
{
    // Follows palette links: a node with a length of 0 at byte 12 uses the palette whose index is
    // at its byte 6. Each index is checked against the palette count before its node is read, and
    // steps > max_link_steps allows one more step than sprite links.
    for (int steps = 0;; ++steps) {
        if (steps > max_link_steps)
            return broken(QCoreApplication::translate("Portrait", "the links of palette %1 run in a circle or too far")
                              .arg(index));
        if (index >= m_palettes) {
            return broken(
                QCoreApplication::translate("Portrait", "sprite %1 uses palette number %2, which does not exist")
                    .arg(sprite_text(sprite))
                    .arg(index));
        }
        QByteArray node;
        if (!read_bytes(m_palette_table + qint64(index) * v2_palette_node_size, v2_palette_node_size, &node,
                        QCoreApplication::translate("Portrait", "the palette table")))
            return false;
        const qint64 length = u32(node, 12);
        if (length == 0) {
            index = u16(node, 6);
            continue;
        }
        // The colour count is the smallest of the node's count at byte 4, a quarter of its data
        // length and 256, since each colour takes 4 bytes and the fourth is ignored. Example: a
        // count of 16 with a length of 1024 gives 16.
        const qint64 colours = qMin(qMin(qint64(u16(node, 4)), length / 4), qint64(256));
        QByteArray rgbx;
        if (!read_bytes(m_literal + u32(node, 8), colours * 4, &rgbx,
                        QCoreApplication::translate("Portrait", "palette %1").arg(index)))
            return false;
        // With fewer than 256 colours, paletted_image makes the missing indices black.
        palette->resize(int(colours));
        for (int i = 0; i < colours; ++i)
            (*palette)[i] = qRgb(uchar(rgbx.at(4 * i)), uchar(rgbx.at(4 * i + 1)), uchar(rgbx.at(4 * i + 2)));
        return true;
    }
}

bool PortraitReader::decode_png(SpriteNumber sprite, qint64 at, const QByteArray& data, int format,
                                quint32 palette_index, QImage* image)
{
    static const uchar signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The PNG starts after the same 4-byte prefix as the other formats.
    const auto* png = reinterpret_cast<const uchar*>(data.constData()) + 4;
    const qint64 png_size = data.size() - 4;
    // The picture's size is checked before a decoder sees it: the PNG header may claim any size.
    if (png_size < 24 || std::memcmp(png, signature, sizeof signature) != 0 || std::memcmp(png + 12, "IHDR", 4) != 0)
        return broken(QCoreApplication::translate("Portrait", "the picture of sprite %1 at byte %2 is no PNG picture")
                          .arg(sprite_text(sprite))
                          .arg(at));
    if (!check_size(sprite, big_endian_u32(png + 16), big_endian_u32(png + 20)))
        return false;
    QImage decoded;
    if (!decoded.loadFromData(png, int(png_size), "PNG"))
        return broken(
            QCoreApplication::translate("Portrait", "the PNG picture of sprite %1 at byte %2 cannot be decoded")
                .arg(sprite_text(sprite))
                .arg(at));
    // Only format 10 with an indexed result is recoloured; other PNGs keep their own colours and
    // alpha.
    if (format == 10 && decoded.colorCount() > 0) {
        // The colours come from the archive: the PNG's own palette is often wrong.
        decoded = decoded.convertToFormat(QImage::Format_Indexed8);
        Palette palette;
        if (!read_v2_palette(sprite, palette_index, &palette))
            return false;
        const int width = decoded.width();
        const int height = decoded.height();
        std::vector<uchar> indices(size_t(width) * size_t(height));
        // Copies each row without its scan-line padding into a tight width by height buffer, as
        // paletted_image expects.
        for (int y = 0; y < height; ++y)
            std::memcpy(indices.data() + qint64(y) * width, decoded.constScanLine(y), size_t(width));
        return make_image(sprite, indices.data(), width, height, palette, image);
    }
    *image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image->isNull()) {
        reason = QCoreApplication::translate("Portrait", "There is not enough memory for the portrait (sprite %1).")
                     .arg(sprite_text(sprite));
        return false;
    }
    return true;
}

} // namespace

bool MemoryArchive::read_at(qint64 offset, qint64 length, char* buffer, QString*)
{
    // The reader checks each range against size() before calling this.
    std::memcpy(buffer, m_bytes.constData() + offset, size_t(length));
    return true;
}

bool FileArchive::open(const QString& path, QString* error)
{
    return m_file.open(path, error);
}

bool FileArchive::read_at(qint64 offset, qint64 length, char* buffer, QString* error)
{
    if (!m_file.seek(offset, error))
        return false;
    const qint64 got = m_file.read(buffer, length, error);
    if (got < 0)
        return false;
    // A short read is an error, so the reader never works with a partly filled buffer.
    if (got < length) {
        // The file shrank since it was opened.
        if (error)
            *error = QCoreApplication::translate("Portrait", "the file ends early");
        return false;
    }
    return true;
}

Portrait read_archive_portrait(ArchiveSource& archive, const PortraitRequest& request)
{
    const bool large = request.kind == PortraitKind::large;
    // The preferred sprite comes first: a large request wants request.large and then
    // request.small, a small one the reverse.
    const SpriteNumber wanted[2] = {large ? request.large : request.small, large ? request.small : request.large};
    Portrait portrait;
    try {
        PortraitReader reader(archive, wanted, 2);
        int which = -1;
        if (!reader.read(&portrait.image, &which)) {
            // The image is reset to null on failure, so a picture made before a later step failed
            // is not returned.
            portrait.image = QImage();
            portrait.reason = reader.reason;
            // An empty reason means nothing wanted was in the archive, so both sprite numbers are
            // named.
            if (portrait.reason.isEmpty()) {
                //: %1 and %2 are sprite numbers, each a group and an item, for example 9000,1
                portrait.reason =
                    QCoreApplication::translate("Portrait", "The sprite file has no portrait (sprite %1 or %2).")
                        .arg(sprite_text(wanted[0]), sprite_text(wanted[1]));
            }
            return portrait;
        }
        portrait.sprite = wanted[which];
        // A small request answered with the large sprite is marked scaled and shrunk to small_size
        // when larger, keeping its aspect ratio. Example: a 120x140 sprite in a 48x48 box becomes
        // 41x48.
        if (!large && which == 1) {
            portrait.scaled = true;
            const QSize box = request.small_size;
            if (box.isValid() && !box.isEmpty() &&
                (portrait.image.width() > box.width() || portrait.image.height() > box.height()))
                portrait.image = portrait.image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    } catch (const std::bad_alloc&) {
        // An allocation failure anywhere in reading drops whatever was made and gives a memory
        // reason instead of throwing.
        portrait = Portrait();
        portrait.reason = QCoreApplication::translate("Portrait", "There is not enough memory for the portrait.");
    }
    return portrait;
}
