/*
 * Addresses text by four indices into a page, which the getters resolve through the page on each
 * call, so edits need no pointers to be repaired, only indices to be kept in step. Cursor movement
 * rests on StepForward and StepBack, which cross paragraph, cell and area borders and pass over
 * empty paragraphs, and on HitTestLayout, which turns a point into indices. Editing and copying
 * use the same lookups and then change the cell or area found. The const editing methods leave the
 * position where it was, so a caller that wants the caret after the new text moves it itself.
 */
#include "text/areas/text_position.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "printing/layout/text_page_area.h"
#include "text/areas/text_area.h"
#include "text/areas/text_paragraph.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace {

// What positions without a paragraph, cell or area answer.
const CParagraphStyle kNoParagraphStyle;
const CCellStyle kNoCellStyle;
const CTableProperties kNoTableProperties;

} // namespace

// Area weighs most and character least, so area 0, cell 5 sorts before area 1, cell 0. The page
// takes no part, which is why DeleteTo and CopyRangeTo give end their own page before they
// compare.
bool CTextPosition::operator<(const CTextPosition& o) const
{
    return std::tie(area, cell, paragraph, character) < std::tie(o.area, o.cell, o.paragraph, o.character);
}

// The deeper getters build on this one level by level, so a null page comes back as null from all
// of them.
CTextArea* CTextPosition::GetArea() const
{
    return page ? page->GetTextArea(area) : nullptr;
}

CTextCell* CTextPosition::GetCell() const
{
    CTextArea* a = GetArea();
    return a ? a->GetCell(cell) : nullptr;
}

CTextParagraph* CTextPosition::GetParagraph() const
{
    CTextCell* c = GetCell();
    return c ? c->GetParagraph(paragraph) : nullptr;
}

CTextChar* CTextPosition::GetChar() const
{
    CTextParagraph* p = GetParagraph();
    return p ? p->GetChar(character) : nullptr;
}

int CTextPosition::GetCode() const
{
    const CTextChar* c = GetChar();
    return c ? c->GetDisplayCode() : 0;
}

// Sums the offsets of the four levels, each counted from the level above. The line movements take
// equal sums to mean the same line, so cells side by side can share one.
int CTextPosition::GetLineTop() const
{
    const CTextArea* a = GetArea();
    const CTextCell* c = GetCell();
    const CTextParagraph* p = GetParagraph();
    const CTextChar* t = GetChar();
    return (a ? a->GetTop() : 0) + (c ? c->y : 0) + (p ? p->GetTop() : 0) + (t ? t->y : 0);
}

// A position without a paragraph counts as both start and end, so loops that step towards either
// one stop at once.
BOOL CTextPosition::IsAtStart() const
{
    return !GetParagraph() || (area == 0 && cell == 0 && paragraph == 0 && character == 0);
}

BOOL CTextPosition::IsAtEnd() const
{
    const CTextParagraph* p = GetParagraph();
    if (!p)
        return TRUE;
    // The end is the last character itself, not the place behind it: with 5 characters, index 4
    // answers TRUE. An empty last paragraph compares 0 >= -1 and answers TRUE as well.
    return area == page->GetAreaCount() - 1 && cell == GetArea()->GetCellCount() - 1 &&
           paragraph == GetCell()->GetParagraphCount() - 1 && character >= p->GetCharCount() - 1;
}

BOOL CTextPosition::IsAtParagraphEnd() const
{
    const CTextParagraph* p = GetParagraph();
    return !p || character >= p->GetCharCount() - 1;
}

BOOL CTextPosition::IsSpaceHere() const
{
    const CTextChar* c = GetChar();
    return c && c->IsSpace();
}

CFontDescription* CTextPosition::GetFontDescription() const
{
    // The character's own description comes first; where no character stands, the current font of
    // the active document answers.
    if (const CTextChar* c = GetChar())
        return c->GetFontDescription();
    if (CTavelDoc* document = GetActiveDocument())
        return document->GetFontList().GetCurrentFont();
    return CTextChar().GetFontDescription();
}

void CTextPosition::SetFontDescription(const CFontDescription& description) const
{
    if (CTextChar* c = GetChar())
        c->SetFontDescription(description);
}

const CParagraphStyle& CTextPosition::GetParagraphStyle() const
{
    const CTextParagraph* p = GetParagraph();
    return p ? p->GetStyle() : kNoParagraphStyle;
}

void CTextPosition::SetParagraphStyle(const CParagraphStyle& style) const
{
    if (CTextParagraph* p = GetParagraph())
        p->SetStyle(style);
}

const CCellStyle& CTextPosition::GetCellStyle() const
{
    const CTextCell* c = GetCell();
    return c ? c->GetStyle() : kNoCellStyle;
}

const CTableProperties& CTextPosition::GetTableProperties() const
{
    const CTextArea* a = GetArea();
    return a ? a->GetTableProperties() : kNoTableProperties;
}

void CTextPosition::SetTableProperties(const CTableProperties& properties) const
{
    if (CTextArea* a = GetArea())
        a->SetTableProperties(properties);
}

// Descends from area to character, and each level's index must be stored before the getter for
// that level is called.
BOOL CTextPosition::HitTestLayout(CTextPageArea* pageArea, int x, int y)
{
    page = pageArea;
    // Cleared up front so that a miss part of the way down leaves zeros in the levels not reached.
    area = cell = paragraph = character = 0;
    if (!page)
        return FALSE;
    area = page->FindAreaAt(x, y);
    const CTextArea* a = GetArea();
    if (!a)
        return FALSE;
    // From here y counts from the top of the area, and below from the cell; x is shifted for the
    // cell alone.
    y -= a->GetTop();
    cell = a->HitCell(x, y);
    const CTextCell* c = GetCell();
    if (!c)
        return FALSE;
    x -= c->x;
    y -= c->y;
    paragraph = c->HitParagraph(x, y);
    const CTextParagraph* p = GetParagraph();
    if (!p)
        return FALSE;
    character = p->HitTest(x, y - p->GetTop());
    return GetChar() != nullptr;
}

BOOL CTextPosition::HitTestWindow(int x, int y, CTextPageArea* pageArea, int left, int top, int right, int bottom)
{
    // An empty rectangle would divide by zero below, so the hit test falls back to the layout's
    // origin. A null page area also goes this way, and HitTestLayout answers FALSE.
    if (!pageArea || right <= left || bottom <= top)
        return HitTestLayout(pageArea, 0, 0);
    // Scales the window point to layout units, in 64 bits so that the product cannot overflow an
    // int. With a layout 1000 wide in a window from 0 to 200, x = 50 becomes 250.
    const long long w = pageArea->GetLayoutWidth(), h = pageArea->GetLayoutHeight();
    // A quarter or three-quarter turn swaps the sides, so the window's width then spans the
    // layout's height.
    const bool turned = pageArea->GetRotation() == 1 || pageArea->GetRotation() == 3;
    const long long across = turned ? h : w, down = turned ? w : h;
    return HitTestLayout(pageArea, (int)(across * (x - left) / (right - left)), (int)(down * (y - top) / (bottom - top)));
}

// Finds the next paragraph that has characters. The fields are written on success alone, so after
// FALSE the position is unchanged.
BOOL CTextPosition::ToNextParagraphStart()
{
    if (!page)
        return FALSE;
    // The search begins behind the current paragraph, and the loop steps reset the inner counters,
    // so later cells and areas are searched from their first paragraph.
    int a = area, c = cell, p = paragraph + 1;
    for (; a < page->GetAreaCount(); a++, c = 0, p = 0) {
        const CTextArea* ta = page->GetTextArea(a);
        for (; c < ta->GetCellCount(); c++, p = 0) {
            const CTextCell* tc = ta->GetCell(c);
            for (; p < tc->GetParagraphCount(); p++) {
                if (tc->GetParagraph(p)->GetCharCount() > 0) {
                    area = a;
                    cell = c;
                    paragraph = p;
                    character = 0;
                    return TRUE;
                }
            }
        }
    }
    return FALSE;
}

BOOL CTextPosition::ToPreviousParagraphEnd()
{
    if (!page)
        return FALSE;
    // An area index past the last one is pulled back to the last area, which is then searched from
    // its end.
    int a = std::min(area, page->GetAreaCount() - 1);
    int c = cell, p = paragraph - 1;
    if (a != area) {
        c = INT_MAX;
        p = INT_MAX;
    }
    // INT_MAX stands for "the last one": std::min cuts it down to the highest index once the count
    // of the cell or area at hand is known.
    for (; a >= 0; a--, c = INT_MAX, p = INT_MAX) {
        const CTextArea* ta = page->GetTextArea(a);
        c = std::min(c, ta->GetCellCount() - 1);
        for (; c >= 0; c--, p = INT_MAX) {
            const CTextCell* tc = ta->GetCell(c);
            p = std::min(p, tc->GetParagraphCount() - 1);
            for (; p >= 0; p--) {
                const int count = tc->GetParagraph(p)->GetCharCount();
                if (count > 0) {
                    area = a;
                    cell = c;
                    paragraph = p;
                    character = count - 1;
                    return TRUE;
                }
            }
        }
    }
    return FALSE;
}

// May leave the position unchanged, at the end or when nothing but empty paragraphs follow. Loops
// built on it therefore compare with the previous position or they could run forever.
void CTextPosition::StepForward()
{
    if (IsAtEnd())
        return;
    const CTextParagraph* p = GetParagraph();
    if (p && character + 1 < p->GetCharCount())
        character++;
    else
        ToNextParagraphStart();
}

void CTextPosition::StepBack()
{
    const CTextParagraph* p = GetParagraph();
    // The second test accepts a caret directly behind the last character: with 5 characters, 5
    // steps to 4, while 6 goes to the previous paragraph.
    if (p && character > 0 && character - 1 < p->GetCharCount()) {
        character--;
        return;
    }
    // With no earlier text to go to, the position becomes the very first one, which IsAtStart
    // recognises.
    if (!ToPreviousParagraphEnd())
        area = cell = paragraph = character = 0;
}

void CTextPosition::MoveForward(BOOL byWord)
{
    if (!byWord) {
        StepForward();
        return;
    }
    // Leaves the current word, then the spaces behind it, to land on the next word: in "ab  cd"
    // the caret goes from 0 to 4. Starting on a space, the first loop does nothing.
    while (!IsAtEnd() && !IsSpaceHere())
        StepForward();
    while (!IsAtEnd() && IsSpaceHere())
        StepForward();
}

void CTextPosition::MoveBack(BOOL byWord)
{
    // The step back may enter the previous paragraph; the word search after it stays within the
    // paragraph reached, which is why one pointer serves both loops.
    StepBack();
    if (!byWord)
        return;
    const CTextParagraph* p = GetParagraph();
    if (!p)
        return;
    auto space = [p](int i) { return p->GetChar(i) && p->GetChar(i)->IsSpace(); };
    while (character > 0 && space(character))
        character--;
    // Runs one place too far, onto the space before the word or to -1, and the increment below
    // corrects it. In "ab cd" from 3, the step gives 2, the space is skipped to 1, this loop ends
    // at -1 and the result is 0.
    while (character >= 0 && !space(character))
        character--;
    character++;
}

// Steps character by character until the line top changes, then uses a hit test to find the
// character under the starting column.
void CTextPosition::MoveToNeighbourLine(BOOL down)
{
    const CTextPosition start = *this;
    const int line = GetLineTop();
    while (!(down ? IsAtEnd() : IsAtStart()) && GetLineTop() == line) {
        const CTextPosition was = *this;
        down ? StepForward() : StepBack();
        // A step that goes nowhere would repeat endlessly, for example when just empty paragraphs
        // follow.
        if (*this == was)
            break;
    }
    // There is no line in that direction, so the caret returns to its column instead of staying at
    // the edge of the text.
    if (GetLineTop() == line) {
        *this = start;
        return;
    }
    // The point in the middle of the start character, on the bottom row of
    // the line reached.
    const CTextChar* from = start.GetChar();
    const CTextCell* fromCell = start.GetCell();
    const CTextChar* to = GetChar();
    const int x = (fromCell ? fromCell->x : 0) + (from ? from->x + from->width / 2 : 0);
    const int y = GetLineTop() + (to ? to->height : 1) - 1;
    HitTestLayout(page, x, y);
}

// By paragraph, the first call goes to the start of the current one and the next call to the start
// of the previous one that has text.
void CTextPosition::MoveUp(BOOL byParagraph)
{
    if (!byParagraph)
        MoveToNeighbourLine(FALSE);
    else if (character != 0)
        character = 0;
    else if (ToPreviousParagraphEnd())
        character = 0;
}

void CTextPosition::MoveDown(BOOL byParagraph)
{
    if (!byParagraph)
        MoveToNeighbourLine(TRUE);
    else if (!ToNextParagraphStart()) {
        // There is no later paragraph with text, so the caret goes to the last character here;
        // std::max keeps 0 for an empty paragraph.
        if (const CTextParagraph* p = GetParagraph())
            character = std::max(p->GetCharCount() - 1, 0);
    }
}

void CTextPosition::MoveHome(BOOL toCellStart)
{
    // Area and cell are kept, so in a table the caret stays in its cell.
    if (toCellStart) {
        paragraph = 0;
        character = 0;
        return;
    }
    const int line = GetLineTop();
    while (!IsAtStart()) {
        // The step is tried on a copy and taken over if it stays on the line, so the caret does
        // not slip onto the line above.
        CTextPosition before = *this;
        before.StepBack();
        if (before.GetLineTop() != line || before == *this)
            break;
        *this = before;
    }
}

void CTextPosition::MoveEnd(BOOL toTextEnd)
{
    if (toTextEnd) {
        while (!IsAtEnd()) {
            const CTextPosition was = *this;
            // Trailing empty paragraphs keep IsAtEnd from becoming TRUE, so the failed search is
            // what ends the loop in that case.
            if (!ToNextParagraphStart()) {
                *this = was;
                break;
            }
        }
        if (const CTextParagraph* p = GetParagraph())
            character = std::max(p->GetCharCount() - 1, 0);
        return;
    }
    const int line = GetLineTop();
    while (!IsAtEnd()) {
        CTextPosition after = *this;
        after.StepForward();
        if (after.GetLineTop() != line || after == *this)
            break;
        *this = after;
    }
}

// Inserts before the character here. The position does not advance; InsertArea shows the follow-up
// after a line break, one paragraph on and character 0.
void CTextPosition::InsertChar(int code) const
{
    CTextParagraph* p = GetParagraph();
    if (!p)
        return;
    if (code == 10 || code == 13) {
        // The new paragraph must exist first, as SplitInto moves the text from the caret onwards
        // into it.
        CTextParagraph* next = GetCell()->InsertNewParagraph(paragraph + 1);
        p->SplitInto(*next, character);
    }
    else
        p->InsertChar(character, code);
}

void CTextPosition::InsertSymbol(int selector, int symbolId) const
{
    if (CTextParagraph* p = GetParagraph())
        p->InsertSymbol(character, selector, symbolId);
}

// Takes ownership of newArea, and deletes it when there is no page to put it in. The text is cut
// at the caret so that the new area stands between two areas. From area 2, paragraph 1, character
// 3, the paragraph is split, the rest becomes area 3, the new area then takes index 3 and the
// caret ends at the start of area 4.
void CTextPosition::InsertArea(CTextArea* newArea)
{
    if (!page) {
        delete newArea;
        return;
    }
    if (character > 0) {
        InsertChar(13);
        paragraph++;
        character = 0;
    }
    // At the very start of an area there is nothing to cut off, and the new area goes in front of
    // it.
    if (paragraph > 0 || cell > 0) {
        if (CTextArea* a = GetArea()) {
            page->InsertArea(area + 1, a->SplitAt(cell, paragraph));
            area++;
            cell = paragraph = 0;
        }
    }
    // After a split, area already names the cut-off part, so inserting at this index puts the new
    // area directly before it.
    page->InsertArea(area, newArea);
    area++;
    cell = paragraph = character = 0;
    page->NormaliseAll(TRUE);
    page->SetNeedsLayout(TRUE);
}

// Deletes from this position up to, but not including, end. The work runs backwards from end, so
// the indices of the start stay valid throughout.
void CTextPosition::DeleteTo(CTextPosition end) const
{
    if (!page)
        return;
    end.page = page;
    // Areas lying wholly between the two go in one piece, last first so that lower indices hold.
    // From area 1 to area 4, areas 3 and 2 are removed and end.area drops to 2.
    for (int i = end.area - 1; i > area; i--) {
        page->RemoveArea(i);
        end.area--;
    }
    while (*this < end) {
        if (end.character > 0) {
            end.character--;
            if (CTextParagraph* p = end.GetParagraph())
                p->DeleteChar(end.character);
        }
        else {
            // No character stands before end in its paragraph, so end moves back to the previous
            // paragraph with text, which is joined with its successor. If end cannot move, the
            // text start is reached.
            const CTextPosition was = end;
            end.StepBack();
            if (end == was)
                break;
            if (CTextCell* c = end.GetCell())
                c->JoinWithNext(end.paragraph);
        }
    }
}

// Copies the text from here up to, but not including, end. While s moves forward by whole units,
// end is cut back to the start of its paragraph, cell and area, and the cut-off parts wait in r, k
// and q until the middle is copied. From paragraph 1, character 3 to paragraph 3, character 5 of
// one cell, p0 gets the rest of paragraph 1, paragraph 2 follows whole, and r holds five
// characters.
void CTextPosition::CopyRangeTo(CTextPosition end, CTextPageArea* target) const
{
    CTextPosition s = *this;
    end.page = page;
    if (!(s < end) || !target || !target->GetTextArea(0))
        return;
    CTextArea* firstArea = target->GetTextArea(0);
    if (!firstArea->GetCell(0))
        firstArea->AddCell(new CTextCell);
    CTextCell* c0 = firstArea->GetCell(0);
    if (c0->GetParagraphCount() == 0)
        c0->AddParagraph(new CTextParagraph);
    CTextParagraph* p0 = c0->GetParagraph(c0->GetParagraphCount() - 1);
    // A start inside a paragraph copies its remainder character by character into p0. A start at
    // character 0 needs no partial paragraph, so the placeholder is removed below.
    if (s.character > 0) {
        const int a = s.area, c = s.cell, p = s.paragraph;
        while (s < end && s.area == a && s.cell == c && s.paragraph == p && !s.IsAtEnd()) {
            if (const CTextChar* ch = s.GetChar())
                p0->AppendChar(*ch);
            s.StepForward();
        }
        // The last character of the text is also its end, where StepForward does not move, so it
        // is copied here and s is set to end to finish the range.
        if (s.IsAtEnd() && s < end && s.area == a && s.cell == c && s.paragraph == p) {
            if (const CTextChar* ch = s.GetChar())
                p0->AppendChar(*ch);
            s = end;
        }
    }
    else
        c0->DeleteParagraph(c0->GetParagraphCount() - 1);
    CTextParagraph r;
    if (s < end) {
        if (const CTextParagraph* p = end.GetParagraph()) {
            for (int i = 0; i < end.character && i < p->GetCharCount(); i++)
                r.AppendChar(*p->GetChar(i));
        }
        end.character = 0;
    }
    // Goes to the next paragraph by structure, empty ones included, unlike ToNextParagraphStart,
    // so blank paragraphs are copied too. Past the last cell it moves to the next area even if
    // none exists, which lets s catch up with end.
    auto nextParagraph = [&s]() {
        const CTextCell* c = s.GetCell();
        s.character = 0;
        if (c && s.paragraph + 1 < c->GetParagraphCount()) {
            s.paragraph++;
            return;
        }
        s.paragraph = 0;
        const CTextArea* a = s.GetArea();
        if (a && s.cell + 1 < a->GetCellCount()) {
            s.cell++;
            return;
        }
        s.cell = 0;
        s.area++;
    };
    // Takes the remaining paragraphs of the start cell; a paragraph index of 0 means that the cell
    // has been left.
    if (s.paragraph > 0) {
        while (s < end && s.paragraph != 0) {
            if (const CTextParagraph* p = s.GetParagraph())
                c0->AddParagraph(new CTextParagraph(*p));
            nextParagraph();
        }
    }
    // Reached with s < end when end lies in a later cell or s stands at a cell start; k then
    // gathers the whole paragraphs before end's own.
    CTextCell k;
    if (s < end) {
        if (const CTextCell* c = end.GetCell()) {
            for (int i = 0; i < end.paragraph && i < c->GetParagraphCount(); i++)
                k.AddParagraph(new CTextParagraph(*c->GetParagraph(i)));
        }
        end.paragraph = 0;
    }
    // The start lies inside a table row or column, so the area cannot be copied whole; its
    // remaining cells go over one by one.
    if (s.cell > 0) {
        while (s < end && s.cell != 0) {
            // The area holds the copied cell alone: a cell count that is
            // not rows x columns would be read back from the clipboard as
            // a table.
            auto* a = new CTextArea;
            a->DeleteAllCells();
            if (const CTextCell* c = s.GetCell())
                a->AddCell(new CTextCell(*c));
            target->AddArea(a);
            s.paragraph = s.character = 0;
            const CTextArea* sa = s.GetArea();
            if (sa && s.cell + 1 < sa->GetCellCount())
                s.cell++;
            else {
                s.cell = 0;
                s.area++;
            }
        }
    }
    // Gathers the whole cells that precede end's cell in its area, leaving end at an area start
    // for the loop below.
    CTextArea q;
    q.DeleteAllCells();
    if (s < end) {
        if (const CTextArea* a = end.GetArea()) {
            for (int i = 0; i < end.cell && i < a->GetCellCount(); i++)
                q.AddCell(new CTextCell(*a->GetCell(i)));
        }
        end.cell = 0;
    }
    // Both positions now stand at area starts, so whole areas are copied and tables among them
    // keep their grid.
    while (s < end) {
        if (const CTextArea* a = s.GetArea())
            target->AddArea(new CTextArea(*a));
        s.area++;
        s.cell = s.paragraph = s.character = 0;
    }
    // The tail is put together from the inside out: r closes k, and k closes q. This also happens
    // when r is empty, and InsertPageArea passes over such empty paragraphs.
    k.AddParagraph(new CTextParagraph(r));
    q.AddCell(new CTextCell(k));
    for (int i = 0; i < q.GetCellCount(); i++) {
        auto* a = new CTextArea;
        a->DeleteAllCells();
        a->AddCell(new CTextCell(*q.GetCell(i)));
        target->AddArea(a);
    }
}

// The caret is put back to where it was before the paste, so it ends up before the pasted text.
void CTextPosition::InsertPageArea(const CTextPageArea& source)
{
    if (!page)
        return;
    const CTextPosition saved = *this;
    // Where the pasted text goes is decided once: at the start of a cell
    // the pasted areas go in whole, before this area; anywhere else every
    // pasted paragraph, of whatever area and cell, becomes a paragraph of
    // this cell, the first flowing into the paragraph here. Taking the
    // paragraphs in one pass ends with the last of them; taking them from
    // the pasted areas one at a time would never end for a pasted table,
    // whose emptied cells keep a paragraph so that its grid stays whole.
    if (character == 0 && paragraph == 0) {
        // Empty areas are dropped from a copy because the source is const.
        CTextPageArea work(source);
        if (!work.RemoveEmptyAreas())
            return;
        // Advancing area after each insertion keeps the pasted order: three areas pasted at area 2
        // take the indices 2, 3 and 4.
        for (int i = 0; i < work.GetAreaCount(); i++)
            page->InsertArea(area++, new CTextArea(*work.GetTextArea(i)));
        *this = saved;
        return;
    }
    for (int a = 0; a < source.GetAreaCount(); a++) {
        const CTextArea* pasted = source.GetTextArea(a);
        for (int c = 0; pasted && c < pasted->GetCellCount(); c++) {
            const CTextCell* cellPasted = pasted->GetCell(c);
            for (int i = 0; cellPasted && i < cellPasted->GetParagraphCount(); i++) {
                const CTextParagraph* f = cellPasted->GetParagraph(i);
                CTextParagraph* here = GetParagraph();
                if (!here) {
                    *this = saved;
                    return;
                }
                if (!f || f->GetCharCount() == 0)
                    continue;
                // Pasting "XY" into "ab|cd" gives "abXY" with "cd" as a paragraph behind it. If
                // the pasted paragraph has no paragraph mark the two are joined to "abXYcd"; with
                // a mark they stay apart.
                if (character > 0) {
                    CTextParagraph rest;
                    here->SplitInto(rest, character);
                    here->AppendParagraph(*f);
                    GetCell()->InsertParagraphCopy(paragraph + 1, rest);
                    if (!f->HasParagraphMark())
                        GetCell()->JoinWithNext(paragraph);
                    character = 0;
                }
                else {
                    GetCell()->InsertParagraphCopy(paragraph, *f);
                    if (!f->HasParagraphMark())
                        GetCell()->JoinWithNext(paragraph);
                }
                // Points at the paragraph behind the one just pasted, before which the next one is
                // inserted.
                paragraph++;
            }
        }
    }
    *this = saved;
}
