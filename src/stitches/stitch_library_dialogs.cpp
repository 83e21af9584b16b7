/*
 * Runs the dialogs that edit the stitch file and choose which of its stitches the document's
 * stitch bar offers. The two list dialogs each load a private CStitchLibrary from the file, so
 * their definitions are separate objects from the document's, and the two sets are matched by
 * name. Edits change the private definitions and are written back with SaveStitchFile;
 * SpreadProperties then carries changed properties to the document. List rows double as library
 * indexes, so the list has to be refilled whenever the library's order or size changes. Work that
 * needs finished windows is deferred through a posted kRefreshCommand.
 */
#include "stitches/stitch_library_dialogs.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/view_settings.h"
#include "knitting/dialogs/crochet_stitch_properties_dlg.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/message_queue.h"
#include "shell/current_tool_button.h"
#include "shell/main_frame.h"
#include "shell/post_frame_command.h"
#include "stitches/built_in_stitches.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_library.h"
#include "view/tavel_view.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kItemHeight = 32;
// Posted by a dialog to itself, so that the handling runs after the current message is done and
// the controls have settled.
constexpr int kRefreshCommand = 5000;
constexpr int kMaxToolbarStitches = 256;

// Every stitch of the active document's library, and every placed stitch of
// its design, named as the stitch takes the stitch's properties.
void SpreadProperties(const CStitchDefinition& stitch)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CStitchLibrary& library = document->GetStitchLibrary();
    // The edited stitch belongs to the dialog's own library, so the name is the only link to the
    // document's copies. Every entry with that name is updated, not just the first.
    for (int i = 0; i < library.GetCount(); i++)
        if (library.GetAt(i)->GetName() == stitch.GetName())
            library.GetAt(i)->CopyProperties(stitch);
    // The document is itself a design, which gives access to the placed stitches.
    CDesign* design = document;
    for (int i = 0, n = design->GetSpecialtyStitchCount(); i < n; i++) {
        CPlacedStitch* placed = design->GetSpecialtyStitch(i);
        // Placed stitches are updated through their own definition pointer, apart from the library
        // loop above.
        if (placed && placed->GetDefinition() && placed->GetDefinition()->GetName() == stitch.GetName())
            placed->GetDefinition()->CopyProperties(stitch);
    }
    RequestViewRedraw();
}

} // namespace

// ---- The stitch list ----

void CStitchListBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (item)
        item->itemHeight = kItemHeight;
}

// Adds the names in library order, because the dialogs use the row number as the library index.
// ResetContent also drops the selection, so callers have to refresh buttons that depend on it.
void CStitchListBox::Fill()
{
    ResetContent();
    if (!m_library)
        return;
    for (int i = 0; i < m_library->GetCount(); i++)
        AddString(m_library->GetAt(i)->GetName());
}

void CStitchListBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    // Windows sends item -1 when an empty list gets the focus, and the cast to int makes that
    // visible as a negative number.
    if (!item || !m_library || (int)item->itemID < 0 || (int)item->itemID >= m_library->GetCount())
        return;
    const CStitchDefinition* stitch = m_library->GetAt((int)item->itemID);
    HDC dc = item->hDC;
    const RECT r = item->rcItem;
    // The row height also gives the side of the square for the picture. In a 32-pixel row the
    // picture is 30 by 30 and the name starts 34 pixels from the left.
    const int h = r.bottom - r.top;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    HBRUSH brush = CreateSolidBrush(selected ? RGB(0, 128, 128) : RGB(192, 192, 192));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    const COLORREF ink = selected ? RGB(255, 255, 255) : RGB(0, 0, 0);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    const CString& name = stitch->GetName();
    TextOut(dc, r.left + h + 2, r.top + (h - metrics.tmHeight) / 2, name, name.GetLength());
    stitch->DrawInBox(CDC::FromHandle(dc), STITCH_BOX_LINES, r.left + 1, r.top + 1, h - 2, h - 2, ink, nullptr);
}

// ---- Stitch Library (220) ----

CStitchLibraryDlg::CStitchLibraryDlg(CWnd* parent)
    : CHelpDialog(IDD_STITCH_LIBRARY, parent), m_library(std::make_unique<CStitchLibrary>())
{
    m_library->LoadStitchFile();
    // The list keeps a pointer to the library that m_library owns, so the library must not be
    // replaced while the list is in use.
    m_list.SetLibrary(m_library.get());
}

// Delegating first loads the file, so the new stitch is appended to what is already there. It is
// saved here, before the dialog opens, and therefore stays in the file even when the user cancels.
CStitchLibraryDlg::CStitchLibraryDlg(int x1, int y1, int x2, int y2, CWnd* parent) : CStitchLibraryDlg(parent)
{
    CNestedWaitCursor wait;
    CDesign area;
    area.CopyViewRectangle(x1, y1, x2, y2, FALSE, FALSE);
    area.CropToContent();
    char name[32];
    // The count is taken before the stitch is added: with 5 stitches loaded the new one becomes
    // "Stitch 5".
    std::snprintf(name, sizeof name, "Stitch %d", m_library->GetCount());
    m_library->AddFromChart(name, area);
    m_library->SaveStitchFile();
    m_added = true;
}

CStitchLibraryDlg::~CStitchLibraryDlg() = default;

BOOL CStitchLibraryDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_STITCH_LIST, this);
    // A list with fixed-height items asks for its height while it is being created, before the
    // subclassing above can route the question to MeasureItem, so the height is set again here.
    m_list.SetItemHeight(0, kItemHeight);
    m_list.Fill();
    // AddFromChart appends, so the new stitch is the last entry until the first sort. It has to be
    // selected and renamed before that.
    if (m_added && m_library->GetCount() > 0) {
        m_list.SetCurSel(m_library->GetCount() - 1);
        Rename(m_library->GetCount() - 1);
        // Rename sorts only after OK. Sorting and refilling here covers a cancelled rename as
        // well.
        m_library->SortByName();
        m_list.Fill();
    }
    PostMessage(WM_COMMAND, kRefreshCommand, 0);
    return TRUE;
}

void CStitchLibraryDlg::UpdateButtons()
{
    const int sel = m_list.GetCurSel();
    // GetCurSel gives -1 without a selection, and GetAt turns that into null.
    const CStitchDefinition* stitch = m_library->GetAt(sel);
    if (CWnd* how = GetDlgItem(IDC_STITCH_HOW_TO_DO))
        how->EnableWindow(stitch && IsBuiltInStitchName(stitch->GetName()));
    for (int id : {IDC_STITCH_PROPERTIES, IDC_STITCH_DELETE, IDC_STITCH_RENAME})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(sel >= 0);
}

// The name dialog writes into the definition itself. Sorting moves only the pointers, so the
// definition stays valid, but index may refer to another stitch afterwards. Cancelling leaves the
// order, the file and the list alone.
void CStitchLibraryDlg::Rename(int index)
{
    CStitchDefinition* stitch = m_library->GetAt(index);
    if (!stitch)
        return;
    CStitchNameDlg dialog(m_library.get(), stitch, this);
    if (dialog.DoModal() != IDOK)
        return;
    CNestedWaitCursor wait;
    m_library->SortByName();
    m_library->SaveStitchFile();
    m_list.Fill();
}

BOOL CStitchLibraryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Commands can arrive before OnInitDialog has attached the list, and then count as having no
    // selection.
    const int sel = m_list.m_hWnd ? m_list.GetCurSel() : -1;
    CStitchDefinition* stitch = m_library->GetAt(sel);
    switch (id) {
    case kRefreshCommand:
        UpdateButtons();
        return TRUE;
    case IDC_STITCH_LIST:
        if (code == LBN_SELCHANGE)
            PostMessage(WM_COMMAND, kRefreshCommand, 0);
        return TRUE;
    case IDC_STITCH_ADD:
        if (code != BN_CLICKED)
            break;
        PostFrameCommand(4904);
        // OnOK also runs Finish, so leaving through Add restores the toolbar's choice like an
        // ordinary close.
        OnOK();
        return TRUE;
    case IDC_STITCH_DELETE:
        if (code != BN_CLICKED || !stitch)
            break;
        {
            CNestedWaitCursor wait;
            // This deletes the definition, so stitch must not be used after this line.
            m_library->RemoveAt(sel);
            m_library->SaveStitchFile();
            m_list.Fill();
        }
        // Refilling cleared the selection, and the buttons have to follow.
        PostMessage(WM_COMMAND, kRefreshCommand, 0);
        return TRUE;
    case IDC_STITCH_RENAME:
        if (code != BN_CLICKED || !stitch)
            break;
        Rename(sel);
        PostMessage(WM_COMMAND, kRefreshCommand, 0);
        return TRUE;
    case IDC_STITCH_PROPERTIES: {
        if (code != BN_CLICKED || !stitch)
            break;
        CTavelDoc* document = GetActiveDocument();
        // 64 is the design type whose stitch file is crochet.stc; its stitches have a properties
        // dialog of their own.
        if (document && document->GetDesignType() == 64) {
            CCrochetStitchPropertiesDlg dialog(m_library.get(), stitch, this);
            if (dialog.DoModal() == IDOK)
                SpreadProperties(*stitch);
            return TRUE;
        }
        // On OK this dialog has already changed the definition and saved the file; what remains is
        // to bring the document's copies into line. The name is unchanged, so the list needs no
        // refill.
        CStitchPropertiesDlg dialog(m_library.get(), stitch, this);
        if (dialog.DoModal() == IDOK)
            SpreadProperties(*stitch);
        return TRUE;
    }
    case IDC_STITCH_HOW_TO_DO: {
        if (code != BN_CLICKED || !stitch)
            break;
        // The same name selects the diagram and serves as the window title.
        CHowToDoDlg dialog(stitch->GetName(), stitch->GetName(), this);
        dialog.DoModal();
        return TRUE;
    }
    default:
        break;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

// Stitches of the bar are passed as the negated index: 3 becomes -3, while 0 stays 0.
void CStitchLibraryDlg::Finish()
{
    // The stitch bar's choice goes back to the Stitches toolbar; without
    // one the toolbar keeps what it shows.
    if (GetSelectedBarIndex() >= 0)
        SetCurrentToolButton(-GetSelectedBarIndex(), TRUE);
}

void CStitchLibraryDlg::OnOK()
{
    Finish();
    CBaseDialog::OnOK();
}

// Cancelling undoes nothing in the library, because each edit was saved when it was made. It only
// has to restore the tool button, as OK does.
void CStitchLibraryDlg::OnCancel()
{
    Finish();
    CBaseDialog::OnCancel();
}

// ---- Stitch Name (221) ----

CStitchNameDlg::CStitchNameDlg(CStitchLibrary* library, CStitchDefinition* stitch, CWnd* parent)
    : CHelpDialog(IDD_STITCH_NAME, parent), m_library(library), m_stitch(stitch)
{
}

BOOL CStitchNameDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The existing names are offered in the drop-down list; the edit field then starts with the
    // stitch's present name.
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_STITCH_LIST)))
        for (int i = 0; m_library && i < m_library->GetCount(); i++)
            combo->AddString(m_library->GetAt(i)->GetName());
    SetDlgItemText(IDC_STITCH_LIST, m_stitch->GetName());
    return TRUE;
}

void CStitchNameDlg::OnOK()
{
    CString name;
    GetDlgItemText(IDC_STITCH_LIST, name);
    // Only the definition in memory changes here. Sorting and saving are left to the caller, which
    // does both after IDOK.
    m_stitch->SetName(name);
    CBaseDialog::OnOK();
}

// ---- How To Do (226) ----

void CStitchDiagramButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    HDC dc = item->hDC;
    const RECT r = item->rcItem;
    const int w = r.right - r.left, h = r.bottom - r.top;
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    FillRect(dc, &r, grey);
    DeleteObject(grey);
    SetBkColor(dc, RGB(192, 192, 192));
    // The first SelectObject returns the original pen, which is kept for the end. The later
    // exchange for the white pen returns a stock pen that needs no deleting.
    const HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
    // The black line runs up the left side and along the top, then white runs down the right side
    // and back along the bottom, which makes the frame look sunken.
    MoveToEx(dc, 0, h - 1, nullptr);
    LineTo(dc, 0, 0);
    LineTo(dc, w - 1, 0);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    LineTo(dc, w - 1, h - 1);
    LineTo(dc, 0, h - 1);
    SelectObject(dc, old);
    if (HBITMAP diagram = LoadBuiltInStitchBitmap(m_name)) {
        BITMAP info{};
        GetObject(diagram, sizeof info, &info);
        HDC memory = CreateCompatibleDC(dc);
        const HGDIOBJ previous = SelectObject(memory, diagram);
        // The offset of one pixel keeps the picture inside the frame; FitToDiagram allows for the
        // same border.
        BitBlt(dc, 1, 1, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        // The diagram has to be out of the memory DC before it can be deleted.
        SelectObject(memory, previous);
        DeleteDC(memory);
        DeleteObject(diagram);
    }
}

CHowToDoDlg::CHowToDoDlg(const CString& name, const CString& title, CWnd* parent)
    : CHelpDialog(IDD_HOW_TO_DO, parent), m_name(name), m_title(title)
{
    // The button loads the bitmap by name each time it paints, so it needs the name before its
    // window is attached.
    m_diagram.SetName(name);
}

BOOL CHowToDoDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SetWindowText(m_title);
    m_diagram.SubclassDlgItem(IDC_HOW_TO_DO_DIAGRAM, this);
    // Fitting is deferred until initialisation is over, as it moves the dialog and its controls.
    PostMessage(WM_COMMAND, kRefreshCommand, 0);
    return TRUE;
}

BOOL CHowToDoDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kRefreshCommand) {
        FitToDiagram();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

// The dialog grows to the diagram (it never narrows) and stands in the
// middle of the main window.
void CHowToDoDlg::FitToDiagram()
{
    // Loaded only to learn its size and released at once. Without a diagram the dialog keeps its
    // template size.
    HBITMAP diagram = LoadBuiltInStitchBitmap(m_name);
    if (!diagram)
        return;
    BITMAP info{};
    GetObject(diagram, sizeof info, &info);
    DeleteObject(diagram);
    RECT control{};
    m_diagram.GetClientRect(&control);
    // The 2 is the frame's pixel on either side: a bitmap 200 wide in a control 150 wide gives dx
    // = 52.
    const int dx = info.bmWidth - control.right + 2;
    const int dy = info.bmHeight - control.bottom + 2;
    RECT window{};
    GetWindowRect(&window);
    // A negative dx is ignored for the dialog's width, whereas dy counts in both directions, so a
    // low diagram makes the dialog shorter.
    const int width = window.right - window.left + (dx >= 1 ? dx : 0);
    const int height = window.bottom - window.top + dy;
    RECT frame{};
    if (CMainFrame* main = GetMainFrame(); main && main->m_hWnd)
        main->GetClientRect(&frame);
    MoveWindow((frame.right - width) / 2, (frame.bottom - height) / 2, width, height, TRUE);
    RECT r{};
    m_diagram.GetWindowRect(&r);
    // MoveWindow places a child in its parent's client coordinates, while GetWindowRect answers in
    // screen coordinates.
    ScreenToClient(&r);
    // The diagram control takes dx even when it is negative, so it always fits the bitmap plus its
    // frame.
    m_diagram.MoveWindow(r.left, r.top, r.right - r.left + dx, r.bottom - r.top + dy, TRUE);
    // These controls move by the height change and keep their size and horizontal place; an id the
    // dialog lacks is skipped.
    for (int id : {IDOK, 9, 1420, 1440}) {
        CWnd* item = GetDlgItem(id);
        if (!item)
            continue;
        item->GetWindowRect(&r);
        ScreenToClient(&r);
        item->MoveWindow(r.left, r.top + dy, r.right - r.left, r.bottom - r.top, TRUE);
    }
}

// ---- Stitch Properties (227) ----

namespace {

// Ties a check box to its property bit. With inverted set the bit means the opposite of the box:
// when STITCH_NOT_STRETCH_TO_FIT is on, (true != true) is false and the box is left unchecked.
struct PropertyBox {
    int id;
    DWORD bit;
    bool inverted;
};

// Both OnInitDialog and ReadControls walk this table, so a box added here is shown and read back
// the same way.
const PropertyBox kPropertyBoxes[] = {
    {IDC_STRETCH_TO_FIT, STITCH_NOT_STRETCH_TO_FIT, true},
    {IDC_SHOW_STITCHES, STITCH_SHOW_STITCHES, false},
    {IDC_OUTLINE_SYMBOL, STITCH_OUTLINE_SYMBOL, false},
    {IDC_SYMBOL_PER_COLOUR, STITCH_SYMBOL_PER_COLOUR, false},
    {IDC_SPRAY_STITCHES, STITCH_SPRAY, false},
    {IDC_SCALABLE, STITCH_SCALABLE, false},
    {IDC_KEEP_ASPECT, STITCH_NOT_KEEP_ASPECT, true},
    {IDC_AUTO_CUT_FABRIC, STITCH_AUTO_CUT_FABRIC, false},
    {IDC_MULTIPLE_SCALE_ONLY, STITCH_MULTIPLE_SCALE_ONLY, false},
};

} // namespace

CStitchPropertiesDlg::CStitchPropertiesDlg(CStitchLibrary* library, CStitchDefinition* stitch, CWnd* parent)
    : CHelpDialog(IDD_STITCH_PROPERTIES, parent), m_library(library), m_stitch(stitch)
{
    // The bits become one number: 0 continuous, 1 block, 2 third style, -1 none. If several bits
    // are set, the first test that holds wins.
    m_style = stitch->IsContinuous() ? 0 : stitch->IsBlock() ? 1 : stitch->IsThirdStyle() ? 2 : -1;
    m_bits = stitch->GetProperties();
}

BOOL CStitchPropertiesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SetWindowText(CString("Stitch Properties - ") + m_stitch->GetName());
    CheckDlgButton(IDC_STYLE_CONTINUOUS, m_style == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_STYLE_BLOCK, m_style == 1 ? BST_CHECKED : BST_UNCHECKED);
    for (const PropertyBox& box : kPropertyBoxes)
        CheckDlgButton(box.id, ((m_bits & box.bit) != 0) != box.inverted ? BST_CHECKED : BST_UNCHECKED);
    // This reads the controls back into m_style and m_bits, so the checks above must already be in
    // place.
    ApplyEnabling();
    return TRUE;
}

void CStitchPropertiesDlg::ReadControls()
{
    // Neither radio checked reads as no style, so that OK clears all three
    // style bits: keeping the value read on opening left a third-style
    // stitch's bit set whatever the user did.
    if (IsDlgButtonChecked(IDC_STYLE_CONTINUOUS) == BST_CHECKED)
        m_style = 0;
    else if (IsDlgButtonChecked(IDC_STYLE_BLOCK) == BST_CHECKED)
        m_style = 1;
    else
        m_style = -1;
    for (const PropertyBox& box : kPropertyBoxes) {
        const bool checked = IsDlgButtonChecked(box.id) == BST_CHECKED;
        // Only bits named in the table are touched; other property bits pass through as they were.
        // Disabled boxes are read too, so greying one out does not lose its setting.
        m_bits = checked != box.inverted ? (m_bits | box.bit) : (m_bits & ~box.bit);
    }
}

// Works from the controls rather than from saved state, so it can be called after any click.
// Scaling, spraying and cutting belong to block stitches, and stretching to continuous ones.
void CStitchPropertiesDlg::ApplyEnabling()
{
    ReadControls();
    const bool block = m_style == 1;
    const bool scalable = (m_bits & STITCH_SCALABLE) != 0;
    const bool show = (m_bits & STITCH_SHOW_STITCHES) != 0;
    auto enable = [this](int id, bool on) {
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on);
    };
    enable(IDC_SCALABLE, block);
    enable(IDC_SPRAY_STITCHES, block);
    enable(IDC_AUTO_CUT_FABRIC, block);
    // These two refine scaling and mean nothing unless the stitch is scalable.
    enable(IDC_KEEP_ASPECT, block && scalable);
    enable(IDC_MULTIPLE_SCALE_ONLY, block && scalable);
    enable(IDC_STRETCH_TO_FIT, m_style == 0);
    // Both concern the symbol form, which PickSymbolForm refuses for a stitch that shows its
    // stitches.
    enable(IDC_OUTLINE_SYMBOL, block && !show);
    enable(IDC_SYMBOL_PER_COLOUR, block && !show);
}

BOOL CStitchPropertiesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        // These four controls are the ones that ApplyEnabling's rules depend on; clicks on other
        // boxes are simply read at OK.
        if (id == IDC_STYLE_CONTINUOUS || id == IDC_STYLE_BLOCK || id == IDC_SHOW_STITCHES || id == IDC_SCALABLE) {
            CHelpDialog::OnCommand(wParam, lParam);
            ApplyEnabling();
            return TRUE;
        }
        if (id == IDC_END_POINTS) {
            // The end points go into the definition when that dialog is confirmed, separately from
            // the values held here; the file is written by this dialog's OnOK.
            CStitchEndPointsDlg dialog(m_stitch, this);
            dialog.DoModal();
            return TRUE;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CStitchPropertiesDlg::OnOK()
{
    CNestedWaitCursor wait;
    ReadControls();
    // Clearing all three style bits first ensures that at most one is set afterwards.
    DWORD bits = m_bits & ~(STITCH_CONTINUOUS | STITCH_BLOCK | STITCH_THIRD_STYLE);
    if (m_style == 0)
        bits |= STITCH_CONTINUOUS;
    else if (m_style == 1)
        bits |= STITCH_BLOCK;
    else if (m_style == 2)
        bits |= STITCH_THIRD_STYLE;
    m_stitch->SetProperties(bits);
    if (m_library)
        m_library->SaveStitchFile();
    CBaseDialog::OnOK();
}

// ---- Stitch End Points (229) ----

BEGIN_MESSAGE_MAP(CStitchEndPointsButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CStitchEndPointsButton::SetDefinition(CStitchDefinition* stitch)
{
    // Requires a stitch, as it is read at once. The two points are working copies, so dragging
    // does not alter the definition until the dialog's OnOK stores them.
    m_stitch = stitch;
    m_start = stitch->GetStartPoint();
    m_end = stitch->GetEndPoint();
}

void CStitchEndPointsButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !m_stitch)
        return;
    HDC dc = item->hDC;
    const RECT r = item->rcItem;
    FillRect(dc, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
    const int w = r.right - r.left;
    // This also fills m_mapping, which the crosses below and SetPointAt rely on, so it has to come
    // before them.
    m_stitch->DrawInBox(CDC::FromHandle(dc), STITCH_BOX_EDITOR, r.left, r.top, w, r.bottom - r.top, RGB(0, 128, 0),
                        &m_mapping);
    // Each arm is a quarter of the width, so a cross spans half of the control.
    const int arm = w / 4;
    auto cross = [&](const CDoublePoint& p, COLORREF colour) {
        // From cells to pixels: with originX 10 and cellSize 20, a point at 1.5 cells lands on
        // pixel 40.
        const int x = m_mapping.originX + (int)(m_mapping.cellSize * p.x);
        const int y = m_mapping.originY + (int)(m_mapping.cellSize * p.y);
        HPEN pen = CreatePen(PS_SOLID, 1, colour);
        const HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, x - arm, y, nullptr);
        LineTo(dc, x + arm, y);
        MoveToEx(dc, x, y - arm, nullptr);
        LineTo(dc, x, y + arm);
        SelectObject(dc, old);
        DeleteObject(pen);
    };
    // Start is red and end is blue; the end is drawn last and covers the start where they
    // coincide.
    cross(m_start, RGB(255, 0, 0));
    cross(m_end, RGB(0, 0, 255));
}

void CStitchEndPointsButton::SetPointAt(CPoint point, bool start)
{
    // Until a paint has supplied a usable mapping there is nothing to convert with, and a zero
    // cell size would be a divisor below.
    if (m_mapping.cellSize <= 0)
        return;
    // The reverse of the conversion in DrawItem: with originX 10 and cellSize 20, a click at pixel
    // 50 becomes 2 cells.
    const CDoublePoint p((point.x - m_mapping.originX) / m_mapping.cellSize,
                         (point.y - m_mapping.originY) / m_mapping.cellSize);
    (start ? m_start : m_end) = p;
    // DrawItem fills the whole rectangle itself, so erasing first would only cause flicker.
    InvalidateRect(nullptr, FALSE);
}

// The left button places the start point and the right button the end point. The base class's
// handler is not called, so the control does not behave like a pressed button.
void CStitchEndPointsButton::OnLButtonDown(UINT, CPoint point)
{
    SetPointAt(point, true);
}

void CStitchEndPointsButton::OnLButtonUp(UINT, CPoint point)
{
    SetPointAt(point, true);
}

void CStitchEndPointsButton::OnRButtonDown(UINT, CPoint point)
{
    SetPointAt(point, false);
}

void CStitchEndPointsButton::OnRButtonUp(UINT, CPoint point)
{
    SetPointAt(point, false);
}

void CStitchEndPointsButton::OnMouseMove(UINT flags, CPoint point)
{
    // With both buttons down the left one wins and the start point moves.
    if (flags & MK_LBUTTON)
        SetPointAt(point, true);
    else if (flags & MK_RBUTTON)
        SetPointAt(point, false);
}

CStitchEndPointsDlg::CStitchEndPointsDlg(CStitchDefinition* stitch, CWnd* parent)
    : CHelpDialog(IDD_STITCH_END_POINTS, parent), m_stitch(stitch)
{
    m_editor.SetDefinition(stitch);
}

BOOL CStitchEndPointsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_editor.SubclassDlgItem(IDC_END_POINT_EDITOR, this);
    return TRUE;
}

void CStitchEndPointsDlg::OnOK()
{
    CDoublePoint start, end;
    m_editor.GetStartPoint(&start);
    m_editor.GetEndPoint(&end);
    // Changes the definition in memory only; saving the stitch file is the caller's part.
    m_stitch->SetStartPoint(start);
    m_stitch->SetEndPoint(end);
    CBaseDialog::OnOK();
}

// ---- Toolbar Stitches (230) ----

CToolbarStitchesDlg::CToolbarStitchesDlg(CWnd* parent)
    : CHelpDialog(IDD_TOOLBAR_STITCHES, parent), m_library(std::make_unique<CStitchLibrary>())
{
    m_library->LoadStitchFile();
    m_list.SetLibrary(m_library.get());
}

CToolbarStitchesDlg::~CToolbarStitchesDlg() = default;

BOOL CToolbarStitchesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_STITCH_LIST, this);
    m_list.SetItemHeight(0, kItemHeight);
    m_list.Fill();
    if (CTavelDoc* document = GetActiveDocument()) {
        CStitchLibrary& bar = document->GetStitchLibrary();
        // Marks the rows whose names are already on the document's bar, so that pressing OK
        // without changes chooses them again.
        for (int i = 0; i < m_library->GetCount(); i++)
            for (int j = 0; j < bar.GetCount(); j++)
                if (bar.GetAt(j)->GetName() == m_library->GetAt(i)->GetName())
                    m_list.SetSel(i, TRUE);
    }
    return TRUE;
}

void CToolbarStitchesDlg::OnOK()
{
    CTavelDoc* document = GetActiveDocument();
    if (document) {
        CStitchLibrary& bar = document->GetStitchLibrary();
        // The bar is rebuilt from the selected rows, in stitch file order. An entry of the
        // document's library without a match in the stitch file is therefore dropped.
        bar.RemoveAll();
        int chosen = 0;
        for (int i = 0; i < m_library->GetCount() && chosen < kMaxToolbarStitches; i++) {
            // Zero means not selected and a negative result is an error; both skip the row.
            if (m_list.GetSel(i) <= 0)
                continue;
            // AddCopy stores a clone, so the document's entries outlive this dialog's library.
            bar.AddCopy(*m_library->GetAt(i));
            // Slots are numbered by choice and not by row: rows 0, 3 and 5 fill slots 0, 1 and 2.
            SetToolbarStitch(chosen++, m_library->GetAt(i)->GetName());
        }
        SetToolbarStitch(chosen, "");
        // AddCopy refreshes the bar before the matching toolbar name is set, so a last refresh is
        // needed once all names are in place.
        RefreshStitchBar();
        InvalidateStitchBar();
    }
    CBaseDialog::OnOK();
}

// ---- The commands ----

void RunStitchLibraryDialog()
{
    CStitchLibraryDlg dialog(GetMainFrame());
    dialog.DoModal();
}

void RunToolbarStitchesDialog()
{
    CToolbarStitchesDlg dialog(GetMainFrame());
    dialog.DoModal();
}

void RunStitchLibraryDialogFromRect(int x1, int y1, int x2, int y2)
{
    // The constructor has already added the stitch and saved the file when DoModal opens the
    // dialog to ask for its name.
    CStitchLibraryDlg dialog(x1, y1, x2, y2, GetMainFrame());
    dialog.DoModal();
}
