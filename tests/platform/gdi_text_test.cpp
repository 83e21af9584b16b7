/*
 * Checks text through a device context: which face answers a name, how large text measures, where
 * its pixels land, and how glyph outlines are laid out. Most tests describe a font with the Face
 * helper, create it, select it into a canvas's context and then measure or draw. Drawn results are
 * read back as rows of characters, one per pixel, with '.' standing for untouched background.
 * Expectations compare one measurement with another or with a range, so they don't depend on exact
 * font widths.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_canvas.h"

namespace {

// The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so a name that is
// too long is cut but still ends in a null.
LOGFONT Face(const char* name, LONG height)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
    return lf;
}

TEST(GdiText, WindowsFacesMapToSansSerifAndMonoFaces)
{
    // Two by two pixels are enough here, since text is only measured and never drawn.
    GdiCanvas canvas(2, 2);
    struct Measure {
        LONG narrow, wide, letters;  // widths of "iiii", "WWWW" and "aaaa"
    };
    auto measure = [&](const char* face) {
        CFont font;
        LOGFONT lf = Face(face, -20);
        font.CreateFontIndirect(&lf);
        CFont* old = canvas.dc.SelectObject(&font);
        Measure m{canvas.dc.GetTextExtent("iiii").cx, canvas.dc.GetTextExtent("WWWW").cx,
                  canvas.dc.GetTextExtent("aaaa").cx};
        CString name;
        canvas.dc.GetTextFace(name);
        EXPECT_EQ(name, CString(face));  // the program sees the face it asked for
        // The font is local to the lambda, so the previous one goes back before it is destroyed.
        canvas.dc.SelectObject(old);
        return m;
    };
    Measure sans = measure("MS Sans Serif"), arial = measure("Arial"), small = measure("Small Fonts");
    Measure serif = measure("Times New Roman"), mono = measure("Courier New");
    EXPECT_EQ(mono.narrow, mono.wide);  // a fixed-pitch face
    // In a proportional face four i's take less than half the width of four W's; a fixed-pitch
    // face substituted by mistake would give equal widths and fail.
    EXPECT_LT(sans.narrow * 2, sans.wide);
    EXPECT_EQ(sans.wide, arial.wide);  // one sans face for all three names
    EXPECT_EQ(small.wide, arial.wide);
    EXPECT_LT(serif.letters, sans.letters);  // a serif face has narrower a's
    EXPECT_LT(serif.narrow * 2, serif.wide);
    // Arial Narrow keeps its narrow letters (about 82 % of Arial's).
    Measure condensed = measure("Arial Narrow");
    // Whole-number form of a ratio between 0.7 and 0.9: if Arial measured 100, a width of 82 would
    // give 820, below 900 and above 700.
    EXPECT_LT(condensed.wide * 10, arial.wide * 9);
    EXPECT_GT(condensed.wide * 10, arial.wide * 7);
    // A face that is neither mapped nor installed answers the face used instead.
    CFont unknown;
    LOGFONT lf = Face("No Such Face", -12);
    unknown.CreateFontIndirect(&lf);
    CFont* old = canvas.dc.SelectObject(&unknown);
    CString name;
    canvas.dc.GetTextFace(name);
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_NE(name, CString("No Such Face"));
    canvas.dc.SelectObject(old);
}

TEST(GdiText, MetricsAndExtentsOfTheSansFaceAreStableAndPositive)
{
    GdiCanvas canvas(2, 2);
    CFont font;
    LOGFONT lf = Face("MS Sans Serif", -13);
    font.CreateFontIndirect(&lf);
    CFont* old = canvas.dc.SelectObject(&font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
    EXPECT_GT(tm.tmAscent, 0);
    EXPECT_GT(tm.tmDescent, 0);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    // A negative height sets the em height, here 13; the cell adds internal leading to it, so it
    // can be taller but not shorter.
    EXPECT_GE(tm.tmHeight, 13);
    EXPECT_LE(tm.tmHeight, 20);
    EXPECT_GE(tm.tmInternalLeading, 0);
    EXPECT_GE(tm.tmExternalLeading, 0);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);

    CSize hello = canvas.dc.GetTextExtent("Hello");
    CSize again = canvas.dc.GetTextExtent("Hello");
    CSize longer = canvas.dc.GetTextExtent("Hello, world");
    EXPECT_GT(hello.cx, 0);
    EXPECT_EQ(hello.cy, tm.tmHeight);
    EXPECT_EQ(hello, again);
    EXPECT_GT(longer.cx, hello.cx);
    EXPECT_EQ(canvas.dc.GetTextExtent("", 0).cx, 0);

    // A positive height asks for the cell height instead of the em height.
    CFont cell;
    LOGFONT lc = Face("MS Sans Serif", 20);
    cell.CreateFontIndirect(&lc);
    canvas.dc.SelectObject(&cell);
    canvas.dc.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmHeight, 20, 1);
    canvas.dc.SelectObject(old);
}

TEST(GdiText, TextOutDrawsInTextColourWithOpaqueBackground)
{
    GdiCanvas canvas(40, 20);
    CFont font;
    LOGFONT lf = Face("Arial", -14);
    // Without smoothing no edge pixel blends red with blue, so the counts below see pure colours.
    lf.lfQuality = NONANTIALIASED_QUALITY;
    font.CreateFontIndirect(&lf);
    CFont* old = canvas.dc.SelectObject(&font);
    canvas.dc.SetTextColor(RGB(255, 0, 0));
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    canvas.dc.TextOut(2, 2, "H");
    CSize size = canvas.dc.GetTextExtent("H");
    auto rows = canvas.Rows();
    int red = 0, blue = 0;
    for (const auto& row : rows)
        for (char c : row) red += c == 'r', blue += c == 'b';
    EXPECT_GT(red, 5);
    EXPECT_GT(blue, 5);
    // The cell's top left is at 2,2 and it covers rows 2 to 2 + cy - 1, so row 1 is the last above
    // it and row 2 + cy the first below. A cell 16 high would be checked at row 18 of 20.
    EXPECT_EQ(rows[1][2], '.');  // above the text cell
    EXPECT_EQ(rows[2 + size.cy][3], '.');  // below it
    // Transparent text leaves the background alone.
    GdiCanvas clear(40, 20);
    clear.dc.SelectObject(&font);
    clear.dc.SetBkMode(TRANSPARENT);
    // Blue is set although it should not be used: a single blue pixel then shows that the
    // background was filled after all.
    clear.dc.SetBkColor(RGB(0, 0, 255));
    clear.dc.TextOut(2, 2, "H");
    for (const auto& row : clear.Rows()) EXPECT_EQ(row.find('b'), std::string::npos);
    clear.dc.SelectStockObject(SYSTEM_FONT);
    // The font is declared after the canvas and so is destroyed first; it must not still be
    // selected then.
    canvas.dc.SelectObject(old);
}

TEST(GdiText, DrawTextCalculatesAndBreaksLines)
{
    GdiCanvas canvas(200, 100);
    CFont font;
    LOGFONT lf = Face("Arial", -12);
    font.CreateFontIndirect(&lf);
    CFont* old = canvas.dc.SelectObject(&font);
    TEXTMETRIC tm{};
    canvas.dc.GetTextMetrics(&tm);
    CRect single(0, 0, 0, 0);
    // DT_CALCRECT draws nothing: it writes the size needed into the rectangle, which can therefore
    // start empty.
    int h = canvas.dc.DrawText("One line", &single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(h, tm.tmHeight);
    EXPECT_EQ(single.Width(), canvas.dc.GetTextExtent("One line").cx);
    // Two words and a little slack fit across, a third does not, so four words take exactly two
    // lines.
    CRect wrapped(0, 0, canvas.dc.GetTextExtent("word word").cx + 2, 0);
    h = canvas.dc.DrawText("word word word word", &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(h, 2 * tm.tmHeight);
    CRect prefixed(0, 0, 0, 0);
    // The ampersand marks the next letter as a shortcut and takes no width itself.
    canvas.dc.DrawText("&Open", &prefixed, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(prefixed.Width(), canvas.dc.GetTextExtent("Open").cx);
    // Text too long for its rectangle ends in an ellipsis and stays inside.
    GdiCanvas narrow(60, 20);
    narrow.dc.SelectObject(&font);
    CRect small(0, 0, 40, 20);
    // DT_NOCLIP matters: with clipping, overlong text would be cut at column 40 and pass even if
    // it had not been shortened. The canvas is 60 wide so that overflow has somewhere to show.
    narrow.dc.DrawText("A rather long caption", &small, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    int rightmost = -1;
    for (const auto& row : narrow.Rows()) {
        size_t last = row.find_last_not_of('.');
        if (last != std::string::npos) rightmost = std::max(rightmost, (int)last);
    }
    EXPECT_GT(rightmost, 20);
    EXPECT_LT(rightmost, 40);
    narrow.dc.SelectStockObject(SYSTEM_FONT);
    // Centred text is drawn inside its rectangle and nowhere else.
    CRect box(50, 40, 150, 60);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.DrawText("Centre", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    auto rows = canvas.Rows();
    int inside = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            bool ink = rows[(size_t)y][(size_t)x] != '.';
            (box.PtInRect(CPoint(x, y)) ? inside : outside) += ink;
        }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
    canvas.dc.SelectObject(old);
}

TEST(GdiText, GlyphOutlineOfOHasTwoContours)
{
    GdiCanvas canvas(2, 2);
    CFont font;
    LOGFONT lf = Face("Arial", -100);
    font.CreateFontIndirect(&lf);
    CFont* old = canvas.dc.SelectObject(&font);
    // Each entry is a fixed-point number, fraction first and whole part second, so {0, 1} is 1.0.
    MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS gm{};
    // With no buffer the call returns the number of bytes needed; the second call fills a buffer
    // of that size.
    DWORD size = canvas.dc.GetGlyphOutline('O', GGO_NATIVE, &gm, 0, nullptr, &identity);
    ASSERT_NE(size, GDI_ERROR);
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> buffer(size);
    ASSERT_EQ(canvas.dc.GetGlyphOutline('O', GGO_NATIVE, &gm, size, buffer.data(), &identity), size);
    EXPECT_GT(gm.gmBlackBoxX, 40u);
    EXPECT_GT(gm.gmBlackBoxY, 60u);
    EXPECT_GT(gm.gmptGlyphOrigin.y, 60);  // the top of the box, above the baseline
    EXPECT_GT(gm.gmCellIncX, (SHORT)gm.gmBlackBoxX);
    // Walk the contours: each header gives its size; records are lines or
    // quadratic splines whose points stay within the black box.
    int contours = 0, splines = 0;
    size_t at = 0;
    while (at < buffer.size()) {
        TTPOLYGONHEADER header;
        // Records sit at byte offsets in the buffer, so they are copied out rather than read
        // through a cast pointer.
        std::memcpy(&header, buffer.data() + at, sizeof header);
        ASSERT_EQ(header.dwType, (DWORD)TT_POLYGON_TYPE);
        // The size must exceed the header's own, or the walk might not advance and would never
        // end.
        ASSERT_GT(header.cb, sizeof header);
        ASSERT_LE(at + header.cb, buffer.size());
        size_t p = at + sizeof header;
        while (p < at + header.cb) {
            WORD type, count;
            std::memcpy(&type, buffer.data() + p, 2);
            std::memcpy(&count, buffer.data() + p + 2, 2);
            EXPECT_TRUE(type == TT_PRIM_LINE || type == TT_PRIM_QSPLINE);
            splines += type == TT_PRIM_QSPLINE;
            for (WORD i = 0; i < count; ++i) {
                POINTFX pt;
                std::memcpy(&pt, buffer.data() + p + 4 + i * sizeof(POINTFX), sizeof pt);
                // Heights run from the top of the box down to its top minus its height, with one
                // unit of slack for rounding. A top of 73 and a height of 75 allow -3 to 74. The
                // cast to int keeps the sum signed, as the lower limit can be negative.
                EXPECT_GE(pt.y.value, gm.gmptGlyphOrigin.y - (int)gm.gmBlackBoxY - 1);
                EXPECT_LE(pt.y.value, gm.gmptGlyphOrigin.y + 1);
            }
            // Two 2-byte fields come before the points; with 8-byte points, a record of three
            // takes 4 + 24 = 28 bytes.
            p += 4 + count * sizeof(POINTFX);
        }
        at += header.cb;
        ++contours;
    }
    EXPECT_EQ(contours, 2);
    EXPECT_GT(splines, 4);
    // The metrics alone.
    GLYPHMETRICS only{};
    EXPECT_EQ(canvas.dc.GetGlyphOutline('O', GGO_METRICS, &only, 0, nullptr, &identity), 0u);
    EXPECT_EQ(only.gmBlackBoxX, gm.gmBlackBoxX);
    canvas.dc.SelectObject(old);
}

TEST(GdiText, EnumFontFamiliesListsTrueTypeFaces)
{
    std::vector<std::string> names;
    ::EnumFontFamilies(
        nullptr, nullptr,
        [](const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM data) {
            EXPECT_EQ(type, (DWORD)TRUETYPE_FONTTYPE);
            // The lambda captures nothing, so that it converts to a plain callback pointer; the
            // list reaches it through the LPARAM instead.
            reinterpret_cast<std::vector<std::string>*>(data)->push_back(lf->lfFaceName);
            // A nonzero result continues the enumeration; zero would stop it after the first face.
            return 1;
        },
        (LPARAM)&names);
    // Needs DejaVu Sans installed on the machine that runs the test.
    EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Sans"), names.end());
}

}  // namespace
