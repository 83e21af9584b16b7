// Choosing the colours of a conversion: a weighted farthest-colour
// selection over a 6-bit-per-channel histogram of the work image, with a
// refinement pass. Matched to threads, every pixel first becomes its
// nearest thread, so that the chosen colours are thread colours.
#include "image/image_converter.h"

#include "foundation/progress_windows.h"
#include "palette/colour_math.h"
#include "threads/chart_column.h"
#include "threads/thread_chart.h"

#include <algorithm>
#include <memory>

namespace {

constexpr std::int64_t kFar = 1000000000000000000LL;

// Distances times weights, which pass 64 bits while a distance is still
// the starting 10^18.
using Score = __int128;

} // namespace

// Scans the whole table, three ints to a row, and keeps the lowest row among equal distances. An
// empty table also gives 0, which looks like a real row, so the caller must check the count first.
int CImageConverter::NearestByHsv(const int* hsvTable, int count, int r, int g, int b)
{
    if (count <= 0)
        return 0;
    int h, s, v;
    RgbToHsv(r, g, b, &h, &s, &v);
    std::int64_t best = kFar;
    int found = 0;
    for (int i = 0; i < count; ++i) {
        const int* row = hsvTable + 3 * i;
        std::int64_t d = ColourDistanceHsv(h, row[0], s, row[1], v, row[2], TRUE);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

// Rows beyond the column's entries stay zero, and entries beyond the asked rows are left out.
void CImageConverter::FillThreadTables(CChartColumn* column, std::vector<int>& rgb, std::vector<int>& hsv,
                                       int rows) const
{
    rgb.assign((size_t)rows * 3, 0);
    hsv.assign((size_t)rows * 3, 0);
    const int n = column->GetCount();
    for (int i = 0; i < n && i < rows; ++i) {
        const CChartEntry* e = column->GetEntry(i);
        // Clearing the low two bits puts each thread exactly on a histogram level: 255 becomes
        // 252, which is level 63 after the shift by two.
        rgb[(size_t)(3 * i)] = e->GetRed() & 0xFC;
        rgb[(size_t)(3 * i + 1)] = e->GetGreen() & 0xFC;
        rgb[(size_t)(3 * i + 2)] = e->GetBlue() & 0xFC;
        RgbToHsv(rgb[(size_t)(3 * i)], rgb[(size_t)(3 * i + 1)], rgb[(size_t)(3 * i + 2)], &hsv[(size_t)(3 * i)],
                 &hsv[(size_t)(3 * i + 1)], &hsv[(size_t)(3 * i + 2)]);
    }
}

// Row n + i of the tables: thread i mixed with the thread nearest to it,
// lighter where there is one, found among the other threads.
void CImageConverter::AddBlendRows(CChartColumn* column, std::vector<int>& rgb, std::vector<int>& hsv,
                                   BOOL appendEntries) const
{
    // The first n rows must already be filled; resizing keeps them and adds n more. The count is
    // taken before any entry is appended, so the loop does not run on into its own blends, and
    // appended entry n + i matches table row n + i.
    const int n = column->GetCount();
    rgb.resize((size_t)(6 * n));
    hsv.resize((size_t)(6 * n));
    // Thread i would be its own nearest match, so the other threads are copied into tables without
    // it. indexOf leads back to the real thread: for i = 1, packed row 1 is thread 2.
    std::vector<int> otherRgb((size_t)(3 * n)), otherHsv((size_t)(3 * n)), indexOf((size_t)n);
    for (int i = 0; i < n; ++i) {
        int m = 0;
        for (int j = 0; j < n; ++j) {
            if (j == i)
                continue;
            for (int c = 0; c < 3; ++c) {
                otherRgb[(size_t)(3 * m + c)] = rgb[(size_t)(3 * j + c)];
                otherHsv[(size_t)(3 * m + c)] = hsv[(size_t)(3 * j + c)];
            }
            indexOf[(size_t)m++] = j;
        }
        const int found = m > 0 ? FindNearestColourWeighted(otherRgb.data(), otherHsv.data(), m, rgb[(size_t)(3 * i)],
                                                            rgb[(size_t)(3 * i + 1)], rgb[(size_t)(3 * i + 2)], 1)
                                : 0;
        // A column with a single thread has no partner to offer, so that thread is mixed with
        // itself.
        const int p = m > 0 ? indexOf[(size_t)found] : i;
        const size_t row = (size_t)(3 * (n + i));
        for (int c = 0; c < 3; ++c)
            rgb[row + (size_t)c] = (rgb[(size_t)(3 * i + c)] + rgb[(size_t)(3 * p + c)]) / 2;
        RgbToHsv(rgb[row], rgb[row + 1], rgb[row + 2], &hsv[row], &hsv[row + 1], &hsv[row + 2]);
        if (appendEntries) {
            CChartEntry blend = *column->GetEntry(i);
            const CChartEntry& partner = *column->GetEntry(p);
            blend.SetNumber(blend.GetNumber() + " + " + partner.GetNumber());
            blend.SetName(blend.GetName() + " + " + partner.GetName());
            // The name already holds both threads here, so the French and Dutch names receive the
            // combined text. Setting them before SetName would give them the first thread's name
            // alone.
            blend.SetFrenchName(blend.GetName());
            blend.SetDutchName(blend.GetName());
            blend.SetRed(rgb[row]);
            blend.SetGreen(rgb[row + 1]);
            blend.SetBlue(rgb[row + 2]);
            column->AddEntry(blend);
        }
    }
}

// Builds the candidate list for GetBestPalette: the fixed colours first, then one candidate for
// each used histogram bin. The palette and the colour count stay as they were when the work image
// is too small for the picture's size or when no pixel is counted.
void CImageConverter::FindBestColours(BOOL keepFixed)
{
    const int W = GetImageWidth(), H = GetImageHeight();
    if ((size_t)W * (size_t)H > m_workImage.size())
        return;
    const bool threads = m_matchChart &&
                         (m_mode == CONVERT_MATCH_CHART || m_mode == CONVERT_MATCH_MULTI || m_mode == CONVERT_MATCH_SUBSET);
    std::vector<int> rgb, hsv;
    int rows = 0;
    if (threads) {
        std::unique_ptr<CChartColumn> column(m_matchChart->MakeSingleColumn(FALSE));
        if (column) {
            column->RemoveVariegated();
            rows = column->GetCount();
            FillThreadTables(column.get(), rgb, hsv, rows);
            if (m_mode == CONVERT_MATCH_CHART && m_numBlended > 0 && rows > 0) {
                AddBlendRows(column.get(), rgb, hsv, FALSE);
                // The blends now fill the second half of the tables, so the nearest-thread search
                // must cover twice as many rows.
                rows *= 2;
            }
        }
    }
    // A chart without entries snaps nothing: the picture's own colours
    // are chosen.
    const bool snap = threads && rows > 0;

    if (m_showProgress)
        BeginProgress("Counting colours", H);
    std::vector<std::int64_t> histogram((size_t)64 * 64 * 64, 0);
    // Remembers the thread row found for each 6-bit colour, with 0xFFFF for not yet searched. The
    // first pixel met in a bin decides for all later pixels of that bin. A row number too large to
    // store is simply searched for again.
    std::vector<std::uint16_t> cache(snap ? 262144 : 0, 0xFFFF);
    int distinct = 0;
    const bool everyPixel = m_convertToMode == 2 || m_convertToMode == 4;
    for (int y = 0; y < H; ++y) {
        if (m_showProgress && y % 10 == 0)
            ::StepProgress(y);
        for (int x = 0; x < W; ++x) {
            if ((!everyPixel && !IsInConvertArea(x, y)) || !IsFedWorkRow(y))
                continue;
            std::uint32_t p = (std::uint32_t)WorkPixel(x, y);
            int r = (int)((p >> 16) & 255), g = (int)((p >> 8) & 255), b = (int)(p & 255);
            if (snap) {
                const int key = (r >> 2) * 4096 + (g >> 2) * 64 + (b >> 2);
                int row = cache[(size_t)key];
                if (row == 0xFFFF) {
                    row = NearestByHsv(hsv.data(), rows, r, g, b);
                    if (row < 0xFFFF)
                        cache[(size_t)key] = (std::uint16_t)row;
                }
                r = rgb[(size_t)(3 * row)];
                g = rgb[(size_t)(3 * row + 1)];
                b = rgb[(size_t)(3 * row + 2)];
            }
            // Six bits of each channel form the index: red 200, green 100, blue 50 give levels 50,
            // 25 and 12, so bin 50 * 4096 + 25 * 64 + 12 = 206412.
            std::int64_t& bin = histogram[(size_t)((r >> 2) * 4096 + (g >> 2) * 64 + (b >> 2))];
            if (bin == 0)
                ++distinct;
            // An important pixel counts as 64 ordinary ones, so a small important area can hold
            // its own against a large background.
            bin += IsImportantPixel(x, y) ? 64 : 1;
        }
    }
    if (m_showProgress)
        EndProgress();
    if (distinct == 0)
        return;
    // Snapped pixels cannot supply more colours than there are used bins. A count of zero or less,
    // which asks for an automatic choice, is never above distinct and so reaches GetBestPalette
    // unchanged.
    if (threads && distinct < m_numCols)
        m_numCols = distinct;

    std::vector<int> cr, cg, cb;
    std::vector<std::int64_t> weight;
    // Fixed colours must come first, because GetBestPalette takes the leading candidates as
    // already chosen. Their weight of 0 keeps their score at 0, so they do not add to the
    // remaining error.
    const int fixed = keepFixed ? std::min(m_fixedColourCount, 255) : 0;
    for (int i = 0; i < fixed; ++i) {
        cr.push_back(m_palette[i][0] * 63 / 255);
        cg.push_back(m_palette[i][1] * 63 / 255);
        cb.push_back(m_palette[i][2] * 63 / 255);
        weight.push_back(0);
    }
    int seed = -1;
    std::int64_t heaviest = 0;
    for (int bin = 0; bin < 262144; ++bin) {
        if (histogram[(size_t)bin] == 0)
            continue;
        if (histogram[(size_t)bin] > heaviest) {
            heaviest = histogram[(size_t)bin];
            // The seed is a position in the candidate list, not a bin number, so it is taken
            // before the push and counts the fixed colours ahead of it. Among equally heavy bins
            // the first one stays.
            seed = (int)cr.size();
        }
        cr.push_back(bin >> 12);
        cg.push_back((bin >> 6) & 63);
        cb.push_back(bin & 63);
        weight.push_back(histogram[(size_t)bin]);
    }
    GetBestPalette(cr.data(), cg.data(), cb.data(), weight.data(), (int)cr.size(), fixed, std::max(seed, 0));
}

// Channels come in as levels 0 to 63. Starting from the fixed colours or the seed, each step adds
// the candidate whose distance to the selection times its weight is largest; then each free choice
// is tried again against the others. m_numCols ends as the number of colours in use.
void CImageConverter::GetBestPalette(const int* r, const int* g, const int* b, const std::int64_t* weight,
                                     int count, int fixedCount, int seed)
{
    if (count <= 0)
        return;
    std::int64_t total = 0;
    for (int i = 0; i < count; ++i)
        total += weight[i];
    // A count of zero or less carries the automatic setting: -3 gives m_autoCols 30, while 0 gives
    // m_autoCols 0 and so a plain choice of up to 30 colours.
    if (m_numCols <= 0) {
        m_autoCols = -10 * m_numCols;
        m_numCols = 30;
    }
    // A negative threshold switches the early stop off. With m_autoCols of 10 or less, the choice
    // stops once the weighted mean distance to the selection is at most 300000000; above 10 it
    // runs to the limit.
    std::int64_t threshold = -1;
    if (m_autoCols != 0) {
        if (m_autoCols <= 10)
            threshold = total * 300000000LL;
        m_numCols = 255;
    }
    m_numCols = std::min(m_numCols, count);
    m_numCols = std::min(m_numCols, 255);
    // Clamped after m_numCols is settled, so when fewer colours are wanted than are fixed, the
    // first fixed ones fill the whole selection.
    fixedCount = std::clamp(fixedCount, 0, m_numCols);

    std::vector<int> h((size_t)count), s((size_t)count), v((size_t)count);
    for (int i = 0; i < count; ++i)
        RgbToHsv(r[i] * 4, g[i] * 4, b[i] * 4, &h[(size_t)i], &s[(size_t)i], &v[(size_t)i]);
    auto distance = [&](int a, int c) {
        return ColourDistanceHsv(h[(size_t)a], h[(size_t)c], s[(size_t)a], s[(size_t)c], v[(size_t)a], v[(size_t)c],
                                 FALSE);
    };

    std::vector<int> selection((size_t)std::max(m_numCols, 1));
    int first = fixedCount;
    for (int i = 0; i < fixedCount; ++i)
        selection[(size_t)i] = i;
    if (fixedCount == 0) {
        selection[0] = seed;
        first = 1;
    }
    if (m_showProgress)
        BeginProgress("Locating Best Colours", m_numCols * 3);
    // The running minimum distance of each candidate to the selection.
    std::vector<std::int64_t> nearest((size_t)count, kFar);
    // Keeping the minimum up to date means a new choice needs one distance for each candidate, not
    // one for each pair of candidate and chosen colour.
    for (int i = 0; i < first; ++i)
        for (int j = 0; j < count; ++j)
            nearest[(size_t)j] = std::min(nearest[(size_t)j], distance(j, selection[(size_t)i]));
    for (int i = first; i < m_numCols; ++i) {
        if (m_showProgress)
            ::StepProgress(i);
        Score sum = 0, best = -1;
        int chosen = 0;
        for (int j = 0; j < count; ++j) {
            Score score = (Score)nearest[(size_t)j] * weight[j];
            sum += score;
            if (score > best) {
                best = score;
                chosen = j;
            }
        }
        // The sum measures the i colours chosen so far, so stopping here keeps exactly those. The
        // progress range is begun again because its three stages are each m_numCols long.
        if (threshold >= 0 && sum <= (Score)threshold) {
            m_numCols = i;
            if (m_showProgress)
                BeginProgress("Locating Best Colours", m_numCols * 3);
            break;
        }
        selection[(size_t)i] = chosen;
        for (int j = 0; j < count; ++j)
            nearest[(size_t)j] = std::min(nearest[(size_t)j], distance(j, chosen));
    }

    // Choices are replaced in place, so later ones in the same pass already see the move. A pass
    // that changes nothing ends the work early.
    for (int pass = 0; pass < 2; ++pass) {
        bool changed = false;
        for (int j = fixedCount; j < m_numCols; ++j) {
            if (m_showProgress)
                ::StepProgress(j + m_numCols * (pass + 1));
            Score best = -1;
            int chosen = selection[(size_t)j];
            for (int k = 0; k < count; ++k) {
                std::int64_t minimum = kFar;
                // The minimum can only fall as more colours are compared, so a candidate that no
                // longer beats the best score is dropped at once. With a single free colour
                // nothing is compared, the minimum stays at kFar and the heaviest candidate wins.
                for (int l = 0; l < m_numCols && (Score)minimum * weight[k] > best; ++l) {
                    if (l == j)
                        continue;
                    minimum = std::min(minimum, distance(k, selection[(size_t)l]));
                }
                const Score score = (Score)minimum * weight[k];
                if (score > best) {
                    best = score;
                    chosen = k;
                }
            }
            if (chosen != selection[(size_t)j]) {
                selection[(size_t)j] = chosen;
                changed = true;
            }
        }
        if (!changed)
            break;
    }
    if (m_showProgress)
        EndProgress();
    // Fixed rows are left alone, since the trip through 6 bits would change them: 128 becomes
    // level 31, which comes back as 125.
    for (int i = fixedCount; i < m_numCols; ++i) {
        const int c = selection[(size_t)i];
        m_palette[i][0] = r[c] * 255 / 63;
        m_palette[i][1] = g[c] * 255 / 63;
        m_palette[i][2] = b[c] * 255 / 63;
    }
}
