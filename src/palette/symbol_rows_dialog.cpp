/*
 * Runs a dialog whose controls are made in code. Opening it strips the template and calls the
 * derived class's Build for everything; a scroll goes through RebuildRows, which destroys the row
 * controls and calls Build for them alone. A Build override needs SetUpUnits before it uses the
 * layout units, and m_listTop and m_rows set before AddRowsScrollBar. EndWith closes the dialog
 * and records whether it is to be opened again.
 */
#include "palette/symbol_rows_dialog.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"
#include "shell/main_frame.h"
#include "shell/normal_font_setter.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT kSymbolRowsBlankTemplate = 144;

} // namespace

CSymbolRowsDialog::CSymbolRowsDialog(CWnd* parent) : CHelpDialog(kSymbolRowsBlankTemplate, parent) {}

// Defined here because the header only declares CNormalFontSetter, and unique_ptr needs the
// complete type to delete it.
CSymbolRowsDialog::~CSymbolRowsDialog() = default;

BOOL CSymbolRowsDialog::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The blank template's own controls give way to the ones made here.
    while (HWND child = ::GetWindow(m_hWnd, GW_CHILD))
        ::DestroyWindow(child);
    Build(false);
    m_fontSetter = std::make_unique<CNormalFontSetter>(m_hWnd);
    return TRUE;
}

void CSymbolRowsDialog::SetUpUnits(int kind, int nameChars, int numberChars, const char* title, bool rowsOnly)
{
    // Held to at least 1 so that no unit derived from them by multiplication vanishes. With H at
    // 16, R is 24, and S is 96 for lines.
    W = std::max(GetSystemCharWidth(), 1);
    H = std::max(GetSystemCharHeight(), 1);
    R = 3 * H / 2;
    S = kind == SYMBOL_KIND_LINES ? 4 * R : R;
    C = nameChars * W;
    T = numberChars * W;
    int frameWidth = GetFrameLayoutWidth(), frameHeight = GetFrameLayoutHeight();
    if (frameWidth <= 0 || frameHeight <= 0) {
        frameWidth = 1016;
        frameHeight = 760;
    }
    if (!rowsOnly) {
        SetWindowText(title);
        MoveWindow(0, 0, frameWidth, frameHeight, TRUE);
    }
    // Read after MoveWindow, so that aw and ah follow the new size. With rowsOnly the window keeps
    // the size it has.
    RECT client{};
    GetClientRect(&client);
    aw = client.right - W;
    ah = client.bottom - H / 3;
}

void CSymbolRowsDialog::AddRowsScrollBar(int x, int id, int maximum, int first)
{
    HWND bar = AddSymbolDialogControl(m_hWnd, WC_SCROLLBAR, "", SBS_VERT, x, m_listTop, 2 * W, m_rows * R, id);
    ::SetScrollRange(bar, SB_CTL, 0, maximum, FALSE);
    ::SetScrollPos(bar, SB_CTL, first, TRUE);
}

void CSymbolRowsDialog::AddEndButtons(int x, int width)
{
    const char* const ends[3] = {"OK", "Cancel", "Help"};
    const int endIds[3] = {IDOK, IDCANCEL, 9};
    for (int i = 0; i < 3; ++i)
        AddSymbolDialogControl(m_hWnd, WC_BUTTON, ends[i],
                               (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_BORDER | WS_TABSTOP, x, H * (1 + 2 * i),
                               width, 3 * H / 2 + 2, endIds[i]);
}

BOOL CSymbolRowsDialog::OnSymbolDialogCommand(int id, int& kind, int& firstRow)
{
    switch (id) {
    case IDOK:
        EndWith(IDOK);
        return TRUE;
    case IDCANCEL:
        // Cancel ends with 0: 2 (IDCANCEL's value) asks for a rebuild.
        EndWith(0);
        return TRUE;
    case SYMBOL_KIND_CROSS_STITCHES:
    case SYMBOL_KIND_LINES:
    case SYMBOL_KIND_FRENCH_KNOTS:
        // A click on the kind already shown is consumed without a rebuild. Otherwise the caller's
        // kind and firstRow are changed before the dialog ends.
        if (id != kind) {
            kind = id;
            firstRow = 0;
            EndWith(2);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void CSymbolRowsDialog::RebuildRows(const std::function<bool(int id)>& isRowControl)
{
    // The handles are collected first, because the walk needs each child alive to find the next
    // one.
    std::vector<HWND> doomed;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (isRowControl(::GetDlgCtrlID(child)))
            doomed.push_back(child);
    for (HWND child : doomed)
        ::DestroyWindow(child);
    m_fontSetter.reset();
    Build(true);
    m_fontSetter = std::make_unique<CNormalFontSetter>(m_hWnd);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CSymbolRowsDialog::Redraw(int id)
{
    if (HWND control = ::GetDlgItem(m_hWnd, id))
        ::InvalidateRect(control, nullptr, FALSE);
}

void CSymbolRowsDialog::EndWith(int result)
{
    m_rebuild = result == 2;
    EndDialog(result);
}
