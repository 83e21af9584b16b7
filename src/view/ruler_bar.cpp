#include "view/ruler_bar.h"

#include "chart/design_extents.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/menu.h"
#include "platform/windows/window_dc.h"
#include "printing/layout/page_area.h"
#include "printsettings/print_options.h"
#include "shell/post_frame_command.h"
#include "text/font_selection.h"
#include "view/ruler_guides.h"
#include "view/tavel_view.h"

#include <cmath>
#include <cstdio>

IMPLEMENT_DYNAMIC(CRulerBar, CDialogBar)

BEGIN_MESSAGE_MAP(CRulerBar, CDialogBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kLastDrawnPixel = 4000;
// Ticks closer than this many pixels are thinned out tenfold.
constexpr int kNearestTicks = 3;
// A step so coarse that its ticks cannot be apart by more: a design of
// zero width at a zoom of zero pixels would otherwise grow the step for
// ever.
constexpr double kCoarsestStep = 1e7;

const char kDigits[] = "1234567890";

// The bar's thickness is 0 while no design shows rulers.
bool DocumentShowsRulers(CTavelDoc* document)
{
    return document && !document->IsBrowser() && document->GetDesignType() != 0x800000;
}

// Cells per measuring unit along the ruler and the unit's label.
struct RulerUnit {
    int measurements = 0;
    double cellsPerUnit = 1.0;
    const char* label = "sts";
};

RulerUnit UnitOf(CTavelDoc* document, const CTavelView* view, BOOL horizontal)
{
    RulerUnit unit;
    int m = view->GetMeasurements();
    if (m == 0 && (document->IsPageLayoutType() || document->IsTemplate()))
        m = GetMetric() ? 1 : 2;
    if (horizontal && document->IsLace())
        m = 0;
    unit.measurements = m;
    if (m == 1 || m == 2) {
        // A page layout's cells are millimetres of its paper, whatever
        // fabric count its print settings carry.
        CPrintOptions& options = document->GetPrintOptions();
        double count = document->IsPageLayoutType() ? LAYOUT_MM_PER_INCH
                       : horizontal                  ? options.GetFabricCountAcross(TRUE)
                                                     : options.GetFabricCountDown(TRUE);
        unit.cellsPerUnit = m == 1 ? count / 2.54 : count;
    }
    if (document->GetDesignType() == 0x200000) {
        // A bead is as long as the bead ratio across columns of upright
        // beads, and down the rows of brick patterns.
        const double ratio = document->GetAspect();
        const double inverse = ratio > 0 ? 1.0 / ratio : 1.0;
        const bool brick = document->IsBrickPattern();
        unit.cellsPerUnit *= horizontal ? (brick ? 1.0 : inverse) : (brick ? inverse : 1.0);
    }
    if (m == 1)
        unit.label = "cm";
    else if (m == 2)
        unit.label = "inch";
    else if (document->IsLace())
        unit.label = "pins";
    else if (document->GetDesignType() == 0x200000)
        unit.label = "Beads";
    return unit;
}

// The guides show on the design and on both rulers.
void RedrawWithRulers()
{
    RequestViewRedraw();
    if (CTavelView* view = GetActiveView())
        view->InvalidateRulers();
}

} // namespace

CRulerBar::~CRulerBar()
{
    if (m_view)
        m_view->ForgetRulerBar(this);
}

BOOL CRulerBar::Create(CWnd* parent, UINT templateId, UINT style)
{
    return CDialogBar::Create(parent, templateId, style, templateId);
}

void CRulerBar::SetView(CTavelView* view)
{
    m_view = view;
    if (!view)
        return;
    if (m_horizontal)
        view->SetHorzRulerBar(static_cast<CHorzRulerBar*>(this));
    else
        view->SetVertRulerBar(static_cast<CVertRulerBar*>(this));
}

CSize CRulerBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    CSize size = CDialogBar::CalcFixedLayout(stretch, horizontal);
    // Measured on the screen's context: the layout runs at every idle
    // moment, and releasing a context of the bar itself repaints it.
    if (m_hWnd) {
        if (HDC screen = ::GetDC(nullptr)) {
            MeasureTextHeight(CDC::FromHandle(screen));
            ::ReleaseDC(nullptr, screen);
        }
    }
    const int thickness = DocumentShowsRulers(::GetActiveDocument()) ? GetThickness() : 0;
    if (horizontal)
        size.cy = thickness;
    else
        size.cx = thickness;
    return size;
}

CSize CRulerBar::CalcDynamicLayout(int length, DWORD mode)
{
    return CDialogBar::CalcDynamicLayout(length, mode);
}

void CRulerBar::MeasureTextHeight(CDC* dc)
{
    CFontSelection font(dc, kBlack, "Rulers", nullptr);
    m_textHeight = std::max(1, (int)dc->GetTextExtent(kDigits, (int)sizeof kDigits - 1).cy);
}

void CRulerBar::OnSize(UINT, int, int)
{
    Invalidate(TRUE);
}

void CRulerBar::OnSetFocus(CWnd*)
{
    // The rulers take no keys: the frame keeps them.
    if (CWnd* frame = AfxGetMainWnd())
        frame->SetFocus();
}

int CRulerBar::ViewToBar(int x, int y) const
{
    CPoint point(x, y);
    m_view->ClientToScreen(&point);
    ScreenToClient(&point);
    return m_horizontal ? point.x : point.y;
}

void CRulerBar::TrackMouse(CPoint point)
{
    if (!m_view || !m_hWnd)
        return;
    CClientDC dc(this);
    DrawMarker(&dc);
    m_marker = ViewToBar(point.x, point.y);
    DrawMarker(&dc);
}

void CRulerBar::DrawMarker(CDC* dc) const
{
    if (!m_view || m_marker <= 0)
        return;
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldMode = dc->SetROP2(R2_XORPEN);
    const int h = m_textHeight;
    if (m_horizontal) {
        dc->MoveTo(m_marker, 2);
        dc->LineTo(m_marker, 2 * h + 2);
    } else {
        dc->MoveTo(2, m_marker);
        dc->LineTo(2 * h + 2, m_marker);
    }
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
}

void CRulerBar::OnPaint()
{
    CPaintDC dc(this);
    DrawBar(&dc);
    Paint(&dc);
    DrawMarker(&dc);
}

void CRulerBar::Paint(CDC* dc)
{
    // A ruler measures the design of its own window, which need not be the
    // design active now (tiled windows repaint side by side).
    CTavelDoc* document = m_view && ::GetActiveDocument() ? m_view->GetDocument() : nullptr;
    if (!document)
        return;
    CFontSelection font(dc, kBlack, "Rulers", nullptr);
    const int oldBk = dc->SetBkMode(TRANSPARENT);
    m_textHeight = std::max(1, (int)dc->GetTextExtent(kDigits, (int)sizeof kDigits - 1).cy);
    const int h = m_textHeight;
    const int thickness = GetThickness();

    const RulerUnit unit = UnitOf(document, m_view, m_horizontal);
    const double e = unit.cellsPerUnit;
    const double cells = m_horizontal ? document->GetWidth() : document->GetHeight();
    const double length = e > 0 ? cells / e : 0.0;
    auto unitsToBar = [&](double value) {
        const int units = (int)(value * e * 100);
        return m_horizontal ? ViewToBar(m_view->UnitsToPixelX(units, 100.0), 0)
                            : ViewToBar(0, m_view->UnitsToPixelY(units, 100.0));
    };

    double step = unit.measurements == 0 ? 1.0 : 0.1;
    while (step < kCoarsestStep && unitsToBar(step) - unitsToBar(0) <= kNearestTicks)
        step *= 10;

    // Stitches are counted in tens from the grid origin, as the view's
    // heavy grid lines are: after a crop or an extension, which moves the
    // origin with the stitches, the long numbered ticks stay on the heavy
    // lines. The numbers stay the distance from the design's edge.
    double first = 0.0;
    int i = 0;
    if (unit.measurements == 0 && e == 1.0 && !document->IsLace()) {
        const CCellMask& mask = *document;
        const int origin = m_horizontal ? mask.GetGridOriginX() : mask.GetGridOriginY();
        // The first tick on the design, origin + k steps with k the
        // smallest whole number that is not before the edge.
        const long long whole = (long long)step;
        const long long k = (long long)std::ceil(-(double)origin / (double)whole);
        first = (double)(origin + k * whole);
        i = (int)(((k % 10) + 10) % 10);
    }
    CPen black(PS_SOLID, 1, kBlack);
    CPen* oldPen = dc->SelectObject(&black);
    char label[32];
    for (double v = first; v <= length; v += step, ++i) {
        const int at = unitsToBar(v);
        if (at < 0 || at > kLastDrawnPixel)
            continue;
        const int tick = i % 10 == 0 ? 2 * h : i % 5 == 0 ? 3 * h / 2 : h;
        if (m_horizontal) {
            dc->MoveTo(at, thickness - 2);
            dc->LineTo(at, thickness - tick - 2);
        } else {
            dc->MoveTo(thickness - 2, at);
            dc->LineTo(thickness - tick - 2, at);
        }
        if (i % 10 == 0) {
            const int n = std::snprintf(label, sizeof label, "%d", (int)(v + 0.5));
            if (m_horizontal)
                dc->TextOut(at + 1, 2, label, n);
            else
                dc->TextOut(2, at + 1, label, n);
        }
    }

    // The design centre: the middle of the stitched extents, or the centre
    // set by hand (in half cells).
    if (!document->IsLace() && m_view->GetShowCentre()) {
        const CDesignExtents& extents = *document;
        CPrintOptions& options = document->GetPrintOptions();
        const int manual = m_horizontal ? options.GetManualCentreX() : options.GetManualCentreY();
        if (!extents.IsEmpty() || manual >= 0) {
            int c = 0;
            if (manual >= 0) {
                c = m_horizontal ? ViewToBar(m_view->HalfCellToPixelX(manual), 0)
                                 : ViewToBar(0, m_view->HalfCellToPixelY(manual));
            } else if (m_horizontal) {
                c = (ViewToBar(m_view->CellToPixelX(extents.GetLeft()), 0) +
                     ViewToBar(m_view->CellToPixelX(extents.GetRight()), 0)) / 2;
            } else {
                c = (ViewToBar(0, m_view->CellToPixelY(extents.GetTop())) +
                     ViewToBar(0, m_view->CellToPixelY(extents.GetBottom()))) / 2;
            }
            const int tip = 15 * h / 8 + 2, base = 7 * h / 8 + 2;
            POINT triangle[3];
            if (m_horizontal)
                triangle[0] = {c, tip}, triangle[1] = {c + 4, base}, triangle[2] = {c - 4, base};
            else
                triangle[0] = {tip, c}, triangle[1] = {base, c + 4}, triangle[2] = {base, c - 4};
            CBrush fill(kBlack);
            CBrush* oldBrush = dc->SelectObject(&fill);
            dc->Polygon(triangle, 3);
            dc->SelectObject(oldBrush);
        }
    }

    // The corner above the vertical ruler, with the unit's name.
    if (m_horizontal) {
        CRect corner(0, 0, thickness, thickness);
        dc->FillSolidRect(&corner, RGB(192, 192, 192));
        dc->MoveTo(thickness - 1, 0);
        dc->LineTo(thickness - 1, thickness - 1);
        dc->MoveTo(thickness - 2, 0);
        dc->LineTo(thickness - 2, thickness - 1);
        dc->DrawText(unit.label, -1, &corner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc->SelectObject(&red);
    const CRulerGuides& guides = *document;
    const int direction = GetGuideDirection();
    for (int g = 0; g < guides.GetGuideCount(direction); ++g) {
        const int units = (int)(guides.GetGuide(direction, g) * 1000 + 0.5);
        const int at = m_horizontal ? ViewToBar(m_view->UnitsToPixelX(units, 1000.0), 0)
                                    : ViewToBar(0, m_view->UnitsToPixelY(units, 1000.0));
        if (at < 0 || at > kLastDrawnPixel)
            continue;
        if (m_horizontal) {
            dc->MoveTo(at, 0);
            dc->LineTo(at, thickness);
        } else {
            dc->MoveTo(0, at);
            dc->LineTo(thickness, at);
        }
    }
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldBk);
}

void CRulerBar::OnRButtonDown(UINT flags, CPoint point)
{
    m_click = point;
    ClientToScreen(&m_click);
    if (CTavelView* view = GetActiveView())
        view->ScreenToClient(&m_click);

    CTavelDoc* document = ::GetActiveDocument();
    const BOOL hasGuides = document && document->GetGuideCount(GetGuideDirection()) > 0;
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, RULER_SET_GUIDE, "Set Ruler Guide");
    AppendMenu(menu, MF_STRING | (hasGuides ? 0 : MF_GRAYED), RULER_CLEAR_GUIDE, "Clear Ruler Guide");
    AppendMenu(menu, MF_STRING | (hasGuides ? 0 : MF_GRAYED), RULER_ADJUST_GUIDE, "Adjust Guide Position...");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, RULER_SETTINGS, "Settings");
    CPoint screen = point;
    ClientToScreen(&screen);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN, screen.x, screen.y, 0, m_hWnd, nullptr);
    DestroyMenu(menu);
    CDialogBar::Default();
    (void)flags;
}

double CRulerBar::ClickPosition() const
{
    CTavelView* view = GetActiveView();
    if (!view)
        return 0.0;
    const int units = m_horizontal ? view->PixelToUnitsX(m_click.x, 1000.0) : view->PixelToUnitsY(m_click.y, 1000.0);
    return units / 1000.0;
}

BOOL CRulerBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id != RULER_SET_GUIDE && id != RULER_CLEAR_GUIDE && id != RULER_ADJUST_GUIDE && id != RULER_SETTINGS)
        return CDialogBar::OnCommand(wParam, lParam);
    // Handled here whatever happens: the same numbers are File commands.
    CTavelDoc* document = ::GetActiveDocument();
    const int direction = GetGuideDirection();
    switch (id) {
    case RULER_SET_GUIDE:
        if (document) {
            document->AddGuide(direction, ClickPosition());
            RedrawWithRulers();
        }
        break;
    case RULER_CLEAR_GUIDE:
        if (document) {
            document->RemoveNearestGuide(direction, ClickPosition());
            RedrawWithRulers();
        }
        break;
    case RULER_ADJUST_GUIDE:
        if (document && document->EditNearestGuide(direction, ClickPosition()))
            RedrawWithRulers();
        break;
    case RULER_SETTINGS:
        PostFrameCommand(RULER_SETTINGS);
        break;
    }
    return TRUE;
}
