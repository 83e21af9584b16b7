#include "shell/help.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/base/files.h"
#include "platform/framework/help_window.h"
#include "platform/windows/message_box.h"
#include "shell/program_files.h"
#include "tools/active_design_queries.h"

#include <string>

namespace {

int g_contextId = 0;
std::string g_contextKeyword;
int g_suspensions = 0;

struct KeywordRow {
    int first;
    int last;
    const char* keyword;
};

// The commands of the menus and toolbars and their keywords.
const KeywordRow kMainTable[] = {
    {2185, 2185, "Print Settings: Open:"},
    {2186, 2186, "Print Settings: Save:"},
    {2187, 2187, "Print Settings: Save As:"},
    {2188, 2188, "Print Settings: Make Default:"},
    {2195, 2195, "Print Settings: Load Default:"},
    {4000, 4000, "New: Cross Stitch Design:"},
    {4001, 4001, "Open: Design:"},
    {4002, 4002, "Save: Design:"},
    {4003, 4003, "Save As: Design:"},
    {4004, 4004, "Save: All Designs:"},
    {4005, 4005, "Design: Print:"},
    {4006, 4006, "Print Setup:"},
    {4007, 4007, "Symbols and Threads:"},
    {4008, 4008, "Options:"},
    {4009, 4009, "Exit:"},
    {4011, 4011, "Design: Moving Areas:"},
    {4014, 4014, "Fill and Remove:"},
    {4015, 4015, "Pick: Colour:"},
    {4016, 4016, "Change Colour:"},
    {4017, 4017, "Delete Colour:"},
    {4020, 4020, "Area: Edit Inside:"},
    {4021, 4021, "Area: Edit Outside:"},
    {4022, 4022, "Area: Clear Area:"},
    {4023, 4023, "Draw: Poly Line:"},
    {4024, 4024, "Draw: Square:"},
    {4025, 4025, "Draw: Square:"},
    {4026, 4026, "Draw: Rectangle:"},
    {4027, 4027, "Draw: Circle:"},
    {4030, 4030, "Flood Fill:"},
    {4031, 4032, "Display Aspect (Knitting & Crochet Module Only):"},
    {4043, 4043, "Contents:"},
    {4044, 4044, "Search for Help On:"},
    {4045, 4045, "How to Use Help:"},
    {4055, 4055, "Palette: Define Colour:"},
    {4056, 4056, "Select Colour:"},
    {4057, 4057, "Palette: Open:"},
    {4058, 4058, "Palette: Save:"},
    {4063, 4063, "Remove Unused Colours:"},
    {4064, 4064, "Fabric Colours:"},
    {4066, 4066, "Template: New:"},
    {4067, 4067, "Template: Open:"},
    {4068, 4068, "Template: Save:"},
    {4069, 4069, "Template: Save As:"},
    {4070, 4070, "Close: Design:"},
    {4071, 4071, "Close All:"},
    {4072, 4072, "Help:"},
    {4073, 4073, "View: Redraw:"},
    {4074, 4074, "View: Zoom:"},
    {4075, 4075, "View: Zoom In:"},
    {4076, 4076, "View: Zoom Out:"},
    {4077, 4077, "View: Full View:"},
    {4078, 4078, "View: Pan:"},
    {4089, 4090, "Grid On/Off:"},
    {4091, 4091, "Stitch Display:"},
    {4096, 4096, "Convert Image:"},
    {4098, 4098, "Export Image:"},
    {4109, 4109, "Reflecting: Area Vertically:"},
    {4110, 4110, "Reflecting: Area Horizontally:"},
    {4111, 4111, "Rotate 90 Degrees:"},
    {4112, 4112, "Scale Up:"},
    {4113, 4113, "Scale Down:"},
    {4134, 4134, "Flood Fill to Backstitch:"},
    {4135, 4135, "Draw: Fill Style:"},
    {4136, 4136, "True Type Text:"},
    {4141, 4141, "Print Settings:"},
    {4142, 4142, "Transform:"},
    {4143, 4143, "Modify Colours:"},
    {4144, 4144, "Undo:"},
    {4177, 4178, "Annotations On/Off:"},
    {4228, 4228, "Convert Design (Knitting & Crochet Module Only):"},
    {4229, 4229, "Convert Design (Knitting & Crochet Module Only):"},
    {4259, 4259, "Toolbar Buttons:"},
    {4260, 4262, "Toolbar List:"},
    {4266, 4266, "Redo:"},
    {4273, 4273, "Crop:"},
    {4274, 4274, "Extend:"},
    {4275, 4283, "Toolbar List:"},
    {4307, 4307, "New: Page Layout:"},
    {4322, 4322, "New: Thread Organiser:"},
    {4327, 4327, "View: Zoom Back:"},
    {4328, 4328, "View: Zoom Forward:"},
    {4334, 4334, "View: Toggle Full Screen:"},
    {4384, 4384, "View Designs:"},
    {4385, 4385, "Toolbar List:"},
    {4441, 4441, "Area: Reset Area:"},
    {4443, 4443, "Centre In Area:"},
    {4460, 4460, "Reset Work Area:"},
    {4488, 4489, "Toolbar List:"},
    {4494, 4494, "Toolbar List:"},
    {4500, 4500, "Toolbar List:"},
    {4523, 4524, "Jump Stitches:"},
    {4768, 4768, "Print Layout:"},
    {4769, 4769, "Database: Browse Active Designs:"},
    {4770, 4770, "Print (Hand):"},
    {4771, 4771, "Print (Machine):"},
    {4800, 4809, "Open: Design:"},
    {4810, 4819, "Open: Cross Stitch Font:"},
    {4830, 4839, "Most Recently Used Palette File List:"},
    {4840, 4849, "Convert Image:"},
    {4870, 4879, "Undo:"},
};

const KeywordRow kLaceTable[] = {
    {4001, 4001, "Open:"},
    {4002, 4002, "Save:"},
    {4003, 4003, "Save As:"},
    {4004, 4004, "Save All:"},
    {4005, 4005, "Print:"},
    {4006, 4006, "Print Setup:"},
    {4007, 4007, "Threads and Symbols:"},
    {4008, 4008, "Options:"},
    {4009, 4009, "Exit:"},
    {4010, 4010, "Copy:"},
    {4011, 4011, "Move:"},
    {4012, 4012, "Cut:"},
    {4013, 4013, "Paste:"},
    {4066, 4066, "Template: New:"},
    {4070, 4070, "Close:"},
    {4071, 4071, "Close All:"},
    {4073, 4073, "Redraw:"},
    {4074, 4074, "Zoom:"},
    {4075, 4075, "Zoom In:"},
    {4076, 4076, "Zoom Out:"},
    {4077, 4077, "Full View:"},
    {4078, 4078, "Pan:"},
    {4089, 4090, "Grid:"},
    {4135, 4135, "Fill Style:"},
    {4179, 4179, "Stitch Library (Needlepoint & Beadwork Module Only):"},
    {4192, 4192, "Needlepoint Toolbar (Needlepoint & Beadwork Module Only):"},
    {4194, 4197, "Grid (Knitting & Crochet Module Only):"},
    {4259, 4259, "Toolbar Buttons:"},
    {4273, 4273, "Crop:"},
    {4274, 4274, "Extend:"},
    {4284, 4284, "Lace Pins:"},
    {4285, 4285, "Cloth Stitch:"},
    {4286, 4286, "Gimp:"},
    {4287, 4287, "Fan:"},
    {4288, 4288, "Rose Ground:"},
    {4294, 4294, "Spider:"},
    {4302, 4302, "New: Design:"},
    {4361, 4361, "New: Design:"},
    {4418, 4418, "Leaf:"},
    {4419, 4419, "Tally:"},
    {4420, 4420, "Single Pin Line:"},
    {4421, 4421, "Double Pin Line:"},
    {4422, 4422, "Double Pin Line With Gimp:"},
};

template <size_t N>
const char* Lookup(const KeywordRow (&table)[N], int id)
{
    for (const KeywordRow& row : table) {
        if (id >= row.first && id <= row.last)
            return row.keyword;
    }
    return "";
}

bool IsReadable(const CString& path)
{
    return crt_access(path, 4) == 0;
}

void ShowTopic(const CString& file, const char* keyword)
{
    if (!keyword || !*keyword || std::string(keyword) == "XXXXXXX") {
        CString contents;
        RunHelp(*GetHelpFileName(&contents, 0), HELP_FINDER, nullptr);
        return;
    }
    RunHelp(file, HELP_KEY, keyword);
}

} // namespace

void SetHelpContext(int commandId, const char* keyword)
{
    if (g_suspensions > 0 || commandId >= 32767 || commandId == 4916)
        return;
    if (commandId == 0 && keyword)
        g_contextKeyword = keyword;
    g_contextId = commandId;
}

void SuspendHelpContext(BOOL suspend)
{
    g_suspensions += suspend ? 1 : -1;
}

BOOL IsLaceHelpContext()
{
    switch (g_contextId) {
    case 4093: case 4198: case 4218: case 4180: case 4145: case 4200: case 4094: case 4199:
    case 4241: case 4307: case 4322: case 4066: case 4226: case 4067: case 4227: case 4096:
    case 4255:
        return FALSE;
    case 4302:
    case 4361:
        return TRUE;
    default:
        break;
    }
    CTavelDoc* document = GetActiveDocument();
    return document && document->IsLace() ? TRUE : FALSE;
}

CString* GetHelpFileName(CString* out, int commandId)
{
    if (IsLaceHelpContext()) {
        GetProgramFilePath(out, "merrow.hlp");
        return out;
    }
    switch (commandId) {
    case 4377: case 4522: case 4523: case 4524: case 4528: case 4771:
        GetProgramFilePath(out, "memhelp.hlp");
        return out;
    default:
        break;
    }
    for (const char* name : {"tv2004e.hlp", "tv2004d.hlp", "tv2004s.hlp"}) {
        GetProgramFilePath(out, name);
        // The help window shows the HTML form of a help file.
        CString html = out->Left(out->GetLength() - 4) + ".html";
        if (IsReadable(*out) || IsReadable(html))
            return out;
    }
    out->Empty();
    return out;
}

const char* GetMainHelpKeyword(int commandId)
{
    if (commandId >= 5000 && commandId <= 6999)
        return "Draw: User Definable Shapes:";
    const int type = DesignType();
    switch (commandId) {
    case 4010:
    case 4012:
    case 4013: {
        const bool page = type == 0x4000 || type == 0x8000;
        if (commandId == 4010)
            return page ? "Page Layout: Copy:" : "Design: Copying Areas:";
        if (commandId == 4012)
            return page ? "Page Layout: Cut:" : "Design: Cutting Areas:";
        return page ? "Page Layout: Paste:" : "Pasting: Contents Of Windows Clipboard:";
    }
    case 4146:
        return type == 4 || type == 256 ? "Perforations:" : "Perforations (Blackwork Module Only):";
    case 4201:
        return type == 4 || type == 256 ? "Layers:" : "Layers (Blackwork Module Only):";
    case 4225:
        return type == 4 || type == 256 ? "Perforation Settings:" : "Perforation Settings (Blackwork Module Only):";
    case 4179:
        if (type == 128)
            return "Stitch Library (Hardanger Module Only):";
        if (type == 64)
            return "Stitch Library (Knitting & Crochet Module Only):";
        return "Stitch Library (Needlepoint & Beadwork Module Only):";
    case 4194: case 4195: case 4196: case 4197:
        return type == 128 ? "Grid (Hardanger Module Only):" : "Grid (Knitting & Crochet Module Only):";
    default:
        return Lookup(kMainTable, commandId);
    }
}

const char* GetLaceHelpKeyword(int commandId)
{
    return Lookup(kLaceTable, commandId);
}

void ShowLaceHelpTopic(int commandId)
{
    CString file;
    GetProgramFilePath(&file, "merrow.hlp");
    ShowTopic(file, GetLaceHelpKeyword(commandId));
}

int ShowMainHelpTopic(int commandId)
{
    CString file;
    GetHelpFileName(&file, commandId);
    ShowTopic(file, GetMainHelpKeyword(commandId));
    return 0;
}

int ShowContextHelp()
{
    if (IsLaceHelpContext())
        ShowLaceHelpTopic(g_contextId);
    else if (g_contextId != 0)
        ShowMainHelpTopic(g_contextId);
    else
        ShowHelpKeyword(g_contextKeyword.c_str());
    return 0;
}

void ShowHelpKeyword(const char* keyword)
{
    CString file;
    GetHelpFileName(&file, 0);
    RunHelp(file, HELP_KEY, keyword);
}

void RunHelp(const char* helpFile, UINT command, const char* keyword)
{
    if (ShowHelpFile(helpFile, command, keyword))
        return;
    AfxMessageBox("Help is not installed.\n\nThe help pages of this program are not part of this installation.",
                  MB_OK | MB_ICONINFORMATION);
}

int GetHelpContextId()
{
    return g_contextId;
}

const char* GetHelpContextKeyword()
{
    return g_contextKeyword.c_str();
}

void ResetHelpContext()
{
    g_contextId = 0;
    g_contextKeyword.clear();
    g_suspensions = 0;
}
