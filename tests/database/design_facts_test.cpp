// The facts the database keeps of a design file, read without building
// the design, against a whole opening of the same file: the same files
// read, with the same information, over sound and damaged files.
#include "database_fixture.h"

#include "database/design_facts.h"
#include "document/open_any_file.h"
#include "foundation/streams.h"

#include "foundation/compression.h"
#include "support/design_image_chunks.h"

#include <cstring>
#include <random>

namespace {

TopChunkAt FactsChunkOf(const std::vector<TopChunkAt>& chunks, int tag)
{
    for (const TopChunkAt& chunk : chunks)
        if (chunk.tag == tag)
            return chunk;
    ADD_FAILURE() << "no chunk " << tag;
    return {};
}

std::string WithWord(std::string bytes, size_t offset, uint32_t value)
{
    bytes.replace(offset, 4, Le32(value));
    return bytes;
}

// The image stored as the program stores designs: the signature, then the
// image coded.
std::string CompressedFile(const std::string& image)
{
    CStream* source = OpenStream(nullptr, 0x41, FALSE);
    CStream* packed = OpenStream(nullptr, 0x41, FALSE);
    WriteBytes(source, image.data(), (int)image.size());
    EXPECT_TRUE(LzwCompress(source, packed, 2));
    std::string file(kCompressedFileSignature, kCompressedFileSignature + 16);
    file.resize(16 + (size_t)GetStreamLength(packed));
    RewindStream(packed);
    ReadBytes(packed, file.data() + 16, GetStreamLength(packed));
    CloseStream(source);
    CloseStream(packed);
    return file;
}

// An unknown chunk of noise in front of the information chunk, long enough
// that the information's tag starts at the offset: files are read in
// blocks, and the tag or length then lies across two of them.
std::string WithInformationAt(const std::string& bytes, size_t infoOffset, size_t at)
{
    std::mt19937 random(7);
    std::string noise(at - infoOffset - 8, '\0');
    for (char& c : noise)
        c = (char)(random() & 0xFF);
    return bytes.substr(0, infoOffset) + Chunk(9990, noise) + bytes.substr(infoOffset);
}

class DesignFactsTest : public DatabaseTest {
protected:
    static std::string ExpandedImage(const std::string& path)
    {
        CStream* stream = OpenStream(path.c_str(), 0x23, FALSE);
        if (!stream)
            return {};
        std::string image((size_t)GetStreamLength(stream), '\0');
        ReadBytes(stream, image.data(), (int)image.size());
        CloseStream(stream);
        return image;
    }

    // What a whole opening of the file gives, as the scan once read it.
    static BOOL WholeLoadFacts(const std::string& path, CFileDbRecord* record)
    {
        CTavelDoc* previous = GetActiveDocument();
        const BOOL opened = OpenDesignFile(path.c_str(), OPEN_HIDDEN);
        CTavelDoc* loaded = GetActiveDocument();
        BOOL made = FALSE;
        if (loaded && loaded != previous) {
            if (opened)
                made = MakeFileDbRecord(path.c_str(), loaded->GetDesignInfo(), record);
            SetActiveDocument(previous, TRUE);
            delete loaded;
        }
        return made;
    }

    static BOOL LightFacts(const std::string& path, CFileDbRecord* record)
    {
        CDesignInfo info;
        return ReadDesignFileFacts(path.c_str(), &info) && MakeFileDbRecord(path.c_str(), info, record);
    }
};

TEST_F(DesignFactsTest, RecordsEqualThoseOfAWholeOpeningOverSoundAndDamagedFiles)
{
    const std::string folder = TestProgramFolder() + "/facts";
    const std::string saved = SaveNewDesign(4093, folder + "/source.wxs", [](CTavelDoc* document) {
        CDesignInfo& info = document->GetDesignInfo();
        info.SetTitle("Roses");
        info.SetDesigner("Ann");
        info.SetCopyright("(c) Ann");
        info.SetNotes("Two\r\nlines");
        info.SetDescription("Red roses");
        const int inactive = 0;
        info.SetActive(&inactive);
        info.SetUserField1("one");
        info.SetUserField4("four");
        document->SetCellAt(2, 3, CCell(1));
    });
    // Designs are saved compressed; the damage is done to the expanded
    // image, which the readers take as it stands.
    const std::string stored = ReadFileBytes(folder + "/source.wxs");
    const std::string bytes = ExpandedImage(saved);
    const std::vector<TopChunkAt> chunks = TopChunksOf(bytes);
    ASSERT_GE(chunks.size(), 3u);
    const TopChunkAt header = FactsChunkOf(chunks, 233);
    const TopChunkAt facts = FactsChunkOf(chunks, 234);
    const size_t afterFacts = facts.offset + 8 + facts.length;
    const std::string other = Chunk(234, Chunk(534, Counted("C2") + Counted("Bo") + Counted("N2") + Counted("Tulips")) +
                                             EndOfChunks());
    const std::string older = Chunk(234, Chunk(533, Counted("C") + Counted("D") + Counted("n1") + Counted("") +
                                                    Counted("n3") + Counted("Old")) + EndOfChunks());
    const std::string cutInside = Chunk(234, Le32(534) + Le32(400) + Counted("C"));
    // Damage inside the design chunk (235), every length word agreeing
    // with its body: its objects chunk (751) given a tag no reader knows,
    // its holes chunk (744, two ints) cut or grown by 4 bytes, bytes after
    // its own end marker, the information's body in its place.
    const TopChunkAt design = FactsChunkOf(chunks, 235);
    const size_t designBody = design.offset + 8, designEnd = designBody + design.length;
    ASSERT_EQ(bytes.substr(designEnd - 4, 4), Le32(0xFFFFFFFFu)); // the design's list ends in its marker
    const std::vector<TopChunkAt> inner = ChunksIn(bytes, designBody, designEnd);
    const TopChunkAt objects = FactsChunkOf(inner, 751), holes = FactsChunkOf(inner, 744);
    ASSERT_EQ(holes.length, 8u);
    const std::string unknownInner = WithWord(bytes, objects.offset, 9751);
    const std::string holesShort = WithWord(WithWord(bytes, holes.offset + 4, 4), design.offset + 4,
                                            (uint32_t)design.length - 4)
                                       .erase(holes.offset + 8 + 4, 4);
    std::string holesLong = WithWord(WithWord(bytes, holes.offset + 4, 12), design.offset + 4,
                                     (uint32_t)design.length + 4);
    holesLong.insert(holes.offset + 16, Le32(0));
    std::string afterInnerEnd = WithWord(bytes, design.offset + 4, (uint32_t)design.length + 4);
    afterInnerEnd.insert(designEnd, "late");
    // A template chunk (749: a colour of three bytes, whether shown) put
    // before the design's end marker: of its 7 bytes it is sound, grown to
    // 11 the reader leaves 4 unread.
    auto withInnerChunk = [&](const std::string& chunk) {
        std::string grown = WithWord(bytes, design.offset + 4, (uint32_t)(design.length + chunk.size()));
        return grown.insert(designEnd - 4, chunk);
    };
    const std::string templateSound = withInnerChunk(Chunk(749, std::string("\x10\x20\x30") + Le32(1)));
    const std::string templateLong = withInnerChunk(Chunk(749, std::string("\x10\x20\x30") + Le32(1) + Le32(0)));
    const std::string infoInDesign =
        bytes.substr(0, design.offset) + Chunk(235, bytes.substr(facts.offset + 8, facts.length)) +
        bytes.substr(designEnd);
    // The thread organiser's chunk (252) given a crafted body, its length
    // word agreeing. Its list is walked to the end marker, ignoring tags it
    // does not know; its fonts chunk (1743) holds two font descriptions'
    // lists, whose font chunk (6295) holds a font definition's list. A
    // length inside any of them running past its list, or the end marker
    // before the body's end or missing, is what the opening reports
    // damaged.
    auto withBody = [&](int tag, const std::string& body) {
        const TopChunkAt chunk = FactsChunkOf(chunks, tag);
        return bytes.substr(0, chunk.offset) + Chunk(tag, body) + bytes.substr(chunk.offset + 8 + chunk.length);
    };
    auto withOrganiser = [&](const std::string& body) { return withBody(252, body); };
    const std::string colour = Chunk(6296, "\x10\x20\x30");
    const std::string font = Chunk(6295, Chunk(2313, std::string(8, '\0')) + EndOfChunks());
    const std::string fonts = Chunk(1743, font + colour + EndOfChunks() + colour + EndOfChunks());
    const std::string markHoles = Chunk(1745, Le32(1));
    // The colour chunk declaring 40 bytes where its list holds 3 (as a
    // fuzzing run found: one byte of a colour's length changed).
    const std::string colourPastList =
        withOrganiser(Chunk(1743, Le32(6296) + Le32(40) + "\x10\x20\x30" + EndOfChunks()) + EndOfChunks());
    const std::string definitionPastList = withOrganiser(
        Chunk(1743, colour + EndOfChunks() + Chunk(6295, Le32(2313) + Le32(999) + Le32(0)) + EndOfChunks()) +
        EndOfChunks());
    // The print settings' chunk (260) and the print options' (237) the
    // same way: the settings' list holds the options' list (7235), whose
    // print layers' chunk (135) holds a list, and the chart order's list
    // (7237).
    const std::string layers = Chunk(135, Chunk(1, Le32(7)) + EndOfChunks());
    const std::string options = Chunk(7235, layers + EndOfChunks());
    const std::string soundSettings = withBody(260, options + Chunk(7237, EndOfChunks()) + EndOfChunks());
    const std::string orderPastList =
        withBody(260, options + Chunk(7237, Le32(1) + Le32(50) + "ab") + EndOfChunks());
    const std::string layersPastList =
        withBody(260, Chunk(7235, Chunk(135, Le32(1) + Le32(50) + "ab") + EndOfChunks()) + EndOfChunks());

    // A chunk of the design's list given a crafted body, its length word
    // and the design's agreeing: the cell mask (742), the colour usage
    // (745), the extents (746) and the bead settings (752) each read a
    // list of fields, to its end marker or to the end of the body. A length
    // running past the list, negative, or a tag cut short is damage, as are
    // bytes after the marker; tags they do not know are passed over.
    auto withInner = [&](int tag, const std::string& body) {
        const TopChunkAt chunk = FactsChunkOf(inner, tag);
        const size_t after = chunk.offset + 8 + chunk.length;
        const std::string list = bytes.substr(designBody, chunk.offset - designBody) + Chunk(tag, body) +
                                 bytes.substr(after, designEnd - after);
        return bytes.substr(0, design.offset) + Chunk(235, list) + bytes.substr(designEnd);
    };
    const std::string field = Chunk(9876, "\x01\x02\x03");
    const TopChunkAt mask = FactsChunkOf(inner, 742);
    const std::string maskList = bytes.substr(mask.offset + 8, mask.length - 4); // without its end marker
    ASSERT_EQ(bytes.substr(mask.offset + 8 + mask.length - 4, 4), Le32(0xFFFFFFFFu));
    // The colour schemes (740): the last colour, a count of schemes, then
    // each scheme's list to its end marker. A full scheme (321) holds a
    // title, its last index and its entries from 0, a short one (323) from
    // 1; each entry is a list whose symbol references (644) hold three
    // lists of symbols (1823). Here last colour 2 and three schemes: Day
    // with entries 0..2, a short one with entry 1, Night with entry 0.
    const std::string symbols = Chunk(1823, Le32(5) + "\x01\x02\x03") + EndOfChunks();
    const std::string entry = Chunk(645, Le32(2)) + Chunk(644, symbols + symbols + symbols) + EndOfChunks();
    const std::string day = Chunk(321, Counted("Day") + Le32(2) + entry + entry + entry) + EndOfChunks();
    const std::string schemes = Le32(2) + Le32(3) + day + Chunk(323, Le32(1) + entry) + EndOfChunks() +
                                Chunk(321, Counted("Night") + Le32(0) + entry) + EndOfChunks();
    // A symbol declaring 50 bytes where its list holds 2 (as a fuzzing run
    // found), inside Night's entry.
    const std::string symbolPastList =
        withInner(740, Le32(2) + Le32(2) + day +
                           Chunk(321, Counted("Night") + Le32(0) +
                                          Chunk(644, symbols + Le32(1823) + Le32(50) + "ab") + EndOfChunks()) +
                           EndOfChunks());
    struct Case {
        const char* name;
        std::string bytes;
        bool reads;
    };
    const Case cases[] = {
        {"as saved", stored, true},
        {"compressed and cut short", stored.substr(0, stored.size() / 2), false},
        {"expanded", bytes, true},
        // Bytes after the end marker would be dropped by a save: damage.
        {"bytes after the end marker", bytes + "trailing", false},
        {"no information chunk", bytes.substr(0, facts.offset) + bytes.substr(afterFacts), true},
        {"a second information chunk", bytes.substr(0, afterFacts) + other + bytes.substr(afterFacts), true},
        {"the older information chunk", bytes.substr(0, facts.offset) + older + bytes.substr(afterFacts), true},
        // A chunk of the information's own list that runs past its end
        // leaves the design partly read.
        {"information cut inside its own list", bytes.substr(0, facts.offset) + cutInside + bytes.substr(afterFacts),
         false},
        {"the design's objects chunk given a tag no reader knows", unknownInner, false},
        {"the same, compressed", CompressedFile(unknownInner), false},
        {"the design's holes chunk 4 bytes short", holesShort, false},
        {"the same, compressed", CompressedFile(holesShort), false},
        {"the design's holes chunk 4 bytes long", holesLong, false},
        {"the design's template chunk of its 7 bytes", templateSound, true},
        {"the design's template chunk 4 bytes long", templateLong, false},
        {"bytes after the design's own end marker", afterInnerEnd, false},
        {"the same, compressed", CompressedFile(afterInnerEnd), false},
        {"the information's body in the design chunk", infoInDesign, false},
        {"an organiser of two fonts and its holes", withOrganiser(fonts + markHoles + EndOfChunks()), true},
        {"an organiser's chunk no reader knows", withOrganiser(Chunk(1799, "xyz") + markHoles + EndOfChunks()), true},
        // Lists inside it may end with their chunk (as the fonts' lists
        // do above), but not its own: the walk then reads past its end.
        {"an organiser's list ending with its chunk, no end marker", withOrganiser(markHoles + fonts), false},
        {"an empty organiser", withOrganiser(""), false},
        {"an organiser's card colour past its list", colourPastList, false},
        {"the same, compressed", CompressedFile(colourPastList), false},
        {"the vertical font's definition past its list", definitionPastList, false},
        {"an organiser's length past its chunk", withOrganiser(Le32(1745) + Le32(8) + Le32(1)), false},
        {"an organiser's tag cut short", withOrganiser(markHoles + "\xF1\x06"), false},
        {"bytes after an organiser's end marker", withOrganiser(markHoles + EndOfChunks() + "late"), false},
        {"print settings holding options and a chart order", soundSettings, true},
        {"print settings' chart order past its list", orderPastList, false},
        {"the same, compressed", CompressedFile(orderPastList), false},
        {"print settings' layers past their list", layersPastList, false},
        {"print options' layers past their list", withBody(237, Chunk(135, Le32(1) + Le32(50)) + EndOfChunks()),
         false},
        {"bytes after print options' end marker", withBody(237, layers + EndOfChunks() + "late"), false},
        {"a cell mask's length past its list", withInner(742, maskList + Le32(4268) + Le32(50) + "ab"), false},
        {"a colour usage's negative length", withInner(745, Le32(5170) + Le32(0xFFFFFFF0u) + EndOfChunks()), false},
        {"bytes after a colour usage's end marker", withInner(745, field + EndOfChunks() + "late"), false},
        {"an extents' tag cut short", withInner(746, field + "\xE9\x0A"), false},
        {"the same, compressed", CompressedFile(withInner(746, field + "\xE9\x0A")), false},
        {"bead settings' length past their list", withInner(752, Le32(4390) + Le32(200) + Le32(0)), false},
        {"bead settings holding an unknown field", withInner(752, field + EndOfChunks()), true},
        {"three colour schemes", withInner(740, schemes), true},
        {"the same, compressed", CompressedFile(withInner(740, schemes)), true},
        {"a scheme's symbol past its list", symbolPastList, false},
        {"the same, compressed", CompressedFile(symbolPastList), false},
        // The last scheme's list meets the body's end, not its marker.
        {"schemes ending with their chunk", withInner(740, schemes.substr(0, schemes.size() - 4)), false},
        {"bytes after the schemes counted", withInner(740, Le32(2) + Le32(1) + day + EndOfChunks()), false},
        {"the older header", WithWord(bytes, header.offset, 243), true},
        {"no end marker", bytes.substr(0, bytes.size() - 4), false},
        {"cut in the information", bytes.substr(0, facts.offset + 12), false},
        {"cut in the last chunk", bytes.substr(0, bytes.size() - 9), false},
        {"negative length", WithWord(bytes, chunks[1].offset + 4, 0xFFFFFFF0u), false},
        {"length past the end", WithWord(bytes, facts.offset + 4, 0x7FFFFFF0u), false},
        {"no header", WithWord(bytes, header.offset, 9999), false},
        {"version word only", bytes.substr(0, 2), false},
        {"one byte", bytes.substr(0, 1), false},
        {"empty", "", false},
        {"unknown version", std::string("\x4d\x00", 2) + bytes.substr(2), false},
        {"older version, damaged", std::string("\x03\x00\x01\x00\x00", 5), false},
        // A plain file is read 16 bytes and then 65,536 at a time; an
        // expanded one comes in blocks of up to 8,192 bytes, the last
        // bytes of noise one or two at a time.
        {"tag across plain blocks", WithInformationAt(bytes, facts.offset, 16 + 65536 - 2), true},
        {"length across plain blocks", WithInformationAt(bytes, facts.offset, 16 + 65536 - 6), true},
        {"tag across expanded blocks", CompressedFile(WithInformationAt(bytes, facts.offset, 8190)), true},
        {"length across expanded blocks", CompressedFile(WithInformationAt(bytes, facts.offset, 8186)), true},
        {"body across expanded blocks", CompressedFile(WithInformationAt(bytes, facts.offset, 8180)), true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::string native = folder + "/case.wxs";
        WriteFileBytes(native, each.bytes);
        const std::string path = WindowsPathFromNative(native);
        CFileDbRecord whole, light;
        const BOOL wholeRead = WholeLoadFacts(path, &whole);
        EXPECT_EQ(wholeRead != FALSE, each.reads);
        ASSERT_EQ(LightFacts(path, &light), wholeRead);
        if (!wholeRead)
            continue;
        EXPECT_STREQ(light.m_strPath, whole.m_strPath);
        EXPECT_STREQ(light.m_strTitle, whole.m_strTitle);
        EXPECT_STREQ(light.m_strDesigner, whole.m_strDesigner);
        EXPECT_STREQ(light.m_strCopyright, whole.m_strCopyright);
        EXPECT_STREQ(light.m_strNotes, whole.m_strNotes);
        EXPECT_STREQ(light.m_strDescription, whole.m_strDescription);
        EXPECT_EQ(light.m_nActive, whole.m_nActive);
        for (int i = 0; i < 4; ++i)
            EXPECT_STREQ(light.m_strUser[i], whole.m_strUser[i]);
        EXPECT_EQ(light.m_nFileSize, (int)each.bytes.size());
        EXPECT_EQ(light.m_nFileSize, whole.m_nFileSize);
    }
    // The table reached the information, not only the defaults.
    CFileDbRecord sound;
    WriteFileBytes(folder + "/case.wxs", bytes);
    ASSERT_TRUE(LightFacts(WindowsPathFromNative(folder + "/case.wxs"), &sound));
    EXPECT_STREQ(sound.m_strTitle, "Roses");
    EXPECT_STREQ(sound.m_strUser[3], "four");
    EXPECT_EQ(sound.m_nActive, 0);
}

// The version word decides who reads a file: 10 the walk itself, 1 to 9
// the older reader, which opens the file whole on the main thread, and no
// reader any other, so such a file is passed over after its first two
// bytes instead of being opened whole to learn that (224 s for 100,000 of
// them).
TEST_F(DesignFactsTest, OnlyVersionsOneToNineAreLeftToAWholeOpening)
{
    const std::string native = TestProgramFolder() + "/facts/version.wxs";
    std::filesystem::create_directories(TestProgramFolder() + "/facts");
    const struct {
        int version;
        DesignFileWalk walk;
    } cases[] = {
        {1, DesignFileWalk::OlderVersion},  {9, DesignFileWalk::OlderVersion},   {0, DesignFileWalk::DoesNotRead},
        {11, DesignFileWalk::DoesNotRead},  {77, DesignFileWalk::DoesNotRead},   {0x7FFF, DesignFileWalk::DoesNotRead},
        {-1, DesignFileWalk::DoesNotRead},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.version);
        WriteFileBytes(native, Le32((uint32_t)each.version).substr(0, 2) + std::string(64, 'A'));
        CDesignInfo info;
        EXPECT_EQ(WalkDesignFileFacts(WindowsPathFromNative(native).c_str(), &info), each.walk);
    }
}

} // namespace
