// Binary data in the settings file: hexadecimal digits, 40 bytes to a line,
// stored as a multi-line text.
#include "foundation/settings_file.h"

#include "foundation/streams.h"

CStream* GetSettingBinary(const char* section, const char* key)
{
    CStream* stream = OpenStream(nullptr, 0x41, FALSE);
    if (!stream)
        return nullptr;
    CString text = GetSettingLines(section, key, "");
    const char* digits = text;
    int length = text.GetLength();
    auto digitValue = [](char c) { return c >= '0' && c <= '9' ? c - '0' : (int)(unsigned char)c - 55; };
    for (int p = 0; p + 1 < length; p += 2) {
        // The CR LF between two lines of 80 digits.
        if (p % 82 == 80)
            continue;
        int value = digitValue(digits[p]) * 16 + digitValue(digits[p + 1]);
        WriteByte(stream, (BYTE)value);
    }
    RewindStream(stream);
    return stream;
}

void WriteSettingBinary(const char* section, const char* key, CStream* stream)
{
    static const char kHex[] = "0123456789ABCDEF";
    CString text;
    if (stream) {
        RewindStream(stream);
        BYTE byte = 0;
        int count = 0;
        while (ReadByte(stream, &byte)) {
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
            if (++count % 40 == 0)
                text += "\r\n";
        }
    }
    WriteSettingLines(section, key, text);
}
