// Font definitions, font descriptions and the document's font list: their
// stored forms, the device font cache and the list's growing and finding.
#include "text/font_list.h"

#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "text/font_selection.h"
#include "text/settings_font.h"
#include "support/memory_stream.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

template <typename T>
void Append(std::vector<BYTE>& bytes, T value)
{
    const BYTE* at = (const BYTE*)&value;
    bytes.insert(bytes.end(), at, at + sizeof(T));
}

} // namespace

TEST(FontDefinition, DefaultsAndStoredForm)
{
    CFontDefinition font;
    EXPECT_EQ(font.GetSize(), 10.0);
    EXPECT_FALSE(font.IsBold());
    EXPECT_EQ(font.GetFaceName(), CString("Arial"));
    font.SetBold(TRUE);
    font.SetItalic(1);
    EXPECT_EQ(font.GetDescription(), CString("Arial 10pt;bold;italic"));

    MemoryStream memory;
    font.Save(memory.stream);
    // Chunk 2313: height, twelve ints (weight 700, italic 1), the face.
    std::vector<BYTE> expected;
    Append(expected, 2313);
    Append(expected, 8 + 12 * 4 + 2 + 5);
    Append(expected, -10.0);
    for (int value : {0, 0, 0, 700, 1, 0, 0, 0, 0, 0, 0, 0})
        Append(expected, value);
    Append(expected, (short)5);
    for (char c : std::string("Arial"))
        expected.push_back((BYTE)c);
    Append(expected, -1);
    EXPECT_EQ(memory.Bytes(), expected);

    CFontDefinition read;
    RewindStream(memory.stream);
    read.Load(memory.stream);
    EXPECT_TRUE(read.IsEqual(font));
}

TEST(FontDefinition, TheLogicalFontCarriesEveryStyle)
{
    // The stored height -10 (an em height of 10 points) at 2 device units a
    // point, less half a unit: -20.5, truncated to -20.
    CFontDefinition font;
    font.SetBold(TRUE);
    font.SetItalic(1);
    font.SetUnderline(1);
    LOGFONT log{};
    font.ToLogFont(2.0, &log);
    EXPECT_EQ(log.lfHeight, -20);
    EXPECT_EQ(log.lfWeight, 700);
    EXPECT_EQ(log.lfItalic, 1);
    EXPECT_EQ(log.lfUnderline, 1);
    EXPECT_EQ(log.lfStrikeOut, 0);
    EXPECT_STREQ(log.lfFaceName, "Arial");
}

TEST(FontDefinition, ScaledFontsAreCachedTwoDeep)
{
    CFontDefinition font;
    CFont* first = font.GetScaledFont(1.5, 0.0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(font.GetScaledFont(1.5, 0.0005), first);
    CFont* second = font.GetScaledFont(1.5, 0.002);
    EXPECT_NE(second, first);
    // Both are kept: the first is now the older entry.
    EXPECT_EQ(font.GetScaledFont(1.5, 0.0), first);
    EXPECT_EQ(font.GetScaledFont(1.5, 0.002), second);
    LOGFONT made;
    first->GetLogFont(&made);
    EXPECT_EQ(made.lfEscapement, 3600);
    EXPECT_EQ(made.lfHeight, -15);
    // A change makes a new font even for a key seen before.
    font.SetSize(20);
    CFont* changed = font.GetScaledFont(1.5, 0.0);
    changed->GetLogFont(&made);
    EXPECT_EQ(made.lfHeight, -30);
}

TEST(FontDescription, ColourBytesAndEquality)
{
    CFontDescription description;
    description.SetColour(RGB(64, 128, 255));
    EXPECT_EQ(description.GetColour(), (COLORREF)(64 + 128 * 256 + 255 * 65536));
    MemoryStream memory;
    description.Save(memory.stream);
    std::vector<BYTE> bytes = memory.Bytes();
    // The colour chunk closes the description: tag, length 3, the bytes,
    // then the end marker.
    std::vector<BYTE> tail(bytes.end() - 15, bytes.end());
    std::vector<BYTE> expected;
    Append(expected, 6296);
    Append(expected, 3);
    expected.insert(expected.end(), {64, 128, 255});
    Append(expected, -1);
    EXPECT_EQ(tail, expected);
    CFontDescription other;
    EXPECT_FALSE(other.IsEqual(description));
    other.SetColour(RGB(64, 128, 255));
    EXPECT_TRUE(other.IsEqual(description));
}

TEST(FontList, GrowsFindsAndRoundTrips)
{
    CFontList list;
    list.GetFont(3);
    EXPECT_EQ(list.GetFontCount(), 4);
    CFontList single;
    single.GetFont(-2);
    EXPECT_EQ(single.GetFontCount(), 1);

    list.GetFont(2)->SetFaceName("Courier");
    CFontDescription courier = *list.GetFont(2);
    EXPECT_EQ(list.FindOrAdd(courier), 0 + 2);
    EXPECT_EQ(list.GetFontCount(), 4);
    courier.SetColour(RGB(1, 0, 0));
    EXPECT_EQ(list.FindOrAdd(courier), 4);
    list.SetCurrentIndex(3);

    MemoryStream memory;
    list.Save(memory.stream);
    CFontList read;
    read.SetCurrentIndex(1);
    RewindStream(memory.stream);
    read.Load(memory.stream);
    EXPECT_EQ(read.GetFontCount(), 5);
    EXPECT_EQ(read.GetFont(2)->GetFaceName(), CString("Courier"));
    EXPECT_EQ(read.GetFont(4)->GetColour(), RGB(1, 0, 0));
    EXPECT_EQ(read.GetCurrentIndex(), 1);

    // A count far beyond the chunk is bounded by what it holds.
    std::vector<BYTE> lying;
    Append(lying, 4721);
    Append(lying, 4);
    Append(lying, 2000000000);
    Append(lying, -1);
    MemoryStream bad(lying);
    read.Load(bad.stream);
    EXPECT_EQ(read.GetFontCount(), 0);
}

TEST(FontList, ADocumentFontSelectionGrowsTheListAndTakesTheEntrysColour)
{
    CTavelDoc doc(1, TRUE);
    doc.GetFontList().GetFont(1)->SetColour(RGB(0, 0, 200));
    ASSERT_EQ(doc.GetFontList().GetFontCount(), 2);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(50, 50, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    const COLORREF before = dc.GetTextColor();
    {
        CFontSelection selection(&dc, &doc, nullptr, 5, 0.0);
        EXPECT_EQ(doc.GetFontList().GetFontCount(), 6);
        // The list's cached font is selected, not a copy.
        EXPECT_EQ(selection.GetFont(), doc.GetFontList().GetFont(5)->GetScaledFont(GetPointsToDeviceFactor(&dc), 0.0));
        EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    }
    {
        CFontSelection selection(&dc, &doc, nullptr, 1, 0.0);
        EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 200));
    }
    EXPECT_EQ(dc.GetTextColor(), before);
    dc.SelectObject(old);
}
