/*
 * Runs a dialog of whole-number fields for derived classes that supply the limits. Values travel
 * from edit text through DoDataExchange into the derived class's integers, then through its Clamp,
 * and back to edits and spins through ShowValues. The field list holds pointers to those integers,
 * so they must live as long as the dialog.
 */
#include "stitches/lace_number_dialog.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"

#include <cstdio>
#include <cstdlib>

CLaceNumberDialog::CLaceNumberDialog(UINT templateId, CWnd* parent) : CHelpDialog(templateId, parent) {}

void CLaceNumberDialog::AddNumberField(int editId, int spinId, int spinLow, int spinHigh, int* value,
                                       bool stepFromValue)
{
    // Fields must be added before OnInitDialog, which sends the ranges. The low and high given
    // here limit only the spin; the value itself is limited by Clamp.
    m_fields.push_back(Field{editId, spinId, spinLow, spinHigh, value, stepFromValue, CString()});
}

void CLaceNumberDialog::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    // Text, so that anything typed is read as a number (atoi) and clamped
    // rather than refused.
    for (Field& field : m_fields) {
        DDX_Text(dx, field.edit, field.text);
        // Text without a leading number reads as 0 and is stored unclamped, so Clamp has to follow
        // each read.
        if (dx->m_bSaveAndValidate)
            *field.value = std::atoi(field.text);
    }
}

void CLaceNumberDialog::ShowValues()
{
    for (Field& field : m_fields) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", *field.value);
        field.text = text;
        if (m_hWnd)
            SendDlgItemMessage(field.spin, UDM_SETPOS32, 0, (LPARAM)*field.value);
    }
    if (m_hWnd)
        UpdateData(FALSE);
}

void CLaceNumberDialog::Refresh()
{
    if (m_hWnd)
        UpdateData(TRUE);
    Clamp();
    ShowValues();
}

BOOL CLaceNumberDialog::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Ranges go before positions, because an up-down control keeps its position within its range.
    for (const Field& field : m_fields)
        SendDlgItemMessage(field.spin, UDM_SETRANGE32, (WPARAM)field.low, (LPARAM)field.high);
    Clamp();
    ShowValues();
    return TRUE;
}

BOOL CLaceNumberDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == EN_KILLFOCUS) {
        for (const Field& field : m_fields)
            if (field.edit == id) {
                // All fields are refreshed, not just the one left, since one limit may depend on
                // another field.
                Refresh();
                return TRUE;
            }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CLaceNumberDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS) {
        for (Field& field : m_fields)
            if ((int)change->hdr.idFrom == field.spin) {
                // Reads the edits first so that ShowValues does not overwrite text typed
                // elsewhere. If 47 is typed while the spin stands at 45, a step up gives 48 with
                // stepFromValue and 46 without.
                UpdateData(TRUE);
                *field.value = (field.stepFromValue ? *field.value : change->iPos) + change->iDelta;
                Clamp();
                ShowValues();
                // The position comes from the clamped value.
                *result = 1;
                // The nonzero result stops the control from applying the step a second time.
                return TRUE;
            }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}
