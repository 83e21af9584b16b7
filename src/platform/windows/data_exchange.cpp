/*
 * Moves values between dialog controls and variables and checks them, in a direction set by the
 * CDataExchange object that each call receives. An exchange function prepares its control, which
 * records it as the last control, then either parses the control's text or state into the variable
 * or writes the variable out. A check has no control of its own: it acts on the last one prepared,
 * so it must directly follow the exchange of the same value. The first failure shows one message,
 * focuses that control and sets a flag that makes later exchanges and checks return early, apart
 * from DDX_Control.
 */
#include "platform/windows/data_exchange.h"

#include "platform/base/paths.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/internal/item_controls.h"
#include "platform/windows/message_box.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/wnd.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <limits>
#include <string>

namespace {

const char kEnterInteger[] = "Please enter an integer.";
const char kEnterPositiveInteger[] = "Please enter a positive integer.";
const char kEnterNumber[] = "Please enter a number.";
// The bounds are put in as text, so one format serves integers of each width, signed or not.
const char kEnterIntegerBetween[] = "Please enter an integer between %s and %s.";
const char kEnterNumberBetween[] = "Please enter a number between %s and %s.";
const char kEnterNoMoreThan[] = "Please enter no more than %d characters.";

// Also accepts a null exchange, which counts as inactive, so callers may use dx freely once this
// has returned true.
bool Active(CDataExchange* dx)
{
    return dx && !dx->m_bFailed;
}

// The control to exchange with; null once the exchange has failed or when
// the dialog has no such control.
HWND ExchangedControl(CDataExchange* dx, int id)
{
    return Active(dx) ? dx->PrepareCtrl(id) : nullptr;
}

// The same for an edit control, which a failed check selects whole.
HWND EditControl(CDataExchange* dx, int id)
{
    return Active(dx) ? dx->PrepareEditCtrl(id) : nullptr;
}

std::string ControlText(HWND control)
{
    // The buffer has one extra character for the terminating null that GetWindowText writes. The
    // string is then cut to the count really copied, which drops that null and turns a failed or
    // negative count into an empty text.
    int length = GetWindowTextLength(control);
    std::string text((size_t)length + 1, '\0');
    int copied = GetWindowText(control, text.data(), length + 1);
    text.resize((size_t)std::max(0, copied));
    return text;
}

// Strips spaces and tabs at both ends and keeps those inside: " 1 2 " becomes "1 2", which the
// number parsers then refuse at the inner space.
std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A whole number with nothing but spaces around it.
bool ParseInteger(const std::string& text, long long minimum, long long maximum, long long& value)
{
    std::string trimmed = Trimmed(text);
    if (trimmed.empty())
        return false;
    // strtoll reports overflow only through errno and does not clear it on success, so an old
    // error must be wiped first.
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(trimmed.c_str(), &end, 10);
    // end has to stand on the closing null: "12" passes, while "12a" stops at the "a" and is
    // refused. The limits are inclusive, and value is left alone on each failing path.
    if (errno || !end || *end || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

// Works like ParseInteger, but needs no minimum because the result cannot be below 0.
bool ParseUnsigned(const std::string& text, unsigned long long maximum, unsigned long long& value)
{
    std::string trimmed = Trimmed(text);
    // strtoull accepts a minus sign and wraps the number, so "-1" would come back as the largest
    // value. It is refused here, before parsing.
    if (trimmed.empty() || trimmed[0] == '-')
        return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long parsed = std::strtoull(trimmed.c_str(), &end, 10);
    if (errno || !end || *end || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

bool ParseReal(const std::string& text, double& value)
{
    std::string trimmed = Trimmed(text);
    if (trimmed.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    double parsed = std::strtod(trimmed.c_str(), &end);
    // strtod also reads words such as "inf" and "nan" as numbers, with no range error; the finite
    // test refuses them.
    if (errno == ERANGE || !end || *end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// The %g form drops trailing zeros and turns to an exponent for very large or small values, so
// 2.50 is shown as "2.5". digits counts significant digits, not decimals.
std::string FormatReal(double value, int digits)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

// Saving limits the number to what the variable's own type holds, so 40000 is refused for a 16-bit
// short instead of being cut to a wrong value. On refusal the variable keeps its old value.
template <typename Signed>
void ExchangeSigned(CDataExchange* dx, int id, Signed& value)
{
    HWND control = EditControl(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        long long parsed = 0;
        if (!ParseInteger(ControlText(control), std::numeric_limits<Signed>::min(), std::numeric_limits<Signed>::max(),
                          parsed)) {
            dx->FailWithMessage(kEnterInteger);
            return;
        }
        value = (Signed)parsed;
    } else {
        SetWindowText(control, std::to_string((long long)value).c_str());
    }
}

// A number the type cannot hold is refused like text that is no number.
template <typename Real>
void ExchangeReal(CDataExchange* dx, int id, Real& value, int digits)
{
    HWND control = EditControl(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        double parsed = 0;
        // Parsing is done in double, so the limit of the target type is tested apart: 1e39 is a
        // valid double but too large for a float. The sign is dropped first, as the range is
        // symmetric.
        if (!ParseReal(ControlText(control), parsed) || std::fabs(parsed) > std::numeric_limits<Real>::max()) {
            dx->FailWithMessage(kEnterNumber);
            return;
        }
        value = (Real)parsed;
    } else {
        SetWindowText(control, FormatReal(value, digits).c_str());
    }
}

// The caller supplies the message, because the same parse failure is worded differently for a BYTE
// and a UINT.
template <typename Unsigned>
void ExchangeUnsigned(CDataExchange* dx, int id, Unsigned& value, const char* message)
{
    HWND control = EditControl(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        unsigned long long parsed = 0;
        if (!ParseUnsigned(ControlText(control), std::numeric_limits<Unsigned>::max(), parsed)) {
            dx->FailWithMessage(message);
            return;
        }
        value = (Unsigned)parsed;
    } else {
        SetWindowText(control, std::to_string((unsigned long long)value).c_str());
    }
}

// Expects a format with exactly two %s places, the minimum first.
void FailRange(CDataExchange* dx, const char* format, const std::string& minimum, const std::string& maximum)
{
    char text[256];
    std::snprintf(text, sizeof text, format, minimum.c_str(), maximum.c_str());
    dx->FailWithMessage(text);
}

// Does nothing while filling the dialog. It also does nothing after a failure, when the variable
// still holds its old value and not what the user typed. Both bounds are allowed values.
template <typename Number>
void CheckIntegerRange(CDataExchange* dx, Number value, Number minimum, Number maximum)
{
    if (!Active(dx) || !dx->m_bSaveAndValidate)
        return;
    if (value < minimum || value > maximum)
        FailRange(dx, kEnterIntegerBetween, std::to_string(minimum), std::to_string(maximum));
}

// The comparison uses the full values; digits affects only how the bounds are written in the
// message.
template <typename Real>
void CheckRealRange(CDataExchange* dx, Real value, Real minimum, Real maximum, int digits)
{
    if (!Active(dx) || !dx->m_bSaveAndValidate)
        return;
    if (value < minimum || value > maximum)
        FailRange(dx, kEnterNumberBetween, FormatReal(minimum, digits), FormatReal(maximum, digits));
}

// Shared by list and combo boxes, whose messages differ in number but pair up in meaning. combo
// picks the message family, and exact chooses between a whole-text match and a match on the
// beginning of an item.
void ExchangeListString(CDataExchange* dx, int id, CString& value, bool combo, bool exact)
{
    HWND control = ExchangedControl(dx, id);
    if (!control)
        return;
    UINT getSelection = combo ? CB_GETCURSEL : LB_GETCURSEL;
    // The SELECTSTRING messages find and select in one step, while the FINDSTRINGEXACT ones only
    // find. That is why an exact match needs the separate select message further down.
    UINT find = combo ? (exact ? CB_FINDSTRINGEXACT : CB_SELECTSTRING) : (exact ? LB_FINDSTRINGEXACT : LB_SELECTSTRING);
    UINT select = combo ? CB_SETCURSEL : LB_SETCURSEL;
    if (dx->m_bSaveAndValidate) {
        // A combo box is read through its window text and not its selection, so text typed into
        // the edit field is saved even if no item matches.
        if (combo) {
            value = CString(ControlText(control).c_str());
        } else {
            LRESULT index = SendMessage(control, getSelection, 0, 0);
            // A negative index means that nothing is selected, which is saved as an empty string.
            if (index < 0)
                value = CString();
            else
                ReadItemText(control, LB_GETTEXTLEN, LB_GETTEXT, (int)index, value);
        }
        return;
    }
    // A start index of -1 makes the search cover the list from its first item.
    LRESULT found = SendMessage(control, find, (WPARAM)-1, (LPARAM)value.GetString());
    if (exact && found >= 0)
        SendMessage(control, select, (WPARAM)found, 0);
    // A text the list does not hold goes into a combo box's edit field.
    if (found < 0 && combo)
        SetWindowText(control, value.GetString());
}

// A number the control holds: read(control) when saving, else
// write(control, value); nothing without the control.
template <class Read, class Write>
void ExchangeControlInt(CDataExchange* dx, int id, int& value, Read read, Write write)
{
    HWND control = ExchangedControl(dx, id);
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        value = read(control);
    else
        write(control, value);
}

// The selected item's index of a list or combo box.
void ExchangeSelection(CDataExchange* dx, int id, int& index, UINT getSelection, UINT setSelection)
{
    // An index of -1 stands for no selection in both directions: it is what the control reports,
    // and sending it clears the selection.
    ExchangeControlInt(
        dx, id, index, [getSelection](HWND control) { return (int)SendMessage(control, getSelection, 0, 0); },
        [setSelection](HWND control, int value) { SendMessage(control, setSelection, (WPARAM)value, 0); });
}

} // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

// Records the control even when it is null, so a later failure never focuses the control of an
// earlier exchange.
HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
    m_hWndLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

// The edit mark is set after PrepareCtrl, which clears it. It stays false for a missing control.
HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = control != nullptr;
    return control;
}

// Sets the flag first, so the exchange counts as failed even if there is no window left to focus.
void CDataExchange::Fail()
{
    m_bFailed = TRUE;
    if (!IsWindow(m_hWndLastControl))
        return;
    ::SetFocus(m_hWndLastControl);
    // The range 0 to -1 selects the whole text, so the user's next key replaces the refused value.
    if (m_bEditLastControl)
        ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
}

void CDataExchange::FailWithMessage(const char* text)
{
    // Only the first refusal is shown; a second message would be about a value the user has had no
    // chance to correct.
    if (m_bFailed)
        return;
    HWND owner = m_pDlgWnd ? m_pDlgWnd->m_hWnd : nullptr;
    ::MessageBox(owner, text, GetAfxMessageBoxCaption(), MB_ICONEXCLAMATION);
    // Runs after the message box has closed, so the focus given here is not taken by the box.
    Fail();
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND control = EditControl(dx, id);
    if (!control)
        return;
    // Text is saved exactly as typed; unlike the numeric exchanges, nothing is trimmed.
    if (dx->m_bSaveAndValidate)
        value = CString(ControlText(control).c_str());
    else
        SetWindowText(control, value.GetString());
}

void DDX_PathText(CDataExchange* dx, int id, CString& value)
{
    HWND control = EditControl(dx, id);
    if (!control)
        return;
    // Each direction has its own conversion, so the variable holds the program's form of the path
    // and the edit box the system's.
    if (dx->m_bSaveAndValidate)
        value = CString(WindowsFormOfTypedPath(ControlText(control).c_str()).c_str());
    else
        SetWindowText(control, DisplayFormOfPaths(value.GetString()).c_str());
}

// The signed overloads differ only in the type, from which ExchangeSigned takes its limits.
void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeSigned(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, long& value) { ExchangeSigned(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, short& value) { ExchangeSigned(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { ExchangeUnsigned(dx, id, value, kEnterPositiveInteger); }
void DDX_Text(CDataExchange* dx, int id, BYTE& value)
{
    ExchangeUnsigned(dx, id, value, "Please enter an integer between 0 and 255.");
}

// The digit counts are those each type is sure to keep. With more, the float 0.1 would show its
// rounding error: 15 digits give 0.100000001490116, 6 give 0.1.
void DDX_Text(CDataExchange* dx, int id, double& value) { ExchangeReal(dx, id, value, DBL_DIG); }
void DDX_Text(CDataExchange* dx, int id, float& value) { ExchangeReal(dx, id, value, FLT_DIG); }

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    ExchangeControlInt(
        dx, id, value, [](HWND control) { return (int)SendMessage(control, BM_GETCHECK, 0, 0); },
        [](HWND control, int check) {
            // Only 0, 1 and 2 (unchecked, checked, indeterminate) are sent. Any other value, such
            // as -1 or 3, is shown as unchecked.
            SendMessage(control, BM_SETCHECK, (WPARAM)(check < 0 || check > 2 ? 0 : check), 0);
        });
}

// Walks the sibling windows from the first button up to the next one with WS_GROUP. Only radio
// buttons advance the index: with a button, a label and a button, the two buttons are 0 and 1.
void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND first = ExchangedControl(dx, id);
    if (!first)
        return;
    // Reset before the walk, so a group with no checked button saves -1 and not the old choice.
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    HWND control = first;
    // The test comes after the step because the first button normally carries WS_GROUP itself;
    // testing it up front would end the walk at once.
    do {
        if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (dx->m_bSaveAndValidate) {
                if (SendMessage(control, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
                    value = index;
            } else {
                // Each button is set, not just the chosen one, so the old choice is cleared. A
                // value of -1 matches no index and leaves the group unchecked.
                SendMessage(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        control = GetWindow(control, GW_HWNDNEXT);
    } while (control && !(GetWindowLong(control, GWL_STYLE) & WS_GROUP));
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) { ExchangeSelection(dx, id, index, CB_GETCURSEL, CB_SETCURSEL); }

// The two flags are combo and then exact: here a combo box that accepts an item beginning with the
// text.
void DDX_CBString(CDataExchange* dx, int id, CString& value) { ExchangeListString(dx, id, value, true, false); }
void DDX_CBStringExact(CDataExchange* dx, int id, CString& value) { ExchangeListString(dx, id, value, true, true); }
void DDX_LBString(CDataExchange* dx, int id, CString& value) { ExchangeListString(dx, id, value, false, false); }
void DDX_LBStringExact(CDataExchange* dx, int id, CString& value) { ExchangeListString(dx, id, value, false, true); }

void DDX_LBIndex(CDataExchange* dx, int id, int& index) { ExchangeSelection(dx, id, index, LB_GETCURSEL, LB_SETCURSEL); }

void DDX_Scroll(CDataExchange* dx, int id, int& value)
{
    ExchangeControlInt(
        dx, id, value, [](HWND control) { return GetScrollPos(control, SB_CTL); },
        [](HWND control, int position) { SetScrollPos(control, SB_CTL, position, TRUE); });
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // The failed flag is not tested, and neither is the direction, so the binding happens even in
    // an exchange already refused. An object that has a window is skipped, which lets the same
    // exchange code run many times.
    if (!dx || control.m_hWnd)
        return;
    HWND window = dx->PrepareCtrl(id);
    if (window)
        control.SubclassWindow(window);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum) { CheckIntegerRange(dx, value, minimum, maximum); }
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minimum, UINT maximum) { CheckIntegerRange(dx, value, minimum, maximum); }
void DDV_MinMaxLong(CDataExchange* dx, long value, long minimum, long maximum) { CheckIntegerRange(dx, value, minimum, maximum); }
void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD minimum, DWORD maximum) { CheckIntegerRange(dx, value, minimum, maximum); }
void DDV_MinMaxShort(CDataExchange* dx, short value, short minimum, short maximum) { CheckIntegerRange<int>(dx, value, minimum, maximum); }
void DDV_MinMaxByte(CDataExchange* dx, BYTE value, BYTE minimum, BYTE maximum) { CheckIntegerRange<int>(dx, value, minimum, maximum); }
void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minimum, double maximum)
{
    CheckRealRange(dx, value, minimum, maximum, DBL_DIG);
}
void DDV_MinMaxFloat(CDataExchange* dx, const float& value, float minimum, float maximum)
{
    // The values are widened to double, which is exact, but the bounds are shown with float
    // precision so that 0.1 does not appear with stray digits.
    CheckRealRange<double>(dx, value, minimum, maximum, FLT_DIG);
}

// Saving compares the variable's length, and exactly count characters still pass. Filling acts on
// the last prepared control, so the text exchange of the same box must come just before.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count)
{
    if (!Active(dx))
        return;
    if (dx->m_bSaveAndValidate) {
        if (value.GetLength() > count) {
            char text[128];
            std::snprintf(text, sizeof text, kEnterNoMoreThan, count);
            dx->FailWithMessage(text);
        }
    } else if (dx->m_hWndLastControl && dx->m_bEditLastControl) {
        SendMessage(dx->m_hWndLastControl, EM_LIMITTEXT, (WPARAM)count, 0);
    }
}
