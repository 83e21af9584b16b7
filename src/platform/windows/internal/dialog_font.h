// The toolkit font of a dialog template's face name and point size.
// Platform-internal.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <QFont>

#include <string>

// The logical font of a template's face and point size, and its toolkit
// font.
LOGFONT DialogLogFont(const std::string& faceName, int pointSize);
QFont DialogFont(const std::string& faceName, int pointSize);
