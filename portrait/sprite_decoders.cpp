/*
 * Decodes the four picture codings into colour indices. Each decoder walks its input with `at` and
 * its output with `filled`, and checks that input remains before taking each byte, so short input
 * returns ends_early instead of reading past `in + size`. Every run goes through put_run, which
 * cuts it at `count`. LZ5 alone carries state from packet to packet: the top bits of short copies,
 * gathered four at a time.
 */
#include "portrait/sprite_decoders.h"

#include <cstring>

namespace {

// Puts `value` `times` times at `out[*filled]`, cut at `count`.
inline void put_run(uchar* out, qint64 count, qint64* filled, uchar value, qint64 times)
{
    // Callers loop only while filled < count, so n is never negative; a zero run, such as PCX's
    // 0xC0, writes nothing.
    const qint64 n = qMin(times, count - *filled);
    std::memset(out + *filled, value, size_t(n));
    *filled += n;
}

} // namespace

DecodeError decode_pcx_rle(const uchar* in, qint64 size, uchar* out, qint64 count)
{
    qint64 filled = 0;
    qint64 at = 0;
    while (filled < count) {
        if (at >= size)
            return DecodeError::ends_early;
        const uchar b = in[at++];
        // Example: 0xC5 0x07 writes five 7s; any byte below 0xC0 is a literal.
        if ((b & 0xC0) == 0xC0) {
            if (at >= size)
                return DecodeError::ends_early;
            put_run(out, count, &filled, in[at++], b & 0x3F);
        } else {
            out[filled++] = b;
        }
    }
    return DecodeError::none;
}

DecodeError decode_rle8(const uchar* in, qint64 size, uchar* out, qint64 count)
{
    qint64 filled = 0;
    qint64 at = 0;
    while (filled < count) {
        if (at >= size)
            return DecodeError::ends_early;
        const uchar b = in[at++];
        // Example: 0x43 0x10 writes three 0x10s; bytes of 0x80 and above are literals here.
        if ((b & 0xC0) == 0x40) {
            if (at >= size)
                return DecodeError::ends_early;
            put_run(out, count, &filled, in[at++], b & 0x3F);
        } else {
            out[filled++] = b;
        }
    }
    return DecodeError::none;
}

DecodeError decode_rle5(const uchar* in, qint64 size, uchar* out, qint64 count)
{
    qint64 filled = 0;
    qint64 at = 0;
    while (filled < count) {
        // The run byte and the header byte must both be present.
        if (size - at < 2)
            return DecodeError::ends_early;
        const int run = in[at++];
        const uchar header = in[at++];
        uchar colour = 0;
        if (header & 0x80) {
            if (at >= size)
                return DecodeError::ends_early;
            colour = in[at++];
        }
        // Example: run 2 and header 0x81 with colour 5 write three 5s, then read one data byte.
        put_run(out, count, &filled, colour, run + 1);
        for (int data = header & 0x7F; data > 0 && filled < count; --data) {
            if (at >= size)
                return DecodeError::ends_early;
            const uchar b = in[at++];
            // Example: 0x45 is colour 5 with run 2, so it writes three 5s.
            put_run(out, count, &filled, b & 0x1F, (b >> 5) + 1);
        }
    }
    return DecodeError::none;
}

DecodeError decode_lz5(const uchar* in, qint64 size, uchar* out, qint64 count)
{
    qint64 filled = 0;
    qint64 at = 0;
    int saved = 0;
    int short_copies = 0;
    while (filled < count) {
        if (at >= size)
            return DecodeError::ends_early;
        const uchar control = in[at++];
        // Bit 0 governs the first packet; a clear bit means a run of one colour.
        for (int bit = 0; bit < 8 && filled < count; ++bit) {
            if (at >= size)
                return DecodeError::ends_early;
            const uchar d = in[at++];
            if (!(control & (1 << bit))) {
                // Example: 0x62 gives three of colour 2; 0x02 takes its count from the next byte
                // plus 8.
                qint64 times = d >> 5;
                if (times == 0) {
                    if (at >= size)
                        return DecodeError::ends_early;
                    times = qint64(in[at++]) + 8;
                }
                put_run(out, count, &filled, d & 0x1F, times);
                continue;
            }
            qint64 distance;
            qint64 length;
            // A long copy's distance is d's top two bits above the next byte: 0x40 then 0x10 gives
            // 0x110 + 1 = 273.
            if ((d & 0x3F) == 0) {
                if (size - at < 2)
                    return DecodeError::ends_early;
                distance = ((qint64(d) << 2) | in[at]) + 1;
                length = qint64(in[at + 1]) + 3;
                at += 2;
            } else {
                length = (d & 0x3F) + 1;
                // The top two bits of four short copies in a row make up the fourth one's distance.
                saved |= (d & 0xC0) >> (2 * short_copies);
                if (++short_copies == 4) {
                    distance = saved + 1;
                    saved = 0;
                    short_copies = 0;
                } else {
                    if (at >= size)
                        return DecodeError::ends_early;
                    distance = qint64(in[at++]) + 1;
                }
            }
            // This keeps `filled - distance` at zero or above for the copy loop.
            if (distance > filled)
                return DecodeError::copy_before_start;
            // Byte by byte: a copy may overlap what it writes, repeating a short pattern.
            const qint64 end = qMin(filled + length, count);
            for (; filled < end; ++filled)
                out[filled] = out[filled - distance];
        }
    }
    return DecodeError::none;
}
