// Fuzz targets of the manual thread lengths a design file carries and of
// the thread stock file.
#include "fuzz/targets/fuzz_support.h"

#include "threadusage/manual_thread_lengths.h"
#include "threadusage/thread_stock.h"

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

void RunThreadStock(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CThreadStock stock;
    stock.Read(input.stream());
    // Every item stands on at least its four-byte end marker.
    FuzzCheck((size_t)stock.GetCount() <= size / 4 + 1, "no more threads than the bytes can hold");
    stock.MatchAll();
    stock.MatchChart("D*");
    stock.MatchQuantity(-98.0, 1000000000.0);
    FuzzCheck(stock.CountMatches() <= stock.GetCount(), "matches are threads of the stock");
    FuzzBytes saved = WrittenBytes([&](CStream* s) { stock.Write(s); });
    FuzzCheck(saved.size() <= 40 * size + 64, "the stock saves no more than it holds");
}

void SeedThreadStock(std::vector<FuzzBytes>* out)
{
    CThreadStock stock;
    out->push_back(WrittenBytes([&](CStream* s) { stock.Write(s); }));
    stock.AddOrUpdate(CThreadStockItem("DMC", "310", "Black", 16.0, 8.0));
    stock.AddOrUpdate(CThreadStockItem("DMC", "321", "Red", kNoStockRecorded, 0.0));
    stock.AddOrUpdate(CThreadStockItem("Anchor", "403", "****", -3.5, 1.0));
    out->push_back(WrittenBytes([&](CStream* s) { stock.Write(s); }));
}

} // namespace

void AddThreadUsageFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"manual_thread_lengths", RunManualThreadLengths, SeedManualThreadLengths});
    targets->push_back({"thread_stock", RunThreadStock, SeedThreadStock});
}
