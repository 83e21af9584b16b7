// Print Thumbnails (324): catalogue pages of the design browser's files,
// each preview with its file name under it, all the files or only the
// selected ones, to a printer or into a picture file.
#pragma once

#include "printing/library_printing.h"

#include <vector>

class CThumbnailItem;
class CThumbnailList;

// The colour of entry index of the palette that 1-byte previews print
// with: five levels of red, green and blue (0, 63, 127, 191, 255; red
// slowest), then white and blue.
COLORREF ThumbnailPrintPaletteColour(int index);
// The printed name of a file: the path after its last backslash, without
// its extension (from the last point) when hideExtension is set.
CString ThumbnailPrintLabel(const CString& path, BOOL hideExtension);

class CPrintThumbnailsDlg : public CLibraryPrintDlg {
public:
    CPrintThumbnailsDlg(CThumbnailList* list, const std::vector<CThumbnailItem*>& items, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    int ItemCount() const override;
    void DrawItem(CDC* dc, int index, RECT cell) override;

private:
    // The items that take part, in order.
    std::vector<CThumbnailItem*> PrintedItems() const;
    void ReadOptions();
    void PrintToFile();

    std::vector<CThumbnailItem*> m_items;
    int m_selectedCount;
    BOOL m_selectedOnly;
    BOOL m_hideExtensions = FALSE;
    BOOL m_printToFile = FALSE;
};
