/*
 * Keeps the garment panel in step with a style and a measurement profile. SetStyle and SetProfile
 * put the two objects into the controls. A user's change comes back through OnCommand or OnNotify,
 * which read the controls into m_texts and m_typeIndex and refill the lists that depend on it;
 * ApplyToStyle then writes both objects and recalculates the active garment. Numbers are held as
 * text in the unit shown. While m_filling is set, OnCommand does not treat control messages as the
 * user's. Spin clicks are applied after a delay counted by a timer.
 */
#include "knitting/dialogs/garment_designer_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "knitting/dialogs/profile_dialogs.h"
#include "knitting/dialogs/tension_square_fields.h"
#include "knitting/knit_profile.h"
#include "knitting/knit_profile_library.h"
#include "knitting/knit_style.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/window_styles.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

enum DesignerControl {
    kUnitsGroup = 1191,
    kWearerList = 2614,
    kStandardSizes = 2669,
    kTypeList = 2667,
    kFitList = 2613,
    kBodyShapeList = 2609,
    kBodyLengthList = 2610,
    kHemStyleList = 2615,
    kNecklineList = 2612,
    kCollarList = 2624,
    kFrontJoinList = 2621,
    kFrontBandList = 2623,
    kSleeveLengthList = 2611,
    kSleeveShapeList = 2618,
    kSleeveStyleList = 2617,
    kSleeveHemList = 2620,
    kHipPocketsList = 2634,
    kBreastPocketsList = 2637,
    kHipStyleList = 2636,
    kBreastStyleList = 2638,
    kShoulderShapingBox = 2616,
    kSaddleShoulderBox = 2619,
    kRaglanBeadBox = 2622,
    kSaveAsProfile = 2670,
    kEditProfiles = 2671,
    kApplyCommand = 2767,
};

constexpr UINT_PTR kApplyTimer = 1;
// Counted in timer ticks of 500 ms, so a spin change is applied about three seconds after the last
// click.
constexpr int kApplyTicks = 6;

// The numeric fields in the order the panel clamps them; measure is the
// profile's stored index, -1 for the style's lengths.
struct NumericField {
    int field, spin;
    double lowest, highest;
    // In tenths, like the spin positions. It is wider than the field's own range, 20000 against
    // 1999 for a highest value of 199.9, so ClampMeasurements is what holds the limits.
    int spinLimit;
    const char* initial;
    int measure;
};

// Positions in kNumericFields of the four rows without a profile measure. They have to follow any
// change to the order of that table.
enum StyleLength { kHemWidthField = 15, kCollarWidthField = 16, kFrontOverlapField = 17, kButtonSpacingField = 18 };

// Measures 0 to 14 each occur once. Code elsewhere uses the row numbers as well: StyleLength for
// the last four rows and fieldOf in ApplyToProfile for the others.
const NumericField kNumericFields[CGarmentDesignerDlg::kNumericFieldCount] = {
    {2600, 1412, 0.1, 199.9, 20000, "34.0", 0}, {2601, 1411, 0.1, 199.9, 20000, "26.0", 1},
    {2602, 2606, 0.1, 199.9, 20000, "36.0", 2}, {2608, 2635, 0.1, 199.9, 20000, "32.0", 8},
    {2604, 1414, 0.1, 99.9, 10000, "29.0", 4},  {2605, 1415, 0.1, 99.9, 10000, "11.0", 5},
    {2607, 1416, 0.1, 99.9, 10000, "8.0", 6},   {2625, 2639, 0.1, 99.9, 10000, "10.0", 7},
    {2628, 2640, 0.1, 99.9, 10000, "7.0", 9},   {2629, 2641, 0.1, 99.9, 10000, "3.5", 10},
    {2630, 2643, 0.1, 99.9, 10000, "14.5", 13}, {2626, 1417, 0.1, 99.9, 10000, "17.0", 11},
    {2627, 2645, 0.1, 99.9, 10000, "7.5", 14},  {2631, 1418, 0.1, 99.9, 10000, "22.0", 12},
    {2603, 1413, 0.1, 99.9, 10000, "16.5", 3},  {2646, 2647, 0.0, 99.9, 10000, "1.0", -1},
    {2632, 2633, 0.0, 99.9, 10000, "1.0", -1},  {2648, 2649, 0.1, 199.9, 10000, "1.0", -1},
    {2642, 2644, 0.0, 99.9, 10000, "2.0", -1},
};

// Ticks left until a spin change is applied, negative when nothing is waiting. It is shared by all
// panels, not kept for each one.
int g_applyDelay = -1;

// Finds the table row of an edit field, or of its spin control when spin is set; -1 means that the
// id belongs to neither.
int NumericFieldOf(int id, bool spin)
{
    for (int i = 0; i < CGarmentDesignerDlg::kNumericFieldCount; ++i)
        if ((spin ? kNumericFields[i].spin : kNumericFields[i].field) == id)
            return i;
    return -1;
}

// The active garment's record before the panel changes it, for
// RecalculateActiveGarment to tell whether anything changed.
std::vector<BYTE> ActiveGarmentRecord()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetRecord() : std::vector<BYTE>();
}

// The record has to be taken before the first setter runs, or the edit noted here would show no
// difference.
void RecalculateActiveGarment(const std::vector<BYTE>& before)
{
    if (CTavelDoc* document = GetActiveDocument()) {
        document->RecalculateGarmentAndRedraw();
        document->NoteEdit(before);
        RequestViewRedraw();
    }
}

} // namespace

// An index outside 0 to 4, such as the constructor's -1, chooses by screen height: 768 lines give
// 4747, 600 lines give 4749.
UINT GetGarmentDesignerTemplate(int index)
{
    static const UINT kTemplates[] = {4747, 4749, 4774, 4775, 4776};
    if (index >= 0 && index < 5)
        return kTemplates[index];
    return ::GetSystemMetrics(SM_CYSCREEN) > 600 ? 4747 : 4749;
}

// Returns a reference, so a caller can start, prolong or cancel the wait.
int& CGarmentDesignerDlg::ApplyDelay()
{
    return g_applyDelay;
}

CGarmentDesignerDlg::CGarmentDesignerDlg(CWnd* parent) : CGarmentDesignerBaseDlg(GetGarmentDesignerTemplate(-1), parent)
{
    for (int i = 0; i < kNumericFieldCount; ++i)
        m_texts[i] = kNumericFields[i].initial;
    // The caption also serves as the record of the unit in use; ShownPerInch compares its text, so
    // the wording here, there and in SetStyle must agree.
    m_caption = GetMetric() ? "Measurements in cm" : "Measurements in inches";
}

CGarmentDesignerDlg::~CGarmentDesignerDlg()
{
    if (m_hWnd)
        KillTimer(kApplyTimer);
}

BOOL CGarmentDesignerDlg::Create(int templateIndex, CWnd* parent)
{
    return CDialog::Create(GetGarmentDesignerTemplate(templateIndex), parent);
}

double CGarmentDesignerDlg::ShownPerInch() const
{
    return m_caption == "Measurements in cm" ? 2.54 : 1.0;
}

// Fills the controls with defaults before any style or profile is set. The lists are filled one
// after another because Refill asks for items that suit the choices already made in the others.
BOOL CGarmentDesignerDlg::OnInitDialog()
{
    CGarmentDesignerBaseDlg::OnInitDialog();
    m_filling = true;
    Refill(kListBodyShape, kBodyShapeList, "Straight");
    FillFixedList(kBodyLengthList, {"Cropped", "Waist", "Below waist", "Hip", "Coat"}, "Below waist");
    Refill(kListSleeveLength, kSleeveLengthList, "Full");
    FillFixedList(kFitList, {"Tight", "Close", "Classic", "Slightly oversize", "Oversize"}, "Classic");
    Refill(kListNeckline, kNecklineList, "Crew");
    // Read before the list is emptied, so a wearer already selected survives the refill.
    const CString wearer = ListText(kWearerList);
    FillFixedList(kWearerList, {"Woman", "Man", "Child", "Baby"}, wearer.IsEmpty() ? CString("Woman") : wearer);
    Refill(kListSleeveStyle, kSleeveStyleList, "Drop");
    CheckDlgButton(kShoulderShapingBox, BST_CHECKED);
    CheckDlgButton(kSaddleShoulderBox, BST_UNCHECKED);
    CheckDlgButton(kRaglanBeadBox, BST_UNCHECKED);
    Refill(kListSleeveShape, kSleeveShapeList, "Straight");
    FillHemStyleList(1);
    Refill(kListSleeveHemStyle, kSleeveHemList, "Ribbed");
    Refill(kListFrontJoin, kFrontJoinList, "Overlapped edge");
    Refill(kListFrontBand, kFrontBandList, "Horizontal rib");
    FillCollarList("Ribbed");
    for (int i = 0; i < kNumericFieldCount; ++i)
        SendDlgItemMessage(kNumericFields[i].spin, UDM_SETRANGE32, 1, kNumericFields[i].spinLimit);
    // Also sets the spin positions, so it comes after their ranges are set.
    ClampMeasurements();
    Refill(kListHipPockets, kHipPocketsList, "No pockets");
    Refill(kListBreastPockets, kBreastPocketsList, "No pockets");
    Refill(kListHipPocketStyle, kHipStyleList, "Patch");
    Refill(kListBreastPocketStyle, kBreastStyleList, "Patch");
    FillStandardSizes("");
    UpdateEnabling();
    ShowUnitsCaption();
    ShowTexts();
    // From here on control messages count as the user's.
    m_filling = false;
    SetTimer(kApplyTimer, 500);
    return TRUE;
}

void CGarmentDesignerDlg::ShowUnitsCaption()
{
    if (m_hWnd)
        SetDlgItemText(kUnitsGroup, m_caption);
}

// Takes the texts as typed, without checking them; callers that need values in range run
// ClampMeasurements next. Without a window the members keep what they hold.
void CGarmentDesignerDlg::ReadControls()
{
    if (!m_hWnd)
        return;
    for (int i = 0; i < kNumericFieldCount; ++i) {
        char text[64] = {};
        ::GetDlgItemText(m_hWnd, kNumericFields[i].field, text, sizeof text);
        m_texts[i] = text;
    }
    m_typeIndex = (int)SendDlgItemMessage(kTypeList, CB_GETCURSEL);
}

void CGarmentDesignerDlg::ShowTexts()
{
    if (!m_hWnd)
        return;
    // The former value is put back at the end and not simply cleared, so a call made during a
    // larger fill does not end that fill's protection.
    const bool filling = m_filling;
    m_filling = true;
    for (int i = 0; i < kNumericFieldCount; ++i)
        SetDlgItemText(kNumericFields[i].field, m_texts[i]);
    SendDlgItemMessage(kTypeList, CB_SETCURSEL, (WPARAM)m_typeIndex);
    m_filling = filling;
}

CString CGarmentDesignerDlg::ListText(int listId) const
{
    const int selected = (int)SendDlgItemMessage(listId, CB_GETCURSEL);
    // With nothing selected the index is negative and the text is empty.
    return selected < 0 ? CString() : ItemText(listId, selected);
}

// Read at its own length: a fixed buffer read a saved profile's longer name
// as "", which the garment's profile then took and choosing it did not find.
CString CGarmentDesignerDlg::ItemText(int listId, int index) const
{
    const int length = (int)SendDlgItemMessage(listId, CB_GETLBTEXTLEN, (WPARAM)index);
    if (length < 0)
        return CString();
    // The length reported leaves out the terminating zero, which the list box writes as well.
    std::string text((size_t)length + 1, '\0');
    SendDlgItemMessage(listId, CB_GETLBTEXT, (WPARAM)index, (LPARAM)text.data());
    return CString(text.c_str());
}

// Collects the choices from the controls and not from m_style, so the list rules see what the user
// has just picked before ApplyToStyle has stored it.
GarmentStyleTexts CGarmentDesignerDlg::CurrentTexts() const
{
    GarmentStyleTexts texts;
    texts.garmentType = (int)SendDlgItemMessage(kTypeList, CB_GETCURSEL) == 1 ? 1 : 0;
    texts.shoulderShaping = IsDlgButtonChecked(kShoulderShapingBox) == BST_CHECKED;
    texts.fit = ListText(kFitList);
    texts.bodyLength = ListText(kBodyLengthList);
    texts.neckline = ListText(kNecklineList);
    texts.frontJoin = ListText(kFrontJoinList);
    texts.frontBand = ListText(kFrontBandList);
    texts.collar = ListText(kCollarList);
    texts.sleeveStyle = ListText(kSleeveStyleList);
    texts.sleeveLength = ListText(kSleeveLengthList);
    texts.sleeveShape = ListText(kSleeveShapeList);
    texts.hipPockets = ListText(kHipPocketsList);
    texts.breastPockets = ListText(kBreastPocketsList);
    return texts;
}

// Rebuilds a list from the items the current choices allow. The request is selected if it is still
// offered, otherwise the first item; an empty list gets no selection.
void CGarmentDesignerDlg::Refill(GarmentStyleList list, int listId, const CString& request)
{
    // Fetched before the list is reset, since the reset clears a selection that CurrentTexts may
    // read.
    std::vector<CString> items = GetGarmentStyleItems(list, CurrentTexts());
    if (list == kListHipPockets || list == kListBreastPockets || list == kListHipPocketStyle ||
        list == kListBreastPocketStyle)
        std::sort(items.begin(), items.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    const bool filling = m_filling;
    m_filling = true;
    SendDlgItemMessage(listId, CB_RESETCONTENT);
    int chosen = items.empty() ? -1 : 0;
    for (int i = 0; i < (int)items.size(); ++i) {
        SendDlgItemMessage(listId, CB_ADDSTRING, 0, (LPARAM)(const char*)items[i]);
        if (items[i] == request && chosen == 0)
            chosen = i;
    }
    SendDlgItemMessage(listId, CB_SETCURSEL, (WPARAM)chosen);
    m_filling = filling;
}

// Refills a list around its present selection. The text is read before Refill empties the list.
void CGarmentDesignerDlg::Keep(GarmentStyleList list, int listId)
{
    Refill(list, listId, ListText(listId));
}

// For lists whose items do not depend on other choices. The order matters: body length, fit and
// wearer are also selected by index, so items must stay in the order of the stored numbers.
void CGarmentDesignerDlg::FillFixedList(int listId, std::initializer_list<const char*> items, const CString& request)
{
    const bool filling = m_filling;
    m_filling = true;
    SendDlgItemMessage(listId, CB_RESETCONTENT);
    int chosen = 0, index = 0;
    for (const char* item : items) {
        SendDlgItemMessage(listId, CB_ADDSTRING, 0, (LPARAM)item);
        if (request == item)
            chosen = index;
        ++index;
    }
    SendDlgItemMessage(listId, CB_SETCURSEL, (WPARAM)chosen);
    m_filling = filling;
}

// The style gives its hem as an index, which is turned into a name because Refill selects by name.
// An index out of range becomes an empty request and so normally the first item.
void CGarmentDesignerDlg::FillHemStyleList(int index)
{
    const std::vector<CString> items = GetGarmentStyleItems(kListHemStyle, CurrentTexts());
    Refill(kListHemStyle, kHemStyleList, index >= 0 && index < (int)items.size() ? items[index] : CString());
}

// Besides the list, this replaces the collar width text with a proposed one. A caller that has a
// width of its own must set it afterwards, as SetStyle does.
void CGarmentDesignerDlg::FillCollarList(const CString& request)
{
    Refill(kListCollar, kCollarList, request);
    UpdateEnabling();
    SetDefaultCollarWidth();
}

void CGarmentDesignerDlg::UpdateEnabling()
{
    if (!m_hWnd)
        return;
    const GarmentStyleEnabling enabling = GetGarmentStyleEnabling(CurrentTexts());
    EnableDlgItem(this, kSleeveShapeList, enabling.sleeveShape);
    EnableDlgItem(this, kFrontJoinList, enabling.frontJoin);
    EnableDlgItem(this, kFrontBandList, enabling.frontBand);
    EnableDlgItem(this, kHipStyleList, enabling.hipPocketStyle);
    EnableDlgItem(this, kBreastStyleList, enabling.breastPocketStyle);
    EnableDlgItem(this, kRaglanBeadBox, enabling.raglanBeadEdging);
    // Field and spin control are switched together. Hem width is not in this loop and stays as it
    // is.
    for (int field : {kButtonSpacingField, kFrontOverlapField, kCollarWidthField}) {
        const bool on = field == kButtonSpacingField  ? enabling.buttonSpacing
                        : field == kFrontOverlapField ? enabling.frontOverlap
                                                      : enabling.collarWidth;
        EnableDlgItem(this, kNumericFields[field].field, on);
        EnableDlgItem(this, kNumericFields[field].spin, on);
    }
}

// Changes only m_texts; the field shows the new width at the next ShowTexts. Without both a style
// and a profile the text stays as it is.
void CGarmentDesignerDlg::SetDefaultCollarWidth()
{
    if (!m_style || !m_profile)
        return;
    // Compares the collar chosen on the panel with the one still in the style, so it has to run
    // before ApplyToStyle stores the new choice.
    const double inches = ProposeCollarWidth(ListText(kCollarList), m_style->GetCollarStyleName(),
                                             m_style->GetCollarWidth(), m_profile->GetBust());
    m_texts[kCollarWidthField] = FormatDecimals(inches * ShownPerInch(), 1);
}

void CGarmentDesignerDlg::ClampMeasurements()
{
    for (int i = 0; i < kNumericFieldCount; ++i) {
        const NumericField& field = kNumericFields[i];
        // Text that is not a number reads as 0 and so ends up at the field's lowest value; 250 in
        // a field up to 199.9 becomes 199.9.
        double value = std::atof(m_texts[i]);
        // Written as a negation so that a value that is not a number fails the test too and
        // becomes the lowest.
        if (!(value >= field.lowest))
            value = field.lowest;
        else if (value > field.highest)
            value = field.highest;
        m_texts[i] = FormatDecimals(value, 1);
        // Positions are in tenths, 34.0 being 340. The added half keeps a product just below a
        // whole number from losing a tenth.
        if (m_hWnd)
            SendDlgItemMessage(field.spin, UDM_SETPOS32, 0, (LPARAM)(int)(value * 10 + 0.5));
    }
}

// Takes the style to edit and shows it. The panel keeps the pointer without owning it; null
// detaches the panel and leaves the controls as they are.
void CGarmentDesignerDlg::SetStyle(CKnitStyle* style)
{
    m_style = style;
    m_caption = GetMetric() ? "Measurements in cm" : "Measurements in inches";
    ShowUnitsCaption();
    if (!style || !m_hWnd)
        return;
    m_filling = true;
    // Length, fit, type and shoulder shaping go in first because the refills below read them back
    // through CurrentTexts.
    SendDlgItemMessage(kBodyLengthList, CB_SETCURSEL, (WPARAM)style->GetBodyLength());
    SendDlgItemMessage(kFitList, CB_SETCURSEL, (WPARAM)style->GetFit());
    m_typeIndex = style->GetGarmentType();
    SendDlgItemMessage(kTypeList, CB_SETCURSEL, (WPARAM)m_typeIndex);
    CheckDlgButton(kShoulderShapingBox, style->GetShoulderShaping() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kSaddleShoulderBox, style->GetSaddleShoulder() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kRaglanBeadBox, style->GetRaglanBeadEdging() ? BST_CHECKED : BST_UNCHECKED);
    Refill(kListSleeveStyle, kSleeveStyleList, style->GetSleeveStyleName());
    Refill(kListBodyShape, kBodyShapeList, style->GetBodyShapeName());
    Refill(kListSleeveLength, kSleeveLengthList, style->GetSleeveLengthName());
    Refill(kListSleeveShape, kSleeveShapeList, style->GetSleeveShapeName());
    Refill(kListSleeveHemStyle, kSleeveHemList, style->GetSleeveHemStyleName());
    FillHemStyleList(style->GetHemStyle());
    Refill(kListNeckline, kNecklineList, style->GetNecklineName());
    FillCollarList(style->GetCollarStyleName());
    Refill(kListFrontJoin, kFrontJoinList, style->GetFrontJoinName());
    Refill(kListFrontBand, kFrontBandList, style->GetFrontBandStyleName());
    // Placed after FillCollarList, which has just put a proposed width here. These four texts
    // reach the edit fields only with the next ShowTexts, such as the one that ends SetProfile.
    m_texts[kCollarWidthField] = FormatDecimals(style->GetCollarWidth() * ShownPerInch(), 1);
    m_texts[kHemWidthField] = FormatDecimals(style->GetHemWidth() * ShownPerInch(), 1);
    m_texts[kButtonSpacingField] = FormatDecimals(style->GetButtonSpacing() * ShownPerInch(), 1);
    m_texts[kFrontOverlapField] = FormatDecimals(style->GetFrontOverlap() * ShownPerInch(), 1);
    Refill(kListHipPockets, kHipPocketsList, style->GetHipPocketsName());
    Refill(kListHipPocketStyle, kHipStyleList, style->GetHipPocketStyleName());
    Refill(kListBreastPockets, kBreastPocketsList, style->GetBreastPocketsName());
    Refill(kListBreastPocketStyle, kBreastStyleList, style->GetBreastPocketStyleName());
    UpdateEnabling();
    m_filling = false;
}

// Shows a profile's measures in the current unit, so SetStyle, which renews the unit, should come
// first. The pointer is kept without ownership, and the result is 1 in every case.
int CGarmentDesignerDlg::SetProfile(CKnitProfile* profile)
{
    m_profile = profile;
    if (profile && m_hWnd) {
        for (int i = 0; i < kNumericFieldCount; ++i)
            if (kNumericFields[i].measure >= 0)
                m_texts[i] = FormatDecimals(profile->GetMeasure(kNumericFields[i].measure) * ShownPerInch(), 1);
        const int wearer = profile->GetWearer();
        m_filling = true;
        // A wearer outside 1 to 3 is shown as the first entry.
        SendDlgItemMessage(kWearerList, CB_SETCURSEL, (WPARAM)(wearer >= 1 && wearer <= 3 ? wearer : 0));
        m_filling = false;
        ClampMeasurements();
        FillStandardSizes("");
    }
    ShowTexts();
    return 1;
}

// Writes the whole panel into style and profile. Lists and boxes are read directly, but numbers
// come from m_texts and the type from m_typeIndex, so ReadControls has to run first.
void CGarmentDesignerDlg::ApplyToStyle()
{
    if (!m_style || !m_profile || !m_hWnd)
        return;
    const std::vector<BYTE> before = ActiveGarmentRecord();
    CKnitStyle& style = *m_style;
    style.SetBodyShapeByName(ListText(kBodyShapeList));
    style.SetBodyLength((int)SendDlgItemMessage(kBodyLengthList, CB_GETCURSEL));
    style.SetSleeveLengthByName(ListText(kSleeveLengthList));
    style.SetFitByName(ListText(kFitList));
    style.SetNecklineByName(ListText(kNecklineList));
    style.SetShoulderShaping(IsDlgButtonChecked(kShoulderShapingBox) == BST_CHECKED);
    style.SetSaddleShoulder(IsDlgButtonChecked(kSaddleShoulderBox) == BST_CHECKED);
    style.SetRaglanBeadEdging(IsDlgButtonChecked(kRaglanBeadBox) == BST_CHECKED);
    style.SetSleeveStyleByName(ListText(kSleeveStyleList));
    style.SetSleeveShapeByName(ListText(kSleeveShapeList));
    // No selection, stored as -1, counts as type 0.
    style.SetGarmentType(m_typeIndex == 1 ? 1 : 0);
    style.SetHemStyleByName(ListText(kHemStyleList));
    style.SetSleeveHemStyleByName(ListText(kSleeveHemList));
    style.SetFrontJoinByName(ListText(kFrontJoinList));
    style.SetFrontBandStyleByName(ListText(kFrontBandList));
    style.SetCollarStyleByName(ListText(kCollarList));
    style.SetCollarWidth(std::atof(m_texts[kCollarWidthField]));
    style.SetHemWidth(std::atof(m_texts[kHemWidthField]));
    style.SetButtonSpacing(std::atof(m_texts[kButtonSpacingField]));
    style.SetHipPocketsByName(ListText(kHipPocketsList));
    style.SetHipPocketStyleByName(ListText(kHipStyleList));
    style.SetBreastPocketsByName(ListText(kBreastPocketsList));
    style.SetBreastPocketStyleByName(ListText(kBreastStyleList));
    style.SetFrontOverlap(std::atof(m_texts[kFrontOverlapField]));
    style.SaveAsDefault();
    // Goes before the recalculation, so the garment is worked out once from the new style and the
    // new measures together.
    ApplyToProfile();
    RecalculateActiveGarment(before);
}

// Writes the measures, wearer and name into whatever profile m_profile points to, without
// recalculating. OnSaveAsProfile uses this to fill a profile of its own.
void CGarmentDesignerDlg::ApplyToProfile()
{
    if (!m_profile || !m_hWnd)
        return;
    // The setters take the unit shown; they are called in the profile's
    // own order.
    void (CKnitProfile::*const setters[])(double) = {
        &CKnitProfile::SetWaist,          &CKnitProfile::SetBust,
        &CKnitProfile::SetHip,            &CKnitProfile::SetMidBackToWrist,
        &CKnitProfile::SetBackWaistLength, &CKnitProfile::SetUpperArm,
        &CKnitProfile::SetWrist,          &CKnitProfile::SetShoulderToBust,
        &CKnitProfile::SetHighHip,        &CKnitProfile::SetWaistToHighHip,
        &CKnitProfile::SetWaistToHip,     &CKnitProfile::SetUnderArmLength,
        &CKnitProfile::SetHeadCircumference, &CKnitProfile::SetWidthAcrossShoulders,
        &CKnitProfile::SetArmholeDepth};
    // Gives the row of kNumericFields for each setter above: the fourth, SetMidBackToWrist, takes
    // row 4, whose initial text is 29.0. A change to either order has to be matched here, or
    // measures end up in the wrong place.
    const int fieldOf[] = {1, 0, 2, 4, 14, 5, 6, 7, 3, 9, 8, 11, 13, 10, 12};
    for (int i = 0; i < CKnitProfile::kMeasureCount; ++i)
        (m_profile->*setters[i])(std::atof(m_texts[fieldOf[i]]));
    const int wearer = (int)SendDlgItemMessage(kWearerList, CB_GETCURSEL);
    m_profile->SetWearer(wearer >= 1 && wearer <= 3 ? wearer : 0);
    // The name follows the standard size selected at this moment, so that list has to be up to
    // date before this call.
    m_profile->SetName(ListText(kStandardSizes));
    m_profile->SaveAsDefault();
}

// Lists the saved profiles of the current wearer and selects the requested one. An empty request
// means looking for a saved profile that equals the current one. The library is loaded afresh each
// time, so edits saved elsewhere show up.
void CGarmentDesignerDlg::FillStandardSizes(const CString& request)
{
    if (!m_hWnd)
        return;
    CKnitProfileLibrary library;
    library.Load();
    const bool filling = m_filling;
    m_filling = true;
    SendDlgItemMessage(kStandardSizes, CB_RESETCONTENT);
    CString wanted = request;
    if (wanted.IsEmpty() && m_profile) {
        for (int i = 0; i < library.GetCount(); ++i) {
            const CKnitProfile saved = library.GetProfile(i);
            if (saved.GetWearer() == m_profile->GetWearer() && saved == *m_profile)
                wanted = library.GetName(i);
        }
        SendDlgItemMessage(kStandardSizes, CB_ADDSTRING, 0, (LPARAM) "Custom");
    }
    for (int i = 0; i < library.GetCount(); ++i)
        if (!m_profile || library.GetProfile(i).GetWearer() == m_profile->GetWearer())
            SendDlgItemMessage(kStandardSizes, CB_ADDSTRING, 0, (LPARAM)(const char*)library.GetName(i));
    // An empty name selects entry 0; a name that is not found leaves -1, which clears the
    // selection.
    int selected = wanted.IsEmpty() ? 0 : -1;
    const int count = (int)SendDlgItemMessage(kStandardSizes, CB_GETCOUNT);
    // Searches the list and not the library, because the wearer filter makes their positions
    // differ.
    for (int i = 0; selected < 0 && !wanted.IsEmpty() && i < count; ++i)
        if (wanted == ItemText(kStandardSizes, i))
            selected = i;
    SendDlgItemMessage(kStandardSizes, CB_SETCURSEL, (WPARAM)selected);
    m_filling = filling;
    // The profile takes the selected name, so filling this list changes the profile as well.
    if (m_profile)
        m_profile->SetName(ListText(kStandardSizes));
}

void CGarmentDesignerDlg::OnStandardSize()
{
    ReadControls();
    CKnitProfileLibrary library;
    library.Load();
    const int index = library.Find(ListText(kStandardSizes));
    // A choice that is no saved profile, such as Custom, leaves the measures alone.
    if (index < 0)
        return;
    const std::vector<BYTE> before = ActiveGarmentRecord();
    CKnitProfile chosen = library.GetProfile(index);
    CKnitProfile* garmentProfile = m_profile;
    // Lends the panel the library's copy to display, then restores the garment's own pointer at
    // once, since the copy ends with this function. ApplyToProfile then carries the displayed
    // measures over to the garment's profile.
    SetProfile(&chosen);
    m_profile = garmentProfile;
    ApplyToProfile();
    RecalculateActiveGarment(before);
}

void CGarmentDesignerDlg::OnSaveAsProfile()
{
    ReadControls();
    CKnitProfileLibrary library;
    library.Load();
    CKnitProfile profile;
    CKnitProfile* garmentProfile = m_profile;
    // Points the panel at a local profile so that ApplyToProfile fills it from the controls. The
    // garment's pointer is back before the name dialog opens.
    m_profile = &profile;
    ApplyToProfile();
    m_profile = garmentProfile;
    CString name;
    CProfileNameDlg dialog("", &library, &name, this);
    if (dialog.DoModal() != IDOK)
        return;
    const int existing = library.Find(name);
    if (existing < 0) {
        library.Add(name, profile);
    } else {
        // Declining leaves the library unchanged, since nothing has been added or saved by then.
        if (!AskYesNo("Existing Profile", "The profile already exists - do you wish to overwrite it?"))
            return;
        library.SetEntry(existing, name, profile);
    }
    library.Save();
    FillStandardSizes(name);
}

void CGarmentDesignerDlg::OnEditProfiles()
{
    ReadControls();
    // Remembered because the refill empties the list. If the profile was deleted or renamed in the
    // dialog, nothing is selected afterwards.
    const CString current = ListText(kStandardSizes);
    CEditProfilesDlg dialog(this);
    dialog.DoModal();
    FillStandardSizes(current);
}

// Refills the lists that depend on the one changed, then applies the result. The refills come
// first, so ApplyToStyle never stores a choice that the new combination has just removed from a
// refilled list. Cases that break go on to ShowTexts.
void CGarmentDesignerDlg::OnListChanged(int listId)
{
    ReadControls();
    switch (listId) {
    case kBodyShapeList:
        // A fitted body does not go with batwing sleeves, so the sleeve shape falls back to its
        // first entry. Setting the selection by message sends no change notice, so this does not
        // come back here.
        if (ListText(kBodyShapeList) == "Fitted" && ListText(kSleeveShapeList) == "Batwing")
            SendDlgItemMessage(kSleeveShapeList, CB_SETCURSEL, 0);
        ApplyToStyle();
        return;
    case kBodyLengthList:
        Keep(kListHipPockets, kHipPocketsList);
        Keep(kListHipPocketStyle, kHipStyleList);
        ApplyToStyle();
        break;
    case kFitList:
        Keep(kListSleeveStyle, kSleeveStyleList);
        ApplyToStyle();
        break;
    case kWearerList:
        // Stores the new wearer in the profile first, because FillStandardSizes lists only the
        // profiles of that wearer.
        ApplyToStyle();
        FillStandardSizes(ListText(kStandardSizes));
        return;
    case kTypeList:
        // The neckline goes first, since the lists after it are built from the neckline then
        // selected.
        Keep(kListNeckline, kNecklineList);
        Keep(kListFrontJoin, kFrontJoinList);
        Keep(kListFrontBand, kFrontBandList);
        FillCollarList(ListText(kCollarList));
        ApplyToStyle();
        UpdateEnabling();
        break;
    case kNecklineList:
        FillCollarList(ListText(kCollarList));
        UpdateEnabling();
        if (ListText(kNecklineList) == "Front placket" || m_typeIndex == 1) {
            Keep(kListFrontBand, kFrontBandList);
            Keep(kListFrontJoin, kFrontJoinList);
        }
        Keep(kListFrontBand, kFrontBandList);
        Keep(kListSleeveStyle, kSleeveStyleList);
        ApplyToStyle();
        break;
    case kCollarList:
        // Before ApplyToStyle, while the style still holds the former collar for comparison.
        SetDefaultCollarWidth();
        ApplyToStyle();
        UpdateEnabling();
        break;
    case kFrontBandList:
        FillCollarList(ListText(kCollarList));
        ApplyToStyle();
        return;
    case kSleeveStyleList:
        Keep(kListSleeveLength, kSleeveLengthList);
        Keep(kListSleeveShape, kSleeveShapeList);
        // Dolman sleeves take neither shoulder option. The boxes are cleared before the neckline
        // refill, which sees the shoulder shaping through CurrentTexts.
        if (ListText(kSleeveStyleList) == "Dolman") {
            CheckDlgButton(kShoulderShapingBox, BST_UNCHECKED);
            CheckDlgButton(kSaddleShoulderBox, BST_UNCHECKED);
        }
        Keep(kListNeckline, kNecklineList);
        ApplyToStyle();
        break;
    case kSleeveLengthList:
        Keep(kListSleeveShape, kSleeveShapeList);
        Keep(kListSleeveHemStyle, kSleeveHemList);
        ApplyToStyle();
        break;
    case kSleeveShapeList:
        Keep(kListSleeveLength, kSleeveLengthList);
        ApplyToStyle();
        break;
    case kHipPocketsList:
        Keep(kListHipPocketStyle, kHipStyleList);
        ApplyToStyle();
        UpdateEnabling();
        break;
    case kBreastPocketsList:
        Keep(kListBreastPocketStyle, kBreastStyleList);
        ApplyToStyle();
        UpdateEnabling();
        break;
    case kStandardSizes:
        // Does its own reading, applying and recalculating.
        OnStandardSize();
        return;
    default:
        ApplyToStyle();
        return;
    }
    ShowTexts();
}

BOOL CGarmentDesignerDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // The panel is changing its own controls; handling this would apply a half-filled panel to the
    // garment.
    if (m_filling)
        return CGarmentDesignerBaseDlg::OnCommand(wParam, lParam);
    // Typed numbers count when the field loses the focus. They are clamped before being applied
    // and then shown again, so the field displays the value actually used.
    if (code == EN_KILLFOCUS && NumericFieldOf(id, false) >= 0) {
        ReadControls();
        ClampMeasurements();
        ApplyToStyle();
        ShowTexts();
        return TRUE;
    }
    if (code == CBN_SELCHANGE) {
        OnListChanged(id);
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case kShoulderShapingBox:
            ReadControls();
            // Shoulder shaping is among the choices the collar items are built from, so the list
            // is renewed with the present collar kept if it is still offered.
            FillCollarList(ListText(kCollarList));
            ApplyToStyle();
            ShowTexts();
            return TRUE;
        case kSaddleShoulderBox:
        case kRaglanBeadBox:
            ReadControls();
            ApplyToStyle();
            return TRUE;
        case kSaveAsProfile: OnSaveAsProfile(); return TRUE;
        case kEditProfiles: OnEditProfiles(); return TRUE;
        case kApplyCommand:
            ReadControls();
            ApplyToStyle();
            ShowTexts();
            return TRUE;
        default: break;
        }
    }
    return CGarmentDesignerBaseDlg::OnCommand(wParam, lParam);
}

BOOL CGarmentDesignerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS) {
        const int field = NumericFieldOf((int)change->hdr.idFrom, true);
        if (field >= 0) {
            ReadControls();
            // Position and step are in tenths: 340 with a step of 1 gives 34.1.
            m_texts[field] = FormatDecimals((change->iPos + change->iDelta) / 10.0, 1);
            ClampMeasurements();
            ShowTexts();
            // Each click starts the count again, so a run of clicks leads to one recalculation and
            // not one per step.
            g_applyDelay = kApplyTicks;
            // The position comes from the clamping.
            *result = 1;
            return TRUE;
        }
    }
    return CGarmentDesignerBaseDlg::OnNotify(wParam, lParam, result);
}

void CGarmentDesignerDlg::OnTick()
{
    // Nothing is waiting, which is the usual state.
    if (g_applyDelay < 0)
        return;
    // The garment clicked for may have closed while the delay ran down.
    CTavelDoc* document = GetActiveDocument();
    // The count goes down on each tick, whatever document is active, and only the tick that
    // reaches 0 applies. One tick later it is -1 and rests. If style or profile is no longer the
    // active document's, the change is dropped.
    if (--g_applyDelay == 0 && document && document->GetStyle() == m_style && document->GetProfile() == m_profile)
        ApplyToStyle();
}

LRESULT CGarmentDesignerDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the panel's own timer is taken; other timers go on to the base class.
    if (message == WM_TIMER && wParam == kApplyTimer) {
        OnTick();
        return 0;
    }
    return CGarmentDesignerBaseDlg::WindowProc(message, wParam, lParam);
}
