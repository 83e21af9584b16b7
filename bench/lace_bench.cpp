// The rose ground's rubber band on a 500 x 500 torchon design follows the
// pointer over some 500,000 pins: one mouse move (hide at the old
// position, show at the new) against the walk over every pin that finding
// the nearest one by comparing them all would take.
#include "chart/design.h"
#include "tools/current_tool.h"
#include "tools/tool_feedback.h"

#include "design_in_view.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kLaceSide = 500;
constexpr int kLaceCell = 4;

void MakeTorchon(BenchDesignInView& design)
{
    design.doc->SetDesignType(2048);
    design.doc->AllocateGrid(kLaceSide, kLaceSide);
    design.doc->Refresh();
    design.view->UpdateVisibleCells(1920, 1080);
}

void BM_TorchonRoseGroundFeedbackStep(benchmark::State& state)
{
    BenchDesignInView design(kLaceSide, kLaceCell, false);
    MakeTorchon(design);
    SelectTool(40, 131);
    int step = 0;
    for (auto _ : state) {
        const int x = 40 + (step % 97) * 3, y = 40 + (step % 89) * 3;
        DrawToolFeedback(x, y, FALSE, 40);
        DrawToolFeedback(x, y, TRUE, 40);
        step++;
    }
    DrawToolFeedback(-1, -1, FALSE, 40);
    state.counters["pins"] = design.doc->GetPinCount();
}
BENCHMARK(BM_TorchonRoseGroundFeedbackStep)->Unit(benchmark::kMillisecond);

// The reference: every pin compared with the point, as twice per move.
void BM_TorchonWalkOverEveryPin(benchmark::State& state)
{
    BenchDesignInView design(kLaceSide, kLaceCell, false);
    MakeTorchon(design);
    const int count = design.doc->GetPinCount();
    int step = 0;
    for (auto _ : state) {
        for (int twice = 0; twice < 2; twice++) {
            const CDoublePoint p(10 + (step % 97) * 0.75, 10 + (step % 89) * 0.75);
            int best = 0;
            double bestDistance = 1e300;
            for (int i = 0; i < count; i++) {
                const CDoublePoint pin = design.doc->GetPin(i);
                const double d = std::fabs(pin.x - p.x) + std::fabs(pin.y - p.y);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            benchmark::DoNotOptimize(best);
        }
        step++;
    }
}
BENCHMARK(BM_TorchonWalkOverEveryPin)->Unit(benchmark::kMillisecond);

} // namespace
