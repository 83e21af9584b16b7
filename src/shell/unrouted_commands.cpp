#include "shell/unrouted_commands.h"

#include "chart/line_stitch_names.h"
#include "document/active_area_selection.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/config_file.h"
#include "foundation/program_settings.h"
#include "platform/framework/mdi_frame.h"
#include "platform/framework/win_app.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_box.h"
#include "platform/windows/window.h"
#include "shell/frame_toolbars.h"
#include "shell/help.h"
#include "shell/main_frame.h"
#include "shell/post_frame_command.h"
#include "tools/current_tool.h"
#include "tools/motif_stamping.h"
#include "view/tavel_view.h"

#include <string>

namespace {

// Moves the frame so that the view's client area covers the screen: by
// minus the client's top-left corner, and grown by what lies between the
// client's bottom-right corner and the screen's. FALSE when it covered the
// screen already.
BOOL CoverScreenWithView(CMainFrame* frame, CTavelView* view)
{
    RECT place{};
    frame->GetWindowRect(&place);
    RECT client{};
    view->GetClientRect(&client);
    POINT topLeft{client.left, client.top}, bottomRight{client.right, client.bottom};
    ::ClientToScreen(view->m_hWnd, &topLeft);
    ::ClientToScreen(view->m_hWnd, &bottomRight);
    place.left -= topLeft.x;
    place.top -= topLeft.y;
    place.right += ::GetSystemMetrics(SM_CXSCREEN) - bottomRight.x;
    place.bottom += ::GetSystemMetrics(SM_CYSCREEN) - bottomRight.y;
    if (topLeft.x == 0 && topLeft.y == 0 && bottomRight.x == ::GetSystemMetrics(SM_CXSCREEN) &&
        bottomRight.y == ::GetSystemMetrics(SM_CYSCREEN))
        return FALSE;
    frame->MoveWindow(&place, TRUE);
    frame->RecalcLayout();
    frame->UpdateWindow();
    return TRUE;
}

// A command that names its undo step (when it has one) and hands the user
// a tool.
struct ToolStart {
    int command;
    const char* step; // null: no step
    int group;
    int tool;
    int mode;
};

// The shape words of the Draw and Motif shape commands; the undo step is
// "add " + kind + shape.
struct ShapeStart {
    int command;
    const char* kind;
    const char* shape;
    int tool;
    int mode;
};

constexpr ShapeStart kShapes[] = {
    {4023, "", "lines", 60, 0},          {4037, "motif ", "lines", 60, 1},
    {4024, "", "squares", 61, 0},        {4038, "motif ", "squares", 61, 1},  {4102, "filled ", "squares", 61, 2},
    {4025, "", "rectangles", 62, 0},     {4039, "motif ", "rectangles", 62, 1},
    {4103, "filled ", "rectangles", 62, 2},
    {4026, "", "diamonds", 63, 0},       {4040, "motif ", "diamonds", 63, 1}, {4104, "filled ", "diamonds", 63, 2},
    {4027, "", "circles", 64, 0},        {4041, "motif ", "circles", 64, 1},  {4105, "filled ", "circles", 64, 2},
    {4028, "", "ellipses", 65, 0},       {4042, "motif ", "ellipses", 65, 1}, {4106, "filled ", "ellipses", 65, 2},
    {4029, "", "arcs", 66, 0},           {4272, "motif ", "arcs", 66, 1},     {4107, "filled ", "arcs", 66, 2},
    {4117, "", "triangles", 94, 0},      {4122, "motif ", "triangles", 94, 1},
    {4127, "filled ", "triangles", 94, 2},
    {4118, "", "squares", 94, 0},        {4123, "motif ", "squares", 94, 1},  {4128, "filled ", "squares", 94, 2},
    {4114, "", "pentagons", 94, 0},      {4116, "motif ", "pentagons", 94, 1},
    {4115, "filled ", "pentagons", 94, 2},
    {4119, "", "hexagons", 94, 0},       {4124, "motif ", "hexagons", 94, 1}, {4129, "filled ", "hexagons", 94, 2},
    {4120, "", "octagons", 94, 0},       {4125, "motif ", "octagons", 94, 1}, {4130, "filled ", "octagons", 94, 2},
    {4121, "", "stars", 94, 0},          {4126, "motif ", "stars", 94, 1},    {4131, "filled ", "stars", 94, 2},
    {4242, "", "curves", 123, 0},        {4495, "filled ", "curves", 123, 2},
};

constexpr ToolStart kTools[] = {
    {4015, nullptr, 4, 57, 0},
    {4766, nullptr, 4, 57, 0},
    {4263, nullptr, 4, 58, 0},
    {4270, nullptr, 4, 59, 0},
    {4016, "change colour", 4, 54, 0},
    {4720, "change stitch colour", 4, 55, 0},
    {4017, "delete colour", 4, 56, 0},
    {4440, "convert stitch type", 4, 72, 0},
    {4142, nullptr, 4, 98, 0},
    {4267, "smooth stitches", 4, 68, 0},
    {4030, nullptr, 4, 148, 0},
    {4134, nullptr, 4, 74, 0},
    {4502, "change layer", 4, 155, 0},
    {4503, "change layer", 4, 156, 0},
    {4374, "convert backdrop", 4, 147, 0},
    {4437, "convert backdrop", 4, 151, 0},
    {4035, nullptr, 4, 53, 0},
    {4379, nullptr, 4, 134, 0},
    {4477, nullptr, 4, 133, 0},
    {4074, nullptr, 4, 1, 0},
    {4078, nullptr, 4, 2, 0},
    {4194, "delete grid", 4, 119, 0},
    {4195, "restore grid", 4, 120, 0},
    {4196, "delete grid area", 4, 121, 0},
    {4197, "restore grid area", 4, 122, 0},
    {4331, "corner", 4, 144, 0},
    {4333, "insert/delete rows/columns", 4, 143, 0},
    {4459, "set work area", 4, 69, 0},
    {4273, "crop", 4, 51, 0},
    {4900, nullptr, 4, 117, 0},
    {4901, nullptr, 4, 118, 0},
    {4904, nullptr, 4, 116, 0},
};

struct OutlineStart {
    int commands[2];
    const char* where;
    int tool;
};

constexpr OutlineStart kOutlines[] = {
    {{4147, 4222}, "between colours", 83},
    {{4148, 4223}, "around selected colours", 84},
    {{4149, 4224}, "around all colours", 85},
};

// The ids of the Edit, Draw, Convert, Backdrop, Motif, Border, Text,
// Object, Annotate, View, Palette, Tools, Undo and Window menus and of the
// stitch and layer toolbars; commands posted inside the program are not
// this file's.
constexpr int kMenuCommands[][2] = {
    {2415, 2417}, {4007, 4007}, {4010, 4042}, {4053, 4065}, {4073, 4091}, {4097, 4099}, {4102, 4143},
    {4146, 4153}, {4168, 4179}, {4181, 4197}, {4201, 4217}, {4219, 4225}, {4230, 4250}, {4252, 4254},
    {4256, 4301}, {4304, 4305}, {4306, 4306}, {4308, 4312}, {4314, 4319}, {4323, 4324}, {4327, 4342},
    {4344, 4346}, {4348, 4348}, {4350, 4350}, {4353, 4354}, {4360, 4360}, {4362, 4362}, {4364, 4374},
    {4376, 4376}, {4378, 4379}, {4381, 4386}, {4389, 4408}, {4411, 4412}, {4414, 4414}, {4416, 4422},
    {4424, 4445}, {4448, 4448}, {4459, 4478}, {4484, 4486}, {4488, 4489}, {4494, 4495}, {4500, 4505},
    {4509, 4512}, {4515, 4517}, {4521, 4528}, {4532, 4537}, {4540, 4545}, {4708, 4711}, {4720, 4720},
    {4736, 4744}, {4747, 4747}, {4755, 4755}, {4758, 4759}, {4766, 4767}, {4774, 4774}, {4870, 4879},
    {4900, 4905}, {4913, 4913}, {4995, 4996},
};

bool IsMenuCommand(int id)
{
    for (const auto& range : kMenuCommands)
        if (id >= range[0] && id <= range[1])
            return true;
    return false;
}

bool StartTool(int id)
{
    if (id == 4443) {
        StartCentreInArea();
        SetIgnoreDragAfterCommand(FALSE);
        return true;
    }
    for (const ShapeStart& row : kShapes) {
        if (row.command != id)
            continue;
        const std::string step = std::string("add ") + row.kind + row.shape;
        RecordUndoStep(step.c_str(), TRUE);
        SetCurrentTool(row.tool == 94 ? 26 : 4, row.tool, row.mode);
        SetIgnoreDragAfterCommand(FALSE);
        return true;
    }
    // The automatic outlines name their step after the design's own word
    // for line stitches (backstitch, embroidery, gimp).
    for (const auto& [commands, where, tool] : kOutlines) {
        if (id != commands[0] && id != commands[1])
            continue;
        const std::string step = "auto " + std::string((const char*)GetLineStitchTerm(FALSE)) + " " + where;
        RecordUndoStep(step.c_str(), TRUE);
        SetCurrentTool(4, tool, 0);
        SetIgnoreDragAfterCommand(FALSE);
        return true;
    }
    for (const ToolStart& row : kTools) {
        if (row.command != id)
            continue;
        if (row.step)
            RecordUndoStep(row.step, TRUE);
        SetCurrentTool(row.group, row.tool, row.mode);
        SetIgnoreDragAfterCommand(FALSE);
        return true;
    }
    return false;
}

bool SwitchDisplay(int id)
{
    CTavelView* view = GetActiveView();
    switch (id) {
    case 4089: case 4090: SetGridShown(id == 4089); break;
    case 4177: case 4178: SetAnnotationsShown(id == 4177); break;
    case 4523: case 4524: SetJumpsShown(id == 4523); break;
    case 4031: case 4032: {
        CTavelDoc* document = GetActiveDocument();
        if (!document)
            return false;
        // The cells of knitting, crochet and garment charts: rectangular
        // like a knitted stitch, or square.
        document->SetRectangularAspect(id == 4031);
        SetActiveDocumentChanged(TRUE);
        RedrawAll();
        return true;
    }
    case 4022: case 4441: case 4442:
        RecordUndoStep("clear edit area", TRUE);
        if (id == 4022)
            ClearActiveAreaSelection();
        else if (id == 4441)
            ResetActiveAreaSelection();
        else
            ToggleActiveAreaSelection();
        return true;
    case 4460: {
        CTavelDoc* document = GetActiveDocument();
        if (!document)
            return false;
        RecordUndoStep("reset work area", TRUE);
        document->ResetWorkArea();
        if (view)
            view->ZoomToFit();
        return true;
    }
    case 4053: case 4054: ApplyUndoEnabled(id == 4054); return true;
    case 4264: ToggleCopyCrossStitch(); return true;
    case 4265: ToggleCopyBackStitch(); return true;
    case 4543: case 4544: case 4545:
        SetVerifyBsEdits(id == 4543 ? 0 : id == 4544 ? 2 : 1);
        SaveConfigFile();
        return true;
    case 4077:
        if (!view)
            return false;
        view->ZoomToFit();
        return true;
    case 4170:
        if (!view)
            return false;
        view->ZoomToActualSize();
        return true;
    case 4334: {
        // The design view's client area covers the whole screen: the
        // frame's caption, menu, bars and borders lie beyond its edges.
        // The second time gives back the frame as it was.
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        if (!frame || (!view && !frame->IsFullScreen()))
            return false;
        if (frame->IsFullScreen()) {
            frame->SetFullScreen(FALSE);
            if (CTavelView* active = GetActiveView()) {
                active->ClampScrollPosition();
                active->UpdateScrollSizes();
            }
            return true;
        }
        CMDIChildWnd* child = frame->MDIGetActive();
        if (child && !IsZoomed(child->m_hWnd))
            frame->MDIMaximize(child);
        PostFrameCommand(4996);
        return true;
    }
    case 4996:
    case 4995: {
        // 4996 keeps the frame's place and moves it; 4995 moves it again
        // once the layout has settled after the first move, and full
        // screen is on.
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        if (!frame || !view)
            return false;
        if (id == 4996) {
            // No scroll bars take room from the view while it is measured.
            view->SetScrollSizes(MM_TEXT, SIZE{1, 1});
            frame->BeginFullScreen();
        }
        // The bars docked on the frame's sides may take a pixel more or
        // less at the new size: the second step measures again until the
        // view lies on the screen's edges (a few moves at most).
        for (int move = 0; CoverScreenWithView(frame, view) && id == 4995 && move < 4; ++move) {
        }
        view->ClampScrollPosition();
        view->UpdateScrollSizes();
        if (id == 4996)
            PostFrameCommand(4995);
        else
            frame->MarkFullScreen();
        return true;
    }
    default:
        if (id >= 4202 && id <= 4217) {
            auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
            if (!frame || !frame->GetLayerToolBar())
                return false;
            frame->GetLayerToolBar()->SetCurrentLayer(id - 4202);
            return true;
        }
        return false;
    }
    RequestViewRedraw();
    return true;
}

}

BOOL RunUnroutedCommand(int commandId)
{
    if (!IsMenuCommand(commandId))
        return FALSE;
    if (StartTool(commandId) || SwitchDisplay(commandId))
        return TRUE;
    // What reaches here has no action of its own (Select From Libraries)
    // or is greyed where it cannot act (the page and page-area commands
    // outside a page layout): it is taken and does nothing.
    return TRUE;
}
