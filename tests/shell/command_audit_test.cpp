// The command audit: every command of the Edit, Draw, Convert, Backdrop,
// Motif, Border, Text, Object, Annotate, View, Palette, Tools, Undo and
// Window menus and of the stitch and layer toolbars is sent to the main
// frame, as the menus send it, with a design of several kinds open. Each
// must do something a user can see (change the design or name its undo
// step, open a dialog, message or file dialog, hand the user a tool, switch
// a display or a bar), or be one that does not apply to that kind of design
// or is disabled just now. None may crash and none may do nothing silently.
#include "document/undo_manager.h"
#include "document/active_document.h"
#include "database/backup_archive.h"
#include "database/todo_list.h"
#include "platform/base/paths.h"
#include "platform/framework/framework_ids.h"
#include "foundation/program_settings.h"
#include "platform/framework/cmd_ui.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "shell/command_availability.h"
#include "shell/frame_toolbars.h"
#include "shell_fixture.h"

#include "platform/windows/input_simulation.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/message_box_text.h"
#include "stitches/stitch_command.h"
#include "tools/area_selection.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The command ids of the two menus' tables, in ranges.
const std::vector<std::pair<int, int>> kEditingCommands = {
    // Edit
    {4010, 4022}, {4109, 4113}, {4142, 4143}, {4147, 4149}, {4153, 4153}, {4220, 4224}, {4263, 4265},
    {4267, 4267}, {4270, 4271}, {4291, 4291}, {4300, 4301}, {4324, 4324}, {4440, 4443}, {4461, 4461},
    {4476, 4476}, {4708, 4710}, {4720, 4720}, {4758, 4758}, {4766, 4766},
    // Page layouts
    {4310, 4312}, {4314, 4319}, {4323, 4323}, {4336, 4338}, {4465, 4475}, {4913, 4913},
    // Draw
    {4023, 4030}, {4097, 4097}, {4102, 4107}, {4114, 4115}, {4117, 4121}, {4127, 4135}, {4185, 4185},
    {4242, 4242}, {4252, 4252}, {4484, 4484}, {4495, 4495}, {4502, 4505},
    // Convert and Backdrop
    {4079, 4087}, {4140, 4140}, {4238, 4240}, {4244, 4244}, {4364, 4372}, {4374, 4374}, {4430, 4431},
    {4433, 4433}, {4436, 4437}, {4445, 4445},
    // Motif, Border and Text
    {4035, 4042}, {4116, 4116}, {4122, 4126}, {4136, 4136}, {4236, 4237}, {4245, 4250}, {4253, 4254},
    {4256, 4256}, {4272, 4272}, {4360, 4360}, {4379, 4379}, {4381, 4383}, {4434, 4434}, {4448, 4448},
    {4477, 4478}, {4486, 4486},
    // Object
    {4386, 4386}, {4426, 4429}, {4435, 4435}, {4737, 4744},
    // Annotate
    {4174, 4176}, {4193, 4193}, {4304, 4306},
};

const std::vector<std::pair<int, int>> kViewCommands = {
    // View
    {4031, 4032}, {4064, 4064}, {4073, 4078}, {4089, 4091}, {4139, 4139}, {4146, 4146}, {4170, 4170},
    {4172, 4173}, {4177, 4178}, {4183, 4184}, {4194, 4197}, {4201, 4201}, {4231, 4232}, {4257, 4257},
    {4260, 4262}, {4275, 4283}, {4290, 4290}, {4295, 4297}, {4327, 4328}, {4330, 4330}, {4334, 4334},
    {4344, 4346}, {4362, 4362}, {4385, 4385}, {4432, 4432}, {4488, 4489}, {4494, 4494}, {4500, 4501},
    {4515, 4515}, {4523, 4524}, {4711, 4711}, {4767, 4767}, {4774, 4774},
    // Palette
    {2415, 2417}, {4007, 4007}, {4055, 4058}, {4060, 4063}, {4065, 4065}, {4099, 4099}, {4150, 4150},
    {4168, 4169}, {4171, 4171}, {4235, 4235}, {4268, 4269}, {4293, 4293}, {4308, 4309}, {4354, 4354},
    {4378, 4378}, {4464, 4464}, {4516, 4516}, {4525, 4527}, {4747, 4747}, {4755, 4755}, {4759, 4759},
    // Tools
    {4033, 4034}, {4088, 4088}, {4108, 4108}, {4179, 4179}, {4192, 4192}, {4225, 4225}, {4243, 4243},
    {4258, 4259}, {4273, 4274}, {4298, 4299}, {4331, 4331}, {4333, 4333}, {4335, 4335}, {4339, 4342},
    {4348, 4348}, {4350, 4350}, {4353, 4353}, {4373, 4373}, {4376, 4376}, {4444, 4444}, {4459, 4460},
    {4462, 4463}, {4517, 4517}, {4522, 4522}, {4528, 4528}, {4543, 4545}, {4736, 4736},
    // Undo and Window
    {4053, 4054}, {4144, 4144}, {4266, 4266}, {4870, 4879}, {4384, 4384},
    // Stitch and layer toolbars, stitch dialogs
    {4137, 4138}, {4181, 4182}, {4186, 4191}, {4202, 4217}, {4219, 4219}, {4230, 4230}, {4233, 4234},
    {4284, 4288}, {4294, 4294}, {4332, 4332}, {4389, 4408}, {4411, 4412}, {4414, 4414}, {4416, 4422},
    {4424, 4425}, {4439, 4439}, {4509, 4512}, {4521, 4521}, {4532, 4537}, {4540, 4542}, {4900, 4905},
};

// What a user can see of the program, besides modal things.
struct Observed {
    CTavelDoc* document = nullptr;
    int changed = 0;
    int rectangular = 0;
    int step = 0;
    std::string stepName;
    int toolGroup = 0, toolId = 0, toolMode = 0;
    int stitchCommand = 0, stitchButton = 0, layer = 0;
    int grid = 0, jumps = 0, alternate = 0, annotations = 0, snap = 0, perforations = 0;
    int paletteWidth = 0, undoEnabled = 0, fullScreen = 0, copyCross = 0, copyBack = 0;
    std::vector<int> bars;
    ViewPosition position;
    CRect frameRect;
};

// Records what the update handler says of a command.
struct EnableRecorder : CCmdUI {
    int enabled = -1;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int) override {}
    void SetText(LPCSTR) override {}
};

class CommandAuditTest : public ShellTest {
protected:
    Observed Observe() const
    {
        Observed seen;
        seen.document = GetActiveDocument();
        if (seen.document) {
            seen.changed = seen.document->IsChanged();
            seen.rectangular = seen.document->IsRectangularAspect();
            seen.step = seen.document->GetCurrentStep();
            seen.stepName = (const char*)seen.document->GetStep(seen.step).name;
        }
        seen.toolGroup = GetCurrentToolGroup();
        seen.toolId = GetCurrentToolId();
        seen.toolMode = GetCurrentToolMode();
        seen.stitchCommand = GetRememberedStitchCommand();
        if (CStitchesToolBar* bar = frame->GetStitchesToolBar())
            seen.stitchButton = bar->GetCurrentToolCommand();
        if (CLayerToolBar* bar = frame->GetLayerToolBar())
            seen.layer = bar->GetCurrentLayer();
        seen.grid = IsGridShown();
        seen.jumps = AreJumpsShown();
        seen.alternate = IsAlternateGrid();
        seen.annotations = AreAnnotationsShown();
        seen.snap = GetSnapMode();
        seen.perforations = GetPerforationDisplay();
        seen.paletteWidth = GetPaletteWidth();
        seen.undoEnabled = IsUndoManagerEnabled();
        seen.fullScreen = frame->IsFullScreen();
        seen.copyCross = GetCopyCrossStitch();
        seen.copyBack = GetCopyBackStitch();
        seen.bars.push_back(IsWindowVisible(frame->GetStandardToolBar().m_hWnd));
        for (int bar = 0; bar < CMainFrame::kDocBarCount; ++bar)
            seen.bars.push_back(IsWindowVisible(frame->GetDocToolBar(CMainFrame::DocBar(bar)).m_hWnd));
        if (CStitchesToolBar* bar = frame->GetStitchesToolBar())
            seen.bars.push_back(IsWindowVisible(bar->m_hWnd));
        if (CLayerToolBar* bar = frame->GetLayerToolBar())
            seen.bars.push_back(IsWindowVisible(bar->m_hWnd));
        if (CTavelView* view = ::GetActiveView())
            view->GetViewPosition(&seen.position);
        frame->GetWindowRect(&seen.frameRect);
        return seen;
    }

    // The state a display command names holds.
    static bool InNamedState(int id, const Observed& now)
    {
        switch (id) {
        case 4089: case 4090: return now.grid == (id == 4089);
        case 4177: case 4178: return now.annotations == (id == 4177);
        case 4523: case 4524: return now.jumps == (id == 4523);
        case 4053: case 4054: return now.undoEnabled == (id == 4054);
        case 4031: case 4032: return now.rectangular == (id == 4031);
        default: return id >= 4202 && id <= 4217 && now.layer == id - 4202;
        }
    }

    bool Disabled(int id)
    {
        EnableRecorder item;
        item.m_nID = (UINT)id;
        frame->OnUpdateCommandUI(&item);
        // The Undo menu lists only the steps there are.
        if (id >= 4870 && id <= 4879 && !IsUndoCommandEnabled((UINT)id))
            return true;
        return item.enabled == 0;
    }

    // What the command did, in words; empty when nothing could be seen.
    std::string Outcome(int id, const Observed& before, const Observed& after,
                        const std::vector<ModalRequest>& modals, bool redrawn)
    {
        std::ostringstream out;
        for (const ModalRequest& request : modals) {
            out << ModalKindName(request.kind);
            if (request.id)
                out << ' ' << request.id;
            if (!request.text.empty())
                out << " \"" << request.text.substr(0, 40) << '"';
            out << "; ";
        }
        if (after.document != before.document)
            out << "active design changed; ";
        else if (after.changed != before.changed || after.rectangular != before.rectangular || after.step != before.step || after.stepName != "audit")
            out << "undo step \"" << after.stepName << "\"; ";
        if (after.toolGroup != before.toolGroup || after.toolId != before.toolId || after.toolMode != before.toolMode)
            out << "tool " << after.toolGroup << '/' << after.toolId << '/' << after.toolMode << "; ";
        if (after.stitchCommand != before.stitchCommand || after.stitchButton != before.stitchButton)
            out << "stitch " << after.stitchButton << "; ";
        if (after.layer != before.layer)
            out << "layer " << after.layer << "; ";
        if (after.grid != before.grid || after.jumps != before.jumps || after.alternate != before.alternate ||
            after.annotations != before.annotations || after.snap != before.snap ||
            after.perforations != before.perforations || after.paletteWidth != before.paletteWidth ||
            after.undoEnabled != before.undoEnabled || after.fullScreen != before.fullScreen ||
            after.copyCross != before.copyCross || after.copyBack != before.copyBack)
            out << "display switch; ";
        if (after.bars != before.bars)
            out << "bar shown or hidden; ";
        if (!(after.position == before.position) || after.frameRect != before.frameRect)
            out << "view moved; ";
        // A switch that was already where the command puts it.
        if (InNamedState(id, after))
            out << "already so; ";
        // Redraw is the one command whose whole work is a repaint.
        if (id == 4073 && redrawn)
            out << "redrawn; ";
        return out.str();
    }

    // Opens a design of the kind, sends every command and returns the
    // commands that did nothing, each with the type.
    std::vector<std::string> Audit(const char* kind, int newCommand, int type)
    {
        std::vector<std::string> silent;
        {
            ModalRecorder knitting(AcceptKnittingDialogs());
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(newCommand, 0), 0);
            Pump();
        }
        CTavelDoc* document = GetActiveDocument();
        if (!document || document->GetDesignType() != type) {
            ADD_FAILURE() << "no " << kind << " design could be made";
            return silent;
        }
        for (const auto* table : {&kEditingCommands, &kViewCommands}) {
            for (const auto& [first, last] : *table) {
                for (int id = first; id <= last; ++id) {
                    if (GetActiveDocument() != document)
                        frame->ActivateDocument(document);
                    SelectTool(0, 0);
                    // A command that only marks the design changed must
                    // show, whatever the commands before it did.
                    document->SetChanged(FALSE);
                    document->RecordStep("audit", FALSE);
                    const bool available = IsCommandAvailable(id) != FALSE;
                    const bool disabled = Disabled(id);
                    const Observed before = Observe();
                    ModalRecorder modals;
                    frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
                    bool redrawn = false;
                    if (CTavelView* view = ::GetActiveView()) {
                        RECT update{};
                        redrawn = GetUpdateRect(view->m_hWnd, &update, FALSE) != FALSE;
                    }
                    Pump();
                    for (const ModalRequest& request : modals.Requests())
                        if (available && !disabled && request.text.find("not available") != std::string::npos)
                            unavailable.push_back(std::to_string(id) + " " + kind);
                    const std::string outcome = Outcome(id, before, Observe(), modals.Requests(), redrawn);
                    if (outcome.empty() && available && !disabled)
                        silent.push_back(std::to_string(id) + " " + kind);
                }
            }
        }
        document->SetChanged(FALSE);
        return silent;
    }

    // The commands that answered that they are not available.
    std::vector<std::string> unavailable;
};

// Commands that rightly do nothing in the state of the audit: removing the
// current bar stitch (4905) needs a stitch chosen on the bar; Select From
// Libraries has no action, Change to Spray / Fill needs a clone tool
// current, Reconvert needs a backdrop or a converted picture, and Paste
// needs a design on the clipboard; Properties needs a selected object;
// Make Default only writes the default palette file; Full View and Normal
// View leave a view that already shows so.
bool MayDoNothing(int id)
{
    return id == 4905 || id == 4448 || id == 4244 || id == 4431 || id == 4013 || id == 4428 || id == 4060 || id == 4077 ||
           id == 4170;
}

// Long by nature (about 15 s of processor time under the sanitizers): some
// 2,800 commands, each followed by the repaint a user would see, in a frame
// of the size the program opens. A smaller frame changes what the zoom
// commands can do, and one process per design type would only add starts.
TEST_F(CommandAuditTest, EveryCommandDoesSomethingOrDoesNotApply)
{
    struct Kind {
        const char* name;
        int newCommand;
        int type;
    };
    const Kind kinds[] = {
        {"cross stitch", 4093, 1},
        {"lace", 4302, 8192},
        {"knitting", 4094, 2},
        {"punched card", 4145, 256},
    };
    std::vector<std::string> silent;
    for (const Kind& kind : kinds) {
        for (const std::string& entry : Audit(kind.name, kind.newCommand, kind.type)) {
            if (!MayDoNothing(std::stoi(entry)))
                silent.push_back(entry);
        }
    }
    std::ostringstream list;
    for (const std::string& entry : silent)
        list << entry << '\n';
    EXPECT_TRUE(silent.empty()) << silent.size() << " commands did nothing:\n" << list.str();
    // Every command the menus and bars offer is built, or is disabled or
    // hidden where it cannot work: none answers that it is missing.
    std::ostringstream missing;
    for (const std::string& entry : unavailable)
        missing << entry << '\n';
    EXPECT_TRUE(unavailable.empty()) << missing.str();
}

// The commands that end at the frame's last stop do what their menu items
// say: the step names and tools are those of the menus' tables.
TEST_F(CommandAuditTest, UnroutedCommandsStartTheirToolsAndSwitchTheirState)
{
    {
        ModalRecorder knitting(AcceptKnittingDialogs());
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(4094, 0), 0); // a knitting design
        Pump();
    }
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    struct Case {
        int id;
        const char* step;
        int group, tool, mode;
    };
    const Case cases[] = {
        {4023, "add lines", 4, 60, 0},           {4102, "add filled squares", 4, 61, 2},
        {4127, "add filled triangles", 26, 94, 2}, {4495, "add filled curves", 4, 123, 2},
        {4016, "change colour", 4, 54, 0},       {4194, "delete grid", 4, 119, 0},
        {4273, "crop", 4, 51, 0},        {4459, "set work area", 4, 69, 0},
        {4460, "reset work area", 0, 0, 0},      {4222, "auto embroidery between colours", 4, 83, 0},
    };
    for (const Case& c : cases) {
        SelectTool(0, 0);
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ((const char*)document->GetStep(document->GetCurrentStep()).name, std::string(c.step)) << c.id;
        EXPECT_EQ(GetCurrentToolGroup(), c.group) << c.id;
        EXPECT_EQ(GetCurrentToolId(), c.tool) << c.id;
        EXPECT_EQ(GetCurrentToolMode(), c.mode) << c.id;
    }

    // Knitting cells: rectangular, then square again.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4031, 0), 0);
    EXPECT_EQ(document->IsRectangularAspect(), 1);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4032, 0), 0);
    EXPECT_EQ(document->IsRectangularAspect(), 0);

    // Clear Area ends the selection, Toggle Area brings it back.
    GetActiveAreaSelection().SetRectangle(1, 1, 4, 4, FALSE);
    ASSERT_TRUE(GetActiveAreaSelection().IsActive());
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4022, 0), 0);
    EXPECT_FALSE(GetActiveAreaSelection().IsActive());
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4442, 0), 0);
    EXPECT_TRUE(GetActiveAreaSelection().IsActive());

    // Full screen: the design view's client area is the whole screen (the
    // frame's caption, menu and bars lie beyond its edges); the command
    // posts its two steps, 4996 and 4995. Then back to the frame as it was.
    CRect was;
    frame->GetWindowRect(&was);
    CTavelView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    const auto viewOnScreen = [view] {
        CRect client;
        view->GetClientRect(&client);
        POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
        ::ClientToScreen(view->m_hWnd, &corners[0]);
        ::ClientToScreen(view->m_hWnd, &corners[1]);
        return CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    };
    const CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    ASSERT_NE(viewOnScreen(), screen);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4334, 0), 0);
    Pump();
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_EQ(viewOnScreen(), screen);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4334, 0), 0);
    Pump();
    EXPECT_FALSE(frame->IsFullScreen());
    CRect now;
    frame->GetWindowRect(&now);
    EXPECT_EQ(now, was);
    EXPECT_NE(viewOnScreen(), screen);

    document->SetChanged(FALSE);
}

}

namespace {

// Whether a text holds a path in the Windows form: a drive letter, its
// colon and a backslash ("C:\tmp\rose.wxs").
bool HoldsDrivePath(const std::string& text)
{
    for (size_t i = 0; i + 2 < text.size(); ++i)
        if (std::isalpha((unsigned char)text[i]) && text[i + 1] == ':' && text[i + 2] == '\\')
            return true;
    return false;
}

} // namespace

// Every dialog and message the commands of the File, Edit, Draw, Convert,
// Motif, Text, View, Palette and Tools menus open, for a design that has a
// file and a machine file, with a folder backed up and a reminder naming
// the design, shows paths as the system writes them: each text of each
// such window (its labels, fields, lists and list views) and each message
// is read as shown, and none holds a drive letter. Among them the To Do
// list (357), Backup Files' "Archive Files To" and folders (451) and
// Restore Files' list (452) show the paths, in the system's form.
TEST_F(CommandAuditTest, NoDialogOrMessageOfTheMenusShowsADriveLetter)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    document->SetPathName(ProgramFile("paths/rose.wxs").c_str(), FALSE);
    document->GetMachineOutputSettings().SetFileName(ProgramFile("paths/rose.pes").c_str());
    // A backup of a folder of designs, and a reminder naming the design.
    const std::string folder = TestProgramFolder() + "/paths";
    std::filesystem::create_directories(folder + "/disk");
    {
        std::ofstream(folder + "/tulip.wxs") << "design";
        CBackupArchive archive;
        ASSERT_TRUE(archive.SetDestination(WindowsPathFromNative(folder + "/disk").c_str()));
        archive.AddFolder(WindowsPathFromNative(folder).c_str());
        ASSERT_TRUE(archive.RunBackup(FALSE));
        CToDoList reminders;
        CToDoItem item;
        item.SetReminder("Finish the border");
        item.SetDesignPath(ProgramFile("paths/rose.wxs").c_str());
        reminders.Add(item);
        reminders.Save();
    }
    // The File menu's commands, but those that close or save the design,
    // end the program, or open a design from the list of recent files.
    std::vector<std::pair<int, int>> fileCommands;
    using Table = const std::vector<std::pair<int, int>>*;
    HMENU fileMenu = GetSubMenu(Menu(), 0);
    for (int i = 0; i < GetMenuItemCount(fileMenu); ++i) {
        const int id = (int)GetMenuItemID(fileMenu, i);
        // Close (4070), Save (4002) and Save All (4004) act on the design
        // at once; Exit (4009) ends the program.
        if (id > 0 && id != ID_FILE_CLOSE && id != ID_APP_EXIT && !(id >= 0xE110 && id <= 0xE11F) && id != 4070 &&
            id != 4002 && id != 4004 && id != 4009)
            fileCommands.push_back({id, id});
    }
    // The To Do list.
    fileCommands.push_back({4326, 4326});
    std::vector<std::string> found;
    std::set<int> showingPaths;
    int windowsRead = 0;
    for (Table table : {Table(&fileCommands), &kEditingCommands, &kViewCommands}) {
        for (const auto& [first, last] : *table) {
            for (int id = first; id <= last; ++id) {
                if (GetActiveDocument() != document)
                    frame->ActivateDocument(document);
                SelectTool(0, 0);
                ModalRecorder modals([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                    std::vector<std::string> texts;
                    if (request.kind == ModalKind::Dialog && request.window)
                        texts = GetShownTexts(request.window);
                    else if (request.kind == ModalKind::MessageBox)
                        texts = {MessageBoxShownText(request.text.c_str())};
                    windowsRead += texts.empty() ? 0 : 1;
                    for (const std::string& text : texts)
                        if (text.find(folder) != std::string::npos)
                            showingPaths.insert((int)request.id);
                    for (const std::string& text : texts)
                        if (HoldsDrivePath(text))
                            found.push_back(std::to_string(id) + " (" + std::to_string(request.id) + "): " + text);
                    return ModalCancelResult(request);
                });
                frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
                Pump();
            }
        }
    }
    document->SetChanged(FALSE);
    // The sweep reached the dialogs of the menus (well over a hundred).
    EXPECT_GT(windowsRead, 100);
    for (int dialog : {357, 451, 452})
        EXPECT_TRUE(showingPaths.count(dialog)) << dialog;
    std::ostringstream list;
    for (const std::string& entry : found)
        list << entry << '\n';
    EXPECT_TRUE(found.empty()) << list.str();
}
