// Paragraph layout, hit testing and drawing. Layout measures on the
// printer context in its device units; drawing scales that layout onto any
// output.
#include "text/areas/text_paragraph.h"

#include "document/active_document.h"
#include "palette/select_symbol_dlg.h"
#include "platform/gdi/cdc.h"
#include "printing/output_device.h"
#include "printing/printer_dc.h"
#include "text/areas/text_transform.h"
#include "text/areas/text_units.h"
#include "text/font_description.h"
#include "text/font_selection.h"

#include <cctype>
#include <memory>
#include <string>

using text_units::FromInches;
using text_units::FromPoints;
using text_units::Round;
using text_units::Truncate;

namespace {

// Each character contributes one byte of display code, so offset n in the string is character
// first + n. Callers measure prefixes by length and rely on that match. The range is half open,
// and every index in it must exist because GetChar's result is used unchecked.
CString DisplayText(const CTextParagraph& paragraph, int first, int last)
{
    std::string text;
    for (int i = first; i < last; i++)
        text += (char)paragraph.GetChar(i)->GetDisplayCode();
    return CString(text.c_str(), (int)text.size());
}

// The width of the first length characters of text, as measuring them
// alone gives it.
int PrefixWidth(const CDC* dc, const CString& text, int length)
{
    return dc ? dc->GetTextExtent(text.GetString(), length).cx : 0;
}

// The floor of 1 keeps NextTabStop from dividing by zero when the interval converts to nothing.
int TabStop(int dpi, double interval)
{
    return std::max(FromInches(dpi, interval), 1);
}

// The stop found lies strictly beyond x, so a tab has width even when it begins on a stop. With
// stops every 300 units, x = 299 gives 300 and x = 300 gives 600.
int NextTabStop(int x, int stop)
{
    return (x / stop + 1) * stop;
}

// The selection of a character's font on a context, replaced as a whole.
class ParagraphFont {
public:
    explicit ParagraphFont(CDC* dc, double angle = 0.0) : m_dc(dc), m_angle(angle) {}
    // Does nothing while the same font is already selected, so callers can ask once per run or per
    // character without cost.
    void Select(int fontIndex)
    {
        if (m_selection && fontIndex == m_index)
            return;
        // The old selection must end before the new one starts. Assigning straight away would
        // construct the new object first and destroy the old one after it.
        m_selection.reset();
        m_selection = std::make_unique<CFontSelection>(m_dc, GetActiveDocument(), nullptr, fontIndex, m_angle);
        m_index = fontIndex;
    }
    // Gives -1 until the first Select, which makes BreakLine open a segment at a line's first
    // character.
    int GetIndex() const { return m_selection ? m_index : -1; }

private:
    CDC* m_dc;
    double m_angle;
    std::unique_ptr<CFontSelection> m_selection;
    int m_index = -1;
};

// The chooser's symbol kind of a character's symbol kind.
int ChooserKind(int kind)
{
    return kind == TEXT_BACKSTITCH_SYMBOL ? SELECT_SYMBOL_BACKSTITCH
         : kind == TEXT_KNOT_SYMBOL       ? SELECT_SYMBOL_KNOT
                                          : SELECT_SYMBOL_CROSS;
}

} // namespace

// Gives the width of length characters from origin in the font now selected on dc, so the caller
// must already have selected the font of the character at origin. The length must be at least 1,
// because it indexes the kept widths as length - 1.
int CTextParagraph::MeasurePrefix(CDC* dc, int origin, int length)
{
    if (!m_prefixes)
        return dc->GetTextExtent(DisplayText(*this, origin, origin + length)).cx;
    PrefixWidths& kept = *m_prefixes;
    const int font = m_chars[origin].GetFontIndex();
    // The widths belong to one starting character in one font; another origin or font makes them
    // useless and empties the list.
    if (kept.origin != origin || kept.font != font) {
        kept.origin = origin;
        kept.font = font;
        kept.widths.clear();
    }
    // A width of -1 means not measured yet, so prefixes may be asked for in any order and gaps are
    // filled on demand.
    if ((int)kept.widths.size() < length)
        kept.widths.resize(length, -1);
    int& width = kept.widths[length - 1];
    if (width < 0)
        width = dc->GetTextExtent(DisplayText(*this, origin, origin + length)).cx;
    return width;
}

int CTextParagraph::Layout(CDC* dc, int width)
{
    // Breaking a line measures its text from the line's start; measuring
    // its runs asks for the same widths again.
    PrefixWidths prefixes;
    m_prefixes = &prefixes;
    const int height = LayoutLines(dc, width);
    // The pointer refers to a local object and must not outlive this call. Without it
    // MeasurePrefix simply measures each time.
    m_prefixes = nullptr;
    return height;
}

// Places every character in printer units relative to the paragraph's top left, and keeps and
// returns the total height. Each pass breaks one line, measures it run by run, evens out the
// heights and then applies the alignment. A paragraph without characters gets just the space
// before and after.
int CTextParagraph::LayoutLines(CDC* dc, int width)
{
    const int dpiX = GetPrintLogPixelsX(dc), dpiY = GetPrintLogPixelsY(dc);
    // Indents wider than the area would leave nothing to set text in, so at least a third of an
    // inch remains: 200 units at 600 dpi.
    int available = width - FromInches(dpiX, leftIndent + rightIndent);
    if (available < dpiX / 3)
        available = dpiX / 3;
    int y = FromPoints(dpiY, spaceBefore);
    const int by = FromInches(dpiX, specialBy);
    // A first-line indent narrows line one alone; the loop gives the width back once that line is
    // broken.
    if (specialIndent == INDENT_FIRST_LINE)
        available -= by;
    int start = 0, end = 0, line = 1;
    ParagraphFont font(dc);
    while (BreakLine(dc, start, available, &end)) {
        int x = 0;
        // BreakLine has already used available for this line, so a change made here sets the limit
        // for breaking the next one. After a first-line indent line two gets the full width; with
        // a hanging indent every line from the second on is narrower.
        if (line == 1 && specialIndent == INDENT_FIRST_LINE) {
            x += by;
            available += by;
        }
        if (specialIndent == INDENT_HANGING) {
            if (line >= 2)
                x += by;
            else
                available -= by;
        }
        x += FromInches(dpiX, leftIndent);
        int spaces = 0;
        // The line's last character is left out, so a space at the break does not count as a gap
        // to be stretched.
        for (int i = start; i < end - 1; i++)
            spaces += m_chars[i].IsSpace() ? 1 : 0;
        int lineHeight = 0, lineAscent = 0;
        // Splits the line into runs of one font index, since the context holds one font at a time.
        // MeasureRun takes x on from run to run and raises the shared line height and ascent.
        for (int first = start; first < end;) {
            int last = first + 1;
            while (last < end && m_chars[last].GetFontIndex() == m_chars[first].GetFontIndex())
                last++;
            font.Select(m_chars[first].GetFontIndex());
            x = MeasureRun(dc, first, last, x, y, &lineHeight, &lineAscent);
            first = last;
        }
        // The line's height is known only after all its runs, so shorter characters are adjusted
        // afterwards to share a baseline. With a line ascent of 80, a character of ascent 50 gets
        // a raise of 30, which Draw adds to its top.
        for (int i = start; i < end; i++) {
            CTextChar& c = m_chars[i];
            if (c.height < lineHeight) {
                c.raise = lineAscent - c.ascent;
                c.height = lineHeight;
            }
        }
        int slack = available - x;
        const CTextChar& lastChar = m_chars[end - 1];
        // A closing space or mark is not visible text, so the extent is taken up to where it
        // begins.
        if (lastChar.IsSpace() || lastChar.IsMark())
            slack = available - lastChar.x;
        if (alignment == ALIGN_CENTRED || alignment == ALIGN_RIGHT) {
            const int shift = alignment == ALIGN_CENTRED ? slack / 2 : slack;
            for (int i = start; i < end; i++)
                m_chars[i].x += shift;
        }
        else if (alignment == ALIGN_JUSTIFIED && spaces > 0 && end < GetCharCount()) {
            // Each character moves by the share of the spaces up to and including itself. With a
            // slack of 30 and three spaces, the text after them moves by 10, 20 and 30.
            // Multiplying before dividing avoids accumulated rounding, and long long keeps the
            // product from overflowing. The paragraph's last line is not stretched.
            int n = 0;
            for (int i = start; i < end; i++) {
                n += m_chars[i].IsSpace() ? 1 : 0;
                m_chars[i].x += (int)((long long)slack * n / spaces);
            }
        }
        y += lineHeight;
        start = end;
        line++;
    }
    y += FromPoints(dpiY, spaceAfter);
    m_height = y;
    return y;
}

// Finds the end, exclusive, of the line that begins at start. FALSE means no characters remain,
// which ends the loop in LayoutLines; end is then left untouched.
BOOL CTextParagraph::BreakLine(CDC* dc, int start, int width, int* end)
{
    const int count = GetCharCount();
    if (start < 0 || start >= count)
        return FALSE;
    width = std::max(width, 1);
    const int stop = TabStop(GetPrintLogPixelsX(dc), tabInterval);
    ParagraphFont font(dc);
    // x is the width of the finished segments and segment is where the open one begins. A segment
    // is text of one font, or a single tab or symbol.
    int x = 0, segment = start, i = start;
    // The last character is never tested for fit, so the loop stops one short of it.
    for (; x <= width && i < count - 1; i++) {
        const CTextChar& c = m_chars[i];
        const CTextChar* before = i > start ? &m_chars[i - 1] : nullptr;
        const bool continues = !c.IsSymbol() && !c.IsTab() && c.GetFontIndex() == font.GetIndex() &&
                               !(before && (before->IsSymbol() || before->IsTab()));
        if (continues) {
            // Within a segment x stands still, so the whole prefix through this character is
            // tested against the limit.
            if (x + MeasurePrefix(dc, segment, i + 1 - segment) > width)
                break;
            continue;
        }
        if (before && before->IsTab())
            x = NextTabStop(x, stop);
        else if (before && before->IsSymbol()) {
            // The context still holds the symbol's own font here, because Select follows below.
            // The factors must match those in MeasureRun, or lines would break at other widths
            // than they are laid out with.
            const int h = dc->GetTextExtent(CString("I")).cy;
            x += before->GetKind() == TEXT_BACKSTITCH_SYMBOL ? 3 * h : h;
        }
        else if (before)
            x += MeasurePrefix(dc, segment, i - segment);
        // Selecting comes after the finished segment has been measured, since that width belongs
        // to the previous font.
        font.Select(c.GetFontIndex());
        segment = i;
    }
    // Here x is where the character at i - 1 begins. If that is already past the limit, i steps
    // back onto it so that the line ends before it.
    if (x > width && i > start + 1)
        i--;
    // When everything but the last character fits, that character joins the line instead of
    // starting one of its own.
    if (i == count - 1)
        i = count;
    if (i >= count) {
        *end = count;
        return TRUE;
    }
    // Backs up to just after the nearest space or symbol. For "ab cdef" with i = 5, p stops at 3,
    // so "ab " stays and "cdef" moves down. If p reaches start, the word is longer than the line
    // and is cut at i.
    int p = i;
    while (p > start && !m_chars[p - 1].IsSpace() && !m_chars[p - 1].IsSymbol())
        p--;
    // A tab right before the break moves to the next line, unless it is this line's first
    // character; then the text after it is cut at i.
    if (p > start + 1 && m_chars[p - 1].IsTab())
        *end = p - 1;
    else if (p == start + 1 && m_chars[start].IsTab())
        *end = i;
    else if (p == start)
        *end = i;
    else
        *end = p;
    // A line always keeps at least its first character.
    *end = std::max(*end, start + 1);
    return TRUE;
}

// Sets position, width, height and ascent for characters of one font, which must be selected
// already, and returns the x after them. The line height and ascent are only ever raised, so they
// end as the maximum over all runs.
int CTextParagraph::MeasureRun(CDC* dc, int first, int last, int x, int y, int* lineHeight, int* lineAscent)
{
    const int dpiX = GetPrintLogPixelsX(dc), dpiY = GetPrintLogPixelsY(dc);
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    // Text up to each tab or symbol is measured as one string; the tab or
    // symbol then moves x on by itself.
    while (first < last) {
        int k = first;
        while (k < last && !m_chars[k].IsTab() && !m_chars[k].IsSymbol())
            k++;
        if (k > first) {
            const CString text = DisplayText(*this, first, k);
            const CSize extent = dc->GetTextExtent(text);
            int h = extent.cy;
            // The rule changes the height alone, not the ascent. A text height of 100 with a
            // factor of 1.2 becomes 120.
            switch (lineRule) {
            case LINE_SINGLE:
            case LINE_MULTIPLE: h = Truncate(h * lineFactor); break;
            case LINE_ONE_AND_HALF: h = Truncate(h * 1.5); break;
            case LINE_DOUBLE: h = h * 2; break;
            case LINE_AT_LEAST: h = std::max(h, FromPoints(dpiY, linePoints)); break;
            case LINE_EXACTLY: h = FromPoints(dpiY, linePoints); break;
            default: break;
            }
            int before = 0;
            for (int j = first; j < k; j++) {
                // A width is the difference of two prefix widths, so the widths add up exactly to
                // the measured string. Prefixes of 10, 18 and 27 give 10, 8 and 9.
                const int through = j + 1 == k ? extent.cx : MeasurePrefix(dc, first, j - first + 1);
                CTextChar& c = m_chars[j];
                c.x = x + before;
                c.width = through - before;
                c.y = y;
                c.height = h;
                c.ascent = metrics.tmAscent;
                before = through;
            }
            *lineAscent = std::max(*lineAscent, (int)metrics.tmAscent);
            *lineHeight = std::max(*lineHeight, h);
            x += extent.cx;
        }
        if (k == last)
            break;
        const int h = dc->GetTextExtent(CString("8Ii")).cy;
        *lineHeight = std::max(*lineHeight, h);
        *lineAscent = std::max(*lineAscent, (int)metrics.tmAscent);
        CTextChar& c = m_chars[k];
        // A symbol is as wide as the sample text is high, and a backstitch three times that: 40
        // and 120 for a height of 40.
        int next = 0;
        if (c.IsTab())
            next = NextTabStop(x, TabStop(dpiX, tabInterval));
        else
            next = x + (c.GetKind() == TEXT_BACKSTITCH_SYMBOL ? 3 * h : h);
        c.x = x;
        c.y = y;
        c.height = h;
        c.ascent = metrics.tmAscent;
        c.width = next - x;
        x = next;
        first = k + 1;
    }
    return x;
}

// Takes a point in layout units and walks the characters in reading order. A point above the
// paragraph gives 0, one below it the last character, and an empty paragraph 0.
int CTextParagraph::HitTest(int x, int y) const
{
    if (y < 0)
        return 0;
    for (int i = 0; i < GetCharCount(); i++) {
        const CTextChar& c = m_chars[i];
        if (y < c.y + c.height && x < c.x + c.width)
            return i;
        // Reaching a character that starts below the point means the point lay beyond the end of
        // the line before, so that line's last character is taken.
        if (y < c.y)
            return i > 0 ? i - 1 : 0;
    }
    return std::max(GetCharCount() - 1, 0);
}

// Draws run by run and returns the y below the last character on the output. With editing set, it
// also records where each drawn character landed and includes the paragraph's last character.
int CTextParagraph::Draw(COutputDevice* device, const CTextTransform& transform, int x0, int y0, int, int,
                         double scale, BOOL editing)
{
    if (m_chars.empty())
        return y0;
    auto X = [&](int v) { return Truncate(v * scale + x0); };
    auto Y = [&](int v) { return Truncate(v * scale + y0); };
    CDC* dc = device->GetDC();
    const int count = GetCharCount();
    const int drawn = editing ? count : count - 1;
    const bool justified = alignment == ALIGN_JUSTIFIED;
    int pen = X(m_chars[0].x);
    int lineY = m_chars[0].y;
    ParagraphFont font(dc, transform.GetAngle());
    int r = 0;
    while (r < drawn) {
        // A tab is never drawn: the next character starts at its own place.
        if (m_chars[r].IsTab()) {
            r++;
            if (r < count)
                pen = X(m_chars[r].x);
            continue;
        }
        const CTextChar& head = m_chars[r];
        int last = r + 1;
        if (!head.IsSymbol()) {
            // A space begins a new run, so "ab cd" is drawn as "ab" and " cd" and justified words
            // can each be placed. A symbol stays a run by itself.
            while (last < drawn) {
                const CTextChar& c = m_chars[last];
                if (c.GetFontIndex() != head.GetFontIndex() || c.y != head.y || c.IsSymbol() || c.IsTab() ||
                    (c.IsSpace() && !c.IsMark()))
                    break;
                last++;
            }
        }
        // On a continuing line the pen advances by widths measured on the output, so scaled layout
        // positions open no gaps between runs. Justified text takes each run's own x, because the
        // stretched spaces exist only there.
        if (head.y != lineY || justified) {
            pen = X(head.x);
            lineY = head.y;
        }
        const int top = Y(head.y + head.raise);
        font.Select(head.GetFontIndex());
        device->SetBkMode(TRANSPARENT);
        const CString text = DisplayText(*this, r, last);
        const CSize extent = device->GetTextExtent(text);
        const int h = extent.cy;
        if (head.IsSymbol()) {
            const bool backstitch = head.GetKind() == TEXT_BACKSTITCH_SYMBOL;
            // With h = 60 a backstitch spans 180 across at 10 below the top, while the other
            // symbols fill a 60 by 60 square.
            CPoint a = backstitch ? CPoint(pen, top + h / 6) : CPoint(pen, top);
            CPoint b = backstitch ? CPoint(pen + 3 * h, top + h / 6) : CPoint(pen + h, top + h);
            a = transform.MapPoint(a.x, a.y);
            b = transform.MapPoint(b.x, b.y);
            const COLORREF colour = head.GetFontDescription()->GetColour();
            if (head.GetKind() == TEXT_CROSS_SYMBOL) {
                // The mapping may swap the corners, so the box is rebuilt from the smaller and
                // larger coordinates.
                CRect box(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
                DrawSymbolSample(device->GetSafeHdc(), box, ChooserKind(head.GetKind()), head.GetSymbolCode(),
                                 colour);
            }
            else {
                const int size = std::abs(b.x - a.x);
                const int reach = backstitch ? std::max(std::abs(b.y - a.y), h / 3) : size;
                CRect box(a.x, a.y - (backstitch ? h / 6 : 0), a.x + std::max(size, 1), a.y + std::max(reach, 1));
                box.NormalizeRect();
                DrawSymbolSample(device->GetSafeHdc(), box, ChooserKind(head.GetKind()), head.GetSymbolCode(),
                                 colour);
            }
            if (editing) {
                CTextChar& c = m_chars[r];
                c.drawnLeft = a.x;
                c.drawnTop = top;
                c.drawnWidth = std::abs(b.x - a.x);
                c.drawnHeight = h;
            }
            pen = b.x;
        }
        else {
            if (editing) {
                // Measured on the output, not taken from the layout, so the recorded places match
                // the text as drawn.
                int before = 0;
                for (int j = r; j < last; j++) {
                    const int through = j + 1 == last ? extent.cx : PrefixWidth(dc, text, j - r + 1);
                    CTextChar& c = m_chars[j];
                    c.drawnLeft = pen + before;
                    c.drawnWidth = through - before;
                    c.drawnTop = top;
                    c.drawnHeight = h;
                    before = through;
                }
            }
            // The pen stays in unmapped coordinates; only the output point goes through the
            // transform.
            const CPoint at = transform.MapPoint(pen, top);
            device->TextOut(at.x, at.y, text);
            pen += extent.cx;
        }
        r = last;
    }
    const CTextChar& lastChar = m_chars[count - 1];
    return Truncate(y0 + ((long long)lastChar.y + lastChar.height) * scale);
}
