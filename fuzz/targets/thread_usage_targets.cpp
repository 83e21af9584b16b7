// Fuzz target of the manual thread lengths a design file carries.
#include "fuzz/targets/fuzz_support.h"

#include "threadusage/manual_thread_lengths.h"

namespace {

void RunManualThreadLengths(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CManualThreadLengthList list;
    list.Load(input.stream());
    // Every element stands on at least its four-byte end marker.
    FuzzCheck((size_t)list.GetCount() <= size / 4 + 1, "no more lengths than the bytes can hold");
    FuzzBytes saved = WrittenBytes([&](CStream* s) { list.Save(s); });
    FuzzCheck(saved.size() <= 40 * size + 64, "the lengths save no more than they hold");
}

void SeedManualThreadLengths(std::vector<FuzzBytes>* out)
{
    CManualThreadLengthList list;
    out->push_back(WrittenBytes([&](CStream* s) { list.Save(s); }));
    CManualThreadLength item;
    item.SetChart("DMC");
    item.SetNumber("310");
    item.SetLength(12.5);
    list.Add(item);
    item.SetNumber("B5200");
    item.SetLength(0.0);
    list.Add(item);
    out->push_back(WrittenBytes([&](CStream* s) { list.Save(s); }));
}

} // namespace

void AddThreadUsageFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"manual_thread_lengths", RunManualThreadLengths, SeedManualThreadLengths});
}
