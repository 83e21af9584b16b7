// EPS output: the header, prolog and drawing lines written as worked out
// by hand, and Ghostscript reading every file back: its bounding box, its
// text and the colours of its pixels.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_access.h"
#include "palette/symbol_set.h"
#include "foundation/program_settings.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/eps_writer.h"
#include "printing/output_device.h"
#include "printing/print_file_jobs.h"
#include "printing/printed_key.h"
#include "printsettings/print_accessors.h"
#include "platform/base/folders.h"
#include "support/bare_print_options.h"
#include "support/dialog_driving.h"
#include "support/file_bytes.h"
#include "support/pdf_pages.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string EpsTestPath(const std::string& name)
{
    const std::string native = TestRootFolder() + "/" + name;
    std::remove(native.c_str());
    return native;
}

// What Ghostscript's bounding-box device finds drawn.
std::string GhostscriptBBox(const std::string& eps)
{
    const std::string out = CommandOutput("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox '" + eps + "' 2>&1");
    const size_t at = out.find("%%BoundingBox: ");
    return at == std::string::npos ? out : out.substr(at + 15, out.find('\n', at) - at - 15);
}

struct EpsPage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool ok = false;
    // Red, green and blue of a pixel, y from the top.
    std::vector<int> At(int x, int y) const
    {
        const size_t at = ((size_t)y * width + x) * 3;
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
};

// The page as Ghostscript renders it at the resolution, CMYK turned into
// RGB by the plain complement (no colour profile).
EpsPage RenderEps(const std::string& eps, int dpi)
{
    const std::string ppm = CommandOutput("gs -q -dNOPAUSE -dBATCH -dSAFER -dEPSCrop -dUseFastColor -r" + std::to_string(dpi) +
                                          " -sDEVICE=ppmraw -sOutputFile=- '" + eps + "' 2>/dev/null");
    EpsPage page;
    // "P6", width, height and the largest value, with comment lines
    // between them, then one blank and the pixels.
    std::vector<int> fields;
    size_t at = 2;
    if (ppm.compare(0, 2, "P6") != 0)
        return page;
    while (fields.size() < 3 && at < ppm.size()) {
        if (ppm[at] == '#') {
            at = ppm.find('\n', at);
        } else if (std::isdigit((unsigned char)ppm[at])) {
            size_t end = at;
            while (end < ppm.size() && std::isdigit((unsigned char)ppm[end]))
                ++end;
            fields.push_back(std::stoi(ppm.substr(at, end - at)));
            at = end;
            continue;
        }
        if (at == std::string::npos)
            return page;
        ++at;
    }
    if (fields.size() < 3)
        return page;
    page.width = fields[0];
    page.height = fields[1];
    page.rgb.assign(ppm.begin() + (long)at + 1, ppm.end());
    page.ok = page.rgb.size() >= (size_t)page.width * page.height * 3;
    return page;
}

// "near" when the pixel is within a few levels of the colour, else its
// levels.
std::string Near(const std::vector<int>& rgb, int r, int g, int b)
{
    if (std::abs(rgb[0] - r) <= 6 && std::abs(rgb[1] - g) <= 6 && std::abs(rgb[2] - b) <= 6)
        return "near";
    return std::to_string(rgb[0]) + "," + std::to_string(rgb[1]) + "," + std::to_string(rgb[2]);
}

// Bounding boxes as Ghostscript rounds them: outwards, by up to a point.
void ExpectBBoxAbout(const std::string& found, int left, int bottom, int right, int top)
{
    int v[4] = {};
    ASSERT_EQ(std::sscanf(found.c_str(), "%d %d %d %d", &v[0], &v[1], &v[2], &v[3]), 4) << found;
    const int want[4] = {left, bottom, right, top};
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(std::abs(v[i] - want[i]), 1) << found;
}

// A memory page of width x height pixels in one colour, selected into its
// context while the page lives.
struct MemoryPage {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    MemoryPage(int width, int height, COLORREF colour)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(width, height, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        const RECT all{0, 0, width, height};
        dc.FillSolidRect(&all, colour);
    }
    ~MemoryPage() { dc.SelectObject(old); }
};

} // namespace

TEST(EpsWriterTest, HeaderPrologAndLineAsWorkedOut)
{
    const std::string native = EpsTestPath("line.eps");
    const std::string path = WindowsPathFromNative(native);
    CEpsWriter eps;
    ASSERT_TRUE(eps.Open(path.c_str(), 150, 1.0, 1.0, FALSE, FALSE, FALSE));
    eps.Line(CPoint(0, 0), CPoint(150, 0), RGB(0, 0, 0));
    ASSERT_TRUE(eps.Close());
    // The title holds the output path as it was given to the writer.
    const std::string expected = "%!PS-Adobe-2.0 EPSF-1.2\r\n"
                                 "%%Creator:Tavelle\r\n"
                                 "%%Title:" + path + "\r\n"
                                 "%%BoundingBox:0 0 72 72\r\n"
                                 "%%EndComments\r\n"
                                 "%%BeginProlog\r\n"
                                 "%%BeginResource: procset wTVDict 0 0\r\n"
                                 "%%\r\n"
                                 "%% Chart drawing procedures, (c) 1998 the makers of Tavelle.\r\n"
                                 "%%\r\n"
                                 "/wTVDict 20 dict def\r\n"
                                 "wTVDict begin\r\n"
                                 "/b { bind def } def\r\n"
                                 "/s { 0.485 setlinewidth stroke } b\r\n"
                                 "/a { arc } b\r\n/l { lineto } b\r\n/m { moveto } b\r\n/n { newpath } b\r\n"
                                 "/r { setrgbcolor } b\r\n/c { setcmykcolor } b\r\n/d { arcn } b\r\n/f { fill } b\r\n"
                                 "/FSD { findfont exch scalefont def } bind def\r\n"
                                 "/SMS { setfont moveto show } bind def\r\n"
                                 "/MS { moveto show } bind def\r\n"
                                 "%%EndResource\r\n%%EndProlog\r\n%%BeginSetup\r\n%% [] 0 setdash\r\n%%EndSetup\r\n"
                                 "%%Page: Output 1\r\n"
                                 "n 0 0 m 72 0 l 72 72 l 0 72 l closepath clip n\r\n"
                                 "0.000 0.000 0.000 0.996 c\r\n"
                                 "0.000 72.000 m\r\n"
                                 "72.000 72.000 l\r\n"
                                 "s\r\n"
                                 "\r\n"
                                 "\r\n%%Trailer\r\n\r\nend\r\nshowpage\r\n%%EOF\r\n";
    EXPECT_EQ(ReadFileBytes(native), expected);
    ExpectBBoxAbout(GhostscriptBBox(native), 0, 72, 72, 72);
}

TEST(EpsWriterTest, BoundingBoxAndLanguageLevelOfThePage)
{
    const std::string native = EpsTestPath("letter.eps");
    CEpsWriter eps;
    ASSERT_TRUE(eps.Open(WindowsPathFromNative(native).c_str(), 300, 8.5, 11.0, TRUE, FALSE, TRUE));
    ASSERT_TRUE(eps.Close());
    const std::string text = ReadFileBytes(native);
    EXPECT_EQ(text.substr(0, 25), "%!PS-Adobe-3.0 EPSF-3.0\r\n");
    EXPECT_NE(text.find("\r\n%%BoundingBox:0 0 612 792\r\n%%LanguageLevel:2\r\n%%Extensions:CMYK\r\n%%EndComments"),
              std::string::npos);
}

TEST(EpsWriterTest, PageOfOneHundredInchesAt600DpiKeepsItsBoundingBox)
{
    // 60000 device pixels do not fit 16 bits.
    const std::string native = EpsTestPath("large.eps");
    CEpsWriter eps;
    ASSERT_TRUE(eps.Open(WindowsPathFromNative(native).c_str(), 600, 100.0, 100.0, FALSE, FALSE, FALSE));
    const RECT corner{59000, 59000, 60000, 60000};
    eps.FillRect(&corner, RGB(0, 0, 0));
    ASSERT_TRUE(eps.Close());
    EXPECT_NE(ReadFileBytes(native).find("%%BoundingBox:0 0 7200 7200\r\n"), std::string::npos);
    // The bottom right square inch of the page: 59000 to 60000 pixels are
    // 7080 to 7200 points across, 0 to 120 up from the bottom.
    ExpectBBoxAbout(GhostscriptBBox(native), 7080, 0, 7200, 120);
}

TEST(EpsWriterTest, TextWithParenthesesAndBackslashesIsShownWhole)
{
    const std::string native = EpsTestPath("title.eps");
    CEpsWriter eps;
    ASSERT_TRUE(eps.Open(WindowsPathFromNative(native).c_str(), 72, 4.0, 1.0, FALSE, FALSE, FALSE));
    eps.TextOut(nullptr, 10, 10, "Rose :) 3\\", 20, "Arial", RGB(0, 0, 0));
    ASSERT_TRUE(eps.Close());
    EXPECT_NE(ReadFileBytes(native).find("(Rose :\\) 3\\\\) show\r\n"), std::string::npos);
    const std::string text = CommandOutput("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- '" +
                                           native + "' 2>&1");
    EXPECT_NE(text.find("Rose :) 3\\"), std::string::npos) << text;
}

// A formatted line of the file holds at most 255 characters: the title of
// a longer output path keeps the path's first 255 - 8 = 247 characters
// after "%%Title:" and the header goes on whole.
TEST(EpsWriterTest, TheTitleOfALongPathIsCutToOneFormattedLine)
{
    std::string name = "long";
    const std::string folder = TestRootFolder() + "/";
    const size_t target = 250 - WindowsPathFromNative(folder).size();
    while (name.size() + 4 < target)
        name += "x";
    const std::string native = EpsTestPath(name + ".eps");
    const std::string path = WindowsPathFromNative(native);
    ASSERT_GT(path.size() + 8, 255u);
    ASSERT_NE(path.find('\\'), std::string::npos);
    CEpsWriter eps;
    ASSERT_TRUE(eps.Open(path.c_str(), 72, 1.0, 1.0, FALSE, FALSE, FALSE));
    ASSERT_TRUE(eps.Close());
    EXPECT_NE(ReadFileBytes(native).find("\r\n%%Title:" + path.substr(0, 247) + "\r\n%%BoundingBox:0 0 72 72\r\n"),
              std::string::npos);
}

// A file name may hold a line break or a delete character; in the title
// each is written as a blank, so the comment stays one line and the
// bounding box follows it.
TEST(EpsWriterTest, ALineBreakOrDeleteInThePathIsABlankInTheTitle)
{
    const std::string native = EpsTestPath("a\nb\x7f" "c.eps");
    const std::string path = WindowsPathFromNative(native);
    CEpsWriter eps;
    ASSERT_TRUE(eps.Open(path.c_str(), 72, 1.0, 1.0, FALSE, FALSE, FALSE));
    ASSERT_TRUE(eps.Close());
    std::string shown = path;
    shown.replace(shown.size() - 9, 9, "a b c.eps");
    EXPECT_NE(ReadFileBytes(native).find("\r\n%%Title:" + shown + "\r\n%%BoundingBox:0 0 72 72\r\n"),
              std::string::npos);
}

TEST(EpsWriterTest, ShapesRenderInTheirColoursWhereWorkedOut)
{
    // A one-inch page at 150 dpi, rendered by Ghostscript at 150 dpi, so a
    // device pixel of the writer is a pixel of the picture.
    const std::string native = EpsTestPath("shapes.eps");
    CEpsWriter eps;
    ASSERT_TRUE(eps.Open(WindowsPathFromNative(native).c_str(), 150, 1.0, 1.0, FALSE, FALSE, FALSE));
    const RECT square{0, 0, 75, 75};
    eps.FillRect(&square, RGB(255, 0, 0));
    // A circle of radius 25 centred at (100, 100).
    eps.Ellipse(75, 75, 125, 125, RGB(0, 160, 0));
    // A box wider than tall still draws the circle of half its width:
    // radius 20 about (30, 120), reaching down to 140.
    eps.Ellipse(10, 115, 50, 125, RGB(0, 0, 255));
    const POINT triangle[] = {{100, 0}, {150, 0}, {150, 50}};
    eps.Polygon(triangle, 3, RGB(255, 255, 0));
    ASSERT_TRUE(eps.Close());
    const EpsPage page = RenderEps(native, 150);
    ASSERT_TRUE(page.ok);
    ASSERT_EQ(page.width, 150);
    ASSERT_EQ(page.height, 150);
    EXPECT_EQ(Near(page.At(30, 30), 255, 0, 0), "near");
    EXPECT_EQ(Near(page.At(100, 100), 0, 160, 0), "near");
    EXPECT_EQ(Near(page.At(80, 80), 255, 255, 255), "near");   // outside the circle
    EXPECT_EQ(Near(page.At(30, 135), 0, 0, 255), "near");      // below the box
    EXPECT_EQ(Near(page.At(140, 10), 255, 255, 0), "near");
    EXPECT_EQ(Near(page.At(110, 40), 255, 255, 255), "near");  // the other side of the diagonal
}

TEST(EpsWriterTest, StoredBitmapRowsAndEncodings)
{
    // A bitmap of 3 pixels, black, white, black: one byte a row at 1 bit,
    // 010 and five bits of 0.
    MemoryPage page3(3, 2, RGB(0, 0, 0));
    CDC& dc = page3.dc;
    dc.SetPixel(1, 0, RGB(255, 255, 255));
    dc.SetPixel(1, 1, RGB(255, 255, 255));

    const std::string hexFile = EpsTestPath("hex.eps");
    CEpsWriter hex;
    ASSERT_TRUE(hex.Open(WindowsPathFromNative(hexFile).c_str(), 72, 3.0 / 72, 2.0 / 72, FALSE, FALSE, FALSE));
    hex.WriteImage(nullptr, &dc, 3, 2, 1, 72, 72);
    ASSERT_TRUE(hex.Close());
    const std::string hexText = ReadFileBytes(hexFile);
    EXPECT_NE(hexText.find("/picstr 1 string def\r\n"), std::string::npos);
    EXPECT_NE(hexText.find("{currentfile picstr readhexstring pop}\r\nimage\r\n4040\r\ngrestore\r\n\r\n"),
              std::string::npos)
        << hexText;

    // Level 2: PackBits (a repeat run of two bytes: FF 40) in ASCII85.
    const std::string a85File = EpsTestPath("a85.eps");
    CEpsWriter a85;
    ASSERT_TRUE(a85.Open(WindowsPathFromNative(a85File).c_str(), 72, 3.0 / 72, 2.0 / 72, TRUE, FALSE, TRUE));
    a85.WriteImage(nullptr, &dc, 3, 2, 1, 72, 72);
    ASSERT_TRUE(a85.Close());
    const std::string a85Text = ReadFileBytes(a85File);
    // FF 40 padded to FF 40 00 00 = 4282384384 = 82 x 85^4 + 3 x 85^3 + 12 x 85^2 + ...:
    // its first three digits "s$-".
    EXPECT_NE(a85Text.find(" /BitsPerComponent 1\r\n /Decode [0 1]\r\n /ImageMatrix [3 0 0 -2 0 2]\r\n"),
              std::string::npos);
    EXPECT_NE(a85Text.find("image\r\ns$-~>\r\ngrestore\r\n"), std::string::npos) << a85Text;

    for (const std::string& file : {hexFile, a85File}) {
        const EpsPage page = RenderEps(file, 72);
        ASSERT_TRUE(page.ok) << file;
        EXPECT_EQ(Near(page.At(0, 0), 0, 0, 0), "near") << file;
        EXPECT_EQ(Near(page.At(1, 1), 255, 255, 255), "near") << file;
        EXPECT_EQ(Near(page.At(2, 0), 0, 0, 0), "near") << file;
    }
}

TEST(EpsWriterTest, StoredBitmapLiesOnTheDevicePixelsItWasDrawnOn)
{
    // The page bitmap is wider and taller than the page (its rows are
    // rounded up), and the drawing left a viewport origin behind: the
    // picture still lies pixel for pixel on the page, from its top left
    // corner, where the vector drawing of the same device pixels lands.
    MemoryPage drawn(80, 73, RGB(255, 255, 255));
    const RECT block{10, 10, 20, 20}, corner{60, 60, 70, 70};
    drawn.dc.FillSolidRect(&block, RGB(0, 0, 0));
    drawn.dc.FillSolidRect(&corner, RGB(0, 0, 0));

    const std::string native = EpsTestPath("placed.eps");
    CEpsWriter eps;
    ASSERT_TRUE(eps.Open(WindowsPathFromNative(native).c_str(), 72, 1.0, 1.0, TRUE, FALSE, TRUE));
    eps.SetOrigin(POINT{30, 20});
    eps.WriteImage(nullptr, &drawn.dc, 80, 73, 24, 72, 72);
    ASSERT_TRUE(eps.Close());
    const EpsPage page = RenderEps(native, 72);
    ASSERT_TRUE(page.ok);
    ASSERT_EQ(page.width, 72);
    ASSERT_EQ(page.height, 72);
    const struct {
        int x, y, grey;
    } pixels[] = {
        {10, 10, 0}, {19, 19, 0}, {9, 15, 255}, {20, 15, 255}, {15, 9, 255}, {15, 20, 255},
        {60, 60, 0}, {69, 69, 0}, {59, 65, 255}, {70, 65, 255}, {65, 59, 255}, {65, 70, 255},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(Near(page.At(p.x, p.y), p.grey, p.grey, p.grey), "near") << p.x << "," << p.y;
}

TEST(EpsWriterTest, KeySwatchOfBlocksWithSymbolsShowsItsSymbolOnTheBlock)
{
    // A red colour's key swatch, 28 pixels square at (10, 10) on a page of
    // 60 x 60 pixels at 72 dpi, in both styles of blocks with symbols. The
    // symbols go into the stored picture with their block behind them; a
    // block drawn as a vector fill on top of the picture would hide them.
    CSymbolSet symbols(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
    SetSymbolSet(&symbols);
    for (const int style : {5, 6}) {
        SCOPED_TRACE(style);
        CTavelDoc doc;
        SetActiveDocument(&doc);
        doc.SetDesignType(1);
        SetActiveDesignSize(4, 4);
        SetPaletteColourRgb(1, 255, 0, 0);
        SwitchOffPrintOptions(doc.GetPrintOptions());
        SetPrintOption(3, style);
        MemoryPage drawn(64, 61, RGB(255, 255, 255));
        const std::string native = EpsTestPath("swatch.eps");
        CEpsWriter eps;
        ASSERT_TRUE(eps.Open(WindowsPathFromNative(native).c_str(), 72, 60.0 / 72, 60.0 / 72, TRUE, FALSE, TRUE));
        {
            COutputDevice device(&drawn.dc, &eps, nullptr);
            device.SetRasterFills(FALSE);
            DrawKeyStitchSwatch(&device, 10, 10, 1, 28, nullptr, 0, FALSE, FALSE);
        }
        eps.WriteImage(nullptr, &drawn.dc, 64, 61, 24, 72, 72);
        SetActiveDocument(nullptr);
        ASSERT_TRUE(eps.Close());
        const EpsPage page = RenderEps(native, 72);
        ASSERT_TRUE(page.ok);
        int red = 0, other = 0;
        for (int y = 11; y < 37; ++y)
            for (int x = 11; x < 37; ++x)
                ++(Near(page.At(x, y), 255, 0, 0) == "near" ? red : other);
        EXPECT_GT(red, 26 * 26 / 3);
        EXPECT_GT(other, 10);
        EXPECT_EQ(Near(page.At(5, 5), 255, 255, 255), "near");
        EXPECT_EQ(Near(page.At(45, 45), 255, 255, 255), "near");
    }
    SetSymbolSet(nullptr);
}

class EpsJobTest : public ShellTest {};

// An A4 page (8.27 x 11.69 inches, 595 x 841 whole points) of a 20 x 20
// design of red blocks with symbols, printed to EPS through the dialog with
// the picture stored or not.
struct EpsOfRedBlocks {
    std::string native;
    EpsPage page;
};

class EpsOfRedBlocksTest : public ShellTest {
protected:
    EpsOfRedBlocks PrintRedBlocksToEps(const std::string& name, bool storeBitmap)
{
    EpsOfRedBlocks out;
    out.native = EpsTestPath(name);
    FileDialogAnswers files;
    files.answers = {{WindowsPathFromNative(out.native)}};
    ModalRecorder fileHook(files.Hook());
    ScopedModalHook settings(DriveDialog(152, [](HWND) {}));
    ScopedModalHook drive(DriveDialog(411, [&](HWND window) {
        SetDlgItemText(window, 116, "8.27");
        SetDlgItemText(window, 118, "11.69");
        SetDlgItemText(window, 1850, "100 dpi");
        CheckDlgButton(window, 1760, storeBitmap ? BST_CHECKED : BST_UNCHECKED);
        // Full colour for the stored picture.
        SendDlgItemMessage(window, 1852, CB_SETCURSEL, 2, 0);
    }));
    SetMetric(0);
    EXPECT_TRUE(Choose(4343));
    out.page = RenderEps(out.native, 100);
    return out;
}
};


TEST_F(EpsJobTest, PrintToFilePublishersWritesAnEpsThatGhostscriptRenders)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            doc->SetCellAt(x, y, CCell(1));
    doc->GetDesignInfo().SetTitle("Rose (Red)");
    SetPrintInfoItem(0, 1);
    const std::string native = EpsTestPath("design.eps");
    FileDialogAnswers files;
    files.answers = {{WindowsPathFromNative(native)}};
    ModalRecorder fileHook(files.Hook());
    ScopedModalHook settings(DriveDialog(152, [](HWND) {}));
    ScopedModalHook drive(DriveDialog(411, [&](HWND window) {
        SetDlgItemText(window, 116, "4");
        SetDlgItemText(window, 118, "5");
        SetDlgItemText(window, 1850, "100 dpi");
        CheckDlgButton(window, 1761, BST_UNCHECKED);
    }));
    SetMetric(0);
    ASSERT_TRUE(Choose(4343));
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].title, "Print To Postscript File");
    const std::string text = ReadFileBytes(native);
    EXPECT_NE(text.find("%%BoundingBox:0 0 288 360\r\n"), std::string::npos);
    EXPECT_NE(text.find("(Rose \\(Red\\)) show"), std::string::npos);
    // Ghostscript finds something drawn on the page and no error.
    const std::string box = GhostscriptBBox(native);
    int v[4] = {};
    ASSERT_EQ(std::sscanf(box.c_str(), "%d %d %d %d", &v[0], &v[1], &v[2], &v[3]), 4) << box;
    EXPECT_GE(v[0], 0);
    EXPECT_GT(v[2] - v[0], 20);
    EXPECT_GT(v[3] - v[1], 20);
    const std::string words = CommandOutput("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- '" +
                                            native + "' 2>&1");
    EXPECT_NE(words.find("Rose (Red)"), std::string::npos) << words;
}

TEST(EpsWriterTest, TextAsGraphicsFillsTheGlyphOutlinesWhereTheTextStands)
{
    // "I I" in a 40-pixel font on a page of 300 x 100 pixels at 72 dpi: the
    // blank writes no outline, both letters are filled, the paper around
    // them stays white.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(300, 100, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    CFont font;
    font.CreateFont(-40, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    CFont* oldFont = dc.SelectObject(&font);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    const std::string native = EpsTestPath("glyphs.eps");
    CEpsWriter eps;
    ASSERT_TRUE(eps.Open(WindowsPathFromNative(native).c_str(), 72, 300.0 / 72, 100.0 / 72, FALSE, TRUE, FALSE));
    eps.TextOut(&dc, 20, 20, "I I", metrics.tmHeight, "Arial", RGB(0, 0, 0));
    ASSERT_TRUE(eps.Close());
    const int firstWidth = dc.GetTextExtent("I", 1).cx, twoWidth = dc.GetTextExtent("I ", 2).cx;
    dc.SelectObject(oldFont);
    dc.SelectObject(old);
    const std::string text = ReadFileBytes(native);
    // One fill for each letter, none for the blank.
    size_t fills = 0;
    for (size_t at = text.find("\r\n\r\nf\r\n"); at != std::string::npos; at = text.find("\r\n\r\nf\r\n", at + 1))
        ++fills;
    EXPECT_EQ(fills, 2u);
    const EpsPage page = RenderEps(native, 72);
    ASSERT_TRUE(page.ok);
    // The middle of each letter's stem, halfway down the text's cell.
    const int y = 20 + metrics.tmHeight / 2;
    EXPECT_EQ(Near(page.At(20 + firstWidth / 2, y), 0, 0, 0), "near");
    EXPECT_EQ(Near(page.At(20 + twoWidth + firstWidth / 2, y), 0, 0, 0), "near");
    EXPECT_EQ(Near(page.At(20 + firstWidth + (twoWidth - firstWidth) / 2, y), 255, 255, 255), "near");
    EXPECT_EQ(Near(page.At(250, 80), 255, 255, 255), "near");
}

// Through the output device with an EPS writer, on a white page of 300 x
// 100 pixels at 72 dpi: text goes to the file only, black unless its
// colour was set through the device (a colour set on the context alone
// stays on the context); a line goes to the file only; a rectangle fill
// goes to the file, or with raster fills on to the page's own pixels.
TEST(EpsWriterTest, TheDeviceSendsTextLinesAndFillsWhereItsSettingsSay)
{
    MemoryPage drawn(300, 100, RGB(255, 255, 255));
    CFont font;
    font.CreateFont(-40, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    CFont* oldFont = drawn.dc.SelectObject(&font);
    TEXTMETRIC metrics{};
    drawn.dc.GetTextMetrics(&metrics);
    const int stem = drawn.dc.GetTextExtent("I", 1).cx / 2, y = 20 + metrics.tmHeight / 2;
    const std::string native = EpsTestPath("device.eps");
    CEpsWriter eps;
    ASSERT_TRUE(eps.Open(WindowsPathFromNative(native).c_str(), 72, 300.0 / 72, 100.0 / 72, FALSE, TRUE, FALSE));
    {
        COutputDevice device(&drawn.dc, &eps, nullptr);
        drawn.dc.SetTextColor(RGB(255, 0, 0));
        device.TextOut(20, 20, "I");
        device.SetTextColor(RGB(0, 0, 255));
        device.TextOut(80, 20, "I");
        device.TextOut(140, 20, "");
        CPen pen(PS_SOLID, 5, RGB(0, 0, 0));
        CPen* oldPen = device.SelectPen(&pen);
        device.MoveTo(200, 30);
        device.LineTo(280, 30);
        device.SelectPen(oldPen);
        const RECT raster{0, 70, 40, 100}, vector{50, 70, 90, 100};
        device.SetRasterFills(TRUE);
        device.FillSolidRect(&raster, RGB(0, 160, 0));
        device.SetRasterFills(FALSE);
        device.FillSolidRect(&vector, RGB(0, 160, 0));
    }
    drawn.dc.SelectObject(oldFont);
    ASSERT_TRUE(eps.Close());
    const EpsPage page = RenderEps(native, 72);
    ASSERT_TRUE(page.ok);
    EXPECT_EQ(Near(page.At(20 + stem, y), 0, 0, 0), "near");
    EXPECT_EQ(Near(page.At(80 + stem, y), 0, 0, 255), "near");
    EXPECT_EQ(Near(page.At(240, 30), 0, 0, 0), "near");
    EXPECT_EQ(Near(page.At(20, 85), 255, 255, 255), "near");
    EXPECT_EQ(Near(page.At(70, 85), 0, 160, 0), "near");
    // The page's own pixels hold the raster fill only.
    EXPECT_EQ(drawn.dc.GetPixel(20 + stem, y) & 0xFFFFFF, RGB(255, 255, 255));
    EXPECT_EQ(drawn.dc.GetPixel(80 + stem, y) & 0xFFFFFF, RGB(255, 255, 255));
    EXPECT_EQ(drawn.dc.GetPixel(240, 30) & 0xFFFFFF, RGB(255, 255, 255));
    EXPECT_EQ(drawn.dc.GetPixel(20, 85) & 0xFFFFFF, RGB(0, 160, 0));
    EXPECT_EQ(drawn.dc.GetPixel(70, 85) & 0xFFFFFF, RGB(255, 255, 255));
}

TEST_F(EpsOfRedBlocksTest, WithoutItsPictureTheEpsDrawsTheCellsAsShapesInsideItsBox)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    SetPaletteColourRgb(1, 255, 0, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            doc->SetCellAt(x, y, CCell(1));
    SetPrintOption(3, 5); // blocks with symbols
    doc->GetPrintOptions().SetPrintoutSize(5.0);
    const EpsOfRedBlocks with = PrintRedBlocksToEps("with.eps", true);
    const EpsOfRedBlocks without = PrintRedBlocksToEps("without.eps", false);
    ASSERT_TRUE(with.page.ok && without.page.ok);
    // Nothing drawn reaches past the box declared: Ghostscript's bounding
    // box device measures within 0 0 595 841 (to its own hundredth of a
    // point; the stored picture is 832 x 1170 pixels, 599 x 842 points, and
    // reached 597.12 x 841.68 before).
    for (const std::string& file : {with.native, without.native}) {
        EXPECT_NE(ReadFileBytes(file).find("%%BoundingBox:0 0 595 841\r\n"), std::string::npos) << file;
        double box[4] = {};
        const std::string out = CommandOutput("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox '" + file + "' 2>&1");
        const size_t at = out.find("%%HiResBoundingBox: ");
        ASSERT_NE(at, std::string::npos) << out;
        ASSERT_EQ(std::sscanf(out.c_str() + at + 20, "%lf %lf %lf %lf", &box[0], &box[1], &box[2], &box[3]), 4);
        EXPECT_GE(box[0], 0.0) << file;
        EXPECT_GE(box[1], 0.0) << file;
        EXPECT_LE(box[2], 595.05) << file;
        EXPECT_LE(box[3], 841.05) << file;
    }
    // The cells: the page prints 5 squares to the inch, so a cell is 14.4
    // points, 20 pixels at 100 dpi, 19 x 19 = 361 inside its grid line:
    // 144,400 for the 400 cells. Red blocks fill them but for their
    // symbols' ink (a triangle in less than a quarter of the cell), with the
    // picture stored or drawn as shapes without it.
    auto count = [](const EpsPage& page, int r, int g, int b) {
        int n = 0;
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x)
                n += Near(page.At(x, y), r, g, b) == "near";
        return n;
    };
    const int redWithout = count(without.page, 255, 0, 0);
    EXPECT_GT(redWithout, 144400 * 3 / 4);
    EXPECT_LE(redWithout, 144400);
    EXPECT_GT(count(with.page, 255, 0, 0), 400 * 10 * 10);
    // Each symbol inks at least 20 pixels black.
    EXPECT_GT(count(without.page, 0, 0, 0), 400 * 20);
}

TEST_F(EpsOfRedBlocksTest, TheEpsAndThePdfNameTheProgramAlike)
{
    ASSERT_TRUE(Choose(4093));
    GetActiveDocument()->SetCellAt(1, 1, CCell(1));
    const EpsOfRedBlocks eps = PrintRedBlocksToEps("named.eps", true);
    EXPECT_NE(ReadFileBytes(eps.native).find("\r\n%%Creator:Tavelle\r\n"), std::string::npos);
    const std::string pdf = EpsTestPath("named.pdf");
    ASSERT_TRUE(WriteDesignPdfFile(WindowsPathFromNative(pdf).c_str(), 8.27, 11.69, nullptr));
    // pdfinfo pads the field name to 17 characters.
    const std::string info = CommandOutput("pdfinfo '" + pdf + "' 2>&1");
    EXPECT_NE(info.find("\nCreator:         Tavelle\n"), std::string::npos) << info;
}
