// Layout of Design Pages (444): the printout size of the active design, in
// squares per inch (or per 10 cm with metric stitch counts), and a
// miniature of the pages the chart then prints on. The size is applied to
// the document while the dialog is open, so that its preview pages as
// printing does; Cancel puts the old size back.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "printing/print_page_state.h"

class CDC;

// One page of the layout: its cells, its own cells without the overlap and
// the whole print area, with the page's offsets left in the page
// information.
struct CDesignPageLayout {
    int pagesAcross = 1;
    int pagesDown = 1;
    CPrintCellRect page;
    CPrintCellRect own;
    CPrintCellRect bounds;
};

// Lays out page (from 1) of the active design for the page information,
// as the page renderer pages it.
CDesignPageLayout LayoutDesignPage(CPrintPageInfo* info, int page);

class CLayoutOfDesignPagesDlg : public CHelpDialog {
public:
    explicit CLayoutOfDesignPagesDlg(CWnd* parent);

    int GetPagesAcross() const { return m_layout.pagesAcross; }
    int GetPagesDown() const { return m_layout.pagesDown; }
    // Applies the typed size: limited to 0 .. 99.9, shown again, stored in
    // the document and the pages laid out anew.
    void ApplyPrintoutSize();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void RecalcLayout();
    void DrawPreview(const DRAWITEMSTRUCT* item);
    void DrawDesignPagePreview(CDC* dc, const RECT& box, int number);
    double ToSquaresPerInch(double value) const;

    int m_deviceWidth = 2400;
    int m_deviceHeight = 3000;
    double m_savedSize = 0;
    bool m_metric = false;
    bool m_applying = false;
    CPrintPageInfo m_info;
    CDesignPageLayout m_layout;
};
