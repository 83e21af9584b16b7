/*
 * Runs two dialogs that edit lengths as text and keep fields, spins and a preview in step. In the
 * framing dialog the member strings hold the working values: UpdateData(TRUE) reads the controls
 * into them, UpdateSizes clamps them and moves the spins, and UpdateData(FALSE) shows the result,
 * so an edit goes through these three in that order. The constructor copies the document's
 * settings and OnOK writes the copy back. Settings and drawing use inches; texts and spin
 * positions use the unit shown. The frame width dialog does the same for one length, without data
 * exchange.
 */
#include "motifs/framing_dlg.h"

#include "chart/chart.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "motifs/library_browser_dlg.h"
#include "motifs/picture_frame_drawing.h"
#include "palette/named_colour_table.h"
#include "platform/framework/colour_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "printsettings/print_options.h"
#include "view/framing_settings.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kFramingMountWidthSpin = 2013;
constexpr int kFramingMountHeightSpin = 2014;
constexpr int kFramingApertureWidthSpin = 2015;
constexpr int kFramingApertureHeightSpin = 2016;
constexpr int kFramingFrameWidthSpin = 2017;
constexpr int kFramingRectangular = 2034;
constexpr int kFramingOval = 2035;
constexpr int kFramingCentreOnDesign = 2037;
constexpr int kFramingCentreOnGrid = 2036;
constexpr int kFramingFrameLibrary = 3;

// The number a length text starts with, in the unit shown.
double LeadingLength(const CString& text)
{
    // ParseLength returns inches whichever unit is shown, so a metric text is scaled back to
    // centimetres: 10 cm parses as about 3.937 and comes out as 10.
    return ParseLength(text) * (GetMetric() ? 2.54 : 1.0);
}

CString FramingFieldText(CWnd* dialog, int id)
{
    CString text;
    if (CWnd* control = dialog->GetDlgItem(id))
        control->GetWindowText(text);
    return text;
}

std::vector<NamedColour> NamedColours()
{
    std::vector<NamedColour> colours;
    for (const NamedColour* c = NamedColourTable; c->name; c++)
        colours.push_back(*c);
    return colours;
}

} // namespace

// Clamps in the unit shown and rewrites the text with FormatWithLengthUnit, which takes that unit,
// where FormatLength takes inches. With limits 0.1 and 100.0, a text of 12.7 returns 127, and a
// text of 0 becomes 0.1 and returns 1.
int NormaliseLengthText(CString& text, double minimum, double maximum)
{
    double v = LeadingLength(text);
    // Written as a negated comparison so that a NaN, which fails v >= minimum, also becomes the
    // minimum.
    if (!(v >= minimum))
        v = minimum;
    v = std::min(v, maximum);
    text = FormatWithLengthUnit(v);
    return (int)(v * 10 + 0.5);
}

// Works in the unit shown and converts to inches on return. For 10 by 8 inches in metric, 25.4 +
// 5.5 truncates to an aperture of 30 and 20.32 + 5.5 to 25; the mount of 35 by 30 reaches the
// limit of 30, so both sides grow, to 40 by 35.
ProposedMount ProposeMount(double widthIn, double heightIn, BOOL metric)
{
    // Whole centimetres (or inches) round the design with a margin; a
    // large mount gets a wider one.
    const double unit = metric ? 2.54 : 1.0, margin = metric ? 5.0 : 2.0, limit = metric ? 30.0 : 12.0;
    // The margin plus one half, so that truncating gives the size rounded to a whole unit plus the
    // margin.
    const double extra = metric ? 5.5 : 2.5;
    const double apW = std::trunc(widthIn * unit + extra), apH = std::trunc(heightIn * unit + extra);
    double mW = apW + margin, mH = apH + margin;
    if (mW >= limit || mH >= limit) {
        mW += margin;
        mH += margin;
    }
    return {apW / unit, apH / unit, mW / unit, mH / unit};
}

// Copies the settings into members, so the document stays as it was until OnOK. Without an active
// document the members keep their defaults and the size texts stay empty.
CFramingDlg::CFramingDlg(CWnd* parent) : CHelpDialog(IDD_FRAMING, parent)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CFramingSettings& settings = document->GetFramingSettings();
    m_apertureHeight = FormatLength(settings.GetApertureHeight());
    m_apertureWidth = FormatLength(settings.GetApertureWidth());
    m_mountHeight = FormatLength(settings.GetMountHeight());
    m_mountWidth = FormatLength(settings.GetMountWidth());
    m_frame = settings.GetFrame();
    m_frameWidth = FormatLength(m_frame.GetWidth());
    m_shape = settings.GetApertureShape();
    m_centre = settings.GetCentring();
    m_showMount = settings.GetShowMount();
    m_showFrame = settings.GetShowFrame();
    // m_remembered is the colour that the Custom item of the combo brings back; picking a named
    // colour changes m_colour alone.
    m_colour = m_remembered = settings.GetMountColour();

    int left = 0, top = 0, right = 0, bottom = 0;
    GetActiveDesignUsedArea(&left, &top, &right, &bottom);
    m_countAcross = document->GetPrintOptions().GetFabricCountAcross(TRUE);
    m_countDown = document->GetPrintOptions().GetFabricCountDown(TRUE);
    // The counts are divisors here and scale factors in DrawPreview, so a zero, negative or NaN
    // count falls back to 14 cells an inch.
    if (!(m_countAcross > 0))
        m_countAcross = 14.0;
    if (!(m_countDown > 0))
        m_countDown = 14.0;
    const double widthIn = (right - left) / m_countAcross, heightIn = (bottom - top) / m_countDown;
    m_designSize = "Design Size: " + FormatLength(heightIn) + " by " + FormatLength(widthIn);
    // A negative aperture height or width stands for sizes not yet set; the texts just loaded are
    // then replaced by a proposal made from the used area of the design.
    if (settings.GetApertureHeight() >= 0 && settings.GetApertureWidth() >= 0)
        return;
    const ProposedMount proposed = ProposeMount(widthIn, heightIn, GetMetric() != 0);
    m_apertureHeight = FormatLength(proposed.apertureHeight);
    m_apertureWidth = FormatLength(proposed.apertureWidth);
    m_mountHeight = FormatLength(proposed.mountHeight);
    m_mountWidth = FormatLength(proposed.mountWidth);
}

void CFramingDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    // The flag covers the whole exchange, because a control can report a lost focus while values
    // are being read or written; OnCommand then skips its own UpdateData, which would start a
    // second exchange inside this one.
    m_exchanging = TRUE;
    DDX_Text(dx, FRAMING_MOUNT_WIDTH, m_mountWidth);
    DDX_Text(dx, FRAMING_MOUNT_HEIGHT, m_mountHeight);
    DDX_Text(dx, FRAMING_APERTURE_WIDTH, m_apertureWidth);
    DDX_Text(dx, FRAMING_APERTURE_HEIGHT, m_apertureHeight);
    DDX_Text(dx, FRAMING_FRAME_WIDTH, m_frameWidth);
    DDX_Text(dx, FRAMING_DESIGN_SIZE, m_designSize);
    DDX_Check(dx, FRAMING_SHOW_MOUNT, m_showMount);
    DDX_Check(dx, FRAMING_SHOW_FRAME, m_showFrame);
    if (dx->m_bSaveAndValidate) {
        m_shape = IsDlgButtonChecked(kFramingOval) == BST_CHECKED ? 1 : 0;
        m_centre = IsDlgButtonChecked(kFramingCentreOnGrid) == BST_CHECKED ? 1 : 0;
    } else {
        CheckRadioButton(kFramingRectangular, kFramingOval, m_shape == 1 ? kFramingOval : kFramingRectangular);
        CheckDlgButton(kFramingCentreOnDesign, m_centre == 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kFramingCentreOnGrid, m_centre == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    m_exchanging = FALSE;
}

BOOL CFramingDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Spin positions are tenths of the unit shown: 1 to 1000 is 0.1 to 100.0, the limits
    // UpdateSizes clamps to. The frame width below runs from 0.1 to 10.0.
    for (int spin : {kFramingMountWidthSpin, kFramingMountHeightSpin, kFramingApertureWidthSpin,
                     kFramingApertureHeightSpin})
        SendDlgItemMessage(spin, UDM_SETRANGE32, 1, 1000);
    SendDlgItemMessage(kFramingFrameWidthSpin, UDM_SETRANGE32, 1, 100);
    auto* combo = (CComboBox*)GetDlgItem(FRAMING_COLOUR_COMBO);
    // Custom must be the first item: ShowColourInCombo and OnCommand take item i + 1 for row i of
    // the colour table.
    combo->AddString("Custom");
    for (const NamedColour& colour : NamedColours())
        combo->AddString(colour.name);
    ShowColourInCombo();
    UpdateData(FALSE);
    UpdateSizes();
    UpdateEnabling();
    return TRUE;
}

void CFramingDlg::ShowColourInCombo()
{
    // The last named colour of exactly this RGB, else Custom.
    int chosen = 0;
    const std::vector<NamedColour> colours = NamedColours();
    for (size_t i = 0; i < colours.size(); i++)
        if (RGB(colours[i].red, colours[i].green, colours[i].blue) == m_colour)
            chosen = (int)i + 1;
    SendDlgItemMessage(FRAMING_COLOUR_COMBO, CB_SETCURSEL, (WPARAM)chosen, 0);
}

// Works on the member strings alone, so callers exchange data before and after. The mount goes
// before the aperture, whose upper limit is the mount text just clamped: a mount of 20 with an
// aperture of 25 ends with an aperture of 20.
void CFramingDlg::UpdateSizes()
{
    const int mountW = NormaliseLengthText(m_mountWidth, 0.1, 100.0);
    const int mountH = NormaliseLengthText(m_mountHeight, 0.1, 100.0);
    const int apW = NormaliseLengthText(m_apertureWidth, 0.1, LeadingLength(m_mountWidth));
    const int apH = NormaliseLengthText(m_apertureHeight, 0.1, LeadingLength(m_mountHeight));
    const int frameW = NormaliseLengthText(m_frameWidth, 0.1, 10.0);
    if (!m_hWnd)
        return;
    const int spins[5][2] = {{kFramingMountWidthSpin, mountW},
                             {kFramingMountHeightSpin, mountH},
                             {kFramingApertureWidthSpin, apW},
                             {kFramingApertureHeightSpin, apH},
                             {kFramingFrameWidthSpin, frameW}};
    for (const auto& spin : spins)
        SendDlgItemMessage(spin[0], UDM_SETPOS32, 0, spin[1]);
    Redraw(FRAMING_PREVIEW);
}

void CFramingDlg::UpdateEnabling()
{
    // The mount size also sets the outer edge of the frame, so its fields stay usable while either
    // part is shown; the controls below belong to the mount alone.
    for (int id : {FRAMING_MOUNT_WIDTH, FRAMING_MOUNT_HEIGHT, kFramingMountWidthSpin, kFramingMountHeightSpin})
        EnableDlgItem(this, id, m_showMount || m_showFrame);
    for (int id : {FRAMING_APERTURE_WIDTH, FRAMING_APERTURE_HEIGHT, kFramingApertureWidthSpin,
                   kFramingApertureHeightSpin, kFramingRectangular, kFramingOval, FRAMING_COLOUR_BUTTON,
                   FRAMING_COLOUR_COMBO, kFramingCentreOnDesign, kFramingCentreOnGrid})
        EnableDlgItem(this, id, m_showMount);
    Redraw(FRAMING_PREVIEW);
}

void CFramingDlg::Redraw(int id)
{
    if (CWnd* control = GetDlgItem(id))
        control->Invalidate(FALSE);
}

void CFramingDlg::SelectFrame()
{
    // Typed values are read first, because the UpdateData(FALSE) at the end would overwrite them
    // with older strings.
    UpdateData(TRUE);
    CDrawLibraryDlg browser(kFramingFrameLibrary, 0, FALSE, FALSE, this);
    if (browser.DoModal() == IDOK) {
        m_frame = browser.GetSelectedFrame();
        m_frameWidth = FormatLength(m_frame.GetWidth());
    }
    // Runs after a cancelled browser too: with no frame chosen, the check box that opened the
    // browser is cleared again, while a frame chosen earlier is shown.
    m_showFrame = m_frame.IsValid() ? 1 : 0;
    UpdateSizes();
    UpdateData(FALSE);
    UpdateEnabling();
}

void CFramingDlg::ChooseColour()
{
    COLORREF custom[16];
    std::fill(std::begin(custom), std::end(custom), RGB(255, 255, 255));
    custom[0] = m_colour;
    CHOOSECOLOR record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = m_hWnd;
    record.rgbResult = m_colour;
    record.lpCustColors = custom;
    record.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (ChooseColor(&record)) {
        m_colour = m_remembered = record.rgbResult;
        ShowColourInCombo();
    }
    Redraw(FRAMING_COLOUR_BUTTON);
    Redraw(FRAMING_PREVIEW);
}

BOOL CFramingDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Relies on the five size fields having consecutive ids, 1991 to 1995. Leaving one field
    // normalises all five, since a smaller mount may also reduce the aperture.
    if (code == EN_KILLFOCUS && id >= FRAMING_MOUNT_WIDTH && id <= FRAMING_FRAME_WIDTH) {
        if (!m_exchanging) {
            UpdateData(TRUE);
            UpdateSizes();
            UpdateData(FALSE);
        }
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == FRAMING_COLOUR_COMBO) {
        const int chosen = (int)SendDlgItemMessage(FRAMING_COLOUR_COMBO, CB_GETCURSEL, 0, 0);
        const std::vector<NamedColour> colours = NamedColours();
        // Item 0 is Custom, so item 1 is row 0 of the table. Item 0 and the -1 of an empty
        // selection both take the remembered colour.
        if (chosen >= 1 && chosen <= (int)colours.size()) {
            const NamedColour& c = colours[(size_t)chosen - 1];
            m_colour = RGB(c.red, c.green, c.blue);
        } else {
            m_colour = m_remembered;
        }
        Redraw(FRAMING_COLOUR_BUTTON);
        Redraw(FRAMING_PREVIEW);
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case FRAMING_SHOW_MOUNT:
            UpdateData(TRUE);
            UpdateEnabling();
            return TRUE;
        case FRAMING_SHOW_FRAME:
            UpdateData(TRUE);
            // A frame cannot be shown before one is chosen, so ticking the box opens the library;
            // SelectFrame clears the box if none comes back.
            if (m_showFrame && !m_frame.IsValid())
                SelectFrame();
            UpdateEnabling();
            return TRUE;
        case FRAMING_SELECT_FRAME: SelectFrame(); return TRUE;
        case FRAMING_COLOUR_BUTTON: ChooseColour(); return TRUE;
        case kFramingRectangular:
        case kFramingOval:
        case kFramingCentreOnDesign:
        case kFramingCentreOnGrid:
            UpdateData(TRUE);
            Redraw(FRAMING_PREVIEW);
            return TRUE;
        default: break;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CFramingDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = (const NMHDR*)lParam;
    if (header && header->code == UDN_DELTAPOS) {
        // The rows are in the order of the texts array below, which the index &spin - spins
        // depends on.
        const int spins[5][2] = {{kFramingMountWidthSpin, FRAMING_MOUNT_WIDTH},
                                 {kFramingMountHeightSpin, FRAMING_MOUNT_HEIGHT},
                                 {kFramingApertureWidthSpin, FRAMING_APERTURE_WIDTH},
                                 {kFramingApertureHeightSpin, FRAMING_APERTURE_HEIGHT},
                                 {kFramingFrameWidthSpin, FRAMING_FRAME_WIDTH}};
        for (const auto& spin : spins) {
            if ((int)header->idFrom != spin[0])
                continue;
            const auto* change = (const NMUPDOWN*)header;
            // Must come before the new text is stored, because it refills all five strings from
            // the controls.
            UpdateData(TRUE);
            // iPos is the position before the step and iDelta the step asked for: 127 and 1 give
            // 12.8. The sum may pass the spin's range; UpdateSizes clamps it.
            CString* texts[5] = {&m_mountWidth, &m_mountHeight, &m_apertureWidth, &m_apertureHeight, &m_frameWidth};
            *texts[&spin - spins] = FormatWithLengthUnit((change->iPos + change->iDelta) / 10.0);
            UpdateSizes();
            UpdateData(FALSE);
            // The spin keeps the position the sizes gave it.
            *result = 1;
            return TRUE;
        }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

LRESULT CFramingDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && (int)item->CtlID == FRAMING_COLOUR_BUTTON) {
            RECT rect = item->rcItem;
            Draw3DFrame(item->hDC, &rect);
            CDC::FromHandle(item->hDC)->FillSolidRect(rect.left, rect.top, rect.right - rect.left,
                                                      rect.bottom - rect.top, m_colour);
            return TRUE;
        }
        if (item && (int)item->CtlID == FRAMING_PREVIEW) {
            DrawPreview(item);
            return TRUE;
        }
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

void CFramingDlg::DrawPreview(const DRAWITEMSTRUCT* item)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const RECT area = item->rcItem;
    const int width = area.right - area.left, height = area.bottom - area.top;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&area);
    const double mountW = ParseLength(m_mountWidth), mountH = ParseLength(m_mountHeight);
    const double mountWc = mountW * m_countAcross, mountHc = mountH * m_countDown;
    // The largest whole cell size at which the mount fits, at least 1. In 400 by 300 pixels, a
    // mount of 10 by 10 inches at 14 cells an inch is 140 cells a side: 400 / 140 is 2.86 and 300
    // / 140 is 2.14, so cell is 2. A side of 0 gives 1e9 and leaves the other to decide.
    const int cell = std::max(1, (int)std::min(mountWc > 0 ? width / mountWc : 1e9, mountHc > 0 ? height / mountHc : 1e9));
    int r = 0, g = 0, b = 0;
    design->GetSpecialColourRGB(-6, &r, &g, &b);
    dc->FillSolidRect(area.left, area.top, width, height, RGB(r, g, b));
    RECT inner = area;
    InflateRect(&inner, -width / 10, -width / 10);
    // The design's own preview cell size is borrowed for this one drawing and put back straight
    // after, since the design is not the dialog's own.
    const int oldLimit = design->GetPreviewCellSize();
    design->SetPreviewCellSize(cell);
    design->DrawPreview(dc, inner, FALSE);
    design->SetPreviewCellSize(oldLimit);
    // These report on the latest preview drawn, so they are read before another can replace them.
    // From here on s, not cell, is the scale for mount and frame.
    const int s = GetLastPreviewCellSize(), left = GetLastPreviewLeft(), top = GetLastPreviewTop();
    double centreX = design->GetWidth() / 2.0, centreY = design->GetHeight() / 2.0;
    if (m_centre == 0) {
        int l = 0, t = 0, rr = 0, bb = 0;
        if (GetActiveDesignUsedArea(&l, &t, &rr, &bb)) {
            centreX = (l + rr) / 2.0;
            centreY = (t + bb) / 2.0;
        }
    }
    const int cx = (int)std::lround(s * centreX) + left, cy = (int)std::lround(s * centreY) + top;
    auto pixelsAcross = [&](double inches) { return (int)std::lround(s * inches * m_countAcross); };
    auto pixelsDown = [&](double inches) { return (int)std::lround(s * inches * m_countDown); };
    const int mW = pixelsAcross(mountW), mH = pixelsDown(mountH);
    if (m_showMount) {
        const int aW = pixelsAcross(ParseLength(m_apertureWidth)), aH = pixelsDown(ParseLength(m_apertureHeight));
        // Outline and aperture form one closed path that ALTERNATE filling turns into a sheet with
        // a hole. Each part returns to its own start and the final push_back goes back to the
        // first corner, so the joining line is run twice, out and back, and encloses nothing.
        std::vector<POINT> points = {{cx - mW / 2, cy - mH / 2},
                                     {cx + mW / 2, cy - mH / 2},
                                     {cx + mW / 2, cy + mH / 2},
                                     {cx - mW / 2, cy + mH / 2},
                                     {cx - mW / 2, cy - mH / 2}};
        if (m_shape == 1) {
            // 101 points, clockwise from the top, the last falling on the first: j = 0 gives (cx,
            // cy - aH / 2) and j = 25 gives (cx + aW / 2, cy).
            for (int j = 0; j <= 100; j++) {
                const double angle = j * 6.283185307 / 100 - 1.57079632675;
                points.push_back({(LONG)std::lround(std::cos(angle) * aW / 2 + cx),
                                  (LONG)std::lround(std::sin(angle) * aH / 2 + cy)});
            }
        } else {
            const POINT aperture[5] = {{cx - aW / 2, cy - aH / 2},
                                       {cx + aW / 2, cy - aH / 2},
                                       {cx + aW / 2, cy + aH / 2},
                                       {cx - aW / 2, cy + aH / 2},
                                       {cx - aW / 2, cy - aH / 2}};
            points.insert(points.end(), std::begin(aperture), std::end(aperture));
        }
        points.push_back(points.front());
        HDC hdc = item->hDC;
        HBRUSH brush = CreateSolidBrush(m_colour);
        HPEN pen = CreatePen(PS_SOLID, 1, m_colour);
        HGDIOBJ oldBrush = SelectObject(hdc, brush), oldPen = SelectObject(hdc, pen);
        const int oldMode = SetPolyFillMode(hdc, ALTERNATE);
        Polygon(hdc, points.data(), (int)points.size());
        SetPolyFillMode(hdc, oldMode);
        SelectObject(hdc, oldBrush);
        SelectObject(hdc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
    }
    if (m_showFrame && m_frame.IsValid()) {
        const double frameW = ParseLength(m_frameWidth);
        // The frame lies inside the mount's edge and takes its width from both sides: a 10 inch
        // mount with a 1 inch frame leaves an opening of 8 inches.
        const int iW = pixelsAcross(mountW - 2 * frameW), iH = pixelsDown(mountH - 2 * frameW);
        // The right and bottom edges of a RECT are exclusive, hence the + 1 to take in the last
        // pixel column and row.
        const RECT outer{cx - mW / 2, cy - mH / 2, cx + mW / 2 + 1, cy + mH / 2 + 1};
        const RECT innerFrame{cx - iW / 2, cy - iH / 2, cx + iW / 2 + 1, cy + iH / 2 + 1};
        DrawPictureFrame(item->hDC, m_frame, outer, innerFrame, &area);
    }
    dc->RestoreDC(saved);
}

void CFramingDlg::OnOK()
{
    UpdateData(TRUE);
    if (CTavelDoc* document = GetActiveDocument()) {
        CFramingSettings& settings = document->GetFramingSettings();
        settings.SetApertureHeight(ParseLength(m_apertureHeight));
        settings.SetApertureWidth(ParseLength(m_apertureWidth));
        settings.SetMountHeight(ParseLength(m_mountHeight));
        settings.SetMountWidth(ParseLength(m_mountWidth));
        // The width is kept in the frame object itself, so it has to be set before SetFrame hands
        // the frame over.
        m_frame.SetWidth(ParseLength(m_frameWidth));
        settings.SetFrame(m_frame);
        settings.SetCentring(m_centre);
        settings.SetApertureShape(m_shape);
        settings.SetShowMount(m_showMount);
        settings.SetMountColour(m_colour);
        settings.SetShowFrame(m_showFrame);
        RequestViewRedraw();
    }
    EndDialog(IDOK);
}

CFrameWidthDlg::CFrameWidthDlg(double inches, CWnd* parent)
    : CHelpDialog(IDD_FRAME_WIDTH, parent), m_width(inches), m_text(FormatLength(inches))
{
}

// Puts text and spin in step in one call. OnInitDialog calls it after setting the spin's range, so
// that the position falls within it.
void CFrameWidthDlg::Normalise()
{
    const int position = NormaliseLengthText(m_text, 0.1, 10.0);
    SetDlgItemText(FRAMING_FRAME_WIDTH, m_text);
    SendDlgItemMessage(2017, UDM_SETPOS32, 0, position);
}

BOOL CFrameWidthDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SendDlgItemMessage(2017, UDM_SETRANGE32, 1, 100);
    Normalise();
    return TRUE;
}

BOOL CFrameWidthDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == FRAMING_FRAME_WIDTH && HIWORD(wParam) == EN_KILLFOCUS) {
        m_text = FramingFieldText(this, FRAMING_FRAME_WIDTH);
        Normalise();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CFrameWidthDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = (const NMHDR*)lParam;
    if (header && header->code == UDN_DELTAPOS && header->idFrom == 2017) {
        const auto* change = (const NMUPDOWN*)header;
        m_text = FormatWithLengthUnit((change->iPos + change->iDelta) / 10.0);
        Normalise();
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CFrameWidthDlg::OnOK()
{
    // Read again from the field, since OK can be reached with the focus still in it, before a lost
    // focus has updated m_text.
    m_text = FramingFieldText(this, FRAMING_FRAME_WIDTH);
    m_width = ParseLength(m_text);
    EndDialog(IDOK);
}
