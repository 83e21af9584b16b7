// Outputs written over an existing file when the disk fills part-way: each
// kind (bitmaps of every writer, PDF documents and PDF print jobs, EPS,
// pictures saved by the imaging control) reports the failure and leaves
// the file there byte for byte as it was, with nothing left beside it. The
// disk filling is a file size limit of 512 bytes, well below each output.
#include "platform/base/paths.h"
#include "platform/gdi/bitmap_file_writer.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pdf_library.h"
#include "platform/gdi/printer_dc.h"
#include "platform/imaging/imaging_control.h"
#include "printing/eps_writer.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr rlim_t kFullAfter = 512;

// A folder holding one file of 3,000 known bytes (more than the limit, so
// that only the new content meets it): the output's target.
struct FullDiskTarget {
    std::string folder;
    std::string native;
    std::string original;
    explicit FullDiskTarget(const std::string& name)
    {
        folder = TestRootFolder() + "/full-disk-" + name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        native = folder + "/" + name;
        for (int i = 0; original.size() < 3000; ++i)
            original += "line " + std::to_string(i) + " of the file written before\n";
        WriteFileBytes(native, original);
    }
    std::string Windows() const { return WindowsPathFromNative(native); }
    // The target as it was, and nothing beside it.
    void ExpectUntouched(const std::string& what) const
    {
        EXPECT_TRUE(ReadFileBytes(native) == original) << what;
        EXPECT_EQ(CountFolderEntries(folder), 1) << what;
    }
};

// 200 x 150 pixels whose colours follow no run or repeat a coder could
// pack small: every format's file is several kilobytes.
void NoisyBitmap(CBitmap& bitmap)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    bitmap.Attach(::CreateBitmap(200, 150, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    unsigned state = 12345;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            state = state * 1103515245u + 12345u;
            dc.SetPixel(x, y, (COLORREF)((state >> 8) & 0xFFFFFF));
        }
    dc.SelectObject(old);
}

} // namespace

TEST(FailedWriteOutput, EveryBitmapWriterKeepsTheOldPicture)
{
    CBitmap bitmap;
    NoisyBitmap(bitmap);
    // The PNG and WordPerfect writers of their own, and ImageMagick's
    // Windows bitmap, TIFF and JPEG.
    const struct {
        int code, bits;
        const char* name;
    } formats[] = {{75, 24, "a.png"}, {54, 8, "a.wpg"}, {6, 24, "a.bmp"}, {3, 24, "a.tif"}, {10, 24, "a.jpg"}};
    for (const auto& f : formats) {
        FullDiskTarget target(f.name);
        {
            FileSizeLimit full(kFullAfter);
            EXPECT_FALSE(
                SaveBitmapFile((HBITMAP)bitmap.GetSafeHandle(), target.Windows().c_str(), f.code, f.bits, 150, FALSE))
                << f.name;
        }
        target.ExpectUntouched(f.name);
        // With room, the same call replaces the file (read back as the
        // format by ImageMagick's identify).
        ASSERT_TRUE(
            SaveBitmapFile((HBITMAP)bitmap.GetSafeHandle(), target.Windows().c_str(), f.code, f.bits, 150, FALSE));
        EXPECT_NE(CommandOutput("identify -format '%w %h' '" + target.native + "'"), "") << f.name;
        EXPECT_FALSE(ReadFileBytes(target.native) == target.original) << f.name;
    }
}

TEST(FailedWriteOutput, APdfDocumentThatCannotBeWrittenWholeIsReportedAndKeepsTheOldFile)
{
    FullDiskTarget target("chart.pdf");
    auto draw = [&]() {
        const int doc = PdfCreatePdf();
        PdfSetStrProp(doc, PDF_PROP_OUTPUT_PATH, target.Windows().c_str());
        EXPECT_TRUE(PdfBeginDoc(doc));
        for (int page = 0; page < 3; ++page) {
            if (page)
                PdfNewPage(doc);
            for (int i = 0; i < 200; ++i) {
                PdfMoveTo(doc, 10 * i, 20);
                PdfLineTo(doc, 2000 - 7 * i, 2900 - 11 * i);
                PdfTextOut(doc, 100, 10 * i, "Row of the chart");
            }
        }
        const BOOL ended = PdfEndDoc(doc);
        PdfFreePdf(doc);
        return ended;
    };
    {
        FileSizeLimit full(kFullAfter);
        EXPECT_FALSE(draw());
    }
    target.ExpectUntouched("pdf");
    EXPECT_TRUE(draw());
    EXPECT_EQ(ReadFileBytes(target.native).substr(0, 5), "%PDF-");
}

TEST(FailedWriteOutput, APdfPrintJobThatCannotBeWrittenWholeFailsItsEndAndKeepsTheOldFile)
{
    FullDiskTarget target("printed.pdf");
    auto print = [&]() {
        CDC dc;
        EXPECT_TRUE(dc.Attach(CreatePdfPrinterDC(target.Windows().c_str())));
        EXPECT_GT(dc.StartDoc("Chart"), 0);
        for (int page = 0; page < 3; ++page) {
            EXPECT_GT(dc.StartPage(), 0);
            for (int i = 0; i < 200; ++i) {
                dc.MoveTo(10 * i, 20);
                dc.LineTo(4000 - 7 * i, 6000 - 11 * i);
                dc.TextOut(100, 20 * i, "Row of the chart");
            }
            dc.EndPage();
        }
        return dc.EndDoc();
    };
    {
        FileSizeLimit full(kFullAfter);
        EXPECT_LE(print(), 0);
    }
    target.ExpectUntouched("print job");
    // An aborted job leaves the file as it was too.
    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(CreatePdfPrinterDC(target.Windows().c_str())));
        ASSERT_GT(dc.StartDoc("Chart"), 0);
        ASSERT_GT(dc.StartPage(), 0);
        dc.MoveTo(0, 0);
        dc.LineTo(100, 100);
        dc.AbortDoc();
    }
    target.ExpectUntouched("aborted job");
    EXPECT_GT(print(), 0);
    EXPECT_EQ(ReadFileBytes(target.native).substr(0, 5), "%PDF-");
}

TEST(FailedWriteOutput, AnEpsFileThatCannotBeWrittenWholeIsReportedAndKeepsTheOldFile)
{
    FullDiskTarget target("chart.eps");
    {
        FileSizeLimit full(kFullAfter);
        CEpsWriter eps;
        ASSERT_TRUE(eps.Open(target.Windows().c_str(), 100, 8, 10, TRUE, FALSE, TRUE));
        EXPECT_FALSE(eps.Close());
    }
    target.ExpectUntouched("eps");
    CEpsWriter eps;
    ASSERT_TRUE(eps.Open(target.Windows().c_str(), 100, 8, 10, TRUE, FALSE, TRUE));
    EXPECT_TRUE(eps.Close());
    EXPECT_EQ(ReadFileBytes(target.native).substr(0, 23), "%!PS-Adobe-3.0 EPSF-3.0");
}

TEST(FailedWriteOutput, APictureSavedByTheImagingControlKeepsTheOldFile)
{
    // 120 x 90 pixels of noise, saved as a Windows bitmap (32 KB).
    std::vector<BYTE> rgb(120 * 90 * 3);
    unsigned state = 99;
    for (BYTE& b : rgb) {
        state = state * 1103515245u + 12345u;
        b = (BYTE)(state >> 16);
    }
    CLead lead;
    ASSERT_EQ(lead.SetPictureFromRgb(120, 90, rgb.data(), 24), 0);
    FullDiskTarget target("picture.bmp");
    {
        FileSizeLimit full(kFullAfter);
        EXPECT_EQ(lead.Save(target.Windows().c_str(), IMAGING_FORMAT_BMP, 24), IMAGING_FILE_ERROR);
    }
    target.ExpectUntouched("imaging control");
    EXPECT_EQ(lead.Save(target.Windows().c_str(), IMAGING_FORMAT_BMP, 24), 0);
    EXPECT_EQ(ReadFileBytes(target.native).substr(0, 2), "BM");
}
