// The page-area editing tool of page-layout documents (tool group 43, id
// 37): selecting areas of the current page by a click or a dragged
// rectangle, moving and resizing the selection with eight handles,
// snapping to the ruler guides, its cursors and right-button menu; and the
// creation of design, picture and text areas from a rectangle dragged with
// the area tools (ids 137, 139 and 140). The layout grid has one cell per
// millimetre, so cells are millimetres here; points are view pixels.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

constexpr int PAGE_AREA_TOOL_GROUP = 43;
constexpr int PAGE_AREA_TOOL_ID = 37;
constexpr int ADD_DESIGN_AREA_TOOL = 137;
constexpr int ADD_PICTURE_AREA_TOOL = 139;
constexpr int ADD_TEXT_AREA_TOOL = 140;

struct PageAreaToolState {
    int mode = 0; // 0 idle, 1 selecting, 2 resizing, 3 moving
    int handle = -1;
    int left = -100, top = -100, right = -100, bottom = -100;
    int dragX = 0, dragY = 0;
    CShortPoint handles[8];
    int lastX = -1, lastY = -1;
    int shownX = -1, shownY = -1;
};

class CPageAreaTool {
public:
    static PageAreaToolState& State();
    static void Start();
    static void Reset();
    static void UpdateHandles(int x, int y);
    static BOOL OnLeftButton(int x, int y);
    static void DrawFeedback(int x, int y, BOOL show);
    static void DrawHandles();
    static void SetCursorAt(int x, int y);
    static void SnapToGuides(int* x, int* y);
    static void ApplyBox();
    // A press begins moving or resizing the selected areas.
    static void StartAreaChange();
    static void ShowContextMenu(int x, int y);
    static void EditAreaAtPoint(int x, int y);
    // The handle within 5 pixels of the point on both axes, -1 for none.
    static int HitHandle(int x, int y);
    static const char* GetPrompt() { return "Enter the new position for the point"; }
};

// The drawing tools' events while tool 37 is current: 1 left press or its
// release, 2 right press, 4 double click, 0 with a key.
void PageAreaToolEvent(int x, int y, int phase, int key);
// The XOR figure of group 43.
void DrawPageAreaToolFeedback(int x, int y, BOOL show);

// The rectangle dragged with an area tool, in millimetres: ordered, right
// and bottom one past the last cell touched; all -1 stands for the grid.
void NormaliseAreaDragRect(int* left, int* top, int* right, int* bottom);
void AddDesignAreaFromDrag(int x1, int y1, int x2, int y2);
void AddPictureAreaFromDrag(int x1, int y1, int x2, int y2);
void AddTextAreaFromDrag(int x1, int y1, int x2, int y2);
// The release of a rectangle tool: TRUE when the tool was an area tool,
// which has then made its area and ended.
BOOL ReleasePageAreaRectangle(int tool, int ax, int ay, int x, int y);
