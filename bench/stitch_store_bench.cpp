// The stitch store's full background pass over a whole design, driven to
// its end by idle steps as the idle handler does.
#include "chart/design.h"
#include "chart/stitch_store.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"

#include "sample_design.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class StoreDocument : public CTavelDoc {};

void BM_StitchStoreFullPass(benchmark::State& state)
{
    StoreDocument document;
    FillSampleDesign(document, (int)state.range(0), (int)state.range(0), 11);
    CStitchStore& store = document;
    long idleCalls = 0;
    for (auto _ : state) {
        store.Restart(TRUE);
        while (store.RunIdleStep())
            idleCalls++;
        idleCalls++;
    }
    state.counters["idle_calls"] = benchmark::Counter((double)idleCalls / (double)state.iterations());
}
BENCHMARK(BM_StitchStoreFullPass)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
