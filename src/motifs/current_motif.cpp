#include "motifs/current_motif.h"

#include "chart/cell.h"
#include "chart/chart_item.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/geometry.h"
#include "foundation/program_settings.h"
#include "foundation/view_settings.h"
#include "foundation/streams.h"
#include "motifs/motif_files.h"
#include "shell/file_dialogs.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "tools/shape_tools.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kFileTypeMotif = 1;
constexpr int kFileTypeRepeat = 12;
constexpr int kMotifTool = 52;
constexpr int kBorderTool = 135;

BOOL g_motifFromLibrary = FALSE;
BOOL g_borderFromLibrary = FALSE;

struct MotifSteps {
    int x, y;
};

// The step between copies: the motif's size plus the distance, at least 1.
BOOL GetMotifSteps(MotifSteps* steps)
{
    CDesign* motif = GetCurrentMotif();
    if (!motif)
        return FALSE;
    const int distance = GetMotifBorderDistance();
    steps->x = (short)std::max(motif->GetWidth() + distance, 1);
    steps->y = (short)std::max(motif->GetHeight() + distance, 1);
    return TRUE;
}

// A path point is a copy's centre; the list takes the view position of
// the copy's top-left cell.
void AddCentredPosition(std::vector<CShortPoint>& list, const MotifSteps& steps, int x, int y)
{
    const int left = x - steps.x / 2, top = y - steps.y / 2;
    CTavelView* view = GetActiveView();
    if (view)
        list.push_back(CShortPoint((short)view->CellToPixelX(left), (short)view->CellToPixelY(top)));
    else
        list.push_back(CShortPoint((short)left, (short)top));
}

// Large counts even, larger ones multiples of 4, so copies fall
// symmetrically.
int EvenCopyCount(int n)
{
    if (n > 8)
        n -= n % 2;
    if (n > 16)
        n -= n % 4;
    return n;
}

// A count of copies along a path no longer than a design is wide many
// times over.
int BoundedCount(double n)
{
    if (!(n >= 0))
        return 0;
    return (int)std::min(n, 1e6);
}

void StartMotifPlacement(int tool)
{
    StartWholeDesignCopy(tool);
}

// Starts a shape tool in motif mode after making sure there is a motif.
struct MotifBorderCommand {
    int command;
    const char* word;
    int tool;
    int polygon;
};

constexpr MotifBorderCommand kMotifBorderCommands[] = {
    {4037, "lines", 60, -1},    {4038, "squares", 61, -1},   {4039, "rectangles", 62, -1},
    {4040, "diamonds", 63, -1}, {4041, "circles", 64, -1},   {4042, "ellipses", 65, -1},
    {4272, "arcs", 66, -1},     {4122, "triangles", 94, 0},  {4123, "squares", 94, 1},
    {4116, "pentagons", 94, 2}, {4124, "hexagons", 94, 3},   {4125, "octagons", 94, 4},
    {4126, "stars", 94, 5},
};

} // namespace

CDesign* GetCurrentMotif()
{
    return GetFloatingCopy();
}

void CreateCurrentMotif(int width, int height)
{
    if (!GetCurrentMotif()) {
        auto* motif = new CDesign;
        if (CDesign* active = GetActiveDesign())
            motif->CopyColoursFrom(*active);
        ReplaceFloatingCopy(motif);
    }
    GetCurrentMotif()->AllocateGrid(width, height);
}

void SetCurrentMotifCell(int x, int y, int colour)
{
    CDesign* motif = GetCurrentMotif();
    if (motif && x >= 0 && y >= 0 && x < motif->GetWidth() && y < motif->GetHeight())
        motif->SetCellAt(x, y, CCell(colour));
}

void SetMotifFromLibraryFlag(BOOL on)
{
    g_motifFromLibrary = on;
    SetMotifFromLibrary(on ? 1 : 0);
}

void SetBorderFromLibraryFlag(BOOL on)
{
    g_borderFromLibrary = on;
    SetBorderFromLibrary(on ? 1 : 0);
}

// Reads the file chosen or given; FALSE when there is none or it cannot
// be opened.
static BOOL ReadMotifFile(int browse, const char* path, int fileType, int (*getBrowse)(),
                          void (*setBrowse)(int), CString* chosen)
{
    char buffer[MAX_PATH] = "";
    if (!path) {
        if (browse == -1)
            browse = getBrowse();
        else
            setBrowse(browse);
        if (!RunOpenFileDialog(browse, buffer, "Open Motif", fileType, TRUE, FALSE))
            return FALSE;
        path = buffer;
    }
    CStream* stream = OpenStream(path, 0x23, FALSE);
    if (!stream)
        return FALSE;
    LoadMotifStream(stream);
    CloseStream(stream);
    *chosen = path;
    return TRUE;
}

BOOL OpenMotifFile(int browse, const char* path, BOOL startTool)
{
    if (!path && g_motifFromLibrary) {
        if (startTool && GetCurrentMotif())
            StartMotifPlacement(kMotifTool);
        return TRUE;
    }
    CString chosen;
    if (!ReadMotifFile(browse, path, kFileTypeMotif, GetBrowseMotifs, SetBrowseMotifs, &chosen))
        return FALSE;
    if (startTool)
        StartMotifPlacement(kMotifTool);
    return TRUE;
}

CString OpenRepeatFile(int browse, const char* path, BOOL startTool)
{
    if (!path && g_borderFromLibrary) {
        if (startTool)
            StartMotifPlacement(kBorderTool);
        return CString();
    }
    CString chosen;
    if (!ReadMotifFile(browse, path, kFileTypeRepeat, GetBrowseBorders, SetBrowseBorders, &chosen))
        return CString();
    if (startTool)
        StartMotifPlacement(kBorderTool);
    return chosen;
}

void AddMotifPositionsOnLine(std::vector<CShortPoint>& list, CShortPoint from, CShortPoint to)
{
    MotifSteps steps;
    if (!GetMotifSteps(&steps))
        return;
    const int dx = std::abs(from.x - to.x), dy = std::abs(from.y - to.y);
    int n = dy > dx ? dy / steps.y : dx / steps.x;
    n = std::max(n, 1);
    auto along = [n](int i, int a, int b) {
        return b > a ? a + (i * (b - a) + n / 2) / n : a + (i * (b - a) - n / 2) / n;
    };
    for (int i = 0; i <= n; i++)
        AddCentredPosition(list, steps, along(i, from.x, to.x), along(i, from.y, to.y));
}

void AddMotifPositionsOnArc(std::vector<CShortPoint>& list, const CEllipseArc& arc)
{
    MotifSteps steps;
    if (!GetMotifSteps(&steps))
        return;
    const double lo = std::min(arc.startAngle, arc.endAngle), hi = std::max(arc.startAngle, arc.endAngle);
    int n = BoundedCount(std::trunc((hi - lo) * arc.radiusX / std::hypot(steps.x, steps.y) + 0.5));
    n = EvenCopyCount(n);
    const double step = (hi - lo) / n;
    for (double a = lo; a < hi + step - 0.0001 && a < lo + 6.283185307 - 0.0001; a += step) {
        if (a > hi)
            a = hi;
        AddCentredPosition(list, steps, (int)std::trunc(std::cos(a) * arc.radiusX + arc.centreX + 0.5),
                           (int)std::trunc(std::sin(a) * arc.radiusY + arc.centreY + 0.5));
        if (n == 0)
            break;
    }
}

void AddMotifPositionsOnEllipse(std::vector<CShortPoint>& list, int x1, int y1, int x2, int y2)
{
    MotifSteps steps;
    if (!GetMotifSteps(&steps))
        return;
    const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0, cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    int n = BoundedCount(std::trunc((std::fabs(rx) + std::fabs(ry)) * 3.1415926535 / std::hypot(steps.x, steps.y) +
                                    0.5));
    n = EvenCopyCount(n);
    const double step = n ? 6.283185307 / n : 7.0;
    for (double a = 0; a < 6.283085307; a += step)
        AddCentredPosition(list, steps, (int)std::trunc(std::cos(a + 1.57079632675) * rx + cx + 0.5),
                           (int)std::trunc(std::sin(a + 1.57079632675) * ry + cy + 0.5));
}

void PlaceMotifAt(int x, int y, BOOL fromPath, int orientation, int scale)
{
    CDesign* motif = GetCurrentMotif();
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (!motif || !document || !view)
        return;
    const int column = view->PixelToCellX(x), row = view->PixelToCellY(y);
    if (!fromPath || GetMotifBorderAsObjects())
        document->AddObjectWithAutoRepeat(column, row, new CObjectChart(*motif), orientation, scale);
    else
        PasteFloatingDesign(column, row, orientation, scale);
    SetActiveDocumentChanged(TRUE);
}

static void PlacePositions(const std::vector<CShortPoint>& positions)
{
    for (const CShortPoint& p : positions)
        PlaceMotifAt(p.x, p.y, TRUE, 0, 1);
    if (!positions.empty())
        RequestViewRedraw();
}

void PlaceMotifsOnLine(CShortPoint from, CShortPoint to)
{
    std::vector<CShortPoint> positions;
    AddMotifPositionsOnLine(positions, from, to);
    PlacePositions(positions);
}

void PlaceMotifsOnArc(const CEllipseArc& arc)
{
    std::vector<CShortPoint> positions;
    AddMotifPositionsOnArc(positions, arc);
    PlacePositions(positions);
}

void PlaceMotifsOnEllipse(int x1, int y1, int x2, int y2)
{
    std::vector<CShortPoint> positions;
    AddMotifPositionsOnEllipse(positions, x1, y1, x2, y2);
    PlacePositions(positions);
}

BOOL RunMotifCommand(int commandId)
{
    switch (commandId) {
    case 4036:
    case 4360:
        RecordUndoStep("draw motif", TRUE);
        OpenMotifFile(0, nullptr, TRUE);
        return TRUE;
    case 4254:
        RecordUndoStep("draw motif", TRUE);
        OpenMotifFile(1, nullptr, TRUE);
        return TRUE;
    default: break;
    }
    for (const MotifBorderCommand& row : kMotifBorderCommands) {
        if (row.command != commandId)
            continue;
        RecordUndoStep(CString("add motif ") + row.word, TRUE);
        if (row.polygon >= 0)
            SetPolygonToolShape(row.polygon);
        // The tool asks for a motif first and gives up without one.
        if (!OpenMotifFile(-1, nullptr, FALSE))
            return TRUE;
        SetCurrentTool(row.tool == 94 ? 26 : 4, row.tool, 1);
        return TRUE;
    }
    return FALSE;
}
