#!/usr/bin/env python3
"""Writes tests/data/shift_jis_pairs.txt: every two-byte Shift_JIS sequence that the C library's iconv
(glibc, encoding SHIFT_JIS) decodes to one character, as "LLTT UUUU" lines in byte order.

This listing is the reference the decoder test checks our generated table against, so it deliberately comes
from a different converter than tools/gen_shift_jis_table.py uses. glibc maps the single bytes 0x5C and 0x7E to
the yen sign and the overline; those are single bytes and do not appear here, and the script checks that no
pair maps to either of them.
"""
import ctypes
import ctypes.util
import os
import sys

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
libc.iconv_close.argtypes = [ctypes.c_void_p]

ICONV_FAILED = ctypes.c_size_t(-1).value


def decode(cd, data):
    """The UTF-32LE code points of `data`, or None when iconv rejects or leaves any of it."""
    libc.iconv(cd, None, None, None, None)
    inbuf = ctypes.create_string_buffer(data, len(data))
    outbuf = ctypes.create_string_buffer(64)
    inptr = ctypes.c_char_p(ctypes.addressof(inbuf))
    outptr = ctypes.c_char_p(ctypes.addressof(outbuf))
    inleft = ctypes.c_size_t(len(data))
    outleft = ctypes.c_size_t(64)
    if libc.iconv(cd, ctypes.byref(inptr), ctypes.byref(inleft), ctypes.byref(outptr),
                  ctypes.byref(outleft)) == ICONV_FAILED or inleft.value:
        return None
    out = outbuf.raw[:64 - outleft.value]
    return [int.from_bytes(out[i:i + 4], "little") for i in range(0, len(out), 4)]


def main():
    cd = libc.iconv_open(b"UTF-32LE", b"SHIFT_JIS")
    if cd == ctypes.c_void_p(-1).value or cd is None:
        sys.exit("iconv has no SHIFT_JIS")
    lines = []
    for lead in range(0x80, 0x100):
        for trail in range(0x100):
            chars = decode(cd, bytes([lead, trail]))
            if chars is None or len(chars) != 1:
                continue
            if chars[0] in (0xA5, 0x203E):
                sys.exit("pair %02X %02X maps to a single-byte glibc quirk" % (lead, trail))
            lines.append("%02X%02X %04X\n" % (lead, trail, chars[0]))
    libc.iconv_close(cd)
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "shift_jis_pairs.txt")
    with open(out, "w", newline="\n") as f:
        f.writelines(lines)
    print("%d pairs written to %s" % (len(lines), os.path.normpath(out)))


if __name__ == "__main__":
    main()
