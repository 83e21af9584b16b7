// Fuzz targets of the machine embroidery chunks a design file carries: the
// machine stitch collector's published sequence (7233-7235) and the
// machine output settings (1375-1377).
#include "fuzz/targets/fuzz_support.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "embroidery/machine_output_settings.h"
#include "embroidery/machine_stitch_collector.h"
#include "lines/line_segment.h"

namespace {

// The counts come back from the loaded design, so a count word that promises more records than the
// input carries fails here. An input of 100 bytes may give at most 3 jumps and 25 colour changes.
void RunMachineStitches(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CDesign design;
    design.LoadMachineStitches(input.stream());
    // Every jump takes 32 bytes and every colour change 4 of the input.
    FuzzCheck((size_t)design.GetJumpCount() * 32 <= size, "jumps are backed by their bytes");
    FuzzCheck((size_t)design.GetColourChangeCount() * 4 <= size, "colour changes are backed by their bytes");
    FuzzBytes saved = WrittenBytes([&](CStream* s) { design.SaveMachineStitches(s); });
    // The constant leaves room for what is written even for an empty input: 0 bytes read may save
    // up to 64, 100 bytes up to 264.
    FuzzCheck(saved.size() <= 2 * size + 64, "the sequence saves no more than it read");
}

void SeedMachineStitches(std::vector<FuzzBytes>* out)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(12, 8);
    document.SetCellAt(1, 1, CCell(1));
    document.SetCellAt(6, 5, CCell(1));
    document.SetCellAt(3, 6, CCell(0, 2, 0, 0));
    // The qualified call runs the chart's own AddLine, even if a derived class overrides it.
    document.CChart::AddLine(CLineSegment(CShortPoint(2, 2), CShortPoint(10, 4), 3, FALSE));
    // Generation comes after the cells and the line are in place and before the save, so that the
    // seed is made from them.
    document.GenerateAll(FALSE);
    out->push_back(WrittenBytes([&](CStream* s) { document.SaveMachineStitches(s); }));
    // A second seed from a design in which nothing was placed or generated.
    CDesign empty;
    out->push_back(WrittenBytes([&](CStream* s) { empty.SaveMachineStitches(s); }));
}

void RunMachineOutputSettings(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CMachineOutputSettings settings;
    settings.Read(input.stream());
    FuzzBytes saved = WrittenBytes([&](CStream* s) { settings.Write(s); });
    // Growth is held to a fixed 128 bytes here, not to a multiple of the input: 10 bytes read may
    // save at most 138.
    FuzzCheck(saved.size() <= size + 128, "the settings save no more than they read");
}

void SeedMachineOutputSettings(std::vector<FuzzBytes>* out)
{
    CMachineOutputSettings settings;
    settings.SetFileName("roses.pes");
    // Two different counts keep across and down distinguishable in the seed.
    settings.SetSectionsAcross(2);
    settings.SetSectionsDown(3);
    out->push_back(WrittenBytes([&](CStream* s) { settings.Write(s); }));
}

} // namespace

void AddEmbroideryFuzzTargets(std::vector<FuzzTarget>* targets)
{
    // FindFuzzTarget compares these names exactly, so a renamed target is no longer found under
    // its old name.
    targets->push_back({"machine_stitches", RunMachineStitches, SeedMachineStitches});
    targets->push_back({"machine_output_settings", RunMachineOutputSettings, SeedMachineOutputSettings});
}
