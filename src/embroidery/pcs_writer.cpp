#include "embroidery/pcs_writer.h"

#include "palette/palette_bar.h"

namespace {

// A position as 24 bits, little-endian, in two's complement: the start
// point, the chart's centre, lies left of or below the origin when the
// design sits far from the centre, and must not come back as a position
// inside the design.
void PutCoordinate(BYTE* out, int v)
{
    const unsigned bits = (unsigned)v & 0xFFFFFFu;
    out[0] = (BYTE)(bits & 0xFF);
    out[1] = (BYTE)((bits >> 8) & 0xFF);
    out[2] = (BYTE)((bits >> 16) & 0xFF);
}

} // namespace

void CPcsWriter::WriteHeader(BOOL final)
{
    BYTE header[70] = {50, 3, 16, 0};
    for (int i = 0; i < 16; ++i) {
        const int index = !final ? i + 1 : (i < m_colourCount ? m_colours[i] : i);
        const COLORREF rgb = GetPaletteColourDisplayRgb(index);
        header[4 + 4 * i] = GetRValue(rgb);
        header[5 + 4 * i] = GetGValue(rgb);
        header[6 + 4 * i] = GetBValue(rgb);
        header[7 + 4 * i] = 0;
    }
    const int count = final ? m_stitchRecords : 0;
    header[68] = (BYTE)(count & 0xFF);
    header[69] = (BYTE)((count >> 8) & 0xFF);
    Seek(0);
    Write(header, sizeof header);
}

void CPcsWriter::BeginFile()
{
    WriteHeader(FALSE);
}

void CPcsWriter::WriteRecord(int x, int y, BYTE kind)
{
    BYTE record[9] = {};
    PutCoordinate(record + 1, x);
    PutCoordinate(record + 5, y);
    record[8] = kind;
    Write(record, 9);
    m_lastX = x;
    m_lastY = y;
}

void CPcsWriter::WriteStitch(int x, int y)
{
    ++m_stitchRecords;
    // Past what the header can count the design is refused at the end;
    // its records need not be kept.
    if (m_stitchRecords <= kPcsMaxStitches)
        WriteRecord(x, y, 0x00);
}

// A move is a record of its own: left to the next stitch record, as a bare
// position, it is sewn as a stitch across the travel.
void CPcsWriter::WriteJump(int x, int y)
{
    if (m_stitchRecords <= kPcsMaxStitches)
        WriteRecord(x, y, 0x04);
}

void CPcsWriter::WriteColourChange(int colour)
{
    if (m_colourCount < 16)
        m_colours[m_colourCount++] = colour;
    BYTE record[9] = {};
    record[0] = (BYTE)(m_colourCount - 1);
    record[8] = 0x03;
    Write(record, 9);
}

void CPcsWriter::EndFile()
{
    if (m_stitchRecords > kPcsMaxStitches) {
        CString message;
        message.Format("The design needs %d stitches; a PCS file holds at most %d. Split the design into sections "
                       "or save it in another format.",
                       m_stitchRecords, kPcsMaxStitches);
        Refuse(message);
        return;
    }
    // The closing bytes begin as a move to where the needle already is:
    // a reader that takes them for one more record moves nowhere, where
    // zero bytes would sew a stitch to the origin.
    BYTE closing[14] = {};
    PutCoordinate(closing + 1, m_lastX);
    PutCoordinate(closing + 5, m_lastY);
    closing[8] = 0x04;
    Write(closing, sizeof closing);
    WriteHeader(TRUE);
    SeekToEnd();
}
