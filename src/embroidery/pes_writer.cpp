#include "embroidery/pes_writer.h"

#include "palette/palette_bar.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// The threads a PEC thread number stands for on the machines and in the
// programs that read the files; entry 0 names no thread. Numbers chosen
// from another table read back as other threads there (a royal blue came
// back as dark teal).
constexpr BYTE kPecPalette[kPecThreadCount][3] = {
    {0, 0, 0},       {14, 31, 124},   {10, 85, 163},   {0, 135, 119},   {75, 107, 175},  {237, 23, 31},
    {209, 92, 0},    {145, 54, 151},  {228, 154, 203}, {145, 95, 172},  {158, 214, 125}, {232, 169, 0},
    {254, 186, 53},  {255, 255, 0},   {112, 188, 31},  {186, 152, 0},   {168, 168, 168}, {125, 111, 0},
    {255, 255, 179}, {79, 85, 86},    {0, 0, 0},       {11, 61, 145},   {119, 1, 118},   {41, 49, 51},
    {42, 19, 1},     {246, 74, 138},  {178, 118, 36},  {252, 187, 197}, {254, 55, 15},   {240, 240, 240},
    {106, 28, 138},  {168, 221, 196}, {37, 132, 187},  {254, 179, 67},  {255, 243, 107}, {208, 166, 96},
    {209, 84, 0},    {102, 186, 73},  {19, 74, 70},    {135, 135, 135}, {216, 204, 198}, {67, 86, 7},
    {253, 217, 222}, {249, 147, 188}, {0, 56, 34},     {178, 175, 212}, {104, 106, 176}, {239, 227, 185},
    {247, 56, 102},  {181, 75, 100},  {19, 43, 26},    {199, 1, 86},    {254, 158, 50},  {168, 222, 235},
    {0, 103, 62},    {78, 41, 144},   {47, 126, 32},   {255, 204, 204}, {255, 217, 17},  {9, 91, 166},
    {240, 249, 112}};

constexpr int kPreviewRowBytes = 6;
constexpr int kPreviewRows = 38;
constexpr int kPreviewBytes = kPreviewRowBytes * kPreviewRows;

// The bytes of a section handed to the writer as they are made, a few
// kilobytes at a time, and counted.
class CSectionBytes {
public:
    explicit CSectionBytes(CMachineWriter& writer) : m_writer(writer) {}
    ~CSectionBytes() { Flush(); }
    CSectionBytes(const CSectionBytes&) = delete;
    CSectionBytes& operator=(const CSectionBytes&) = delete;

    void Byte(int v)
    {
        if (m_fill == sizeof m_bytes)
            Flush();
        m_bytes[m_fill++] = (BYTE)v;
        ++m_count;
    }
    void Word(int v)
    {
        Byte(v & 0xFF);
        Byte((v >> 8) & 0xFF);
    }
    void Text(const char* text)
    {
        while (*text)
            Byte(*text++);
    }
    void Float(float v)
    {
        BYTE bytes[4];
        std::memcpy(bytes, &v, 4);
        for (BYTE b : bytes)
            Byte(b);
    }
    void Flush()
    {
        if (m_fill > 0)
            m_writer.Write(m_bytes, m_fill);
        m_fill = 0;
    }
    int Count() const { return m_count; }

private:
    CMachineWriter& m_writer;
    BYTE m_bytes[4096];
    int m_fill = 0;
    int m_count = 0;
};

CString LabelOf(const char* path)
{
    std::string name = path ? path : "";
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    if (name.size() > 15)
        name.resize(15);
    return CString(name.c_str());
}

} // namespace

CPesWriter::CPesWriter(const char* fileName) : CMachineWriter(fileName), m_label(LabelOf(fileName))
{
    std::fill(std::begin(m_threadSlots), std::end(m_threadSlots), -1);
}

void CPesWriter::Add(int x, int y, int jump)
{
    if (m_blocks.empty())
        m_blocks.emplace_back();
    if (!m_points.Append(x, y, jump)) {
        m_outOfMemory = TRUE;
        return;
    }
    m_minX = std::min(m_minX, x);
    m_minY = std::min(m_minY, y);
    m_maxX = std::max(m_maxX, x);
    m_maxY = std::max(m_maxY, y);
    ColourBlock& block = m_blocks.back();
    ++block.points;
    block.stitches += jump ? 0 : 1;
}

void CPesWriter::WriteJump(int x, int y)
{
    // A move with the needle up travels between stitched areas; one with
    // the needle down is part of a stitch longer than a stitch may be.
    Add(x, y, IsNeedleUp() ? kTravel : kSplit);
}

void CPesWriter::WriteStitch(int x, int y)
{
    Add(x, y, kStitch);
}

void CPesWriter::WriteColourChange(int colour)
{
    // Blocks beyond what a file holds are still counted, so that EndFile
    // refuses the design instead of sewing them in the wrong thread.
    m_blocks.emplace_back();
    m_blocks.back().colour = colour;
}

int CPesWriter::MatchPecThread(int colour)
{
    const COLORREF rgb = GetPaletteColourDisplayRgb(colour);
    int kept = -1;
    long best = 0;
    for (int pass = 0; pass < 2 && kept < 0; ++pass) {
        for (int j = 1; j < kPecThreadCount; ++j) {
            if (j == 42)
                continue;
            if (m_threadSlots[j] == colour)
                return j;
            if (pass == 0 && m_threadSlots[j] != -1)
                continue;
            const long dr = (long)GetRValue(rgb) - kPecPalette[j][0];
            const long dg = (long)GetGValue(rgb) - kPecPalette[j][1];
            const long db = (long)GetBValue(rgb) - kPecPalette[j][2];
            const long distance = dr * dr + dg * dg + db * db;
            if (kept < 0 || distance < best) {
                kept = j;
                best = distance;
            }
        }
    }
    if (m_threadSlots[kept] == -1)
        m_threadSlots[kept] = colour;
    return kept;
}

static void DrawPecPreviewFrame(BYTE* picture)
{
    // The format's frame: a blank first and last row, lines across rows 1
    // and 36 and rounded sides, the design drawn inside.
    auto set = [&](int x, int y) { picture[y * kPreviewRowBytes + x / 8] |= (BYTE)(1 << (x % 8)); };
    for (int x = 4; x <= 43; ++x) {
        set(x, 1);
        set(x, 36);
    }
    for (int y = 2; y <= 35; ++y) {
        const int inset = y == 2 || y == 35 ? 3 : y == 3 || y == 34 ? 2 : 1;
        set(inset, y);
        set(47 - inset, y);
    }
}

// The PEC previews, drawn point by point as the segments are written: one
// picture of every block together, then one of each block. Inside the
// frame: columns 4..43 and rows 3..34, the design centred and the right
// way up (machine y grows upwards, picture rows down).
class CPesWriter::Previews {
public:
    Previews(int minX, int minY, int maxX, int maxY, int blockCount) : m_minX(minX), m_maxY(maxY)
    {
        const int width = maxX - minX, height = maxY - minY;
        m_scale = std::min((double)kWidth / (width + 1), (double)kHeight / (height + 1));
        m_left = kLeft + (kWidth - ((int)(width * m_scale) + 1)) / 2;
        m_top = kTop + (kHeight - ((int)(height * m_scale) + 1)) / 2;
        m_pictures.assign((size_t)(blockCount + 1) * kPreviewBytes, 0);
        for (int l = 0; l <= blockCount; ++l)
            DrawPecPreviewFrame(m_pictures.data() + (size_t)l * kPreviewBytes);
    }
    // Block l's own picture takes the points that follow.
    void BeginBlock(int l) { m_own = m_pictures.data() + (size_t)(l + 1) * kPreviewBytes; }
    // The k-th point of the block: a stitch draws its line from the point
    // before it.
    void Point(size_t k, int px, int py, int jump)
    {
        const int x2 = m_left + (int)((px - m_minX) * m_scale);
        const int y2 = m_top + (int)((m_maxY - py) * m_scale);
        if (k > 0 && !jump) {
            const int steps = std::max(std::abs(x2 - m_x1), std::abs(y2 - m_y1));
            if (steps == 0)
                Set(m_x1, m_y1);
            for (int i = 0; steps > 0 && i <= steps; ++i)
                Set(m_x1 + (x2 - m_x1) * i / steps, m_y1 + (y2 - m_y1) * i / steps);
        }
        m_x1 = x2;
        m_y1 = y2;
    }
    // The block's picture joins the first.
    void EndBlock()
    {
        for (int i = 0; i < kPreviewBytes; ++i)
            m_pictures[(size_t)i] |= m_own[i];
    }
    const std::vector<BYTE>& Bytes() const { return m_pictures; }

private:
    static constexpr int kLeft = 4, kTop = 3, kWidth = 40, kHeight = 32;
    void Set(int x, int y)
    {
        if (x >= kLeft && x < kLeft + kWidth && y >= kTop && y < kTop + kHeight)
            m_own[y * kPreviewRowBytes + x / 8] |= (BYTE)(1 << (x % 8));
    }
    int m_minX, m_maxY;
    double m_scale = 1;
    int m_left = 0, m_top = 0;
    int m_x1 = 0, m_y1 = 0;
    std::vector<BYTE> m_pictures;
    BYTE* m_own = nullptr;
};

void CPesWriter::PatchLength(int offset, int length)
{
    const BYTE bytes[3] = {(BYTE)(length & 0xFF), (BYTE)((length >> 8) & 0xFF), (BYTE)((length >> 16) & 0xFF)};
    Seek(offset);
    Write(bytes, 3);
    SeekToEnd();
}

void CPesWriter::WriteSegments(const std::vector<int>& threads, int width, int height, Previews& previews)
{
    CSectionBytes segments(*this);
    segments.Text("CSewSeg");
    CPackedMoves::Reader points(m_points);
    int previousX = 0, previousY = 0;
    const int blockCount = (int)m_blocks.size();
    for (int i = 0; i < blockCount; ++i) {
        const ColourBlock& block = m_blocks[(size_t)i];
        const int thread = threads[(size_t)i];
        previews.BeginBlock(i);
        for (size_t j = 0; j < block.points; ++j) {
            int x = 0, y = 0, jump = 0;
            points.Next(&x, &y, &jump);
            previews.Point(j, x, y, jump);
            const int sx = x + width / 2;
            const int sy = -(height / 2) - y;
            if (j == 0) {
                for (int word : {1, thread, 2, previousX, previousY, sx, sy})
                    segments.Word(word);
                segments.Byte(0x03);
                segments.Byte(0x80);
                segments.Word(0);
                segments.Word(thread);
                segments.Word(block.stitches);
            }
            if (!jump) {
                segments.Word(sx);
                segments.Word(sy);
            }
            previousX = sx;
            previousY = sy;
        }
        previews.EndBlock();
        if (i + 1 < blockCount) {
            segments.Byte(0x03);
            segments.Byte(0x80);
        }
    }
    segments.Word(blockCount);
    for (int l = 0; l < blockCount; ++l) {
        segments.Word(2 * l);
        segments.Word(threads[(size_t)l]);
    }
    segments.Word(0);
    segments.Word(0);
}

// A PEC move of 12 bits each way reaches at most 2047 units. The first
// move of a file runs from the design's top-left corner to the start
// point, the chart's centre: half a design over 400 mm wide, or further
// for a motif far from the chart's centre. As one record it wrapped (2153
// read as -1943) and a reader put every stitch 409.6 mm away. It is
// carried by as many records as it needs, each 2047 units along the
// longer axis and in proportion along the other, as the writer splits
// every later long jump.
static void WritePecFirstMove(CSectionBytes& stitches, int dx, int dy)
{
    constexpr int kLongestRecord = 2047;
    int x = 0, y = 0;
    for (;;) {
        const CMachinePoint next = StepToward(x, y, dx, dy, kLongestRecord);
        const int nx = next.x, ny = next.y;
        const int stepX = nx - x, stepY = ny - y;
        stitches.Byte(0x90 | ((stepX >> 8) & 0x0F));
        stitches.Byte(stepX & 0xFF);
        stitches.Byte(0x90 | ((stepY >> 8) & 0x0F));
        stitches.Byte(stepY & 0xFF);
        x = nx;
        y = ny;
        if (x == dx && y == dy)
            return;
    }
}

void CPesWriter::WriteStitches(const std::vector<int>& threads, int width, int height)
{
    CSectionBytes stitches(*this);
    CPackedMoves::Reader points(m_points);
    int previousX = 0, previousY = 0;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        const int thread = threads[i];
        for (size_t j = 0; j < m_blocks[i].points; ++j) {
            int x = 0, y = 0, jump = 0;
            points.Next(&x, &y, &jump);
            const int sx = x + width / 2;
            const int sy = -(height / 2) - y;
            int dx = sx - previousX, dy = sy - previousY;
            if (i == 0 && j == 0 && jump) {
                // The first move starts at the top-left corner.
                WritePecFirstMove(stitches, dx, dy + height);
            } else if (j == 0 && i > 0) {
                // The colour change carries the move to the block's first point.
                for (int b : {0x90, 0x00, 0x90, 0x00, 0xFE, 0xB0})
                    stitches.Byte(b);
                stitches.Byte(thread);
                stitches.Byte(0x90 | ((dx >> 8) & 0x0F));
                stitches.Byte(dx & 0xFF);
                stitches.Byte(0x90 | ((dy >> 8) & 0x0F));
                stitches.Byte(dy & 0xFF);
                for (int b : {0x90, 0x00, 0x90, 0x00})
                    stitches.Byte(b);
            } else if (jump) {
                // Every move carries the jump bit (0x10): in the plain long
                // form (0x80) readers sew it as a stitch. A travel longer
                // than a stitch may be carries the trim bit (0x20) in its
                // place, so that the thread is cut rather than dragged across.
                int lead = 0x90;
                if (jump == kTravel && (std::abs(dx) > GetMaxStitchLength() || std::abs(dy) > GetMaxStitchLength()))
                    lead = 0xA0;
                stitches.Byte(lead | ((dx >> 8) & 0x0F));
                stitches.Byte(dx & 0xFF);
                stitches.Byte(lead | ((dy >> 8) & 0x0F));
                stitches.Byte(dy & 0xFF);
            } else if ((dx & 0x7F) != 0 || (dy & 0x7F) != 0) {
                stitches.Byte(dx & 0x7F);
                stitches.Byte(dy & 0x7F);
            }
            previousX = sx;
            previousY = sy;
        }
    }
    stitches.Byte(0xFF);
}

void CPesWriter::EndFile()
{
    if ((int)m_blocks.size() > kPesMaxBlocks) {
        CString message;
        message.Format("The design needs %d colour blocks; a PES file holds at most %d. Split the design into "
                       "sections or save it in another format.",
                       (int)m_blocks.size(), kPesMaxBlocks);
        Refuse(message);
        return;
    }
    if (m_outOfMemory) {
        Refuse("There is not enough memory to write the design as a PES file. Split the design into sections "
               "or save it in another format.");
        return;
    }
    if (m_maxX < m_minX || m_maxY < m_minY) {
        m_minX = m_minY = 0;
        m_maxX = m_maxY = 1;
    }
    const int width = m_maxX - m_minX, height = m_maxY - m_minY;
    const BOOL large = width > 1000 || height > 1000;
    const int blockCount = (int)m_blocks.size();
    std::vector<int> threads((size_t)blockCount);
    int records = 0;
    for (int i = 0; i < blockCount; ++i) {
        threads[(size_t)i] = MatchPecThread(m_blocks[(size_t)i].colour);
        records += m_blocks[(size_t)i].points > 0 ? 2 : 0;
    }

    // The header; the PEC section's offset is written once the segments
    // before it are.
    const int headerStart = GetLength();
    {
        CSectionBytes header(*this);
        header.Text("#PES0001");
        for (int b = 0; b < 4; ++b)
            header.Byte(0);
        header.Word(large ? 1 : 0);
        header.Word(1);
        header.Word(1);
        header.Word(0xFFFF);
        header.Word(0);
        header.Word(7);
        header.Text("CEmbOne");
        // The design's box where the header places it, 1000 units in
        // from the top left on each axis. Those words hold no negative
        // value: a design reaching more than 1000 units left of or above
        // its centre (one over 200 mm, or a motif far from the chart's
        // centre, the start point) wrapped its minimum to 64,000 and more.
        // It is then placed as far in as it reaches, and the placement
        // that follows says the same.
        const int placeX = std::max(1000, -m_minX), placeY = std::max(1000, -m_minY);
        for (int copy = 0; copy < 2; ++copy) {
            header.Word(placeX + m_minX);
            header.Word(placeY + m_minY);
            header.Word(placeX + m_maxX);
            header.Word(placeY + m_maxY);
        }
        for (float v : {1.0f, 0.0f, 0.0f, 1.0f, (float)placeX, (float)placeY})
            header.Float(v);
        header.Word(1);
        header.Word(0);
        header.Word(0);
        header.Word(width);
        header.Word(height);
        for (int i = 0; i < 4; ++i)
            header.Word(0);
        header.Word(records);
        header.Word(0xFFFF);
        header.Word(0);
        header.Word(7);
    }
    // One pass over the moves writes the segments and draws the previews,
    // which go last.
    Previews previews(m_minX, m_minY, m_maxX, m_maxY, blockCount);
    WriteSegments(threads, width, height, previews);
    PatchLength(headerStart + 8, GetLength() - headerStart);

    BYTE pec[512];
    std::memset(pec, ' ', sizeof pec);
    std::memcpy(pec, "LA:", 3);
    const int labelLength = m_label.GetLength();
    std::memcpy(pec + 3, m_label.GetString(), (size_t)labelLength);
    pec[3 + labelLength] = ' ';
    pec[19] = 0x0D;
    pec[32] = 0xFF;
    pec[33] = 0x00;
    pec[34] = kPreviewRowBytes;
    pec[35] = kPreviewRows;
    pec[48] = (BYTE)(blockCount - 1);
    for (int i = 0; i < blockCount; ++i)
        pec[49 + i] = (BYTE)threads[(size_t)i];
    Write(pec, sizeof pec);

    // The stitch section's header counts its bytes and its own 16, written
    // once the stitches are.
    const int stitchHeaderStart = GetLength();
    {
        CSectionBytes stitchHeader(*this);
        stitchHeader.Word(0);
        for (int b = 0; b < 3; ++b)
            stitchHeader.Byte(0);
        stitchHeader.Byte(0x31);
        stitchHeader.Byte(0xFF);
        stitchHeader.Byte(0xF0);
        stitchHeader.Word(width);
        stitchHeader.Word(height);
        stitchHeader.Word(0x01E0);
        stitchHeader.Word(0x01B0);
    }
    WriteStitches(threads, width, height);
    PatchLength(stitchHeaderStart + 2, GetLength() - stitchHeaderStart);

    Write(previews.Bytes().data(), (int)previews.Bytes().size());
    SeekToEnd();
}
