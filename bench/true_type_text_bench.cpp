// TrueType text: converting a TrueType font into a stitch font (all 255
// characters) beside rendering the same characters as one line; and a
// 20-character TrueType text object resized (rendered anew at the fitting
// point size, as every mouse move of a resize drag does) and a text of 20
// characters placed on an arc, beside one rendering of those characters.
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "text/stitch_font.h"
#include "text/true_type_font_conversion.h"
#include "text/true_type_text.h"
#include "text/true_type_text_chart.h"
#include "tools/floating_copy.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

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

} // namespace
