// The cards of a thread organiser: from its settings and the colour key
// table of a design file, text, picture and line areas on the organiser's
// layout pages, one group of areas per card. Threads run across a row of
// cards, then down, then over to the next page.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

class CTavelDoc;
class CTextArea;
class CTextPageArea;
class CThreadOrganiserSettings;

// Where the parts of a card go, in inches, for a page of width x height
// millimetres and a design of threads used colours.
struct COrganiserCardGeometry {
    double cardWidth = 0;
    double cardHeight = 0;
    // The sum of the column ratios of one card (at least 1).
    double ratioTotal = 1;
    // The width of the strip of vertical text and logo; 0 without either.
    double stripWidth = 0;
    // 2 when both sides carry tables, else 1.
    int sideCount = 1;
    // Entries of one card.
    int entriesPerCard = 1;
    int pages = 1;
    // Thread numbers go round modulo this (repeat cards), or do not.
    int wrap = 100000;

    // The strip's left edge on the card whose left edge is given.
    double StripLeft(const CThreadOrganiserSettings& settings, double cardLeft) const;
    // The table areas of a card: count 1 or 2, left-hand table first.
    int Tables(const CThreadOrganiserSettings& settings, double cardLeft, double lefts[2], double rights[2]) const;
    // The key-table row of entry h on side g of the card in column m, row
    // o of page p; at or above the thread count there is none.
    int ThreadIndex(const CThreadOrganiserSettings& settings, int page, int row, int column, int side,
                    int entry) const;
};

COrganiserCardGeometry ComputeOrganiserCardGeometry(const CThreadOrganiserSettings& settings, double widthMm,
                                                    double heightMm, int threads);

// Each line of the text (any line breaks) becomes one centred paragraph
// at the end of the first cell of the area's first text area.
void FillCardText(CTextPageArea* area, const CString& text);
// Column widths and paragraph spacing of a card's table: holes, symbols,
// numbers from the left on a left-hand table, mirrored on a right-hand one.
void SetTableColumns(const CThreadOrganiserSettings& settings, CTextArea* table, BOOL rightHand, double totalRatio,
                     double cardWidth);

// Builds the cards of the settings on the layout pages of the active
// document (an organiser), from page 0 on. A design file that cannot be
// opened or read leaves the pages as they were.
void BuildOrganiserCards(const CThreadOrganiserSettings& settings);

// The used colours of the design file (-1 when it cannot be opened or
// read), counted in a working document.
int CountOrganiserDesignThreads(const CString& designFile);
