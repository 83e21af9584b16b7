/*
 * Walks the user through a print setup one page at a time and keeps the answers in settings held
 * by the sheet. RunPrintWizard adds the pages in a fixed order and runs the sheet modally; a page
 * loads its controls when it becomes active and saves them when it is left or finished. Pages do
 * not call each other: later ones read earlier answers from the shared working settings, to decide
 * whether to appear and to work out their figures.
 */
#include "printsettings/print_wizard.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/document_parts.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "lines/annotation_set.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/message_queue.h"
#include "printing/printer_dc.h"
#include "printsettings/print_page_count.h"
#include "printsettings/print_settings_session.h"
#include "printsettings/tiling_dlg.h"
#include "shell/frame_commands.h"
#include "shell/help.h"
#include "view/fabric_types.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr int kUsePrintSettingsDialog = 1964;

// Can be null. RunPrintWizard tests for that before it creates a page, which is why the pages
// mostly use the result directly.
CTavelDoc* WizardDocument()
{
    return GetActiveDocument();
}

// Items to Print: design only, key only, design and key, or design and key
// on separate pages.
class DLGPrintWizardItemsToPrint : public TVPrintWizardPage {
public:
    DLGPrintWizardItemsToPrint() : TVPrintWizardPage(377) {}
    BOOL IsFirstPage() override { return TRUE; }
    void LoadFromSettings() override
    {
        const int what = m_settings->GetOption(0);
        // The buttons are not in the order of the stored values: stored 2, key only, is choice 1,
        // and stored 1, design and key, is choice 2. Information item 2 marks separate pages and
        // is tested first because it outranks option 0.
        m_choice = m_settings->GetInfoItem(2) ? 3 : what == 1 ? 2 : what == 2 ? 1 : 0;
        UpdateData(FALSE);
    }
    void SaveToSettings() override
    {
        // Reverses the mapping of LoadFromSettings. Choice 3 stores the same 1 as choice 2 and
        // differs only in information item 2, which is cleared for the other choices so that
        // KeyOnly and the next load read them correctly.
        const int what[] = {0, 2, 1, 1};
        m_settings->SetOption(0, m_choice >= 0 && m_choice <= 3 ? what[m_choice] : 0);
        m_settings->SetInfoItem(2, m_choice == 3 ? 1 : 0);
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        TVPrintWizardPage::DoDataExchange(dx);
        DDX_Radio(dx, 1709, m_choice);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kUsePrintSettingsDialog) {
            // The sheet is ended as finished, not cancelled, so RunPrintWizard still copies back
            // the answers given so far.
            RequestPrintSettingsRestart(TRUE);
            SetUsePrintWizard(0);
            // The first page shows Next, not Finish, and a hidden button
            // cannot be pressed: the sheet is told to finish directly.
            GetSheet()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED), 0);
            return TRUE;
        }
        return TVPrintWizardPage::OnCommand(wParam, lParam);
    }

private:
    int m_choice = 0;
};

// The design's texts. Leaving the page switches on the titles above the
// grid and the key, the stitch count and the design area at every fabric
// count.
class DLGPrintWizardInformation : public TVPrintWizardPage {
public:
    DLGPrintWizardInformation() : TVPrintWizardPage(391) {}
    void LoadFromSettings() override
    {
        m_title = m_info->GetTitle();
        m_notes = m_info->GetNotes();
        m_designer = m_info->GetDesigner();
        m_copyright = m_info->GetCopyright();
        UpdateData(FALSE);
    }
    void SaveToSettings() override
    {
        m_info->SetCopyright(m_copyright);
        m_info->SetDesigner(m_designer);
        m_info->SetTitle(m_title);
        m_info->SetNotes(m_notes);
        // Item 2 is left out because it holds the first page's choice of separate pages; setting
        // it here would turn any answer given there into choice 3.
        for (int item : {0, 1, 4, 5, 6, 7, 8, 9, 3})
            m_settings->SetInfoItem(item, 1);
        m_settings->GetPageMetrics().Invalidate();
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        TVPrintWizardPage::DoDataExchange(dx);
        DDX_Text(dx, 101, m_title);
        DDX_Text(dx, 102, m_notes);
        DDX_Text(dx, 105, m_designer);
        DDX_Text(dx, 106, m_copyright);
    }

private:
    CString m_title, m_notes, m_designer, m_copyright;
};

// A yes/no question about one setting.
class TVPrintWizardYesNoPage : public TVPrintWizardPage {
public:
    // The shown callable is asked at every activation, so the page comes and goes as earlier
    // answers change. The callables are kept for the life of the page, and what they point to must
    // live as long.
    TVPrintWizardYesNoPage(UINT templateId, std::function<int(CPrintSettings&)> get,
                           std::function<void(CPrintSettings&, int)> set, std::function<bool()> shown)
        : TVPrintWizardPage(templateId), m_get(std::move(get)), m_set(std::move(set)), m_shown(std::move(shown))
    {
    }
    BOOL ShouldSkip() override { return m_shown() ? FALSE : TRUE; }
    void LoadFromSettings() override
    {
        // Button 0 is Yes, the reverse of the stored flag: a setting of 1 loads as answer 0 and is
        // saved as 1 again.
        m_answer = m_get(*m_settings) ? 0 : 1;
        UpdateData(FALSE);
    }
    void SaveToSettings() override { m_set(*m_settings, m_answer == 0 ? 1 : 0); }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        TVPrintWizardPage::DoDataExchange(dx);
        DDX_Radio(dx, 1548, m_answer);
    }

private:
    std::function<int(CPrintSettings&)> m_get;
    std::function<void(CPrintSettings&, int)> m_set;
    std::function<bool()> m_shown;
    int m_answer = 0;
};

// Asks whether to print the whole grid or a border of a chosen width around the design. Option 4
// holds the first choice; the width is stored either way, so it is still there if the user comes
// back to the border.
class DLGPrintWizardBlankBorder : public TVPrintWizardPage {
public:
    DLGPrintWizardBlankBorder() : TVPrintWizardPage(394) {}
    BOOL ShouldSkip() override { return KeyOnly(); }
    void LoadFromSettings() override
    {
        SendDlgItemMessage(1952, UDM_SETRANGE32, 0, 99);
        m_choice = m_settings->GetOption(4) ? 0 : 1;
        m_width = m_settings->GetBlankBorderWidth();
        UpdateData(FALSE);
        EnableWidth();
    }
    void SaveToSettings() override
    {
        m_settings->SetOption(4, m_choice == 0 ? 1 : 0);
        m_settings->SetBlankBorderWidth(m_width);
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        TVPrintWizardPage::DoDataExchange(dx);
        DDX_Radio(dx, 1949, m_choice);
        DDX_Text(dx, 1951, m_width);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam);
        if (id == 1949 || id == 1950) {
            // EnableWidth goes by m_choice, so the button just pressed must be read into it first.
            UpdateData(TRUE);
            EnableWidth();
            return TRUE;
        }
        return TVPrintWizardPage::OnCommand(wParam, lParam);
    }

private:
    void EnableWidth()
    {
        for (int id : {1951, 1952})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(m_choice == 1 ? TRUE : FALSE);
    }
    int m_choice = 1;
    int m_width = 2;
};

class DLGPrintWizardCentre : public TVPrintWizardPage {
public:
    DLGPrintWizardCentre() : TVPrintWizardPage(396) {}
    BOOL ShouldSkip() override { return KeyOnly(); }
    void LoadFromSettings() override
    {
        m_across = m_settings->GetCentreAcross();
        m_down = m_settings->GetCentreDown();
        UpdateData(FALSE);
    }
    void SaveToSettings() override
    {
        m_settings->SetCentreAcross(m_across);
        m_settings->SetCentreDown(m_down);
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        TVPrintWizardPage::DoDataExchange(dx);
        DDX_Check(dx, 1660, m_across);
        DDX_Check(dx, 1661, m_down);
    }

private:
    int m_across = 1, m_down = 0;
};

// Chooses the stitch display, the backstitch style and the fabric type. The display list differs
// by design type, so loading turns the stored code into a position in that list, while saving goes
// back by the text of the entry.
class DLGPrintWizardStitchStyle : public TVPrintWizardPage {
    static constexpr int kNeedlepoint = 16;
    static constexpr int kLongStitch = 0x40000;

public:
    DLGPrintWizardStitchStyle() : TVPrintWizardPage(380) {}
    void LoadFromSettings() override
    {
        // The page loads each time it is shown while the lists keep their entries, so a second
        // filling would double them.
        if (!m_filled) {
            for (const char* style : {"Solid Black", "Solid White", "Solid Colour", "Pattern Black", "Pattern White",
                                      "Pattern Colour"})
                SendDlgItemMessage(1257, CB_ADDSTRING, 0, (LPARAM)style);
            for (int i = 0; i < GetFabricTypeCount(); ++i)
                SendDlgItemMessage(1256, CB_ADDSTRING, 0, (LPARAM)GetFabricTypeName(i));
            static const char* const kNames[] = {"Stitches", "Blocks", "Colour Symbols", "Strokes",
                                                 "Black/White Symbols", "Blocks With Symbols",
                                                 "Blocks With B/W Symbols", "", "Outlines"};
            const int type = WizardDocument()->GetDesignType();
            if (type == kNeedlepoint) {
                // The stitches of a needlepoint design, then the cross
                // stitch displays.
                SendDlgItemMessage(103, CB_ADDSTRING, 0, (LPARAM) "Stitches");
                SendDlgItemMessage(103, CB_ADDSTRING, 0, (LPARAM) "Crosses");
                for (int code = 1; code < 7; ++code)
                    SendDlgItemMessage(103, CB_ADDSTRING, 0, (LPARAM)kNames[code]);
            } else if (type == kLongStitch) {
                // A long stitch design is offered the list of every type
                // without a list of its own.
                for (int code : {0, 1, 2, 4, 5, 6})
                    SendDlgItemMessage(103, CB_ADDSTRING, 0, (LPARAM)kNames[code]);
            } else {
                for (int i = 0;; ++i) {
                    // A code of 0 marks the end of the type's list but is also a valid first
                    // entry, so it ends the loop only from the second entry on.
                    const int code = StitchDisplayCodeAt(type, i);
                    if (i > 0 && code == 0)
                        break;
                    SendDlgItemMessage(103, CB_ADDSTRING, 0,
                                       (LPARAM)(i == 0 && type == 1 ? "Crosses" : kNames[code]));
                }
            }
            m_filled = true;
        }
        // The long stitch list leaves out code 3, so later codes sit one place earlier: code 4 is
        // item 3. In the needlepoint list code 3 is item 4.
        const int type = WizardDocument()->GetDesignType(), code = m_settings->GetOption(3);
        // A needlepoint design's list has "Crosses" after "Stitches", both
        // display 0: display n > 0 is item n + 1. (Item n would show the
        // display before it, and Next would store that one instead of the
        // design's own.)
        const int item = type == kNeedlepoint ? (code > 0 ? code + 1 : 0)
                         : type == kLongStitch ? (code >= 3 ? code - 1 : code)
                                               : StitchDisplayIndexOf(type, code);
        SendDlgItemMessage(103, CB_SETCURSEL, (WPARAM)item);
        SendDlgItemMessage(1257, CB_SETCURSEL, (WPARAM)m_settings->GetBackstitchStyle());
        SendDlgItemMessage(1256, CB_SETCURSEL, (WPARAM)m_settings->GetPrintFabricType());
        EnableFabric();
    }
    void SaveToSettings() override
    {
        static const char* const kCodes[] = {"Crosses", "Blocks", "Colour Symbols", "Strokes", "Black/White Symbols",
                                             "Blocks With Symbols", "Blocks With B/W Symbols"};
        // The text is compared because one position means different displays in different lists.
        // Both names for display 0 store 0: "Stitches" by its own test, "Crosses" as entry 0 of
        // kCodes.
        const CString text = DisplayText();
        if (text == "Stitches")
            m_settings->SetOption(3, 0);
        for (int code = 0; code < 7; ++code)
            if (text == kCodes[code])
                m_settings->SetOption(3, code);
        m_settings->SetBackstitchStyle((int)SendDlgItemMessage(1257, CB_GETCURSEL));
        // Must follow the storing of option 3, which it tests. Any display but 0, or a document
        // that does not allow the choice, stores the no-fabric type, and that makes the fabric
        // colour page skip itself.
        const bool fabric = m_settings->GetOption(3) == 0 && WizardDocument()->AllowsStitchStyleChoice();
        m_settings->SetPrintFabricType(fabric ? (int)SendDlgItemMessage(1256, CB_GETCURSEL) : GetNoFabricType());
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == 103 && HIWORD(wParam) == CBN_SELCHANGE) {
            EnableFabric();
            return TRUE;
        }
        return TVPrintWizardPage::OnCommand(wParam, lParam);
    }

private:
    // CB_GETLBTEXT takes no buffer length, so every display name has to fit in 64 characters with
    // its terminator; the longest in the lists has 23.
    CString DisplayText()
    {
        char text[64] = "";
        const int selected = (int)SendDlgItemMessage(103, CB_GETCURSEL);
        if (selected >= 0)
            SendDlgItemMessage(103, CB_GETLBTEXT, (WPARAM)selected, (LPARAM)text);
        return text;
    }
    // Follows the rule in SaveToSettings: the fabric list is enabled when the chosen name stands
    // for display 0 and the document allows the choice.
    void EnableFabric()
    {
        const CString text = DisplayText();
        if (CWnd* fabric = GetDlgItem(1256))
            fabric->EnableWindow((text == "Stitches" || text == "Crosses") && WizardDocument()->AllowsStitchStyleChoice());
    }
    bool m_filled = false;
};

class DLGPrintWizardFabricColour : public TVPrintWizardPage {
public:
    DLGPrintWizardFabricColour() : TVPrintWizardPage(382) {}
    BOOL ShouldSkip() override
    {
        // This test also writes: without a fabric type it clears the colour setting, so an earlier
        // choice does not linger though the page is not shown. It relies on the stitch style page
        // having stored the fabric type already.
        const bool none = m_settings->GetPrintFabricType() == GetNoFabricType();
        if (none)
            m_settings->SetPrintFabricColour(FALSE);
        return none || KeyOnly();
    }
    void LoadFromSettings() override
    {
        m_choice = m_settings->GetPrintFabricColour();
        UpdateData(FALSE);
    }
    void SaveToSettings() override { m_settings->SetPrintFabricColour(m_choice); }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        TVPrintWizardPage::DoDataExchange(dx);
        DDX_Radio(dx, 1871, m_choice);
    }

private:
    int m_choice = 0;
};

// Printout Size: sizes up to the dialog's own 1000 per inch (per 10 cm
// with metric stitch counts), the fit figure and the page count. A limit
// of 100 here would silently lower a size above 100 that the Print
// Settings dialog allows each time the wizard opens, since showing the page
// clamps and stores the size.
class DLGPrintWizardPrintoutSize : public TVPrintWizardPage {
public:
    DLGPrintWizardPrintoutSize() : TVPrintWizardPage(384) {}
    BOOL ShouldSkip() override { return KeyOnly(); }
    void LoadFromSettings() override
    {
        // The spin counts in tenths: 10000 stands for the limit of 1000, and a size of 14.5 is
        // position 145.
        SendDlgItemMessage(1965, UDM_SETRANGE32, 0, 10000);
        if (Metric())
            SetDlgItemText(1906, "Squares per 10cm");
        // Setting the text raises EN_CHANGE just as typing does. The flag keeps OnCommand from
        // starting an estimate of its own; one is run explicitly afterwards.
        m_updating = true;
        SetDlgItemText(1966, FormatNumber(m_settings->GetPrintoutSize() * (Metric() ? kSquaresPer10cmPerInch : 1.0)));
        m_updating = false;
        UpdateEstimate();
    }
    void SaveToSettings() override
    {
        CString text;
        GetDlgItemText(1966, text);
        // The setting is per inch, so a metric entry is divided by the factor LoadFromSettings
        // multiplied by. Text that does not begin with a number counts as 0.
        m_settings->SetPrintoutSize(std::atof(text) / (Metric() ? kSquaresPer10cmPerInch : 1.0));
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == 1966 && HIWORD(wParam) == EN_CHANGE && !m_updating) {
            UpdateEstimate();
            return TRUE;
        }
        return TVPrintWizardPage::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const NMHDR* header = (const NMHDR*)lParam;
        if (header && header->idFrom == 1965 && header->code == UDN_DELTAPOS) {
            CString text;
            GetDlgItemText(1966, text);
            m_updating = true;
            // Steps from the typed value: 14 with a delta of 1 gives (140 + 1) / 10 = 14.1.
            // UpdateEstimate then limits it and moves the spin, and the nonzero result stops the
            // spin from applying the step itself.
            SetDlgItemText(1966, FormatNumber((std::atof(text) * 10 + ((const NMUPDOWN*)lParam)->iDelta) / 10));
            m_updating = false;
            UpdateEstimate();
            *result = 1;
            return TRUE;
        }
        return TVPrintWizardPage::OnNotify(wParam, lParam, result);
    }

private:
    // Lace designs follow a different unit setting from other designs. Every conversion on this
    // page must ask here, or a size could be multiplied for one unit and not divided back.
    static BOOL Metric()
    {
        CTavelDoc* document = WizardDocument();
        return document && document->IsLace() ? GetMetric() : GetStitchCountsAreMetric();
    }
    // Limits the typed size, stores it and measures the printout again. It runs on each change of
    // the edit, so the working settings follow the typing before the page is left.
    void UpdateEstimate()
    {
        CString text;
        GetDlgItemText(1966, text);
        double v = std::atof(text);
        // After the clamp the value is exactly 0 or 1000, so two texts are enough: 1200 becomes
        // 1000 and -5 becomes 0.
        if (v < 0 || v > 1000) {
            v = std::clamp(v, 0.0, 1000.0);
            m_updating = true;
            SetDlgItemText(1966, v > 0 ? "1000" : "0");
            m_updating = false;
        }
        SendDlgItemMessage(1965, UDM_SETPOS32, 0, (LPARAM)(int)(v * 10 + 0.5));
        // The measuring calls below work from the settings, not the edit, so the new size must be
        // stored before them.
        SaveToSettings();
        CPrintPageMetrics& page = m_settings->GetPageMetrics();
        page.Update(*m_settings, FALSE);
        CPrintedCellsChoice cells;
        cells.selectedAreaOnly = m_settings->GetPrintSelectedAreaOnly() && m_settings->HasPrintAreaRect();
        cells.area = m_settings->GetPrintAreaRect();
        cells.wholeGrid = m_settings->GetOption(4);
        cells.usedExtent = page.usedExtent;
        cells.printAnnotations = m_settings->GetPrintAnnotations();
        cells.border = m_settings->GetBlankBorderWidth();
        int w = 0, h = 0;
        CountPrintedCells(WizardDocument(), cells, &w, &h);
        HDC printer = CreatePrinterDC();
        CFitPage fitPage = WizardFitPage(printer);
        DeletePrinterDC(printer);
        // A key that shares the design's pages takes its height from the room for the design.
        // Design only and separate pages leave the full height, and key only does not get here
        // because the page is skipped.
        if (!m_settings->GetInfoItem(2) && m_settings->GetOption(0) != 0)
            fitPage.height -= page.keyHeight;
        const int fit = CountFitToOnePage(fitPage, w, h, Metric() ? kSquaresPer10cmPerInch : 1.0);
        char line[64];
        std::snprintf(line, sizeof line, "(Fit to one page: %d )", fit);
        SetDlgItemText(1967, line);
        // Has to run before option 9 is read for the page count.
        m_settings->CalcPageCount();
        std::snprintf(line, sizeof line, "Number of pages: %d    ", m_settings->GetOption(9));
        SetDlgItemText(1707, line);
    }
    bool m_updating = false;
};

// Asks how the pages of a tiled printout overlap, are shaded and are labelled. The shading and
// abbreviated key lists store the position of the chosen entry, so reordering their entries would
// change the meaning of saved settings.
class DLGPrintWizardTiling : public TVPrintWizardPage {
public:
    DLGPrintWizardTiling() : TVPrintWizardPage(386) {}
    // Counts the pages afresh, so the size and border chosen on earlier pages decide whether this
    // one appears; a zero result skips it.
    BOOL ShouldSkip() override { return !m_settings->CalcPageCount() || KeyOnly(); }
    void LoadFromSettings() override
    {
        if (!m_filled) {
            SendDlgItemMessage(kOverlapSpin, UDM_SETRANGE32, 0, kMaxPageOverlap);
            for (const char* entry : {"None", "Light", "Medium", "Heavy", "Custom"})
                SendDlgItemMessage(kShadingList, CB_ADDSTRING, 0, (LPARAM)entry);
            for (const char* entry : {"<none>", "colour name"})
                SendDlgItemMessage(1270, CB_ADDSTRING, 0, (LPARAM)entry);
            // The chart titles follow two fixed entries, so the first chart is stored as 2.
            for (const CString& chart : AbbreviatedKeyChartTitles())
                SendDlgItemMessage(1270, CB_ADDSTRING, 0, (LPARAM)chart.GetString());
            m_filled = true;
        }
        SendDlgItemMessage(kShadingList, CB_SETCURSEL, (WPARAM)m_settings->GetOption(7));
        m_customColour = m_settings->GetCustomShadingColour();
        SendDlgItemMessage(1270, CB_SETCURSEL, (WPARAM)m_settings->GetAbbreviatedKey());
        ShowOverlap(m_settings->GetPageOverlap());
        CheckDlgButton(1187, m_settings->GetShowPageOrderGuide() ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(2795, m_settings->GetShowPageNumbers() ? BST_CHECKED : BST_UNCHECKED);
        InvalidateSwatch();
    }
    void SaveToSettings() override
    {
        m_settings->SetOption(7, Shading());
        m_settings->SetCustomShadingColour(m_customColour);
        // CB_GETCURSEL returns -1 with no selection, which becomes 0, the entry for no key.
        m_settings->SetAbbreviatedKey(std::max(0, (int)SendDlgItemMessage(1270, CB_GETCURSEL)));
        // Limited again because the page can be saved while the edit still has the focus, before
        // EN_KILLFOCUS has corrected it. An entry of -3 is read as signed and stored as 0.
        m_settings->SetOption(6, std::clamp((int)GetDlgItemInt(kOverlapEdit, nullptr, TRUE), 0, kMaxPageOverlap));
        m_settings->SetShowPageOrderGuide(IsDlgButtonChecked(1187) == BST_CHECKED);
        m_settings->SetShowPageNumbers(IsDlgButtonChecked(2795) == BST_CHECKED);
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == kChooseShading && code == BN_CLICKED) {
            ChooseCustomColour();
            return TRUE;
        }
        if (id == kShadingList && code == CBN_SELCHANGE) {
            if (Shading() == kCustomShading)
                ChooseCustomColour();
            InvalidateSwatch();
            return TRUE;
        }
        if (id == kOverlapEdit && code == EN_KILLFOCUS) {
            ShowOverlap((int)GetDlgItemInt(kOverlapEdit, nullptr, TRUE));
            return TRUE;
        }
        return TVPrintWizardPage::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const NMHDR* header = (const NMHDR*)lParam;
        if (header && header->idFrom == kOverlapSpin && header->code == UDN_DELTAPOS) {
            const NMUPDOWN* step = (const NMUPDOWN*)lParam;
            // ShowOverlap limits the new position and sets both controls: at 10, a step of 1 gives
            // 11 and is brought back to 10. The nonzero result keeps the spin from moving a second
            // time.
            ShowOverlap((int)SendDlgItemMessage(kOverlapSpin, UDM_GETPOS32) + step->iDelta);
            *result = 1;
            return TRUE;
        }
        return TVPrintWizardPage::OnNotify(wParam, lParam, result);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // An owner-drawn control is painted by its parent. The swatch shows the current list
        // choice and m_customColour, so a change to either must be followed by InvalidateSwatch.
        if (message == WM_DRAWITEM) {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item && (int)item->CtlID == kShadingSwatch) {
                DrawShadingSwatch(item, Shading(), m_customColour);
                return TRUE;
            }
        }
        return TVPrintWizardPage::WindowProc(message, wParam, lParam);
    }

private:
    static constexpr int kOverlapEdit = 112;
    static constexpr int kOverlapSpin = 1285;
    static constexpr int kShadingList = 115;
    static constexpr int kShadingSwatch = 1911;
    static constexpr int kChooseShading = 1912;
    // The position of Custom in the shading list, and so its value in option 7; it must move with
    // the entry.
    static constexpr int kCustomShading = 4;

    int Shading() { return (int)SendDlgItemMessage(kShadingList, CB_GETCURSEL); }
    // The overlap kept within 0 to 10, in the edit and the spin.
    void ShowOverlap(int overlap)
    {
        overlap = std::clamp(overlap, 0, kMaxPageOverlap);
        SetDlgItemText(kOverlapEdit, std::to_string(overlap).c_str());
        SendDlgItemMessage(kOverlapSpin, UDM_SETPOS32, 0, overlap);
    }
    void ChooseCustomColour()
    {
        // Setting the selection by message sends no CBN_SELCHANGE, so the colour chooser is not
        // opened again.
        if (ChooseShadingColour(m_hWnd, &m_customColour))
            SendDlgItemMessage(kShadingList, CB_SETCURSEL, kCustomShading);
        InvalidateSwatch();
    }
    void InvalidateSwatch()
    {
        if (CWnd* swatch = GetDlgItem(kShadingSwatch))
            swatch->Invalidate();
    }

    bool m_filled = false;
    COLORREF m_customColour = 0;
};

// Asks nothing, so the base class's empty load and save are enough; as the last page it offers
// Finish in place of Next.
class DLGPrintWizardFinish : public TVPrintWizardPage {
public:
    DLGPrintWizardFinish() : TVPrintWizardPage(378) {}
    BOOL IsLastPage() override { return TRUE; }
};

} // namespace

// ---------------------------------------------------------------------------

TVPrintWizardPage::TVPrintWizardPage(UINT templateId) : CPropertyPage(templateId) {}

// Lends the page the sheet's working copies, which it does not own. They are used without a null
// check, so this must come before the page is activated.
void TVPrintWizardPage::Attach(DLGPrintWizard* sheet, CPrintSettings* settings, CDesignInfo* info)
{
    m_wizard = sheet;
    m_settings = settings;
    m_info = info;
}

// Option 0 alone is not enough, since information item 2 means separate pages whatever option 0
// holds. The first page stores 2 and 0 for key only, and 1 and 1 for separate pages.
BOOL TVPrintWizardPage::KeyOnly() const
{
    return m_settings->GetOption(0) == 2 && m_settings->GetInfoItem(2) == 0;
}

// A last page that cannot advance shows Finish greyed, while any other such page gets no Next. A
// middle page that can advance gets Next and Back together.
void TVPrintWizardPage::UpdateWizardButtons()
{
    DWORD buttons = 0;
    if (CanAdvance())
        buttons = IsLastPage() ? PSWIZB_FINISH : PSWIZB_NEXT;
    else if (IsLastPage())
        buttons = PSWIZB_DISABLEDFINISH;
    if (!IsFirstPage())
        buttons |= PSWIZB_BACK;
    if (GetSheet())
        GetSheet()->SetWizardButtons(buttons);
}

BOOL TVPrintWizardPage::OnSetActive()
{
    // Cleared first so that OnKillActive saves nothing for a page that is skipped or not yet
    // loaded. Otherwise a page shown once and skipped later would still count as loaded and could
    // write old answers over newer settings.
    m_loaded = false;
    if (ShouldSkip())
        return FALSE;
    CPropertyPage::OnSetActive();
    UpdateWizardButtons();
    LoadFromSettings();
    m_loaded = true;
    return TRUE;
}

BOOL TVPrintWizardPage::OnKillActive()
{
    if (!m_loaded)
        return TRUE;
    // Brings the controls into the members that SaveToSettings reads; if that fails, the user
    // stays on the page.
    if (!UpdateData(TRUE))
        return FALSE;
    SaveToSettings();
    return TRUE;
}

BOOL TVPrintWizardPage::OnWizardFinish()
{
    // Finish does not move on to another page, so the active page saves its answers here by the
    // same path. FALSE keeps the sheet open.
    return OnKillActive();
}

DLGPrintWizard::DLGPrintWizard(CPrintSettings* target, CDesignInfo* targetInfo, CWnd* parent)
    // The sheet shares its caption string with the picture Convert Wizard.
    : CPropertySheet("Convert Wizard", parent, 0), m_targetSettings(target), m_targetInfo(targetInfo)
{
    // Full copies, so Cancel has nothing to undo. The two targets must stay valid until CopyBack.
    m_workingSettings.Copy(*target);
    m_workingInfo.CopyFrom(*targetInfo);
    SetWizardMode();
    // Every page offers Help, which the sheet answers with the context help.
    m_psh.dwFlags |= PSH_HASHELP;
}

DLGPrintWizard::~DLGPrintWizard()
{
    // The sheet lets go of its pages before they are deleted.
    while (GetPageCount() > 0)
        RemovePage(0);
    for (TVPrintWizardPage* page : m_wizardPages)
        delete page;
}

// Takes ownership: the page must come from new, and the destructor deletes it. Pages appear in the
// order they are added.
void DLGPrintWizard::AddWizardPage(TVPrintWizardPage* page)
{
    AddPage(page);
    m_wizardPages.push_back(page);
    page->Attach(this, &m_workingSettings, &m_workingInfo);
}

void DLGPrintWizard::CopyBack()
{
    m_targetSettings->Copy(m_workingSettings);
    m_targetInfo->CopyFrom(m_workingInfo);
}

BOOL DLGPrintWizard::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == 9) {
        ShowContextHelp();
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

BOOL RunPrintWizard()
{
    CTavelDoc* document = WizardDocument();
    if (!document)
        return FALSE;
    DLGPrintWizard wizard(&document->GetPrintSettings(), GetDocumentInfo(document),
                          CWnd::FromHandle(GetMainWindowHandle()));
    // The opposite of KeyOnly, which is protected and out of reach for these callables. It takes
    // the working settings by pointer, which stays valid because they belong to the sheet that
    // also owns the pages.
    auto designShown = [](CPrintSettings* s) { return !(s->GetOption(0) == 2 && s->GetInfoItem(2) == 0); };
    CPrintSettings* working = &wizard.GetWorkingSettings();
    // The order counts: the first answer decides which later pages are skipped, the stitch style
    // page stores the fabric type that the fabric colour page tests, and the tiling page counts
    // pages from the size already chosen.
    wizard.AddWizardPage(new DLGPrintWizardItemsToPrint);
    wizard.AddWizardPage(new DLGPrintWizardInformation);
    wizard.AddWizardPage(new TVPrintWizardYesNoPage(
        392, [](CPrintSettings& s) { return s.GetOption(1); }, [](CPrintSettings& s, int v) { s.SetOption(1, v); },
        [=] { return designShown(working); }));
    wizard.AddWizardPage(new TVPrintWizardYesNoPage(
        397, [](CPrintSettings& s) { return s.GetOption(10); }, [](CPrintSettings& s, int v) { s.SetOption(10, v); },
        [=] { return designShown(working); }));
    wizard.AddWizardPage(new TVPrintWizardYesNoPage(
        398, [](CPrintSettings& s) { return (int)s.GetPrintAnnotations(); },
        [](CPrintSettings& s, int v) { s.SetPrintAnnotations(v); },
        [=] {
            CTavelDoc* doc = WizardDocument();
            // HasAny is asked only of a document that can have annotations.
            return doc->CanHaveAnnotations() && doc->GetAnnotations().HasAny() && designShown(working);
        }));
    wizard.AddWizardPage(new TVPrintWizardYesNoPage(
        399, [](CPrintSettings& s) { return (int)s.GetPrintTemplateGuide(); },
        [](CPrintSettings& s, int v) { s.SetPrintTemplateGuide(v); },
        [=] { return WizardDocument()->GetDesignTemplate() != nullptr && designShown(working); }));
    wizard.AddWizardPage(new TVPrintWizardYesNoPage(
        400, [](CPrintSettings& s) { return (int)s.GetShowAllSchemes(); },
        [](CPrintSettings& s, int v) {
            s.SetShowAllSchemes(v);
            // Drops measurements taken before this answer, so the size and tiling pages do not
            // work from old figures.
            s.GetPageMetrics().Invalidate();
        },
        [] { return WizardDocument()->GetPaletteCount() >= 2; }));
    wizard.AddWizardPage(new DLGPrintWizardBlankBorder);
    wizard.AddWizardPage(new DLGPrintWizardCentre);
    wizard.AddWizardPage(new DLGPrintWizardStitchStyle);
    wizard.AddWizardPage(new DLGPrintWizardFabricColour);
    wizard.AddWizardPage(new DLGPrintWizardPrintoutSize);
    wizard.AddWizardPage(new DLGPrintWizardTiling);
    wizard.AddWizardPage(new DLGPrintWizardFinish);
    // Leaving for the Print Settings dialog also ends with ID_WIZFINISH and copies back; after
    // Cancel the document keeps its settings and information.
    const BOOL finished = wizard.DoModal() == ID_WIZFINISH;
    if (finished)
        wizard.CopyBack();
    return finished;
}
