/*
 * Builds and registers the templates for the to do list, backup, restore and renaming. Unlike
 * builders that return a template, the functions here register what they build themselves, and two
 * of them handle a pair of related dialogs. Controls are appended in the order Tab and the arrow
 * keys are to visit them, so moving a line changes keyboard behaviour as well as the drawing
 * order. Fields left empty here carry ids through which they can be filled at run time.
 */
#include "resources/file_care_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Add;
using template_builders::Dialog;
using template_builders::Item;
using template_builders::kButton;
using template_builders::kCheck;
using template_builders::kEdit;
using template_builders::kModalStyle;
using template_builders::kRadio;

// The button Enter presses. A dialog should have one such button, so the others use kButton.
constexpr DWORD kCareDefault = BS_DEFPUSHBUTTON | WS_TABSTOP;
// LVS_SHOWSELALWAYS keeps the selected rows marked when the focus moves to a button; without it
// the user could not see which rows a button is about to act on.
constexpr DWORD kCareReport = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

void RegisterToDoList()
{
    DialogTemplate list = Dialog(357, "To Do List", kModalStyle, 360, 200);
    // LVS_SINGLESEL limits the selection to one entry at a time. The restore list further down
    // leaves it out and so allows several files.
    Add(list, Item(1877, WC_LISTVIEW, "", kCareReport | LVS_SINGLESEL, 7, 7, 285, 186));
    const struct {
        int id;
        const char* text;
    } buttons[] = {{1120, "New..."},      {1684, "Edit..."},    {1121, "Delete"}, {2247, "Delete All"},
                   {1879, "Open Design"}, {1763, "Print..."}};
    // Six buttons in steps of 17, from 7 down to 92. The last ends at 106, which leaves a gap
    // before Close at 162.
    int y = 7;
    for (const auto& button : buttons) {
        Add(list, Item(button.id, WC_BUTTON, button.text, kButton, 300, y, 53, 14));
        y += 17;
    }
    // Close carries IDOK and there is no Cancel button, yet Escape still reaches the dialog as
    // IDCANCEL, so both ids can end it.
    Add(list, Item(IDOK, WC_BUTTON, "Close", kCareDefault, 300, 162, 53, 14));
    // 9 is the value of IDHELP in the Windows headers.
    Add(list, Item(9, WC_BUTTON, "Help", kButton, 300, 179, 53, 14));
    RegisterDialogTemplate(list);

    DialogTemplate edit = Dialog(358, "Edit", kModalStyle, 280, 160);
    // The three choices form one radio group; the fields beside them follow.
    Add(edit, Item(1882, WC_BUTTON, "No Related Design", kRadio | WS_GROUP, 7, 7, 100, 10));
    Add(edit, Item(1883, WC_BUTTON, "Use Design", kRadio, 7, 22, 55, 10));
    Add(edit, Item(1884, WC_BUTTON, "Use Current Design", kRadio, 7, 37, 80, 10));
    // WS_GROUP here ends the radio group that began at No Related Design. A further choice has to
    // be added above this line, or it would not be cleared together with the other three.
    Add(edit, Item(1880, WC_EDIT, "", kEdit | WS_GROUP, 65, 20, 150, 13));
    Add(edit, Item(1012, WC_BUTTON, "Browse...", kButton, 218, 20, 55, 14));
    // SS_NOPREFIX shows an ampersand in the text as it is; otherwise it would vanish and underline
    // the next letter.
    Add(edit, Item(1885, WC_STATIC, "", SS_LEFT | SS_NOPREFIX, 90, 38, 183, 8));
    Add(edit, Item(-1, WC_STATIC, "Reminder", SS_LEFT, 7, 54, 60, 8));
    // Enter makes a new line in the reminder because of ES_WANTRETURN, so it does not press OK
    // while the focus is here.
    Add(edit, Item(1744, WC_EDIT, "", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                   7, 64, 266, 66));
    Add(edit, Item(1759, WC_BUTTON, "Completed", kCheck, 7, 138, 60, 10));
    Add(edit, Item(IDOK, WC_BUTTON, "OK", kCareDefault, 113, 138, 50, 14));
    Add(edit, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 168, 138, 50, 14));
    Add(edit, Item(9, WC_BUTTON, "Help", kButton, 223, 138, 50, 14));
    RegisterDialogTemplate(edit);
}

void RegisterBackupAndRestore()
{
    DialogTemplate backup = Dialog(451, "Backup Files", kModalStyle, 300, 190);
    Add(backup, Item(-1, WC_STATIC, "Archive Files To:", SS_LEFT, 7, 9, 60, 8));
    Add(backup, Item(2341, WC_EDIT, "", kEdit, 70, 7, 160, 13));
    Add(backup, Item(1012, WC_BUTTON, "Browse...", kButton, 236, 7, 57, 14));
    Add(backup, Item(2340, WC_BUTTON, "Only backup changed files", kCheck, 7, 26, 140, 10));
    Add(backup, Item(2339, WC_BUTTON, "Reset archive", kCheck, 7, 40, 140, 10));
    Add(backup, Item(2345, WC_BUTTON, "Store files in archive with long names", kCheck, 7, 54, 180, 10));
    Add(backup, Item(-1, WC_STATIC, "Additional folders to archive:", SS_LEFT, 7, 72, 120, 8));
    // LBS_NOTIFY makes the list report selection changes and double clicks to the dialog. There is
    // no LBS_SORT, so added folders stay in the order they were added, and no multiple selection,
    // so one folder is selected at a time.
    Add(backup, Item(2342, WC_LISTBOX, "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 82, 223, 80));
    Add(backup, Item(2343, WC_BUTTON, "Add Folder...", kButton, 236, 82, 57, 14));
    Add(backup, Item(2344, WC_BUTTON, "Remove Folder", kButton, 236, 99, 57, 14));
    Add(backup, Item(IDOK, WC_BUTTON, "OK", kCareDefault, 126, 169, 50, 14));
    Add(backup, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 181, 169, 50, 14));
    Add(backup, Item(9, WC_BUTTON, "Help", kButton, 243, 169, 50, 14));
    RegisterDialogTemplate(backup);

    DialogTemplate restore = Dialog(452, "Restore Files", kModalStyle, 360, 200);
    Add(restore, Item(2346, WC_LISTVIEW, "", kCareReport, 7, 7, 346, 165));
    // Restore is the IDOK button under another caption, and Enter presses it.
    Add(restore, Item(IDOK, WC_BUTTON, "Restore", kCareDefault, 193, 179, 50, 14));
    Add(restore, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 248, 179, 50, 14));
    Add(restore, Item(9, WC_BUTTON, "Help", kButton, 303, 179, 50, 14));
    RegisterDialogTemplate(restore);
}

void RegisterRenameFile()
{
    DialogTemplate rename = Dialog(402, "Rename File", kModalStyle, 186, 77);
    Add(rename, Item(-1, WC_STATIC, "Please enter the new name of the file", SS_LEFT, 7, 7, 172, 8));
    // One text line high: a name long enough to wrap shows just its first line. SS_NOPREFIX keeps
    // ampersands in it visible.
    Add(rename, Item(2028, WC_STATIC, "", SS_LEFT | SS_NOPREFIX, 7, 19, 172, 8));
    Add(rename, Item(1736, WC_EDIT, "", kEdit, 7, 32, 172, 13));
    Add(rename, Item(IDOK, WC_BUTTON, "OK", kCareDefault, 19, 56, 50, 14));
    Add(rename, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 74, 56, 50, 14));
    Add(rename, Item(9, WC_BUTTON, "Help", kButton, 129, 56, 50, 14));
    RegisterDialogTemplate(rename);
}

} // namespace

// Registers the five templates by way of the three functions above, which do not depend on one
// another's order.
void RegisterFileCareDialogTemplates()
{
    RegisterRenameFile();
    RegisterToDoList();
    RegisterBackupAndRestore();
}
