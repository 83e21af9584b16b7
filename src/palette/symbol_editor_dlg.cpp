/*
 * Edits the symbol set through six bitmap controls, which hold working copies of one symbol per
 * list: four sizes of a cross-stitch symbol, one knot and one backstitch pattern. LoadEditControls
 * fills them from the three positions and StoreEditControls writes them back, so drawings are kept
 * only if a store comes before a position changes and a load after it. OnCommand sends menu ids to
 * RunMenuCommand, which changes the controls directly or leaves list work and reloading to
 * RunSymbolCommand. Stored edits are in the shared set before anything is saved, so Cancel has to
 * read the set again.
 */
#include "palette/symbol_editor_dlg.h"

#include "chart/line_stitch_names.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "palette/select_symbol_dlg.h"
#include "palette/symbol_set.h"
#include "palette/tt_symbols_dlg.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/cursors.h"
#include "platform/windows/dialog.h"
#include "platform/windows/menu.h"
#include "platform/windows/messages.h"
#include "shell/help.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kSymbolEditorTimer = 102;
constexpr int kSymbolEditorTab = 1208;
constexpr int kSymbolEditorFirstEdit = 1209; // 16, 24, 32, 64, french knot, backstitch
constexpr int kSymbolEditorBrushBox = 1215;
constexpr int kSymbolEditorBrushSpin = 1216;
constexpr int kSymbolEditorAddTrueType = 1346;
constexpr int kSymbolEditorSelect = 1207;
constexpr int kMaxBrushSize = 20;
constexpr const char* kSymbolEditorCaption = "Edit Symbol";

// The controls below the tab, moved down as the dialog grows.
constexpr int kSymbolEditorBottomControls[] = {1207, 1282, 1215, 1216, 1346, IDOK, IDCANCEL, 9};

// The number at the start of a text; none gives 0.
int LeadingNumber(const char* text)
{
    int n = 0;
    // Stops at the first character that is not a digit, so "12ab" gives 12. The cap keeps a long
    // row of digits from overflowing int.
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c)
        n = std::min(n * 10 + (*c - '0'), 1000000);
    return n;
}

// Top row first on screen, bottom row first in the set: the cross-stitch
// pictures are turned over on their way in and out.
void CopyFlipped(CSymbolBitmapEditButton& control, const BYTE* bits, BOOL apart)
{
    // StoreEditControls turns the picture over again before it copies the bits out, so both sides
    // must keep to the same flip.
    control.SetBits(bits);
    control.SetEditedApart(apart);
    control.Flip();
}

} // namespace

BEGIN_MESSAGE_MAP(CSymbolEditorDlg, CBaseDialog)
    ON_WM_TIMER()
    ON_WM_NCHITTEST()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSymbolEditorDlg::CSymbolEditorDlg(CWnd* parent) : CBaseDialog(IDD_SYMBOL_EDITOR, parent)
{
    // Listed in the order of the kEdit enumeration. The last entry is the backstitch pattern, 128
    // steps long and 8 bits across.
    const int sizes[kEditCount][2] = {{64, 64}, {32, 32}, {24, 24}, {16, 16}, {64, 64}, {128, 8}};
    for (int k = 0; k < kEditCount; ++k) {
        m_edit[k].SetBitmapSize(sizes[k][0], sizes[k][1]);
        m_edit[k].SetOwner(this);
    }
    // Each cross-stitch size is linked to the other three; the knot and backstitch controls stand
    // alone.
    m_edit[kEdit64].SetLinks(&m_edit[kEdit32], &m_edit[kEdit24], &m_edit[kEdit16]);
    m_edit[kEdit32].SetLinks(&m_edit[kEdit64], &m_edit[kEdit24], &m_edit[kEdit16]);
    m_edit[kEdit24].SetLinks(&m_edit[kEdit64], &m_edit[kEdit32], &m_edit[kEdit16]);
    m_edit[kEdit16].SetLinks(&m_edit[kEdit64], &m_edit[kEdit32], &m_edit[kEdit24]);
    // Assigned directly, because SetCurrentEditControl would draw frames and the control windows
    // do not exist yet.
    m_currentEditControl = &m_edit[kEdit64];
    LoadEditControls();
}

CSymbolEditorDlg::~CSymbolEditorDlg() = default;

void CSymbolEditorDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kSymbolEditorAddTrueType, m_addTrueType);
    DDX_Control(dx, kSymbolEditorBrushSpin, m_brushSpin);
    // Control ids run 16, 24, 32, 64 upwards; the array runs 64 downwards.
    for (int k = 0; k < 4; ++k)
        DDX_Control(dx, kSymbolEditorFirstEdit + k, m_edit[kEdit16 - k]);
    DDX_Control(dx, kSymbolEditorFirstEdit + 4, m_edit[kEditKnot]);
    DDX_Control(dx, kSymbolEditorFirstEdit + 5, m_edit[kEditLine]);
    DDX_Control(dx, kSymbolEditorTab, m_tab);
    DDX_Text(dx, kSymbolEditorBrushBox, brushSizeText);
}

void CSymbolEditorDlg::SetCurrentEditControl(CSymbolBitmapEditButton* control)
{
    if (control == m_currentEditControl)
        return;
    CSymbolBitmapEditButton* old = m_currentEditControl;
    // Changed before the frames are drawn, so a control that asks its owner for the current one
    // while drawing gets the new answer.
    m_currentEditControl = control;
    if (old)
        old->DrawFrame();
    if (control)
        control->DrawFrame();
}

BOOL CSymbolEditorDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Four times a second OnTimer clears highlights, which also covers a cursor that has left the
    // dialog and causes no more hit tests here.
    SetTimer(kSymbolEditorTimer, 250);
    m_timerRunning = TRUE;
    m_brushSpin.SetRange(1, kMaxBrushSize);
    m_brushSpin.SetPos(1);
    m_tab.SetPadding(CSize(10, 2));
    UpdateData(FALSE);
    m_tab.InsertItem(0, "Cross Stitch");
    m_tab.InsertItem(1, "French Knots");
    m_tab.InsertItem(2, GetLineStitchTerm(TRUE));

    // The whole main window's client area: the tab control grows with the
    // dialog, the buttons below it keep their distance to the bottom.
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd && main != this) {
        CRect before, mainClient;
        GetClientRect(&before);
        main->GetClientRect(&mainClient);
        MoveWindow(0, 0, mainClient.Width(), mainClient.Height());
        CRect after;
        GetClientRect(&after);
        // Compares client areas, because MoveWindow sets the outer size and the border, caption
        // and menu take their share of it. The growth is negative when the dialog has to shrink.
        const int growX = after.Width() - before.Width();
        const int growY = after.Height() - before.Height();
        CRect tab;
        m_tab.GetWindowRect(&tab);
        // GetWindowRect gives screen coordinates, while MoveWindow places a child window by its
        // parent's client coordinates.
        ScreenToClient(&tab);
        m_tab.MoveWindow(tab.left, tab.top, tab.Width() + growX, tab.Height() + growY);
        for (int id : kSymbolEditorBottomControls) {
            if (CWnd* control = GetDlgItem(id)) {
                CRect place;
                control->GetWindowRect(&place);
                ScreenToClient(&place);
                control->MoveWindow(place.left, place.top + growY, place.Width(), place.Height());
            }
        }
    }
    // Has to follow the resizing above, since the layout is worked out from the tab control's
    // final rectangle.
    LayoutEditControls();
    UpdateMenuState();
    return TRUE;
}

// Fits the controls of the current tab into the tab's page at the largest whole number of screen
// pixels per bitmap pixel, and centres them. It depends on currentTab, so it must run again after
// each tab change.
void CSymbolEditorDlg::LayoutEditControls()
{
    if (!m_tab.m_hWnd)
        return;
    CRect area;
    m_tab.GetWindowRect(&area);
    ScreenToClient(&area);
    m_tab.AdjustRect(FALSE, &area);
    area.DeflateRect(8, 8);
    // Width and height of each tab's arrangement in bitmap pixels. The cross-stitch width of 108
    // is the 64 picture starting at column 44, to the right of the three smaller ones.
    const int units[3][2] = {{108, 64}, {64, 64}, {128, 8}};
    const int W = units[currentTab][0], H = units[currentTab][1];
    // A page of 1000 x 600 on the cross-stitch tab gives min(9, 9) = 9, leaving margins of 14 and
    // 12. The lower limit of 1 keeps the controls from vanishing on a tiny page.
    const int s = std::max(std::min(area.Width() / W, area.Height() / H), 1);
    const int L = area.left + (area.Width() - s * W) / 2;
    const int T = area.top + (area.Height() - s * H) / 2;
    auto place = [&](int k, int x, int y, int cx, int cy) {
        if (m_edit[k].m_hWnd)
            m_edit[k].MoveWindow(x, y, cx, cy);
    };
    // Controls of the other tabs are put out of sight by giving them no size; those of the current
    // tab get their place back below.
    for (int k = 0; k < kEditCount; ++k)
        place(k, 0, 0, 0, 0);
    if (currentTab == kCrossStitchTab) {
        place(kEdit16, L, T, 16 * s + 3, 16 * s + 3);
        place(kEdit24, L + 18 * s, T, 24 * s + 3, 24 * s + 3);
        place(kEdit32, L, T + 26 * s, 32 * s + 3, 32 * s + 3);
        place(kEdit64, L + 44 * s, T, 64 * s + 3, 64 * s + 3);
    } else if (currentTab == kFrenchKnotTab) {
        place(kEditKnot, L, T, 64 * s + 3, 64 * s + 3);
    } else {
        place(kEditLine, L, T, 128 * s + 3, 8 * s + 3);
    }
}

// Command 4165 resets the edited-apart flags of the four cross-stitch sizes, so it is greyed on
// the other tabs. A dialog without a menu is left alone.
void CSymbolEditorDlg::UpdateMenuState()
{
    HMENU menu = ::GetMenu(m_hWnd);
    if (HMENU symbols = menu ? GetSubMenu(menu, 1) : nullptr)
        EnableMenuItem(symbols, 4165, MF_BYCOMMAND | (currentTab == kCrossStitchTab ? MF_ENABLED : MF_GRAYED));
}

// Needs no store or load: the controls of all three tabs keep their bits while out of sight, and
// StoreEditControls writes all of them whichever tab is showing.
void CSymbolEditorDlg::ChangeTab()
{
    UpdateData(TRUE);
    // GetCurSel gives -1 when no tab is selected, which becomes the first tab. The arrays indexed
    // by currentTab rely on this range.
    currentTab = std::clamp(m_tab.GetCurSel(), 0, 2);
    LayoutEditControls();
    UpdateMenuState();
    const int current[3] = {kEdit64, kEditKnot, kEditLine};
    // The current control must be one on the visible tab, because darkening, shifting and the
    // clipboard commands act on it alone.
    SetCurrentEditControl(&m_edit[current[currentTab]]);
    m_addTrueType.EnableWindow(currentTab != kBackstitchTab);
}

void CSymbolEditorDlg::RepaintEditControls()
{
    for (CSymbolBitmapEditButton& control : m_edit)
        if (control.m_hWnd)
            control.Invalidate(FALSE);
}

int CSymbolEditorDlg::TabControls(CSymbolBitmapEditButton* controls[4])
{
    if (currentTab == kCrossStitchTab) {
        for (int k = 0; k < 4; ++k)
            controls[k] = &m_edit[kEdit64 + k];
        return 4;
    }
    controls[0] = &m_edit[currentTab == kFrenchKnotTab ? kEditKnot : kEditLine];
    return 1;
}

// Returns a reference so that callers can assign the new position. It is bound to the tab that is
// current at the time of the call.
int& CSymbolEditorDlg::TabPosition()
{
    return currentTab == kCrossStitchTab ? crossStitchPosition
           : currentTab == kFrenchKnotTab ? frenchKnotPosition
                                          : backstitchPosition;
}

int CSymbolEditorDlg::TabCount() const
{
    const CSymbolSet* set = GetSymbolSet();
    if (!set)
        return 0;
    return currentTab == kCrossStitchTab ? set->GetCrossStitchCount()
           : currentTab == kFrenchKnotTab ? set->GetFrenchKnotCount()
                                          : set->GetBackstitchCount();
}

// Copies the symbols at the three positions into the controls and overwrites what was drawn there,
// so edits worth keeping must be stored first. It does not repaint; callers do that afterwards.
void CSymbolEditorDlg::LoadEditControls()
{
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return;
    // A position beyond its list falls back to the list's last symbol; an
    // empty list shows clear pictures.
    crossStitchPosition = std::clamp(crossStitchPosition, 0, std::max(set->GetCrossStitchCount() - 1, 0));
    frenchKnotPosition = std::clamp(frenchKnotPosition, 0, std::max(set->GetFrenchKnotCount() - 1, 0));
    backstitchPosition = std::clamp(backstitchPosition, 0, std::max(set->GetBackstitchCount() - 1, 0));

    const int sizes[4] = {64, 32, 24, 16};
    const int apartIndex[4] = {3, 2, 1, 0}; // the set keeps its flags for 16, 24, 32, 64
    CStitchSymbol none;
    CStitchSymbol* cross = set->GetCrossStitchSymbolAt(crossStitchPosition);
    if (!cross)
        cross = &none;
    for (int k = 0; k < 4; ++k)
        CopyFlipped(m_edit[kEdit64 + k], cross->GetBits(sizes[k]), cross->IsEditedApart(apartIndex[k]));

    CStitchSymbol* knot = set->GetFrenchKnotSymbolAt(frenchKnotPosition);
    // Knot pictures are stored top row first, as the screen shows them, so they are not turned
    // over.
    m_edit[kEditKnot].SetBits((knot ? knot : &none)->GetBits64());

    CLineSymbol* line = set->GetBackstitchSymbolAt(backstitchPosition);
    CSymbolBitmapEditButton& lineControl = m_edit[kEditLine];
    // The set keeps one byte per step with bit j for row j, while the control wants rows of
    // pixels. A pattern byte of 0x05 at x = 10 sets mask 0x20 in byte 1 of rows 0 and 2.
    std::vector<BYTE> bits((size_t)lineControl.GetStride() * 8, 0);
    if (line) {
        const BYTE* pattern = line->GetPattern();
        for (int x = 0; x < 128; ++x)
            for (int j = 0; j < 8; ++j)
                if (pattern[x] & (1 << j))
                    bits[(size_t)(j * lineControl.GetStride() + x / 8)] |= (BYTE)(0x80 >> (x % 8));
    }
    lineControl.SetBits(bits.data());
}

// Writes the controls of all three tabs into the set in memory, not to the file. The positions
// must still be those of the last load, or the drawings would land in other symbols.
void CSymbolEditorDlg::StoreEditControls()
{
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return;
    const int sizes[4] = {64, 32, 24, 16};
    const int apartIndex[4] = {3, 2, 1, 0};
    if (CStitchSymbol* cross = set->GetCrossStitchSymbolAt(crossStitchPosition)) {
        for (int k = 0; k < 4; ++k) {
            CSymbolBitmapEditButton& control = m_edit[kEdit64 + k];
            // The control is turned to the stored row order for the copy and turned back after it,
            // so the picture on screen stays the right way up when editing goes on.
            control.Flip();
            std::copy(control.GetBits(), control.GetBits() + CStitchSymbol::GetBitsSize(sizes[k]),
                      cross->GetBits(sizes[k]));
            cross->SetEditedApart(apartIndex[k], control.IsEditedApart());
            control.Flip();
        }
    }
    if (CStitchSymbol* knot = set->GetFrenchKnotSymbolAt(frenchKnotPosition))
        knot->SetBits64(m_edit[kEditKnot].GetBits());
    if (CLineSymbol* line = set->GetBackstitchSymbolAt(backstitchPosition)) {
        // Starts out clear, so pixels erased in the control are erased in the stored pattern too.
        BYTE pattern[128] = {};
        for (int x = 0; x < 128; ++x)
            for (int j = 0; j < 8; ++j)
                if (m_edit[kEditLine].GetPixel(x, j))
                    pattern[x] |= (BYTE)(1 << j);
        line->SetPattern(pattern);
    }
}

void CSymbolEditorDlg::SetBrushSizes(int size)
{
    // All controls must keep the same size, since GetBrushSize reports only that of the 64
    // control.
    for (CSymbolBitmapEditButton& control : m_edit)
        control.SetBrushSize(size);
}

// Takes the brush size from the typed text and passes it to the spin control and the edit
// controls. An empty box counts as 1 and 25 as 20; with show FALSE the corrected text is not
// written to the box, so the user can go on typing.
int CSymbolEditorDlg::ReadBrushBox(BOOL show)
{
    char text[32] = "";
    GetDlgItemText(kSymbolEditorBrushBox, text, sizeof text);
    int n = LeadingNumber(text);
    brushSizeText = text;
    if (n < 1 || n > kMaxBrushSize) {
        n = std::clamp(n, 1, kMaxBrushSize);
        brushSizeText.Format("%d", n);
        if (show)
            SetDlgItemText(kSymbolEditorBrushBox, brushSizeText);
    }
    m_brushSpin.SetPos(n);
    SetBrushSizes(n);
    return n;
}

void CSymbolEditorDlg::StepBrushBox(int delta)
{
    UpdateData(TRUE);
    // The position is in the low word of the result. At 20 a further step up stays at 20.
    const int n = std::clamp((int)(short)LOWORD(m_brushSpin.GetPos()) + delta, 1, kMaxBrushSize);
    brushSizeText.Format("%d", n);
    m_brushSpin.SetPos(n);
    UpdateData(FALSE);
    SetBrushSizes(n);
}

// Hides the highlight of each control the cursor is not over. A window normally gets no mouse
// moves once the cursor has left it, so the check is made from outside, in screen coordinates.
void CSymbolEditorDlg::HideStaleHighlights()
{
    POINT cursor{};
    if (!GetCursorPos(&cursor))
        return;
    for (CSymbolBitmapEditButton& control : m_edit) {
        if (!control.m_hWnd)
            continue;
        CRect rect;
        control.GetWindowRect(&rect);
        if (!rect.PtInRect(cursor))
            control.HideHighlight();
    }
}

void CSymbolEditorDlg::OnTimer(UINT_PTR id)
{
    if (id == kSymbolEditorTimer)
        HideStaleHighlights();
    else
        CBaseDialog::OnTimer(id);
}

LRESULT CSymbolEditorDlg::OnNcHitTest(CPoint point)
{
    HideStaleHighlights();
    return CBaseDialog::OnNcHitTest(point);
}

void CSymbolEditorDlg::OnDestroy()
{
    if (m_timerRunning)
        KillTimer(kSymbolEditorTimer);
    m_timerRunning = FALSE;
    CBaseDialog::OnDestroy();
}

void CSymbolEditorDlg::OnOK()
{
    CNestedWaitCursor wait;
    // SaveFile writes the set and not the controls, so the drawings must be stored first.
    StoreEditControls();
    if (CSymbolSet* set = GetSymbolSet())
        set->SaveFile();
    EndDialog(IDOK);
}

// New, deleted, moved and stored symbols are already in the shared set, so closing alone would
// keep them for the rest of the program. Reading the file drops them, but not what was saved
// during the session.
void CSymbolEditorDlg::OnCancel()
{
    CNestedWaitCursor wait;
    if (CSymbolSet* set = GetSymbolSet())
        set->Reload();
    EndDialog(IDCANCEL);
}

void CSymbolEditorDlg::AddTrueTypeSymbols()
{
    CAddTTSymbolsDlg dialog(this);
    dialog.DoModal();
    RepaintEditControls();
}

// Handles the commands that change a list, the position or the whole set. The order matters: ask
// first, then store the drawings or reload, then change the list and position, and at last load
// the controls from the new position.
void CSymbolEditorDlg::RunSymbolCommand(int id)
{
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return;
    // Next, previous and reload get no question and run at once.
    const char* question = id == 4092   ? "Do you wish to create a new symbol?"
                           : id == 4010 ? "Do you wish to create a new symbol based on the current symbol?"
                           : id == 4153 ? "Do you wish to delete the current symbol?"
                           : id == 4011 ? "Do you wish to move the current symbol?"
                                        : nullptr;
    const int count = TabCount();
    // Copy, Delete, Move, Next and Previous need a symbol to start from.
    if (count == 0 && id != 4092 && id != 4158)
        return;
    if (question && !AskYesNo(kSymbolEditorCaption, question))
        return;
    int& position = TabPosition();
    const int tab = currentTab;
    BOOL listChanged = FALSE;
    // A store is left out here, since the drawings are to be dropped. The other commands store
    // first, so that a copy contains the latest strokes and a change of position loses nothing.
    if (id == 4158) {
        CNestedWaitCursor wait;
        set->Reload();
    } else {
        StoreEditControls();
    }
    switch (id) {
    case 4092:
    case 4010:
        if (tab == kBackstitchTab) {
            auto line = std::make_unique<CLineSymbol>();
            if (id == 4010)
                *line = *set->GetBackstitchSymbolAt(position);
            // A copy brings the id of its source with it, so it needs a free one before it joins
            // the list.
            line->SetId(set->NextFreeBackstitchId());
            // The count before adding is the index of the appended symbol: with 12 symbols the new
            // one is at 12. release() then hands ownership to the set.
            position = set->GetBackstitchCount();
            set->AddBackstitchSymbol(line.release());
        } else {
            const bool knots = tab == kFrenchKnotTab;
            auto symbol = std::make_unique<CStitchSymbol>();
            if (id == 4010)
                *symbol = knots ? *set->GetFrenchKnotSymbolAt(position) : *set->GetCrossStitchSymbolAt(position);
            symbol->SetId(knots ? set->NextFreeFrenchKnotId() : set->NextFreeCrossStitchId());
            position = knots ? set->GetFrenchKnotCount() : set->GetCrossStitchCount();
            if (knots)
                set->AddFrenchKnotSymbol(symbol.release());
            else
                set->AddCrossStitchSymbol(symbol.release());
        }
        listChanged = TRUE;
        break;
    case 4153:
        // A list keeps its last symbol: every tab needs one to show and to
        // store its drawing into.
        if (count <= 1) {
            ShowErrorMessage("The last symbol of a list cannot be deleted.");
            return;
        }
        if (tab == kCrossStitchTab)
            set->DeleteCrossStitchSymbol(position);
        else if (tab == kFrenchKnotTab)
            set->DeleteFrenchKnotSymbol(position);
        else
            set->DeleteBackstitchSymbol(position);
        // Deleting at index 4 of 5 leaves 4 symbols and moves to index 3. Anywhere else the index
        // stays and shows the symbol that moved up.
        if (position >= TabCount())
            position = TabCount() - 1;
        listChanged = TRUE;
        break;
    case 4011: {
        // The clamp keeps the target a valid index whatever the dialog returns, and the position
        // then follows the moved symbol.
        const int target = std::clamp(ShowSelectSymbolDialog(this, tab, position), 0, count - 1);
        if (tab == kCrossStitchTab)
            set->MoveCrossStitchSymbol(position, target);
        else if (tab == kFrenchKnotTab)
            set->MoveFrenchKnotSymbol(position, target);
        else
            set->MoveBackstitchSymbol(position, target);
        position = target;
        listChanged = TRUE;
        break;
    }
    case 4154:
        // Wraps round: with 5 symbols, next goes from 4 to 0 and previous from 0 to 4.
        position = position + 1 >= count ? 0 : position + 1;
        break;
    case 4155:
        position = position - 1 < 0 ? count - 1 : position - 1;
        break;
    default:
        break;
    }
    // Needed after a symbol was added, deleted or moved; stepping through the list and reloading
    // do not ask for it.
    if (listChanged)
        set->RebuildIdMaps();
    LoadEditControls();
    RepaintEditControls();
}

// Mirror, flip, rotate and clear act on all controls of the tab, so the four cross-stitch sizes
// change together, while darken, lighten, shift and the clipboard commands act on the current
// control. It returns TRUE for a known id, even if the user answered no.
BOOL CSymbolEditorDlg::RunMenuCommand(int id)
{
    CSymbolBitmapEditButton* controls[4] = {};
    const int n = TabControls(controls);
    CSymbolBitmapEditButton* current = m_currentEditControl;
    switch (id) {
    case 4152:
        for (int k = 0; k < n; ++k)
            controls[k]->Mirror();
        return TRUE;
    case 4151:
        for (int k = 0; k < n; ++k)
            controls[k]->Flip();
        return TRUE;
    case 4111:
        for (int k = 0; k < n; ++k)
            controls[k]->Rotate();
        return TRUE;
    case 4159:
        if (current)
            current->Darken();
        return TRUE;
    case 4160:
        if (current)
            current->Lighten();
        return TRUE;
    case 4156:
        if (AskYesNo(kSymbolEditorCaption, "Do you wish to clear the current symbol?"))
            for (int k = 0; k < n; ++k)
                controls[k]->Clear();
        return TRUE;
    case 4161:
    case 4162:
    case 4163:
    case 4164: {
        // The four ids are consecutive and index this table: 4163 picks row 2, which is {0, -1}.
        const int shifts[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        if (current)
            current->Shift(shifts[id - 4161][0], shifts[id - 4161][1]);
        return TRUE;
    }
    case 4092:
    case 4010:
    case 4153:
    case 4011:
    case 4154:
    case 4155:
    case 4158:
        RunSymbolCommand(id);
        return TRUE;
    case 4165:
        // Runs over the first four enumeration values, so their order must stay unbroken. The
        // cleared flags reach the set with the next store.
        for (int k = kEdit64; k <= kEdit16; ++k) {
            m_edit[k].SetEditedApart(FALSE);
            m_edit[k].DrawFrame();
        }
        return TRUE;
    case 4166:
        if (current)
            current->CopyToClipboard();
        return TRUE;
    case 4167:
        if (current)
            current->ReplaceWithClipboard();
        return TRUE;
    case 4157: {
        CNestedWaitCursor wait;
        StoreEditControls();
        if (CSymbolSet* set = GetSymbolSet())
            set->SaveFile();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CSymbolEditorDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Menu and accelerator commands come with a zero lParam, while controls send their window
    // handle.
    if (lParam == 0) {
        // The menu's commands, then the base class's handling.
        RunMenuCommand(id);
    } else if (id == kSymbolEditorBrushBox && (code == EN_CHANGE || code == EN_KILLFOCUS)) {
        // The text is corrected only when the box loses the focus; during typing just the brush
        // changes.
        ReadBrushBox(code == EN_KILLFOCUS);
        return TRUE;
    } else if (code == BN_CLICKED) {
        if (id == kSymbolEditorSelect) {
            // Has to come before the new position is assigned, because the store writes to the
            // symbols at the old positions. LoadEditControls then limits whatever the dialog
            // returned to the list.
            StoreEditControls();
            TabPosition() = ShowSelectSymbolDialog(this, currentTab, TabPosition());
            LoadEditControls();
            RepaintEditControls();
            return TRUE;
        }
        if (id == kSymbolEditorAddTrueType) {
            AddTrueTypeSymbols();
            return TRUE;
        }
        if (id == 9) {
            ShowContextHelp();
            return TRUE;
        }
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

BOOL CSymbolEditorDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->idFrom == (UINT_PTR)kSymbolEditorBrushSpin && header->code == UDN_DELTAPOS) {
        StepBrushBox(((const NMUPDOWN*)lParam)->iDelta);
        // The box's own step is replaced by the one above.
        *result = 1;
        return TRUE;
    }
    // This notice is sent after the selection has changed, so ChangeTab can read the new tab from
    // the control.
    if (header && header->idFrom == (UINT_PTR)kSymbolEditorTab && header->code == TCN_SELCHANGE) {
        ChangeTab();
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void RunSymbolEditor(CWnd* parent)
{
    // The editor works on the program's set in place, so without one it does not open.
    if (!GetSymbolSet())
        return;
    CSymbolEditorDlg dialog(parent);
    dialog.DoModal();
}
