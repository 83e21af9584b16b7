// Thumbnail items and the preview cache: the browser palette, the coded
// previews in "filedat.dat" and their records in "filehdr.dat", cutting a
// preview out with several lists open, damaged indexes, and previews made
// from design files.
#include "database_fixture.h"

#include "database/browser/thumbnail_item.h"
#include "document/active_design.h"
#include "database/browser/thumbnail_list.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <utime.h>

namespace {

std::string IndexFile()
{
    return TestProgramFolder() + "/filehdr.dat";
}

std::string DataFile()
{
    return TestProgramFolder() + "/filedat.dat";
}

class PreviewCacheTest : public ::testing::Test {
protected:
    void SetUp() override { RemoveCache(); }
    void TearDown() override { RemoveCache(); }
    static void RemoveCache()
    {
        std::filesystem::remove(IndexFile());
        std::filesystem::remove(DataFile());
        SetResetFileBrowser(0);
    }

    // An item of the list with a palette preview of one colour, stored.
    static CThumbnailItem* Stored(CThumbnailList& list, const char* path, BYTE index, int changeAt = -1)
    {
        CThumbnailItem* item = list.NewItem();
        item->SetPath(path);
        std::vector<BYTE> pixels(PREVIEW_PIXELS, index);
        if (changeAt >= 0)
            pixels[(size_t)changeAt] = (BYTE)(index + 1);
        item->SetPreview(pixels.data(), FALSE);
        list.StoreCachedPreview(item);
        return item;
    }
};

TEST(BrowserPalette, IndexesFollowTheFiveLevelFormula)
{
    struct Case {
        COLORREF colour;
        int index;
    };
    // 25 (red / 52) + 5 (green / 52) + blue / 52.
    const Case cases[] = {{RGB(0, 0, 0), 0},         {RGB(200, 100, 30), 80}, {RGB(255, 255, 255), 124},
                          {RGB(51, 52, 104), 7},     {RGB(192, 192, 192), 93}};
    for (const Case& c : cases)
        EXPECT_EQ(BrowserPaletteIndex(c.colour), c.index) << std::hex << c.colour;
    EXPECT_EQ(BrowserPaletteColour(80), RGB(191, 63, 0));
    EXPECT_EQ(BrowserPaletteColour(124), RGB(255, 255, 255));
    EXPECT_EQ(BrowserPaletteColour(31), RGB(63, 63, 63));
    EXPECT_EQ(BrowserPaletteColour(BROWSER_GREY_INDEX), RGB(192, 192, 192));
    EXPECT_EQ(BrowserPaletteColour(BROWSER_BLUE_INDEX), RGB(0, 0, 255));
}

// 102400 equal bytes are 403 runs of 254 and one of 38: 808 bytes. A
// true-colour preview is coded plane by plane.
TEST_F(PreviewCacheTest, PreviewsAreCodedAsRunsAndAppendedToTheDataFile)
{
    CThumbnailList list;
    CThumbnailItem* grey = Stored(list, "C:\\a.wxs", BROWSER_GREY_INDEX);
    EXPECT_EQ(grey->GetCacheOffset(), 0);
    EXPECT_EQ(grey->GetCacheLength(), 808);
    std::string expected;
    for (int i = 0; i < 403; ++i)
        expected += std::string{(char)254, (char)125};
    expected += std::string{(char)38, (char)125};
    EXPECT_EQ(ReadFileBytes(DataFile()), expected);

    CThumbnailItem* colour = list.NewItem();
    colour->SetPath("C:\\b.wxs");
    std::vector<BYTE> pixels(PREVIEW_TRUE_COLOUR_BYTES);
    for (int i = 0; i < PREVIEW_PIXELS; ++i) {
        pixels[3 * (size_t)i] = 10;     // blue
        pixels[3 * (size_t)i + 1] = 20; // green
        pixels[3 * (size_t)i + 2] = 30; // red
    }
    colour->SetPreview(pixels.data(), TRUE);
    list.StoreCachedPreview(colour);
    EXPECT_EQ(colour->GetCacheOffset(), 808);
    // Three planes of 102400 bytes, each 404 pairs.
    EXPECT_EQ(colour->GetCacheLength(), 3 * 808);
    const std::string data = ReadFileBytes(DataFile());
    EXPECT_EQ(data.substr(808, 2), std::string({(char)254, (char)10}));
    EXPECT_EQ(data.substr(808 + 808, 2), std::string({(char)254, (char)20}));
    EXPECT_EQ(data.substr(808 + 3 * 808 - 2, 2), std::string({(char)38, (char)30}));

    // A preview without two like neighbours has no runs: each pixel is a
    // run of one, two bytes, 204800 in all, twice its size, the most a
    // coded preview can take.
    CThumbnailItem* stripes = list.NewItem();
    stripes->SetPath("C:\\c.wxs");
    std::vector<BYTE> striped(PREVIEW_PIXELS);
    for (int i = 0; i < PREVIEW_PIXELS; ++i)
        striped[(size_t)i] = (BYTE)(i % 2);
    stripes->SetPreview(striped.data(), FALSE);
    list.StoreCachedPreview(stripes);
    EXPECT_EQ(stripes->GetCacheLength(), 204800);

    // Read back whole by a list that loads the index the first one wrote.
    list.WriteIndex();
    CThumbnailList again;
    again.LoadIndex();
    ASSERT_EQ(again.GetCount(), 3);
    CThumbnailItem* back = again.GetItem(1);
    again.LoadCachedPreview(back);
    ASSERT_NE(back->GetPreview(), nullptr);
    EXPECT_TRUE(back->IsTrueColour());
    EXPECT_EQ(std::memcmp(back->GetPreview(), pixels.data(), pixels.size()), 0);
    CThumbnailItem* stripesBack = again.GetItem(2);
    again.LoadCachedPreview(stripesBack);
    ASSERT_NE(stripesBack->GetPreview(), nullptr);
    EXPECT_EQ(std::memcmp(stripesBack->GetPreview(), striped.data(), striped.size()), 0);
    EXPECT_EQ(GetResetFileBrowser(), 0);
}

TEST_F(PreviewCacheTest, TheIndexHoldsEachItemAsItsOwnChunkList)
{
    CThumbnailList list;
    CThumbnailItem* item = Stored(list, "C:\\x.wxs", 0);
    item->SetCaption("Width 2, Height 3");
    list.WriteIndex();
    const std::string record = Le32(1311) + Le32(2 + 8 + 4 + 4 + 4 + 8 + 2 + 17 + 24) + Counted("C:\\x.wxs") +
                               Le32(0) + Le32(0) + Le32(808) + std::string(8, '\0') + Counted("Width 2, Height 3") +
                               std::string(24, '\0') + Le32(1312) + Le32(4) + Le32(0) + Le32(0xFFFFFFFF);
    EXPECT_EQ(ReadFileBytes(IndexFile()),
              Le32(6295) + Le32((uint32_t)(4 + record.size())) + Le32(1) + record + Le32(0xFFFFFFFF));
}

// An older index: chunk 6294 deletes the data file, yet the items of the
// chunk 6295 after it are read with their offsets; chunk 1309 has no
// caption.
TEST_F(PreviewCacheTest, OlderIndexesAreRead)
{
    WriteFileBytes(DataFile(), "old previews");
    const std::string old = Le32(1309) + Le32(2 + 8 + 12 + 8) + Counted("C:\\o.wxs") + Le32(0) + Le32(40) + Le32(12) +
                            std::string(8, '\0') + Le32(0xFFFFFFFF);
    WriteFileBytes(IndexFile(),
                   Le32(6294) + Le32(0) + Le32(6295) + Le32((uint32_t)(4 + old.size())) + Le32(1) + old + Le32(0xFFFFFFFF));
    CThumbnailList list;
    list.LoadIndex();
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_STREQ(list.GetItem(0)->GetPath(), "C:\\o.wxs");
    EXPECT_EQ(list.GetItem(0)->GetCacheOffset(), 40);
    EXPECT_EQ(list.GetItem(0)->GetCacheLength(), 12);
    EXPECT_TRUE(list.GetItem(0)->GetCaption().IsEmpty());
    EXPECT_FALSE(list.GetItem(0)->IsFont());
}

// A record's fields are read from its own chunk only: a chunk cut inside
// its caption keeps the caption's bytes that it holds and none of what
// follows it, and the record's other chunks and the next record still read.
TEST_F(PreviewCacheTest, AFieldCutShortByItsChunkTakesOnlyTheChunksBytes)
{
    const std::string cut = Chunk(1311, Counted("C:\\c.wxs") + Le32(0) + Le32(16) + Le32(32) + std::string(8, '\0') +
                                             std::string("\x09\x00", 2) + "Width") +
                            Chunk(1312, Le32(1)) + EndOfChunks();
    // An offset of which two bytes lie in the chunk: they take the place of
    // the low bytes of the -1 an item starts with.
    const std::string shortCount =
        Chunk(1309, Counted("C:\\d.wxs") + Le32(0) + std::string("\x30\x00", 2)) + EndOfChunks();
    const std::string whole = Chunk(1310, Counted("C:\\e.wxs") + Le32(0) + Le32(48) + Le32(8) +
                                              std::string(8, '\0') + Counted("Caption")) +
                              EndOfChunks();
    const std::string records = cut + shortCount + whole;
    WriteFileBytes(IndexFile(), Chunk(6295, Le32(3) + records) + EndOfChunks());
    CThumbnailList list;
    list.LoadIndex();
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_STREQ(list.GetItem(0)->GetPath(), "C:\\c.wxs");
    EXPECT_EQ(list.GetItem(0)->GetCacheOffset(), 16);
    EXPECT_EQ(list.GetItem(0)->GetCacheLength(), 32);
    EXPECT_STREQ(list.GetItem(0)->GetCaption(), "Width");
    EXPECT_FALSE(list.GetItem(0)->IsFont());
    EXPECT_TRUE(list.GetItem(0)->IsTrueColour());
    EXPECT_STREQ(list.GetItem(1)->GetPath(), "C:\\d.wxs");
    EXPECT_EQ(list.GetItem(1)->GetCacheOffset(), (int)0xFFFF0030);
    EXPECT_EQ(list.GetItem(1)->GetCacheLength(), -1);
    EXPECT_STREQ(list.GetItem(2)->GetPath(), "C:\\e.wxs");
    EXPECT_EQ(list.GetItem(2)->GetCacheOffset(), 48);
    EXPECT_STREQ(list.GetItem(2)->GetCaption(), "Caption");
    EXPECT_FALSE(list.GetItem(2)->IsTrueColour());
}

TEST_F(PreviewCacheTest, RemovingACachedPreviewClosesTheGapBehindIt)
{
    CThumbnailList list;
    Stored(list, "C:\\1.wxs", 1);
    CThumbnailItem* second = Stored(list, "C:\\2.wxs", 2, 5000);
    CThumbnailItem* third = Stored(list, "C:\\3.wxs", 3);
    CThumbnailItem* uncached = list.NewItem();
    uncached->SetPath("C:\\4.wxs");
    const int firstLength = list.GetItem(0)->GetCacheLength();
    const int secondLength = second->GetCacheLength();
    ASSERT_EQ(second->GetCacheOffset(), firstLength);
    const uintmax_t before = std::filesystem::file_size(DataFile());

    list.RemoveAt(3, TRUE);
    EXPECT_EQ(std::filesystem::file_size(DataFile()), before);
    EXPECT_EQ(second->GetCacheOffset(), firstLength);

    list.RemoveAt(0, TRUE);
    EXPECT_EQ(std::filesystem::file_size(DataFile()), before - (uintmax_t)firstLength);
    EXPECT_EQ(second->GetCacheOffset(), 0);
    EXPECT_EQ(third->GetCacheOffset(), secondLength);
    second->FreePreview();
    list.LoadCachedPreview(second);
    ASSERT_NE(second->GetPreview(), nullptr);
    EXPECT_EQ(second->GetPreview()[5000], 3);
    EXPECT_EQ(second->GetPreview()[5001], 2);
}

// A browser window and a Browse dialog each keep a list: a preview one of
// them cuts out of the data file moves the other's previews, whose offsets
// must follow.
TEST_F(PreviewCacheTest, SeveralListsKeepTheirOffsetsWhenOneCutsThePreviews)
{
    CThumbnailList window;
    CThumbnailList dialog;
    Stored(window, "C:\\w.wxs", 7);
    CThumbnailItem* mine = Stored(dialog, "C:\\d.wxs", 9, 100);
    ASSERT_EQ(mine->GetCacheOffset(), 808);
    CThumbnailItem* shared = dialog.NewItem();
    shared->SetPath("C:\\w.wxs");
    shared->SetCacheOffset(0);
    shared->SetCacheLength(808);

    window.RemoveAt(0, TRUE);
    EXPECT_EQ(mine->GetCacheOffset(), 0);
    // The dialog's entry for the removed bytes is gone too.
    EXPECT_EQ(shared->GetCacheOffset(), -1);
    mine->FreePreview();
    dialog.LoadCachedPreview(mine);
    ASSERT_NE(mine->GetPreview(), nullptr);
    EXPECT_EQ(mine->GetPreview()[0], 9);
    EXPECT_EQ(mine->GetPreview()[100], 10);
}

// A length in the index is never an allocation taken on trust: one beyond
// the data file is a damaged cache, reported and reset at the next list.
TEST_F(PreviewCacheTest, ACacheEntryBeyondTheDataFileIsADamagedCache)
{
    {
        CThumbnailList list;
        CThumbnailItem* item = Stored(list, "C:\\big.wxs", 4);
        item->SetCacheLength(0x7FFFFFF0);
        item->FreePreview();
        ExpectMessageBox box("A minor error has occurred in your browser database.\nTavelle will automatically reset "
                             "this the next time the browser is used",
                             IDOK);
        list.LoadCachedPreview(item);
        ASSERT_NE(item->GetPreview(), nullptr);
        EXPECT_EQ(item->GetPreview()[0], 0);
        list.WriteIndex();
    }
    EXPECT_EQ(GetResetFileBrowser(), 1);
    ExpectMessageBox box("Resetting file browser", IDOK);
    CThumbnailList next;
    EXPECT_EQ(GetResetFileBrowser(), 0);
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
    EXPECT_FALSE(std::filesystem::exists(IndexFile()));
}

TEST_F(PreviewCacheTest, AFolderAddsItsPlainFilesOfEveryPattern)
{
    const std::string folder = TestProgramFolder() + "/patterns";
    std::filesystem::create_directories(folder + "/inner.wxs");
    for (const char* name : {"a.wxs", "b.wsy", "c.txt", ".hidden.wxs"})
        WriteFileBytes(folder + "/" + name, "x");
    CThumbnailList list;
    const std::string windows = WindowsPathFromNative(folder);
    list.AddFolder(windows.c_str(), "*.wxs;*.wsy;*.WXS");
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.FindByPath((windows + "\\A.WXS").c_str()), 0);
    EXPECT_EQ(list.FindByPath((windows + "\\b.wsy").c_str()), 1);
    // The index was written with them.
    CThumbnailList loaded;
    loaded.LoadIndex();
    EXPECT_EQ(loaded.GetCount(), 2);
    std::filesystem::remove_all(folder);
}

// A file renamed in case only (J1.wxs to j1.wxs) is shown by the name the
// folder gives now, so that the design opened from the browser is titled
// j1.wxs. A second file whose name differs in case alone leaves it so.
TEST_F(PreviewCacheTest, AFileRenamedInCaseIsShownByItsNameNow)
{
    const std::string folder = TestProgramFolder() + "/cases";
    std::filesystem::create_directories(folder);
    WriteFileBytes(folder + "/J1.wxs", "x");
    CThumbnailList list;
    const std::string windows = WindowsPathFromNative(folder);
    list.AddFolder(windows.c_str(), "*.wxs");
    ASSERT_EQ(list.GetCount(), 1);
    std::filesystem::rename(folder + "/J1.wxs", folder + "/j1.wxs");
    list.AddFolder(windows.c_str(), "*.wxs");
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(std::string(list.GetItem(0)->GetPath()), windows + "\\j1.wxs");
    // Written with the new name.
    CThumbnailList loaded;
    loaded.LoadIndex();
    ASSERT_EQ(loaded.GetCount(), 1);
    EXPECT_EQ(std::string(loaded.GetItem(0)->GetPath()), windows + "\\j1.wxs");
    // A second file of that name in another case changes nothing.
    WriteFileBytes(folder + "/J1.wxs", "y");
    list.AddFolder(windows.c_str(), "*.wxs");
    EXPECT_EQ(std::string(list.GetItem(0)->GetPath()), windows + "\\j1.wxs");
    std::filesystem::remove_all(folder);
}

// Paths are found without regard to case, the first of two equal ones,
// and by what they are now: after an item's path changed, after an item
// was removed and its place taken by a new one.
TEST_F(PreviewCacheTest, PathsAreFoundByWhatTheyAreNow)
{
    CThumbnailList list;
    for (const char* path : {"C:\\a.wxs", "C:\\B.wxs", "C:\\b.WXS", "C:\\c.wxs"})
        list.NewItem()->SetPath(path);
    EXPECT_EQ(list.FindByPath("c:\\b.wxs"), 1);
    EXPECT_EQ(list.FindByPath("C:\\D.wxs"), -1);
    list.GetItem(1)->SetPath("C:\\Renamed.wxs");
    EXPECT_EQ(list.FindByPath("C:\\renamed.WXS"), 1);
    EXPECT_EQ(list.FindByPath("C:\\B.wxs"), 2);
    list.RemoveAt(0, FALSE);
    list.NewItem()->SetPath("C:\\new.wxs");
    EXPECT_EQ(list.FindByPath("C:\\a.wxs"), -1);
    EXPECT_EQ(list.FindByPath("C:\\C.wxs"), 2);
    EXPECT_EQ(list.FindByPath("C:\\NEW.wxs"), 3);
    EXPECT_EQ(std::string(list.GetItem(3)->GetPath()), "C:\\new.wxs");
}

class ThumbnailRenderTest : public DatabaseTest {
protected:
    void TearDown() override
    {
        DatabaseTest::TearDown();
        std::filesystem::remove(IndexFile());
        std::filesystem::remove(DataFile());
    }
};

// A design renders in true colour with its size in stitches, once: the
// cache serves it until the file is written again. Other files show their
// extension in black on grey, uncached.
TEST_F(ThumbnailRenderTest, DesignsRenderOnceUntilTheirFileChanges)
{
    const std::string native = TestProgramFolder() + "/render/Rose.WXS";
    const std::string path = SaveDesign(native, "Rose");
    CThumbnailList list;
    list.AddFile(path.c_str());
    CThumbnailItem* item = list.GetItem(0);
    const BYTE* preview = item->RenderPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(item->IsTrueColour());
    EXPECT_STREQ(item->GetCaption(), "Width 100, Height 70");
    // The corner is the grey background.
    EXPECT_EQ(preview[0], 192);
    EXPECT_EQ(preview[PREVIEW_TRUE_COLOUR_BYTES - 1], 192);
    const int offset = item->GetCacheOffset();
    EXPECT_EQ(offset, 0);
    EXPECT_GT(item->GetCacheLength(), 0);
    EXPECT_EQ(LoadedDatabase().GetCount(), 0);

    // The file written again, now a 60 x 40 design: it renders again from
    // what the file holds now, and the old entry is cut out, leaving the
    // data file the new preview alone.
    item->FreePreview();
    const std::string smaller = SaveNewDesign(4093, TestProgramFolder() + "/render/small.wxs",
                                              [](CTavelDoc*) { SetActiveDesignSize(60, 40); });
    std::filesystem::copy_file(TestProgramFolder() + "/render/small.wxs", native,
                               std::filesystem::copy_options::overwrite_existing);
    struct utimbuf later {time(nullptr) + 100, time(nullptr) + 100};
    utime(native.c_str(), &later);
    item->RenderPreview();
    EXPECT_STREQ(item->GetCaption(), "Width 60, Height 40");
    EXPECT_EQ(item->GetCacheOffset(), 0);
    EXPECT_EQ(std::filesystem::file_size(DataFile()), (uintmax_t)item->GetCacheLength());

    const std::string other = TestProgramFolder() + "/render/knit.gkn";
    WriteFileBytes(other, "x");
    list.AddFile(WindowsPathFromNative(other).c_str());
    CThumbnailItem* text = list.GetItem(1);
    const BYTE* letters = text->RenderPreview();
    ASSERT_NE(letters, nullptr);
    EXPECT_FALSE(text->IsTrueColour());
    EXPECT_EQ(text->GetCacheOffset(), -1);
    int black = 0, grey = 0;
    for (int i = 0; i < PREVIEW_PIXELS; ++i) {
        black += letters[i] == 0;
        grey += letters[i] == BROWSER_GREY_INDEX;
    }
    EXPECT_GT(black, 10);
    EXPECT_EQ(black + grey, PREVIEW_PIXELS);
    // Black only in the middle rows, where the text is.
    for (int i = 0; i < PREVIEW_SIDE * 100; ++i)
        ASSERT_EQ(letters[i], BROWSER_GREY_INDEX);
    // The three letters "gkn" on one line: their ink is wider than tall.
    int left = PREVIEW_SIDE, right = -1, top = PREVIEW_SIDE, bottom = -1;
    for (int y = 0; y < PREVIEW_SIDE; ++y)
        for (int x = 0; x < PREVIEW_SIDE; ++x)
            if (letters[y * PREVIEW_SIDE + x] == 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_GT(right - left, bottom - top);
}

} // namespace
