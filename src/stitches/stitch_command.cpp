#include "stitches/stitch_command.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_bar.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_codes.h"
#include "stitches/stitch_definition.h"
#include "tools/current_tool.h"
#include "tools/tool_mouse_event.h"

namespace {

constexpr int kNoCommand = -1;
constexpr int kPageLayoutCommand = 4913;
constexpr int kBeadCode = 0xFFF7;

int g_rememberedCommand = kNoCommand;
// Set while the colour check of a tool choice may have a colour dialog
// open: a tool chosen from that dialog's message loop (a new bead design
// posts its bead tool twice) must not open a second dialog inside the first.
bool g_checkingStitchColour = false;

struct CommandCode {
    int command;
    int code;
};

// Commands and the codes they set; a command not listed sets none.
constexpr CommandCode kCommandCodes[] = {
    {4390, 0xFFFF}, {4186, 0xFFFF}, {4532, 0xFFFF},
    {4391, 0xFFFE}, {4187, 0xFFFE}, {4533, 0xFFFE},
    {4394, 0xFFFD},
    {4332, 0xFFFC},
    {4392, 0xFFFB}, {4425, 0xFFFB}, {4189, 0xFFFB}, {4535, 0xFFFB},
    {4393, 0xFFFA}, {4190, 0xFFFA}, {4536, 0xFFFA},
    {4181, 0xFFF9}, {4188, 0xFFF9}, {4534, 0xFFF9},
    {4182, 0xFFF8}, {4191, 0xFFF8}, {4424, 0xFFF8}, {4537, 0xFFF8}, {4286, 0xFFF8},
    {4230, 0xFFF7},
    {4137, 0xFFF6},
    {4138, 0xFFF5},
    {4914, 0xFFF4},
    {4234, 0xFFF3},
    {4284, 0xFFF2},
    {4285, 0xFFF1},
    {4287, 0xFFF0},
    {4288, 0xFFEF},
    {4294, 0xFFEE},
    {4913, 0xFFED},
    {4411, 0xFFEC},
    {4412, 0xFFEB},
    {4416, 0xFFEA},
    {4414, 0xFFE9},
    {4417, 0xFFE8},
    {4418, 0xFFE7},
    {4419, 0xFFE6},
    {4420, 0xFFE5},
    {4421, 0xFFE4},
    {4422, 0xFFE3},
    {4439, 0xFFE2},
    {4509, 0xFFE0},
    {4511, 0xFFDF},
    {4512, 0xFFDE},
    {4540, 0xFFDD},
    {4541, 0xFFDC},
    {4521, 0xFFDB},
    {4510, 0xFFD1},
    // Quarter masks.
    {4401, 0x0001}, {4402, 0x0010}, {4400, 0x0100}, {4406, 0x1000},
    {4399, 0x0011}, {4403, 0x0110}, {4404, 0x1100}, {4405, 0x1001},
    {4407, 0x1010}, {4408, 0x0101},
    {4395, 0x1011}, {4396, 0x0111}, {4397, 0x1110}, {4398, 0x1101},
    {4219, 0x1111}, {4233, 0x1111}, {4389, 0x1111},
};

// The lace layer each lace-element command shows.
constexpr CommandCode kLaceLayers[] = {
    {4284, 0}, {4285, 1}, {4286, 2}, {4287, 3}, {4288, 4}, {4294, 5},
    {4418, 6}, {4419, 7}, {4420, 8}, {4421, 8}, {4422, 8},
};

struct CommandKey {
    int command;
    int key;
};

// Stitch commands and the tool keys ToolMouseEvent turns into tools; the
// first matching row wins.
constexpr CommandKey kStitchCommandToolKey[] = {
    {4390, -1}, {4391, -2}, {4392, -5}, {4425, -5}, {4393, -6}, {4181, -9}, {4182, -10},
    {4532, -1}, {4533, -2}, {4535, -5}, {4536, -6}, {4534, -9}, {4537, -10}, {4424, -10},
    {4511, -28}, {4512, -29}, {4540, -30}, {4541, -36}, {4510, -31}, {4542, -35},
    {4186, -1}, {4187, -2}, {4189, -5}, {4190, -6}, {4188, -9}, {4191, -10},
    {4137, -7}, {4439, -27}, {4411, -17}, {4412, -18}, {4416, -19}, {4414, -20}, {4417, -21},
    {4913, -16}, {4234, -11}, {4138, -8}, {4230, -4}, {4284, -12}, {4285, -13},
    {4420, -24}, {4421, -25}, {4422, -26}, {4286, -10}, {4288, -14}, {4521, -33},
    {4332, -22}, {4419, -23}, {4394, -3}, {4509, -32}, {4521, -33},
};

template <class Row, std::size_t N>
const Row* FindRow(const Row (&table)[N], int command)
{
    for (const Row& row : table)
        if (row.command == command)
            return &row;
    return nullptr;
}

bool IsPageLayoutDocument()
{
    CTavelDoc* document = GetActiveDocument();
    const int type = document ? document->GetDesignType() : 0;
    return type == 0x4000 || type == 0x8000;
}

// The palette bar lets the user pick a colour when none of the kind
// exists; without a bar every colour counts as available.
BOOL IsColourAvailable(bool bead)
{
    return bead ? EnsureBeadColourExists() : EnsureThreadColourExists();
}

void SelectToolOfCode(int code, int commandId)
{
    switch (code) {
    case 0xFFF4: {
        // Continuous stitches, and block stitches that scale, are drawn
        // as a rectangle or chain (group 4); the others stamp (33).
        const CStitchDefinition* stitch = GetSelectedBarStitch();
        const DWORD properties = stitch ? stitch->GetProperties() : 0;
        const bool dragged = (properties & 0x001) || ((properties & 0x002) && (properties & 0x040));
        SetCurrentTool(dragged ? 4 : 33, 38, 0);
        break;
    }
    case 0xFFF0:
        SetCurrentTool(0, 129, 0);
        break;
    case 0xFFEE:
        SetCurrentTool(0, 130, 0);
        break;
    case 0xFFE7:
        SetCurrentTool(0, 145, 0);
        break;
    default:
        if (commandId != -1)
            CancelCurrentTool();
        break;
    }
}

} // namespace

BOOL GetStitchCodeOfCommand(int commandId, int* code)
{
    const CommandCode* row = FindRow(kCommandCodes, commandId);
    if (!row)
        return FALSE;
    *code = row->code;
    return TRUE;
}

int GetRememberedStitchCommand()
{
    return g_rememberedCommand;
}

void ResetCurrentStitch()
{
    g_rememberedCommand = kNoCommand;
    SetCurrentStitchCode(0x1111);
}

BOOL SelectStitchCommand(int commandId, BOOL checkColour)
{
    if (checkColour && g_checkingStitchColour)
        return FALSE;
    int command = commandId;
    if (command < 0)
        command = IsPageLayoutDocument() ? kPageLayoutCommand : g_rememberedCommand;

    int code = 0;
    if (GetStitchCodeOfCommand(command, &code)) {
        SetCurrentStitchCode(code);
        CTavelDoc* document = GetActiveDocument();
        if (const CommandCode* lace = FindRow(kLaceLayers, command); lace && document)
            document->GetLayerState().ShowLayer(lace->code, FALSE);
    }

    if (checkColour) {
        g_checkingStitchColour = true;
        const BOOL available = IsColourAvailable(GetCurrentStitchCode() == kBeadCode);
        g_checkingStitchColour = false;
        if (!available) {
            SelectStitchCommand(g_rememberedCommand, FALSE);
            return FALSE;
        }
    }
    g_rememberedCommand = command;

    if (const CommandKey* row = FindRow(kStitchCommandToolKey, command)) {
        if (commandId != -1)
            ToolMouseEvent(0, 0, 0, 0, TRUE);
        ToolMouseEvent(0, 0, 0, row->key, FALSE);
        return TRUE;
    }
    SelectToolOfCode(GetCurrentStitchCode(), commandId);
    return TRUE;
}
