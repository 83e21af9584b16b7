// The PDF library: documents drawn in tenths of a millimetre from the top
// left corner of the page with y downwards, written as PDF files with
// vector lines, shapes and text in an embedded font. Documents are named by
// handles; 0 is no document.
#pragma once

#include "platform/gdi/gdi_types.h"

// String properties.
constexpr int PDF_PROP_OUTPUT_PATH = 10;   // the file written at PdfEndDoc
// The face of the text that follows: a Windows face name, mapped to an
// installed face as device contexts map it. Empty is the sans face.
constexpr int PDF_PROP_TEXT_FACE = 11;
// Numeric properties.
constexpr int PDF_PROP_FILL_COLOUR = 21;   // COLORREF of filled shapes
constexpr int PDF_PROP_FILL_STYLE = 22;    // 0 solid
constexpr int PDF_PROP_TEXT_COLOUR = 25;   // COLORREF of text
constexpr int PDF_PROP_TEXT_SIZE = 28;     // points, the em height
// The em height of the text in tenths of a millimetre; while above 0 it
// stands for the size in points, whose whole points would widen or narrow
// text from what the program measured.
constexpr int PDF_PROP_TEXT_EM_HEIGHT = 29;
constexpr int PDF_PROP_TEXT_WEIGHT = 30;   // 100-900; 0 is normal
constexpr int PDF_PROP_TEXT_ITALIC = 31;   // non-zero for italic
constexpr int PDF_PROP_PEN_COLOUR = 37;    // COLORREF of lines
constexpr int PDF_PROP_PEN_WIDTH = 39;     // tenths of a millimetre; 0 is the thinnest
// The paper of the pages begun after it is set, tenths of a millimetre
// (A4 until set).
constexpr int PDF_PROP_PAGE_WIDTH = 60;
constexpr int PDF_PROP_PAGE_HEIGHT = 61;

int PdfCreatePdf();
void PdfFreePdf(int doc);
void PdfSetStrProp(int doc, int property, const char* value);
void PdfSetNumProp(int doc, int property, int value);
// Starts the document and its first page; FALSE when the output file
// cannot be written.
BOOL PdfBeginDoc(int doc);
void PdfNewPage(int doc);
// Finishes the document; FALSE when it was never begun or the file could
// not be written whole.
BOOL PdfEndDoc(int doc);

void PdfMoveTo(int doc, int x, int y);
// A line from the current point in the pen colour and width.
void PdfLineTo(int doc, int x, int y);
// Filled in the fill colour; right and bottom are outside the shape.
void PdfEllipse(int doc, int left, int top, int right, int bottom);
void PdfFillRect(int doc, int left, int top, int right, int bottom);
// Vertices of the polygon that PdfPolygon fills (alternate filling) and
// then forgets.
void PdfAddPoint(int doc, int x, int y);
void PdfPolygon(int doc);
// A line of text (Windows-1252) whose cell's top left is at (x, y).
void PdfTextOut(int doc, int x, int y, const char* text);
// The bitmap's pixels stretched over the rectangle. Pictures lie beneath
// the lines, shapes and text of their page, whatever the order of calls.
void PdfStretchDraw(int doc, int left, int top, int right, int bottom, HBITMAP bitmap);
