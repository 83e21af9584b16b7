// The charts hidden in a design's key are stored twice in a design file:
// in the design's own chunk 238 and, as chunk 7238, inside the print
// settings chunk 260, which is kept as read. Reading and writing keep the
// copy in step with the list.
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "threads/hidden_chart_copy.h"
#include "threads_fixture.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

class HiddenCopyDoc : public CTavelDoc {};

using Bytes = std::vector<BYTE>;

void PutInt(Bytes& out, int value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((BYTE)(((unsigned)value >> (8 * i)) & 0xFF));
}

void PutChunk(Bytes& out, int tag, const Bytes& body)
{
    PutInt(out, tag);
    PutInt(out, (int)body.size());
    out.insert(out.end(), body.begin(), body.end());
}

// A name list body as its owner writes it: chunk 239 with the count and
// the counted strings, then the end marker.
Bytes NamesBody(const std::vector<std::string>& names)
{
    Bytes inner;
    PutInt(inner, (int)names.size());
    for (const std::string& name : names) {
        inner.push_back((BYTE)(name.size() & 0xFF));
        inner.push_back((BYTE)(name.size() >> 8));
        inner.insert(inner.end(), name.begin(), name.end());
    }
    Bytes body;
    PutChunk(body, 239, inner);
    PutInt(body, -1);
    return body;
}

// Print settings with options, the chart order, the hidden copy and a
// font chunk after it, each a small body of its own.
Bytes PrintSettingsBody(const std::vector<std::string>& hidden)
{
    Bytes body;
    PutChunk(body, 7235, {0xFF, 0xFF, 0xFF, 0xFF});
    PutChunk(body, 7237, {1, 2, 3});
    PutChunk(body, 7238, NamesBody(hidden));
    PutChunk(body, 7239, {9, 8, 7, 6, 5});
    PutInt(body, -1);
    return body;
}

int TakeInt(const Bytes& bytes, size_t at)
{
    unsigned value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[at + (size_t)i];
    int result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

// The top-level chunks of a design image (after its version word), in order.
std::vector<std::pair<int, Bytes>> Chunks(const Bytes& image)
{
    std::vector<std::pair<int, Bytes>> chunks;
    size_t at = 2;
    while (at + 8 <= image.size()) {
        const int tag = TakeInt(image, at);
        if (tag == -1)
            break;
        const int length = TakeInt(image, at + 4);
        chunks.emplace_back(tag, Bytes(image.begin() + (long)at + 8, image.begin() + (long)at + 8 + length));
        at += 8 + (size_t)length;
    }
    return chunks;
}

Bytes Image(const std::vector<std::pair<int, Bytes>>& chunks)
{
    Bytes image{10, 0};
    for (const auto& [tag, body] : chunks)
        PutChunk(image, tag, body);
    PutInt(image, -1);
    return image;
}

Bytes Written(CTavelDoc& doc)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    doc.WriteDesign(stream);
    Bytes bytes((size_t)GetStreamLength(stream));
    RewindStream(stream);
    ReadBytes(stream, bytes.data(), (int)bytes.size());
    CloseStream(stream);
    return bytes;
}

void Read(CTavelDoc& doc, const Bytes& image)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    WriteBytes(stream, image.data(), (int)image.size());
    RewindStream(stream);
    EXPECT_TRUE(doc.ReadDesign(stream, 0));
    CloseStream(stream);
}

std::vector<std::string> Names(const CNameList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back((const char*)list.GetAt(i));
    return names;
}

// The file's chunk 238 and chunk 260 with their bodies replaced, or left
// out where the body is empty.
Bytes WithLists(const Bytes& image, const Bytes& chartNames, const Bytes& printSettings)
{
    std::vector<std::pair<int, Bytes>> chunks;
    for (auto& [tag, body] : Chunks(image)) {
        if (tag == 238 || tag == 260) {
            const Bytes& replacement = tag == 238 ? chartNames : printSettings;
            if (!replacement.empty())
                chunks.emplace_back(tag, replacement);
            continue;
        }
        chunks.emplace_back(tag, body);
    }
    return Image(chunks);
}

Bytes WrittenPrintSettings(CTavelDoc& doc)
{
    for (auto& [tag, body] : Chunks(Written(doc)))
        if (tag == 260)
            return body;
    return {};
}

class HiddenChartCopyTest : public ThreadsTest {};

TEST_F(HiddenChartCopyTest, ReadingAndWritingKeepTheCopyInStep)
{
    HiddenCopyDoc blank;
    blank.CDesign::AllocateGrid(2, 2);
    const Bytes base = Written(blank);

    // A file whose copy went stale: the design's list wins, and the copy
    // is rewritten around the print settings' other chunks, unchanged.
    {
        HiddenCopyDoc doc;
        Read(doc, WithLists(base, NamesBody({"DMC", ""}), PrintSettingsBody({"Anchor"})));
        EXPECT_EQ(Names(doc.GetPrintSettings()), (std::vector<std::string>{"DMC", ""}));
        EXPECT_EQ(WrittenPrintSettings(doc), PrintSettingsBody({"DMC", ""}));
        // A later change of the list reaches the copy when written.
        doc.GetPrintSettings().Add("Madeira");
        EXPECT_EQ(WrittenPrintSettings(doc), PrintSettingsBody({"DMC", "", "Madeira"}));
    }
    // Without the design's own list the copy stands in.
    {
        HiddenCopyDoc doc;
        Read(doc, WithLists(base, {}, PrintSettingsBody({"Anchor"})));
        EXPECT_EQ(Names(doc.GetPrintSettings()), (std::vector<std::string>{"Anchor"}));
    }
}

TEST_F(HiddenChartCopyTest, DamagedPrintSettingsAreLeftAsRead)
{
    HiddenCopyDoc source;
    source.GetPrintSettings().Add("DMC");
    // A chunk length that overruns the body before the copy.
    Bytes damaged;
    PutInt(damaged, 7235);
    PutInt(damaged, 1000);
    damaged.insert(damaged.end(), {1, 2, 3});
    Bytes copy = damaged;
    EXPECT_FALSE(ReplaceHiddenChartCopy(copy, source.GetPrintSettings()));
    EXPECT_EQ(copy, damaged);
    HiddenCopyDoc reader;
    EXPECT_FALSE(ReadHiddenChartCopy(damaged, &reader.GetPrintSettings()));
    // A copy whose own chunk is cut short reads as far as it is sound.
    Bytes cut = PrintSettingsBody({"Anchor"});
    cut.resize(30);
    EXPECT_FALSE(ReadHiddenChartCopy(cut, &reader.GetPrintSettings()));
    EXPECT_EQ(reader.GetPrintSettings().GetCount(), 0);
}

} // namespace
