/*
 * Recolours laid-out text in place. The layout offers each line to ApplyPerLine and the finished
 * text to ApplyFullText, and the per-line flag lets just one of them act. Both lead to
 * ApplyToObjects, which turns the character objects into stitches in the design's grid, has Apply
 * recolour that grid and puts the result back as a single object. With the settings link, the
 * choice is loaded at construction and stored at destruction, so changes made in between last
 * without a separate save.
 */
#include "text/text_effect.h"

#include "chart/cell.h"
#include "chart/chart_item.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "foundation/settings_file.h"
#include "motifs/fill_area.h"
#include "motifs/fill_style.h"
#include "palette/palette_bar_colours.h"
#include "text/text_style_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The position in this table is the effect number that is stored in the settings and tested in
// TextEffectGradient and Apply, so reordering the entries would change what a stored number means.
// Numbers 2 to 19 are the gradients.
constexpr const char* kTextEffectNames[TEXT_EFFECT_COUNT] = {
    "None",
    "Use Fill Style",
    "Centre Box",
    "Centre Circle",
    "Top-Left Box",
    "Top-Left Circle",
    "Bottom-Left Box",
    "Bottom-Left Circle",
    "Top-Right Box",
    "Top-Right Circle",
    "Bottom-Right Box",
    "Bottom-Right Circle",
    "Top to Bottom",
    "Left to Right",
    "Top to Middle to Bottom",
    "Left to Middle to Right",
    "Top-Left to Bottom-Right",
    "Bottom-Left to Top-Right",
    "Top-Left/Middle/Bottom-Right",
    "Bottom-Left/Middle/Top-Right",
};

// The gradient value of cell (x, y) within the stitched bounds.
double TextEffectGradient(int effect, double x, double y, double x0, double y0, double x1, double y1)
{
    // Distances are scaled by the extent of the bounds, so text of different sizes gets the same
    // spread. With x0 = 0 and x1 = 10, a cell at x = 4 has left = 0.4 and right = 0.6.
    const double w = x1 - x0, h = y1 - y0, d = std::hypot(w, h);
    const double left = std::abs(x - x0) / w, right = std::abs(x - x1) / w;
    const double top = std::abs(y - y0) / h, bottom = std::abs(y - y1) / h;
    switch (effect) {
    case 2:
        // The larger of the two axis distances makes square rings: 0 at the centre, 1 along the
        // whole edge of the bounds.
        return std::max(std::abs(x - (x0 + x1) / 2) * 2 / w, std::abs(y - (y0 + y1) / 2) * 2 / h);
    // Distance is measured against half the diagonal, so 1 is reached at the corners only.
    case 3: return 2 * std::hypot(x - (x0 + x1) / 2, y - (y0 + y1) / 2) / d;
    case 4: return std::max(left, top);
    case 5: return std::hypot(x - x0, y - y0) / d;
    case 6: return std::max(left, bottom);
    case 7: return std::hypot(x - x0, y - y1) / d;
    case 8: return std::max(right, top);
    case 9: return std::hypot(x - x1, y - y0) / d;
    case 10: return std::max(right, bottom);
    case 11: return std::hypot(x - x1, y - y1) / d;
    case 12: return top;
    case 13: return left;
    // Folds the linear gradient at its middle: top = 0 and top = 1 both give 1, and top = 0.5
    // gives 0.
    case 14: return std::abs(top - 0.5) * 2;
    case 15: return std::abs(left - 0.5) * 2;
    case 16: return (left + top) / 2;
    case 17: return (right + top) / 2;
    case 18: return std::abs((left + top) / 2 - 0.5) * 2;
    default: return std::abs((right + top) / 2 - 0.5) * 2;
    }
}

// Every stitched quarter of the cell takes the colour.
CCell RecolouredTextCell(const CCell& cell, int colour)
{
    // Starting from a copy keeps the empty quarters empty, so a partly stitched cell keeps its
    // shape.
    CCell out = cell;
    for (int q = 0; q < 4; q++)
        if (cell.GetQuarter(q))
            out.SetQuarter(q, colour);
    return out;
}

} // namespace

CString GetTextEffectName(int number)
{
    return number >= 0 && number < TEXT_EFFECT_COUNT ? CString(kTextEffectNames[number]) : CString();
}

CTextEffect::CTextEffect(BOOL settingsLink) : m_settingsLink(settingsLink)
{
    if (!settingsLink)
        return;
    // The number is taken as stored. One outside the table has an empty name, and Apply gives it
    // the alternate rows.
    m_effect = GetSettingInt("TextEffect", "Effect", 0);
    m_individualLines = GetSettingInt("TextEffect", "IndividualLines", 1) ? TRUE : FALSE;
    m_dither = GetSettingInt("TextEffect", "Dither", 0) ? TRUE : FALSE;
    // A hand-edited count would colour outside the palette (below the
    // range) or wrap the band colours for minutes (far above it).
    m_stripes = std::clamp(GetSettingInt("TextEffect", "NumStripes", 2), TEXT_EFFECT_MIN_STRIPES,
                           TEXT_EFFECT_MAX_STRIPES);
}

CTextEffect::~CTextEffect()
{
    if (!m_settingsLink)
        return;
    WriteSettingInt("TextEffect", "Effect", m_effect);
    WriteSettingInt("TextEffect", "IndividualLines", m_individualLines);
    WriteSettingInt("TextEffect", "Dither", m_dither);
    WriteSettingInt("TextEffect", "NumStripes", m_stripes);
}

CString CTextEffect::GetDescription() const
{
    CString text = GetTextEffectName(m_effect);
    // Neither stripes nor dithering plays a part in these two, so the name stands alone. A
    // gradient reads, for example, "Left to Right, Per Line, 5 Stripes".
    if (m_effect == 0 || m_effect == 1)
        return text;
    text += m_individualLines ? ", Per Line" : ", Full Text";
    if (m_dither) {
        text += ", Dithered";
    } else {
        CString stripes;
        stripes.Format(", %d Stripes", m_stripes);
        text += stripes;
    }
    return text;
}

void CTextEffect::ApplyPerLine(CDesign* line)
{
    if (m_individualLines)
        ApplyToObjects(line);
}

void CTextEffect::ApplyFullText(CDesign* text)
{
    if (!m_individualLines)
        ApplyToObjects(text);
}

void CTextEffect::ApplyToObjects(CDesign* design)
{
    // Without an effect the characters stay separate objects; any other number replaces them with
    // one plain object.
    if (m_effect == 0 || !design)
        return;
    // A character is placed so that its first stitch lands on the pen, its
    // blank left columns before the design's origin. A design of no
    // document grows only to the right and bottom, and would pull such a
    // character in against the next one: the characters are moved in
    // together first (a layout's base holds nothing to move with them), and
    // the one object made of them goes back where they came from.
    int left = 0, top = 0, right = 0, bottom = 0;
    if (design->GetObjectCount() > 0)
        design->GetObjectsBounds(&left, &top, &right, &bottom, FALSE);
    // Only a negative edge needs a shift. With left = -3, dx is -3, each object moves 3 to the
    // right, and the final AddObject at dx puts the result back at -3.
    const int dx = std::min(left, 0), dy = std::min(top, 0);
    if (dx < 0 || dy < 0)
        for (int i = 0; i < design->GetObjectCount(); i++) {
            design->SetObjectX(i, design->GetObjectX(i) - dx);
            design->SetObjectY(i, design->GetObjectY(i) - dy);
        }
    // Apply reads grid cells, not objects, so the grid must be fitted and the objects fixed into
    // it before the recolouring.
    design->FitGridToContent();
    design->FixAllObjects();
    Apply(design);
    // The copy has to be taken before the design is emptied, as it is what carries the recoloured
    // stitches from here on.
    auto* object = new CObjectChart(*design);
    design->ClearContents();
    design->DeleteAllLines();
    design->DeleteAllSpecialtyStitches();
    design->DeleteAllLineObjects();
    design->AddObject(dx, dy, object, 0, 1);
}

void CTextEffect::Apply(CDesign* design)
{
    const int width = design->GetWidth(), height = design->GetHeight();
    if (m_effect == 1) {
        // The area has two half cells per cell in each direction, so quarter stitches are filled
        // one by one. The top right quarter of cell (3, 2) is half cell (7, 4), its bottom left
        // quarter (6, 5).
        CFillArea area(2 * width, 2 * height);
        for (int j = 0; j < height; j++)
            for (int i = 0; i < width; i++) {
                const CCell* cell = design->GetCellAt(i, j);
                if (cell->GetTopLeft())
                    area.SetHalfCell(2 * i, 2 * j);
                if (cell->GetTopRight())
                    area.SetHalfCell(2 * i + 1, 2 * j);
                if (cell->GetBottomLeft())
                    area.SetHalfCell(2 * i, 2 * j + 1);
                if (cell->GetBottomRight())
                    area.SetHalfCell(2 * i + 1, 2 * j + 1);
            }
        GetCurrentFillStyle().ApplyTo(design, &area, FALSE);
        return;
    }
    if (m_effect < 2 || m_effect >= TEXT_EFFECT_COUNT) {
        // Not one of the effects: alternate rows in colours 1 and 2.
        for (int j = 0; j < height; j++)
            for (int i = 0; i < width; i++)
                design->SetCellAt(i, j, RecolouredTextCell(*design->GetCellAt(i, j), j % 2 ? 2 : 1));
        return;
    }
    // The gradient spans the stitched part rather than the grid, so blank margins use up none of
    // its range.
    int x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    design->GetStitchedBounds(&x0, &y0, &x1, &y1);
    CDesign* active = GetActiveDesign();
    // The lower limit of 1 matters: with n = 0 the wrapping loop below would never end.
    const int n = active ? std::max(active->GetLastColourIndex(), 1) : 2;
    const int current = GetCurrentThreadColour();
    // The dither carries its remainder from cell to cell, down each column and on into the next.
    // With t = 0.3 the sum goes 0.5, 0.8, 1.1; the third stitch takes the second colour and 0.1 is
    // carried on. Blank cells add nothing.
    double sum = 0.5;
    for (int i = 0; i < width; i++)
        for (int j = 0; j < height; j++) {
            const CCell cell = *design->GetCellAt(i, j);
            if (cell.IsAll(0))
                continue;
            double t = TextEffectGradient(m_effect, i, j, x0, y0, x1, y1);
            int k = 0;
            if (m_dither) {
                sum += t;
                if (sum > 1) {
                    k = 1;
                    sum -= 1;
                }
            } else {
                // Keeps t = 1 in the last band: with 5 stripes it would give k = 5, one band too
                // many, while the capped value gives 4.
                t = std::min(t, 0.99999);
                k = (int)(m_stripes * t);
            }
            // Bands count on from the current thread colour and wrap to 1, not 0: with n = 4 and
            // current = 3, band 2 gives 5, which becomes 1.
            k += current;
            while (k > n)
                k -= n;
            // A quarter with colour 0 is unstitched, so writing 0 would erase the cell; it keeps
            // its own colours instead.
            if (k != 0)
                design->SetCellAt(i, j, RecolouredTextCell(cell, k));
        }
}

void CTextEffect::EditStyle(CStitchTextBaseDlg* owner)
{
    CTextStyleDlg dialog(this, owner);
    dialog.DoModal();
}
