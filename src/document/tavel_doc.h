// The design document: a framework document that is at the same time the
// design data and the per-design objects of the other subsystems, each a
// base that reaches its document through GetDocument. It writes and reads
// the whole of itself as a design file (design_file.cpp), knows its design
// type (design_types.cpp), its title and change mark (document_title.cpp)
// and its work area (work_area.cpp).
#pragma once

#include "chart/design.h"
#include "chart/design_info.h"
#include "chart/design_snapshot.h"
#include "chart/layer_state.h"
#include "embroidery/machine_output_settings.h"
#include "document/design_template.h"
#include "document/kept_chunks.h"
#include "document/save_reminder.h"
#include "document/template_title.h"
#include "document/undo_manager.h"
#include "foundation/program_settings.h"
#include "knitting/knit_garment.h"
#include "motifs/fill_area_list.h"
#include "motifs/fill_style.h"
#include "platform/base/cstring.h"
#include "platform/framework/document.h"
#include "printsettings/print_options.h"
#include "printsettings/print_settings.h"
#include "printsettings/printer_setup.h"
#include "stitches/stitch_library.h"
#include "text/font_definition.h"
#include "text/font_list.h"
#include "threadusage/manual_thread_lengths.h"
#include "threads/chart_entry.h"
#include "tools/area_selection.h"
#include "tools/auto_repeat_settings.h"
#include "view/framing_settings.h"
#include "view/ruler_guides.h"

#include <memory>
#include <vector>

class CBackdropPicture;
class CImageConverter;
class CPageLayout;
class CThreadOrganiserSettings;

// Chunk tags of the design file.
constexpr int DOC_TAG_HEADER = 233;
constexpr int DOC_TAG_OLD_HEADER = 243;
constexpr int DOC_TAG_TEMPLATE = 246;
constexpr int DOC_TAG_OLD_TEMPLATE_SHORT = 232;
constexpr int DOC_TAG_OLD_TEMPLATE_INT = 245;
constexpr int DOC_TAG_BACKDROP = 231;
constexpr int DOC_TAG_DESIGN_INFO = 234;
constexpr int DOC_TAG_DESIGN = 235;
constexpr int DOC_TAG_TEMPLATE_TITLE = 236;
constexpr int DOC_TAG_PRINT_OPTIONS = 237;
constexpr int DOC_TAG_CHART_NAMES = 238;
constexpr int DOC_TAG_ANNOTATIONS = 239;
constexpr int DOC_TAG_PRINT_FONT = 240;
constexpr int DOC_TAG_STITCH_LIBRARY = 241;
constexpr int DOC_TAG_OLD_CELL_MASK = 242;
constexpr int DOC_TAG_LAYER_STATE = 244;
constexpr int DOC_TAG_FULL_STITCH = 247;
constexpr int DOC_TAG_CHART_ORDER = 248;
constexpr int DOC_TAG_STITCH_FONT = 249;
constexpr int DOC_TAG_PAGE_LAYOUT = 250;
constexpr int DOC_TAG_FONT_LIST = 251;
constexpr int DOC_TAG_ORGANISER = 252;
constexpr int DOC_TAG_OLD_LANDSCAPE = 253;
constexpr int DOC_TAG_AUTO_REPEAT = 254;
constexpr int DOC_TAG_THREAD_LENGTHS = 256;
constexpr int DOC_TAG_FABRIC = 257;
constexpr int DOC_TAG_FRAMING = 258;
constexpr int DOC_TAG_CONVERSION = 259;
constexpr int DOC_TAG_PRINT_SETTINGS = 260;
constexpr int DOC_TAG_AREA_SELECTION = 261;
constexpr int DOC_TAG_WORK_AREA = 262;
constexpr int DOC_TAG_FILL_AREAS = 263;
constexpr int DOC_TAG_MACHINE_STITCHES = 265;
constexpr int DOC_TAG_MACHINE_OUTPUT = 266;
constexpr int DOC_TAG_GARMENT = 267;
constexpr int DOC_TAG_SYMBOL_FILE = 268;
constexpr int DOC_TAG_RULER_GUIDES = 269;
constexpr int DOC_TAG_PIECE_BACKGROUND = 270;
constexpr int DOC_TAG_PRINTER_SETUP = 271;

// The version word of the design files this program writes.
constexpr short DESIGN_FILE_VERSION = 10;

class CStitchFont;

class CTavelDoc : public CDocument,
                  public CDesign,
                  public CDesignInfo,
                  public CTemplateTitle,
                  public CUndoManager,
                  public CSaveReminder,
                  public CStitchLibrary,
                  public CLayerState,
                  public CFontList,
                  public CAutoRepeatSettings,
                  public CFramingSettings,
                  public CRulerGuides,
                  public CKnitGarment {
    DECLARE_DYNCREATE(CTavelDoc)
public:
    // The framework's document: the type from the setting
    // DefaultDesign/Type, with its stitch library and default tool.
    CTavelDoc();
    // A working document of the given type; noSetup leaves out the stitch
    // library set-up and the default tool.
    CTavelDoc(int designType, BOOL noSetup);
    ~CTavelDoc() override;

    // Every part reaches its document here.
    CTavelDoc* GetDocument() override { return this; }

    // Idle work: the stitch store's passes, then the preparation of the
    // first undo step. TRUE while there is more.
    BOOL RunIdleStep();

    // Names several bases have: the design's, the framework's and the
    // design information's are meant.
    using CDesign::GetChartName;
    using CDesign::Load;
    using CDesign::Save;
    using CDesignInfo::GetDescription;
    using CDesignInfo::SetDescription;
    using CDocument::GetTitle;
    using CStitchLibrary::Add;
    using CStitchLibrary::GetCount;
    using CStitchLibrary::RemoveAll;

    // ---------------------------------------------------------------------
    // Framework overrides
    BOOL OnNewDocument() override;
    // Reads the design file; FALSE, after saying why, when it cannot be
    // opened or is not a design file this program reads.
    BOOL OnOpenDocument(LPCSTR path) override;
    // Writes the design file; FALSE, after saying why, when it could not be
    // written whole (the previous file is then kept).
    BOOL OnSaveDocument(LPCSTR path) override;
    void DeleteContents() override;
    // The program's own change mark drives the question.
    BOOL SaveModified() override;
    // The path also becomes the title.
    void SetPathName(LPCSTR path, BOOL addToMostRecentList = TRUE) override;
    // Passed by while SetPathName names the document: see there.
    void SetTitle(LPCSTR title) override;
    // The framework's modified flag stays FALSE; the change mark is the
    // program's own (IsChanged).
    BOOL IsModified() override { return FALSE; }
    void SetModifiedFlag(BOOL) override { m_bModified = FALSE; }

    // ---------------------------------------------------------------------
    // The design file (design_file.cpp)
    // Version word 10, the document's chunks in their fixed order, the end
    // marker. Write failures surface when the stream is closed.
    BOOL WriteDesign(CStream* stream);
    // Reads an image written by WriteDesign, positioned at the version
    // word. FALSE when it is not one this reader can take (no version 10
    // word, or no header chunk before the list ends) or when its chunk list
    // is damaged or cut short; what was read stays.
    BOOL ReadDesign(CStream* stream, int loadOption);
    // The top-level chunks the last ReadDesign took, in order, when it met
    // damage after the header: what a partly read design holds. Empty after
    // a whole read or one that found no header. An older design cut short
    // in its grid holds kOlderGridBeforeDamage (partly_read_design.h).
    const std::vector<int>& GetChunksReadBeforeDamage() const { return m_chunksReadBeforeDamage; }
    void SetChunksReadBeforeDamage(std::vector<int> chunks) { m_chunksReadBeforeDamage = std::move(chunks); }

    // ---------------------------------------------------------------------
    // Design types (design_types.cpp)
    int GetDesignType() const { return m_designType; }
    // Changes the type of an existing document: its default tool, stitch
    // library, names and fabric counts follow; the document is changed.
    void SetDesignType(int type, BOOL resetPalette = FALSE);
    // What a new design of the type starts from: its stitch library, cell
    // aspect, names, fabric counts and, with resetPalette and the document
    // active, the default palette with its fabric and grid colours. Leaves
    // the tool, title and change mark alone.
    void TakeTypeDefaults(int type, BOOL resetPalette);
    // The type key and display name; a type not in the table becomes 1.
    void SetTypeNames();
    const CString& GetTypeKey() const { return m_typeKey; }
    const CString& GetTypeDisplayName() const { return m_typeDisplayName; }
    void LoadFabricCounts();
    void SaveFabricCounts();
    void SetUpStitchLibrary() { FillStitchLibraryFromSettings(); }
    void SelectDefaultTool();
    CString* GetDefaultPaletteFile(CString* out);

    // Lace (8192) or torchon lace (2048).
    BOOL IsLace() const { return m_designType == 8192 || m_designType == 2048; }
    BOOL IsPageLayoutType() const;
    BOOL IsBrowser() const { return m_designType == 0x400000; }
    BOOL IsStitchFont() const { return m_designType == 4096; }
    BOOL UsesStitchOffset(BOOL fromSettings) const;
    BOOL AllowsStitchStyleChoice() const;
    BOOL CanHaveBeads() const;
    // Fabric charts are offered where a design has a fabric, when both
    // fabric chart lists are installed.
    BOOL HasFabricCharts() const;
    BOOL CanHaveAnnotations() const { return !IsPageLayoutType(); }
    BOOL IsDisplayTypeAllowed(int displayType, BOOL flag) const;

    // ---------------------------------------------------------------------
    // Title and change mark (document_title.cpp)
    // The title: when it differs the copy number is made again.
    void SetTitleText(const char* title);
    const CString& GetTitleText() const { return m_title; }
    // Makes the title ("<untitled %d>" for a document without one) and the
    // window caption; with withSuffix the title and the copy suffix.
    const char* UpdateTitle(BOOL withSuffix);
    CString* GetWindowTitle(CString* out);
    // " (Copy %d)" when other open documents share the title.
    CString* GetCopySuffix(CString* out);

    // The change mark that makes closing ask to save; setting it also
    // marks the design changed since the last undo step and restarts the
    // stitch store's full pass, so that the derived data follow the change.
    virtual void SetChanged(int changed);
    int IsChanged() const { return m_changed ? 1 : 0; }
    int IsChangedSinceUndoStep() const { return m_changedSinceUndoStep ? 1 : 0; }
    void SetChangedSinceUndoStep(int changed) { m_changedSinceUndoStep = changed != 0; }
    BOOL IsActive() const;

    // ---------------------------------------------------------------------
    // Parts and properties
    // Applies the document's layer state: the lines of hidden or fixed
    // layers go to the parked list and every other line comes back to the
    // visible list; the views are updated unless the frame shows a print
    // preview. Returns whether it does.
    BOOL ApplyLayerState();
    // Brings the parked lines of fixed, shown layers back among the visible
    // lines (mode non-zero), or parks the lines of fixed layers again (0).
    void ApplyFixedLayers(int mode);

    // The printout font of the print settings, in which printed texts and
    // annotations are drawn, and the colour of printed text.
    CFontDefinition& GetPrintFont() { return *m_printSettings.GetPrintFont(); }
    COLORREF GetPrintFontColour() const { return m_printSettings.GetFontColour(); }
    void SetPrintFontColour(COLORREF colour) { m_printSettings.SetFontColour(colour); }
    CPrintOptions& GetPrintOptions() { return m_printSettings; }
    // The paper the design prints on.
    CPrinterSetup& GetPrinterSetup() { return m_printerSetup; }
    // The charts hidden in this design's key and colour descriptions.
    CPrintSettings& GetPrintSettings() { return m_printSettings; }

    // The design's symbol file: its name without folder and extension (a
    // new document takes the setting "DefaultSymbolFile"). Setting it only
    // stores the name; the symbol set follows on the next activation.
    const CString& GetSymbolFileName() const { return m_symbolFileName; }
    void SetSymbolFileName(const CString& name) { m_symbolFileName = name; }

    // The card or aperture template of the design, owned; setting another
    // deletes the one held.
    CDesignTemplate* GetDesignTemplate() const { return m_designTemplate.get(); }
    // Steps the held template's aperture along the cell edges of the
    // design's first fabric counts (stitches and rows of a knitting gauge).
    void ScaleTemplateToFabric();
    void SetDesignTemplate(CDesignTemplate* designTemplate)
    {
        if (designTemplate != m_designTemplate.get())
            m_designTemplate.reset(designTemplate);
    }

    // The backdrop picture under the chart, owned; null when there is none.
    // Setting another marks the document changed and deletes the one held.
    CBackdropPicture* GetBackdrop() const { return m_backdrop.get(); }
    void SetBackdrop(CBackdropPicture* backdrop);

    // The converter kept after a picture became this design, with the
    // settings a later conversion starts from; owned, saved as the
    // conversion chunk. Setting another deletes the one held.
    CImageConverter* GetConversionSettings() const { return m_conversionSettings.get(); }
    void SetConversionSettings(CImageConverter* converter);

    // A card template rather than a design. Marking one cuts its palette
    // to the single colour its aperture lines are drawn in.
    int IsTemplate() const { return m_template ? 1 : 0; }
    void SetTemplate(int isTemplate);

    // The work area: while one is set the document holds only a rectangle
    // of its design, the full design being parked in a snapshot; resetting
    // merges the edited rectangle back into it (work_area.cpp).
    BOOL HasWorkArea() const { return m_workArea ? TRUE : FALSE; }
    void SetWorkArea(int left, int top, int right, int bottom);
    void ResetWorkArea();

    CLayerState& GetLayerState() { return *this; }
    CAutoRepeatSettings& GetAutoRepeatSettings() { return *this; }
    CDesignInfo& GetDesignInfo() { return *this; }
    CTemplateTitle& GetTemplateTitle() { return *this; }
    CFontList& GetFontList() { return *this; }
    CFramingSettings& GetFramingSettings() { return *this; }
    CRulerGuides& GetRulerGuides() { return *this; }
    // The pages of a page-layout or organiser document; every document
    // holds one (printing/layout/page_layout.h).
    CPageLayout& GetPageLayout() { return *m_pageLayout; }
    const CPageLayout& GetPageLayout() const { return *m_pageLayout; }

    // The specialty stitches the design's stitch bar offers.
    CStitchLibrary& GetStitchLibrary() { return *this; }
    // A needlepoint, crochet or hardanger design with an empty library
    // takes the stitches the settings list for its stitch bar from its
    // type's stitch file (all of them when the settings list none); the
    // change mark stays as it was.
    void FillStitchLibraryFromSettings();

    // The fabric the design is stitched on. Setting it gives its count to
    // the first fabric counts and its colour to the design's fabric colour.
    CChartEntry* GetFabric() { return &m_fabric; }
    void SetFabric(const CChartEntry& fabric);

    void SetOlePage(int page) { m_olePage = page; }
    // Rectangular cells: knitting, crochet and garment designs only.
    int IsRectangularAspect() const;
    void SetRectangularAspect(int rectangular) { m_aspectChoice = rectangular; }
    // Whether a card template already warned that block stitches drawn on
    // it are lost; saved with the design.
    int GetTemplateWarningShown() const { return m_templateWarningShown; }
    void SetTemplateWarningShown(int shown) { m_templateWarningShown = shown; }
    int GetAlterEmbeddedWarning() const { return m_alterEmbeddedWarning; }
    void SetAlterEmbeddedWarning(int warn) { m_alterEmbeddedWarning = warn; }
    // The path names no design file that Save may overwrite.
    int NeedsSaveAs() const { return m_needsSaveAs; }
    void SetNeedsSaveAs(int needs) { m_needsSaveAs = needs; }
    const CString& GetFullStitchName() const { return m_fullStitchName; }
    void SetFullStitchName(const CString& name) { m_fullStitchName = name; }
    CString GetFullStitchNameLower() const;
    // 0 cross, 1 tent stitch /, 2 tent stitch \.
    int GetFullStitchStyle() const { return m_fullStitchStyle; }
    void SetFullStitchStyle(int style) { m_fullStitchStyle = style; }
    // The colour erasing paints in a knitting design that is a garment
    // piece; 0 for every other design.
    int GetPieceBackgroundColour() const;
    void SetPieceBackgroundColour(int colour) { m_pieceBackground = colour; }

    // This document's copy of a garment-piece link: the garment document
    // it is a piece of, null when it is none.
    CTavelDoc* GetGarmentPieceOwner() const { return m_garmentOwner; }
    void SetGarmentPieceOwner(CTavelDoc* garment) { m_garmentOwner = garment; }
    // Stops being a garment piece: the link is cleared, so that the
    // document is an ordinary design afterwards.
    void DetachFromGarmentPiece() { m_garmentOwner = nullptr; }

    // The document's own area selection: the live one is the active
    // document's, and switching documents exchanges the two.
    CAreaSelection& GetOwnAreaSelection() { return m_areaSelection; }
    // The same for the current fill style.
    CFillStyle& GetFillStyle() { return m_fillStyle; }
    // The areas filled with a pattern, which their line stitches name.
    CFillAreaList& GetFillAreas() { return m_fillAreas; }

    // The garment: every piece reset and shaped again from profile, style
    // and tension. With redraw, the active view shows the new pieces.
    void RecalculateGarment();
    void RecalculateGarmentAndRedraw();

    // Chunks read from a file whose owners this program does not read yet.
    const CKeptChunks& GetKeptChunks() const { return m_kept; }

    // The stitch font of a font design (its settings travel in every
    // design file); made when first asked for.
    CStitchFont& GetStitchFont();

    // The thread lengths the user states for this design.
    CManualThreadLengthList& GetManualThreadLengths() { return m_manualThreadLengths; }

    // The layout of the thread organiser cards (chunk 252 of every design
    // file); made from the remembered settings when first asked for.
    CThreadOrganiserSettings& GetOrganiserSettings();
    // The printer setup's orientation: landscape or portrait.
    void SetLandscape(BOOL landscape) { m_printerSetup.orientation = landscape ? 2 : 1; }

    // How the design is stitched by an embroidery machine.
    CMachineOutputSettings& GetMachineOutputSettings() { return m_machineOutput; }
    const CMachineOutputSettings& GetMachineOutputSettings() const { return m_machineOutput; }

private:
    void CommonSetUp(BOOL noSetup);
    void WriteHeader(CStream* stream);
    void ReadHeader(CStream* body, BOOL older);

    std::unique_ptr<CDesignSnapshot> m_workArea;
    double m_reserved = 1.0;
    int m_aspectChoice = 1;
    int m_olePage = 1;
    CString m_title;
    int m_templateWarningShown = 0;
    int m_alterEmbeddedWarning = 1;
    std::unique_ptr<CDesignTemplate> m_designTemplate;
    std::unique_ptr<CBackdropPicture> m_backdrop;
    std::unique_ptr<CImageConverter> m_conversionSettings;
    std::unique_ptr<CPageLayout> m_pageLayout;
    int m_designType = 1;
    int m_needsSaveAs = 0;
    std::vector<int> m_chunksReadBeforeDamage;
    bool m_template = false;
    bool m_changed = false;
    bool m_changedSinceUndoStep = false;
    bool m_namingFromPath = false;
    CString m_fullStitchName = "Cross Stitch";
    int m_fullStitchStyle = 0;
    int m_copyNumber = 0;
    CString m_symbolFileName = GetDefaultSymbolFile();
    int m_pieceBackground = 1;
    CString m_typeKey;
    CString m_typeDisplayName;
    CPrintSettings m_printSettings;
    CPrinterSetup m_printerSetup;
    CChartEntry m_fabric;
    // The selection this document keeps while another document is active.
    CAreaSelection m_areaSelection;
    CFillStyle m_fillStyle;
    CFillAreaList m_fillAreas;
    CTavelDoc* m_garmentOwner = nullptr;
    CKeptChunks m_kept;
    std::unique_ptr<CStitchFont> m_stitchFont;
    CMachineOutputSettings m_machineOutput;
    CManualThreadLengthList m_manualThreadLengths;
    std::unique_ptr<CThreadOrganiserSettings> m_organiserSettings;
};

// Writes the active document to path as a design file: FALSE, after saying
// why, with the document's path, title and change mark unchanged and the
// previous file kept, when the file could not be written whole.
BOOL WriteDesignFile(const char* path);
// The same for any document.
BOOL WriteDocumentFile(CTavelDoc* document, const char* path);
// Writes the document as a design file to path without making it the
// document's file; FALSE, after saying why, when it could not be written
// whole.
BOOL WriteDesignImageFile(CTavelDoc* document, const char* path);
// A document that took an untitled number ("<untitled N>") as its window
// was made, and was then named by the file read into it, gives the number
// back when no later one was given.
void ReturnUntitledNumber(const char* madeTitle);
// While one lives, the next document whose title is made takes name
// instead of an untitled number: a design opened from a file shows the
// file's name from its window's first caption.
class CNameForNextDocument {
public:
    explicit CNameForNextDocument(const char* name);
    ~CNameForNextDocument();
    CNameForNextDocument(const CNameForNextDocument&) = delete;
    CNameForNextDocument& operator=(const CNameForNextDocument&) = delete;
};
