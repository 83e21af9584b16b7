// The program's icon for the toolkit: set on the application at start so
// that every top-level window shows it. Platform-internal; includes Qt.
#pragma once

#include <QIcon>
#include <QPainter>
#include <QRectF>

// Draws the icon into the rectangle.
void PaintProgramIcon(QPainter& painter, const QRectF& target);
QIcon ProgramIcon();
