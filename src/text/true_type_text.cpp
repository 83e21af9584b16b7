#include "text/true_type_text.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/geometry.h"
#include "foundation/settings_file.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/wnd.h"
#include "printsettings/print_options.h"
#include "text/settings_font.h"
#include "text/stitched_text.h"
#include "text/text_effect.h"
#include "tools/floating_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr DWORD kTrueTypeDialogFlags = 0x40143;
// The flags of a font dialog record that would make the dialog call code
// or load a template named by the record.
constexpr DWORD kTrueTypeUnsafeDialogFlags = CF_ENABLEHOOK | CF_ENABLETEMPLATE | 0x20 /* template handle */;

// A stored font is used only through its height and width (the first
// fitting try measures its "I" with them; the text is drawn at the fitted
// height and the face's own width), weight, italic flag and face. The font
// dialog makes heights of up to its largest size (999 points) at the
// screen's resolution and no width; a height or width beyond what a line
// of the largest design could be drawn with comes from a damaged or
// hostile file and would make the first fitting try draw a letter of
// millions of pixels: it is brought back to that.
void BoundTrueTypeFont(LOGFONT* font)
{
    font->lfHeight = std::clamp<LONG>(font->lfHeight, -CHART_MAX_SIDE, CHART_MAX_SIDE);
    font->lfWidth = std::clamp<LONG>(font->lfWidth, -CHART_MAX_SIDE, CHART_MAX_SIDE);
    font->lfFaceName[LF_FACESIZE - 1] = 0;
}

int BoundTrueTypeTenths(int tenths)
{
    return std::clamp(tenths, TRUETYPE_LEAST_TENTHS, TRUETYPE_MOST_TENTHS);
}

void ReadTrueTypeSettingsFont(LOGFONT* font, int* tenths)
{
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    ReadSettingsFontForDC(&screen, font, "TrueTypeText");
    BoundTrueTypeFont(font);
    *tenths = BoundTrueTypeTenths(GetSettingInt("TrueTypeText", "PointSize", 100));
}

// The ink of a one-bit bitmap, read in one piece rather than pixel by
// pixel: a pixel is ink when it is dark (the drawing there is black or
// white only, and a white pixel's bit is set).
class CTrueTypeInk {
public:
    CTrueTypeInk(HBITMAP bitmap, int width, int height)
        : m_width(width), m_height(height), m_stride(((size_t)width + 15) / 16 * 2), m_bits(m_stride * (size_t)height)
    {
        // Unread, the bitmap holds no ink.
        if (m_bits.empty() || GetBitmapBits(bitmap, (LONG)m_bits.size(), m_bits.data()) != (LONG)m_bits.size())
            std::fill(m_bits.begin(), m_bits.end(), 0xFF);
    }
    // Row y's bits (y inside the bitmap), for Ink.
    const BYTE* Row(int y) const { return m_bits.data() + (size_t)y * m_stride; }
    // 1 when pixel x (inside the bitmap) of the row is ink, else 0.
    static int Ink(const BYTE* row, int x) { return (~row[x >> 3] >> (7 - (x & 7))) & 1; }
    bool InRow(int y) const
    {
        // Whole bytes first, then the pixels of the last one.
        const BYTE* row = Row(y);
        const int whole = m_width / 8;
        for (int i = 0; i < whole; i++)
            if (row[i] != 0xFF)
                return true;
        for (int x = whole * 8; x < m_width; x++)
            if (Ink(row, x))
                return true;
        return false;
    }
    // A byte per 8 columns with a set bit for each column that holds ink
    // in some row (padding bits beyond the width included: look only at
    // columns inside).
    std::vector<BYTE> InkColumns() const
    {
        std::vector<BYTE> columns(m_stride, 0);
        for (int y = 0; y < m_height; y++) {
            const BYTE* row = Row(y);
            for (size_t i = 0; i < m_stride; i++)
                columns[i] |= (BYTE)~row[i];
        }
        return columns;
    }

private:
    int m_width;
    int m_height;
    size_t m_stride;
    std::vector<BYTE> m_bits;
};

// The black-box height of "I" in the font as it is drawn: the rows of its
// bitmap that hold ink, so that the fitted text is as tall as it is
// stitched (an outline's bounds round up where the drawing does not).
int TrueTypeBlackBoxHeightOfI(HDC dc, LOGFONT font)
{
    HFONT made = CreateFontIndirect(&font);
    HGDIOBJ oldFont = SelectObject(dc, made);
    SIZE extent{};
    GetTextExtentPoint32(dc, "I", 1, &extent);
    const int width = std::max<int>(extent.cx, 1) + 2, height = std::max<int>(extent.cy, 1) + 1;
    HBITMAP bitmap = CreateBitmap(width, height, 1, 1, nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    TextOut(dc, 1, 0, "I", 1);
    const CTrueTypeInk ink(bitmap, width, height);
    int top = -1, bottom = -1;
    for (int y = 0; y < height; y++)
        if (ink.InRow(y)) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(bitmap);
    DeleteObject(made);
    return top < 0 ? 0 : bottom - top + 1;
}

// 32-bit little-endian fields of the stored font dialog record.
void PutTrueTypeRecordInt(BYTE* at, std::uint32_t value)
{
    for (int i = 0; i < 4; i++)
        at[i] = (BYTE)(value >> (8 * i));
}

std::uint32_t GetTrueTypeRecordInt(const BYTE* at)
{
    return (std::uint32_t)at[0] | (std::uint32_t)at[1] << 8 | (std::uint32_t)at[2] << 16 | (std::uint32_t)at[3] << 24;
}

// The cells and records of source's rectangle (left, top; width x height)
// written into target from (x, y), as SetCellAt and SetStitchCellAt write
// each, but a row at a time, its records made together: a large text is
// millions of cells, and each cell written alone does the design's
// bookkeeping for itself. The target is a fresh design, so the empty cells
// and records left out are empty there already.
void CopyTextCells(CDesign& source, int left, int top, int width, int height, CDesign* target, int x, int y)
{
    std::vector<CCell> row((size_t)std::max(width, 0));
    std::vector<CStitchCell> records(row.size());
    for (int j = 0; j < height; j++) {
        for (int i = 0; i < width;) {
            int run = 0;
            const CCell* cells = source.GetCellRun(left + i, top + j, &run);
            if (!cells || run < 1) {
                row[(size_t)i] = *source.GetCellAt(left + i, top + j);
                i++;
                continue;
            }
            run = std::min(run, width - i);
            std::copy(cells, cells + run, row.begin() + i);
            i += run;
        }
        target->WriteCellRows(x, y + j, row.data(), 0, width, 1);
        // The row's records, written together where it has any.
        bool any = false;
        for (int i = 0; i < width;) {
            const int free = source.GetStitchCellFreeRun(left + i, top + j);
            if (free > 0) {
                std::fill(records.begin() + i, records.begin() + std::min(width, i + free), CStitchCell());
                i += free;
                continue;
            }
            const CStitchCell* record = source.GetStitchCellAt(left + i, top + j);
            records[(size_t)i] = record ? *record : CStitchCell();
            any = any || record;
            i++;
        }
        if (any)
            target->SetStitchCellRun(x, y + j, records.data(), width);
    }
}

} // namespace

CTrueTypeTextSettings& GetCurrentTrueTypeText()
{
    static CTrueTypeTextSettings current;
    return current;
}

CTrueTypeTextSettings::CTrueTypeTextSettings()
{
    int tenths = 100;
    ReadTrueTypeSettingsFont(&m_font, &tenths);
    m_fontDialog.lStructSize = TRUETYPE_FONT_DIALOG_BYTES;
    m_fontDialog.iPointSize = tenths;
    m_fontDialog.Flags = kTrueTypeDialogFlags;
    m_fontDialog.nFontType = 0xE000;
}

BOOL CTrueTypeTextSettings::ChooseFont(HWND owner)
{
    int tenths = 100;
    ReadTrueTypeSettingsFont(&m_font, &tenths);
    m_fontDialog.iPointSize = tenths;
    CHOOSEFONT record = m_fontDialog;
    record.lStructSize = sizeof record;
    record.hwndOwner = owner;
    record.hDC = nullptr;
    record.lpLogFont = &m_font;
    // The record may have come from a file: it is asked as data only.
    record.Flags &= ~kTrueTypeUnsafeDialogFlags;
    record.lpfnHook = nullptr;
    record.lpTemplateName = nullptr;
    record.hInstance = nullptr;
    record.lpszStyle = nullptr;
    record.lCustData = 0;
    if (!::ChooseFont(&record))
        return FALSE;
    m_fontDialog.iPointSize = record.iPointSize;
    m_fontDialog.rgbColors = record.rgbColors;
    m_fontDialog.nFontType = record.nFontType;
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    WriteSettingsFontForDC(&screen, m_font, "TrueTypeText");
    WriteSettingInt("TrueTypeText", "PointSize", record.iPointSize);
    return TRUE;
}

// The size grows no further than the dialog's largest: a resize made it
// grow by a point per rendering for as long as the text stayed smaller
// than the frame, which a size read from a file far below 0 made last
// for most of an hour.
BOOL CTrueTypeTextSettings::IncreasePointSize()
{
    if (m_fontDialog.iPointSize > TRUETYPE_MOST_TENTHS - 10)
        return FALSE;
    m_fontDialog.iPointSize += 10;
    return TRUE;
}

void CTrueTypeTextSettings::SetText(const CString& text)
{
    m_text = text.GetLength() > TRUETYPE_MOST_CHARACTERS ? text.Left(TRUETYPE_MOST_CHARACTERS) : text;
}

BOOL CTrueTypeTextSettings::LineHeightFits(int pixels)
{
    const long long side = 2LL * pixels + 2;
    return pixels >= 1 && side <= CHART_MAX_SIDE && side * (pixels + 1) <= CHART_MAX_CELLS;
}

BOOL CTrueTypeTextSettings::DecreasePointSize()
{
    if (m_fontDialog.iPointSize < 20)
        return FALSE;
    m_fontDialog.iPointSize -= 10;
    return TRUE;
}

CString CTrueTypeTextSettings::GetDescription() const
{
    // The font as chosen: its face name, and "bold" for any weight but the
    // regular 400; a weight left to the font (0) is regular.
    CString text;
    text.Format("%s %dpt", CString(m_font.lfFaceName, (int)strnlen(m_font.lfFaceName, LF_FACESIZE)).GetString(),
                GetPointSize());
    if (m_font.lfWeight != FW_NORMAL && m_font.lfWeight != FW_DONTCARE)
        text += ";bold";
    if (m_font.lfItalic)
        text += ";italic";
    if (m_font.lfUnderline)
        text += ";underline";
    if (m_font.lfStrikeOut)
        text += ";strikeout";
    return text;
}

LONG CTrueTypeTextSettings::FitFontHeight(int pixels) const
{
    // Resizing an object renders it at a few sizes on every mouse move:
    // each font and size is fitted once. The stored width is part of the
    // key though the text is drawn without one: the first try measures the
    // "I" at that width, and where the fitting lands can depend on it.
    static std::map<std::tuple<std::string, LONG, LONG, LONG, BYTE, int>, LONG> fitted;
    const auto key = std::make_tuple(std::string(m_font.lfFaceName, strnlen(m_font.lfFaceName, LF_FACESIZE)),
                                     m_font.lfHeight, m_font.lfWidth, m_font.lfWeight, m_font.lfItalic, pixels);
    if (auto found = fitted.find(key); found != fitted.end())
        return found->second;
    if (fitted.size() > 4096)
        fitted.clear();
    HDC dc = CreateCompatibleDC(nullptr);
    // The "I" is measured in the font the text is drawn with: its height,
    // weight, italic flag and face, and nothing else, but for the stored
    // width in the first try (the tries after it are at the face's own
    // width, as the text is drawn; the font dialog sets none). Measured with
    // the stored font whole, a turn (escapement) or an underline or
    // strike-out changed the ink the fitting sees, so that it never settled
    // (seconds for a file's font turned by a few degrees) or settled on a
    // size the text is not drawn at; and the fitted height, kept for the
    // face and size alone, then drew every later text of that face wrong.
    LOGFONT copy{};
    copy.lfHeight = m_font.lfHeight;
    copy.lfWidth = m_font.lfWidth;
    copy.lfWeight = m_font.lfWeight;
    copy.lfItalic = m_font.lfItalic;
    std::memcpy(copy.lfFaceName, m_font.lfFaceName, sizeof copy.lfFaceName);
    copy.lfFaceName[LF_FACESIZE - 1] = 0;
    // No font whose "I" is as tall as the line needs more than three times
    // its height; a try beyond that (a stored height far off, a face with
    // no ink in its "I") would draw a letter the size of a house.
    const LONG mostHeight = 3L * pixels + 16;
    for (int tries = 0; tries < 100; tries++) {
        if (std::labs(copy.lfHeight) > mostHeight)
            copy.lfHeight = copy.lfHeight < 0 ? -mostHeight : mostHeight;
        copy.lfWidth = std::clamp<LONG>(copy.lfWidth, -mostHeight, mostHeight);
        const int h = TrueTypeBlackBoxHeightOfI(dc, copy);
        copy.lfWidth = 0;
        if (h == pixels)
            break;
        LONG step = 1;
        if (std::abs(pixels - h) > 5 && h != 0)
            step = std::labs((LONG)((long long)(pixels - h) * copy.lfHeight / h));
        const LONG magnitude = std::labs(copy.lfHeight) + (pixels > h ? step : -step);
        copy.lfHeight = copy.lfHeight < 0 ? -magnitude : magnitude;
    }
    DeleteDC(dc);
    fitted[key] = copy.lfHeight;
    return copy.lfHeight;
}

namespace {

// A line drawn in black on white, and the columns of its bitmap that its
// cells take: left to right, textHeight rows from the top.
struct CTrueTypeLineDrawing {
    std::optional<CTrueTypeInk> ink;
    int bitmapWidth = 0;
    int textHeight = 0;
    int left = 0;
    int right = 0;
};

// Draws the line as the settings draw it; false when it is drawn as
// nothing (one empty cell).
bool DrawTrueTypeLine(const CTrueTypeTextSettings& settings, const CString& line, BOOL textArt, BOOL petitPoint,
                      CTrueTypeLineDrawing* drawn)
{
    int H = std::max(settings.GetPointSize(), 1);
    if (textArt && settings.GetEnlargeForTextArt())
        H = std::max(4 * H, 72);
    if (petitPoint)
        H *= 2;
    // A line whose blank margins alone would not fit a bitmap of the
    // largest design's size is drawn as nothing.
    if (!CTrueTypeTextSettings::LineHeightFits(H))
        return false;
    // The fitted height at the face's own width (no width given), the
    // font's weight, italic flag and face.
    const LOGFONT& font = settings.GetFont();
    LOGFONT drawing{};
    drawing.lfHeight = settings.FitFontHeight(H);
    drawing.lfWeight = font.lfWeight;
    drawing.lfItalic = font.lfItalic;
    std::memcpy(drawing.lfFaceName, font.lfFaceName, sizeof drawing.lfFaceName);
    drawing.lfFaceName[LF_FACESIZE - 1] = 0;

    HDC dc = CreateCompatibleDC(nullptr);
    HFONT made = CreateFontIndirect(&drawing);
    HGDIOBJ oldFont = SelectObject(dc, made);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    SIZE extent{};
    GetTextExtentPoint32(dc, line, line.GetLength(), &extent);
    if (extent.cy < 1)
        GetTextExtentPoint32(dc, "I", 1, &extent);
    // The bitmap is no larger than the largest design (CHART_MAX_SIDE
    // across and down, CHART_MAX_CELLS in all): a line longer than that is
    // drawn as far as it fits, and what lies beyond is cut off. A text of
    // many thousand characters took a bitmap of hundreds of megabytes and
    // seconds to read.
    const int textHeight = std::clamp<int>(extent.cy, 1, CHART_MAX_SIDE - 1);
    const int bitmapHeight = textHeight + 1;
    const int widthThatFits = std::min<int>(CHART_MAX_SIDE, CHART_MAX_CELLS / bitmapHeight);
    const int textWidth = std::min<int>(std::max<int>(extent.cx, 1), widthThatFits - 2 * H - 1);
    if (textWidth < 1) {
        SelectObject(dc, oldFont);
        DeleteObject(made);
        DeleteDC(dc);
        return false;
    }
    const int bitmapWidth = textWidth + 2 * H + 1;
    HBITMAP bitmap = CreateBitmap(bitmapWidth, bitmapHeight, 1, 1, nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, bitmapWidth, bitmapHeight, WHITENESS);
    TextOut(dc, H, 0, line, line.GetLength());
    drawn->ink.emplace(bitmap, bitmapWidth, bitmapHeight);
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(bitmap);
    DeleteObject(made);
    DeleteDC(dc);

    // The margins' columns are read from the ink of every column, gathered
    // a byte of columns at a time.
    const std::vector<BYTE> inkColumns = drawn->ink->InkColumns();
    auto columnHasInk = [&](int x) { return (inkColumns[(size_t)(x >> 3)] & (0x80 >> (x & 7))) != 0; };
    int left = H;
    for (int x = 0; x < H; x++)
        if (columnHasInk(x)) {
            left = x;
            break;
        }
    int right = H + textWidth;
    for (int x = bitmapWidth - 1; x >= bitmapWidth - H; x--)
        if (columnHasInk(x)) {
            right = x;
            break;
        }
    drawn->bitmapWidth = bitmapWidth;
    drawn->textHeight = textHeight;
    drawn->left = left;
    drawn->right = right;
    return true;
}

// The size of the line's chart: a cell a pixel, or in petit point a cell
// for 2 x 2 pixels (rounding up).
int TrueTypeLineCellsAcross(const CTrueTypeLineDrawing& drawn, BOOL petitPoint)
{
    return petitPoint ? (drawn.right - drawn.left + 2) / 2 : drawn.right - drawn.left + 1;
}

int TrueTypeLineCellsDown(const CTrueTypeLineDrawing& drawn, BOOL petitPoint)
{
    return petitPoint ? (drawn.textHeight + 1) / 2 : drawn.textHeight;
}

// Writes the line's cells from (x0, y0), width x height of them, into the
// chart from (toX, toY); the chart's cells there are empty.
void WriteTrueTypeLineCells(const CTrueTypeLineDrawing& drawn, CDesign* chart, int x0, int y0, int width, int height,
                            BOOL petitPoint, int colour, int toX, int toY)
{
    const CTrueTypeInk& ink = *drawn.ink;
    if (petitPoint) {
        // A row of records at a time, made together. Rows 2j and 2j + 1 lie
        // inside the bitmap (its height is one more than the text's);
        // column left + 2i + 1 may lie one beyond it.
        std::vector<CStitchCell> records((size_t)width);
        for (int j = 0; j < height; j++) {
            const BYTE* top = ink.Row(2 * (y0 + j));
            const BYTE* bottom = ink.Row(2 * (y0 + j) + 1);
            for (int i = 0; i < width; i++) {
                const int x = drawn.left + 2 * (x0 + i);
                const bool inside = x + 1 < drawn.bitmapWidth;
                const bool tl = CTrueTypeInk::Ink(top, x), bl = CTrueTypeInk::Ink(bottom, x);
                const bool tr = inside && CTrueTypeInk::Ink(top, x + 1), br = inside && CTrueTypeInk::Ink(bottom, x + 1);
                CStitchCell& record = records[(size_t)i];
                record = CStitchCell();
                if (!tl && !bl && !tr && !br)
                    continue;
                if (tl)
                    record.SetPart(CStitchCell::PART_TL, CCell(colour));
                if (tr)
                    record.SetPart(CStitchCell::PART_TR, CCell(colour));
                if (bl)
                    record.SetPart(CStitchCell::PART_BL, CCell(colour));
                if (br)
                    record.SetPart(CStitchCell::PART_BR, CCell(colour));
            }
            chart->SetStitchCellRun(toX, toY + j, records.data(), width);
        }
        return;
    }
    // Row by row: a text at the largest size is millions of cells. Columns
    // left to right (every one inside the bitmap): a full stitch of the
    // colour where there is ink, an empty cell (no colour) where there is
    // none.
    std::vector<CCell> row((size_t)width);
    for (int j = 0; j < height; j++) {
        const BYTE* bits = ink.Row(y0 + j);
        for (int i = 0; i < width; i++)
            row[(size_t)i] = CCell(CTrueTypeInk::Ink(bits, drawn.left + x0 + i) * colour);
        chart->WriteCellRows(toX, toY + j, row.data(), 0, width, 1);
    }
}

// The first and last ink columns of a row between from and to (inside the
// bitmap), whole bytes without ink passed over at once; false when none.
bool TrueTypeInkSpan(const BYTE* row, int from, int to, int* first, int* last)
{
    int x = from;
    while (x <= to && !CTrueTypeInk::Ink(row, x))
        x = (x & 7) == 0 && x + 7 <= to && row[x >> 3] == 0xFF ? x + 8 : x + 1;
    if (x > to)
        return false;
    *first = x;
    x = to;
    while (!CTrueTypeInk::Ink(row, x))
        x = (x & 7) == 7 && x - 7 >= from && row[x >> 3] == 0xFF ? x - 8 : x - 1;
    *last = x;
    return true;
}

// The cells of the line's chart that would be stitched: the box that the
// whole text's crop keeps of a line drawn alone. False when none is.
bool TrueTypeLineStitchedBox(const CTrueTypeLineDrawing& drawn, BOOL petitPoint, int* x0, int* y0, int* x1, int* y1)
{
    const int across = TrueTypeLineCellsAcross(drawn, petitPoint), down = TrueTypeLineCellsDown(drawn, petitPoint);
    const int scale = petitPoint ? 2 : 1;
    const int lastColumn = std::min(drawn.left + scale * across - 1, drawn.bitmapWidth - 1);
    *x0 = across;
    *y0 = down;
    *x1 = *y1 = -1;
    for (int y = 0; y < scale * down; y++) {
        int first = 0, last = 0;
        if (!TrueTypeInkSpan(drawn.ink->Row(y), drawn.left, lastColumn, &first, &last))
            continue;
        *x0 = std::min(*x0, (first - drawn.left) / scale);
        *x1 = std::max(*x1, (last - drawn.left) / scale);
        *y0 = std::min(*y0, y / scale);
        *y1 = std::max(*y1, y / scale);
    }
    return *x1 >= 0;
}

// Smooths the box (x0, y0 to x1, y1) of a line written into a chart that
// holds the lines above it as the line's own chart smooths it: the row
// above the box, which may be the last of the line before, is read as
// empty meanwhile. No other cell that smoothing reads outside the box holds
// a stitch: the rows of the box are the line's own, and the lines below it
// are not written yet.
void SmoothTrueTypeLineBox(CDesign* chart, int x0, int y0, int x1, int y1)
{
    std::vector<CCell> above;
    if (y0 > 0)
        for (int x = x0; x <= x1; x++)
            above.push_back(*chart->GetCellAt(x, y0 - 1));
    const bool hide = std::any_of(above.begin(), above.end(), [](const CCell& cell) { return cell.IsNotAll(0); });
    if (hide)
        for (int x = x0; x <= x1; x++)
            chart->SetCellAt(x, y0 - 1, CCell());
    chart->SmoothEdges(x0, y0, x1, y1, FALSE);
    if (hide)
        chart->WriteCellRows(x0, y0 - 1, above.data(), 0, x1 - x0 + 1, 1);
}

} // namespace

void CTrueTypeTextSettings::RenderLine(CTextEffect* effect, CDesign* chart, const CString& line, BOOL textArt,
                                       BOOL petitPoint) const
{
    CTrueTypeLineDrawing drawn;
    if (!DrawTrueTypeLine(*this, line, textArt, petitPoint, &drawn)) {
        chart->AllocateGrid(1, 1);
        if (effect)
            effect->ApplyPerLine(chart);
        return;
    }
    const int w = TrueTypeLineCellsAcross(drawn, petitPoint), h = TrueTypeLineCellsDown(drawn, petitPoint);
    chart->AllocateGrid(w, h);
    WriteTrueTypeLineCells(drawn, chart, 0, 0, w, h, petitPoint, GetCurrentThreadColour(), 0, 0);
    if (!petitPoint) {
        if (m_smooth)
            chart->SmoothEdges(0, 0, w - 1, h - 1, FALSE);
        if (m_outline)
            chart->TraceOutlines();
    }
    if (effect)
        effect->ApplyPerLine(chart);
}

CDesign* CTrueTypeTextSettings::BuildDesign(CTextEffect* effect, BOOL textArt, BOOL petitPoint) const
{
    const std::vector<CString> lines = SplitStitchedTextLines(m_text);
    auto withColours = [] {
        auto* design = new CDesign;
        if (CDesign* active = GetActiveDesign())
            design->CopyColoursFrom(*active);
        return design;
    };
    std::unique_ptr<CDesign> result(withColours());
    // Without an outline or an effect of each line, each line is drawn once
    // and its stitches written straight into the box that the crop below
    // keeps of the lines stacked: a line at the largest size is millions of
    // cells, and each written three times (its own chart, the stack, the
    // crop), with the design's bookkeeping each time, took seconds. The
    // lines are placed as below: one under the other, each as wide and tall
    // as its own chart (one cell when it is drawn as nothing), justified
    // within the widest, the first that would make the stack larger than
    // the largest design left out with all after it. Smoothing fills only
    // empty cells that have stitches beside them, none outside a line's
    // box, and each line is smoothed seeing only its own stitches, as in
    // its own chart.
    const int colour = GetCurrentThreadColour();
    const bool lineEffect = effect && effect->GetEffect() != 0 && effect->GetIndividualLines();
    if (!lineEffect && (petitPoint || !m_outline) && colour != 0) {
        struct Placed {
            CTrueTypeLineDrawing drawn;
            int width = 1, height = 1;
            int left = 0, top = 0;
            // The box of its stitches in its own chart; x1 < 0 when none.
            int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        };
        std::vector<Placed> placed;
        int widest = 1, total = 0;
        for (const CString& line : lines) {
            Placed drawing;
            if (DrawTrueTypeLine(*this, line, textArt, petitPoint, &drawing.drawn)) {
                drawing.width = TrueTypeLineCellsAcross(drawing.drawn, petitPoint);
                drawing.height = TrueTypeLineCellsDown(drawing.drawn, petitPoint);
                if (!TrueTypeLineStitchedBox(drawing.drawn, petitPoint, &drawing.x0, &drawing.y0, &drawing.x1,
                                             &drawing.y1))
                    drawing.drawn.ink.reset();
            }
            const int wider = std::max(widest, drawing.width), taller = total + drawing.height;
            if (taller > CHART_MAX_SIDE || (long long)wider * taller > CHART_MAX_CELLS)
                break;
            widest = wider;
            drawing.top = total;
            total = taller;
            placed.push_back(std::move(drawing));
        }
        int x0 = widest, y0 = total, x1 = -1, y1 = -1;
        for (Placed& line : placed) {
            const int spare = widest - line.width;
            line.left = m_justification == 1 ? spare : m_justification == 2 ? spare / 2 : 0;
            if (line.x1 < 0)
                continue;
            x0 = std::min(x0, line.left + line.x0);
            y0 = std::min(y0, line.top + line.y0);
            x1 = std::max(x1, line.left + line.x1);
            y1 = std::max(y1, line.top + line.y1);
        }
        result->AllocateGrid(x1 < 0 ? 1 : x1 - x0 + 1, x1 < 0 ? 1 : y1 - y0 + 1);
        for (Placed& line : placed) {
            if (line.x1 < 0)
                continue;
            const int toX = line.left + line.x0 - x0, toY = line.top + line.y0 - y0;
            const int width = line.x1 - line.x0 + 1, height = line.y1 - line.y0 + 1;
            WriteTrueTypeLineCells(line.drawn, result.get(), line.x0, line.y0, width, height, petitPoint, colour, toX,
                                   toY);
            line.drawn.ink.reset();
            if (!petitPoint && m_smooth)
                SmoothTrueTypeLineBox(result.get(), toX, toY, toX + width - 1, toY + height - 1);
        }
        if (effect)
            effect->ApplyFullText(result.get());
        return result.release();
    }
    if (lines.size() == 1) {
        RenderLine(effect, result.get(), lines[0], textArt, petitPoint);
    } else {
        // Outlined, or with an effect of each line: the lines that fit the
        // largest design, one under the other; those after them are left
        // out. Each line is drawn to be measured and kept for placing,
        // unless an effect applies to each line (that is applied again as
        // the line is drawn again): a line at the largest size is millions
        // of cells.
        int widest = 1, total = 0;
        size_t fitting = 0;
        std::vector<std::unique_ptr<CDesign>> drawnLines;
        for (const CString& line : lines) {
            auto scratch = std::make_unique<CDesign>();
            RenderLine(effect, scratch.get(), line, textArt, petitPoint);
            const int wider = std::max(widest, scratch->GetWidth()), taller = total + scratch->GetHeight();
            if (taller > CHART_MAX_SIDE || (long long)wider * taller > CHART_MAX_CELLS)
                break;
            widest = wider;
            total = taller;
            ++fitting;
            if (!lineEffect)
                drawnLines.push_back(std::move(scratch));
        }
        result->AllocateGrid(widest, std::max(total, 1));
        int y = 0;
        for (size_t i = 0; i < fitting; ++i) {
            const CString& line = lines[i];
            std::unique_ptr<CDesign> kept = i < drawnLines.size() ? std::move(drawnLines[i]) : nullptr;
            if (!kept) {
                kept = std::make_unique<CDesign>();
                RenderLine(effect, kept.get(), line, textArt, petitPoint);
            }
            CDesign& scratch = *kept;
            const int spare = widest - scratch.GetWidth();
            const int offset = m_justification == 1 ? spare : m_justification == 2 ? spare / 2 : 0;
            CopyTextCells(scratch, 0, 0, scratch.GetWidth(), scratch.GetHeight(), result.get(), offset, y);
            CLineSegment segment;
            for (int k = 0; k < scratch.GetLineCount(); k++) {
                scratch.GetLine(&segment, k);
                segment.Offset(offset, y);
                result->AddLine(segment);
            }
            y += scratch.GetHeight();
        }
    }
    // Crop to the cells that hold a top-left quarter or a record.
    int x0 = result->GetWidth(), y0 = result->GetHeight(), x1 = -1, y1 = -1;
    for (int j = 0; j < result->GetHeight(); j++)
        for (int i = 0; i < result->GetWidth();) {
            // Cells with no record to look at are read along the row.
            int run = 0;
            const CCell* cells = result->GetCellRun(i, j, &run);
            const int plain = cells ? std::min(run, result->GetStitchCellFreeRun(i, j)) : 0;
            for (int k = 0; k < plain; k++)
                if (cells[k].GetTopLeft()) {
                    x0 = std::min(x0, i + k);
                    y0 = std::min(y0, j);
                    x1 = std::max(x1, i + k);
                    y1 = std::max(y1, j);
                }
            if (plain > 0) {
                i += plain;
                continue;
            }
            if (result->GetCellAt(i, j)->GetTopLeft() || result->GetStitchCellAt(i, j)) {
                x0 = std::min(x0, i);
                y0 = std::min(y0, j);
                x1 = std::max(x1, i);
                y1 = std::max(y1, j);
            }
            i++;
        }
    if (x1 < 0) {
        result->AllocateGrid(1, 1);
    } else {
        std::unique_ptr<CDesign> cropped(withColours());
        cropped->AllocateGrid(x1 - x0 + 1, y1 - y0 + 1);
        CopyTextCells(*result, x0, y0, x1 - x0 + 1, y1 - y0 + 1, cropped.get(), 0, 0);
        CLineSegment segment;
        for (int k = 0; k < result->GetLineCount(); k++) {
            result->GetLine(&segment, k);
            segment.Offset(-x0, -y0);
            cropped->AddLine(segment);
        }
        result = std::move(cropped);
    }
    if (m_outline && !m_includeCrossStitch && !petitPoint)
        for (int j = 0; j < result->GetHeight(); j++)
            for (int i = 0; i < result->GetWidth(); i++)
                result->SetCellAt(i, j, CCell());
    if (effect)
        effect->ApplyFullText(result.get());
    return result.release();
}

void CTrueTypeTextSettings::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, TRUETYPE_TAG_OPTIONS);
        WriteInt(stream, m_justification);
        WriteString(stream, m_text);
        WriteInt(stream, m_enlargeForTextArt);
        WriteInt(stream, m_smooth);
        WriteInt(stream, m_outline);
        WriteInt(stream, m_includeCrossStitch);
    }
    {
        CChunkWriter chunk(stream, TRUETYPE_TAG_FONT);
        WriteInt(stream, (int)sizeof m_font);
        WriteBytes(stream, &m_font, (int)sizeof m_font);
    }
    {
        // The 32-bit record; handles and pointers mean nothing in a file
        // and are written as zero.
        BYTE record[TRUETYPE_FONT_DIALOG_BYTES] = {};
        PutTrueTypeRecordInt(record + 0, TRUETYPE_FONT_DIALOG_BYTES);
        PutTrueTypeRecordInt(record + 16, (std::uint32_t)m_fontDialog.iPointSize);
        PutTrueTypeRecordInt(record + 20, m_fontDialog.Flags);
        PutTrueTypeRecordInt(record + 24, m_fontDialog.rgbColors);
        record[48] = (BYTE)(m_fontDialog.nFontType & 0xFF);
        record[49] = (BYTE)(m_fontDialog.nFontType >> 8);
        PutTrueTypeRecordInt(record + 52, (std::uint32_t)m_fontDialog.nSizeMin);
        PutTrueTypeRecordInt(record + 56, (std::uint32_t)m_fontDialog.nSizeMax);
        CChunkWriter chunk(stream, TRUETYPE_TAG_FONT_DIALOG);
        WriteInt(stream, TRUETYPE_FONT_DIALOG_BYTES);
        WriteBytes(stream, record, TRUETYPE_FONT_DIALOG_BYTES);
    }
    WriteEndOfChunks(stream);
}

void CTrueTypeTextSettings::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        int length = 0;
        switch (tag) {
        case TRUETYPE_TAG_OPTIONS: {
            int values[4] = {m_enlargeForTextArt, m_smooth, m_outline, m_includeCrossStitch};
            ReadInt(chunk, &m_justification);
            CString text;
            ReadString(chunk, text);
            SetText(text);
            for (int& value : values)
                ReadInt(chunk, &value);
            m_enlargeForTextArt = values[0] ? TRUE : FALSE;
            m_smooth = values[1] ? TRUE : FALSE;
            m_outline = values[2] ? TRUE : FALSE;
            m_includeCrossStitch = values[3] ? TRUE : FALSE;
            break;
        }
        case TRUETYPE_TAG_FONT: {
            LOGFONT font{};
            if (ReadInt(chunk, &length) && length == (int)sizeof font &&
                ReadBytes(chunk, &font, (int)sizeof font) == (int)sizeof font) {
                BoundTrueTypeFont(&font);
                m_font = font;
            }
            break;
        }
        case TRUETYPE_TAG_FONT_DIALOG: {
            BYTE record[TRUETYPE_FONT_DIALOG_BYTES];
            if (ReadInt(chunk, &length) && length == TRUETYPE_FONT_DIALOG_BYTES &&
                ReadBytes(chunk, record, TRUETYPE_FONT_DIALOG_BYTES) == TRUETYPE_FONT_DIALOG_BYTES) {
                // Only the size, flags, colour and font type are data; the
                // stored handles, pointers and the hook and template flags
                // are dropped so that the font dialog never follows them.
                // A size outside the dialog's (10,000 points, or below 0)
                // is brought into it: the text was drawn at that size on
                // every edit and resize.
                m_fontDialog.iPointSize = BoundTrueTypeTenths((int)GetTrueTypeRecordInt(record + 16));
                m_fontDialog.Flags = GetTrueTypeRecordInt(record + 20) & ~kTrueTypeUnsafeDialogFlags;
                m_fontDialog.rgbColors = GetTrueTypeRecordInt(record + 24);
                m_fontDialog.nFontType = (WORD)(record[48] | record[49] << 8);
                m_fontDialog.hwndOwner = nullptr;
                m_fontDialog.hDC = nullptr;
                m_fontDialog.lpLogFont = nullptr;
                m_fontDialog.lCustData = 0;
                m_fontDialog.lpfnHook = nullptr;
                m_fontDialog.lpTemplateName = nullptr;
                m_fontDialog.hInstance = nullptr;
                m_fontDialog.lpszStyle = nullptr;
            }
            break;
        }
        default:
            break;
        }
    });
}

void CTrueTypeTextSettings::PlaceTextOnArc(double x1, double y1, double x2, double y2, double x3, double y3) const
{
    CTavelDoc* document = GetActiveDocument();
    CDesign* copy = GetFloatingCopy();
    if (!document || !copy)
        return;
    CEllipseArc arc;
    const double aspect = document->GetPrintOptions().GetStitchAspectRatio();
    if (!ArcThroughPoints(&arc, CDoublePoint(x1, y1), CDoublePoint(x3, y3), CDoublePoint(x2, y2), aspect))
        return;
    const double cx = arc.centreX, cy = arc.centreY, rx = arc.radiusX, ry = arc.radiusY;
    if (!(rx > 0) || !(ry > 0))
        return;
    const int W = copy->GetWidth(), Ht = copy->GetHeight();
    double a0 = arc.startAngle, a1 = arc.endAngle;
    const double span = W / rx;
    if (a1 > a0) {
        if (m_justification == 1) {
            a0 = a1 - span;
        } else if (m_justification == 2) {
            a0 = (a0 + a1 - span) / 2;
            a1 = a0 + span;
        } else {
            a1 = a0 + span;
        }
    } else {
        if (m_justification == 1) {
            a0 = a1 + span;
        } else if (m_justification == 2) {
            a0 = (a0 + a1 + span) / 2;
            a1 = a0 - span;
        } else {
            a1 = a0 - span;
        }
    }
    if (a1 == a0)
        return;
    constexpr double kTwoPi = 6.283185307;
    const int left = std::max((int)(cx - rx - Ht) - 1, 0);
    const int right = std::min((int)(cx + rx + Ht) + 1, document->GetWidth());
    const int top = std::max((int)(cy - ry - Ht) - 1, 0);
    const int bottom = std::min((int)(cy + ry + Ht) + 1, document->GetHeight());
    for (int j = top; j < bottom; j++)
        for (int i = left; i < right; i++) {
            const double d = std::hypot(i - cx, j - cy);
            double angle = d < 0.1 ? (a0 + a1) / 2 : std::atan2(j - cy, i - cx);
            double radial = 0;
            if (a0 > a1) {
                while (angle < a1)
                    angle += kTwoPi;
                while (angle > a1 + kTwoPi)
                    angle -= kTwoPi;
                radial = ry - d;
                if (angle > a0)
                    continue;
            } else {
                while (angle < a0)
                    angle += kTwoPi;
                while (angle > a0 + kTwoPi)
                    angle -= kTwoPi;
                radial = d - ry;
                if (angle > a1)
                    continue;
            }
            const double column = W * (angle - a0) / (a1 - a0) + 1, row = radial + 1;
            if (column < 0 || row < 0)
                continue;
            const int k = (int)column - 1, r = (int)row - 1;
            if (k < 0 || k >= W || r < 0 || r >= Ht)
                continue;
            const CCell source = *copy->GetCellAt(k, Ht - 1 - r);
            if (source.GetTopLeft())
                SetActiveDesignCell(i, j, &source, TRUE, TRUE);
        }
}
