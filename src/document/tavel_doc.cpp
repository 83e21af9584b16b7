// The document's life: construction with its common set-up, destruction,
// and the framework's New, Open, Save and Close.
#include "document/tavel_doc.h"

#include "document/design_template.h"
#include "printing/layout/page_layout.h"
#include "knitting/panels/garment_outline_panel.h"

#include "document/active_document.h"
#include "document/design_file.h"
#include "shell/saved_file_kinds.h"
#include "document/partly_read_design.h"
#include "foundation/message_boxes.h"
#include "foundation/referenced_files.h"
#include "foundation/streams.h"
#include "foundation/view_settings.h"
#include "image/backdrop_picture.h"
#include "image/image_converter.h"
#include "palette/palette_access.h"
#include "palette/palette_operations.h"
#include "printing/print_page_state.h"
#include "printsettings/print_accessors.h"
#include "shell/main_frame.h"
#include "shell/new_design_defaults.h"
#include "view/tavel_view.h"
#include "text/stitch_font.h"
#include "threadusage/colour_key_table.h"
#include "threadusage/thread_organiser_settings.h"

#include <cctype>
#include <optional>

IMPLEMENT_DYNCREATE(CTavelDoc, CDocument)

namespace {

constexpr int kModeCreateBinary = 0x11;

// The first document of a run takes its title while it is constructed.
bool g_firstDocument = true;

} // namespace

CTavelDoc::CTavelDoc() : m_designType(GetDefaultDesignType())
{
    CommonSetUp(FALSE);
}

CTavelDoc::CTavelDoc(int designType, BOOL noSetup) : m_designType(designType)
{
    CommonSetUp(noSetup);
}

CStitchFont& CTavelDoc::GetStitchFont()
{
    if (!m_stitchFont)
        m_stitchFont = std::make_unique<CDocumentStitchFont>(this);
    return *m_stitchFont;
}

CThreadOrganiserSettings& CTavelDoc::GetOrganiserSettings()
{
    if (!m_organiserSettings)
        m_organiserSettings = std::make_unique<CThreadOrganiserSettings>();
    return *m_organiserSettings;
}

CTavelDoc::~CTavelDoc()
{
    if (m_garmentOwner)
        m_garmentOwner->ForgetPieceChart(this);
    if (GetActiveDocument() == this)
        SetActiveDocument(nullptr, TRUE);
    // A cached key table names this document; another document may come
    // to live at the same address.
    FreeColourKeyTableCache();
    ForgetMachineWorksheetPrint(this);
}

void CTavelDoc::CommonSetUp(BOOL noSetup)
{
    // The garment is made when the design first reaches it, with its
    // shapes worked out then: a design that is no garment never builds it.
    CreateOnFirstUse(this);
    m_pageLayout = std::make_unique<CPageLayout>(this);
    AllocateGrid(GetNewDesignWidth(), GetNewDesignHeight());
    if (!GetActiveDocument())
        SetActiveDocument(this, TRUE);
    {
        CActiveDocumentScope scope(this);
        // Every design starts with the standard printout (grid, numbers,
        // crosses), whether it is new or about to be read from a file.
        ResetPrintOptions();
        // The user's default print settings, when there are any; the
        // fabric counts of the design type follow.
        if (!noSetup)
            m_printSettings.LoadDefaultQuiet();
        SetTypeNames();
        LoadFabricCounts();
        if (!noSetup) {
            SetUpStitchLibrary();
            SelectDefaultTool();
        }
    }
    // A layout document starts with one page.
    if (IsPageLayoutType())
        m_pageLayout->AddPage();
    if (g_firstDocument) {
        UpdateTitle(FALSE);
        g_firstDocument = false;
    }
    m_changed = false;
    m_changedSinceUndoStep = false;
}

BOOL CTavelDoc::RunIdleStep()
{
    // The store's passes go first: they bring what the user sees up to
    // date, and each of them restarts with every change anyway.
    if (CStitchStore::RunIdleStep())
        return TRUE;
    return PrepareFirstStep();
}

BOOL CTavelDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    UpdateTitle(FALSE);
    return TRUE;
}

BOOL CTavelDoc::OnOpenDocument(LPCSTR path)
{
    BOOL tooLarge = FALSE;
    CStream* stream = OpenDesignFileStream(path, &tooLarge);
    if (tooLarge)
        return FALSE;
    BOOL read = FALSE;
    if (stream) {
        CActiveDocumentScope scope(this);
        // The file is read over a new cross-stitch design, so that what it
        // does not hold (its palette, its fabric and grid colours) has the
        // value a new design starts with rather than none. Taking them is
        // no change of the design.
        const bool changedSinceUndoStep = m_changedSinceUndoStep;
        TakeTypeDefaults(1, TRUE);
        m_changedSinceUndoStep = changedSinceUndoStep;
        // Opened by the user, as File Open's own reading flag (2) says:
        // a torchon design offers its conversion to bobbin lace.
        read = ReadDesignFileImage(this, stream, 2);
        CloseStream(stream);
        // The file keeps the lattice but not the reference bead: a bead
        // design takes it, and its counts, from the palette it brought.
        if (m_designType == 0x200000)
            CBeadSettings::SetFabricCountFromBeads();
    }
    // A file damaged after its header opens with what came before the
    // damage.
    const bool partlyRead = !read && IsPartlyReadDesign(this);
    if (!read && !partlyRead) {
        ShowErrorForFile("Could not load file %s!", path);
        return FALSE;
    }
    // The stitched extents the file gave are a hint until the recount: a
    // damaged or hostile file's extents far outside its grid would make
    // the first idle fit grow the design to them. A work area keeps the
    // whole design's extents, which lie outside its rectangle.
    if (!HasWorkArea())
        DropIfOutside(GetWidth(), GetHeight());
    m_changed = false;
    if (partlyRead)
        ReportPartlyReadDesign(this, path);
    return TRUE;
}

BOOL CTavelDoc::OnSaveDocument(LPCSTR path)
{
    return WriteDocumentFile(this, path);
}

void CTavelDoc::DeleteContents()
{
    m_workArea.reset();
    m_backdrop.reset();
    m_conversionSettings.reset();
    m_kept.Forget(DOC_TAG_BACKDROP);
}

void CTavelDoc::SetConversionSettings(CImageConverter* converter)
{
    if (converter != m_conversionSettings.get())
        m_conversionSettings.reset(converter);
}

void CTavelDoc::SetTemplate(int isTemplate)
{
    m_template = isTemplate != 0;
    if (!m_template)
        return;
    std::optional<CActiveDocumentScope> scope;
    if (GetActiveDocument() != this)
        scope.emplace(this);
    // The template's lines take the grid's line colour under a name that
    // says what they are.
    SetPaletteColourCount(1, TRUE);
    int r = 0, g = 0, b = 0;
    GetPaletteColourRgb(-3, &r, &g, &b);
    SetPaletteColourRgb(1, r, g, b);
    ClearPaletteColour(1);
    SetPaletteColourName(1, "Template lines");
}

void CTavelDoc::SetBackdrop(CBackdropPicture* backdrop)
{
    if (backdrop == m_backdrop.get()) {
        // Removing a kept record this program could not read is a change.
        if (!backdrop && m_kept.Has(DOC_TAG_BACKDROP)) {
            m_kept.Forget(DOC_TAG_BACKDROP);
            SetChanged(TRUE);
        }
        return;
    }
    SetChanged(TRUE);
    m_backdrop.reset(backdrop);
    // A record this program could not read gives way to the picture set.
    m_kept.Forget(DOC_TAG_BACKDROP);
}

BOOL CTavelDoc::SaveModified()
{
    if (!IsChanged())
        return TRUE;
    CActiveDocumentScope scope(this);
    return QuerySaveActiveDocument();
}

void CTavelDoc::SetPathName(LPCSTR path, BOOL addToMostRecentList)
{
    // The framework would name the document by the file's bare name, and
    // the window would show it until the whole path came: the design is
    // named by its path alone.
    m_namingFromPath = true;
    CDocument::SetPathName(path, addToMostRecentList);
    m_namingFromPath = false;
    SetTitleText(path);
}

void CTavelDoc::SetTitle(LPCSTR title)
{
    if (!m_namingFromPath)
        CDocument::SetTitle(title);
}

BOOL CTavelDoc::IsActive() const
{
    return GetActiveDocument() == this;
}

BOOL CTavelDoc::ApplyLayerState()
{
    ParkHiddenLayerLines(&GetLayerState());
    // A cached key table counted the lines that were visible before; the
    // printout's layers swap in and out without a change of the design.
    FreeColourKeyTableCache();
    CMainFrame* frame = GetMainFrame();
    const BOOL preview = frame && frame->IsPrintPreview() ? TRUE : FALSE;
    if (!preview)
        UpdateAllViews(nullptr);
    return preview;
}

void CTavelDoc::ApplyFixedLayers(int mode)
{
    ParkFixedLayerLines(&GetLayerState(), mode != 0 ? TRUE : FALSE);
}

void CTavelDoc::SetFabric(const CChartEntry& fabric)
{
    m_fabric = fabric;
    if (fabric.GetFabricCount() > 0.01) {
        m_printSettings.SetFabricCountAcross(fabric.GetFabricCount());
        m_printSettings.SetFabricCountDown(fabric.GetFabricCount());
    }
    SetSpecialColourRGB(-6, fabric.GetRed(), fabric.GetGreen(), fabric.GetBlue());
}

void CTavelDoc::ScaleTemplateToFabric()
{
    if (!m_designTemplate)
        return;
    m_designTemplate->SnapApertureToGrid(GetPrintOptions().GetFabricCountAcross(TRUE),
                                         GetPrintOptions().GetFabricCountDown(TRUE));
}

int CTavelDoc::IsRectangularAspect() const
{
    return m_designType == 2 || m_designType == 64 || m_designType == 0x800000 ? m_aspectChoice : 0;
}

CString CTavelDoc::GetFullStitchNameLower() const
{
    CString lower = m_fullStitchName;
    lower.MakeLower();
    return lower;
}

int CTavelDoc::GetPieceBackgroundColour() const
{
    return m_designType == 2 && m_garmentOwner ? m_pieceBackground : 0;
}

// ---------------------------------------------------------------------------
// Saving

BOOL WriteDesignImageFile(CTavelDoc* document, const char* path)
{
    CStream* stream = OpenStream(path, kModeCreateBinary, TRUE);
    if (!stream) {
        ShowErrorForFile("Could not write file %s!", path);
        return FALSE;
    }
    document->WriteDesign(stream);
    // The file is whole only once the compressed close succeeded. A failed
    // close has said why and kept the previous file.
    return CloseStream(stream) == 0;
}

BOOL WriteDocumentFile(CTavelDoc* document, const char* path)
{
    // A layout's areas may show files it does not carry: the user says
    // whether they go into the file.
    document->GetPageLayout().AskToStoreShownFiles();
    // Until the file is whole the document keeps its path and its change
    // mark.
    if (!WriteDesignImageFile(document, path))
        return FALSE;
    CActiveDocumentScope scope(document);
    SetActiveDocumentChanged(FALSE);
    SetActiveDocumentPath(path);
    // The path now names a design file of its own, written whole: Save
    // writes there from now on, whatever the design came from.
    document->SetNeedsSaveAs(FALSE);
    return TRUE;
}

BOOL WriteDesignFile(const char* path)
{
    // The extension decides: a design file, or a picture of the cells.
    CTavelDoc* document = GetActiveDocument();
    return document ? WriteSavedFile(document, path, SaveTargetOfPath(path)) : FALSE;
}

void CTavelDoc::RecalculateGarment()
{
    ResetPieces();
    CalculateShapes();
    // The written pattern follows the new shapes when next shown.
    if (CGarmentInstructionsPiece* instructions = GetInstructionsPiece())
        instructions->RequestRebuild();
}

void CTavelDoc::RecalculateGarmentAndRedraw()
{
    RecalculateGarment();
    // The panels of the pieces now in the garment are laid out again.
    POSITION position = GetFirstViewPosition();
    while (position)
        if (auto* view = dynamic_cast<CTavelView*>(GetNextView(position)))
            view->LayoutChildPanels();
    if (IsActive())
        RequestViewRedraw();
}
