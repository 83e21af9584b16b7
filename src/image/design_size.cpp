/*
 * Keeps the size of a design consistent whichever of its values is edited. One number, m_position,
 * holds the size as stitches along the picture's long side; UpdateSizes derives the stitch counts
 * and finished sizes from it. Load turns the stored scale and resolution into a position and a
 * fabric count, and Store turns them back. CDesignSizeFields carries a copy of the results between
 * this class and the controls. Load comes before any editing, since until then the position is
 * just 1.
 */
#include "image/design_size.h"

#include "foundation/dialog_item_visibility.h"
#include "foundation/string_helpers.h"
#include "image/image_converter.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// This is 10 / 2.54: a count of 14 per inch is about 55.1 per 10 cm. CountPerInch goes back with
// 0.254.
constexpr double kPer10cmPerInch = 3.937007874015748;

int Trunc(double v)
{
    // Converting a double beyond the range of int is undefined, so the value is clamped first;
    // infinities and NaN give 0.
    return std::isfinite(v) ? (int)std::clamp(v, -2.0e9, 2.0e9) : 0;
}

} // namespace

CDesignSize::CDesignSize(int pictureWidth, int pictureHeight, BOOL inches, BOOL perInch, BOOL halve)
    : m_width(std::max(pictureWidth, 1)), m_height(std::max(pictureHeight, 1)), m_inches(inches), m_perInch(perInch)
{
    m_w = halve ? (m_width + 1) / 2 : m_width;
    m_h = halve ? (m_height + 1) / 2 : m_height;
    m_landscape = m_width > m_height;
    m_longSide = m_landscape ? m_w : m_h;
}

double CDesignSize::CountPerInch() const
{
    const double count = std::atof(m_fabricCount) * (m_perInch ? 1.0 : 0.254);
    return count > 0 && std::isfinite(count) ? count : 0.0;
}

double CDesignSize::CountPerUnit() const
{
    return CountPerInch() / (m_inches ? 1.0 : 2.54);
}

void CDesignSize::SetPosition(int position)
{
    m_position = std::clamp(position, 1, m_longSide);
}

void CDesignSize::Load(const CImageConverter& settings, BOOL page)
{
    m_page = page;
    // A stored scale of 0 or less is no scale: one pixel a stitch.
    double scale = settings.GetImportScale() > 0 ? settings.GetImportScale() : 1000;
    if (page && (settings.GetConvertToMode() == 1 || settings.GetConvertToMode() == 2))
        scale *= 2;
    int iw = settings.GetImportWidth(), ih = settings.GetImportHeight();
    if ((m_height > m_width && ih < iw) || (m_width > m_height && ih > iw))
        std::swap(iw, ih);
    const int sw = Trunc(iw * 1000.0 / scale + 0.999), sh = Trunc(ih * 1000.0 / scale + 0.999);
    // p is pixels per stitch. With a usable stored size the design keeps its stitches for a
    // picture of another size: 400 x 300 at scale 2000 is 200 stitches wide, so an 800 x 600
    // picture, not halved, gets p = 4 and position 200.
    double p = scale / 1000.0;
    if (sw > 1 && sh > 1 && iw > 1 && ih > 1)
        p = m_width >= m_height ? (double)m_width / sw : (double)m_height / sh;
    double count = settings.GetImportResol() / 100.0;
    if (!m_perInch)
        count *= kPer10cmPerInch;
    if (!page)
        count = std::clamp(count, 0.1, 1000.0);
    // Set directly, since SetFabricCount would rescale the position by the old count. UpdateSizes
    // needs the new count in place.
    m_fabricCount = FormatNumber(count);
    SetPosition(Trunc(m_longSide / p + 0.5));
    UpdateSizes();
}

void CDesignSize::UpdateSizes()
{
    const double f = (double)m_position / m_longSide;
    // Adding 0.999 rounds a part stitch up: 300 x 200 at position 100 gives 100 by 67 stitches,
    // which at 14 per inch is 7.1 by 4.8 inches.
    m_stitchesWide = Trunc(m_w * f + 0.999);
    m_stitchesHigh = Trunc(m_h * f + 0.999);
    const double perInch = CountPerInch();
    // Without a fabric count there is no finished size to show.
    if (perInch <= 0) {
        m_sizeWide = m_sizeHigh = 0;
        return;
    }
    const double unit = m_inches ? 1.0 : 2.54;
    m_sizeWide = Trunc(m_stitchesWide / perInch * unit * 10 + 0.5) / 10.0;
    m_sizeHigh = Trunc(m_stitchesHigh / perInch * unit * 10 + 0.5) / 10.0;
}

void CDesignSize::ApplyStitchWidth(int stitches)
{
    m_stitchesWide = stitches;
    // For a portrait picture the width is converted to the long side: 67 stitches across 200 x 300
    // give position 100. Widths beyond the picture's own are capped.
    if (m_landscape)
        SetPosition(std::min(stitches, m_longSide));
    else
        SetPosition(Trunc((double)std::min(stitches, m_w) * m_longSide / m_w));
    UpdateSizes();
}

void CDesignSize::ApplyStitchHeight(int stitches)
{
    m_stitchesHigh = stitches;
    if (!m_landscape)
        SetPosition(std::min(stitches, m_longSide));
    else
        SetPosition(Trunc((double)std::min(stitches, m_h) * m_longSide / m_h));
    UpdateSizes();
}

void CDesignSize::SetFabricCount(const CString& text)
{
    // Going from 14 to 28 moves position 100 to 200. Where the long side is shorter than that,
    // SetPosition caps it and the finished size shrinks.
    const double oldCount = std::atof(m_fabricCount), newCount = std::atof(text);
    m_fabricCount = text;
    // Counts of 0 or less keep the position: they would be divided by.
    if (oldCount > 0 && newCount > 0 && std::isfinite(oldCount) && std::isfinite(newCount))
        SetPosition(Trunc(newCount * m_position / oldCount));
    UpdateSizes();
}

namespace {

double MadeWhole(double value, int step)
{
    // 7.1 stepped down is 6.1 and becomes 7, stepped up it is 8.1 and becomes 8; a whole 7 goes to
    // 6 or 8.
    return step < 0 ? std::trunc(value + 0.999) : std::trunc(value);
}

// A size or count as shown: one decimal.
double OneDecimal(double value)
{
    return Trunc(value * 10 + 0.5) / 10.0;
}

} // namespace

BOOL CDesignSize::EditStitches(BOOL across, int stitches)
{
    // Several positions can show the same stitches: in a 100 x 300 picture position 100 shows 34
    // wide, and applying 34 again would move it to 102.
    if (stitches <= 0 || stitches == (across ? m_stitchesWide : m_stitchesHigh))
        return FALSE;
    if (across)
        ApplyStitchWidth(stitches);
    else
        ApplyStitchHeight(stitches);
    return TRUE;
}

BOOL CDesignSize::EditFinishedSize(BOOL across, double size)
{
    const double perUnit = CountPerUnit();
    // The comparison uses the one decimal shown: 100 stitches at 14 per inch show 7.1, which
    // worked back would give 99. Writing !(size > 0) refuses NaN as well.
    if (!(size > 0) || !std::isfinite(size) || perUnit <= 0 || OneDecimal(size) == (across ? m_sizeWide : m_sizeHigh))
        return FALSE;
    return EditStitches(across, std::max(Trunc(std::min(perUnit * size + 0.5, 1.0e9)), 1));
}

BOOL CDesignSize::StepFinishedSize(BOOL across, int step)
{
    const double size = across ? m_sizeWide : m_sizeHigh;
    return EditFinishedSize(across, MadeWhole(size + step, step));
}

BOOL CDesignSize::EditFabricCount(const CString& text)
{
    if (text == m_fabricCount)
        return FALSE;
    SetFabricCount(text);
    return TRUE;
}

void CDesignSize::StepFabricCount(int step)
{
    // The dialog keeps a stepped count within 2 .. 200; the page takes any
    // (a count of 0 or less is never divided by, see SetFabricCount).
    double count = MadeWhole(std::atof(m_fabricCount) + step, step);
    if (!m_page)
        count = std::clamp(count, 2.0, 200.0);
    EditFabricCount(FormatNumber(count));
}

void CDesignSize::Store(CImageConverter& settings) const
{
    // The + 1 makes up for the integer division: long side 300 at position 299 stores 1006, which
    // loads as 299 again, while 300 * 1000 / 299 = 1003 would load as 300.
    settings.SetImportScale(m_position == m_longSide ? 1000 : (m_longSide + 1) * 1000 / m_position);
    // Stored per inch in hundredths, 14 as 1400, whatever unit is shown. Without a usable count
    // the old resolution stays.
    if (CountPerInch() > 0)
        settings.SetImportResol(Trunc(CountPerInch() * 100 + 0.5));
    settings.SetImportSize(m_width, m_height);
}

void CDesignSizeFields::Exchange(CDataExchange* dx)
{
    DDX_Text(dx, DESIGN_SIZE_WIDE_EDIT, stitchesWide);
    DDX_Text(dx, DESIGN_SIZE_HIGH_EDIT, stitchesHigh);
    DDX_Text(dx, DESIGN_SIZE_SIZE_WIDE_EDIT, sizeWide);
    DDX_Text(dx, DESIGN_SIZE_SIZE_HIGH_EDIT, sizeHigh);
    DDX_Text(dx, DESIGN_SIZE_COUNT_EDIT, fabricCount);
}

void CDesignSizeFields::Take(const CDesignSize& size)
{
    stitchesWide = size.GetStitchesWide();
    stitchesHigh = size.GetStitchesHigh();
    sizeWide = size.GetSizeWide();
    sizeHigh = size.GetSizeHigh();
    fabricCount = size.GetFabricCount();
}

// The edits are filled from these fields and only the bar from size, so Take must have run for the
// two to agree.
void CDesignSizeFields::Show(CWnd* dialog, const CDesignSize& size) const
{
    dialog->SendDlgItemMessage(DESIGN_SIZE_BAR, SBM_SETPOS, (WPARAM)size.GetPosition(), TRUE);
    dialog->SetDlgItemInt(DESIGN_SIZE_WIDE_EDIT, (UINT)stitchesWide, FALSE);
    dialog->SetDlgItemInt(DESIGN_SIZE_HIGH_EDIT, (UINT)stitchesHigh, FALSE);
    dialog->SetDlgItemText(DESIGN_SIZE_SIZE_WIDE_EDIT, FormatNumber(sizeWide));
    dialog->SetDlgItemText(DESIGN_SIZE_SIZE_HIGH_EDIT, FormatNumber(sizeHigh));
    dialog->SetDlgItemText(DESIGN_SIZE_COUNT_EDIT, fabricCount);
}

// TRUE says that the control was one of these spins, not that a value changed.
BOOL CDesignSize::Spin(int spin, int step)
{
    switch (spin) {
    case DESIGN_SIZE_WIDE_SPIN: ApplyStitchWidth(std::max(m_stitchesWide + step, 1)); return TRUE;
    case DESIGN_SIZE_HIGH_SPIN: ApplyStitchHeight(std::max(m_stitchesHigh + step, 1)); return TRUE;
    case DESIGN_SIZE_SIZE_WIDE_SPIN:
    case DESIGN_SIZE_SIZE_HIGH_SPIN: StepFinishedSize(spin == DESIGN_SIZE_SIZE_WIDE_SPIN, step); return TRUE;
    case DESIGN_SIZE_COUNT_SPIN: StepFabricCount(step); return TRUE;
    default: return FALSE;
    }
}

void PrepareDesignSizeControls(CWnd* dialog, int pictureWidth, int pictureHeight, BOOL inches, BOOL perInch)
{
    dialog->SendDlgItemMessage(DESIGN_SIZE_WIDE_SPIN, UDM_SETRANGE32, 1, pictureWidth);
    dialog->SendDlgItemMessage(DESIGN_SIZE_HIGH_SPIN, UDM_SETRANGE32, 1, pictureHeight);
    dialog->SendDlgItemMessage(DESIGN_SIZE_SIZE_WIDE_SPIN, UDM_SETRANGE32, 1, 1000);
    dialog->SendDlgItemMessage(DESIGN_SIZE_SIZE_HIGH_SPIN, UDM_SETRANGE32, 1, 1000);
    const std::pair<int, BOOL> labels[] = {{DESIGN_SIZE_INCHES, inches},
                                           {DESIGN_SIZE_CM, !inches},
                                           {DESIGN_SIZE_PER_INCH, perInch},
                                           {DESIGN_SIZE_PER_10CM, !perInch}};
    for (const auto& [id, shown] : labels)
        ShowDlgItem(dialog, id, shown);
}
