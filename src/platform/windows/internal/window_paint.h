// Painting of plain windows. Platform-internal.
#pragma once

#include "platform/windows/messages.h"

#include <QRect>

class QWidget;

// Shows the window's drawing in its widget, asking the window to paint
// what is invalid first.
void PaintWindowWidget(HWND hwnd, QWidget* widget, const QRect& area);

class QPainter;
// Draws the caret over the window's painting when the window owns it and
// it is shown.
void PaintCaret(HWND hwnd, QPainter& painter);

#include <QImage>
// The window's kept image, made or resized to the client area (a new
// or grown image makes the whole window invalid).
QImage& EnsureBacking(HWND hwnd);
