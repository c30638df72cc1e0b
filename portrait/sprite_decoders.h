#pragma once

#include <QtGlobal>

// The run-length and dictionary codings of the sprite archive's pictures. Each decoder fills exactly `count`
// colour indices into `out` from the `size` bytes at `in`, never reading past `in + size` nor writing past
// `out + count`; a run or copy that would go past the end of the picture is cut there. Input left over after the
// picture is full is ignored.

enum class DecodeError {
    none,
    // The input ends before the picture is full.
    ends_early,
    // An LZ5 copy reaches back before the first pixel.
    copy_before_start,
};

// The PCX coding of version 1: a byte of 0xC0 or more repeats the byte after it (its low 6 bits) times.
DecodeError decode_pcx_rle(const uchar* in, qint64 size, uchar* out, qint64 count);

// RLE8: a byte of 0x40 to 0x7F repeats the byte after it (its low 6 bits) times.
DecodeError decode_rle8(const uchar* in, qint64 size, uchar* out, qint64 count);

// RLE5: packets of a run byte, a byte that flags a colour byte and counts the data bytes, the colour byte if
// flagged, and data bytes of a 5-bit colour and a 3-bit run.
DecodeError decode_rle5(const uchar* in, qint64 size, uchar* out, qint64 count);

// LZ5: runs of 5-bit colours and copies of earlier output, eight packets to a control byte.
DecodeError decode_lz5(const uchar* in, qint64 size, uchar* out, qint64 count);
