#include "document/open_any_file.h"

#include "printing/layout/page_layout_dialogs.h"

#include "database/file_database.h"
#include "document/active_document.h"
#include "document/chart_import_support.h"
#include "document/chart_importers.h"
#include "document/document_parts.h"
#include "document/older_design_files.h"
#include "document/open_designs.h"
#include "document/partly_read_design.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "foundation/referenced_files.h"
#include "foundation/streams.h"
#include "image/image_converter.h"
#include "image/imaging_loader.h"
#include "image/picture_readers.h"
#include "motifs/motif_files.h"
#include "palette/palette_bar.h"
#include "palette/palette_bar_requests.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/win_app.h"
#include "platform/base/files.h"
#include "shell/program_files.h"
#include "shell/tavel_app.h"
#include "stitches/stitch_bar_requests.h"

#include <cstring>
#include <memory>

namespace {

constexpr int kWholeFileLoad = 0x23;
constexpr short kImageVersion = 10;
constexpr short kVersionWithSkip = 9;

struct ImportKind {
    const char* extension;
    int kind;
};

// In the order the names are tested; the first match wins.
constexpr ImportKind kImportKinds[] = {
    {"WXS", 0},  {"GKN", 0},  {"PKN", 0},  {"WXT", 0},  {"BSQ", 0}, {"WLC", 0},  {"WBD", 0},  {"XST", 1},
    {"TIF", 2},  {"PCX", 6},  {"PT3", 7},  {"PT5", 9},  {"CHT", 18}, {"PT6", 14}, {"PT7", 17}, {"JGG", 17},
    {"PAT", 10}, {"BMP", 4},  {"SCC", 12}, {"XSP", 13}, {"PRJ", 5}, {"CLT", 15}, {"WSY", 16}, {"BQM", 16},
};

int g_openingHidden = 0;
CTavelDoc** g_workingSlot = nullptr;
// Set when the user declined a second copy in the last OpenDesignFile.
bool g_secondCopyDeclined = false;
// Set when the last OpenDesignFile's failure was already answered: a
// picture's reader reported what is wrong with it, the user cancelled its
// import, or the file was refused as too large to be a design.
bool g_failureAnswered = false;
// Set when the last OpenDesignFile answered TRUE for a picture or another
// program's chart from which nothing could be read.
bool g_yieldedNothing = false;

// Clears the opening-hidden flag on every way out.
struct OpeningHiddenScope {
    explicit OpeningHiddenScope(int flags) { g_openingHidden = flags & OPEN_HIDDEN; }
    ~OpeningHiddenScope() { g_openingHidden = 0; }
};

// Asks once for every open copy of the file; FALSE when the user declines.
BOOL AllowSecondCopies(const char* path)
{
    for (CTavelDoc* document : OpenDesigns()) {
        if (document->GetPathName().CompareNoCase(path) != 0)
            continue;
        CString text;
        text.Format("The file %s is already open, do you wish to load a second copy?", path);
        if (!AskYesNo("Multiple Design Copies", text)) {
            g_secondCopyDeclined = true;
            return FALSE;
        }
    }
    return TRUE;
}

CTavelDoc* NewHiddenDocument()
{
    auto* document = new CTavelDoc;
    document->SetDesignType(1);
    SetActiveDocument(document, TRUE);
    return document;
}

// The importer of another program's chart file by import kind; FALSE for
// a kind that is not such a chart.
BOOL RunChartImporter(int kind, const char* path, int flags)
{
    // The kinds read from the file's bytes alone, by the reader of each.
    static constexpr struct {
        int kind;
        BOOL (*read)(const BYTE* data, size_t size);
    } kReaders[] = {{5, ImportPrjData},  {7, ImportPt3Data},  {9, ImportPt5Data},  {12, ImportSccData},
                    {13, ImportSccData}, {14, ImportPt6Data}, {17, ImportPt7Data}, {18, ImportChtData}};
    for (const auto& reader : kReaders)
        if (reader.kind == kind)
            return ImportFileWith(path, reader.read);
    switch (kind) {
    case 10: return ImportPatFile(path, flags & OPEN_HIDDEN);
    case 15: return ImportCltFile(path);
    default: return FALSE;
    }
}

// Another program's chart read without a window (Insert Design takes its
// design as the current motif): the importer writes into a hidden
// document, which a working open hands out and then makes the user's
// document active again, as a design file's working open does.
BOOL ImportChartIntoHiddenDocument(int kind, const char* path, int flags)
{
    CTavelDoc* previous = GetActiveDocument();
    CTavelDoc* document = NewHiddenDocument();
    const BOOL imported = RunChartImporter(kind, path, flags | OPEN_HIDDEN);
    if (flags & OPEN_WORKING_DOCUMENT) {
        SetActiveDocument(previous, TRUE);
        if (g_workingSlot && imported)
            *g_workingSlot = document;
        else
            delete document;
    }
    return imported;
}

// A picture becomes a new design through the converter,
// matched as the last conversion's settings say. The design keeps the
// converter's settings and needs a name of its own: saving never writes
// over the picture.
BOOL OpenPictureFile(int kind, const char* path, int flags)
{
    // A file that cannot be opened at all is left to the caller's message;
    // once it opens, its reader says what is wrong with it, and a
    // cancelled import is no failure to report.
    const int handle = OpenFileHandle(path, TRUE);
    if (handle < 0)
        return FALSE;
    crt_close(handle);
    // A backdrop import shows its own dialog, and its settings are not the
    // design's conversion: the design does not keep the converter.
    const BOOL backdrop = (flags & OPEN_BACKDROP) ? TRUE : FALSE;
    CTavelDoc* before = GetActiveDocument();
    auto converter = std::make_unique<CImageConverter>(backdrop);
    // The design remembers the picture it came from, so that Reconvert can
    // read it again; a temporary picture (0x20) is not the user's to keep.
    converter->SetSourcePicture(path, (flags & 0x20) ? FALSE : TRUE);
    const BOOL direct = FALSE;
    const int modeFlags = flags & 0x50;
    // The imaging control reads every picture, BMP, TIFF and PCX too; the
    // program's own readers stand in for it when it cannot be used.
    int read = 0;
    if (CanUseImagingControl())
        read = LoadImageWithImagingControl(converter.get(), path, direct, TRUE, modeFlags, FALSE, flags & 0x20);
    else if (kind == 2)
        read = LoadTiffFile(converter.get(), path, direct, modeFlags, TRUE);
    else if (kind == 4)
        read = LoadBmpFile(converter.get(), path, direct, modeFlags, TRUE);
    else if (kind == 6)
        read = LoadPcxFile(converter.get(), path, direct, modeFlags, TRUE);
    // A picture that could not be read, or whose import the user
    // cancelled, has been answered by its reader; the open still succeeds,
    // and the caller learns that nothing came of it (the file is not a
    // recent one). The open design is left as it was: marking it as
    // needing a new name would make its next Save ask for one.
    if (!read) {
        g_failureAnswered = true;
        g_yieldedNothing = true;
        return TRUE;
    }
    converter->Convert(FALSE);
    CTavelDoc* document = GetActiveDocument();
    if (document) {
        document->SetNeedsSaveAs(TRUE);
        // A design converted into keeps the settings it was made with.
        if (!backdrop && !(document == before && document->GetConversionSettings()))
            document->SetConversionSettings(converter.release());
        if (!(flags & OPEN_HIDDEN)) {
            RebuildPaletteBar();
            RefreshStitchBar();
            document->Restart(TRUE);
        }
    }
    return TRUE;
}

} // namespace

int GetImportType(const char* path)
{
    size_t length = path ? std::strlen(path) : 0;
    // A two-letter extension is no match: the dot is part of the three.
    if (length < 3)
        return IMPORT_OTHER;
    const char* ending = path + length - 3;
    for (const ImportKind& entry : kImportKinds)
        if (strncasecmp(ending, entry.extension, 3) == 0)
            return entry.kind;
    return IMPORT_OTHER;
}

BOOL IsChartImportKind(int kind)
{
    switch (kind) {
    case 5: case 7: case 9: case 10: case 12: case 13: case 14: case 15: case 17: case 18:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL IsPictureFileName(const char* path)
{
    int kind = GetImportType(path);
    return kind == 2 || kind == 4 || kind == 6 || kind == 11;
}

BOOL WasOpenFailureAnswered()
{
    return g_secondCopyDeclined || g_failureAnswered ? TRUE : FALSE;
}

BOOL DidOpenYieldNothing()
{
    return g_yieldedNothing ? TRUE : FALSE;
}

int GetOpeningHidden()
{
    return g_openingHidden;
}

CTavelDoc** SetWorkingDocumentOut(CTavelDoc** slot)
{
    CTavelDoc** previous = g_workingSlot;
    g_workingSlot = slot;
    return previous;
}

BOOL LoadDesignStream(CStream* stream, int flags)
{
    CTavelDoc* document = GetActiveDocument();
    short version = 0;
    if (!document || !ReadShort(stream, &version))
        return FALSE;
    BOOL read = FALSE;
    if (version == kImageVersion) {
        SeekStream(stream, TellStream(stream) - 2);
        read = ReadDocumentImage(document, stream, flags & OPEN_FROM_FILE);
    } else {
        if (version == kVersionWithSkip)
            SeekStream(stream, TellStream(stream) + 4);
        read = ReadOlderDesign(stream, version, flags);
    }
    // The file keeps a bead design's lattice but not its reference bead: it
    // takes that, and its counts, from the palette it brought.
    if (document == GetActiveDocument() && document->GetDesignType() == 0x200000)
        document->CBeadSettings::SetFabricCountFromBeads();
    return read;
}

BOOL OpenDesignFile(const char* path, int flags)
{
    CNestedWaitCursor waitCursor;
    OpeningHiddenScope hidden(flags);
    g_secondCopyDeclined = false;
    g_failureAnswered = false;
    g_yieldedNothing = false;
    int kind = GetImportType(path);
    // Another program's chart goes into a new cross-stitch design, which
    // needs a name of its own on the next save. A file that yields no
    // design leaves the new empty design for the user to close; the open
    // succeeds, and the caller learns that nothing came of it.
    if (IsChartImportKind(kind)) {
        if (flags & (OPEN_WORKING_DOCUMENT | OPEN_HIDDEN))
            return ImportChartIntoHiddenDocument(kind, path, flags);
        if (!NewDesignDocument(1))
            return FALSE;
        g_yieldedNothing = !RunChartImporter(kind, path, flags);
        if (CTavelDoc* active = GetActiveDocument())
            active->SetNeedsSaveAs(TRUE);
        return TRUE;
    }
    // A picture becomes a design of its own, converted into a design
    // without a window when the file opens hidden (a batch run converts
    // it). Never into a working document: that open copies a design file
    // into the motif being made.
    if (kind == 2 || kind == 4 || kind == 6)
        return (flags & OPEN_WORKING_DOCUMENT) ? FALSE : OpenPictureFile(kind, path, flags);
    // A file of any other name (JPEG, PNG, GIF ...) goes to the imaging
    // control, which says so when it is no picture; without the control it
    // is tried as a design.
    if (kind == IMPORT_OTHER && !(flags & OPEN_WORKING_DOCUMENT) && CanUseImagingControl())
        return OpenPictureFile(kind, path, flags);
    // A motif file opens as a new design holding the motif. One that holds
    // no motif leaves the new design empty, as a design file the reader
    // refuses does, and is answered FALSE: taken for read, a file of any
    // bytes named .wsy opened as an empty design without a word. The
    // design is not named by the file, whose Save would write a design
    // file over the motif file.
    if (kind == IMPORT_MOTIF && !(flags & OPEN_WORKING_DOCUMENT)) {
        CStream* motif = OpenStream(path, kWholeFileLoad, FALSE);
        if (!motif)
            return FALSE;
        const bool hidden = (flags & OPEN_HIDDEN) != 0;
        CTavelDoc* made = hidden ? NewHiddenDocument() : NewDesignDocument(1);
        const BOOL read = made && IsReadableMotifFile(motif);
        if (read)
            LoadMotifFileAsDesign(motif, FALSE);
        CloseStream(motif);
        if (!hidden) {
            RebuildPaletteBar();
            RefreshStitchBar();
            RedrawPaletteBar();
            // The design database learns of it as of a design file, read
            // or not.
            if (made)
                RecordDesignFile(path, made->GetDesignInfo());
        }
        return read;
    }
    // A name of no known kind is tried as a design file.
    if (kind != IMPORT_DESIGN && kind != IMPORT_XST && kind != IMPORT_OTHER)
        return FALSE;
    if (!(flags & (OPEN_WORKING_DOCUMENT | OPEN_HIDDEN)) && !AllowSecondCopies(path))
        return FALSE;
    BOOL tooLarge = FALSE;
    CStream* stream = OpenDesignFileStream(path, &tooLarge);
    if (!stream) {
        g_failureAnswered = tooLarge ? true : false;
        return FALSE;
    }
    CTavelDoc* previous = GetActiveDocument();
    CTavelDoc* document = nullptr;
    if (flags & (OPEN_WORKING_DOCUMENT | OPEN_HIDDEN)) {
        document = NewHiddenDocument();
    } else {
        // The window shows the file's name while the file is read.
        CNameForNextDocument name(path);
        document = NewDesignDocument(1);
    }
    if (!document) {
        CloseStream(stream);
        return FALSE;
    }
    // Making a document without a window gave it an untitled number; read
    // from its file it is named by the file, and the number is the next
    // new design's, so that untitled designs are numbered without gaps.
    const CString madeTitle = document->GetTitleText();
    BOOL result = LoadDesignStream(stream, flags);
    // A file damaged after its header opens for the user with what was
    // read before the damage; a hidden or working open, whose caller may
    // write the design back or take it for whole, refuses it.
    const bool partlyRead =
        !result && !(flags & (OPEN_WORKING_DOCUMENT | OPEN_HIDDEN)) && IsPartlyReadDesign(document);
    if (partlyRead)
        result = TRUE;
    if (result && document->GetTitleText() != madeTitle)
        ReturnUntitledNumber(madeTitle);
    if (!(flags & (OPEN_WORKING_DOCUMENT | OPEN_HIDDEN)))
        AfterPageLayoutOpened(GetActiveDocument(), path);
    // The design database learns of every design file the user opens, read
    // or not, with the facts of the design just read (a working document's
    // own, not those of the design that is active again afterwards, which
    // would file the user's title and designer under another file).
    if (!(flags & OPEN_HIDDEN))
        RecordDesignFile(path, document->GetDesignInfo());
    if (flags & OPEN_WORKING_DOCUMENT) {
        SetActiveDocument(previous, TRUE);
        if (g_workingSlot)
            *g_workingSlot = document;
        else
            delete document;
    }
    if (!(flags & OPEN_HIDDEN)) {
        RebuildPaletteBar();
        RefreshStitchBar();
        RedrawPaletteBar();
        if (CTavelDoc* active = GetActiveDocument())
            active->Restart(TRUE);
    }
    CloseStream(stream);
    if (result && !(flags & OPEN_WORKING_DOCUMENT)) {
        SetActiveDocumentChanged(FALSE);
        SetDocumentPath(GetActiveDocument(), path);
    } else if (!result && !(flags & (OPEN_WORKING_DOCUMENT | OPEN_HIDDEN)) && document == GetActiveDocument()) {
        // The window made for a file the reader refused stays, empty or
        // with what was read, for the user to close. It was named by the
        // file while the file was read; it is not that file's design, and
        // is untitled like any new one.
        document->SetTitleText("");
    }
    if (partlyRead)
        ReportPartlyReadDesign(document, path);
    // A garment whose pieces could not be shaped opens empty: say why.
    if (result && !(flags & (OPEN_WORKING_DOCUMENT | OPEN_HIDDEN)) && document->GetDesignType() == 0x800000 &&
        document->IsShapingRefused())
        ShowError(document->GetShapingProblem());
    return result;
}
