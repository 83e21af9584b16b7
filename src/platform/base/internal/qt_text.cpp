/*
 * Converts by way of UTF-8: the text encoding functions handle the program's side, and QString
 * reads or writes the UTF-8 bytes.
 */
#include "platform/base/internal/qt_text.h"

#include "platform/base/text_encoding.h"

#include <QByteArray>

QString ToQString(const CString& text)
{
    return QString::fromStdString(Utf8FromAnsi(text.str()));
}

QString ToQString(const char* text)
{
    return text ? QString::fromStdString(Utf8FromAnsi(text)) : QString();
}

CString ToCString(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    return CString(AnsiFromUtf8(std::string_view(utf8.constData(), (size_t)utf8.size())));
}
