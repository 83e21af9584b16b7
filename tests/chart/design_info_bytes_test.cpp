#include "chart/design_info.h"

#include "foundation/streams.h"
#include "support/memory_stream.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// Chunk 534: copyright, designer, notes, title; chunk 535: description,
// active, user fields 1 to 4; then the end marker. Strings are a 16-bit
// length and their characters, integers little-endian. Every field holds a
// value of its own, so that two fields swapped in both Save and Load fail.
const std::vector<BYTE> kSaved = {
    0x16, 0x02, 0, 0, 12, 0, 0, 0,  //
    1, 0, 'C', 1, 0, 'D', 1, 0, 'N', 1, 0, 'T',  //
    0x17, 0x02, 0, 0, 19, 0, 0, 0,  //
    1, 0, 'X', 1, 0, 0, 0, 1, 0, '1', 1, 0, '2', 1, 0, '3', 1, 0, '4',  //
    0xFF, 0xFF, 0xFF, 0xFF,
};

} // namespace

TEST(DesignInfoBytesTest, SavesItsFieldsInTheirOrder)
{
    CDesignInfo info;
    info.SetCopyright("C");
    info.SetDesigner("D");
    info.SetNotes("N");
    info.SetTitle("T");
    info.SetDescription("X");
    int active = 1;
    info.SetActive(&active);
    info.SetUserField1("1");
    info.SetUserField2("2");
    info.SetUserField3("3");
    info.SetUserField4("4");
    MemoryStream stream;
    info.Save(stream.stream);
    EXPECT_EQ(stream.Bytes(), kSaved);
}

TEST(DesignInfoBytesTest, LoadsEachFieldFromItsPlace)
{
    MemoryStream stream(kSaved);
    CDesignInfo info;
    info.Load(stream.stream);
    EXPECT_EQ(info.GetCopyright(), CString("C"));
    EXPECT_EQ(info.GetDesigner(), CString("D"));
    EXPECT_EQ(info.GetNotes(), CString("N"));
    EXPECT_EQ(info.GetTitle(), CString("T"));
    EXPECT_EQ(info.GetDescription(), CString("X"));
    EXPECT_EQ(info.GetActive(), 1);
    EXPECT_EQ(info.GetUserField1(), CString("1"));
    EXPECT_EQ(info.GetUserField2(), CString("2"));
    EXPECT_EQ(info.GetUserField3(), CString("3"));
    EXPECT_EQ(info.GetUserField4(), CString("4"));
}
