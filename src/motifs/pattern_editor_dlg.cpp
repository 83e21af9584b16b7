/*
 * Runs two modal dialogs: one that reads a width and height, and the editor that draws on a
 * pattern. The editor owns up to four designs through smart pointers, and m_working merely points
 * at the one being edited, so whatever changes that pointer or the grid size must call SetDesign
 * on the canvas again. The canvas in turn asks the editor for colour, thickness and snapping
 * through CPatternCanvasOwner. Button clicks arrive in OnCommand, swatch painting in WindowProc,
 * and the caller's design is written in OnOK.
 */
#include "motifs/pattern_editor_dlg.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "foundation/message_boxes.h"
#include "lines/line_segment.h"
#include "motifs/fill_dialog_support.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/message_box.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_styles.h"
#include "tools/clipboard_exchange.h"
#include "view/colour_codes.h"
#include "foundation/settings_file.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kProgramSettings = "Program Settings";
constexpr int kSizeWidth = 116;
constexpr int kSizeHeight = 118;
constexpr int kSizeWidthSpin = 1581;
constexpr int kSizeHeightSpin = 1582;

// Every line of the design lies within 0..width by 0..height cells.
BOOL LinesWithin(CDesign* design, int width, int height)
{
    CLineSegment line;
    for (int i = 0; i < design->GetLineCount(); ++i) {
        if (!design->GetLine(&line, i))
            continue;
        for (const CIntPoint& p : {line.GetStartFixed(), line.GetEndFixed()})
            if (p.x < 0 || p.y < 0 || p.x > width * 256 || p.y > height * 256)
                return FALSE;
    }
    return TRUE;
}

// A cell counts as stitched when it differs from a default-constructed CCell; positions without a
// cell are passed over.
BOOL HasCellStitches(CDesign* design)
{
    for (int y = 0; y < design->GetHeight(); ++y)
        for (int x = 0; x < design->GetWidth(); ++x)
            if (const CCell* cell = design->GetCellAt(x, y); cell && !(*cell == CCell()))
                return TRUE;
    return FALSE;
}

} // namespace

CEnterNewSizeDlg::CEnterNewSizeDlg(CWnd* parent, int* width, int* height, BOOL newPattern)
    : CHelpDialog(IDD_ENTER_NEW_SIZE, parent), m_widthOut(width), m_heightOut(height), m_width(*width),
      m_height(*height), m_newPattern(newPattern)
{
    // For a new pattern the size last accepted, or 4 x 4 at first, replaces the size the caller
    // passed in.
    if (newPattern) {
        m_width = GetSettingInt(kProgramSettings, "NewPatternWidth", 4);
        m_height = GetSettingInt(kProgramSettings, "NewPatternHeight", 4);
    }
}

void CEnterNewSizeDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    // A pattern holds at least one cell each way; the spins' range.
    DDX_Text(dx, kSizeWidth, m_width);
    // Each range check directly follows the transfer of its own field, so a failure concerns the
    // field just read.
    DDV_MinMaxInt(dx, m_width, 1, 1000);
    DDX_Text(dx, kSizeHeight, m_height);
    DDV_MinMaxInt(dx, m_height, 1, 1000);
}

BOOL CEnterNewSizeDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (m_newPattern)
        SetWindowText("Size");
    SendDlgItemMessage(kSizeWidthSpin, UDM_SETRANGE32, 1, 1000);
    SendDlgItemMessage(kSizeHeightSpin, UDM_SETRANGE32, 1, 1000);
    return TRUE;
}

void CEnterNewSizeDlg::OnOK()
{
    // UpdateData runs DoDataExchange; if a field fails, the dialog stays open and neither the
    // caller's values nor the settings are touched.
    if (!UpdateData(TRUE))
        return;
    *m_widthOut = m_width;
    *m_heightOut = m_height;
    if (m_newPattern) {
        WriteSettingInt(kProgramSettings, "NewPatternWidth", m_width);
        WriteSettingInt(kProgramSettings, "NewPatternHeight", m_height);
    }
    EndDialog(IDOK);
}

// Input without room or colours returns the default layout, whose button size is 0. Otherwise the
// layout follows from integer divisions, so a few pixels may stay unused at the right and top of
// the area.
PatternPaletteLayout LayPatternPalette(int width, int height, int count)
{
    PatternPaletteLayout layout;
    if (count < 1 || width < 1 || height < 1)
        return layout;
    // The loop stops one past the last side that fits. For 100 x 50 and 8 colours, side 25 gives 4
    // x 2 = 8 and passes, side 26 gives 3 x 1 and stops; that makes 3 columns, 3 rows and buttons
    // of 33 x 16.
    int side = 1;
    while (side < 1000 && (width / side) * (height / side) >= count)
        ++side;
    // A side larger than the width would give 0 columns and a division by zero below. Rows are
    // rounded up so that the last, partly filled row is counted.
    layout.columns = std::max(width / side, 1);
    layout.rows = (count + layout.columns - 1) / layout.columns;
    layout.buttonWidth = width / layout.columns;
    layout.buttonHeight = height / layout.rows;
    return layout;
}

CPatternEditorDlg::CPatternEditorDlg(CWnd* parent, CDesign* target, BOOL isNew)
    : CHelpDialog(GetDialogTemplate(isNew), parent), m_target(target), m_new(isNew)
{
    m_clipboard = std::make_unique<CDesign>();
    // A null m_clipboard afterwards means there is nothing to start from; EnableStartChoices and
    // UseStart both rely on that.
    if (!PasteFromClipboard(m_clipboard.get(), FALSE))
        m_clipboard.reset();
    m_blank = std::make_unique<CDesign>();
    if (isNew) {
        m_working = m_blank.get();
    } else {
        // Editing works on a clone, so the target keeps its contents until OK.
        m_copy.reset(target ? target->Clone() : new CDesign());
        m_working = m_copy.get();
    }
    m_working->AdoptActivePalette();
    m_canvas.SetOwner(this);
    m_canvas.SetDesign(m_working);
}

// Defaulted here because the header only forward-declares CDesign, and the unique_ptr members need
// the complete type to delete it.
CPatternEditorDlg::~CPatternEditorDlg() = default;

// Tools come in pairs, thin then thick: 0 and 1 snap to whole cells, 2 and 3 to half cells, 4 and
// 5 not at all.
int CPatternEditorDlg::GetSnapKind() const
{
    if (m_tool == 2 || m_tool == 3)
        return 1;
    if (m_tool == 4 || m_tool == 5)
        return 0;
    return 2;
}

BOOL CPatternEditorDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_canvas.SubclassDlgItem(PATTERN_CANVAS, this);
    // The ids are not in ascending order, but the first and last are the lowest and highest, so
    // the range covers all six tools.
    CheckRadioButton(kPatternToolIds[0], kPatternToolIds[5], kPatternToolIds[0]);
    if (m_new) {
        CheckDlgButton(PATTERN_START_BLANK, BST_CHECKED);
        int width = m_working->GetWidth(), height = m_working->GetHeight();
        CEnterNewSizeDlg size(this, &width, &height, TRUE);
        // Cancelling the size question does not close the editor; the blank design simply keeps
        // the size it had.
        if (size.DoModal() == IDOK && width >= 1 && height >= 1)
            m_working->AllocateGrid(std::min(width, 1000), std::min(height, 1000));
        m_canvas.SetDesign(m_working);
    }
    EnableStartChoices();
    m_lineColour = 1;
    MakePaletteButtons();
    // Chosen and not chosen pictures of tools 0..5.
    constexpr UINT kImageIds[12] = {483, 492, 484, 491, 485, 494, 486, 493, 487, 490, 488, 489};
    for (size_t i = 0; i < m_toolImages.size(); ++i)
        m_toolImages[i].LoadBitmap(kImageIds[i]);
    ShowToolImages();
    return TRUE;
}

void CPatternEditorDlg::ShowToolImages()
{
    // Pictures are stored in pairs, chosen first: tool 2 uses index 4 when chosen and 5 otherwise.
    for (int i = 0; i < 6; ++i)
        if (auto* button = (CButton*)GetDlgItem(kPatternToolIds[i]))
            button->SetBitmap((HBITMAP)m_toolImages[(size_t)(2 * i + (i == m_tool ? 0 : 1))].GetSafeHandle());
}

void CPatternEditorDlg::EnableStartChoices()
{
    if (CWnd* clipboard = GetDlgItem(PATTERN_USE_CLIPBOARD))
        clipboard->EnableWindow(m_clipboard != nullptr);
    if (CWnd* motif = GetDlgItem(PATTERN_USE_MOTIF))
        motif->EnableWindow(m_motif != nullptr);
}

void CPatternEditorDlg::MakePaletteButtons()
{
    CDesign* active = GetActiveDesign();
    // Swatches start at colour 1, so slot 0 of m_colourButtons stays empty and a colour number is
    // also its index. The upper limit of 255 keeps the index inside the array.
    const int count = std::clamp(active ? active->GetLastColourIndex() : 1, 0, 255);
    CWnd* areaControl = GetDlgItem(PATTERN_PALETTE_AREA);
    if (!areaControl || count < 1)
        return;
    CRect area;
    areaControl->GetWindowRect(&area);
    ScreenToClient(&area);
    const PatternPaletteLayout layout = LayPatternPalette(area.Width(), area.Height(), count);
    for (int j = 1; j <= count; ++j) {
        const int x = area.left + ((j - 1) % layout.columns) * layout.buttonWidth;
        // Rows are stacked from the bottom up: with 3 columns, colours 1 to 3 fill the lowest row
        // and colour 4 starts the one above.
        const int y = area.bottom - ((j - 1) / layout.columns + 1) * layout.buttonHeight;
        auto button = std::make_unique<CButton>();
        button->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(x, y, x + layout.buttonWidth, y + layout.buttonHeight),
                       this, (UINT)(PATTERN_FIRST_COLOUR_BUTTON + j));
        m_colourButtons[(size_t)j] = std::move(button);
    }
}

void CPatternEditorDlg::DrawColourButton(const DRAWITEMSTRUCT* item)
{
    const int colour = (int)item->CtlID - PATTERN_FIRST_COLOUR_BUTTON;
    CDC* dc = CDC::FromHandle(item->hDC);
    const RECT& r = item->rcItem;
    // The whole button is filled first and the colour laid over it 2 pixels further in, which
    // leaves a frame: white for the current colour, black for the others.
    dc->FillSolidRect(r.left, r.top, r.right - r.left, r.bottom - r.top,
                      colour == m_lineColour ? RGB(255, 255, 255) : RGB(0, 0, 0));
    dc->FillSolidRect(r.left + 2, r.top + 2, r.right - r.left - 4, r.bottom - r.top - 4, ColourIndexToColorRef(colour));
}

void CPatternEditorDlg::ReadTool()
{
    for (int i = 0; i < 6; ++i)
        if (IsDlgButtonChecked(kPatternToolIds[i]))
            m_tool = i;
}

// Choosing a start only switches pointers, so lines drawn on one start are still there when the
// user returns to it. A choice whose design is null changes nothing.
void CPatternEditorDlg::UseStart(int choice)
{
    CDesign* designs[3] = {m_blank.get(), m_clipboard.get(), m_motif.get()};
    if (!designs[choice])
        return;
    m_start = choice;
    m_working = designs[choice];
    m_canvas.SetDesign(m_working);
}

void CPatternEditorDlg::SelectMotif()
{
    std::unique_ptr<CDesign> chosen(ChooseMotif());
    if (chosen) {
        // IDNO is also the answer when no question is needed: the motif is taken as it is. Yes
        // empties its cells first, and Cancel discards the new motif and keeps the previous one.
        int answer = IDNO;
        if (HasCellStitches(chosen.get()))
            answer = ::MessageBox(m_hWnd,
                                  "The motif contains cross stitches which cannot be edited using this option.\nDo you "
                                  "wish them to be deleted?",
                                  "Cross Stitch Used", MB_YESNOCANCEL);
        if (answer == IDYES)
            for (int y = 0; y < chosen->GetHeight(); ++y)
                for (int x = 0; x < chosen->GetWidth(); ++x)
                    chosen->SetCellAt(x, y, CCell());
        if (answer != IDCANCEL) {
            // This frees the previous motif, which m_working and the canvas may still point to, so
            // UseStart(2) has to follow before either is used.
            m_motif = std::move(chosen);
            m_motif->AdoptActivePalette();
            CheckDlgButton(PATTERN_START_BLANK, BST_UNCHECKED);
            CheckDlgButton(PATTERN_USE_CLIPBOARD, BST_UNCHECKED);
            CheckDlgButton(PATTERN_USE_MOTIF, BST_CHECKED);
            UseStart(2);
        }
    }
    EnableStartChoices();
}

void CPatternEditorDlg::ResizePattern()
{
    int width = m_working->GetWidth(), height = m_working->GetHeight();
    CEnterNewSizeDlg size(this, &width, &height, FALSE);
    if (size.DoModal() != IDOK || width < 1 || height < 1 || width > 1000 || height > 1000)
        return;
    // The user is asked only when a line reaches beyond the new size; otherwise the resize goes
    // ahead at once.
    if (!LinesWithin(m_working, width, height) &&
        !AskYesNo("Deleting Stitches", "Some of the stitches lie outside the new size\nDo you wish to reduce the pattern?"))
        return;
    m_working->Resize(width, height);
    m_canvas.SetDesign(m_working);
}

BOOL CPatternEditorDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Swatch ids run from 7001 to 7255, the base plus the colour number. They are handled before
    // the BN_CLICKED test, so any notification from a swatch selects its colour.
    if (id > PATTERN_FIRST_COLOUR_BUTTON && id < PATTERN_FIRST_COLOUR_BUTTON + 256) {
        const int old = m_lineColour;
        m_lineColour = id - PATTERN_FIRST_COLOUR_BUTTON;
        // Both the old and the new swatch need repainting, since the frame depends on
        // m_lineColour.
        for (int colour : {old, m_lineColour})
            if (colour >= 0 && colour < 256 && m_colourButtons[(size_t)colour])
                m_colourButtons[(size_t)colour]->Invalidate(FALSE);
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CHelpDialog::OnCommand(wParam, lParam);
    if (std::find(std::begin(kPatternToolIds), std::end(kPatternToolIds), id) != std::end(kPatternToolIds)) {
        // m_tool must be read from the radio buttons before the pictures are shown, because
        // ShowToolImages picks them by m_tool.
        ReadTool();
        ShowToolImages();
        return TRUE;
    }
    switch (id) {
    case PATTERN_START_BLANK: UseStart(0); return TRUE;
    case PATTERN_USE_CLIPBOARD: UseStart(1); return TRUE;
    case PATTERN_USE_MOTIF: UseStart(2); return TRUE;
    case PATTERN_SELECT_MOTIF: SelectMotif(); return TRUE;
    case PATTERN_RESIZE: ResizePattern(); return TRUE;
    default: return CHelpDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CPatternEditorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Only swatches are painted here; owner-draw requests from other controls, such as the
        // canvas, go on to the base class.
        if (item && (int)item->CtlID > PATTERN_FIRST_COLOUR_BUTTON &&
            (int)item->CtlID < PATTERN_FIRST_COLOUR_BUTTON + 256) {
            DrawColourButton(item);
            return TRUE;
        }
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

void CPatternEditorDlg::OnOK()
{
    // The palette is compacted before the copy so that the target receives the compacted design.
    // Without a target the dialog still closes with IDOK.
    m_working->CompactPalette();
    if (m_target)
        m_working->CopyTo(m_target);
    EndDialog(IDOK);
}
