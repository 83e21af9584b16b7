// The program's open and save dialogs: six remembered dialog records
// chosen by file type, each with its own start folder, the filter lists and
// default extensions of the file types, and the recent list a chosen file
// goes on.
#pragma once

#include "platform/base/windows_types.h"
#include "platform/framework/file_dialog.h"

// File types of the dialogs.
enum FileDialogType {
    kFileDesigns = 0,
    kFileMotifs = 1,
    kFileStitchFonts = 2,
    kFilePalettes = 3,
    kFilePicturesToConvert = 5,
    kFileChartLists = 6,
    kFileMotifSource = 7,
    kFilePrintSettings = 8,
    kFileExportedBitmaps = 9,
    kFileEps = 10,
    kFileBackgrounds = 11,
    kFileRepeats = 12,
    kFileConvertSettings = 13,
    kFileOrganiserSettings = 14,
    kFileBorders = 15,
    kFileMachine = 16,
    kFilePictures = 17,
    kFilePrintLayouts = 18,
    kFilePdf = 20,
};

constexpr int kMultiSelectBufferChars = 10000;

// Fills the six records and their start folders; the main frame calls it
// once after reading the configuration file.
void InitFileDialogs();
OPENFILENAME* GetFileDialogRecord(int fileType);
// Filter list, default extension and filter index for opening.
void SetFileDialogFilter(OPENFILENAME* record, int fileType);
// path: in, the file offered; out, the file chosen (with multiSelect the
// folder and the names, each terminated, ended by an empty string). The
// buffer holds kMultiSelectBufferChars with multiSelect, else MAX_PATH.
// ownDialog shows the program's own Browse dialog in place of the
// standard one.
BOOL RunOpenFileDialog(BOOL ownDialog, char* path, const char* title, int fileType, BOOL addToRecent,
                       BOOL multiSelect);
// path: MAX_PATH characters in and out. owner, when given, is the window
// the dialog belongs to (opens in front of); else the active window.
BOOL RunSaveFileDialog(char* path, const char* title, int fileType, HWND owner = nullptr);
// The last dot of the path's file name (not of a folder's name), or null
// when the file name has none.
const char* FileNameExtensionDot(const char* path);
// The path's extension (after its last dot) begins with one of the
// extensions a design can be saved as.
BOOL IsSavableExtension(const char* path);
