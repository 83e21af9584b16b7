// The document's parts and words: design types with their names and fabric
// counts, titles with their copy suffixes, and the stored forms of the
// template title, the framing settings and the ruler guides.
#include "document_framework_fixture.h"

#include "document/design_types.h"
#include "foundation/import_settings.h"
#include "foundation/streams.h"
#include "support/memory_stream.h"

#include <cstring>

namespace {

// A 16-bit length and then the characters without a terminator, so empty text becomes two zero
// bytes.
std::vector<BYTE> CountedText(const char* text)
{
    std::vector<BYTE> bytes(2 + std::strlen(text));
    const short length = (short)std::strlen(text);
    std::memcpy(bytes.data(), &length, 2);
    std::memcpy(bytes.data() + 2, text, std::strlen(text));
    return bytes;
}

// The argument's type decides how many bytes are written: 1 adds four and 1.0 adds eight, so a
// wrong literal shifts the rest of the expected data.
template <typename T>
void Append(std::vector<BYTE>& bytes, T value)
{
    const BYTE* at = (const BYTE*)&value;
    bytes.insert(bytes.end(), at, at + sizeof(T));
}

// Vectors need this overload, which wins over the template on an equal match; the template would
// copy the vector object's own bytes, not its elements.
void Append(std::vector<BYTE>& bytes, const std::vector<BYTE>& more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// The size counts the body alone, without the 8 header bytes. The -1 that ends a run of chunks is
// added by the callers.
std::vector<BYTE> Chunk(int tag, const std::vector<BYTE>& body)
{
    std::vector<BYTE> bytes;
    Append(bytes, tag);
    Append(bytes, (int)body.size());
    Append(bytes, body);
    return bytes;
}

} // namespace

TEST(DesignTypes, EachTypeHasItsWords)
{
    struct Case {
        int type;
        const char* key;
        const char* display;
        const char* settingsKey;
        const char* palette;
    };
    // The settings key can differ from the type key, as it does for 2048. The last row has two
    // type bits set, 1 and 2, and must come out as type 1.
    const Case cases[] = {
        {1, "Cross", "Cross Stitch", "Cross", "Cross.dpl"},
        {2, "Knit", "Knitting", "Knit", "Knit.dpl"},
        {4, "Blackwork", "Blackwork", "Blackwork", "Blackwrk.dpl"},
        {128, "Hardanger", "Hardanger", "Hardanger", "Hardangr.dpl"},
        {256, "PunchedCard", "Punched Card", "PunchedCard", "PCard.dpl"},
        {2048, "Torchon Lace", "Torchon lace", "Lace", "Lace.dpl"},
        {4096, "XS Font", "Cross Stitch Font", "XSFont", "Cross.dpl"},
        {0x4000, "Page Layout", "Page Layout", "PageLayout", "Cross.dpl"},
        {0x40000, "Long Stitch", "Long Stitch", "LongStitch", "LongStch.dpl"},
        {0x800000, "Knitting Outline", "Garment", "KnittingOutline", "Knit.dpl"},
        {3, "Cross", "Cross Stitch", "Cross", "Cross.dpl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CTavelDoc doc(c.type, TRUE);
        EXPECT_EQ(doc.GetDesignType(), c.type == 3 ? 1 : c.type);
        EXPECT_EQ(doc.GetTypeKey(), CString(c.key));
        EXPECT_EQ(doc.GetTypeDisplayName(), CString(c.display));
        CString key;
        EXPECT_EQ(*GetDesignTypeKey(&key, c.type), CString(c.settingsKey));
        CString palette;
        doc.GetDefaultPaletteFile(&palette);
        EXPECT_TRUE(palette.Right((int)std::strlen(c.palette)) == CString(c.palette)) << palette.GetString();
        // The caption carries the display name in brackets.
        doc.SetTitleText("Rose");
        EXPECT_EQ(doc.GetTitle(), CString("Rose - [") + c.display + "]");
    }
}

TEST(DesignTypes, FabricCountsComeFromTheSettingsOrTheTypesDefaults)
{
    // A stored 0.0 counts as not set: type 1 gets 14.0 across by default but the stored 16.0 down,
    // so the axes are resolved separately. The 18.0 under Torchon Lace does not reach type 2048,
    // which still reports 10.0.
    SetFabricCounts("Cross", 0, 0.0, 16.0);
    SetFabricCounts("Torchon Lace", 0, 18.0, 18.0);
    struct Case {
        int type;
        double across;
        double down;
    };
    for (Case c : {Case{1, 14.0, 16.0}, Case{2, 7.5, 10.0}, Case{0x800000, 7.5, 10.0}, Case{64, 10.0, 10.0},
                   Case{0x20000, 3.33, 3.33}, Case{2048, 10.0, 10.0}, Case{16, 14.0, 14.0}}) {
        SCOPED_TRACE(c.type);
        CTavelDoc doc(c.type, TRUE);
        EXPECT_DOUBLE_EQ(doc.GetPrintOptions().GetFabricCountAcrossAt(0), c.across);
        EXPECT_DOUBLE_EQ(doc.GetPrintOptions().GetFabricCountDownAt(0), c.down);
    }
}

TEST(DesignTypes, TypePredicates)
{
    CTavelDoc longStitch(0x40000, TRUE), crochet(64, TRUE), cross(1, TRUE), layout(0x4000, TRUE);
    EXPECT_TRUE(longStitch.UsesStitchOffset(TRUE));
    EXPECT_FALSE(cross.UsesStitchOffset(FALSE));
    EXPECT_FALSE(crochet.IsDisplayTypeAllowed(0, FALSE));
    EXPECT_TRUE(cross.IsDisplayTypeAllowed(3, FALSE));
    for (CTavelDoc* doc : {&longStitch, &crochet, &cross, &layout}) {
        EXPECT_FALSE(doc->IsDisplayTypeAllowed(8, FALSE));
        EXPECT_TRUE(doc->IsDisplayTypeAllowed(2, FALSE));
    }
    EXPECT_FALSE(layout.CanHaveAnnotations());
    EXPECT_EQ(cross.IsRectangularAspect(), 0);
    EXPECT_EQ(crochet.IsRectangularAspect(), 1);
    // The lookup of type -1 below is made with no active document, and the result then falls back
    // to Cross.
    SetActiveDocument(nullptr);
    CString key;
    EXPECT_EQ(*GetDesignTypeKey(&key, -1), CString("Cross"));
}

TEST_F(DocumentFrameworkTest, NewDocumentsAreNumberedUntitled)
{
    Command(ID_FILE_NEW);
    CTavelDoc* first = ActiveFrameDocument();
    Command(ID_FILE_NEW);
    CTavelDoc* second = ActiveFrameDocument();
    ASSERT_TRUE(first && second && first != second);
    int a = 0, b = 0;
    // The numbers are read out, not fixed in the test, because documents made earlier in the same
    // run may have moved the counter on.
    ASSERT_EQ(std::sscanf(first->GetTitleText(), "<untitled %d>", &a), 1);
    ASSERT_EQ(std::sscanf(second->GetTitleText(), "<untitled %d>", &b), 1);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(second->GetTitle(), second->GetTitleText() + " - [Cross Stitch]");
}

TEST_F(DocumentFrameworkTest, CopiesOfOneFileAreNumbered)
{
    Command(ID_FILE_NEW);
    Command(ID_FILE_SAVE_AS, "twice.wxs");
    // The saved design has to be closed first; otherwise the first open below would find the file
    // already open and be numbered as a copy itself.
    docTemplate->CloseAllDocuments(FALSE);
    const CString path = WindowsPath("twice.wxs").c_str();
    std::vector<CTavelDoc*> copies;
    for (int i = 0; i < 3; i++) {
        Command(ID_FILE_OPEN, "twice.wxs");
        copies.push_back(ActiveFrameDocument());
    }
    EXPECT_EQ(copies[0]->GetTitle(), path + " - [Cross Stitch]");
    EXPECT_EQ(copies[1]->GetTitle(), path + " - [Cross Stitch] (Copy 2)");
    EXPECT_EQ(copies[2]->GetTitle(), path + " - [Cross Stitch] (Copy 3)");
    // The others are not renumbered when the first goes: the third remains Copy 3 with two open.
    copies[0]->OnCloseDocument();
    CString suffix;
    EXPECT_EQ(*copies[2]->GetCopySuffix(&suffix), CString(" (Copy 3)"));
    EXPECT_EQ(CString(copies[1]->UpdateTitle(TRUE)), path + " (Copy 2)");
}

TEST(DocumentChangeMark, ClearingLeavesTheUndoFlagAndSettingRaisesIt)
{
    CTavelDoc doc(1, TRUE);
    SetActiveDocument(&doc);
    EXPECT_FALSE(doc.IsChanged());
    SetActiveDocumentChanged(TRUE);
    EXPECT_TRUE(doc.IsChanged());
    EXPECT_TRUE(doc.IsChangedSinceUndoStep());
    // Clearing touches the change mark alone, so a document without unsaved changes can still
    // count as changed since its last undo step.
    SetActiveDocumentChanged(FALSE);
    EXPECT_FALSE(doc.IsChanged());
    EXPECT_TRUE(doc.IsChangedSinceUndoStep());
    // Unchanged: nothing is asked.
    EXPECT_TRUE(QuerySaveActiveDocument());
    // The local document must not stay active past its own lifetime. With none active there is
    // nothing to ask about, and the answer is again TRUE.
    SetActiveDocument(nullptr);
    EXPECT_TRUE(QuerySaveActiveDocument());
}

TEST(TemplateTitle, ChunkHoldsApertureDescriptionCategoryInThatOrder)
{
    CTemplateTitle title;
    title.SetCategory("Cards");
    title.SetDescription("Oval");
    title.SetApertureName("5x7");
    MemoryStream memory;
    title.Save(memory.stream);
    // The body takes 2 + 3, 2 + 4 and 2 + 5 bytes, 18 in all.
    std::vector<BYTE> body = CountedText("5x7");
    Append(body, CountedText("Oval"));
    Append(body, CountedText("Cards"));
    std::vector<BYTE> expected = Chunk(533, body);
    Append(expected, -1);
    EXPECT_EQ(memory.Bytes(), expected);

    CTemplateTitle read;
    RewindStream(memory.stream);
    read.Load(memory.stream);
    EXPECT_EQ(read.GetCategory(), CString("Cards"));
    EXPECT_EQ(read.GetApertureName(), CString("5x7"));
    EXPECT_EQ(read.GetDisplayName(), CString("Cards - Oval - 5x7"));
    read.SetApertureName("");
    EXPECT_EQ(read.GetDisplayName(), CString("Cards - Oval"));
    EXPECT_EQ(CTemplateTitle().GetDisplayName(), CString(" - "));
    // CopyCategory is given no buffer size, so the caller must provide room for 40 characters and
    // the terminator. The 60 characters set below are cut to 40.
    char name[41];
    read.SetCategory(std::string(60, 'c').c_str());
    read.CopyCategory(name);
    EXPECT_EQ(std::strlen(name), 40u);
}

TEST(FramingSettings, StoredFormAndDefaults)
{
    CTavelDoc doc(1, TRUE);
    CFramingSettings& framing = doc.GetFramingSettings();
    EXPECT_EQ(framing.GetMountWidth(), -1.0);
    EXPECT_EQ(framing.GetMountColour(), RGB(255, 255, 255));
    EXPECT_EQ(framing.GetCentring(), 1);
    framing.SetShowMount(TRUE);
    framing.SetMountWidth(10.0);
    framing.SetMountHeight(8.0);
    framing.SetApertureWidth(6.0);
    framing.SetApertureHeight(4.5);
    framing.SetApertureShape(1);
    framing.SetMountColour(RGB(1, 2, 3));
    framing.SetShowFrame(TRUE); // no picture: off, and saved off
    MemoryStream memory;
    framing.Write(memory.stream);

    // Chunk 3925 holds the show flag, four sizes as doubles, two ints and the colour as red, green
    // and blue bytes: 4 + 32 + 8 + 3 = 47 bytes.
    std::vector<BYTE> mount;
    Append(mount, 1);
    for (double size : {10.0, 8.0, 6.0, 4.5})
        Append(mount, size);
    Append(mount, 1);
    Append(mount, 1);
    Append(mount, std::vector<BYTE>{1, 2, 3});
    // Chunk 3926 has a run of chunks inside it: after its flag come chunk 2864 and a -1 that ends
    // the inner run, both counted in its size. Chunk 2864 takes 8 + 8 + 2 = 18 bytes, so this body
    // has 4 + 18 + 4 = 26.
    std::vector<BYTE> frame;
    Append(frame, 0);
    std::vector<BYTE> width;
    Append(width, 1.0);
    Append(width, CountedText(""));
    Append(frame, Chunk(2864, width));
    Append(frame, -1);
    std::vector<BYTE> expected = Chunk(3925, mount);
    Append(expected, Chunk(3926, frame));
    Append(expected, -1);
    EXPECT_EQ(memory.Bytes(), expected);

    CFramingSettings read;
    RewindStream(memory.stream);
    read.Read(memory.stream);
    EXPECT_EQ(read.GetApertureHeight(), 4.5);
    EXPECT_EQ(read.GetMountColour(), RGB(1, 2, 3));
    EXPECT_FALSE(read.GetShowFrame());
}

TEST(FramingSettings, MountCellsAroundTheGridCentre)
{
    CTavelDoc doc(1, TRUE);
    doc.AllocateGrid(100, 80);
    doc.GetPrintOptions().SetFabricCountAcross(14.0);
    doc.GetPrintOptions().SetFabricCountDown(14.0);
    doc.SetMountWidth(10.0);
    doc.SetMountHeight(8.0);
    int left, top, right, bottom;
    // The mount is 10 * 14 = 140 cells wide and 8 * 14 = 112 high. Beyond the grid of 100 by 80
    // that leaves 40 and 32, split evenly: 20 cells at the left and right, 16 at the top and
    // bottom.
    ASSERT_TRUE(doc.GetFramedSize(&left, &top, &right, &bottom));
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({-20, -16, 120, 96}));
    // Settings that belong to no document have no grid or fabric counts to measure by, so the call
    // returns FALSE.
    CFramingSettings loose;
    EXPECT_FALSE(loose.GetFramedSize(&left, &top, &right, &bottom));
}

TEST(RulerGuides, StoredFormAndNearestGuide)
{
    CRulerGuides guides;
    guides.AddGuide(1, 2.5);
    guides.AddGuide(0, 4.0);
    guides.AddGuide(0, 6.0);
    MemoryStream memory;
    guides.Write(memory.stream);
    std::vector<BYTE> vertical;
    Append(vertical, 1);
    Append(vertical, 2.5);
    std::vector<BYTE> horizontal;
    Append(horizontal, 2);
    Append(horizontal, 4.0);
    Append(horizontal, 6.0);
    std::vector<BYTE> expected = Chunk(729, vertical);
    Append(expected, Chunk(730, horizontal));
    Append(expected, -1);
    EXPECT_EQ(memory.Bytes(), expected);

    // Equally near: the first added goes.
    guides.RemoveNearestGuide(0, 5.0);
    EXPECT_EQ(guides.GetGuideCount(0), 1);
    EXPECT_EQ(guides.GetGuide(0, 0), 6.0);
    EXPECT_EQ(guides.GetGuide(0, 5), 0.0);

    CRulerGuides read;
    // This guide must be gone after Read, which replaces the guides instead of adding to them. The
    // stream was written before the removal above, so 4.0 and 6.0 both come back and index 1 is
    // 6.0.
    read.AddGuide(1, 99.0);
    RewindStream(memory.stream);
    read.Read(memory.stream);
    EXPECT_EQ(read.GetGuideCount(1), 1);
    EXPECT_EQ(read.GetGuide(0, 1), 6.0);

    // A count beyond what the chunk holds reads only what is there.
    std::vector<BYTE> lying;
    // The count claims a million guides but the body holds one double, so reading must be bounded
    // by the chunk's size and not by the count.
    Append(lying, 1000000);
    Append(lying, 1.0);
    std::vector<BYTE> damaged = Chunk(729, lying);
    Append(damaged, -1);
    MemoryStream bad(damaged);
    read.Read(bad.stream);
    EXPECT_EQ(read.GetGuideCount(1), 1);

    // No guides: both chunks with a count of 0.
    CRulerGuides none;
    MemoryStream empty;
    none.Write(empty.stream);
    std::vector<BYTE> zero;
    Append(zero, 0);
    std::vector<BYTE> both = Chunk(729, zero);
    Append(both, Chunk(730, zero));
    Append(both, -1);
    EXPECT_EQ(empty.Bytes(), both);
}

TEST(DocumentChangeMark, TheQuestionNamesTheKindOfDocument)
{
    struct Case {
        int type;
        BOOL cardTemplate;
        const char* question;
        int answer;
        BOOL result;
    };
    // The template flag turns design into template, and type 4096 gives font. IDNO yields TRUE, so
    // the caller may go on without saving; IDCANCEL yields FALSE, so it must stop.
    for (Case c : {Case{1, FALSE, "Save current changes in design Rose?", IDNO, TRUE},
                   Case{1, TRUE, "Save current changes in template Rose?", IDCANCEL, FALSE},
                   Case{4096, FALSE, "Save current changes in font Rose?", IDNO, TRUE}}) {
        CTavelDoc doc(c.type, TRUE);
        SetActiveDocument(&doc);
        doc.SetTemplate(c.cardTemplate);
        doc.SetTitleText("Rose");
        doc.SetChanged(TRUE);
        ExpectMessageBox box(c.question, c.answer);
        EXPECT_EQ(QuerySaveActiveDocument(), c.result);
        SetActiveDocument(nullptr);
    }
}
