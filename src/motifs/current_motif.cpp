#include "motifs/current_motif.h"

#include "chart/cell.h"
#include "chart/chart_item.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/message_boxes.h"
#include "foundation/geometry.h"
#include "foundation/program_settings.h"
#include "foundation/view_settings.h"
#include "foundation/streams.h"
#include "image/picture_motif.h"
#include "motifs/border_generator.h"
#include "motifs/library_browser_dlg.h"
#include "motifs/motif_files.h"
#include "platform/windows/wnd.h"
#include "shell/file_dialogs.h"
#include "shell/frame_commands.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "tools/floating_copy_at_point.h"
#include "tools/shape_tools.h"
#include "tools/tool_coordinates.h"
#include "tools/tool_feedback.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kFileTypeMotif = 1;
constexpr int kFileTypeRepeat = 12;
constexpr int kFileTypeDesignOrPicture = 7;
constexpr int kBorderLibrary = 2;

BOOL g_motifFromLibrary = FALSE;
BOOL g_borderFromLibrary = FALSE;

// The copies the rubber band outlines, filled by the track functions and
// emptied when drawn.
std::vector<CShortPoint> g_motifPositions;

struct MotifSteps {
    int x, y;
};

// The step between copies: the motif's size plus the distance, at least 1.
// The distance comes from the settings file, which may hold any number: it
// is kept within a design's side so the step stays a positive 16-bit value.
BOOL GetMotifSteps(MotifSteps* steps)
{
    CDesign* motif = GetCurrentMotif();
    if (!motif)
        return FALSE;
    const int distance = std::clamp(GetMotifBorderDistance(), -CHART_MAX_SIDE, CHART_MAX_SIDE);
    auto step = [distance](int side) { return std::clamp(side + distance, 1, 32767); };
    steps->x = step(motif->GetWidth());
    steps->y = step(motif->GetHeight());
    return TRUE;
}

// A path point is a copy's centre; the list takes the view position of
// the copy's top-left cell.
void AddCentredPosition(std::vector<CShortPoint>& list, const MotifSteps& steps, int x, int y)
{
    const int left = x - steps.x / 2, top = y - steps.y / 2;
    // A copy far off the design must stay off it: a pixel beyond 16 bits
    // is held at the limit rather than wrapped back over the design.
    auto clamped = [](long long v) { return (short)std::clamp(v, -32768LL, 32767LL); };
    CTavelView* view = GetActiveView();
    if (view)
        list.push_back(CShortPoint(clamped(view->CellToPixelX(left)), clamped(view->CellToPixelY(top))));
    else
        list.push_back(CShortPoint(clamped(left), clamped(top)));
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

// Torchon, lace and bead designs place copies at design points, not on
// the cell grid.
bool PlacesAtDesignPoints()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return false;
    const int type = document->GetDesignType();
    return type == DESIGN_TORCHON || type == DESIGN_LACE || type == DESIGN_BEAD;
}

// Opens a motif, border or repeat file, or inserts a design as the motif,
// as its own undo step.
struct MotifOpenCommand {
    int command;
    const char* undoName;
    void (*open)();
};

constexpr MotifOpenCommand kMotifOpenCommands[] = {
    {4036, "draw motif", [] { OpenMotifFile(0, nullptr, TRUE); }},
    {4360, "draw motif", [] { OpenMotifFile(0, nullptr, TRUE); }},
    {4254, "draw motif", [] { OpenMotifFile(1, nullptr, TRUE); }},
    {4097, "insert design", [] { InsertDesignAsMotif(FALSE); }},
    {4252, "insert design", [] { InsertDesignAsMotif(TRUE); }},
    {4381, "Draw Border", [] { OpenBorderFile(0, nullptr, TRUE); }},
    {4486, "Draw Repeat", [] { OpenRepeatFile(0, nullptr, TRUE); }},
};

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

// Design files, other programs' charts and files of no known kind read
// into a working document; pictures go through the converter instead.
bool ReadsIntoWorkingDocument(const char* path)
{
    const int kind = GetImportType(path);
    return kind == IMPORT_DESIGN || kind == IMPORT_XST || IsChartImportKind(kind) ||
           (kind == IMPORT_OTHER && !IsPictureFileName(path));
}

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
    on = on ? TRUE : FALSE;
    if (g_motifFromLibrary != on)
        g_motifFromLibrary = on;
    SetMotifFromLibrary(on);
}

void SetBorderFromLibraryFlag(BOOL on)
{
    on = on ? TRUE : FALSE;
    if (g_borderFromLibrary != on)
        g_borderFromLibrary = on;
    SetBorderFromLibrary(on);
}

void RestoreFromLibraryFlags()
{
    SetMotifFromLibraryFlag(GetMotifFromLibrary());
    SetBorderFromLibraryFlag(GetBorderFromLibrary());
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
    // A file of another kind (a picture, say) is refused like one that
    // cannot be opened, rather than becoming an empty motif; the caller
    // says so where the user asked for it.
    if (!LoadMotifFile(path))
        return FALSE;
    *chosen = path;
    return TRUE;
}

BOOL OpenMotifFile(int browse, const char* path, BOOL startTool)
{
    if (!path && g_motifFromLibrary) {
        if (startTool && GetCurrentMotif())
            StartMotifPlacement();
        return TRUE;
    }
    CString chosen;
    if (!ReadMotifFile(browse, path, kFileTypeMotif, GetBrowseMotifs, SetBrowseMotifs, &chosen))
        return FALSE;
    if (startTool)
        StartMotifPlacement();
    return TRUE;
}

CString OpenRepeatFile(int browse, const char* path, BOOL startTool)
{
    if (!path && g_borderFromLibrary) {
        if (startTool)
            StartRepeatPlacement();
        return CString();
    }
    CString chosen;
    if (!ReadMotifFile(browse, path, kFileTypeRepeat, GetBrowseBorders, SetBrowseBorders, &chosen))
        return CString();
    if (startTool)
        StartRepeatPlacement();
    return chosen;
}

CString OpenBorderFile(int, const char* path, BOOL startTool)
{
    if (!path) {
        // Borders are chosen from the border library, never from a file
        // dialog. The browser makes the chosen border current and, when it
        // has been assembled, puts a copy of it into the current motif.
        CDrawLibraryDlg dialog(kBorderLibrary, 0, FALSE, FALSE, CWnd::FromHandle(GetMainWindowHandle()));
        if (dialog.DoModal() == IDOK) {
            CBorderGenerator* border = GetCurrentBorder();
            if (border && !border->GetDrawOutline() && GetCurrentMotif())
                StartRepeatPlacement();
        }
        return CString();
    }
    if (!LoadBorderFile(path))
        return CString();
    if (startTool)
        StartRepeatPlacement();
    return CString(path);
}

BOOL InsertDesignAsMotif(BOOL browse)
{
    auto* motif = new CDesign;
    if (CDesign* active = GetActiveDesign())
        motif->CopyColoursFrom(*active);
    ReplaceFloatingCopy(motif);
    char path[MAX_PATH] = "";
    if (!RunOpenFileDialog(browse, path, "Open", kFileTypeDesignOrPicture, FALSE, FALSE)) {
        ReplaceFloatingCopy(nullptr);
        return FALSE;
    }
    BOOL loaded = FALSE;
    if (GetImportType(path) == IMPORT_MOTIF) {
        // An old motif file holds exactly what the current motif takes.
        loaded = LoadMotifFile(path) && GetCurrentMotif() != nullptr;
    } else if (IsMotifPictureFile(path)) {
        // A picture is matched to the design's colours straight into the
        // current motif.
        loaded = ReadPictureIntoCurrentMotif(path);
    } else if (ReadsIntoWorkingDocument(path)) {
        // The file is read into a working document without a window, whose
        // design the current motif takes over; the user's designs, bars
        // and running tool stay as they were.
        CTavelDoc* working = nullptr;
        CTavelDoc** previousSlot = SetWorkingDocumentOut(&working);
        loaded = OpenDesignFile(path, OPEN_WORKING_DOCUMENT | OPEN_HIDDEN);
        SetWorkingDocumentOut(previousSlot);
        if (loaded && working && GetCurrentMotif()) {
            static_cast<CDesign*>(working)->CopyTo(GetCurrentMotif());
            // The design's items are fixed into the motif's own cells.
            GetCurrentMotif()->FixAllObjects();
        } else
            loaded = FALSE;
        delete working;
    }
    if (!loaded) {
        ShowErrorForFile("Could not load file %s!", path);
        ReplaceFloatingCopy(nullptr);
        return FALSE;
    }
    if (GetCurrentMotif())
        StartDesignInsertPlacement();
    return TRUE;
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
    if (PlacesAtDesignPoints()) {
        const CDoublePoint point = SnapPixelToDesignPoint(x, y);
        PasteFloatingDesignAtPoint(point.x, point.y, orientation, scale);
        SetActiveDocumentChanged(TRUE);
        return;
    }
    const int column = view->PixelToCellX(x), row = view->PixelToCellY(y);
    if (!fromPath || GetMotifBorderAsObjects()) {
        // With "ReplaceBackStitch" on the copy takes the place of the
        // lines under it.
        RemoveLinesUnderPaste(column, row, orientation, scale);
        document->AddObjectWithAutoRepeat(column, row, new CObjectChart(*motif), orientation, scale);
    } else {
        PasteFloatingDesign(column, row, orientation, scale);
    }
    SetActiveDocumentChanged(TRUE);
}

void TrackMotifLine(CShortPoint from, CShortPoint to)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    CShortPoint a, b;
    view->PixelToCell(&a, from);
    view->PixelToCell(&b, to);
    AddMotifPositionsOnLine(g_motifPositions, a, b);
}

void TrackMotifArc(CShortPoint a, CShortPoint b, CShortPoint c)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    CShortPoint ca, cb, cc;
    view->PixelToCell(&ca, a);
    view->PixelToCell(&cb, b);
    view->PixelToCell(&cc, c);
    CEllipseArc arc;
    if (!ArcThroughPoints(&arc, ca, cb, cc, 1.0))
        return;
    if (ca.x == cc.x && ca.y == cc.y) {
        // A full circle on the diameter from a to b, begun a quarter turn on.
        arc.startAngle = 1.57079632675;
        arc.endAngle = 7.85398163375;
    }
    AddMotifPositionsOnArc(g_motifPositions, arc);
}

void DrawMotifOutline(int packed)
{
    CDesign* motif = GetCurrentMotif();
    if (!motif)
        return;
    const int x = (short)(packed & 0xFFFF), y = (short)((packed >> 16) & 0xFFFF);
    CTavelView* view = GetActiveView();
    const int width = view ? view->GetCellWidth() / 5 + 1 : 1;
    int right = x, bottom = y;
    if (view) {
        right = view->CellToPixelX(view->PixelToCellX(x) + motif->GetWidth());
        bottom = view->CellToPixelY(view->PixelToCellY(y) + motif->GetHeight());
    }
    const CShortPoint corners[5] = {CShortPoint((short)x, (short)y), CShortPoint((short)right, (short)y),
                                    CShortPoint((short)right, (short)bottom), CShortPoint((short)x, (short)bottom),
                                    CShortPoint((short)x, (short)y)};
    for (int i = 0; i < 4; i++)
        DrawColourLine(corners[i], corners[i + 1], COLOUR_INVERT, width);
}

void DrawMotifPositionFeedback()
{
    for (size_t i = 0; i < g_motifPositions.size(); i++) {
        const CShortPoint& p = g_motifPositions[i];
        bool repeated = false;
        for (size_t j = 0; j < i && !repeated; j++)
            repeated = g_motifPositions[j].x == p.x && g_motifPositions[j].y == p.y;
        if (!repeated)
            DrawMotifOutline((int)(((unsigned)(unsigned short)p.y << 16) | (unsigned short)p.x));
    }
    g_motifPositions.clear();
}

const std::vector<CShortPoint>& GetMotifPositions()
{
    return g_motifPositions;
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
    for (const MotifOpenCommand& row : kMotifOpenCommands) {
        if (row.command != commandId)
            continue;
        RecordUndoStep(row.undoName, TRUE);
        row.open();
        return TRUE;
    }
    for (const MotifBorderCommand& row : kMotifBorderCommands) {
        if (row.command != commandId)
            continue;
        RecordUndoStep(CString("add motif ") + row.word, TRUE);
        if (row.polygon >= 0)
            SetPolygonToolShape(row.polygon);
        // The tool asks for a motif itself and gives up without one.
        SetCurrentTool(row.tool == 94 ? 26 : 4, row.tool, 1);
        return TRUE;
    }
    return FALSE;
}
