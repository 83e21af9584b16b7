// The design file: the chunk order of a new document, the header's fields,
// designs of every current type saved and opened back through the
// framework's File commands, and damaged or unreadable files.
#include "document_framework_fixture.h"

#include "chart/chart_item.h"
#include "document/active_design.h"
#include "document/design_types.h"
#include "document/design_file.h"
#include "foundation/config_file.h"
#include "printing/printer_dc.h"
#include "foundation/streams.h"
#include "foundation/view_settings.h"
#include "lines/annotation_set.h"
#include "lines/line_segment.h"
#include "lines/text_annotation.h"
#include "palette/palette_access.h"
#include "palette/palette_files.h"
#include "platform/base/files.h"
#include "support/design_image_chunks.h"
#include "support/memory_stream.h"
#include "support/sample_stitches.h"
#include "threadusage/thread_organiser_settings.h"

#include <cstring>

// Builds design images in memory or on disk, reads them into documents and compares fields, chunk
// order and raw bytes. An image is a 16-bit version, then chunks of a 32-bit tag, a 32-bit length
// and a body, closed by a 32-bit -1; the helpers below take such images apart or assemble them by
// hand. The plain tests call the document's write and read methods directly, while the framework
// tests send File commands and check the active document, the message boxes and the files in the
// test folder. The default design type is shared by all documents, so tests that change it put it
// back.
IMPLEMENT_DYNCREATE(CDocTestView, CView)
IMPLEMENT_DYNCREATE(CDocTestChild, CMDIChildWnd)

namespace {

// The top-level tags of a design image, then -1.
std::vector<int> TopLevelTags(CStream* stream)
{
    // A stream that has just been written stands at its end, so it must go back to the version
    // before the chunks can be walked.
    RewindStream(stream);
    short version = 0;
    ReadShort(stream, &version);
    std::vector<int> tags;
    CStream* body = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &body, &tag)) {
        tags.push_back(tag);
        // Each body stream handed out by ReadNextChunk is closed here before the next chunk is
        // asked for.
        CloseStream(body);
    }
    int end = 0;
    // The failed ReadNextChunk has already consumed the end marker, so the last tag is read again
    // from the four bytes before the current position. The list then ends with what the stream
    // really holds, not with an assumed -1.
    ReadBytesAt(stream, TellStream(stream) - 4, &end, 4);
    tags.push_back(end);
    return tags;
}

// Gives the document's complete uncompressed image, so two documents can be compared byte for
// byte. The result of the write is not looked at here.
std::vector<BYTE> Image(CTavelDoc& document)
{
    MemoryStream memory;
    document.WriteDesign(memory.stream);
    return memory.Bytes();
}

// The body of the first top-level chunk with the tag.
std::vector<BYTE> ChunkBody(const std::vector<BYTE>& image, int wanted)
{
    MemoryStream memory(image);
    short version = 0;
    ReadShort(memory.stream, &version);
    CStream* body = nullptr;
    int tag = 0;
    std::vector<BYTE> bytes;
    while (ReadNextChunk(memory.stream, &body, &tag)) {
        // Later chunks with the same tag are passed over once bytes have been stored. A missing
        // tag and a chunk with an empty body both give an empty vector.
        if (tag == wanted && bytes.empty()) {
            bytes.resize((size_t)GetStreamLength(body));
            ReadBytes(body, bytes.data(), (int)bytes.size());
        }
        CloseStream(body);
    }
    return bytes;
}

// Assembles file data field by field in the machine's own byte order, without padding. Each call
// returns the builder itself, so fields chain in the order they lie in the file.
struct ByteBuilder {
    std::vector<BYTE> bytes;
    ByteBuilder& Int(int value) { return Raw(&value, 4); }
    ByteBuilder& Short(short value) { return Raw(&value, 2); }
    ByteBuilder& Double(double value) { return Raw(&value, 8); }
    ByteBuilder& Byte(BYTE value) { return Raw(&value, 1); }
    ByteBuilder& Text(const char* text)
    {
        // A text is stored as a 16-bit length and its characters without a terminating zero: "t"
        // takes 3 bytes and an empty text 2.
        Short((short)std::strlen(text));
        return Raw(text, (int)std::strlen(text));
    }
    ByteBuilder& Raw(const void* data, int count)
    {
        const BYTE* at = (const BYTE*)data;
        bytes.insert(bytes.end(), at, at + count);
        return *this;
    }
};

// The constructor takes no layer, so it is set afterwards. Coordinates are narrowed to 16 bits and
// must fit a short.
CLineSegment LineOnLayer(int x1, int y1, int x2, int y2, int colour, int layer)
{
    CLineSegment line(CShortPoint((short)x1, (short)y1), CShortPoint((short)x2, (short)y2), colour, FALSE);
    line.SetLayer(layer);
    return line;
}

// A design holding something of every part the file carries.
void FillRichDesign(CTavelDoc& doc)
{
    // One cell in five stays empty and the others cycle through colours 1 to 9, so a shifted or
    // transposed grid would show up. For example (0, 0) gives 0 and is skipped, while (1, 0) gives
    // 7 % 5 = 2 and gets colour 2.
    for (int y = 0; y < doc.GetHeight(); y++)
        for (int x = 0; x < doc.GetWidth(); x++)
            if ((x * 7 + y * 3) % 5 != 0)
                doc.SetCellAt(x, y, CCell((BYTE)(1 + (x + y) % 9)));
    doc.AddLine(LineOnLayer(2, 2, 12, 4, 3, 0));
    doc.AddLine(LineOnLayer(4, 10, 9, 30, 5, 1));
    doc.AddLine(LineOnLayer(20, 20, 20, 20, 6, 3)); // a French knot
    // The smart pointer keeps the stitch alive through both calls below, one adding it to the
    // library and one placing it on the chart.
    auto stitch = MakeDiagonalStitch("Rhodes");
    doc.GetStitchLibrary().Add(*stitch);
    doc.AddSpecialtyStitch(stitch.get(), CDoublePoint(5, 5), CDoublePoint(6, 6), 4, FALSE);
    CChart source;
    source.AllocateGrid(3, 2);
    source.SetCellAt(0, 0, CCell(4));
    source.SetCellAt(2, 1, CCell(5));
    doc.AddObject(6, 5, new CObjectChart(source), 0, 1);
    CTextAnnotation note;
    note.SetText("start here");
    doc.GetAnnotations().AddText(note);

    doc.SetDesigner("Ann");
    doc.SetCategory("Cards");
    doc.SetLayerVisible(2, FALSE);
    doc.SetRotate(1);
    doc.GetPrintFont().SetSize(12);
    // The font is changed in place through the pointer, so the new face and colour belong to the
    // document's own font list.
    CFontDescription* font = doc.GetFontList().GetFont(2);
    font->SetFaceName("Courier");
    font->SetColour(RGB(64, 128, 255));
    doc.SetShowMount(TRUE);
    doc.SetMountWidth(10.0);
    doc.SetMountHeight(8.0);
    doc.SetMountColour(RGB(10, 20, 30));
    // Only the first two letters of a bitmap followed by filler: the frame's picture has to be
    // carried as bytes, not be decodable.
    const BYTE picture[] = {'B', 'M', 1, 2, 3};
    doc.GetFrame().SetImage(picture, 5, "bmp");
    doc.SetShowFrame(TRUE);
    doc.AddGuide(1, 3.5);
    // The larger position goes in first on purpose: the round trip expects guide 0 in direction 0
    // to be 7.125, so guides keep the order they were added in and are not sorted.
    doc.AddGuide(0, 7.125);
    doc.AddGuide(0, 1.5);
    doc.SetFullStitchName("Tent");
    doc.SetWorkArea(2, 2, 40, 30);
}

} // namespace

TEST(DesignFile, NewDocumentWritesTheChunksInTheirOrder)
{
    CTavelDoc doc(1, TRUE);
    MemoryStream memory;
    ASSERT_TRUE(doc.WriteDesign(memory.stream));
    // The whole list is compared, so an added, missing or moved chunk fails the test, as does a
    // wrong end marker.
    EXPECT_EQ(TopLevelTags(memory.stream),
              (std::vector<int>{233, 234, 235, 236, 237, 238, 239, 240, 241, 244, 247, 248, 249, 250, 251,
                                252, 254, 256, 257, 258, 260, 261, 263, 265, 266, 268, 269, 270, 271, -1}));

    // A garment adds 267 after 266.
    CTavelDoc garment(0x800000, TRUE);
    MemoryStream garmentImage;
    garment.WriteDesign(garmentImage.stream);
    std::vector<int> tags = TopLevelTags(garmentImage.stream);
    auto at = std::find(tags.begin(), tags.end(), 266);
    // Stops before at[1] is read if 266 is absent. When it is present there is always an element
    // after it, since the list ends with the end marker.
    ASSERT_NE(at, tags.end());
    EXPECT_EQ(at[1], 267);
}

TEST(DesignFile, HeaderHoldsItsNineFieldsInOrder)
{
    CTavelDoc doc(2048, TRUE);
    doc.SetTitleText("Edging");
    doc.SetTemplateWarningShown(1);
    doc.SetOlePage(3);
    // The page number 3 is the third field, the title the fifth and the type the last. The body is
    // 40 bytes: 8 for the double, 20 for five integers, and 2 + 8 + 2 for the three texts.
    const std::vector<BYTE> expected =
        ByteBuilder().Double(1.0).Int(1).Int(3).Text("").Text("Edging").Text("").Int(1).Int(1).Int(2048).bytes;
    EXPECT_EQ(ChunkBody(Image(doc), 233), expected);
}

TEST(DesignFile, HeaderTypeGivesTheTypeAndItsNames)
{
    struct Case {
        int written;
        int read;
        const char* key;
        const char* display;
    };
    // Reading a garment makes garment the type New Design offers; other
    // types leave it alone.
    const int rememberedDefault = GetDefaultDesignType();
    for (Case c : {Case{2048, 2048, "Torchon Lace", "Torchon lace"}, Case{3, 1, "Cross", "Cross Stitch"},
                   Case{0x800000, 0x800000, "Knitting Outline", "Garment"}}) {
        // Set again for each case, so that a default changed by one case cannot hide what the next
        // one does.
        SetDefaultDesignType(2);
        // The length is written as 0 and filled in below, once the header has been built.
        std::vector<BYTE> image = ByteBuilder().Short(10).Int(233).Int(0).bytes;
        ByteBuilder header = ByteBuilder().Double(1.0).Int(1).Int(1).Text("").Text("t").Text("").Int(1).Int(0).Int(c.written);
        const int length = (int)header.bytes.size();
        // Offset 6 is the length field, after the 2-byte version and the 4-byte tag. The header
        // here is 35 bytes long: 8 + 20 for the numbers and 2 + 3 + 2 for the texts.
        std::memcpy(&image[6], &length, 4);
        image.insert(image.end(), header.bytes.begin(), header.bytes.end());
        // Every design holds its stitches: here an empty design chunk.
        ByteBuilder end = ByteBuilder().Int(235).Int(4).Int(-1).Int(-1);
        image.insert(image.end(), end.bytes.begin(), end.bytes.end());
        // The document starts as type 1, so the lace and garment cases pass only if the type is
        // taken from the header. The middle case shows a written type 3 being read as 1.
        CTavelDoc doc(1, TRUE);
        MemoryStream memory(image);
        EXPECT_TRUE(doc.ReadDesign(memory.stream, 0));
        EXPECT_EQ(doc.GetDesignType(), c.read);
        EXPECT_EQ(doc.GetTypeKey(), CString(c.key));
        EXPECT_EQ(doc.GetTypeDisplayName(), CString(c.display));
        EXPECT_EQ(GetDefaultDesignType(), c.read == 0x800000 ? 0x800000 : 2);
    }
    // The loop has only EXPECT checks, which do not leave the test, so this line is reached even
    // after a failed case.
    SetDefaultDesignType(rememberedDefault);
}

TEST_F(DocumentFrameworkTest, EveryCurrentTypeSavesAndOpensBackEqual)
{
    struct Case {
        const char* name;
        int type;
    };
    for (Case c : {Case{"rich.WXS", 1}, Case{"rich.gkn", 0x800000}, Case{"rich.pkn", 256}, Case{"rich.wxt", 0x4000},
                   Case{"rich.bsq", 16}, Case{"rich.WLC", 8192}, Case{"rich.wbd", 0x200000}}) {
        SCOPED_TRACE(c.name);
        Command(ID_FILE_NEW);
        CTavelDoc* made = ActiveFrameDocument();
        ASSERT_NE(made, nullptr);
        // The type is set before the design is filled, so that the contents are added to a
        // document that already has its final type.
        made->SetDesignType(c.type);
        FillRichDesign(*made);
        // Lace shows its fabric white, and opening makes it so.
        if (made->IsLace())
            made->SetSpecialColourRGB(-6, 255, 255, 255);
        EXPECT_TRUE(made->IsChanged());
        Command(ID_FILE_SAVE_AS, c.name);
        EXPECT_FALSE(made->IsChanged());
        EXPECT_EQ(made->GetPathName(), CString(WindowsPath(c.name).c_str()));
        const std::vector<char> saved = FileBytes(c.name);
        // Ends the test before the first bytes are looked at. An uncompressed image would begin
        // with the version 10 as the bytes 0A 00; that text needs its explicit length of 2 because
        // it contains a zero.
        ASSERT_FALSE(saved.empty());
        // The file is compressed.
        EXPECT_NE(std::string(saved.begin(), saved.begin() + 2), std::string("\x0a\x00", 2));

        Command(ID_FILE_OPEN, c.name);
        CTavelDoc* opened = ActiveFrameDocument();
        ASSERT_NE(opened, nullptr);
        // The saved document is still open under the same name, so this makes sure that File Open
        // gave a second document and the checks below do not compare the first with itself.
        ASSERT_NE(opened, made);
        EXPECT_FALSE(opened->IsChanged());
        EXPECT_EQ(opened->GetDesignType(), c.type);
        EXPECT_TRUE(opened->HasWorkArea());
        // A page layout's grid is its printer's page in millimetres, made
        // again as its pages are read.
        if (!opened->IsPageLayoutType()) {
            // The work area set in FillRichDesign runs from column 2 to column 40, both included:
            // 40 - 2 + 1 = 39.
            EXPECT_EQ(opened->GetWidth(), 39);
            EXPECT_EQ(*opened->GetCellAt(3, 4), *made->GetCellAt(3, 4));
        }
        EXPECT_EQ(opened->GetLineCount(), made->GetLineCount());
        // Needlepoint designs start with the shipped stitch file's stitches.
        EXPECT_EQ(opened->GetStitchLibrary().GetCount(), made->GetStitchLibrary().GetCount());
        EXPECT_EQ(opened->GetDesigner(), CString("Ann"));
        EXPECT_EQ(opened->GetCategory(), CString("Cards"));
        EXPECT_EQ(opened->GetFontList().GetFont(2)->GetFaceName(), CString("Courier"));
        EXPECT_EQ(opened->GetFontList().GetFont(2)->GetColour(), RGB(64, 128, 255));
        EXPECT_EQ(opened->GetPrintFont().GetSize(), 12.0);
        EXPECT_EQ(opened->GetMountColour(), RGB(10, 20, 30));
        EXPECT_TRUE(opened->GetShowFrame());
        EXPECT_EQ(opened->GetGuideCount(0), 2);
        EXPECT_EQ(opened->GetGuide(0, 0), 7.125);
        EXPECT_EQ(opened->GetFullStitchName(), CString("Tent"));
        if (!opened->IsPageLayoutType()) {
            // Covers every part that the single checks above do not name. Page layouts are left
            // out because their grid is made anew on reading.
            EXPECT_EQ(Image(*opened), Image(*made));
        }
        // Saved again, and again, the file is the same byte for byte (the
        // first save's header still named the untitled document).
        Command(ID_FILE_SAVE);
        const std::vector<char> resaved = FileBytes(c.name);
        EXPECT_NE(resaved, saved);
        Command(ID_FILE_SAVE);
        EXPECT_EQ(FileBytes(c.name), resaved);
        // Both the made and the opened document are open at this point. Closing them lets the next
        // case start with none.
        docTemplate->CloseAllDocuments(FALSE);
    }
}

// The print options learn from the design type whether the design is of
// the knitting kind (knitting, crochet, garment), also when it is read
// from a file; their side margins then follow the chart's row numbers: a
// knitting chart numbered on its left (numbering flag 1, numbers shown)
// gets a quarter inch more on the left, any other design only with grid
// line numbers, which are off here.
TEST_F(DocumentFrameworkTest, TheDesignTypeTellsThePrintOptionsWhetherItIsOfTheKnittingKind)
{
    const struct {
        int type;
        BOOL knitting;
    } cases[] = {{1, FALSE}, {2, TRUE}, {64, TRUE}, {0x800000, TRUE}, {4, FALSE}, {0x200000, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Command(ID_FILE_NEW);
        CTavelDoc* made = ActiveFrameDocument();
        ASSERT_NE(made, nullptr);
        made->SetDesignType(c.type);
        // A reference to the document's own options, so the settings below take effect on the
        // design being tested.
        CPrintOptions& options = made->GetPrintOptions();
        EXPECT_EQ(options.IsKnittingMode(), c.knitting);
        options.SetShowNumbers(TRUE);
        options.SetNumberLeftOdd(TRUE);
        options.SetPrintGridLineNumbers(FALSE);
        // The function is given no document, so it is checked while the new design is still the
        // active one, before another is opened. Types 2, 64 and 0x800000 must give the plain
        // border plus 0.25, the other three the border alone.
        EXPECT_DOUBLE_EQ(GetPrintMarginInches(0), GetPrintBorderLeft() + (c.knitting ? 0.25 : 0.0));
        // The type is part of the name, so each case has its own file, such as kind2.wxs or
        // kind8388608.gkn. Garments and type 0x200000 get their own extensions.
        const std::string name = "kind" + std::to_string(c.type) +
                                 (c.type == 0x800000 ? ".gkn" : c.type == 0x200000 ? ".wbd" : ".wxs");
        Command(ID_FILE_SAVE_AS, name.c_str());
        Command(ID_FILE_OPEN, name.c_str());
        CTavelDoc* opened = ActiveFrameDocument();
        ASSERT_NE(opened, made);
        // The knitting mode was never set by hand on this document, so it has to follow from the
        // type read from the file.
        EXPECT_EQ(opened->GetPrintOptions().IsKnittingMode(), c.knitting);
        docTemplate->CloseAllDocuments(FALSE);
    }
}

TEST_F(DocumentFrameworkTest, OpenReportsAFileThatCannotBeOpened)
{
    const std::string missing = WindowsPath("missing.wxs");
    ExpectMessageBox box("Could not load file " + missing + "!", IDOK);
    // As the recent-file list and the command line open it.
    EXPECT_EQ(app.OpenDocumentFile(missing.c_str()), nullptr);
    // The document made for the attempt must not stay behind in the template's list.
    EXPECT_EQ(docTemplate->GetDocumentCount(), 0);
}

TEST_F(DocumentFrameworkTest, OpenReportsAnOlderFileItCannotRead)
{
    // Version 5 instead of the current 10, followed by two zero integers: ten bytes in all.
    const std::vector<BYTE> older = ByteBuilder().Short(5).Int(0).Int(0).bytes;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before File Open reads it.
    std::ofstream(Folder() + "/older.wxs", std::ios::binary)
        .write((const char*)older.data(), (std::streamsize)older.size());
    ExpectMessageBox box("Could not load file " + WindowsPath("older.wxs") + "!", IDOK);
    Command(ID_FILE_OPEN, "older.wxs");
    EXPECT_EQ(box.Seen().size(), 1u);
    EXPECT_EQ(docTemplate->GetDocumentCount(), 0);
}

// A design file damaged after its header opens with the chunks read before
// the damage. One message names the file and the parts kept; the design is
// unchanged and needs a new name when saved.
TEST_F(DocumentFrameworkTest, ADamagedFileOpensWithWhatCameBeforeTheDamage)
{
    CTavelDoc source(1, TRUE);
    FillRichDesign(source);
    const std::vector<BYTE> image = Image(source);
    const size_t design = TopChunkOffset(image, 235), printSettings = TopChunkOffset(image, 260);
    // An image begins with its version, so no chunk can lie at offset 0 and a zero would mean that
    // the chunk was not found.
    ASSERT_TRUE(design > 0 && printSettings > 0);
    struct Case {
        const char* name;
        size_t cut;
        const char* kept;
        bool stitches;
    };
    // The first two cuts end the file 20 and 12 bytes past the start of a chunk. The last removes
    // only the 4-byte end marker, so all chunks are complete and still the file counts as damaged.
    const Case cases[] = {
        {"in the design chunk", design + 20, "the design information", false},
        {"in the print settings", printSettings + 12,
         "the design information, the stitches and colours, the annotations, the stitch library and the page layout",
         true},
        {"before the end marker", image.size() - 4,
         "the design information, the stitches and colours, the annotations, the stitch library, the page layout, "
         "the print settings and the fill areas",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening the stream truncates the file, so each case replaces the shorter or longer one
        // before it.
        std::ofstream(Folder() + "/cut.wxs", std::ios::binary).write((const char*)image.data(), (std::streamsize)c.cut);
        {
            ExpectMessageBox box("The file " + WindowsPath("cut.wxs") +
                                     " is damaged.\nWhat was read before the damage has been kept: " + c.kept +
                                     ".\nSave the design under a new name to leave the damaged file as it is.",
                                 IDOK);
            Command(ID_FILE_OPEN, "cut.wxs");
            EXPECT_EQ(box.Seen().size(), 1u);
        }
        CTavelDoc* opened = ActiveFrameDocument();
        ASSERT_NE(opened, nullptr);
        // The designer's name is there even when the cut falls in chunk 235, so it is stored in an
        // earlier chunk.
        EXPECT_EQ(opened->GetDesigner(), CString("Ann"));
        // Compares two truth values: in the first case the cells must differ, which works only
        // because FillRichDesign puts a stitch where this cell lies.
        EXPECT_EQ(*opened->GetCellAt(3, 4) == *source.GetCellAt(3, 4), c.stitches);
        EXPECT_EQ(opened->GetPathName(), CString(WindowsPath("cut.wxs").c_str()));
        EXPECT_FALSE(opened->IsChanged());
        EXPECT_TRUE(opened->NeedsSaveAs());
        docTemplate->CloseAllDocuments(FALSE);
    }
    // Read directly, the damaged image is no whole design: the reader says
    // so and keeps what came before the damage.
    CTavelDoc doc(1, TRUE);
    // The same cut as the second case above, now read without the framework, where the damage
    // shows as a FALSE result instead of a message.
    MemoryStream cut(std::vector<BYTE>(image.begin(), image.begin() + (long)printSettings + 12));
    EXPECT_FALSE(ReadDesignFileImage(&doc, cut.stream, 0));
    EXPECT_EQ(doc.GetDesigner(), CString("Ann"));
    // Guards front() and back(), which must not be called on an empty list.
    ASSERT_FALSE(doc.GetChunksReadBeforeDamage().empty());
    EXPECT_EQ(doc.GetChunksReadBeforeDamage().front(), 233);
    // 258 is the chunk just before 260 in a new document's order. The chunk that was cut short is
    // not listed.
    EXPECT_EQ(doc.GetChunksReadBeforeDamage().back(), 258);
}

// A file of a header and an empty design chunk opens on what a new
// cross-stitch design starts with: the colours of the cross-stitch default
// palette file, even while new designs default to knitting.
TEST_F(DocumentFrameworkTest, AFileWithoutColoursOpensOnTheCrossStitchDefaultPalette)
{
    CString palettePath;
    GetDefaultPaletteFile(&palettePath, 1);
    {
        // The palette functions below take no document and work on the active one, so the source
        // is made active for this block. Both are gone before the file is opened, and the colours
        // can then come only from the palette file.
        CTavelDoc source(1, TRUE);
        CActiveDocumentScope active(&source);
        SetActiveLastColourIndex(12);
        SetPaletteColourRgb(-6, 200, 180, 160);
        SetPaletteColourRgb(-5, 1, 2, 3);
        SetPaletteColourRgb(-4, 4, 5, 6);
        SetPaletteColourRgb(-3, 7, 8, 9);
        SavePaletteFile(palettePath);
    }
    // This header is 38 bytes long, 28 for the numbers and 2 + 6 + 2 for the texts, which makes
    // the whole file 64 bytes.
    const ByteBuilder header =
        ByteBuilder().Double(1.0).Int(1).Int(1).Text("").Text("Bare").Text("").Int(1).Int(0).Int(1);
    const ByteBuilder file = ByteBuilder()
                                 .Short(10)
                                 .Int(233)
                                 .Int((int)header.bytes.size())
                                 .Raw(header.bytes.data(), (int)header.bytes.size())
                                 .Int(235)
                                 .Int(4)
                                 .Int(-1)
                                 .Int(-1);
    std::ofstream(Folder() + "/bare.wxs", std::ios::binary)
        .write((const char*)file.bytes.data(), (std::streamsize)file.bytes.size());
    const int defaultType = GetDefaultDesignType();
    SetDefaultDesignType(2);
    auto* opened = dynamic_cast<CTavelDoc*>(app.OpenDocumentFile(WindowsPath("bare.wxs").c_str()));
    // Restored before the ASSERT below, which would leave the test at once on failure and let the
    // changed default reach later tests.
    SetDefaultDesignType(defaultType);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetDesignType(), 1);
    const COLORREF expected[4] = {RGB(200, 180, 160), RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)};
    for (int code = -6; code <= -3; ++code) {
        // If a call left these untouched, RGB would keep the low byte of each -1 and give 255,
        // 255, 255, which is none of the expected colours.
        int r = -1, g = -1, b = -1;
        opened->GetSpecialColourRGB(code, &r, &g, &b);
        // Adding 6 turns the codes -6 to -3 into the indexes 0 to 3.
        EXPECT_EQ(RGB(r, g, b), expected[code + 6]) << code;
    }
    EXPECT_EQ(opened->GetLastColourIndex(), 12);
    // Colours supplied while opening must not make the user's file look edited.
    EXPECT_FALSE(opened->IsChanged());
}

TEST_F(DocumentFrameworkTest, AFailedSaveKeepsPathChangeMarkAndSaysWhy)
{
    Command(ID_FILE_NEW);
    CTavelDoc* doc = ActiveFrameDocument();
    ASSERT_NE(doc, nullptr);
    // A first successful save gives the document a path and a file on disk, which the failed save
    // must leave as they are.
    Command(ID_FILE_SAVE_AS, "kept.wxs");
    const std::vector<char> before = FileBytes("kept.wxs");
    doc->SetCellAt(1, 1, CCell(7));
    doc->SetChanged(TRUE);
    // The folder does not exist, so the file cannot be created.
    const std::string target = Folder() + "/no such folder/new.wxs";
    {
        ExpectMessageBox box("Failed to save data to file " + WindowsPathFromNative(target), IDOK);
        EXPECT_FALSE(doc->DoSave(WindowsPathFromNative(target).c_str()));
    }
    EXPECT_TRUE(doc->IsChanged());
    EXPECT_EQ(doc->GetPathName(), CString(WindowsPath("kept.wxs").c_str()));
    // The edited cell is only in memory; the earlier file must not have been touched by the
    // attempt.
    EXPECT_EQ(FileBytes("kept.wxs"), before);
}

TEST_F(DocumentFrameworkTest, ClosingAChangedDesignAsksAndSavesOnYes)
{
    Command(ID_FILE_NEW);
    CTavelDoc* doc = ActiveFrameDocument();
    ASSERT_NE(doc, nullptr);
    Command(ID_FILE_SAVE_AS, "closing.wxs");
    doc->SetCellAt(2, 2, CCell(3));
    doc->SetChanged(TRUE);
    CMDIChildWnd* child = frame->MDIGetActive();
    {
        ExpectMessageBox box("Save current changes in design " + WindowsPath("closing.wxs") + "?", IDCANCEL);
        // SendMessage returns only after the close has been handled, so the question is asked
        // while the expected box is still in scope. Cancel keeps the window, and the same pointer
        // serves for the second close.
        child->SendMessage(WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(docTemplate->GetDocumentCount(), 1);
    {
        ExpectMessageBox box("Save current changes in design " + WindowsPath("closing.wxs") + "?", IDYES);
        child->SendMessage(WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(docTemplate->GetDocumentCount(), 0);
    // The document and its window are gone after Yes, so the saved cell can be checked only by
    // opening the file again.
    Command(ID_FILE_OPEN, "closing.wxs");
    ASSERT_NE(ActiveFrameDocument(), nullptr);
    EXPECT_EQ(*ActiveFrameDocument()->GetCellAt(2, 2), CCell(3));
}

TEST(DesignFile, ChunksOfPartsNotReadYetAreWrittenBackAsRead)
{
    CTavelDoc doc(1, TRUE);
    std::vector<BYTE> image = Image(doc);
    // Thread organiser settings, and a design template, which their
    // objects read and write back byte for byte.
    std::vector<BYTE> layout;
    {
        CThreadOrganiserSettings organiser;
        organiser.columns = 3;
        organiser.markHoles = FALSE;
        MemoryStream saved;
        organiser.Save(saved.stream);
        layout = saved.Bytes();
    }
    // The two scales come before the template's own data; the second, 12, is the one GetScaleY
    // returns below.
    std::vector<BYTE> templ = ByteBuilder().Double(14).Double(12).bytes;
    {
        CDesignTemplate card;
        card.SetCategory("Cards");
        // At 10 cells per inch a cell is 10/100 inch, so (1, 1)-(4, 1) is recorded as 10, 10, 40,
        // 10.
        card.AddApertureLine(CDoublePoint(1, 1), CDoublePoint(4, 1), 10.0, 10.0);
        MemoryStream saved;
        card.Save(saved.stream);
        const std::vector<BYTE> body = saved.Bytes();
        templ.insert(templ.end(), body.begin(), body.end());
    }
    MemoryStream in;
    {
        MemoryStream original(image);
        short version = 0;
        ReadShort(original.stream, &version);
        WriteShort(in.stream, version);
        CStream* body = nullptr;
        int tag = 0;
        while (ReadNextChunk(original.stream, &body, &tag)) {
            {
                // The inner braces end this writer before chunk 246 is begun, so the two chunks
                // follow one another and do not nest.
                CChunkWriter chunk(in.stream, tag);
                if (tag == 252) {
                    WriteBytes(in.stream, layout.data(), (int)layout.size());
                } else {
                    std::vector<BYTE> bytes((size_t)GetStreamLength(body));
                    ReadBytes(body, bytes.data(), (int)bytes.size());
                    WriteBytes(in.stream, bytes.data(), (int)bytes.size());
                }
            }
            CloseStream(body);
            // The new document has no chunk 246, so it is put in here. It has to stand right after
            // the header, because the rewritten image is later compared with this one as a whole.
            if (tag == 233) {
                CChunkWriter chunk246(in.stream, 246);
                WriteBytes(in.stream, templ.data(), (int)templ.size());
            }
        }
        WriteEndOfChunks(in.stream);
    }
    RewindStream(in.stream);
    CTavelDoc read(1, TRUE);
    ASSERT_TRUE(read.ReadDesign(in.stream, 0));
    ASSERT_NE(read.GetDesignTemplate(), nullptr);
    EXPECT_EQ(read.GetDesignTemplate()->GetScaleY(), 12.0);
    EXPECT_EQ(read.GetDesignTemplate()->GetApertureRecord(0), (ApertureLine{10, 10, 40, 10}));
    EXPECT_EQ(read.GetOrganiserSettings().columns, 3);
    EXPECT_FALSE(read.GetOrganiserSettings().markHoles);
    std::vector<BYTE> again = Image(read);
    EXPECT_EQ(ChunkBody(again, 252), layout);
    EXPECT_EQ(ChunkBody(again, 246), templ);
    // Beyond the two replaced bodies, this checks that the order, lengths and contents of all the
    // other chunks survive reading and writing.
    EXPECT_EQ(again, in.Bytes());
    // A card template never writes a design template.
    read.SetTemplate(TRUE);
    MemoryStream templateImage;
    read.WriteDesign(templateImage.stream);
    std::vector<int> tags = TopLevelTags(templateImage.stream);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), 246), 0);
}

// An image with the chunks older writers used in place of today's: the
// header with its extra word (243), one 16-bit template scale for both
// (232), a cell mask of its own (242) and the landscape flag (253). It
// reads as a whole design, every chunk as long as its reader takes. The
// values are those the format gives the older chunks.
TEST(DesignFile, OlderChunksReadAsAWholeDesign)
{
    CTavelDoc source(1, TRUE);
    source.SetGridOriginX(5);
    MemoryStream mask;
    // The qualified name picks the cell mask's own Save from the document's base class, which
    // writes just the body needed for chunk 242.
    source.CCellMask::Save(mask.stream);
    CDesignTemplate card;
    card.SetCategory("Cards");
    MemoryStream cardList;
    card.Save(cardList.stream);
    const std::vector<BYTE> image = Image(source);
    const std::vector<BYTE> header = ChunkBody(image, 233);
    ByteBuilder older = ByteBuilder().Short(10);
    // The length is 4 more than today's header, to cover the extra word 7 behind it.
    older.Int(243).Int((int)header.size() + 4).Raw(header.data(), (int)header.size()).Int(7);
    // One 16-bit 12 stands where chunk 246 has two doubles, and both scales must come back as 12.
    ByteBuilder scale = ByteBuilder().Short(12);
    const std::vector<BYTE> cardBytes = cardList.Bytes();
    scale.Raw(cardBytes.data(), (int)cardBytes.size());
    older.Int(232).Int((int)scale.bytes.size()).Raw(scale.bytes.data(), (int)scale.bytes.size());
    // The other chunks are copied as they stand. A chunk's offset points at its tag, so 8 bytes
    // for tag and length are added to the length of its body.
    for (const TopChunkAt& chunk : TopChunksOf(image))
        if (chunk.tag != 233)
            older.Raw(image.data() + chunk.offset, (int)chunk.length + 8);
    const std::vector<BYTE> maskBytes = mask.Bytes();
    older.Int(242).Int((int)maskBytes.size()).Raw(maskBytes.data(), (int)maskBytes.size());
    // Chunk 253 has a 4-byte body holding 1, followed by the file's end marker. The flag must come
    // back as orientation 2, which is landscape in Windows printer settings.
    older.Int(253).Int(4).Int(1).Int(-1);

    CTavelDoc read(1, TRUE);
    MemoryStream in(older.bytes);
    EXPECT_TRUE(ReadDesignFileImage(&read, in.stream, 0));
    EXPECT_TRUE(read.GetChunksReadBeforeDamage().empty());
    ASSERT_NE(read.GetDesignTemplate(), nullptr);
    EXPECT_EQ(read.GetDesignTemplate()->GetScaleX(), 12.0);
    EXPECT_EQ(read.GetDesignTemplate()->GetScaleY(), 12.0);
    EXPECT_EQ(read.GetPrinterSetup().orientation, 2);
    EXPECT_EQ(read.GetGridOriginX(), 5);
}

TEST(DesignFile, APictureNamedByTheFileIsNeverDeleted)
{
    // Conversion settings name a picture; reading designs with and without
    // them leaves that file alone.
    const std::string picture = std::string(std::getenv("XDG_CONFIG_HOME")) + "/photo.bmp";
    std::ofstream(picture) << "picture";
    CTavelDoc doc(1, TRUE);
    std::vector<BYTE> plain = Image(doc);
    // Leaves off the 4-byte end marker, so that chunk 259 can be appended and the marker written
    // again after it.
    std::vector<BYTE> withSettings(plain.begin(), plain.end() - 4);
    // The settings' chunk list: the source picture's name (chunk 711) and
    // the end marker.
    ByteBuilder name;
    name.Text(WindowsPathFromNative(picture).c_str());
    ByteBuilder settings;
    // The settings are a chunk list of their own inside chunk 259, so they need an end marker
    // besides the one that closes the file.
    settings.Int(711).Int((int)name.bytes.size()).Raw(name.bytes.data(), (int)name.bytes.size()).Int(-1);
    ByteBuilder chunk = ByteBuilder().Int(259).Int((int)settings.bytes.size());
    withSettings.insert(withSettings.end(), chunk.bytes.begin(), chunk.bytes.end());
    withSettings.insert(withSettings.end(), settings.bytes.begin(), settings.bytes.end());
    ByteBuilder end = ByteBuilder().Int(-1);
    withSettings.insert(withSettings.end(), end.bytes.begin(), end.bytes.end());
    // All three images go into the same document: settings are first read, then replaced by others
    // naming the same picture, then replaced by none. Each step discards what the document held
    // before.
    for (const std::vector<BYTE>* image : {&withSettings, &withSettings, &plain}) {
        MemoryStream memory(*image);
        EXPECT_TRUE(doc.ReadDesign(memory.stream, 0));
    }
    EXPECT_TRUE(std::ifstream(picture).good());
}

TEST(DesignFile, DetachedGarmentPieceIsAnOrdinaryDesign)
{
    CTavelDoc garment(0x800000, TRUE);
    CTavelDoc piece(2, TRUE);
    piece.SetPieceBackgroundColour(5);
    // The colour is stored before the piece has an owner, and is read back once it has one.
    piece.SetGarmentPieceOwner(&garment);
    EXPECT_EQ(piece.GetPieceBackgroundColour(), 5);
    piece.DetachFromGarmentPiece();
    EXPECT_EQ(piece.GetGarmentPieceOwner(), nullptr);
    // Detaching clears the owner and also takes the background colour back to 0, although 5 was
    // set on the piece itself.
    EXPECT_EQ(piece.GetPieceBackgroundColour(), 0);
}
