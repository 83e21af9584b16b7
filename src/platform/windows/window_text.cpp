#include "platform/windows/internal/window_text.h"

#include "platform/base/text_encoding.h"

#include <algorithm>
#include <cstring>

QString WidgetTextFromAnsi(const std::string& text)
{
    return QString::fromStdString(Utf8FromAnsi(text));
}

std::string AnsiFromWidgetText(const QString& text)
{
    return AnsiFromUtf8(text.toStdString());
}

QString WidgetTextWithoutMnemonics(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                plain += '&', ++i;
            continue;
        }
        plain += text[i];
    }
    return WidgetTextFromAnsi(plain);
}

LRESULT CopyTextToBuffer(const std::string& text, WPARAM size, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    size_t count = std::min<size_t>(text.size(), (size_t)size - 1);
    std::memcpy(out, text.data(), count);
    out[count] = 0;
    return (LRESULT)count;
}
