/*
 * Checks how a thread chart is read from a list file, corrected, searched and written back, using
 * files and settings in a test program folder. A list file may be plain text, which loading turns
 * into the chunked form on disk, or chunked already, with or without compression. Many tests
 * therefore load the same file twice: the first pass reads the text and the second the rewritten
 * chunks. Further tests feed in damaged or missing files, go through the chart list kept in the
 * settings, and check how entries get their chart names and labels.
 */
#include "threads/chart_list_item.h"
#include "threads/thread_chart.h"
#include "threads_fixture.h"

#include "foundation/import_settings.h"
#include "palette/colour_math.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

using ChartListFile = ThreadsTest;

// Stored lowest byte first, so a plain chunked file begins with the bytes D3 05 FE 36, which tests
// below compare and write directly.
constexpr int kSignature = 0x36FE05D3;

COLORREF HsvColour(int h, int s, int v)
{
    int r = 0, g = 0, b = 0;
    // Uses the program's own conversion, so expected colours carry the same rounding as loaded
    // ones. In the samples hue 0 is red, 80 green and 160 blue, with saturation and value running
    // up to 240.
    HsvToRgb(h, s, v, &r, &g, &b);
    return RGB(r, g, b);
}

// The signature and the chunk tags of a list file as the reader sees it
// (decompressed).
std::vector<int> ListFileLayout(const std::string& name, int* signature)
{
    CStream* stream = OpenStream((TestProgramFolder() + "/" + name).c_str(), 0x23, FALSE);
    std::vector<int> tags;
    // When the file cannot be opened the tags are empty and signature is untouched, so the caller
    // must give it a value first.
    if (!stream)
        return tags;
    // The signature stands before the first chunk and must be consumed before the tags can be
    // walked.
    ReadInt(stream, signature);
    tags = ChunkTags(stream);
    CloseStream(stream);
    return tags;
}

void ExpectSameCharts(const CThreadChart& a, const CThreadChart& b)
{
    // A failed ASSERT leaves this helper alone and the calling test goes on. The counts are
    // asserted first so that the loops cannot index past the end of b.
    ASSERT_EQ(a.GetColumnCount(), b.GetColumnCount());
    for (int c = 0; c < a.GetColumnCount(); ++c) {
        ASSERT_EQ(a.GetColumnLength(c), b.GetColumnLength(c)) << c;
        EXPECT_EQ(a.GetColumnTitle(c), b.GetColumnTitle(c));
        for (int i = 0; i < a.GetColumnLength(c); ++i) {
            CChartEntry x = a.GetEntry(c, i), y = b.GetEntry(c, i);
            // Differs is FALSE whenever one entry has no content, so number, name and colour are
            // compared separately as well.
            EXPECT_FALSE(x.Differs(y)) << c << "/" << i;
            EXPECT_EQ(x.GetNumber(), y.GetNumber());
            EXPECT_EQ(x.GetName(), y.GetName());
            EXPECT_EQ(x.GetRgb(), y.GetRgb());
        }
    }
}

TEST_F(ChartListFile, TextFileLoadsAndIsRewrittenChunked)
{
    // Each line holds hue, saturation, value and number, and the rest is the name, blanks
    // included.
    WriteProgramFile("SAMPLE.LST", "80 240 120 X1 Sample Green\r\n0 0 240 Blanc White\r\n");
    CThreadChart chart;
    ASSERT_TRUE(chart.Load("Sample", 1.0, 1.0, "SAMPLE.LST"));
    ASSERT_EQ(chart.GetColumnCount(), 1);
    ASSERT_EQ(chart.GetColumnLength(0), 2);
    CChartEntry green = chart.GetEntry(0, 0);
    EXPECT_EQ(green.GetNumber(), CString("X1"));
    EXPECT_EQ(green.GetName(), CString("Sample Green"));
    // A text line has one name, which fills both name fields.
    EXPECT_EQ(green.GetFrenchName(), CString("Sample Green"));
    EXPECT_EQ(green.GetRgb(), HsvColour(80, 240, 120));
    // Value 120 of 240 is 127.5 on the 255 scale and is cut to 127.
    EXPECT_EQ(green.GetRgb(), RGB(0, 127, 0));
    EXPECT_TRUE(green.GetChartName().IsEmpty());
    EXPECT_EQ(chart.GetNumber(0, 1), CString("Blanc"));
    EXPECT_EQ(chart.GetRgb(0, 1), RGB(255, 255, 255));
    // Read from text, its columns count as changed.
    EXPECT_TRUE(chart.IsModified());

    // The file now holds the chunked form, compressed.
    EXPECT_NE(ReadProgramFile("SAMPLE.LST").substr(0, 2), "80");
    int signature = 0;
    EXPECT_EQ(ListFileLayout("SAMPLE.LST", &signature), (std::vector<int>{1103, 1104}));
    EXPECT_EQ(signature, kSignature);

    // The second load meets the chunked form, and its columns count as unchanged.
    CThreadChart again;
    ASSERT_TRUE(again.Load("Sample", 1.0, 1.0, "SAMPLE.LST"));
    EXPECT_FALSE(again.IsModified());
    ExpectSameCharts(chart, again);

    // Finding by number and by nearest colour.
    int column = -1, index = -1;
    // Finding by number ignores case: x1 matches X1.
    EXPECT_TRUE(again.FindByNumber("x1", &column, &index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(again.GetRgbByNumber("BLANC"), RGB(255, 255, 255));
    // Neither colour is in the chart exactly. The first lies close to X1 at RGB(0, 127, 0), the
    // second close to white.
    EXPECT_EQ(again.FindNearestNumber(RGB(10, 120, 5)), CString("X1"));
    EXPECT_EQ(again.FindNearestNumber(RGB(240, 250, 250)), CString("Blanc"));
}

TEST_F(ChartListFile, ColumnMarksAndSkippedLines)
{
    // The column mark may be indented and followed by text. The red entry comes before it and the
    // blue one after it, so each column gets one.
    WriteProgramFile("COLS.LST", "0 240 240 1 Red\r\n  * break\r\n160 240 240 2 Blue\r\n");
    CThreadChart chart;
    chart.Load("Cols", 1.0, 1.0, "COLS.LST");
    ASSERT_EQ(chart.GetColumnCount(), 2);
    EXPECT_EQ(chart.GetColumnLength(0), 1);
    EXPECT_EQ(chart.GetNumber(1, 0), CString("2"));

    // Nothing but column marks: one empty column per mark; a second
    // reading, from the chunked form, drops them.
    WriteProgramFile("MARKS.LST", "*\r\n*\r\n");
    CThreadChart marks;
    marks.Load("Marks", 1.0, 1.0, "MARKS.LST");
    EXPECT_EQ(marks.GetColumnCount(), 2);
    EXPECT_EQ(marks.GetTotalCount(), 0);
    CThreadChart reread;
    reread.Load("Marks", 1.0, 1.0, "MARKS.LST");
    EXPECT_EQ(reread.GetColumnCount(), 0);

    // A line of three numbers alone is skipped, its colour lost to the
    // next line; a line without a name gives an empty name.
    WriteProgramFile("SKIP.LST", "0 240 240\r\n\r\n160 240 240 Blanc White\r\n80 240 240 7\r\n");
    CThreadChart skip;
    skip.Load("Skip", 1.0, 1.0, "SKIP.LST");
    // Four lines give two entries, since the blank line is skipped as well.
    ASSERT_EQ(skip.GetTotalCount(), 2);
    EXPECT_EQ(skip.GetNumber(0, 0), CString("Blanc"));
    EXPECT_EQ(skip.GetEntry(0, 0).GetName(), CString("White"));
    // Blue comes from this entry's own line, 160 240 240, and not from the red of the skipped one.
    EXPECT_EQ(skip.GetRgb(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(skip.GetNumber(0, 1), CString("7"));
    EXPECT_TRUE(skip.GetEntry(0, 1).GetName().IsEmpty());
}

TEST_F(ChartListFile, MissingAndEmptyFiles)
{
    // A chart without its file in the program folder has no colours, and
    // loading still succeeds.
    CThreadChart missing;
    EXPECT_TRUE(missing.Load("DMC", 1.0, 1.0, "DMC.LST"));
    EXPECT_EQ(missing.GetColumnCount(), 0);
    // Loading must not create the missing file.
    EXPECT_FALSE(ProgramFileExists("DMC.LST"));

    // A chunked file of the signature alone.
    std::string signatureOnly("\xD3\x05\xFE\x36", 4);
    WriteProgramFile("EMPTY.LST", signatureOnly);
    CThreadChart empty;
    EXPECT_TRUE(empty.Load("Empty", 1.0, 1.0, "EMPTY.LST"));
    EXPECT_EQ(empty.GetColumnCount(), 0);
}

TEST_F(ChartListFile, ReadOnlyTextFileIsNotOverwritten)
{
    // File permissions do not bind the superuser, so the file would be rewritten and the checks
    // below would fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may write any file";
    const std::string text = "0 240 240 1 Red\r\n";
    WriteProgramFile("LOCKED.LST", text);
    // Set after writing, and it replaces all other permission bits, leaving the owner the right to
    // read only.
    std::filesystem::permissions(ProgramFile("LOCKED.LST"), std::filesystem::perms::owner_read);
    CThreadChart chart;
    EXPECT_TRUE(chart.Load("Locked", 1.0, 1.0, "LOCKED.LST"));
    // Load reports success, but the text is not taken in: a file that cannot be rewritten gives an
    // empty chart. The return value alone does not show that colours were read.
    EXPECT_EQ(chart.GetColumnCount(), 0);
    EXPECT_EQ(ReadProgramFile("LOCKED.LST"), text);
}

TEST_F(ChartListFile, PlainChunkedFileAndEquivalentCharts)
{
    CThreadChart chart;
    CChartColumn column;
    column.SetTitle("Greens");
    CChartEntry entry;
    entry.SetNumber("699");
    entry.SetName("Green");
    entry.SetRed(0);
    entry.SetGreen(100);
    entry.SetBlue(0);
    column.AddCopy(entry);
    chart.AddColumn(column, FALSE);
    chart.AddColumn(CChartColumn(), FALSE); // empty columns are written too
    // The call returns the slot of the named chart, adding it if needed, and the equivalent number
    // is stored under that slot. As the first name, Anchor gets slot 0, which the checks after
    // loading rely on.
    chart.SetEquivalent(0, 0, chart.FindOrAddEquivalentChart("Anchor"), "923");

    // Written without compression, the file is read all the same.
    CStream* out = OpenStream((TestProgramFolder() + "/PLAIN.LST").c_str(), 0x11, FALSE);
    ASSERT_NE(out, nullptr);
    chart.SaveChunked(out);
    // Closed before the file is read back, so that everything written has reached it.
    CloseStream(out);
    EXPECT_EQ(ReadProgramFile("PLAIN.LST").substr(0, 4), std::string("\xD3\x05\xFE\x36", 4));

    CThreadChart loaded;
    loaded.Load("Plain", 1.0, 1.0, "PLAIN.LST");
    // Two columns were written, but the empty one is dropped on reading.
    ASSERT_EQ(loaded.GetColumnCount(), 1);
    EXPECT_EQ(loaded.GetColumnTitle(0), CString("Greens"));
    EXPECT_EQ(loaded.GetEquivalent(0, 0, 0), CString("923"));
    EXPECT_TRUE(loaded.HasEquivalentCharts());
    // Gives the existing slot 0 again, which shows that the chart names travel with the file.
    EXPECT_EQ(loaded.FindOrAddEquivalentChart("Anchor"), 0);
}

TEST_F(ChartListFile, DamagedChunkedFilesReadAsFarAsSound)
{
    // A column count far beyond the body, and a body cut short.
    MemoryStream stream;
    WriteInt(stream, kSignature);
    {
        // The braces end each chunk writer's life before the next chunk begins.
        CChunkWriter chunk(stream, 1103);
        // The count claims 2147483647 columns while one follows. The reader must stop at the end
        // of the chunk and keep the column it found.
        WriteInt(stream, 0x7FFFFFFF);
        CChartColumn column;
        CChartEntry entry;
        entry.SetNumber("1");
        column.AddCopy(entry);
        column.Save(stream);
    }
    {
        CChunkWriter chunk(stream, 1104);
        // No names follow this count at all, so the chart ends up without equivalent charts.
        WriteInt(stream, 0x7FFFFFFF);
    }
    WriteEndOfChunks(stream);
    RewindStream(stream);
    CThreadChart chart;
    EXPECT_TRUE(chart.LoadChunked(stream));
    ASSERT_EQ(chart.GetColumnCount(), 1);
    EXPECT_EQ(chart.GetNumber(0, 0), CString("1"));
    EXPECT_FALSE(chart.HasEquivalentCharts());

    // Every prefix of a sound file loads without harm.
    MemoryStream whole;
    chart.SaveChunked(whole);
    int length = GetStreamLength(whole);
    std::vector<BYTE> bytes((size_t)length);
    RewindStream(whole);
    ReadBytes(whole, bytes.data(), length);
    // The cut runs from an empty stream to one byte short of the whole. The result of LoadChunked
    // is left open, as a short prefix may well be refused; what counts is that no more than the
    // one real entry comes out.
    for (int cut = 0; cut < length; ++cut) {
        MemoryStream part;
        WriteBytes(part, bytes.data(), cut);
        RewindStream(part);
        CThreadChart partial;
        partial.LoadChunked(part);
        EXPECT_LE(partial.GetTotalCount(), 1);
    }
}

TEST_F(ChartListFile, SaveWritesTheChunkedFormCompressed)
{
    CThreadChart chart;
    EXPECT_FALSE(chart.Save()); // no file name
    WriteProgramFile("MINE.LST", "0 240 240 R1 Red\r\n");
    chart.Load("Mine", 1.0, 1.0, "MINE.LST");
    chart.SetEntryRgb(0, 0, 1, 2, 3);
    // Save writes to the file name remembered from Load. The second chart reads the file afresh,
    // so the new colour must have reached the disk.
    EXPECT_TRUE(chart.Save());
    CThreadChart loaded;
    loaded.Load("Mine", 1.0, 1.0, "MINE.LST");
    EXPECT_EQ(loaded.GetRgb(0, 0), RGB(1, 2, 3));
}

TEST_F(ChartListFile, LoadingThroughTheChartList)
{
    WriteProgramFile("USER.LST", "0 240 240 1 Red\r\n");
    WriteChartMenuEntry(0, "DMC", 1.0, 1.0, "DMC.LST");
    WriteChartMenuEntry(1, "My Reds", 2.0, 1.5, "USER.LST");

    CThreadChart entry;
    // Reading a menu entry takes just the name, factors and file name from the settings; the
    // colours stay unread, hence no columns. Index 2 lies past the list and fails.
    EXPECT_TRUE(entry.ReadMenuEntry(1));
    EXPECT_EQ(entry.GetName(), CString("My Reds"));
    EXPECT_DOUBLE_EQ(entry.GetBrightness(), 2.0);
    EXPECT_EQ(entry.GetColumnCount(), 0);
    EXPECT_FALSE(entry.ReadMenuEntry(2));

    CThreadChart byName;
    EXPECT_TRUE(byName.LoadByName("My Reds"));
    EXPECT_EQ(byName.GetTotalCount(), 1);
    EXPECT_DOUBLE_EQ(byName.GetSaturation(), 1.5);
    // Not a registered chart: its entries keep their own chart names.
    EXPECT_TRUE(byName.HasOwnChartNames());
    // Text-file entries name no chart.
    EXPECT_EQ(byName.GetEntryLabel(0, 0), CString(" 1"));

    CThreadChart wrongCase;
    // Looking up a chart in this list minds case.
    EXPECT_FALSE(wrongCase.LoadByName("my reds"));
    CThreadChart missing;
    EXPECT_FALSE(missing.LoadByIndex(7));

    CThreadChart dmc;
    // Succeeds although DMC.LST does not exist, as a missing file merely means no colours.
    EXPECT_TRUE(dmc.LoadByName("DMC"));
    EXPECT_FALSE(dmc.HasOwnChartNames());
    EXPECT_EQ(dmc.GetColumnCount(), 0);
}

TEST_F(ChartListFile, ListItems)
{
    CChartListItem item;
    EXPECT_TRUE(item.m_menuName.IsEmpty());
    EXPECT_DOUBLE_EQ(item.m_brightness, 1.0);
    // A failed load leaves the factors at their default of 1.0.
    EXPECT_FALSE(item.Load(0));
    EXPECT_DOUBLE_EQ(item.m_saturation, 1.0);

    item.m_menuName = "Anchor";
    item.m_fileName = "ANCHOR.LST";
    item.m_brightness = 0.5;
    item.Save(0);
    item.m_menuName = "DMC";
    item.m_fileName = "DMC.LST";
    item.Save(1);
    CChartListItem read;
    ASSERT_TRUE(read.Load(0));
    EXPECT_EQ(read.m_menuName, CString("Anchor"));
    EXPECT_DOUBLE_EQ(read.m_brightness, 0.5);
    EXPECT_EQ(CountChartMenuEntries(), 2);

    // A missing factor loads as 0.
    DeleteSetting(GetChartListSection(), "Saturation1");
    ASSERT_TRUE(read.Load(1));
    EXPECT_DOUBLE_EQ(read.m_saturation, 0.0);

    // Saving an item with no name deletes it and ends the list there.
    CChartListItem blank;
    blank.Save(0);
    // The count falls from 2 to 0 although only item 0 was blanked, because counting stops at the
    // first gap.
    EXPECT_EQ(CountChartMenuEntries(), 0);
    DeleteChartListItem(1);
    EXPECT_FALSE(read.Load(1));
}

TEST_F(ChartListFile, CorrectionFactors)
{
    CThreadChart chart;
    // The file does not exist, so nothing but the two factors can influence the colours tested
    // here.
    ASSERT_TRUE(chart.Load("Test", 2.0, 1.0, "NOFILE.LST"));
    // Value 48 moves to 107 with brightness 2; black stays black.
    COLORREF dark = chart.CorrectColour(51, 51, 51);
    EXPECT_EQ(GetRValue(dark), 107 * 255 / 240);
    EXPECT_EQ(chart.CorrectColour(0, 0, 0), RGB(0, 0, 0));

    // A grey stays grey under any saturation factor.
    CThreadChart saturated;
    ASSERT_TRUE(saturated.Load("Test", 1.0, 3.0, "NOFILE.LST"));
    COLORREF grey = saturated.CorrectColour(90, 90, 90);
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));

    // A missing factor reads as 0: no correction, and no division by zero.
    CThreadChart missing;
    ASSERT_TRUE(missing.Load("Test", 0.0, 0.0, "NOFILE.LST"));
    // The loss of one comes from the conversion and not from a correction: 127 becomes 119 on the
    // 240 scale, and 119 goes back as 126.
    EXPECT_EQ(missing.CorrectColour(0, 127, 0), RGB(0, 126, 0));
    EXPECT_EQ(missing.CorrectColour(51, 51, 51), CThreadChart().CorrectColour(51, 51, 51));

    // Corrected entries and single columns.
    WriteProgramFile("GREY.LST", "0 0 48 1 Grey\r\n");
    CThreadChart corrected;
    corrected.Load("Grey", 2.0, 1.0, "GREY.LST");
    EXPECT_EQ(corrected.GetCorrectedEntry(0, 0).GetRgb(), corrected.CorrectColour(51, 51, 51));
    // The caller owns the returned column. TRUE asks for corrected colours, as the last check
    // shows.
    std::unique_ptr<CChartColumn> single(corrected.MakeSingleColumn(TRUE));
    ASSERT_EQ(single->GetCount(), 1);
    EXPECT_EQ(single->GetEntry(0)->GetRgb(), corrected.GetCorrectedRgb(0, 0));
}

TEST_F(ChartListFile, EntriesOfARegisteredChartCarryItsName)
{
    WriteProgramFile("ANCHOR.LST", "0 240 240 46 Red\r\n");
    CThreadChart chart;
    chart.Load("Anchor", 1.0, 1.0, "ANCHOR.LST");
    EXPECT_FALSE(chart.HasOwnChartNames());
    // GetEntry fills in the chart's name, while GetEntryChartName stays empty because the entry
    // itself holds none. That is also why the label below is the bare number.
    EXPECT_EQ(chart.GetEntry(0, 0).GetChartName(), CString("Anchor"));
    EXPECT_TRUE(chart.GetEntryChartName(0, 0).IsEmpty());
    std::unique_ptr<CChartColumn> single(chart.MakeSingleColumn(FALSE));
    EXPECT_EQ(single->GetEntry(0)->GetChartName(), CString("Anchor"));
    EXPECT_EQ(chart.GetEntryLabel(0, 0), CString("46"));
    // A removed entry takes the chart's name along, so it can still be identified outside the
    // chart.
    CChartEntry removed = chart.RemoveEntry(0, 0);
    EXPECT_EQ(removed.GetChartName(), CString("Anchor"));
}

TEST_F(ChartListFile, LabelsOfEntriesWithTheirOwnCharts)
{
    CThreadChart chart;
    chart.Load("Mixed", 1.0, 1.0, "NOFILE.LST");
    ASSERT_TRUE(chart.HasOwnChartNames());
    CChartColumn column;
    CChartEntry entry;
    entry.SetNumber("310");
    entry.SetChartName("DMC Pearl Cotton No 3");
    // The background mark is what puts the star in front of the marked label.
    entry.SetBackground(TRUE);
    column.AddCopy(entry);
    chart.AddColumn(column, FALSE);
    EXPECT_EQ(chart.GetEntryLabel(0, 0), CString("DMC Pearl Cotton No 3 310"));
    // The short label swaps the chart's full name for its short name from the registry, here DMC
    // PC 3.
    EXPECT_EQ(chart.GetEntryShortLabel(0, 0), CString("DMC PC 3 310"));
    EXPECT_EQ(chart.GetEntryMarkedLabel(0, 0), CString("* DMC PC 3 310"));
}

} // namespace
