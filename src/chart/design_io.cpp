// The design data's chunk list (tags 733 to 753) and the colours-only list
// of palette files, stitch fonts and picture conversion.
#include "chart/design.h"
#include "chart/design_list_layout.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/chunk_body_layout.h"
#include "foundation/known_chunks.h"
#include "foundation/streams.h"
#include "palette/design_palette.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_requests.h"
#include "threads/chunk_reading.h"
#include "view/screen_palette.h"

#include <algorithm>
#include <cstring>

namespace {


COLORREF ReadColour3(CStream* stream)
{
    BYTE rgb[3] = {0, 0, 0};
    ReadBytes(stream, rgb, 3);
    return RGB(rgb[0], rgb[1], rgb[2]);
}

void WriteColour3(CStream* stream, COLORREF colour)
{
    BYTE rgb[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    WriteBytes(stream, rgb, 3);
}

// A last colour index outside the colours a design holds comes from a
// damaged file.
int BoundedLast(int last)
{
    return std::clamp(last, 0, kMaxPaletteColours);
}

} // namespace

BOOL CDesign::Save(CStream* stream, BOOL shortForm)
{
    if (!shortForm) {
        {
            CChunkWriter chunk(stream, DESIGN_TAG_SPECIAL_COLOURS);
            WriteBytes(stream, m_special, sizeof m_special);
        }
        {
            CChunkWriter chunk(stream, DESIGN_TAG_CELL_MASK);
            if (CChartGridKeeper* keeper = CChart::GetGridKeeper())
                keeper->SaveCellMask(*this, stream);
            else
                CCellMask::Save(stream);
        }
        {
            CChunkWriter chunk(stream, DESIGN_TAG_HOLES);
            WriteInt(stream, m_holeSize);
            WriteInt(stream, m_patternBackground);
        }
        {
            CChunkWriter chunk(stream, DESIGN_TAG_TEMPLATE);
            WriteColour3(stream, m_templateColour);
            WriteInt(stream, m_showTemplate);
        }
        {
            CChunkWriter chunk(stream, DESIGN_TAG_USAGE);
            CColourUsageFlags::Save(stream);
        }
        {
            CChunkWriter chunk(stream, DESIGN_TAG_EXTENTS);
            CDesignExtents::Save(stream);
        }
        {
            CChunkWriter chunk(stream, DESIGN_TAG_TORCHON);
            CTorchonPinSet::Save(stream);
        }
        {
            CChunkWriter chunk(stream, DESIGN_TAG_BOBBIN_LACE);
            CBobbinLace::Save(stream);
        }
        {
            CChunkWriter chunk(stream, DESIGN_TAG_SCHEME_NAMES);
            WriteString(stream, m_schemeTitle);
            WriteString(stream, m_displayChart);
        }
        {
            CChunkWriter chunk(stream, DESIGN_TAG_CUT_FABRIC);
            WriteColour3(stream, m_cutFabric);
        }
    }
    {
        CChunkWriter chunk(stream, DESIGN_TAG_SCHEMES);
        CChartGridKeeper* keeper = CChart::GetGridKeeper();
        if (shortForm || !keeper || !keeper->WriteHeldSchemes(*this, stream)) {
            const int start = TellStream(stream);
            WriteInt(stream, m_lastColour);
            if (shortForm) {
                WriteInt(stream, 1);
                ChosenPalette(CString()).Save(stream, m_lastColour, TRUE);
            } else {
                WriteInt(stream, GetPaletteCount());
                for (const auto& palette : m_palettes)
                    palette->Save(stream, m_lastColour, FALSE);
            }
            if (keeper)
                keeper->SchemesWritten(stream, start);
        }
    }
    {
        CChunkWriter chunk(stream, DESIGN_TAG_CHART);
        CChart::Save(stream);
    }
    {
        CChunkWriter chunk(stream, DESIGN_TAG_OBJECTS);
        SaveObjects(stream);
    }
    {
        CChunkWriter chunk(stream, DESIGN_TAG_BEADS);
        CBeadSettings::Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

bool DesignSchemesLayoutSound(const BYTE* body, size_t length)
{
    // The last colour and the count, read whole (a read past the body is
    // damage); a count is bounded as ReadBoundedCount bounds it.
    if (length < 8)
        return false;
    int count = 0;
    std::memcpy(&count, body + 4, 4);
    size_t at = 8;
    count = count < 0 ? 0 : (int)std::min<size_t>((size_t)count, (length - at) / 4);
    // Each scheme's list is read from the body itself: one that meets the
    // body's end instead of its end marker reads past it.
    for (int i = 0; i < count && at < length; ++i) {
        bool marked = false;
        if (!ChunkListSound(body, length, &at, DesignPaletteChunkSound, &marked) || !marked)
            return false;
    }
    return at == length;
}

void CDesign::ReadSchemes(CStream* body)
{
    // Each palette is at least an empty chunk list; a count beyond what
    // the body can hold comes from a damaged file.
    int count = ReadBoundedCount(body, 4);
    for (int i = 0; i < count && RemainingStreamBytes(body) > 0; ++i) {
        auto palette = std::make_unique<CDesignPalette>();
        palette->Load(body);
        m_palettes.push_back(std::move(palette));
        SchemesChanged();
    }
}

void CDesign::ReadOldPalette(CStream* body)
{
    int last = 0;
    ReadInt(body, &last);
    m_lastColour = BoundedLast(last);
    auto palette = std::make_unique<CDesignPalette>();
    HoldScreenPaletteUpdates(TRUE);
    // Entries beyond the body's bytes are not there to read.
    for (int i = 0; i <= m_lastColour && RemainingStreamBytes(body) > 0; ++i)
        palette->GetEntry(i).Load(body);
    m_palettes.push_back(std::move(palette));
    SchemesChanged();
    HoldScreenPaletteUpdates(FALSE);
    if (GetActiveDesign() != this)
        return;
    SetPaletteBarColourCount(m_lastColour);
    for (int i = 0; i <= m_lastColour; ++i) {
        COLORREF rgb = m_palettes[0]->GetEntry(i).GetChartRgb(CString());
        SetPaletteColourRgb(i, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    }
}

void CDesign::ReadOldFabricCounts(CStream* body)
{
    double across[6] = {};
    double down[6] = {};
    for (double& count : across)
        ReadDouble(body, &count);
    for (double& count : down)
        ReadDouble(body, &count);
    CTavelDoc* document = GetDocument();
    if (!document)
        return;
    for (int i = 0; i < 6; ++i) {
        document->GetPrintOptions().SetFabricCountAcrossAt(i, across[i]);
        document->GetPrintOptions().SetFabricCountDownAt(i, down[i]);
    }
}

BOOL CDesign::Load(CStream* stream, BOOL askPins)
{
    // An undo step that puts back the schemes the design has already
    // leaves them as they are.
    CChartGridKeeper* keeper = CChart::GetGridKeeper();
    const bool keepSchemes = keeper && keeper->HoldsSchemes();
    if (!keepSchemes)
        DeletePalettes();
    // Every chunk the design writes is known here: a chunk of another tag,
    // or one its reader does not take as declared, is damage that the
    // reader of the file learns of (a design read as whole without it
    // would save over the file with its stitches or objects gone).
    auto passOver = [](CStream* body) { SeekStream(body, GetStreamLength(body)); };
    // The chunks whose lists the folder scan judges by their bytes are
    // judged here by the same check (their own walk finds the same damage),
    // so that the two cannot come to differ.
    // Schemes an undo step keeps are passed over unread.
    auto laidOut = [keepSchemes](int tag, CStream* body) {
        return !DesignInnerChunkLayoutChecked(tag) || (tag == DESIGN_TAG_SCHEMES && keepSchemes) ||
               ChunkBodyLaidOut(body, [tag](const BYTE* bytes, size_t length) {
                   return DesignInnerChunkLayoutSound(tag, bytes, length);
               });
    };
    ForEachKnownChunk(stream, [&](int tag, CStream* body) {
        if (!laidOut(tag, body))
            NoteChunkDamage(body);
        switch (tag) {
        case DESIGN_TAG_OLD_GRID:
            LoadGrid(body);
            break;
        case DESIGN_TAG_OLD_FABRIC_COUNTS:
            ReadOldFabricCounts(body);
            break;
        case DESIGN_TAG_OLD_LINES:
            LoadLineList(body);
            break;
        case DESIGN_TAG_OLD_PALETTE:
            ReadOldPalette(body);
            break;
        case DESIGN_TAG_SPECIAL_COLOURS:
            ReadBytes(body, m_special, sizeof m_special);
            if (GetActiveDesign() == this)
                ApplySpecialColours();
            break;
        case DESIGN_TAG_OLD_SCHEMES:
            ReadSchemes(body);
            break;
        case DESIGN_TAG_SCHEMES: {
            if (keepSchemes) {
                passOver(body);
                break;
            }
            int last = 0;
            if (ReadInt(body, &last))
                m_lastColour = BoundedLast(last);
            ReadSchemes(body);
            break;
        }
        case DESIGN_TAG_CHART:
            CChart::Load(body);
            break;
        case DESIGN_TAG_CELL_MASK:
            if (CChartGridKeeper* keeper = CChart::GetGridKeeper(); !keeper || !keeper->HoldsCellMask(*this))
                CCellMask::Load(body);
            else
                passOver(body);
            break;
        case DESIGN_TAG_OLD_HOLE_SIZE:
            ReadInt(body, &m_holeSize);
            break;
        case DESIGN_TAG_HOLES:
            ReadInt(body, &m_holeSize);
            ReadInt(body, &m_patternBackground);
            break;
        case DESIGN_TAG_USAGE:
            CColourUsageFlags::Load(body);
            break;
        case DESIGN_TAG_EXTENTS:
            CDesignExtents::Load(body);
            break;
        case DESIGN_TAG_TORCHON:
            CTorchonPinSet::Load(body, askPins);
            break;
        case DESIGN_TAG_BOBBIN_LACE:
            CBobbinLace::Load(body);
            break;
        case DESIGN_TAG_TEMPLATE:
            m_templateColour = ReadColour3(body);
            ReadInt(body, &m_showTemplate);
            break;
        case DESIGN_TAG_SCHEME_NAMES:
            ReadString(body, m_schemeTitle);
            ReadString(body, m_displayChart);
            SchemesChanged();
            break;
        case DESIGN_TAG_OBJECTS:
            LoadObjects(body);
            break;
        case DESIGN_TAG_BEADS:
            CBeadSettings::Load(body);
            break;
        case DESIGN_TAG_CUT_FABRIC:
            m_cutFabric = ReadColour3(body);
            break;
        default:
            return false;
        }
        return true;
    });
    // A torchon design the user chooses to turn into bobbin lace, now that
    // its lace sections and colours have been read.
    AskConversionNowRead();
    if (TakeConversionRequest())
        ConvertToBobbinLace();
    return TRUE;
}

BOOL CDesign::SaveColours(CStream* stream)
{
    {
        CChunkWriter chunk(stream, DESIGN_TAG_SPECIAL_COLOURS);
        WriteBytes(stream, m_special, sizeof m_special);
    }
    {
        CChunkWriter chunk(stream, DESIGN_TAG_SCHEMES);
        WriteInt(stream, m_lastColour);
        WriteInt(stream, GetPaletteCount());
        for (const auto& palette : m_palettes)
            palette->Save(stream, m_lastColour, FALSE);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CDesign::LoadColours(CStream* stream, BOOL apply)
{
    return LoadColours(stream, apply, nullptr);
}

BOOL CDesign::LoadColours(CStream* stream, BOOL apply, CDesign* readBefore)
{
    DeletePalettes();
    bool taken = false;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == DESIGN_TAG_SPECIAL_COLOURS) {
            ReadBytes(body, m_special, sizeof m_special);
            if (apply && GetActiveDesign() == this)
                ApplySpecialColours();
        } else if (tag == DESIGN_TAG_SCHEMES) {
            int last = 0;
            if (ReadInt(body, &last))
                m_lastColour = BoundedLast(last);
            if (!readBefore) {
                ReadSchemes(body);
            } else if (!taken) {
                // Every chunk's schemes, in the order read; nothing looks
                // at them before the chunks end.
                for (auto& palette : readBefore->m_palettes) {
                    m_palettes.push_back(std::move(palette));
                    SchemesChanged();
                }
                readBefore->DeletePalettes();
                taken = true;
            }
        } else if (tag == DESIGN_TAG_TEMPLATE) {
            m_templateColour = ReadColour3(body);
            ReadInt(body, &m_showTemplate);
        } else if (tag == DESIGN_TAG_CUT_FABRIC) {
            m_cutFabric = ReadColour3(body);
        }
    });
    return TRUE;
}
