/*
 * Checks that a design's descriptive texts and its active flag survive saving and loading, and
 * that two older chunk layouts can still be read. Round trips use Save and Load, while the older
 * layouts are written by hand with CChunkWriter. Each stream has to be rewound between writing and
 * reading.
 */
#include "chart/design_info.h"

#include "foundation/streams.h"
#include "support/memory_stream.h"

#include <vector>

#include <gtest/gtest.h>

TEST(DesignInfoTest, RoundTripKeepsEveryField)
{
    CDesignInfo info;
    // A new object starts with 1, so the 0 set below proves that the flag really travels through
    // the stream.
    EXPECT_EQ(info.GetActive(), 1);
    info.SetTitle("Roses");
    info.SetDesigner("A. Maker");
    info.SetCopyright("(c) 2026");
    info.SetNotes("line one\r\nline two");
    info.SetDescription("A border of roses");
    int active = 0;
    info.SetActive(&active);
    info.SetUserField1("u1");
    info.SetUserField4("u4");

    MemoryStream stream;
    info.Save(stream.stream);
    RewindStream(stream.stream);
    CDesignInfo loaded;
    loaded.Load(stream.stream);
    EXPECT_EQ(loaded.GetTitle(), CString("Roses"));
    EXPECT_EQ(loaded.GetDesigner(), CString("A. Maker"));
    EXPECT_EQ(loaded.GetCopyright(), CString("(c) 2026"));
    EXPECT_EQ(loaded.GetNotes(), CString("line one\r\nline two"));
    EXPECT_EQ(loaded.GetDescription(), CString("A border of roses"));
    EXPECT_EQ(loaded.GetActive(), 0);
    EXPECT_EQ(loaded.GetUserField1(), CString("u1"));
    EXPECT_TRUE(loaded.GetUserField2().IsEmpty());
    EXPECT_EQ(loaded.GetUserField4(), CString("u4"));

    CDesignInfo fresh;
    MemoryStream again;
    fresh.Save(again.stream);
    RewindStream(again.stream);
    // Loading into an object that holds 0 must bring back 1, so the flag is replaced and not kept
    // from the earlier load.
    loaded.Load(again.stream);
    EXPECT_EQ(loaded.GetActive(), 1);

    CDesignInfo copy;
    copy.CopyFrom(info);
    EXPECT_EQ(copy.GetUserField4(), CString("u4"));
    EXPECT_EQ(copy.GetActive(), 0);
}

// This layout carries no active flag, and loading gives 0 although a new object starts with 1.
TEST(DesignInfoTest, OlderChunksLoadWithActiveClear)
{
    MemoryStream stream;
    {
        // The inner block ends the writer's life, and with it the chunk, before the end marker is
        // written.
        CChunkWriter chunk(stream.stream, DESIGN_INFO_TAG_TEXTS);
        for (const char* text : {"copy", "designer", "notes", "title"})
            WriteString(stream.stream, text);
    }
    WriteEndOfChunks(stream.stream);
    RewindStream(stream.stream);
    CDesignInfo info;
    info.SetDescription("stale");
    info.Load(stream.stream);
    EXPECT_EQ(info.GetActive(), 0);
    EXPECT_EQ(info.GetTitle(), CString("title"));
    EXPECT_EQ(info.GetNotes(), CString("notes"));
}

TEST(DesignInfoTest, OldestFormJoinsNoteLines)
{
    struct Case {
        const char* lines[3];
        const char* notes;
    };
    // The three note lines are joined with \r\n and an empty one adds no blank line: "a", "", "c"
    // gives "a\r\nc". An empty first line leaves the notes empty, even when "b" and "c" follow.
    const Case cases[] = {
        {{"a", "", "c"}, "a\r\nc"},
        {{"a", "b", "c"}, "a\r\nb\r\nc"},
        {{"a", "b", ""}, "a\r\nb"},
        {{"", "b", "c"}, ""},
    };
    for (const Case& c : cases) {
        MemoryStream stream;
        {
            CChunkWriter chunk(stream.stream, DESIGN_INFO_TAG_OLD);
            WriteString(stream.stream, "copy");
            WriteString(stream.stream, "designer");
            for (const char* line : c.lines)
                WriteString(stream.stream, line);
            // The title comes after the three note lines, so reading it correctly also shows that
            // all three were consumed.
            WriteString(stream.stream, "title");
        }
        WriteEndOfChunks(stream.stream);
        RewindStream(stream.stream);
        CDesignInfo info;
        info.Load(stream.stream);
        EXPECT_EQ(info.GetNotes(), CString(c.notes)) << c.lines[0] << c.lines[1] << c.lines[2];
        EXPECT_EQ(info.GetTitle(), CString("title"));
        EXPECT_EQ(info.GetCopyright(), CString("copy"));
    }
}
