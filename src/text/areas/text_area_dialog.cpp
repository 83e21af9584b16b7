/*
 * Runs the dialog in which a text area is edited, with the text itself handled by an editor
 * control. Changes in the font, size and paragraph controls are passed to the editor and
 * remembered here, while ShowFont and ShowParagraphStyle carry values back into the controls. The
 * zoom box sets the page's pixel size, from which the scroll bars get their ranges; the bars
 * themselves hold the scroll position. Table and symbol buttons open menus whose commands return
 * through OnCommand.
 */
#include "text/areas/text_area_dialog.h"

#include "foundation/scroll_step.h"
#include "foundation/string_helpers.h"
#include "palette/select_symbol_dlg.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/menu.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/wnd.h"
#include "printing/layout/text_page_area.h"
#include "text/areas/format_dialogs.h"
#include "text/areas/text_paragraph.h"
#include "text/printout_font.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

constexpr int kEditor = 1718;
constexpr int kZoom = 1719;
constexpr int kVertBar = 1482;
constexpr int kHorzBar = 1720;
constexpr int kBold = 1723;
constexpr int kItalic = 1724;
constexpr int kUnderline = 1725;
constexpr int kFace = 1726;
constexpr int kSize = 1727;
constexpr int kFontButton = 1346;
constexpr int kAlignment = 1753;
constexpr int kParagraphButton = 1775;
constexpr int kTableButton = 1795;
constexpr int kSymbolButton = 1678;

// These commands are absent from the message map, because OnCommand handles them first. It looks
// at the number alone, so they must differ from the control numbers above.
constexpr int kUpdateScrollBars = 7123;
constexpr int kCreateTable = 7124;
constexpr int kTableStyle = 7125;
constexpr int kCellStyle = 7126;
constexpr int kCrossSymbol = 7127;
constexpr int kBackstitchSymbol = 7128;
constexpr int kKnotSymbol = 7129;

// Called by the font enumeration once per font; data carries the face box's window pointer. Names
// already in the list are skipped.
int AddTrueTypeFace(const LOGFONT* font, const TEXTMETRIC*, DWORD type, LPARAM data)
{
    if (type == TRUETYPE_FONTTYPE) {
        auto* combo = reinterpret_cast<CWnd*>(data);
        if (combo->SendMessage(CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)font->lfFaceName) == CB_ERR)
            combo->SendMessage(CB_ADDSTRING, 0, (LPARAM)font->lfFaceName);
    }
    // A nonzero result keeps the enumeration going.
    return 1;
}

// Shows the menu at the button's top-right corner; the dialog gets the
// chosen command.
void TrackButtonMenu(CWnd* dialog, int buttonId, HMENU menu)
{
    // The rectangle stays zero if the button does not exist, and the menu then opens at the
    // screen's corner.
    RECT rect{};
    if (CWnd* button = dialog->GetDlgItem(buttonId))
        button->GetWindowRect(&rect);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN, rect.right, rect.top, 0, dialog->m_hWnd, nullptr);
    // This function owns the menu. It belongs to no window, so nothing else would free it, and the
    // tracking call has returned by now.
    DestroyMenu(menu);
}

} // namespace

BEGIN_MESSAGE_MAP(CTextAreaDlg, CHelpDialog)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_BN_CLICKED(kBold, OnBold)
ON_BN_CLICKED(kItalic, OnItalic)
ON_BN_CLICKED(kUnderline, OnUnderline)
ON_CBN_CLOSEUP(kFace, OnFaceChanged)
ON_CBN_KILLFOCUS(kFace, OnFaceLeft)
ON_CBN_SELCHANGE(kFace, OnFaceChanged)
ON_CBN_CLOSEUP(kSize, OnSizeChanged)
ON_CBN_KILLFOCUS(kSize, OnSizeLeft)
ON_CBN_SELCHANGE(kSize, OnSizeChanged)
ON_BN_CLICKED(kFontButton, OnFontButton)
ON_CBN_SELCHANGE(kAlignment, OnAlignment)
ON_BN_CLICKED(kParagraphButton, OnParagraphButton)
ON_BN_CLICKED(kTableButton, OnTableButton)
ON_BN_CLICKED(kSymbolButton, OnSymbolButton)
ON_CBN_KILLFOCUS(kZoom, OnZoomKillFocus)
ON_CBN_SELCHANGE(kZoom, OnZoomSelChange)
ON_BN_CLICKED(TEXT_EDIT_COPY, OnCopy)
ON_BN_CLICKED(TEXT_EDIT_CUT, OnCut)
ON_BN_CLICKED(TEXT_EDIT_PASTE, OnPaste)
ON_BN_CLICKED(TEXT_EDIT_DELETE, OnDelete)
END_MESSAGE_MAP()

CTextAreaDlg::CTextAreaDlg(CTextPageArea* pageArea, CWnd* parent)
    : CHelpDialog(TEXT_AREA_DIALOG_TEMPLATE, parent), m_pageArea(pageArea)
{
}

BOOL CTextAreaDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_editor.SubclassDlgItem(kEditor, this);
    m_editor.SetPageArea(m_pageArea);
    m_editor.SetDialog(this);
    m_editor.SetTimer(2, 200);

    // GetPageSizePixels reads the zoom from this box, so 100 must be there first for pageWidth to
    // be the unzoomed width.
    SetDlgItemText(kZoom, "100");
    // Without a page area the size is zero; the floor of 1 keeps the division below valid.
    const int pageWidth = std::max((int)GetPageSizePixels().cx, 1);
    CRect client;
    m_editor.GetClientRect(&client);
    client.InflateRect(3, 3);
    // Picks the zoom at which the page fills the editor's width, held between 1 and 200. A width
    // of 600 for a page of 800 gives 75.
    int zoom = client.Width() * 100 / pageWidth;
    zoom = std::min(zoom, 200);
    if (zoom <= 0)
        zoom = 1;
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", zoom);
    m_zoomText = text;
    SetDlgItemText(kZoom, text);

    if (CWnd* faces = GetDlgItem(kFace)) {
        CClientDC screen(this);
        EnumFontFamilies(screen.m_hDC, nullptr, AddTrueTypeFace, (LPARAM)faces);
    }
    m_editor.UpdateDialogAll();
    // TRUE because there is no earlier zoom or position to carry over.
    UpdateScrollBars(TRUE);
    return TRUE;
}

// Returns the zoom in percent. The conversion stops at the percent sign, so "75%" gives 75, and
// text that is not a number gives 0, which is raised to 1.
double CTextAreaDlg::GetZoom()
{
    m_zoomText = GetComboText(kZoom);
    return std::clamp(std::atof(m_zoomText), 1.0, 10000.0);
}

// The page's content size on screen at the current zoom: 8 inches at 96 dpi and 50 percent are 384
// pixels. Without a page area or a window it is zero.
CSize CTextAreaDlg::GetPageSizePixels()
{
    if (!m_pageArea || !m_hWnd)
        return CSize(0, 0);
    CClientDC screen(this);
    const int dpiX = GetDeviceCaps(screen.m_hDC, LOGPIXELSX), dpiY = GetDeviceCaps(screen.m_hDC, LOGPIXELSY);
    const double zoom = GetZoom();
    return CSize((int)(dpiX * m_pageArea->GetContentWidthInches() * zoom / 100),
                 (int)(dpiY * m_pageArea->GetContentHeightInches() * zoom / 100));
}

// The bars are asked each time, so there is no second copy of the position to keep in step.
CPoint CTextAreaDlg::GetScrollPosition()
{
    return CPoint((int)SendDlgItemMessage(kHorzBar, SBM_GETPOS, 0, 0),
                  (int)SendDlgItemMessage(kVertBar, SBM_GETPOS, 0, 0));
}

void CTextAreaDlg::ScrollBy(int barId, int pixels)
{
    const int position = (int)SendDlgItemMessage(barId, SBM_GETPOS, 0, 0);
    SendDlgItemMessage(barId, SBM_SETPOS, (WPARAM)(position + pixels), TRUE);
    m_editor.Invalidate(FALSE);
}

void CTextAreaDlg::ScrollVertBy(int pixels)
{
    ScrollBy(kVertBar, pixels);
}

void CTextAreaDlg::ScrollHorzBy(int pixels)
{
    ScrollBy(kHorzBar, pixels);
}

// Fills the controls from a font and remembers it as the current one, which is where the font
// dialog starts.
void CTextAreaDlg::ShowFont(const CFontDescription& description)
{
    CheckDlgButton(kBold, description.IsBold() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kItalic, description.IsItalic() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kUnderline, description.IsUnderline() ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(kFace, description.GetFaceName());
    SetDlgItemText(kSize, FormatNumber(description.GetSize()));
    m_currentFont = description;
}

void CTextAreaDlg::ShowParagraphStyle(const CParagraphStyle& style)
{
    // The list index is used as the alignment value, here and in OnAlignment, so the entries must
    // stand in the order of the ALIGN_ constants. Setting the selection from code sends no change
    // notice, so this does not loop back into OnAlignment.
    SendDlgItemMessage(kAlignment, CB_SETCURSEL, (WPARAM)style.alignment, 0);
    m_alignment = style.alignment;
    m_paragraphStyle = style;
}

// Sets range, position and visibility of both bars for the current zoom. Unless initial is set,
// the same part of the page stays in view.
void CTextAreaDlg::UpdateScrollBars(BOOL initial)
{
    double h = 0, v = 0;
    if (!initial) {
        const CPoint position = GetScrollPosition();
        // Dividing by the previous zoom makes the position independent of zoom, and must happen
        // before m_previousZoom is replaced. Position 100 at 50 percent becomes 150 at 75 percent.
        h = position.x / m_previousZoom;
        v = position.y / m_previousZoom;
    }
    const double zoom = GetZoom();
    m_previousZoom = zoom;
    const int newH = (int)(h * zoom), newV = (int)(v * zoom);
    const CSize page = GetPageSizePixels();
    CRect client;
    m_editor.GetClientRect(&client);
    client.InflateRect(3, 3);
    auto setUp = [this](int barId, int pageExtent, int clientExtent, int position) {
        CWnd* bar = GetDlgItem(barId);
        if (!bar)
            return;
        // The range is the part of the page that does not fit: a page of 800 in a view of 600
        // scrolls from 0 to 200. A page that fits hides the bar and returns it to 0, so no old
        // offset remains.
        if (clientExtent < pageExtent) {
            bar->ShowWindow(SW_SHOW);
            SendDlgItemMessage(barId, SBM_SETRANGE, 0, pageExtent - clientExtent);
            SendDlgItemMessage(barId, SBM_SETPOS, (WPARAM)position, TRUE);
        }
        else {
            bar->ShowWindow(SW_HIDE);
            SendDlgItemMessage(barId, SBM_SETRANGE, 0, 0);
            SendDlgItemMessage(barId, SBM_SETPOS, 0, TRUE);
        }
    };
    setUp(kHorzBar, page.cx, client.Width(), newH);
    setUp(kVertBar, page.cy, client.Height(), newV);
}

// Serves both bars; they differ only in whether a page step is the editor's width or its height.
void CTextAreaDlg::HandleScroll(int barId, UINT code, UINT position)
{
    CRect client;
    m_editor.GetClientRect(&client);
    const int pageStep = barId == kHorzBar ? client.Width() : client.Height();
    const int old = (int)SendDlgItemMessage(barId, SBM_GETPOS, 0, 0);
    int low = 0, high = 0;
    SendDlgItemMessage(barId, SBM_GETRANGE, (WPARAM)&low, (LPARAM)&high);
    // No value means the scroll code calls for no move.
    const std::optional<int> next = ScrollStepTarget((int)code, old, (int)position, ScrollStep{3, pageStep, low, high});
    if (!next)
        return;
    if (*next != old) {
        SendDlgItemMessage(barId, SBM_SETPOS, (WPARAM)*next, TRUE);
        m_editor.Invalidate(FALSE);
    }
}

void CTextAreaDlg::OnHScroll(UINT code, UINT position, CScrollBar*)
{
    HandleScroll(kHorzBar, code, position);
}

void CTextAreaDlg::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    HandleScroll(kVertBar, code, position);
}

void CTextAreaDlg::ReturnFocus()
{
    m_editor.SetFocus();
}

// The state goes to the editor for the text and into m_currentFont, so that a font dialog opened
// later starts with it. Italic and underline work the same way.
void CTextAreaDlg::OnBold()
{
    m_bold = IsDlgButtonChecked(kBold) == BST_CHECKED;
    m_editor.SetBold(m_bold);
    m_currentFont.SetBold(m_bold);
    ReturnFocus();
}

void CTextAreaDlg::OnItalic()
{
    m_italic = IsDlgButtonChecked(kItalic) == BST_CHECKED;
    m_editor.SetItalic(m_italic);
    m_currentFont.SetItalic(m_italic);
    ReturnFocus();
}

void CTextAreaDlg::OnUnderline()
{
    m_underline = IsDlgButtonChecked(kUnderline) == BST_CHECKED;
    m_editor.SetUnderline(m_underline);
    m_currentFont.SetUnderline(m_underline);
    ReturnFocus();
}

// Returns the chosen list entry, or the box's own text when nothing is selected. A missing control
// gives an empty string.
CString CTextAreaDlg::GetComboText(int id)
{
    CWnd* combo = GetDlgItem(id);
    if (!combo)
        return CString();
    const int selected = (int)combo->SendMessage(CB_GETCURSEL, 0, 0);
    CString text;
    if (selected >= 0) {
        const int length = (int)combo->SendMessage(CB_GETLBTEXTLEN, (WPARAM)selected, 0);
        if (length >= 0) {
            // The reported length leaves out the terminating zero, hence the extra byte.
            std::string buffer((size_t)length + 1, '\0');
            combo->SendMessage(CB_GETLBTEXT, (WPARAM)selected, (LPARAM)buffer.data());
            text = buffer.c_str();
        }
        CString typed;
        combo->GetWindowText(typed);
        // A typed text that differs from the list's choice wins.
        if (!typed.IsEmpty() && typed != text)
            text = typed;
        return text;
    }
    combo->GetWindowText(text);
    return text;
}

void CTextAreaDlg::ApplyFace()
{
    const CString face = GetComboText(kFace);
    // An emptied box is not a face name, so the text keeps the one it has.
    if (face.IsEmpty())
        return;
    m_editor.SetFaceName(face);
    m_currentFont.SetFaceName(face);
}

// A choice from the list is complete, so the keyboard goes back to the text.
void CTextAreaDlg::OnFaceChanged()
{
    ApplyFace();
    ReturnFocus();
}

// A box that loses the keyboard to another control leaves it there: taken
// back to the text, a click into the size box after the face box would
// send the typed size into the text.
void CTextAreaDlg::OnFaceLeft()
{
    ApplyFace();
}

void CTextAreaDlg::ApplySize()
{
    const double size = std::atof(GetComboText(kSize));
    // Written as a negated test so that empty or unreadable text, which converts to 0, is rejected
    // together with negative sizes and values that are not numbers.
    if (!(size > 0))
        return;
    m_editor.SetSize(size);
    m_currentFont.SetSize(size);
}

void CTextAreaDlg::OnSizeChanged()
{
    ApplySize();
    ReturnFocus();
}

void CTextAreaDlg::OnSizeLeft()
{
    ApplySize();
}

void CTextAreaDlg::OnFontButton()
{
    // The dialog works on a copy, so cancelling leaves both the current font and the text
    // unchanged.
    CFontDescription font(m_currentFont);
    if (ChooseDescriptionFont(&font, this)) {
        m_currentFont = font;
        m_editor.SetFontDescription(font);
    }
    ReturnFocus();
}

void CTextAreaDlg::OnAlignment()
{
    const int index = (int)SendDlgItemMessage(kAlignment, CB_GETCURSEL, 0, 0);
    // No entry is selected, so there is no alignment to apply.
    if (index < 0)
        return;
    m_alignment = index;
    m_paragraphStyle.alignment = index;
    m_editor.SetAlignment(index);
    ReturnFocus();
}

void CTextAreaDlg::OnParagraphButton()
{
    // The remembered style is edited in place and reaches the editor only on OK.
    if (m_paragraphStyle.EditDialog(this))
        m_editor.SetParagraphStyle(m_paragraphStyle);
    ReturnFocus();
}

void CTextAreaDlg::OnTableButton()
{
    HMENU menu = CreatePopupMenu();
    // The menu depends on where the editor's focus is: inside a table it offers the styles,
    // elsewhere the creation of a table.
    const CTextArea* area = m_editor.GetFocusPosition().GetArea();
    if (area && area->IsTable()) {
        AppendMenu(menu, MF_STRING, kTableStyle, "Table Style");
        AppendMenu(menu, MF_STRING, kCellStyle, "Cell Style");
    }
    else
        AppendMenu(menu, MF_STRING, kCreateTable, "Create Table");
    TrackButtonMenu(this, kTableButton, menu);
}

void CTextAreaDlg::OnSymbolButton()
{
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, kCrossSymbol, "Insert Cross Stitch Symbol");
    AppendMenu(menu, MF_STRING, kBackstitchSymbol, "Insert Backstitch Symbol");
    AppendMenu(menu, MF_STRING, kKnotSymbol, "Insert French Knot Symbol");
    TrackButtonMenu(this, kSymbolButton, menu);
}

// Creating hands a new area to the editor. The two style commands work on a copy of the properties
// and write it back to the area or cell at the focus; without one there they change nothing.
void CTextAreaDlg::RunTableCommand(int command)
{
    const CTextPosition& focus = m_editor.GetFocusPosition();
    if (command == kCreateTable) {
        // The pointer owns the area until OK. Cancelling deletes it, and release passes it to
        // InsertTable.
        auto area = std::make_unique<CTextArea>();
        CCreateTableDlg dialog(area.get(), this);
        if (dialog.DoModal() == IDOK)
            m_editor.InsertTable(area.release());
    }
    else if (command == kTableStyle) {
        if (CTextArea* area = focus.GetArea()) {
            CTableProperties properties(area->GetTableProperties());
            properties.EditDialog(this);
            area->SetTableProperties(properties);
        }
    }
    else if (command == kCellStyle) {
        CTextArea* area = focus.GetArea();
        // The dialog needs the area and the cell's index as well as the cell, so both must exist.
        if (CTextCell* cell = focus.GetCell(); area && cell) {
            CCellStyle style(cell->GetStyle());
            style.EditDialog(area, focus.cell, this);
            cell->SetStyle(style);
        }
    }
    // A style is changed directly in the area, behind the editor's back, so the page is marked for
    // layout and repainted here.
    if (command != kCreateTable) {
        m_pageArea->SetNeedsLayout(TRUE);
        m_editor.Invalidate(FALSE);
    }
    ReturnFocus();
}

void CTextAreaDlg::RunSymbolCommand(int command)
{
    const int kind = command == kCrossSymbol ? SELECT_SYMBOL_CROSS
                   : command == kBackstitchSymbol ? SELECT_SYMBOL_BACKSTITCH
                                                  : SELECT_SYMBOL_KNOT;
    const int chosen = RunSelectSymbolDialog(this, kind);
    // A negative result means nothing was chosen, and the text stays as it is.
    if (chosen < 0)
        return;
    // The editor's selector: 0 cross stitch, 1 French knot, 2 backstitch,
    // the same numbers as the chooser's kinds.
    m_editor.InsertSymbol(kind, GetSymbolIdAt(kind, chosen));
}

// Menu commands and the posted scroll bar update are handled here; everything else goes on to the
// base class.
BOOL CTextAreaDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    switch (id) {
    case kUpdateScrollBars: UpdateScrollBars(FALSE); return TRUE;
    case kCreateTable:
    case kTableStyle:
    case kCellStyle: RunTableCommand(id); return TRUE;
    case kCrossSymbol:
    case kBackstitchSymbol:
    case kKnotSymbol: RunSymbolCommand(id); return TRUE;
    default: break;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CTextAreaDlg::OnZoomKillFocus()
{
    // This only marks the editor for painting, so the bars below are up to date before it is
    // drawn.
    m_editor.Invalidate(FALSE);
    UpdateScrollBars(FALSE);
}

void CTextAreaDlg::OnZoomSelChange()
{
    m_editor.Invalidate(FALSE);
    // Posted, not called, so that it runs after the box has finished handling the selection and
    // shows the new text, which UpdateScrollBars reads through GetZoom.
    PostMessage(WM_COMMAND, kUpdateScrollBars, 0);
}

// The four editing commands are passed straight to the editor, which holds the selection; the
// dialog keeps no state for them.
void CTextAreaDlg::OnCopy()
{
    m_editor.Copy();
}

void CTextAreaDlg::OnCut()
{
    m_editor.Cut();
}

void CTextAreaDlg::OnPaste()
{
    m_editor.Paste();
}

void CTextAreaDlg::OnDelete()
{
    m_editor.DeleteSelection();
}

