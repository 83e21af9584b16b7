/*
 * Defines the wizard's pages and the order in which they are asked. A page loads its members from
 * the converter when it is shown and writes them back when it is left, and the skip tests read
 * what earlier pages have written, so the order of the pages is part of the logic. The type page
 * starts from the settings kept with the active design or from a preset, the middle pages refine
 * single settings, and the last page forces the combinations that must hold and stores the result
 * for that picture type.
 */
#include "image/import_wizard_pages.h"
#include "foundation/dialog_helpers.h"
#include "image/scroll_requests.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "image/design_size.h"
#include "image/image_converter.h"
#include "image/import_wizard.h"
#include "image/palette_choice.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kCurrentDesign = "<Current Design>";
constexpr const char* kDesignDefault = "<Design Default>";

// Import mode other than a new picture, converting into the design.
BOOL IntoExisting(const CImageConverter* c)
{
    return c->GetImportMode() != 0 && c->IsIntoExistingDesign();
}

// The chart and colour count pages skip themselves on this test, because the area page has then
// already fixed the palette to the current design's.
BOOL ExistingAreaConversion(const CImageConverter* c)
{
    return IntoExisting(c) && c->IsConvertArea();
}

void SelectExactOrFirst(HWND page, int id, const CString& text)
{
    // Starting at -1 searches the whole list. With no match the first entry is chosen, and an
    // empty list is left without a selection (-1).
    const int at = (int)::SendDlgItemMessage(page, id, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text.GetString());
    const int count = (int)::SendDlgItemMessage(page, id, CB_GETCOUNT, 0, 0);
    ::SendDlgItemMessage(page, id, CB_SETCURSEL, (WPARAM)(at >= 0 ? at : count > 0 ? 0 : -1), 0);
}

class DLGImportWizardType2 : public TVImportWizardPage {
    DECLARE_DYNAMIC(DLGImportWizardType2)
public:
    DLGImportWizardType2() : TVImportWizardPage(2214) {}
    BOOL IsFirstPage() override { return TRUE; }
    BOOL OnInitDialog() override
    {
        TVImportWizardPage::OnInitDialog();
        // Noted when the page is made: an import into an existing design prefers that design's
        // settings whichever type is picked.
        m_useDesignSettings = IntoExisting(m_converter);
        return TRUE;
    }
    void LoadFromConverter() override
    {
        const int type = m_converter->GetPictureType();
        m_typeIndex = type >= 0 && type <= 5 ? type : 0;
        UpdateDataGuarded(FALSE);
    }
    void SaveToConverter() override
    {
        UpdateDataGuarded(TRUE);
        CImageConverter* c = m_converter;
        const int t = m_typeIndex;
        // Restore Defaults forgets what the Finish page stored for this
        // type of picture.
        if (m_restoreDefaults)
            c->ClearPictureTypeSettings(t);
        CTavelDoc* active = GetActiveDocument();
        CImageConverter* kept = active ? active->GetConversionSettings() : nullptr;
        // The design's kept settings are used for an import into it, or when the type is unchanged
        // and the import mode is not 0; the resets below clear what should not carry over from
        // them. Otherwise the preset of the type is applied. An import into a design without kept
        // settings does neither and goes on with the converter's own values.
        if (kept && (m_useDesignSettings || (t == c->GetPictureType() && c->GetImportMode() != 0))) {
            c->CopySettings(kept, 0);
            c->SetBGSave(FALSE);
            c->SetBackdropDestination(-1);
            c->SetUseTemplate(FALSE);
            c->SetNumBlended(0);
        } else if (!m_useDesignSettings) {
            c->ApplyPictureTypePreset(t, FALSE);
        }
        if (t == 5)
            c->SetBackdropConversion();
        // Also catches copied settings that were a backdrop's while another type was picked: the
        // preset of the picked type replaces them. For type 5 the backdrop is set again at the
        // end, so that it holds over whatever the preset wrote.
        if (c->IsBackdropConversion())
            c->ApplyPictureTypePreset(t, FALSE);
        c->SetPictureType(t);
        if (t == 5)
            c->SetBackdropConversion();
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        TVImportWizardPage::DoDataExchange(dx);
        DDX_Check(dx, 2109, m_restoreDefaults);
        DDX_Radio(dx, 1545, m_typeIndex);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The button's id doubles as the sheet's result. The restart flag and the stored
        // preference are set first, since FinishWith may end the sheet.
        if (LOWORD(wParam) == IMPORT_WIZARD_USE_DIALOG && HIWORD(wParam) == BN_CLICKED) {
            m_converter->SetRestartFlag(TRUE);
            SetUseImportWizard(0);
            GetWizard()->FinishWith(IMPORT_WIZARD_USE_DIALOG);
            return TRUE;
        }
        return TVImportWizardPage::OnCommand(wParam, lParam);
    }

private:
    BOOL m_restoreDefaults = FALSE;
    int m_typeIndex = 0;
    BOOL m_useDesignSettings = FALSE;
};
IMPLEMENT_DYNAMIC(DLGImportWizardType2, TVImportWizardPage)

class DLGImportWizardPartial : public TVImportWizardPage {
    DECLARE_DYNAMIC(DLGImportWizardPartial)
public:
    DLGImportWizardPartial() : TVImportWizardPage(2227, "Convert Image: Convert Area:") {}
    BOOL ShouldSkip() override { return m_converter->IsBackdropConversion(); }
    void LoadFromConverter() override
    {
        m_areaIndex = m_converter->IsConvertArea() ? 1 : 0;
        UpdateDataGuarded(FALSE);
    }
    void SaveToConverter() override
    {
        UpdateDataGuarded(TRUE);
        CImageConverter* c = m_converter;
        // Converting an area turns BGSave on, but an area going into an existing design turns it
        // off again below, and there the match is tied to the design's own type and palette.
        c->SetConvertPart(m_areaIndex == 1);
        c->SetBGSave(m_areaIndex == 1);
        if (c->IsConvertArea() && c->IsIntoExistingDesign()) {
            if (CTavelDoc* active = GetActiveDocument())
                c->SetDesignType(active->GetDesignType());
            c->SetMode(CONVERT_MATCH_PALETTE);
            c->SetPaletteFile(kCurrentDesign);
            c->SetBGSave(FALSE);
        }
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        TVImportWizardPage::DoDataExchange(dx);
        DDX_Radio(dx, 2121, m_areaIndex);
    }

private:
    int m_areaIndex = 0;
};
IMPLEMENT_DYNAMIC(DLGImportWizardPartial, TVImportWizardPage)

class DLGImportWizardChart2 : public TVImportWizardPage {
    DECLARE_DYNAMIC(DLGImportWizardChart2)
public:
    DLGImportWizardChart2() : TVImportWizardPage(419, "Convert Image: Colour Match:") {}
    BOOL ShouldSkip() override
    {
        return m_converter->IsBackdropConversion() || ExistingAreaConversion(m_converter) ||
               m_converter->GetPictureType() == 5;
    }
    BOOL OnInitDialog() override
    {
        TVImportWizardPage::OnInitDialog();
        FillChartNameList(m_hWnd, kChartList);
        if (SendDlgItemMessage(kChartList, CB_GETCOUNT) > 0)
            SendDlgItemMessage(kChartList, CB_SETCURSEL, 0, 0);
        FillPaletteNameList(m_hWnd, kPaletteList);
        return TRUE;
    }
    // Next needs something to match against: a list entry, or for index 2 a stored selection.
    // Before the window exists the lists cannot be asked, so the page counts as ready.
    BOOL CanAdvance() override
    {
        if (!m_hWnd)
            return TRUE;
        if (m_matchIndex == 2)
            return !m_selection.IsEmpty();
        const int list = m_matchIndex == 1 ? kPaletteList : kChartList;
        return SendDlgItemMessage(list, CB_GETCURSEL) >= 0;
    }
    void LoadFromConverter() override
    {
        // Both lists get an entry whichever match is active, so switching the radio button offers
        // a usable one at once. Any mode other than palette or subset shows as a chart match.
        SelectExactOrFirst(m_hWnd, kChartList, m_converter->GetChartName());
        SelectExactOrFirst(m_hWnd, kPaletteList, m_converter->GetPaletteFile());
        m_selection = m_converter->GetMultiChartPal();
        const int mode = m_converter->GetMode();
        m_matchIndex = mode == CONVERT_MATCH_PALETTE || mode == CONVERT_MATCH_SUBSET ? 1 : 0;
        UpdateDataGuarded(FALSE);
        EnableLists();
    }
    void SaveToConverter() override
    {
        UpdateDataGuarded(TRUE);
        CImageConverter* c = m_converter;
        // Both names are saved whatever the choice, so returning to the page finds them again.
        // m_selection goes back as it was loaded.
        c->SetChartName(ConversionListText(m_hWnd, kChartList));
        c->SetMultiChartPal(m_selection);
        c->SetPaletteFile(ConversionListText(m_hWnd, kPaletteList));
        c->SetTreatAsGrey(FALSE);
        if (m_matchIndex != 1) {
            c->SetMode(CONVERT_MATCH_CHART);
            return;
        }
        c->SetMode(CONVERT_MATCH_PALETTE);
        // Counts the colours of the palette just set, so the file name must be stored first. A
        // colour count of -1 is then replaced by the whole palette: with 40 colours it becomes 40.
        c->SetOrgNumCols(CountPaletteColours(c->GetPaletteFile(), c->GetDesignType()));
        if (c->GetNumCols() == -1)
            c->SetNumCols(c->GetOrgNumCols());
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        TVImportWizardPage::DoDataExchange(dx);
        DDX_Radio(dx, 104, m_matchIndex);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam);
        if ((id == 104 || id == 103 || id == 2062) && HIWORD(wParam) == BN_CLICKED) {
            UpdateDataGuarded(TRUE);
            EnableLists();
            return TRUE;
        }
        if ((id == kChartList || id == kPaletteList) && HIWORD(wParam) == CBN_SELCHANGE) {
            UpdateWizardButtons();
            return TRUE;
        }
        // Selection of several palettes and charts is not offered here.
        if (id == 2081)
            return TRUE;
        return TVImportWizardPage::OnCommand(wParam, lParam);
    }

private:
    static constexpr int kChartList = 1073, kPaletteList = 1446;
    // Ends with the wizard buttons, since whether Next is allowed depends on the list now in use.
    void EnableLists()
    {
        EnableDlgItem(this, kChartList, m_matchIndex == 0);
        EnableDlgItem(this, kPaletteList, m_matchIndex == 1);
        EnableDlgItem(this, 2081, m_matchIndex == 2);
        UpdateWizardButtons();
    }
    int m_matchIndex = 0;
    CString m_selection;
};
IMPLEMENT_DYNAMIC(DLGImportWizardChart2, TVImportWizardPage)

class DLGImportWizardShadePal : public TVImportWizardPage {
    DECLARE_DYNAMIC(DLGImportWizardShadePal)
public:
    DLGImportWizardShadePal() : TVImportWizardPage(4485, "Convert Image: Colour Match:") {}
    // Never shown and never saved: the sheet steps over this page both when moving page by page
    // and in the Finish walk.
    BOOL ShouldSkip() override { return TRUE; }
};
IMPLEMENT_DYNAMIC(DLGImportWizardShadePal, TVImportWizardPage)

class DLGImportWizardSize2 : public TVImportWizardPage {
    DECLARE_DYNAMIC(DLGImportWizardSize2)
public:
    DLGImportWizardSize2() : TVImportWizardPage(409, "Convert Image: Design Size:") {}
    BOOL ShouldSkip() override
    {
        const CImageConverter* c = m_converter;
        return (c->IsBackdropConversion() && c->GetBackdropDestination() == 0) || c->GetUseTemplate() ||
               IntoExisting(c);
    }
    BOOL OnInitDialog() override
    {
        const int w = m_converter->GetSourceWidth(), h = m_converter->GetSourceHeight();
        m_pictureSizeText.Format("%d by %d", w, h);
        m_inches = GetMetric() == 0;
        m_perInch = GetStitchCountsAreMetric() == 0;
        // Has to be made before LoadFromConverter runs, which works through it. It is built from
        // the picture's own width and height.
        m_size = std::make_unique<CDesignSize>(w, h, m_inches, m_perInch, FALSE);
        // Only the first count text is clamped; a loaded count shows as it
        // was stored.
        m_size->SetFabricCount(FormatNumber(std::clamp(std::atof(m_sizeFields.fabricCount), 0.1, 1000.0)));
        TVImportWizardPage::OnInitDialog();
        // The bar runs from 1 to the long side and starts at its far end; this is only a start, as
        // the page's load step then takes the size from the converter.
        SendDlgItemMessage(kSizeBar, SBM_SETRANGE, 1, (LPARAM)m_size->GetLongSide());
        m_size->SetPosition(m_size->GetLongSide());
        SendDlgItemMessage(kSizeBar, SBM_SETPOS, (WPARAM)m_size->GetLongSide(), TRUE);
        PrepareDesignSizeControls(this, w, h, m_inches, m_perInch);
        SetDlgItemText(1557, m_pictureSizeText);
        // From here edits, spins and the bar are acted on; messages sent while the page is being
        // set up fall through to the base class.
        m_ready = TRUE;
        return TRUE;
    }
    void LoadFromConverter() override
    {
        m_size->Load(*m_converter, TRUE);
        ShowSizes();
    }
    void SaveToConverter() override
    {
        // A failed exchange stores nothing, so the converter keeps its previous size.
        if (!UpdateDataGuarded(TRUE))
            return;
        m_size->Store(*m_converter);
        if (m_converter->IsPartStitchType())
            m_converter->SetConvertToMode(0);
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        TVImportWizardPage::DoDataExchange(dx);
        m_sizeFields.Exchange(dx);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam);
        // Edits take effect when the field loses focus, not at each keystroke, so a half-typed
        // number does not disturb the other fields.
        if (!m_ready || HIWORD(wParam) != EN_KILLFOCUS)
            return TVImportWizardPage::OnCommand(wParam, lParam);
        char text[64] = {};
        GetDlgItemText(id, text, sizeof text - 1);
        switch (id) {
        case kWideEdit:
        case kHighEdit: m_size->EditStitches(id == kWideEdit, std::atoi(text)); break;
        case kSizeWideEdit:
        case kSizeHighEdit: m_size->EditFinishedSize(id == kSizeWideEdit, std::atof(text)); break;
        case kCountEdit: m_size->EditFabricCount(text); break;
        default: return TVImportWizardPage::OnCommand(wParam, lParam);
        }
        ShowSizes();
        return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* change = (const NMUPDOWN*)lParam;
        if (!change || change->hdr.code != UDN_DELTAPOS || !m_ready)
            return TVImportWizardPage::OnNotify(wParam, lParam, result);
        // The dialog's fabric count range of 2 .. 200 holds here too.
        if (!m_size->Spin((int)change->hdr.idFrom, change->iDelta))
            return TVImportWizardPage::OnNotify(wParam, lParam, result);
        // The step has already been applied to m_size; the result 1 below keeps the spin control
        // from making its own change as well.
        ShowSizes();
        *result = 1;
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL && m_ready && (HWND)lParam == ::GetDlgItem(m_hWnd, kSizeBar)) {
            OnSizeBar(LOWORD(wParam), (int)(short)HIWORD(wParam));
            return 0;
        }
        return TVImportWizardPage::WindowProc(message, wParam, lParam);
    }

private:
    static constexpr int kSizeBar = DESIGN_SIZE_BAR, kCountEdit = DESIGN_SIZE_COUNT_EDIT;
    static constexpr int kWideEdit = DESIGN_SIZE_WIDE_EDIT, kHighEdit = DESIGN_SIZE_HIGH_EDIT;
    static constexpr int kSizeWideEdit = DESIGN_SIZE_SIZE_WIDE_EDIT, kSizeHighEdit = DESIGN_SIZE_SIZE_HIGH_EDIT;

    void OnSizeBar(int code, int thumb)
    {
        const int p = m_size->GetPosition(), longSide = m_size->GetLongSide();
        // Never below two stitches on the long side.
        const int to = DesignSizeBarPosition(code, p, thumb, longSide);
        // The sizes are updated only for a real move; a scroll message that ends at the same
        // position leaves m_size untouched.
        if (to != p) {
            m_size->SetPosition(to);
            m_size->UpdateSizes();
        }
        ShowSizes();
    }
    void ShowSizes()
    {
        // The members are taken over even during the Finish walk; only the controls are left out
        // then, or when the page has no window.
        m_sizeFields.Take(*m_size);
        if (m_wizard->IsFinishing() || !m_hWnd)
            return;
        m_sizeFields.Show(this, *m_size);
    }

    std::unique_ptr<CDesignSize> m_size;
    CString m_pictureSizeText;
    CDesignSizeFields m_sizeFields;
    BOOL m_inches = TRUE, m_perInch = TRUE;
    BOOL m_ready = FALSE;
};
IMPLEMENT_DYNAMIC(DLGImportWizardSize2, TVImportWizardPage)

class DLGImportWizardBackStitch : public TVImportWizardPage {
    DECLARE_DYNAMIC(DLGImportWizardBackStitch)
public:
    DLGImportWizardBackStitch() : TVImportWizardPage(267, "Convert Image: Convert To:") {}
    BOOL ShouldSkip() override
    {
        const int type = m_converter->GetPictureType();
        return m_converter->IsBackdropConversion() || (type != 3 && type != 4);
    }
    void LoadFromConverter() override
    {
        const int mode = m_converter->GetConvertToMode();
        // Modes 5, 6 and 7 are indexes 1, 2 and 3, and saving adds the 4 again: index 2 is stored
        // as mode 6. Any other mode opens on index 0 and is saved as 0.
        m_index = mode == 7 ? 3 : mode == 6 ? 2 : mode == 5 ? 1 : 0;
        UpdateDataGuarded(FALSE);
    }
    void SaveToConverter() override
    {
        UpdateDataGuarded(TRUE);
        m_converter->SetConvertToMode(m_index >= 1 && m_index <= 3 ? 4 + m_index : 0);
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        TVImportWizardPage::DoDataExchange(dx);
        DDX_Radio(dx, 1549, m_index);
    }

private:
    int m_index = -1;
};
IMPLEMENT_DYNAMIC(DLGImportWizardBackStitch, TVImportWizardPage)

class DLGImportWizardColours : public TVImportWizardPage {
    DECLARE_DYNAMIC(DLGImportWizardColours)
public:
    DLGImportWizardColours() : TVImportWizardPage(261, "Convert Image: Number of Colours:") {}
    BOOL ShouldSkip() override
    {
        // Type 4 has its count fixed at 2 by the last page, so there is nothing to ask.
        return m_converter->IsBackdropConversion() || ExistingAreaConversion(m_converter) ||
               m_converter->GetPictureType() == 4;
    }
    void LoadFromConverter() override
    {
        const CImageConverter* c = m_converter;
        // A palette match allows no more colours than the stored palette count, a backstitch
        // conversion at most 15, and the limit never passes 255: a palette count of 300 gives 255.
        m_upper = c->GetMode() == CONVERT_MATCH_PALETTE ? c->GetOrgNumCols() : 255;
        if (c->IsBackstitchType())
            m_upper = 15;
        m_upper = std::min(m_upper, 255);
        // With a multiple match the stored count is the least allowed; the limit is never below 1.
        m_lower = std::max(c->GetMode() == CONVERT_MATCH_MULTI ? c->GetOrgNumCols() : 1, 1);
        m_colours = std::abs(c->GetNumCols());
        // Only whether the tens are odd matters: 10 gives rule 1, while 0 and 20 give rule 0.
        // Saving writes back 0 or 10.
        m_countRule = (c->GetAutoCols() / 10) % 2;
        EnableDlgItem(this, 1362, m_countRule == 0);
        EnableDlgItem(this, 1556, m_countRule == 0);
        SendDlgItemMessage(2073, UDM_SETRANGE32, 0, m_upper);
        SendDlgItemMessage(1556, UDM_SETRANGE32, (WPARAM)m_lower, m_upper);
        EnableDlgItem(this, 2075, c->GetMode() == CONVERT_MATCH_CHART);
        EnableDlgItem(this, 2073, c->GetMode() == CONVERT_MATCH_CHART);
        m_blended = c->GetMode() == CONVERT_MATCH_CHART ? c->GetStoredNumBlended() : 0;
        Clamp();
        UpdateDataGuarded(FALSE);
    }
    void SaveToConverter() override
    {
        UpdateDataGuarded(TRUE);
        CImageConverter* c = m_converter;
        c->SetNumCols(m_colours);
        c->SetNumBlended(0);
        c->SetAutoCols(m_countRule * 10);
        // The count is remembered separately for each kind of picture: a type 3 backstitch
        // conversion uses ColoursForLineBS, a dithered picture of another type
        // ColoursForPhotoDither.
        CString key = "ColoursFor";
        if (c->GetPictureType() == 3) {
            key += "Line";
            if (c->IsBackstitchType())
                key += "BS";
        } else {
            key += "Photo";
            if (c->GetDither())
                key += "Dither";
        }
        SetImportColoursFor(key, m_colours);
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        TVImportWizardPage::DoDataExchange(dx);
        DDX_Text(dx, 1362, m_colours);
        // These checks give only the outer range; Clamp narrows the count to what the present
        // match allows.
        DDV_MinMaxInt(dx, m_colours, 1, 255);
        DDX_Text(dx, 2075, m_blended);
        DDV_MinMaxInt(dx, m_blended, 0, 255);
        DDX_Radio(dx, 2060, m_countRule);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if ((id == 1362 || id == 2075) && code == EN_KILLFOCUS) {
            // Values are limited and written back only after a valid read, so a rejected entry is
            // not overwritten here.
            if (UpdateDataGuarded(TRUE)) {
                Clamp();
                UpdateDataGuarded(FALSE);
            }
            return TRUE;
        }
        if (id == 2060 && code == BN_CLICKED) {
            // Returning to the typed count enables its edit and spin and limits the number again,
            // since Clamp leaves the count alone under the other rule.
            m_countRule = 0;
            EnableDlgItem(this, 1362, TRUE);
            EnableDlgItem(this, 1556, TRUE);
            if (UpdateDataGuarded(TRUE)) {
                Clamp();
                UpdateDataGuarded(FALSE);
            }
            return TRUE;
        }
        if (id == 2130 && code == BN_CLICKED) {
            // Only the controls change here; m_countRule follows at the next exchange.
            EnableDlgItem(this, 1362, FALSE);
            EnableDlgItem(this, 1556, FALSE);
            return TRUE;
        }
        return TVImportWizardPage::OnCommand(wParam, lParam);
    }

private:
    // The larger of the two limits serves as the upper end because std::clamp needs an ordered
    // range: lower 20 and upper 15 give 20. The count is limited before m_blended, which may not
    // exceed it: 30 colours cut 40 blended to 30.
    void Clamp()
    {
        m_blended = std::min(m_blended, m_upper);
        if (m_countRule == 0) {
            m_colours = std::clamp(m_colours, m_lower, std::max(m_upper, m_lower));
            m_blended = std::min(m_blended, m_colours);
        }
    }
    int m_lower = 1, m_upper = 255;
    int m_colours = 255, m_blended = 0, m_countRule = 0;
};
IMPLEMENT_DYNAMIC(DLGImportWizardColours, TVImportWizardPage)

// A page of one radio group whose index is read from and written to the
// settings by the page.
class TVImportWizardChoicePage : public TVImportWizardPage {
public:
    TVImportWizardChoicePage(UINT templateId, int firstRadio, const char* helpKey)
        : TVImportWizardPage(templateId, helpKey), m_firstRadio(firstRadio)
    {
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        TVImportWizardPage::DoDataExchange(dx);
        DDX_Radio(dx, m_firstRadio, m_index);
    }
    int m_index = -1;

private:
    int m_firstRadio;
};

class DLGImportWizardDither : public TVImportWizardChoicePage {
    DECLARE_DYNAMIC(DLGImportWizardDither)
public:
    DLGImportWizardDither() : TVImportWizardChoicePage(259, 1548, "Convert Image: Dither Colours:") {}
    BOOL ShouldSkip() override
    {
        // Types 3 and 4 skip this page because the last page turns dithering off for them.
        const int type = m_converter->GetPictureType();
        return m_converter->IsBackdropConversion() || type == 3 || type == 4;
    }
    void LoadFromConverter() override
    {
        m_index = m_converter->GetDither() ? 0 : 1;
        UpdateDataGuarded(FALSE);
    }
    void SaveToConverter() override
    {
        UpdateDataGuarded(TRUE);
        m_converter->SetDither(m_index == 0);
    }
};
// TVImportWizardPage is named as the base because the choice page between the two declares no
// run-time class of its own.
IMPLEMENT_DYNAMIC(DLGImportWizardDither, TVImportWizardPage)

class DLGImportWizardDetail : public TVImportWizardChoicePage {
    DECLARE_DYNAMIC(DLGImportWizardDetail)
public:
    DLGImportWizardDetail() : TVImportWizardChoicePage(263, 1561, "Convert Image: Image Detail:") {}
    ~DLGImportWizardDetail() override
    {
        // A control does not copy the font it is given, so the font has to live as long as the
        // labels. The sheet removes its pages before it deletes them.
        if (m_italic)
            ::DeleteObject(m_italic);
    }
    BOOL ShouldSkip() override
    {
        // The scale is in thousandths: at 1000 or less a stitch covers no more than one picture
        // pixel, so there is no detail to combine.
        return m_converter->IsBackdropConversion() || m_converter->GetImportScale() <= 1000 ||
               m_converter->IsBackstitchType();
    }
    BOOL OnInitDialog() override
    {
        TVImportWizardChoicePage::OnInitDialog();
        LOGFONT font{};
        HFONT own = (HFONT)SendMessage(WM_GETFONT);
        if (own && ::GetObject(own, sizeof font, &font) > 0) {
            font.lfItalic = TRUE;
            m_italic = ::CreateFontIndirect(&font);
            for (int id = 2432; id <= 2435; ++id)
                SendDlgItemMessage(id, WM_SETFONT, (WPARAM)m_italic, FALSE);
        }
        return TRUE;
    }
    void LoadFromConverter() override
    {
        // Button order and style number differ: styles 3, 0, 2 and 1 are buttons 0, 1, 2 and 3,
        // and SaveToConverter maps them back. For type 3 the first button is disabled, so style 3
        // opens on button 1 and, left there, is saved as style 0.
        switch (m_converter->GetScaleStyle()) {
        case 1: m_index = 3; break;
        case 2: m_index = 2; break;
        case 0: m_index = 1; break;
        case 3: m_index = m_converter->GetPictureType() == 3 ? 1 : 0; break;
        default: break;
        }
        EnableDlgItem(this, 1561, m_converter->GetPictureType() != 3);
        UpdateDataGuarded(FALSE);
    }
    void SaveToConverter() override
    {
        UpdateDataGuarded(TRUE);
        m_converter->SetScaleStyle(m_index == 1 ? 0 : m_index == 2 ? 2 : m_index == 3 ? 1 : 3);
    }

private:
    HFONT m_italic = nullptr;
};
IMPLEMENT_DYNAMIC(DLGImportWizardDetail, TVImportWizardPage)

class DLGImportWizardSelectArea : public TVImportWizardChoicePage {
    DECLARE_DYNAMIC(DLGImportWizardSelectArea)
public:
    DLGImportWizardSelectArea() : TVImportWizardChoicePage(266, 1548, "Convert Image: Select Important Colours:") {}
    BOOL ShouldSkip() override
    {
        // With one or two colours, or with every palette colour in use, there is no choice of
        // colours to favour.
        const CImageConverter* c = m_converter;
        return c->IsBackdropConversion() || c->GetNumCols() == 1 || c->GetNumCols() == 2 ||
               (c->GetMode() == CONVERT_MATCH_PALETTE && c->GetNumCols() == c->GetOrgNumCols());
    }
    void LoadFromConverter() override
    {
        m_index = m_converter->GetSelectArea() ? 0 : 1;
        UpdateDataGuarded(FALSE);
    }
    void SaveToConverter() override
    {
        UpdateDataGuarded(TRUE);
        m_converter->SetSelectArea(m_index == 0);
    }
};
IMPLEMENT_DYNAMIC(DLGImportWizardSelectArea, TVImportWizardPage)

class DLGImportWizardFinish : public TVImportWizardPage {
    DECLARE_DYNAMIC(DLGImportWizardFinish)
public:
    DLGImportWizardFinish() : TVImportWizardPage(258) {}
    BOOL IsLastPage() override { return TRUE; }
    void LoadFromConverter() override
    {
        // Showing this page is what settles the converter: it corrects settings that a skipped
        // page left as they were, since skipped pages write nothing. The walk of the extra Finish
        // button relies on arriving here for the same reason.
        CImageConverter* c = m_converter;
        if (c->IsBackdropConversion()) {
            c->SetDither(FALSE);
            c->SetSelectArea(FALSE);
        }
        switch (c->GetPictureType()) {
        // Mode 0 is forced for these types because their backstitch page is never asked, and an
        // earlier choice of type may have left 5, 6 or 7 behind.
        case 0:
        case 1:
        case 2: c->SetConvertToMode(0); break;
        case 3: c->SetDither(FALSE); break;
        case 4:
            c->SetNumCols(2);
            c->SetOrgNumCols(2);
            c->SetDither(FALSE);
            c->SetSelectArea(FALSE);
            break;
        default: break;
        }
        // Repeats the skip test of the colour selection page, which leaves an old answer in place
        // when it is passed over.
        if (c->GetMode() == CONVERT_MATCH_PALETTE && c->GetOrgNumCols() == c->GetNumCols())
            c->SetSelectArea(FALSE);
        c->SetBackdropDestination(-1);
        c->SetUseTemplate(FALSE);
        UpdateDataGuarded(FALSE);
        if (c->GetPictureType() >= 0)
            c->SavePictureTypeSettings(c->GetPictureType());
    }
};
IMPLEMENT_DYNAMIC(DLGImportWizardFinish, TVImportWizardPage)

} // namespace

// The sheet opens on the first page added and the Finish walk goes up by index to the last page,
// so these two ends are fixed. In between, a page must follow those whose answers it reads: the
// colour selection page, for one, tests the count that the colours page has just stored. The sheet
// takes ownership of the pages.
void AddImportWizardPages(DLGImportWizard& wizard)
{
    wizard.AddWizardPage(new DLGImportWizardType2);
    wizard.AddWizardPage(new DLGImportWizardPartial);
    wizard.AddWizardPage(new DLGImportWizardChart2);
    wizard.AddWizardPage(new DLGImportWizardShadePal);
    wizard.AddWizardPage(new DLGImportWizardSize2);
    wizard.AddWizardPage(new DLGImportWizardBackStitch);
    wizard.AddWizardPage(new DLGImportWizardColours);
    wizard.AddWizardPage(new DLGImportWizardDither);
    wizard.AddWizardPage(new DLGImportWizardDetail);
    wizard.AddWizardPage(new DLGImportWizardSelectArea);
    wizard.AddWizardPage(new DLGImportWizardFinish);
}
