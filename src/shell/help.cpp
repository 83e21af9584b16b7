/*
 * Turns command ids into help keywords and opens a help file at the page found. SetHelpContext
 * stores the latest command or keyword in shared globals, and ShowContextHelp later reads them to
 * choose one of three routes: a lace topic, a main topic or a plain keyword. Keywords that depend
 * on the design type are settled in code, the rest come from two tables of id ranges. The file is
 * chosen apart from the keyword, with the stored context having the first say. Every route ends in
 * RunHelp, which shows a message when the help could not be shown.
 */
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

// The command whose page ShowContextHelp opens. 0 stands for no command. It also steers
// IsLaceHelpContext and, through that, the choice of the help file.
int g_contextId = 0;
// Written only when SetHelpContext gets id 0 and a keyword. Recording a command leaves the old
// text here, so it comes back into use if the id later returns to 0 with a null keyword.
std::string g_contextKeyword;
// A depth and not a flag: two nested suspensions need two resumes before SetHelpContext records
// again. Showing help and reading the context go on as usual meanwhile.
int g_suspensions = 0;

// One run of command ids that share a page. Both ends belong to the run, and a single command has
// first equal to last: {4083, 4087} covers five commands, {4088, 4088} just one.
struct KeywordRow {
    int first;
    int last;
    // Handed on unchanged as the search key, colons included, so a change of punctuation here is a
    // change of key. It points to a string literal, so the pointer stays good after the lookup
    // returns.
    const char* keyword;
};

// The commands of the menus and toolbars and their keywords in the main
// help; the rows that depend on the design type are in GetMainHelpKeyword.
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
    {4018, 4018, "Change Backstitch Section:"},
    {4019, 4019, "Delete Backstitch Section:"},
    {4020, 4020, "Area: Edit Inside:"},
    {4021, 4021, "Area: Edit Outside:"},
    {4022, 4022, "Area: Clear Area:"},
    {4023, 4023, "Draw: Poly Line:"},
    {4024, 4024, "Draw: Square:"},
    {4025, 4025, "Draw: Rectangle:"},
    {4026, 4026, "Draw: Diamond:"},
    {4027, 4027, "Draw: Circle:"},
    {4028, 4028, "Draw: Ellipse:"},
    {4029, 4029, "Draw: Arc:"},
    {4030, 4030, "Flood Fill:"},
    {4031, 4032, "Display Aspect (Knitting & Crochet Module Only):"},
    {4033, 4033, "Scale:"},
    {4034, 4034, "Tension Square (Knitting & Crochet Module Only):"},
    {4035, 4035, "Save Motif:"},
    {4043, 4043, "Contents:"},
    {4044, 4044, "Search for Help On:"},
    {4045, 4045, "How to Use Help:"},
    {4053, 4054, "Undo:"},
    {4055, 4055, "Palette: Define Colour:"},
    {4056, 4056, "Select Colour:"},
    {4057, 4057, "Palette: Open:"},
    {4058, 4059, "Palette: Save:"},
    {4060, 4060, "Palette: Make Default:"},
    {4061, 4061, "Add Colours:"},
    {4062, 4062, "Palette: New:"},
    {4063, 4063, "Remove Unused Colours:"},
    {4064, 4064, "Fabric Colours:"},
    {4065, 4065, "Palette: Edit Thread Charts:"},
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
    {4079, 4079, "Position Backdrop:"},
    {4080, 4080, "Delete Backdrop:"},
    {4081, 4082, "Backdrop Display:"},
    {4083, 4087, "Backdrop Brightness:"},
    {4088, 4088, "Show:"},
    {4089, 4090, "Grid On/Off:"},
    {4091, 4091, "Stitch Display:"},
    {4093, 4093, "New: Cross Stitch Design:"},
    {4094, 4094, "New (Knitting & Crochet Module Only):"},
    {4096, 4096, "Convert Image:"},
    {4097, 4097, "Insert Design:"},
    {4098, 4098, "Export Image:"},
    {4099, 4099, "Palette: Setup Thread Charts:"},
    {4100, 4100, "Acquire:"},
    {4101, 4101, "Select Source:"},
    {4102, 4107, "Draw Filled Shape:"},
    {4108, 4108, "Set Fabric Count:"},
    {4109, 4109, "Reflecting: Area Vertically:"},
    {4110, 4110, "Reflecting: Area Horizontally:"},
    {4111, 4111, "Rotate 90 Degrees:"},
    {4112, 4112, "Scale Up:"},
    {4113, 4113, "Scale Down:"},
    {4114, 4114, "Draw: Pentagon:"},
    {4115, 4115, "Draw Filled Shape:"},
    {4117, 4117, "Draw: Triangle:"},
    {4118, 4118, "Draw: Angled Square:"},
    {4119, 4119, "Draw: Hexagon:"},
    {4120, 4120, "Draw: Octagon:"},
    {4121, 4121, "Draw: Star:"},
    {4127, 4132, "Draw Filled Shape:"},
    {4133, 4133, "Create or Replace Shapes:"},
    {4134, 4134, "Flood Fill to Backstitch:"},
    {4135, 4135, "Draw: Fill Style:"},
    {4136, 4136, "True Type Text:"},
    {4139, 4139, "Show/Hide Colours:"},
    {4140, 4140, "Filter:"},
    {4141, 4141, "Print Settings:"},
    {4142, 4142, "Transform:"},
    {4143, 4143, "Modify Colours:"},
    {4144, 4144, "Undo:"},
    {4145, 4145, "New (Blackwork Module Only):"},
    {4147, 4147, "Auto Backstitch Outline: Between Colours:"},
    {4148, 4148, "Auto Backstitch Outline: Around Selected Colour:"},
    {4149, 4149, "Auto Backstitch Outline: Around All Colours:"},
    {4150, 4150, "Palette: Edit Symbols:"},
    {4153, 4153, "Page Layout: Delete:"},
    {4168, 4168, "Palette: Edit Conversion Charts:"},
    {4169, 4169, "Palette: Sort:"},
    {4170, 4170, "View: Normal View:"},
    {4171, 4171, "Creating: New Colour Scheme:"},
    {4174, 4174, "Annotate: Add Text:"},
    {4175, 4175, "Annotate: Add Arrow:"},
    {4176, 4176, "Annotate: Edit Annotations:"},
    {4177, 4178, "Annotations On/Off:"},
    {4180, 4180, "New (Needlepoint & Beadwork Module Only):"},
    {4185, 4185, "Pattern Line (Knitting & Crochet Module Only):"},
    {4193, 4193, "Add Outside Text (Knitting & Crochet Module Only):"},
    {4198, 4198, "New: Cross Stitch Design:"},
    {4199, 4199, "New (Knitting & Crochet Module Only):"},
    {4200, 4200, "New (Hardanger Module Only):"},
    {4218, 4218, "New (Blackwork Module Only):"},
    {4220, 4220, "Delete Backstitch Section:"},
    {4221, 4221, "Change Backstitch Section:"},
    {4222, 4222, "Auto Backstitch Outline: Between Colours:"},
    {4223, 4223, "Auto Backstitch Outline: Around Selected Colour:"},
    {4224, 4224, "Auto Backstitch Outline: Around All Colours:"},
    {4226, 4226, "Template: New:"},
    {4227, 4227, "Template: Open:"},
    {4228, 4229, "Convert Design (Knitting & Crochet Module Only):"},
    {4235, 4235, "Decrease Colours:"},
    {4236, 4236, "Edit Motif Library:"},
    {4237, 4237, "Motif: Draw:"},
    {4238, 4238, "Randomise:"},
    {4239, 4240, "Clone:"},
    {4241, 4241, "New (Torchon Lace Module Only):"},
    {4242, 4242, "Draw: Curve:"},
    {4243, 4243, "Reduce Backstitch Memory:"},
    {4244, 4244, "Clone:"},
    {4245, 4245, "Cross Stitch: New Font:"},
    {4246, 4246, "Open: Cross Stitch Font:"},
    {4247, 4247, "Save: Cross Stitch Font:"},
    {4248, 4248, "Save As: Cross Stitch Font:"},
    {4249, 4249, "Cross Stitch: Font Adding Text To Design:"},
    {4250, 4250, "Font Attributes:"},
    {4251, 4251, "Browse: Design:"},
    {4252, 4252, "Browse Insert Design:"},
    {4253, 4253, "Browse Font:"},
    {4255, 4255, "Browse Convert Image:"},
    {4256, 4256, "Convert True Type Font:"},
    {4257, 4257, "Ruler Settings:"},
    {4258, 4258, "Centre Design:"},
    {4259, 4259, "Toolbar Buttons:"},
    {4260, 4262, "Toolbar List:"},
    {4263, 4263, "Pick: Stitch:"},
    {4266, 4266, "Redo:"},
    {4267, 4267, "Smooth Stitches:"},
    {4268, 4268, "Select Blend Colour:"},
    {4269, 4269, "Add Blend Colour:"},
    {4270, 4270, "Pick: Colour and Stitch:"},
    {4271, 4271, "Copy/Move Settings:"},
    {4273, 4273, "Crop:"},
    {4274, 4274, "Extend:"},
    {4275, 4283, "Toolbar List:"},
    {4284, 4284, "Lace Pins (Torchon Lace Module Only):"},
    {4285, 4285, "K Cloth Stitch (Torchon Lace Module Only):"},
    {4286, 4286, "Gimp (Torchon Lace Module Only):"},
    {4287, 4287, "Fan (Torchon Lace Module Only):"},
    {4288, 4288, "Rose Ground (Torchon Lace Module Only):"},
    {4290, 4290, "Snap to: None (Torchon Lace Module Only):"},
    {4291, 4291, "Corner (Torchon Lace Module Only):"},
    {4293, 4293, "Palette: Refresh Colours:"},
    {4294, 4294, "Spider (Torchon Lace Module Only):"},
    {4295, 4295, ":"},
    {4296, 4296, "Snap to: Grid (Torchon Lace Module Only):"},
    {4297, 4297, "Snap to: Grid and Pins (Torchon Lace Module Only):"},
    {4300, 4300, "Delete Backstitch Section:"},
    {4301, 4301, "Change Backstitch Section:"},
    {4304, 4304, "Annotate: Add Quick Key:"},
    {4305, 4305, "Annotate: Add Area:"},
    {4306, 4306, "Annotate: Remove Quick Key:"},
    {4307, 4307, "New: Page Layout:"},
    {4308, 4308, "Palette: Edit Fabric Charts:"},
    {4309, 4309, "Palette: Setup Fabric Charts:"},
    {4310, 4310, "Page Layout: Add Design/Key:"},
    {4311, 4311, "Page Layout: Add Picture:"},
    {4312, 4312, "Page Layout: Add Text:"},
    {4314, 4314, "Page Layout: Next Page:"},
    {4315, 4315, "Page Layout: Previous Page:"},
    {4316, 4316, "Page Layout: Delete Page:"},
    {4317, 4317, "Page Layout: Insert Page:"},
    {4318, 4318, "Page Layout: First Page:"},
    {4319, 4319, "Page Layout: Last Page:"},
    {4320, 4320, "Database: Search Database:"},
    {4321, 4321, "Database: Scan Folder:"},
    {4322, 4322, "New: Thread Organiser:"},
    {4323, 4323, "Regenerate Thread Organiser:"},
    {4324, 4324, "Auto Repeat:"},
    {4325, 4325, "Print to File:"},
    {4326, 4326, "To Do List:"},
    {4327, 4327, "View: Zoom Back:"},
    {4328, 4328, "View: Zoom Forward:"},
    {4329, 4329, "Database: Create Database:"},
    {4330, 4330, "Page Layout: Redraw Settings:"},
    {4333, 4333, "Insert/Delete Rows/Columns:"},
    {4334, 4334, "View: Toggle Full Screen:"},
    {4336, 4336, "Page Layout: Changing Properties:"},
    {4337, 4337, "Page Layout: Move to Back:"},
    {4338, 4338, "Page Layout: Move to Front:"},
    {4339, 4339, "Book Out Threads:"},
    {4340, 4340, "Create Threads Table:"},
    {4341, 4341, "Edit Thread Stock:"},
    {4342, 4342, "Thread Quantities Report:"},
    {4343, 4343, "Print to File (Publishers):"},
    {4346, 4346, "Framing:"},
    {4348, 4348, "Change Design Type:"},
    {4373, 4373, "Rotate/Reflect Design:"},
    {4374, 4374, "Convert Backdrop:"},
    {4376, 4376, "Stitch Type:"},
    {4377, 4377, "Save As Machine Format:"},
    {4378, 4378, "Palette: Set Chart Preference:"},
    {4379, 4379, "Save Border:"},
    {4381, 4381, "Border: Draw:"},
    {4382, 4382, "Generate:"},
    {4383, 4383, "Edit Border Library:"},
    {4384, 4384, "View Designs:"},
    {4385, 4385, "Toolbar List:"},
    {4386, 4386, "Edit Objects:"},
    {4426, 4426, "Objects: Move To Front:"},
    {4427, 4427, "Objects: Move To Back:"},
    {4428, 4428, "Objects: Properties:"},
    {4429, 4429, "Objects: Fix Stitches:"},
    {4430, 4430, "Rotate/Reflect Backdrop:"},
    {4431, 4431, "Reconvert:"},
    {4432, 4432, "Motif Pad:"},
    {4433, 4433, "Reconvert:"},
    {4434, 4434, "Motif Border Settings:"},
    {4435, 4435, "Object Settings:"},
    {4437, 4437, "Convert Backdrop:"},
    {4440, 4440, "Change Stitch Type:"},
    {4441, 4441, "Area: Reset Area:"},
    {4443, 4443, "Centre In Area:"},
    {4444, 4444, "Change Stitches:"},
    {4445, 4445, "Merge Conversions:"},
    {4459, 4459, "Set Work Area:"},
    {4460, 4460, "Reset Work Area:"},
    {4461, 4461, "Move Backstitch:"},
    {4462, 4462, "Backup Files:"},
    {4463, 4463, "Restore Files:"},
    {4464, 4464, "Remove Colour:"},
    {4465, 4475, "Page Layout: Alignment Tools:"},
    {4476, 4476, "Auto Backstitch Outline: All Colours:"},
    {4477, 4477, "Save Repeat:"},
    {4478, 4478, "Edit Repeat Library:"},
    {4484, 4484, "Auto Shading:"},
    {4488, 4489, "Toolbar List:"},
    {4494, 4494, "Toolbar List:"},
    {4500, 4500, "Toolbar List:"},
    {4502, 4502, "Change Layer of Fill:"},
    {4503, 4503, "Change Layer by Area:"},
    {4504, 4504, "Select Fill Style:"},
    {4505, 4505, "Edit Fill Styles:"},
    {4507, 4507, "Template: New:"},
    {4508, 4508, "Template: Open:"},
    {4510, 4510, "Anywhere Long Stitch:"},
    {4511, 4511, "Vertical Long Stitch:"},
    {4512, 4512, "Horizontal Long Stitch:"},
    {4515, 4515, "Pattern Pad:"},
    {4516, 4516, "Palette: Setup User Chart:"},
    {4521, 4521, "K Satin Stitch (Torchon Lace Module Only):"},
    {4522, 4522, "Satin Stitch Settings:"},
    {4523, 4524, "Jump Stitches:"},
    // Thread Names, Colour Conversions and Show/Hide Charts: the Symbols
    // and Threads dialog's thread names page, the conversions between
    // charts, and the charts the dialog shows.
    {4525, 4525, "Symbols and Threads:"},
    {4526, 4526, "Palette: Edit Conversion Charts:"},
    {4527, 4527, "Symbols and Threads:"},
    {4528, 4528, "Reduce Jumps:"},
    {4540, 4540, "Forward Diagonal Long Stitch:"},
    {4541, 4541, "Backward Diagonal Long Stitch:"},
    {4542, 4542, "Break or Join Long Stitch:"},
    {4708, 4708, "Move Backstitch:"},
    {4709, 4709, "Change Backstitch Section:"},
    {4710, 4710, "Delete Backstitch Section:"},
    {4711, 4711, "Toolbar List:"},
    {4721, 4721, "New (Needlepoint & Beadwork Module Only):"},
    {4737, 4744, "Objects: Align:"},
    {4746, 4746, "Browse: Design:"},
    {4747, 4747, "Palette: Edit Chart Names:"},
    {4748, 4748, "New (Knitting & Crochet Module Only):"},
    {4755, 4755, "Palette: Edit Chart Titles:"},
    {4758, 4758, "Move Backstitch:"},
    {4759, 4759, "Palette: Symbol Files:"},
    {4764, 4765, "New (Knitting & Crochet Module Only):"},
    {4767, 4767, "Edit Frame Library:"},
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

// The same for the lace help; its type-dependent rows are in
// GetLaceHelpKeyword.
const KeywordRow kLaceTable[] = {
    {4000, 4000, "New: Design:"},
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
    {4014, 4014, "Fill and Remove:"},
    {4015, 4015, "Pick: Colour:"},
    {4016, 4016, "Change Colour:"},
    {4017, 4017, "Delete Colour:"},
    {4018, 4018, "Change Back Stitch Section:"},
    {4019, 4019, "Delete Back Stitch Section:"},
    {4020, 4020, "Area: Edit Inside:"},
    {4021, 4021, "Area: Edit Outside:"},
    {4022, 4022, "Area: Clear Area:"},
    {4023, 4023, "Draw:"},
    {4024, 4024, "Draw: Square:"},
    {4025, 4025, "Draw: Rectangle:"},
    {4026, 4026, "Draw: Diamond:"},
    {4027, 4027, "Draw: Circle:"},
    {4028, 4028, "Draw: Ellipse:"},
    {4029, 4029, "Draw: Arc:"},
    {4030, 4030, "Flood Fill:"},
    {4033, 4033, "Scale:"},
    {4034, 4034, "Tension Square (Knitting & Crochet Module Only):"},
    {4035, 4035, "Save Motif:"},
    {4036, 4036, "Draw Motif:"},
    {4037, 4042, "Motif Border:"},
    {4053, 4053, "Undo Off:"},
    {4054, 4054, "Undo On:"},
    {4055, 4055, "Define Colour:"},
    {4056, 4056, "Select Colour:"},
    {4057, 4057, "Open: Palette:"},
    {4058, 4058, "Save As: Palette:"},
    {4059, 4059, "Save: Palette:"},
    {4060, 4060, "Make Default:"},
    {4061, 4061, "Add Colours:"},
    {4062, 4062, "Creating: New Palette:"},
    {4063, 4063, "Remove Unused Colours:"},
    {4064, 4064, "Set Fabric Colours:"},
    {4065, 4065, "Edit Thread Charts:"},
    {4066, 4066, "Template: New:"},
    {4067, 4067, "Template: Opening:"},
    {4068, 4068, "Template: Save:"},
    {4069, 4069, "Template: Save As:"},
    {4070, 4070, "Close:"},
    {4071, 4071, "Close All:"},
    {4073, 4073, "Redraw:"},
    {4074, 4074, "Zoom:"},
    {4075, 4075, "Zoom In:"},
    {4076, 4076, "Zoom Out:"},
    {4077, 4077, "Full View:"},
    {4078, 4078, "Pan:"},
    {4079, 4079, "Position Background:"},
    {4080, 4080, "Delete Background:"},
    {4081, 4082, "Background Display:"},
    {4083, 4087, "Background Brightness:"},
    {4088, 4088, "Show:"},
    {4089, 4090, "Grid:"},
    {4091, 4091, "Stitch Display:"},
    {4094, 4094, "New (Knitting & Crochet Module Only):"},
    {4096, 4096, "Import Image:"},
    {4097, 4097, "Insert Design:"},
    {4098, 4098, "Export Image:"},
    {4099, 4099, "Setup Thread Charts:"},
    {4100, 4100, "Acquire:"},
    {4101, 4101, "Select Source:"},
    {4102, 4102, "Draw Filled Shape:"},
    {4103, 4107, "Draw Filled Shape"},
    {4108, 4108, "Set Fabric Count:"},
    {4114, 4114, "Draw: Pentagon:"},
    {4117, 4117, "Draw: Triangle:"},
    {4118, 4118, "Draw: Angled Square:"},
    {4119, 4119, "Draw: Hexagon:"},
    {4120, 4120, "Draw: Octagon:"},
    {4121, 4121, "Draw: Star:"},
    {4133, 4133, "Create or Replace Shapes:"},
    {4134, 4134, "Flood Fill to Back Stitch:"},
    {4136, 4136, "True Type Text:"},
    {4137, 4138, "Contents"},
    {4139, 4139, "Show/Hide Stitch Type:"},
    {4140, 4140, "Filter:"},
    {4141, 4141, "Print Settings:"},
    {4142, 4142, "Transform:"},
    {4143, 4143, "Modify Colours:"},
    {4145, 4145, "New (Blackwork Module Only):"},
    {4146, 4146, "Perforations (Blackwork Module Only):"},
    {4147, 4147, "Auto Back Stitch Outline: Between Colours:"},
    {4148, 4148, "Auto Back Stitch Outline: Around Selected Colour:"},
    {4149, 4149, "Auto Back Stitch Outline: Around All Colours:"},
    {4150, 4150, "Edit Symbols:"},
    {4153, 4153, "Deleting: Areas Within Page Layout/Thread Organiser:"},
    {4168, 4168, "Edit Conversion Charts:"},
    {4169, 4169, "Sort Palette:"},
    {4170, 4170, "Normal View:"},
    {4171, 4171, "Colour Schemes:"},
    {4174, 4174, "Add Text:"},
    {4175, 4175, "Add Arrow:"},
    {4176, 4176, "Edit Annotations:"},
    {4180, 4180, "New (Needlepoint & Beadwork Module Only):"},
    {4185, 4185, "Pattern Line (Knitting & Crochet Module Only):"},
    {4193, 4193, "Add Text Outside (Knitting & Crochet Module Only):"},
    {4199, 4199, "New (Knitting & Crochet Module Only):"},
    {4200, 4200, "New (Hardanger Module Only):"},
    {4201, 4201, "Layers (Blackwork Module Only):"},
    {4218, 4218, "New (Blackwork Module Only):"},
    {4220, 4220, "Delete Gimp Section:"},
    {4221, 4221, "Change Gimp Section:"},
    {4225, 4225, "Perforation Settings (Blackwork Module Only):"},
    {4228, 4229, "Convert Design (Knitting & Crochet Module Only):"},
    {4235, 4235, "Decrease Colours:"},
    {4236, 4236, "Edit Motif Library:"},
    {4237, 4237, "Select From Library:"},
    {4238, 4238, "Randomise:"},
    {4239, 4240, "Clone:"},
    {4243, 4243, "Process Back Stitch:"},
    {4244, 4244, "Clone:"},
    {4245, 4245, "Cross Stitch: New Font:"},
    {4246, 4246, "Open: Font:"},
    {4247, 4247, "Save: Font:"},
    {4248, 4248, "Save As: Font:"},
    {4249, 4249, "Cross Stitch: Font Adding Text To Design:"},
    {4250, 4250, "Font Attributes:"},
    {4251, 4251, "Browse: Design:"},
    {4252, 4252, "Browse Insert Design:"},
    {4253, 4253, "Browse Font:"},
    {4254, 4254, "Browse Motif:"},
    {4255, 4255, "Browse Import Image:"},
    {4256, 4256, "Convert True Type Font:"},
    {4257, 4257, "Ruler Settings:"},
    {4258, 4258, "Centre Design:"},
    {4259, 4259, "Toolbar Buttons:"},
    {4263, 4263, "Pick: Stitch:"},
    {4267, 4267, "Smooth Stitches:"},
    {4268, 4268, "Select Blend Colour:"},
    {4269, 4269, "Add Blend Colour:"},
    {4270, 4270, "Pick: Colour and Stitch:"},
    {4271, 4271, "Copy/Move Settings:"},
    {4273, 4273, "Crop:"},
    {4274, 4274, "Extend:"},
    {4284, 4284, "Lace Pins:"},
    {4285, 4285, "Cloth Stitch:"},
    {4286, 4286, "Gimp:"},
    {4287, 4287, "Fan:"},
    {4288, 4288, "Rose Ground:"},
    {4291, 4291, "Corner (Torchon Lace Module Only):"},
    {4293, 4293, "Refresh Palette Colours:"},
    {4294, 4294, "Spider:"},
    {4300, 4300, "Delete Gimp Section:"},
    {4301, 4301, "Change Gimp Section:"},
    {4302, 4302, "New: Design:"},
    {4304, 4304, "Add Quick Key:"},
    {4305, 4305, "Add Area:"},
    {4306, 4306, "Remove Quick Key:"},
    {4307, 4307, "New: Page Layout:"},
    {4308, 4308, "Edit Fabric Charts:"},
    {4309, 4309, "Setup Fabric Charts:"},
    {4310, 4310, "Add Design/Key"},
    {4311, 4311, "Add Pictures"},
    {4312, 4312, "Page Layout: Adding Text:"},
    {4314, 4314, "Next Page: Page Layout: Thread Organiser:"},
    {4315, 4315, "Previous Page: Page Layout: Thread Organiser:"},
    {4317, 4317, "Insert Page:"},
    {4318, 4318, "First Page: Page Layout: Thread Organiser:"},
    {4319, 4319, "Last Page: Page Layout: Thread Organiser:"},
    {4320, 4320, "Database: Searching:"},
    {4321, 4321, "Scan Directory:"},
    {4322, 4322, "New: Thread Organiser:"},
    {4323, 4323, "Regenerate Thread Organiser:"},
    {4324, 4324, "Auto Repeat:"},
    {4325, 4325, "Print to File:"},
    {4326, 4326, "To Do List:"},
    {4329, 4329, "Database: Creating:"},
    {4330, 4330, "Redraw Settings:"},
    {4331, 4331, "Create Corner Design:"},
    {4333, 4333, "Insert/Delete Rows/Columns:"},
    {4335, 4335, "Tally Size:"},
    {4336, 4336, "Page Layout: Changing Properties:"},
    {4337, 4337, "Move to Back: Page Layout: Thread Organiser:"},
    {4338, 4338, "Move to Front: Page Layout: Thread Organiser:"},
    {4339, 4339, "Book Out Threads:"},
    {4340, 4340, "Create Thread Table:"},
    {4341, 4341, "Edit Thread Stock:"},
    {4342, 4342, "Thread Quantities Report:"},
    {4343, 4343, "Print to File (Publishers):"},
    {4346, 4346, "Mount:"},
    {4350, 4350, "Change Grid Angle:"},
    {4353, 4353, "Pin Line Settings:"},
    {4354, 4354, "Change Name:"},
    {4355, 4355, "Import Image as Background:"},
    {4359, 4359, "Acquire as Background:"},
    {4361, 4361, "New: Design:"},
    {4363, 4363, "Select Source:"},
    {4364, 4364, "Position Background:"},
    {4365, 4365, "Delete Background:"},
    {4366, 4367, "Background Display:"},
    {4368, 4372, "Background Brightness:"},
    {4373, 4373, "Design: Rotate/Reflect"},
    {4418, 4418, "Leaf:"},
    {4419, 4419, "Tally:"},
    {4420, 4420, "Single Pin Line:"},
    {4421, 4421, "Double Pin Line:"},
    {4422, 4422, "Double Pin Line With Gimp:"},
    {4430, 4430, "Background: Rotate/Reflect"},
    {4436, 4436, "Background: Rotate/Reflect"},
    {4440, 4440, "Convert Stitch Type"},
    {4443, 4443, "Centre in Area"},
    {4444, 4444, "Change Stitches"},
    {4521, 4521, "Satin Stitch:"},
    {4522, 4522, "Satin Line Settings:"},
    {4523, 4524, "Jump Stitches"},
    {4759, 4759, "Edit Symbols"},
};

// Scans from the top and returns the first row whose range holds the id, so the rows need not be
// sorted, but the upper one would win if two overlapped. Taking the array by reference lets the
// compiler supply N, so an added row is covered with no count to update. In the main table 4085
// passes {4081, 4082}, being above its last id, and stops at {4083, 4087} with "Backdrop
// Brightness:".
template <size_t N>
const char* Lookup(const KeywordRow (&table)[N], int id)
{
    for (const KeywordRow& row : table) {
        if (id >= row.first && id <= row.last)
            return row.keyword;
    }
    // An id without a row gives an empty string, not null, so the result can be read as text
    // straight away. ShowTopic takes it as the sign to open the contents.
    return "";
}

bool IsReadable(const CString& path)
{
    // Mode 4 asks for read permission and 0 means success, so a missing file and one that may not
    // be read both count as absent.
    return crt_access(path, 4) == 0;
}

// Opens the file at the keyword, or the help contents when there is no page to go to. The file
// argument matters only in the first case: the contents file is worked out afresh from the stored
// context, so it may differ from the file passed in.
void ShowTopic(const CString& file, const char* keyword)
{
    // The null test must come first, since reading the first character or building a std::string
    // from a null pointer is undefined. Going through std::string compares the text; a bare ==
    // would compare addresses. The row of seven X counts as no keyword.
    if (!keyword || !*keyword || std::string(keyword) == "XXXXXXX") {
        CString contents;
        // Id 0 is not among the commands with a file of their own, so this gives the lace file in
        // a lace context and otherwise a main one. GetHelpFileName returns the pointer it was
        // given, so the path lives in the local string for the length of the call. The finder
        // command goes out without a keyword, hence the null.
        RunHelp(*GetHelpFileName(&contents, 0), HELP_FINDER, nullptr);
        return;
    }
    RunHelp(file, HELP_KEY, keyword);
}

} // namespace

// Stores what ShowContextHelp will open later and shows nothing itself. Pass a command id, or 0
// with a keyword for a page that no command stands for. A keyword passed with any other id is not
// stored: 4074 with a keyword sets the id to 4074 and leaves the old text alone.
void SetHelpContext(int commandId, const char* keyword)
{
    // Returning here keeps the whole earlier context, id and keyword. Id 4916 and ids from 32767
    // up are never recorded, so the command before them remains the one that help opens; 32766 is
    // still taken.
    if (g_suspensions > 0 || commandId >= 32767 || commandId == 4916)
        return;
    // The keyword is tested because a std::string cannot be assigned from a null pointer. With 0
    // and null the id is still cleared below, and the earlier keyword is in force again.
    if (commandId == 0 && keyword)
        g_contextKeyword = keyword;
    g_contextId = commandId;
}

// Calls must come in pairs, TRUE first. The count has no floor, so a FALSE without its TRUE gives
// -1, and the next TRUE brings it only to 0, which holds nothing back.
void SuspendHelpContext(BOOL suspend)
{
    g_suspensions += suspend ? 1 : -1;
}

// Tells whether help should come from the lace file, by the stored id first and by the active
// design only if the id does not settle it. It takes no command from its caller, so each function
// that asks GetHelpFileName for a file depends on what SetHelpContext stored last.
BOOL IsLaceHelpContext()
{
    // These commands use the main help even while a lace design is active, for instance 4307 for a
    // new page layout. Without their cases they would reach the design test below and be sent to
    // the lace file.
    switch (g_contextId) {
    case 4093: case 4198: case 4218: case 4180: case 4145: case 4200: case 4094: case 4199:
    case 4241: case 4307: case 4322: case 4066: case 4226: case 4067: case 4227: case 4096:
    case 4255:
        return FALSE;
    // The reverse: these two are lace whatever design is active, or with none. Only kLaceTable has
    // rows for them, both "New: Design:".
    case 4302:
    case 4361:
        return TRUE;
    default:
        break;
    }
    CTavelDoc* document = GetActiveDocument();
    // With no design open the pointer is null and the answer is FALSE, which makes the main help
    // the default. The null test has to stand before the IsLace call.
    return document && document->IsLace() ? TRUE : FALSE;
}

// Fills the caller's string with the path and returns the same pointer, so the call can be used
// inside an expression. The lace context is tried first, then the commands with a file of their
// own, then the main files. Only the last step looks at the disk; the first two return the path as
// built, whether or not the file is there.
CString* GetHelpFileName(CString* out, int commandId)
{
    // This comes before the look at commandId, so in a lace context even 4522 gets merrow.hlp and
    // not memhelp.hlp.
    if (IsLaceHelpContext()) {
        GetProgramFilePath(out, "merrow.hlp");
        return out;
    }
    switch (commandId) {
    // Only the file differs for these commands. Their keywords still come from kMainTable, so 4771
    // opens memhelp.hlp at "Print (Machine):". A command added here needs a row there too.
    case 4377: case 4522: case 4523: case 4524: case 4528: case 4771:
        GetProgramFilePath(out, "memhelp.hlp");
        return out;
    default:
        break;
    }
    // The order is a ranking: the first name found is used, and where several are installed the
    // earlier one hides the later ones.
    for (const char* name : {"tv2004e.hlp", "tv2004d.hlp", "tv2004s.hlp"}) {
        GetProgramFilePath(out, name);
        // The help window shows the HTML form of a help file.
        CString html = out->Left(out->GetLength() - 4) + ".html";
        // Either form is enough, but the .hlp path is what the caller gets, even if only the .html
        // exists. The HTML name is made by cutting the last four characters, so tv2004e.hlp
        // becomes tv2004e.html; a candidate with an ending of another length would be cut in the
        // wrong place.
        if (IsReadable(*out) || IsReadable(html))
            return out;
    }
    // The string still holds the last candidate, tv2004s.hlp. Clearing it lets a caller tell that
    // no main file was found, instead of receiving the name of one that is absent.
    out->Empty();
    return out;
}

namespace {

// The stitch library, the stitch toolbar and the grid commands of the
// needlepoint, hardanger and crochet menus: their pages belong to the
// module of the design; a lace design reads the needlepoint pages.
const char* ModuleKeyword(int commandId, int type)
{
    // Null means that the id is not handled here and sends the caller on to its table. An empty
    // string would not do, as the callers test only the pointer and would return it as the answer.
    // None of the ids below has a row in either table.
    switch (commandId) {
    case 4179:
        // Only 128 and 64 are picked out, here and for 4192; any other type drops to the last
        // return of its case.
        if (type == 128)
            return "Stitch Library (Hardanger Module Only):";
        if (type == 64)
            return "Stitch Library (Knitting & Crochet Module Only):";
        return "Stitch Library (Needlepoint & Beadwork Module Only):";
    case 4192:
        if (type == 128)
            return "Hardanger Toolbar (Hardanger Module Only):";
        if (type == 64)
            return "Crochet Toolbar (Knitting & Crochet Module Only):";
        return "Needlepoint Toolbar (Needlepoint & Beadwork Module Only):";
    case 4194: case 4195: case 4196: case 4197:
        // The remainder goes to the knitting page here, unlike in the two cases above: type 16
        // reads the needlepoint page for 4192 but "Grid (Knitting & Crochet Module Only):" for
        // 4194.
        return type == 128 ? "Grid (Hardanger Module Only):" : "Grid (Knitting & Crochet Module Only):";
    default:
        return nullptr;
    }
}

} // namespace

// Tries the shape range, then the ids whose page depends on the design type, then ModuleKeyword
// and last kMainTable. The result is never null, and is empty for an unknown id. The ids with a
// case of their own in the switch have no row in the table, so dropping a case would send that
// command to the help contents.
const char* GetMainHelpKeyword(int commandId)
{
    // All 2000 ids, both ends included, share one page. The design type plays no part in it, so
    // the test comes before the type is asked for.
    if (commandId >= 5000 && commandId <= 6999)
        return "Draw: User Definable Shapes:";
    const int type = DesignType();
    switch (commandId) {
    case 4010:
    case 4012:
    case 4013: {
        // These two types read the page layout pages: 4010 gives "Page Layout: Copy:" for them and
        // "Design: Copying Areas:" for the others.
        const bool page = type == 0x4000 || type == 0x8000;
        if (commandId == 4010)
            return page ? "Page Layout: Copy:" : "Design: Copying Areas:";
        if (commandId == 4012)
            return page ? "Page Layout: Cut:" : "Design: Cutting Areas:";
        // Only 4013 can get this far, since the case lets in three ids and two have returned.
        return page ? "Page Layout: Paste:" : "Pasting: Contents Of Windows Clipboard:";
    }
    case 4146:
        // Types 4 and 256 get the keyword without the module note, the others the one that carries
        // it. The cases for 4201 and 4225 split in the same way.
        return type == 4 || type == 256 ? "Perforations:" : "Perforations (Blackwork Module Only):";
    case 4201:
        return type == 4 || type == 256 ? "Layers:" : "Layers (Blackwork Module Only):";
    case 4225:
        return type == 4 || type == 256 ? "Perforation Settings:" : "Perforation Settings (Blackwork Module Only):";
    default:
        if (const char* keyword = ModuleKeyword(commandId, type))
            return keyword;
        // Reached by every id that has no special case, such as 4008, which gives "Options:".
        return Lookup(kMainTable, commandId);
    }
}

// Works like GetMainHelpKeyword but with the lace table and its wording, so the result belongs
// with merrow.hlp: 4079 is "Position Background:" here and "Position Backdrop:" in the main help.
// Copy, cut, paste, layers and perforations are plain rows here and do not depend on the type. The
// ids from 5000 to 6999 have no page here and give an empty string.
const char* GetLaceHelpKeyword(int commandId)
{
    const int type = DesignType();
    // kLaceTable has no row for 4135, so its keyword comes from these lines alone. A type that
    // none of the tests names ends at the plain "Fill Style:".
    if (commandId == 4135) {
        if (type == 4)
            return "Fill Style (Blackwork Module Only):";
        if (type == 2 || type == 64 || type == 0x800000)
            return "Fill Style (Knitting & Crochet Module Only):";
        if (type == 16 || type == 0x200000)
            return "Fill Styles (Needlepoint & Beadwork Module Only):";
        return "Fill Style:";
    }
    if (const char* keyword = ModuleKeyword(commandId, type))
        return keyword;
    return Lookup(kLaceTable, commandId);
}

// Names the lace file outright, without asking for the context, so that file and keyword table
// belong together. An id without a row opens the contents instead, and that file does follow the
// stored context.
void ShowLaceHelpTopic(int commandId)
{
    CString file;
    GetProgramFilePath(&file, "merrow.hlp");
    ShowTopic(file, GetLaceHelpKeyword(commandId));
}

// The keyword follows the argument alone, while the file follows both the argument and the stored
// context. ShowContextHelp comes here only outside a lace context, where both belong to the main
// help. The 0 returned says nothing about success; a failure is reported by RunHelp.
int ShowMainHelpTopic(int commandId)
{
    CString file;
    GetHelpFileName(&file, commandId);
    ShowTopic(file, GetMainHelpKeyword(commandId));
    return 0;
}

int ShowContextHelp()
{
    // The order matters. Lace is asked first because it has its own file and table, and it can be
    // true with id 0 if the active design is lace. The stored keyword is used only when the
    // context is not lace and no command is recorded.
    if (IsLaceHelpContext())
        ShowLaceHelpTopic(g_contextId);
    else if (g_contextId != 0)
        ShowMainHelpTopic(g_contextId);
    else
        ShowHelpKeyword(g_contextKeyword.c_str());
    return 0;
}

// Opens a page by its keyword, with no command and no table involved. The keyword goes on as it
// is, even when empty: the switch to the contents is made in ShowTopic, which this route does not
// pass through.
void ShowHelpKeyword(const char* keyword)
{
    CString file;
    // Id 0 matches none of the commands with a separate file, so the choice is between the lace
    // file and the main ones.
    GetHelpFileName(&file, 0);
    RunHelp(file, HELP_KEY, keyword);
}

// The single way out to the help window, so the message for missing help is written once. The
// keyword may be null, as it is when ShowTopic asks for the contents.
void RunHelp(const char* helpFile, UINT command, const char* keyword)
{
    // A nonzero result ends the matter. Zero brings up the message box, which holds the caller
    // until the user closes it.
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
    // The pointer looks into the global string, so it is good only until the keyword is set again
    // or the context is reset. Copy the text to keep it longer.
    return g_contextKeyword.c_str();
}

// Puts back the starting state: no command, no keyword, recording allowed. Help asked for after
// this, outside a lace design, is looked up with an empty keyword until a new context is set.
void ResetHelpContext()
{
    g_contextId = 0;
    g_contextKeyword.clear();
    // Open suspensions are dropped as well, so this belongs outside a suspend and resume pair. A
    // resume that came after it would take the count to -1.
    g_suspensions = 0;
}
