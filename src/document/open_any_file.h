// Opening any file as a design: the one road by which a file becomes a
// design. The kind comes from the last three letters of the name; design
// files go to the design reader (version 10) or the older-file reader
// (versions 1 to 9), other programs' charts to their importers, BMP, PCX
// and TIFF pictures through the converter, files of any other name
// through the imaging control, motif files into a new design.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

struct CStream;
class CTavelDoc;

// Bits of OpenDesignFile's flags.
constexpr int OPEN_WORKING_DOCUMENT = 1;
constexpr int OPEN_FROM_FILE = 2;
constexpr int OPEN_HIDDEN = 4;
// A picture opened as the active design's backdrop, through the Import
// Image as Backdrop dialog; the design keeps no converter.
constexpr int OPEN_BACKDROP = 8;

// Import kinds of GetImportType.
constexpr int IMPORT_DESIGN = 0;
constexpr int IMPORT_XST = 1;
constexpr int IMPORT_OTHER = 11;
constexpr int IMPORT_MOTIF = 16;

int GetImportType(const char* path);
BOOL IsPictureFileName(const char* path);
// Whether an import kind is another program's chart, read by an importer.
BOOL IsChartImportKind(int kind);

// Opens the file into a new design (flags 0), a new hidden document that
// stays active for the caller (4), or a working document (1, handed out
// through the working-document slot or deleted). FALSE when the user
// declines a second copy, when the file cannot be opened, when its kind has
// no reader here or when the design or motif reader fails (the window made
// for it stays, untitled). A picture or another program's chart answers
// TRUE even when nothing could be read from it (DidOpenYieldNothing says
// so). On success a design file's design takes the path and loses its
// change mark.
BOOL OpenDesignFile(const char* path, int flags);
// Whether the last OpenDesignFile, though it answered TRUE, read nothing: a
// picture whose reader failed or whose import was cancelled (said by the
// reader, see WasOpenFailureAnswered), or a chart file its importer found
// nothing in (the new empty design stays).
BOOL DidOpenYieldNothing();
// Whether the last OpenDesignFile failed because the user declined a
// second copy of an open file, which is no failure to report.
BOOL WasSecondCopyDeclined();
// Whether the last OpenDesignFile's failure needs no further message: a
// second copy declined, a picture whose reader reported its fault, a
// picture import the user cancelled, or a file refused as too large to be
// a design (the opener said so).
BOOL WasOpenFailureAnswered();
// Reads a design file of any version at the stream's position into the
// active document; FALSE for a damaged file or an unknown version.
BOOL LoadDesignStream(CStream* stream, int flags);

// The opening-hidden flag while OpenDesignFile runs.
int GetOpeningHidden();
// The working-document slot; returns the previous one.
CTavelDoc** SetWorkingDocumentOut(CTavelDoc** slot);
