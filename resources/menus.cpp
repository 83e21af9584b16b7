/*
 * Holds the program's menus as constant tables of items and finds a table by its menu id. A table
 * is flat: an MF_POPUP item opens a submenu, the items after it belong there, and MENU_TABLE_END
 * closes the innermost open one, so the two must balance. Runs of items that several menus share
 * are macros expanded inside the arrays. FindMenuTable is the way in; it searches kMenus, which
 * joins an id to an array and its length. The tables are read-only, so changes for the active
 * design must be made on the menu built from them.
 */
#include "resources/menus.h"

#include "platform/framework/framework_ids.h"
#include "platform/windows/menu.h"

#include <iterator>

namespace {

// The entry has no text and a command id of 0, and Windows does not let a separator be chosen. As
// a named constant it can stand in a table or macro like a written-out item. When the items on one
// side of a separator are taken out of a menu, the separator itself stays unless it is removed
// too, and would then show as a stray line.
constexpr MenuTableItem kSeparator = {MF_SEPARATOR, 0, nullptr};

// The New and Open items of the File > Template submenu.
#define TAVEL_TEMPLATE_OPENERS                                                                                        \
    {MF_STRING, 4066, "&New..."}, {MF_STRING, 4226, "New &Knitting..."}, {MF_STRING, 4507, "New Rug..."},           \
        {MF_STRING, 4067, "&Open..."}, {MF_STRING, 4227, "O&pen Knitting..."}, {MF_STRING, 4508, "Open Rug"},

// The frame menu while no design is open. The New items of menu 507 are
// put at the top of the File menu when the menu is installed.
constexpr MenuTableItem kFrameMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, 4001, "&Open...\tCtrl+O"},
    {MF_STRING, 4004, "Save A&ll"},
    kSeparator,
    {MF_POPUP, 0, "&Template"},
    TAVEL_TEMPLATE_OPENERS
    MENU_TABLE_END,
    {MF_STRING, 4008, "Op&tions..."},
    kSeparator,
    {MF_STRING, 4009, "E&xit"},
    MENU_TABLE_END,
    {MF_POPUP, 0, "&Window"},
    {MF_STRING, ID_WINDOW_CASCADE, "&Cascade"},
    {MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile"},
    MENU_TABLE_END,
    {MF_POPUP, 0, "&Help"},
    {MF_STRING, 4043, "&Contents"},
    {MF_STRING, 4044, "&Search for Help on..."},
    {MF_STRING, 4045, "&How to Use Help"},
    kSeparator,
    {MF_STRING, 4046, "&About..."},
    MENU_TABLE_END,
};

// The menu of ordinary designs. Commands that do not apply to the active
// design are taken out when the menu is installed.
constexpr MenuTableItem kDesignMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, 4001, "&Open...\tCtrl+O"},
    {MF_STRING, 4251, "&Browse..."},
    {MF_STRING, 4070, "&Close"},
    {MF_STRING, 4002, "&Save\tCtrl+S"},
    {MF_STRING, 4003, "Save &As..."},
    {MF_STRING, 4004, "Save A&ll"},
    kSeparator,
    {MF_POPUP, 0, "&Template"},
    TAVEL_TEMPLATE_OPENERS
    {MF_STRING, 4068, "&Save"},
    {MF_STRING, 4069, "Save &As..."},
    MENU_TABLE_END,
    kSeparator,
    {MF_STRING, 4005, "&Print...\tCtrl+P"},
    {MF_STRING, 4141, "Print Se&ttings.."},
    kSeparator,
    {MF_STRING, 4229, "Convert to Cross Stitc&h..."},
    {MF_STRING, 4228, "Convert to &Knitting..."},
    kSeparator,
    {MF_STRING, 4009, "E&xit"},
    MENU_TABLE_END,
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, 4144, "&Undo\tCtrl+Z"},
    {MF_STRING, 4266, "&Redo\tCtrl+Y"},
    kSeparator,
    {MF_STRING, 4010, "&Copy"},
    {MF_STRING, 4011, "&Move"},
    {MF_STRING, 4012, "Cu&t"},
    {MF_STRING, 4013, "&Paste"},
    {MF_STRING, 4153, "&Delete"},
    kSeparator,
    {MF_STRING, 4109, "&Flip"},
    {MF_STRING, 4110, "M&irror"},
    {MF_STRING, 4111, "R&otate 90 Degrees"},
    {MF_STRING, 4112, "Scale &Up"},
    {MF_STRING, 4113, "Scale Do&wn"},
    {MF_STRING, 4291, "Co&rner"},
    {MF_STRING, 4142, "Tr&ansform"},
    {MF_STRING, 4143, "Modify Co&lours..."},
    {MF_STRING, 4386, "Edit O&bjects"},
    {MF_STRING, 4271, "Copy/Move &Settings..."},
    {MF_STRING, 4435, "Object Setti&ngs..."},
    kSeparator,
    {MF_POPUP, 0, "A&rea"},
    {MF_STRING, 4020, "Edit &Inside"},
    {MF_STRING, 4021, "Edit &Outside"},
    {MF_STRING, 4022, "&Clear Area"},
    {MF_STRING, 4441, "&Reset Area"},
    MENU_TABLE_END,
    {MF_STRING, 4273, "Cro&p"},
    {MF_STRING, 4274, "E&xtend"},
    {MF_STRING, 4460, "Reset Wor&k Area"},
    MENU_TABLE_END,
    {MF_POPUP, 0, "&Draw"},
    {MF_STRING, 4023, "&Poly Line"},
    {MF_STRING, 4025, "&Square"},
    {MF_STRING, 4027, "&Circle"},
    {MF_STRING, 4030, "&Flood Fill"},
    {MF_STRING, 4238, "&Randomise"},
    {MF_STRING, 4134, "Flood Fill to &Backstitch"},
    {MF_STRING, 4135, "Fill St&yle..."},
    {MF_STRING, 4185, "Pattern &Line..."},
    MENU_TABLE_END,
    {MF_POPUP, 0, "&Annotate"},
    {MF_STRING, 4174, "Add &Text"},
    {MF_STRING, 4193, "Add &Outside Text"},
    {MF_STRING, 4175, "Add A&rrow"},
    {MF_STRING, 4305, "Add &Area"},
    kSeparator,
    {MF_STRING, 4304, "Add &Quick Key..."},
    {MF_STRING, 4306, "Re&move Quick Key..."},
    kSeparator,
    {MF_STRING, 4176, "&Edit Annotations"},
    MENU_TABLE_END,
    {MF_POPUP, 0, "&View"},
    {MF_STRING, 4073, "&Redraw"},
    {MF_STRING, 4075, "Zoom &In"},
    {MF_STRING, 4076, "Zoom &Out"},
    {MF_STRING, 4327, "Zoom &Back"},
    {MF_STRING, 4328, "Zoom &Forward"},
    {MF_STRING, 4077, "F&ull View"},
    kSeparator,
    {MF_STRING, 4362, "Show/Hide &Stitches..."},
    {MF_STRING, 4089, "&Grid On"},
    {MF_STRING, 4090, "Grid O&ff"},
    {MF_STRING, 4501, "Alternate Gr&id"},
    {MF_STRING, 4177, "&Annotations On"},
    {MF_STRING, 4178, "Annotations O&ff"},
    {MF_STRING, 4523, "&Jump Stitches On"},
    {MF_STRING, 4524, "Jump Stitches Off"},
    kSeparator,
    {MF_POPUP, 0, "As&pect"},
    {MF_STRING, 4031, "&Rectangular"},
    {MF_STRING, 4032, "&Square"},
    MENU_TABLE_END,
    {MF_STRING, 4201, "&Layers..."},
    kSeparator,
    {MF_STRING, 4260, "&General Toolbar"},
    {MF_STRING, 4261, "S&titches Toolbar"},
    {MF_STRING, 4262, "La&yer Toolbar"},
    {MF_STRING, 4711, "St&rands Toolbar"},
    {MF_STRING, 4231, "Set &Paper Colours..."},
    {MF_STRING, 4232, "Grid &Colours..."},
    {MF_STRING, 4344, "Ta&llimer"},
    {MF_POPUP, 0, "Tool&bars"},
    {MF_STRING, 4275, "&File"},
    {MF_STRING, 4276, "&Edit"},
    {MF_STRING, 4277, "&Draw"},
    {MF_STRING, 4278, "&Text"},
    {MF_STRING, 4279, "&View"},
    {MF_STRING, 4280, "&Palette"},
    {MF_STRING, 4281, "T&ools"},
    {MF_STRING, 4282, "&Window"},
    {MF_STRING, 4283, "&Motif"},
    {MF_STRING, 4385, "&Convert"},
    {MF_STRING, 4488, "&Border"},
    {MF_STRING, 4489, "O&bject"},
    {MF_STRING, 4494, "&Annotate"},
    {MF_STRING, 4500, "Page &Layout Edit"},
    MENU_TABLE_END,
    MENU_TABLE_END,
    {MF_POPUP, 0, "&Palette"},
    {MF_STRING, 4056, "S&elect Colour..."},
    {MF_STRING, 4061, "&Add Colours..."},
    {MF_STRING, 4268, "Select &Blend Colour..."},
    {MF_STRING, 4269, "Add B&lend Colour..."},
    {MF_STRING, 4055, "Define &Colour..."},
    {MF_STRING, 4354, "Change &Name..."},
    kSeparator,
    {MF_STRING, 4062, "Ne&w..."},
    {MF_STRING, 4057, "&Open..."},
    {MF_STRING, 4058, "Sa&ve..."},
    {MF_STRING, 4060, "&Make Default"},
    kSeparator,
    {MF_STRING, 4064, "Set &Fabric Colours..."},
    {MF_STRING, 4464, "Remove C&olour"},
    {MF_STRING, 4063, "&Remove Unused Colours"},
    {MF_STRING, 4007, "&Symbols and Threads..."},
    kSeparator,
    {MF_STRING, 4065, "Edit &Thread Charts..."},
    {MF_STRING, 4308, "Edit Fabr&ic Charts..."},
    {MF_POPUP, 0, "Set&up"},
    {MF_STRING, 4099, "Setup Thread C&harts..."},
    {MF_STRING, 4309, "Setup Fabric Charts..."},
    {MF_STRING, 4516, "Setup User Chart..."},
    {MF_STRING, 4378, "Set Chart Preference..."},
    MENU_TABLE_END,
    MENU_TABLE_END,
    {MF_POPUP, 0, "&Tools"},
    {MF_STRING, 4008, "&Options..."},
    {MF_STRING, 4108, "Set &Fabric Count..."},
    {MF_STRING, 4348, "Change Desig&n Type..."},
    {MF_STRING, 4259, "Toolbar &Buttons..."},
    {MF_STRING, 4350, "Change &Grid Angle..."},
    {MF_STRING, 4353, "&Pin Line Settings..."},
    {MF_STRING, 4335, "Ta&lly Size"},
    {MF_STRING, 4331, "Create &Corner Design"},
    MENU_TABLE_END,
    {MF_POPUP, 0, "Needlepoint"},
    {MF_STRING, 4179, "&Stitch Library..."},
    MENU_TABLE_END,
    {MF_POPUP, 0, "Hardanger"},
    {MF_STRING, 4179, "&Stitch Library..."},
    MENU_TABLE_END,
    {MF_POPUP, 0, "Crochet"},
    {MF_STRING, 4179, "&Stitch Library..."},
    MENU_TABLE_END,
    {MF_POPUP, 0, "&Window"},
    {MF_STRING, 4071, "Close &All"},
    {MF_STRING, ID_WINDOW_CASCADE, "&Cascade"},
    {MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile"},
    {MF_STRING, 4384, "&View Designs..."},
    MENU_TABLE_END,
    {MF_POPUP, 0, "&Help"},
    {MF_STRING, 4043, "&Contents"},
    {MF_STRING, 4044, "&Search for Help on..."},
    {MF_STRING, 4045, "&How to Use Help"},
    kSeparator,
    {MF_STRING, 4772, "Tavelle on the &Web"},
    {MF_STRING, 4773, "Brisquel on the Web"},
    kSeparator,
    {MF_STRING, 4529, "&About Tavelle..."},
    {MF_STRING, 4530, "&About Merrowin..."},
    MENU_TABLE_END,
};

// Card templates, page layouts and thread organisers, garments: the file,
// view, window and help menus.
#define TAVEL_SHORT_MENU(saveItems)                                                                                    \
    {MF_POPUP, 0, "&File"}, {MF_STRING, 4001, "&Open...\tCtrl+O"}, {MF_STRING, 4070, "&Close"}, saveItems kSeparator,  \
        {MF_STRING, 4009, "E&xit"}, MENU_TABLE_END, {MF_POPUP, 0, "&View"}, {MF_STRING, 4260, "&General Toolbar"},   \
        {MF_STRING, 4500, "Page &Layout Edit Toolbar"}, {MF_STRING, 4259, "Toolbar &Buttons..."}, MENU_TABLE_END, {MF_POPUP, 0, "&Window"},                    \
        {MF_STRING, 4071, "Close &All"}, {MF_STRING, ID_WINDOW_CASCADE, "&Cascade"},                                  \
        {MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile"}, MENU_TABLE_END, {MF_POPUP, 0, "&Help"},                           \
        {MF_STRING, 4043, "&Contents"}, {MF_STRING, 4044, "&Search for Help on..."},                                  \
        {MF_STRING, 4045, "&How to Use Help"}, kSeparator, {MF_STRING, 4046, "&About..."}, MENU_TABLE_END

// The list must end in a comma, because TAVEL_SHORT_MENU writes kSeparator straight after its
// argument; without it the last item and kSeparator would run together and the table would not
// compile. The text after \t is only shown as the shortcut: the key itself works through an
// accelerator with the same command id. The letter after & is the access key, and S, A and L do
// not clash with the O, C and X of the other items in that File menu.
#define TAVEL_DESIGN_SAVES {MF_STRING, 4002, "&Save\tCtrl+S"}, {MF_STRING, 4003, "Save &As..."}, {MF_STRING, 4004, "Save A&ll"},
// Puts a nested Template submenu into File. TAVEL_TEMPLATE_OPENERS brings its own trailing comma,
// so MENU_TABLE_END can follow directly. That end closes Template only, and the save items after
// it belong to File again. In kDesignMenu the commands 4068 and 4069 stand before the end, inside
// Template, and so have shorter texts. Leaving out the end here would push the save items, the
// separator and Exit into the submenu and leave File unclosed.
#define TAVEL_TEMPLATE_SAVES {MF_POPUP, 0, "&Template"}, TAVEL_TEMPLATE_OPENERS MENU_TABLE_END, {MF_STRING, 4068, "&Save Template"}, {MF_STRING, 4069, "Save Template &As..."}, {MF_STRING, 4004, "Save A&ll"},

// The save items are passed as a macro name because braces do not protect commas in a macro call:
// a written-out list would be split into many arguments. The name counts as one argument and is
// expanded afterwards. In this menu Save and Save As send 4068 and 4069, where the design menus
// send 4002 and 4003.
constexpr MenuTableItem kTemplateMenu[] = {TAVEL_SHORT_MENU(TAVEL_TEMPLATE_SAVES)};
// File reads Open, Close, Save, Save As, Save All, a separator and Exit. There is no Edit, Draw or
// Palette menu, so a command listed only there, such as Undo with 4144, cannot be picked from this
// menu.
constexpr MenuTableItem kPageLayoutMenu[] = {TAVEL_SHORT_MENU(TAVEL_DESIGN_SAVES)};
// Holds the same items as kPageLayoutMenu but is a separate array with its own id, 325, so an item
// for garments alone can be added without changing page layouts. An item added to TAVEL_SHORT_MENU
// itself appears in all three menus built from it.
constexpr MenuTableItem kGarmentMenu[] = {TAVEL_SHORT_MENU(TAVEL_DESIGN_SAVES)};

// The raw document menu the framework installs with a new design window;
// the frame replaces it as soon as it sees the sentinel item 4313.
constexpr MenuTableItem kDocumentMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, 4313, "&Open...\tCtrl+O"},
    {MF_STRING, 4009, "E&xit"},
    MENU_TABLE_END,
};

// The New items the frame copies into the File menu.
constexpr MenuTableItem kNewItems[] = {
    {MF_STRING, 4093, "&Cross Stitch Design..."},
    {MF_STRING, 4218, "&Blackwork Design..."},
    {MF_STRING, 4180, "&Needlepoint Design..."},
    {MF_STRING, 4145, "P&unched Card Design..."},
    {MF_STRING, 4200, "&Hardanger Design..."},
    {MF_STRING, 4199, "C&rochet Design..."},
    {MF_STRING, 4241, "&Torchon Lace Design..."},
    {MF_STRING, 4302, "&Lace Design..."},
    {MF_STRING, 4506, "R&ug Design..."},
    {MF_STRING, 4514, "L&ong Stitch Design..."},
    {MF_STRING, 4721, "B&ead Design..."},
    {MF_STRING, 4748, "&Garment..."},
    {MF_STRING, 4094, "Picture &Knit..."},
    kSeparator,
    {MF_STRING, 4307, "&Page Layout"},
    {MF_STRING, 4322, "&Thread Organiser..."},
};

// The framework's standard commands alone: the menu the platform's and the
// dialogs' tests load, apart from the program's own menus.
constexpr MenuTableItem kFrameworkSampleMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, ID_FILE_NEW, "&New\tCtrl+N"},
    {MF_STRING, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    kSeparator,
    {MF_STRING, ID_APP_EXIT, "E&xit"},
    MENU_TABLE_END,
    {MF_POPUP, 0, "&View"},
    {MF_STRING, ID_VIEW_TOOLBAR, "&Toolbar"},
    {MF_STRING, ID_VIEW_STATUS_BAR, "&Status Bar"},
    MENU_TABLE_END,
    {MF_POPUP, 0, "&Window"},
    {MF_STRING, ID_WINDOW_CASCADE, "&Cascade"},
    {MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile"},
    MENU_TABLE_END,
};

// Each row gives a menu id, the first item and the item count. std::size takes the count from the
// array, so adding an item needs no change here. The count is needed because no mark ends a table
// as a whole: the last MENU_TABLE_END of kFrameMenu closes Help, and kNewItems has none. One array
// can serve several ids: 133 and 134 share kDocumentMenu, and 240, 246 and 256 share kFrameMenu,
// so an edit to that one changes three menus. A new array cannot be found until it has a row here.
constexpr MenuTable kMenus[] = {
    {133, kDocumentMenu, std::size(kDocumentMenu)},
    {134, kDocumentMenu, std::size(kDocumentMenu)},
    {188, kDesignMenu, std::size(kDesignMenu)},
    {240, kFrameMenu, std::size(kFrameMenu)},
    {241, kTemplateMenu, std::size(kTemplateMenu)},
    {246, kFrameMenu, std::size(kFrameMenu)},
    {256, kFrameMenu, std::size(kFrameMenu)},
    {324, kPageLayoutMenu, std::size(kPageLayoutMenu)},
    {325, kGarmentMenu, std::size(kGarmentMenu)},
    {507, kNewItems, std::size(kNewItems)},
    {7240, kFrameworkSampleMenu, std::size(kFrameworkSampleMenu)},
};

} // namespace

// The result points into kMenus, which lasts as long as the program, so a caller can keep it and
// must not delete it. An id without a row gives nullptr, to be checked before the items are read:
// 188 leads to kDesignMenu, 189 to nullptr.
const MenuTable* FindMenuTable(UINT id)
{
    // Rows are compared one after another, so they need not be sorted by id; if an id stood twice,
    // the first row would win. The loop variable has to be a reference, because its address is
    // returned: the address of a copy would be invalid as soon as the function ends.
    for (const MenuTable& table : kMenus) {
        if (table.id == id)
            return &table;
    }
    return nullptr;
}
