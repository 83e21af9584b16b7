/*
 * Prints a library's items as a grid of pictures with labels. The base dialog holds the columns
 * and rows, turns them into a page count, and runs the print loop; the derived dialogs supply
 * ItemCount and DrawItem. Validate brings the fields, spin buttons, members and page count into
 * line, so it runs before the grid is used for stepping or printing. DrawPage reads the margins
 * from the settings section on each call, so margins changed from the dialog take effect without
 * being passed along.
 */
#include "printing/library_printing.h"

#include "chart/chart.h"
#include "foundation/settings_file.h"
#include "motifs/fill_dialog_support.h"
#include "motifs/motif_library.h"
#include "motifs/pattern_library.h"
#include "platform/base/global_memory.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "printing/print_page_loop.h"
#include "printing/printer_dc.h"
#include "printsettings/print_margins.h"
#include "shell/frame_commands.h"
#include "text/font_selection.h"
#include "text/printout_font.h"
#include "text/text_style.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kColumnsEdit = 1690, kColumnsSpin = 1691, kRowsEdit = 1692, kRowsSpin = 1693, kTotalPages = 1694;
constexpr int kFontButton = 1293, kMarginsButton = 1290, kPrintLibraryName = 2248, kPrintCategoryName = 2249;
constexpr int kMostCells = 20;

} // namespace

// "Butterfly" becomes "Butte...", then "Butt...". The loop ends at the bare "..." of three
// characters, which is returned even if it is still too wide.
CString FitPrintedLabel(CDC* dc, const CString& text, int width)
{
    CString fitted = text;
    while (fitted.GetLength() >= 4 && dc->GetTextExtent(fitted).cx > width - 2)
        fitted = fitted.Left(fitted.GetLength() - 4) + "...";
    return fitted;
}

// The section is kept as a bare pointer, so the string must outlive the dialog; the derived
// classes pass literals.
CLibraryPrintDlg::CLibraryPrintDlg(UINT templateId, CWnd* parent, const char* section, int columns, int rows)
    : CHelpDialog(templateId, parent), m_section(section), m_columns(columns), m_rows(rows)
{
}

int CLibraryPrintDlg::GetPageCount() const
{
    // Rounds up: 41 items at 40 to a page give (41 + 39) / 40 = 2 pages. No items give 0.
    const int perPage = std::max(1, m_columns * m_rows);
    return (ItemCount() + perPage - 1) / perPage;
}

BOOL CLibraryPrintDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SendDlgItemMessage(kColumnsSpin, UDM_SETRANGE32, 1, kMostCells);
    SendDlgItemMessage(kRowsSpin, UDM_SETRANGE32, 1, kMostCells);
    SetDlgItemInt(kColumnsEdit, (UINT)m_columns, FALSE);
    SetDlgItemInt(kRowsEdit, (UINT)m_rows, FALSE);
    // Fills in the spin positions and the page count. It calls the virtual ItemCount, so it
    // belongs here and not in the base constructor, where the derived part does not exist yet.
    Validate();
    return TRUE;
}

void CLibraryPrintDlg::Validate()
{
    CString text;
    GetDlgItemText(kColumnsEdit, text);
    // Text that is not a number reads as 0 and becomes 1, so the members stay usable as divisors.
    m_columns = std::clamp(std::atoi(text.GetString()), 1, kMostCells);
    GetDlgItemText(kRowsEdit, text);
    m_rows = std::clamp(std::atoi(text.GetString()), 1, kMostCells);
    SetDlgItemInt(kColumnsEdit, (UINT)m_columns, FALSE);
    SetDlgItemInt(kRowsEdit, (UINT)m_rows, FALSE);
    SendDlgItemMessage(kColumnsSpin, UDM_SETPOS32, 0, m_columns);
    SendDlgItemMessage(kRowsSpin, UDM_SETPOS32, 0, m_rows);
    CString pages;
    pages.Format("Total pages = %d", GetPageCount());
    SetDlgItemText(kTotalPages, pages.GetString());
}

BOOL CLibraryPrintDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Checked on leaving the field instead of on each change, so a number is not rewritten while
    // it is being typed.
    if ((id == kColumnsEdit || id == kRowsEdit) && code == EN_KILLFOCUS) {
        Validate();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case kFontButton: ChooseSettingsFont(m_section, this); return TRUE;
        case kMarginsButton: EditPageMargins(m_hWnd, m_section); return TRUE;
        default: break;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CLibraryPrintDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->code == UDN_DELTAPOS &&
        (header->idFrom == (UINT_PTR)kColumnsSpin || header->idFrom == (UINT_PTR)kRowsSpin)) {
        const NMUPDOWN* step = (const NMUPDOWN*)lParam;
        const int edit = header->idFrom == (UINT_PTR)kColumnsSpin ? kColumnsEdit : kRowsEdit;
        // Takes in a number typed but not yet checked, so that the step starts from what the field
        // shows.
        Validate();
        const int value = (edit == kColumnsEdit ? m_columns : m_rows) + step->iDelta;
        // The field is written as unsigned, so a step below zero is stopped at 0 first; Validate
        // then raises 0 to 1. A step from 20 to 21 comes back to 20 in the same way. Validate also
        // sets the spin position, so the result of 1 stops the control from adding the step
        // itself.
        SetDlgItemInt(edit, (UINT)std::max(value, 0), FALSE);
        Validate();
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CLibraryPrintDlg::OnOK()
{
    Validate();
    // An empty list still prints one page, without pictures. The upper limit is the largest number
    // that the 16-bit page fields of PRINTDLG hold.
    const int pages = std::clamp(GetPageCount(), 1, 0xFFFF);
    PRINTDLG pd{};
    // Cancelling the print dialog keeps this one open with its choices.
    if (!RunPagesPrintDialog(&pd, pages))
        return;
    if (pd.hDC) {
        PrintPageLoop(&pd, pages, [this](CDC* dc, int page) { DrawPage(dc, page); }, "Thumbnails",
                      GetMainWindowHandle());
        DeleteDC(pd.hDC);
    }
    FreePrintDialogBlocks(&pd);
    CBaseDialog::OnOK();
}

// Repeated calls stack lines upward. With a bottom of 100, text 12 high and a gap of 2, the first
// line starts at 86 and leaves the bottom at 88, and the next starts at 74.
void CLibraryPrintDlg::DrawLabelLine(CDC* dc, const CString& text, RECT* rect, int gap)
{
    const CString fitted = FitPrintedLabel(dc, text, rect->right - rect->left);
    const CSize size = dc->GetTextExtent(fitted);
    dc->TextOut(rect->left + (rect->right - rect->left - size.cx) / 2, rect->bottom - size.cy - gap, fitted);
    rect->bottom -= size.cy;
}

void CLibraryPrintDlg::DrawPage(CDC* dc, int page, int width, int height)
{
    // One negative value is enough to replace both sizes by those of the context.
    if (width < 0 || height < 0) {
        width = dc->GetDeviceCaps(HORZRES);
        height = dc->GetDeviceCaps(VERTRES);
    }
    const int dpiX = GetPrintLogPixelsX(dc), dpiY = GetPrintLogPixelsY(dc);
    const int left = (int)(dpiX * GetSettingDouble(m_section, "MarginLeft", 0.0));
    const int right = (int)(dpiX * GetSettingDouble(m_section, "MarginRight", 0.0));
    const int top = (int)(dpiY * GetSettingDouble(m_section, "MarginTop", 0.0));
    const int bottom = (int)(dpiY * GetSettingDouble(m_section, "MarginBottom", 0.0));
    // Whole pixels per cell; what the division leaves over stays blank at the right and bottom.
    const int cellWidth = (width - left - right) / std::max(1, m_columns);
    const int cellHeight = (height - top - bottom) / std::max(1, m_rows);
    // Even pages start at the right margin's width when mirrored. The cell size is unaffected,
    // since it takes off both margins together.
    const bool mirrored = page % 2 == 0 && GetSettingInt(m_section, "MirrorMargins", 0) != 0;
    const int x0 = mirrored ? right : left, y0 = top;
    const CTextStyle plain;
    CFontSelection font(dc, RGB(0, 0, 0), m_section, &plain);
    dc->SetBkMode(TRANSPARENT);
    const int perPage = m_columns * m_rows;
    for (int slot = 0; slot < perPage; ++slot) {
        // Slots run along the rows. On page 2 of a 5 by 8 grid, slot 7 is item 40 + 7 = 47, in
        // column 2 of row 1, both counted from 0. The last page stops at the first index past the
        // end.
        const int index = (page - 1) * perPage + slot;
        if (index < 0 || index >= ItemCount())
            break;
        const int column = slot % m_columns, row = slot / m_columns;
        const RECT cell{x0 + column * cellWidth, y0 + row * cellHeight, x0 + (column + 1) * cellWidth,
                        y0 + (row + 1) * cellHeight};
        DrawItem(dc, index, cell);
    }
}

// Print Motif Thumbnails.

CPrintMotifThumbnailsDlg::CPrintMotifThumbnailsDlg(const std::vector<CMotifLibraryEntry*>& entries, CWnd* parent)
    : CLibraryPrintDlg(4452, parent, "MotifBrowser", 5, 8), m_entries(entries)
{
}

BOOL CPrintMotifThumbnailsDlg::OnInitDialog()
{
    CLibraryPrintDlg::OnInitDialog();
    CheckDlgButton(kPrintLibraryName, m_libraryName ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kPrintCategoryName, m_categoryName ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL CPrintMotifThumbnailsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // A click on either box reads both, and DrawItem uses the two flags when the page is drawn.
    if ((id == kPrintLibraryName || id == kPrintCategoryName) && HIWORD(wParam) == BN_CLICKED) {
        m_libraryName = IsDlgButtonChecked(kPrintLibraryName) == BST_CHECKED;
        m_categoryName = IsDlgButtonChecked(kPrintCategoryName) == BST_CHECKED;
        return TRUE;
    }
    return CLibraryPrintDlg::OnCommand(wParam, lParam);
}

void CPrintMotifThumbnailsDlg::DrawItem(CDC* dc, int index, RECT cell)
{
    // The entries are borrowed and must outlive the dialog. A null one leaves its slot blank but
    // still counts towards the pages.
    CMotifLibraryEntry* entry = m_entries[(size_t)index];
    if (!entry)
        return;
    dc->SelectClipRgn(nullptr);
    InflateRect(&cell, -3, -3);
    // Labels are placed from the bottom up, so the title is lowest, then the category, then the
    // library. Each one shortens the local copy of the cell, and the picture gets what is left.
    DrawLabelLine(dc, entry->GetTitle(), &cell, 0);
    if (m_categoryName)
        DrawLabelLine(dc, entry->GetCategory(), &cell, 0);
    if (m_libraryName)
        DrawLabelLine(dc, entry->GetLibrary(), &cell, 0);
    InflateRect(&cell, -(cell.right - cell.left) / 20, -(cell.bottom - cell.top) / 20);
    COLORREF colours[256] = {};
    // The labels can use up a low cell, in which case the picture is left out.
    if (entry->GetDesign() && cell.right > cell.left && cell.bottom > cell.top)
        if (CChart* chart = entry->GetThumbnail(colours))
            chart->DrawPreview(dc, cell.left, cell.top, cell.right, cell.bottom, colours, FALSE, TRUE, FALSE);
}

// Print Patterns.

CPrintPatternsDlg::CPrintPatternsDlg(CPatternLibrary* library, const CString& group, CWnd* parent)
    : CLibraryPrintDlg(4510, parent, "Browser", 4, 6), m_library(library), m_group(group)
{
    // Without a library the name list stays empty, so DrawPage stops before it calls DrawItem,
    // which uses the library unchecked.
    if (!m_library)
        return;
    // A name the library cannot find again takes no slot.
    for (const CString& name : SortedPatternNames(*m_library, m_group))
        if (m_library->Find(m_group, name) >= 0)
            m_names.push_back(name);
}

int CPrintPatternsDlg::ItemCount() const { return (int)m_names.size(); }

void CPrintPatternsDlg::DrawItem(CDC* dc, int index, RECT cell)
{
    dc->SelectClipRgn(nullptr);
    // Only names are kept, so the position is looked up at drawing time. A name that is gone by
    // then leaves its slot blank.
    const int found = m_library->Find(m_group, m_names[(size_t)index]);
    if (found < 0)
        return;
    // The margin is taken off before the labels here, so they are inset along with the sample.
    InflateRect(&cell, -(cell.right - cell.left) / 20, -(cell.bottom - cell.top) / 20);
    DrawLabelLine(dc, m_names[(size_t)index], &cell, 2);
    DrawLabelLine(dc, m_group, &cell, 2);
    if (cell.right > cell.left && cell.bottom > cell.top)
        DrawPatternSample(dc->GetSafeHdc(), cell, m_library->GetAt(found), RGB(255, 255, 255));
}
