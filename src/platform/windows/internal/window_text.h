// Window texts are Windows-1252 bytes; widgets take Unicode.
// Platform-internal.
#pragma once

#include "platform/windows/messages.h"

#include <QString>
#include <QVariant>

#include <string>

QString WidgetTextFromAnsi(const std::string& text);
std::string AnsiFromWidgetText(const QString& text);
// A text a person reads (captions, labels, menu items, list items, message
// boxes): the Windows paths in it shown in the native form. The program
// keeps, and reads back, the text as it gave it.
QString ShownTextFromAnsi(const std::string& text);
// Item texts of lists and combo boxes: the item shows ShownTextFromAnsi of
// the program's text and, when that differs, keeps the program's own in
// this role, from which ItemProgramText reads it back (else from the shown
// text).
constexpr int kProgramTextRole = Qt::UserRole + 20;
QString ShownItemText(const std::string& text, QVariant* programText);
std::string ItemProgramText(const QVariant& programText, const QString& shown);

// Button and static texts mark their mnemonic with '&' ("&&" is a plain
// '&'); labels show the text without the marks.
QString WidgetTextWithoutMnemonics(const std::string& text);

// Copies text into a caller's buffer of the given size (terminator
// included) the way WM_GETTEXT does; returns the characters copied.
LRESULT CopyTextToBuffer(const std::string& text, WPARAM size, LPARAM buffer);
