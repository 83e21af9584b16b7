/*
 * Carries out the database commands by their ids and opens the design picked in a database dialog.
 * RunDatabaseCommand runs each command to its end before returning, and BrowseActiveDesigns hands
 * its chosen path to OpenChosenDesign.
 */
#include "database/database_commands.h"

#include "database/backup_dialogs.h"
#include "database/browser/matches_found_dlg.h"
#include "database/file_database.h"
#include "database/folder_scan.h"
#include "database/search_database_dlg.h"
#include "database/todo_list.h"
#include "document/active_redraw.h"
#include "document/open_any_file.h"
#include "foundation/message_boxes.h"
#include "shell/recent_files.h"

namespace {

void CreateDatabase()
{
    if (!AskYesNo("Create Database", "This will reset the file database - do you wish to continue?"))
        return;
    // Never loaded, so saving it replaces the stored database with an empty one.
    CFileDatabase empty;
    if (!empty.Save())
        ShowErrorForFile("Failed to save data to file %s", GetFileDatabasePath());
}

void BrowseActiveDesigns(CWnd* frame)
{
    CFileDatabase database;
    database.Load();
    database.ResetMatches();
    database.FilterByActiveFlag(1);
    // Tested after filtering, so the dialog is not shown without matches.
    if (database.CountMatches() == 0) {
        ShowError("There are currently no active designs");
        return;
    }
    CString path;
    CMatchesFoundDlg dialog(&database, &path, frame);
    if (dialog.DoModal() == IDOK && !path.IsEmpty())
        OpenChosenDesign(path);
}

} // namespace

BOOL OpenChosenDesign(const char* path)
{
    // A file nothing came of is no recent file.
    if (!OpenDesignFile(path, 0) || DidOpenYieldNothing()) {
        // The message appears only if the failed open has not already been answered, which spares
        // the user a second one.
        if (!WasOpenFailureAnswered())
            ShowErrorForFile("Could not load file %s!", path);
        return FALSE;
    }
    AddToRecentList(0, path);
    RedrawAll();
    return TRUE;
}

BOOL RunDatabaseCommand(int id, CWnd* frame)
{
    switch (id) {
    case 4320: {
        CSearchDatabaseDlg dialog(frame, 0);
        dialog.DoModal();
        // TRUE means the id was recognised, not that the user went through with it: declining
        // Create Database also gives TRUE.
        return TRUE;
    }
    case 4321:
        ScanFolderIntoDatabase(frame);
        return TRUE;
    case 4329:
        CreateDatabase();
        return TRUE;
    case 4769:
        BrowseActiveDesigns(frame);
        return TRUE;
    case 4462: {
        CBackupFilesDlg dialog(frame);
        dialog.DoModal();
        return TRUE;
    }
    case 4463: {
        CRestoreFilesDlg dialog(frame);
        dialog.DoModal();
        return TRUE;
    }
    case 4326: {
        CToDoList list;
        list.ShowDialog();
        return TRUE;
    }
    default:
        // Any other id is left for the caller to handle.
        return FALSE;
    }
}
