// Painting of plain windows. Platform-internal.
#pragma once

#include "platform/messages.h"

#include <QRect>

class QWidget;

// Shows the window's drawing in its widget, asking the window to paint
// what is invalid first.
void PaintWindowWidget(HWND hwnd, QWidget* widget, const QRect& area);
