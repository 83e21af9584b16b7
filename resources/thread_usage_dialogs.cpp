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

DialogTemplate CreateThreadsTableDialog()
{
    constexpr DWORD kMultiList = LBS_SORT | LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    DialogTemplate d = Dialog(369, "Create Threads Table", kModalStyle, 330, 170);
    Add(d, Item(-1, WC_STATIC, "Select Range(s) From List:", SS_LEFT, 7, 7, 110, 8));
    Add(d, Item(1993, WC_LISTBOX, "", kMultiList, 7, 18, 110, 145));
    Add(d, Item(2018, WC_BUTTON, ">", kButton, 122, 40, 24, 14));
    Add(d, Item(1456, WC_BUTTON, ">>", kButton, 122, 58, 24, 14));
    Add(d, Item(2019, WC_BUTTON, "<", kButton, 122, 76, 24, 14));
    Add(d, Item(2001, WC_BUTTON, "<<", kButton, 122, 94, 24, 14));
    Add(d, Item(-1, WC_STATIC, "Add To Threads Table:", SS_LEFT, 151, 7, 110, 8));
    Add(d, Item(1994, WC_LISTBOX, "", kMultiList, 151, 18, 110, 145));
    AddButtons(d, 271);
    return d;
}

DialogTemplate EditThreadStockDialog()
{
    constexpr DWORD kReport = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    DialogTemplate d = Dialog(365, "Edit Thread Stock", kModalStyle, 420, 250);
    Add(d, Item(-1, WC_STATIC, "Select Range:", SS_LEFT, 7, 9, 50, 8));
    Add(d, Item(1995, WC_COMBOBOX, "", kDropList | CBS_SORT, 60, 7, 150, 120));
    Add(d, Item(2636, WC_LISTVIEW, "", kReport, 7, 25, 250, 200));
    Add(d, Item(2637, WC_BUTTON, "Only Show Used", kCheck, 7, 230, 100, 10));
    Add(d, Item(-1, WC_STATIC, "On Hand:", SS_LEFT, 265, 27, 50, 8));
    Add(d, Item(2000, WC_EDIT, "", kEdit | ES_READONLY, 320, 25, 45, 12));
    Add(d, Item(2002, WC_STATIC, "", SS_LEFT, 370, 27, 45, 8));
    Add(d, Item(2003, WC_BUTTON, "Increase by:", kRadio | WS_GROUP, 265, 45, 55, 10));
    Add(d, Item(1997, WC_EDIT, "", kEdit, 320, 44, 38, 12));
    Add(d, Item(2021, UPDOWN_CLASS, "", kSpin, 358, 44, 10, 12));
    Add(d, Item(2008, WC_STATIC, "", SS_LEFT, 370, 46, 45, 8));
    Add(d, Item(2004, WC_BUTTON, "Decrease by:", kRadio, 265, 62, 55, 10));
    Add(d, Item(1998, WC_EDIT, "", kEdit, 320, 61, 38, 12));
    Add(d, Item(2022, UPDOWN_CLASS, "", kSpin, 358, 61, 10, 12));
    Add(d, Item(2009, WC_STATIC, "", SS_LEFT, 370, 63, 45, 8));
    Add(d, Item(2005, WC_BUTTON, "Set to :", kRadio, 265, 79, 55, 10));
    Add(d, Item(2006, WC_EDIT, "", kEdit, 320, 78, 38, 12));
    Add(d, Item(2023, UPDOWN_CLASS, "", kSpin, 358, 78, 10, 12));
    Add(d, Item(2011, WC_STATIC, "", SS_LEFT, 370, 80, 45, 8));
    Add(d, Item(-1, WC_STATIC, "Re-order Level:", SS_LEFT, 265, 98, 55, 8));
    Add(d, Item(2007, WC_EDIT, "", kEdit | WS_GROUP, 320, 96, 38, 12));
    Add(d, Item(2024, UPDOWN_CLASS, "", kSpin, 358, 96, 10, 12));
    Add(d, Item(2014, WC_STATIC, "", SS_LEFT, 370, 98, 45, 8));
    Add(d, Item(2020, WC_BUTTON, "Apply", kButton | WS_DISABLED, 265, 116, 60, 14));
    Add(d, Item(2769, WC_BUTTON, "Remove Selected Threads", kButton, 265, 136, 100, 14));
    Add(d, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 265, 229, 45, 14));
    Add(d, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 315, 229, 45, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 365, 229, 45, 14));
    return d;
}

DialogTemplate BookOutThreadsDialog()
{
    DialogTemplate d = Dialog(362, "Book Out Threads", kModalStyle, 330, 200);
    Add(d, Item(-1, WC_STATIC, "Design:", SS_LEFT, 7, 9, 30, 8));
    Add(d, Item(2012, WC_COMBOBOX, "", CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 40, 7,
                210, 120));
    Add(d, Item(1012, WC_BUTTON, "Browse...", kButton, 40, 24, 60, 14));
    Add(d, Item(2027, WC_BUTTON, "Search Database...", kButton, 105, 24, 75, 14));
    Add(d, Item(-1, WC_STATIC, "Quantity:", SS_LEFT, 7, 46, 35, 8));
    Add(d, Item(1992, WC_EDIT, "", kEdit | ES_NUMBER | WS_DISABLED, 45, 44, 35, 12));
    Add(d, Item(2015, UPDOWN_CLASS, "", kSpin | UDS_SETBUDDYINT | WS_DISABLED, 80, 44, 10, 12));
    Add(d, Item(1956, WC_BUTTON, "Add", kButton | WS_DISABLED, 100, 43, 50, 14));
    Add(d, Item(-1, WC_STATIC, "Designs to be booked out :", SS_LEFT, 7, 64, 150, 8));
    Add(d, Item(2017, WC_LISTBOX, "", LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 7,
                75, 243, 100));
    Add(d, Item(1957, WC_BUTTON, "Remove", kButton | WS_DISABLED, 7, 179, 50, 14));
    Add(d, Item(4409, WC_BUTTON, "Book Out", BS_DEFPUSHBUTTON | WS_TABSTOP, 265, 7, 55, 14));
    Add(d, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 265, 24, 55, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 265, 41, 55, 14));
    return d;
}

} // namespace

void RegisterThreadUsageDialogTemplates()
{
    RegisterDialogTemplate(ShowReportDialog());
    RegisterDialogTemplate(ThreadLengthsDialog());
    RegisterDialogTemplate(CreateThreadsTableDialog());
    RegisterDialogTemplate(EditThreadStockDialog());
    RegisterDialogTemplate(BookOutThreadsDialog());
}
