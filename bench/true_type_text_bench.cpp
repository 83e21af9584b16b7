// TrueType text: converting a TrueType font into a stitch font (all 255
// characters) beside rendering the same characters as one line; and a
// 20-character TrueType text object resized (rendered anew at the fitting
// point size, as every mouse move of a resize drag does) and a text of 20
// characters placed on an arc, beside one rendering of those characters;
// and a text object at the True Type Text dialog's largest size, 999
// points (the twenty characters on one line, and "Stitch" centred over
// "me"), edited through its dialog and resized to a frame of 64 cells and to
// one a little smaller than itself, beside a plain fill of a one-bit bitmap
// of as many pixels across and down as the object has cells.
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/base/modal_hook.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "resources/stitch_text_dialogs.h"
#include "text/stitch_font.h"
#include "text/true_type_font_conversion.h"
#include "text/true_type_text.h"
#include "text/true_type_text_chart.h"
#include "text/true_type_text_dlg.h"
#include "tools/floating_copy.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kTwentyCharacters = "Stitched with love 2";

CTrueTypeTextSettings BenchTrueTypeSettings(int points, const char* text)
{
    CTrueTypeTextSettings settings;
    LOGFONT font{};
    font.lfHeight = -20;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    settings.SetFont(font);
    settings.SetPointSize(points);
    settings.SetText(text);
    return settings;
}

void BM_ConvertTrueTypeFontAllCharacters(benchmark::State& state)
{
    CTrueTypeTextSettings settings = BenchTrueTypeSettings(12, "");
    for (auto _ : state) {
        CStitchFont font;
        ConvertTrueTypeToStitchFont(settings, &font, 2);
        benchmark::DoNotOptimize(font.GetCellWidth());
    }
}
BENCHMARK(BM_ConvertTrueTypeFontAllCharacters)->Unit(benchmark::kMillisecond);

// The reference: the printable characters rendered once, as one line.
void BM_RenderAllCharactersAsOneLine(benchmark::State& state)
{
    std::string line;
    for (int c = 33; c < 127; c++)
        line += (char)c;
    const CTrueTypeTextSettings settings = BenchTrueTypeSettings(12, line.c_str());
    for (auto _ : state) {
        std::unique_ptr<CDesign> design(settings.BuildDesign(nullptr, FALSE, FALSE));
        benchmark::DoNotOptimize(design->GetWidth());
    }
}
BENCHMARK(BM_RenderAllCharactersAsOneLine)->Unit(benchmark::kMillisecond);

// One mouse move of a resize drag: the object rendered anew to fit.
void BM_ResizeTwentyCharacterTrueTypeObject(benchmark::State& state)
{
    CTavelDoc document;
    document.AllocateGrid(400, 200);
    CActiveDocumentScope scope(&document);
    GetCurrentTrueTypeText() = BenchTrueTypeSettings(12, kTwentyCharacters);
    std::unique_ptr<CDesign> rendered(GetCurrentTrueTypeText().BuildDesign(nullptr, FALSE, FALSE));
    auto* object = new CTrueTypeTextChart(*rendered);
    document.AddObject(0, 0, object, 0, 1);
    const int width = object->GetWidth(), height = object->GetHeight();
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        object->ScaleTo(larger ? width + width / 6 : width, larger ? height + height / 6 : height);
        benchmark::DoNotOptimize(object->GetWidth());
    }
}
BENCHMARK(BM_ResizeTwentyCharacterTrueTypeObject)->Unit(benchmark::kMillisecond);

void BM_PlaceTwentyCharactersOnAnArc(benchmark::State& state)
{
    CTavelDoc document;
    document.AllocateGrid(300, 200);
    CActiveDocumentScope scope(&document);
    const CTrueTypeTextSettings settings = BenchTrueTypeSettings(12, kTwentyCharacters);
    ReplaceFloatingCopy(settings.BuildDesign(nullptr, FALSE, FALSE));
    for (auto _ : state)
        settings.PlaceTextOnArc(20, 150, 280, 150, 150, 30);
    ReplaceFloatingCopy(nullptr);
}
BENCHMARK(BM_PlaceTwentyCharactersOnAnArc)->Unit(benchmark::kMillisecond);

// The reference of both: the twenty characters rendered once.
void BM_RenderTwentyCharacters(benchmark::State& state)
{
    CTavelDoc document;
    CActiveDocumentScope scope(&document);
    const CTrueTypeTextSettings settings = BenchTrueTypeSettings(12, kTwentyCharacters);
    for (auto _ : state) {
        std::unique_ptr<CDesign> design(settings.BuildDesign(nullptr, FALSE, FALSE));
        benchmark::DoNotOptimize(design->GetWidth());
    }
}
BENCHMARK(BM_RenderTwentyCharacters)->Unit(benchmark::kMillisecond);

// The largest size the dialog gives, 999 points: the twenty characters are
// millions of cells, as large as a design may be.
constexpr int kLargestPoints = 999;

// The texts drawn at that size (the benchmarks' argument picks one): the
// twenty characters on one line, two lines centred, and one line outlined
// (each letter's border traced as lines).
struct LargestText {
    const char* text;
    int justification;
    bool outline;
};
constexpr LargestText kLargestTexts[] = {
    {kTwentyCharacters, 0, false}, {"Stitch\r\nme", 2, false}, {"Stitch me", 0, true}};

// A text object placed at 999 points, its settings kept to be put back.
struct LargestTextObject {
    CTavelDoc document;
    CActiveDocumentScope scope{&document};
    CTrueTypeTextChart* object = nullptr;
    CTrueTypeTextSettings settings;

    explicit LargestTextObject(const LargestText& text)
    {
        document.AllocateGrid(400, 200);
        settings = BenchTrueTypeSettings(kLargestPoints, text.text);
        settings.SetJustification(text.justification);
        settings.SetOutline(text.outline);
        GetCurrentTrueTypeText() = settings;
        std::unique_ptr<CDesign> rendered(settings.BuildDesign(nullptr, FALSE, FALSE));
        object = new CTrueTypeTextChart(*rendered);
        document.AddObject(0, 0, object, 0, 1);
    }
};

// Editing the object: the True Type Text dialog opened on it (its preview
// drawn) and OK pressed (the text drawn anew and put in).
void BM_EditTrueTypeObjectAtLargestSize(benchmark::State& state)
{
    RegisterStitchTextDialogTemplates();
    LargestTextObject placed(kLargestTexts[state.range(0)]);
    ScopedModalHook pressOk([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_TRUETYPE_TEXT)
            return std::nullopt;
        SendMessage(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return IDOK;
    });
    for (auto _ : state) {
        placed.object->Edit();
        benchmark::DoNotOptimize(placed.object->GetWidth());
    }
}
BENCHMARK(BM_EditTrueTypeObjectAtLargestSize)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Resizing the object from 999 points: to a frame of 64 x 64 cells (the
// search passes down through the large sizes), and to a frame a tenth
// smaller than the object (every size tried is large). The second argument
// picks the text.
void BM_ResizeTrueTypeObjectFromLargestSize(benchmark::State& state)
{
    LargestTextObject placed(kLargestTexts[state.range(1)]);
    const int width = placed.object->GetWidth(), height = placed.object->GetHeight();
    const bool small = state.range(0) == 0;
    for (auto _ : state) {
        placed.object->SetSettings(placed.settings);
        placed.object->ScaleTo(small ? 64 : width - width / 10, small ? 64 : height - height / 10);
        benchmark::DoNotOptimize(placed.object->GetWidth());
    }
}
BENCHMARK(BM_ResizeTrueTypeObjectFromLargestSize)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond);

// The reference of both: a one-bit bitmap of as many pixels across and
// down as the text's object has cells at 999 points (its stitched box, not
// the larger bitmap the text is drawn on), filled white and read back.
void BM_FillBitmapOfLargestTextSize(benchmark::State& state)
{
    LargestTextObject placed(kLargestTexts[state.range(0)]);
    const int width = placed.object->GetWidth(), height = placed.object->GetHeight();
    std::vector<BYTE> bits(((size_t)width + 15) / 16 * 2 * (size_t)height);
    for (auto _ : state) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateBitmap(width, height, 1, 1, nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, width, height, WHITENESS);
        benchmark::DoNotOptimize(GetBitmapBits(bitmap, (LONG)bits.size(), bits.data()));
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
}
BENCHMARK(BM_FillBitmapOfLargestTextSize)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
