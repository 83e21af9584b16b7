/*
 * Runs the dialog that prints the browser's thumbnails as a catalogue, on the printer or into a
 * bitmap file. The controls are copied into members by ReadOptions, and the members decide which
 * items PrintedItems returns and how DrawItem labels them. ItemCount and DrawItem both rely on
 * PrintedItems, so the count and the drawing indexes refer to the same filtered list. OnOK leaves
 * printer output to the base class and sends file output through PrintToFile.
 */
#include "printing/print_thumbnails_dlg.h"

#include "database/browser/browser_dialog_base.h"
#include "database/browser/thumbnail_item.h"
#include "database/browser/thumbnail_list.h"
#include "foundation/progress_windows.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "printing/print_file_jobs.h"
#include "printing/print_to_file_dialogs.h"
#include "printsettings/print_accessors.h"

#include <algorithm>

namespace {

constexpr UINT kPrintThumbnailsTemplate = 324;
// The two radio ids are the ends of the range that CheckRadioButton clears, so no other button of
// the dialog may have an id between them.
constexpr int kSelectedRadio = 1688, kAllRadio = 1689, kHideExtensionsBox = 1703, kPrintToFileBox = 2805;

} // namespace

COLORREF ThumbnailPrintPaletteColour(int index)
{
    if (index == 125)
        return RGB(255, 255, 255);
    if (index == 126)
        return RGB(0, 0, 255);
    if (index < 0 || index > 124)
        return RGB(0, 0, 0);
    // Indexes 0 to 124 form a cube of five levels per channel, with red changing slowest. Index 32
    // is 1 x 25 + 1 x 5 + 2, so its levels are 1, 1 and 2, which gives RGB(63, 63, 127).
    auto level = [](int n) { return (BYTE)(n * 255 / 4); };
    return RGB(level(index / 25), level(index / 5 % 5), level(index % 5));
}

CString ThumbnailPrintLabel(const CString& path, BOOL hideExtension)
{
    // Without a backslash ReverseFind gives -1 and the whole string is kept. Cutting the folder
    // off first means a dot in a folder name is not taken for an extension; only the last dot
    // counts, so "rose.v2.pat" becomes "rose.v2".
    CString name = path.Mid(path.ReverseFind('\\') + 1);
    if (hideExtension && name.ReverseFind('.') >= 0)
        name = name.Left(name.ReverseFind('.'));
    return name;
}

// m_selectedOnly is initialised from m_selectedCount, so m_selectedCount must be declared before
// it in the class. A null list counts as no selection.
CPrintThumbnailsDlg::CPrintThumbnailsDlg(CThumbnailList* list, const std::vector<CThumbnailItem*>& items,
                                         CWnd* parent)
    : CLibraryPrintDlg(kPrintThumbnailsTemplate, parent, "Browser", 4, 6), m_items(items),
      m_selectedCount(list ? list->CountSelected() : 0), m_selectedOnly(m_selectedCount > 0)
{
}

BOOL CPrintThumbnailsDlg::OnInitDialog()
{
    CheckRadioButton(kSelectedRadio, kAllRadio, m_selectedOnly ? kSelectedRadio : kAllRadio);
    // With nothing selected this choice would give an empty catalogue, so it is disabled and the
    // other button stays checked.
    if (CWnd* selected = GetDlgItem(kSelectedRadio))
        selected->EnableWindow(m_selectedCount > 0);
    return CLibraryPrintDlg::OnInitDialog();
}

void CPrintThumbnailsDlg::ReadOptions()
{
    m_selectedOnly = IsDlgButtonChecked(kSelectedRadio) == BST_CHECKED;
    m_hideExtensions = IsDlgButtonChecked(kHideExtensionsBox) == BST_CHECKED;
    m_printToFile = IsDlgButtonChecked(kPrintToFileBox) == BST_CHECKED;
}

BOOL CPrintThumbnailsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED &&
        (id == kSelectedRadio || id == kAllRadio || id == kHideExtensionsBox || id == kPrintToFileBox)) {
        // The members must be refreshed before Validate, since ItemCount works from them and not
        // from the controls.
        ReadOptions();
        Validate();
        return TRUE;
    }
    return CLibraryPrintDlg::OnCommand(wParam, lParam);
}

// Keeps the order of m_items and drops null entries. The list is built anew at each call, so it
// follows the current options and selection.
std::vector<CThumbnailItem*> CPrintThumbnailsDlg::PrintedItems() const
{
    std::vector<CThumbnailItem*> printed;
    for (CThumbnailItem* item : m_items)
        if (item && (!m_selectedOnly || item->IsSelected()))
            printed.push_back(item);
    return printed;
}

int CPrintThumbnailsDlg::ItemCount() const
{
    return (int)PrintedItems().size();
}

void CPrintThumbnailsDlg::OnOK()
{
    ReadOptions();
    Validate();
    if (!m_printToFile) {
        CLibraryPrintDlg::OnOK();
        return;
    }
    PrintToFile();
}

void CPrintThumbnailsDlg::PrintToFile()
{
    // The file dialog offers the catalogue's pages.
    SetPrintOption(9, std::max(1, GetPageCount()));
    CPrintToFileDlg file(this);
    if (file.DoModal() != IDOK) {
        // Cancelling the file dialog closes this dialog as well.
        EndDialog(IDCANCEL);
        return;
    }
    {
        // The inner block destroys the status window before the dialog ends.
        CStatusWnd status("Printing to File", "Creating Bitmap", this);
        const int page = file.GetPage();
        WritePageBitmapFile(file.GetOutputPath(), file.GetWidthInches(), file.GetHeightInches(), file.GetResolution(),
                            file.GetBits(), file.GetFileTypeCode(), file.GetTrimWhite(), &status,
                            [&](CDC* dc, int width, int height, double) { DrawPage(dc, page, width, height); });
    }
    EndDialog(IDOK);
}

void CPrintThumbnailsDlg::DrawItem(CDC* dc, int index, RECT cell)
{
    const std::vector<CThumbnailItem*> printed = PrintedItems();
    // An index past the last item leaves its cell blank.
    if (index < 0 || index >= (int)printed.size())
        return;
    CThumbnailItem* item = printed[(size_t)index];
    // Takes a twentieth off each side, so a cell 200 wide loses 10 at the left and 10 at the
    // right.
    InflateRect(&cell, -(cell.right - cell.left) / 20, -(cell.bottom - cell.top) / 20);
    DrawLabelLine(dc, ThumbnailPrintLabel(item->GetPath(), m_hideExtensions), &cell, 0);
    const BYTE* preview = item->RenderPreview();
    // Measured after the label call, which receives the cell by address. A cell of 180 x 140 gives
    // a side of 140 and moves the picture 20 to the right.
    const int side = std::min(cell.right - cell.left, cell.bottom - cell.top);
    if (!preview || side <= 0)
        return;
    // The square centred along the longer side.
    const int x = cell.left + (cell.right - cell.left - side) / 2;
    const int y = cell.top + (cell.bottom - cell.top - side) / 2;
    const BOOL trueColour = item->IsTrueColour();
    const CPreviewBitmapInfo info = PreviewBitmapInfo(trueColour, ThumbnailPrintPaletteColour);
    // COLORONCOLOR drops surplus rows and columns when shrinking, without blending their colours.
    dc->SetStretchBltMode(COLORONCOLOR);
    StretchDIBits(dc->GetSafeHdc(), x, y, side, side, 0, 0, PREVIEW_SIDE, PREVIEW_SIDE, preview,
                  reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
}
