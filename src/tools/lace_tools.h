// The lace element tools of torchon and bobbin-lace designs: pins, pin
// lines, fans, spiders, leaves, rose ground diamonds and tallies. Pins are
// French knots of colour 0, element lines have colour 0, and everything
// is added with clipping and the Auto Repeat copies. Points are the view's
// pixels, turned into design points and snapped as the view's snap mode
// says. No operation records an undo step: the tool dispatch names them.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

void PlacePin(int px, int py);
// kind 126 single, 127 double, 128 double with a gimp thread; even spaces
// the pins evenly over the line. A line drawn on from the end pixel of the
// previous one does not repeat its last pin.
void DrawPinLine(int px1, int py1, int px2, int py2, int kind, BOOL even);
// Forgets the previous pin line's end and the side of a staggered line.
void ResetPinLineState();
// The fan from the tool's anchors through the pointer.
void PlaceLaceFan(int px, int py);
// Asks for the number of pins (dialog 277) and places them along the arc;
// byHeight and byWidth ask for even heights or widths.
void PlaceFanPins(int suggestedCount, CEllipseArc* arc, BOOL byHeight, BOOL byWidth);
void PlaceLaceSpider(int px1, int py1, int px2, int py2);
// The point 0.3 cell from `from` towards `to`.
void PointTowards(const CDoublePoint& from, const CDoublePoint& to, CDoublePoint* out);
void PlaceLaceLeaf(int px1, int py1, int px2, int py2);
// From the torchon pin nearest corners[0] (which moves onto it), the pins
// below left, two rows below and below right; FALSE at the ends of a long
// row and in the last two rows.
BOOL FindTorchonGroundUnit(CDoublePoint corners[4]);
void AddLaceGroundDiamond(int px, int py);
void RemoveLaceGroundDiamond(int px, int py);
// Adds a tally at the pointer (with its Auto Repeat copies), or removes
// the tallies there.
void PlaceTally(int px, int py, BOOL add);

// The ratio of cell width to height on the fabric of the active design.
double GetFabricStitchAspect();
