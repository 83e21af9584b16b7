/*
 * Holds a document's mount and picture-frame settings, saves and reloads them as two tagged
 * chunks, and works out which cells the mount covers. Write and Read go through the fields in the
 * same order, so a change to one needs the same change in the other. Write saves the answer of
 * GetShowFrame, not the raw flag.
 */
#include "view/framing_settings.h"

#include "document/tavel_doc.h"
#include "foundation/streams.h"

namespace {

// Away from zero with a tolerance of 0.01.
int RoundOut(double value)
{
    // The cast cuts towards zero: 12.3 gives 13 and -3.2 gives -4, while 12.005 stays 12 and 0
    // stays 0.
    return value > 0 ? (int)(value + 0.99) : (int)(value - 0.99);
}

} // namespace

void CFramingSettings::SetMountColour(COLORREF colour)
{
    m_mountRed = GetRValue(colour);
    m_mountGreen = GetGValue(colour);
    m_mountBlue = GetBValue(colour);
}

BOOL CFramingSettings::GetShowFrame()
{
    // The clearing lasts: a valid picture set later is not shown until SetShowFrame turns it on
    // again.
    if (m_showFrame && !m_frame.IsValid())
        m_showFrame = FALSE;
    return m_showFrame;
}

BOOL CFramingSettings::Write(CStream* stream)
{
    {
        CChunkWriter chunk(stream, FRAMING_TAG_MOUNT);
        WriteInt(stream, m_showMount);
        WriteDouble(stream, m_mountWidth);
        WriteDouble(stream, m_mountHeight);
        WriteDouble(stream, m_apertureWidth);
        WriteDouble(stream, m_apertureHeight);
        WriteInt(stream, m_apertureShape);
        WriteInt(stream, m_centring);
        WriteByte(stream, m_mountRed);
        WriteByte(stream, m_mountGreen);
        WriteByte(stream, m_mountBlue);
    }
    {
        CChunkWriter chunk(stream, FRAMING_TAG_FRAME);
        // A frame without its picture stays off once saved.
        WriteInt(stream, GetShowFrame());
        m_frame.Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CFramingSettings::Read(CStream* stream)
{
    // A tag that matches neither branch changes nothing, and settings whose chunk is absent keep
    // their present values.
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == FRAMING_TAG_MOUNT) {
            ReadInt(body, &m_showMount);
            ReadDouble(body, &m_mountWidth);
            ReadDouble(body, &m_mountHeight);
            ReadDouble(body, &m_apertureWidth);
            ReadDouble(body, &m_apertureHeight);
            ReadInt(body, &m_apertureShape);
            ReadInt(body, &m_centring);
            ReadByte(body, &m_mountRed);
            ReadByte(body, &m_mountGreen);
            ReadByte(body, &m_mountBlue);
        } else if (tag == FRAMING_TAG_FRAME) {
            ReadInt(body, &m_showFrame);
            m_frame.Load(body);
        }
    });
    return TRUE;
}

BOOL CFramingSettings::GetFramedSize(int* left, int* top, int* right, int* bottom)
{
    CTavelDoc* document = GetDocument();
    if (!document)
        return FALSE;
    // Inches times the fabric count gives cells: 10 inches at 14 is 140, so on a grid 101 wide,
    // centred at 50.5, left is -19.5, rounded to -20, and right 120.5, rounded to 121.
    const double w = m_mountWidth * document->GetPrintOptions().GetFabricCountAcross(TRUE);
    const double h = m_mountHeight * document->GetPrintOptions().GetFabricCountDown(TRUE);
    double x, y;
    if (m_centring == 1) {
        x = document->GetWidth() / 2.0;
        y = document->GetHeight() / 2.0;
    } else {
        x = (document->CDesignExtents::GetLeft() + document->CDesignExtents::GetRight()) / 2.0;
        y = (document->CDesignExtents::GetTop() + document->CDesignExtents::GetBottom()) / 2.0;
    }
    *left = RoundOut(x - w / 2);
    *top = RoundOut(y - h / 2);
    *right = RoundOut(x + w / 2);
    *bottom = RoundOut(y + h / 2);
    return TRUE;
}
