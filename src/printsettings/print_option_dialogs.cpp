/*
 * Edits parts of the active document's print settings in four modal dialogs. Each constructor
 * copies the settings into members, the controls and buttons work on those members, and OnOK
 * writes them back, so Cancel discards the changes. The document is looked up again in OnOK;
 * without one no print settings are written, though the symbol sizes, which are kept outside the
 * document's print settings, are still stored. The font colour is one setting edited by both the
 * colour and the font dialog.
 */
#include "printsettings/print_option_dialogs.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "platform/framework/colour_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "printsettings/print_accessors.h"
#include "text/printout_font.h"

namespace {

constexpr int kPrintColourButton = 1271;
constexpr int kPrintSwatch = 1272;
constexpr int kFontColourButton = 1273;
constexpr int kFontSwatch = 1274;
constexpr int kPrintoutFontButton = 2269;
constexpr int kTitleFontButton = 2270;
constexpr int kShowNumbers = 1390;
// 1399 and 1400 belong to the order choice, 1391 to 1394 to the left side and 1395 to 1398 to the
// right; all follow the Show Numbers tick.
constexpr int kNumberingSideButtons[] = {1399, 1400, 1391, 1392, 1393, 1394, 1395, 1396, 1397, 1398};

} // namespace

// ---------------------------------------------------------------------------
// Printout Colour

CPrintoutColourDlg::CPrintoutColourDlg(CWnd* parent)
    : CHelpTopicDialog(208, parent, "Print Settings: Printout Colour:")
{
    if (CPrintSettings* settings = GetActivePrintSettings()) {
        m_fontColour = settings->GetFontColour();
        m_printColour = settings->GetPrintColour();
    }
}

void CPrintoutColourDlg::Choose(COLORREF* colour, int swatch)
{
    // The chooser needs room for 16 custom colours; this array is filled afresh on each call, so
    // they last only while the chooser is open.
    COLORREF custom[16];
    for (COLORREF& entry : custom)
        entry = 0xFFFFFFFF;
    CHOOSECOLOR record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = m_hWnd;
    record.rgbResult = *colour;
    record.lpCustColors = custom;
    record.Flags = CC_RGBINIT;
    if (!ChooseColor(&record))
        return;
    *colour = record.rgbResult;
    if (CWnd* button = GetDlgItem(swatch))
        button->Invalidate();
}

BOOL CPrintoutColourDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kPrintColourButton: Choose(&m_printColour, kPrintSwatch); return TRUE;
    case kFontColourButton: Choose(&m_fontColour, kFontSwatch); return TRUE;
    default: return CHelpTopicDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CPrintoutColourDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The swatches are owner-drawn: invalidating one leads to this message, and the fill uses the
    // colour held in the dialog, not the stored one.
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && ((int)item->CtlID == kPrintSwatch || (int)item->CtlID == kFontSwatch)) {
            CBrush brush(item->CtlID == (UINT)kPrintSwatch ? m_printColour : m_fontColour);
            CDC::FromHandle(item->hDC)->FillRect(&item->rcItem, &brush);
            return TRUE;
        }
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

void CPrintoutColourDlg::OnOK()
{
    if (CPrintSettings* settings = GetActivePrintSettings()) {
        settings->SetPrintColour(m_printColour);
        settings->SetFontColour(m_fontColour);
    }
    CBaseDialog::OnOK();
}

// ---------------------------------------------------------------------------
// Fonts

CPrintFontsDlg::CPrintFontsDlg(CWnd* parent) : CHelpTopicDialog(440, parent, "Print Settings: Font:")
{
    if (CPrintSettings* settings = GetActivePrintSettings()) {
        // Copied by content, so choosing a font changes the dialog's copies and leaves the
        // document's fonts alone until OK.
        m_printFont.Copy(*settings->GetPrintFont());
        m_titleFont.Copy(*settings->GetTitleFont());
        m_fontColour = settings->GetFontColour();
    }
    m_printFontText = m_printFont.GetDescription();
    m_titleFontText = m_titleFont.GetDescription();
}

void CPrintFontsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, 2271, m_printFontText);
    DDX_Text(dx, 2272, m_titleFontText);
}

BOOL CPrintFontsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == kPrintoutFontButton || id == kTitleFontButton) {
        // Exchange runs in both directions around the choice: the final UpdateData(FALSE) rewrites
        // both texts, so what the controls hold must be in the members first.
        UpdateData(TRUE);
        CFontDefinition& font = id == kPrintoutFontButton ? m_printFont : m_titleFont;
        // Both buttons pass the same m_fontColour, so the two fonts share one colour. The
        // description is refreshed only when the call reports a choice.
        if (ChooseDefinitionFont(&font, &m_fontColour, this))
            (id == kPrintoutFontButton ? m_printFontText : m_titleFontText) = font.GetDescription();
        UpdateData(FALSE);
        return TRUE;
    }
    return CHelpTopicDialog::OnCommand(wParam, lParam);
}

void CPrintFontsDlg::OnOK()
{
    if (CPrintSettings* settings = GetActivePrintSettings()) {
        settings->GetPrintFont()->Copy(m_printFont);
        settings->GetTitleFont()->Copy(m_titleFont);
        settings->SetFontColour(m_fontColour);
    }
    CBaseDialog::OnOK();
}

// ---------------------------------------------------------------------------
// Numbering

CNumberingDlg::CNumberingDlg(CWnd* parent) : CHelpDialog(228, parent)
{
    if (CPrintSettings* settings = GetActivePrintSettings()) {
        m_order = settings->GetNumberFromTop();
        m_showNumbers = settings->GetShowNumbers();
        // Packs two flags into a radio index: odd counts 1 and even 2, so even alone gives 2 and
        // both give 3. This needs getters that give 0 or 1.
        m_left = settings->GetNumberLeftOdd() + 2 * settings->GetNumberLeftEven();
        m_right = settings->GetNumberRightOdd() + 2 * settings->GetNumberRightEven();
        m_keyStyle = settings->GetKeyAsMainAndContrast();
    }
}

void CNumberingDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    // Each radio id is the first button of its group and the value is the position in it, so the
    // side buttons must stand in the order of the packing: none, odd, even, both.
    DDX_Radio(dx, 1399, m_order);
    DDX_Radio(dx, 1391, m_left);
    DDX_Radio(dx, 1395, m_right);
    DDX_Check(dx, kShowNumbers, m_showNumbers);
    DDX_Radio(dx, 101, m_keyStyle);
}

void CNumberingDlg::EnableSides()
{
    for (int id : kNumberingSideButtons)
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(m_showNumbers ? TRUE : FALSE);
}

BOOL CNumberingDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    EnableSides();
    return TRUE;
}

BOOL CNumberingDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == kShowNumbers) {
        // Brings the new tick into m_showNumbers, which EnableSides reads.
        UpdateData(TRUE);
        EnableSides();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CNumberingDlg::OnOK()
{
    UpdateData(TRUE);
    if (CPrintSettings* settings = GetActivePrintSettings()) {
        settings->SetNumberFromTop(m_order == 1);
        settings->SetShowNumbers(m_showNumbers);
        // Unpacks the index: 2 has only the even bit, so odd is off and even on. The choices are
        // stored even while Show Numbers is off, so ticking it later brings them back.
        settings->SetNumberLeftOdd((m_left & 1) != 0);
        settings->SetNumberLeftEven((m_left & 2) != 0);
        settings->SetNumberRightOdd((m_right & 1) != 0);
        settings->SetNumberRightEven((m_right & 2) != 0);
        settings->SetKeyAsMainAndContrast(m_keyStyle);
        SetActiveDocumentChanged(TRUE);
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// Advanced Stitch Display

CAdvancedStitchDisplayDlg::CAdvancedStitchDisplayDlg(CWnd* parent)
    : CHelpDialog(442, parent), m_knotSize(GetFKSymbolSize()), m_fullSize(GetFullSymbolSize()),
      m_partSize(GetPartSymbolSize())
{
    if (CPrintSettings* settings = GetActivePrintSettings()) {
        m_outlineSymbols = settings->GetOutlineSymbolsOnKey();
        m_lightAsSymbols = settings->GetLightColoursAsSymbols();
        m_colourBlocks = settings->GetColourBlocksOnKey();
    }
}

void CAdvancedStitchDisplayDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Check(dx, 2276, m_colourBlocks);
    DDX_Check(dx, 2275, m_lightAsSymbols);
    DDX_Check(dx, 1849, m_outlineSymbols);
    DDX_Text(dx, 2284, m_knotSize);
    DDX_Text(dx, 2280, m_fullSize);
    DDX_Text(dx, 2282, m_partSize);
}

BOOL CAdvancedStitchDisplayDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Each spin id is one above its edit: 2281 for 2280 (full), 2283 for 2282 (part), 2285 for
    // 2284 (knot). The range is 1 to 999.
    for (int spin : {2283, 2281, 2285})
        SendDlgItemMessage(spin, UDM_SETRANGE32, 1, 999);
    return TRUE;
}

void CAdvancedStitchDisplayDlg::OnOK()
{
    // A failed exchange, such as a size that is not a number, keeps the dialog open with nothing
    // stored.
    if (!UpdateData(TRUE))
        return;
    if (CPrintSettings* settings = GetActivePrintSettings()) {
        settings->SetOutlineSymbolsOnKey(m_outlineSymbols);
        settings->SetLightColoursAsSymbols(m_lightAsSymbols);
        settings->SetColourBlocksOnKey(m_colourBlocks);
    }
    SetFullSymbolSize(m_fullSize);
    SetPartSymbolSize(m_partSize);
    SetFKSymbolSize(m_knotSize);
    EndDialog(IDOK);
}
