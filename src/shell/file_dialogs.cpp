/*
 * Runs the program's open and save dialogs on a small set of shared dialog records. A file type
 * picks its record, and several types may land on the same one, so the filter list, default
 * extension, title and flags are set again before each run. What a record carries from run to run
 * is its start folder, which changes only after a file was chosen. InitFileDialogs has to come
 * first, since it gives the records their size and folders. Both run functions work in the
 * caller's path buffer and pass the result on to the recent list.
 */
#include "shell/file_dialogs.h"

#include "database/browser/browse_dlg.h"

#include "document/active_document.h"
#include "document/design_info_dlg.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "foundation/program_settings.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/windows/window.h"
#include "shell/program_files.h"
#include "shell/recent_files.h"
#include "shell/tavel_app.h"

#include <cstring>
#include <string>

namespace {

// Indexes both arrays below; kRecords stays last because it is their length.
enum Record { kDesignsRecord, kLibrariesRecord, kFontsRecord, kPicturesRecord, kMachineRecord, kLayoutsRecord, kRecords };

OPENFILENAME g_records[kRecords];
// The records' lpstrInitialDir points into these buffers, so they must live as long as the
// records.
char g_startFolders[kRecords][MAX_PATH];
// The assembled design filter list of type 0.
std::string g_designFilters;

// Each filter is a label and a pattern, both ended by a zero. These pieces are joined to
// neighbouring literals, so a list needs one more "\0" after its last piece to end it.
#define ALL_FILES "All Files (*.*)\0*.*\0"
#define TAVEL_FILES "Tavelle Files (*.WXS)\0*.wxs;*.wsy\0"
#define BMP_TIF_PCX "Bitmap Files (*.BMP)\0*.bmp\0TIFF Files (*.TIF)\0*.tif\0PCX Files (*.PCX)\0*.pcx\0"

const char kDesignOpenFilters[] = TAVEL_FILES "Brisquel Files (*.BSQ)\0*.bsq;*.bqm\0"
    "Tavelle Template Files (*.WXT)\0*.wxt\0Lace Files (*.WLC)\0*.wlc\0Tavelle (DOS) (*.XST)\0*.xst\0"
    "PC Stitch Files (*.PAT)\0*.pat\0JGG Chart Files (*.JGG)\0*.jgg\0StitchGrapher Files (*.PRJ)\0*.prj\0"
    "X-Stitch Des 3,5,6 & 7 (*.PT3;*.PT5;*.PT6;*.PT7)\0*.pt3;*.pt5;*.pt6;*.pt7\0"
    "Cross Stitch Pattern Publisher Files (*.CHT)\0*.cht\0StitchCraft Files (*.SCC)\0*.scc\0"
    "Aspire 2 Files (*.CLT)\0*.clt\0" ALL_FILES "\0";
const char kLaceMotifFilters[] = "Lace Motif Files (*.LSY)\0*.lsy\0" ALL_FILES "\0";
const char kMotifFilters[] = "Motif Files (*.WSY)\0*.wsy\0" ALL_FILES "\0";
const char kFontFilters[] = "Font Files (*.WFN)\0*.wfn\0" ALL_FILES "\0";
const char kPaletteFilters[] = "Palette Files (*.TVP)\0*.tvp\0" ALL_FILES "\0";
const char kImagingPictureFilters[] =
    "Common Graphic Files\0*.bmp;*.tif;*.pcx;*.jpg;*.wmf;*.tga;*.png;*.pcd;*.wpg\0" BMP_TIF_PCX
    "JPEG Files (*.JPG)\0*.jpg\0Metafiles (*.WMF)\0*.wmf\0Truevision Targa (*.TGA)\0*.tga\0"
    "Portable Network Graphics (*.PNG)\0*.png\0Kodak Photo CD (*.PCD)\0*.pcd\0"
    "WordPerfect Graphics (*.WPG)\0*.wpg\0" ALL_FILES "\0";
const char kPlainPictureFilters[] = BMP_TIF_PCX "PT5 Files (*.PT5)\0*.pt5\0" ALL_FILES "\0";
const char kChartListFilters[] = "Colour Chart Files (*.LST)\0*.lst\0" ALL_FILES "\0";
const char kImagingMotifSourceFilters[] = TAVEL_FILES
    "Common Graphic Files\0*.bmp;*.tif;*.pcx;*.jpg;*.wmf;*.tga;*.png;*.pcd;*.wpg\0" BMP_TIF_PCX
    "JPEG Files (*.JPG)\0*.jpg\0Metafiles (*.WMF)\0*.wmf\0Truevision Targa (*.TGA)\0*.tga\0"
    "Portable Network Graphics (*.PNG)\0*.png\0Kodak Photo CD (*.PCD)\0*.pcd\0" ALL_FILES "\0";
const char kPlainMotifSourceFilters[] = TAVEL_FILES BMP_TIF_PCX ALL_FILES "\0";
const char kPrintSettingsFilters[] = "Print Settings Files (*.PST)\0*.pst\0" ALL_FILES "\0";
const char kRepeatFilters[] = "Repeat Files (*.RPT)\0*.rpt\0" ALL_FILES "\0";
const char kConvertSettingsFilters[] = "Convert Settings Files (*.CST)\0*.cst\0" ALL_FILES "\0";
const char kOrganiserFilters[] = "Thread Organiser Settings Files (*.TST)\0*.tst\0" ALL_FILES "\0";
const char kBorderFilters[] = "Border Files (*.BDR)\0*.bdr\0" ALL_FILES "\0";
const char kMachineFilters[] =
    "Pfaff PCS (*.PCS)\0*.PCS\0Melco Expanded (*.EXP)\0*.EXP\0Tajima (*.DST)\0*.DST\0Brother (*.PES)\0*.PES\0\0";
const char kPrintLayoutFilters[] = "Tavelle Print Layout Files (*.WXT)\0*.wxt\0\0";
const char kLaceSaveFilters[] = "Lace Files (*.WLC)\0*.wlc\0" TAVEL_FILES "\0";
const char kPageLayoutSaveFilters[] = TAVEL_FILES "Tavelle Template Files (*.WXT)\0*.wxt\0\0";
const char kDesignSaveFilters[] = TAVEL_FILES "\0";
const char kExportFilters[] = BMP_TIF_PCX "JPEG Files (*.JPG)\0*.jpg\0Truevision Targa (*.TGA)\0*.tga\0"
    "Portable Network Graphics (*.PNG)\0*.png\0WordPerfect Graphics (*.WPG)\0*.wpg\0" ALL_FILES "\0";
const char kEpsFilters[] = "Postscript Files (*.EPS)\0*.eps\0" ALL_FILES "\0";
const char kPdfFilters[] = "PDF Files (*.PDF)\0*.pdf\0" ALL_FILES "\0";
// A list that ends at once, for a save with no design open.
const char kEmptyFilters[] = "\0";

#undef ALL_FILES
#undef TAVEL_FILES
#undef BMP_TIF_PCX

// Compared without regard to case, and only as the beginning of a file's extension.
const char* const kSavableExtensions[] = {"WXS", "GKN", "PKN", "WXT", "BSQ", "WLC", "BMP", "PCX", "TIF", "PT5", "WBD"};

// Types not named here share the designs record and so its folder. Type 11 is one of them: it uses
// the picture filters but starts where the designs do.
Record RecordOf(int fileType)
{
    switch (fileType) {
    case 1: case 3: case 12: case 15: return kLibrariesRecord;
    case 2: return kFontsRecord;
    case 5: case 9: case 10: case 17: case 20: return kPicturesRecord;
    case 16: return kMachineRecord;
    case 18: return kLayoutsRecord;
    default: return kDesignsRecord;
    }
}

// Gives 0 when no document is active, so callers need no null check of their own.
int ActiveType()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetDesignType() : 0;
}

bool ActiveIsLace()
{
    const int type = ActiveType();
    return type == 2048 || type == 8192;
}

// A double-terminated list's length, both terminators included.
size_t ListLength(const char* list)
{
    // Steps from string to string until an empty one: for "A\0*\0\0" length goes 0, 2, 4, and 5 is
    // returned.
    size_t length = 0;
    while (list[length] != '\0')
        length += std::strlen(list + length) + 1;
    return length + 1;
}

// Stores only the pointers, so the list and the extension must outlive the record's use. The
// constants above and g_designFilters do.
void SetFilters(OPENFILENAME* record, const char* list, const char* defaultExtension)
{
    record->lpstrFilter = list;
    record->lpstrDefExt = defaultExtension;
}

// Keeps the closing backslash: "C:\work\rose.wxs" gives "C:\work\". A path without a backslash
// gives an empty string.
std::string FolderOf(const char* path)
{
    const char* slash = std::strrchr(path, '\\');
    return slash ? std::string(path, (size_t)(slash - path + 1)) : std::string();
}

void RememberFolder(Record record, const std::string& folder)
{
    // strncpy writes no terminator when the folder fills the buffer, so the last character is set
    // by hand.
    std::strncpy(g_startFolders[record], folder.c_str(), MAX_PATH - 1);
    g_startFolders[record][MAX_PATH - 1] = '\0';
    // Browse points the record at a folder buffer of its own; the folder
    // remembered here is the one every dialog of the record starts in.
    g_records[record].lpstrInitialDir = g_startFolders[record];
}

HWND ActiveOwner()
{
    return GetActiveWindow();
}

} // namespace

void InitFileDialogs()
{
    // The trailing backslash is added only when absent; the empty test comes first so that the
    // last character is not read from an empty string.
    CString folder = GetProgramFolderPath();
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '\\')
        folder += "\\";
    // Designs and pictures are the user's: their dialogs start in the
    // working folder of the options, else in the user's documents, never
    // among the program's own files.
    const char* workDir = GetWorkDir();
    std::string documents = WindowsPathFromNative(GetDocumentsFolder());
    if (documents.empty() || documents.back() != '\\')
        documents += "\\";
    // A null or empty working folder falls back to the documents folder.
    const std::string working = workDir && *workDir ? workDir : documents;
    for (int i = 0; i < kRecords; ++i) {
        OPENFILENAME& record = g_records[i];
        record = OPENFILENAME{};
        record.lStructSize = 76;
        record.nMaxFile = MAX_PATH;
        record.nMaxFileTitle = 512;
        record.lpstrDefExt = "";
        // Libraries, fonts and layouts start in the program's folder; designs, pictures and
        // machine files start in the working one.
        const bool programFolder = i == kLibrariesRecord || i == kFontsRecord || i == kLayoutsRecord;
        RememberFolder((Record)i, programFolder ? folder.GetString() : working);
        record.lpstrInitialDir = g_startFolders[i];
    }
}

// The record is shared and not a copy: what a caller sets in it stays until the next run for a
// type of the same record.
OPENFILENAME* GetFileDialogRecord(int fileType)
{
    return &g_records[RecordOf(fileType)];
}

// Must run before each opening, because another type may have left its own list in the shared
// record. The motif list depends on the active design, and the picture lists on whether the
// imaging control can be used.
void SetFileDialogFilter(OPENFILENAME* record, int fileType)
{
    const bool imaging = CanUseImagingControl();
    record->nFilterIndex = 0;
    switch (fileType) {
    case 0:
        // The length is passed because the list has zeros inside it, and a plain assignment would
        // stop at the first.
        g_designFilters.assign(kDesignOpenFilters, ListLength(kDesignOpenFilters));
        SetFilters(record, g_designFilters.c_str(), "wxs");
        break;
    case 1:
        if (ActiveIsLace())
            SetFilters(record, kLaceMotifFilters, "lsy");
        else
            SetFilters(record, kMotifFilters, "wsy");
        break;
    case 2: SetFilters(record, kFontFilters, "wfn"); break;
    case 3: SetFilters(record, kPaletteFilters, "tvp"); break;
    case 5:
    case 11:
    case 17: SetFilters(record, imaging ? kImagingPictureFilters : kPlainPictureFilters, "bmp"); break;
    case 6: SetFilters(record, kChartListFilters, "lst"); break;
    case 7: SetFilters(record, imaging ? kImagingMotifSourceFilters : kPlainMotifSourceFilters, "wxs"); break;
    case 8: SetFilters(record, kPrintSettingsFilters, "pst"); break;
    case 12: SetFilters(record, kRepeatFilters, "rpt"); break;
    case 13: SetFilters(record, kConvertSettingsFilters, "cst"); break;
    case 14: SetFilters(record, kOrganiserFilters, "tst"); break;
    case 15: SetFilters(record, kBorderFilters, "bdr"); break;
    case 16:
        SetFilters(record, kMachineFilters, "pcs");
        // The filter index counts from 1, so 3 preselects the Tajima entry.
        record->nFilterIndex = 3;
        break;
    case 18: SetFilters(record, kPrintLayoutFilters, "wxt"); break;
    default:
        // Types 4 and 19 keep the list the record last had.
        break;
    }
}

// Returns a pointer into the caller's path. For "C:\my.files\rose" the last dot is followed by a
// backslash, so the result is null; a null path gives null too.
const char* FileNameExtensionDot(const char* path)
{
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    // A dot in a folder's name starts no extension: taking it for one
    // would cut or replace the folder and drop the file's own name.
    if (dot && (std::strchr(dot, '\\') || std::strchr(dot, '/')))
        return nullptr;
    return dot;
}

// Only as many characters as the listed extension has are compared, so "rose.wxsold" passes as WXS
// while "rose.jpg" fails.
BOOL IsSavableExtension(const char* path)
{
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    if (!dot)
        return FALSE;
    for (const char* extension : kSavableExtensions) {
        if (strncasecmp(dot + 1, extension, std::strlen(extension)) == 0)
            return TRUE;
    }
    return FALSE;
}

// Prepares the record, shows one of the two dialogs and, only when something was chosen, remembers
// the folder. On FALSE the path buffer may already have been changed, so callers must not go on
// using the old name from it.
BOOL RunOpenFileDialog(BOOL ownDialog, char* path, const char* title, int fileType, BOOL addToRecent, BOOL multiSelect)
{
    OPENFILENAME* record = GetFileDialogRecord(fileType);
    SetFileDialogFilter(record, fileType);
    // This bounds every write to path, so the caller's buffer must really have this size.
    const DWORD size = multiSelect ? kMultiSelectBufferChars : MAX_PATH;
    // Windows allows no '<' in a file name, so such a text is no earlier file and the dialog opens
    // without a name.
    if (path[0] == '<')
        path[0] = '\0';
    // A previous file opens the dialog in its folder, showing the files of
    // the default extension.
    const char* slash = std::strrchr(path, '\\');
    // For designs "C:\work\rose.wxs" becomes "C:\work\*.wxs". The extension comes from the record,
    // so the filter has to be set before this.
    if (std::strchr(path, '.') && slash) {
        std::string pattern = std::string(path, (size_t)(slash - path + 1)) + "*." + record->lpstrDefExt;
        std::strncpy(path, pattern.c_str(), size - 1);
        path[size - 1] = '\0';
    }
    record->hwndOwner = ActiveOwner();
    record->lpstrFile = path;
    record->nMaxFile = size;
    record->lpstrTitle = title;
    record->Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // With OFN_EXPLORER the names come back separated by zeros, which the test for several files
    // below relies on; the old style separates them by spaces.
    if (multiSelect)
        record->Flags |= OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_LONGNAMES;
    if (ownDialog) {
        // The program's own browser opens on the record's start folder and
        // gives nothing back when it closes with nothing chosen.
        path[0] = '\0';
        CBrowseDlg browser(record, AfxGetMainWnd(), multiSelect, fileType);
        // An OK with an empty path counts as nothing chosen.
        if (browser.DoModal() != IDOK || path[0] == '\0')
            return FALSE;
    } else if (!GetOpenFileName(record)) {
        return FALSE;
    }
    // Several files: the dialog gives the folder first.
    const bool several = multiSelect && path[std::strlen(path) + 1] != '\0';
    // Several files read "folder\0name\0name\0\0", so a character right after the first zero tells
    // them from a single full path, where the folder must be cut out.
    const std::string folder = several ? std::string(path) : FolderOf(path);
    RememberFolder(RecordOf(fileType), folder);
    SetCurrentDirectory(folder.c_str());
    // With several files path reads as the folder alone. A caller that allows them passes FALSE
    // and adds each file itself, as OpenFiles does.
    if (addToRecent)
        AddToRecentList(fileType, path);
    return TRUE;
}

// Chooses the filters, tidies the offered name, shows the dialog and completes the chosen name.
// For designs the list follows the active document's type; the types without a case here save with
// their opening list.
BOOL RunSaveFileDialog(char* path, const char* title, int fileType, HWND owner)
{
    OPENFILENAME* record = GetFileDialogRecord(fileType);
    record->nFilterIndex = 0;
    const int type = ActiveType();
    switch (fileType) {
    case 0:
        if (!GetActiveDocument())
            SetFilters(record, kEmptyFilters, "");
        else if (type == 8192)
            SetFilters(record, kLaceSaveFilters, "wlc");
        else if (type == 0x4000)
            SetFilters(record, kPageLayoutSaveFilters, "wxs");
        else
            SetFilters(record, kDesignSaveFilters, "wxs");
        break;
    case 5:
    case 11:
    case 17: SetFilters(record, kPlainPictureFilters, "bmp"); break;
    case 9: SetFilters(record, kExportFilters, "bmp"); break;
    case 10: SetFilters(record, kEpsFilters, "eps"); break;
    case 16:
        // With no default extension, no extension is added to the chosen name below. The format
        // preselected comes from GetDefaultMachineFormat.
        SetFilters(record, kMachineFilters, "");
        record->nFilterIndex = (DWORD)GetDefaultMachineFormat();
        break;
    case 20: SetFilters(record, kPdfFilters, "pdf"); break;
    default:
        SetFileDialogFilter(record, fileType);
        record->nFilterIndex = 0;
        break;
    }
    // At most three characters; when empty, both steps below that put in an extension are skipped.
    const std::string defaultExtension = std::string(record->lpstrDefExt ? record->lpstrDefExt : "").substr(0, 3);
    if (fileType == 0) {
        // A name whose extension a design cannot be saved as is offered
        // with the default extension.
        char* dot = const_cast<char*>(FileNameExtensionDot(path));
        // A name without an extension is left alone here and completed after the dialog.
        if (dot && !IsSavableExtension(path) && !defaultExtension.empty()) {
            // The characters left after the dot, less the terminator: with the dot at index 4 it
            // is 259 - 5 = 254. strncpy fills the rest with zeros, so "rose.jpeg" becomes
            // "rose.wxs" with no old tail.
            const size_t room = MAX_PATH - 1 - (size_t)(dot + 1 - path);
            std::strncpy(dot + 1, defaultExtension.c_str(), room);
            path[MAX_PATH - 1] = '\0';
        }
    }
    if (path[0] == '<')
        path[0] = '\0';
    record->hwndOwner = owner ? owner : ActiveOwner();
    record->lpstrFile = path;
    record->nMaxFile = MAX_PATH;
    record->lpstrTitle = title;
    // Assigned whole, not added to: the record may still hold the hook and template of an earlier
    // design save, and they are ignored only while their flags are clear.
    record->Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
    if (fileType == 0) {
        // Designs: the button that opens the design information.
        record->Flags |= OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
        record->lpfnHook = SaveDialogHookProc;
        record->lpTemplateName = MAKEINTRESOURCE(340);
    }
    // The dialog runs a message loop of its own, during which the active document could change. It
    // is set back before the result is looked at, so a cancelled dialog restores it too.
    CTavelDoc* document = GetActiveDocument();
    const BOOL chosen = GetSaveFileName(record);
    SetActiveDocument(document, TRUE);
    if (!chosen)
        return FALSE;
    RememberFolder(RecordOf(fileType), FolderOf(path));
    // "C:\work\rose" becomes "C:\work\rose.wxs" for a design. This comes before the recent list,
    // so that the list holds the completed name.
    if (!std::strchr(path, '.') && !defaultExtension.empty()) {
        std::string named = std::string(path) + "." + defaultExtension;
        std::strncpy(path, named.c_str(), MAX_PATH - 1);
        path[MAX_PATH - 1] = '\0';
    }
    // Types that have no recent list are turned away there, so no test is needed here.
    AddToRecentList(fileType, path);
    return TRUE;
}
