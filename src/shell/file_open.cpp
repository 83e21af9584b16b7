// The File Open routine and the recent lists' commands and menu entries.
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/config_file.h"
#include "foundation/message_boxes.h"
#include "foundation/string_helpers.h"
#include "motifs/current_motif.h"
#include "palette/palette_files.h"
#include "platform/windows/menu.h"
#include "shell/document_bridge.h"
#include "shell/file_dialogs.h"
#include "text/stitch_text_commands.h"
#include "shell/frame_commands.h"
#include "shell/menu_search.h"
#include "shell/recent_files.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// A recent list's place in the menus: its entries take consecutive command numbers from
// firstCommand, and its menu is the one that contains anchorCommand.
struct ListInfo {
    int firstCommand;
    int anchorCommand;
};

constexpr int kExitCommand = 4009;

// Indexed by list number, which does not follow the command numbers: list 4 starts at 4860 and
// list 5 at 4840. The ranges must not overlap, or one command would open entries of two lists.
const ListInfo kLists[kRecentListCount] = {
    {4800, 4001}, {4810, 4246}, {4820, 4036}, {4830, 4057}, {4860, 4359}, {4840, 4096},
};

// The active document and its path before an open, so that opening into
// it (a backdrop, a conversion) leaves its own path alone.
struct RememberedDocument {
    CTavelDoc* document = GetActiveDocument();
    CString path = document ? document->GetPathName() : CString();
    ~RememberedDocument()
    {
        // Only a path the opening changed is set back: setting an untitled
        // design's empty path again would give it a new untitled number.
        if (document && GetActiveDocument() == document && document->GetPathName() != path)
            document->SetPathName(path, FALSE);
    }
};

// The target must hold kRecentEntryChars; a longer text is cut to fit with its terminator.
void CopyEntry(char* to, const char* from)
{
    const size_t length = strnlen(from, kRecentEntryChars - 1);
    std::memmove(to, from, length);
    to[length] = '\0';
}

// Only a file that opened goes on the recent list.
BOOL OpenOne(const char* path, int flags, int fileType)
{
    // A file that cannot be read has been reported by the document.
    if (!OpenDesignWindow(path, flags))
        return FALSE;
    AddToRecentList(fileType, path);
    return TRUE;
}

} // namespace

// The list numbers index kLists and differ from the file types: type 1 is list 2 and type 2 is
// list 1. -1 means that the type keeps no list.
int GetRecentListOfFileType(int fileType)
{
    switch (fileType) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    case 3: return 3;
    case 5: return 5;
    case 11: return 4;
    default: return -1;
    }
}

int GetRecentListFirstCommand(int list)
{
    return list >= 0 && list < kRecentListCount ? kLists[list].firstCommand : -1;
}

// Puts the path first, without a duplicate, by moving the entries before its old place down one.
// Adding C to A, B, C finds n = 2, shifts to A, A, B and writes C, A, B. The path is read again
// after the shift, so it must not point into the list's own entries.
int AddToRecentList(int fileType, const char* path)
{
    const int list = GetRecentListOfFileType(fileType);
    if (list < 0 || !path)
        return -1;
    // An unknown path takes the last place, whose entry drops out. The search can leave that place
    // out, since a match there gives the same n.
    int n = kRecentListSize - 1;
    for (int i = 0; i < kRecentListSize - 1; ++i) {
        if (strcasecmp(GetRecentEntry(list, i), path) == 0) {
            n = i;
            break;
        }
    }
    for (int i = n; i >= 1; --i)
        CopyEntry(GetRecentEntry(list, i), GetRecentEntry(list, i - 1));
    SetRecentEntry(list, 0, path);
    SaveConfigFile();
    RebuildRecentMenus();
    return 0;
}

// Removes the list's old entries from its menu and inserts the present ones, so it can be called
// again at any time. Without the menu it does nothing.
void RebuildRecentMenu(int list)
{
    if (list < 0 || list >= kRecentListCount)
        return;
    HMENU menu = FindFrameMenuWithCommand(kLists[list].anchorCommand);
    if (!menu)
        return;
    const int first = kLists[list].firstCommand;
    // Backwards, so that a deletion does not shift the positions still to be looked at.
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        const int id = (int)GetMenuItemID(menu, position);
        if (id >= first && id <= first + kRecentListSize - 1)
            DeleteMenu(menu, (UINT)position, MF_BYPOSITION);
    }
    // In the File menu the entries stand above Exit, between separators;
    // elsewhere they end the menu.
    auto isSeparator = [menu](int position) {
        return position >= 0 && (GetMenuState(menu, (UINT)position, MF_BYPOSITION) & MF_SEPARATOR);
    };
    // Stays at the end of the menu unless Exit is found.
    int at = GetMenuItemCount(menu);
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
        if ((int)GetMenuItemID(menu, position) == kExitCommand)
            at = position;
    const bool aboveExit = at < GetMenuItemCount(menu);
    // The separator that set the old entries apart from Exit.
    if (aboveExit && isSeparator(at - 1) && isSeparator(at - 2))
        DeleteMenu(menu, (UINT)--at, MF_BYPOSITION);
    int added = 0;
    // Entries are filled from the top, so the first empty one ends the list.
    for (int i = 0; i < kRecentListSize && GetRecentEntry(list, i)[0]; ++i, ++added) {
        CString text;
        text.Format("&%d ", i + 1);
        text += AbbreviatePath(GetRecentEntry(list, i), 40);
        InsertMenu(menu, (UINT)(at + i), MF_BYPOSITION | MF_STRING, (UINT_PTR)(first + i), text);
    }
    if (aboveExit && added > 0) {
        // A separator put in before the entries moves them down one, and at moves along. With Exit
        // at 5 and three entries, they end up at 6 to 8 and the second separator goes in at 9,
        // just above Exit.
        if (!isSeparator(at - 1))
            InsertMenu(menu, (UINT)at++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        InsertMenu(menu, (UINT)(at + added), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    }
}

void RebuildRecentMenus()
{
    for (int list = 0; list < kRecentListCount; ++list)
        RebuildRecentMenu(list);
    if (HWND frame = GetMainWindowHandle())
        DrawMenuBar(frame);
}

// Carries the entry up by swapping neighbours, so the others keep their order: index 2 of A, B, C
// gives A, C, B and then C, A, B. The configuration file is not saved here; OpenRecentEntry does
// that.
void MoveRecentEntryToTop(int list, int index)
{
    if (list < 0 || list >= kRecentListCount || index < 0 || index >= kRecentListSize)
        return;
    char swap[kRecentEntryChars];
    for (int k = index; k >= 1; --k) {
        CopyEntry(swap, GetRecentEntry(list, k));
        CopyEntry(GetRecentEntry(list, k), GetRecentEntry(list, k - 1));
        CopyEntry(GetRecentEntry(list, k - 1), swap);
    }
    RebuildRecentMenu(list);
    if (HWND frame = GetMainWindowHandle())
        DrawMenuBar(frame);
}

void OpenRecentEntry(int commandId)
{
    // Its destructor runs on leaving the function, after the opening below, and sets the path back
    // then.
    RememberedDocument remembered;
    for (int list = 0; list < kRecentListCount; ++list) {
        const int first = kLists[list].firstCommand;
        if (commandId < first || commandId > first + kRecentListSize - 1)
            continue;
        // A copy, because the list's storage may be rewritten while the file is opened and its
        // entries are reordered.
        const std::string path = GetRecentEntry(list, commandId - first);
        switch (list) {
        case 0:
        case 5:
            // A file that cannot be read is reported by the document.
            OpenDesignWindow(path.c_str(), 2);
            break;
        case 4:
            OpenDesignWindow(path.c_str(), 10);
            break;
        case 2:
            // The undo step is recorded before the motif is opened, so that it holds the state
            // before the change.
            RecordUndoStep("draw motif", TRUE);
            OpenMotifFile(FALSE, path.c_str(), TRUE);
            break;
        case 3:
            RecordUndoStep("load palette", TRUE);
            LoadPaletteFile(path.c_str(), TRUE);
            break;
        default:
            OpenStitchFontFiles(FALSE, path.c_str());
            break;
        }
        MoveRecentEntryToTop(list, commandId - first);
    }
    SaveConfigFile();
}

// Asks for one or more files and opens each in turn. The dialog is told not to touch the recent
// list, because OpenOne adds each file that opened under its full path.
void OpenFiles(BOOL ownDialog, BOOL designs, BOOL background)
{
    RememberedDocument remembered;
    const int fileType = designs ? 0 : background ? 11 : 5;
    const int flags = background ? 10 : 2;
    std::vector<char> buffer(kMultiSelectBufferChars, '\0');
    if (!RunOpenFileDialog(ownDialog, buffer.data(), "Open", fileType, FALSE, TRUE))
        return;
    const char* first = buffer.data();
    const char* second = first + std::strlen(first) + 1;
    // A second string means a folder followed by names; otherwise the first string is the full
    // path.
    if (*second) {
        std::string folder = first;
        // A root folder such as "C:\" already ends with a backslash.
        if (folder.empty() || folder.back() != '\\')
            folder += '\\';
        for (const char* name = second; *name; name += std::strlen(name) + 1)
            OpenOne((folder + name).c_str(), flags, fileType);
    } else if (!OpenOne(first, flags, fileType)) {
        return;
    }
    RedrawAll();
}
