// Bitmap files: every format of the Print to File dialog written and read
// back by ImageMagick; the dialog's choices as a user makes them; and File >
// Print to File run from the menu.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "foundation/program_settings.h"
#include "platform/gdi/bitmap_file_writer.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/print_to_file_dialogs.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string BitmapTestPath(const std::string& name)
{
    const std::string native = TestRootFolder() + "/" + name;
    std::remove(native.c_str());
    return native;
}

std::string Identify(const std::string& native, const char* format)
{
    return CommandOutput(std::string("identify -format '") + format + "\\n' '" + native + "[0]' 2>&1");
}

// The file's pixels as ImageMagick reads them, 8-bit RGB.
std::string PixelsRead(const std::string& native)
{
    return CommandOutput("convert '" + native + "[0]' -depth 8 rgb:- 2>/dev/null");
}

// A white 32-bit bitmap with a block filled in the colour, then whatever
// more draws on it.
void WhiteBitmapWithBlock(CBitmap& bitmap, int width, int height, const RECT& block, COLORREF colour,
                          const std::function<void(CDC&)>& more = nullptr)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    bitmap.Attach(::CreateBitmap(width, height, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    const RECT all{0, 0, width, height};
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    dc.FillSolidRect(&block, colour);
    if (more)
        more(dc);
    dc.SelectObject(old);
}

} // namespace

TEST(BitmapFileTest, EveryFormatIsReadBackWithItsSizeAndPixels)
{
    // 40 x 30 pixels, white, with a red square of 10 at the top left and a
    // blue pixel at (39, 29).
    CBitmap bitmap;
    WhiteBitmapWithBlock(bitmap, 40, 30, RECT{0, 0, 10, 10}, RGB(255, 0, 0), [](CDC& dc) {
        dc.SetPixel(39, 29, RGB(0, 0, 255));
    });
    std::string expected(40 * 30 * 3, (char)255);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            expected[(y * 40 + x) * 3 + 1] = expected[(y * 40 + x) * 3 + 2] = 0;
    expected[(29 * 40 + 39) * 3] = expected[(29 * 40 + 39) * 3 + 1] = 0;

    const struct {
        int code;
        const char* magick;
        const char* extension;
        int bits;
        bool lossless;
    } formats[] = {
        {6, "BMP3", "bmp", 24, true},  {84, "BMP3", "bmp", 8, true},  {3, "TIFF", "tif", 24, true},
        {87, "TIFF", "tif", 24, true}, {14, "BMP2", "bmp", 24, true}, {1, "PCX", "pcx", 24, true},
        {76, "PSD", "psd", 24, true},  {75, "PNG", "png", 24, true},  {4, "TGA", "tga", 24, true},
        {55, "SUN", "ras", 24, true},  {54, "WPG", "wpg", 8, true},   {56, "PICT", "pct", 24, true},
        {10, "JPEG", "jpg", 24, false}, {75, "PNG", "png", 4, true},  {76, "PSD", "psd", 8, true},
        {54, "WPG", "wpg", 4, true},
        // 16 colours in Photoshop: read back (at 8 bits a channel).
        {76, "PSD", "psd", 4, true},
    };
    for (const auto& f : formats) {
        const std::string native =
            BitmapTestPath("picture" + std::to_string(f.code) + "_" + std::to_string(f.bits) + "." + f.extension);
        ASSERT_TRUE(SaveBitmapFile((HBITMAP)bitmap.GetSafeHandle(), WindowsPathFromNative(native).c_str(), f.code,
                                   f.bits, 150, FALSE))
            << f.code;
        EXPECT_EQ(Identify(native, "%m %w %h"), std::string(f.magick) + " 40 30\n") << f.code;
        if (f.lossless) {
            EXPECT_TRUE(PixelsRead(native) == expected) << f.code << " " << f.bits;
        }
    }
    // RLE compression where asked.
    const std::string rle = BitmapTestPath("rle.bmp");
    ASSERT_TRUE(SaveBitmapFile((HBITMAP)bitmap.GetSafeHandle(), WindowsPathFromNative(rle).c_str(), 84, 8, 150, FALSE));
    EXPECT_EQ(Identify(rle, "%C"), "RLE\n");
    const std::string packbits = BitmapTestPath("packbits.tif");
    ASSERT_TRUE(
        SaveBitmapFile((HBITMAP)bitmap.GetSafeHandle(), WindowsPathFromNative(packbits).c_str(), 87, 24, 150, FALSE));
    EXPECT_NE(CommandOutput("tiffinfo '" + packbits + "' 2>&1").find("PackBits"), std::string::npos);
    // One bit: black and white; and the resolution written.
    const std::string mono = BitmapTestPath("mono.png");
    ASSERT_TRUE(SaveBitmapFile((HBITMAP)bitmap.GetSafeHandle(), WindowsPathFromNative(mono).c_str(), 75, 1, 150, FALSE));
    EXPECT_EQ(Identify(mono, "%[png:IHDR.bit-depth-orig] %[colors]"), "1 2\n");
    EXPECT_EQ(CommandOutput("identify -units PixelsPerInch -format '%[fx:round(resolution.x)]' '" + mono + "'"),
              "150");
    // Trimmed: only the 40 x 30 box around what is not white remains.
    const std::string trimmed = BitmapTestPath("trimmed.png");
    ASSERT_TRUE(
        SaveBitmapFile((HBITMAP)bitmap.GetSafeHandle(), WindowsPathFromNative(trimmed).c_str(), 75, 24, 150, TRUE));
    EXPECT_EQ(Identify(trimmed, "%w %h"), "40 30\n");
    EXPECT_FALSE(SaveBitmapFile((HBITMAP)bitmap.GetSafeHandle(), WindowsPathFromNative(trimmed).c_str(), 99, 24, 150,
                                FALSE));
}

// A true-colour PNG big enough to be deflated in several bands of rows:
// 2000 x 1500 pixels in blocks of 12 (rows repeating the row above), with
// scattered pixels unlike their block (rows partly repeating), read back by
// ImageMagick pixel for pixel; the file is read only if every chunk's CRC
// and the deflate stream's Adler-32 sum are right. Trimmed, a block of 20
// x 10 pixels at (30, 10) on white is all that remains.
// What Python's zlib says of the PNG's joined IDAT data: "ok <bytes>" when
// the stream inflates and its Adler-32 sum holds, else the error. Readers of
// pictures may show the rows and only warn about the sum.
std::string InflatedIdat(const std::string& png)
{
    return CommandOutput("python3 -c \"import sys,struct,zlib\n"
                         "d=open(sys.argv[1],'rb').read();i=8;z=b''\n"
                         "while i<len(d):\n"
                         " n,t=struct.unpack('>I4s',d[i:i+8])\n"
                         " z+=d[i+8:i+8+n] if t==b'IDAT' else b'';i+=12+n\n"
                         "try: print('ok',len(zlib.decompress(z)))\n"
                         "except Exception as e: print(e)\" '" +
                         png + "' 2>&1");
}

TEST(BitmapFileTest, LargePngIsReadBackPixelForPixelAndTrimsToItsInk)
{
    const int width = 2000, height = 1500;
    auto colour = [](int x, int y) {
        if ((x * 7 + y * 3) % 97 == 0)
            return RGB((x + y) & 255, (x + y) & 255, (x + y) & 255);
        return RGB((x / 12 * 37 + y / 12 * 11) & 255, (x / 12 * 5) & 255, (y / 12 * 3) & 255);
    };
    std::vector<unsigned char> rows((size_t)width * height * 4);
    std::string expected((size_t)width * height * 3, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            const size_t at = (size_t)y * width + x;
            rows[at * 4] = GetBValue(c);
            rows[at * 4 + 1] = GetGValue(c);
            rows[at * 4 + 2] = GetRValue(c);
            expected[at * 3] = (char)GetRValue(c);
            expected[at * 3 + 1] = (char)GetGValue(c);
            expected[at * 3 + 2] = (char)GetBValue(c);
        }
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(width, height, 1, 32, rows.data()));
    const std::string native = BitmapTestPath("large.png");
    ASSERT_TRUE(SaveBitmapFile((HBITMAP)bitmap.GetSafeHandle(), WindowsPathFromNative(native).c_str(), 75, 24, 300,
                               FALSE));
    EXPECT_EQ(Identify(native, "%m %w %h %[png:IHDR.color_type]"), "PNG 2000 1500 2 (Truecolor)\n");
    EXPECT_TRUE(PixelsRead(native) == expected);
    // 1500 rows of a filter byte and 2000 x 3 bytes.
    EXPECT_EQ(InflatedIdat(native), "ok 9001500\n");
    // 300 dpi is 11,811 dots a metre.
    EXPECT_NE(CommandOutput("identify -verbose '" + native + "' 2>&1").find("x_res=11811, y_res=11811, units=1"),
              std::string::npos);

    CBitmap page;
    WhiteBitmapWithBlock(page, 200, 100, RECT{30, 10, 50, 20}, RGB(0, 128, 255));
    const std::string trimmed = BitmapTestPath("trimmed_ink.png");
    ASSERT_TRUE(
        SaveBitmapFile((HBITMAP)page.GetSafeHandle(), WindowsPathFromNative(trimmed).c_str(), 75, 24, 150, TRUE));
    EXPECT_EQ(Identify(trimmed, "%w %h"), "20 10\n");
    std::string blue;
    for (int i = 0; i < 20 * 10; ++i)
        blue += std::string{(char)0, (char)128, (char)255};
    EXPECT_TRUE(PixelsRead(trimmed) == blue);

    // A row wider than 21,840 pixels that repeats the row above is a run of
    // more than 65,520 zero bytes: its sum must wrap at 65,521.
    CBitmap wide;
    WhiteBitmapWithBlock(wide, 22000, 2, RECT{0, 0, 1, 1}, RGB(0, 128, 255));
    const std::string wideFile = BitmapTestPath("wide.png");
    ASSERT_TRUE(
        SaveBitmapFile((HBITMAP)wide.GetSafeHandle(), WindowsPathFromNative(wideFile).c_str(), 75, 24, 150, FALSE));
    // Two rows of a filter byte and 22,000 x 3 bytes.
    EXPECT_EQ(InflatedIdat(wideFile), "ok 132002\n");
}

class PrintToFileDialogTest : public ShellTest {
protected:
    // File > Print to File of the active design's first page into the
    // picture file: 8 x 10 inches at 100 dpi, in inches.
    // A new design (60 x 40 unless said) filled with colour 1, printed
    // fitted to the page with grid line numbers.
    void NewFilledDesignWithGridNumbers(int across = 60, int down = 40)
    {
        ASSERT_TRUE(Choose(4093));
        CTavelDoc* doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        SetActiveDesignSize(across, down);
        for (int y = 0; y < down; ++y)
            for (int x = 0; x < across; ++x)
                doc->SetCellAt(x, y, CCell(1));
        doc->GetPrintOptions().SetPrintGridLineNumbers(TRUE);
        // The design fitted to the page, in squares wider than its symbols
        // reach into from the grid lines.
        doc->GetPrintOptions().SetPrintoutSize(0.0);
        SetPrintOption(4, 1);
    }

    void PrintPageToPicture(const std::string& native, const char* resolution = "100 dpi")
    {
        FileDialogAnswers files;
        files.answers = {{WindowsPathFromNative(native)}};
        ModalRecorder fileHook(files.Hook());
        ScopedModalHook settings(DriveDialog(152, [](HWND) {}));
        ScopedModalHook drive(DriveDialog(355, [&](HWND window) {
            SetDlgItemText(window, 116, "8");
            SetDlgItemText(window, 118, "10");
            SetDlgItemText(window, 1850, resolution);
            CheckRadioButton(window, 1854, 1857, 1857);
        }));
        SetMetric(0);
        ASSERT_TRUE(Choose(4325));
    }
};

TEST_F(PrintToFileDialogTest, FormatFollowsTheFileChosenAndLimitsTheColours)
{
    FileDialogAnswers files;
    files.answers = {{"C:\\tmp\\picture.png"}};
    ModalRecorder fileHook(files.Hook());
    std::string format, bitsAfterRle, bitsAfterJpeg, size, shownOutput;
    BOOL rle1Enabled = TRUE, rle4Enabled = FALSE;
    ScopedModalHook drive(DriveDialog(355, [&](HWND window) {
        shownOutput = DialogItemText(window, 1851);
        char text[100] = {};
        GetDlgItemText(window, 1853, text, sizeof text);
        format = text;
        // "Windows Bitmap, with RLE compression" with 24 bits chosen: 8.
        SendMessage(GetDlgItem(window, 1853), CB_SETCURSEL, 1, 0);
        CheckRadioButton(window, 1854, 1857, 1857);
        SendMessage(window, WM_COMMAND, 7000, 0);
        bitsAfterRle = IsDlgButtonChecked(window, 1856) == BST_CHECKED ? "8" : "other";
        rle1Enabled = IsWindowEnabled(GetDlgItem(window, 1854));
        rle4Enabled = IsWindowEnabled(GetDlgItem(window, 1855));
        // JPEG with 1 bit chosen: 8.
        SendMessage(GetDlgItem(window, 1853), CB_SETCURSEL, 12, 0);
        CheckRadioButton(window, 1854, 1857, 1854);
        SendMessage(window, WM_COMMAND, MAKEWPARAM(1854, BN_CLICKED), 0);
        bitsAfterJpeg = IsDlgButtonChecked(window, 1856) == BST_CHECKED ? "8" : "other";
        // 8 x 10 inches at 150 dpi in 24 bits.
        CheckRadioButton(window, 1854, 1857, 1857);
        SetDlgItemText(window, 116, "8");
        SetDlgItemText(window, 118, "10");
        SetDlgItemText(window, 1850, "150 dpi");
        SendMessage(window, WM_COMMAND, 7000, 0);
        size = DialogItemText(window, 1852);
        // Typed as the system writes paths, kept in the program's form.
        SetDlgItemText(window, 1851, "/tmp/chart");
        // A width typed as 250 becomes 100.
        SetDlgItemText(window, 116, "250");
    }));
    SetMetric(0);
    CPrintToFileDlg dialog(frame);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(format, "Portable Network Graphics");
    // The file chosen, C:\tmp\picture.png, shown as Linux writes it.
    EXPECT_EQ(shownOutput, "/tmp/picture.png");
    EXPECT_EQ(bitsAfterRle, "8");
    EXPECT_FALSE(rle1Enabled);
    EXPECT_TRUE(rle4Enabled);
    EXPECT_EQ(bitsAfterJpeg, "8");
    EXPECT_EQ(size, "File Size: 5273Kb");
    EXPECT_DOUBLE_EQ(dialog.GetWidthInches(), 100.0);
    EXPECT_EQ(dialog.GetBits(), 24);
    EXPECT_EQ(dialog.GetFileTypeCode(), 10);
    EXPECT_EQ(std::string(dialog.GetOutputPath().GetString()), "C:\\tmp\\chart.jpg");
    EXPECT_EQ(dialog.GetPage(), 1);
}

TEST_F(PrintToFileDialogTest, WidthBelowATenthBecomesATenthAndOutputKeepsItsExtension)
{
    FileDialogAnswers files;
    ModalRecorder fileHook(files.Hook());
    bool closed = false;
    ScopedModalHook drive([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 355)
            return std::nullopt;
        SetDlgItemText(request.window, 116, "0");
        SetDlgItemText(request.window, 1851, "C:\\tmp\\chart.old");
        // OK takes the values and closes the dialog.
        SimulateClick(GetDlgItem(request.window, IDOK));
        closed = !IsWindow(request.window) || !IsWindowVisible(request.window);
        return IDOK;
    });
    SetMetric(0);
    CPrintToFileDlg dialog(frame);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(closed);
    EXPECT_DOUBLE_EQ(dialog.GetWidthInches(), 0.1);
    EXPECT_EQ(std::string(dialog.GetOutputPath().GetString()), "C:\\tmp\\chart.old");
    EXPECT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].title, "Print To File");
}

TEST_F(PrintToFileDialogTest, PdfPaperSizesFillTheWidthAndHeight)
{
    for (auto [paper, width, height] : {std::tuple{"A4", 210.0, 297.0}, std::tuple{"B4", 250.0, 353.0},
                                        std::tuple{"Letter", 215.9, 279.4}}) {
        FileDialogAnswers files;
        ModalRecorder fileHook(files.Hook());
        ScopedModalHook drive(DriveDialog(4781, [&](HWND window) {
            SendMessage(GetDlgItem(window, 2862), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)paper);
            SendMessage(window, WM_COMMAND, MAKEWPARAM(2862, CBN_SELCHANGE), 0);
            SetDlgItemText(window, 1851, "C:\\tmp\\chart");
        }));
        CPrintToFilePdfDlg dialog(frame);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_NEAR(dialog.GetWidthInches() * 25.4, width, 0.01) << paper;
        EXPECT_NEAR(dialog.GetHeightInches() * 25.4, height, 0.01) << paper;
        EXPECT_EQ(std::string(dialog.GetOutputPath().GetString()), "C:\\tmp\\chart.pdf");
        EXPECT_EQ(std::string(dialog.GetPaperSize().GetString()), paper);
    }
}

TEST_F(PrintToFileDialogTest, PrintToFileFromTheMenuWritesThePageAsAPicture)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            doc->SetCellAt(x, y, CCell(1));
    const std::string native = BitmapTestPath("page.png");
    PrintPageToPicture(native);
    // 8 x 10 inches at 100 dpi: 801 pixels rounded up to 808, and 1001.
    EXPECT_EQ(Identify(native, "%m %w %h"), "PNG 808 1001\n");
    EXPECT_EQ(CommandOutput("identify -units PixelsPerInch -format '%[fx:round(resolution.x)]' '" + native + "'"),
              "100");
}

// A picture file is the whole page: the grid numbers print beside the
// fitted chart inside it. Read back through ImageMagick as grey bytes:
// nothing is cut at the picture's edges, and there is ink (the numbers)
// between the chart's outer grid lines and the left and right edges.
TEST_F(PrintToFileDialogTest, GridNumbersPrintBesideTheChartWithinThePicture)
{
    // A wide design (limited by the page's width) and a tall one (limited
    // by its height): each side keeps a quarter inch for its numbers.
    const struct {
        int across, down;
    } designs[] = {{60, 40}, {40, 60}};
    for (const auto& design : designs) {
        SCOPED_TRACE(std::to_string(design.across) + " x " + std::to_string(design.down));
        ASSERT_NO_FATAL_FAILURE(NewFilledDesignWithGridNumbers(design.across, design.down));
        const std::string native = BitmapTestPath("numbers.png");
        PrintPageToPicture(native);
        const int width = 808, height = 1001;
        const std::string grey = CommandOutput("convert '" + native + "' -depth 8 gray:-");
        ASSERT_EQ(grey.size(), (size_t)width * height);
        auto dark = [&](int x, int y) { return (unsigned char)grey[(size_t)y * width + x] < 128; };
        for (int y = 0; y < height; ++y)
            ASSERT_FALSE(dark(0, y) || dark(width - 1, y)) << "cut at a side edge, row " << y;
        for (int x = 0; x < width; ++x)
            ASSERT_FALSE(dark(x, 0) || dark(x, height - 1)) << "cut at the top or bottom edge, column " << x;
        // The chart's outer grid lines are the outermost columns dark over
        // more than 300 pixels and the outermost rows dark over more than
        // half the chart's width.
        int chartLeft = -1, chartRight = -1, chartTop = -1, chartBottom = -1;
        for (int x = 0; x < width; ++x) {
            int count = 0;
            for (int y = 0; y < height; ++y)
                count += dark(x, y);
            if (count > 300) {
                chartRight = x;
                if (chartLeft < 0)
                    chartLeft = x;
            }
        }
        for (int y = 0; y < height; ++y) {
            int count = 0;
            for (int x = 0; x < width; ++x)
                count += dark(x, y);
            if (count > (chartRight - chartLeft) / 2) {
                chartBottom = y;
                if (chartTop < 0)
                    chartTop = y;
            }
        }
        ASSERT_GT(chartRight, chartLeft);
        ASSERT_GT(chartBottom, chartTop);
        // A quarter inch (25 pixels) beside the chart holds a two-digit
        // number and its gap; on the tall design above and below as well.
        EXPECT_GE(chartLeft, 24);
        EXPECT_GE(width - 1 - chartRight, 24);
        int leftInk = 0, rightInk = 0, belowInk = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < chartLeft - 1; ++x)
                leftInk += dark(x, y);
            for (int x = chartRight + 2; x < width; ++x)
                rightInk += dark(x, y);
        }
        for (int y = chartBottom + 2; y < height; ++y)
            for (int x = 0; x < width; ++x)
                belowInk += dark(x, y);
        EXPECT_GT(leftInk, 30);
        EXPECT_GT(rightInk, 30);
        if (design.down > design.across) {
            EXPECT_GE(chartTop, 24);
            EXPECT_GE(height - 1 - chartBottom, 24);
            EXPECT_GT(belowInk, 30);
        }
    }
}

// The gap between the chart and its row numbers is a twentieth of an inch
// of the picture, whatever the screen's resolution: 15 pixels at 300 dpi.
// Read back through ImageMagick: the blank columns between the numbers'
// ink and the chart's left grid line, less a pixel or two of the digits'
// own side bearing.
TEST_F(PrintToFileDialogTest, GridNumbersKeepATwentiethOfAnInchFromTheChartAtHighResolution)
{
    ASSERT_NO_FATAL_FAILURE(NewFilledDesignWithGridNumbers());
    const std::string native = BitmapTestPath("numbers300.png");
    PrintPageToPicture(native, "300 dpi");
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(Identify(native, "%w %h").c_str(), "%d %d", &width, &height), 2);
    ASSERT_GT(width, 2000);
    const std::string grey = CommandOutput("convert '" + native + "' -depth 8 gray:-");
    ASSERT_EQ(grey.size(), (size_t)width * height);
    auto dark = [&](int x, int y) { return (unsigned char)grey[(size_t)y * width + x] < 128; };
    int chartLeft = -1;
    for (int x = 0; x < width && chartLeft < 0; ++x) {
        int count = 0;
        for (int y = 0; y < height; ++y)
            count += dark(x, y);
        if (count > height / 4)
            chartLeft = x;
    }
    ASSERT_GT(chartLeft, 0);
    // Between the chart's top and bottom (the longest dark run of its left
    // line), away from the column numbers centred over its first column.
    int top = -1, bottom = -1;
    for (int y = 0, run = 0; y < height; ++y) {
        run = dark(chartLeft, y) ? run + 1 : 0;
        if (run > bottom - top + 1) {
            top = y - run + 1;
            bottom = y;
        }
    }
    // Rows of horizontal grid lines (dark just inside the chart's left
    // line), whose ends reach past it, are left out with a pixel either
    // side.
    auto nearLine = [&](int y) {
        for (int d = -2; d <= 2; ++d)
            if (y + d >= 0 && y + d < height && dark(chartLeft + 6, y + d))
                return true;
        return false;
    };
    int inkRight = -1;
    for (int x = 0; x < chartLeft; ++x)
        for (int y = top; y <= bottom; ++y)
            if (dark(x, y) && !nearLine(y))
                inkRight = std::max(inkRight, x);
    ASSERT_GE(inkRight, 0) << "no row numbers";
    const int blank = chartLeft - inkRight - 1;
    EXPECT_GE(blank, 14);
    EXPECT_LE(blank, 18);
}
