/*
 * Copies, stores and reloads a design's print settings as a list of tagged chunks, in a design's
 * stream or in a settings file of its own. Save writes one chunk per part, Load hands each chunk
 * to its part by tag, and PrintSettingsListSound walks the same layout without loading it. The
 * file commands run a dialog or pick the default path, go through ReadFile or WriteFile, and
 * report failures. The remembered path changes only after a chosen file was read or written.
 */
#include "printsettings/print_settings.h"

#include "foundation/chunk_layout.h"
#include "foundation/message_boxes.h"
#include "foundation/referenced_files.h"
#include "foundation/streams.h"
#include "foundation/replacing_stream.h"
#include "shell/file_dialogs.h"
#include "shell/program_files.h"

#include <cstring>

namespace {

// These numbers are the stored format, shared by Save, Load and PrintSettingsListSound. With a
// number changed, chunks written under the old one would fall into Load's default case and be
// ignored.
constexpr int kOptionsTag = 7235;
constexpr int kChartOrderTag = 7237;
constexpr int kHiddenChartsTag = 7238;
constexpr int kPrintFontTag = 7239;
constexpr int kTitleFontTag = 7240;
constexpr int kMachineTag = 7241;
constexpr int kSparePairTag = 7242;
// Used inside the chunk of kSparePairTag, whose body is a chunk list itself.
constexpr int kSparePairValuesTag = 827;
constexpr char kDefaultFileName[] = "default.pst";
constexpr int kPrintSettingsFileType = 8;

CString DefaultFilePath()
{
    CString path;
    GetProgramFilePath(&path, kDefaultFileName);
    return path;
}

} // namespace

void CPrintSettings::Copy(const CPrintSettings& other)
{
    if (&other == this)
        return;
    CopyFrom(other);
    m_machine.CopyFrom(other.m_machine);
    m_chartOrder.Assign(other.m_chartOrder);
    // The base must be named: a plain Copy(other) would call this function again without end.
    CNameList::Copy(other);
    m_printFont.Copy(other.m_printFont);
    m_titleFont.Copy(other.m_titleFont);
}

// Each block ends its chunk writer before the next one starts, which keeps the chunks side by side
// instead of nested. The answer is TRUE whatever the stream did; WriteFile learns of a failure
// when it closes the stream.
BOOL CPrintSettings::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, kOptionsTag);
        CPrintOptions::Save(stream);
    }
    {
        CChunkWriter chunk(stream, kChartOrderTag);
        m_chartOrder.Save(stream);
    }
    {
        CChunkWriter chunk(stream, kHiddenChartsTag);
        CNameList::Save(stream);
    }
    {
        CChunkWriter chunk(stream, kPrintFontTag);
        m_printFont.Save(stream);
    }
    {
        // Must follow the printout font's chunk, because Load copies the printout font over the
        // title font when it meets that one.
        CChunkWriter chunk(stream, kTitleFontTag);
        m_titleFont.Save(stream);
    }
    {
        CChunkWriter chunk(stream, kMachineTag);
        m_machine.Save(stream);
    }
    {
        CChunkWriter chunk(stream, kSparePairTag);
        {
            CChunkWriter values(stream, kSparePairValuesTag);
            WriteInt(stream, m_spare[0]);
            WriteInt(stream, m_spare[1]);
        }
        // Ends the inner list of the spare pair; the outer list gets its own end mark below.
        WriteEndOfChunks(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

bool PrintSettingsListSound(const BYTE* data, size_t size, size_t* at, bool* marked)
{
    return ChunkListSound(
        data, size, at,
        [](int tag, const BYTE* body, size_t length) {
            switch (tag) {
            // The options hold lists of their own and so have their own checker. A tag not named
            // here passes, just as Load ignores it; a tag added to Load needs a case here too.
            case kOptionsTag: return InnerChunkListSound(body, length, PrintOptionsListSound);
            // The chart order, the hidden charts, the two fonts' definitions,
            // the machine options and the spare pair: lists of fields.
            case kChartOrderTag:
            case kHiddenChartsTag:
            case kPrintFontTag:
            case kTitleFontTag:
            case kMachineTag:
            case kSparePairTag: return InnerChunkListSound(body, length, FlatChunkListSound);
            default: return true;
            }
        },
        marked);
}

BOOL CPrintSettings::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        switch (tag) {
        case kOptionsTag: CPrintOptions::Load(body); break;
        case kChartOrderTag: m_chartOrder.Load(body); break;
        case kHiddenChartsTag: CNameList::Load(body); break;
        case kPrintFontTag:
            m_printFont.Load(body);
            // Gives the title the printout font when the list has no title chunk; a later title
            // chunk replaces it.
            m_titleFont.Copy(m_printFont);
            break;
        case kTitleFontTag: m_titleFont.Load(body); break;
        case kMachineTag: m_machine.Load(body); break;
        case kSparePairTag: {
            ForEachChunk(body, [&](int inner, CStream* values) {
                // A value is replaced only when its read succeeds, so a chunk that is too short
                // leaves the remaining values as they were.
                if (inner == kSparePairValuesTag)
                    for (int& value : m_spare) {
                        int read = 0;
                        if (ReadInt(values, &read))
                            value = read;
                    }
            });
            break;
        }
        default: break;
        }
    });
    return TRUE;
}

BOOL CPrintSettings::ReadFile(const char* path)
{
    CStream* stream = OpenReferencedFile(path, ReferencedFileKind::SmallSettings);
    if (!stream)
        return FALSE;
    Load(stream);
    CloseStream(stream);
    return TRUE;
}

BOOL CPrintSettings::WriteFile(const char* path) const
{
    CStream* stream = OpenReplacingStream(path);
    if (!stream)
        return FALSE;
    Save(stream);
    // The closing result decides, since Save does not report write errors.
    return CloseStream(stream) == 0 ? TRUE : FALSE;
}

// The settings file commands report a file that cannot be read or written
// and answer FALSE for it and for Cancel. A save that failed in silence
// would lose the user's settings while seeming to keep them; and an open
// that answered TRUE on Cancel would have the design browser's Print
// Using... go on to print with settings the user never chose, after the
// user had cancelled.
BOOL CPrintSettings::OpenSettingsFile()
{
    char path[MAX_PATH] = "";
    if (!RunOpenFileDialog(FALSE, path, "Open", kPrintSettingsFileType, TRUE, FALSE))
        return FALSE;
    if (!ReadFile(path)) {
        ShowErrorForFile("Failed to open the print settings file %s", path);
        return FALSE;
    }
    // Remembered only after a successful read, so a failed open leaves Save pointing at the former
    // file.
    m_settingsFilePath = path;
    return TRUE;
}

BOOL CPrintSettings::SaveSettingsFile()
{
    if (!WriteFile(m_settingsFilePath)) {
        ShowErrorForFile("Failed to save the print settings file %s", m_settingsFilePath);
        return FALSE;
    }
    return TRUE;
}

BOOL CPrintSettings::SaveSettingsFileAs()
{
    char path[MAX_PATH] = "";
    // At most MAX_PATH - 1 characters are copied into the zeroed buffer, so its last byte stays
    // the terminator even for a longer path.
    std::strncpy(path, m_settingsFilePath, MAX_PATH - 1);
    if (!RunSaveFileDialog(path, "Save", kPrintSettingsFileType))
        return FALSE;
    if (!WriteFile(path)) {
        ShowErrorForFile("Failed to save the print settings file %s", path);
        return FALSE;
    }
    m_settingsFilePath = path;
    return TRUE;
}

// Lends the default path to SaveSettingsFile, so that a failure message names the default file,
// and restores the former path whether or not the save worked.
BOOL CPrintSettings::SaveAsDefault()
{
    const CString kept = m_settingsFilePath;
    m_settingsFilePath = DefaultFilePath();
    const BOOL saved = SaveSettingsFile();
    m_settingsFilePath = kept;
    return saved;
}

BOOL CPrintSettings::LoadDefault()
{
    if (ReadFile(DefaultFilePath()))
        return TRUE;
    ShowError("Failed to open the default print settings file");
    return FALSE;
}

BOOL CPrintSettings::LoadDefaultQuiet()
{
    // The result is dropped on purpose: without a readable default file the present settings
    // simply stay.
    ReadFile(DefaultFilePath());
    return TRUE;
}
