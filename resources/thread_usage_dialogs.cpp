#include "resources/thread_usage_dialogs.h"

#include "resources/template_builders.h"

namespace {

using namespace template_builders;

DialogTemplate ShowReportDialog()
{
    DialogTemplate d = Dialog(166, "Show", kModalStyle, 374, 290);
    Add(d, Item(1953, WC_BUTTON, "Lengths...", kButton, 147, 249, 50, 14));
    Add(d, Item(IDOK, WC_BUTTON, "Close", BS_DEFPUSHBUTTON | WS_TABSTOP, 22, 269, 50, 14));
    return d;
}

DialogTemplate ThreadLengthsDialog()
{
    DialogTemplate d = Dialog(370, "Thread Lengths", kModalStyle, 250, 190);
    Add(d, Item(-1, WC_STATIC, "Range:", SS_LEFT, 7, 9, 40, 8));
    Add(d, Item(1995, WC_COMBOBOX, "", kDropList | CBS_SORT, 50, 7, 130, 100));
    Add(d, Item(-1, WC_STATIC, "Number:", SS_LEFT, 7, 27, 40, 8));
    Add(d, Item(1960, WC_COMBOBOX, "", kDropList | CBS_SORT | WS_DISABLED, 50, 25, 130, 100));
    Add(d, Item(-1, WC_STATIC, "Length:", SS_LEFT, 7, 45, 40, 8));
    Add(d, Item(1958, WC_EDIT, "", kEdit, 50, 43, 50, 12));
    Add(d, Item(1959, UPDOWN_CLASS, "", kSpin, 100, 43, 10, 12));
    Add(d, Item(1956, WC_BUTTON, "Add", kButton | WS_DISABLED, 7, 63, 50, 14));
    Add(d, Item(1957, WC_BUTTON, "Remove", kButton | WS_DISABLED, 62, 63, 50, 14));
    Add(d, Item(-1, WC_STATIC, "Manually Specified Thread Lengths:", SS_LEFT, 7, 84, 150, 8));
    Add(d, Item(2025, WC_LISTBOX, "", LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 95, 173, 88));
    AddButtons(d, 193);
    return d;
}

} // namespace

void RegisterThreadUsageDialogTemplates()
{
    RegisterDialogTemplate(ShowReportDialog());
    RegisterDialogTemplate(ThreadLengthsDialog());
}
