// Conversion between the program's Windows-1252 text and Qt's strings, for
// the platform's own .cpp files only: no system header may include Qt.
#pragma once

#include "platform/base/cstring.h"

#include <QString>

QString ToQString(const CString& text);
QString ToQString(const char* text); // null gives an empty string

// Characters Windows-1252 cannot hold become '?'.
CString ToCString(const QString& text);
