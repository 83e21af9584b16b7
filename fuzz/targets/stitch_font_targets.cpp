// Fuzz targets of the stitch font reader (a ".WFN" file in either form,
// the tagged chunks or the older raw records, read into a stand-alone font
// written again, and a sample text set in it as the font selector shows
// it), of the stored settings of TrueType text, and of a TrueType text
// object drawn as the program draws it.
#include "fuzz/targets/fuzz_support.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "lines/line_segment.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "text/stitch_font.h"
#include "text/stitched_text.h"
#include "text/text_effect.h"
#include "text/true_type_text.h"
#include "text/true_type_text_chart.h"

#include <algorithm>
#include <memory>

namespace {

void RunStitchFont(const uint8_t* data, size_t size)
{
    ScopedModalHook answer(AnswerEveryModal());
    FuzzInput input(data, size);
    CStitchFont font;
    if (!font.Load(input.stream()))
        return;
    long long cells = 0;
    for (int c = 0; c < 256; c++)
        if (const CStitchFontGlyph* glyph = font.GetGlyph(c))
            cells += (long long)glyph->GetChart()->GetWidth() * glyph->GetChart()->GetHeight();
    const bool raw = size >= 2 && data[1] == 0x06 && (data[0] == 0x6A || data[0] == 0x6B);
    if (raw)
        FuzzCheck(cells <= STITCH_FONT_MOST_RAW_CELLS, "a raw font's characters stay within the cell budget");
    for (int c = 0; c < 255; c++)
        if (font.HasGlyph(c) && font.HasGlyph(c + 1))
            (void)font.GetSpacing(c, c + 1);
    FuzzBytes saved = WrittenBytes([&](CStream* s) { font.Save(s); });
    FuzzCheck(!saved.empty(), "a font read is written again");
    // The font selector's sample and its thumbnail (3 bytes a pixel;
    // smaller than the selector's 320 pixels square).
    CStitchedText text;
    text.SetText("ABCabc\n123456");
    CTextEffect effect;
    if (std::unique_ptr<CDesign> sample{text.BuildDesignWith(font, &effect)}) {
        std::vector<BYTE> thumbnail(3 * 48 * 48);
        sample->RenderThumbnail(thumbnail.data(), 48, 48, 192, FALSE);
    }
}

// The raw form has no writer: a hand-built file with two characters, runs
// and a thick line.
FuzzBytes HandBuiltRawStitchFont()
{
    FuzzBytes bytes;
    auto put16 = [&](int v) {
        bytes.push_back((uint8_t)(v & 0xFF));
        bytes.push_back((uint8_t)((v >> 8) & 0xFF));
    };
    auto put32 = [&](size_t at, int v) {
        for (int i = 0; i < 4; i++)
            bytes[at + (size_t)i] = (uint8_t)(((unsigned)v >> (8 * i)) & 0xFF);
    };
    put16(1642);
    bytes.resize(2 + 1024, 0xFF);
    for (int c : {'A', 'b'}) {
        put32(2 + 4 * (size_t)c, (int)bytes.size());
        for (int v : {2, 0, 3, 2})
            put16(v);
        bytes.insert(bytes.end(), {12, (uint8_t)(c == 'A' ? 1 : 2), 12, 0});
        put16(1);
        for (int v : {0, 0, 4, 6, 0x4000 | 3})
            put16(v);
    }
    return bytes;
}

void SeedStitchFont(std::vector<FuzzBytes>* out)
{
    out->push_back(HandBuiltRawStitchFont());
    CStitchFont font;
    font.SetCellSize(3, 4, 1);
    font.SetJoined(TRUE);
    for (int c : {'a', 'b', 'C'}) {
        CChart chart;
        chart.AllocateGrid(3, 4);
        chart.SetCellAt(c % 3, 1, CCell(c % 5 + 1));
        chart.SetCellAt(1, 3, CCell(1, 0, 2, 0));
        chart.AddLine(CLineSegment(CShortPoint(0, 0), CShortPoint(4, 6), 2, c == 'b'));
        font.GetGlyph(c)->SetChart(&chart);
    }
    out->push_back(WrittenBytes([&](CStream* s) { font.Save(s); }));
}

// The settings of a TrueType text object: options, the font and the font
// dialog record, which must come out as data only.
void RunTrueTypeSettings(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CTrueTypeTextSettings settings;
    settings.Load(input.stream());
    const CHOOSEFONT& record = settings.GetFontDialogRecord();
    FuzzCheck((record.Flags & (CF_ENABLEHOOK | CF_ENABLETEMPLATE | 0x20)) == 0, "no hook or template flag is read");
    FuzzCheck(!record.lpfnHook && !record.lpTemplateName && !record.hInstance && !record.lpLogFont,
              "no pointer is read");
    FuzzCheck(settings.GetFont().lfFaceName[LF_FACESIZE - 1] == 0, "the face name ends within its field");
    FuzzCheck((size_t)settings.GetText().GetLength() <= size, "the text is backed by the bytes read");
}

void SeedTrueTypeSettings(std::vector<FuzzBytes>* out)
{
    CTrueTypeTextSettings settings;
    settings.SetText("Stitch\r\nme");
    settings.SetJustification(2);
    settings.SetOutline(TRUE);
    settings.SetPointSize(14);
    out->push_back(WrittenBytes([&](CStream* s) { settings.Save(s); }));
}

// A TrueType text object as a design holds it (chunk 539, the placed
// chart, and chunk 540, its settings), drawn as the program draws it: its
// text laid out as the True Type Text dialog's preview lays it out, in full
// stitches and in petit point, and the object rendered anew to fit a frame,
// as dragging a resize handle does. The size and text keep to the dialog's
// range, up to its largest size, and no rendering is larger than the
// largest design. The drawing is driven at no more than kFuzzDrawnPoints
// and kFuzzDrawnCharacters: a text at the largest sizes takes a second or
// more to draw under the sanitizers, which held the target to a few dozen
// inputs a minute; those sizes have their own tests and benchmarks.
constexpr int kFuzzDrawnPoints = 48;
constexpr int kFuzzDrawnCharacters = 48;

void RunTrueTypeText(const uint8_t* data, size_t size)
{
    ScopedModalHook answer(AnswerEveryModal());
    CTavelDoc document;
    CActiveDocumentScope active(&document);
    FuzzInput input(data, size);
    CTrueTypeTextChart object;
    object.Load(input.stream());
    auto checkSettings = [](const CTrueTypeTextSettings& read) {
        FuzzCheck(read.GetPointSizeTenths() >= TRUETYPE_LEAST_TENTHS && read.GetPointSizeTenths() <= TRUETYPE_MOST_TENTHS,
                  "a text's size keeps to the dialog's 1 to 999 points");
        FuzzCheck(read.GetText().GetLength() <= TRUETYPE_MOST_CHARACTERS, "a text keeps to what the dialog takes");
    };
    auto checkDrawn = [](const CChart& drawn) {
        FuzzCheck(drawn.GetWidth() <= CHART_MAX_SIDE && drawn.GetHeight() <= CHART_MAX_SIDE &&
                      (long long)drawn.GetWidth() * drawn.GetHeight() <= CHART_MAX_CELLS,
                  "a drawn text fits the largest design");
    };
    // What the file gave is held to the dialog's range, and drawn at the
    // size it gave.
    CTrueTypeTextSettings settings = object.GetSettings();
    checkSettings(settings);
    if (settings.GetPointSizeTenths() > kFuzzDrawnPoints * 10)
        settings.SetPointSize(kFuzzDrawnPoints);
    if (settings.GetText().GetLength() > kFuzzDrawnCharacters)
        settings.SetText(settings.GetText().Left(kFuzzDrawnCharacters));
    for (BOOL petitPoint : {FALSE, TRUE}) {
        std::unique_ptr<CDesign> drawn(settings.BuildDesign(nullptr, FALSE, petitPoint));
        checkDrawn(*drawn);
    }
    // A frame of up to 64 cells each way, chosen by the input's last byte.
    const int frame = size > 0 ? data[size - 1] : 0;
    object.ScaleTo(1 + (frame & 63), 1 + ((frame >> 2) & 63));
    checkSettings(object.GetSettings());
    checkDrawn(object);
}

void SeedTrueTypeText(std::vector<FuzzBytes>* out)
{
    CTavelDoc document;
    CActiveDocumentScope active(&document);
    CTrueTypeTextSettings settings;
    settings.SetText("Stitch\r\nme");
    settings.SetJustification(2);
    settings.SetPointSize(12);
    GetCurrentTrueTypeText() = settings;
    // The stitches it was placed with: a few cells of an "S" (the seeds are
    // written without the toolkit, which drawing a font needs).
    CChart placed;
    placed.AllocateGrid(4, 6);
    for (int x = 0; x < 4; ++x)
        for (int y : {0, 3, 5})
            placed.SetCellAt(x, y, CCell(2));
    placed.SetCellAt(0, 1, CCell(2));
    placed.SetCellAt(3, 4, CCell(2));
    CTrueTypeTextChart object(placed);
    out->push_back(WrittenBytes([&](CStream* s) { object.Save(s); }));
}

} // namespace

void AddStitchFontFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"stitch_font", RunStitchFont, SeedStitchFont});
    targets->push_back({"truetype_settings", RunTrueTypeSettings, SeedTrueTypeSettings});
    targets->push_back({"truetype_text", RunTrueTypeText, SeedTrueTypeText});
}
