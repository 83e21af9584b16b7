/*
 * Makes a new design, either straight from the saved defaults or after asking in the type's
 * dialog. NewDesign sends garments and picture knitting to their own functions; for other types it
 * fills the shared g_choices, lets a bound dialog write into it, and builds from scratch, from a
 * template, or in its shaped lace and bead branches. The builders make the document first, because
 * clearing and redrawing work on the active design, then clear it to size and set its fabric
 * counts. Null means that the user cancelled or declined, or that no template or document was to
 * be had.
 */
#include "document/new_design.h"

#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/clear_active_design.h"
#include "document/design_template.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "platform/windows/message_box.h"
#include "platform/windows/wnd.h"
#include "stitches/lace_grid_size_dialogs.h"
#include "document/template_commands.h"
#include "document/template_list.h"
#include "foundation/bound_dialog.h"
#include "foundation/config_file.h"
#include "foundation/import_settings.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/view_settings.h"
#include "knitting/dialogs/garment_information_dlg.h"
#include "knitting/dialogs/new_picture_knit_dlg.h"
#include "knitting/knit_defaults.h"
#include "knitting/panels/garment_dialog_bar.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "platform/base/crt_runtime.h"
#include "platform/base/files.h"
#include "shell/new_design_defaults.h"
#include "shell/program_files.h"
#include "shell/tavel_app.h"
#include "stitches/bead_settings.h"
#include "threads/chart_list_item.h"
#include "view/tavel_view.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

namespace {

// Equals 1024 by 1024 cells at the four bytes a cell that SizeWarningDeclines counts.
constexpr double kSizeWarningBytes = 4194304.0;

// Lives for the whole run. NewDesign refreshes the type, gauges and count for each design it
// builds from these choices, but a palette or bead stitch chosen earlier stays and is what the
// next dialog opens on.
CNewDesignChoices g_choices;

// What differs between types when asking: the dialog's id, the kind of templates to list, and the
// gauge used when the settings hold no fabric count.
struct TypeSetUp {
    int dialog;
    int templateKind;
    double gaugeAcross;
    double gaugeDown;
};

// Types without a case share dialog 150 and 14 by 14 with each other. Bead is the one row whose
// gauge differs by direction, 7.5 across and 10 down.
TypeSetUp SetUpOf(int type)
{
    switch (type) {
    case DESIGN_CROCHET: return {151, 1024, 10.0, 10.0};
    case DESIGN_PUNCHED_CARD_BIT: return {183, 512, 14.0, 14.0};
    case DESIGN_TORCHON: return {271, 0x10000, 10.0, 10.0};
    case DESIGN_LACE: return {330, 0x10000, 10.0, 10.0};
    case DESIGN_RUG: return {150, 0x80000, 14.0, 14.0};
    case DESIGN_BEAD: return {4517, 512, 7.5, 10.0};
    default: return {150, 512, 14.0, 14.0};
    }
}

// NewDesign and AskLaceGridSize compare these words with strcmp, so a spelling changed here must
// be changed there too; otherwise a circular grid, say, would be sized from the plain size fields.
const char* const kLaceTypes[] = {"Rectangular", "Pointed Bookmark", "6 Section Hexagon",
                                  "Circular",    "Ellipse",          "Corner"};

// The names of the program folder's palette files, without extension.
std::vector<std::string> PaletteNames()
{
    std::vector<std::string> names;
    char pattern[MAX_PATH] = "";
    GetProgramFilePathBuf(pattern, "*.tvp");
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile(pattern, &found);
    // Without a matching file there is no search handle, so FindClose must not be reached.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = found.cFileName;
        // Cuts at the last dot, so "my.set.tvp" is listed as "my.set".
        if (const size_t dot = name.rfind('.'); dot != std::string::npos)
            name.resize(dot);
        names.push_back(name);
    } while (FindNextFile(search, &found));
    FindClose(search);
    return names;
}

// The palette a new design of the type would take with no palette chosen,
// offered in the dialog so that the box shows it: none while the type has
// a default palette of its own; else the palette the configuration names,
// else the preferred thread maker's (the first chart of the chart list,
// "DMC" giving "dmc60"), else the first of the supplied ones.
std::string OfferedPaletteName(int type)
{
    CString own;
    GetDefaultPaletteFile(&own, type);
    // Mode 0 asks only whether the file exists. A non-empty GetPaletteFile also means that nothing
    // is offered.
    if (!GetPaletteFile().IsEmpty() || crt_access(own, 0) == 0)
        return std::string();
    const std::vector<std::string> names = PaletteNames();
    // Compares without regard to case but returns the folder's own spelling, or an empty string
    // when the name is not there, which the callers below take as "try the next source".
    const auto listed = [&names](const std::string& wanted) -> std::string {
        for (const std::string& name : names)
            if (strcasecmp(name.c_str(), wanted.c_str()) == 0)
                return name;
        return std::string();
    };
    std::string configured = GetDefaultPaletteFileName();
    // Drops a four-character extension, "dmc60.tvp" becoming "dmc60", since the listed names carry
    // none. Names of four characters or fewer are left whole.
    if (configured.size() > 4)
        configured.resize(configured.size() - 4);
    if (std::string found = listed(configured); !found.empty())
        return found;
    CChartListItem maker;
    if (maker.Load(0) && !maker.m_menuName.IsEmpty()) {
        const std::string make = (const char*)maker.m_menuName;
        if (std::string found = listed(make); !found.empty())
            return found;
        // With no exact match, the first longer name that begins with the maker's word is taken,
        // in the order the folder search returned them.
        for (const std::string& name : names)
            if (name.size() > make.size() && strncasecmp(name.c_str(), make.c_str(), make.size()) == 0)
                return name;
    }
    for (const char* supplied : {"dmc60", "anc60", "mad60"})
        if (std::string found = listed(supplied); !found.empty())
            return found;
    return std::string();
}

// Index of text among the items, case ignored; 0 when none matches.
template <size_t N>
int IndexIgnoringCase(const char* const (&items)[N], const char* text)
{
    for (size_t i = 0; i < N; ++i)
        if (strcasecmp(items[i], text) == 0)
            return (int)i;
    return 0;
}

// The builders call this last, when the design has its final size. Without a view the scroll bars
// are skipped and only the redraw is requested.
void UpdateViewAfterNew()
{
    if (CTavelView* view = GetActiveView())
        view->UpdateScrollBars();
    RedrawAll();
}

// TRUE when the user answers no. 1024 by 1024 cells come to exactly the limit and pass without a
// question; 2000 by 1000 come to 8000000 bytes and are announced as 7.6 Megabytes.
BOOL SizeWarningDeclines(int width, int height)
{
    const double bytes = (double)width * height * 4;
    if (bytes <= kSizeWarningBytes)
        return FALSE;
    char text[160];
    std::snprintf(text, sizeof text, "This will create a design using %.1f Megabytes\nDo you wish to continue",
                  bytes / 1048576);
    return !AskYesNo("Design Size Warning", text);
}

// The new-design defaults, saved with the configuration; a lace design's
// grid angle (angle above 0) is taken before the configuration is written.
void StoreDefaults(int type, int width, int height, int angle = 0)
{
    SetNewDesignWidth(width);
    SetNewDesignHeight(height);
    if (angle > 0)
        SetNewDesignAngle(angle);
    SetDefaultDesignType(type);
    SaveConfigFile();
}

void SetFirstFabricCounts(CTavelDoc* document, double across, double down)
{
    document->GetPrintOptions().SetFabricCountAcross(across);
    document->GetPrintOptions().SetFabricCountDown(down);
}

// The active design cleared to width by height in the palette the new
// design's choices name (the program's own colours when they name none).
void ClearWithNewDesignPalette(int width, int height)
{
    // Has to start empty: GetNewDesignPaletteFile leaves the buffer alone when no palette is
    // chosen, and the first character then decides between the path and null.
    char palette[MAX_PATH] = "";
    GetNewDesignPaletteFile(palette);
    ClearActiveDesign(width, height, palette[0] ? palette : nullptr, FALSE);
}

// With documentMade set, the active document is used as it stands. The result is read back through
// GetActiveDocument because the clearing calls that follow act on the active design, not on a
// pointer.
CTavelDoc* MakeDocument(int type, BOOL documentMade)
{
    if (!documentMade)
        NewDesignOfType(type);
    return GetActiveDocument();
}

// A design from scratch (also File New without asking).
CTavelDoc* CreateFromScratch(int type, BOOL documentMade, int width, int height, int angle)
{
    CNestedWaitCursor wait;
    CTavelDoc* document = MakeDocument(type, documentMade);
    if (!document)
        return nullptr;
    // Plain lace passes 0 and 1 for the two grid values that the shaped types get from
    // AskLaceGridSize.
    if (type == DESIGN_LACE) {
        document->SetOutlineShape(1);
        ClearActiveLaceDesign(width, height, angle, 0, 1);
    } else {
        // A browser design is made one cell by one cell, whatever size was passed in.
        ClearWithNewDesignPalette(type == DESIGN_BROWSER ? 1 : width, type == DESIGN_BROWSER ? 1 : height);
    }
    // Crochet and bead keep separate counts across and down; the other types use the single fabric
    // count both ways.
    if (type == DESIGN_CROCHET || type == DESIGN_BEAD) {
        SetFirstFabricCounts(document, g_choices.gaugeAcross, g_choices.gaugeDown);
        document->SetPieceBackgroundColour(0);
    } else {
        SetFirstFabricCounts(document, g_choices.fabricCount, g_choices.fabricCount);
    }
    document->SaveFabricCounts();
    UpdateViewAfterNew();
    return document;
}

// The outline of the grid's points is cut to the template's aperture.
void RestrictMaskToAperture(CTavelDoc* document, const CDesignTemplate& designTemplate)
{
    // Dividing a cell's index by the count gives its place in the template's measure: at 14 cells
    // to the unit, column 28 is tested at 2.0. The document's counts must therefore be set before
    // this function is called.
    const double across = document->GetPrintOptions().GetFabricCountAcross(TRUE);
    const double down = document->GetPrintOptions().GetFabricCountDown(TRUE);
    // The document is itself a cell mask, so the reference writes straight into the design.
    CCellMask& mask = *document;
    mask.Allocate();
    for (int row = 0; row < mask.GetRows(); ++row)
        for (int column = 0; column < mask.GetColumns(); ++column)
            mask.Set(column, row, designTemplate.IsInsideAperture(column / across, row / down));
}

CTavelDoc* CreateFromTemplate(int type, BOOL documentMade)
{
    CTemplateDialogState& state = GetTemplateDialogState();
    // Detaching takes the template out of the dialog's list and makes this function responsible
    // for it. That is why it is deleted below when no document can be made, and no longer once
    // SetDesignTemplate has handed it to the document.
    CDesignTemplate* designTemplate =
        state.list ? state.list->DetachByLine(state.category, state.description) : nullptr;
    if (!designTemplate)
        return nullptr;
    designTemplate->SetScaleX(g_choices.gaugeAcross);
    designTemplate->SetScaleY(g_choices.gaugeDown);
    // "90" turns by orientation 3, "180" by 2, "270" by 1.
    if (g_choices.rotation >= 1 && g_choices.rotation <= 3) {
        designTemplate->RotateQuarterTurns(4 - g_choices.rotation);
        // A quarter turn either way swaps the sides, so a 5 by 7 template becomes 7 by 5 and its
        // two scales change places; a half turn leaves both alone. The cell counts below are
        // worked out from the swapped sides.
        if (g_choices.rotation != 2) {
            const double width = designTemplate->GetWidth(), scaleX = designTemplate->GetScaleX();
            designTemplate->SetWidth(designTemplate->GetHeight());
            designTemplate->SetHeight(width);
            designTemplate->SetScaleX(designTemplate->GetScaleY());
            designTemplate->SetScaleY(scaleX);
        }
    }
    CNestedWaitCursor wait;
    CTavelDoc* document = MakeDocument(type, documentMade);
    if (!document) {
        delete designTemplate;
        return nullptr;
    }
    const double count = g_choices.fabricCount;
    // The size in cells is the template's side times the count, with fractions cut off: 5.25 at 14
    // gives 73.5 and so 73 cells. Crochet multiplies each side by its own gauge, so 5 by 7 at 10
    // across and 8 down gives 50 by 56.
    if (type == DESIGN_CROCHET) {
        ClearWithNewDesignPalette((int)(designTemplate->GetWidth() * g_choices.gaugeAcross),
                                  (int)(designTemplate->GetHeight() * g_choices.gaugeDown));
        SetFirstFabricCounts(document, g_choices.gaugeAcross, g_choices.gaugeDown);
        document->SetPieceBackgroundColour(0);
    } else if (type == DESIGN_LACE || type == DESIGN_TORCHON) {
        ClearActiveLaceDesign((int)(designTemplate->GetWidth() * count), (int)(designTemplate->GetHeight() * count),
                              g_choices.gridAngle, 0, 1);
        SetFirstFabricCounts(document, count, count);
    } else {
        ClearWithNewDesignPalette((int)(designTemplate->GetWidth() * count),
                                  (int)(designTemplate->GetHeight() * count));
        SetFirstFabricCounts(document, count, count);
    }
    document->SetDesignTemplate(designTemplate);
    // Must come after the clearing above, because the items go into the active design.
    designTemplate->ApplyItemsToActiveDesign();
    // The mask is cut before the aperture is cleared, since the cutting tests each cell against
    // that aperture. Hiding the aperture has an effect only together with keeping the holes within
    // it.
    if (type == DESIGN_PUNCHED_CARD_BIT && g_choices.holesWithinAperture) {
        RestrictMaskToAperture(document, *designTemplate);
        if (g_choices.hideAperture)
            designTemplate->ClearAperture();
    }
    UpdateViewAfterNew();
    return document;
}

// Bindings of the New Design dialog of the type.
void BindDialog(CBoundDialog& dialog, int type, const TypeSetUp& setUp)
{
    CTemplateDialogState& state = GetTemplateDialogState();
    // In metric the two "inches" fields hold centimetres: 140 cells at 14 to the inch are 10
    // inches, shown as 25.40. NewDesign sizes the design from the cell counts, not from these. The
    // count is a divisor here, so it must be set before this function runs.
    const double unit = GetMetric() ? 2.54 : 1.0;
    g_choices.widthInches = unit * g_choices.width / g_choices.fabricCount;
    g_choices.heightInches = unit * g_choices.height / g_choices.fabricCount;
    // The bindings from here on are given addresses inside g_choices and the template dialog
    // state, which is where NewDesign picks up the answers after DoModal.
    dialog.AddCheck(CCheckBinding(105, g_choices.newDesign, &g_choices.newDesign, 0, 0));
    dialog.AddCheck(CCheckBinding(108, g_choices.useTemplate, &g_choices.useTemplate, 0, 0));
    dialog.AddIntField(CIntFieldBinding(118, 119, 1, 9999, g_choices.height, &g_choices.height));
    dialog.AddIntField(CIntFieldBinding(116, 117, 1, 9999, g_choices.width, &g_choices.width));
    dialog.AddDoubleField(
        CDoubleFieldBinding(2053, 121, 0.1, 1000, 0.05, g_choices.heightInches, &g_choices.heightInches, "%.2f"));
    dialog.AddDoubleField(
        CDoubleFieldBinding(1991, 123, 0.1, 1000, 0.05, g_choices.widthInches, &g_choices.widthInches, "%.2f"));
    // Rugs take a count of 1 to 100 in tenths, other types 1 to 1000 in whole numbers. Crochet
    // gets no count field, as its size and counts come from the two gauges.
    if (type == DESIGN_RUG)
        dialog.AddDoubleField(CDoubleFieldBinding(126, 127, 1, 100, 0.1, g_choices.fabricCount,
                                                  &g_choices.fabricCount, "%.1f"));
    else if (type != DESIGN_CROCHET)
        dialog.AddDoubleField(CDoubleFieldBinding(126, 127, 1, 1000, 1, g_choices.fabricCount,
                                                  &g_choices.fabricCount, "%.0f"));
    dialog.AddCombo(CComboBinding(101, kBindingUnchanged, nullptr, CIntPair(state.category, TEMPLATE_NAME_SIZE)));
    dialog.AddList(CListBinding(102, nullptr, CIntPair(state.description, TEMPLATE_LINE_SIZE)));
    // Dialog 150 serves rugs and the types without a case in SetUpOf, so the box for turning a
    // template is bound for those alone.
    if (setUp.dialog == 150) {
        CComboBinding rotation(2763, 0, &g_choices.rotation, CIntPair());
        rotation.AddItem("0").AddItem("90").AddItem("180").AddItem("270");
        dialog.AddCombo(rotation);
    }
    // Torchon (271) and lace (330) get no palette box.
    if (setUp.dialog != 271 && setUp.dialog != 330) {
        // The box opens on the palette chosen last (or offered).
        const std::vector<std::string> names = PaletteNames();
        int shown = kBindingUnchanged;
        for (size_t i = 0; i < names.size(); ++i)
            if (g_choices.palette[0] && strcasecmp(names[i].c_str(), g_choices.palette) == 0)
                shown = (int)i;
        CComboBinding palette(2164, shown, nullptr, CIntPair(g_choices.palette, 41));
        for (const std::string& name : names)
            palette.AddItem(name.c_str());
        dialog.AddCombo(palette);
    }
    if (state.framecraftAvailable)
        dialog.AddCheck(CCheckBinding(1633, state.showFramecraft, &state.showFramecraft, 0, 0));
    if (state.impressAvailable)
        dialog.AddCheck(CCheckBinding(1634, state.showImpress, &state.showImpress, 0, 0));
    if (type == DESIGN_PUNCHED_CARD_BIT) {
        dialog.AddCheck(CCheckBinding(1415, g_choices.holesWithinAperture, &g_choices.holesWithinAperture, 0, 0));
        dialog.AddCheck(CCheckBinding(1416, g_choices.hideAperture, &g_choices.hideAperture, 0, 0));
    }
    if (type == DESIGN_LACE) {
        // Opens on the lace type saved last, or on Rectangular when the saved word is not in the
        // list; the chosen word lands in g_choices.laceType.
        CComboBinding laceTypes(103, IndexIgnoringCase(kLaceTypes, GetBobbinGridType()), nullptr,
                                CIntPair(g_choices.laceType, 41));
        for (const char* name : kLaceTypes)
            laceTypes.AddItem(name);
        dialog.AddCombo(laceTypes);
        dialog.AddIntField(CIntFieldBinding(1709, 1710, 5, 80, g_choices.gridAngle, &g_choices.gridAngle));
    }
    if (type == DESIGN_BEAD) {
        CComboBinding stitches(1532, IndexIgnoringCase(BeadPatternNames, g_choices.beadStitch), nullptr,
                               CIntPair(g_choices.beadStitch, 41));
        for (const char* name : BeadPatternNames)
            stitches.AddItem(name);
        dialog.AddCombo(stitches);
    }
}

// The size of a shaped lace design and its two grid values: the
// circular, elliptical and corner grids ask in their own dialogs (FALSE
// when cancelled); pointed bookmarks and hexagons take the size fields
// (hexagons the height both ways). A corner that inserts a piece changes
// the lace type.
BOOL AskLaceGridSize(const char** laceType, int* width, int* height, int* gridSize, int* gridMultiple)
{
    // The outputs may be partly filled when FALSE is returned, so the caller must drop them.
    // Circular and corner grids come out square, from one diameter or one height; for an ellipse
    // the dialog is given both sides.
    if (std::strcmp(*laceType, "Circular") == 0) {
        int diameter = 0;
        CCircularGridSizeDlg dialog(gridSize, &diameter, gridMultiple, AfxGetMainWnd());
        if (dialog.DoModal() != IDOK)
            return FALSE;
        *width = *height = diameter;
    } else if (std::strcmp(*laceType, "Ellipse") == 0) {
        CEllipticalGridSizeDlg dialog(height, width, gridSize, gridMultiple, AfxGetMainWnd());
        if (dialog.DoModal() != IDOK)
            return FALSE;
    } else if (std::strcmp(*laceType, "Corner") == 0) {
        CCornerGridSizeDlg dialog(height, gridSize, g_choices.gridAngle, AfxGetMainWnd());
        if (dialog.DoModal() != IDOK)
            return FALSE;
        *width = *height;
        // Only the caller's pointer is turned to the other word. The text in g_choices.laceType
        // still says "Corner", which is what the dialog's list knows.
        if (dialog.IsInsertCorner())
            *laceType = "insert_corner";
    } else {
        *height = g_choices.height;
        *width = std::strcmp(*laceType, "6 Section Hexagon") == 0 ? g_choices.height : g_choices.width;
    }
    return TRUE;
}

// The first stitch counts of a knitting design: the main and the second
// stitch of its knitting record.
void SetKnittingStitchCounts(CTavelDoc* document, CKnitDefaults& defaults)
{
    CPrintOptions& options = document->GetPrintOptions();
    options.SetFabricCountAcrossAt(0, defaults.GetStitchesPerInch1());
    options.SetFabricCountDownAt(0, defaults.GetRowsPerInch1());
    options.SetFabricCountAcrossAt(1, defaults.GetStitchesPerInch2());
    options.SetFabricCountDownAt(1, defaults.GetRowsPerInch2());
}

// A knitted garment: its knitting record from the Garment Information
// dialog (when asking) goes to every piece and to the first two stitch
// counts; the garment is shaped from it.
CTavelDoc* NewGarmentDesign(BOOL ask, BOOL documentMade)
{
    // Set ahead of the dialog, so garment becomes the default type even when the dialog is then
    // cancelled.
    SetDefaultDesignType(DESIGN_GARMENT);
    CKnitDefaults defaults;
    defaults.LoadFromSettings(-1);
    if (ask) {
        CGarmentInformationDlg dialog(&defaults, TRUE, AfxGetMainWnd());
        if (dialog.DoModal() != IDOK)
            return nullptr;
    }
    CTavelDoc* document = MakeDocument(DESIGN_GARMENT, documentMade);
    if (!document)
        return nullptr;
    // The garment's own grid is a single cell, as no size is asked for or passed in.
    ClearWithNewDesignPalette(1, 1);
    SetKnittingStitchCounts(document, defaults);
    // A piece number may have no piece behind it, hence the null test. The instructions piece is
    // fetched separately and gets the same record.
    for (int piece = 0; piece < kPieceCount; ++piece)
        if (CGarmentPiece* target = document->GetPiece(piece))
            target->SetKnitDefaults(defaults);
    if (CGarmentInstructionsPiece* instructions = document->GetInstructionsPiece())
        instructions->SetKnitDefaults(defaults);
    // Has to follow the hand-over above, since the shaping works from the records the pieces now
    // hold.
    document->RecalculateGarment();
    UpdateGarmentDesignerBar();
    UpdateViewAfterNew();
    return document;
}

// A picture knit chart: its size, gauge and yarn from the New Picture Knit
// dialog (when asking); the yarn, when one is chosen, fills the chart.
CTavelDoc* NewPictureKnitDesign(BOOL ask, BOOL documentMade)
{
    SetDefaultDesignType(DESIGN_KNITTING);
    CKnitDefaults defaults;
    defaults.LoadFromSettings(DESIGN_KNITTING);
    int width = GetNewDesignWidth(), height = GetNewDesignHeight();
    if (ask) {
        CNewPictureKnitDlg dialog(&defaults, &width, &height, AfxGetMainWnd());
        if (dialog.DoModal() != IDOK)
            return nullptr;
    }
    CTavelDoc* document = MakeDocument(DESIGN_KNITTING, documentMade);
    if (!document)
        return nullptr;
    ClearWithNewDesignPalette(width, height);
    // Reached only once the document exists, so cancelling the dialog leaves the default size as
    // it was.
    SetNewDesignWidth(width);
    SetNewDesignHeight(height);
    SetKnittingStitchCounts(document, defaults);
    if (defaults.GetColour1().HasDescription()) {
        const int colour = document->FindOrAddColour(defaults.GetColour1(), 0, TRUE);
        document->SetPieceBackgroundColour(colour);
        // Cells for which IsNormal is false are passed over and keep what the clearing gave them.
        for (int y = 0; y < document->GetHeight(); ++y)
            for (int x = 0; x < document->GetWidth(); ++x)
                if (document->IsNormal(x, y))
                    document->SetCellAt(x, y, CCell(colour));
    }
    UpdateViewAfterNew();
    return document;
}

} // namespace

// Hands out the shared choices themselves, not a copy: a palette set through the reference is the
// one the next design is cleared with.
CNewDesignChoices& GetNewDesignChoices()
{
    return g_choices;
}

// Turns the chosen name into a program folder path, "dmc60" giving the path of dmc60.tvp. With no
// palette chosen, path is not written at all, so the caller must have emptied it.
void GetNewDesignPaletteFile(char* path)
{
    if (!g_choices.palette[0])
        return;
    char name[64];
    std::snprintf(name, sizeof name, "%s.tvp", g_choices.palette);
    GetProgramFilePathBuf(path, name);
}

CTavelDoc* NewDesign(BOOL ask, int type, BOOL documentMade)
{
    // A document that already exists settles the type itself, overriding the argument, and no
    // questions are asked about it.
    if (documentMade) {
        if (CTavelDoc* active = GetActiveDocument())
            type = active->GetDesignType();
        ask = FALSE;
    }
    if (type == -1)
        type = GetDefaultDesignType();
    if (type == DESIGN_GARMENT)
        return NewGarmentDesign(ask, documentMade);
    if (type == DESIGN_KNITTING)
        return NewPictureKnitDesign(ask, documentMade);

    g_choices.designType = type;
    const TypeSetUp setUp = SetUpOf(type);
    CString key;
    GetDesignTypeKey(&key, type);
    // Starting below zero marks the counts as not found: a value that is not above 0 gives way to
    // the gauge from SetUpOf, so lace without saved counts gets 10 by 10.
    double across = -1.0, down = -1.0;
    GetFabricCounts(key, 0, &across, &down);
    g_choices.gaugeAcross = across > 0 ? across : setUp.gaugeAcross;
    g_choices.gaugeDown = down > 0 ? down : setUp.gaugeDown;
    // The single count follows the gauge across, replacing whatever an earlier dialog left in it.
    if (g_choices.gaugeAcross > 0)
        g_choices.fabricCount = g_choices.gaugeAcross;
    // This path takes the saved size and angle as they are: it neither shows the size warning nor
    // stores new defaults.
    if (!ask)
        return CreateFromScratch(type, documentMade, GetNewDesignWidth(), GetNewDesignHeight(), GetNewDesignAngle());

    // For these three types the dialog opens set to a new design, even if a template was chosen
    // for another type before.
    if (type == DESIGN_TORCHON || type == DESIGN_LACE || type == DESIGN_BEAD) {
        g_choices.newDesign = 1;
        g_choices.useTemplate = 0;
    }
    // The order matters: the state is reset, then filled, then the list is loaded, all before
    // BindDialog, which reads the availability flags to decide which check boxes to bind.
    ResetTemplateDialogState();
    CTemplateDialogState& state = GetTemplateDialogState();
    state.listMode = 1;
    state.reloadKind = setUp.templateKind;
    const BOOL ownSets = type == DESIGN_TORCHON || type == DESIGN_LACE || type == DESIGN_RUG || type == DESIGN_BEAD;
    state.framecraftAvailable = !ownSets && CTemplateList::FramecraftTemplatesExist();
    state.impressAvailable = !ownSets && CTemplateList::ImpressTemplatesExist();
    state.showFramecraft = state.framecraftAvailable;
    // At most one of the two template sets starts out shown, the second only when the first is not
    // available.
    state.showImpress = state.impressAvailable && !state.showFramecraft;
    ResetTemplateList(setUp.templateKind, state.showFramecraft, state.showImpress);
    state.apertureLabel = type == DESIGN_CROCHET;
    g_choices.width = GetNewDesignWidth();
    g_choices.height = GetNewDesignHeight();
    g_choices.gridAngle = GetNewDesignAngle();
    // An offer is worked out only while no palette is chosen; a name from an earlier dialog stays,
    // even when the type has changed.
    if (!g_choices.palette[0])
        std::snprintf(g_choices.palette, sizeof g_choices.palette, "%s", OfferedPaletteName(type).c_str());
    if (type == DESIGN_BEAD && !g_choices.beadStitch[0])
        std::snprintf(g_choices.beadStitch, sizeof g_choices.beadStitch, "%s", BeadPatternNames[0]);

    CBoundDialog dialog(nullptr, setUp.dialog, NewDesignDialogCallback);
    BindDialog(dialog, type, setUp);
    const INT_PTR answer = dialog.DoModal();
    // Runs for either answer, ahead of the test, so the cancel path needs no call of its own.
    ForgetClosedNewDesignDialog();
    if (answer != 1) {
        ResetTemplateDialogState();
        return nullptr;
    }

    CTavelDoc* document = nullptr;
    if (type == DESIGN_LACE && g_choices.newDesign && std::strcmp(g_choices.laceType, "Rectangular") != 0) {
        // Saved before the size is asked for, so the next lace dialog opens on this type even if
        // the size dialog is cancelled.
        SetBobbinGridType(g_choices.laceType);
        int width = 0, height = 0, gridSize = 0, gridMultiple = 1;
        // A local pointer, so that AskLaceGridSize can swap in "insert_corner" for
        // SetOutlineShapeByName without touching the stored choice.
        const char* laceType = g_choices.laceType;
        if (!AskLaceGridSize(&laceType, &width, &height, &gridSize, &gridMultiple)) {
            ResetTemplateDialogState();
            return nullptr;
        }
        // Declining leaves document null and stores no defaults; control then falls through to the
        // reset at the end.
        if (!SizeWarningDeclines(width, height)) {
            StoreDefaults(type, width, height, g_choices.gridAngle);
            CNestedWaitCursor wait;
            document = MakeDocument(type, documentMade);
            if (document) {
                document->SetOutlineShapeByName(laceType);
                ClearActiveLaceDesign(width, height, g_choices.gridAngle, gridSize, gridMultiple);
                SetFirstFabricCounts(document, g_choices.fabricCount, g_choices.fabricCount);
                UpdateViewAfterNew();
            }
        }
    } else if (type == DESIGN_BEAD && g_choices.newDesign) {
        StoreDefaults(type, g_choices.width, g_choices.height);
        CNestedWaitCursor wait;
        document = MakeDocument(type, documentMade);
        if (document) {
            // The steps below build on each other: the pattern is set, the design is cleared to
            // the size asked for, the fit takes no arguments and so works from the design as it
            // then stands, and a second clearing gives the fitted size. Only then are the counts
            // taken.
            document->SetPatternByName(g_choices.beadStitch);
            // The chosen palette's first colour is the reference bead.
            ClearWithNewDesignPalette(g_choices.width, g_choices.height);
            // The size asked for counts beads; the grid takes the bead
            // area fitted around them.
            const CDoublePoint fitted = document->CBeadSettings::FitToDesign();
            // Fractions are cut off here, so a fitted width of 52.8 makes 52 columns.
            ClearWithNewDesignPalette((int)fitted.x, (int)fitted.y);
            document->SetPieceBackgroundColour(0);
            // The print settings count beads of the reference size.
            document->CBeadSettings::SetFabricCountFromBeads();
            UpdateViewAfterNew();
        }
    } else if (g_choices.newDesign) {
        if (!SizeWarningDeclines(g_choices.width, g_choices.height)) {
            if (type == DESIGN_LACE)
                SetBobbinGridType(g_choices.laceType);
            // An angle of 0 makes StoreDefaults leave the saved grid angle alone, so making other
            // types does not disturb the one kept for lace.
            StoreDefaults(type, g_choices.width, g_choices.height, type == DESIGN_LACE ? g_choices.gridAngle : 0);
            document = CreateFromScratch(type, documentMade, g_choices.width, g_choices.height, g_choices.gridAngle);
        }
    } else {
        // The size comes from the template, so no size warning is shown and the saved width,
        // height and type stay as they were.
        document = CreateFromTemplate(type, documentMade);
    }
    // Must wait until here, because CreateFromTemplate still reads the list, category and
    // description from this state.
    ResetTemplateDialogState();
    return document;
}
