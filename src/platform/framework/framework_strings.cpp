/*
 * Finds the text of a command by its id. FindCommandString asks the program's string table first
 * and turns to the constant table here on a miss, so a program replaces an entry by defining a
 * string with the same id. The built-in texts are string literals: they stay valid for the whole
 * run, and callers must not free them.
 */
#include "platform/framework/framework_strings.h"

#include "platform/framework/framework_ids.h"
#include "resources/string_table.h"

namespace {

struct FrameworkString {
    UINT id;
    const char* text;
};

// Lookup does not depend on the order of the entries, but an id listed twice would give its first
// text.
constexpr FrameworkString kStrings[] = {
    {ID_FILE_NEW, "Creates a new document\nNew"},
    {ID_FILE_OPEN, "Opens an existing document\nOpen"},
    {ID_FILE_CLOSE, "Closes the active document\nClose"},
    {ID_FILE_SAVE, "Saves the active document\nSave"},
    {ID_FILE_SAVE_AS, "Saves the active document under a new name\nSave As"},
    {ID_FILE_PRINT_SETUP, "Changes the printer and printing options\nPrint Setup"},
    {ID_FILE_PRINT, "Prints the active document\nPrint"},
    {ID_FILE_PRINT_DIRECT, "Prints the active document without asking\nQuick Print"},
    {ID_FILE_PRINT_PREVIEW, "Shows the pages as they will print\nPrint Preview"},
    {ID_EDIT_COPY, "Copies the selection to the clipboard\nCopy"},
    {ID_EDIT_CUT, "Moves the selection to the clipboard\nCut"},
    {ID_EDIT_PASTE, "Inserts the clipboard's contents\nPaste"},
    {ID_WINDOW_NEW, "Opens another window on the active document\nNew Window"},
    {ID_WINDOW_ARRANGE, "Arranges the window icons at the bottom\nArrange Icons"},
    {ID_WINDOW_CASCADE, "Arranges the windows so that they overlap\nCascade Windows"},
    {ID_WINDOW_TILE_HORZ, "Arranges the windows side by side without overlapping\nTile Windows"},
    {ID_WINDOW_TILE_VERT, "Arranges the windows side by side without overlapping\nTile Windows"},
    {ID_APP_ABOUT, "Shows the program's name, version and copyright\nAbout"},
    {ID_APP_EXIT, "Quits the program, asking to save changed documents\nExit"},
    {ID_VIEW_TOOLBAR, "Shows or hides the toolbar\nToggle Toolbar"},
    {ID_VIEW_STATUS_BAR, "Shows or hides the status bar\nToggle Status Bar"},
};

} // namespace

const char* FindFrameworkString(UINT id)
{
    // An id without an entry, such as ID_NEXT_PANE, runs through the whole table and ends at the
    // null below.
    for (const FrameworkString& entry : kStrings) {
        if (entry.id == id)
            return entry.text;
    }
    return nullptr;
}

const char* FindCommandString(UINT id)
{
    // Only null counts as a miss here; an empty string from the program's table would still be
    // returned.
    if (const char* text = FindResourceString(id))
        return text;
    return FindFrameworkString(id);
}
