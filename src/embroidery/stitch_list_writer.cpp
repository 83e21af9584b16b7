/*
 * Formats each move as one line of text and passes it to Write.
 */
#include "embroidery/stitch_list_writer.h"

#include <cstdio>

void CStitchListWriter::WriteLine(const char* format, int a, int b)
{
    // Two ints of 11 characters each fit with the longest wording, so nothing is cut.
    char line[64];
    const int length = std::snprintf(line, sizeof line, format, a, b);
    Write(line, length);
}

void CStitchListWriter::WriteJump(int x, int y)
{
    WriteLine("Jump: %4d %4d\r\n", x, y);
}

void CStitchListWriter::WriteStitch(int x, int y)
{
    WriteLine("Stitch: %4d %4d\r\n", x, y);
}

void CStitchListWriter::WriteColourChange(int colour)
{
    WriteLine("Colour Change to %d\r\n", colour, 0);
}
