// The two passes of the key builder over a key layout template: the first
// settles what depends on the key's rows and the design information and
// expands key tags into key lines; the second makes one item at a time.
#include "printing/key_builder.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "palette/palette_access.h"
#include "platform/gdi/cdc.h"
#include "printing/chart_page_margins.h"
#include "printing/inch_fraction.h"
#include "printing/printer_dc.h"
#include "printsettings/key_layout_dlg.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "printsettings/print_settings.h"
#include "stitches/placed_stitch.h"
#include "threadusage/colour_key_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Text put in front of the text still to read is read again, so a text
// from a file that names its own tag (notes holding "<notes>", a colour
// name holding its key line) would never end. A key re-reads once per
// title, key tag, key line and information tag: at most a few thousand
// times and a few megabytes; past that budget nothing more is put in
// front.
constexpr int kReadingsBudget = 4096;
constexpr size_t kBytesBudget = 4 << 20;

// Covers the same characters that TrimmedNotes trims and also takes negative char values, for
// which std::isspace is undefined.
bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Case counts here. The keywords can be matched in lower case because ExtractTag has already
// lowered the part of the tag before its colon.
bool StartsWith(const CString& text, const char* prefix)
{
    return std::strncmp(text.GetString(), prefix, std::strlen(prefix)) == 0;
}

// The design notes without trailing line breaks and white space.
CString TrimmedNotes()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return CString();
    CString notes = document->GetNotes();
    notes.TrimRight(" \t\r\n\v\f");
    return notes;
}

CString DesignText(CString& (CDesignInfo::*field)())
{
    CTavelDoc* document = GetActiveDocument();
    return document ? CString((document->*field)()) : CString();
}

// Writes the tag that ApplyMoveTag reads back. A negative width is allowed and moves the pen to
// the left.
CString MoveTag(int width)
{
    CString tag;
    tag.Format("<%d>", width);
    return tag;
}

} // namespace

// Starts a pass over a new text with fresh budgets. Each '<' already in the text adds one reading
// to the base, so a large template has room for its own tags. With both design marks at 0,
// InDesignText is false at every position.
void CKeyBuilder::SetWork(const CString& text)
{
    m_work = text.str();
    m_workStart = 0;
    m_readingsLeft = kReadingsBudget + (int)std::count(m_work.begin(), m_work.end(), '<');
    m_bytesLeft = kBytesBudget + 8 * m_work.size();
    m_designTextFrom = m_designTextTo = 0;
}

// Returns false and leaves the work as it was when the budget is used up. The caller has by then
// consumed the tag, so the replacement is simply left out and the pass still comes to its end.
bool CKeyBuilder::PutInFront(const CString& text)
{
    const size_t length = (size_t)text.GetLength();
    if (m_readingsLeft <= 0 || length > m_bytesLeft)
        return false;
    m_readingsLeft--;
    m_bytesLeft -= length;
    // Text that fits into the part already read overwrites its end, so nothing behind it moves:
    // with m_workStart at 10, four characters go to 6..9 and reading resumes at 6. Longer text
    // first drops the part already read. Either way the unread tail is unchanged.
    if (length <= m_workStart) {
        m_workStart -= length;
        m_work.replace(m_workStart, length, text.str());
    } else {
        m_work.erase(0, m_workStart);
        m_work.insert(0, text.str());
        m_workStart = 0;
    }
    return true;
}

// Marks where the user's own text lies, without the label, so that tags in it are not taken for
// layout tags. One range is kept; a later call replaces it.
void CKeyBuilder::PutDesignTextInFront(const CString& label, const CString& text)
{
    if (!PutInFront(label + text))
        return;
    const size_t end = m_workStart + (size_t)label.GetLength() + (size_t)text.GetLength();
    // The marks are distances from the end of the work, since PutInFront changes what lies before
    // the unread tail but not the tail itself. With 20 characters behind a text of 10, they are 20
    // and 30.
    m_designTextTo = m_work.size() - end;
    m_designTextFrom = m_designTextTo + (size_t)text.GetLength();
}

bool CKeyBuilder::InDesignText(size_t position) const
{
    const size_t distance = m_work.size() - position;
    // The first character of the text lies at distance From and the last at To + 1. With marks 20
    // and 30, distances 21 to 30 are inside, and the character right after the text, at 20, is
    // not.
    return distance > m_designTextTo && distance <= m_designTextFrom;
}

// Removes up to count line breaks. "\r\n", a lone "\n" and a lone "\r" each count as one, and a
// front that is no line break is left alone.
void CKeyBuilder::DropLeadingLineBreaks(int count)
{
    for (int i = 0; i < count; i++) {
        if (!WorkEmpty() && WorkFront() == '\r')
            m_workStart++;
        if (!WorkEmpty() && WorkFront() == '\n')
            m_workStart++;
    }
}

// The front must be '<'. Brackets are counted, so a label may hold tags of its own. A tag that is
// never closed runs to the end of the work, which is then empty.
void CKeyBuilder::ExtractTag(CString* out)
{
    size_t end = m_workStart + 1;
    int depth = 1;
    for (; end < m_work.size(); end++) {
        if (m_work[end] == '<')
            depth++;
        else if (m_work[end] == '>' && --depth == 0)
            break;
    }
    std::string tag = m_work.substr(m_workStart + 1, end - m_workStart - 1);
    // Lowering stops at the colon to keep the case of the label: "<Design By:Made by >" gives
    // "design by:Made by ".
    for (char& c : tag) {
        if (c == ':')
            break;
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    }
    *out = CString(tag);
    m_workStart = end < m_work.size() ? end + 1 : end;
}

// Copies plain text to the output and replaces the tags that can be settled now. Replacements go
// back in front and are read again, so tags inside a label get their turn. The output then becomes
// the work that NextItem reads.
BOOL CKeyBuilder::ParseLayout()
{
    SetWork(m_template);
    std::string output;
    while (!WorkEmpty()) {
        if (WorkFront() != '<') {
            output += WorkFront();
            m_workStart++;
            continue;
        }
        const size_t tagStart = m_workStart;
        // Must be asked before ExtractTag, which moves m_workStart past the tag.
        const bool fromDesign = InDesignText(tagStart);
        CString tag;
        ExtractTag(&tag);
        if (fromDesign) {
            // A tag inside design text is copied as it was written, neither expanded nor lowered
            // in case.
            output += m_work.substr(tagStart, m_workStart - tagStart);
            continue;
        }
        bool done = false;
        for (int kind = 0; kind < 8 && !done; kind++) {
            const char* keyword = kStitchKinds[kind].titleKeyword;
            if (!StartsWith(tag, keyword))
                continue;
            done = true;
            if (m_sections & KEY_SECTION_STITCHES) {
                // With rows of this kind, the title's contents replace the tag. Without any, the
                // title goes together with the line break after it, so no blank line stays.
                if (CountRows(kind) > 0)
                    PutInFront(tag.Mid((int)std::strlen(keyword)));
                else
                    DropLeadingLineBreaks(1);
            }
        }
        if (done)
            continue;
        if (StartsWith(tag, "notes:")) {
            if (!(m_sections & KEY_SECTION_INFORMATION))
                DropLeadingLineBreaks(2);
            else if (!TrimmedNotes().IsEmpty())
                PutInFront(tag.Mid(6) + "<notes>");
            else
                DropLeadingLineBreaks(1);
            continue;
        }
        const struct {
            const char* keyword;
            CString& (CDesignInfo::*field)();
        } information[] = {{"design by:", &CDesignInfo::GetDesigner}, {"copyright:", &CDesignInfo::GetCopyright}};
        for (const auto& line : information) {
            if (done || !StartsWith(tag, line.keyword))
                continue;
            done = true;
            const CString text = DesignText(line.field);
            if (!(m_sections & KEY_SECTION_INFORMATION))
                DropLeadingLineBreaks(2);
            else if (!text.IsEmpty())
                PutDesignTextInFront(tag.Mid((int)std::strlen(line.keyword)), text);
            else
                DropLeadingLineBreaks(1);
        }
        if (done)
            continue;
        const CString bracketed = "<" + tag + ">";
        BOOL empty = FALSE;
        const CString expansion = ExpandKeyTag(bracketed, &empty);
        // An unchanged result means the tag was no key tag. It goes to the output, since putting
        // it in front would read it again.
        if (expansion != bracketed)
            PutInFront(expansion);
        else
            output += bracketed.str();
        if (empty)
            DropLeadingLineBreaks(2);
    }
    SetWork(CString(output));
    return TRUE;
}

// Returns the tag itself when it is no key tag. Otherwise returns one numbered line tag per row,
// with a heading wherever it differs from that of the row before; *empty tells that there was
// nothing to list.
CString CKeyBuilder::ExpandKeyTag(const CString& tag, BOOL* empty)
{
    *empty = FALSE;
    int kind = 0;
    while (kind < 8 && tag != kStitchKinds[kind].keyTag)
        kind++;
    if (kind == 8)
        return tag;
    CString result;
    if (m_sections & KEY_SECTION_STITCHES) {
        const CPrintOptions* options = GetActivePrintSettings();
        const int columns = options ? options->GetKeyColumns() : 1;
        const int count = CountRows(kind);
        int column = 1;
        for (int j = 0; j < count; j++) {
            // FindRow counts from 1, so j + 1 is this row and j, in the next line, is the one
            // before it.
            const int row = FindRow(kind, j + 1);
            if (j == 0 || !HaveSameHeading(row, FindRow(kind, j))) {
                const CString heading = GetRowHeading(row);
                if (!heading.IsEmpty())
                    result += heading + "\r\n";
            }
            CString line;
            line.Format("<%s %d>", kStitchKinds[kind].lineKeyword, j + 1);
            result += line;
            // Line tags share a text line until the columns are full. Five rows without headings
            // in two columns give 1 2, 3 4 and 5, each line ending in "\r\n".
            if (column < columns) {
                column++;
            } else {
                result += "\r\n";
                column = 1;
            }
        }
        if (column != 1)
            result += "\r\n";
    }
    if (result.GetLength() < 2) {
        *empty = TRUE;
        return result;
    }
    // A result that is not empty ends in "\r\n" here. That one is cut off, as the template has its
    // own line break after the key tag.
    return result.Left(result.GetLength() - 2);
}

// Moves the pen sideways by the signed number: "<-12>" goes 12 units left. Returns FALSE, with the
// pen unmoved, for a tag that does not start with a number.
BOOL CKeyBuilder::ApplyMoveTag(const CString& tag)
{
    const int length = tag.GetLength();
    const bool number = (length > 0 && IsDigit(tag[0])) || (length > 1 && tag[0] == '-' && IsDigit(tag[1]));
    if (!number)
        return FALSE;
    m_penPosition.x += std::atoi(tag.GetString());
    return TRUE;
}

CString CKeyBuilder::RowCells(int row) const
{
    CString text;
    for (int column = 0; column < m_lineTable->GetColumnCount(); column++) {
        CString cell;
        m_lineTable->GetCell(&cell, row, column);
        // The move tag takes up the rest of the column, so the next cell starts at its own column.
        // A text of 70 in a column of 100 is followed by "<30>", one of 120 by "<-20>".
        text += cell + MoveTag(m_lineTable->GetColumnWidth(column) - TextWidth(cell));
    }
    return text;
}

int CKeyBuilder::PrintableWidth() const
{
    int width = GetChartPrintableWidth(m_dc);
    // The printer's width is preferred, so notes wrap for the printed page even when m_dc is
    // another device. Without a printer, the width of m_dc stands.
    if (HDC printer = CreatePrinterDC()) {
        width = GetChartPrintableWidth(printer);
        DeletePrinterDC(printer);
    }
    return width;
}

// Consumes one line break character, tag or run of text. m_itemPosition is where the item belongs
// and m_penPosition where the next one starts. An item may be empty, as after a move tag, so the
// caller goes on until FALSE.
BOOL CKeyBuilder::NextItem()
{
    m_itemPosition = m_penPosition;
    if (WorkEmpty())
        return FALSE;
    m_lineHeight = LineHeight();
    const CPoint before = m_penPosition;
    m_itemKind = KEY_ITEM_TEXT;
    m_itemText.Empty();
    bool leftOut = false;
    const char first = WorkFront();
    if (first == '\r' || first == '\n') {
        if (first == '\n') {
            m_penPosition.x = 0;
            // A line that held nothing but left-out tags takes no height. The flags stay set in
            // that case, so blank lines after it are swallowed too, until an item shows something.
            if (!(m_lineEmpty && m_lineSuppressed)) {
                m_penPosition.y += m_lineHeight;
                m_lineEmpty = TRUE;
                m_lineSuppressed = FALSE;
            }
        }
        m_workStart++;
    } else if (first == '<') {
        const bool fromDesign = InDesignText(m_workStart);
        CString tag;
        ExtractTag(&tag);
        const BOOL stitches = (m_sections & KEY_SECTION_STITCHES) ? TRUE : FALSE;
        const BOOL information = (m_sections & KEY_SECTION_INFORMATION) ? TRUE : FALSE;
        int lineKind = -1;
        for (int kind = 0; kind < 8 && lineKind < 0; kind++)
            if (StartsWith(tag, kStitchKinds[kind].lineKeyword))
                lineKind = kind;
        // Move tags come before the test for design text because NotesText puts its indents into
        // the notes as such tags. Apart from these and "<c>", a tag in design text is shown as
        // plain text.
        if (ApplyMoveTag(tag)) {
        } else if (fromDesign && tag != "c") {
            m_itemText = "<" + tag + ">";
            m_penPosition.x += GetItemTextWidth();
        } else if (tag == "c") {
            m_itemKind = KEY_ITEM_COPYRIGHT;
            m_penPosition.x += 2 * TextHeight();
        } else if (tag == "t") {
            const int inch = GetPrintLogPixelsX(m_dc);
            // Goes to the next whole inch, even from a position exactly on one: at 600 units per
            // inch, 700 and 600 both lead to 1200.
            if (inch > 0)
                m_penPosition.x = (m_penPosition.x / inch + 1) * inch;
        } else if (tag == "title") {
            CTavelDoc* document = GetActiveDocument();
            if (m_sections & KEY_SECTION_SCHEME_TITLE) {
                if (document)
                    m_itemText = document->GetChartName();
            } else if (!(m_sections & KEY_SECTION_HEADING)) {
                leftOut = true;
            } else if (document && GetPrintInfoItem(1, TRUE)) {
                m_itemText = document->CDesignInfo::GetTitle();
            }
            m_penPosition.x += GetItemTextWidth();
        } else if (tag == "chart titles") {
            if (!stitches || !m_lineTable) {
                leftOut = true;
            } else {
                CString text;
                for (int column = 0; column < m_lineTable->GetColumnCount(); column++) {
                    CString title;
                    m_lineTable->GetColumnTitle(&title, column);
                    text += title + MoveTag(m_lineTable->GetColumnWidth(column) - TextWidth(title));
                }
                PutInFront(text);
                // Leaves the width of the symbol free, so the titles stand over the cells, which
                // follow the symbol in a key line.
                m_penPosition.x += m_symbolWidth;
            }
        } else if (lineKind >= 0) {
            if (!stitches || !m_lineTable) {
                leftOut = true;
            } else {
                const int keywordLength = (int)std::strlen(kStitchKinds[lineKind].lineKeyword);
                const int n = tag.GetLength() > keywordLength + 1 ? std::atoi(tag.Mid(keywordLength + 1)) : 0;
                // A missing number reads as 0 and is refused, like one beyond the rows of this
                // kind. The item then stays empty text.
                if (n >= 1 && n <= CountRows(lineKind)) {
                    const int row = FindRow(lineKind, n);
                    // The symbol is this item. The cells are put in front as text and move tags
                    // and come out of the following calls.
                    PutInFront(RowCells(row));
                    m_itemKind = kStitchKinds[lineKind].itemKind;
                    m_itemColour = m_lineTable->GetRowColour(row);
                    m_penPosition.x += m_symbolWidth;
                }
            }
        } else if (StartsWith(tag, "thread title:")) {
            m_threadTitle = tag.Mid(13);
        } else if (StartsWith(tag, "needlepoint colour ")) {
            if (!stitches || !m_lineTable) {
                leftOut = true;
            } else {
                // The number is an index into the row table from 0, as NeedlepointKeyText writes
                // it, and not a place within one kind as in the key lines.
                const int row = std::atoi(tag.Mid(19));
                if (row >= 0 && row < m_rowTable->GetRowCount()) {
                    m_itemKind = KEY_ITEM_SPECIALTY_STITCH;
                    m_itemColour = m_lineTable->GetRowColour(row);
                    m_penPosition.x += GetPrintLogPixelsX(m_dc);
                }
            }
        } else if (tag == "needlepoint key") {
            if (!stitches || !m_lineTable)
                leftOut = true;
            else
                PutInFront(NeedlepointKeyText());
        } else if (tag == "notes") {
            if (!information)
                leftOut = true;
            else
                PutDesignTextInFront(CString(), NotesText());
        } else if (StartsWith(tag, "stitch count:")) {
            if (!information || !GetPrintInfoItem(3, TRUE)) {
                leftOut = true;
            } else {
                int left = 0, top = 0, right = 0, bottom = 0;
                GetActiveDesignUsedArea(&left, &top, &right, &bottom);
                CString size;
                size.Format("  %d x %d", right - left, bottom - top);
                PutInFront(tag.Mid(13) + size);
            }
        } else if (StartsWith(tag, "fabric counts:")) {
            if (!information)
                leftOut = true;
            else
                PutInFront(FabricCountLines(tag.Mid(14)));
        } else {
            m_itemText = "<" + tag + ">";
            m_penPosition.x += GetItemTextWidth();
        }
    } else {
        const size_t end = m_work.find_first_of("\r\n<", m_workStart);
        const size_t stop = end == std::string::npos ? m_work.size() : end;
        m_itemText = CString(m_work.substr(m_workStart, stop - m_workStart));
        m_workStart = stop;
        m_penPosition.x += GetItemTextWidth();
    }
    // Puts the pen back and marks the line, so that its line break adds no height if nothing else
    // stands on it.
    if (leftOut) {
        m_itemText.Empty();
        m_itemKind = KEY_ITEM_TEXT;
        m_penPosition = before;
        m_lineSuppressed = TRUE;
    }
    if (m_itemKind != KEY_ITEM_TEXT || !m_itemText.IsEmpty())
        m_lineEmpty = FALSE;
    return TRUE;
}

// Gives text with tags for NextItem to read. m_lineTable must be set, which NextItem checks before
// it calls this.
CString CKeyBuilder::NeedlepointKeyText() const
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return CString();
    // The names of the stitches placed, in placing order, and the colours
    // each uses; with one chart only colours numbered in it count.
    std::vector<CString> names;
    std::vector<std::vector<bool>> colours;
    for (int i = 0; i < document->GetSpecialtyStitchCount(); i++) {
        const CPlacedStitch* stitch = document->GetSpecialtyStitch(i);
        if (!stitch)
            continue;
        const int colour = stitch->GetColour();
        if (!m_chartName.IsEmpty()) {
            CString number;
            if (GetPaletteColourThreadNumber(&number, colour, m_chartName)->IsEmpty())
                continue;
        }
        const CString name = stitch->GetName();
        size_t k = 0;
        while (k < names.size() && names[k] != name)
            k++;
        if (k == names.size()) {
            // The two vectors grow together, so index k means the same stitch in both. The flags
            // are indexed by colour, 0 to 255.
            names.push_back(name);
            colours.emplace_back(256, false);
        }
        if (colour >= 0 && colour < 256)
            colours[k][colour] = true;
    }
    CString text;
    for (size_t k = 0; k < names.size(); k++) {
        if (k > 0)
            text += "\r\n";
        text += names[k] + "\r\n<thread title:" + names[k] + ">";
        CString previous;
        for (int row = 0; row < m_rowTable->GetRowCount(); row++) {
            const int colour = m_lineTable->GetRowColour(row);
            if (colour < 0 || colour > 255 || !colours[k][colour])
                continue;
            const CString heading = GetRowHeading(row);
            // Compared with the last row listed for this stitch; rows of colours it does not use
            // were skipped above and do not bring up their headings.
            if (heading != previous) {
                if (!heading.IsEmpty())
                    text += heading + "\r\n";
                previous = heading;
            }
            CString tag;
            tag.Format("<needlepoint colour %d>", row);
            text += tag + RowCells(row) + "\r\n";
        }
    }
    return text;
}

// Wraps the notes between the position of the item and the right edge less the reserved width.
// Each new line starts with a move tag back to that position, because a line break sets the pen to
// 0.
CString CKeyBuilder::NotesText() const
{
    std::string notes = TrimmedNotes().str();
    const std::string indent = MoveTag(m_itemPosition.x).str();
    const int widthLeft = PrintableWidth() - m_itemPosition.x - m_reservedWidth;
    size_t start = 0;
    for (size_t i = 0; i < notes.size(); i++) {
        const char c = notes[i];
        if (c == '\n') {
            notes.insert(i + 1, indent);
            i += indent.size();
            start = i + 1;
            continue;
        }
        if (c == '\r') {
            start = i;
            continue;
        }
        if (i + 1 == notes.size())
            continue;
        // Measured with a hyphen added, so there is room for one if the word has to be split.
        const CString piece(notes.substr(start, i - start + 1) + "-");
        if (TextWidth(piece) <= widthLeft)
            continue;
        const size_t remembered = i;
        // Goes back to the last white space and then past it, so the break falls before the next
        // word. In "needlework thread", an overflow at 14 goes back to 10 and breaks at 11.
        while (i > start + 1 && !IsWhiteSpace(notes[i]))
            i--;
        while (i < notes.size() && IsWhiteSpace(notes[i]))
            i++;
        std::string breakText = "\r\n" + indent;
        if (i < start + 2) {
            // No break point on the line: the word is split.
            i = remembered;
            breakText = "-" + breakText;
        }
        notes.insert(i, breakText);
        i += breakText.size();
        // The next character measured is start + 1, so each further line keeps at least one
        // character and the loop ends however narrow the width is.
        start = i;
    }
    return CString(notes);
}

CString CKeyBuilder::FabricCountLines(const CString& label) const
{
    const CPrintOptions* options = GetActivePrintSettings();
    if (!options)
        return CString();
    int left = 0, top = 0, right = 0, bottom = 0;
    GetActiveDesignUsedArea(&left, &top, &right, &bottom);
    const double width = right - left, height = bottom - top;
    CString text;
    // -1 means that no count is shown yet. The label is added with the first one, so without any
    // the result is empty and no label stands alone.
    int indentWidth = -1;
    const int counts = std::min(options->CountFabricCounts(), 6);
    for (int index = 0; index < counts; index++) {
        if (!GetPrintInfoItem(4 + index, TRUE))
            continue;
        const double count = options->GetFabricCountAcrossAt(index);
        if (count <= 0.0)
            continue;
        if (indentWidth < 0) {
            text = label;
            const int lastBreak = std::max(label.ReverseFind('\r'), label.ReverseFind('\n'));
            // Later lines are indented by the last line of the label, since that is the line the
            // first size stands on.
            indentWidth = TextWidth(lastBreak >= 0 ? label.Mid(lastBreak + 1) : label);
        } else {
            text += "\r\n" + MoveTag(indentWidth);
        }
        // Heights by the count down, as the rulers and the design report
        // measure them.
        const double down = options->GetFabricCountDownAt(index);
        CString size;
        if (GetMetric()) {
            // Stitches divided by stitches per inch give inches: 140 stitches at a count of 14 are
            // 10 inches, or 25.4 cm.
            size.Format("%5.1f x %5.1f cm ", width * 2.54 / count, height * 2.54 / down);
        } else {
            char field[] = "    /  x     /  inches ";
            FormatInchFraction(field, width / count);
            // The second size starts at offset 9, right after the "x " of the pattern, so the two
            // fractions do not overlap.
            FormatInchFraction(field + 9, height / down);
            size = field;
        }
        text += size + FormatFabricCountOutput(count);
    }
    return text;
}
