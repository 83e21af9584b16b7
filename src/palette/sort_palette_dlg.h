// Sort: reorders the palette by use, colour name, thread number or chart
// order and renumbers every stitch of the design to match.
#pragma once

#include "foundation/base_dialog.h"

#include <memory>

class CColourKeyTable;

// The orders of the list, by their keys.
constexpr int SORT_PALETTE_DECREASING_USE = 0;
constexpr int SORT_PALETTE_INCREASING_USE = 1;
constexpr int SORT_PALETTE_NAME = 2;
constexpr int SORT_PALETTE_NUMBER = 3;
constexpr int SORT_PALETTE_CHART_ORDER = 4;

class CSortPaletteDlg : public CHelpDialog {
public:
    explicit CSortPaletteDlg(CWnd* parent);
    ~CSortPaletteDlg() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The colour key of the active document with usage values, hidden
    // charts blank and empty chart columns dropped.
    std::unique_ptr<CColourKeyTable> m_table;
    BOOL m_nameListed = TRUE;
};

// The colours of the table's rows from firstRow on in their new order:
// the rows are exchanged as the sort's exchange procedure leaves them
// under the key. chartOrder lists chart column indexes ended by -1.
void SortPaletteRows(const CColourKeyTable& table, int key, const int* chartOrder, int firstRow, int* colours);
