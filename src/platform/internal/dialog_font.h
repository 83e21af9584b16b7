// The toolkit font of a dialog template's face name and point size.
// Platform-internal.
#pragma once

#include <QFont>

#include <string>

QFont DialogFont(const std::string& faceName, int pointSize);
