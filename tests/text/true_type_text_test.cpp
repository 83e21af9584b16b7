// TrueType text: the font fitted so that a capital I is as many pixels as
// the text is cells tall (checked against the font file's own outline
// measured with fontTools), the stored font dialog record read as data
// only, and the True Type Text dialog from the running program placing a
// text object, bending a text on an arc, editing and resizing an object.
#include "text/true_type_text.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/tavel_doc.h"
#include "palette/palette_bar_colours.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "platform/framework/font_dialog.h"
#include "shell/document_bridge.h"
#include "support/dialog_driving.h"
#include "support/memory_stream.h"
#include "support/modal_expectations.h"
#include "support/pdf_pages.h"
#include "support/test_environment.h"
#include "text/text_shapes.h"
#include "text/true_type_text_chart.h"
#include "text/true_type_text_dlg.h"
#include "tools/envelope_tool.h"
#include "tools/frame_tool_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace {

// DejaVu Sans as fontTools reads DejaVuSans.ttf: 2048 units to the em,
// the outline of "I" from y 0 to 1493.
constexpr double kDejaVuUnitsPerEm = 2048.0;
constexpr double kDejaVuCapitalI = 1493.0;

CTrueTypeTextSettings DejaVuSettings(int points, const char* text)
{
    CTrueTypeTextSettings settings;
    LOGFONT font{};
    font.lfHeight = -20;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    settings.SetFont(font);
    settings.SetPointSize(points);
    settings.SetText(text);
    return settings;
}

// The rows that hold a stitch.
int StitchedRows(CDesign* design)
{
    int rows = 0;
    for (int y = 0; y < design->GetHeight(); y++)
        for (int x = 0; x < design->GetWidth(); x++)
            if (design->GetCellAt(x, y)->IsNotAll(0)) {
                rows++;
                break;
            }
    return rows;
}

} // namespace

TEST(TrueTypeText, FitMatchesTheCapitalIOfTheFontFile)
{
    for (int points : {10, 20, 33}) {
        CTrueTypeTextSettings settings = DejaVuSettings(points, "I");
        const double em = -settings.FitFontHeight(points);
        EXPECT_NEAR(em, points * kDejaVuUnitsPerEm / kDejaVuCapitalI, 1.0) << points;
        std::unique_ptr<CDesign> design(settings.BuildDesign(nullptr, FALSE, FALSE));
        EXPECT_EQ(design->GetHeight(), points);
        EXPECT_EQ(StitchedRows(design.get()), points);
    }
    // Text art renders four times as tall, at least 72 pixels.
    struct Case {
        int points;
        int rows;
    };
    for (const Case& c : {Case{10, 72}, Case{20, 80}}) {
        CTrueTypeTextSettings settings = DejaVuSettings(c.points, "I");
        std::unique_ptr<CDesign> design(settings.BuildDesign(nullptr, TRUE, FALSE));
        EXPECT_EQ(design->GetHeight(), c.rows) << c.points;
    }
}

// A font turned by its escapement, underlined, struck out or of another
// character set (as a file may hold it; the text is drawn with none of
// them) is fitted as the text is drawn: em = points x 2048 / 1493 as for
// the plain font (fontTools' DejaVuSans.ttf, above) and the I as many
// cells tall as the points. Fitted first, it leaves the fit of the plain
// font of its face and size as it is. The sizes are used by no other test
// (the fit of a font and size is kept for the process).
TEST(TrueTypeText, AFontTurnedUnderlinedOrStruckOutIsFittedAsItIsDrawn)
{
    struct Case {
        int points;
        LONG escapement;
        BYTE underline, strikeOut, charSet;
    };
    for (const Case& c : {Case{41, 450, 0, 0, 0}, Case{43, 38, 0, 0, 0}, Case{47, 0, 1, 0, 0}, Case{53, 0, 0, 1, 0},
                          Case{59, 38, 0xFF, 0xFF, 0xFF}}) {
        CTrueTypeTextSettings turned = DejaVuSettings(c.points, "I");
        LOGFONT font = turned.GetFont();
        font.lfEscapement = font.lfOrientation = c.escapement;
        font.lfUnderline = c.underline;
        font.lfStrikeOut = c.strikeOut;
        font.lfCharSet = c.charSet;
        turned.SetFont(font);
        const double em = c.points * kDejaVuUnitsPerEm / kDejaVuCapitalI;
        EXPECT_NEAR(-turned.FitFontHeight(c.points), em, 1.0) << c.points;
        std::unique_ptr<CDesign> design(turned.BuildDesign(nullptr, FALSE, FALSE));
        EXPECT_EQ(StitchedRows(design.get()), c.points);
        EXPECT_NEAR(-DejaVuSettings(c.points, "I").FitFontHeight(c.points), em, 1.0) << c.points;
    }
}

TEST(TrueTypeText, PointSizesAndDescription)
{
    CTrueTypeTextSettings settings = DejaVuSettings(2, "");
    EXPECT_TRUE(settings.DecreasePointSize());
    EXPECT_EQ(settings.GetPointSize(), 1);
    // One whole point less: 20 tenths to 10.
    EXPECT_EQ(settings.GetPointSizeTenths(), 10);
    EXPECT_FALSE(settings.DecreasePointSize());
    settings.SetPointSizeTenths(15);
    EXPECT_FALSE(settings.DecreasePointSize());
    EXPECT_EQ(settings.GetPointSizeTenths(), 15);

    settings.SetPointSize(12);
    LOGFONT font = settings.GetFont();
    font.lfItalic = 1;
    settings.SetFont(font);
    EXPECT_EQ(std::string((const char*)settings.GetDescription()), "DejaVu Sans 12pt;italic");
    font.lfWeight = 700;
    font.lfUnderline = 1;
    settings.SetFont(font);
    EXPECT_EQ(std::string((const char*)settings.GetDescription()), "DejaVu Sans 12pt;bold;italic;underline");
    // Any weight but 400 reads bold, a weight left to the font (0)
    // regular; the face is named as chosen, installed or not.
    struct Case {
        const char* face;
        LONG weight;
        const char* description;
    };
    for (const Case& c : {Case{"Arial", 0, "Arial 12pt"}, Case{"Arial", 300, "Arial 12pt;bold"},
                          Case{"Arial", 400, "Arial 12pt"}}) {
        LOGFONT plain{};
        plain.lfWeight = c.weight;
        std::strcpy(plain.lfFaceName, c.face);
        settings.SetFont(plain);
        EXPECT_EQ(std::string((const char*)settings.GetDescription()), c.description) << c.weight;
    }
}

TEST(TrueTypeText, TheOptionsChunkHoldsEachChoiceInItsPlace)
{
    // Chunk 1382 laid out by hand: tag, length 24, then justification,
    // the text as a 16-bit length and its characters, text-art
    // enlargement, smooth, outline and include-cross-stitch, 4 bytes each.
    CTrueTypeTextSettings settings = DejaVuSettings(14, "Hi");
    settings.SetJustification(2);
    settings.SetSmoothStitches(FALSE);
    settings.SetOutline(TRUE);
    settings.SetIncludeCrossStitch(FALSE);
    settings.SetEnlargeForTextArt(FALSE);
    MemoryStream memory;
    settings.Save(memory.stream);
    const std::vector<BYTE> bytes = memory.Bytes();
    const BYTE expected[] = {0x66, 0x05, 0, 0, 24, 0, 0, 0, 2, 0, 0, 0, 2, 0, 'H', 'i',
                             0,    0,    0, 0, 0,  0, 0, 0, 1, 0, 0, 0, 0, 0, 0,   0};
    ASSERT_GE(bytes.size(), sizeof expected);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + sizeof expected),
              std::vector<BYTE>(expected, expected + sizeof expected));
}

// A new text starts left-justified (0), enlarged for text art (1) and
// with the three options off: chunk 1382 of an empty text, by hand.
TEST(TrueTypeText, ANewTextStartsLeftJustifiedAndEnlargedForTextArt)
{
    CTrueTypeTextSettings settings;
    MemoryStream memory;
    settings.Save(memory.stream);
    const std::vector<BYTE> bytes = memory.Bytes();
    const BYTE expected[] = {0x66, 0x05, 0, 0, 22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                             0,    0,    0, 0, 0,  0, 0, 0, 0, 0, 0, 0};
    ASSERT_GE(bytes.size(), sizeof expected);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + sizeof expected),
              std::vector<BYTE>(expected, expected + sizeof expected));
}

TEST(TrueTypeText, StoredFontDialogRecordIsReadAsDataOnly)
{
    CTrueTypeTextSettings settings = DejaVuSettings(14, "Hi");
    MemoryStream memory;
    settings.Save(memory.stream);
    std::vector<BYTE> bytes = memory.Bytes();
    // Find chunk 1384: tag, length 64, then 60 and the 32-bit record.
    const BYTE tag[4] = {0x68, 0x05, 0, 0};
    auto at = std::search(bytes.begin(), bytes.end(), tag, tag + 4);
    ASSERT_NE(at, bytes.end());
    BYTE* record = &*at + 12;
    auto get = [&](int offset) {
        int v = 0;
        std::memcpy(&v, record + offset, 4);
        return v;
    };
    EXPECT_EQ(get(-4), 60);
    EXPECT_EQ(get(0), 60);
    EXPECT_EQ(get(4), 0);
    EXPECT_EQ(get(12), 0);
    EXPECT_EQ(get(16), 140);
    EXPECT_EQ(get(20), 0x40143);
    EXPECT_EQ(record[48] | record[49] << 8, 0xE000);

    // A crafted record asks for a hook and a template at made-up addresses.
    const int hostile[] = {0x40143 | CF_ENABLEHOOK | CF_ENABLETEMPLATE | 0x20, 0, 0x41414141, 0x42424242, 0x43434343};
    std::memcpy(record + 20, &hostile[0], 4);
    std::memcpy(record + 32, &hostile[2], 4);
    std::memcpy(record + 36, &hostile[3], 4);
    std::memcpy(record + 40, &hostile[4], 4);
    std::memcpy(record + 12, &hostile[2], 4);
    memory.Replace(bytes);
    CTrueTypeTextSettings read = DejaVuSettings(10, "");
    read.Load(memory.stream);
    EXPECT_EQ(read.GetPointSize(), 14);
    EXPECT_EQ(read.GetFontDialogRecord().Flags, 0x40143u);
    EXPECT_EQ(read.GetFontDialogRecord().lpfnHook, nullptr);
    EXPECT_EQ(read.GetFontDialogRecord().lpLogFont, nullptr);

    DWORD askedFlags = 0;
    bool hooked = true;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::FontDialog)
            return std::nullopt;
        const CHOOSEFONT* asked = static_cast<FontDialogRequest*>(request.data)->record;
        askedFlags = asked->Flags;
        hooked = asked->lpfnHook != nullptr || asked->lpTemplateName != nullptr;
        return IDCANCEL;
    });
    EXPECT_FALSE(read.ChooseFont(nullptr));
    EXPECT_EQ(askedFlags & (CF_ENABLEHOOK | CF_ENABLETEMPLATE | 0x20), 0u);
    EXPECT_FALSE(hooked);
}

namespace {

// The settings as a file holds them, with the point size in the stored font
// dialog record (tenths of a point, 16 bytes into the record of chunk
// 1384) and the text of chunk 1382 replaced, laid out by hand.
std::vector<BYTE> StoredTrueTypeSettings(const CTrueTypeTextSettings& settings, long long tenths,
                                         const std::string& text)
{
    MemoryStream memory;
    settings.Save(memory.stream);
    std::vector<BYTE> bytes = memory.Bytes();
    const BYTE recordTag[4] = {0x68, 0x05, 0, 0};
    auto record = std::search(bytes.begin(), bytes.end(), recordTag, recordTag + 4);
    EXPECT_NE(record, bytes.end());
    const int32_t size = (int32_t)tenths;
    std::memcpy(&*record + 12 + 16, &size, 4);
    // Chunk 1382 comes first: tag, length, justification, then the text.
    std::vector<BYTE> options = {0x66, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    options.push_back((BYTE)(text.size() & 0xFF));
    options.push_back((BYTE)(text.size() >> 8));
    options.insert(options.end(), text.begin(), text.end());
    options.insert(options.end(), 16, 0);
    const int32_t length = (int32_t)options.size() - 8;
    std::memcpy(options.data() + 4, &length, 4);
    int32_t oldLength = 0;
    std::memcpy(&oldLength, bytes.data() + 4, 4);
    bytes.erase(bytes.begin(), bytes.begin() + 8 + oldLength);
    bytes.insert(bytes.begin(), options.begin(), options.end());
    return bytes;
}

CTrueTypeTextSettings ReadTrueTypeSettings(const std::vector<BYTE>& bytes)
{
    CTrueTypeTextSettings read = DejaVuSettings(10, "");
    MemoryStream memory(bytes);
    read.Load(memory.stream);
    return read;
}

} // namespace

// A size or text beyond what the True Type Text dialog lets a text be is
// brought into its range as the file is read: the font dialog's sizes run
// from 1 to 999 points, the text box takes 30000 characters. Sizes of
// 10,000 and 214,748,364 points, or below 0, were drawn as read, on every
// edit and resize.
TEST(TrueTypeText, SizesAndTextsReadFromAFileKeepToTheDialogsRange)
{
    struct Case {
        long long tenths;
        int points;
    };
    const CTrueTypeTextSettings source = DejaVuSettings(14, "Hi");
    for (const Case& c : {Case{100000, 999}, Case{2147483640, 999}, Case{-100, 1}, Case{-2147483640, 1},
                          Case{9990, 999}, Case{10, 1}, Case{725, 72}}) {
        SCOPED_TRACE(c.tenths);
        const CTrueTypeTextSettings read = ReadTrueTypeSettings(StoredTrueTypeSettings(source, c.tenths, "Hi"));
        EXPECT_EQ(read.GetPointSize(), c.points);
    }
    const CTrueTypeTextSettings longText =
        ReadTrueTypeSettings(StoredTrueTypeSettings(source, 720, std::string(65535, 'W')));
    EXPECT_EQ(longText.GetText().GetLength(), 30000);
    EXPECT_EQ(longText.GetPointSize(), 72);
    // A size grows no further than 999 points.
    CTrueTypeTextSettings growing = DejaVuSettings(998, "I");
    EXPECT_TRUE(growing.IncreasePointSize());
    EXPECT_EQ(growing.GetPointSize(), 999);
    EXPECT_FALSE(growing.IncreasePointSize());
    EXPECT_EQ(growing.GetPointSize(), 999);
}

// A font read from a file is held to what a design can show: a height or
// width past the largest design side (16383 cells) is brought to it, and a
// face name that fills its 32 bytes with no end is cut to 31 characters.
TEST(TrueTypeText, AFontReadFromAFileKeepsToTheLargestDesign)
{
    std::vector<BYTE> bytes = StoredTrueTypeSettings(DejaVuSettings(14, "Hi"), 140, "Hi");
    const BYTE face[] = "DejaVu Sans";
    const int32_t fontBytes = (int32_t)sizeof(LOGFONT);
    size_t at = 0;
    for (auto found = bytes.begin();
         (found = std::search(found, bytes.end(), face, face + 11)) != bytes.end(); ++found) {
        const size_t start = (size_t)(found - bytes.begin()) - offsetof(LOGFONT, lfFaceName);
        int32_t length = 0;
        std::memcpy(&length, bytes.data() + start - 4, 4);
        if (length == fontBytes) {
            at = start;
            break;
        }
    }
    ASSERT_NE(at, 0u);
    const int32_t height = 0x7fffffff, width = (int32_t)0x80000001;
    std::memcpy(bytes.data() + at + offsetof(LOGFONT, lfHeight), &height, 4);
    std::memcpy(bytes.data() + at + offsetof(LOGFONT, lfWidth), &width, 4);
    std::memset(bytes.data() + at + offsetof(LOGFONT, lfFaceName), 'A', LF_FACESIZE);
    const LOGFONT read = ReadTrueTypeSettings(bytes).GetFont();
    EXPECT_EQ(read.lfHeight, 16383);
    EXPECT_EQ(read.lfWidth, -16383);
    EXPECT_EQ(std::string(read.lfFaceName), std::string(LF_FACESIZE - 1, 'A'));
}

// A line is drawn no wider than the largest design, 16383 cells: the
// 30000 characters of a text read at 72 points are cut where a bitmap of
// that width ends. The capital I is 72 cells tall, as the size asks.
TEST(TrueTypeText, ALineLongerThanTheLargestDesignIsCutThere)
{
    CTrueTypeTextSettings settings = DejaVuSettings(72, "");
    settings.SetText(CString(std::string(30000, 'I').c_str()));
    std::unique_ptr<CDesign> design(settings.BuildDesign(nullptr, FALSE, FALSE));
    EXPECT_EQ(design->GetHeight(), 72);
    // The bitmap is 16383 pixels across: the text begins after the blank
    // margin of 72, so no more than 16383 - 72 columns can hold ink.
    EXPECT_LE(design->GetWidth(), 16383 - 72);
    EXPECT_GT(design->GetWidth(), 16383 - 3 * 72);
}

namespace {

// The lines of a text as each line's own chart (RenderLine) stitches it,
// put together by hand: one under the other, each as wide and tall as its
// chart, moved right by the spare cells of the widest line (justification
// 1) or half of them rounded down (2; any other value stays left), those
// from the first that would make the stack more than 16383 cells tall or
// more than 2^24 cells in all (the largest design) left out, then cropped
// to the cells that hold a stitch.
struct StackedLines {
    std::vector<std::unique_ptr<CDesign>> charts;
    std::vector<int> left, top;
    // The crop, in the stack's cells; x1 < 0 when nothing is stitched.
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;

    StackedLines(const CTrueTypeTextSettings& settings, const std::vector<std::string>& lines, BOOL textArt,
                 BOOL petitPoint)
    {
        int widest = 1, total = 0;
        for (const std::string& line : lines) {
            auto chart = std::make_unique<CDesign>();
            settings.RenderLine(nullptr, chart.get(), line.c_str(), textArt, petitPoint);
            const int wider = std::max(widest, chart->GetWidth()), taller = total + chart->GetHeight();
            if (taller > 16383 || (long long)wider * taller > (1LL << 24))
                break;
            widest = wider;
            top.push_back(total);
            total = taller;
            charts.push_back(std::move(chart));
        }
        x0 = widest;
        y0 = total;
        for (size_t i = 0; i < charts.size(); i++) {
            CDesign& chart = *charts[i];
            const int spare = widest - chart.GetWidth();
            const int justification = settings.GetJustification();
            left.push_back(justification == 1 ? spare : justification == 2 ? spare / 2 : 0);
            for (int y = 0; y < chart.GetHeight(); y++)
                for (int x = 0; x < chart.GetWidth(); x++)
                    if (chart.GetCellAt(x, y)->IsNotAll(0) || chart.GetStitchCellAt(x, y)) {
                        x0 = std::min(x0, left[i] + x);
                        y0 = std::min(y0, top[i] + y);
                        x1 = std::max(x1, left[i] + x);
                        y1 = std::max(y1, top[i] + y);
                    }
        }
    }
    // The chart of the line whose rows hold the stack's row y, and the
    // cell (x, y) of the stack in it; null where no line's chart lies.
    CDesign* LineAt(int x, int y, int* lx, int* ly) const
    {
        for (size_t i = 0; i < charts.size(); i++) {
            *lx = x - left[i];
            *ly = y - top[i];
            if (*ly >= 0 && *ly < charts[i]->GetHeight())
                return *lx >= 0 && *lx < charts[i]->GetWidth() ? charts[i].get() : nullptr;
        }
        return nullptr;
    }
};

// Expects the drawn text to hold the stitches of the lines stacked and
// cropped, cell by cell and record by record; the stitched cells.
int ExpectStitchesOfStackedLines(CDesign* drawn, const StackedLines& stack)
{
    if (stack.x1 < 0) {
        EXPECT_EQ(drawn->GetWidth(), 1);
        EXPECT_EQ(drawn->GetHeight(), 1);
        EXPECT_FALSE(drawn->GetCellAt(0, 0)->IsNotAll(0));
        EXPECT_EQ(drawn->GetStitchCellAt(0, 0), nullptr);
        return 0;
    }
    EXPECT_EQ(drawn->GetWidth(), stack.x1 - stack.x0 + 1);
    EXPECT_EQ(drawn->GetHeight(), stack.y1 - stack.y0 + 1);
    if (drawn->GetWidth() != stack.x1 - stack.x0 + 1 || drawn->GetHeight() != stack.y1 - stack.y0 + 1)
        return 0;
    int stitched = 0, wrong = 0;
    for (int y = 0; y < drawn->GetHeight(); y++)
        for (int x = 0; x < drawn->GetWidth(); x++) {
            int lx = 0, ly = 0;
            CDesign* line = stack.LineAt(stack.x0 + x, stack.y0 + y, &lx, &ly);
            const CCell cell = line ? *line->GetCellAt(lx, ly) : CCell();
            const CStitchCell* record = line ? line->GetStitchCellAt(lx, ly) : nullptr;
            const CStitchCell* drawnRecord = drawn->GetStitchCellAt(x, y);
            const bool same = *drawn->GetCellAt(x, y) == cell && (record != nullptr) == (drawnRecord != nullptr) &&
                              (!record || *record == *drawnRecord);
            // The first few cells that differ are named.
            if (!same && ++wrong <= 5)
                ADD_FAILURE() << "cell " << x << "," << y;
            stitched += cell.IsNotAll(0) || record ? 1 : 0;
        }
    EXPECT_EQ(wrong, 0);
    return stitched;
}

// The first column of the bitmap on which "I" at 49 points is drawn that
// holds ink: drawn black on white in the fitted font as a line of a text
// is, after a blank margin as wide as the line is tall (49 pixels).
int FirstInkColumnOfIAt49Points()
{
    const CTrueTypeTextSettings settings = DejaVuSettings(49, "I");
    LOGFONT font{};
    font.lfHeight = settings.FitFontHeight(49);
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT made = CreateFontIndirect(&font);
    HGDIOBJ oldFont = SelectObject(dc, made);
    HBITMAP bitmap = CreateBitmap(200, 100, 1, 1, nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 200, 100, WHITENESS);
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 0));
    TextOut(dc, 49, 0, "I", 1);
    int first = -1;
    for (int x = 0; x < 200 && first < 0; x++)
        for (int y = 0; y < 100; y++)
            if (GetPixel(dc, x, y) == RGB(0, 0, 0)) {
                first = x;
                break;
            }
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(bitmap);
    DeleteObject(made);
    DeleteDC(dc);
    return first;
}

} // namespace

// A text is stitched as its lines' own charts stacked and cropped, cell
// for cell, whether each line is drawn into its own chart first or, as a
// large text is, straight into the box its stitches take; a smoothed line
// is smoothed as in its own chart, seeing no stitch of another line.
// Texts of one line or several, left, right and centred (and a
// justification from a file that names none, stitched left), italic, for
// text art, smoothed, with an empty line first or between, and 52 lines of
// "I" at 200 points of which 51 fit the 16383 rows of the largest design.
// A line is as many rows as DejaVu Sans rises and falls (1901 and 483 of
// its 2048 units to the em, as the hhea table of DejaVuSans.ttf gives
// them), each rounded up, at the em of 274 pixels that makes its I 200
// pixels tall (200 x 2048 / 1493, above; 273 to 275 as the fit lands):
// 255 + 65 = 320 rows (319 to 321), and 16383 rows hold 51 of them (51.04
// to 51.36). In petit point the line is drawn at 400 pixels, 640 rows (639
// to 641), 320 cells. At 11 points the underscore and bar of DejaVu Sans
// reach the last row of their line's chart and the ring of the A and the
// accent of the E the first: the lines' stitches then touch, and
// smoothing the second must not see the first. The I at 49 points has its
// stem's left edge in the first column of a byte of the one-bit drawing,
// just after a whole blank byte (checked at the end): the search for the
// first ink in a row passes over blank bytes only from a byte's first
// column, and must not pass over that edge.
TEST(TrueTypeText, ATextStitchesAsItsLinesOwnChartsStackedAndCropped)
{
    struct Case {
        std::vector<std::string> lines;
        int points;
        int justification;
        bool italic;
        BOOL textArt;
        BOOL smooth;
    };
    const std::vector<std::string> fiftyTwoIs(52, "I");
    const Case cases[] = {
        {{"Stitch me"}, 12, 0, false, FALSE, FALSE},
        {{"jg Wy"}, 40, 0, false, FALSE, FALSE},
        {{"fly"}, 30, 0, true, FALSE, FALSE},
        {{"I"}, 10, 0, false, FALSE, FALSE},
        {{"Ab"}, 12, 0, false, TRUE, FALSE},
        {{"Stitch me"}, 12, 0, false, FALSE, TRUE},
        {{"fly wAy"}, 30, 0, true, FALSE, TRUE},
        {{"I"}, 49, 0, false, FALSE, FALSE},
        {{"Stitch", "me"}, 12, 2, false, FALSE, FALSE},
        {{"Stitch", "me"}, 12, 0, false, FALSE, FALSE},
        {{"Stitch", "me"}, 12, 1, false, FALSE, FALSE},
        {{"Stitch", "me"}, 12, 7, false, FALSE, FALSE},
        {{"fly", "wAy", "Ij"}, 30, 2, true, FALSE, FALSE},
        {{"Stitch", "me", "now"}, 14, 1, false, FALSE, TRUE},
        {{"fly", "wAy"}, 30, 2, true, FALSE, TRUE},
        {{"Ab", "c"}, 12, 2, false, TRUE, TRUE},
        {{"Stitch", "", "me"}, 12, 2, false, FALSE, TRUE},
        {{"", "me"}, 12, 1, false, FALSE, FALSE},
        {{"_|_", "\xC5\xC9"}, 11, 2, false, FALSE, TRUE},
        {{"|__|", "\xC9\xC5\xC9"}, 11, 0, false, FALSE, TRUE},
        {{"", ""}, 12, 2, false, FALSE, FALSE},
        {fiftyTwoIs, 200, 2, false, FALSE, FALSE},
    };
    for (const Case& c : cases)
        for (BOOL petitPoint : {FALSE, TRUE}) {
            std::string text = c.lines.front();
            for (size_t i = 1; i < c.lines.size(); i++)
                text += "\r\n" + c.lines[i];
            SCOPED_TRACE(text + " at " + std::to_string(c.points) + (petitPoint ? " petit point" : " full"));
            CTrueTypeTextSettings settings = DejaVuSettings(c.points, text.c_str());
            LOGFONT font = settings.GetFont();
            font.lfItalic = c.italic ? 1 : 0;
            settings.SetFont(font);
            settings.SetSmoothStitches(c.smooth);
            settings.SetJustification(c.justification);
            const StackedLines stack(settings, c.lines, c.textArt, petitPoint);
            std::unique_ptr<CDesign> drawn(settings.BuildDesign(nullptr, c.textArt, petitPoint));
            const int stitched = ExpectStitchesOfStackedLines(drawn.get(), stack);
            if (c.lines.size() == 2 && c.lines[0].empty() && c.lines[1].empty())
                EXPECT_EQ(stitched, 0);
            else
                EXPECT_GT(stitched, 0);
            if (c.points == 200) {
                EXPECT_EQ(stack.charts.size(), 51u);
            }
        }
    const int stem = FirstInkColumnOfIAt49Points();
    EXPECT_GE(stem, 8);
    EXPECT_EQ(stem % 8, 0) << stem;
}

namespace {

class TrueTypeTextFrameTest : public FrameToolTest {
protected:
    void SetUp() override
    {
        FrameToolTest::SetUp();
        ResetTrueTypeTextDialogState();
        GetCurrentTrueTypeText() = DejaVuSettings(10, "");
    }
    // The dialog with the text typed and the layout chosen, then OK.
    ModalHook TypeTrueType(const char* text, int layout, std::string* shown = nullptr)
    {
        return DriveDialog(IDD_TRUETYPE_TEXT, [text, layout, shown](HWND dialog) {
            if (shown)
                *shown = DialogItemText(dialog, 1152);
            SetDlgItemText(dialog, 1152, text);
            SimulateClick(GetDlgItem(dialog, layout));

        });
    }
    int CountStitched()
    {
        int count = 0;
        for (int y = 0; y < doc->GetHeight(); y++)
            for (int x = 0; x < doc->GetWidth(); x++)
                count += Shown(x, y).IsNotAll(0) ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(TrueTypeTextFrameTest, PlaceEditResizeSaveAndReopen)
{
    {
        ModalRecorder recorder(TypeTrueType("I", TRUETYPE_STRAIGHT));
        ASSERT_TRUE(Choose(4136));
    }
    EXPECT_EQ(GetCurrentToolId(), 78);
    Click(4, 3);
    ASSERT_EQ(doc->GetObjectCount(), 1);
    auto* object = static_cast<CTrueTypeTextChart*>(doc->GetObject(0));
    ASSERT_EQ(object->GetTypeId(), ITEM_TYPE_TRUETYPE_TEXT);
    EXPECT_EQ(doc->GetObjectX(0), 4);
    EXPECT_EQ(doc->GetObjectY(0), 3);
    EXPECT_EQ(object->GetHeight(), 10);
    RightClick(4, 3);

    // Resized to 30 rows: rendered anew at 30 points, not stretched.
    object->SetSelected(TRUE);
    const int w = object->GetWidth();
    doc->MoveSelectedObjects(4, 3, 4 + w, 13, 4, 3, 4 + 10 * w, 33);
    EXPECT_EQ(object->GetHeight(), 30);
    EXPECT_EQ(object->GetSettings().GetPointSize(), 30);

    // Properties edits the object: "II" in the same place.
    std::string shown;
    {
        ModalRecorder recorder(TypeTrueType("II", TRUETYPE_STRAIGHT, &shown));
        Command(4428);
    }
    EXPECT_EQ(shown, "I");
    EXPECT_EQ(std::string((const char*)object->GetSettings().GetText()), "II");
    EXPECT_GT(object->GetWidth(), w);

    const std::string saved = TestProgramFolder() + "/truetype.wxs";
    ASSERT_TRUE(WriteDocumentFile(doc, saved.c_str()));
    ExpectMessageBox secondCopy("The file " + saved + " is already open, do you wish to load a second copy?", IDYES);
    CTavelDoc* reopened = OpenDesignWindow(saved.c_str(), 10);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetObjectCount(), 1);
    auto* back = static_cast<CTrueTypeTextChart*>(reopened->GetObject(0));
    ASSERT_EQ(back->GetTypeId(), ITEM_TYPE_TRUETYPE_TEXT);
    EXPECT_EQ(std::string((const char*)back->GetSettings().GetText()), "II");
    EXPECT_EQ(back->GetSettings().GetPointSize(), 30);
    EXPECT_EQ(std::string(back->GetSettings().GetFont().lfFaceName), "DejaVu Sans");
}

// A text outlined in backstitch and placed as an object holds its stitches
// as lines of its own, none in its cells. The printed chart shows them: the
// page poppler renders from the PDF has red (the current colour, printed as
// solid colour lines) where it had none without the text. Printing leaves
// the text an object.
TEST_F(TrueTypeTextFrameTest, AnOutlinedTextObjectPrintsItsBackstitch)
{
    doc->GetPrintOptions().SetBackstitchStyle(BACKSTITCH_SOLID_COLOUR);
    SetPrintOption(0, 0);
    SetPrintOption(3, 1);
    auto redOnPage = [&](const char* name) {
        const std::string pdf = TestRootFolder() + "/" + name;
        EXPECT_TRUE(ChoosePrintToPdfFile(pdf));
        return RenderPdfRgbPage(pdf, 1, 72).Count([](int r, int g, int b) { return r > 200 && g < 60 && b < 60; });
    };
    // Something else stitched, so that a page prints.
    doc->SetCellAt(30, 20, CCell(2));
    EXPECT_EQ(redOnPage("without_text.pdf"), 0);
    {
        ModalRecorder recorder(DriveDialog(IDD_TRUETYPE_TEXT, [](HWND dialog) {
            SetDlgItemText(dialog, 1152, "I");
            SimulateClick(GetDlgItem(dialog, TRUETYPE_STRAIGHT));
            if (IsDlgButtonChecked(dialog, TRUETYPE_OUTLINE) != BST_CHECKED)
                SimulateClick(GetDlgItem(dialog, TRUETYPE_OUTLINE));
        }));
        ASSERT_TRUE(Choose(4136));
    }
    Click(4, 3);
    RightClick(4, 3);
    ASSERT_EQ(doc->GetObjectCount(), 1);
    ASSERT_TRUE(static_cast<CTrueTypeTextChart*>(doc->GetObject(0))->GetSettings().GetOutline());
    ASSERT_GT(doc->GetObject(0)->GetLineCount(), 0);
    ASSERT_EQ(doc->CChart::GetLineCount(), 0);

    EXPECT_GT(redOnPage("outlined_text.pdf"), 0);
    EXPECT_EQ(doc->GetObjectCount(), 1);
    EXPECT_EQ(doc->CChart::GetLineCount(), 0);
}

// A text object whose text draws no ink (here blanks, as a design file may
// hold) renders as one empty cell at every size: resizing it keeps its
// point size instead of growing the font without end.
TEST_F(TrueTypeTextFrameTest, ResizingATextThatDrawsNothingEnds)
{
    {
        ModalRecorder recorder(TypeTrueType("I", TRUETYPE_STRAIGHT));
        ASSERT_TRUE(Choose(4136));
    }
    Click(4, 3);
    ASSERT_EQ(doc->GetObjectCount(), 1);
    RightClick(4, 3);
    auto* object = static_cast<CTrueTypeTextChart*>(doc->GetObject(0));
    CTrueTypeTextSettings blank = object->GetSettings();
    blank.SetText("   ");
    object->SetSettings(blank);
    object->SetSelected(TRUE);
    const int w = object->GetWidth(), h = object->GetHeight();
    doc->MoveSelectedObjects(4, 3, 4 + w, 3 + h, 4, 3, 4 + 10 * w, 33);
    EXPECT_EQ(object->GetSettings().GetPointSize(), 10);
}

// Resizing an object draws it anew at the size the frame calls for: from
// its size the text grows a point at a time while it is narrower and lower
// than the frame, then shrinks a point at a time while it is wider or
// higher. Only the sizes of the capital I are worked by hand, an I at p
// points being p cells tall (at 39.5 points, 39; at 40.5, 40). The sizes
// of the other texts are not: they pin the sizes the earlier search gave,
// the one that halved the sizes the walk would pass, so that a change to
// the search shows where it lands elsewhere. A frame of the object's own
// size keeps it.
TEST_F(TrueTypeTextFrameTest, ResizingLandsOnTheSizeTheFrameCallsFor)
{
    struct Case {
        const char* text;
        int fromTenths;
        int width, height;
        int tenths;
    };
    const Case cases[] = {
        {"I", 100, 1000, 57, 570},
        {"I", 9990, 1000, 31, 310},
        {"I", 125, 1000, 40, 405},
        {"I", 9000, 16000, 16000, 9990},
        {"Stitch", 120, 200, 200, 530},
        {"Stitch", 400, 50, 50, 130},
        {"Stitch\r\nme", 120, 100, 80, 260},
        {"Hello world", 2000, 64, 64, 80},
        {"Wide words", 200, 3, 3, 10},
        {"Tall\r\n\r\nlines", 150, 40, 120, 130},
        {"Stitched with love 2", 725, 301, 45, 225},
        {"Stitched with love 2", 60, 301, 45, 220},
        {"jg Wy", 300, 2000, 61, 460},
        {"Stitch", 30, 99999, 99999, 9990},
        {"ab", 15, 2, 0, 15},
        {"IIIIIIII", 9990, 5000, 998, 9980},
        {"Wy", 9990, 999, 16000, 4800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.fromTenths));
        GetCurrentTrueTypeText() = DejaVuSettings(10, c.text);
        GetCurrentTrueTypeText().SetPointSizeTenths(c.fromTenths);
        std::unique_ptr<CDesign> drawn(GetCurrentTrueTypeText().BuildDesign(nullptr, FALSE, FALSE));
        CTrueTypeTextChart object(*drawn);
        object.ScaleTo(c.width, c.height);
        EXPECT_EQ(object.GetSettings().GetPointSizeTenths(), c.tenths) << object.GetWidth() << "x" << object.GetHeight();
        if (std::string(c.text) == "I") {
            EXPECT_EQ(object.GetHeight(), c.tenths / 10);
        }
    }
    // A frame of the object's own size keeps its size.
    GetCurrentTrueTypeText() = DejaVuSettings(30, "Stitch");
    std::unique_ptr<CDesign> drawn(GetCurrentTrueTypeText().BuildDesign(nullptr, FALSE, FALSE));
    CTrueTypeTextChart object(*drawn);
    object.ScaleTo(drawn->GetWidth(), drawn->GetHeight());
    EXPECT_EQ(object.GetSettings().GetPointSizeTenths(), 300);
    EXPECT_EQ(object.GetWidth(), drawn->GetWidth());
}

// Resizing finds the size a walk of one point at a time finds: from the
// object's size, one point larger while the text is narrower and lower
// than the frame, then one point smaller while it is wider or higher (down
// to 2 points). The walk is made here, each size rendered on its own, for
// texts that start at 10 points and frames that make it grow and then
// shrink a point ("Stitched" into 80 x 30 lands on 14 points), grow only,
// or shrink only ("Hello" into 30 x 8 lands on 7).
TEST_F(TrueTypeTextFrameTest, ResizingAgreesWithAWalkOfOnePointAtATime)
{
    const auto sizeAt = [](const char* text, int tenths) {
        GetCurrentTrueTypeText() = DejaVuSettings(10, text);
        GetCurrentTrueTypeText().SetPointSizeTenths(tenths);
        std::unique_ptr<CDesign> drawn(GetCurrentTrueTypeText().BuildDesign(nullptr, FALSE, FALSE));
        return std::pair<int, int>(drawn->GetWidth(), drawn->GetHeight());
    };
    struct Case {
        const char* text;
        int width, height;
    };
    const Case cases[] = {{"Stitched", 80, 30}, {"Stitch me", 80, 30}, {"Wy", 25, 60}, {"Hello", 30, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int tenths = 100;
        auto [w, h] = sizeAt(c.text, tenths);
        while (w < c.width && h < c.height && tenths + 10 <= 9990)
            std::tie(w, h) = sizeAt(c.text, tenths += 10);
        while ((w > c.width || h > c.height) && tenths - 10 >= 20)
            std::tie(w, h) = sizeAt(c.text, tenths -= 10);
        GetCurrentTrueTypeText() = DejaVuSettings(10, c.text);
        std::unique_ptr<CDesign> drawn(GetCurrentTrueTypeText().BuildDesign(nullptr, FALSE, FALSE));
        CTrueTypeTextChart object(*drawn);
        object.ScaleTo(c.width, c.height);
        EXPECT_EQ(object.GetSettings().GetPointSizeTenths(), tenths) << object.GetWidth() << "x" << object.GetHeight();
    }
}

// A text object read with a size far beyond the dialog's (214,748,364
// points) edits at the dialog's largest, 999 points: its capital I is then
// 999 cells tall. Resizing the object to 30 rows renders it anew at 30
// points. Read as it came, the edit drew at that size for 19 s and gave one
// empty cell, and a size below 0 made a resize grow a point per rendering
// for most of an hour.
TEST_F(TrueTypeTextFrameTest, AnObjectReadWithAHugeSizeEditsAndResizesWithinTheRange)
{
    {
        ModalRecorder recorder(TypeTrueType("I", TRUETYPE_STRAIGHT));
        ASSERT_TRUE(Choose(4136));
    }
    Click(4, 3);
    ASSERT_EQ(doc->GetObjectCount(), 1);
    RightClick(4, 3);
    auto* object = static_cast<CTrueTypeTextChart*>(doc->GetObject(0));
    object->SetSettings(ReadTrueTypeSettings(StoredTrueTypeSettings(object->GetSettings(), 2147483640, "I")));
    EXPECT_EQ(object->GetSettings().GetPointSize(), 999);
    {
        ModalRecorder recorder(DriveDialog(IDD_TRUETYPE_TEXT, [](HWND) {}));
        object->SetSelected(TRUE);
        Command(4428);
    }
    EXPECT_EQ(object->GetHeight(), 999);
    EXPECT_EQ(object->GetSettings().GetPointSize(), 999);

    object->SetSettings(ReadTrueTypeSettings(StoredTrueTypeSettings(object->GetSettings(), -2147483640, "I")));
    EXPECT_EQ(object->GetSettings().GetPointSize(), 1);
    const int w = object->GetWidth(), h = object->GetHeight();
    object->SetSelected(TRUE);
    doc->MoveSelectedObjects(4, 3, 4 + w, 3 + h, 4, 3, 4 + 10 * w, 33);
    EXPECT_EQ(object->GetHeight(), 30);
    EXPECT_EQ(object->GetSettings().GetPointSize(), 30);
    // From 999 points down to a frame of 31 rows.
    object->SetSettings(ReadTrueTypeSettings(StoredTrueTypeSettings(object->GetSettings(), 9990, "I")));
    const int w2 = object->GetWidth(), h2 = object->GetHeight();
    doc->MoveSelectedObjects(4, 3, 4 + w2, 3 + h2, 4, 3, 4 + 10 * w2, 3 + 31);
    EXPECT_EQ(object->GetHeight(), 31);
    EXPECT_EQ(object->GetSettings().GetPointSize(), 31);
}

TEST_F(TrueTypeTextFrameTest, AFirstOpeningShowsStraightLayoutAndNamesTheFontChosen)
{
    // A first run: the settings' font, "Arial" of weight 0 (left to the
    // font). The description names the face as chosen, whatever family
    // the desktop draws it with, and a weight of 0 is regular: "Arial
    // 10pt" with no ";bold".
    GetCurrentTrueTypeText() = CTrueTypeTextSettings();
    std::vector<int> checked;
    std::string label;
    {
        ModalRecorder recorder(DriveDialog(IDD_TRUETYPE_TEXT, [&](HWND dialog) {
            for (int id : {1195, 1196, 1577})
                checked.push_back(IsDlgButtonChecked(dialog, id));
            label = DialogItemText(dialog, 1157);
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
        }));
        Choose(4136);
    }
    EXPECT_EQ(checked, (std::vector<int>{BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED}));
    EXPECT_EQ(label.rfind("Arial 10pt", 0), 0u) << label;
    EXPECT_EQ(label.find(";bold"), std::string::npos) << label;
}

TEST_F(TrueTypeTextFrameTest, TextOnAnArcAndUndo)
{
    {
        ModalRecorder recorder(TypeTrueType("IIII", TRUETYPE_ARC));
        ASSERT_TRUE(Choose(4136));
    }
    EXPECT_EQ(GetCurrentToolId(), 79);
    // The arc is dragged from end to end; a third click on an end point
    // places nothing.
    Drag(5, 30, 45, 30);
    Click(45, 30);
    EXPECT_EQ(CountStitched(), 0);
    {
        ModalRecorder recorder(TypeTrueType("IIII", TRUETYPE_ARC));
        ASSERT_TRUE(Choose(4136));
    }
    // A half circle of radius 20 about (25, 30), from the left through the
    // top to the right: the text stands on it, its stitches above row 30.
    Drag(5, 30, 45, 30);
    Click(25, 10);
    EXPECT_EQ(doc->GetObjectCount(), 0);
    const int stitched = CountStitched();
    EXPECT_GT(stitched, 20);
    int highest = 100, lowest = -1;
    for (int y = 0; y < doc->GetHeight(); y++)
        for (int x = 0; x < doc->GetWidth(); x++)
            if (Shown(x, y).IsNotAll(0)) {
                highest = std::min(highest, y);
                lowest = std::max(lowest, y);
                // Every stitch lies in the band from the arc outward.
                const double d = std::hypot(x - 25.0, y - 30.0);
                EXPECT_GE(d, 19.0) << x << "," << y;
                EXPECT_LE(d, 31.5) << x << "," << y;
            }
    EXPECT_LT(lowest, 30);
    Command(4144);
    EXPECT_EQ(CountStitched(), 0);
}

TEST(TextShapes, TableEntries)
{
    EXPECT_EQ(GetTextShapeCount(), 25);
    EXPECT_EQ(std::string((const char*)GetTextShapeName(24)), "Slant Down");
    EXPECT_EQ(std::string((const char*)GetTextShapeName(25)), "");
    struct Case {
        int shape, k;
        BOOL forList;
        double x, y;
    };
    const Case cases[] = {
        {5, 1, FALSE, 0.5, 1}, {5, 0, FALSE, 0, 0}, {5, 2, FALSE, 1, 0},
        {0, 0, TRUE, 0.1, 0.8}, {0, 0, FALSE, 0, 1}, {8, 0, FALSE, 0.1464, 0.8536},
    };
    for (const Case& c : cases) {
        const CDoublePoint p = GetTextShapePoint(c.shape, c.k, c.forList);
        EXPECT_DOUBLE_EQ(p.x, c.x) << c.shape << " " << c.k;
        EXPECT_DOUBLE_EQ(p.y, c.y) << c.shape << " " << c.k;
    }
    EXPECT_EQ(GetTextShapeSideKind(15, 0), 1);
    EXPECT_EQ(GetTextShapeSideKind(15, 2), 0);
    EXPECT_EQ(GetTextShapeArrowCount(3), 5);
    EXPECT_EQ(GetTextShapeArrowCount(5), 0);
    EXPECT_DOUBLE_EQ(GetTextShapeArrowPoint(3, 1).y, 0.1);
}

// A shape whose first side curves (15, its top) is drawn in the shape
// list from that side's first point: nothing of the item's picture lies
// outside the item's rectangle, on a white bitmap round it.
TEST(TextShapeList, AShapeWithACurvedFirstSideIsDrawnInsideItsItem)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 300, 120);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, 300, 120};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    DRAWITEMSTRUCT item{};
    item.itemID = 15;
    item.hDC = dc;
    item.rcItem = RECT{60, 40, 260, 40 + CTextShapeComboBox::kItemHeight};
    CTextShapeComboBox::DrawItem(&item);
    int inked = 0, outside = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 300; ++x) {
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                const bool in = x >= 60 && x < 260 && y >= 40 && y < 40 + CTextShapeComboBox::kItemHeight;
                ++(in ? inked : outside);
            }
        }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_GT(inked, 0);
    EXPECT_EQ(outside, 0);
}

// An item of the shape list is filled light grey, or dark cyan while it is
// selected; read at the item's top-right corner, clear of its name.
TEST(TextShapeList, ASelectedItemIsFilledDarkCyan)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(300, 120, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<COLORREF> corners;
    for (UINT state : {0u, (UINT)ODS_SELECTED}) {
        DRAWITEMSTRUCT item{};
        item.itemID = 5;
        item.itemState = state;
        item.hDC = dc;
        item.rcItem = RECT{60, 40, 260, 40 + CTextShapeComboBox::kItemHeight};
        CTextShapeComboBox::DrawItem(&item);
        corners.push_back(GetPixel(dc, 258, 41));
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_EQ(corners, (std::vector<COLORREF>{RGB(192, 192, 192), RGB(0, 128, 128)}));
}

TEST_F(TrueTypeTextFrameTest, TextArtHandsTheShapeToTheEnvelopeTool)
{
    {
        ModalRecorder recorder(DriveDialog(IDD_TRUETYPE_TEXT, [](HWND dialog) {
            SetDlgItemText(dialog, 1152, "Art");
            SimulateClick(GetDlgItem(dialog, TRUETYPE_TEXT_ART));
            // "Inflate Bottom": only the bottom side curves.
            SendDlgItemMessage(dialog, TRUETYPE_SHAPES, CB_SETCURSEL, 15, 0);
        }));
        ASSERT_TRUE(Choose(4136));
    }
    EXPECT_EQ(GetCurrentToolId(), 80);
    // Rendered for text art: 10 points enlarged to at least 72 rows.
    ASSERT_NE(GetFloatingCopy(), nullptr);
    EXPECT_GE(GetFloatingCopy()->GetHeight(), 72);
}

namespace {

// The first row with a stitch right of the capital I that starts the
// text, and how many stitches that row holds there: the top of the
// lowercase letter that follows the I.
struct LetterTop {
    int row = -1;
    int stitches = 0;
};

LetterTop TopOfLetterAfterI(CDesign* design)
{
    // The I's columns are those stitched in the top row; the letter begins
    // after the first empty column past them.
    int x = 0;
    while (x < design->GetWidth() && !design->GetCellAt(x, 0)->IsNotAll(0))
        x++;
    while (x < design->GetWidth() && design->GetCellAt(x, 0)->IsNotAll(0))
        x++;
    LetterTop top;
    for (int y = 0; y < design->GetHeight() && top.row < 0; y++)
        for (int i = x; i < design->GetWidth(); i++)
            if (design->GetCellAt(i, y)->IsNotAll(0)) {
                top.row = y;
                top.stitches++;
            }
    return top;
}

} // namespace

// Small text is stitched as the font draws it on a one-bit bitmap, fitted
// to the pixel grid: the round letters o, s and e stand on the same
// x-height as the flat-topped x (typographic overshoot is no extra row at
// 10 cells), and the o keeps a top row of several stitches.
TEST(TrueTypeText, RoundLettersKeepTheirTopRowAtTenPoints)
{
    // The font a new text starts with ("Arial", as the settings give it),
    // and two faces by name.
    for (const char* face : {"", "DejaVu Sans", "Liberation Sans"}) {
        SCOPED_TRACE(face);
        auto top = [face](const char* text) {
            CTrueTypeTextSettings settings;
            if (*face) {
                LOGFONT font = settings.GetFont();
                std::strcpy(font.lfFaceName, face);
                settings.SetFont(font);
            }
            settings.SetPointSize(10);
            settings.SetText(text);
            std::unique_ptr<CDesign> design(settings.BuildDesign(nullptr, FALSE, FALSE));
            return TopOfLetterAfterI(design.get());
        };
        const LetterTop x = top("Ix");
        ASSERT_GT(x.row, 0);
        for (const char* text : {"Io", "Is", "Ie"}) {
            SCOPED_TRACE(text);
            const LetterTop letter = top(text);
            EXPECT_EQ(letter.row, x.row);
            EXPECT_GE(letter.stitches, 2);
        }
    }
}

namespace {

// The columns of row y that hold a whole stitch of colour, and whether
// every stitched cell of the design is one.
std::vector<int> StitchedColumns(CDesign* design, int y, int colour)
{
    std::vector<int> columns;
    for (int x = 0; x < design->GetWidth(); x++)
        if (*design->GetCellAt(x, y) == CCell(colour))
            columns.push_back(x);
    return columns;
}

} // namespace

// Petit point draws the text at twice the size and gives each cell a square
// of two by two pixels, its upper pixels to its top quarters and its lower
// ones to its bottom quarters. The 10-point I (a bar a tenth of the em wide,
// ten rows tall) is then a bar three pixels wide and twenty rows tall: three
// neighbouring half columns, each stitched on the same twenty half rows with
// no gap.
TEST(TrueTypeText, APetitPointIsInkRowsTakeTheQuartersTheyLieIn)
{
    const int colour = GetCurrentThreadColour();
    CTrueTypeTextSettings settings = DejaVuSettings(10, "I");
    std::unique_ptr<CDesign> design(settings.BuildDesign(nullptr, FALSE, TRUE));
    std::map<int, std::vector<int>> halfRowsOfHalfColumn;
    for (int y = 0; y < design->GetHeight(); y++)
        for (int x = 0; x < design->GetWidth(); x++) {
            const CStitchCell* record = design->GetStitchCellAt(x, y);
            for (int q = 0; record && q < 4; q++)
                if (*record->GetPart(q) == CCell(colour))
                    halfRowsOfHalfColumn[2 * x + (q & 1)].push_back(2 * y + q / 2);
        }
    ASSERT_EQ(halfRowsOfHalfColumn.size(), 3u);
    const int first = halfRowsOfHalfColumn.begin()->first;
    const int top = halfRowsOfHalfColumn.begin()->second.front();
    for (auto& [column, rows] : halfRowsOfHalfColumn) {
        SCOPED_TRACE(column);
        EXPECT_LT(column - first, 3);
        std::sort(rows.begin(), rows.end());
        ASSERT_EQ(rows.size(), 20u);
        for (size_t k = 0; k < rows.size(); k++)
            EXPECT_EQ(rows[k], top + (int)k) << k;
    }
}

// A capital I is one straight bar, under two pixels wide at 10 points (a
// tenth of the 13.7-pixel em): drawn, it is a column of 10 whole stitches
// in the thread colour. Two lines, "I" over "III", put the lone I at the
// left edge, at the right edge, or centred over the middle I of the three
// (they are evenly spaced, so the middle one is half the width in), with
// the rows between the lines left empty. A large text is drawn row by row;
// these are the cells drawn one by one gave.
TEST(TrueTypeText, AnIIsAColumnOfWholeStitchesAndLinesStandAsJustified)
{
    const int colour = GetCurrentThreadColour();
    ASSERT_NE(colour, 0);
    {
        CTrueTypeTextSettings settings = DejaVuSettings(10, "I");
        std::unique_ptr<CDesign> design(settings.BuildDesign(nullptr, FALSE, FALSE));
        ASSERT_EQ(design->GetWidth(), 1);
        ASSERT_EQ(design->GetHeight(), 10);
        for (int y = 0; y < 10; y++)
            EXPECT_EQ(StitchedColumns(design.get(), y, colour), std::vector<int>({0})) << y;
    }
    for (int justification : {0, 1, 2}) {
        SCOPED_TRACE(justification);
        CTrueTypeTextSettings settings = DejaVuSettings(10, "I\r\nIII");
        settings.SetJustification(justification);
        std::unique_ptr<CDesign> design(settings.BuildDesign(nullptr, FALSE, FALSE));
        const int w = design->GetWidth(), h = design->GetHeight();
        ASSERT_GT(h, 20);
        const int middle = (w - 1) / 2;
        const std::vector<int> three = StitchedColumns(design.get(), h - 1, colour);
        ASSERT_EQ(three, std::vector<int>({0, middle, w - 1}));
        const int lone = justification == 0 ? 0 : justification == 1 ? w - 1 : middle;
        for (int y = 0; y < 10; y++) {
            EXPECT_EQ(StitchedColumns(design.get(), y, colour), std::vector<int>({lone})) << y;
            EXPECT_EQ(StitchedColumns(design.get(), h - 1 - y, colour), three) << y;
        }
        for (int y = 10; y < h - 10; y++)
            EXPECT_TRUE(StitchedColumns(design.get(), y, colour).empty()) << y;
    }
    {
        // A line far wider than it is tall keeps every column: twelve I's
        // under one give twelve stitched columns, the last at the right edge.
        CTrueTypeTextSettings settings = DejaVuSettings(10, "I\r\nIIIIIIIIIIII");
        std::unique_ptr<CDesign> design(settings.BuildDesign(nullptr, FALSE, FALSE));
        const int w = design->GetWidth(), h = design->GetHeight();
        ASSERT_GT(w, h / 2);
        const std::vector<int> twelve = StitchedColumns(design.get(), h - 1, colour);
        ASSERT_EQ(twelve.size(), 12u);
        EXPECT_EQ(twelve.front(), 0);
        EXPECT_EQ(twelve.back(), w - 1);
    }
}

// Every row of the preset table: name, side kinds, and the bottom-left
// and right-middle control points turned to screen terms (x, 1 - y).
// Values copied by hand from the preset table; y flipped by hand.
TEST(TextShapes, EveryPresetsNameSidesAndCorners)
{
    struct Row {
        const char* name;
        int kinds[4];
        double p0x, p0y, p3x, p3y;
    };
    const Row rows[] = {
        {"General", {0, 0, 0, 0}, 0, 1, 1, 0.5},
        {"Box", {0, 0, 0, 0}, 0, 1, 1, 0.5},
        {"Reverse Box", {0, 0, 0, 0}, 1, 1, 0, 0.5},
        {"Bottom to Top", {0, 0, 0, 0}, 1, 1, 0.5, 0},
        {"Top to Bottom", {0, 0, 0, 0}, 0, 0, 0.5, 1},
        {"Arc Down", {1, 0, 1, 0}, 0, 0, 0.9, 0},
        {"Arc Up", {1, 0, 1, 0}, 0.2, 1, 0.9, 1},
        {"Circular", {1, 0, 1, 0}, 0.49, 0.8, 0.51, 0.9},
        {"Circle", {1, 1, 1, 1}, 0.1464, 0.8536, 1, 0.5},
        {"Triangle", {0, 0, 0, 0}, 0, 1, 1, 0.9},
        {"Triangle (Inverted)", {0, 0, 0, 0}, 0, 0.2, 1, 0.1},
        {"Cascade Up", {0, 0, 0, 0}, 0, 1, 1, 0.2},
        {"Cascade Down", {0, 0, 0, 0}, 0, 0.4, 1, 0.7},
        {"Inflate", {1, 0, 1, 0}, 0, 0.8, 1, 0.5},
        {"Deflate", {1, 0, 1, 0}, 0, 1, 1, 0.5},
        {"Inflate Bottom", {1, 0, 0, 0}, 0, 0.8, 1, 0.5},
        {"Deflate Bottom", {1, 0, 1, 0}, 0, 1, 1, 0.5},
        {"Inflate Top", {1, 0, 1, 0}, 0, 1, 1, 0.5},
        {"Deflate Top", {1, 0, 1, 0}, 0, 1, 1, 0.5},
        {"Fade Right", {0, 0, 0, 0}, 0, 1, 1, 0.5},
        {"Fade Left", {0, 0, 0, 0}, 0, 0.6, 1, 0.5},
        {"Fade Up", {0, 0, 0, 0}, 0, 1, 0.8, 0.5},
        {"Fade Down", {0, 0, 0, 0}, 0.4, 1, 0.8, 0.5},
        {"Slant Up", {0, 0, 0, 0}, 0, 1, 1, 0.2},
        {"Slant Down", {0, 0, 0, 0}, 0, 0.4, 1, 0.8},
    };
    ASSERT_EQ(GetTextShapeCount(), (int)std::size(rows));
    for (int shape = 0; shape < (int)std::size(rows); shape++) {
        const Row& row = rows[shape];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::string((const char*)GetTextShapeName(shape)), row.name);
        for (int side = 0; side < 4; side++)
            EXPECT_EQ(GetTextShapeSideKind(shape, side), row.kinds[side]) << side;
        EXPECT_NEAR(GetTextShapePoint(shape, 0, FALSE).x, row.p0x, 1e-12);
        EXPECT_NEAR(GetTextShapePoint(shape, 0, FALSE).y, row.p0y, 1e-12);
        EXPECT_NEAR(GetTextShapePoint(shape, 3, FALSE).x, row.p3x, 1e-12);
        EXPECT_NEAR(GetTextShapePoint(shape, 3, FALSE).y, row.p3y, 1e-12);
        // Only the four box shapes carry a direction arrow.
        EXPECT_EQ(GetTextShapeArrowCount(shape), shape >= 1 && shape <= 4 ? 5 : 0);
    }
    // Arrow tips as stored (y already downward): the third point of each.
    const double tips[4][2] = {{0.6, 0.8}, {0.4, 0.8}, {0.8, 0.4}, {0.8, 0.6}};
    for (int shape = 1; shape <= 4; shape++) {
        EXPECT_DOUBLE_EQ(GetTextShapeArrowPoint(shape, 2).x, tips[shape - 1][0]) << shape;
        EXPECT_DOUBLE_EQ(GetTextShapeArrowPoint(shape, 2).y, tips[shape - 1][1]) << shape;
    }
}

// Which controls the layout, stitch kind and outline leave enabled: the
// shape list for text art only, outline and smoothing for straight text
// only, include cross stitch only with the outline on, and nothing of the
// layout with petit point.
TEST_F(TrueTypeTextFrameTest, ControlsFollowLayoutStitchKindAndOutline)
{
    GetCurrentTrueTypeText() = CTrueTypeTextSettings();
    using Enabled = std::vector<int>;
    const int ids[] = {TRUETYPE_SHAPES,  TRUETYPE_STRAIGHT, TRUETYPE_ARC,          TRUETYPE_TEXT_ART,
                       TRUETYPE_OUTLINE, TRUETYPE_SMOOTH,   TRUETYPE_INCLUDE_CROSS};
    std::vector<Enabled> seen;
    {
        ModalRecorder recorder(DriveDialog(IDD_TRUETYPE_TEXT, [&](HWND dialog) {
            auto record = [&] {
                Enabled row;
                for (int id : ids)
                    row.push_back(IsWindowEnabled(GetDlgItem(dialog, id)) ? 1 : 0);
                seen.push_back(row);
            };
            SetDlgItemText(dialog, 1152, "I");
            SimulateClick(GetDlgItem(dialog, TRUETYPE_STRAIGHT));
            record();
            SimulateClick(GetDlgItem(dialog, TRUETYPE_OUTLINE));
            record();
            SimulateClick(GetDlgItem(dialog, TRUETYPE_ARC));
            record();
            SimulateClick(GetDlgItem(dialog, TRUETYPE_TEXT_ART));
            record();
            SendDlgItemMessage(dialog, TRUETYPE_STITCH_KIND, CB_SETCURSEL, 1, 0);
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(TRUETYPE_STITCH_KIND, CBN_SELCHANGE),
                        (LPARAM)GetDlgItem(dialog, TRUETYPE_STITCH_KIND));
            record();
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
        }));
        Choose(4136);
    }
    const std::vector<Enabled> expected = {
        {0, 1, 1, 1, 1, 1, 0}, // straight, outline off
        {0, 1, 1, 1, 1, 1, 1}, // straight, outline on
        {0, 1, 1, 1, 0, 0, 0}, // arc
        {1, 1, 1, 1, 0, 0, 0}, // text art
        {0, 0, 0, 0, 0, 0, 0}, // petit point
    };
    EXPECT_EQ(seen, expected);
}

// OK with the arc layout switches outline and smoothing off for that text,
// and the next dialog opens on the arc layout with both boxes clear.
TEST_F(TrueTypeTextFrameTest, AnArcSwitchesOutlineAndSmoothingOffForTheNextDialog)
{
    GetCurrentTrueTypeText() = CTrueTypeTextSettings();
    {
        ModalRecorder recorder(DriveDialog(IDD_TRUETYPE_TEXT, [&](HWND dialog) {
            SetDlgItemText(dialog, 1152, "I");
            SimulateClick(GetDlgItem(dialog, TRUETYPE_STRAIGHT));
            SimulateClick(GetDlgItem(dialog, TRUETYPE_OUTLINE));
            SimulateClick(GetDlgItem(dialog, TRUETYPE_SMOOTH));
            SimulateClick(GetDlgItem(dialog, TRUETYPE_ARC));
        }));
        ASSERT_TRUE(Choose(4136));
    }
    EXPECT_EQ(GetCurrentToolId(), 79);
    EXPECT_FALSE(GetCurrentTrueTypeText().GetOutline());
    EXPECT_FALSE(GetCurrentTrueTypeText().GetSmoothStitches());
    std::vector<int> checked;
    {
        ModalRecorder recorder(DriveDialog(IDD_TRUETYPE_TEXT, [&](HWND dialog) {
            for (int id : {TRUETYPE_ARC, TRUETYPE_OUTLINE, TRUETYPE_SMOOTH})
                checked.push_back(IsDlgButtonChecked(dialog, id));
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
        }));
        Choose(4136);
    }
    EXPECT_EQ(checked, (std::vector<int>{BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED}));
    // Back to straight for the tests that follow: OK with no text keeps
    // the layout and places nothing.
    {
        ModalRecorder recorder(DriveDialog(IDD_TRUETYPE_TEXT, [&](HWND dialog) {
            SetDlgItemText(dialog, 1152, "");
            SimulateClick(GetDlgItem(dialog, TRUETYPE_STRAIGHT));
        }));
        Choose(4136);
    }
}

// A text object whose stitches were all recoloured to thread 5 keeps
// thread 5 when Properties gives it a new text: every stitched quarter of
// "II" is 5 and its first colour is 5.
TEST_F(TrueTypeTextFrameTest, EditingARecolouredTextKeepsItsColour)
{
    GetCurrentTrueTypeText() = CTrueTypeTextSettings();
    {
        ModalRecorder recorder(TypeTrueType("I", TRUETYPE_STRAIGHT));
        ASSERT_TRUE(Choose(4136));
    }
    Click(4, 3);
    ASSERT_EQ(doc->GetObjectCount(), 1);
    auto* object = static_cast<CTrueTypeTextChart*>(doc->GetObject(0));
    ASSERT_NE(object->GetFirstColour(), 5);
    object->SetAllColours(5);
    const int w = object->GetWidth();
    object->SetSelected(TRUE);
    {
        ModalRecorder recorder(TypeTrueType("II", TRUETYPE_STRAIGHT));
        Command(4428);
    }
    EXPECT_GT(object->GetWidth(), w);
    EXPECT_EQ(object->GetFirstColour(), 5);
    int stitched = 0;
    for (int y = 0; y < object->GetHeight(); y++)
        for (int x = 0; x < object->GetWidth(); x++)
            for (int q = 0; q < 4; q++)
                if (const int colour = object->GetCellAt(x, y)->GetQuarter(q)) {
                    stitched++;
                    EXPECT_EQ(colour, 5) << x << "," << y;
                }
    EXPECT_GT(stitched, 0);
}
