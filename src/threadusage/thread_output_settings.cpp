/*
 * Keeps the output choices in step between the settings section, an object's fields and the
 * controls of a dialog. Two tables tie each flag and text to its key, its control and its member,
 * so loading, saving and the dialog run through the same rows. The dialog is itself a settings
 * object: constructing it loads the choices, OnOK copies the controls into the fields and saves
 * them. Cancelling leaves the fields as loaded, and the destructor then writes those back.
 */
#include "threadusage/thread_output_settings.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/settings_file.h"
#include "foundation/string_helpers.h"
#include "platform/windows/wnd.h"

#include <vector>

namespace {

constexpr const char* kOutputSection = "ShowOutputSettings";
// The box of count i is this number plus i, so the six boxes must keep consecutive numbers, 2297
// to 2302.
constexpr int kOutputFirstCountBox = 2297;

// The pointer to member lets one loop reach a different field for each row.
struct OutputFlag {
    const char* key;
    int box;
    int CThreadOutputSettings::*member;
};
const OutputFlag kOutputFlags[] = {
    {"show_design_title", 2291, &CThreadOutputSettings::showDesignTitle},
    {"show_number_of_strands", 2294, &CThreadOutputSettings::showNumberOfStrands},
    {"show_settings", 1088, &CThreadOutputSettings::showSettings},
    {"skein_length", 2295, &CThreadOutputSettings::showSkeinLength},
};

struct OutputText {
    const char* key;
    int edit;
    CString CThreadOutputSettings::*member;
};
// In the order they are saved.
const OutputText kOutputTexts[] = {
    {"text_below_settings", 2293, &CThreadOutputSettings::textBelowSettings},
    {"text_below_thread_lengths", 2296, &CThreadOutputSettings::textBelowThreadLengths},
    {"text_below_title", 2292, &CThreadOutputSettings::textBelowTitle},
};

// The array counts from 0 and the keys from 1: index 0 is stored as "count_1".
CString CountKey(int i)
{
    CString key;
    key.Format("count_%d", i + 1);
    return key;
}

} // namespace

CThreadOutputSettings::CThreadOutputSettings()
{
    Load();
}

// A copy saves when it is destroyed too, so the object destroyed last decides what stays stored.
CThreadOutputSettings::~CThreadOutputSettings()
{
    Save();
}

void CThreadOutputSettings::Load()
{
    for (int i = 0; i < 6; ++i) {
        int value = 0;
        // A missing key keeps the value the field already has, which is 1 in a new object.
        if (GetSettingIntIfPresent(kOutputSection, CountKey(i), value))
            showCount[i] = value;
    }
    for (const OutputFlag& flag : kOutputFlags) {
        int value = 0;
        if (GetSettingIntIfPresent(kOutputSection, flag.key, value))
            this->*flag.member = value;
    }
    // Unlike the numbers, a text whose key is missing becomes empty.
    for (const OutputText& text : kOutputTexts)
        this->*text.member = GetSettingLines(kOutputSection, text.key, "");
}

void CThreadOutputSettings::Save() const
{
    for (int i = 0; i < 6; ++i)
        WriteSettingInt(kOutputSection, CountKey(i), showCount[i]);
    for (const OutputFlag& flag : kOutputFlags)
        WriteSettingInt(kOutputSection, flag.key, this->*flag.member);
    for (const OutputText& text : kOutputTexts)
        WriteSettingLines(kOutputSection, text.key, this->*text.member);
}

BOOL CThreadOutputSettings::IsCountShown(int n) const
{
    return n >= 1 && n <= 6 ? showCount[n - 1] : FALSE;
}

COutputSettingsDlg::COutputSettingsDlg(CWnd* parent) : CHelpDialog(446, parent) {}

BOOL COutputSettingsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CTavelDoc* document = GetActiveDocument();
    // Without an active document there are no counts, and the loop below hides all six boxes.
    const int counts = document ? document->GetPrintOptions().CountFabricCounts() : 0;
    for (int i = 0; i < 6; ++i) {
        const int box = kOutputFirstCountBox + i;
        const double count = document ? document->GetPrintOptions().GetFabricCountAcrossAt(i) : 0.0;
        SetDlgItemText(box, FormatNumber(count) + "ct");
        CheckDlgButton(box, showCount[i] ? BST_CHECKED : BST_UNCHECKED);
        // A hidden box has still been given its stored state, so OnOK reads back the same choice
        // for a count this design does not have.
        if (i >= counts)
            if (CWnd* control = GetDlgItem(box))
                control->ShowWindow(SW_HIDE);
    }
    for (const OutputFlag& flag : kOutputFlags)
        CheckDlgButton(flag.box, this->*flag.member ? BST_CHECKED : BST_UNCHECKED);
    for (const OutputText& text : kOutputTexts)
        SetDlgItemText(text.edit, this->*text.member);
    return TRUE;
}

void COutputSettingsDlg::OnOK()
{
    for (int i = 0; i < 6; ++i)
        showCount[i] = IsDlgButtonChecked(kOutputFirstCountBox + i) == BST_CHECKED;
    for (const OutputFlag& flag : kOutputFlags)
        this->*flag.member = IsDlgButtonChecked(flag.box) == BST_CHECKED;
    for (const OutputText& text : kOutputTexts) {
        CWnd* edit = GetDlgItem(text.edit);
        const int length = edit ? edit->GetWindowTextLength() : 0;
        // The text length leaves out the closing null, hence one more byte. If the control is
        // missing, the length is 0 and the text becomes empty.
        std::vector<char> buffer((size_t)length + 1, '\0');
        GetDlgItemText(text.edit, buffer.data(), length + 1);
        this->*text.member = CString(buffer.data());
    }
    // Saved now rather than left to the destructor, so that a settings object constructed while
    // the dialog still exists loads the new choices.
    Save();
    EndDialog(IDOK);
}
