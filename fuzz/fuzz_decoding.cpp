// The decoding fallback on arbitrary bytes: it must never crash or hang, each strict decoder must accept exactly
// what the reference accepts and decode it alike, the fallback must return the first acceptance with LF line ends,
// and each encoder must give back the bytes its decoder took, every LF as CR LF.

#include "reference_decoding.h"
#include "scan/text_decoding.h"
#include "scan/text_encoding.h"

#include <QByteArray>

#include <cstdio>

namespace {

[[noreturn]] void fail(const char* what, const QByteArray& bytes)
{
    std::fprintf(stderr, "decoding mismatch: %s on %s\n", what, bytes.toHex(' ').constData());
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const reference::ShiftJis shift_jis;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));

    const reference::Decoded utf8 = reference::utf8(data, size);
    const std::optional<QString> utf8_actual = decode_utf8(bytes);
    if (utf8_actual.has_value() != (utf8.scan == reference::Scan::Ok))
        fail("UTF-8 acceptance", bytes);
    if (utf8_actual && *utf8_actual != utf8.text)
        fail("UTF-8 text", bytes);

    const reference::Decoded sjis = shift_jis.decode(data, size);
    const std::optional<QString> sjis_actual = decode_shift_jis(bytes);
    if (sjis_actual.has_value() != (sjis.scan == reference::Scan::Ok))
        fail("Shift_JIS acceptance", bytes);
    if (sjis_actual && *sjis_actual != sjis.text)
        fail("Shift_JIS text", bytes);

    if (decode_latin1(bytes) != reference::latin1(data, size))
        fail("Latin-1 text", bytes);

    QByteArray written = bytes;
    written.replace("\n", "\r\n");
    if (utf8_actual && encode_crlf_utf8(*utf8_actual) != written)
        fail("UTF-8 round trip", bytes);
    if (sjis_actual && encode_crlf_shift_jis(*sjis_actual) != std::optional<QByteArray>(written))
        fail("Shift_JIS round trip", bytes);
    if (encode_crlf_latin1(decode_latin1(bytes)) != std::optional<QByteArray>(written))
        fail("Latin-1 round trip", bytes);

    const QString first = utf8.scan == reference::Scan::Ok   ? utf8.text
                          : sjis.scan == reference::Scan::Ok ? sjis.text
                                                             : reference::latin1(data, size);
    if (decode_with_fallback(bytes) != reference::lf_line_ends(first))
        fail("fallback", bytes);
    return 0;
}
