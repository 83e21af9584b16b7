// The design file image: the version word and the document's chunks in
// their fixed order. It serves design files, undo snapshots and backups
// alike.
#include "document/tavel_doc.h"

#include "document/design_file.h"
#include "document/active_document.h"
#include "document/design_chunk_layout.h"
#include "document/design_types.h"
#include "document/older_design_files.h"
#include "document/open_any_file.h"
#include "foundation/chunk_body_layout.h"
#include "foundation/streams.h"
#include "foundation/view_settings.h"
#include "image/backdrop_picture.h"
#include "knitting/panels/garment_dialog_bar.h"
#include "image/image_converter.h"
#include "lines/annotation_set.h"
#include "printing/layout/page_layout.h"
#include "text/stitch_font.h"
#include "threadusage/thread_organiser_settings.h"
#include "tools/area_selection.h"

#include <algorithm>
#include <vector>

namespace {

// An empty body for the chunks whose owner keeps nothing: an end marker
// for a nested list.
constexpr BOOL kEmptyList = TRUE;


// Reads the next chunk; tells the end marker from a damaged or truncated
// list, which also ends the reading.
BOOL NextChunk(CStream* stream, CStream** body, int* tag, BOOL* damaged)
{
    const int start = TellStream(stream);
    if (ReadNextChunk(stream, body, tag))
        return TRUE;
    int marker = 0;
    *damaged = !(ReadBytesAt(stream, start, &marker, 4) == 4 && marker == -1);
    // Nothing follows the end of a design: chunks after an end marker come
    // from a damaged file, and a design read without them would save over
    // the file with them gone.
    if (!*damaged && TellStream(stream) < GetStreamLength(stream))
        *damaged = TRUE;
    return FALSE;
}

} // namespace

void CTavelDoc::WriteHeader(CStream* stream)
{
    WriteDouble(stream, m_reserved);
    WriteInt(stream, m_aspectChoice);
    WriteInt(stream, m_olePage);
    WriteString(stream, GetPathName());
    WriteString(stream, m_title);
    WriteString(stream, CString());
    WriteInt(stream, 1);
    WriteInt(stream, m_templateWarningShown);
    WriteInt(stream, m_designType);
}

void CTavelDoc::ReadHeader(CStream* body, BOOL older)
{
    ReadDouble(body, &m_reserved);
    ReadInt(body, &m_aspectChoice);
    ReadInt(body, &m_olePage);
    CString path;
    ReadString(body, path);
    m_strPathName = path;
    ReadString(body, m_title);
    CString ignored;
    ReadString(body, ignored);
    int one = 0;
    ReadInt(body, &one);
    ReadInt(body, &m_templateWarningShown);
    ReadInt(body, &m_designType);
    // The older header's last word means nothing; a header of that tag
    // without it is as whole.
    if (older && GetStreamLength(body) - TellStream(body) >= 4)
        ReadInt(body, &one);
}

BOOL CTavelDoc::WriteDesign(CStream* stream)
{
    WriteShort(stream, DESIGN_FILE_VERSION);
    {
        CChunkWriter chunk(stream, DOC_TAG_HEADER);
        WriteHeader(stream);
    }
    // A card template document never writes the template it may hold.
    if (!IsTemplate() && m_designTemplate)
        WriteDesignTemplateChunk(stream, m_designTemplate.get());
    if (m_backdrop) {
        CChunkWriter chunk(stream, DOC_TAG_BACKDROP);
        m_backdrop->Save(stream);
    } else {
        m_kept.Write(stream, DOC_TAG_BACKDROP, !kEmptyList);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_DESIGN_INFO);
        CDesignInfo::Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_DESIGN);
        CDesign::Save(stream, FALSE);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_TEMPLATE_TITLE);
        CTemplateTitle::Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_PRINT_OPTIONS);
        m_printSettings.CPrintOptions::Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_CHART_NAMES);
        m_printSettings.CNameList::Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_ANNOTATIONS);
        GetAnnotations().Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_PRINT_FONT);
        m_printSettings.GetPrintFont()->Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_STITCH_LIBRARY);
        CStitchLibrary::Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_LAYER_STATE);
        CLayerState::Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_FULL_STITCH);
        WriteString(stream, m_fullStitchName);
        WriteInt(stream, m_fullStitchStyle);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_CHART_ORDER);
        m_printSettings.GetChartOrder().Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_STITCH_FONT);
        GetStitchFont().SaveSettings(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_PAGE_LAYOUT);
        m_pageLayout->Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_FONT_LIST);
        CFontList::Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_ORGANISER);
        GetOrganiserSettings().Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_AUTO_REPEAT);
        CAutoRepeatSettings::Write(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_THREAD_LENGTHS);
        m_manualThreadLengths.Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_FABRIC);
        m_fabric.Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_FRAMING);
        CFramingSettings::Write(stream);
    }
    if (m_conversionSettings) {
        CChunkWriter chunk(stream, DOC_TAG_CONVERSION);
        m_conversionSettings->SaveToStream(stream);
    } else {
        m_kept.Write(stream, DOC_TAG_CONVERSION, !kEmptyList);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_PRINT_SETTINGS);
        m_printSettings.Save(stream);
    }
    {
        // The live selection is the active document's; another document
        // keeps the one it was read with.
        CChunkWriter chunk(stream, DOC_TAG_AREA_SELECTION);
        (GetActiveDocument() == this ? GetActiveAreaSelection() : m_areaSelection).Write(stream);
    }
    if (m_workArea) {
        CChunkWriter chunk(stream, DOC_TAG_WORK_AREA);
        m_workArea->Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_FILL_AREAS);
        m_fillAreas.Save(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_MACHINE_STITCHES);
        SaveMachineStitches(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_MACHINE_OUTPUT);
        m_machineOutput.Write(stream);
    }
    if (m_designType == 0x800000) {
        CChunkWriter chunk(stream, DOC_TAG_GARMENT);
        CKnitGarment::Write(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_SYMBOL_FILE);
        WriteString(stream, m_symbolFileName);
        WriteInt(stream, m_alterEmbeddedWarning);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_RULER_GUIDES);
        CRulerGuides::Write(stream);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_PIECE_BACKGROUND);
        WriteInt(stream, m_pieceBackground);
    }
    {
        CChunkWriter chunk(stream, DOC_TAG_PRINTER_SETUP);
        m_printerSetup.Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

namespace {

// Whether the lists inside a chunk lie as its reader walks them: the same
// check of the bytes the folder scan makes, so that the two judge a file
// alike (the reader's own walk notes most of this damage as well).
bool ChunkLaidOutAsRead(int tag, CStream* body)
{
    return !DesignChunkLayoutChecked(tag) || ChunkBodyLaidOut(body, [tag](const BYTE* bytes, size_t length) {
               return DesignChunkLayoutSound(tag, bytes, length);
           });
}

} // namespace

BOOL CTavelDoc::ReadDesign(CStream* stream, int loadOption)
{
    m_chunksReadBeforeDamage.clear();
    short version = 0;
    if (!ReadShort(stream, &version) || version != DESIGN_FILE_VERSION)
        return FALSE;
    // A backdrop, conversion settings and a work area belong to the image
    // they came with. The conversion settings' picture is a file named by
    // a design file: it is never deleted on the strength of what a file
    // says.
    m_kept.Forget(DOC_TAG_BACKDROP);
    m_kept.Forget(DOC_TAG_CONVERSION);
    m_conversionSettings.reset();
    m_backdrop.reset();
    m_workArea.reset();
    m_designType = 1;
    m_fillAreas.RemoveAll();
    m_fillAreas.SetNextId(0);
    m_manualThreadLengths.RemoveAll();
    m_kept.Forget(DOC_TAG_THREAD_LENGTHS);

    BOOL header = FALSE;
    BOOL designRead = FALSE;
    BOOL garmentRead = FALSE;
    BOOL damaged = FALSE;
    std::vector<int> chunksRead;
    CStream* body = nullptr;
    int tag = 0;
    while (NextChunk(stream, &body, &tag, &damaged)) {
        const int damageBefore = CountChunkListDamage(body);
        const bool laidOut = ChunkLaidOutAsRead(tag, body);
        // Chunks of tags no reader here knows, and bodies kept as they
        // came, are passed over whole.
        bool read = true;
        switch (tag) {
        case DOC_TAG_HEADER:
        case DOC_TAG_OLD_HEADER:
            ReadHeader(body, tag == DOC_TAG_OLD_HEADER);
            break;
        case DOC_TAG_DESIGN_INFO: CDesignInfo::Load(body); break;
        case DOC_TAG_DESIGN:
            CDesign::Load(body, loadOption);
            designRead = TRUE;
            break;
        case DOC_TAG_TEMPLATE_TITLE: CTemplateTitle::Load(body); break;
        case DOC_TAG_ANNOTATIONS: GetAnnotations().Load(body); break;
        case DOC_TAG_PRINT_OPTIONS: m_printSettings.CPrintOptions::Load(body); break;
        case DOC_TAG_PRINT_FONT: m_printSettings.GetPrintFont()->Load(body); break;
        case DOC_TAG_CHART_ORDER: m_printSettings.GetChartOrder().Load(body); break;
        case DOC_TAG_PRINT_SETTINGS: m_printSettings.Load(body); break;
        case DOC_TAG_PRINTER_SETUP: m_printerSetup.Load(body); break;
        case DOC_TAG_OLD_LANDSCAPE: {
            int landscape = 0;
            ReadInt(body, &landscape);
            m_printerSetup.orientation = landscape == 1 ? 2 : 1;
            break;
        }
        case DOC_TAG_STITCH_LIBRARY: CStitchLibrary::Load(body); break;
        case DOC_TAG_OLD_CELL_MASK: CCellMask::Load(body); break;
        case DOC_TAG_LAYER_STATE: CLayerState::Load(body); break;
        case DOC_TAG_FULL_STITCH:
            ReadString(body, m_fullStitchName);
            ReadInt(body, &m_fullStitchStyle);
            break;
        case DOC_TAG_FONT_LIST: CFontList::Load(body); break;
        case DOC_TAG_AUTO_REPEAT: CAutoRepeatSettings::Read(body); break;
        case DOC_TAG_AREA_SELECTION:
            m_areaSelection.Read(body);
            if (GetActiveDocument() == this)
                GetActiveAreaSelection() = m_areaSelection;
            break;
        case DOC_TAG_FABRIC: m_fabric.Load(body); break;
        case DOC_TAG_FRAMING: CFramingSettings::Read(body); break;
        case DOC_TAG_WORK_AREA:
            m_workArea = std::make_unique<CDesignSnapshot>();
            m_workArea->Load(body);
            break;
        case DOC_TAG_SYMBOL_FILE:
            ReadString(body, m_symbolFileName);
            ReadInt(body, &m_alterEmbeddedWarning);
            break;
        case DOC_TAG_RULER_GUIDES: CRulerGuides::Read(body); break;
        case DOC_TAG_PIECE_BACKGROUND: ReadInt(body, &m_pieceBackground); break;
        case DOC_TAG_GARMENT:
            CKnitGarment::Read(body);
            garmentRead = TRUE;
            break;
        case DOC_TAG_MACHINE_STITCHES: LoadMachineStitches(body); break;
        case DOC_TAG_MACHINE_OUTPUT: m_machineOutput.Read(body); break;
        // The design template, or its older forms with whole-number scales.
        case DOC_TAG_TEMPLATE:
        case DOC_TAG_OLD_TEMPLATE_INT:
        case DOC_TAG_OLD_TEMPLATE_SHORT:
            if (CDesignTemplate* read = ReadDesignTemplateChunk(body, tag))
                SetDesignTemplate(read);
            break;
        case DOC_TAG_CHART_NAMES: m_printSettings.CNameList::Load(body); break;
        case DOC_TAG_BACKDROP: {
            // A record that does not describe a picture this program can
            // hold is kept as it came, so that saving does not lose it.
            auto backdrop = std::make_unique<CBackdropPicture>(body);
            if (backdrop->IsLoaded()) {
                m_backdrop = std::move(backdrop);
                m_kept.Forget(tag);
            } else {
                m_backdrop.reset();
                SeekStream(body, 0);
                m_kept.Keep(tag, body);
                read = false;
            }
            break;
        }
        case DOC_TAG_CONVERSION: {
            // The settings of the conversion that made the design; a
            // picture they name is the user's file and is kept.
            auto converter = std::make_unique<CImageConverter>(FALSE);
            converter->LoadFromStream(body);
            m_conversionSettings = std::move(converter);
            m_kept.Forget(tag);
            break;
        }
        case DOC_TAG_FILL_AREAS: m_fillAreas.Load(body); break;
        case DOC_TAG_THREAD_LENGTHS: m_manualThreadLengths.Load(body); break;
        case DOC_TAG_PAGE_LAYOUT: m_pageLayout->Load(body); break;
        case DOC_TAG_STITCH_FONT:
            GetStitchFont().LoadSettings(body);
            break;
        case DOC_TAG_ORGANISER: GetOrganiserSettings().Load(body); break;
        default:
            read = false;
            break;
        }
        // A chunk whose length word disagrees with what its reader takes,
        // or that holds a list running past its end, is damaged: read as
        // whole, such a file made the reading walk on from the middle of
        // the chunk and take a -1 there for the end of the design, so a
        // blank design opened without a word and Save wrote it over the
        // file. A damaged part ends the reading; what its reader took
        // from it stays, but it is not counted among the parts read whole.
        const bool sound = (!read || ChunkReadAsDeclared(body, damageBefore)) && laidOut;
        CloseStream(body);
        if (!sound) {
            damaged = TRUE;
            break;
        }
        chunksRead.push_back(tag);
        if (tag == DOC_TAG_HEADER || tag == DOC_TAG_OLD_HEADER)
            header = TRUE;
    }
    // Every design holds its stitches: an end marker met before them was
    // taken from the middle of a damaged chunk.
    if (header && !designRead)
        damaged = TRUE;
    SetTypeNames();
    // Outlines are never stored: they follow from profile, style and
    // tension, which only the garment chunk brings; without it they stay
    // as they were worked out last.
    if (garmentRead)
        RecalculateGarment();
    if (GetActiveDocument() == this)
        UpdateGarmentDesignerBar();
    // New designs follow the kind of design last read: a garment.
    if (m_designType == DESIGN_GARMENT)
        SetDefaultDesignType(DESIGN_GARMENT);
    if (header && damaged)
        m_chunksReadBeforeDamage = std::move(chunksRead);
    return header && !damaged;
}

BOOL ReadDesignFileImage(CTavelDoc* document, CStream* stream, int loadOption)
{
    short version = 0;
    if (!ReadShort(stream, &version))
        return FALSE;
    if (version >= 1 && version <= 9) {
        // The older reader fills the active document; version 9 has four
        // more bytes after its version word.
        CActiveDocumentScope active(document);
        if (version == 9)
            SeekStream(stream, TellStream(stream) + 4);
        return ReadOlderDesign(stream, version, loadOption);
    }
    SeekStream(stream, TellStream(stream) - 2);
    return document->ReadDesign(stream, loadOption & OPEN_FROM_FILE);
}
