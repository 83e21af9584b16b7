#include "stitches/torchon_pin_set.h"

#include "chart/design.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"

#include <cmath>

namespace {

constexpr int kTorchonDesignType = 2048;

// An angle whose tangent is not positive would make rows without end, and
// a very small row distance a pin array out of all proportion to the
// design; such an angle read from a file is refused.
BOOL IsUsableAngle(double angle)
{
    if (!std::isfinite(angle))
        return FALSE;
    double t = std::tan(angle);
    return std::isfinite(t) && t > 0.0 && 0.5 / t >= 0.25 ? TRUE : FALSE;
}

} // namespace

void CTorchonPinSet::Refresh()
{
    CTavelDoc* document = GetDocument();
    CDesign* design = GetDesign();
    if (!document || !design || document->GetDesignType() != kTorchonDesignType)
        return;
    if (design->GetWidth() < 1 || design->GetHeight() < 1)
        return;
    BuildPins(design->GetWidth(), design->GetHeight());
}

void CTorchonPinSet::BuildPins(int width, double height)
{
    double rowStep = IsUsableAngle(m_angle) ? 0.5 / std::tan(m_angle) : 0.5 / std::tan(TORCHON_DEFAULT_ANGLE);
    std::vector<double>().swap(m_rowY);
    m_width = width;
    m_pinCount = 0;
    m_pinsInFirstRow = 0;
    m_rowCount = 0;
    // An even row holds width + 1 pins and an odd row width; the rows stop
    // before the pins would pass the largest count a design keeps.
    const int perRow = width + 1;
    double y = 0.0;
    for (int row = 0; y <= height; ++row) {
        if (m_pinCount + perRow > TORCHON_MAX_PINS)
            break;
        int pins = row % 2 ? width : width + 1;
        m_rowY.push_back(y);
        m_pinCount += pins;
        if (y == 0.0)
            m_pinsInFirstRow += pins;
        ++m_rowCount;
        // Accumulated, not row x step: the last row's position depends on it.
        y += rowStep;
    }
}

CDoublePoint CTorchonPinSet::GetPin(int index) const
{
    // Rows come in pairs of 2 x width + 1 pins: the even row first.
    const int pair = 2 * m_width + 1;
    int row = 2 * (index / pair);
    int within = index % pair;
    double x = within;
    if (within > m_width) {
        ++row;
        x = within - m_width - 0.5;
    }
    return CDoublePoint(x, m_rowY[(size_t)row]);
}

int CTorchonPinSet::GetPinCount()
{
    CTavelDoc* document = GetDocument();
    if (document && document->GetDesignType() != kTorchonDesignType)
        return 0;
    return m_pinCount;
}

int CTorchonPinSet::FindNearestPin(CDoublePoint* point) const
{
    if (m_pinCount == 0)
        return -1;
    int best = 0;
    CDoublePoint first = GetPin(0);
    double bestDistance = std::fabs(first.x - point->x) + std::fabs(first.y - point->y);
    for (int i = 1; i < m_pinCount; ++i) {
        CDoublePoint pin = GetPin(i);
        double d = std::fabs(pin.x - point->x) + std::fabs(pin.y - point->y);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    *point = GetPin(best);
    return best;
}

void CTorchonPinSet::SnapToPinGrid(CDoublePoint* point)
{
    double tx = std::trunc(point->x);
    double ty = std::trunc(point->y);
    double fx = point->x - tx;
    double fy = point->y - ty;
    if (fx + fy < 0.5)
        *point = CDoublePoint(tx, ty);
    else if (fx + fy > 1.5)
        *point = CDoublePoint(tx + 1, ty + 1);
    else if (fy > fx + 0.5)
        *point = CDoublePoint(tx, ty + 1);
    else if (fx > fy + 0.5)
        *point = CDoublePoint(tx + 1, ty);
    else
        *point = CDoublePoint(tx + 0.5, ty + 0.5);
}

BOOL CTorchonPinSet::Save(CStream* stream)
{
    {
        CChunkWriter chunk(stream, TORCHON_TAG_ANGLE);
        WriteDouble(stream, m_angle);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CTorchonPinSet::Load(CStream* stream, BOOL)
{
    CStream* body = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &body, &tag)) {
        double angle = m_angle;
        if (tag == TORCHON_TAG_ANGLE) {
            ReadDouble(body, &angle);
        } else if (tag == TORCHON_TAG_OLD_ANGLE) {
            int skipped = 0;
            ReadInt(body, &skipped);
            ReadInt(body, &skipped);
            // Both doubles go into the angle; the second stays.
            if (ReadDouble(body, &angle) && IsUsableAngle(angle))
                m_angle = angle;
            ReadDouble(body, &angle);
        }
        if (IsUsableAngle(angle))
            m_angle = angle;
        CloseStream(body);
    }
    Refresh();
    return TRUE;
}
