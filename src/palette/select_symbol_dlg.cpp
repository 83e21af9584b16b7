#include "palette/select_symbol_dlg.h"

#include "chart/design.h"
#include "palette/palette_colour.h"
#include "palette/symbol_set.h"
#include "platform/windows/button.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/control_messages.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window_styles.h"
#include "printing/output_device.h"
#include "shell/frame_commands.h"
#include "shell/help.h"

#include <algorithm>

namespace {

constexpr int kColumns = 16;
// Dialog units of one symbol button and the margin around the grid.
constexpr int kCell = 14;
constexpr int kMargin = 7;
// Backstitch samples repeat their dashes over this many pixels.
constexpr int kDashRepeat = 32;

int SymbolCount(CSymbolSet* set, int kind)
{
    if (!set)
        return 0;
    switch (kind) {
    case SELECT_SYMBOL_CROSS:
        return set->GetCrossStitchCount();
    case SELECT_SYMBOL_KNOT:
        return set->GetFrenchKnotCount();
    case SELECT_SYMBOL_BACKSTITCH:
        return set->GetBackstitchCount();
    default:
        return 0;
    }
}

const CSymbolRef* ColourSymbol(const CPaletteColour& colour, int kind)
{
    switch (kind) {
    case SELECT_SYMBOL_CROSS:
        return &colour.GetCrossStitchSymbol();
    case SELECT_SYMBOL_KNOT:
        return &colour.GetFrenchKnotSymbol();
    case SELECT_SYMBOL_BACKSTITCH:
        return &colour.GetBackstitchSymbol();
    default:
        return nullptr;
    }
}

} // namespace

class CSelectSymbolButton : public CButton {
public:
    CSelectSymbolButton(int kind, int symbolId) : m_kind(kind), m_symbolId(symbolId) {}
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        if (item)
            DrawSymbolSample(item->hDC, item->rcItem, m_kind, m_symbolId, RGB(0, 0, 0));
    }

private:
    int m_kind;
    int m_symbolId;
};

int GetSymbolIdAt(int kind, int position)
{
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return -1;
    switch (kind) {
    case SELECT_SYMBOL_CROSS:
        return set->GetCrossStitchId(position);
    case SELECT_SYMBOL_KNOT:
        return set->GetFrenchKnotId(position);
    case SELECT_SYMBOL_BACKSTITCH:
        return set->GetBackstitchId(position);
    default:
        return -1;
    }
}

int FindSymbolPosition(int kind, int symbolId)
{
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return 0;
    switch (kind) {
    case SELECT_SYMBOL_CROSS:
        return set->FindCrossStitchSymbol(symbolId);
    case SELECT_SYMBOL_KNOT:
        return set->FindFrenchKnotSymbol(symbolId);
    case SELECT_SYMBOL_BACKSTITCH:
        return set->FindBackstitchSymbol(symbolId);
    default:
        return 0;
    }
}

int GetColourSymbolId(CDesign* design, int colour, int kind)
{
    if (!design || colour < 1 || colour > 255)
        return -1;
    const CSymbolRef* symbol = ColourSymbol(design->GetColour(design->GetChartName(), colour), kind);
    return symbol ? symbol->GetId() : -1;
}

int FindColourWithSymbol(CDesign* design, int kind, int symbolId)
{
    if (!design || symbolId < 0)
        return 0;
    int last = std::min(design->GetLastColourIndex(), 255);
    for (int colour = 1; colour <= last; ++colour)
        if (GetColourSymbolId(design, colour, kind) == symbolId)
            return colour;
    return 0;
}

void DrawSymbolSample(HDC dc, const RECT& rect, int kind, int symbolId, COLORREF ink)
{
    COLORREF white = RGB(255, 255, 255);
    HBRUSH brush = CreateSolidBrush(white);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    CSymbolSet* set = GetSymbolSet();
    if (!set || symbolId < 0 || SymbolCount(set, kind) == 0)
        return;
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    int side = std::min(width, height);
    if (side < 1)
        return;
    int x = rect.left + (width - side) / 2;
    int y = rect.top + (height - side) / 2;
    if (kind == SELECT_SYMBOL_CROSS) {
        set->DrawCrossStitchSymbol(dc, symbolId, x, y, side, side, white, ink);
    } else if (kind == SELECT_SYMBOL_KNOT) {
        set->DrawFrenchKnotPixels(dc, symbolId, x, y, side, ink);
    } else if (kind == SELECT_SYMBOL_BACKSTITCH) {
        COutputDevice device(CDC::FromHandle(dc));
        int middle = rect.top + height / 2;
        POINT from{rect.left + 1, middle};
        POINT to{rect.right - 1, middle};
        set->DrawBackstitchSymbolLine(&device, from, to, kDashRepeat, ink, std::max(1, height / 4), symbolId, TRUE);
    }
}

BEGIN_MESSAGE_MAP(CSelectSymbolDlg, CBaseDialog)
ON_COMMAND(9, OnHelp)
END_MESSAGE_MAP()

CSelectSymbolDlg::CSelectSymbolDlg(CWnd* parent, int kind)
    : CBaseDialog(IDD_SELECT_SYMBOL, parent ? parent : CWnd::FromHandle(GetMainWindowHandle())), m_kind(kind)
{
}

CSelectSymbolDlg::~CSelectSymbolDlg() = default;

BOOL CSelectSymbolDlg::OnInitDialog()
{
    BOOL result = CBaseDialog::OnInitDialog();
    CSymbolSet* set = GetSymbolSet();
    int count = SymbolCount(set, m_kind);
    for (int i = 0; i < count; ++i) {
        RECT cell{kMargin + (i % kColumns) * kCell, kMargin + (i / kColumns) * kCell,
                  kMargin + (i % kColumns + 1) * kCell - 1, kMargin + (i / kColumns + 1) * kCell - 1};
        MapDialogRect(&cell);
        auto button = std::make_unique<CSelectSymbolButton>(m_kind, GetSymbolIdAt(m_kind, i));
        button->Create("", BS_OWNERDRAW | WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                       cell, this, (UINT)(SELECT_SYMBOL_FIRST_BUTTON + i));
        m_buttons.push_back(std::move(button));
    }
    // The dialog grows to show every row of the grid.
    int rows = (count + kColumns - 1) / kColumns;
    RECT grid{0, 0, kMargin * 2 + kColumns * kCell, kMargin * 2 + rows * kCell};
    MapDialogRect(&grid);
    RECT window;
    GetWindowRect(&window);
    RECT client;
    GetClientRect(&client);
    int frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
    int height = std::max((int)(client.bottom - client.top), (int)grid.bottom);
    SetWindowPos(nullptr, 0, 0, window.right - window.left, height + frameHeight, SWP_NOMOVE | SWP_NOZORDER);
    return result;
}

BOOL CSelectSymbolDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    int id = LOWORD(wParam);
    int position = id - SELECT_SYMBOL_FIRST_BUTTON;
    if (HIWORD(wParam) == BN_CLICKED && position >= 0 && position < (int)m_buttons.size()) {
        m_chosen = position;
        EndDialog(IDOK);
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CSelectSymbolDlg::OnHelp()
{
    ShowContextHelp();
}

int RunSelectSymbolDialog(CWnd* parent, int kind)
{
    CSelectSymbolDlg dialog(parent, kind);
    dialog.DoModal();
    return dialog.GetChosen();
}

int ShowSelectSymbolDialog(CWnd* parent, int kind, int current)
{
    int chosen = RunSelectSymbolDialog(parent, kind);
    return chosen >= 0 ? chosen : current;
}
