/*
 * Lets the user pick characters from a 16 x 16 grid and adds the chosen ones to the symbol set as
 * bitmaps. The grid button makes its cells during its first draw and owns the selection flags; a
 * cell keeps only a copy for its colour. The edit box, the spin arrows and the opening of the
 * dialog pass the enlargement through one normalising step. OK stores that text, then measures and
 * draws the characters while the dialog and its grid still exist. The font height travels through
 * the settings section, so it is changed during drawing and written back at the end.
 */
#include "palette/tt_symbols_dlg.h"

#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "palette/symbol_editor_dlg.h"
#include "palette/symbol_set.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/window_styles.h"
#include "text/font_selection.h"
#include "text/printout_font.h"

#include <algorithm>

namespace {

constexpr int kTrueTypeGrid = 1656;
constexpr int kTrueTypeEnlarge = 1658;
constexpr int kTrueTypeSpin = 1659;
constexpr int kTrueTypeSelectFont = 1153;
// The spin range and both clamps share this limit, so arrows, typed text and rendering agree on
// it.
constexpr int kMaxEnlargement = 999;
constexpr const char* kSymbolFontSection = "SymbolEditor";

// The number at the start of a text; none gives 0.
int LeadingPercent(const char* text)
{
    // The cap keeps long digit runs from overflowing: the largest intermediate value is 1000000 *
    // 10 + 9. A minus sign is no digit, so "-1%" gives 0.
    int n = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c)
        n = std::min(n * 10 + (*c - '0'), 1000000);
    return n;
}

// One character as the string drawn for it; code 0 draws nothing.
CString CharacterText(int code)
{
    const char text[2] = {(char)code, 0};
    return CString(text);
}

} // namespace

void CSymbolPreviewButton::SetSelected(BOOL on)
{
    selected = on ? TRUE : FALSE;
    // A cell can be given its state before its window exists; the first paint then picks it up.
    if (m_hWnd)
        Invalidate(FALSE);
}

void CSymbolPreviewButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    CFontSelection font(dc, RGB(0, 0, 0), kSymbolFontSection, nullptr);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect rect = item->rcItem;
    // Filling all of it black and then the inside again leaves a black frame one pixel wide.
    dc->FillSolidRect(&rect, RGB(0, 0, 0));
    rect.DeflateRect(1, 1);
    dc->FillSolidRect(&rect, selected ? RGB(0, 127, 127) : RGB(255, 255, 255));
    const CString text = CharacterText(code);
    SIZE extent{};
    GetTextExtentPoint32(item->hDC, text, text.GetLength(), &extent);
    // Placed within the inner rectangle, as the cell's own coordinates.
    TextOut(item->hDC, (rect.Width() - extent.cx) / 2, (rect.Height() - extent.cy) / 2, text, text.GetLength());
    dc->SetBkMode(oldMode);
}

CSymbolGridButton::CSymbolGridButton() = default;

CSymbolGridButton::~CSymbolGridButton()
{
    // Closes the child windows while their objects are still alive; the unique_ptrs free the
    // objects only after this body.
    for (auto& cell : cells)
        if (cell && cell->m_hWnd)
            cell->DestroyWindow();
}

void CSymbolGridButton::ClearSelection()
{
    for (int code = 0; code < 256; ++code) {
        if (!selected[code])
            continue;
        // The flag is cleared even when no cell has been made yet, since the flags here decide
        // what gets rendered.
        selected[code] = 0;
        if (cells[code])
            cells[code]->SetSelected(FALSE);
    }
}

void CSymbolGridButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    const CRect rect = item->rcItem;
    // Rounded down, so a grid 330 pixels wide gets cells of 20 and leaves 10 unused at the right.
    // The minimum of 1 keeps a tiny grid from giving empty cells.
    cellWidth = std::max(rect.Width() / 16, 1);
    cellHeight = std::max(rect.Height() / 16, 1);
    // The first cell stands for all 256: once it exists, later draws make no second set of
    // children.
    if (cells[0])
        return;
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            // Codes run along the rows: 65 ('A') lands in row 4, column 1. The same number becomes
            // the control id, which OnCommand uses as its index.
            const int code = j * 16 + i;
            auto cell = std::make_unique<CSymbolPreviewButton>(code);
            const CRect place(i * cellWidth, j * cellHeight, (i + 1) * cellWidth, (j + 1) * cellHeight);
            cell->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, place, this, (UINT)code);
            cell->SetSelected(selected[code]);
            cells[code] = std::move(cell);
        }
    }
}

BOOL CSymbolGridButton::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // The id is checked before it is used as an index, and the flag is flipped before the cell
    // copies it.
    if (HIWORD(wParam) == BN_CLICKED && id < 256 && cells[id]) {
        selected[id] = !selected[id];
        cells[id]->SetSelected(selected[id]);
    }
    return CButton::OnCommand(wParam, lParam);
}

CAddTTSymbolsDlg::CAddTTSymbolsDlg(CSymbolEditorDlg* editor)
    : CHelpDialog(IDD_ADD_TT_SYMBOLS, editor), editor(editor)
{
}

void CAddTTSymbolsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kTrueTypeSpin, m_spin);
    DDX_Control(dx, kTrueTypeGrid, grid);
    DDX_Text(dx, kTrueTypeEnlarge, enlargeText);
}

int CAddTTSymbolsDlg::NormaliseEnlargement()
{
    // Clamps after reading, so a step below 0 or above 999 stays at the limit. The text is rebuilt
    // from the number: "75abc" becomes "75%" and "abc" becomes "0%". Callers must still move the
    // text to the edit box with UpdateData(FALSE).
    const int n = std::clamp(LeadingPercent(enlargeText), 0, kMaxEnlargement);
    enlargeText.Format("%d%%", n);
    m_spin.SetPos(n);
    return n;
}

BOOL CAddTTSymbolsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The range comes before the first SetPos, because an up-down control limits a position to the
    // range it has at that moment.
    m_spin.SetRange(0, kMaxEnlargement);
    enlargeText = GetEnlargeTTSymbol();
    NormaliseEnlargement();
    UpdateData(FALSE);
    return TRUE;
}

BOOL CAddTTSymbolsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kTrueTypeEnlarge && code == EN_KILLFOCUS) {
        UpdateData(TRUE);
        NormaliseEnlargement();
        UpdateData(FALSE);
        return TRUE;
    }
    if (code == BN_CLICKED && id == kTrueTypeSelectFont) {
        ChooseSettingsFont(kSymbolFontSection, this);
        // The chosen codes do not carry over to another font.
        grid.ClearSelection();
        Invalidate(FALSE);
        grid.Invalidate(FALSE);
        // The cells are windows of their own, so invalidating the grid does not repaint them.
        // GetCell gives null for them until the grid has been drawn.
        for (int c = 0; c < 256; ++c)
            if (CSymbolPreviewButton* cell = grid.GetCell(c))
                cell->Invalidate(FALSE);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CAddTTSymbolsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->idFrom == (UINT_PTR)kTrueTypeSpin && header->code == UDN_DELTAPOS) {
        const NMUPDOWN* change = (const NMUPDOWN*)lParam;
        UpdateData(TRUE);
        // UDN_DELTAPOS arrives before the control moves, so the new value is the sum. At 999 a
        // step of +1 gives "1000%", which normalising turns back into "999%". The non-zero result
        // below stops the control's own move, as SetPos has already placed it.
        enlargeText.Format("%d%%", change->iPos + change->iDelta);
        NormaliseEnlargement();
        UpdateData(FALSE);
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CAddTTSymbolsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    SetEnlargeTTSymbol(enlargeText);
    // Must run before EndDialog: it reads the grid's selection and takes a device context from
    // this dialog.
    RenderCharacters();
    EndDialog(IDOK);
}

void CAddTTSymbolsDlg::RenderCharacters()
{
    CSymbolSet* set = GetSymbolSet();
    if (!set || !editor)
        return;
    // The largest extent of the chosen characters in the dialog's font.
    int maxW = 0, maxH = 0;
    {
        // Measures at the height now in the settings. The block ends the font selection and
        // releases the window's context before the height is changed below.
        CClientDC dc(this);
        CFontSelection font(&dc, RGB(0, 0, 0), kSymbolFontSection, nullptr);
        for (int code = 0; code < 256; ++code) {
            if (!grid.IsCharacterSelected(code))
                continue;
            const CString text = CharacterText(code);
            SIZE extent{};
            GetTextExtentPoint32(dc.GetSafeHdc(), text, text.GetLength(), &extent);
            maxW = std::max(maxW, (int)extent.cx);
            maxH = std::max(maxH, (int)extent.cy);
        }
    }
    // Nothing chosen, or only characters without extent such as code 0. Leaving here avoids a
    // division by zero and touches no setting.
    if (maxW == 0 || maxH == 0)
        return;

    // The font height at which the widest or tallest character measures
    // about 63 pixels, times the whole-number enlargement.
    const double h0 = GetSettingDouble(kSymbolFontSection, "Height", -10.0);
    // The text is limited again, since OnOK does not normalise it. Integer division gives 0..99 a
    // factor of 1, 100..199 a factor of 2 and 999 a factor of 10.
    const int factor = (std::clamp(LeadingPercent(enlargeText), 0, kMaxEnlargement) + 100) / 100;
    // With a height of -10 and a largest extent of 14, factor 1 gives -45. One height serves the
    // whole selection, so the characters keep their sizes relative to each other.
    const double h64 = h0 * 63 / std::max(maxW, maxH) * factor;

    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory.GetSafeHdc(), 64, 64);
    HGDIOBJ oldBitmap = SelectObject(memory.GetSafeHdc(), bitmap);
    const bool knots = editor->currentTab != CSymbolEditorDlg::kCrossStitchTab;
    for (int code = 0; code < 256; ++code) {
        if (!grid.IsCharacterSelected(code))
            continue;
        // Called while the editor's position still points at the previous symbol; the position
        // moves just below.
        editor->StoreEditControls();
        auto* symbol = new CStitchSymbol;
        if (knots) {
            symbol->SetId(set->NextFreeFrenchKnotId());
            // The count is read before the symbol is added: with 12 symbols present the new
            // position is 12. The symbol is handed to the set and not deleted here.
            editor->frenchKnotPosition = set->GetFrenchKnotCount();
            set->AddFrenchKnotSymbol(symbol);
        } else {
            symbol->SetId(set->NextFreeCrossStitchId());
            editor->crossStitchPosition = set->GetCrossStitchCount();
            set->AddCrossStitchSymbol(symbol);
        }
        const CString text = CharacterText(code);
        for (int size : {64, 32, 24, 16}) {
            // The height scales with the picture: -45 for 64 pixels becomes -22.5 for 32. It has
            // to be written before the font selection that follows is made.
            WriteSettingDouble(kSymbolFontSection, "Height", h64 * size / 64);
            CFontSelection font(&memory, RGB(0, 0, 0), kSymbolFontSection, nullptr);
            SIZE extent{};
            GetTextExtentPoint32(memory.GetSafeHdc(), text, text.GetLength(), &extent);
            const RECT all{0, 0, 64, 64};
            // Clears the whole bitmap even for the small sizes, so nothing of the previous, larger
            // drawing is left.
            FillRect(memory.GetSafeHdc(), &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
            TextOut(memory.GetSafeHdc(), (size - extent.cx) / 2, (size - extent.cy) / 2, text, text.GetLength());
            BYTE* bits = symbol->GetBits(size);
            // Rows take 8 bytes at 64 pixels and 4 at the other sizes, so 24 pixels use 3 bytes of
            // 4 and 16 pixels use 2.
            const int stride = size == 64 ? 8 : 4;
            for (int y = 0; y < size; ++y) {
                // Cross-stitch pictures are kept bottom row first, the
                // french knot's large one top row first.
                const int row = size == 64 && knots ? y : size - 1 - y;
                for (int x = 0; x < size; ++x) {
                    const COLORREF pixel = GetPixel(memory.GetSafeHdc(), x, y);
                    // The channel sum runs to 765, so grey 127 (381) counts as ink and grey 128
                    // (384) as paper. The leftmost pixel is the top bit: x = 10 sets 0x20 in byte
                    // 1 of the row.
                    if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 384)
                        bits[row * stride + x / 8] |= (BYTE)(0x80 >> (x % 8));
                }
            }
        }
        // The controls are loaded only after all four pictures are filled, and the id maps are
        // rebuilt before the next pass asks for a free id.
        editor->LoadEditControls();
        set->RebuildIdMaps();
    }
    // GDI needs the bitmap selected out of the context before it can be deleted.
    SelectObject(memory.GetSafeHdc(), oldBitmap);
    DeleteObject(bitmap);
    WriteSettingDouble(kSymbolFontSection, "Height", h0);
}
