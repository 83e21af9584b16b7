#include "platform/windows/icons.h"

#include "platform/framework/application_runtime.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/image_dc.h"
#include "platform/windows/internal/program_icon.h"

#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace {

// The icon's design: a 64-unit square of linen with a heart of crosses
// (resources/icons/tavel.svg is the same drawing). 'X' is a red cross,
// 'L' a light one, '.' bare fabric.
constexpr const char* kHeart[] = {
    ".XX...XX.",
    "XLLX.XXXX",
    "XLXXXXXXX",
    "XXXXXXXXX",
    ".XXXXXXX.",
    "..XXXXX..",
    "...XXX...",
    "....X....",
};
constexpr int kCell = 6;
constexpr int kLeft = 5;
constexpr int kTop = 9;

HICON ApplicationIcon()
{
    static int marker;
    return reinterpret_cast<HICON>(&marker);
}

} // namespace

void PaintProgramIcon(QPainter& painter, const QRectF& target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / 64.0, target.height() / 64.0);
    painter.setPen(QPen(QColor(0xb8, 0xa9, 0x8f), 2));
    painter.setBrush(QColor(0xf3, 0xeb, 0xdd));
    painter.drawRoundedRect(QRectF(1, 1, 62, 62), 10, 10);
    for (int row = 0; row < (int)(sizeof kHeart / sizeof kHeart[0]); ++row) {
        for (int column = 0; kHeart[row][column]; ++column) {
            char stitch = kHeart[row][column];
            if (stitch == '.')
                continue;
            QColor colour = stitch == 'X' ? QColor(0xc8, 0x28, 0x3c) : QColor(0xf0, 0x8a, 0x96);
            painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
            double x = kLeft + column * kCell;
            double y = kTop + row * kCell;
            painter.drawLine(QPointF(x + 1, y + 1), QPointF(x + 5, y + 5));
            painter.drawLine(QPointF(x + 5, y + 1), QPointF(x + 1, y + 5));
        }
    }
    painter.restore();
}

namespace {

// Draws the program's icon at the size a window asks for, when it asks:
// the application carries the icon from its start, but most runs (and
// every offscreen one) never show it, so nothing is painted up front.
class ProgramIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        PaintProgramIcon(*painter, QRectF(rect));
    }

    QIconEngine* clone() const override { return new ProgramIconEngine; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            sizes.append(QSize(size, size));
        return sizes;
    }
};

} // namespace

QIcon ProgramIcon()
{
    EnsurePlatformStarted();
    return QIcon(new ProgramIconEngine);
}

HICON LoadIcon(HINSTANCE, LPCSTR name)
{
    return name == IDI_APPLICATION ? ApplicationIcon() : nullptr;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH, UINT)
{
    QImage* image = ImageOfDC(dc);
    if (icon != ApplicationIcon() || !image)
        return FALSE;
    POINT corners[2] = {{x, y}, {x + (width > 0 ? width : 32), y + (height > 0 ? height : 32)}};
    LPtoDP(dc, corners, 2);
    QPainter painter(image);
    PaintProgramIcon(painter, QRectF(QPointF(corners[0].x, corners[0].y), QPointF(corners[1].x, corners[1].y)));
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}
