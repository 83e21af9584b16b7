// Fuzz targets of the motifs, patterns and fills readers: the fill areas
// of a design file, fill styles, pattern libraries, motif library
// headers with their blobs, border files, motif files of every form,
// pattern-line libraries, shapes files and the pattern and motif pads' states.
#include "fuzz/targets/fuzz_support.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "fuzz/targets/support_files.h"
#include "lines/line_segment.h"
#include "motifs/border_generator.h"
#include "motifs/fill_area.h"
#include "motifs/fill_area_list.h"
#include "motifs/fill_dialog_support.h"
#include "motifs/fill_style.h"
#include "motifs/motif_files.h"
#include "motifs/motif_library.h"
#include "motifs/motif_bar.h"
#include "motifs/pattern_bar.h"
#include "motifs/pattern_library.h"
#include "motifs/pattern_line.h"
#include "motifs/shape_library.h"
#include "platform/base/modal_hook.h"
#include "platform/framework/application_runtime.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"

#include <memory>

namespace {

// A small pattern design: a cell, a half cell and a line.
CDesign* SamplePattern()
{
    auto* design = new CDesign;
    design->AllocateGrid(4, 3);
    design->SetCellAt(0, 0, CCell(1));
    design->SetCellAt(2, 1, CCell(2, 0, 0, 2));
    design->AddLine(CLineSegment(CShortPoint(0, 2), CShortPoint(8, 2), 1, TRUE));
    return design;
}

CFillStyle SampleStyle()
{
    CFillStyle style;
    std::unique_ptr<CDesign> pattern(SamplePattern());
    style.SetPattern(pattern.get());
    style.SetGroup("Common");
    style.SetName("Bricks");
    style.GetSettings().usePattern = 1;
    style.GetSettings().style = REPEAT_ZIGZAG_DOWN;
    style.GetSettings().zigZagDown = 2;
    return style;
}

void RunFillAreas(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CFillAreaList list;
    list.Load(input.stream());
    for (int i = 0; i < list.GetCount(); i++) {
        CFillArea* area = list.GetAt(i);
        // Every bit a read area holds is backed by the bytes read.
        FuzzCheck((size_t)area->GetWidth() * (size_t)area->GetHeight() / 8 <= 128 * size + 8,
                  "a fill area's bitmap is backed by what was read");
        list.FindTopmostId(area->GetOffsetX(), area->GetOffsetY());
    }
}

void SeedFillAreas(std::vector<FuzzBytes>* out)
{
    CFillAreaList list;
    CFillArea area(40, 30);
    area.AddRectangle(CShortPoint(2, 2), CShortPoint(9, 7));
    area.ScanOutline();
    list.SetNextId(3);
    list.AddCopy(area, SampleStyle());
    out->push_back(WrittenBytes([&](CStream* s) { list.Save(s); }));
}

void RunPatternLibrary(const uint8_t* data, size_t size)
{
    EnsurePlatformStarted();
    ScopedModalHook answer(AnswerEveryModal());
    FuzzInput input(data, size);
    CPatternLibrary library;
    library.Load(input.stream());
    for (int i = 0; i < library.GetCount(); i++)
        library.Find(library.GetGroup(i), library.GetName(i));
    // The first patterns as the pattern bar draws their samples (each
    // repeated with the settings it was read with), and as a fill lays it
    // over a small design.
    CTavelDoc document;
    document.AllocateGrid(24, 20);
    CActiveDocumentScope active(&document);
    FuzzCanvas canvas(64, 56);
    for (int i = 0; i < library.GetCount() && i < 4; i++) {
        CPattern* pattern = library.GetAt(i);
        DrawPatternSample(canvas.dc(), RECT{0, 0, 64, 56}, pattern, RGB(192, 192, 192));
        CFillStyle style;
        style.SetPattern(pattern);
        style.GetSettings() = pattern->settings;
        style.GetSettings().usePattern = 1;
        CFillArea area(24, 20);
        area.AddRectangle(CShortPoint(1, 1), CShortPoint(22, 18));
        area.ScanOutline();
        CDesign target;
        target.AllocateGrid(24, 20);
        style.ApplyTo(&target, &area, FALSE);
    }
}

void SeedPatternLibrary(std::vector<FuzzBytes>* out)
{
    CPatternLibrary library;
    std::unique_ptr<CDesign> design(SamplePattern());
    CRepeatSettings settings;
    settings.style = REPEAT_OFFSET_ACROSS;
    CPattern common(settings, *design, "Common", "Bricks");
    CPattern knitting(settings, *design, "Knitting", "Moss");
    library.AddCopy(common);
    library.AddCopy(knitting);
    out->push_back(WrittenBytes([&](CStream* s) { library.Save(s); }));
}

// The header and the blobs in one file: offsets may point anywhere in it.
void RunMotifLibrary(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzFile(data, size);
    CMotifLibrary library(CString(path.c_str()), CString(path.c_str()), MOTIF_LIBRARY_MOTIFS);
    library.ReadHeader();
    COLORREF colours[256];
    for (int i = 0; i < library.GetCount() && i < 64; i++)
        library.GetAt(i)->GetThumbnail(colours);
    if (library.GetCount() > 0)
        library.DeleteEntries({0, library.GetCount() - 1}, FALSE);
}

void SeedMotifLibrary(std::vector<FuzzBytes>* out)
{
    CMotifLibrary library(CString(), CString(), MOTIF_LIBRARY_MOTIFS);
    std::unique_ptr<CDesign> design(SamplePattern());
    FuzzBytes blob = WrittenBytes([&](CStream* s) { CMotifLibrary::CompressDesign(design.get(), s); });
    for (const char* title : {"Heart", "Rose 2"}) {
        CMotifLibraryEntry* entry = library.AddNewEntry();
        entry->SetLibrary("Shapes");
        entry->SetTitle(title);
    }
    // Offsets are fixed-width: the header's length does not depend on them.
    const size_t headerLength = WrittenBytes([&](CStream* s) { library.WriteHeaderTo(s); }).size();
    for (int i = 0; i < 2; i++) {
        library.GetAt(i)->SetOffset((int)(headerLength + i * blob.size()));
        library.GetAt(i)->SetLength((int)blob.size());
    }
    FuzzBytes seed = WrittenBytes([&](CStream* s) { library.WriteHeaderTo(s); });
    seed.insert(seed.end(), blob.begin(), blob.end());
    seed.insert(seed.end(), blob.begin(), blob.end());
    out->push_back(seed);
}

void RunBorder(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CBorderGenerator border;
    border.Load(input.stream());
    int width = 0, height = 0;
    // Assembling stays within what the pieces read could make.
    if (border.ComputeSize(width, height) && (long long)width * height <= 100000 && width <= 2000 && height <= 2000)
        border.Build();
}

void SeedBorder(std::vector<FuzzBytes>* out)
{
    std::unique_ptr<CDesign> piece(SamplePattern());
    for (int style : {BORDER_STRAIGHT, BORDER_CORNERS, BORDER_QUARTERS}) {
        CBorderGenerator border;
        border.SetStyle(style);
        border.SetRepeatsAcross(3);
        border.SetRepeatsDown(2);
        border.SetStraightPiece(piece.get());
        border.SetCornerPiece(piece.get());
        border.SetCirclePiece(piece.get());
        border.SetHideMask(64);
        out->push_back(WrittenBytes([&](CStream* s) { border.Save(s); }));
    }
}

void RunMotifFile(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    std::unique_ptr<CDesign> motif(ReadMotifStream(input.stream()));
    // As the file browser shows it (3 bytes a pixel; smaller than its 320
    // pixels square, which costs the same per pixel).
    if (motif) {
        std::vector<BYTE> thumbnail(3 * 48 * 48);
        motif->RenderThumbnail(thumbnail.data(), 48, 48, 192, FALSE);
    }
    // An old form's cells are backed by its bytes: at least two a cell.
    if (size >= 2 && !(data[0] == 5 && data[1] == 0))
        FuzzCheck((size_t)motif->GetWidth() * (size_t)motif->GetHeight() <= size / 2 + 1,
                  "an old motif holds no more cells than its bytes");
}

void SeedMotifFile(std::vector<FuzzBytes>* out)
{
    std::unique_ptr<CDesign> design(SamplePattern());
    out->push_back(WrittenBytes([&](CStream* s) { WriteMotifStream(s, design.get()); }));
    // The older forms are only read; their layouts by hand: version 2
    // (nibbles, 32-byte block), 3 (bytes, lines straight after) and 4.
    const FuzzBytes v2 = {2, 0, 2, 0, 1, 0, 0, 0, 0x11, 0x11};
    FuzzBytes v2File = v2;
    v2File.resize(v2File.size() + 32, 0);
    for (int v : {1, 0, 1, 0, 0, 0, 0, 0, 4, 0, 2, 0})
        v2File.push_back((uint8_t)v);
    out->push_back(v2File);
    out->push_back({3, 0, 1, 0, 1, 0, 5, 0, 0, 0, 1, 0, 2, 0x40, 0, 0, 0, 0, 4, 0, 2, 0});
    out->push_back({4, 0, 2, 0, 1, 0, 5, 0, 0, 0, 0, 3, 3, 0});
}

void RunPatternLines(const uint8_t* data, size_t size)
{
    EnsurePlatformStarted();
    FuzzInput input(data, size);
    CPatternLineLibrary library;
    library.Read(input.stream());
    for (int i = 0; i < library.GetCount(); i++) {
        const CPatternLineParams& params = library.GetAt(i)->GetParams();
        PatternLineRun run;
        // Whatever the file says, a run has no more repeats than cells, and
        // a counted one no more than the widest chart could show.
        if (ComputePatternLineRun(params, library.GetAt(i)->GetWidth(), 1000, 500, &run))
            FuzzCheck((long long)run.last - run.first <= (params.repeatCount > 0 ? CHART_MAX_SIDE : 1002),
                      "a run has no more repeats than cells");
    }
    // The first lines as the Pattern Line dialog draws their previews, and
    // the rectangle the tool shows around a click.
    CTavelDoc document;
    document.AllocateGrid(24, 20);
    CActiveDocumentScope active(&document);
    FuzzCanvas canvas(64, 56);
    for (int i = 0; i < library.GetCount() && i < 4; i++) {
        CPatternLineStyle style;
        style.SetPattern(library.GetAt(i));
        style.params = library.GetAt(i)->GetParams();
        style.DrawPreview(CDC::FromHandle(canvas.dc()), RECT{0, 0, 64, 56});
        CShortPoint topLeft, bottomRight;
        style.GetFeedbackRect(5, 5, &topLeft, &bottomRight);
    }
}

void SeedPatternLines(std::vector<FuzzBytes>* out)
{
    CPatternLineLibrary library;
    std::unique_ptr<CDesign> design(SamplePattern());
    CPatternLineParams params;
    params.usePattern = 1;
    params.spacing = 2;
    params.repeatCount = 5;
    CPatternLine entry(params, *design, "Edges", "Waves");
    library.AddCopy(entry);
    out->push_back(WrittenBytes([&](CStream* s) { library.Write(s); }));
}

void RunShapes(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CShapeLibrary library;
    library.LoadFrom(input.stream());
    FuzzBytes saved = WrittenBytes([&](CStream* s) { library.SaveTo(s); });
    // Every segment written was read: 32 bytes each, names as read.
    FuzzCheck(saved.size() <= 2 * size + 4 + 20 * 10, "a shapes file saves no more than it holds");
}

void SeedShapes(std::vector<FuzzBytes>* out)
{
    CShapeLibrary library;
    CShapeOutline star(5), square(1);
    library.AddOrReplaceShape("Flowers", "Star", star, 1, 1, 1);
    library.AddOrReplaceShape("Boxes", "Square", square, 1, 0, 1);
    out->push_back(WrittenBytes([&](CStream* s) { library.SaveTo(s); }));
}

void RunPatternPad(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CPatternBar bar;
    bar.Load(input.stream());
    FuzzCheck(bar.GetCount() <= bar.GetMaximum(), "the pattern pad holds no more than its maximum");
}

void SeedPatternPad(std::vector<FuzzBytes>* out)
{
    CPatternBar bar;
    bar.AddFillStyle(SampleStyle());
    CFillStyle solid;
    solid.SetGroup("Plain");
    solid.SetName("Solid");
    bar.AddFillStyle(solid);
    out->push_back(WrittenBytes([&](CStream* s) { bar.Save(s); }));
}

void RunMotifPad(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    CMotifBar bar;
    bar.Load(input.stream());
    FuzzCheck(bar.GetCount() <= bar.GetMaximum(), "the motif pad holds no more than its maximum");
}

void SeedMotifPad(std::vector<FuzzBytes>* out)
{
    CMotifBar bar;
    std::unique_ptr<CDesign> design(SamplePattern());
    bar.AddMotif(design.get(), "Flowers", "Roses", "Rose");
    bar.AddMotifWithTip(design.get(), "Plain");
    out->push_back(WrittenBytes([&](CStream* s) { bar.Save(s); }));
    // The older form: designs without tips.
    out->push_back(WrittenBytes([&](CStream* s) {
        {
            CChunkWriter chunk(s, MOTIF_PAD_OLD_STATE_TAG);
            WriteInt(s, 1);
            design->Save(s, FALSE);
        }
        WriteEndOfChunks(s);
    }));
}

} // namespace

void AddMotifFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"fill_areas", RunFillAreas, SeedFillAreas});
    targets->push_back({"pattern_library", RunPatternLibrary, SeedPatternLibrary});
    targets->push_back({"motif_library", RunMotifLibrary, SeedMotifLibrary});
    targets->push_back({"border", RunBorder, SeedBorder});
    targets->push_back({"motif_file", RunMotifFile, SeedMotifFile});
    targets->push_back({"pattern_lines", RunPatternLines, SeedPatternLines});
    targets->push_back({"shapes", RunShapes, SeedShapes});
    targets->push_back({"pattern_pad", RunPatternPad, SeedPatternPad});
    targets->push_back({"motif_pad", RunMotifPad, SeedMotifPad});
}
