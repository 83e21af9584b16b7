/*
 * Converts control text between the program's ANSI strings and Qt's QString, by way of UTF-8 in
 * both directions. Shown text first passes through DisplayFormOfPaths, which can change it, so
 * ShownItemText saves the original bytes and ItemProgramText prefers them when an item is read
 * back.
 */
#include "platform/windows/internal/window_text.h"

#include "platform/base/paths.h"
#include "platform/base/text_encoding.h"

#include <algorithm>
#include <cstring>

QString WidgetTextFromAnsi(const std::string& text)
{
    return QString::fromStdString(Utf8FromAnsi(text));
}

QString ShownTextFromAnsi(const std::string& text)
{
    return WidgetTextFromAnsi(DisplayFormOfPaths(text));
}

QString ShownItemText(const std::string& text, QVariant* programText)
{
    const QString shown = ShownTextFromAnsi(text);
    // Bytes are saved only when the display form differs; otherwise programText stays as it was.
    if (shown != WidgetTextFromAnsi(text))
        *programText = QByteArray(text.data(), (qsizetype)text.size());
    return shown;
}

std::string ItemProgramText(const QVariant& programText, const QString& shown)
{
    if (programText.isValid()) {
        const QByteArray bytes = programText.toByteArray();
        return std::string(bytes.constData(), (size_t)bytes.size());
    }
    return AnsiFromWidgetText(shown);
}

std::string AnsiFromWidgetText(const QString& text)
{
    return AnsiFromUtf8(text.toStdString());
}

QString WidgetTextWithoutMnemonics(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    // A doubled ampersand yields one, a single one is dropped: "&Save && E&xit" becomes "Save &
    // Exit".
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                plain += '&', ++i;
            continue;
        }
        plain += text[i];
    }
    return ShownTextFromAnsi(plain);
}

LRESULT CopyTextToBuffer(const std::string& text, WPARAM size, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    // One place is kept for the terminator: "Hello" with size 4 copies "Hel" and returns 3.
    size_t count = std::min<size_t>(text.size(), (size_t)size - 1);
    std::memcpy(out, text.data(), count);
    out[count] = 0;
    return (LRESULT)count;
}
