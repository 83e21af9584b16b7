/*
 * Reads and writes the named settings of the view, toolbars and text tools, each under a section
 * and key with a default for when nothing is stored. Plain settings are declared through macros;
 * the others build their key from a message id, stitch index or command id. Toolbar button
 * visibility also passes through a table in memory, which the reading and writing functions both
 * keep in step with the settings.
 */
#include "foundation/view_settings.h"

#include "foundation/settings_accessor_macros.h"
#include "foundation/settings_design_type.h"
#include "view/fabric_types.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* kDisplaySettings = "Display Settings";
constexpr const char* kPatternToolbar = "PatternToolbar";
constexpr const char* kMotifToolbar = "MotifToolbar";
constexpr const char* kMotifBorder = "MotifBorder";
constexpr const char* kTextEffect = "TextEffect";
constexpr const char* kCrossStitchText = "CrossStitchText";

} // namespace

// Each line gives the section, the name used in the Get and Set functions, the stored key and the
// default. Key and name can differ: ShowToolbar is used in two sections under two names.
TAVEL_INT_SETTING(kDisplaySettings, DisplayTypeSetting, "DisplayType", 1)
TAVEL_INT_SETTING(kDisplaySettings, BSDisplayType, "BSDisplayType", 1)
TAVEL_INT_SETTING(kDisplaySettings, FabricTypeSetting, "FabricType", GetNoFabricType())
TAVEL_INT_SETTING(kDisplaySettings, LastValidFabric, "LastValidFabric", GetNoFabricType())
TAVEL_INT_SETTING("Actions", RefreshOLE, "RefreshOLE", 1)
TAVEL_INT_SETTING("DefaultDesign", DefaultDesignType, "Type", 1)
TAVEL_INT_SETTING(kPatternToolbar, MaxPatterns, "MaxPatterns", 15)
TAVEL_INT_SETTING(kPatternToolbar, ShowPatternToolbar, "ShowToolbar", 1)
TAVEL_INT_SETTING(kMotifToolbar, MaxMotifs, "MaxMotifs", 15)
TAVEL_INT_SETTING(kMotifToolbar, MotifToolbarAutoAdd, "AutoAdd", 1)
TAVEL_INT_SETTING(kMotifToolbar, ShowMotifToolbar, "ShowToolbar", 1)
TAVEL_INT_SETTING(kMotifBorder, MotifBorderDistance, "Distance", 1)
TAVEL_INT_SETTING(kMotifBorder, MotifBorderAsObjects, "AsObjects", 1)
TAVEL_INT_SETTING(kTextEffect, TextEffect, "Effect", 0)
TAVEL_INT_SETTING(kTextEffect, TextEffectNumStripes, "NumStripes", 2)
TAVEL_INT_SETTING(kTextEffect, TextEffectDither, "Dither", 0)
TAVEL_INT_SETTING(kTextEffect, TextEffectIndividualLines, "IndividualLines", 1)
TAVEL_STRING_SETTING(kCrossStitchText, CrossStitchTextFont, "Font", "")
TAVEL_INT_SETTING(kCrossStitchText, CrossStitchTextModifyColours, "ModifyColours", 1)

void GetViewDesignsSettings(int* tileDirection, int* fullView, int* showRulers)
{
    *tileDirection = GetSettingInt("ViewDesigns", "TileDirection", 0);
    *fullView = GetSettingInt("ViewDesigns", "FullView", 1);
    *showRulers = GetSettingInt("ViewDesigns", "ShowRulers", 0);
}

void SetViewDesignsSettings(int tileDirection, int fullView, int showRulers)
{
    WriteSettingInt("ViewDesigns", "TileDirection", tileDirection);
    WriteSettingInt("ViewDesigns", "FullView", fullView);
    WriteSettingInt("ViewDesigns", "ShowRulers", showRulers);
}

void GetToDoListColumnWidths(int* reminder, int* design, int* completed)
{
    *reminder = GetSettingInt("ToDoList", "RemWidth", *reminder);
    *design = GetSettingInt("ToDoList", "DesWidth", *design);
    *completed = GetSettingInt("ToDoList", "CompWidth", *completed);
}

void SetToDoListColumnWidths(int reminder, int design, int completed)
{
    WriteSettingInt("ToDoList", "RemWidth", reminder);
    WriteSettingInt("ToDoList", "DesWidth", design);
    WriteSettingInt("ToDoList", "CompWidth", completed);
}

namespace {

// Message 12 has the key "Message12". Reading and writing share this function, so that they cannot
// drift apart.
CString MessageKey(int messageId)
{
    CString key;
    key.Format("Message%d", messageId);
    return key;
}

// Asks for the active design type at every call, so the same stitch index refers to another
// section once that type changes.
const char* ToolbarStitchSection()
{
    switch (GetActiveDesignTypeForSettings()) {
    case 128:
        return "HardangerStitches";
    case 64:
        return "CrochetStitches";
    default:
        return "NeedlepointToolbar";
    }
}

CString ToolbarStitchKey(int index)
{
    CString key;
    key.Format("Stitch%d", index);
    return key;
}

} // namespace

// The default of 1 keeps a message showing until a 0 is stored for it.
int GetShowMessage(int messageId)
{
    return GetSettingInt("ShowMessages", MessageKey(messageId), 1);
}

void SetShowMessage(int messageId, int show)
{
    WriteSettingInt("ShowMessages", MessageKey(messageId), show);
}

// An index with no stored stitch gives an empty string.
CString GetToolbarStitch(int index)
{
    return GetSettingString(ToolbarStitchSection(), ToolbarStitchKey(index), "");
}

void SetToolbarStitch(int index, const char* stitchName)
{
    WriteSettingString(ToolbarStitchSection(), ToolbarStitchKey(index), stitchName);
}

namespace {

// What is known of the visibility of each toolbar button with an id below
// 10000: one byte per main-toolbar flag, 2 while unknown.
constexpr int kToolbarItemIds = 10000;
// Must differ from 0 and 1, the known answers, and fit in a byte, since memset fills the table
// with it.
constexpr unsigned char kUnknown = 2;
std::unique_ptr<unsigned char[]> g_toolbarItems;

// Two bytes for each id, the second for the main toolbar: id 100 uses bytes 200 and 201. Returns
// null for an id outside the table, which callers must check.
unsigned char* ToolbarItemByte(int commandId, BOOL mainToolbar)
{
    if (commandId < 0 || commandId >= kToolbarItemIds)
        return nullptr;
    if (!g_toolbarItems) {
        // make_unique fills the table with zeros, which would read as "known to be hidden", so it
        // is marked unknown before use.
        g_toolbarItems = std::make_unique<unsigned char[]>(kToolbarItemIds * 2);
        std::memset(g_toolbarItems.get(), kUnknown, kToolbarItemIds * 2);
    }
    return &g_toolbarItems[commandId * 2 + (mainToolbar ? 1 : 0)];
}

// Id 100 gives "Item100", or "Item100G" for the main toolbar, so the two flags are stored apart.
CString ToolbarItemKey(int commandId, BOOL mainToolbar)
{
    CString key;
    key.Format("Item%d%s", commandId, mainToolbar ? "G" : "");
    return key;
}

} // namespace

// A known byte answers without touching the settings. Otherwise the setting is read, 1 by default,
// and its being zero or not is remembered.
int GetToolbarItemVisible(int commandId, BOOL mainToolbar)
{
    unsigned char* known = ToolbarItemByte(commandId, mainToolbar);
    if (known && *known != kUnknown)
        return *known;
    int value = GetSettingInt("Toolbars", ToolbarItemKey(commandId, mainToolbar), 1);
    if (known)
        *known = value != 0 ? 1 : 0;
    return value;
}

// Updates the table along with the setting; otherwise a button read earlier would keep its old
// answer.
void SetToolbarItemVisible(int commandId, BOOL mainToolbar, int visible)
{
    WriteSettingInt("Toolbars", ToolbarItemKey(commandId, mainToolbar), visible);
    if (unsigned char* known = ToolbarItemByte(commandId, mainToolbar))
        *known = visible != 0 ? 1 : 0;
}

// The next request builds a new table, all unknown, and so reads the settings again.
void ResetToolbarItemTable()
{
    g_toolbarItems.reset();
}

// A constant: no stored setting can change it, nor the one below.
bool GetKnotsOnHalfCells()
{
    return false;
}

bool GetPrintFabricTrueColour()
{
    return true;
}
