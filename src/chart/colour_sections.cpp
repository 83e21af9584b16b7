// Counting each colour's sections: the groups of cells holding the colour
// in which every cell lies within the radius (across and down) of another
// of its group. Thread usage allows a start of thread for each section.
//
// A row's cells of one colour that lie within the radius of each other form
// a run; two runs in rows within the radius of each other belong to one
// section exactly when their spans come within the radius, since a run's
// ends are its own cells and no point of its span is further than the
// radius from one. So the count is taken over runs, with a union of runs
// row by row, in time linear in the cells, where searching each cell's
// square of neighbours cost the square of the radius for every cell.
#include "chart/chart.h"

#include "foundation/progress_windows.h"
#include "platform/windows/wnd.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <numeric>
#include <vector>

namespace {

struct ColourRun {
    int x0, x1;
    int id;
};

class RunSets {
public:
    int Add()
    {
        m_parent.push_back((int)m_parent.size());
        return m_parent.back();
    }
    // TRUE when the two runs were apart and are now one section.
    bool Join(int a, int b)
    {
        a = Root(a);
        b = Root(b);
        if (a == b)
            return false;
        m_parent[(size_t)b] = a;
        return true;
    }

private:
    int Root(int a)
    {
        while (m_parent[(size_t)a] != a) {
            m_parent[(size_t)a] = m_parent[(size_t)m_parent[(size_t)a]];
            a = m_parent[(size_t)a];
        }
        return a;
    }
    std::vector<int> m_parent;
};

// Joins each run of the row to the runs of an earlier row whose spans come
// within the radius; both lists are in order across. Returns the joins made.
int JoinRows(const std::vector<ColourRun>& row, const std::vector<ColourRun>& earlier, int radius, RunSets& sets)
{
    int joined = 0;
    size_t first = 0;
    for (const ColourRun& run : row) {
        while (first < earlier.size() && earlier[first].x1 < run.x0 - radius)
            ++first;
        for (size_t k = first; k < earlier.size() && earlier[k].x0 <= run.x1 + radius; ++k)
            joined += sets.Join(run.id, earlier[k].id) ? 1 : 0;
    }
    return joined;
}

} // namespace

void CChart::CountColourSections(int counts[256], int radius, BOOL showProgress)
{
    if (m_width <= 0 || m_height <= 0 || !m_cells)
        return;
    std::unique_ptr<CMeterDlg> meter;
    if (showProgress)
        meter = std::make_unique<CMeterDlg>("Counting Colour Sections", m_height, AfxGetMainWnd());
    const int r = std::clamp(radius, 0, std::max(m_width, m_height));
    // The runs of the last r rows, a slot per row, each with its colours'
    // runs and the colours that have any.
    const int slots = std::min(r, m_height) + 1;
    struct RowRuns {
        std::array<std::vector<ColourRun>, 256> byColour;
        std::vector<int> colours;
    };
    std::vector<RowRuns> rows((size_t)slots);
    RunSets sets;
    std::array<int, 256> lastX;
    lastX.fill(INT_MIN);
    for (int y = 0; y < m_height; y++) {
        if (meter)
            meter->SetPosition(y);
        RowRuns& row = rows[(size_t)(y % slots)];
        for (int colour : row.colours)
            row.byColour[(size_t)colour].clear();
        row.colours.clear();
        const CCell* cells = m_cells + (size_t)y * m_width;
        for (int x = 0; x < m_width; x++) {
            int seen[4];
            int distinct = 0;
            for (int q = 0; q < 4; q++) {
                const int colour = cells[x].GetQuarter(q);
                if (colour == 0 || std::find(seen, seen + distinct, colour) != seen + distinct)
                    continue;
                seen[distinct++] = colour;
                std::vector<ColourRun>& runs = row.byColour[(size_t)colour];
                if (runs.empty())
                    row.colours.push_back(colour);
                if (!runs.empty() && x - lastX[(size_t)colour] <= r) {
                    runs.back().x1 = x;
                } else {
                    runs.push_back(ColourRun{x, x, sets.Add()});
                    counts[colour]++;
                }
                lastX[(size_t)colour] = x;
            }
        }
        for (int colour : row.colours) {
            lastX[(size_t)colour] = INT_MIN;
            for (int k = 1; k <= r && k <= y; k++)
                counts[colour] -= JoinRows(row.byColour[(size_t)colour],
                                           rows[(size_t)((y - k) % slots)].byColour[(size_t)colour], r, sets);
        }
    }
}
