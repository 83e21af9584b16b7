/*
 * Moves formatting values between records and dialog controls, correcting typed numbers on the
 * way. CFormatDialog works from a table of number fields: a spin step or a lost focus leads to
 * Validate, which clamps each edit's text and brings its spin into line. The derived dialogs fill
 * their controls in OnInitDialog, and OnOK reads them back into the record, validating first where
 * there are number fields. The controls hold the working values until then, so Cancel leaves the
 * record alone. The EditDialog methods run a dialog modally and report whether it ended with OK.
 */
#include "text/areas/format_dialogs.h"

#include "foundation/dialog_helpers.h"
#include "foundation/dialog_item_visibility.h"
#include "foundation/string_helpers.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"
#include "text/areas/paragraph_style.h"
#include "text/areas/text_area.h"
#include "text/areas/text_paragraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Paragraph Style: factor, points, before, after, by, left, right, tabs.
const FormatNumberField kParagraphFields[] = {
    {1776, 1777, FormatNumberField::Length, 0.1, 10}, {1779, 1780, FormatNumberField::Points, 1, 144},
    {1783, 1785, FormatNumberField::Points, 0, 144},  {1784, 1786, FormatNumberField::Points, 0, 144},
    {1790, 1791, FormatNumberField::Length, 0, 10},   {130, 1787, FormatNumberField::Length, -10, 10},
    {1030, 1788, FormatNumberField::Length, -10, 10}, {1792, 1793, FormatNumberField::Length, 0.1, 10},
};

const FormatNumberField kCellFields[] = {
    {1798, 1799, FormatNumberField::Points, 1, 9999},
    // The width's spin runs 1 to 999 tenths; validation keeps the width
    // to 10 units.
    {116, 1581, FormatNumberField::Length, 0.1, 10, 1, 999},
};

const FormatNumberField kTableFields[] = {
    {1692, 1693, FormatNumberField::Count, 1, 100},
    {1690, 1691, FormatNumberField::Count, 1, 100},
};

// The spin position of a shown length: tenths, rounded away from zero.
int TenthsOf(double value)
{
    // The half added before the cast makes up for products just below a whole number. 0.25 gives
    // 3, -0.25 gives -3 and 0 gives 0.
    return value > 0 ? (int)(value * 10 + 0.5) : (int)(value * 10 - 0.5);
}

// A missing control yields an empty text, which the callers' atoi and atof read as 0.
CString ItemText(const CWnd* dialog, int id)
{
    CString text;
    if (CWnd* item = dialog->GetDlgItem(id))
        item->GetWindowText(text);
    return text;
}

} // namespace

// Only the edits listed in the field table trigger validation when they lose focus, while a
// selection change in any combo box goes to OnSelectionChanged.
BOOL CFormatDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == EN_KILLFOCUS) {
        for (int i = 0; i < m_fieldCount; i++) {
            if (m_fields[i].edit == id) {
                Validate();
                return TRUE;
            }
        }
    }
    if (code == CBN_SELCHANGE) {
        OnSelectionChanged();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

// Turns a spin step into new edit text and lets Validate settle the rest. For a length at position
// 12, one step up writes "1.3"; points and counts use the position itself.
BOOL CFormatDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = (const NMHDR*)lParam;
    if (header && header->code == UDN_DELTAPOS) {
        for (int i = 0; i < m_fieldCount; i++) {
            const FormatNumberField& field = m_fields[i];
            if ((UINT_PTR)field.spin != header->idFrom)
                continue;
            const auto* change = (const NMUPDOWN*)lParam;
            const int position = change->iPos + change->iDelta;
            char text[32];
            if (field.kind != FormatNumberField::Length)
                std::snprintf(text, sizeof text, "%d", position);
            else
                std::snprintf(text, sizeof text, "%g", position / 10.0);
            SetDlgItemText(field.edit, text);
            // Validate clamps the new text and sets the spin's position from it, so the result of
            // 1 tells the control not to apply the step itself. A cell width of 10 stepped up
            // becomes 10.1, then returns to 10 with the spin at 100.
            Validate();
            *result = 1;
            return TRUE;
        }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CFormatDialog::ValidateField(const FormatNumberField& field)
{
    const CString text = ItemText(this, field.edit);
    if (field.kind != FormatNumberField::Length) {
        // atoi stops at the first character that is no digit, so "12 pt" reads as 12. Text without
        // a number reads as 0 and is then raised to the minimum if that is higher.
        const int value = (int)std::clamp((double)std::atoi(text), field.minimum, field.maximum);
        if (field.kind == FormatNumberField::Points)
            ShowPoints(field.edit, value);
        else
            SetDlgItemInt(field.edit, (UINT)value, FALSE);
        // The range goes first, because the control limits a new position to the range it has at
        // that moment.
        SendDlgItemMessage(field.spin, UDM_SETRANGE32, (WPARAM)(int)field.minimum, (LPARAM)(int)field.maximum);
        SendDlgItemMessage(field.spin, UDM_SETPOS32, 0, value);
        return;
    }
    double value = std::atof(text);
    // atof accepts "nan" and "inf", and a NaN would pass through the clamp unchanged.
    if (!std::isfinite(value))
        value = 0;
    value = std::clamp(value, field.minimum, field.maximum);
    SetDlgItemText(field.edit, FormatWithLengthUnit(value));
    // Without a range of its own, the spin takes the field's limits in tenths: 0.1 to 10 becomes 1
    // to 100.
    const bool ownRange = field.spinLow != 0 || field.spinHigh != 0;
    SendDlgItemMessage(field.spin, UDM_SETRANGE32, (WPARAM)(ownRange ? field.spinLow : TenthsOf(field.minimum)),
                       (LPARAM)(ownRange ? field.spinHigh : TenthsOf(field.maximum)));
    SendDlgItemMessage(field.spin, UDM_SETPOS32, 0, TenthsOf(value));
}

void CFormatDialog::Validate()
{
    for (int i = 0; i < m_fieldCount; i++)
        ValidateField(m_fields[i]);
}

void CFormatDialog::ShowPoints(int edit, int points)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d pt", points);
    SetDlgItemText(edit, text);
}

void CFormatDialog::ShowLength(int edit, double inches)
{
    SetDlgItemText(edit, FormatLength(inches));
}

// Gives -1 when nothing is selected, which is why the OnOK methods raise the result to at least 0
// before storing it.
int CFormatDialog::GetSelection(int id) const
{
    return (int)const_cast<CFormatDialog*>(this)->SendDlgItemMessage(id, CB_GETCURSEL, 0, 0);
}

void CFormatDialog::SetSelection(int id, int index)
{
    SendDlgItemMessage(id, CB_SETCURSEL, (WPARAM)index, 0);
}

// Keeps only the pointer, so the style must outlive the dialog.
CParagraphStyleDlg::CParagraphStyleDlg(CParagraphStyle* style, CWnd* parent)
    : CFormatDialog(346, parent, kParagraphFields), m_style(style)
{
}

BOOL CParagraphStyleDlg::OnInitDialog()
{
    CFormatDialog::OnInitDialog();
    SetSelection(1753, m_style->alignment);
    SetSelection(1778, m_style->lineRule);
    SetSelection(1789, m_style->specialIndent);
    ShowLength(1776, m_style->lineFactor);
    ShowPoints(1779, m_style->linePoints);
    ShowPoints(1783, m_style->spaceBefore);
    ShowPoints(1784, m_style->spaceAfter);
    ShowLength(130, m_style->leftIndent);
    ShowLength(1030, m_style->rightIndent);
    ShowLength(1790, m_style->specialBy);
    ShowLength(1792, m_style->tabInterval);
    Validate();
    // Setting a combo box's selection from code sends no CBN_SELCHANGE, so the controls that
    // depend on it are brought up to date here.
    OnSelectionChanged();
    return TRUE;
}

// Shows one of three control groups for the line rule: points, factor, or the pair 1781 and 1782
// for the remaining rules. The amount of the special indent is usable only when an indent is
// chosen.
void CParagraphStyleDlg::OnSelectionChanged()
{
    const int rule = GetSelection(1778);
    const BOOL points = rule == LINE_AT_LEAST || rule == LINE_EXACTLY;
    const BOOL factor = rule == LINE_MULTIPLE;
    ShowDlgItem(this, 1779, points);
    ShowDlgItem(this, 1780, points);
    ShowDlgItem(this, 1776, factor);
    ShowDlgItem(this, 1777, factor);
    ShowDlgItem(this, 1781, !points && !factor);
    ShowDlgItem(this, 1782, !points && !factor);
    const BOOL by = GetSelection(1789) > INDENT_NONE;
    EnableDlgItem(this, 1790, by);
    EnableDlgItem(this, 1791, by);
}

void CParagraphStyleDlg::OnOK()
{
    // Pressing Enter can close the dialog without the edit losing focus, so the last typed text
    // may not have been clamped yet.
    Validate();
    m_style->alignment = std::max(GetSelection(1753), 0);
    // Fields hidden or disabled by the current choices are stored too, so their values are there
    // if the rule is changed back later.
    m_style->lineFactor = ParseLength(ItemText(this, 1776));
    m_style->linePoints = std::atoi(ItemText(this, 1779));
    m_style->lineRule = std::max(GetSelection(1778), 0);
    m_style->spaceAfter = std::atoi(ItemText(this, 1784));
    m_style->spaceBefore = std::atoi(ItemText(this, 1783));
    m_style->specialBy = ParseLength(ItemText(this, 1790));
    m_style->specialIndent = std::max(GetSelection(1789), 0);
    m_style->leftIndent = ParseLength(ItemText(this, 130));
    m_style->rightIndent = ParseLength(ItemText(this, 1030));
    m_style->tabInterval = ParseLength(ItemText(this, 1792));
    CFormatDialog::OnOK();
}

BOOL CParagraphStyle::EditDialog(CWnd* parent)
{
    CParagraphStyleDlg dialog(this, parent);
    return dialog.DoModal() == IDOK;
}

CCellStyleDlg::CCellStyleDlg(CCellStyle* style, CWnd* parent)
    : CFormatDialog(349, parent, kCellFields), m_style(style)
{
}

BOOL CCellStyleDlg::OnInitDialog()
{
    CFormatDialog::OnInitDialog();
    SetSelection(1778, m_style->rowRule);
    ShowPoints(1798, m_style->rowPoints);
    CheckDlgButton(1801, m_style->autoFit ? BST_CHECKED : BST_UNCHECKED);
    ShowLength(116, m_style->columnWidth);
    Validate();
    return TRUE;
}

BOOL CCellStyleDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The auto-fit box is neither a number field nor a combo box, so the base class would not
    // react to it.
    if (LOWORD(wParam) == 1801 && HIWORD(wParam) == BN_CLICKED) {
        Validate();
        return TRUE;
    }
    return CFormatDialog::OnCommand(wParam, lParam);
}

// Adds the enabling of controls to the clamping, so it follows every spin step, lost focus and
// selection change. The width is locked under auto-fit because CTextArea::AutoFitColumns replaces
// it at the next layout.
void CCellStyleDlg::Validate()
{
    CFormatDialog::Validate();
    const BOOL height = GetSelection(1778) > ROW_AUTO;
    EnableDlgItem(this, 1798, height);
    EnableDlgItem(this, 1799, height);
    const BOOL width = IsDlgButtonChecked(1801) != BST_CHECKED;
    EnableDlgItem(this, 116, width);
    EnableDlgItem(this, 1581, width);
}

void CCellStyleDlg::OnOK()
{
    Validate();
    m_style->rowRule = std::max(GetSelection(1778), 0);
    m_style->rowPoints = std::atoi(ItemText(this, 1798));
    m_style->columnWidth = ParseLength(ItemText(this, 116));
    m_style->autoFit = IsDlgButtonChecked(1801) == BST_CHECKED;
    CFormatDialog::OnOK();
}

// The area is optional. Without one only this record changes; with one the style is applied after
// OnOK has filled the record.
BOOL CCellStyle::EditDialog(CTextArea* area, int cellIndex, CWnd* parent)
{
    CCellStyleDlg dialog(this, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    if (area)
        area->ApplyCellStyle(cellIndex, *this);
    return TRUE;
}

CCreateTableDlg::CCreateTableDlg(CTextArea* area, CWnd* parent)
    : CFormatDialog(348, parent, kTableFields), m_area(area)
{
}

BOOL CCreateTableDlg::OnInitDialog()
{
    CFormatDialog::OnInitDialog();
    SetDlgItemText(1692, "2");
    SetDlgItemText(1690, "2");
    Validate();
    return TRUE;
}

void CCreateTableDlg::OnOK()
{
    // Clamping first keeps both counts within 1 to 100, so CreateTable is asked for 10,000 cells
    // at most. m_area must not be null.
    Validate();
    m_area->CreateTable(std::atoi(ItemText(this, 1692)), std::atoi(ItemText(this, 1690)));
    CFormatDialog::OnOK();
}

// Passes no field table, so the inherited Validate has nothing to go through and this dialog never
// calls it.
CTablePropertiesDlg::CTablePropertiesDlg(CTableProperties* properties, CWnd* parent)
    : CFormatDialog(347, parent), m_properties(properties)
{
}

BOOL CTablePropertiesDlg::OnInitDialog()
{
    CFormatDialog::OnInitDialog();
    SetSelection(1796, m_properties->borderStyle);
    SetSelection(1797, m_properties->innerStyle);
    return TRUE;
}

void CTablePropertiesDlg::OnOK()
{
    // A combo box left without a selection is stored as style 0.
    m_properties->borderStyle = std::max(GetSelection(1796), 0);
    m_properties->innerStyle = std::max(GetSelection(1797), 0);
    CFormatDialog::OnOK();
}

BOOL CTableProperties::EditDialog(CWnd* parent)
{
    CTablePropertiesDlg dialog(this, parent);
    return dialog.DoModal() == IDOK;
}
