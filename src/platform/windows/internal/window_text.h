// Window texts are Windows-1252 bytes; widgets take Unicode.
// Platform-internal.
#pragma once

#include "platform/windows/messages.h"

#include <QString>

#include <string>

QString WidgetTextFromAnsi(const std::string& text);
std::string AnsiFromWidgetText(const QString& text);

// Button and static texts mark their mnemonic with '&' ("&&" is a plain
// '&'); labels show the text without the marks.
QString WidgetTextWithoutMnemonics(const std::string& text);

// Copies text into a caller's buffer of the given size (terminator
// included) the way WM_GETTEXT does; returns the characters copied.
LRESULT CopyTextToBuffer(const std::string& text, WPARAM size, LPARAM buffer);
