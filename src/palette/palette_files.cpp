#include "palette/palette_files.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "palette/palette_access.h"
#include "palette/palette_bar.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_bar_requests.h"
#include "palette/palette_colour.h"
#include "palette/palette_operations.h"
#include "palette/symbol_assignment.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/framework/colour_dialog.h"
#include "shell/file_dialogs.h"
#include "shell/main_frame.h"
#include "shell/program_files.h"
#include "stitches/stitch_bar_requests.h"
#include "threads/colour_names.h"
#include "view/screen_palette.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kFileType = 3;
// Texts of the older forms are read only below this length; a longer one
// is skipped whole so that the fields after it stay in step.
constexpr int kOldTextLimit = 119;

struct StreamCloser {
    void operator()(CStream* stream) const { CloseStream(stream); }
};
using StreamPtr = std::unique_ptr<CStream, StreamCloser>;

// One text of an older palette file; FALSE when its bytes were not stored
// (length 0 or beyond the limit), with the stream past them either way.
BOOL ReadOldText(CStream* stream, CString* out)
{
    short length = 0;
    if (!ReadShort(stream, &length) || length <= 0)
        return FALSE;
    std::string text((size_t)length, '\0');
    const int read = ReadBytes(stream, text.data(), length);
    if (length >= kOldTextLimit || read != length)
        return FALSE;
    *out = text.c_str();
    return TRUE;
}

BOOL LoadCurrentForm(CStream* stream, BOOL apply)
{
    CDesign* design = GetActiveDesign();
    // The file's colours go into a scratch design first: a file whose
    // colour chunks hold no scheme is refused before the design loses its
    // own.
    CDesign scratch;
    scratch.LoadColours(stream, FALSE);
    if (scratch.GetPaletteCount() < 1) {
        ShowError("Incorrect palette file format");
        return FALSE;
    }
    const int fileLast = scratch.GetLastColourIndex();
    if (!SetPaletteColourCount(fileLast, FALSE)) {
        CString text;
        text.Format("Failed to set the palette to %d colours.\nTry removing some colours first", fileLast);
        ShowError(text);
        return FALSE;
    }
    SeekStream(stream, 2);
    // The schemes, the bulk of the file, are those the scratch design read.
    design->LoadColours(stream, apply, &scratch);
    if (apply && !IsRedrawSuspended()) {
        if (CMainFrame* frame = GetMainFrame(); frame && frame->m_hWnd)
            frame->InvalidateRect(nullptr, TRUE);
        RebuildPaletteBar();
        RefreshStitchBar();
        RedrawPaletteBar();
    }
    return TRUE;
}

BOOL LoadOlderForm(CStream* stream, int format, BOOL apply)
{
    short countWord = 0, unused = 0;
    ReadShort(stream, &countWord);
    ReadShort(stream, &unused);
    const int count = format == 5234 ? 65 : std::clamp<int>(countWord, 0, 256);
    if (!SetPaletteColourCount(count - 1, FALSE)) {
        CString text;
        text.Format("Failed to set the palette to %d colours.\nTry removing some colours first", (int)countWord);
        ShowError(text);
        return FALSE;
    }
    AssignDefaultColourNames();
    if (format == 5234) {
        BYTE block[128];
        ReadBytes(stream, block, sizeof block);
    }
    CDesign* design = GetActiveDesign();
    HoldScreenPaletteUpdates(TRUE);
    for (int i = 0; i < count; ++i) {
        const int index = format == 5234 ? i + 1 : i;
        if (index > 255)
            break;
        short r = 0, g = 0, b = 0, symbol = 0;
        if (!ReadShort(stream, &r) || !ReadShort(stream, &g) || !ReadShort(stream, &b))
            break;
        SetPaletteColourRgb(index, r, g, b);
        design->GetColourRef(design->GetChartName(), index).SetIsBead(FALSE);
        ReadShort(stream, &symbol);
        SetColourCrossStitchSymbolId(index, symbol);
        ClearPaletteColour(index);
        CString text;
        if (ReadOldText(stream, &text))
            SetPaletteColourThreadNumber(index, "Anchor", text);
        if (ReadOldText(stream, &text))
            SetPaletteColourThreadNumber(index, "DMC", text);
        if (ReadOldText(stream, &text))
            SetPaletteColourName(index, text);
        if (format == 5236 && ReadOldText(stream, &text))
            SetPaletteColourThreadNumber(index, "Madeira", text);
    }
    if (format != 5234) {
        for (int code = -6; code <= -3; ++code) {
            short r = 0, g = 0, b = 0;
            if (!ReadShort(stream, &r) || !ReadShort(stream, &g) || !ReadShort(stream, &b))
                break;
            SetPaletteColourRgb(code, r, g, b);
        }
    }
    HoldScreenPaletteUpdates(FALSE);
    if (apply) {
        RedrawAll();
        RebuildPaletteBar();
        RedrawPaletteBar();
    }
    return TRUE;
}

// Every design made or opened loads its type's default palette. The
// content of each default palette file read is kept, as read (expanded),
// until that file's size or write time changes, so that opening a design
// neither reads nor expands the same file again. Larger files than a
// palette holds are read each time and not kept.
constexpr int kMostKeptPalettes = 8;
constexpr size_t kMostKeptPaletteBytes = 1 << 20;

struct KeptPalette {
    CString path;
    DWORD sizeHigh = 0;
    DWORD sizeLow = 0;
    FILETIME written{};
    std::vector<BYTE> content;
};

// Made on first use and never destroyed, so that no exit handler meets it
// half gone.
std::vector<KeptPalette>& KeptPalettes()
{
    static auto* kept = new std::vector<KeptPalette>;
    return *kept;
}

bool SameFile(const KeptPalette& kept, const WIN32_FILE_ATTRIBUTE_DATA& now)
{
    return kept.sizeHigh == now.nFileSizeHigh && kept.sizeLow == now.nFileSizeLow &&
           kept.written.dwHighDateTime == now.ftLastWriteTime.dwHighDateTime &&
           kept.written.dwLowDateTime == now.ftLastWriteTime.dwLowDateTime;
}

// A file written in the last seconds is not kept: the file system's clock
// moves in steps, and a second write within the same step would leave the
// size and write time as they were. Beyond them the write time tells.
bool SettledSince(const FILETIME& written)
{
    constexpr std::uint64_t kSettleTime = 2 * 10000000ULL; // 100 ns units
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const std::uint64_t nowTime = (std::uint64_t)now.dwHighDateTime << 32 | now.dwLowDateTime;
    const std::uint64_t writeTime = (std::uint64_t)written.dwHighDateTime << 32 | written.dwLowDateTime;
    return writeTime <= nowTime && nowTime - writeTime >= kSettleTime;
}

CStream* MemoryStreamOf(const std::vector<BYTE>& content)
{
    CStream* stream = OpenStream(nullptr, 0x41, FALSE);
    if (!stream)
        return nullptr;
    if (!content.empty() && WriteBytes(stream, content.data(), (int)content.size()) != (int)content.size()) {
        CloseStream(stream);
        return nullptr;
    }
    RewindStream(stream);
    return stream;
}

// The default palette file's content as a memory stream, as mode 35 opens
// it: a copy of the kept content while the file is unchanged, else the
// file read afresh (and kept). Null when the file does not open.
CStream* OpenDefaultPaletteStream(const char* path)
{
    auto& kept = KeptPalettes();
    auto entry = std::find_if(kept.begin(), kept.end(), [&](const KeptPalette& k) { return k.path == path; });
    WIN32_FILE_ATTRIBUTE_DATA now{};
    if (entry != kept.end()) {
        if (GetFileAttributesEx(path, GetFileExInfoStandard, &now) && SameFile(*entry, now))
            return MemoryStreamOf(entry->content);
        kept.erase(entry);
    }
    // The times are taken before the read: a file changed in between
    // then differs from what is kept, and is read again next time.
    WIN32_FILE_ATTRIBUTE_DATA before{};
    const bool stamped = GetFileAttributesEx(path, GetFileExInfoStandard, &before);
    CStream* stream = OpenStream(path, 0x23, FALSE);
    if (!stream)
        return nullptr;
    int length = 0;
    const BYTE* bytes = GetStreamBytes(stream, &length);
    if (stamped && (size_t)length <= kMostKeptPaletteBytes && SettledSince(before.ftLastWriteTime)) {
        KeptPalette fresh;
        fresh.path = path;
        fresh.sizeHigh = before.nFileSizeHigh;
        fresh.sizeLow = before.nFileSizeLow;
        fresh.written = before.ftLastWriteTime;
        if (bytes && length > 0)
            fresh.content.assign(bytes, bytes + length);
        if ((int)kept.size() >= kMostKeptPalettes)
            kept.erase(kept.begin());
        kept.push_back(std::move(fresh));
    }
    return stream;
}

BOOL LoadPaletteStream(CStream* stream, BOOL apply);

CString DefaultPalettePath()
{
    CString path;
    if (CTavelDoc* document = GetActiveDocument())
        document->GetDefaultPaletteFile(&path);
    return path;
}

} // namespace

BOOL LoadPaletteFile(const char* path, BOOL apply)
{
    char chosen[MAX_PATH] = {};
    const bool fromDialog = path == nullptr;
    if (fromDialog) {
        if (!RunOpenFileDialog(FALSE, chosen, "Open Palette", kFileType, TRUE, FALSE))
            return FALSE;
        path = chosen;
    }
    if (!GetActiveDesign())
        return FALSE;
    CNestedWaitCursor wait;
    StreamPtr stream(OpenStream(path, 0x23, FALSE));
    if (!stream) {
        if (fromDialog)
            ShowError("Failed to open the palette file");
        return FALSE;
    }
    return LoadPaletteStream(stream.get(), apply);
}

namespace {

BOOL LoadPaletteStream(CStream* stream, BOOL apply)
{
    short format = 0;
    ReadShort(stream, &format);
    if (format == PALETTE_FILE_FORMAT)
        return LoadCurrentForm(stream, apply);
    if (format == 5234 || format == 5235 || format == 5236)
        return LoadOlderForm(stream, format, apply);
    ShowError("Incorrect palette file format");
    return FALSE;
}

// A default palette file, read through the kept copies.
BOOL LoadDefaultPaletteFile(const char* path)
{
    if (!GetActiveDesign())
        return FALSE;
    CNestedWaitCursor wait;
    StreamPtr stream(OpenDefaultPaletteStream(path));
    return stream && LoadPaletteStream(stream.get(), TRUE);
}

} // namespace

void SavePaletteFile(const char* path)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return;
    CStream* stream = OpenStream(path, 0x11, TRUE);
    if (!stream)
        return;
    WriteShort(stream, (short)PALETTE_FILE_FORMAT);
    design->SaveColours(stream);
    CloseStream(stream);
}

void SavePaletteAs()
{
    char path[MAX_PATH] = {};
    if (RunSaveFileDialog(path, "Save Palette", kFileType))
        SavePaletteFile(path);
}

void SaveDefaultPalette()
{
    if (GetActiveDocument())
        SavePaletteFile(DefaultPalettePath());
}

void CopyToDefaultPalette(const CString& path)
{
    if (GetActiveDocument())
        CopyPaletteFile(DefaultPalettePath(), path);
}

namespace {

// TRUE when the destination was written.
bool CopyPalette(const char* destination, const char* source)
{
    StreamPtr from(OpenStream(source, 0x23, FALSE));
    if (!from)
        return false;
    CStream* to = OpenStream(destination, 0x11, TRUE);
    if (!to)
        return false;
    BYTE buffer[4096];
    for (int read; (read = ReadBytes(from.get(), buffer, sizeof buffer)) > 0;)
        WriteBytes(to, buffer, read);
    return CloseStream(to) == 0;
}

} // namespace

void CopyPaletteFile(const char* destination, const char* source)
{
    CopyPalette(destination, source);
}

BOOL LoadDefaultPalette()
{
    for (int i = 0; i <= 255; ++i) {
        SetColourCrossStitchSymbolId(i, -1);
        SetColourBackstitchSymbolId(i, -1);
        SetColourFrenchKnotSymbolId(i, -1);
    }
    if (GetActiveDocument()) {
        const CString path = DefaultPalettePath();
        const CString handed = GetPaletteFile();
        if (!handed.IsEmpty()) {
            // The setting hands its palette over once, as the new default
            // of this design type, whether or not the copy succeeds.
            CopyPaletteFile(path, handed);
            SetPaletteFile("");
        }
        if (!path.IsEmpty() && LoadDefaultPaletteFile(path))
            return TRUE;
    }
    if (const char* configured = GetDefaultPaletteFileName(); configured && *configured) {
        CString path;
        GetProgramFilePath(&path, configured);
        if (LoadDefaultPaletteFile(path))
            return TRUE;
    }
    for (const char* name : {"dmc60.tvp", "anc60.tvp", "mad60.tvp"}) {
        CString path;
        GetProgramFilePath(&path, name);
        if (LoadDefaultPaletteFile(path))
            return TRUE;
    }
    SetActiveLastColourIndex(64);
    SetEgaPalette(1);
    SetPaletteColourRgb(-6, 255, 255, 255);
    SetPaletteColourRgb(-5, 192, 192, 192);
    SetPaletteColourRgb(-4, 128, 128, 128);
    SetPaletteColourRgb(-3, 0, 0, 0);
    return FALSE;
}

BOOL DefinePaletteColourRgb(int index, HWND owner)
{
    COLORREF custom[16];
    std::fill(std::begin(custom), std::end(custom), RGB(255, 255, 255));
    int r = 0, g = 0, b = 0;
    GetPaletteColourRgb(index, &r, &g, &b);
    CHOOSECOLOR record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = owner;
    record.lpCustColors = custom;
    record.rgbResult = RGB(r, g, b);
    record.Flags = CC_RGBINIT | CC_FULLOPEN;
    const COLORREF initial = record.rgbResult;
    if (!ChooseColor(&record) || record.rgbResult == initial)
        return FALSE;
    const COLORREF chosen = record.rgbResult;
    SetPaletteColourRgb(index, GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
    if (index >= 0 && index <= GetActiveLastColourIndex()) {
        ClearPaletteColour(index);
        SetActiveDocumentChanged(TRUE);
        RedrawPaletteBar();
        RequestViewRedraw();
    }
    return TRUE;
}

BOOL DefineCurrentColourRgb()
{
    CMainFrame* frame = GetMainFrame();
    return DefinePaletteColourRgb(GetCurrentThreadColour(), frame ? frame->m_hWnd : nullptr);
}
