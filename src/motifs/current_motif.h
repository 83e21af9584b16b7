// The current motif (the floating copy the motif, repeat and border tools
// stamp), the commands that fill it from motif and repeat files, and
// motif borders: copies placed at even steps along a line, the sides of a
// shape, an arc or an ellipse drawn with a shape tool in motif mode.
#pragma once

#include "foundation/points.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <vector>

class CDesign;

CDesign* GetCurrentMotif();
// An empty width x height motif in the active design's colours.
void CreateCurrentMotif(int width, int height);
void SetCurrentMotifCell(int x, int y, int colour);

// Draw Motif: reads a motif file (asking for one without a path) into the
// current motif; FALSE on Cancel or when the file cannot be opened.
BOOL OpenMotifFile(int browse, const char* path, BOOL startTool);
// The same for repeat files; the path read, or empty.
CString OpenRepeatFile(int browse, const char* path, BOOL startTool);
void SetMotifFromLibraryFlag(BOOL on);
void SetBorderFromLibraryFlag(BOOL on);
// At start-up: the flags as the settings left them.
void RestoreFromLibraryFlags();
// Draw Border: with a path, reads the border file into the current border
// (the path read, or empty); without one, lets the user choose a border
// from the border library and starts placing it. browse is not used.
CString OpenBorderFile(int browse, const char* path, BOOL startTool);
// Insert Design: any design the program opens becomes the current motif
// and is placed where the user clicks; a file that does not load says so
// and leaves no current motif.
BOOL InsertDesignAsMotif(BOOL browse);

// View positions of the copies' top-left corners along a path in cells.
void AddMotifPositionsOnLine(std::vector<CShortPoint>& list, CShortPoint from, CShortPoint to);
void AddMotifPositionsOnArc(std::vector<CShortPoint>& list, const CEllipseArc& arc);
void AddMotifPositionsOnEllipse(std::vector<CShortPoint>& list, int x1, int y1, int x2, int y2);
// Copies placed along the path.
void PlaceMotifsOnLine(CShortPoint from, CShortPoint to);
void PlaceMotifsOnArc(const CEllipseArc& arc);
void PlaceMotifsOnEllipse(int x1, int y1, int x2, int y2);
// One copy with its top-left cell under the view position.
void PlaceMotifAt(int x, int y, BOOL fromPath, int orientation, int scale);

// The rubber band of a shape drawn in motif mode: the track functions add
// the copies a line or an arc between view positions would place;
// DrawMotifPositionFeedback outlines each distinct one in XOR (drawing the
// same positions twice takes the outlines away) and empties the list.
void TrackMotifLine(CShortPoint from, CShortPoint to);
void TrackMotifArc(CShortPoint a, CShortPoint b, CShortPoint c);
void DrawMotifPositionFeedback();
// The motif's rectangle in XOR at a view position packed as x in the low
// and y in the high 16 bits.
void DrawMotifOutline(int packed);
const std::vector<CShortPoint>& GetMotifPositions();

// The main frame's motif commands: Draw Motif, Browse Motif, Insert
// Design, Draw Border and the Motif Border shapes. FALSE for other
// commands.
BOOL RunMotifCommand(int commandId);
