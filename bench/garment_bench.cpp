// Shaping a whole garment again after one measurement change, for every
// combination of sleeve style, neckline, garment type and body shape, as
// the garment designer does after each edit: measured against one plain
// fill of a screen, the least a frame costs.
#include "bench/bench_screen.h"
#include "foundation/program_settings.h"
#include "knitting/knit_garment.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<CKnitGarment>> EveryStyle()
{
    SetMetric(0);
    std::vector<std::unique_ptr<CKnitGarment>> garments;
    for (int sleeve = kDrop; sleeve <= kDolman; ++sleeve)
        for (int neckline = kBoat; neckline <= kFrontPlacket; ++neckline)
            for (int type : {kJumper, kCardigan})
                for (const char* shape : {"Straight", "Fitted"}) {
                    auto garment = std::make_unique<CKnitGarment>();
                    garment->Create(nullptr);
                    CKnitStyle& style = *garment->GetStyle();
                    style.SetGarmentType(type);
                    style.SetBodyShapeByName(shape);
                    const char* necklines[] = {"Boat", "Crew", "V-neck", "Square", "Front placket"};
                    style.SetNecklineByName(necklines[neckline]);
                    const char* sleeves[] = {"Drop", "Indented", "Shaped indented", "Set-in", "Shallow cap", "Raglan",
                                             "Dolman"};
                    style.SetSleeveStyleByName(sleeves[sleeve]);
                    style.SetHipPocketsByName("Two pockets");
                    style.SetBreastPocketsByName("Left pocket");
                    garments.push_back(std::move(garment));
                }
    return garments;
}

void BM_GarmentReshapeAfterMeasurement(benchmark::State& state)
{
    const double fill = BenchScreenFillSeconds();
    std::vector<std::unique_ptr<CKnitGarment>> garments = EveryStyle();
    double total = 0;
    long count = 0;
    double bust = 34.0;
    for (auto _ : state) {
        bust = bust > 44.0 ? 30.0 : bust + 0.1;
        const double start = BenchThreadSeconds();
        for (auto& garment : garments) {
            garment->GetProfile()->SetMeasureInches(0, bust);
            garment->ResetPieces();
            garment->CalculateShapes();
        }
        total += BenchThreadSeconds() - start;
        count += (long)garments.size();
    }
    // One garment's shaping against one plain fill of the screen.
    if (count)
        state.counters["x_fill"] = total / count / fill;
    state.counters["garments"] = (double)garments.size();
    state.SetItemsProcessed(count);
}
BENCHMARK(BM_GarmentReshapeAfterMeasurement)->Unit(benchmark::kMillisecond);

} // namespace
