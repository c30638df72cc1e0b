#pragma once

// Deliberately plain decoders that the fuzz targets hold the real ones against. They favour being obviously
// right over being fast: UTF-8 follows the table of well-formed byte sequences of the Unicode standard line by
// line, and the Shift_JIS pairs come from glibc's converter, which agrees with JIS X 0208 once its two
// single-byte substitutions (0x5C yen sign, 0x7E overline) are mapped back to ASCII.

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <iconv.h>

namespace reference {

// How a run of bytes ends: whole; cut inside a sequence that more bytes could still complete; or holding a
// sequence that no continuation can make valid.
enum class Scan { Ok, Truncated, Invalid };

struct Decoded
{
    Scan scan = Scan::Ok;
    QString text;
    // The bytes of the whole characters before the point where decoding stopped: all of them when the run is
    // whole, up to the start of the cut character when it is truncated.
    size_t consumed = 0;
};

inline void append_code_point(QString& text, char32_t cp)
{
    if (cp >= 0x10000) {
        text.append(QChar(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10))));
        text.append(QChar(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))));
    } else {
        text.append(QChar(static_cast<char16_t>(cp)));
    }
}

// `keep_text` false only checks the bytes, which is all that the block rule needs of a whole prefix.
inline Decoded utf8(const uint8_t* data, size_t size, bool keep_text = true)
{
    struct Form
    {
        uint8_t lead_lo, lead_hi, second_lo, second_hi;
        int length;
    };
    // Table 3-7 of the Unicode standard; every byte after the second is 80..BF.
    static const Form forms[] = {
        {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
        {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
        {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
    };
    Decoded out;
    if (keep_text)
        out.text.reserve(static_cast<int>(size));
    size_t i = 0;
    while (i < size) {
        const uint8_t lead = data[i];
        if (lead < 0x80) {
            if (keep_text)
                out.text.append(QChar(static_cast<char16_t>(lead)));
            ++i;
            continue;
        }
        const Form* form = nullptr;
        for (const Form& f : forms) {
            if (lead >= f.lead_lo && lead <= f.lead_hi)
                form = &f;
        }
        out.consumed = i;
        if (!form) {
            out.scan = Scan::Invalid;
            return out;
        }
        char32_t cp = lead & (form->length == 2 ? 0x1F : form->length == 3 ? 0x0F : 0x07);
        for (int k = 1; k < form->length; ++k) {
            if (i + k >= size) {
                out.scan = Scan::Truncated;
                return out;
            }
            const uint8_t b = data[i + k];
            const uint8_t lo = k == 1 ? form->second_lo : 0x80;
            const uint8_t hi = k == 1 ? form->second_hi : 0xBF;
            if (b < lo || b > hi) {
                out.scan = Scan::Invalid;
                return out;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (keep_text)
            append_code_point(out.text, cp);
        i += form->length;
    }
    out.consumed = size;
    return out;
}

class ShiftJis
{
public:
    ShiftJis()
    {
        m_pairs.fill(0);
        iconv_t cd = iconv_open("UTF-32LE", "SHIFT_JIS");
        if (cd == reinterpret_cast<iconv_t>(-1))
            __builtin_trap();
        for (int lead = 0x80; lead < 0x100; ++lead) {
            for (int trail = 0; trail < 0x100; ++trail) {
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char32_t out[4] = {};
                char* in_ptr = in;
                size_t in_left = 2;
                char* out_ptr = reinterpret_cast<char*>(out);
                size_t out_left = sizeof(out);
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                const size_t r = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
                // Only a pair that makes exactly one character is a double-byte character; a lead byte that
                // glibc reads as a single character followed by an ASCII byte is no pair.
                if (r != static_cast<size_t>(-1) && in_left == 0 && sizeof(out) - out_left == 4 && out[0] >= 0x80 &&
                    !(lead >= 0xA1 && lead <= 0xDF)) {
                    m_pairs[lead << 8 | trail] = static_cast<char16_t>(out[0]);
                    m_lead_completable[lead] = true;
                }
            }
        }
        iconv_close(cd);
    }

    Decoded decode(const uint8_t* data, size_t size, bool keep_text = true) const
    {
        Decoded out;
        if (keep_text)
            out.text.reserve(static_cast<int>(size));
        size_t i = 0;
        while (i < size) {
            const uint8_t b = data[i];
            if (b < 0x80) {
                if (keep_text)
                    out.text.append(QChar(static_cast<char16_t>(b)));
                ++i;
            } else if (b >= 0xA1 && b <= 0xDF) {
                if (keep_text)
                    out.text.append(QChar(static_cast<char16_t>(0xFF61 + (b - 0xA1))));
                ++i;
            } else if (i + 1 == size) {
                out.scan = m_lead_completable[b] ? Scan::Truncated : Scan::Invalid;
                out.consumed = i;
                return out;
            } else {
                const char16_t c = m_pairs[b << 8 | data[i + 1]];
                if (!c) {
                    out.scan = Scan::Invalid;
                    out.consumed = i;
                    return out;
                }
                if (keep_text)
                    out.text.append(QChar(c));
                i += 2;
            }
        }
        out.consumed = size;
        return out;
    }

private:
    std::array<char16_t, 0x10000> m_pairs;
    std::array<bool, 0x100> m_lead_completable{};
};

inline QString latin1(const uint8_t* data, size_t size)
{
    QString text;
    for (size_t i = 0; i < size; ++i)
        text.append(QChar(static_cast<char16_t>(data[i])));
    return text;
}

inline QString lf_line_ends(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\r')) {
            out.append(QLatin1Char('\n'));
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out.append(text.at(i));
        }
    }
    return out;
}

} // namespace reference
