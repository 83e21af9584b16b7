/*
 * Runs the dialog that arranges a design's threads on organiser cards, previews them and builds
 * them into a page layout document. Choices go from the controls through ReadControls into
 * m_settings, are copied into a document's own settings, and BuildCards then lays out the cards.
 * The preview takes the same path through a temporary document, which is made active, drawn into a
 * bitmap and closed again. Painting and scrolling afterwards just copy a part of that bitmap. The
 * command function at the end opens the dialog, either for a new design or to redo the active one.
 */
#include "threadusage/new_thread_organiser_dlg.h"

#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/dialog_helpers.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/scroll_step.h"
#include "foundation/streams.h"
#include "foundation/replacing_stream.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/wnd.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "shell/file_dialogs.h"
#include "shell/post_frame_command.h"
#include "shell/tavel_app.h"
#include "text/printout_font.h"
#include "threadusage/book_out_dlg.h"
#include "threadusage/thread_organiser_cards.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kSelectDesign = 1346;
constexpr int kDesignName = 1715;
constexpr int kSelectLogo = 1824;
constexpr int kLogoName = 1716;
constexpr int kLogoPosition = 1826;
constexpr int kThreadCount = 1811;
constexpr int kMakeLandscape = 1823;
constexpr int kRowsEdit = 1692;
constexpr int kRowsSpin = 1693;
constexpr int kColumnsEdit = 1690;
constexpr int kColumnsSpin = 1691;
constexpr int kLeftSideOnly = 1804;
constexpr int kBothSides = 1806;
constexpr int kCardFont = 1293;
constexpr int kVerticalFont = 1816;
constexpr int kShowCutLines = 1821;
constexpr int kMarkHoles = 2347;
constexpr int kEntriesEdit = 1807;
constexpr int kEntriesSpin = 1808;
constexpr int kSpacingEdit = 1809;
constexpr int kSpacingSpin = 1810;
constexpr int kRepeatCards = 1814;
constexpr int kColumnWidths = 1817;
constexpr int kHeaderEdit = 1812;
constexpr int kFooterEdit = 1813;
constexpr int kVerticalTextEdit = 1815;
constexpr int kLoadSettings = 2348;
constexpr int kSaveSettings = 1766;
constexpr int kRefreshPreview = 1455;
constexpr int kZoomCombo = 1838;
constexpr int kPreviewButton = 1453;
constexpr int kHorizontalBar = 1720;
constexpr int kVerticalBar = 1482;

// The preview is built after the paint that first asks for it.
constexpr UINT kBuildPreviewMessage = WM_APP + 0x4F;
constexpr int kOrganiserType = 0x8000;

// The whole-number boxes and their bounds.
struct COrganiserCountBox {
    int edit;
    int spin;
    int low;
    int high;
};
constexpr COrganiserCountBox kOrganiserCountBoxes[] = {{kColumnsEdit, kColumnsSpin, 1, kOrganiserMaxCards},
                                                       {kRowsEdit, kRowsSpin, 1, kOrganiserMaxCards},
                                                       {kEntriesEdit, kEntriesSpin, 1, kOrganiserMaxEntries}};

struct CColumnWidthBox {
    int edit;
    int spin;
};
// The order is holes, numbers, symbols, vertical text. CColumnWidthsDlg matches its values to
// these pairs by index, so a change of order here must be made in its OnInitDialog and OnOK too.
constexpr CColumnWidthBox kColumnWidthBoxes[] = {{1818, 1819}, {1048, 1825}, {1820, 1822}, {1827, 1829}};

CString AfterLastBackslash(const CString& path)
{
    // The title is never longer than the path, so a buffer of the path's size holds it.
    std::vector<char> title((size_t)path.GetLength() + 1, '\0');
    // The zero-filled buffer is an empty string to append to, and has room for the terminator even
    // when the path is empty.
    AppendFileTitle(title.data(), path.GetString());
    return CString(title.data());
}

// Writes 6 as "6pt". Validate gets the number back from such text with OrganiserLeadingNumber.
CString SpacingText(int points)
{
    CString text;
    text.Format("%dpt", points);
    return text;
}

} // namespace

// ---- COrganiserCardPreviewButton ----

COrganiserCardPreviewButton::COrganiserCardPreviewButton() = default;
COrganiserCardPreviewButton::~COrganiserCardPreviewButton() = default;

BOOL COrganiserCardPreviewButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The button paints no background of its own.
    if (message == WM_CTLCOLORBTN) {
        if (result)
            *result = (LRESULT)GetStockObject(HOLLOW_BRUSH);
        return TRUE;
    }
    return CButton::OnChildNotify(message, wParam, lParam, result);
}

// Builds a real design from the dialog's settings, draws its current page into m_bitmap and closes
// it again. The program works on the active document, so once NewDesignOfType has run, each way
// out must make the previous document active again. It creates windows and documents, so it is
// called from messages and commands, not from DrawItem.
void COrganiserCardPreviewButton::BuildPreview()
{
    // The old picture is dropped first, so a build that stops early leaves no outdated one behind.
    m_bitmap.reset();
    m_width = m_height = 0;
    if (!m_dialog || !m_hWnd)
        return;
    CTavelDoc* previous = GetActiveDocument();
    NewDesignOfType(kOrganiserType);
    CTavelDoc* preview = GetActiveDocument();
    // The outcome is judged by the active document: none, the same one as before, or one without a
    // page layout means there is nothing to draw on.
    if (!preview || preview == previous || !preview->IsPageLayoutType()) {
        SetActiveDocument(previous);
        return;
    }
    // From here to BuildCards the steps mirror OnOK, so that the preview shows what OK would
    // build. A change to one belongs in the other.
    preview->SetLandscape(m_dialog->GetSettings().GetLandscape());
    CPageLayout& layout = preview->GetPageLayout();
    layout.Clear();
    layout.AddPage();
    layout.SetCurrentPage(0);
    preview->GetOrganiserSettings().Assign(m_dialog->GetSettings());
    m_dialog->BuildCards(layout.GetCurrentPage());
    // Fetched after the cards are built, so that the page drawn is the one the build leaves
    // current.
    CLayoutPage* page = layout.GetCurrentPage();

    const double z = m_dialog->GetZoom();
    // The scale is shared by whatever else draws with print metrics, so it is saved here and put
    // back after the drawing. No return may be added between the two.
    const double savedScale = GetPrintMetricsOverrideScale();
    SetPrintMetricsOverrideScale(z);
    CRect client;
    GetClientRect(&client);
    CClientDC screen(this);
    const int lpx = std::max(1, screen.GetDeviceCaps(LOGPIXELSX));
    const int lpy = std::max(1, screen.GetDeviceCaps(LOGPIXELSY));
    // Millimetres become pixels, and the 1.5 rounds and adds one pixel of margin. Taking 25.4 mm
    // to the inch, a page 210 mm wide at 96 dpi and zoom 1 gives 793.7 + 1.5, cut to 795. The
    // bitmap is at least as large as the button, so that the copy in DrawItem has pixels for the
    // whole of it.
    m_width = std::max((int)(lpx * preview->GetWidth() * z / LAYOUT_MM_PER_INCH + 1.5), (int)client.Width());
    m_height = std::max((int)(lpy * preview->GetHeight() * z / LAYOUT_MM_PER_INCH + 1.5), (int)client.Height());
    // The bars cover what does not fit: 795 pixels in a button 400 wide leave a range of 395, and
    // a page that fits leaves 0.
    m_dialog->SetScrollRanges(m_width - client.Width(), m_height - client.Height());
    auto bitmap = std::make_unique<CBitmap>();
    if (bitmap->CreateCompatibleBitmap(&screen, std::max(m_width, 1), std::max(m_height, 1))) {
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* old = dc.SelectObject(bitmap.get());
        const CRect all(0, 0, m_width, m_height);
        dc.FillSolidRect(&all, RGB(255, 255, 255));
        if (page) {
            COutputDevice device(&dc);
            page->Draw(&device, 0, 0, z, FALSE, TRUE);
        }
        // A bitmap can be selected into one device context at a time, and DrawItem selects it into
        // its own, so it is released here before it is kept.
        dc.SelectObject(old);
        m_bitmap = std::move(bitmap);
    }
    SetPrintMetricsOverrideScale(savedScale);
    // Closing ends the temporary design: preview, layout and page must not be used after this
    // line.
    preview->OnCloseDocument();
    SetActiveDocument(previous);
    m_dialog->SetFocus();
}

// Copies the part of the bitmap that starts at the scroll position. Without a bitmap it draws
// nothing and asks the dialog to build one.
void COrganiserCardPreviewButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    if (!m_bitmap) {
        // Documents are not made inside a paint: the preview follows it.
        if (!m_pending && m_dialog && m_dialog->m_hWnd) {
            // One request is enough until a picture exists. The flag is cleared only when a bitmap
            // is there to draw, so a build that fails does not set off an endless round of paints
            // and requests.
            m_pending = TRUE;
            m_dialog->PostMessage(kBuildPreviewMessage, 0, 0);
        }
        return;
    }
    m_pending = FALSE;
    const CPoint origin = m_dialog ? m_dialog->GetScrollPosition() : CPoint(0, 0);
    CDC out;
    out.Attach(item->hDC);
    CDC source;
    source.CreateCompatibleDC(&out);
    CBitmap* old = source.SelectObject(m_bitmap.get());
    const CRect& r = *(const CRect*)&item->rcItem;
    out.BitBlt(r.left, r.top, r.Width(), r.Height(), &source, origin.x, origin.y, SRCCOPY);
    source.SelectObject(old);
    // The context belongs to the sender of the draw request. Detaching it keeps the destructor of
    // out from deleting it.
    out.Detach();
}

// ---- CNewThreadOrganiserDlg ----

CNewThreadOrganiserDlg::CNewThreadOrganiserDlg(CWnd* parent, BOOL regenerate)
    : CHelpDialog(350, parent), m_regenerate(regenerate ? TRUE : FALSE)
{
    CTavelDoc* document = GetActiveDocument();
    // Regenerating starts from the settings stored in the active document; a new organiser starts
    // from m_settings as constructed.
    if (m_regenerate && document)
        m_settings.Assign(document->GetOrganiserSettings());
}

// Passes on the settings alone. Both callers therefore first make the target document active, give
// it a current page and copy the settings into it.
void CNewThreadOrganiserDlg::BuildCards(CLayoutPage*)
{
    BuildOrganiserCards(m_settings);
}

// Reads the zoom text as a percentage and holds it between 1% and 400%: 150 gives 1.5, while 0
// gives 0.01, so the scale used for the preview is never zero or negative.
double CNewThreadOrganiserDlg::GetZoom() const
{
    return std::clamp(OrganiserLeadingNumber(m_settings.zoom) / 100.0, 0.01, 4.0);
}

CPoint CNewThreadOrganiserDlg::GetScrollPosition() const
{
    // The cast is needed just to send messages from a const method; the messages read the bars and
    // change nothing. The bars are the one place where the scroll position is kept.
    auto* self = const_cast<CNewThreadOrganiserDlg*>(this);
    return CPoint((int)self->SendDlgItemMessage(kHorizontalBar, SBM_GETPOS, 0, 0),
                  (int)self->SendDlgItemMessage(kVerticalBar, SBM_GETPOS, 0, 0));
}

void CNewThreadOrganiserDlg::SetScrollRanges(int horizontal, int vertical)
{
    const int ranges[2] = {std::max(horizontal, 0), std::max(vertical, 0)};
    const int bars[2] = {kHorizontalBar, kVerticalBar};
    for (int i = 0; i < 2; i++) {
        // The old position is kept as far as the new range allows: with a range shrinking from 395
        // to 100, position 250 becomes 100 and position 60 stays.
        const int position = std::clamp((int)SendDlgItemMessage(bars[i], SBM_GETPOS, 0, 0), 0, ranges[i]);
        SendDlgItemMessage(bars[i], SBM_SETRANGE, 0, ranges[i]);
        SendDlgItemMessage(bars[i], SBM_SETPOS, (WPARAM)position, TRUE);
    }
}

CString CNewThreadOrganiserDlg::ItemText(int id)
{
    // Room for 69,999 characters and the terminator; longer text is cut. The buffer is on the heap
    // because of its size.
    std::vector<char> text(70000, '\0');
    GetDlgItemText(id, text.data(), (int)text.size());
    return CString(text.data());
}

BOOL CNewThreadOrganiserDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_preview.SubclassDlgItem(kPreviewButton, this);
    // Without its dialog the button neither builds a preview nor asks for one.
    m_preview.SetDialog(this);
    // The ranges come before WriteControls, because the Validate at its end sets the spin
    // positions, and a spin control holds a position to its range.
    SendDlgItemMessage(kColumnsSpin, UDM_SETRANGE32, 1, kOrganiserMaxCards);
    SendDlgItemMessage(kRowsSpin, UDM_SETRANGE32, 1, kOrganiserMaxCards);
    SendDlgItemMessage(kEntriesSpin, UDM_SETRANGE32, 1, kOrganiserMaxEntries);
    SendDlgItemMessage(kSpacingSpin, UDM_SETRANGE32, 0, kOrganiserMaxSpacing);
    WriteControls();
    // ZoomChanged compares against this number, so it has to agree with the text put into the zoom
    // box.
    m_shownZoom = OrganiserLeadingNumber(m_settings.zoom);
    SetDlgItemText(kZoomCombo, m_settings.zoom);
    if (m_regenerate) {
        SetWindowText("Regenerate Thread Organiser");
        CountDesignThreads();
    } else {
        // Posted, not called, so that OnInitDialog can finish before the file dialog opens. It
        // arrives in OnCommand like a click on the button.
        PostMessage(WM_COMMAND, MAKEWPARAM(kSelectDesign, BN_CLICKED), 0);
    }
    return TRUE;
}

// Shows m_settings in the controls. The closing Validate brings the numbers into their bounds and
// lines the spin controls up with them.
void CNewThreadOrganiserDlg::WriteControls()
{
    SendDlgItemMessage(kLogoPosition, CB_SETCURSEL, (WPARAM)m_settings.logoPosition);
    SetDlgItemText(kThreadCount, m_settings.threadCountText);
    CheckDlgButton(kMakeLandscape, m_settings.makeLandscape ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(kRowsEdit, (UINT)m_settings.rows, TRUE);
    SetDlgItemInt(kColumnsEdit, (UINT)m_settings.columns, TRUE);
    // The three side buttons have consecutive ids, 1804 to 1806, so a side from 0 to 2 is an
    // offset from the first. ReadControls relies on the same order.
    CheckRadioButton(kLeftSideOnly, kBothSides, kLeftSideOnly + std::clamp(m_settings.sides, 0, 2));
    CheckDlgButton(kShowCutLines, m_settings.showCutLines ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kMarkHoles, m_settings.markHoles ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(kEntriesEdit, (UINT)m_settings.entries, TRUE);
    SetDlgItemText(kSpacingEdit, m_settings.spacing);
    CheckDlgButton(kRepeatCards, m_settings.repeatCards ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(kHeaderEdit, m_settings.header);
    SetDlgItemText(kFooterEdit, m_settings.footer);
    SetDlgItemText(kVerticalTextEdit, m_settings.verticalText);
    Validate();
}

// Collects the controls into m_settings. Validate runs first, so the counts and the spacing are
// read after they have been brought into bounds.
void CNewThreadOrganiserDlg::ReadControls()
{
    Validate();
    const int logo = (int)SendDlgItemMessage(kLogoPosition, CB_GETCURSEL);
    // The combo box answers -1 when nothing is selected, which becomes position 0.
    m_settings.logoPosition = std::clamp(logo, 0, 2);
    m_settings.makeLandscape = IsDlgButtonChecked(kMakeLandscape) == BST_CHECKED;
    m_settings.rows = (int)GetDlgItemInt(kRowsEdit, nullptr, TRUE);
    m_settings.columns = (int)GetDlgItemInt(kColumnsEdit, nullptr, TRUE);
    // If no side button is checked, the earlier side is kept.
    for (int side = 0; side < 3; side++)
        if (IsDlgButtonChecked(kLeftSideOnly + side) == BST_CHECKED)
            m_settings.sides = side;
    m_settings.showCutLines = IsDlgButtonChecked(kShowCutLines) == BST_CHECKED;
    m_settings.markHoles = IsDlgButtonChecked(kMarkHoles) == BST_CHECKED;
    m_settings.entries = (int)GetDlgItemInt(kEntriesEdit, nullptr, TRUE);
    m_settings.spacing = ItemText(kSpacingEdit);
    m_settings.repeatCards = IsDlgButtonChecked(kRepeatCards) == BST_CHECKED;
    m_settings.header = ItemText(kHeaderEdit);
    m_settings.footer = ItemText(kFooterEdit);
    m_settings.verticalText = ItemText(kVerticalTextEdit);
    m_settings.zoom = ItemText(kZoomCombo);
    m_settings.Clamp();
}

// Rewrites the number boxes with values inside their bounds and moves the spin controls to match.
// An empty box, or one without a number, reads as 0 and so becomes 1 in the count boxes.
void CNewThreadOrganiserDlg::Validate()
{
    for (const COrganiserCountBox& box : kOrganiserCountBoxes) {
        const int value = std::clamp((int)GetDlgItemInt(box.edit, nullptr, TRUE), box.low, box.high);
        SetDlgItemInt(box.edit, (UINT)value, TRUE);
        SendDlgItemMessage(box.spin, UDM_SETPOS32, 0, (LPARAM)value);
    }
    // The spacing box holds a unit after its number, so it is read as text. Unlike the counts it
    // may be 0.
    const int spacing = std::clamp(OrganiserLeadingNumber(ItemText(kSpacingEdit)), 0, kOrganiserMaxSpacing);
    SetDlgItemText(kSpacingEdit, SpacingText(spacing));
    SendDlgItemMessage(kSpacingSpin, UDM_SETPOS32, 0, (LPARAM)spacing);
}

void CNewThreadOrganiserDlg::RefreshFileNames()
{
    SetDlgItemText(kDesignName, AfterLastBackslash(m_settings.designFile));
    SetDlgItemText(kLogoName, AfterLastBackslash(m_settings.logoFile));
}

void CNewThreadOrganiserDlg::CountDesignThreads()
{
    RefreshFileNames();
    const int threads = CountOrganiserDesignThreads(m_settings.designFile);
    // A negative result means there is no count to show, so the earlier count and its text stay.
    // When regenerating, that is the text stored with the document.
    if (threads < 0)
        return;
    m_threadCount = threads;
    m_settings.threadCountText.Format("%d different threads are used in the design", threads);
    SetDlgItemText(kThreadCount, m_settings.threadCountText);
}

void CNewThreadOrganiserDlg::SelectDesign()
{
    std::vector<char> buffer(kMultiSelectBufferChars, '\0');
    if (!RunOpenFileDialog(GetBrowseFiles(), buffer.data(), "Open", kFileDesigns, FALSE, TRUE))
        return;
    // The buffer has room for several names, but an organiser is made from one design, so the
    // first is taken. Cancelling returns above and leaves the settings as they were.
    m_settings.designFile = FirstChosenFile(buffer.data());
    CountDesignThreads();
}

void CNewThreadOrganiserDlg::SelectLogo()
{
    std::vector<char> buffer(kMultiSelectBufferChars, '\0');
    if (!RunOpenFileDialog(GetBrowseFiles(), buffer.data(), "Open", kFilePictures, FALSE, TRUE))
        return;
    m_settings.logoFile = FirstChosenFile(buffer.data());
    RefreshFileNames();
}

void CNewThreadOrganiserDlg::LoadSettingsFile()
{
    char path[MAX_PATH] = {};
    if (!RunOpenFileDialog(FALSE, path, "Open", kFileOrganiserSettings, TRUE, FALSE))
        return;
    // The file is only read: the paths it names are opened for reading
    // when the cards are built, never written.
    CStream* stream = OpenStream(path, 35, FALSE);
    if (!stream)
        return;
    m_settings.Load(stream);
    CloseStream(stream);
    WriteControls();
}

void CNewThreadOrganiserDlg::SaveSettingsFile()
{
    // Read before the file dialog opens, so that the file gets what the controls show now and not
    // the state of the last refresh.
    ReadControls();
    char path[MAX_PATH] = {};
    if (!RunSaveFileDialog(path, "Save", kFileOrganiserSettings))
        return;
    CStream* stream = OpenReplacingStream(path);
    if (!stream) {
        ShowError("The settings file could not be created.");
        return;
    }
    m_settings.Save(stream);
    // Save gives no result that is looked at here; a failed write is noticed by the non-zero
    // result of closing the stream, so that result must not be dropped.
    if (CloseStream(stream) != 0)
        ShowError("The settings file could not be written.");
}

// Takes in every control before drawing, whereas ZoomChanged takes in the zoom alone. Recording
// the shown zoom keeps a later notice from the zoom box from building the same picture again.
void CNewThreadOrganiserDlg::RefreshPreview()
{
    ReadControls();
    m_shownZoom = OrganiserLeadingNumber(m_settings.zoom);
    m_preview.BuildPreview();
    m_preview.Invalidate(FALSE);
}

// Finds the zoom the user means and rebuilds the preview if its number differs from the one shown.
// When an entry is picked from the list, the box can still hold the old text: with 100 shown and
// 150 picked, the text says 100 but the entry says 150, which is neither the text nor the shown
// zoom, so the entry wins. With 75 typed while 100 is still selected, the entry equals the shown
// zoom, so the typed text stands.
void CNewThreadOrganiserDlg::ZoomChanged()
{
    CString text = ItemText(kZoomCombo);
    const int selected = (int)SendDlgItemMessage(kZoomCombo, CB_GETCURSEL);
    char item[32] = {};
    // The length comes without the terminator, so it must be less than the buffer's size. A longer
    // entry is passed over and the box's text is used.
    if (selected >= 0 && SendDlgItemMessage(kZoomCombo, CB_GETLBTEXTLEN, (WPARAM)selected) < (LRESULT)sizeof item) {
        SendDlgItemMessage(kZoomCombo, CB_GETLBTEXT, (WPARAM)selected, (LPARAM)item);
        if (OrganiserLeadingNumber(text) != OrganiserLeadingNumber(item) && OrganiserLeadingNumber(item) != m_shownZoom)
            text = item;
    }
    // One choice can send several notices, such as a selection change and later a loss of focus.
    // The first one builds and the others stop here.
    if (OrganiserLeadingNumber(text) == m_shownZoom)
        return;
    m_settings.zoom = text;
    m_shownZoom = OrganiserLeadingNumber(text);
    m_preview.BuildPreview();
    m_preview.Invalidate(FALSE);
}

// Moves one bar and repaints. The bitmap holds the whole page, so nothing is rebuilt: DrawItem
// reads the new position from the bar and copies from there.
void CNewThreadOrganiserDlg::Scroll(int bar, UINT code, UINT position)
{
    int low = 0, high = 0;
    SendDlgItemMessage(bar, SBM_GETRANGE, (WPARAM)&low, (LPARAM)&high);
    const int old = (int)SendDlgItemMessage(bar, SBM_GETPOS, 0, 0);
    const std::optional<int> next = ScrollStepTarget((int)code, old, (int)position, {1, high / 2, 0, high});
    // No target, or one equal to the old position, leaves both bar and picture alone.
    if (next && *next != old) {
        SendDlgItemMessage(bar, SBM_SETPOS, (WPARAM)*next, TRUE);
        m_preview.Invalidate(FALSE);
    }
}

LRESULT CNewThreadOrganiserDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kBuildPreviewMessage) {
        // A refresh or a zoom change may have built the preview while this message waited in the
        // queue; it is not built twice.
        if (!m_preview.HasPreview()) {
            m_preview.BuildPreview();
            m_preview.Invalidate(FALSE);
        }
        return 0;
    }
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
        // The bar is recognised by the handle it sends in lParam, not by the direction in the
        // message.
        const HWND bar = (HWND)lParam;
        CWnd* horizontal = GetDlgItem(kHorizontalBar);
        CWnd* vertical = GetDlgItem(kVerticalBar);
        if (horizontal && bar == horizontal->m_hWnd)
            Scroll(kHorizontalBar, LOWORD(wParam), HIWORD(wParam));
        else if (vertical && bar == vertical->m_hWnd)
            Scroll(kVerticalBar, LOWORD(wParam), HIWORD(wParam));
        return 0;
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

BOOL CNewThreadOrganiserDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Leaving a number box corrects it at once. This has to stand before the test for clicks,
    // which hands other notices to the base class.
    if (code == EN_KILLFOCUS &&
        (id == kRowsEdit || id == kColumnsEdit || id == kEntriesEdit || id == kSpacingEdit)) {
        Validate();
        return TRUE;
    }
    if (id == kZoomCombo) {
        if (code == CBN_SELCHANGE || code == CBN_SELENDOK || code == CBN_KILLFOCUS || code == CBN_EDITCHANGE)
            ZoomChanged();
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CHelpDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kSelectDesign: SelectDesign(); return TRUE;
    case kSelectLogo: SelectLogo(); return TRUE;
    // Fonts and column widths are written straight into m_settings by their dialogs, which is why
    // ReadControls does not collect them.
    case kCardFont: ChooseDescriptionFont(&m_settings.cardFont, this); return TRUE;
    case kVerticalFont: ChooseDescriptionFont(&m_settings.verticalFont, this); return TRUE;
    case kColumnWidths: {
        CColumnWidthsDlg widths(this, &m_settings);
        widths.DoModal();
        return TRUE;
    }
    case kLoadSettings: LoadSettingsFile(); return TRUE;
    case kSaveSettings: SaveSettingsFile(); return TRUE;
    case kRefreshPreview: RefreshPreview(); return TRUE;
    default: break;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

// Handles the spin arrows here instead of leaving them to the control. The notice comes before the
// position changes, so the wanted value is the current position plus the step. It goes into the
// box, and Validate brings it into bounds and sets the position: with rows at 1, a step of -1
// writes 0, which Validate turns back into 1.
BOOL CNewThreadOrganiserDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->code == UDN_DELTAPOS) {
        const int step = ((const NMUPDOWN*)lParam)->iDelta;
        const int position = (int)SendDlgItemMessage((int)header->idFrom, UDM_GETPOS32) + step;
        BOOL known = TRUE;
        if (header->idFrom == (UINT_PTR)kSpacingSpin) {
            SetDlgItemText(kSpacingEdit, SpacingText(position));
        } else {
            known = FALSE;
            for (const COrganiserCountBox& box : kOrganiserCountBoxes) {
                if (header->idFrom == (UINT_PTR)box.spin) {
                    SetDlgItemInt(box.edit, (UINT)position, TRUE);
                    known = TRUE;
                }
            }
        }
        if (known) {
            // Validate has already set the spin position. The non-zero result tells the control
            // not to apply the step itself, which would count it twice.
            Validate();
            *result = 1;
            return TRUE;
        }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

// Builds the organiser into the document and closes, unless the areas do not fit and the user
// wants to alter the settings. In that case the dialog stays open and OK can run again on the same
// document.
void CNewThreadOrganiserDlg::OnOK()
{
    ReadControls();
    m_settings.WriteSettings();
    if (!m_regenerate) {
        NewDesignOfType(kOrganiserType);
        // From now on the design exists. Setting the flag makes a second OK rebuild it instead of
        // creating another.
        m_regenerate = TRUE;
    }
    CTavelDoc* document = GetActiveDocument();
    if (!document || !document->IsPageLayoutType()) {
        EndDialog(IDOK);
        return;
    }
    document->SetLandscape(m_settings.GetLandscape());
    CPageLayout& layout = document->GetPageLayout();
    layout.Clear();
    layout.AddPage();
    layout.SetCurrentPage(0);
    if (CTavelView* view = GetActiveView())
        view->ZoomToFit();
    // Copied into the document as well, so that a later regeneration can start from these
    // settings.
    document->GetOrganiserSettings().Assign(m_settings);
    CLayoutPage* page = layout.GetCurrentPage();
    if (page)
        page->Clear();
    BuildCards(page);
    // The check below looks at the page that is current after the build, which need not be the one
    // cleared before it.
    CLayoutPage* built = layout.GetCurrentPage();
    BOOL again = FALSE;
    // Overlap is tested first and the page edge only if there is none, so at most one question is
    // asked.
    if (built && built->HasOverlappingAreas())
        again = AskYesNo("Overlapping Areas",
                         "Areas within the page now overlap.\nDo you wish to alter the settings for the thread organiser?");
    else if (built && built->HasAreaOutsidePage())
        again = AskYesNo("Outside Page Area",
                         "Some areas lie partly outside of the page.\nDo you wish to alter the settings for the thread "
                         "organiser?");
    // Returning without EndDialog keeps the dialog open with its settings. The page is emptied and
    // the view redrawn, so that the rejected cards do not stay on it.
    if (again) {
        if (page)
            page->Clear();
        RequestViewRedraw();
        return;
    }
    EndDialog(IDOK);
}

// ---- CColumnWidthsDlg ----

CColumnWidthsDlg::CColumnWidthsDlg(CWnd* parent, CThreadOrganiserSettings* settings)
    : CHelpDialog(351, parent), m_settings(settings)
{
}

BOOL CColumnWidthsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    const int values[4] = {m_settings->holesWidth, m_settings->numbersWidth, m_settings->symbolsWidth,
                           m_settings->verticalTextWidth};
    for (int i = 0; i < 4; i++) {
        SendDlgItemMessage(kColumnWidthBoxes[i].spin, UDM_SETRANGE32, 0, kOrganiserMaxRatio);
        SetDlgItemInt(kColumnWidthBoxes[i].edit, (UINT)values[i], TRUE);
    }
    Validate();
    return TRUE;
}

// Holds the four widths between 0 and kOrganiserMaxRatio. A single width may be 0; OnOK deals with
// the case where they all are.
void CColumnWidthsDlg::Validate()
{
    for (const CColumnWidthBox& box : kColumnWidthBoxes) {
        const int value = std::clamp((int)GetDlgItemInt(box.edit, nullptr, TRUE), 0, kOrganiserMaxRatio);
        SetDlgItemInt(box.edit, (UINT)value, TRUE);
        SendDlgItemMessage(box.spin, UDM_SETPOS32, 0, (LPARAM)value);
    }
}

BOOL CColumnWidthsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int code = HIWORD(wParam);
    if (code == EN_KILLFOCUS) {
        Validate();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CColumnWidthsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->code == UDN_DELTAPOS) {
        for (const CColumnWidthBox& box : kColumnWidthBoxes) {
            if (header->idFrom != (UINT_PTR)box.spin)
                continue;
            const int step = ((const NMUPDOWN*)lParam)->iDelta;
            // Steps from the number in the box, so one typed without leaving the box counts too.
            // Going below 0 or past the maximum is put right by Validate.
            SetDlgItemInt(box.edit, (UINT)((int)GetDlgItemInt(box.edit, nullptr, TRUE) + step), TRUE);
            Validate();
            *result = 1;
            return TRUE;
        }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

// Writes the widths through to the settings of the dialog that opened this one. Nothing is written
// before this point, so Cancel leaves them as they were.
void CColumnWidthsDlg::OnOK()
{
    Validate();
    int values[4] = {};
    for (int i = 0; i < 4; i++)
        values[i] = (int)GetDlgItemInt(kColumnWidthBoxes[i].edit, nullptr, TRUE);
    // The widths are ratios, and four zeros would leave nothing to share the card by, so they
    // become 1, 1, 1, 1, which is equal columns. A set such as 0, 2, 0, 0 is kept.
    if (std::all_of(std::begin(values), std::end(values), [](int v) { return v < 1; }))
        std::fill(std::begin(values), std::end(values), 1);
    m_settings->holesWidth = values[0];
    m_settings->numbersWidth = values[1];
    m_settings->symbolsWidth = values[2];
    m_settings->verticalTextWidth = values[3];
    EndDialog(IDOK);
}

// ---- the frame's commands ----

namespace {

// The organiser's Page menu is offered once it has two pages: the menus
// follow the pages the cards took.
constexpr int kRebuildMenusCommand = 4999;

} // namespace

// Runs the command for a new organiser (4322) or for redoing the active one (4323). It returns
// TRUE once the dialog has run, even if it was cancelled, and FALSE for other ids or when the
// active document is no organiser.
BOOL RunThreadOrganiserCommand(int id, CWnd* parent)
{
    if (id == 4322) {
        CNewThreadOrganiserDlg dialog(parent, FALSE);
        if (dialog.DoModal() == IDOK) {
            SetActiveDocumentChanged(TRUE);
            PostFrameCommand(kRebuildMenusCommand);
        }
        // Redrawn after Cancel too: by then previews may have made and closed documents.
        RedrawAll();
        return TRUE;
    }
    if (id == 4323) {
        CTavelDoc* document = GetActiveDocument();
        if (!document || document->GetDesignType() != kOrganiserType)
            return FALSE;
        // Recorded before the dialog opens, because OnOK clears the layout and the step has to
        // hold the pages as they were.
        RecordUndoStep("Redo Thread Organiser Areas", TRUE);
        CNewThreadOrganiserDlg dialog(parent, TRUE);
        if (dialog.DoModal() == IDOK) {
            SetActiveDocumentChanged(TRUE);
            PostFrameCommand(kRebuildMenusCommand);
        }
        RequestViewRedraw();
        return TRUE;
    }
    return FALSE;
}
