// Fuzz targets of the knitting readers: the body profile library
// ("knitprof.dat") and the garment of a design file (chunk 267's list),
// which is shaped after reading as a design is.
#include "fuzz/targets/fuzz_support.h"

#include "knitting/knit_garment.h"
#include "knitting/knit_profile_library.h"
#include "foundation/streams.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel.h"
#include "knitting/panels/garment_panel_set.h"

namespace {

void RunKnitProfiles(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CKnitProfileLibrary library;
    library.Read(input.stream());
    // An entry takes at least its end marker and its name's length.
    FuzzCheck((size_t)library.GetCount() * 6 <= size, "a library holds no more entries than its bytes back");
}

void SeedKnitProfiles(std::vector<FuzzBytes>* out)
{
    CKnitProfileLibrary library;
    CKnitProfile child;
    child.SetWearer(CKnitProfile::kChild);
    child.SetMeasureInches(0, 26.0);
    child.SetName("Age 6");
    library.Add("Age 6", child);
    library.Add("Woman 34", CKnitProfile());
    out->push_back(WrittenBytes([&](CStream* s) { library.Write(s); }));
}

void RunGarment(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CKnitGarment garment;
    garment.Create(nullptr);
    garment.Read(input.stream());
    garment.CalculateShapes();
    // The written pattern and every piece's chart mask, from the pieces'
    // stored tension.
    CStream* pattern = OpenStream(nullptr, 65, FALSE);
    garment.GetInstructionsPiece()->AssembleInstructions(pattern);
    for (int index = 0; index < kPieceCount; ++index) {
        CGarmentPiece* piece = garment.GetPiece(index);
        piece->WriteInstructions(pattern, 0);
        piece->WriteInstructions(pattern, 1);
        FuzzCheck(piece->CountStitches() >= 0, "a piece counts no fewer than no stitches");
    }
    CloseStream(pattern);
}

void SeedGarment(std::vector<FuzzBytes>* out)
{
    CKnitGarment garment;
    garment.Create(nullptr);
    out->push_back(WrittenBytes([&](CStream* s) { garment.Write(s); }));
    CKnitStyle& style = *garment.GetStyle();
    style.SetGarmentType(kCardigan);
    style.SetNecklineByName("V-neck");
    style.SetBodyShapeByName("Fitted");
    style.SetBodyLength(kCoat);
    style.SetHipPocketsByName("Two pockets");
    style.SetBreastPocketsByName("Left pocket");
    style.SetSaddleShoulder(1);
    garment.GetPiece(kPieceSleeve)->GetKnitDefaults()->SetStitchesPerInch1(6.5);
    out->push_back(WrittenBytes([&](CStream* s) { garment.Write(s); }));
    style.SetGarmentType(kJumper);
    style.SetSleeveStyleByName("Dolman");
    style.SetSleeveShapeByName("Batwing");
    out->push_back(WrittenBytes([&](CStream* s) { garment.Write(s); }));
}

} // namespace

void AddKnittingFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"knit_profiles", RunKnitProfiles, SeedKnitProfiles});
    targets->push_back({"garment", RunGarment, SeedGarment});
}
