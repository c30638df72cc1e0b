#pragma once

// Writes sprite archives of both versions in memory, sprite by sprite, in every coding the reader knows: the
// portrait reader's tests check what it reads against these pictures, and the window's tests give characters
// portraits with them.

#include "portrait/sprite_archive.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPair>
#include <QVector>

#include <algorithm>

namespace sprite_archive_writer {

// A sprite as the test archives hold it: its picture as colour indices, coded as `format` says.
struct Sprite
{
    SpriteNumber number;
    int width = 0;
    int height = 0;
    QByteArray pixels;
    // Version 2: 0 raw, 2 RLE8, 3 RLE5, 4 LZ5, 10-12 PNG.
    int format = 0;
    // The index of the sprite whose data this one uses, or -1.
    int link = -1;
    // Version 1: the palette at the end of its PCX data, and whether the sprite uses the one before instead.
    QVector<QRgb> colours;
    bool same_palette = false;
    // Version 2.
    int palette = 0;
    bool translated = false;
    bool raw_without_size = false;
};

struct ArchivePalette
{
    QVector<QRgb> colours;
    int link = -1;
};

inline void put16(QByteArray& bytes, int at, int value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

inline void put32(QByteArray& bytes, int at, qint64 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

inline QByteArray le32(qint64 value)
{
    QByteArray bytes(4, '\0');
    put32(bytes, 0, value);
    return bytes;
}

// A palette of 256 distinct colours, different for each `seed`.
inline QVector<QRgb> test_colours(int seed)
{
    QVector<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours.append(qRgb((i * 7 + seed * 40) & 0xFF, (i * 13 + 5) & 0xFF, (255 - i + seed) & 0xFF));
    return colours;
}

// A picture whose colours (below 32, as RLE5 and LZ5 need) mix runs, single pixels, repeated rows and colour 0.
inline QByteArray test_pixels(int width, int height)
{
    QByteArray pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (y % 3 == 2)
                pixels += pixels.at((y - 1) * width + x);
            else if (x < width / 3)
                pixels += char(y % 2 ? 0 : 5);
            else
                pixels += char((x * 3 + y) % 31 + 1);
        }
    }
    return pixels;
}

inline Sprite make_sprite(SpriteNumber number, int width, int height, int format = 0)
{
    Sprite sprite;
    sprite.number = number;
    sprite.width = width;
    sprite.height = height;
    sprite.pixels = test_pixels(width, height);
    sprite.format = format;
    sprite.colours = test_colours(number.item + 1);
    return sprite;
}

// Runs of equal bytes, at most `longest` long, as (value, length) pairs.
inline QVector<QPair<uchar, int>> runs(const QByteArray& bytes, int longest)
{
    QVector<QPair<uchar, int>> result;
    for (int at = 0; at < bytes.size();) {
        int n = 1;
        while (at + n < bytes.size() && bytes.at(at + n) == bytes.at(at) && n < longest)
            ++n;
        result.append({uchar(bytes.at(at)), n});
        at += n;
    }
    return result;
}

inline QByteArray encode_pcx(const QByteArray& lines)
{
    QByteArray coded;
    for (const auto& run : runs(lines, 63)) {
        if (run.second > 1 || run.first >= 0xC0)
            coded += char(0xC0 | run.second);
        coded += char(run.first);
    }
    return coded;
}

inline QByteArray encode_rle8(const QByteArray& pixels)
{
    QByteArray coded;
    for (const auto& run : runs(pixels, 63)) {
        if (run.second > 1 || (run.first & 0xC0) == 0x40)
            coded += char(0x40 | run.second);
        coded += char(run.first);
    }
    return coded;
}

// Each packet: one run as its colour run, then up to 127 runs of at most 8 as data bytes.
inline QByteArray encode_rle5(const QByteArray& pixels)
{
    const auto all = runs(pixels, 8);
    QByteArray coded;
    for (int i = 0; i < all.size();) {
        const auto first = all.at(i++);
        const int data = std::min(127, int(all.size()) - i);
        coded += char(first.second - 1);
        coded += char((first.first ? 0x80 : 0) | data);
        if (first.first)
            coded += char(first.first);
        for (int k = 0; k < data; ++k, ++i)
            coded += char((all.at(i).second - 1) << 5 | all.at(i).first);
    }
    return coded;
}

// Greedy LZ5: the longest earlier match as a short or long copy, else a run; every fourth short copy of a group
// takes its distance from the top bits of the group's copies, which are set once it is known.
inline QByteArray encode_lz5(const QByteArray& pixels)
{
    QByteArray coded;
    int control_at = -1;
    int packets = 8;
    QVector<int> group;
    for (int p = 0; p < pixels.size();) {
        if (packets == 8) {
            control_at = coded.size();
            coded += '\0';
            packets = 0;
        }
        int best_length = 0;
        int best_distance = 0;
        for (int distance = 1; distance <= std::min(p, 1024); ++distance) {
            int n = 0;
            while (p + n < pixels.size() && n < 258 && pixels.at(p + n) == pixels.at(p + n - distance))
                ++n;
            if (n > best_length) {
                best_length = n;
                best_distance = distance;
            }
        }
        const bool short_copy = best_length >= 2 && best_distance <= 256;
        if (best_length >= 3 && (best_distance > 256 || best_length > 64)) {
            coded[control_at] = char(coded.at(control_at) | (1 << packets));
            coded += char(((best_distance - 1) >> 8) << 6);
            coded += char((best_distance - 1) & 0xFF);
            coded += char(best_length - 3);
            p += best_length;
        } else if (short_copy) {
            const int length = std::min(best_length, 64);
            coded[control_at] = char(coded.at(control_at) | (1 << packets));
            if (group.size() == 3) {
                const int saved = best_distance - 1;
                for (int k = 0; k < 3; ++k)
                    coded[group.at(k)] = char(coded.at(group.at(k)) | (((saved >> (6 - 2 * k)) & 3) << 6));
                coded += char((length - 1) | ((saved & 3) << 6));
                group.clear();
            } else {
                group.append(coded.size());
                coded += char(length - 1);
                coded += char(best_distance - 1);
            }
            p += length;
        } else {
            const uchar colour = uchar(pixels.at(p));
            int n = 1;
            while (p + n < pixels.size() && uchar(pixels.at(p + n)) == colour && n < 263)
                ++n;
            if (n < 8) {
                coded += char(n << 5 | colour);
            } else {
                coded += char(colour);
                coded += char(n - 8);
            }
            p += n;
        }
        ++packets;
    }
    return coded;
}

inline QByteArray png_bytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The sprite's data as version 2 stores it.
inline QByteArray v2_data(const Sprite& sprite, const QVector<QRgb>& colours)
{
    // The claimed size is wrong on purpose, as in many real LZ5 sprites.
    const QByteArray claim = le32(sprite.pixels.size() * 8);
    switch (sprite.format) {
    case 0:
        return sprite.raw_without_size ? sprite.pixels : claim + sprite.pixels;
    case 2:
        return claim + encode_rle8(sprite.pixels);
    case 3:
        return claim + encode_rle5(sprite.pixels);
    case 4:
        return claim + encode_lz5(sprite.pixels);
    default:
        break;
    }
    QImage image;
    if (sprite.format == 10) {
        image = QImage(sprite.width, sprite.height, QImage::Format_Indexed8);
        // A palette of its own, which the reader must not use.
        image.setColorTable(test_colours(50));
        for (int y = 0; y < sprite.height; ++y)
            std::copy_n(sprite.pixels.constData() + y * sprite.width, sprite.width, image.scanLine(y));
    } else {
        image = QImage(sprite.width, sprite.height, sprite.format == 11 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        for (int y = 0; y < sprite.height; ++y) {
            for (int x = 0; x < sprite.width; ++x) {
                const uchar index = uchar(sprite.pixels.at(y * sprite.width + x));
                image.setPixel(x, y, sprite.format == 12 && index == 0 ? qRgba(0, 0, 0, 0) : colours.at(index));
            }
        }
    }
    return claim + png_bytes(image);
}

inline QByteArray header(int major, int minor, int x)
{
    QByteArray bytes(512, '\0');
    bytes.replace(0, 12, QByteArray("TESTARCHIVE\0", 12));
    bytes[12] = 0;
    bytes[13] = char(x);
    bytes[14] = char(minor);
    bytes[15] = char(major);
    return bytes;
}

// `padding` zero bytes follow each sprite's picture, to make a large archive.
inline QByteArray write_v1(const QVector<Sprite>& sprites, int padding = 0)
{
    QByteArray bytes = header(1, 0, 1);
    put32(bytes, 16, 1);
    put32(bytes, 20, sprites.size());
    put32(bytes, 24, sprites.isEmpty() ? 0 : bytes.size());
    put32(bytes, 28, 32);
    for (int i = 0; i < sprites.size(); ++i) {
        const Sprite& sprite = sprites.at(i);
        QByteArray data;
        if (sprite.link < 0) {
            // Lines of an even number of bytes, as PCX writers make them.
            const int line_bytes = sprite.width + sprite.width % 2;
            QByteArray lines;
            for (int y = 0; y < sprite.height; ++y)
                lines +=
                    sprite.pixels.mid(y * sprite.width, sprite.width) + QByteArray(line_bytes - sprite.width, '\x1F');
            QByteArray pcx(128, '\0');
            pcx[0] = 0x0A;
            pcx[1] = 5;
            pcx[2] = 1;
            pcx[3] = 8;
            put16(pcx, 4, 10);
            put16(pcx, 6, 20);
            put16(pcx, 8, 10 + sprite.width - 1);
            put16(pcx, 10, 20 + sprite.height - 1);
            pcx[65] = 1;
            put16(pcx, 66, line_bytes);
            data = pcx + encode_pcx(lines) + '\x0C';
            for (QRgb colour : sprite.colours)
                data += QByteArray() + char(qRed(colour)) + char(qGreen(colour)) + char(qBlue(colour));
        }
        const int node_at = bytes.size();
        QByteArray node(32, '\0');
        put32(node, 4, data.size());
        put16(node, 12, sprite.number.group);
        put16(node, 14, sprite.number.item);
        put16(node, 16, std::max(sprite.link, 0));
        node[18] = char(sprite.same_palette);
        bytes += node + data + QByteArray(padding, '\0');
        if (i + 1 < sprites.size())
            put32(bytes, node_at, bytes.size());
    }
    return bytes;
}

// `gap` zero bytes lie between the tables and the data blocks, to make a large archive.
inline QByteArray write_v2(const QVector<Sprite>& sprites, const QVector<ArchivePalette>& palettes, int x = 1,
                           int gap = 0)
{
    QByteArray literal;
    QByteArray translated;
    QByteArray table;
    QByteArray palette_table;
    for (const ArchivePalette& palette : palettes) {
        QByteArray node(16, '\0');
        put16(node, 4, palette.colours.size());
        put16(node, 6, std::max(palette.link, 0));
        put32(node, 8, literal.size());
        if (palette.link < 0) {
            for (QRgb colour : palette.colours)
                literal += QByteArray() + char(qRed(colour)) + char(qGreen(colour)) + char(qBlue(colour)) + '\0';
            put32(node, 12, palette.colours.size() * 4);
        }
        palette_table += node;
    }
    for (const Sprite& sprite : sprites) {
        QByteArray node(28, '\0');
        put16(node, 0, sprite.number.group);
        put16(node, 2, sprite.number.item);
        put16(node, 4, sprite.width);
        put16(node, 6, sprite.height);
        put16(node, 12, std::max(sprite.link, 0));
        node[14] = char(sprite.format);
        node[15] = 8;
        put16(node, 24, sprite.palette);
        if (sprite.link < 0) {
            QVector<QRgb> colours = palettes.value(sprite.palette).colours;
            const QByteArray data = v2_data(sprite, colours);
            QByteArray& block = sprite.translated ? translated : literal;
            put32(node, 16, block.size());
            put32(node, 20, data.size());
            block += data;
        }
        put16(node, 26, sprite.translated ? 1 : 0);
        table += node;
    }
    QByteArray bytes = header(2, 0, x);
    const int table_at = bytes.size();
    const int palettes_at = table_at + table.size();
    const int literal_at = palettes_at + palette_table.size() + gap;
    const int translated_at = literal_at + literal.size();
    put32(bytes, 36, table_at);
    put32(bytes, 40, sprites.size());
    put32(bytes, 44, palettes_at);
    put32(bytes, 48, palettes.size());
    put32(bytes, 52, literal_at);
    put32(bytes, 56, literal.size());
    put32(bytes, 60, translated_at);
    put32(bytes, 64, translated.size());
    return bytes + table + palette_table + QByteArray(gap, '\0') + literal + translated;
}

// The picture a sprite must read back as: colour 0 transparent except in a PNG without alpha.
inline QImage expected_image(const Sprite& sprite, const QVector<QRgb>& colours)
{
    QImage image(sprite.width, sprite.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            const uchar index = uchar(sprite.pixels.at(y * sprite.width + x));
            image.setPixel(x, y, index == 0 && sprite.format != 11 ? qRgba(0, 0, 0, 0) : colours.at(index));
        }
    }
    return image;
}

} // namespace sprite_archive_writer
