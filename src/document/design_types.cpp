// The design type table and the type set-up of a document.
#include "document/design_types.h"

#include "document/active_document.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "printing/layout/page_layout.h"
#include "palette/palette_files.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "shell/post_frame_command.h"
#include "platform/base/files.h"
#include "shell/product.h"
#include "shell/program_files.h"
#include "view/tavel_view.h"

namespace {

constexpr int kFullStitchToolCommand = 4389;
constexpr int kKnitStitch = 4219;
constexpr int kSingleBackstitch = 4390;
constexpr int kCrochetStitch = 4233;
constexpr int kAnywhereLine = 4424;
constexpr int kLacePin = 4284;
constexpr int kVerticalLongStitch = 4511;
constexpr int kBeads = 4230;

constexpr DesignTypeRow kRows[] = {
    {1, "Cross", "Cross Stitch", "Cross", "Cross.dpl", kFullStitchToolCommand},
    {2, "Knit", "Knitting", "Knit", "Knit.dpl", kKnitStitch},
    {4, "Blackwork", "Blackwork", "Blackwork", "Blackwrk.dpl", kSingleBackstitch},
    {16, "Needlepoint", "Needlepoint", "Needlepoint", "Needlep.dpl", kSingleBackstitch},
    {64, "Crochet", "Crochet", "Crochet", "Crochet.dpl", kCrochetStitch},
    {128, "Hardanger", "Hardanger", "Hardanger", "Hardangr.dpl", kSingleBackstitch},
    {256, "PunchedCard", "Punched Card", "PunchedCard", "PCard.dpl", kSingleBackstitch},
    {512, "Template", "Template", "Template", "Template.dpl", kAnywhereLine},
    {1024, "Template", "Template", "Template", "Template.dpl", kAnywhereLine},
    {2048, "Torchon Lace", "Torchon lace", "Lace", "Lace.dpl", kLacePin},
    {4096, "XS Font", "Cross Stitch Font", "XSFont", "Cross.dpl", kFullStitchToolCommand},
    {8192, "Lace", "Lace", "Lace", "Lace.dpl", kLacePin},
    {0x4000, "Page Layout", "Page Layout", "PageLayout", "Cross.dpl", kFullStitchToolCommand},
    {0x8000, "Thread Organiser", "Thread Organiser", "ThreadOrganiser", "Cross.dpl", kFullStitchToolCommand},
    {0x10000, "Template", "Template", "Template", "Template.dpl", kAnywhereLine},
    {0x20000, "Rug", "Rug", "Rug", "Rug.dpl", kFullStitchToolCommand},
    {0x40000, "Long Stitch", "Long Stitch", "LongStitch", "LongStch.dpl", kVerticalLongStitch},
    {0x80000, "Template", "Template", "Template", "Template.dpl", kAnywhereLine},
    {0x200000, "Bead", "Bead", "Bead", "Bead.dpl", kBeads},
    {0x400000, "Browser", "Browser", "Browser", "Template.dpl", 0},
    {0x800000, "Knitting Outline", "Garment", "KnittingOutline", "Knit.dpl", kKnitStitch},
};

const DesignTypeRow& RowOrCross(int type)
{
    const DesignTypeRow* row = FindDesignTypeRow(type);
    return row ? *row : kRows[0];
}

} // namespace

const DesignTypeRow* FindDesignTypeRow(int type)
{
    for (const DesignTypeRow& row : kRows) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

CString* GetDesignTypeKey(CString* out, int type)
{
    if (type == -1) {
        CTavelDoc* document = GetActiveDocument();
        type = document ? document->GetDesignType() : 1;
    }
    *out = RowOrCross(type).settingsKey;
    return out;
}

CString* GetDefaultPaletteFile(CString* out, int type)
{
    return GetProgramFilePath(out, RowOrCross(type).paletteFile);
}

int GetActiveKnotSize()
{
    CTavelDoc* document = GetActiveDocument();
    if (document && document->IsLace())
        return GetGimpSize() / 2;
    return GetFrenchKnotSize();
}

void GetDefaultFabricCounts(int type, double* across, double* down)
{
    switch (type) {
    case 0x20000: *across = *down = 3.33; break;
    case 2:
    case 0x800000: *across = 7.5; *down = 10.0; break;
    case 64:
    case 2048:
    case 8192: *across = *down = 10.0; break;
    default: *across = *down = 14.0; break;
    }
}

// ---------------------------------------------------------------------------
// The document's type set-up

void CTavelDoc::SetTypeNames()
{
    const DesignTypeRow* row = FindDesignTypeRow(m_designType);
    if (!row) {
        m_designType = 1;
        row = FindDesignTypeRow(1);
    }
    m_typeKey = row->typeKey;
    m_typeDisplayName = row->displayName;
    // The print options number knitting, crochet and garment charts by
    // their own rules: they learn the kind with the type's words.
    GetPrintOptions().SetKnittingMode(m_designType == 2 || m_designType == 64 || m_designType == 0x800000);
    // The lace product names lace designs by no word of their own.
    if (m_designType == 8192 && GetProductIdentity() == kProductLace)
        m_typeDisplayName.Empty();
}

void CTavelDoc::LoadFabricCounts()
{
    CPrintOptions& options = GetPrintOptions();
    for (int i = 0; i < PRINT_OPTIONS_FABRIC_COUNTS; i++) {
        double across = -1.0, down = -1.0;
        GetFabricCounts(m_typeKey, i, &across, &down);
        options.SetFabricCountAcrossAt(i, across);
        options.SetFabricCountDownAt(i, down);
    }
    double across = 14.0, down = 14.0;
    GetDefaultFabricCounts(m_designType, &across, &down);
    if (!(options.GetFabricCountAcrossAt(0) > 0.01))
        options.SetFabricCountAcrossAt(0, across);
    if (!(options.GetFabricCountDownAt(0) > 0.01))
        options.SetFabricCountDownAt(0, down);
    if (IsLace()) {
        options.SetFabricCountAcrossAt(0, 10.0);
        options.SetFabricCountDownAt(0, 10.0);
    }
    // A bead design counts beads: its reference bead (palette colour 1)
    // gives the bead geometry and the first fabric counts.
    if (m_designType == 0x200000) {
        CActiveDocumentScope scope(this);
        CBeadSettings::SetFabricCountFromBeads();
    }
}

void CTavelDoc::SaveFabricCounts()
{
    CPrintOptions& options = GetPrintOptions();
    for (int i = 0; i < PRINT_OPTIONS_FABRIC_COUNTS; i++)
        SetFabricCounts(m_typeKey, i, options.GetFabricCountAcrossAt(i), options.GetFabricCountDownAt(i));
}

void CTavelDoc::SelectDefaultTool()
{
    // A design read into a hidden working document (a preview, a design
    // inserted as the motif) leaves the user's tool as it is.
    if (GetOpeningHidden())
        return;
    const DesignTypeRow* row = FindDesignTypeRow(m_designType);
    if (row && row->defaultToolCommand)
        PostFrameCommand(row->defaultToolCommand);
}

CString* CTavelDoc::GetDefaultPaletteFile(CString* out)
{
    return ::GetDefaultPaletteFile(out, m_designType);
}

void CTavelDoc::SetDesignType(int type, BOOL resetPalette)
{
    TakeTypeDefaults(type, resetPalette);
    // A document that becomes a layout gets its first page.
    if (IsPageLayoutType() && GetPageLayout().GetPageCount() == 0)
        GetPageLayout().AddPage();
    SelectDefaultTool();
    // The caption follows the new type; a document without a title yet
    // (one read without a window) takes no untitled number here.
    if (!m_title.IsEmpty())
        UpdateTitle(FALSE);
    SetChanged(TRUE);
    RequestViewRedraw();
}

void CTavelDoc::TakeTypeDefaults(int type, BOOL resetPalette)
{
    m_designType = type;
    CStitchLibrary::RemoveAll();
    SetUpStitchLibrary();
    m_aspectChoice = 1;
    SetTypeNames();
    if (resetPalette) {
        // The palette loads into the active design: this document is made
        // active for it, whichever document the user is looking at. It
        // comes before the fabric counts, which a bead design takes from
        // its first colour.
        CActiveDocumentScope scope(this);
        LoadDefaultPalette();
    }
    LoadFabricCounts();
}

BOOL CTavelDoc::IsPageLayoutType() const { return m_designType == 0x4000 || m_designType == 0x8000; }

BOOL CTavelDoc::UsesStitchOffset(BOOL fromSettings) const
{
    if (m_designType == 0x40000)
        return TRUE;
    if (m_designType != 16 && m_designType != 128)
        return FALSE;
    return fromSettings ? (GetStitchOffset(m_designType) ? TRUE : FALSE) : TRUE;
}

BOOL CTavelDoc::AllowsStitchStyleChoice() const
{
    switch (m_designType) {
    case 2: case 64: case 512: case 1024: case 0x10000: case 0x80000: case 256: case 2048: case 8192:
    case 0x20000: case 0x200000: case 0x800000:
        return FALSE;
    default:
        return TRUE;
    }
}

BOOL CTavelDoc::CanHaveBeads() const
{
    switch (m_designType) {
    case 1: case 16: case 128: case 256: case 4: case 4096: case 0x200000: return TRUE;
    default: return FALSE;
    }
}

BOOL CTavelDoc::HasFabricCharts() const
{
    // Torchon lace, crochet, knitting and garments have no fabric.
    if (m_designType == 2048 || m_designType == 64 || m_designType == 2 || m_designType == 0x800000)
        return FALSE;
    for (const char* name : {"FFLAIR.LST", "FSTONE.LST"}) {
        CString path;
        GetProgramFilePath(&path, name);
        if (crt_access(path, 0) != 0)
            return FALSE;
    }
    return TRUE;
}

BOOL CTavelDoc::IsDisplayTypeAllowed(int displayType, BOOL flag) const
{
    switch (displayType) {
    case 0: return m_designType != 64;
    case 3: return m_designType == 1 || m_designType == 16;
    case 4: case 5: case 6: return m_designType != 0x40000;
    case 7: return FALSE;
    case 8: return m_designType == 0x40000 && flag;
    default: return TRUE;
    }
}
