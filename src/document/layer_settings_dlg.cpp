/*
 * Edits the display, fix and colour settings of the layers on copies: the constructor fills them
 * from the active document and OnOK writes them back, so cancelling changes nothing. A layer's
 * four controls have ids of a base plus the layer number, and the handlers subtract the base to
 * find the layer. The colour button is painted from the copied colour, so code that changes the
 * colour must also call RedrawButton. Whether a layer is marked is not copied; OnOK reads it from
 * the combo's selection.
 */
#include "document/layer_settings_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "palette/named_colour_table.h"
#include "platform/framework/colour_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "view/drawing_layer.h"

namespace {

constexpr int kDisplay = 301;
// This range and the next two lie 16 ids apart, one id per layer: 2453 to 2468, 2469 to 2484, 2485
// to 2500. With more than 16 layers they would overlap.
constexpr int kColourButton = 2453;
constexpr int kFix = 2469;
constexpr int kChoice = 2485;
constexpr int kStitchLibraryEntry = 0;
constexpr int kUserDefinedEntry = 1;
constexpr COLORREF kStitchLibraryGrey = RGB(192, 192, 192);

COLORREF NamedRgb(int entry)
{
    const NamedColour& c = NamedColourTable[entry];
    return RGB(c.red, c.green, c.blue);
}

} // namespace

CLayerSettingsDlg::CLayerSettingsDlg(CWnd* parent) : CHelpDialog(4495, parent)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    for (int i = 0; i < kLayers; ++i) {
        m_displayed[i] = document->IsLayerVisible(i);
        m_fixed[i] = document->IsLayerFixed(i);
        m_colours[i] = (COLORREF)document->GetLayerColour(i);
    }
}

void CLayerSettingsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    for (int i = 0; i < kLayers; ++i) {
        DDX_Check(dx, kDisplay + i, m_displayed[i]);
        DDX_Check(dx, kFix + i, m_fixed[i]);
    }
}

BOOL CLayerSettingsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CTavelDoc* document = GetActiveDocument();
    int used[32] = {};
    if (document)
        document->GetUsedLayers(used);
    for (int i = 0; i < kLayers; ++i) {
        for (int id : {kDisplay + i, kFix + i, kColourButton + i, kChoice + i})
            EnableDlgItem(this, id, used[i] != 0);
        SendDlgItemMessage(kChoice + i, CB_ADDSTRING, 0, (LPARAM) "Stitch Library");
        SendDlgItemMessage(kChoice + i, CB_ADDSTRING, 0, (LPARAM) "User Defined");
        for (int n = 0; NamedColourTable[n].name; ++n)
            SendDlgItemMessage(kChoice + i, CB_ADDSTRING, 0, (LPARAM)NamedColourTable[n].name);
        // A marked layer shows the grey instead of its stored colour, and OnOK then writes that
        // grey back as the layer's colour.
        if (document && document->IsLayerMarked(i)) {
            SendDlgItemMessage(kChoice + i, CB_SETCURSEL, kStitchLibraryEntry);
            m_colours[i] = kStitchLibraryGrey;
        } else {
            SelectColourEntry(i);
        }
    }
    return TRUE;
}

void CLayerSettingsDlg::SelectColourEntry(int layer)
{
    int entry = kUserDefinedEntry;
    // Two fixed entries come ahead of the names, so named colour 3 is combo entry 5.
    for (int n = 0; NamedColourTable[n].name; ++n)
        if (NamedRgb(n) == m_colours[layer])
            entry = n + 2;
    SendDlgItemMessage(kChoice + layer, CB_SETCURSEL, (WPARAM)entry);
}

void CLayerSettingsDlg::RedrawButton(int layer)
{
    if (CWnd* button = GetDlgItem(kColourButton + layer))
        button->Invalidate();
}

void CLayerSettingsDlg::ChooseColour(int layer)
{
    COLORREF custom[16];
    for (COLORREF& colour : custom)
        colour = RGB(255, 255, 255);
    custom[0] = m_colours[layer];
    CHOOSECOLOR record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = m_hWnd;
    record.rgbResult = m_colours[layer];
    record.lpCustColors = custom;
    record.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!ChooseColor(&record))
        return;
    m_colours[layer] = record.rgbResult;
    // The entry found is 1 or higher, so this also moves the combo off Stitch Library and OnOK
    // will store the layer as unmarked.
    SelectColourEntry(layer);
    RedrawButton(layer);
}

BOOL CLayerSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id >= kColourButton && id < kColourButton + kLayers && code == BN_CLICKED) {
        ChooseColour(id - kColourButton);
        return TRUE;
    }
    if (id >= kChoice && id < kChoice + kLayers && code == CBN_SELCHANGE) {
        const int layer = id - kChoice;
        const int entry = (int)SendDlgItemMessage(id, CB_GETCURSEL);
        // User Defined (1) matches neither branch and keeps the present colour, as does CB_ERR
        // (-1); entry 5 takes named colour 3.
        if (entry == kStitchLibraryEntry)
            m_colours[layer] = kStitchLibraryGrey;
        else if (entry >= 2)
            m_colours[layer] = NamedRgb(entry - 2);
        RedrawButton(layer);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CLayerSettingsDlg::DrawButton(const DRAWITEMSTRUCT* item)
{
    // The button of a disabled layer is left unpainted.
    if (item->itemState & ODS_DISABLED)
        return;
    RECT rect = item->rcItem;
    Draw3DFrame(item->hDC, &rect);
    FillRectWithColour(CDC::FromHandle(item->hDC), &rect, m_colours[item->CtlID - kColourButton]);
}

LRESULT CLayerSettingsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && (int)item->CtlID >= kColourButton && (int)item->CtlID < kColourButton + kLayers) {
            DrawButton(item);
            return TRUE;
        }
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

void CLayerSettingsDlg::OnOK()
{
    UpdateData(TRUE);
    CTavelDoc* document = GetActiveDocument();
    if (document) {
        for (int i = 0; i < kLayers; ++i) {
            document->SetLayerVisible(i, m_displayed[i]);
            document->SetLayerFixed(i, m_fixed[i]);
            document->SetLayerColour(i, (int)m_colours[i]);
            document->SetLayerMarked(i, SendDlgItemMessage(kChoice + i, CB_GETCURSEL) == kStitchLibraryEntry);
        }
        // Follows the loop so that the new flags and colours of all 16 layers are in place before
        // they are applied.
        document->ApplyLayerState();
        SetActiveDocumentChanged(TRUE);
    }
    EndDialog(IDOK);
}
