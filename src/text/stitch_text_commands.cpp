/*
 * Carries out the menu commands for stitched text and font designs, and opens and saves font
 * files. Opening makes a new font design and loads the file into the font of the document that is
 * then active; saving writes that font back, asking for a name where the present one will not do.
 * The dispatcher sends each command id to a dialog or to these functions and reports whether the
 * id was one of its own.
 */
#include "text/stitch_text_commands.h"

#include "document/active_document.h"
#include "document/save_command_kinds.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/message_boxes.h"
#include "shell/file_dialogs.h"
#include "shell/main_frame.h"
#include "shell/recent_files.h"
#include "shell/tavel_app.h"
#include "text/stitch_font.h"
#include "text/stitch_font_dlgs.h"
#include "text/stitch_text_dlg.h"
#include "text/true_type_font_conversion.h"
#include "text/true_type_text_dlg.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// A new font design with the file loaded into its font.
BOOL OpenOneStitchFont(const char* path)
{
    // The design comes first because the file is read into the active document's font.
    NewDesignOfType(4096);
    CTavelDoc* document = GetActiveDocument();
    if (!document || !document->GetStitchFont().LoadFromFile(path)) {
        ShowErrorForFile("Could not load file %s!", path);
        return FALSE;
    }
    return TRUE;
}

} // namespace

int SaveStitchFont(BOOL saveAs)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return 1;
    if (RefuseOtherDocumentKind(document, SaveCommandKind::Font))
        return 1;
    CString path = document->GetPathName();
    // Lower case lets a name ending in ".WFN" count as a font file too.
    CString extension = path.Right(4);
    extension.MakeLower();
    // A font design read from a design file keeps that file's name until
    // Save As names a font file: the font is never written over a design.
    if (saveAs || path.IsEmpty() || document->NeedsSaveAs() || extension != ".wfn") {
        // The zero fill and the limit of MAX_PATH - 1 keep the suggested name terminated even when
        // the path is too long.
        char buffer[MAX_PATH] = {};
        std::strncpy(buffer, path, MAX_PATH - 1);
        if (!RunSaveFileDialog(buffer, "Save", 2))
            return 1;
        path = buffer;
    }
    // The font's own writing says why it failed.
    if (!document->GetStitchFont().SaveToFile(path))
        return 1;
    // Cleared only after a successful write, so that a failed save asks for a name again next
    // time.
    document->SetNeedsSaveAs(FALSE);
    return 0;
}

void OpenStitchFontFiles(BOOL ownDialog, const char* path)
{
    if (path) {
        OpenOneStitchFont(path);
        return;
    }
    std::vector<char> buffer(kMultiSelectBufferChars, '\0');
    if (!RunOpenFileDialog(ownDialog, buffer.data(), "Open", 2, FALSE, TRUE))
        return;
    // The dialog returns strings separated by zeros, with an empty one at the end. For a single
    // file the first is its full path and the second is empty; for several, the first is the
    // folder and the rest are bare names, as in "C:\fonts", "a.wfn", "b.wfn".
    const char* first = buffer.data();
    const char* second = first + std::strlen(first) + 1;
    if (!*second) {
        OpenOneStitchFont(first);
        return;
    }
    std::string folder = first;
    // A drive root such as "C:\" already ends with the backslash.
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    // Each file gets its own design. One that fails shows its message and the loop goes on; only
    // those that loaded enter the recent list.
    for (const char* name = second; *name; name += std::strlen(name) + 1) {
        const std::string full = folder + name;
        if (OpenOneStitchFont(full.c_str()))
            AddToRecentList(2, full.c_str());
    }
}

// TRUE means the id belongs here, even if nothing happened, as with Font Attributes when the
// active design is not a font.
BOOL RunStitchTextCommand(int commandId)
{
    switch (commandId) {
    case 4249:
        CrossStitchTextCommand();
        return TRUE;
    case 4136:
        TrueTypeTextCommand();
        return TRUE;
    case 4256: {
        CConvertTrueTypeFontDlg dialog(GetMainFrame());
        dialog.DoModal();
        return TRUE;
    }
    case 4245: {
        CCreateStitchFontDlg dialog(GetMainFrame());
        dialog.DoModal();
        return TRUE;
    }
    case 4246:
    case 4253:
        OpenStitchFontFiles(commandId == 4253, nullptr);
        return TRUE;
    case 4250: {
        CTavelDoc* document = GetActiveDocument();
        if (document && document->IsStitchFont()) {
            // Recorded ahead of the dialog so that the step precedes any change, including those
            // made in the nested size dialog; cancelling does not take it back.
            RecordUndoStep("font attributes", TRUE);
            CStitchFontAttributesDlg dialog(GetMainFrame());
            dialog.DoModal();
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}
