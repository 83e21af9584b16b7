#include "stitches/torchon_pin_set.h"

#include "chart/design.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "platform/framework/frame_wnd.h"
#include "platform/windows/message_box.h"
#include "platform/windows/wnd.h"
#include "stitches/torchon_conversion_dlg.h"
#include "view/tavel_view.h"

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
    // The pins lie in rows of ascending y, so only the rows within the best
    // distance found so far are looked at, and in each row only the two
    // pins on either side of the point. Distances are |dx| + |dy| as
    // computed pin by pin, and the lowest index wins a tie, so the answer
    // is that of a walk over every pin.
    const int rows = (int)m_rowY.size();
    const int pair = 2 * m_width + 1;
    int best = -1;
    double bestDistance = 0;
    auto tryRow = [&](int row) {
        const bool odd = row % 2 != 0;
        const int pins = odd ? m_width : m_width + 1;
        if (pins <= 0)
            return;
        const double offset = odd ? 0.5 : 0.0;
        const double y = m_rowY[(size_t)row];
        const int first = (row / 2) * pair + (odd ? m_width + 1 : 0);
        double k = std::floor(point->x - offset);
        k = std::clamp(k, 0.0, (double)(pins - 1));
        for (int step = 0; step < 2; ++step) {
            const int column = (int)k + step;
            if (column >= pins)
                break;
            const double d = std::fabs(column + offset - point->x) + std::fabs(y - point->y);
            const int index = first + column;
            if (best < 0 || d < bestDistance || (d == bestDistance && index < best)) {
                best = index;
                bestDistance = d;
            }
        }
    };
    const int start = (int)(std::lower_bound(m_rowY.begin(), m_rowY.end(), point->y) - m_rowY.begin());
    for (int row = start; row < rows; ++row) {
        if (best >= 0 && std::fabs(m_rowY[(size_t)row] - point->y) > bestDistance)
            break;
        tryRow(row);
    }
    for (int row = std::min(start, rows) - 1; row >= 0; --row) {
        if (best >= 0 && std::fabs(m_rowY[(size_t)row] - point->y) > bestDistance)
            break;
        tryRow(row);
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

BOOL CTorchonPinSet::Load(CStream* stream, BOOL offerConversion)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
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
    });
    CTavelDoc* document = GetDocument();
    if (!offerConversion || !document || document->GetDesignType() != kTorchonDesignType) {
        Refresh();
        return TRUE;
    }
    // The question waits until the design is read whole, so that the
    // frame's bars show its colours and tools behind it rather than a
    // design half read.
    m_askWhenRead = TRUE;
    return TRUE;
}

void CTorchonPinSet::AskConversionNowRead()
{
    if (!m_askWhenRead)
        return;
    m_askWhenRead = FALSE;
    CTavelDoc* document = GetDocument();
    if (!document)
        return;
    CLoadIntoBobbinLaceDlg dialog(AfxGetMainWnd());
    // The design's window is not built yet while its file is read: it
    // stays out of sight behind the question.
    CFrameWnd* window = nullptr;
    POSITION position = document->GetFirstViewPosition();
    if (CView* view = position ? document->GetNextView(position) : nullptr)
        window = view->GetParentFrame();
    const bool shown = window && window->IsWindowVisible();
    if (shown)
        window->ShowWindow(SW_HIDE);
    const INT_PTR answer = dialog.DoModal();
    if (shown && ::IsWindow(window->m_hWnd))
        window->ShowWindow(SW_SHOW);
    // Cancel keeps the design as it is, torchon: a design just read has no
    // pins yet, so they are built as for keeping it.
    if (answer == IDOK && dialog.GetChoice() == 0)
        m_convertWhenRead = TRUE;
    else
        Refresh();
    RequestViewRedraw();
}

BOOL CTorchonPinSet::TakeConversionRequest()
{
    const BOOL requested = m_convertWhenRead;
    m_convertWhenRead = FALSE;
    return requested;
}
