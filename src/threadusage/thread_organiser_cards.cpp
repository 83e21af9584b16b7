/*
 * Lays out the threads of a design file as organiser cards on the pages of the active page-layout
 * document. BuildOrganiserCards loads the design into a working document, takes its threads from a
 * key table, computes one geometry for all cards and has BuildCard fill each grid position.
 * ThreadIndex decides which table row an entry shows. The active document is shared state that
 * switches during the work: the design is active while symbols are read, the organiser while text
 * is laid out or a page is added. COrganiserWorkingDesign brings the earlier document back at the
 * end.
 */
#include "threadusage/thread_organiser_cards.h"

#include "document/active_document.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/streams.h"
#include "foundation/string_helpers.h"
#include "palette/symbol_assignment.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "printing/layout/text_page_area.h"
#include "text/areas/text_area.h"
#include "text/areas/text_cell.h"
#include "text/areas/text_paragraph.h"
#include "threadusage/colour_key_table.h"
#include "threadusage/thread_organiser_settings.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A design file read whole (expanded when compressed), read only.
constexpr int kOrganiserReadWholeFile = 35;
// The wrap when cards do not repeat. An index past the last thread then stays past it, and
// FillTable leaves the entry empty.
constexpr int kOrganiserNoWrap = 100000;
// The gap kept inside the top and bottom of every card.
constexpr double kCardInset = 0.07;

// Areas of the same kind get the same link id on every card; the thread tables get none.
enum { kOrganiserStripLink = 1, kOrganiserFooterLink = 2, kOrganiserHeaderLink = 3, kOrganiserLogoLink = 4 };

// A logo needs the strip's width even when there is no vertical text.
bool HasStrip(const CThreadOrganiserSettings& settings)
{
    return !settings.verticalText.IsEmpty() || settings.logoPosition != 0;
}

// Rounds up: 25 threads at 12 to a card give 36 / 12 = 3. A divisor of 0 or less gives 0, which
// the callers raise to 1.
int CeilDiv(int a, int b)
{
    return b > 0 ? (a + b - 1) / b : 0;
}

// The design file in a working document of its own, which is active
// while this lives; the document that was active before comes back.
class COrganiserWorkingDesign {
public:
    explicit COrganiserWorkingDesign(const CString& path)
    {
        // If the file does not open, no document is made and the active one is not touched.
        m_stream = OpenStream(path.GetString(), kOrganiserReadWholeFile, FALSE);
        if (!m_stream)
            return;
        m_previous = GetActiveDocument();
        m_document = std::make_unique<CTavelDoc>(1, TRUE);
        // LoadDesignStream is passed no document, so the new one is made active before the call.
        SetActiveDocument(m_document.get(), TRUE);
        m_read = LoadDesignStream(m_stream, OPEN_HIDDEN);
        if (m_read) {
            // The table exists only after a successful read, so callers test IsRead before they
            // use GetTable.
            m_table = std::make_unique<CColourKeyTable>(m_document.get(), 0);
            m_table->BuildUsedRows(FALSE);
        }
    }
    // The order matters. The table was built on the working document and goes first; the previous
    // document becomes active before the working one is destroyed, so the active document is never
    // a deleted one. A design that opened but failed to load is undone the same way.
    ~COrganiserWorkingDesign()
    {
        m_table.reset();
        if (m_document) {
            SetActiveDocument(m_previous, TRUE);
            m_document.reset();
        }
        if (m_stream)
            CloseStream(m_stream);
    }
    // A copy would close the stream and switch the documents back a second time.
    COrganiserWorkingDesign(const COrganiserWorkingDesign&) = delete;
    COrganiserWorkingDesign& operator=(const COrganiserWorkingDesign&) = delete;

    BOOL IsRead() const { return m_read; }
    CTavelDoc* GetDocument() const { return m_document.get(); }
    const CColourKeyTable* GetTable() const { return m_table.get(); }

private:
    CStream* m_stream = nullptr;
    CTavelDoc* m_previous = nullptr;
    std::unique_ptr<CTavelDoc> m_document;
    std::unique_ptr<CColourKeyTable> m_table;
    BOOL m_read = FALSE;
};

// The symbol a row shows: of its whole or part stitches, else of its
// lines, else of its knots, else the cross-stitch symbol.
void InsertRowSymbol(CTextParagraph* paragraph, const CColourKeyTable& table, int row)
{
    const int colour = table.GetRowColour(row);
    int selector = 0, symbol = GetCrossStitchSymbolId(colour);
    // Stitches win even when the colour also has lines or knots: the empty branch keeps selector 0
    // and the cross-stitch symbol set above. A combined line length of 0.01 or less counts as no
    // line.
    if (table.GetCrossStitchCount(row) >= 1 || table.GetPartStitchCount(row) >= 1) {
    } else if (table.GetSingleBackstitchLength(row) + table.GetDoubleBackstitchLength(row) > 0.01) {
        selector = 2;
        symbol = GetBackstitchSymbolId(colour);
    } else if (table.GetFrenchKnotCount(row) >= 1) {
        selector = 1;
        symbol = GetFrenchKnotSymbolId(colour);
    }
    paragraph->InsertSymbol(0, selector, symbol);
}

// The thread number of the row: the first chart column that has one,
// else the colour's name.
CString RowNumberText(const CColourKeyTable& table, int row)
{
    CString text;
    // Column 0 holds the name, so the chart columns start at 1.
    for (int column = 1; column < table.GetColumnCount(); column++) {
        table.GetCell(&text, row, column);
        if (!text.IsEmpty())
            return text;
    }
    table.GetCell(&text, row, 0);
    return text;
}

// Gives a cell without paragraphs its first one, so that callers have something to insert into.
// The cell itself must not be null.
CTextParagraph* FirstParagraph(CTextCell* cell)
{
    if (cell->GetParagraphCount() == 0)
        cell->AddParagraph(new CTextParagraph);
    return cell->GetParagraph(0);
}

// The areas of one card while it is built; the page owns them once added.
struct COrganiserCardAreas {
    std::unique_ptr<CTextPageArea> header, footer, strip;
    std::unique_ptr<CPicturePageArea> logo;
    std::unique_ptr<CTextPageArea> tables[2];
    int tableCount = 0;
};

void FillTable(const CThreadOrganiserSettings& settings, const COrganiserCardGeometry& geometry,
               const CColourKeyTable& table, CTextArea* area, BOOL rightHand, int page, int row, int column,
               int side)
{
    area->CreateTable(settings.entries, 3);
    const int threads = table.GetRowCount();
    // Holes lie on the card's outer edge and numbers next to the strip, so a right-hand table has
    // its columns in reverse. SetTableColumns uses the same order and must change with this.
    const int holeColumn = rightHand ? 2 : 0, numberColumn = rightHand ? 0 : 2;
    for (int h = 0; h < settings.entries; h++) {
        const int k = geometry.ThreadIndex(settings, page, row, column, side, h);
        // Indexes rise within a table, so the rest would be past the end too. With 30 threads and
        // 12 entries on a one-sided card, the third card starts at 24 and stops at h = 6; its last
        // six rows stay empty, without hole marks.
        if (k >= threads)
            break;
        if (settings.markHoles)
            FirstParagraph(area->GetCell(h, holeColumn))->InsertChar(0, '+');
        InsertRowSymbol(FirstParagraph(area->GetCell(h, 1)), table, k);
        FirstParagraph(area->GetCell(h, numberColumn))->InsertString(0, RowNumberText(table, k).GetString());
    }
}

// Lays the text out at the height it needs. The area's bottom is then a measured value, which
// BuildCard reads back for the footer.
void LayOutFitted(CTextPageArea* area, const CFontDescription& font)
{
    area->SetFont(font);
    area->SetFitHeight(TRUE);
    area->SetNeedsLayout(TRUE);
    area->Layout();
}

// Fills the areas while the design is active, then places them with the organiser active. Each
// area starts at full card height, since heights are known only after layout; header and footer
// then take theirs, and the strip, logo and tables share what is left between them. It must be
// entered with the design active and leaves it so.
void BuildCard(const CThreadOrganiserSettings& settings, const COrganiserCardGeometry& geometry,
               COrganiserWorkingDesign& working, CTavelDoc* organiser, CLayoutPage* layoutPage, int page, int column,
               int row)
{
    const double cw = geometry.cardWidth, ch = geometry.cardHeight;
    const double left = column * cw, right = (column + 1) * cw;
    const double cardTop = row * ch, cardBottom = (row + 1) * ch;
    const BOOL strip = HasStrip(settings);
    COrganiserCardAreas card;
    if (!settings.header.IsEmpty()) {
        card.header = std::make_unique<CTextPageArea>(left, cardTop, right, cardBottom);
        card.header->SetLinkId(kOrganiserHeaderLink);
        card.header->SetFitHeight(TRUE);
    }
    if (!settings.footer.IsEmpty()) {
        card.footer = std::make_unique<CTextPageArea>(left, cardTop, right, cardBottom);
        card.footer->SetLinkId(kOrganiserFooterLink);
        card.footer->SetFitHeight(TRUE);
    }
    const double x0 = geometry.StripLeft(settings, left);
    // The strip's text area is also made when there is only a logo; FillCardText then leaves it
    // empty.
    if (strip) {
        card.strip = std::make_unique<CTextPageArea>(x0, cardTop, x0 + geometry.stripWidth, cardBottom);
        card.strip->SetLinkId(kOrganiserStripLink);
        card.strip->SetRotation(1);
    }
    if (settings.logoPosition != 0) {
        card.logo = std::make_unique<CPicturePageArea>(settings.logoFile.GetString(), x0, cardTop,
                                                       x0 + geometry.stripWidth, cardBottom, 90);
        card.logo->SetLinkId(kOrganiserLogoLink);
    }
    double lefts[2] = {}, rights[2] = {};
    card.tableCount = geometry.Tables(settings, left, lefts, rights);
    for (int t = 0; t < card.tableCount; t++)
        card.tables[t] = std::make_unique<CTextPageArea>(lefts[t], cardTop, rights[t], cardBottom);

    if (card.header)
        FillCardText(card.header.get(), settings.header);
    if (card.footer)
        FillCardText(card.footer.get(), settings.footer);
    if (card.strip)
        FillCardText(card.strip.get(), settings.verticalText);

    const CColourKeyTable& table = *working.GetTable();
    for (int side = 0; side < card.tableCount; side++) {
        // The single table of the left-side-only layout stands right of
        // its strip, so it is a right-hand table.
        const BOOL rightHand = settings.sides == 1 || side == 1;
        CTextArea* area = card.tables[side]->GetTextArea(0);
        FillTable(settings, geometry, table, area, rightHand, page, row, column, side);
        // The table has to be filled first, because only paragraphs that already exist get their
        // alignment and spacing here.
        SetTableColumns(settings, area, rightHand, geometry.ratioTotal, cw);
    }

    // Text is laid out with the organiser's printer.
    SetActiveDocument(organiser, TRUE);
    // From here top and bottom bound the free part of the card, and each placed area narrows them.
    double top = cardTop + kCardInset, bottom = cardBottom - kCardInset;
    if (card.header) {
        card.header->SetFont(settings.cardFont);
        card.header->SetFitHeight(TRUE);
        card.header->SetTop(top);
        card.header->SetNeedsLayout(TRUE);
        card.header->Layout();
        top = card.header->GetBottom();
    }
    if (card.footer) {
        LayOutFitted(card.footer.get(), settings.cardFont);
        // The footer is laid out at the card's top only to learn its height, then moved down. With
        // bottom at 4.93 and a height of 0.3 it spans 4.63 to 4.93, and the free part now ends at
        // 4.63.
        const double hf = card.footer->GetBottom() - card.footer->GetTop();
        card.footer->SetTop(bottom - hf);
        card.footer->SetBottom(bottom);
        bottom -= hf;
    }
    if (card.logo) {
        // The logo is offered the whole free height before it is fitted to its picture; the strip
        // then starts at the resulting bottom.
        card.logo->SetTop(top);
        card.logo->SetBottom(bottom);
        card.logo->FitHeightToPicture();
    }
    if (card.strip) {
        card.strip->SetFont(settings.verticalFont);
        card.strip->SetTop(card.logo ? card.logo->GetBottom() : top);
        card.strip->SetBottom(bottom);
    }
    if (card.logo && card.strip) {
        card.strip->SetNeedsLayout(TRUE);
        card.strip->Layout();
        CTextCell* first = card.strip->GetTextArea(0) ? card.strip->GetTextArea(0)->GetCell(0) : nullptr;
        // The strip's text is turned, so its width is the length it takes up down the card.
        const double tw = first ? first->GetMaxWidthInches() : 0;
        const double lh = card.logo->GetBottom() - card.logo->GetTop();
        // Centres text and logo as one block. With top 1, bottom 5, text 1.5 and logo 0.5, y is (4
        // - 2) / 2 + 1 = 2. Logo position 1 then puts the logo at 2 to 2.5 and starts the strip at
        // 2.5.
        const double y = (bottom - top - (tw + lh)) / 2 + top;
        if (settings.logoPosition == 1) {
            card.logo->SetTop(y);
            card.logo->SetBottom(y + lh);
            card.strip->SetTop(y + lh);
            card.strip->SetBottom(bottom);
            if (first)
                first->SetAlignmentForAll(ALIGN_LEFT);
        } else {
            // Otherwise the text comes first: with the same numbers the strip ends at 3.5 and the
            // logo takes 3.5 to 4.
            card.strip->SetTop(top);
            card.strip->SetBottom(y + tw);
            card.logo->SetTop(y + tw);
            card.logo->SetBottom(y + tw + lh);
            if (first)
                first->SetAlignmentForAll(ALIGN_RIGHT);
        }
        // The strip was moved and realigned after it was measured, so that layout no longer holds.
        card.strip->SetNeedsLayout(TRUE);
    }
    for (int t = 0; t < card.tableCount; t++) {
        card.tables[t]->SetTop(top);
        card.tables[t]->SetBottom(bottom);
        LayOutFitted(card.tables[t].get(), settings.cardFont);
    }
    // Each area is released before the page takes it, so it never has two owners. Parts the card
    // lacks are null and skipped.
    for (CPageArea* area : {(CPageArea*)card.header.release(), (CPageArea*)card.footer.release(),
                            (CPageArea*)card.logo.release(), (CPageArea*)card.strip.release(),
                            (CPageArea*)card.tables[0].release(), (CPageArea*)card.tables[1].release()})
        if (area)
            layoutPage->AddArea(area, FALSE);
    // Each card draws all four of its edges, so an edge between two neighbours is drawn twice in
    // the same place.
    if (settings.showCutLines) {
        constexpr int kDottedLine = 2;
        layoutPage->AddArea(new CLinePageArea(kDottedLine, left, cardTop, right, cardTop), FALSE);
        layoutPage->AddArea(new CLinePageArea(kDottedLine, right, cardTop, right, cardBottom), FALSE);
        layoutPage->AddArea(new CLinePageArea(kDottedLine, right, cardBottom, left, cardBottom), FALSE);
        layoutPage->AddArea(new CLinePageArea(kDottedLine, left, cardBottom, left, cardTop), FALSE);
    }
    // The next card reads its symbols from the active document, so the design has to be active
    // again.
    SetActiveDocument(working.GetDocument(), TRUE);
}

} // namespace

// The strip stands at the left edge for 1, at the right edge for 0, and otherwise between two
// tables. On a card 4 wide with a strip of 0.5 that is 0, 3.5 and 1.75 from the card's left.
double COrganiserCardGeometry::StripLeft(const CThreadOrganiserSettings& settings, double cardLeft) const
{
    switch (settings.sides) {
    case 1: return cardLeft;
    case 0: return cardLeft + cardWidth - stripWidth;
    default: return cardLeft + (cardWidth - stripWidth) / 2;
    }
}

// Gives the space the strip leaves and must agree with StripLeft: in the two-sided case a card 4
// wide with a strip of 0.5 has tables at 0 to 1.75 and 2.25 to 4. Only as many array entries as
// the returned count are set. For that count to match sideCount, sides has to be 0, 1 or 2.
int COrganiserCardGeometry::Tables(const CThreadOrganiserSettings& settings, double cardLeft, double lefts[2],
                                   double rights[2]) const
{
    const double cardRight = cardLeft + cardWidth;
    switch (settings.sides) {
    case 0:
        lefts[0] = cardLeft;
        rights[0] = cardRight - stripWidth;
        return 1;
    case 1:
        lefts[0] = cardLeft + stripWidth;
        rights[0] = cardRight;
        return 1;
    default: {
        const double h = (cardWidth - stripWidth) / 2;
        lefts[0] = cardLeft;
        rights[0] = cardLeft + h;
        lefts[1] = cardRight - h;
        rights[1] = cardRight;
        return 2;
    }
    }
}

// Numbers entries within a side, then sides, cards across a row, rows and pages. With 2 rows, 3
// columns, 2 sides and 10 entries, page 1, row 0, column 2, side 1, entry 4 is card 8, side 17,
// index 174; a wrap of 60 makes that 54. The product is formed in 64 bits so it cannot overflow an
// int before the remainder is taken.
int COrganiserCardGeometry::ThreadIndex(const CThreadOrganiserSettings& settings, int page, int row, int column,
                                        int side, int entry) const
{
    const long long k =
        ((((long long)page * settings.rows + row) * settings.columns + column) * sideCount + side) * settings.entries +
        entry;
    return (int)(k % std::max(wrap, 1));
}

COrganiserCardGeometry ComputeOrganiserCardGeometry(const CThreadOrganiserSettings& settings, double widthMm,
                                                    double heightMm, int threads)
{
    COrganiserCardGeometry g;
    g.sideCount = settings.sides == 2 ? 2 : 1;
    g.entriesPerCard = settings.entries * g.sideCount;
    g.cardWidth = widthMm / LAYOUT_MM_PER_INCH / std::max(settings.columns, 1);
    g.cardHeight = heightMm / LAYOUT_MM_PER_INCH / std::max(settings.rows, 1);
    const bool strip = HasStrip(settings);
    // The column widths are shares, not measures. Shares of 10, 20 and 30 on two sides with a
    // strip of 30 total 150, so on a card 4 inches wide the strip gets 30 * 4 / 150 = 0.8 inches.
    int total = (settings.holesWidth + settings.symbolsWidth + settings.numbersWidth) * g.sideCount;
    if (strip)
        total += settings.verticalTextWidth;
    g.ratioTotal = std::max(total, 1);
    g.stripWidth = strip ? settings.verticalTextWidth * g.cardWidth / g.ratioTotal : 0;
    // A design without threads still gets one page.
    g.pages = std::max(1, CeilDiv(threads, g.entriesPerCard * settings.rows * settings.columns));
    // The wrap is rounded up to whole cards, so a repeat begins at the first entry of a card. With
    // 25 threads and 10 per card it is 30: indexes 25 to 29 stay empty and 30 shows thread 0
    // again.
    g.wrap = settings.repeatCards ? g.entriesPerCard * std::max(1, CeilDiv(threads, g.entriesPerCard))
                                  : kOrganiserNoWrap;
    return g;
}

void FillCardText(CTextPageArea* area, const CString& text)
{
    CTextArea* first = area ? area->GetTextArea(0) : nullptr;
    CTextCell* cell = first ? first->GetCell(0) : nullptr;
    if (!cell || text.IsEmpty())
        return;
    const CString lines = NormaliseLineBreaks(text, '\n');
    const char* s = lines.GetString();
    const int length = lines.GetLength();
    int start = 0;
    // Runs one step past the last character, so the last line gets its paragraph without a closing
    // break. An empty line becomes an empty paragraph and keeps its height in the text.
    for (int i = 0; i <= length; i++) {
        if (i < length && s[i] != '\n')
            continue;
        auto* paragraph = new CTextParagraph;
        paragraph->InsertString(-1, CString(s + start, i - start).GetString());
        paragraph->NormaliseMark();
        paragraph->SetAlignment(ALIGN_CENTRED);
        cell->AddParagraph(paragraph);
        start = i + 1;
    }
    area->SetNeedsLayout(TRUE);
}

void SetTableColumns(const CThreadOrganiserSettings& settings, CTextArea* table, BOOL rightHand, double totalRatio,
                     double cardWidth)
{
    if (!table)
        return;
    const int leftHand[3] = {settings.holesWidth, settings.symbolsWidth, settings.numbersWidth};
    const int mirrored[3] = {settings.numbersWidth, settings.symbolsWidth, settings.holesWidth};
    const int* ratios = rightHand ? mirrored : leftHand;
    const int numberColumn = rightHand ? 0 : 2;
    const int s = settings.GetSpacingPoints();
    for (int r = 0; r < table->GetRows(); r++) {
        for (int c = 0; c < table->GetColumns() && c < 3; c++) {
            CTextCell* cell = table->GetCell(r, c);
            if (!cell)
                continue;
            cell->autoFit = FALSE;
            // Dividing by the same total as the strip makes the columns fill their table exactly:
            // shares of 60 out of 150 on a 4 inch card give 1.6, which is half of 4 less the 0.8
            // strip.
            cell->columnWidth = cardWidth * ratios[c] / (totalRatio > 0 ? totalRatio : 1);
            for (int i = 0; i < cell->GetParagraphCount(); i++) {
                CTextParagraph* paragraph = cell->GetParagraph(i);
                paragraph->alignment = c != numberColumn ? ALIGN_CENTRED : rightHand ? ALIGN_RIGHT : ALIGN_LEFT;
                paragraph->spaceBefore = s / 2;
                // The second half takes the odd point, so the sum stays s: 5 gives 2 before and 3
                // after.
                paragraph->spaceAfter = s - s / 2;
            }
        }
    }
}

void BuildOrganiserCards(const CThreadOrganiserSettings& settings)
{
    CNestedWaitCursor wait;
    // Has to be fetched before the working design is made, which becomes the active document
    // itself.
    CTavelDoc* organiser = GetActiveDocument();
    if (!organiser || !organiser->IsPageLayoutType())
        return;
    COrganiserWorkingDesign working(settings.designFile);
    if (!working.IsRead())
        return;
    CPageLayout& layout = organiser->GetPageLayout();
    const int threads = working.GetTable()->GetRowCount();
    const COrganiserCardGeometry geometry =
        ComputeOrganiserCardGeometry(settings, organiser->GetWidth(), organiser->GetHeight(), threads);
    for (int p = 0; p < geometry.pages; p++) {
        CLayoutPage* page = nullptr;
        if (p < layout.GetPageCount()) {
            // Existing pages are emptied and used again before new ones are added.
            page = layout.GetPage(p);
            page->Clear();
        } else {
            // A new page takes its size from the organiser's printer.
            SetActiveDocument(organiser, TRUE);
            layout.AddPage();
            page = layout.GetCurrentPage();
            SetActiveDocument(working.GetDocument(), TRUE);
        }
        if (!page)
            break;
        // The order of these loops does not affect which threads a card shows, since ThreadIndex
        // works from the position alone.
        for (int m = 0; m < settings.columns; m++)
            for (int o = 0; o < settings.rows; o++)
                BuildCard(settings, geometry, working, organiser, page, p, m, o);
    }
}

// Returns -1 when the file cannot be opened or read, which keeps that apart from 0 for a design
// with no used threads. The active document is switched during the call and restored before it
// returns.
int CountOrganiserDesignThreads(const CString& designFile)
{
    COrganiserWorkingDesign working(designFile);
    return working.IsRead() ? working.GetTable()->GetRowCount() : -1;
}
