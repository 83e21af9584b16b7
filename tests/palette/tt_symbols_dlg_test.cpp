// TrueType symbols: characters chosen in the grid of "Add TT Symbols"
// become new symbols of the set, rendered from the symbol font, the right
// way up for their kind.
#include "palette/tt_symbols_dlg.h"

#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "symbol_editor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class TrueTypeSymbolsTest : public SymbolEditorTest {
protected:
    // Opens the editor on the tab, then "Add TT Symbols..." there; act
    // works on the TrueType dialog before `close` ends it.
    void AddSymbols(int tab, const std::function<void(HWND)>& act, int close)
    {
        ScopedModalHook inner([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != IDD_ADD_TT_SYMBOLS)
                return std::nullopt;
            PumpPendingMessages(); // the grid makes its cells when first drawn
            act(request.window);
            SimulateClick(GetDlgItem(request.window, close));
            return close;
        });
        Run(
            [&](CSymbolEditorDlg&, HWND dialog) {
                ChooseTab(dialog, tab);
                SimulateClick(GetDlgItem(dialog, 1346));
            },
            IDOK);
    }

    static void ChooseCharacters(HWND dialog, const char* characters)
    {
        HWND grid = GetDlgItem(dialog, 1656);
        for (const char* c = characters; *c; ++c) {
            HWND cell = GetDlgItem(grid, (unsigned char)*c);
            ASSERT_NE(cell, nullptr) << *c;
            SimulateClick(cell);
        }
    }

    // The rows of a picture, top row first, as text art ('#' ink).
    static std::vector<std::string> Rows(const BYTE* bits, int size, bool bottomFirst)
    {
        const int stride = size == 64 ? 8 : 4;
        std::vector<std::string> rows;
        for (int y = 0; y < size; ++y) {
            const int stored = bottomFirst ? size - 1 - y : y;
            std::string row;
            for (int x = 0; x < size; ++x)
                row += (bits[stored * stride + x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
};

// The ink of a "T" as shown: its widest row (the bar) lies above its
// middle, and it is centred across within a pixel or two.
void ExpectUprightT(const std::vector<std::string>& rows, int minHeight, const char* what)
{
    int top = -1, bottom = -1, widestRow = -1, widest = 0, left = 1000, right = -1;
    for (int y = 0; y < (int)rows.size(); ++y) {
        int n = 0;
        for (int x = 0; x < (int)rows[y].size(); ++x) {
            if (rows[y][x] != '#')
                continue;
            ++n;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (n == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        if (n > widest) {
            widest = n;
            widestRow = y;
        }
    }
    ASSERT_GE(top, 0) << what;
    EXPECT_GE(bottom - top, minHeight) << what;
    EXPECT_LT(widestRow, (top + bottom) / 2) << what;
    EXPECT_LE(std::abs((left + right) - ((int)rows[0].size() - 1)), 3) << what;
}

TEST_F(TrueTypeSymbolsTest, ChosenCharactersBecomeSymbolsTheRightWayUp)
{
    WriteSettingDouble("SymbolEditor", "Height", -12.0);
    const int crossCount = m_set->GetCrossStitchCount();
    const int knotCount = m_set->GetFrenchKnotCount();
    const int crossId = m_set->NextFreeCrossStitchId();
    AddSymbols(0, [](HWND dialog) { ChooseCharacters(dialog, "T"); }, IDOK);
    ASSERT_EQ(m_set->GetCrossStitchCount(), crossCount + 1);
    const CStitchSymbol* cross = m_set->GetCrossStitchSymbolAt(crossCount);
    EXPECT_EQ(cross->GetId(), crossId);
    // Cross-stitch pictures are stored bottom row first, all four sizes.
    ExpectUprightT(Rows(cross->GetBits64(), 64, true), 30, "cross 64");
    ExpectUprightT(Rows(((CStitchSymbol*)cross)->GetBits16(), 16, true), 6, "cross 16");
    const std::vector<std::string> rows = Rows(cross->GetBits64(), 64, true);

    // Drawn through the set it stands upright too: the bar at the top.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
    HGDIOBJ old = SelectObject(dc, bitmap);
    m_set->DrawCrossStitchSymbol(dc, crossId, 0, 0, 64, 64, RGB(255, 255, 255), RGB(0, 0, 0));
    std::vector<std::string> drawn;
    for (int y = 0; y < 64; ++y) {
        std::string row;
        for (int x = 0; x < 64; ++x)
            row += GetPixel(dc, x, y) == RGB(0, 0, 0) ? '#' : '.';
        drawn.push_back(row);
    }
    EXPECT_EQ(drawn, rows);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);

    // On the french-knot tab two characters make two knots with the lowest
    // free ids; the large picture is kept top row first.
    const int knotId = m_set->NextFreeFrenchKnotId();
    AddSymbols(1, [](HWND dialog) { ChooseCharacters(dialog, "TB"); }, IDOK);
    ASSERT_EQ(m_set->GetFrenchKnotCount(), knotCount + 2);
    EXPECT_EQ(m_set->GetFrenchKnotId(knotCount), knotId);
    EXPECT_GT(m_set->GetFrenchKnotId(knotCount + 1), knotId);
    // In code order: B first, then T.
    ExpectUprightT(Rows(m_set->GetFrenchKnotSymbolAt(knotCount + 1)->GetBits64(), 64, false), 30, "knot 64");
    // The symbol height is put back as it was.
    EXPECT_EQ(GetSettingDouble("SymbolEditor", "Height", 0), -12.0);
}

TEST_F(TrueTypeSymbolsTest, EnlargementFontChoiceAndCancel)
{
    const int crossCount = m_set->GetCrossStitchCount();
    // Nothing chosen: OK adds nothing. The field keeps 0..999 with its
    // percent sign; Cancel stores nothing.
    AddSymbols(
        0,
        [](HWND dialog) {
            EXPECT_EQ(DialogItemText(dialog, 1658), "20%");
            SetDlgItemText(dialog, 1658, "1500");
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1658, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, 1658));
            EXPECT_EQ(DialogItemText(dialog, 1658), "999%");
        },
        IDCANCEL);
    EXPECT_EQ(GetEnlargeTTSymbol(), CString("20%"));
    // Choosing a font clears the choice: OK then adds nothing.
    AddSymbols(
        0,
        [](HWND dialog) {
            ChooseCharacters(dialog, "A");
            ModalRecorder fontDialog; // cancelled
            SimulateClick(GetDlgItem(dialog, 1153));
            ASSERT_EQ(fontDialog.Requests().size(), 1u);
            EXPECT_EQ(fontDialog.Requests()[0].kind, ModalKind::FontDialog);
        },
        IDOK);
    EXPECT_EQ(m_set->GetCrossStitchCount(), crossCount);

    // 20 % renders as 0 % does; 100 % doubles the glyph, cut at the edges.
    auto render = [&](const char* enlargement) {
        AddSymbols(
            0,
            [&](HWND dialog) {
                SetDlgItemText(dialog, 1658, enlargement);
                ChooseCharacters(dialog, "H");
            },
            IDOK);
        const CStitchSymbol* symbol = m_set->GetCrossStitchSymbolAt(m_set->GetCrossStitchCount() - 1);
        return Rows(symbol->GetBits64(), 64, true);
    };
    const std::vector<std::string> atZero = render("0%");
    EXPECT_EQ(render("20%"), atZero);
    const std::vector<std::string> doubled = render("100%");
    EXPECT_EQ(GetEnlargeTTSymbol(), CString("100%"));
    int zeroInk = 0, doubledInk = 0;
    for (int y = 0; y < 64; ++y) {
        zeroInk += (int)std::count(atZero[y].begin(), atZero[y].end(), '#');
        doubledInk += (int)std::count(doubled[y].begin(), doubled[y].end(), '#');
    }
    EXPECT_GT(doubledInk, zeroInk * 2);
    // The doubled H runs off the top and bottom edges.
    EXPECT_NE(doubled[0].find('#'), std::string::npos);
    EXPECT_NE(doubled[63].find('#'), std::string::npos);
}

} // namespace
