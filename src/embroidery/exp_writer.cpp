#include "embroidery/exp_writer.h"

void CExpWriter::WriteJump(int x, int y)
{
    // 0x80 0x04 is the move readers know; 0x80 0x02 reads as a stitch.
    const BYTE record[4] = {0x80, 0x04, (BYTE)(signed char)(x - GetPreviousX()), (BYTE)(signed char)(y - GetPreviousY())};
    Write(record, 4);
}

void CExpWriter::WriteStitch(int x, int y)
{
    const BYTE record[2] = {(BYTE)(signed char)(x - GetPreviousX()), (BYTE)(signed char)(y - GetPreviousY())};
    Write(record, 2);
    m_stitchedSinceChange = TRUE;
}

void CExpWriter::WriteColourChange(int)
{
    if (!m_stitchedSinceChange)
        return;
    m_stitchedSinceChange = FALSE;
    const BYTE record[4] = {0x80, 0x01, 0x00, 0x00};
    Write(record, 4);
}
