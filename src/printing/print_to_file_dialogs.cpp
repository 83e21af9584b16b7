/*
 * Lets the user choose the size, the output file and the format details for printing into a
 * bitmap, PDF or Postscript file, and hands them back through getters. The constructors load the
 * saved settings into members and OnInitDialog copies them into the controls. From then on
 * Validate is the hub: it reads the controls, limits the values and writes them back, so the
 * controls must be filled before it first runs. The base class looks after size, output file and
 * page, and a dialog that extends Validate or WriteSettings calls the base version first. OK
 * validates once more, then saves.
 */
#include "printing/print_to_file_dialogs.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "foundation/string_helpers.h"
#include "platform/base/paths.h"
#include "platform/windows/control_messages.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "shell/file_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// The format list is filled in this order and its selection index is used directly as the row
// number, so a row's place here matters. The four flags tell whether the format takes 1, 4, 8 and
// 24 bits per pixel. Several rows share an extension, and a search by extension finds the first of
// them.
const CBitmapFileFormat g_bitmapFileFormats[] = {
    {"Windows Bitmap, with no compression", "bmp", TRUE, TRUE, TRUE, TRUE, 6},
    {"Windows Bitmap, with RLE compression", "bmp", FALSE, TRUE, TRUE, FALSE, 84},
    {"TIFF, with no compression", "tif", TRUE, TRUE, TRUE, TRUE, 3},
    {"TIFF, with Packbits compression", "tif", TRUE, TRUE, TRUE, TRUE, 87},
    {"OS/2 Bitmap, with no compression", "bmp", TRUE, TRUE, TRUE, TRUE, 14},
    {"ZSoft PCX", "pcx", TRUE, TRUE, TRUE, TRUE, 1},
    {"Adobe Photoshop 3.0", "psd", TRUE, FALSE, TRUE, TRUE, 76},
    {"Portable Network Graphics", "png", TRUE, TRUE, TRUE, TRUE, 75},
    {"Truevision Targa", "tga", FALSE, FALSE, TRUE, TRUE, 4},
    {"Sun Raster", "ras", TRUE, TRUE, TRUE, TRUE, 55},
    {"Word Perfect (raster)", "wpg", TRUE, TRUE, TRUE, FALSE, 54},
    {"MacPict", "pct", TRUE, TRUE, TRUE, TRUE, 56},
    {"JPEG", "jpg", FALSE, FALSE, TRUE, TRUE, 10},
    {nullptr, nullptr, FALSE, FALSE, FALSE, FALSE, 0},
};

// The standard sizes of the papers, in millimetres, exactly as the papers
// are cut, not rounded nor approximated: a PDF page of another size than
// the paper it names prints wrongly on that paper (shrunk to fit, shifted
// or cut at an edge). Where a name occurs twice the later row is the one
// chosen by name: B4 and B5 are the ISO sizes, the first rows their
// Japanese namesakes.
const CPaperSize g_pdfPaperSizes[] = {
    {"Letter", 215.9, 279.4},
    {"LetterSmall", 215.9, 279.4},
    {"Tabloid", 279.4, 431.8},
    {"Ledger", 431.8, 279.4},
    {"Legal", 215.9, 355.6},
    {"Statement", 139.7, 215.9},
    {"Executive", 184.15, 266.7},
    {"A3", 297, 420},
    {"A4", 210, 297},
    {"A4 Small", 210, 297},
    {"A5", 148, 210},
    {"B4", 257, 364},
    {"B5", 182, 257},
    {"Folio", 215.9, 330.2},
    {"Quarto", 215, 275},
    {"10 x 14 in", 254, 355.6},
    {"11 x 17 in", 279.4, 431.8},
    {"Note", 215.9, 279.4},
    {"Envelope #9", 98.425, 225.425},
    {"Envelope #10", 104.775, 241.3},
    {"Envelope #11", 114.3, 263.525},
    {"Envelope #12", 120.65, 279.4},
    {"Envelope #14", 127, 292.1},
    {"C size sheet", 431.8, 558.8},
    {"D size sheet", 558.8, 863.6},
    {"E size sheet", 863.6, 1117.6},
    {"DL", 110, 220},
    {"C5", 162, 229},
    {"C3", 324, 458},
    {"C4", 229, 324},
    {"C6", 114, 162},
    {"C65", 114, 229},
    {"B4", 250, 353},
    {"B5", 176, 250},
    {"B6", 176, 125},
    {"Envelope Italy", 110, 230},
    {"Monarch", 98.425, 190.5},
    {"Envelope Personal", 92.075, 165.1},
    {"US Standard Fanfold", 377.825, 279.4},
    {"German Standard Fanfold", 215.9, 304.8},
    {"German Legal Fanfold", 215.9, 330.2},
    {nullptr, 0, 0},
};

// The search does not stop at a match, which is how the later row wins: "B4" first yields 257 x
// 364 and ends as 250 x 353. The comparison is exact and minds the case. A null name finds
// nothing, and without a match the two outputs are left untouched.
BOOL FindPdfPaperSize(const char* name, double* widthMm, double* heightMm)
{
    BOOL found = FALSE;
    for (const CPaperSize* paper = g_pdfPaperSizes; name && paper->name; ++paper) {
        if (std::strcmp(paper->name, name) == 0) {
            *widthMm = paper->widthMm;
            *heightMm = paper->heightMm;
            found = TRUE;
        }
    }
    return found;
}

namespace {

// The bitmap and Postscript dialogs also share the key "Resolution" in this section, so a
// resolution saved by one is offered by the other.
constexpr const char* kSection = "PrintToFile";
constexpr int kWidthEdit = 116, kHeightEdit = 118, kWidthSpin = 1581, kHeightSpin = 1582;
constexpr int kResolutionCombo = 1850, kPageEdit = 1858, kPageSpin = 1859, kOutputEdit = 1851;
constexpr int kChooseFile = 1346, kFileSize = 1852, kTrimCheck = 2332, kFormatCombo = 1853;
constexpr int kFirstBitsRadio = 1854, kPaperCombo = 2862, kTextAsGraphics = 1761, kStoreBitmap = 1760;
constexpr int kLevel2 = 1759, kBitmapResolutionCombo = 1860, kQualityCombo = 2010;
// Not a control: the dialogs post this command to themselves to have Validate run after the
// current message is finished.
constexpr int kValidateCommand = 7000;
// The entry of the quality list that stands for 1 bit per pixel.
constexpr int kQualityBlackWhite = 3;

// Three decimals are kept, so a width of 210 mm, 8.26771 inches, is stored as 8.268.
void WriteSectionDouble(const char* key, double value)
{
    CString text;
    text.Format("%.3f", value);
    WriteSettingString(kSection, key, text.GetString());
}

// The leading whole number of a text such as "150 dpi".
int LeadingInt(const CString& text) { return std::atoi(text.GetString()); }

// The file name of a path: what follows its last separator.
const char* FileNamePart(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    return name;
}

// Members hold inches throughout; only the controls show centimetres when the metric setting is
// on. These two convert at that border and undo each other.
double DisplayFromInches(double inches) { return GetMetric() ? inches * 2.54 : inches; }
double InchesFromDisplay(double value) { return GetMetric() ? value / 2.54 : value; }

// The choice is the index of the bits radio button, 0 to 3; any other value is answered as 24
// bits.
bool Accepts(const CBitmapFileFormat& format, int choice)
{
    switch (choice) {
    case 0: return format.bits1;
    case 1: return format.bits4;
    case 2: return format.bits8;
    default: return format.bits24;
    }
}

// Counts up to the nameless last row, so a new format needs no other change here.
int FormatCount()
{
    int n = 0;
    while (g_bitmapFileFormats[n].name)
        ++n;
    return n;
}

} // namespace

// The output key and the file title are kept as pointers, not copied, so they must outlive the
// dialog; the derived classes pass literals. The output key is separate for each dialog, while
// width and height are common to them. File type 10, which the Postscript dialog passes, selects
// the other title string.
CPrintToFileDialogBase::CPrintToFileDialogBase(UINT templateId, CWnd* parent, const char* outputKey,
                                               const char* outputDefault, const char* fileTitle, int fileType)
    : CHelpTopicDialog(templateId, parent, fileType == 10 ? "Print to File (Publishers):" : "Print to File:"),
      m_outputKey(outputKey), m_fileTitle(fileTitle), m_fileType(fileType)
{
    m_width = GetSettingDouble(kSection, "Width", 8.0);
    m_height = GetSettingDouble(kSection, "Height", 10.0);
    m_output = GetSettingString(kSection, outputKey, outputDefault);
}

void CPrintToFileDialogBase::ReadSize()
{
    // A text that still shows the value held keeps the value whole: a
    // paper's size is not cut to the two decimals it is shown with.
    double* sizes[] = {&m_width, &m_height};
    const int edits[] = {kWidthEdit, kHeightEdit};
    for (int i = 0; i < 2; ++i) {
        CString text;
        GetDlgItemText(edits[i], text);
        // A4's width of 8.26771 inches would show as 8.27, and parsing that text back would change
        // the paper's size a little. Comparing with the text the held value produces tells an
        // edited field from an untouched one.
        if (text != FormatWithLengthUnit(DisplayFromInches(*sizes[i])))
            *sizes[i] = ParseLength(text);
    }
    ReadOutput();
}

// The output file is shown as the system writes paths ("/home/ann/x.pdf")
// and kept in the program's own form, which the settings file holds.
void CPrintToFileDialogBase::ShowOutput()
{
    SetDlgItemText(kOutputEdit, DisplayFormOfPaths(m_output.GetString()).c_str());
}

void CPrintToFileDialogBase::ReadOutput()
{
    CString text;
    GetDlgItemText(kOutputEdit, text);
    // Converts the typed path back to the form that ShowOutput started from, so showing and
    // reading can alternate without mixing the two forms.
    m_output = WindowsFormOfTypedPath(text.GetString()).c_str();
}

// Limits both sizes, then puts them into the edits and the spin buttons. The limits apply to the
// displayed number, so they are 0.1 to 100 centimetres with metric units and 0.1 to 100 inches
// otherwise. The limited value goes back into the member, so that what is shown and what is held
// agree.
void CPrintToFileDialogBase::ShowSize()
{
    double* sizes[] = {&m_width, &m_height};
    const int edits[] = {kWidthEdit, kHeightEdit}, spins[] = {kWidthSpin, kHeightSpin};
    for (int i = 0; i < 2; ++i) {
        const double value = std::clamp(DisplayFromInches(*sizes[i]), 0.1, 100.0);
        *sizes[i] = InchesFromDisplay(value);
        SetDlgItemText(edits[i], FormatWithLengthUnit(value).GetString());
        // The spin buttons count tenths of the displayed unit: 8.5 becomes position 85.
        SendDlgItemMessage(spins[i], UDM_SETPOS32, 0, (LPARAM)std::lround(value * 10));
    }
    ShowOutput();
}

// In tenths, this is the same 0.1 to 100 range that ShowSize enforces.
void CPrintToFileDialogBase::InitSizeSpins()
{
    SendDlgItemMessage(kWidthSpin, UDM_SETRANGE32, 1, 1000);
    SendDlgItemMessage(kHeightSpin, UDM_SETRANGE32, 1, 1000);
}

void CPrintToFileDialogBase::ReadPage()
{
    CString text;
    GetDlgItemText(kPageEdit, text);
    // Text that does not start with a number gives 0, which ValidatePage raises to 1.
    m_page = std::atoi(text.GetString());
}

// Limits the page held in m_page and shows it, so ReadPage has to run first if the edit is to
// count.
void CPrintToFileDialogBase::ValidatePage()
{
    const int pages = GetActiveDocument() ? GetPrintOption(9) : 0;
    // The outer maximum must come last: with no document the page count is 0, the inner minimum
    // gives 0, and the page still ends as 1. With 12 pages, a typed 15 becomes 12.
    m_page = std::max(1, std::min(m_page, pages));
    SendDlgItemMessage(kPageSpin, UDM_SETRANGE32, 1, std::max(1, pages));
    SetDlgItemInt(kPageEdit, (UINT)m_page, FALSE);
    SendDlgItemMessage(kPageSpin, UDM_SETPOS32, 0, m_page);
}

// Reading before showing makes the round trip: typed text becomes a value, the value is limited,
// and the edits are rewritten in the standard form.
void CPrintToFileDialogBase::Validate()
{
    ReadSize();
    ShowSize();
}

// Only the file name is searched for a point, so one in a folder name does not count:
// "C:\out.d\page" still gets the extension, while "page.x" stays as typed.
CString CPrintToFileDialogBase::OutputWithExtension(const char* extension) const
{
    CString path = m_output;
    if (!std::strchr(FileNamePart(path.GetString()), '.')) {
        path += ".";
        path += extension;
    }
    return path;
}

// Opens the save dialog on the path now in the edit. If the user cancels, m_output keeps what was
// typed there and OnOutputChosen is not called.
void CPrintToFileDialogBase::RunChooseFile()
{
    ReadOutput();
    char path[MAX_PATH] = {};
    // Copying one character less than the zeroed buffer holds keeps the text terminated; a longer
    // path is cut.
    std::strncpy(path, m_output.GetString(), MAX_PATH - 1);
    if (RunSaveFileDialog(path, m_fileTitle, m_fileType)) {
        m_output = path;
        ShowOutput();
        OnOutputChosen();
    }
}

BOOL CPrintToFileDialogBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Waiting until the field loses the focus keeps a half-typed number from being limited and
    // rewritten under the user's hands.
    if ((id == kWidthEdit || id == kHeightEdit || id == kPageEdit) && code == EN_KILLFOCUS) {
        Validate();
        return TRUE;
    }
    if (id == kChooseFile && code == BN_CLICKED) {
        RunChooseFile();
        return TRUE;
    }
    if (id == kValidateCommand) {
        Validate();
        return TRUE;
    }
    return CHelpTopicDialog::OnCommand(wParam, lParam);
}

// Handles the spin buttons here instead of letting them move by themselves, because a size step
// has to pass through the unit conversion and the limits.
BOOL CPrintToFileDialogBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->code == UDN_DELTAPOS &&
        (header->idFrom == (UINT_PTR)kWidthSpin || header->idFrom == (UINT_PTR)kHeightSpin ||
         header->idFrom == (UINT_PTR)kPageSpin)) {
        const NMUPDOWN* step = (const NMUPDOWN*)lParam;
        if (header->idFrom == (UINT_PTR)kPageSpin) {
            ReadPage();
            m_page += step->iDelta;
        } else {
            ReadSize();
            double& size = header->idFrom == (UINT_PTR)kWidthSpin ? m_width : m_height;
            // The notification comes before the position changes, so the wanted position is the
            // old one plus the step: 85 and 1 give 8.6 in the displayed unit.
            size = InchesFromDisplay((step->iPos + step->iDelta) / 10.0);
            // The edit must show the new size before Validate runs, since Validate reads the edits
            // first and would otherwise bring the old size back.
            SetDlgItemText(header->idFrom == (UINT_PTR)kWidthSpin ? kWidthEdit : kHeightEdit,
                           FormatWithLengthUnit(DisplayFromInches(size)).GetString());
        }
        Validate();
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

// Overrides add their own keys after these. The size is saved in inches whatever unit is
// displayed.
void CPrintToFileDialogBase::WriteSettings()
{
    WriteSectionDouble("Width", m_width);
    WriteSectionDouble("Height", m_height);
    WriteSettingString(kSection, m_outputKey, m_output.GetString());
}

void CPrintToFileDialogBase::OnOK()
{
    // Enter can press OK while an edit still has the focus, so the last typed text may not have
    // been validated yet. Both this call and WriteSettings are virtual and reach the dialog's own
    // version.
    Validate();
    WriteSettings();
    CBaseDialog::OnOK();
}

// Print to File (bitmap formats).

CPrintToFileDlg::CPrintToFileDlg(CWnd* parent)
    : CPrintToFileDialogBase(355, parent, "OutputFile", "output", "Print To File", 9)
{
    // The resolution is kept as the text of its combo box, unit included; GetResolution extracts
    // the number.
    m_resolution = GetSettingString(kSection, "Resolution", "150 dpi");
    // The saved number is added to the first radio button's id, so it must stay within 0 to 3.
    m_bitsChoice = std::clamp(GetSettingInt(kSection, "Bits", 3), 0, 3);
}

// The list, the resolution, the radio buttons, the size and the page are set first because
// Validate reads them all back. The save dialog comes last, since the chosen name may still change
// the format and needs the filled list for that.
BOOL CPrintToFileDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    for (int i = 0; g_bitmapFileFormats[i].name; ++i)
        SendDlgItemMessage(kFormatCombo, CB_ADDSTRING, 0, (LPARAM)g_bitmapFileFormats[i].name);
    SendDlgItemMessage(kFormatCombo, CB_SETCURSEL, 0);
    SetDlgItemText(kResolutionCombo, m_resolution.GetString());
    InitSizeSpins();
    CheckRadioButton(kFirstBitsRadio, kFirstBitsRadio + 3, kFirstBitsRadio + m_bitsChoice);
    ShowSize();
    SetDlgItemInt(kPageEdit, 1, FALSE);
    Validate();
    RunChooseFile();
    return TRUE;
}

int CPrintToFileDlg::GetResolution() const { return LeadingInt(m_resolution); }
int CPrintToFileDlg::GetBits() const
{
    static const int kBits[] = {1, 4, 8, 24};
    return kBits[std::clamp(m_bitsChoice, 0, 3)];
}
// An extension is added only if the user gave none, and then it is the one of the selected format.
CString CPrintToFileDlg::GetOutputPath() const
{
    return OutputWithExtension(g_bitmapFileFormats[std::clamp(m_format, 0, FormatCount() - 1)].extension);
}
int CPrintToFileDlg::GetFileTypeCode() const { return g_bitmapFileFormats[std::clamp(m_format, 0, FormatCount() - 1)].code; }

// Estimates the uncompressed picture, whatever the format. For 8 x 10 inches at 150 dpi and 24
// bits, 1,800,000 pixels take 5,400,000 bytes, shown as 5273Kb. The product is formed in double,
// so large sizes do not overflow, and it is capped because converting a double beyond the int
// range is undefined.
CString CPrintToFileDlg::FileSizeText() const
{
    const double bytes = m_width * m_height * GetResolution() * GetResolution() * GetBits() / 8.0 / 1024.0;
    CString text;
    text.Format("File Size: %dKb", (int)std::min(bytes, 2147483647.0));
    return text;
}

// The format is read before the bits, because it decides which bit depths are allowed; the file
// size comes last, as it depends on everything above it.
void CPrintToFileDlg::Validate()
{
    CPrintToFileDialogBase::Validate();
    const int selected = (int)SendDlgItemMessage(kFormatCombo, CB_GETCURSEL);
    // With nothing selected the list answers -1, which becomes the first format.
    m_format = std::clamp(selected, 0, FormatCount() - 1);
    const int checked = GetCheckedRadioButton(kFirstBitsRadio, kFirstBitsRadio + 3);
    // If no radio button is checked the answer is 0, and the earlier choice is kept.
    if (checked >= kFirstBitsRadio)
        m_bitsChoice = checked - kFirstBitsRadio;
    GetDlgItemText(kResolutionCombo, m_resolution);
    m_trim = IsDlgButtonChecked(kTrimCheck) == BST_CHECKED;
    ReadPage();
    ValidatePage();
    const CBitmapFileFormat& format = g_bitmapFileFormats[m_format];
    if (!Accepts(format, m_bitsChoice)) {
        // Moves to the next deeper depth the format takes, and only if there is none to the
        // deepest below. With RLE bitmaps, which take 4 and 8 bits, a choice of 1 bit becomes 4
        // and a choice of 24 becomes 8.
        int choice = m_bitsChoice;
        while (choice < 3 && !Accepts(format, choice))
            ++choice;
        if (!Accepts(format, choice))
            choice = Accepts(format, 2) ? 2 : Accepts(format, 1) ? 1 : 0;
        m_bitsChoice = choice;
    }
    for (int i = 0; i < 4; ++i)
        if (CWnd* radio = GetDlgItem(kFirstBitsRadio + i))
            radio->EnableWindow(Accepts(format, i));
    CheckRadioButton(kFirstBitsRadio, kFirstBitsRadio + 3, kFirstBitsRadio + m_bitsChoice);
    SetDlgItemText(kFileSize, FileSizeText().GetString());
}

// Switches the format list to the extension of the file just chosen. A name without a point, or
// with an extension that is not in the table, leaves the format alone.
void CPrintToFileDlg::OnOutputChosen()
{
    const char* name = FileNamePart(m_output.GetString());
    const char* dot = std::strchr(name, '.');
    if (!dot)
        return;
    const int selected = std::clamp((int)SendDlgItemMessage(kFormatCombo, CB_GETCURSEL), 0, FormatCount() - 1);
    // Without this test, choosing "x.bmp" while RLE compression is selected would jump to the
    // first row with "bmp". The comparison ignores case.
    if (strcasecmp(dot + 1, g_bitmapFileFormats[selected].extension) == 0)
        return;
    for (int i = 0; g_bitmapFileFormats[i].name; ++i) {
        if (strcasecmp(dot + 1, g_bitmapFileFormats[i].extension) == 0) {
            SendDlgItemMessage(kFormatCombo, CB_SETCURSEL, (WPARAM)i);
            // Setting the selection from code sends no change notification, so the new format has
            // to be applied explicitly.
            Validate();
            return;
        }
    }
}

BOOL CPrintToFileDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (((id == kFormatCombo || id == kResolutionCombo) && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE))) {
        // While a selection change is being reported, the combo box's text is still the old one.
        // Posting the command lets Validate read the new text afterwards.
        PostMessage(WM_COMMAND, kValidateCommand, 0);
        return TRUE;
    }
    if (id >= kFirstBitsRadio && id <= kFirstBitsRadio + 3 && code == BN_CLICKED) {
        Validate();
        return TRUE;
    }
    return CPrintToFileDialogBase::OnCommand(wParam, lParam);
}

// The format, the page and the trim check are not saved, so the dialog opens with the first format
// and page 1.
void CPrintToFileDlg::WriteSettings()
{
    CPrintToFileDialogBase::WriteSettings();
    WriteSettingString(kSection, "Resolution", m_resolution.GetString());
    WriteSettingInt(kSection, "Bits", m_bitsChoice);
}

// Print to File (PDF).

CPrintToFilePdfDlg::CPrintToFilePdfDlg(CWnd* parent)
    : CPrintToFileDialogBase(4781, parent, "PDFOutputFile", "output.pdf", "Print to PDF File", 20)
{
    m_paper = GetSettingString(kSection, "PaperSize", "A4");
}

// The list holds "Custom" at index 0 and then the papers, so a table row is found one place
// further down the list. The saved paper is selected before ApplyPaperSize, which works from the
// selection.
BOOL CPrintToFilePdfDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SendDlgItemMessage(kPaperCombo, CB_ADDSTRING, 0, (LPARAM) "Custom");
    int selected = -1;
    for (int i = 0; g_pdfPaperSizes[i].name; ++i) {
        SendDlgItemMessage(kPaperCombo, CB_ADDSTRING, 0, (LPARAM)g_pdfPaperSizes[i].name);
        // Compares only as many characters as the saved name has, and the first hit stays: "A4"
        // settles on its own row and is not taken over by "A4 Small" after it.
        if (selected < 0 && std::strncmp(g_pdfPaperSizes[i].name, m_paper.GetString(), m_paper.GetLength()) == 0)
            selected = i + 1;
    }
    if (selected < 0 && std::strncmp("Custom", m_paper.GetString(), m_paper.GetLength()) == 0)
        selected = 0;
    // A saved name that matches nothing falls back to "Custom".
    SendDlgItemMessage(kPaperCombo, CB_SETCURSEL, (WPARAM)std::max(selected, 0));
    InitSizeSpins();
    // Fills the edits with the saved size first; ApplyPaperSize then replaces it unless the
    // selection is "Custom".
    ShowSize();
    ApplyPaperSize();
    Validate();
    RunChooseFile();
    return TRUE;
}

// Takes the paper selected in the list, remembers its name and sets the size from it. Callers
// follow it with Validate, which reads the edits, so the new size is written into them here.
void CPrintToFilePdfDlg::ApplyPaperSize()
{
    const int selected = (int)SendDlgItemMessage(kPaperCombo, CB_GETCURSEL);
    char name[64] = {};
    // Fetching a list entry takes no buffer size, so the length is checked first; 63 characters
    // and the terminator fit.
    if (selected < 0 || SendDlgItemMessage(kPaperCombo, CB_GETLBTEXTLEN, (WPARAM)selected) >= (LRESULT)sizeof name)
        return;
    SendDlgItemMessage(kPaperCombo, CB_GETLBTEXT, (WPARAM)selected, (LPARAM)name);
    // The name is stored before the lookup, so "Custom" is remembered too even though it has no
    // size and leaves the current one standing.
    m_paper = name;
    double width = 0, height = 0;
    if (!FindPdfPaperSize(name, &width, &height))
        return;
    // The table is in millimetres and the members in inches: 210 / 25.4 gives 8.26771.
    m_width = width / 25.4;
    m_height = height / 25.4;
    SetDlgItemText(kWidthEdit, FormatLength(m_width).GetString());
    SetDlgItemText(kHeightEdit, FormatLength(m_height).GetString());
}

BOOL CPrintToFilePdfDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kPaperCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        // No posted command is needed here: the list's selection has already changed, and the name
        // is taken from the list, not from the text field.
        ApplyPaperSize();
        Validate();
        return TRUE;
    }
    return CPrintToFileDialogBase::OnCommand(wParam, lParam);
}

void CPrintToFilePdfDlg::WriteSettings()
{
    CPrintToFileDialogBase::WriteSettings();
    WriteSettingString(kSection, "PaperSize", m_paper.GetString());
}

// Print to File (Postscript).

CPrintToFilePostscriptDlg::CPrintToFilePostscriptDlg(CWnd* parent)
    : CPrintToFileDialogBase(411, parent, "EPSOutputFile", "output.eps", "Print To Postscript File", 10)
{
    m_resolution = GetSettingString(kSection, "Resolution", "150 dpi");
    m_bitmapResolution = GetSettingString(kSection, "BitmapResolution", "150 dpi");
    m_quality = std::clamp(GetSettingInt(kSection, "BitmapQuality", 2), 0, 3);
    m_level2 = GetSettingInt(kSection, "Level2", 1) != 0;
    // No control changes this value; it is read here, used by GetEpsf3 and written back as it was.
    m_vers3 = GetSettingInt(kSection, "Vers3", 1) != 0;
    m_storeBitmap = GetSettingInt(kSection, "StoreBitmap", 1) != 0;
    m_textAsGraphics = GetSettingInt(kSection, "TextAsGraphics", 1) != 0;
}

int CPrintToFilePostscriptDlg::GetResolution() const { return LeadingInt(m_resolution); }
int CPrintToFilePostscriptDlg::GetBitmapResolution() const { return LeadingInt(m_bitmapResolution); }
// The quality list runs 4, 8, 24 and 1 bits for indexes 0 to 3. Without a stored bitmap the answer
// is 1 whatever the quality.
int CPrintToFilePostscriptDlg::GetBits() const
{
    if (!m_storeBitmap || m_quality == kQualityBlackWhite)
        return 1;
    return m_quality == 0 ? 4 : m_quality == 1 ? 8 : 24;
}

BOOL CPrintToFilePostscriptDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Without symbols or fabric the page holds nothing in colour that only
    // the bitmap carries; black-and-white symbols need no colour either.
    CTavelDoc* document = GetActiveDocument();
    // A missing document counts as one without fabric.
    const bool noFabric = !document || document->GetPrintOptions().GetPrintFabricType() == 0;
    if ((!IsPrintStitchStyleSymbols() && noFabric) || GetPrintOption(3) == 4) {
        // These replace the saved choices before the controls are filled, so OK saves them unless
        // the user changes them.
        m_quality = kQualityBlackWhite;
        m_storeBitmap = TRUE;
    }
    SetDlgItemText(kResolutionCombo, m_resolution.GetString());
    SetDlgItemText(kBitmapResolutionCombo, m_bitmapResolution.GetString());
    SendDlgItemMessage(kQualityCombo, CB_SETCURSEL, (WPARAM)m_quality);
    CheckDlgButton(kLevel2, m_level2 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kStoreBitmap, m_storeBitmap ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kTextAsGraphics, m_textAsGraphics ? BST_CHECKED : BST_UNCHECKED);
    InitSizeSpins();
    ShowSize();
    SetDlgItemInt(kPageEdit, 1, FALSE);
    Validate();
    EnableDependents();
    RunChooseFile();
    return TRUE;
}

// Reads the check box itself, not m_storeBitmap, so it gives the right state whether or not
// Validate has run.
void CPrintToFilePostscriptDlg::EnableDependents()
{
    const BOOL store = IsDlgButtonChecked(kStoreBitmap) == BST_CHECKED;
    for (int id : {kLevel2, kBitmapResolutionCombo})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(store);
}

void CPrintToFilePostscriptDlg::Validate()
{
    CPrintToFileDialogBase::Validate();
    GetDlgItemText(kResolutionCombo, m_resolution);
    GetDlgItemText(kBitmapResolutionCombo, m_bitmapResolution);
    const int quality = (int)SendDlgItemMessage(kQualityCombo, CB_GETCURSEL);
    // With no selection the list answers -1, and the earlier quality is kept.
    if (quality >= 0)
        m_quality = std::min(quality, 3);
    m_level2 = IsDlgButtonChecked(kLevel2) == BST_CHECKED;
    m_storeBitmap = IsDlgButtonChecked(kStoreBitmap) == BST_CHECKED;
    m_textAsGraphics = IsDlgButtonChecked(kTextAsGraphics) == BST_CHECKED;
    ReadPage();
    ValidatePage();
}

BOOL CPrintToFilePostscriptDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == kResolutionCombo || id == kBitmapResolutionCombo) && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) {
        PostMessage(WM_COMMAND, kValidateCommand, 0);
        return TRUE;
    }
    if (id == kStoreBitmap && code == BN_CLICKED) {
        Validate();
        EnableDependents();
        return TRUE;
    }
    // Caught before the base class, which would validate but not refresh the dependent controls.
    if (id == kValidateCommand) {
        Validate();
        EnableDependents();
        return TRUE;
    }
    return CPrintToFileDialogBase::OnCommand(wParam, lParam);
}

void CPrintToFilePostscriptDlg::WriteSettings()
{
    CPrintToFileDialogBase::WriteSettings();
    WriteSettingString(kSection, "Resolution", m_resolution.GetString());
    WriteSettingString(kSection, "BitmapResolution", m_bitmapResolution.GetString());
    WriteSettingInt(kSection, "BitmapQuality", m_quality);
    WriteSettingInt(kSection, "Level2", m_level2);
    WriteSettingInt(kSection, "Vers3", m_vers3);
    WriteSettingInt(kSection, "StoreBitmap", m_storeBitmap);
    WriteSettingInt(kSection, "TextAsGraphics", m_textAsGraphics);
}
