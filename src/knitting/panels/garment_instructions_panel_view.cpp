// Laying the written pattern out in lines: markup at the start of a line,
// words wrapped to the width (a word too long for it is hyphenated), the
// design's title above and its notes, designer and copyright below, on one
// scrolled window or on printed pages.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "knitting/panels/garment_outline_panel.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_types.h"
#include "printing/output_device.h"
#include "printing/title_lines.h"
#include "text/font_selection.h"
#include "text/text_style.h"

#include <algorithm>
#include <cstring>

namespace {

struct PatternLine {
    CString text;
    int indent = 0;
    bool bold = false;
    bool italic = false;
};

// Lines wrapped to the width: wrapped lines start without indent or
// emphasis; a word too long for the width is hyphenated.
std::vector<LaidOutLine> WrapPatternLines(CDC* dc, const std::vector<PatternLine>& lines, int width, int indentUnit);

bool StartsWithTag(const char* p, const char* tag)
{
    return strncasecmp(p, tag, 3) == 0;
}

// The logical lines of the text, markup taken off and noted.
std::vector<PatternLine> SplitPatternLines(const std::string& text)
{
    std::string all = text;
    std::replace(all.begin(), all.end(), '\0', '\n');
    if (all.empty() || all.back() != '\n')
        all.push_back('\n');
    std::vector<PatternLine> lines;
    size_t start = 0;
    while (start < all.size()) {
        const size_t end = all.find('\n', start);
        const char* p = all.c_str() + start;
        const char* stop = all.c_str() + end;
        PatternLine line;
        while (stop - p >= 3 && StartsWithTag(p, "<t>")) {
            ++line.indent;
            p += 3;
        }
        while (stop - p >= 3 && (StartsWithTag(p, "<b>") || StartsWithTag(p, "<i>"))) {
            (StartsWithTag(p, "<b>") ? line.bold : line.italic) = true;
            p += 3;
        }
        line.text = CString(p, (int)(stop - p));
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<LaidOutLine> WrapPatternLines(CDC* dc, const std::vector<PatternLine>& lines, int width, int indentUnit)
{
    std::vector<LaidOutLine> out;
    for (const PatternLine& line : lines) {
        CString rest = line.text;
        bool first = true;
        while (true) {
            const int indent = first ? line.indent : 0;
            const int avail = width - indent * indentUnit;
            LaidOutLine laid;
            laid.indent = indent;
            laid.bold = first && line.bold;
            laid.italic = first && line.italic;
            laid.text = rest;
            CString next;
            auto fits = [&](int count) { return dc->GetTextExtent(rest.Left(count) + "-").cx <= avail; };
            if (!fits(rest.GetLength())) {
                // The longest start that fits with a hyphen.
                int lo = 0, hi = rest.GetLength();
                while (lo < hi) {
                    const int mid = (lo + hi + 1) / 2;
                    if (fits(mid))
                        lo = mid;
                    else
                        hi = mid - 1;
                }
                const int k = std::max(lo, 1);
                int blank = -1;
                for (int j = std::min(k, rest.GetLength() - 1); j >= 1; --j)
                    if (rest[j] == ' ') {
                        blank = j;
                        break;
                    }
                if (blank > 0) {
                    laid.text = rest.Left(blank);
                    int after = blank;
                    while (after < rest.GetLength() && rest[after] == ' ')
                        ++after;
                    next = rest.Mid(after);
                } else {
                    laid.text = rest.Left(k) + "-";
                    next = rest.Mid(k);
                }
            }
            out.push_back(laid);
            if (next.IsEmpty())
                break;
            rest = next;
            first = false;
        }
    }
    return out;
}

} // namespace

int CGarmentInstructionsPiece::RenderText(CDC* dc, const RECT& area, BOOL paging, int firstLine, int page,
                                          int* linesPerPage, int* totalLines, BOOL draw, COutputDevice* output)
{
    CTavelDoc* document = GetActiveDocument();
    if (!dc || !document)
        return 1;
    if (paging)
        firstLine = 0;
    else
        page = 0;
    const int left = area.left, top = area.top, right = area.right - 50, bottom = area.bottom;
    const int width = right - left;
    const std::string& text = GetText();

    CFontSelection font(dc, 0, "KnitFont", nullptr);
    const int lineHeight = std::max(1, (int)dc->GetTextExtent("ABCD128").cy);
    const int indentUnit = std::max(1, dc->GetDeviceCaps(LOGPIXELSX) / 2);
    int y = -firstLine * lineHeight;
    int pages = 1;
    bool pageUsed = false;
    auto onPage = [&]() { return !paging || pages == page; };
    auto room = [&](int height) {
        if (paging && pageUsed && top + y + height > bottom) {
            ++pages;
            y = 0;
            pageUsed = false;
        }
        pageUsed = true;
    };

    COutputDevice own(dc);
    COutputDevice& device = output ? *output : own;
    // A block of design information: measured, moved to a new page when
    // it does not fit, drawn on the wanted page. y moves down by the
    // block's height once, drawn or not: moving it to the drawer's result
    // as well would put the lines of a drawn page a block lower than the
    // count made without drawing, so printed pages would break elsewhere
    // than the page count says, and the screen would show a blank band.
    auto block = [&](int (*drawer)(COutputDevice*, int, int, BOOL), int h) {
        const int height = drawer(&device, 0, h, FALSE);
        if (height <= 0)
            return;
        room(height);
        if (draw && onPage()) {
            const CPoint origin = device.GetViewportOrg();
            device.SetViewportOrg(CPoint(origin.x + left, origin.y + top + y));
            drawer(&device, 0, h, TRUE);
            device.SetViewportOrg(origin);
        }
        y += height;
    };
    block(DrawKnitTitle, width);

    // The wrapped lines depend only on the text, the width and the font:
    // painting again and scrolling reuse them.
    const LayoutKey key{GetBuildCount(), width, lineHeight, indentUnit};
    if (!(key == m_layoutKey) || m_layout.empty()) {
        m_layout = WrapPatternLines(dc, SplitPatternLines(text), width, indentUnit);
        m_layoutKey = key;
    }
    for (const LaidOutLine& line : m_layout) {
        room(lineHeight);
        if (draw && onPage() && top + y + lineHeight > top && top + y < bottom) {
            if (line.bold || line.italic) {
                const CTextStyle style(line.bold ? 1 : -1, line.italic ? 1 : -1);
                CFontSelection emphasis(dc, 0, "KnitFont", &style);
                device.TextOut(left + line.indent * indentUnit, top + y, line.text);
            } else {
                device.TextOut(left + line.indent * indentUnit, top + y, line.text);
            }
        }
        y += lineHeight;
    }
    block(DrawNotesBlock, lineHeight);
    block(DrawDesignedByLine, lineHeight);
    block(DrawCopyrightLine, lineHeight);

    if (paging && !pageUsed && pages > 1)
        --pages;
    const int total = (y + lineHeight + firstLine * lineHeight) / lineHeight;
    const int perPage = std::max(1, (bottom - top) / lineHeight);
    if (linesPerPage)
        *linesPerPage = perPage;
    if (totalLines)
        *totalLines = total;
    return pages;
}

void CGarmentInstructionsPiece::SetLineCounts(int linesPerPage, int totalLines)
{
    m_linesPerPage = std::max(linesPerPage, 1);
    m_totalLines = std::max(totalLines, m_linesPerPage);
}

void CGarmentInstructionsPiece::PaintText(CDC* dc, const RECT& area, int firstLine)
{
    if (!m_scrolled)
        RequestRebuild();
    m_scrolled = false;
    int linesPerPage = 1, totalLines = 1;
    RenderText(dc, area, FALSE, firstLine, 0, &linesPerPage, &totalLines, TRUE);
    SetLineCounts(linesPerPage, totalLines);
}

// Every printed page is written from the garment as it is now.
int CGarmentInstructionsPiece::PrintPage(CDC* dc, const RECT& area, int page, BOOL draw)
{
    RequestRebuild();
    return RenderText(dc, area, TRUE, 0, page, nullptr, nullptr, draw);
}

int CGarmentInstructionsPiece::PrintPage(COutputDevice* device, const RECT& area, int page, BOOL draw)
{
    RequestRebuild();
    return device ? RenderText(device->GetDC(), area, TRUE, 0, page, nullptr, nullptr, draw, device) : 1;
}
