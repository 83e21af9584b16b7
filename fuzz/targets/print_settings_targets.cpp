// Fuzz targets of the print settings: a print settings file (".pst", the
// whole chunk list of the options, charts, fonts and machine options) and
// the printer setup chunk of a design file. What was read saves again
// within a bound of what was read.
#include "fuzz/targets/fuzz_support.h"

#include "printsettings/print_settings.h"
#include "printsettings/printer_setup.h"

namespace {

void RunPrintSettings(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CPrintSettings settings;
    settings.Load(input.stream());
    const FuzzBytes saved = WrittenBytes([&](CStream* s) { settings.Save(s); });
    // The fixed fields cost a few hundred bytes; the texts and names come
    // from the input.
    FuzzCheck(saved.size() <= 4096 + 2 * size, "print settings save no more than they read");
}

void SeedPrintSettings(std::vector<FuzzBytes>* out)
{
    CPrintSettings settings;
    out->push_back(WrittenBytes([&](CStream* s) { settings.Save(s); }));
    settings.SetKeyLayout("<cross stitch key>");
    settings.SetPrintAreaRect({2, 3, 40, 50});
    settings.SetPrintoutSize(12.0);
    settings.Add("DMC");
    settings.GetChartOrder().SetAt(1, "Anchor");
    settings.GetMachinePrintOptions().SetShowTrueColours(TRUE);
    settings.GetTitleFont()->SetFaceName("Courier New");
    out->push_back(WrittenBytes([&](CStream* s) { settings.Save(s); }));
}

void RunPrinterSetup(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CPrinterSetup setup;
    setup.Load(input.stream());
    const FuzzBytes saved = WrittenBytes([&](CStream* s) { setup.Save(s); });
    FuzzCheck(saved.size() == 32, "a printer setup saves its one chunk");
}

void SeedPrinterSetup(std::vector<FuzzBytes>* out)
{
    CPrinterSetup setup;
    setup.orientation = 2;
    setup.paperWidth = 2100;
    out->push_back(WrittenBytes([&](CStream* s) { setup.Save(s); }));
}

} // namespace

void AddPrintSettingsFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"print_settings", RunPrintSettings, SeedPrintSettings});
    targets->push_back({"printer_setup", RunPrinterSetup, SeedPrinterSetup});
}
