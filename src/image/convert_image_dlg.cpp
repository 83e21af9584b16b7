/*
 * Runs the dialog in which the user chooses how a picture becomes a design. Settings flow from the
 * converter into the dialog's members (LoadFromConverter), from there to the controls and back
 * (DoDataExchange, reached through ReadControls), and into the converter again (StoreToConverter)
 * on OK, preview refresh or saving. The sizes are worked out in a separate CDesignSize, which is
 * rebuilt when the choices change and whose results are copied to m_sizeFields for display.
 * UpdateControls is the central place that enables, shows and limits controls. Commands are
 * handled only after OnInitDialog has finished.
 */
#include "image/convert_image_dlg.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/dialog_item_visibility.h"
#include "foundation/memory.h"
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "image/backdrop_picture.h"
#include "image/design_size.h"
#include "image/image_converter.h"
#include "image/palette_chart_selection_dlg.h"
#include "image/template_selector_dlg.h"
#include "document/design_template.h"
#include "image/palette_choice.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/button.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "shell/file_name_list.h"
#include "stitches/stitch_type_dlg.h"
#include "threads/chart_registry.h"
#include "view/design_preview_buttons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// These ids must agree with the IDD_CONVERT_IMAGE template. The size controls use the DESIGN_SIZE_
// constants because CDesignSize works with the same ids: OnNotify passes them to Spin unchanged.
constexpr int kConvertTo = 2069, kColourMatch = 2072, kChartList = 1073, kPaletteList = 1446;
constexpr int kSelectionButton = 2081, kUseUpTo = 2060, kSensible = 2130, kColoursEdit = 102, kColoursSpin = 2067;
constexpr int kBlendedLabel = 2094, kBlendedEdit = 2075, kBlendedSpin = 2073, kDetailList = 1451;
constexpr int kDitherBox = 1447, kImportantBox = 1299, kAreaBox = 2115, kBackdropBox = 2092, kTemplateBox = 2089;
constexpr int kMaxSizeLabel = 121, kWideEdit = DESIGN_SIZE_WIDE_EDIT, kWideSpin = DESIGN_SIZE_WIDE_SPIN;
constexpr int kHighEdit = DESIGN_SIZE_HIGH_EDIT, kHighSpin = DESIGN_SIZE_HIGH_SPIN;
constexpr int kSizeWideEdit = DESIGN_SIZE_SIZE_WIDE_EDIT, kSizeWideSpin = DESIGN_SIZE_SIZE_WIDE_SPIN;
constexpr int kSizeHighEdit = DESIGN_SIZE_SIZE_HIGH_EDIT, kSizeHighSpin = DESIGN_SIZE_SIZE_HIGH_SPIN;
constexpr int kCountEdit = DESIGN_SIZE_COUNT_EDIT, kCountSpin = DESIGN_SIZE_COUNT_SPIN;
constexpr int kSizeBar = DESIGN_SIZE_BAR, kPreview = 1453, kSaveSettings = 2114, kLoadSettings = 2116;

// "Convert to" index for a stored ConvertToMode, and back.
int IndexOfConvertToMode(int mode)
{
    // Modes 1 and 2 share index 2, and modes 3 and 4 share index 7; m_keepAreaVariant remembers
    // which of the pair was loaded. No mode leads to index 3, since StoreToConverter saves that
    // choice as mode 0 and marks it only in m_tentStitch.
    switch (mode) {
    case 8: return 1;
    case 1: case 2: return 2;
    case 5: return 4;
    case 6: return 5;
    case 7: return 6;
    case 3: case 4: return 7;
    case 9: return 8;
    case 10: return 9;
    case 11: return 10;
    case 12: return 11;
    default: return 0;
    }
}

// The inverse of kScaleStyleOfDetail. A style outside 0 to 3 shows as index 0 and is therefore
// stored as style 3 afterwards.
int DetailIndexOfScaleStyle(int style)
{
    switch (style) {
    case 3: return 0;
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 0;
    }
}

// Position in the detail list to scale style: the first entry is style 3, the second style 0. Both
// directions must be changed together.
constexpr int kScaleStyleOfDetail[4] = {3, 0, 1, 2};

// The name examined last by any Convert Image dialog, for the run.
CString g_lastPaletteName;

} // namespace

// Holds the members that DoDataExchange can write, so that ReadControls can undo a partial read. A
// member added to the exchange has to be added here, in Snapshot and in Restore.
struct CConvertImageDlg::Values {
    int colours, detailIndex, colourMatchIndex, convertToIndex, blended, sensibleNumber;
    BOOL dither, selectImportant, intoTemplate, backdropAlso, convertArea;
    CDesignSizeFields sizeFields;
};

CConvertImageDlg::CConvertImageDlg(CImageConverter* converter, CTavelDoc* previewDocument, CWnd* parent,
                                   int importMode)
    : CHelpDialog(IDD_CONVERT_IMAGE, parent), m_importMode(importMode), m_previewDocument(previewDocument),
      m_converter(converter)
{
    // Lengths and stitch counts have separate unit settings, so sizes in inches can appear
    // together with metric counts, or the reverse.
    m_inches = GetMetric() == 0;
    m_perInch = GetStitchCountsAreMetric() == 0;
}

// Defined here, where the included headers make the pointed-to types complete, as deleting through
// a std::unique_ptr requires.
CConvertImageDlg::~CConvertImageDlg() = default;

// True only if the dialog was opened with a nonzero import mode as well. The size fields and the
// settings file buttons are locked in this case. Some rules in UpdateControls are narrower and ask
// for import mode 2.
BOOL CConvertImageDlg::IsExisting() const
{
    return m_importMode != 0 && m_converter->IsIntoExistingDesign();
}

CConvertImageDlg::Values CConvertImageDlg::Snapshot() const
{
    // The initialisers are matched by position, so they must follow the order of declaration in
    // Values. Many of the fields are plain ints, and swapping two would compile without complaint.
    return Values{m_colours,         m_detailIndex,   m_colourMatchIndex, m_convertToIndex, m_blended,
                  m_sensibleNumber,  m_dither,        m_selectImportant,  m_intoTemplate,   m_backdropAlso,
                  m_convertArea,     m_sizeFields};
}

void CConvertImageDlg::Restore(const Values& v)
{
    m_colours = v.colours;
    m_detailIndex = v.detailIndex;
    m_colourMatchIndex = v.colourMatchIndex;
    m_convertToIndex = v.convertToIndex;
    m_blended = v.blended;
    m_sensibleNumber = v.sensibleNumber;
    m_dither = v.dither;
    m_selectImportant = v.selectImportant;
    m_intoTemplate = v.intoTemplate;
    m_backdropAlso = v.backdropAlso;
    m_convertArea = v.convertArea;
    m_sizeFields = v.sizeFields;
}

BOOL CConvertImageDlg::ReadControls()
{
    // A refused field leaves every member as it was: nothing half read is
    // ever converted or saved.
    const Values before = Snapshot();
    // UpdateData stops at the first field it refuses, but the fields exchanged before it have
    // already been stored in the members. That is why the snapshot is taken first.
    if (UpdateData(TRUE))
        return TRUE;
    Restore(before);
    return FALSE;
}

// Serves both directions: dx says whether members go to the controls or come from them. A DDV
// check must directly follow the DDX line of its field, since a failure puts the focus back on the
// control exchanged last.
void CConvertImageDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, kConvertTo, m_convertToIndex);
    DDX_CBIndex(dx, kColourMatch, m_colourMatchIndex);
    // The radio group starts at kUseUpTo, so 0 means a fixed upper limit and 1 means kSensible.
    DDX_Radio(dx, kUseUpTo, m_sensibleNumber);
    DDX_Text(dx, kColoursEdit, m_colours);
    DDX_Text(dx, kBlendedEdit, m_blended);
    DDV_MinMaxInt(dx, m_blended, 0, 255);
    DDX_CBIndex(dx, kDetailList, m_detailIndex);
    DDX_Check(dx, kDitherBox, m_dither);
    DDX_Check(dx, kImportantBox, m_selectImportant);
    DDX_Check(dx, kAreaBox, m_convertArea);
    DDX_Check(dx, kBackdropBox, m_backdropAlso);
    DDX_Check(dx, kTemplateBox, m_intoTemplate);
    m_sizeFields.Exchange(dx);
}

// Fills members only and touches no control, which lets OnInitDialog call it before the controls
// have received any values. After loading a settings file the caller has to push the members out
// itself.
void CConvertImageDlg::LoadFromConverter()
{
    const CImageConverter& c = *m_converter;
    m_convertToIndex = IndexOfConvertToMode(c.GetConvertToMode());
    // Modes 2 and 4 look like 1 and 3 in the list. This flag lets StoreToConverter return to the
    // higher number if the area box is still ticked.
    m_keepAreaVariant = (c.GetConvertToMode() == 2 || c.GetConvertToMode() == 4) && c.IsConvertArea();
    m_baseColours = c.GetOrgNumCols();
    // A stored count of 0 is shown as 30.
    m_colours = c.GetNumCols() == 0 ? 30 : c.GetNumCols();
    // Only the parity of the tens counts: 10 and 30 select the sensible number, 0 and 20 the fixed
    // limit. Adding 2 before the second remainder keeps a negative value from giving a negative
    // index; -10 ends up as 1.
    m_sensibleNumber = ((c.GetAutoCols() / 10) % 2 + 2) % 2 ? 1 : 0;
    m_selection = c.GetMultiChartPal();
    m_selectImportant = c.GetSelectArea() ? TRUE : FALSE;
    m_dither = c.GetDither() ? TRUE : FALSE;
    m_convertArea = c.IsConvertArea() ? TRUE : FALSE;
    m_backdropAlso = c.GetBGSave() ? TRUE : FALSE;
    m_detailIndex = DetailIndexOfScaleStyle(c.GetScaleStyle());
    // Several stored modes share one list entry. Only modes not named here also load the blended
    // count, which StoreToConverter saves for the first entry as mode 2.
    switch (c.GetMode()) {
    case 1: case 6: m_colourMatchIndex = 1; break;
    case 4: m_colourMatchIndex = 2; break;
    case 0: case 3: m_colourMatchIndex = 0; break;
    default:
        m_colourMatchIndex = 0;
        m_blended = c.GetStoredNumBlended();
        break;
    }
    m_intoTemplate = c.GetUseTemplate() ? TRUE : FALSE;
    m_size = std::make_unique<CDesignSize>(c.GetSourceWidth(), c.GetSourceHeight(), m_inches, m_perInch,
                                           IsPartStitch());
    m_size->Load(c, FALSE);
    m_sizeFields.fabricCount = m_size->GetFabricCount();
}

void CConvertImageDlg::ShowSizes()
{
    // The fields are always refreshed, so a later UpdateData(FALSE) does not write old sizes. The
    // controls are written only once the window exists.
    m_sizeFields.Take(*m_size);
    if (m_hWnd)
        m_sizeFields.Show(this, *m_size);
}

// Recalculates, displays, then applies the detail rule, in that order, because the rule compares
// against the stitch counts that ShowSizes has just copied.
void CConvertImageDlg::UpdateSizes()
{
    m_size->UpdateSizes();
    ShowSizes();
    ApplyImageDetailRule();
}

// The detail list matters only if the picture has more pixels than the design has stitches along
// its longer side. A 400 by 300 picture made 200 stitches wide enables it; made 400 wide it does
// not.
void CConvertImageDlg::ApplyImageDetailRule()
{
    const int w = m_converter->GetSourceWidth(), h = m_converter->GetSourceHeight();
    // With part stitches one stitch covers two pixels each way, so the pixel counts are halved and
    // rounded up: 301 becomes 151.
    const int hw = IsPartStitch() ? (w + 1) / 2 : w, hh = IsPartStitch() ? (h + 1) / 2 : h;
    // A square picture is compared by height.
    const BOOL fewer = w > h ? hw > m_sizeFields.stitchesWide : hh > m_sizeFields.stitchesHigh;
    EnableDlgItem(this, kDetailList, fewer && !IsBackdrop() && !IsBackstitch());
}

// The order matters: the document's kept settings go into the converter first, then into the
// members, and CBaseDialog::OnInitDialog then sends the members to the controls. The lists are
// filled before InitControls selects in them.
BOOL CConvertImageDlg::OnInitDialog()
{
    CTavelDoc* active = GetActiveDocument();
    CImageConverter* kept = active ? active->GetConversionSettings() : nullptr;
    if (kept && m_importMode != 0) {
        m_converter->CopySettings(kept, m_importMode);
        CBackdropPicture* backdrop = active->GetBackdrop();
        if (m_importMode == 2 && m_converter->IsIntoExistingDesign() && backdrop) {
            // The old height is kept aside because SetImportSize on the next line replaces it, and
            // the ratio below needs both.
            const int h = m_converter->GetImportHeight();
            m_converter->SetImportSize((int)(backdrop->GetWidth() + 0.5), (int)(backdrop->GetHeight() + 0.5));
            // A backdrop taller in cells than the picture would give a scale
            // of 0: the scale then stays.
            const int q = m_converter->GetImportHeight() > 0 ? h / m_converter->GetImportHeight() : 0;
            // The ratio is a whole number. An old height of 300 over a backdrop 100 cells high
            // gives 3, so a scale of 1000 becomes 3000; a height of 250 gives 2.
            if (q > 0)
                m_converter->SetImportScale(m_converter->GetImportScale() * q);
        }
        if (m_converter->IsIntoExistingDesign()) {
            // A backdrop conversion kept from earlier is given mode 2 when the target is an
            // existing design, the mode StoreToConverter also sets for convert-to mode 8.
            if (m_converter->IsBackdropConversion())
                m_converter->SetMode(2);
            if (m_importMode == 2)
                m_converter->SetBGSave(FALSE);
        }
    }
    LoadFromConverter();
    CBaseDialog::OnInitDialog();
    // Attached to its control after the base class has set up the dialog. The object belongs to
    // m_preview from the reset on.
    auto* preview = new CStitchPreviewButton;
    preview->SubclassDlgItem(kPreview, this);
    preview->SetDesign(m_previewDocument);
    m_preview.reset(preview);

    const int w = m_converter->GetSourceWidth(), h = m_converter->GetSourceHeight();
    PrepareDesignSizeControls(this, w, h, m_inches, m_perInch);
    // The template's text serves as the beginning of the label. A 640 by 480 picture adds "640 by
    // 480" to it.
    char label[64] = {};
    GetDlgItemText(kMaxSizeLabel, label, sizeof label - 1);
    CString sized;
    sized.Format("%s %d by %d", label, w, h);
    SetDlgItemText(kMaxSizeLabel, sized);

    FillChartNameList(m_hWnd, kChartList);
    FillPaletteNameList(m_hWnd, kPaletteList);

    if (IsExisting()) {
        // Inside an existing design the settings files are closed off, as loading one would
        // replace settings tied to that design.
        EnableDlgItem(this, kSaveSettings, FALSE);
        EnableDlgItem(this, kLoadSettings, FALSE);
        // Converting an area of an existing design uses that design's own palette, so the match is
        // fixed to the palette entry and its list is shown but disabled.
        if (m_convertArea) {
            EnableDlgItem(this, kPaletteList, FALSE);
            EnableDlgItem(this, kSelectionButton, FALSE);
            ShowDlgItem(this, kChartList, FALSE);
            ShowDlgItem(this, kPaletteList, TRUE);
            m_colourMatchIndex = 1;
            m_converter->SetPaletteFile("<Current Design>");
        }
    }
    InitControls();
    // Set last. Filling lists and edit boxes sends notifications too, and until now OnCommand
    // passes them on without reading half-prepared controls.
    m_initialised = TRUE;
    return TRUE;
}

// Brings the controls in line with the converter, both when the dialog opens and after a settings
// file was loaded. LoadFromConverter must have run before it.
void CConvertImageDlg::InitControls()
{
    m_size = std::make_unique<CDesignSize>(m_converter->GetSourceWidth(), m_converter->GetSourceHeight(), m_inches,
                                           m_perInch, IsPartStitch());
    m_size->Load(*m_converter, FALSE);
    // Text that is not a number reads as 0 and becomes 0.1, so the size calculation does not start
    // from a zero count.
    const double count = std::clamp(std::atof(m_size->GetFabricCount()), 0.1, 1000.0);
    m_size->SetFabricCount(FormatNumber(count));
    SendDlgItemMessage(kSizeBar, SBM_SETRANGE, 1, (LPARAM)m_size->GetLongSide());
    SendDlgItemMessage(kCountSpin, UDM_SETRANGE32, 2, 200);
    SendDlgItemMessage(kBlendedSpin, UDM_SETRANGE32, 0, 255);
    // The members must reach the edit boxes before UpdateControls runs, because CheckColourCounts
    // reads the colour counts back from those boxes.
    UpdateData(FALSE);
    UpdateSizes();
    // The search covers the whole list and wants an exact match. A name that is no longer listed
    // falls back to the first entry.
    auto select = [this](int id, const CString& text) {
        const int at = (int)SendDlgItemMessage(id, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text.GetString());
        SendDlgItemMessage(id, CB_SETCURSEL, (WPARAM)(at >= 0 ? at : 0), 0);
    };
    select(kPaletteList, m_converter->GetPaletteFile());
    select(kChartList, m_converter->GetChartName());
    UpdateControls(TRUE);
}

// This limits the arrows only. Typed numbers are corrected in CheckColourCounts and
// UpdateControls.
void CConvertImageDlg::SetColourRange(int low, int high)
{
    SendDlgItemMessage(kColoursSpin, UDM_SETRANGE32, (WPARAM)low, high);
}

// Applies the rules between the choices to the controls. With init TRUE the sizes that
// InitControls has just set are left alone; otherwise they are rebuilt, since a new convert-to
// choice can change how many pixels a stitch covers.
void CConvertImageDlg::UpdateControls(BOOL init)
{
    // Import mode 2 into an existing design cannot go to the backdrop, so the choice falls back to
    // the first entry.
    if (IsBackdrop() && m_importMode == 2 && m_converter->IsIntoExistingDesign()) {
        m_convertToIndex = 0;
        SendDlgItemMessage(kConvertTo, CB_SETCURSEL, 0, 0);
    }
    if (!init) {
        m_size = std::make_unique<CDesignSize>(m_converter->GetSourceWidth(), m_converter->GetSourceHeight(),
                                               m_inches, m_perInch, IsPartStitch());
        // The bar position survives the rebuild, held between 1 and the new long side. If the long
        // side drops from 400 to 200, a position of 300 becomes 200.
        const int position = std::clamp((int)SendDlgItemMessage(kSizeBar, SBM_GETPOS, 0, 0), 1, 1 << 30);
        m_size->SetFabricCount(m_sizeFields.fabricCount);
        SendDlgItemMessage(kSizeBar, SBM_SETRANGE, 1, (LPARAM)m_size->GetLongSide());
        m_size->SetPosition(std::min(position, m_size->GetLongSide()));
        UpdateSizes();
    }
    CheckColourCounts();
    const BOOL backdrop = IsBackdrop(), locked = IsLocked();
    const BOOL chart = m_colourMatchIndex == 0, palette = m_colourMatchIndex == 1, multi = m_colourMatchIndex == 2;
    // With a template the Template Selector decides the sizes, and an existing design already has
    // its own, so the size controls are off in both cases.
    const BOOL sizes = !m_intoTemplate && !IsExisting();
    EnableDlgItem(this, kDitherBox, !backdrop);
    EnableDlgItem(this, kUseUpTo, !backdrop && !locked);
    EnableDlgItem(this, kSensible, !backdrop && !locked);
    EnableDlgItem(this, kColoursEdit, !backdrop && m_sensibleNumber == 0 && !locked);
    EnableDlgItem(this, kColoursSpin, !backdrop && m_sensibleNumber == 0 && !locked);
    EnableDlgItem(this, kBlendedEdit, !backdrop && chart && !locked);
    EnableDlgItem(this, kBlendedSpin, !backdrop && chart && !locked);
    EnableDlgItem(this, kBackdropBox, !backdrop && !(m_importMode == 2 && m_converter->IsIntoExistingDesign()));
    EnableDlgItem(this, kTemplateBox, !(m_importMode == 2 && m_converter->IsIntoExistingDesign()));
    EnableDlgItem(this, kAreaBox, !backdrop);
    for (int id : {kSizeBar, kWideEdit, kWideSpin, kHighEdit, kHighSpin, kSizeWideEdit, kSizeWideSpin, kSizeHighEdit,
                   kSizeHighSpin, kCountEdit, kCountSpin})
        EnableDlgItem(this, id, sizes);
    // When the limit equals the number of colours in the palette nothing has to be left out, so
    // picking important areas has no use. StoreToConverter applies the same test.
    EnableDlgItem(this, kImportantBox, !backdrop && !(palette && m_baseColours == m_colours));
    EnableDlgItem(this, kColourMatch, !backdrop && !locked);
    EnableDlgItem(this, kSelectionButton, multi && !backdrop);
    EnableDlgItem(this, kChartList, !multi && !backdrop);
    EnableDlgItem(this, kPaletteList, !multi && !backdrop && !locked);
    ShowDlgItem(this, kChartList, chart || multi);
    ShowDlgItem(this, kPaletteList, palette);

    // A single palette sets the upper limit, a multiple selection the lower one. A palette of 40
    // colours allows 1 to 40; a selection with 12 colours allows 12 to 255.
    const int upper = std::min(palette ? m_baseColours : 255, 255);
    const int lower = std::max(multi ? m_baseColours : 1, 1);
    SetColourRange(lower, upper);
    SendDlgItemMessage(kBlendedSpin, UDM_SETRANGE32, 0, upper);
    // The upper limit is applied last and wins if the two cross. The inner maximum keeps the count
    // at 1 or more when the palette count is still 0.
    m_colours = std::min(std::max(m_colours, lower), std::max(upper, 1));
    if (m_sensibleNumber == 0 && m_blended > m_colours)
        m_blended = m_colours;
    SetDlgItemInt(kColoursEdit, (UINT)m_colours, FALSE);
    SetDlgItemInt(kBlendedEdit, (UINT)m_blended, FALSE);
    // A multiple match without a selection has nothing to match against, so OK stays disabled
    // until OnPaletteChartSelection supplies one.
    EnableDlgItem(this, IDOK, !(multi && !backdrop && m_selection.IsEmpty()));
    if (init && !m_selection.IsEmpty())
        m_baseColours = m_converter->GetOrgNumCols();
    // Comes last because it replaces the limits and the colour count set above with those of the
    // selected palette.
    if (palette)
        ReloadPaletteColourCount(TRUE);
}

void CConvertImageDlg::CheckColourCounts()
{
    // Does nothing before the controls exist, so a number of 0 from a missing box is not taken for
    // input.
    if (!m_hWnd || !::GetDlgItem(m_hWnd, kColoursEdit) || !::GetDlgItem(m_hWnd, kBlendedEdit) ||
        !::GetDlgItem(m_hWnd, kImportantBox))
        return;
    BOOL ok = FALSE;
    m_colours = (int)GetDlgItemInt(kColoursEdit, &ok, TRUE);
    // Empty or unreadable text gives 0 and a typed minus sign a negative number; both become 1.
    if (m_colours < 1) {
        m_colours = 1;
        SetDlgItemInt(kColoursEdit, 1, FALSE);
    }
    // The same limit of 15 that StoreToConverter applies to modes 5 to 7, shown here already while
    // the user is still choosing.
    if (IsBackstitch() && m_colours > 15) {
        m_colours = 15;
        SetDlgItemInt(kColoursEdit, 15, FALSE);
    }
    m_blended = (int)GetDlgItemInt(kBlendedEdit, &ok, TRUE);
    // Blended colours are part of the total, so lowering the total to 20 also lowers a blended
    // count of 30 to 20. The spin position follows, or its next step would start from 30.
    if (m_blended > m_colours) {
        m_blended = m_colours;
        SetDlgItemInt(kBlendedEdit, (UINT)m_blended, FALSE);
        SendDlgItemMessage(kBlendedSpin, UDM_SETPOS32, 0, m_blended);
    }
    EnableDlgItem(this, kImportantBox, !IsBackdrop() && !(m_colourMatchIndex == 1 && m_baseColours == m_colours));
}

// Makes the selected palette's colour count the base count and, on request, the limit as well. The
// count is taken anew only when the name differs from the last one examined; "<Design Default>" is
// counted each time, since its name alone does not tell which colours it stands for.
void CConvertImageDlg::ReloadPaletteColourCount(BOOL setColours)
{
    const CString text = ConversionListText(m_hWnd, kPaletteList);
    if (text != g_lastPaletteName || text == "<Design Default>") {
        g_lastPaletteName = text;
        // A palette file that does not read leaves the count as it was.
        BOOL fileRead = TRUE;
        const int count = CountPaletteColours(text, 1, &fileRead);
        if (fileRead)
            m_paletteColours = count;
    } else if (m_paletteColours == 0) {
        // The name is unchanged and no count is known, so range and counts stay as they are.
        return;
    }
    // The low end is 1, or 0 for a palette without colours, so that it does not lie above the high
    // end.
    SetColourRange(std::min(m_paletteColours, 1), m_paletteColours);
    m_baseColours = m_paletteColours;
    if (setColours) {
        m_colours = m_paletteColours;
        SetDlgItemInt(kColoursEdit, (UINT)m_colours, FALSE);
    }
    EnableDlgItem(this, kImportantBox, !IsBackdrop() && !(m_colourMatchIndex == 1 && m_baseColours == m_colours));
}

void CConvertImageDlg::OnPaletteChartSelection()
{
    // The selection dialog is made at first use and kept for later calls. Its selection is
    // therefore set again below, because a loaded settings file may have changed m_selection in
    // between.
    if (!m_selectionDialog)
        m_selectionDialog = std::make_unique<CPaletteAndChartSelectionDlg>(
            ::GetDlgItem(m_hWnd, kPaletteList), ::GetDlgItem(m_hWnd, kChartList), m_selection, this);
    m_selectionDialog->m_selection = m_selection;
    if (m_selectionDialog->DoModal() == IDOK) {
        m_baseColours = m_selectionDialog->m_totalColours;
        m_selection = m_selectionDialog->m_selection;
        SetColourRange(std::max(m_baseColours, 1), 255);
        // The limit is only raised: with 30 colours set, a selection of 45 makes it 45 and one of
        // 12 leaves it at 30.
        m_colours = std::max(m_colours, m_baseColours);
        m_converter->SetOrgNumCols(m_baseColours);
        UpdateData(FALSE);
    }
    // Runs after Cancel too, so OK reflects the selection that is in force.
    EnableDlgItem(this, IDOK, !m_selection.IsEmpty());
}

// Matters only inside an existing design, where an area has to use the design's own colours. For a
// new design the box is read later, with the rest of the controls.
void CConvertImageDlg::OnConvertArea()
{
    if (!IsExisting())
        return;
    if (!ReadControls())
        return;
    if (m_convertArea) {
        for (int id : {kColourMatch, kPaletteList, kUseUpTo, kSensible, kColoursEdit, kColoursSpin, kBlendedEdit,
                       kBlendedSpin, kSelectionButton})
            EnableDlgItem(this, id, FALSE);
        ShowDlgItem(this, kChartList, FALSE);
        ShowDlgItem(this, kPaletteList, TRUE);
        // The first palette entry and the second match entry are set directly in the lists, then
        // read back and counted, so that members, controls and colour limits agree.
        SendDlgItemMessage(kPaletteList, CB_SETCURSEL, 0, 0);
        m_colourMatchIndex = 1;
        SendDlgItemMessage(kColourMatch, CB_SETCURSEL, 1, 0);
        ReadControls();
        ReloadPaletteColourCount(TRUE);
    } else {
        // Unticking brings back the ordinary rules, which enable again what the other branch
        // switched off.
        UpdateControls(FALSE);
    }
}

// Turns the members into converter settings; ReadControls must have succeeded first. saving is
// TRUE only when a settings file is about to be written, and then the dialog's sizes are stored
// even with the template box ticked.
void CConvertImageDlg::StoreToConverter(BOOL saving)
{
    CImageConverter& c = *m_converter;
    c.SetOrgNumCols(m_baseColours);
    c.SetNumCols(m_colours);
    // Stores 0 or 10, which LoadFromConverter turns back into 0 or 1.
    c.SetAutoCols(m_sensibleNumber * 10);
    c.SetMultiChartPal(m_selection);
    if (c.IsIntoExistingDesign()) {
        c.SetBGSave(m_importMode == 2 ? FALSE : m_backdropAlso);
    } else {
        c.SetBGSave(m_backdropAlso);
        const int oldScale = c.GetImportScale();
        // With a template, OnOK has already put the template's scale, resolution and offset into
        // the converter, and storing the dialog's sizes would overwrite them.
        if (!(m_intoTemplate && !saving)) {
            m_size->Store(c);
            c.SetTemplateOffset(0, 0);
        }
        c.SetImportSize(c.GetSourceWidth(), c.GetSourceHeight());
        // The masks are laid out for one scale, so a new scale makes them useless. Only the
        // magnitude is compared: going from 2000 to -2000 keeps them.
        if (m_importMode == 0 || std::abs(c.GetImportScale()) != std::abs(oldScale))
            c.ClearPixelMasks();
    }
    c.SetScaleStyle(kScaleStyleOfDetail[std::clamp(m_detailIndex, 0, 3)]);
    c.SetConvertPart(m_convertArea);
    c.SetTreatAsGrey(FALSE);
    // Cleared first, because the blended count is stored only when matching to a chart.
    c.SetNumBlended(0);
    c.SetPaletteFile(ConversionListText(m_hWnd, kPaletteList));
    c.SetChartName(ConversionListText(m_hWnd, kChartList));
    static const int kModeOfMatch[3] = {2, 1, 4};
    // The counterpart of the switch in LoadFromConverter: entries 0, 1 and 2 become modes 2, 1 and
    // 4.
    c.SetMode(kModeOfMatch[std::clamp(m_colourMatchIndex, 0, 2)]);
    if (m_colourMatchIndex == 0)
        c.SetNumBlended(m_blended);
    c.SetDither(m_dither);
    c.SetPictureType(0);
    c.SetConvertToMode(0);
    m_tentStitch = FALSE;
    c.SetBackdropDestination(0);
    c.SetUseTemplate(m_intoTemplate);
    static const int kModeOfIndex[12] = {0, 8, 1, 0, 5, 6, 7, 3, 9, 10, 11, 12};
    // Index 3 gives mode 0 like index 0; the two are told apart by m_tentStitch, set further down.
    int mode = kModeOfIndex[std::clamp(m_convertToIndex, 0, 11)];
    // Turns 1 into 2 or 3 into 4, but only if such a variant was loaded and the area box is still
    // ticked.
    if ((mode == 1 || mode == 3) && m_convertArea && m_keepAreaVariant)
        ++mode;
    c.SetConvertToMode(mode);
    // A backdrop replaces the mode stored from the colour match above, so this has to stay behind
    // it.
    if (mode == 8) {
        c.SetMode(2);
        c.SetBackdropDestination(m_intoTemplate ? 0 : -1);
    }
    // Overrides the count stored at the top of the method; m_colours itself keeps the user's
    // number.
    if (mode >= 5 && mode <= 7)
        c.SetNumCols(std::min(m_colours, 15));
    if (m_convertToIndex == 3)
        m_tentStitch = TRUE;
    // Asks the converter for its mode and not the list, since the backdrop case may have changed
    // it.
    c.SetSelectArea(m_selectImportant && !(c.GetMode() == 1 && m_baseColours == m_colours));
}

void CConvertImageDlg::OnOK()
{
    // A refused field keeps the dialog open with the converter unchanged.
    if (!ReadControls())
        return;
    // Into a template needs the Template Selector, which chooses the scale
    // and place; without a choice the dialog stays open.
    if (m_intoTemplate && !IsExisting()) {
        // Index 7 stands for convert-to modes 3 and 4, which take twice the template's count.
        const BOOL overOne = m_convertToIndex == 7;
        CTemplateSelectorDlg selector(m_converter->GetImagingControl(), m_converter->GetBackdropSource(), this,
                                      overOne, m_importMode);
        if (selector.DoModal() != IDOK)
            return;
        CDesignTemplate* chosen = selector.TakeChosenTemplate();
        if (!chosen)
            return;
        // Read before the pointer is handed to SetTemplate, so the template is not touched here
        // afterwards.
        const double scaleX = chosen->GetScaleX();
        m_converter->SetTemplate(chosen);
        // Stored in hundredths and rounded: a template scale of 14 gives 1400, and 2800 when
        // overOne is set.
        m_converter->SetImportResol((int)(scaleX * 100 + 0.5) * (overOne ? 2 : 1));
        m_converter->SetTemplateOffset(selector.GetPictureOffsetX(), selector.GetPictureOffsetY());
        // Stored in thousandths: 2.5 pixels per cell give 2500. Over one or with part stitches a
        // cell holds two stitches each way, so the value is halved to 1250.
        int scale = (int)(selector.GetPixelsPerCell() * 1000);
        if (overOne || IsPartStitch())
            scale /= 2;
        m_converter->SetImportScale(scale);
    }
    // Has to follow the template block, as it relies on the converter already holding the
    // template's scale and offset.
    StoreToConverter(FALSE);
    // This choice needs a stitch type. If none is set and the user does not choose one, the dialog
    // stays open, although the converter already holds the new settings.
    if (m_tentStitch && GetImportStitchType() == 0 && !AskImportStitchType())
        return;
    CBaseDialog::OnOK();
}

// Distributes control notifications by code first and then by control id. TRUE means handled; the
// rest goes to the base class, which also takes care of OK and Cancel.
BOOL CConvertImageDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (!m_initialised)
        return CHelpDialog::OnCommand(wParam, lParam);
    if (code == CBN_SELCHANGE) {
        switch (id) {
        case kConvertTo:
            if (!ReadControls())
                return TRUE;
            // UpdateControls may correct members, such as a colour count outside the new limits,
            // and the UpdateData(FALSE) after it shows the corrected values.
            UpdateControls(FALSE);
            UpdateData(FALSE);
            return TRUE;
        case kColourMatch:
            ReadControls();
            UpdateControls(FALSE);
            UpdateData(FALSE);
            return TRUE;
        case kPaletteList:
            ReadControls();
            // Choosing another palette sets the colour limit to that palette's full count,
            // replacing a number typed earlier.
            ReloadPaletteColourCount(TRUE);
            return TRUE;
        default:
            break;
        }
    }
    if (code == EN_KILLFOCUS) {
        switch (id) {
        // Checked when the box loses the focus and not at each key, so a number can be cleared and
        // retyped without being corrected halfway.
        case kColoursEdit:
            CheckColourCounts();
            return TRUE;
        case kBlendedEdit: {
            BOOL ok = FALSE;
            const int blended = (int)GetDlgItemInt(kBlendedEdit, &ok, TRUE);
            if (m_sensibleNumber == 0 && ok && blended > m_colours) {
                m_blended = m_colours;
                SetDlgItemInt(kBlendedEdit, (UINT)m_blended, FALSE);
            }
            return TRUE;
        }
        case kWideEdit:
        case kHighEdit: {
            BOOL ok = FALSE;
            const int stitches = (int)GetDlgItemInt(id, &ok, FALSE);
            // The boxes are rewritten only if the size object reports that the edit took effect.
            // Width, height and finished size depend on each other, so all of them are shown
            // again.
            if (ok && m_size->EditStitches(id == kWideEdit, stitches)) {
                ShowSizes();
                ApplyImageDetailRule();
            }
            return TRUE;
        }
        case kSizeWideEdit:
        case kSizeHighEdit: {
            char text[64] = {};
            GetDlgItemText(id, text, sizeof text - 1);
            if (m_size->EditFinishedSize(id == kSizeWideEdit, std::atof(text))) {
                ShowSizes();
                ApplyImageDetailRule();
            }
            return TRUE;
        }
        case kCountEdit: {
            char text[64] = {};
            GetDlgItemText(kCountEdit, text, sizeof text - 1);
            if (m_size->EditFabricCount(text)) {
                ShowSizes();
                ApplyImageDetailRule();
            }
            return TRUE;
        }
        default:
            break;
        }
    }
    // BN_CLICKED is 0, the code that menu commands carry as well, so ids not listed below have to
    // reach the base class.
    if (code != BN_CLICKED)
        return CHelpDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kUseUpTo:
        EnableDlgItem(this, kColoursEdit, TRUE);
        EnableDlgItem(this, kColoursSpin, TRUE);
        // Set directly, as only this one member changes; CheckColourCounts then corrects the
        // number in the box that has just become usable.
        m_sensibleNumber = 0;
        CheckColourCounts();
        return TRUE;
    case kSensible:
        EnableDlgItem(this, kColoursEdit, FALSE);
        EnableDlgItem(this, kColoursSpin, FALSE);
        m_sensibleNumber = 1;
        return TRUE;
    case kSelectionButton:
        OnPaletteChartSelection();
        return TRUE;
    case kAreaBox:
        OnConvertArea();
        return TRUE;
    case kTemplateBox:
        // The box must be read before the size controls are switched, since the test uses the new
        // m_intoTemplate.
        if (ReadControls())
            for (int id2 : {kWideEdit, kWideSpin, kHighEdit, kHighSpin, kSizeWideEdit, kSizeWideSpin, kSizeHighEdit,
                            kSizeHighSpin, kCountEdit, kCountSpin})
                EnableDlgItem(this, id2, !m_intoTemplate && !IsExisting());
        return TRUE;
    case kDitherBox:
        ReadControls();
        EnableDlgItem(this, kDitherBox, !IsBackdrop());
        return TRUE;
    case CONVERT_REFRESH_PREVIEW:
        if (!ReadControls())
            return TRUE;
        // The settings go into the converter before the dialog ends with its own result code, so
        // the caller of DoModal can tell a refresh from OK and work with the new values.
        StoreToConverter(FALSE);
        EndDialog(CONVERT_REFRESH_PREVIEW);
        return TRUE;
    case CONVERT_USE_WIZARD:
        // Leaves for the wizard without reading the controls, so choices made here are not stored
        // in the converter.
        SetUseImportWizard(1);
        EndDialog(CONVERT_USE_WIZARD);
        return TRUE;
    case kSaveSettings:
        if (!ReadControls())
            return TRUE;
        // TRUE makes the dialog's own sizes part of the saved settings even when the template box
        // is ticked.
        StoreToConverter(TRUE);
        m_converter->SaveSettingsFile();
        return TRUE;
    case kLoadSettings:
        // A cancelled dialog and a file that cannot be opened both leave everything as it was.
        if (!m_converter->OpenSettingsFile())
            return TRUE;
        LoadFromConverter();
        UpdateData(FALSE);
        // A file may hold -1 colours. It is turned into 255 before InitControls, whose check on
        // the edit box would otherwise make it 1.
        if (m_colours == -1)
            m_colours = 255;
        InitControls();
        UpdateData(FALSE);
        return TRUE;
    default:
        break;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

// Handles the arrows of the size fields. Spin changes the value in m_size and the boxes are
// redrawn from it; the nonzero result tells the up-down control not to move its own position as
// well.
BOOL CConvertImageDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    // Each notification begins with the same header, so the code can be tested through this cast;
    // iDelta is read only after it is known to be UDN_DELTAPOS.
    if (!change || change->hdr.code != UDN_DELTAPOS || !m_size)
        return CBaseDialog::OnNotify(wParam, lParam, result);
    // Arrows that Spin does not accept, such as those of the colour counts, go to the base class
    // and move in the usual way.
    if (!m_size->Spin((int)change->hdr.idFrom, change->iDelta))
        return CBaseDialog::OnNotify(wParam, lParam, result);
    ShowSizes();
    ApplyImageDetailRule();
    *result = 1;
    return TRUE;
}

