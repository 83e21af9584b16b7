// Fuzz targets of the print settings: a print settings file (".pst", the
// whole chunk list of the options, charts, fonts and machine options) and
// the printer setup chunk of a design file. What was read saves again
// within a bound of what was read.
#include "fuzz/targets/fuzz_support.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "printing/key_builder.h"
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

// More items than a key's reading budget can make: a key that gets there
// does not end.
constexpr size_t kMaxKeyItems = 40000000;

// The key layout template a print settings file carries, read by the key
// builder over a small design whose notes, designer and copyright hold the
// same text (they come from files too).
void RunKeyLayout(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CPrintSettings settings;
    settings.Load(input.stream());
    const CString layout = settings.GetStoredKeyLayout();
    // One document for the process (making one reads the settings of every
    // part it holds); everything the key reads from it is set again here.
    static CTavelDoc* const keyDocument = new CTavelDoc();
    CTavelDoc& document = *keyDocument;
    SetActiveDocument(&document);
    document.GetPrintOptions().SetKeyLayout(layout);
    document.GetPrintOptions().SetKeyColumns(settings.GetKeyColumns() >= 1 && settings.GetKeyColumns() <= 10
                                                 ? settings.GetKeyColumns()
                                                 : 1);
    SetActiveDesignSize(8, 8);
    document.SetCellAt(1, 1, CCell(1));
    document.GetNotes() = layout;
    document.GetDesigner() = layout;
    document.GetCopyright() = layout;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    size_t items = 0;
    {
        CKeyBuilder builder;
        builder.Build(&dc, layout, TRUE, 7, CString(), FALSE);
        builder.SetLineTop(0);
        while (builder.NextItem() && items <= kMaxKeyItems)
            items++;
    }
    SetActiveDocument(nullptr);
    FuzzCheck(items <= kMaxKeyItems, "a key template reads to its end");
}

void SeedKeyLayout(std::vector<FuzzBytes>* out)
{
    CPrintSettings settings;
    for (const char* layout :
         {"\r\n<title>\r\n<chart titles>\r\n<cross stitch title:Cross Stitch in:>\r\n<cross stitch key>\r\n\r\n"
          "<stitch count:Stitch Count >\r\n<fabric counts:Design Area >\r\n<notes:Note: >\r\n"
          "<design by:Design By: >\r\n<copyright:Copyright<c>By: >\r\n",
          "<t><-20><Hello:World><needlepoint key><cross stitch key line 1><needlepoint colour 0><notes"}) {
        settings.SetKeyLayout(layout);
        out->push_back(WrittenBytes([&](CStream* s) { settings.Save(s); }));
    }
}

} // namespace

void AddPrintSettingsFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"print_settings", RunPrintSettings, SeedPrintSettings});
    targets->push_back({"printer_setup", RunPrinterSetup, SeedPrinterSetup});
    targets->push_back({"key_layout", RunKeyLayout, SeedKeyLayout});
}
