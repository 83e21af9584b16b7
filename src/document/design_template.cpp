/*
 * Holds a design template's aperture as line segments in hundredths of an inch, together with its
 * names, size and items. Callers pass cells or inches, and the geometry methods convert between
 * these and the stored unit, some with the template's own scales. Save and Load handle the
 * template body, while the two chunk functions at the end put the scales in front of it. The lines
 * are filtered against the template's size once loading has finished.
 */
#include "document/design_template.h"

#include "document/active_document.h"
#include "foundation/config_file.h"
#include "foundation/points.h"
#include "foundation/streams.h"
#include "platform/base/geometry_types.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The last byte is kept for the terminator, so an old name has at most 40 characters.
constexpr int kOldNameField = 41;
// Four 4-byte integers, as ReadRecord takes them; both must change together.
constexpr int kRecordSize = 16;

// A position past the end gives 0, so the record count limited by this can't turn negative.
int TemplateBytesRemaining(CStream* stream)
{
    int left = GetStreamLength(stream) - TellStream(stream);
    return left > 0 ? left : 0;
}

// Takes the whole fixed-width field however short the name is, which leaves the stream at the next
// field. A field with no terminator is cut at its last byte, and a short read leaves the output
// unchanged.
BOOL ReadOldName(CStream* stream, CString& out)
{
    char field[kOldNameField] = {};
    if (ReadBytes(stream, field, kOldNameField) != kOldNameField)
        return FALSE;
    field[kOldNameField - 1] = 0;
    out = field;
    return TRUE;
}

BOOL ReadRecord(CStream* stream, ApertureLine* line)
{
    return ReadInt(stream, &line->x1) && ReadInt(stream, &line->y1) && ReadInt(stream, &line->x2) &&
           ReadInt(stream, &line->y2);
}

} // namespace

CDesignTemplate::CDesignTemplate() : m_kind((short)GetTemplateIsUser()) {}

// Takes cells and stores hundredths of an inch: 28 cells at 14 per inch become 28 * 100 / 14 =
// 200. Adding 0.5 before the cast rounds positive values to the nearest unit. Neither cell count
// may be zero.
void CDesignTemplate::AddApertureLine(const CDoublePoint& start, const CDoublePoint& end, double cellsPerInchX,
                                      double cellsPerInchY)
{
    ApertureLine line;
    line.x1 = (int)(start.x * 100 / cellsPerInchX + 0.5);
    line.y1 = (int)(start.y * 100 / cellsPerInchY + 0.5);
    line.x2 = (int)(end.x * 100 / cellsPerInchX + 0.5);
    line.y2 = (int)(end.y * 100 / cellsPerInchY + 0.5);
    m_aperture.push_back(line);
}

BOOL CDesignTemplate::GetApertureLine(int index, CDoublePoint* start, CDoublePoint* end, int cellsPerInch) const
{
    // Start and end are left untouched for an index outside the list.
    if (index < 0 || index >= (int)m_aperture.size())
        return FALSE;
    const ApertureLine& line = m_aperture[(size_t)index];
    *start = CDoublePoint(line.x1 * (double)cellsPerInch / 100, line.y1 * (double)cellsPerInch / 100);
    *end = CDoublePoint(line.x2 * (double)cellsPerInch / 100, line.y2 * (double)cellsPerInch / 100);
    return TRUE;
}

// Counts the segments crossed to the left of the point on a horizontal line; an odd count means
// inside. For a square from 0 to 200 and the point (1.0, 1.0), x is 100, only the side at 0 lies
// to the left, and the answer is TRUE.
BOOL CDesignTemplate::IsInsideAperture(double xInches, double yInches) const
{
    // Doubling y and adding one keeps the test line off every end point.
    long long x = (long long)(xInches * 100);
    long long y = 2 * (long long)(yInches * 100) + 1;
    int crossings = 0;
    for (const ApertureLine& line : m_aperture) {
        long long y1 = 2LL * line.y1, y2 = 2LL * line.y2;
        // A horizontal segment fails both tests, so the division below never has a zero divisor.
        if (!((y > y1 && y < y2) || (y > y2 && y < y1)))
            continue;
        long long crossing = (y - y1) * (line.x2 - line.x1) / (y2 - y1) + line.x1;
        // A point that falls on a crossed segment counts as inside.
        if (crossing == x)
            return TRUE;
        if (crossing < x)
            ++crossings;
    }
    return crossings % 2 ? TRUE : FALSE;
}

void CDesignTemplate::GetApertureBounds(CRect& out) const
{
    if (m_aperture.empty()) {
        out.SetRect(0, 0, 0, 0);
        return;
    }
    // Starting from a real point instead of zero keeps the left and top edges right for an
    // aperture away from the origin.
    int minX = m_aperture[0].x1, maxX = minX, minY = m_aperture[0].y1, maxY = minY;
    for (const ApertureLine& line : m_aperture) {
        minX = std::min({minX, line.x1, line.x2});
        maxX = std::max({maxX, line.x1, line.x2});
        minY = std::min({minY, line.y1, line.y2});
        maxY = std::max({maxY, line.y1, line.y2});
    }
    // The cast applies to the product and the division is then a whole-number one, so part cells
    // are dropped: scale 14 and value 255 give 3570 / 100 = 35.
    auto cells = [](double scale, int value) { return (int)(scale * value) / 100; };
    out.SetRect(cells(m_scaleX, minX), cells(m_scaleY, minY), cells(m_scaleX, maxX), cells(m_scaleY, maxY));
}

// The flags need one byte for each cell of the active design, row by row. Cells the outline misses
// keep the value they had.
void CDesignTemplate::MarkApertureCells(char* flags) const
{
    int width = GetActiveDesignWidth();
    int height = GetActiveDesignHeight();
    auto toCell = [](int value, double scale) { return (int)(short)(int)(value / (100 / scale)); };
    for (const ApertureLine& line : m_aperture) {
        int x1 = toCell(line.x1, m_scaleX), y1 = toCell(line.y1, m_scaleY);
        int x2 = toCell(line.x2, m_scaleX), y2 = toCell(line.y2, m_scaleY);
        // Stepping along the longer axis moves at most one cell in either direction, so the
        // outline has no gaps.
        int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int i = 0; i <= n; ++i) {
            // Adding n / 2 rounds to the nearest cell: going from y 0 to 1 in three steps gives 0,
            // 0, 1, 1. When n is 0 the line is a single cell and the division is avoided.
            int x = n ? (x1 * n + (x2 - x1) * i + n / 2) / n : x1;
            int y = n ? (y1 * n + (y2 - y1) * i + n / 2) / n : y1;
            // Clipping cell by cell still marks the visible part of a line that leaves the design.
            if (x >= 0 && y >= 0 && x < width && y < height)
                flags[(size_t)y * width + x] = 1;
        }
    }
}

BOOL CDesignTemplate::Save(CStream* stream) const
{
    WriteShort(stream, DESIGN_TEMPLATE_VERSION);
    {
        CChunkWriter chunk(stream, DESIGN_TEMPLATE_TAG_FIELDS);
        WriteString(stream, GetCategory());
        WriteString(stream, GetDescription());
        WriteString(stream, GetApertureName());
        WriteShort(stream, m_kind);
        WriteInt(stream, m_width);
        WriteInt(stream, m_height);
        // ReadFields needs the count ahead of the records. The order of all these fields must
        // match the order it reads them in.
        WriteInt(stream, (int)m_aperture.size());
        for (const ApertureLine& line : m_aperture) {
            WriteInt(stream, line.x1);
            WriteInt(stream, line.y1);
            WriteInt(stream, line.x2);
            WriteInt(stream, line.y2);
        }
    }
    {
        CChunkWriter chunk(stream, DESIGN_TEMPLATE_TAG_ITEMS);
        m_items.Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

// The old form differs only in its fixed-width names. Lines are appended to m_aperture, which is
// empty in the new object ReadDesignTemplateChunk loads into.
BOOL CDesignTemplate::ReadFields(CStream* stream, BOOL oldForm, BOOL skipPoints)
{
    CString category, description, aperture;
    if (oldForm) {
        if (!ReadOldName(stream, category) || !ReadOldName(stream, description) || !ReadOldName(stream, aperture))
            return FALSE;
    } else if (!ReadString(stream, category) || !ReadString(stream, description) || !ReadString(stream, aperture)) {
        return FALSE;
    }
    SetCategory(category);
    SetDescription(description);
    SetApertureName(aperture);
    int count = 0;
    if (!ReadShort(stream, &m_kind) || !ReadInt(stream, &m_width) || !ReadInt(stream, &m_height) ||
        !ReadInt(stream, &count) || count < 0)
        return FALSE;
    // The count cannot promise more records than the data holds.
    count = std::min(count, TemplateBytesRemaining(stream) / kRecordSize);
    for (int i = 0; i < count; ++i) {
        ApertureLine line;
        if (!ReadRecord(stream, &line))
            return FALSE;
        // A line whose ends coincide is left out when skipPoints is set, as it is for the chunked
        // form.
        if (skipPoints && line.x1 == line.x2 && line.y1 == line.y2)
            continue;
        m_aperture.push_back(line);
    }
    return TRUE;
}

BOOL CDesignTemplate::Load(CStream* stream)
{
    m_items.DeleteAll();
    short version = 0;
    if (!ReadShort(stream, &version))
        return FALSE;
    BOOL ok = TRUE;
    if (version == DESIGN_TEMPLATE_OLD_VERSION) {
        ok = ReadFields(stream, TRUE, FALSE);
    } else {
        ForEachChunk(stream, [&](int tag, CStream* body) {
            if (tag == DESIGN_TEMPLATE_TAG_OLD_FIELDS || tag == DESIGN_TEMPLATE_TAG_FIELDS)
                ReadFields(body, tag == DESIGN_TEMPLATE_TAG_OLD_FIELDS, TRUE);
            else if (tag == DESIGN_TEMPLATE_TAG_ITEMS)
                m_items.Load(body);
        });
    }
    // This has to wait until the fields are read, because the limits come from the width and
    // height among them.
    DropOutsideLines();
    return ok;
}

void CDesignTemplate::DropOutsideLines()
{
    int w = m_width / 10, h = m_height / 10;
    // Both ends must be out of range on both axes for a line to go. With limits 500 and 700,
    // (600,800)-(650,900) is removed, while (600,100)-(600,300) stays because its y values are in
    // range.
    auto outside = [](int a, int b, int limit) { return (a < 0 || a >= limit) && (b < 0 || b >= limit); };
    std::erase_if(m_aperture, [&](const ApertureLine& line) {
        return outside(line.x1, line.x2, w) && outside(line.y1, line.y2, h);
    });
}

void WriteDesignTemplateChunk(CStream* stream, const CDesignTemplate* designTemplate)
{
    CChunkWriter chunk(stream, DESIGN_TEMPLATE_CHUNK);
    WriteDouble(stream, designTemplate->GetScaleX());
    WriteDouble(stream, designTemplate->GetScaleY());
    designTemplate->Save(stream);
}

// The tag decides how the scales are stored: two doubles, two integers, or one short used for both
// axes. An unknown tag or missing scales give null; otherwise the caller owns the new object.
CDesignTemplate* ReadDesignTemplateChunk(CStream* body, int tag)
{
    double scaleX = 10.0, scaleY = 10.0;
    if (tag == DESIGN_TEMPLATE_CHUNK) {
        if (!ReadDouble(body, &scaleX) || !ReadDouble(body, &scaleY))
            return nullptr;
    } else if (tag == DESIGN_TEMPLATE_CHUNK_INT_SCALES) {
        int x = 0, y = 0;
        if (!ReadInt(body, &x) || !ReadInt(body, &y))
            return nullptr;
        scaleX = x;
        scaleY = y;
    } else if (tag == DESIGN_TEMPLATE_CHUNK_SHORT_SCALE) {
        short scale = 0;
        if (!ReadShort(body, &scale))
            return nullptr;
        scaleX = scaleY = scale;
    } else {
        return nullptr;
    }
    auto* designTemplate = new CDesignTemplate;
    designTemplate->Load(body);
    designTemplate->SetScaleX(scaleX);
    designTemplate->SetScaleY(scaleY);
    return designTemplate;
}
