/*
 * Converts text between Windows-1252 bytes and UTF-8, with Unicode code points as the step in
 * between. Towards UTF-8, a byte is mapped to its code point and then encoded. Towards
 * Windows-1252, a sequence is decoded and validated, then looked up backwards in the same table,
 * so the two directions agree. Neither direction reports an error: bad input is replaced or copied
 * through.
 */
#include "platform/base/text_encoding.h"

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest equal their byte value.
constexpr char32_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The lead byte takes the top bits and the following bytes six bits each: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t u)
{
    if (u < 0x80) {
        out += (char)u;
    } else if (u < 0x800) {
        out += (char)(0xC0 | (u >> 6));
        out += (char)(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += (char)(0xE0 | (u >> 12));
        out += (char)(0x80 | ((u >> 6) & 0x3F));
        out += (char)(0x80 | (u & 0x3F));
    } else {
        out += (char)(0xF0 | (u >> 18));
        out += (char)(0x80 | ((u >> 12) & 0x3F));
        out += (char)(0x80 | ((u >> 6) & 0x3F));
        out += (char)(0x80 | (u & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when malformed.
int DecodeUtf8(std::string_view text, size_t i, char32_t& u)
{
    unsigned char c = (unsigned char)text[i];
    int length;
    if (c < 0x80) {
        u = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        length = 2;
        u = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        u = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        u = c & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        unsigned char d = (unsigned char)text[i + k];
        if ((d & 0xC0) != 0x80)
            return 0;
        u = (u << 6) | (d & 0x3F);
    }
    // The smallest code point that needs each length. C1 81 would decode to 0x41, below 0x80, so
    // such overlong forms are refused, as are surrogates.
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (u < kMinimum[length] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

char32_t UnicodeFromAnsiByte(unsigned char c)
{
    return (c >= 0x80 && c < 0xA0) ? kHighTable[c - 0x80] : (char32_t)c;
}

int AnsiByteFromUnicode(char32_t u)
{
    // 0x80 to 0x9F must go through the table: 0x81 is found there as itself, while 0x80 is not,
    // because that byte stands for 0x20AC.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return (int)u;
    for (int k = 0; k < 32; ++k) {
        if (kHighTable[k] == u)
            return 0x80 + k;
    }
    return -1;
}

std::string Utf8FromAnsi(std::string_view ansi)
{
    std::string out;
    out.reserve(ansi.size());
    for (unsigned char c : ansi)
        AppendUtf8(out, UnicodeFromAnsiByte(c));
    return out;
}

std::string AnsiFromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t u;
        int length = DecodeUtf8(utf8, i, u);
        if (length == 0) {
            // Advancing by one byte lets decoding pick up again at a valid sequence right after
            // the bad byte.
            out += utf8[i];
            ++i;
            continue;
        }
        int byte = AnsiByteFromUnicode(u);
        out += byte < 0 ? '?' : (char)byte;
        i += length;
    }
    return out;
}
