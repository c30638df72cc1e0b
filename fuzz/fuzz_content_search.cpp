// The list search's byte search against the search in the decoded text, on arbitrary files and search texts: both
// must always give the same answer.
//
// The first byte chooses the search text: its low four bits are its length; with 0x10 it is cut from the file's
// own bytes at the offset the second byte gives (and decoded as a file would be), so that it is often found,
// otherwise it is the UTF-8 of the bytes that follow; with 0x20 it is upper-cased before it is lowercased again.

#include "lists/search_match.h"
#include "scan/text_decoding.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int flags = data[0];
    const int length = flags & 0x0F;
    const int offset = data[1];
    QString needle;
    QByteArray file;
    if (flags & 0x10) {
        file = QByteArray(reinterpret_cast<const char*>(data + 2), int(size - 2));
        if (!file.isEmpty())
            needle = decode_with_fallback(file.mid(offset % file.size(), length));
    } else {
        const int taken = std::min<int>(length, int(size - 2));
        needle = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), taken);
        file = QByteArray(reinterpret_cast<const char*>(data + 2 + taken), int(size - 2 - taken));
    }
    if (flags & 0x20)
        needle = needle.toUpper();

    const ContentSearch search(lower_for_match(needle));
    const bool decoded = search.in_decoded_text(file);
    QByteArray worked_on = file;
    if (search.in_bytes(worked_on.data(), worked_on.size()) != decoded) {
        std::fprintf(stderr, "the byte search answered %s, the decoded text %s, for \"%s\" in %s\n",
                     decoded ? "no" : "yes", decoded ? "yes" : "no", needle.toUtf8().constData(),
                     file.toHex(' ').constData());
        __builtin_trap();
    }
    return 0;
}
