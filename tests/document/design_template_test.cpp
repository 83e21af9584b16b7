/*
 * Checks how card templates are stored and looked up, by comparing saved bytes with forms built by
 * hand and by loading such forms back. The Put helpers fill a byte vector that serves either as
 * the expected output or as the input of a load. A stream that was just written is rewound before
 * it is read, or its bytes are copied into a new one. The list tests hand new templates to a list,
 * which owns them until Detach gives one back. List tests that use Save and Load work on real
 * files in the program folder.
 */
#include <cstddef>

#include "document/active_document.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "document/template_commands.h"
#include "document/template_list.h"

#include "foundation/points.h"
#include "foundation/streams.h"
#include "lines/line_editing.h"
#include "lines/text_annotation.h"
#include "platform/base/geometry_types.h"
#include "shell/program_files.h"
#include "platform/base/paths.h"
#include "support/memory_stream.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

void PutWord(std::vector<BYTE>& out, int value)
{
    out.push_back((BYTE)(value & 0xFF));
    out.push_back((BYTE)((value >> 8) & 0xFF));
}

// Low word first, so the bytes are little-endian. Both halves are masked, so -1 comes out as four
// FF bytes, the value that ends a run of chunks.
void PutLong(std::vector<BYTE>& out, int value)
{
    PutWord(out, value & 0xFFFF);
    PutWord(out, (value >> 16) & 0xFFFF);
}

void PutString(std::vector<BYTE>& out, const std::string& text)
{
    PutWord(out, (int)text.size());
    out.insert(out.end(), text.begin(), text.end());
}

// The caller owns the result: the tests either hold it in a unique_ptr or pass it to a list's Add,
// which takes it over.
CDesignTemplate* MakeTemplate(const char* category, const char* description, const char* aperture, short kind)
{
    auto* t = new CDesignTemplate;
    t->SetCategory(category);
    t->SetDescription(description);
    t->SetApertureName(aperture);
    t->SetKind(kind);
    return t;
}

// A square window from (1, 1) to (3, 3) inches on a 5 x 7 inch card.
void AddSquare(CDesignTemplate& t)
{
    // The corners go round in order and (i + 1) % 4 joins the last to the first, so the outline is
    // closed. With both scales 1.0 the coordinates are inches already.
    const CDoublePoint corners[4] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    for (int i = 0; i < 4; ++i)
        t.AddApertureLine(corners[i], corners[(i + 1) % 4], 1.0, 1.0);
}

TEST(DesignTemplateTest, SavedFormIsVersionThenChunks3845And3844)
{
    std::unique_ptr<CDesignTemplate> t(MakeTemplate("C", "D", "A", 1));
    t->SetWidth(5.0);
    t->SetHeight(7.0);
    // The points are in cells and the last two arguments are cells per inch, while the lines are
    // kept in hundredths of an inch. Cell 1 at 10 per inch is 0.1 inch, stored as 10.
    t->AddApertureLine(CDoublePoint(1, 2), CDoublePoint(3, 4), 10, 10);
    MemoryStream stream;
    t->Save(stream.stream);
    std::vector<BYTE> expected;
    PutWord(expected, 2850);
    PutLong(expected, 3845);
    // The body is three one-letter strings of 3 bytes, the kind in 2, width, height and line count
    // in 12, and one line in 16: 9 + 2 + 12 + 16 = 39.
    PutLong(expected, 39);
    PutString(expected, "C");
    PutString(expected, "D");
    PutString(expected, "A");
    PutWord(expected, 1);
    PutLong(expected, 5000);
    PutLong(expected, 7000);
    PutLong(expected, 1);
    for (int v : {10, 20, 30, 40})
        PutLong(expected, v);
    PutLong(expected, 3844);
    std::vector<BYTE> bytes = stream.Bytes();
    ASSERT_GE(bytes.size(), expected.size() + 8);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)expected.size()), expected);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 4, bytes.end()), (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(DesignTemplateTest, LoadingKeepsOrDropsSegmentsByForm)
{
    // The unchunked form keeps a zero-length segment; the chunked form
    // drops it. Both drop a segment wholly left of and above the card.
    std::vector<BYTE> old;
    PutWord(old, 2849);
    for (const char* name : {"Cards", "Oval", "Small"}) {
        std::string field(name);
        // Strings fill 41 bytes here, padded with zeros, instead of being counted; another width
        // would shift the numbers that follow.
        field.resize(41, '\0');
        old.insert(old.end(), field.begin(), field.end());
    }
    PutWord(old, 0);
    PutLong(old, 5000);
    PutLong(old, 7000);
    PutLong(old, 3);
    // Four numbers make one segment: the first starts and ends at (10, 10), the second runs to
    // (200, 10), and the third has both ends at negative x and y. Dropping the third leaves 2.
    for (int v : {10, 10, 10, 10, 10, 10, 200, 10, -50, -60, -5, -1})
        PutLong(old, v);
    MemoryStream oldStream(old);
    CDesignTemplate fromOld;
    fromOld.Load(oldStream.stream);
    EXPECT_EQ(fromOld.GetCategory(), "Cards");
    EXPECT_EQ(fromOld.GetApertureName(), "Small");
    EXPECT_EQ(fromOld.GetHeight(), 7.0);
    EXPECT_EQ(fromOld.GetApertureLineCount(), 2);

    CDesignTemplate source;
    source.SetWidth(5);
    source.SetHeight(7);
    // One of these three lines survives. The first has no length, the second has both ends left of
    // and above the card, and the third starts off the card but ends on it, so it is kept whole
    // and not clipped.
    source.AddApertureLine(CDoublePoint(1, 1), CDoublePoint(1, 1), 1, 1);
    source.AddApertureLine(CDoublePoint(-1, -1), CDoublePoint(-0.5, -2), 1, 1);
    source.AddApertureLine(CDoublePoint(-1, 1), CDoublePoint(2, 1), 1, 1);
    MemoryStream stream;
    source.Save(stream.stream);
    RewindStream(stream.stream);
    CDesignTemplate loaded;
    loaded.Load(stream.stream);
    ASSERT_EQ(loaded.GetApertureLineCount(), 1);
    // -1 inch is -100 hundredths, yet -99 is expected. This fits rounding by adding a half and
    // truncating towards zero: -99.5 becomes -99.
    EXPECT_EQ(loaded.GetApertureRecord(0), (ApertureLine{-99, 100, 200, 100}));
}

TEST(DesignTemplateTest, InsideTheApertureAndItsBounds)
{
    CDesignTemplate t;
    CRect bounds(1, 1, 1, 1);
    t.GetApertureBounds(bounds);
    EXPECT_EQ(bounds, CRect(0, 0, 0, 0));
    AddSquare(t);
    EXPECT_TRUE(t.IsInsideAperture(2.0, 2.0));
    EXPECT_FALSE(t.IsInsideAperture(0.5, 2.0));
    EXPECT_FALSE(t.IsInsideAperture(2.0, 3.5));
    // On the left edge.
    EXPECT_TRUE(t.IsInsideAperture(1.0, 2.0));
    // The bounds come out in cells, inches times the scale of that axis: 1 * 14 and 3 * 14 across,
    // 1 * 10 and 3 * 10 down. Unequal scales would show up swapped axes.
    t.SetScaleX(14);
    t.SetScaleY(10);
    t.GetApertureBounds(bounds);
    EXPECT_EQ(bounds, CRect(14, 10, 42, 30));
}

TEST(DesignTemplateTest, DesignFileChunkCarriesTheScales)
{
    std::unique_ptr<CDesignTemplate> t(MakeTemplate("C", "D", "", 0));
    t->SetScaleX(12.5);
    t->SetScaleY(16);
    MemoryStream stream;
    WriteDesignTemplateChunk(stream.stream, t.get());
    RewindStream(stream.stream);
    CStream* body = nullptr;
    int tag = 0;
    ASSERT_TRUE(ReadNextChunk(stream.stream, &body, &tag));
    EXPECT_EQ(tag, 246);
    // The tag is passed on because the scales in front of the template differ between 246 and 232.
    // The new template is the caller's to delete, and the body stream the caller's to close.
    std::unique_ptr<CDesignTemplate> read(ReadDesignTemplateChunk(body, tag));
    CloseStream(body);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetScaleX(), 12.5);
    EXPECT_EQ(read->GetScaleY(), 16.0);
    EXPECT_EQ(read->GetCategory(), "C");

    // The older chunk 232: one 16-bit scale for both.
    std::vector<BYTE> older;
    PutWord(older, 12);
    MemoryStream olderTemplate;
    // The template's ordinary saved form follows the 16-bit scale. Both axes must end up with that
    // 12, not with the 12.5 and 16 that t still holds.
    t->Save(olderTemplate.stream);
    std::vector<BYTE> tail = olderTemplate.Bytes();
    older.insert(older.end(), tail.begin(), tail.end());
    MemoryStream olderBody(older);
    std::unique_ptr<CDesignTemplate> fromOlder(ReadDesignTemplateChunk(olderBody.stream, 232));
    ASSERT_TRUE(fromOlder);
    EXPECT_EQ(fromOlder->GetScaleX(), 12.0);
    EXPECT_EQ(fromOlder->GetScaleY(), 12.0);
}

TEST(TemplateTitleTest, DisplayNameAndReversedStorage)
{
    CTemplateTitle title;
    EXPECT_EQ(title.GetDisplayName(), " - ");
    title.SetCategory("Cards");
    title.SetDescription("Oval");
    EXPECT_EQ(title.GetDisplayName(), "Cards - Oval");
    title.SetApertureName("3 x 5");
    EXPECT_EQ(title.GetDisplayName(), "Cards - Oval - 3 x 5");
    MemoryStream stream;
    title.Save(stream.stream);
    std::vector<BYTE> bytes = stream.Bytes();
    // Chunk 533 holds the aperture name first.
    EXPECT_EQ(bytes[8], 5);
    // Bytes 0 to 7 are the chunk's tag and size, and 8 and 9 the length of the string, so its text
    // starts at 10.
    EXPECT_EQ(bytes[10], '3');
    RewindStream(stream.stream);
    CTemplateTitle read;
    read.Load(stream.stream);
    EXPECT_EQ(read.GetDisplayName(), "Cards - Oval - 3 x 5");
}

class TemplateListTest : public ::testing::Test {
protected:
    // WriteFile picks templates by kind: a flag of 0 writes those of kind 0, and 1 those of kind
    // 1.
    std::vector<BYTE> FileOf(CTemplateList& list, int userFlag)
    {
        MemoryStream stream;
        list.WriteFile(stream.stream, userFlag);
        return stream.Bytes();
    }
};

TEST_F(TemplateListTest, FileFormatIsVersionThenOneChunkPerTemplate)
{
    CTemplateList list;
    list.Add(MakeTemplate("Cards", "Oval", "", 0));
    list.Add(MakeTemplate("Cards", "Oval", "", 1));
    list.Add(MakeTemplate("Cards", "Round", "", 0));
    std::vector<BYTE> supplied = FileOf(list, 0);
    ASSERT_GE(supplied.size(), 10u);
    EXPECT_EQ(supplied[0] | (supplied[1] << 8), 3646);
    EXPECT_EQ(supplied[2] | (supplied[3] << 8), 2931);
    // Two chunks of kind 0 in the supplied file, one in the user's.
    for (auto [flag, count] : {std::pair{0, 2}, std::pair{1, 1}}) {
        MemoryStream stream(FileOf(list, flag));
        CTemplateList read;
        // The kind passed here replaces the stored one. 7 matches neither kind in the list, so it
        // must come from this argument.
        read.ReadFile(stream.stream, 7);
        ASSERT_EQ(read.GetCount(), count);
        EXPECT_EQ(read.GetAt(0)->GetKind(), 7);
    }
}

TEST_F(TemplateListTest, OlderFileWithACount)
{
    std::vector<BYTE> file;
    PutWord(file, 3645);
    // After the count the saved templates lie back to back without a tag or size around them, so
    // loading one must stop exactly where the next begins.
    PutWord(file, 2);
    for (const char* name : {"A", "B"}) {
        std::unique_ptr<CDesignTemplate> t(MakeTemplate("Cat", name, "", 0));
        MemoryStream one;
        t->Save(one.stream);
        std::vector<BYTE> bytes = one.Bytes();
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    MemoryStream stream(file);
    CTemplateList list;
    list.ReadFile(stream.stream, 1);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(1)->GetDescription(), "B");
}

TEST_F(TemplateListTest, SearchesAddsAndDeletes)
{
    CTemplateList list;
    list.Add(MakeTemplate("Cards", "Oval", "Small", 0));
    list.Add(MakeTemplate("Cards", "Oval", "Small", 1));
    list.Add(MakeTemplate("Cards", "Round", "", 0));
    EXPECT_EQ(list.GetCount(), 3);
    // Find takes no kind. Of two entries with this name it returns the one of kind 1, although
    // kind 0 comes first.
    EXPECT_EQ(list.Find("Cards", "Oval", "Small")->GetKind(), 1);
    // The line is description, separator and aperture name, so an empty aperture name still leaves
    // the trailing separator in the text.
    EXPECT_EQ(list.FindByLine("Cards", "Round - ")->GetDescription(), "Round");
    // Same name and kind: replaced in its slot.
    CDesignTemplate* replacement = MakeTemplate("Cards", "Oval", "Small", 0);
    EXPECT_EQ(list.Add(replacement), 0);
    EXPECT_EQ(list.GetAt(0), replacement);
    // Removes the entries of both kinds and closes the gap, so Round moves from slot 2 to slot 0.
    list.Delete("Cards", "Oval", "Small");
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->GetDescription(), "Round");
}

TEST_F(TemplateListTest, SearchesAfterDetachSkipTheEmptySlot)
{
    CTemplateList list;
    list.Add(MakeTemplate("Cards", "Oval", "", 1));
    list.Add(MakeTemplate("Cards", "Round", "", 1));
    // Unlike Delete, Detach leaves a null in the slot and later indices stay as they were. The
    // hole is not reused either: the Add below gets slot 2.
    std::unique_ptr<CDesignTemplate> detached(list.Detach("Cards", "Oval", ""));
    ASSERT_TRUE(detached);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.Find("Cards", "Oval", ""), nullptr);
    EXPECT_EQ(list.FindByLine("Cards", "Round - ")->GetDescription(), "Round");
    EXPECT_EQ(list.Add(MakeTemplate("Cards", "Square", "", 1)), 2);
}

TEST_F(TemplateListTest, AFileWithMoreTemplatesThanSlotsFillsTheListAndStops)
{
    std::vector<BYTE> file;
    PutWord(file, 3646);
    // The <= writes one template more than the list holds. Descriptions are the indices, so 4095
    // in the last slot shows that 4096 were kept and the one after them was left out.
    for (int i = 0; i <= TEMPLATE_LIST_SLOTS; ++i) {
        std::unique_ptr<CDesignTemplate> t(MakeTemplate("C", std::to_string(i).c_str(), "", 0));
        MemoryStream one;
        t->Save(one.stream);
        std::vector<BYTE> bytes = one.Bytes();
        PutLong(file, 2931);
        PutLong(file, (int)bytes.size());
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    PutLong(file, -1);
    MemoryStream stream(file);
    CTemplateList list;
    list.ReadFile(stream.stream, 0);
    EXPECT_EQ(list.GetCount(), TEMPLATE_LIST_SLOTS);
    EXPECT_EQ(list.GetAt(TEMPLATE_LIST_SLOTS - 1)->GetDescription(), "4095");
    EXPECT_EQ(list.Add(MakeTemplate("C", "more", "", 0)), -1);
}

TEST_F(TemplateListTest, FilesOfAKindAndTheCardMakersSets)
{
    {
        CTemplateList list;
        list.Add(MakeTemplate("Cards", "Supplied", "", 0));
        list.Add(MakeTemplate("Cards", "Mine", "", 1));
        list.Save(512);
    }
    CTemplateList list;
    list.Load(512, FALSE, FALSE);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->GetDescription(), "Supplied");
    EXPECT_EQ(list.GetAt(1)->GetKind(), 1);

    // Framecraft's set alone, without the user's file.
    {
        CString path;
        GetProgramFilePath(&path, "framecft.tpl");
        CStream* stream = OpenStream(path, 17, TRUE);
        ASSERT_TRUE(stream);
        CTemplateList maker;
        maker.Add(MakeTemplate("Framecraft", "Card", "", 0));
        maker.WriteFile(stream, 0);
        CloseStream(stream);
    }
    EXPECT_TRUE(CTemplateList::FramecraftTemplatesExist());
    // Load replaces what the list held, so the two templates from the first load are gone.
    list.Load(512, TRUE, FALSE);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->GetCategory(), "Framecraft");
    // Knitting templates have no card makers' sets.
    list.Load(1024, TRUE, FALSE);
    // IsFramecraft tells what was loaded, not what was asked for: TRUE was passed, but type 1024
    // has no such set.
    EXPECT_FALSE(list.IsFramecraft());
}

} // namespace

TEST_F(TemplateListTest, ATemplateWhoseFileCannotBeWrittenIsNotMarkedSaved)
{
    // A template document named Cards - Oval - Large with one aperture
    // line, so that saving asks nothing.
    CTavelDoc card(512, TRUE);
    // SaveTemplate and AddLineSymmetricDouble are not given a document, so the card has to be the
    // active one while they run.
    CActiveDocumentScope active(&card);
    card.SetTemplate(TRUE);
    card.GetTemplateTitle().SetCategory("Cards");
    card.GetTemplateTitle().SetDescription("Oval");
    card.GetTemplateTitle().SetApertureName("Large");
    AddLineSymmetricDouble(CDoublePoint(1, 1), CDoublePoint(4, 1), 1, GetThickLineWidth(), FALSE, FALSE);
    // Sets the mark that the failed save must leave standing and the good save must clear.
    card.SetChanged(TRUE);
    // A folder where the user's template file goes: it cannot be written.
    const std::string folder = TestProgramFolder() + "/user.tpl";
    // An earlier test may have left a template file here, and a folder cannot be created where a
    // file of that name exists.
    std::filesystem::remove(folder);
    std::filesystem::create_directory(folder);
    {
        ExpectMessageBox box("Failed to save data to file " + WindowsPathFromNative(folder), IDOK);
        EXPECT_FALSE(SaveTemplate(512));
    }
    // Closing it still asks whether to save it.
    EXPECT_TRUE(card.IsChanged());
    // The folder is empty, so a plain remove takes it away and the same save can then succeed.
    std::filesystem::remove(folder);
    EXPECT_TRUE(SaveTemplate(512));
    EXPECT_FALSE(card.IsChanged());
    CTemplateList list;
    list.Load(512, FALSE, FALSE);
    EXPECT_NE(list.Find("Cards", "Oval", "Large"), nullptr);
    // By now this path is the file written by the second save; removing it keeps the template out
    // of later tests.
    std::filesystem::remove(folder);
}
