#include "stitches/torchon_pin_set.h"

#include "chart/design.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"

#include <algorithm>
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

void CTorchonPinSet::BuildPins(double width, double height)
{
    double rowStep = IsUsableAngle(m_angle) ? 0.5 / std::tan(m_angle) : 0.5 / std::tan(TORCHON_DEFAULT_ANGLE);
    std::vector<CDoublePoint>().swap(m_pins);
    m_pinsInFirstRow = 0;
    m_rowCount = 0;
    // Reserved once at the count the rows will take, so that the array
    // never doubles past what the design needs.
    double rows = std::floor(height / rowStep) + 2.0;
    double perRow = std::floor(width) + 1.0;
    m_pins.reserve((size_t)std::min(rows * perRow, (double)TORCHON_MAX_PINS));
    double y = 0.0;
    for (int row = 0; y <= height; ++row) {
        if (m_pins.size() + (size_t)perRow > (size_t)TORCHON_MAX_PINS)
            break;
        for (double x = row % 2 ? 0.5 : 0.0; x <= width; x += 1.0) {
            m_pins.emplace_back(x, y);
            if (y == 0.0)
                ++m_pinsInFirstRow;
        }
        ++m_rowCount;
        // Accumulated, not row x step: the last row's position depends on it.
        y += rowStep;
    }
}

int CTorchonPinSet::GetPinCount()
{
    CTavelDoc* document = GetDocument();
    if (document && document->GetDesignType() != kTorchonDesignType)
        return 0;
    return (int)m_pins.size();
}

int CTorchonPinSet::FindNearestPin(CDoublePoint* point) const
{
    if (m_pins.empty())
        return -1;
    int best = 0;
    double bestDistance = std::fabs(m_pins[0].x - point->x) + std::fabs(m_pins[0].y - point->y);
    for (size_t i = 1; i < m_pins.size(); ++i) {
        double d = std::fabs(m_pins[i].x - point->x) + std::fabs(m_pins[i].y - point->y);
        if (d < bestDistance) {
            bestDistance = d;
            best = (int)i;
        }
    }
    *point = m_pins[(size_t)best];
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
