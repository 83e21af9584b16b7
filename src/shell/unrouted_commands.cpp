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
#include "platform/windows/menu.h"
#include "platform/windows/message_box.h"
#include "platform/windows/window.h"
#include "shell/frame_toolbars.h"
#include "shell/help.h"
#include "shell/main_frame.h"
#include "tools/current_tool.h"
#include "tools/motif_stamping.h"
#include "view/tavel_view.h"

#include <string>

namespace {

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
    {4900, 4905}, {4913, 4913},
};

bool IsMenuCommand(int id)
{
    for (const auto& range : kMenuCommands)
        if (id >= range[0] && id <= range[1])
            return true;
    return false;
}

// The operation each command names in its message, as its menu says it.
struct NamedCommand {
    int command;
    const char* name;
};

constexpr NamedCommand kNames[] = {
    {4007, "Symbols and Threads"},
    {4033, "Scale"},
    {4034, "Tension Square"},
    {4036, "Draw Motif"},
    {4088, "Show Report"},
    {4091, "Stitch Display"},
    {4097, "Insert Design"},
    {4132, "Filled Poly Line"},
    {4135, "Fill Style"},
    {4136, "True Type Text"},
    {4139, "Show/Hide Colours"},
    {4143, "Modify Colours"},
    {4146, "Perforations"},
    {4150, "Edit Symbols"},
    {4168, "Edit Conversion Charts"},
    {4169, "Sort Palette"},
    {4171, "Colour Schemes"},
    {4172, "Faint Current Colour"},
    {4173, "Faint All Colours"},
    {4179, "Stitch Library"},
    {4192, "Stitch Toolbar Settings"},
    {4225, "Perforation Settings"},
    {4235, "Decrease Colours"},
    {4236, "Edit Motif Library"},
    {4237, "Draw From Motif Library"},
    {4243, "Reduce Backstitch Memory"},
    {4245, "New Stitch Font"},
    {4246, "Open Stitch Font"},
    {4247, "Save Stitch Font"},
    {4248, "Save Stitch Font As"},
    {4249, "Text"},
    {4250, "Font Attributes"},
    {4252, "Browse Insert Design"},
    {4253, "Browse Stitch Font"},
    {4254, "Browse Motif"},
    {4256, "Convert True Type Font"},
    {4257, "Ruler Settings"},
    {4258, "Centre Design"},
    {4293, "Refresh Colours"},
    {4299, "Process Lace Stitch"},
    {4306, "Remove Quick Key"},
    {4310, "Add Design Area"},
    {4311, "Add Picture Area"},
    {4312, "Add Text Area"},
    {4314, "Next Page"},
    {4315, "Previous Page"},
    {4316, "Delete Page"},
    {4317, "Insert Page"},
    {4318, "First Page"},
    {4319, "Last Page"},
    {4323, "Regenerate Thread Organiser"},
    {4330, "Redraw Settings"},
    {4335, "Tally Size"},
    {4336, "Page Area Properties"},
    {4337, "Move to Back"},
    {4338, "Move to Front"},
    {4339, "Book Out Threads"},
    {4340, "Create Threads Table"},
    {4341, "Edit Thread Stock"},
    {4342, "Thread Quantities Report"},
    {4350, "Change Grid Angle"},
    {4353, "Pin Line Settings"},
    {4360, "Draw Motif"},
    {4362, "Show/Hide Stitches"},
    {4373, "Rotate/Reflect Design"},
    {4376, "Stitch Type"},
    {4381, "Draw Border"},
    {4382, "Generate Border"},
    {4383, "Edit Border Library"},
    {4433, "Reconvert to This Design"},
    {4434, "Motif Border Settings"},
    {4444, "Change Stitches"},
    {4445, "Merge Conversions"},
    {4465, "Align Page Areas"},
    {4466, "Align Page Areas"},
    {4467, "Align Page Areas"},
    {4468, "Align Page Areas"},
    {4469, "Align Page Areas"},
    {4470, "Align Page Areas"},
    {4471, "Align Page Areas"},
    {4472, "Align Page Areas"},
    {4473, "Align Page Areas"},
    {4474, "Align Page Areas"},
    {4475, "Align Page Areas"},
    {4476, "Auto Backstitch Outline of All Colours"},
    {4484, "Auto Shading"},
    {4486, "Draw Repeat"},
    {4504, "Select Fill Style"},
    {4505, "Edit Fill Styles"},
    {4517, "Calculate Jumps"},
    {4522, "Satin Stitch Settings"},
    {4525, "Thread Names"},
    {4526, "Colour Conversions"},
    {4527, "Show/Hide Charts"},
    {4528, "Reduce Jumps"},
    {4737, "Align Objects"},
    {4738, "Align Objects"},
    {4739, "Align Objects"},
    {4740, "Align Objects"},
    {4741, "Align Objects"},
    {4742, "Align Objects"},
    {4743, "Align Objects"},
    {4744, "Align Objects"},
    {4747, "Edit Chart Names"},
    {4755, "Edit Chart Titles"},
    {4759, "Symbol Files"},
    {4774, "Show/Hide Current Colour"},
    {4902, "Remove Unused Stitches"},
    {4903, "Remove All Stitches"},
    {4905, "Remove Current Stitch"},
};

// The command's name as the menus show it, without the accelerator mark,
// the dots and the key.
std::string CommandName(int id)
{
    for (const NamedCommand& row : kNames)
        if (row.command == id)
            return row.name;
    std::string name;
    if (CWnd* frame = AfxGetMainWnd()) {
        char text[128] = {};
        if (HMENU menu = GetMenu(frame->m_hWnd); menu && GetMenuString(menu, (UINT)id, text, sizeof text, MF_BYCOMMAND) > 0)
            name = text;
    }
    if (name.empty()) {
        if (const char* keyword = GetMainHelpKeyword(id))
            name = keyword;
    }
    std::string plain;
    for (char c : name) {
        if (c == '\t')
            break;
        if (c != '&')
            plain += c;
    }
    while (!plain.empty() && (plain.back() == '.' || plain.back() == ':' || plain.back() == ' '))
        plain.pop_back();
    return plain.empty() ? "This command" : plain;
}

void ShowNotAvailable(int id)
{
    const std::string text = CommandName(id) + " is not available in this version.";
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
}

bool StartTool(int id)
{
    if (id == 4443) {
        StartCentreInArea();
        ClearDragBlock();
        return true;
    }
    for (const ShapeStart& row : kShapes) {
        if (row.command != id)
            continue;
        const std::string step = std::string("add ") + row.kind + row.shape;
        RecordUndoStep(step.c_str(), TRUE);
        SetCurrentTool(row.tool == 94 ? 26 : 4, row.tool, row.mode);
        ClearDragBlock();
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
        ClearDragBlock();
        return true;
    }
    for (const ToolStart& row : kTools) {
        if (row.command != id)
            continue;
        if (row.step)
            RecordUndoStep(row.step, TRUE);
        SetCurrentTool(row.group, row.tool, row.mode);
        ClearDragBlock();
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
        // The design view's window covers the whole screen, without the
        // frame's caption, menu and borders; the second time gives back
        // the frame as it was.
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        if (!frame || (!view && !frame->IsFullScreen()))
            return false;
        if (!frame->IsFullScreen()) {
            CMDIChildWnd* child = frame->MDIGetActive();
            if (child && !IsZoomed(child->m_hWnd))
                frame->MDIMaximize(child);
        }
        frame->SetFullScreen(!frame->IsFullScreen());
        if (CTavelView* active = GetActiveView()) {
            active->ClampScrollPosition();
            active->UpdateScrollSizes();
        }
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
    // Select From Libraries has no action of its own.
    if (commandId == 4448)
        return TRUE;
    ShowNotAvailable(commandId);
    return TRUE;
}
