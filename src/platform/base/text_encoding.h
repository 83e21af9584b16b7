// Conversion between the program's Windows-1252 text and UTF-8, for the
// platform's boundaries: file-system paths and the toolkit's strings.
#pragma once

#include <string>
#include <string_view>

// Every byte has a meaning; the five bytes Windows-1252 leaves undefined
// map to the C1 control characters of the same value.
std::string Utf8FromAnsi(std::string_view ansi);

// Characters Windows-1252 cannot hold become '?'; malformed UTF-8 bytes are
// taken as Windows-1252 bytes themselves, so nothing is dropped.
std::string AnsiFromUtf8(std::string_view utf8);

// The Unicode code point of one Windows-1252 byte, and back (-1 when the
// code point has no Windows-1252 byte).
char32_t UnicodeFromAnsiByte(unsigned char c);
int AnsiByteFromUnicode(char32_t u);
