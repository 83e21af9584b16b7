/*
 * Lets the user pick a template and place a picture within its aperture, with a live preview. A
 * selection in either list ends in OnTemplateChange, which sets the template's scale from the
 * fabric count, fits the picture and refreshes the preview; the count, the scale bar and the two
 * move spinners then change the same placement members. Offsets are in cells, and the preview
 * turns them into client pixels through the scale found by its Layout. m_updating keeps the
 * dialog's own control changes from being handled as user input, and m_autoFit says whether a new
 * count fits the picture afresh.
 */
#include "image/template_selector_dlg.h"
#include "image/scroll_requests.h"

#include "document/active_document.h"
#include "document/design_template.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "document/template_list.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/top_down_pixels.h"
#include "image/backdrop_picture.h"
#include "platform/base/geometry_types.h"
#include "platform/gdi/gdi.h"
#include "platform/imaging/imaging_control.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kCategoryList = 101, kDescriptionList = 102, kShowFramecraft = 1633, kShowImpress = 1634;
constexpr int kSizeLabel = 2424, kFabricCountEdit = 1112, kFabricCountSpin = 1113;
constexpr int kMetricLabel = 2426, kInchLabel = 2427;
constexpr int kMoveAcross = 2358, kMoveDown = 2359, kScaleBar = 2058, kTemplatePreview = 1453;
// Every template library kind the selector asks for: card and frame
// templates of the stitched designs.
constexpr int kTemplateKind = 512;

// Cuts the fraction off towards zero, so callers that want rounding add 0.5 first. NaN and
// infinity give 0, and the clamp keeps the value inside the range of int, where the cast is
// defined.
int ToInt(double v)
{
    return std::isfinite(v) ? (int)std::clamp(v, -2.0e9, 2.0e9) : 0;
}

// The row text doubles as a key: OnInitDialog selects the preselected row by it, and the text of
// the chosen row goes to FindByLine and DetachByLine. A change of the format has to suit those
// lookups too.
CString ListLine(const CDesignTemplate* t)
{
    CString line;
    line.Format("%s - %s", t->GetDescription().GetString(), t->GetApertureName().GetString());
    return line;
}

} // namespace

void CTemplateCategoryComboBox::Fill(const CTemplateList& library)
{
    ResetContent();
    for (int i = 0; i < library.GetCount(); ++i) {
        const CDesignTemplate* t = library.GetAt(i);
        if (t && FindString(-1, t->GetCategory()) < 0)
            AddString(t->GetCategory());
    }
}

void CTemplateListBox::Fill(const CTemplateList& library, const CString& category)
{
    ResetContent();
    for (int i = 0; i < library.GetCount(); ++i) {
        const CDesignTemplate* t = library.GetAt(i);
        if (!t || t->GetCategory() != category)
            continue;
        const CString line = ListLine(t);
        if (FindString(-1, line) >= 0)
            continue;
        const int at = AddString(line);
        // AddString gives the row the text landed on, which in a sorted list need not be the last,
        // or a negative value on failure.
        if (at >= 0)
            SetItemData(at, (DWORD_PTR)i);
    }
}

void CTemplatePreviewButton::SetPicturePlacement(int x, int y, int width, int height)
{
    m_pictureOffsetX = x;
    m_pictureOffsetY = y;
    m_pictureWidth = width;
    m_pictureHeight = height;
}

// The lower limit keeps DrawPicture from dividing by zero or by a negative scale.
void CTemplatePreviewButton::SetPictureScale(double pixelsPerCell)
{
    m_pixelsPerCell = pixelsPerCell <= 0.005 ? 0.005 : pixelsPerCell;
}

// Comes last when several preview values change: this is the setter that lays out and repaints,
// while the placement and scale setters only store. Before the control has a window the template
// is just remembered.
void CTemplatePreviewButton::SetTemplate(CDesignTemplate* designTemplate)
{
    m_template = designTemplate;
    if (m_hWnd) {
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        Layout(client.right - client.left, client.bottom - client.top);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

// Fits the template and its margin into the client and centres it. With a 4 x 6 inch template at
// 14 cells per inch on a 140 x 280 client, the extent is 70 x 98 cells; the width is the tighter
// side, so the scale is 140 / 70 = 2 and the extent height grows to 140. The card is 56 x 84
// cells, or 112 x 168 pixels, with its origin at (14, 56). On an early return the former layout
// stays.
void CTemplatePreviewButton::Layout(int cw, int ch)
{
    if (!m_template || cw <= 0 || ch <= 0)
        return;
    // A template without a size is laid out as a twentieth of an inch.
    const double w = std::max(m_template->GetWidth(), 0.05), h = std::max(m_template->GetHeight(), 0.05);
    const double sx = m_template->GetScaleX(), sy = m_template->GetScaleY();
    // Written as a negated comparison so that NaN is turned away as well as zero and negative
    // scales.
    if (!(sx > 0) || !(sy > 0))
        return;
    // Half an inch of margin on each side.
    m_extentWidth = std::max(ToInt(sx * (w + 1)), 1);
    m_extentHeight = std::max(ToInt(sy * (h + 1)), 1);
    // More pixels per cell available down than across means that the width limits the scale; the
    // extent's other side is then stretched to the client's proportions, which is what centres the
    // card below.
    if ((double)ch / m_extentHeight > (double)cw / m_extentWidth) {
        m_extentHeight = ToInt(sx * (w + 1) * ch / cw);
        m_scale = cw / (sx * (w + 1));
    } else {
        m_extentWidth = ToInt(sy * (h + 1) * cw / ch);
        m_scale = ch / (sy * (h + 1));
    }
    const double tw = sx * w, th = sy * h;
    m_originX = ToInt((m_extentWidth - tw) * m_scale / 2);
    m_originY = ToInt((m_extentHeight - th) * m_scale / 2);
    m_templateWidthPixels = ToInt(tw * m_scale);
    m_templateHeightPixels = ToInt(th * m_scale);
}

// Cells become client pixels by m_scale, and picture pixels become cells by m_pixelsPerCell: 300
// picture pixels at 3 per cell and a scale of 2 cover 200 client pixels. The imaging control's
// picture goes before the backdrop.
void CTemplatePreviewButton::DrawPicture(HDC dc) const
{
    const int x = ToInt(m_pictureOffsetX * m_scale + m_originX), y = ToInt(m_pictureOffsetY * m_scale + m_originY);
    const double w = m_pictureWidth * m_scale / m_pixelsPerCell + 0.5;
    const double h = m_pictureHeight * m_scale / m_pixelsPerCell + 0.5;
    if (m_imagingControl && m_imagingControl->HasPicture()) {
        std::vector<std::uint32_t> pixels;
        if (!m_imagingControl->GetPixelsBgrx(pixels))
            return;
        const int pw = ToInt(m_imagingControl->GetBitmapWidth()), ph = ToInt(m_imagingControl->GetBitmapHeight());
        // The drawing call reads pw x ph values from the buffer, so a shorter one is not drawn.
        if (pw <= 0 || ph <= 0 || pixels.size() < (size_t)pw * (size_t)ph)
            return;
        const int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
        DrawTopDownPixels(dc, RECT{x, y, x + ToInt(w + 1), y + ToInt(h + 1)}, pixels.data(), pw, ph);
        ::SetStretchBltMode(dc, oldMode);
    } else if (m_backdropPicture) {
        m_backdropPicture->PaintAt(dc, x, y, ToInt(w), ToInt(h));
    }
}

void CTemplatePreviewButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    HDC dc = item->hDC;
    const RECT& r = item->rcItem;
    ::FillRect(dc, &r, (HBRUSH)::GetStockObject(LTGRAY_BRUSH));
    const RECT card{m_originX, m_originY, m_originX + ToInt(m_templateWidthPixels),
                    m_originY + ToInt(m_templateHeightPixels)};
    ::FillRect(dc, &card, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    // The picture goes over the white card but under the outlines, which are XORed with what is
    // already there and so need it painted first.
    DrawPicture(dc);
    if (m_template) {
        const int oldRop = ::SetROP2(dc, R2_XORPEN);
        HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(WHITE_PEN));
        // Aperture records are in hundredths of the template's unit: x1 = 150 at 14 cells per inch
        // and a scale of 2 lies 150 * 0.14 * 2 = 42 pixels right of the origin.
        const double sx = m_template->GetScaleX() / 100.0, sy = m_template->GetScaleY() / 100.0;
        for (int i = 0; i < m_template->GetApertureLineCount(); ++i) {
            const ApertureLine& line = m_template->GetApertureRecord(i);
            // LineTo leaves out the end pixel, so that one is set separately.
            const int x1 = ToInt(line.x1 * sx * m_scale) + m_originX, y1 = ToInt(line.y1 * sy * m_scale) + m_originY;
            const int x2 = ToInt(line.x2 * sx * m_scale) + m_originX, y2 = ToInt(line.y2 * sy * m_scale) + m_originY;
            ::MoveToEx(dc, x1, y1, nullptr);
            ::LineTo(dc, x2, y2);
            ::SetPixel(dc, x2, y2, RGB(0, 0, 0));
        }
        // The null brush keeps Rectangle from filling the card over the picture; only its outline
        // is drawn, still in XOR mode.
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, card.left, card.top, card.right, card.bottom);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::SetROP2(dc, oldRop);
    }
    // A sunken frame.
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    ::MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    ::LineTo(dc, r.left, r.top);
    ::LineTo(dc, r.right - 1, r.top);
    ::SelectObject(dc, ::GetStockObject(WHITE_PEN));
    ::LineTo(dc, r.right - 1, r.bottom - 1);
    ::LineTo(dc, r.left, r.bottom - 1);
    ::SelectObject(dc, oldPen);
}

CTemplateSelectorDlg::CTemplateSelectorDlg(CLead* imagingControl, CBackdropPicture* backdropSource, CWnd* parent,
                                           BOOL overOne, BOOL preselect)
    : CHelpDialog(IDD_TEMPLATE_SELECTOR, parent), m_library(std::make_unique<CTemplateList>()),
      m_imagingControl(imagingControl), m_backdropSource(backdropSource), m_overOne(overOne)
{
    // Looks for the document's own template in the plain library first, then with each of the two
    // optional sets. No further Load follows a match, so the pointer belongs to the library as
    // last loaded, and the matching box is ticked to agree with it.
    CTavelDoc* active = GetActiveDocument();
    if (preselect && active && active->GetDesignTemplate()) {
        const CDesignTemplate* own = active->GetDesignTemplate();
        m_library->Load(kTemplateKind, FALSE, FALSE);
        CDesignTemplate* found = m_library->FindSame(own);
        if (!found) {
            m_library->Load(kTemplateKind, TRUE, FALSE);
            if ((found = m_library->FindSame(own)) != nullptr)
                m_showFramecraft = TRUE;
        }
        if (!found) {
            m_library->Load(kTemplateKind, FALSE, TRUE);
            if ((found = m_library->FindSame(own)) != nullptr)
                m_showImpress = TRUE;
        }
        if (found) {
            m_chosenTemplate = found;
            m_preselected = TRUE;
        }
    }
    if (m_imagingControl) {
        m_pictureWidth = ToInt(m_imagingControl->GetBitmapWidth());
        m_pictureHeight = ToInt(m_imagingControl->GetBitmapHeight());
    } else if (m_backdropSource) {
        m_pictureWidth = ToInt(m_backdropSource->GetWidth());
        m_pictureHeight = ToInt(m_backdropSource->GetHeight());
    }
    // A picture of no size is taken as one pixel.
    m_pictureWidth = std::max(m_pictureWidth, 1);
    m_pictureHeight = std::max(m_pictureHeight, 1);
    m_longerSide = std::max(m_pictureWidth, m_pictureHeight);
    m_imperial = GetMetric() == 0;
    CString key;
    GetDesignTypeKey(&key, 1);
    double across = 0, down = 0;
    GetFabricCounts(key, 0, &across, &down);
    const double defaultCount = across > 0 ? across : 14.0;
    // The setting holds hundredths of stitches per inch, so 1400 means 14. In metric mode the
    // dialog works per 10 cm instead: 14 * 10 / 2.54 is about 55.1.
    m_fabricCount = GetImportInt("ImportResol", ToInt(defaultCount * 100), 0) / 100.0;
    if (!m_imperial)
        m_fabricCount *= 10 / 2.54;
}

CTemplateSelectorDlg::~CTemplateSelectorDlg() = default;

// Hands the template over once: the second call, or a call without a completed OnOK, gives null.
// OnOK has detached it from the library, so it is for the caller to collect.
CDesignTemplate* CTemplateSelectorDlg::TakeChosenTemplate()
{
    if (!m_taken)
        return nullptr;
    m_taken = FALSE;
    CDesignTemplate* chosen = m_chosenTemplate;
    m_chosenTemplate = nullptr;
    return chosen;
}

// Multiplier from the count shown to the cells per inch used as template scale. A metric 55 gives
// 55 * 0.254 = 13.97; with m_overOne set the result is halved.
double CTemplateSelectorDlg::StitchFactor() const
{
    const double factor = m_imperial ? 1.0 : 0.254;
    return m_overOne ? factor / 2 : factor;
}

void CTemplateSelectorDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kFabricCountEdit, m_fabricCount);
    DDX_Check(dx, kShowFramecraft, m_showFramecraft);
    DDX_Check(dx, kShowImpress, m_showImpress);
}

CString CTemplateSelectorDlg::CategoryText() const
{
    CString text;
    const int at = m_categoryList.GetCurSel();
    if (at >= 0)
        m_categoryList.GetLBText(at, text);
    return text;
}

CString CTemplateSelectorDlg::EntryText() const
{
    CString text;
    const int at = m_descriptionList.GetCurSel();
    if (at >= 0)
        m_descriptionList.GetText(at, text);
    return text;
}

BOOL CTemplateSelectorDlg::OnInitDialog()
{
    // Filling the controls sends notifications such as EN_CHANGE; OnCommand passes them to the
    // base class until the flag is cleared at the end.
    m_updating = TRUE;
    CBaseDialog::OnInitDialog();
    m_categoryList.SubclassDlgItem(kCategoryList, this);
    m_descriptionList.SubclassDlgItem(kDescriptionList, this);
    m_preview = std::make_unique<CTemplatePreviewButton>();
    m_preview->SubclassDlgItem(kTemplatePreview, this);
    // The labels' initial texts serve as format strings. They have to be read before the first
    // UpdateDisplay, which writes the formatted sizes over them.
    char text[128] = {};
    GetDlgItemText(kSizeLabel, text, sizeof text - 1);
    m_sizeFormat = text;
    GetDlgItemText(m_imperial ? kInchLabel : kMetricLabel, text, sizeof text - 1);
    m_physicalSizeFormat = text;
    ::ShowWindow(::GetDlgItem(m_hWnd, kInchLabel), m_imperial ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kMetricLabel), m_imperial ? SW_HIDE : SW_SHOW);
    m_scalePosition = m_longerSide;
    SendDlgItemMessage(kScaleBar, SBM_SETRANGE, 1, m_longerSide);
    SendDlgItemMessage(kScaleBar, SBM_SETPOS, (WPARAM)m_longerSide, TRUE);
    SendDlgItemMessage(kFabricCountSpin, UDM_SETRANGE32, 1, 2000);
    if (!CTemplateList::FramecraftTemplatesExist()) {
        ::ShowWindow(::GetDlgItem(m_hWnd, kShowFramecraft), SW_HIDE);
        // A hidden box must not stay ticked, or Reload would still ask for its set.
        m_showFramecraft = FALSE;
    }
    if (!CTemplateList::ImpressTemplatesExist()) {
        ::ShowWindow(::GetDlgItem(m_hWnd, kShowImpress), SW_HIDE);
        m_showImpress = FALSE;
    }
    if (m_imagingControl)
        m_preview->SetImagingControl(m_imagingControl);
    else
        m_preview->SetBackdropPicture(m_backdropSource);
    UpdateData(FALSE);
    // The constructor has already loaded the library with the match in it. Reload would drop the
    // choice and select the first rows, so the lists are filled directly here.
    if (m_preselected && m_chosenTemplate) {
        const CString category = m_chosenTemplate->GetCategory(), line = ListLine(m_chosenTemplate);
        m_categoryList.Fill(*m_library);
        m_categoryList.SelectString(-1, category);
        m_descriptionList.Fill(*m_library, category);
        m_descriptionList.SelectString(-1, line);
        OnTemplateChange();
    } else {
        Reload();
    }
    m_updating = FALSE;
    return TRUE;
}

void CTemplateSelectorDlg::Reload()
{
    // The pointer refers to an entry of the library, so it is dropped before the contents are
    // loaded anew.
    m_chosenTemplate = nullptr;
    m_library->Load(kTemplateKind, m_showFramecraft, m_showImpress);
    m_categoryList.Fill(*m_library);
    // Selecting a row from code sends no CBN_SELCHANGE, hence the direct call that follows;
    // OnCategoryChange does the same for the description list.
    m_categoryList.SetCurSel(0);
    OnCategoryChange();
}

void CTemplateSelectorDlg::OnCategoryChange()
{
    const CString category = CategoryText();
    if (category.IsEmpty())
        return;
    m_descriptionList.Fill(*m_library, category);
    m_descriptionList.SetCurSel(0);
    OnTemplateChange();
}

void CTemplateSelectorDlg::OnTemplateChange()
{
    const CString category = CategoryText(), entry = EntryText();
    if (category.IsEmpty() || entry.IsEmpty())
        return;
    m_chosenTemplate = m_library->FindByLine(category, entry);
    // A newly chosen template starts with an automatic fit, whatever the user did to the placement
    // under the former one.
    m_autoFit = TRUE;
    UpdateDisplay(FALSE);
    if (!m_chosenTemplate)
        return;
    // UpdateDisplay returns before setting the scales when the data exchange fails, so they are
    // set here in any case; FitPicture needs the aperture in cells.
    m_chosenTemplate->SetScaleX(StitchFactor() * m_fabricCount);
    m_chosenTemplate->SetScaleY(StitchFactor() * m_fabricCount);
    FitPicture();
    SetScalePositionFromPixels();
    m_autoFit = TRUE;
    UpdatePreview();
}

// For an aperture of 50 x 40 cells and a 400 x 200 picture, 40 / 200 is above 50 / 400, so the
// height decides: 200 / 40 = 5 pixels per cell, and the picture spans 80 x 40 cells. With the
// aperture's left at 10 the offset is 10 + (51 - 80.8) / 2 = -4.9, cut to -4; a negative offset
// just means that the picture reaches past the edge.
void CTemplateSelectorDlg::FitPicture()
{
    if (!m_chosenTemplate)
        return;
    CRect bounds;
    m_chosenTemplate->GetApertureBounds(bounds);
    const double dw = bounds.right - bounds.left, dh = bounds.bottom - bounds.top;
    // Stays at 1 for an aperture of no more than one cell either way, which also avoids a division
    // by zero.
    m_pixelsPerCell = 1.0;
    // The picture covers the aperture: the smaller of the two ratios.
    if (dw > 1 && dh > 1)
        m_pixelsPerCell = dh / m_pictureHeight > dw / m_pictureWidth ? m_pictureHeight / dh : m_pictureWidth / dw;
    // A picture pixel never covers more than one cell.
    m_pixelsPerCell = std::max(m_pixelsPerCell, 1.0);
    const double p = m_pixelsPerCell;
    m_pictureOffsetX = ToInt(bounds.left + (dw + 1 - (m_pictureWidth + p - 1) / p) / 2);
    m_pictureOffsetY = ToInt(bounds.top + (dh + 1 - (m_pictureHeight + p - 1) / p) / 2);
}

// Gives the cells spanned by the longer side: 400 pixels at 5 per cell are 404 / 5 = 80.8, cut to
// 80. OnScaleBar holds the inverse formula, so the two have to change together.
void CTemplateSelectorDlg::SetScalePositionFromPixels()
{
    m_scalePosition =
        std::clamp(ToInt((m_longerSide + m_pixelsPerCell - 1) / m_pixelsPerCell), 2, std::max(m_longerSide, 2));
    SendDlgItemMessage(kScaleBar, SBM_SETPOS, (WPARAM)m_scalePosition, TRUE);
}

// Reads the count, rewrites both size labels and gives the template its new scale. With refit the
// picture follows, by a fresh fit or by keeping the user's placement; without it the caller does
// the placing.
void CTemplateSelectorDlg::UpdateDisplay(BOOL refit)
{
    if (!UpdateData(TRUE))
        return;
    // With no template at hand the selected rows are looked up once more; if that finds nothing,
    // labels and preview stay as they are.
    if (!m_chosenTemplate) {
        const CString category = CategoryText(), entry = EntryText();
        if (!category.IsEmpty() && !entry.IsEmpty())
            m_chosenTemplate = m_library->FindByLine(category, entry);
        if (!m_chosenTemplate)
            return;
    }
    const double w = m_chosenTemplate->GetWidth(), h = m_chosenTemplate->GetHeight();
    const double unit = m_imperial ? 1.0 : 2.54;
    CString text;
    text.Format(m_physicalSizeFormat, w * unit, h * unit);
    SetDlgItemText(m_imperial ? kInchLabel : kMetricLabel, text);
    const double perInch = StitchFactor() * m_fabricCount;
    text.Format(m_sizeFormat, ToInt(w * perInch + 0.5), ToInt(h * perInch + 0.5));
    SetDlgItemText(kSizeLabel, text);
    // The old scales are taken before being overwritten, because the refit below needs the ratio
    // between old and new.
    const double oldX = m_chosenTemplate->GetScaleX(), oldY = m_chosenTemplate->GetScaleY();
    m_chosenTemplate->SetScaleX(perInch);
    m_chosenTemplate->SetScaleY(perInch);
    if (!refit)
        return;
    if (m_autoFit) {
        // Otherwise, going from 14 to 28 cells per inch turns 5 pixels per cell into 2.5 and an
        // offset of 10 cells into 20, the same distance in inches.
        FitPicture();
    } else if (oldX > 0 && oldY > 0 && perInch > 0) {
        // The picture keeps its physical size and place.
        m_pixelsPerCell = m_pixelsPerCell * oldX / perInch;
        m_pictureOffsetX = ToInt(m_pictureOffsetX * perInch / oldX);
        m_pictureOffsetY = ToInt(m_pictureOffsetY * perInch / oldY);
    }
    SetScalePositionFromPixels();
    UpdatePreview();
}

void CTemplateSelectorDlg::UpdatePreview()
{
    if (!m_preview)
        return;
    m_preview->SetPicturePlacement(m_pictureOffsetX, m_pictureOffsetY, m_pictureWidth, m_pictureHeight);
    m_preview->SetPictureScale(m_pixelsPerCell);
    // SetTemplate comes last because it repaints with the values stored just before.
    m_preview->SetTemplate(m_chosenTemplate);
}

void CTemplateSelectorDlg::OnScaleBar(int code, int thumb)
{
    const int p = m_scalePosition;
    const int to = DesignSizeBarPosition(code, p, thumb, m_longerSide);
    if (to == p)
        return;
    // From here on a new fabric count rescales the user's placement instead of fitting the picture
    // again.
    m_autoFit = FALSE;
    m_scalePosition = to;
    SendDlgItemMessage(kScaleBar, SBM_SETPOS, (WPARAM)to, TRUE);
    // The picture's longer side spans that many cells.
    m_pixelsPerCell = (double)(m_longerSide - 1) / (to - 1);
    UpdatePreview();
}

// Without a selection, or when the template cannot be detached, the dialog stays open. The scales
// are set once more on the detached template, so the caller receives it at the current count.
void CTemplateSelectorDlg::OnOK()
{
    const CString category = CategoryText(), entry = EntryText();
    if (!m_library || category.IsEmpty() || entry.IsEmpty())
        return;
    CDesignTemplate* taken = m_library->DetachByLine(category, entry);
    if (!taken)
        return;
    m_chosenTemplate = taken;
    m_taken = TRUE;
    const double perInch = StitchFactor() * m_fabricCount;
    taken->SetScaleX(perInch);
    taken->SetScaleY(perInch);
    // The count as the user entered it, in stitches per inch.
    SetImportInt("ImportResol", ToInt(m_fabricCount * (m_imperial ? 1.0 : 0.254) * 100), 0);
    CBaseDialog::OnOK();
}

// Handles user input only; while m_updating is set, notifications go straight to the base class,
// which prevents loops through the handlers here.
BOOL CTemplateSelectorDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_updating)
        return CHelpDialog::OnCommand(wParam, lParam);
    if (id == kCategoryList && code == CBN_SELCHANGE) {
        m_chosenTemplate = nullptr;
        OnCategoryChange();
        return TRUE;
    }
    if (id == kDescriptionList && code == LBN_SELCHANGE) {
        OnTemplateChange();
        return TRUE;
    }
    if ((id == kShowFramecraft || id == kShowImpress) && code == BN_CLICKED) {
        const BOOL ticked = IsDlgButtonChecked(id) == BST_CHECKED;
        // At most one of the two boxes is ticked, but both may be clear. The flags are read back
        // from the controls afterwards, so they match what is shown.
        if (ticked) {
            const int other = id == kShowFramecraft ? kShowImpress : kShowFramecraft;
            CheckDlgButton(other, BST_UNCHECKED);
        }
        m_showFramecraft = IsDlgButtonChecked(kShowFramecraft) == BST_CHECKED;
        m_showImpress = IsDlgButtonChecked(kShowImpress) == BST_CHECKED;
        m_updating = TRUE;
        Reload();
        m_updating = FALSE;
        return TRUE;
    }
    // EN_CHANGE arrives with every edit of the text, so the sizes and the preview follow while the
    // user types.
    if (id == kFabricCountEdit && code == EN_CHANGE) {
        m_updating = TRUE;
        UpdateDisplay(TRUE);
        m_updating = FALSE;
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CTemplateSelectorDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* change = (const NMUPDOWN*)lParam;
    if (!change || change->hdr.code != UDN_DELTAPOS)
        return CBaseDialog::OnNotify(wParam, lParam, result);
    const int step = change->iDelta;
    switch ((int)change->hdr.idFrom) {
    case kFabricCountSpin: {
        if (!UpdateData(TRUE))
            break;
        // Steps to the next whole number in either direction: from 14.5, up gives trunc(15.5) = 15
        // and down gives trunc(14.499) = 14; from 14, down gives trunc(13.999) = 13.
        double count = step < 0 ? std::trunc(m_fabricCount + step + 0.999) : std::trunc(m_fabricCount + step);
        m_fabricCount = std::clamp(count, 2.0, 200.0);
        // Writing the edit sends EN_CHANGE, which the flag holds off. UpdateDisplay then runs
        // once, and must come after the write because it reads the count back from the edit.
        m_updating = TRUE;
        UpdateData(FALSE);
        m_updating = FALSE;
        UpdateDisplay(TRUE);
        break;
    }
    case kMoveAcross:
        // A positive step moves the picture left, while in the case below it moves the picture
        // down. Each unit is one cell, and the automatic fit ends.
        m_pictureOffsetX -= step;
        m_autoFit = FALSE;
        UpdatePreview();
        break;
    case kMoveDown:
        m_pictureOffsetY += step;
        m_autoFit = FALSE;
        UpdatePreview();
        break;
    default: return CBaseDialog::OnNotify(wParam, lParam, result);
    }
    *result = 0;
    // The zero result lets the up-down control carry out its own change.
    return TRUE;
}

LRESULT CTemplateSelectorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A scroll bar control passes its window in lParam, which tells the scale bar from other
    // sources of WM_HSCROLL.
    if (message == WM_HSCROLL && (HWND)lParam == ::GetDlgItem(m_hWnd, kScaleBar)) {
        OnScaleBar(LOWORD(wParam), (int)(short)HIWORD(wParam));
        return 0;
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}
