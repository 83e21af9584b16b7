// The design file carries a document's print settings through their own
// classes: the options (237), hidden charts (238), printout font (240),
// chart order (248), the whole settings (260) and the printer setup (271).
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "support/memory_stream.h"
#include "printsettings/chunk_bytes.h"

#include <gtest/gtest.h>

namespace {

// Captures everything WriteDesign puts out, version word and end marker included, so that two
// designs can be compared byte for byte.
Bytes Written(CTavelDoc& document)
{
    MemoryStream stream;
    document.WriteDesign(stream.stream);
    return stream.Bytes();
}

// The top-level chunks of a design image after its version word.
std::vector<std::pair<int, Bytes>> Chunks(const Bytes& image)
{
    // The two bytes of the version word are skipped because ReadNextChunk has to start on a tag;
    // the image must hold at least those two.
    MemoryStream stream(Bytes(image.begin() + 2, image.end()));
    std::vector<std::pair<int, Bytes>> chunks;
    CStream* body = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream.stream, &body, &tag)) {
        // Each body comes as a stream of its own, so its bytes are copied out before CloseStream
        // ends it.
        Bytes bytes((size_t)GetStreamLength(body));
        ReadBytesAt(body, 0, bytes.data(), (int)bytes.size());
        chunks.emplace_back(tag, bytes);
        CloseStream(body);
    }
    return chunks;
}

// The reverse of Chunks: version word 10, low byte first, then the chunks and a closing tag of -1.
// One chunk with a single integer gives 2 + 4 + 4 + 4 + 4 = 18 bytes.
Bytes Image(const std::vector<std::pair<int, Bytes>>& chunks)
{
    Bytes image = {10, 0};
    for (const auto& [tag, body] : chunks)
        PutChunk(image, tag, body);
    return Cat({image, EndMarker()});
}

} // namespace

TEST(DesignPrintChunksTest, PrintSettingsAndFabricCountsTravelWithTheDesign)
{
    CTavelDoc written;
    CActiveDocumentScope scope(&written);
    CPrintSettings& settings = written.GetPrintSettings();
    settings.SetFabricCountAcross(18.0);
    settings.SetFabricCountDown(16.0);
    settings.SetFabricCountAcrossAt(2, 28.0);
    settings.SetFabricCountDownAt(2, 28.0);
    settings.SetKeyColumns(3);
    settings.SetPrintoutSize(11.5);
    settings.Add("Anchor");
    settings.GetChartOrder().SetAt(0, "Madeira");
    settings.GetMachinePrintOptions().SetShowDate(FALSE);
    written.GetPrinterSetup().orientation = 2;
    const Bytes image = Written(written);
    const auto chunks = Chunks(image);
    // Takes the first chunk with the tag. A missing one gives empty bytes, so the comparison fails
    // against any object that saves something.
    auto body = [&](int tag) {
        for (const auto& [t, b] : chunks)
            if (t == tag)
                return b;
        return Bytes();
    };
    // The cast makes SavedBytes work on CPrintOptions, the part kept in 237; 260 is compared with
    // the settings as a whole.
    EXPECT_EQ(body(237), SavedBytes(static_cast<const CPrintOptions&>(settings)));
    EXPECT_EQ(body(260), SavedBytes(settings));
    EXPECT_EQ(body(271), SavedBytes(written.GetPrinterSetup()));
    EXPECT_EQ(body(248), SavedBytes(settings.GetChartOrder()));

    CTavelDoc read;
    {
        MemoryStream stream(image);
        // The document being read is the active one just for the load; the block ends the scope
        // before the values are checked.
        CActiveDocumentScope readScope(&read);
        ASSERT_TRUE(read.ReadDesign(stream.stream, 0));
    }
    CPrintSettings& back = read.GetPrintSettings();
    EXPECT_DOUBLE_EQ(back.GetFabricCountAcross(FALSE), 18.0);
    EXPECT_DOUBLE_EQ(back.GetFabricCountDown(FALSE), 16.0);
    EXPECT_DOUBLE_EQ(back.GetFabricCountAcrossAt(2), 28.0);
    EXPECT_EQ(back.GetKeyColumns(), 3);
    EXPECT_DOUBLE_EQ(back.GetPrintoutSize(), 11.5);
    EXPECT_TRUE(back.Contains("Anchor"));
    EXPECT_EQ(std::string(back.GetChartOrder().GetAt(0)), "Madeira");
    EXPECT_FALSE(back.GetMachinePrintOptions().GetShowDate());
    EXPECT_EQ(read.GetPrinterSetup().orientation, 2);
    // Writing the loaded design again must give the same image, which also covers what is not
    // checked singly above, such as the count down at index 2.
    EXPECT_EQ(Written(read), image);
}

TEST(DesignPrintChunksTest, OlderChunksAndMissingOnesLeaveTheDefaults)
{
    // A file with the options only in 237, without 260 and 271, and the
    // landscape flag of older files.
    CPrintOptions options;
    options.SetBlankBorderWidth(4);
    // Only a flag of exactly 1 means landscape, orientation 2; 0, 2 and -1 all give 1.
    for (int landscape : {1, 0, 2, -1}) {
        // A new document for each flag, so no orientation carries over from the round before.
        CTavelDoc read;
        CActiveDocumentScope scope(&read);
        MemoryStream stream(Image({{237, SavedBytes(options)}, {253, Ints({landscape})}}));
        read.ReadDesign(stream.stream, 0);
        EXPECT_EQ(read.GetPrintOptions().GetBlankBorderWidth(), 4);
        EXPECT_EQ(read.GetPrinterSetup().orientation, landscape == 1 ? 2 : 1) << landscape;
        // No chunk in this image sets the paper size or the scale, so both must still have their
        // defaults after the load.
        EXPECT_EQ(read.GetPrinterSetup().paperSize, 9);
        EXPECT_EQ(read.GetPrinterSetup().scale, 100);
    }
}
