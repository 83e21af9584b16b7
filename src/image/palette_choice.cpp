/*
 * Fills the chart and palette combo boxes, reads the chosen name back and counts the colours
 * behind a palette name. FillChartNameList relies on CThreadChartListScope to change the
 * registry's setting for the length of the call. CountPaletteColours accepts the names
 * FillPaletteNameList offers, and for all but the open design it counts in a temporary document
 * made active.
 */
#include "image/palette_choice.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "palette/palette_files.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "shell/file_name_list.h"
#include "shell/program_files.h"
#include "threads/chart_registry.h"

// The setting is saved before it is changed, so nested scopes each restore what they found. It is
// also switched on when no document is active.
CThreadChartListScope::CThreadChartListScope() : m_wasIgnoring(IsIgnoreDesignTypeCharts())
{
    CTavelDoc* active = GetActiveDocument();
    if (!(active && active->GetDesignType() == 0x20000))
        SetIgnoreDesignTypeCharts(TRUE);
}

CThreadChartListScope::~CThreadChartListScope()
{
    SetIgnoreDesignTypeCharts(m_wasIgnoring);
}

void FillChartNameList(HWND dialog, int id)
{
    CThreadChartListScope threadCharts;
    // The first index without a name ends the list, so a gap would hide the charts after it.
    for (int i = 0; i < 200; ++i) {
        CString name;
        if (!GetChartMenuName(&name, i, 0) || name.IsEmpty())
            break;
        ::SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, (LPARAM)name.GetString());
    }
}

void FillPaletteNameList(HWND dialog, int id)
{
    if (GetActiveDocument())
        ::SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, (LPARAM) "<Current Design>");
    ::SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, (LPARAM) "<Design Default>");
    char* names = nullptr;
    const int count = ListFileNames(&names, "*", "*", "tvp");
    for (int i = 0; i < count; ++i) {
        // Names lie in slots of 256 bytes, so the third starts at offset 512.
        CString name = names + (size_t)i * 256;
        name.MakeUpper();
        ::SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, (LPARAM)name.GetString());
    }
    if (names)
        MemFree(names);
}

CString ConversionListText(HWND dialog, int id)
{
    CString text;
    HWND combo = ::GetDlgItem(dialog, id);
    const int index = combo ? (int)::SendMessage(combo, CB_GETCURSEL, 0, 0) : -1;
    if (index >= 0) {
        char buffer[300] = {};
        // A text of 299 characters still fits with its terminator; from 300 on the buffer, and so
        // the result, stays empty.
        if ((int)::SendMessage(combo, CB_GETLBTEXTLEN, (WPARAM)index, 0) < (int)sizeof buffer)
            ::SendMessage(combo, CB_GETLBTEXT, (WPARAM)index, (LPARAM)buffer);
        text = buffer;
    }
    return text;
}

int CountPaletteColours(const CString& name, int designType, BOOL* fileRead)
{
    if (fileRead)
        *fileRead = TRUE;
    // Answered before the working document replaces the open design as the active one.
    if (name == "<Current Design>")
        return GetActiveLastColourIndex();
    CTavelDoc* previous = GetActiveDocument();
    auto* working = new CTavelDoc(designType, TRUE);
    SetActiveDocument(working, TRUE);
    // The new document's own count is the answer for "<Design Default>" and the fallback for a
    // file that does not load.
    int count = GetActiveLastColourIndex();
    if (name != "<Design Default>") {
        CString path;
        GetProgramFilePath(&path, name + ".tvp");
        if (LoadPaletteFile(path, FALSE))
            count = GetActiveLastColourIndex();
        else if (fileRead)
            *fileRead = FALSE;
    }
    SetActiveDocument(previous, TRUE);
    delete working;
    SetActiveDocument(GetActiveDocument(), FALSE);
    return count;
}
