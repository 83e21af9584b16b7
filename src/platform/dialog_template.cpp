/*
 * Keeps dialog templates by id and does the font and unit arithmetic for laying them out. A
 * template's font name and size give a font, the font's metrics give the base units, and these
 * scale dialog units to pixels. The font and both conversions share one rounding helper, so they
 * round alike.
 */
#include "platform/dialog_template.h"

#include "platform/internal/dialog_font.h"

#include <QFontMetrics>
#include <QStringList>

#include <map>
#include <strings.h>

namespace {

// Created on first use, so templates can be registered during static initialisation in whatever
// order that runs.
std::map<int, DialogTemplate>& Templates()
{
    static std::map<int, DialogTemplate> templates;
    return templates;
}

// Rounds halves away from zero, for a positive denominator: -3 * 6 / 4 is -4.5 and gives -5. The
// product is 64-bit so that it cannot overflow before the division.
int MulDivRounded(int value, int numerator, int denominator)
{
    long long product = (long long)value * numerator;
    long long half = denominator / 2;
    return (int)(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

struct FaceMapping {
    const char* face;
    const char* family;
    QFont::StyleHint hint;
};

// Windows face names and the installed faces that stand in for them.
constexpr FaceMapping kFaces[] = {
    {"MS Sans Serif", "Liberation Sans", QFont::SansSerif},
    {"MS Shell Dlg", "Liberation Sans", QFont::SansSerif},
    {"MS Shell Dlg 2", "Liberation Sans", QFont::SansSerif},
    {"Arial", "Liberation Sans", QFont::SansSerif},
    {"Helvetica", "Liberation Sans", QFont::SansSerif},
    {"Tahoma", "DejaVu Sans", QFont::SansSerif},
    {"Verdana", "DejaVu Sans", QFont::SansSerif},
    {"Times New Roman", "Liberation Serif", QFont::Serif},
    {"Courier New", "Liberation Mono", QFont::Monospace},
    {"Courier", "Liberation Mono", QFont::Monospace},
};

} // namespace

QFont DialogFont(const std::string& faceName, int pointSize)
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setFamily(QString::fromStdString(faceName));
    for (const FaceMapping& mapping : kFaces) {
        if (strcasecmp(mapping.face, faceName.c_str()) == 0) {
            font.setFamilies(QStringList{QString::fromLatin1(mapping.family), QString::fromStdString(faceName)});
            font.setStyleHint(mapping.hint);
            break;
        }
    }
    // Point sizes are for a 96 dots-per-inch screen, as dialog layouts expect.
    int points = pointSize > 0 ? pointSize : 8;
    // A size in pixels keeps layouts independent of the screen's real resolution: 8 points give
    // (768 + 36) / 72 = 11 pixels.
    font.setPixelSize(std::max(1, MulDivRounded(points, 96, 72)));
    return font;
}

void RegisterDialogTemplate(const DialogTemplate& dialogTemplate)
{
    Templates()[dialogTemplate.id] = dialogTemplate;
}

void UnregisterDialogTemplate(int id)
{
    Templates().erase(id);
}

// The pointer stays valid while other ids are added or removed, but not once this id is
// unregistered. Registering the id again overwrites the template it points to.
const DialogTemplate* FindDialogTemplate(int id)
{
    auto found = Templates().find(id);
    return found == Templates().end() ? nullptr : &found->second;
}

// The width is the average over 52 letters, rounded: an advance of 340 gives 340 / 26 = 13, then
// (13 + 1) / 2 = 7.
SIZE DialogFontBaseUnits(const std::string& fontName, int pointSize)
{
    QFontMetrics metrics(DialogFont(fontName, pointSize));
    int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return SIZE{(letters / 26 + 1) / 2, metrics.height()};
}

// Horizontal units are quarters of the base width, vertical ones eighths of the base height. With
// a base of 6 by 13, 7 units become 11 pixels either way.
RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits)
{
    return RECT{MulDivRounded(units.left, baseUnits.cx, 4), MulDivRounded(units.top, baseUnits.cy, 8),
                MulDivRounded(units.right, baseUnits.cx, 4), MulDivRounded(units.bottom, baseUnits.cy, 8)};
}
