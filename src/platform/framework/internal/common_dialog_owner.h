// The widget a common dialog is shown over. Platform-internal; includes Qt.
#pragma once

#include "platform/base/windows_types.h"

#include <QWidget>

// The top-level widget of the owner window, or null.
QWidget* DialogOwnerWidget(HWND owner);
