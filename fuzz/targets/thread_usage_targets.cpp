// Fuzz targets of the manual thread lengths a design file carries, of the
// thread stock file and of the thread organiser settings (chunk 252 of a
// design file, and the whole of a ".TST" file).
#include "fuzz/targets/fuzz_support.h"

#include "threadusage/manual_thread_lengths.h"
#include "threadusage/thread_organiser_settings.h"
#include "threadusage/thread_stock.h"

namespace {

// Loads a list from the input, bounds its element count by the input size, then saves it and
// bounds the output too. An empty input may give at most one element and 64 saved bytes; four
// bytes may give two elements and 224 saved bytes (40 * 4 + 64).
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
    // The empty list is a seed of its own, taken before anything is added.
    out->push_back(WrittenBytes([&](CStream* s) { list.Save(s); }));
    CManualThreadLength item;
    item.SetChart("DMC");
    item.SetNumber("310");
    item.SetLength(12.5);
    list.Add(item);
    // Only the number and the length change before the second add, which gives a number with a
    // letter in it and a length of zero under the same chart.
    item.SetNumber("B5200");
    item.SetLength(0.0);
    list.Add(item);
    out->push_back(WrittenBytes([&](CStream* s) { list.Save(s); }));
}

// Reads a stock, runs the three kinds of match over it and writes it again. The matches run one
// after another on the same stock, and only the count left after the last one is checked.
void RunThreadStock(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CThreadStock stock;
    stock.Read(input.stream());
    // Every item stands on at least its four-byte end marker.
    FuzzCheck((size_t)stock.GetCount() <= size / 4 + 1, "no more threads than the bytes can hold");
    stock.MatchAll();
    stock.MatchChart("D*");
    // The range starts below zero, so it takes in negative amounts such as the -3.5 in the seed.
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
    // Besides the ordinary first item, the seed has one with no stock recorded and one with a
    // negative amount.
    stock.AddOrUpdate(CThreadStockItem("DMC", "321", "Red", kNoStockRecorded, 0.0));
    stock.AddOrUpdate(CThreadStockItem("Anchor", "403", "****", -3.5, 1.0));
    out->push_back(WrittenBytes([&](CStream* s) { stock.Write(s); }));
}

// Loads the settings and checks that each number lies in its range, since Load has to bring in
// stray values itself: nothing here corrects them before the checks.
void RunOrganiserSettings(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CThreadOrganiserSettings settings;
    settings.Load(input.stream());
    // Whatever the file says, the cards stay within the dialog's bounds.
    FuzzCheck(settings.columns >= 1 && settings.columns <= kOrganiserMaxCards, "columns within 1..10");
    FuzzCheck(settings.rows >= 1 && settings.rows <= kOrganiserMaxCards, "rows within 1..10");
    FuzzCheck(settings.entries >= 1 && settings.entries <= kOrganiserMaxEntries, "entries within 1..100");
    FuzzCheck(settings.sides >= 0 && settings.sides <= 2, "sides 0..2");
    FuzzCheck(settings.logoPosition >= 0 && settings.logoPosition <= 2, "logo position 0..2");
    for (int ratio : {settings.holesWidth, settings.verticalTextWidth, settings.symbolsWidth, settings.numbersWidth})
        FuzzCheck(ratio >= 0 && ratio <= kOrganiserMaxRatio, "ratios within 0..1000");
    // The spacing is held as text, such as "25pt" in the seed, so the check is made on the number
    // of points worked out from it.
    const int spacing = settings.GetSpacingPoints();
    FuzzCheck(spacing >= 0 && spacing <= kOrganiserMaxSpacing, "spacing within 0..1440 points");
    CThreadOrganiserSettings copy;
    copy.Assign(settings);
    // Comparing the saved bytes covers what Save writes, so a saved field that Assign left out
    // shows up once its value differs from the default.
    const FuzzBytes saved = WrittenBytes([&](CStream* s) { settings.Save(s); });
    FuzzCheck(saved == WrittenBytes([&](CStream* s) { copy.Save(s); }), "a copy saves as its original");
}

void SeedOrganiserSettings(std::vector<FuzzBytes>* out)
{
    CThreadOrganiserSettings settings;
    // The defaults are saved first, then a second seed with fields set to values inside the ranges
    // that RunOrganiserSettings checks, such as logo position 2, the top of 0..2.
    out->push_back(WrittenBytes([&](CStream* s) { settings.Save(s); }));
    settings.designFile = "C:\\Designs\\Rose.wxs";
    settings.logoFile = "C:\\Pictures\\logo.bmp";
    settings.logoPosition = 2;
    settings.columns = 3;
    settings.rows = 4;
    settings.sides = 1;
    settings.entries = 12;
    settings.spacing = "25pt";
    settings.threadCountText = "20 different threads are used in the design";
    settings.header = "Rose sampler\r\nThreads";
    settings.footer = "Cut along the dots";
    settings.verticalText = "Tavel";
    settings.repeatCards = FALSE;
    settings.markHoles = FALSE;
    out->push_back(WrittenBytes([&](CStream* s) { settings.Save(s); }));
}

} // namespace

void AddThreadUsageFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"manual_thread_lengths", RunManualThreadLengths, SeedManualThreadLengths});
    targets->push_back({"thread_stock", RunThreadStock, SeedThreadStock});
    targets->push_back({"organiser_settings", RunOrganiserSettings, SeedOrganiserSettings});
}
