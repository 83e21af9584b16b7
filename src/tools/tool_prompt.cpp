// The tool prompt of the information bar: the running tool's name, a
// comma, two spaces and what it expects next, in the long, medium or short
// form that fits the main frame.
#include "tools/tool_feedback.h"

#include "chart/line_stitch_names.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/quick_key.h"
#include "motifs/shape_outline.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_types.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/wnd.h"
#include "shell/help.h"
#include "shell/info_bar.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_definition.h"
#include "tools/active_design_queries.h"
#include "tools/current_tool.h"
#include "tools/envelope_tool.h"
#include "tools/floating_copy.h"
#include "tools/object_tool.h"
#include "tools/shape_tools.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Passed to SetHelpContext like any other topic number, so a tool that returns it does replace the
// previous help context.
constexpr int kNoTopic = 4916;
// Tells UpdateToolPrompt not to call SetHelpContext, which keeps the context of the previous tool
// or the one ToolName has just set itself.
constexpr int kLeaveTopic = -1;

// The last real pointer position in client pixels, kept so that the prompt can be composed again
// when the caller has no position to give.
CPoint g_last{0, 0};
CString g_composed;

// Name and prompt are indexed by the same form number. A medium or short form left empty takes
// over the next longer one in UpdateToolPrompt, so only the long form has to be filled in.
struct Texts {
    CString name[3];   // long, medium, short
    CString prompt[3];
};

// Empty while no stitch is selected in the bar, so prompts built from it then lack the name but
// need no null check.
CString SelectedBarStitchName()
{
    const CStitchDefinition* stitch = GetSelectedBarStitch();
    return stitch ? stitch->GetName() : CString();
}

// A null form is stored as an empty string, the mark by which UpdateToolPrompt recognises a form
// to be inherited. All three entries are overwritten, including any prefix the long one held.
void SetForms(CString forms[3], const char* longForm, const char* mediumForm = nullptr,
              const char* shortForm = nullptr)
{
    forms[0] = longForm;
    forms[1] = mediumForm ? mediumForm : "";
    forms[2] = shortForm ? shortForm : "";
}

// The same for texts joined at run time from the line stitch term, with an empty string in place
// of null for a form that is not given.
void SetForms(CString forms[3], const CString& longForm, const CString& mediumForm = CString(),
              const CString& shortForm = CString())
{
    forms[0] = longForm;
    forms[1] = mediumForm;
    forms[2] = shortForm;
}

// Runs one of the Format...Text functions, which share this signature, on a local buffer and
// returns a copy. The distances dx and dy are in cells and may be negative.
CString Formatted(void (*format)(char*, int, const char*, double, double), const char* text, double dx, double dy)
{
    char buffer[256];
    format(buffer, sizeof buffer, text, dx, dy);
    return CString(buffer);
}

CString KeyLinesText(const char* text, double dx, double dy)
{
    // The rows are shared among the key lines of the quick key being
    // placed; before its dialog has counted them, one line.
    const int keyLines = std::max(GetQuickKeyLineCount(), 1);
    char buffer[256];
    // Both end cells count, hence the + 1, and the sign of the drag does not matter: dx 9 and dy
    // -5 with 3 key lines give 10 by 6 and 6 / 3 = 2.00 rows per key line. The size is cut to
    // whole cells, but the rows are divided as doubles.
    std::snprintf(buffer, sizeof buffer, "%s - %d by %d, grid rows per key line %.2f", text,
                  (int)std::fabs(dx) + 1, (int)std::fabs(dy) + 1, (std::fabs(dy) + 1) / keyLines);
    return CString(buffer);
}

// The name and help topic of the tool; names appended to the motif
// prefix are added to what the long name holds.
int ToolName(int tool, Texts* t)
{
    // Two variants of one term: T opens a name or follows a capitalised word, lower stands in the
    // middle of a phrase.
    const CString T = GetLineStitchTerm(TRUE), lower = GetLineStitchTerm(FALSE);
    const CString comma = ", ";
    auto set = [&](const char* l, const char* m = nullptr, const char* s = nullptr) { SetForms(t->name, l, m, s); };
    // Unlike set, this keeps what the long name already holds: with the prefix "Motif " tool 64
    // becomes "Motif Circles", without it "Circles". The other two forms stay empty and so inherit
    // the prefix as well.
    auto append = [&](const char* word) { t->name[0] += word; };
    switch (tool) {
    case 0:
        if (DesignType() == 1 || DesignType() == 0)
            set("Set crosses", nullptr, "Crosses");
        else
            set("Set stitches", nullptr, "Stitches");
        return kNoTopic;
    case 1: set("Zoom"); return 4074;
    case 2: set("Pan"); return 4078;
    case 3: case 4: case 5: case 6: case 7:
        set("Set Design Centre");
        // These tools are explained under a heading of the print settings, so the context is set
        // here by text. Returning kLeaveTopic is what keeps UpdateToolPrompt from overwriting it.
        SetHelpContext(0, "Print Settings: Centre Marks:");
        return kLeaveTopic;
    case 8: case 9: case 10: case 11: case 12:
        set("Set Grid Origin");
        // Set here by text for the same reason as for the design centre, under another heading.
        SetHelpContext(0, "Print Settings: Grid/Line Settings:");
        return kLeaveTopic;
    case 13:
        SetForms(t->name, T + comma + "Full square spacing", T + comma + "Full squares", CString("B/S, Full sq"));
        return kNoTopic;
    case 14:
        SetForms(t->name, T + comma + "Half square spacing", T + comma + "Half squares", CString("B/S, Half sq"));
        return kNoTopic;
    case 15:
        SetForms(t->name, "Double " + T + comma + "Full square spacing", "Double " + T + comma + "Full squares",
                 CString("Double B/S, Full sq"));
        return kNoTopic;
    case 16:
        SetForms(t->name, "Double " + T + comma + "Half square spacing", "Double " + T + comma + "Half squares",
                 CString("Double B/S, Half sq"));
        return kNoTopic;
    case 17:
        SetForms(t->name, T + comma + "anywhere", CString(), CString("B/S, anywhere"));
        return kNoTopic;
    case 18:
        // For these two design types the long name goes without "Double " and is appended, so a
        // motif prefix survives; for the others it is replaced. The medium form stays empty and
        // follows the long one.
        if (DesignType() == 2048 || DesignType() == 8192)
            t->name[0] += T + comma + "anywhere";
        else
            t->name[0] = "Double " + T + comma + "anywhere";
        t->name[2] = "Double B/S, anywhere";
        return kNoTopic;
    case 19: case 20: case 21: case 22: case 23: case 24: {
        // Indexed by tool - 19, so the order must follow the tool numbers 19 to 24: tool 21 takes
        // entry 2, the diagonal from top right to bottom left. A new tool in this range needs its
        // entry at the same place.
        static const char* const kTails[] = {"Vertical", "Horizontal", "Diagonal, Top Right, Bottom Left",
                                             "Anywhere", "Diagonal, Top Left, Bottom Right",
                                             "Break or Join Long Stitch"};
        SetForms(t->name, T + comma + kTails[tool - 19], T + comma + "Full squares", CString("Long Stitch, Full"));
        return kNoTopic;
    }
    case 26: case 27: set("French Knots"); return kNoTopic;
    case 28: set("Three Quarter Stitches"); return kNoTopic;
    case 29: set("Beads"); return kNoTopic;
    case 30: set("Set Quarter Stitches"); return kNoTopic;
    case 31: set("Set Three Quarter Stitches"); return kNoTopic;
    case 32: case 33: case 34: set("Set Over 1 Stitches"); return kNoTopic;
    case 35: set("Set Half Vertical Stitches"); return kNoTopic;
    case 36: set("Set Half Horizontal Stitches"); return kNoTopic;
    case 38: set("Set stitches", nullptr, "Stitches"); return kNoTopic;
    case 37: set("Select an area to edit"); return kLeaveTopic;
    case 39: case 40: set("clone"); return 4239;
    case 41: case 42: set("clone fill"); return 4240;
    case 43: case 48: set("Copy area"); return 4010;
    case 44: case 49: set("Move Area"); return 4011;
    case 45: case 47: set("Cut Area"); return 4012;
    case 46: set("Paste Area"); return 4013;
    case 50: set("Fill area"); return 4014;
    case 51: set("Crop"); return 4273;
    case 52: set("Draw Motif"); return 4036;
    case 53: set("Save Motif"); return 4035;
    case 54: set("Change Colour"); return 4016;
    case 55: set("Change Stitch Colour"); return 4720;
    case 56: set("Remove Colour"); return 4017;
    case 57: set("Pick Colour"); return 4015;
    case 58: set("Pick Stitch"); return 4263;
    case 59: set("Pick Colour and Stitch"); return 4270;
    case 60: append("Lines"); return 4023;
    case 61: append("Square"); return kLeaveTopic;
    case 62: append("Rectangles"); return kLeaveTopic;
    case 63: append("Diamonds"); return kLeaveTopic;
    case 64: append("Circles"); return kLeaveTopic;
    case 65: append("Ellipses"); return kLeaveTopic;
    case 66: append("Arcs"); return kLeaveTopic;
    case 67: set("Randomise"); return 4238;
    case 68: set("Smooth Stitches"); return 4267;
    case 69: set("Set Work Area"); return 4459;
    case 70: case 71: set("Centre in Area"); return 4443;
    case 72: set("Convert Stitch Type"); return 4440;
    case 73: case 148: case 154: set("Flood Fill"); return kLeaveTopic;
    case 74: SetForms(t->name, "Flood Fill to " + T); return 4134;
    case 75: case 76: set("Draw Text"); return 4249;
    case 78: case 79: case 80: set("Draw Text"); return 4136;
    case 81: SetForms(t->name, "Delete " + T + " Section", CString("Delete B/S Section")); return kLeaveTopic;
    case 82: SetForms(t->name, "Change " + T + " Section", CString("Change B/S Section")); return kLeaveTopic;
    case 83: SetForms(t->name, "Auto " + T + " Between Colours", CString("Auto B/S Between")); return 4147;
    case 84:
        SetForms(t->name, "Auto " + T + " Around Selected Colour", CString("Auto B/S Around Selected"));
        return 4148;
    case 85: SetForms(t->name, "Auto " + T + " Around All Colours", CString("Auto B/S Around All")); return 4149;
    case 87: SetForms(t->name, "Verify correct " + lower + " line", CString(), CString("Verify b/s")); return kNoTopic;
    case 88: case 90: set("Edit Inside"); return 4020;
    case 89: case 91: set("Edit Outside"); return 4021;
    case 92: set("Insert Design"); return 4097;
    case 93: set("Fill Polyline Shape"); return 4132;
    case 94: {
        static const char* const kShapes[] = {"Triangle", "Square", "Pentagon", "Hexagon", "Octagon", "Star", "Poly Line"};
        // The shape type is only known at run time, so it is checked against the seven names
        // before it is used as an index. Type 3 gives "Hexagon"; a value outside 0 to 6 gives
        // "General Shape".
        const int shape = GetPolygonToolOutline().GetShapeType();
        append(shape >= 0 && shape <= 6 ? kShapes[shape] : "General Shape");
        return kLeaveTopic;
    }
    case 95: set("Specify Pattern Origin"); return 4135;
    case 96: set("Specify Pattern Grid"); return 4135;
    case 97: set("Specify Pattern Origin"); return 4185;
    case 98: set("Transform Area"); return 4142;
    case 99: case 100: case 101: case 102: case 103: set("Select Print Area"); return 4141;
    case 104: set("Add Text Annotation to Design"); return 4174;
    case 105: set("Add Area Annotation to Design"); return 4305;
    case 107: set("Add Outside Text Annotation to Design"); return 4193;
    case 108: set("Add Arrow Annotation to Design"); return 4175;
    case 109: set("Add Quick Key Annotation to Design", "Add Quick Key"); return 4304;
    case 110: set("Reposition Text Annotation in Design"); return 4176;
    case 111: set("Reposition Symbol Annotation in Design"); return 4176;
    case 112: set("Reposition Area Annotation in Design"); return 4176;
    case 113: set("Reposition Outside Text Annotation in Design"); return 4176;
    case 114: set("Reposition Arrow Annotation in Design"); return 4176;
    case 115: set("Edit Annotations"); return 4176;
    case 116: set("Add New Stitch Type"); return kLeaveTopic;
    case 117: set("Add New Pattern"); return kLeaveTopic;
    case 118: set("Add New Pattern Line"); return kLeaveTopic;
    case 119: set("Delete Grid"); return 4194;
    case 120: set("Restore Grid"); return 4195;
    case 121: set("Delete Grid Area"); return 4196;
    case 122: set("Restore Grid Area"); return 4197;
    case 123: append("curves"); return kLeaveTopic;
    case 124: set("Lace Pins"); return 4284;
    case 125: SetForms(t->name, GetClothStitchTerm(TRUE)); return 4285;
    case 126: set("Single Pin Lines"); return 4420;
    case 127: set("Double Pin Lines"); return 4421;
    case 128: set("Double Pin Lines With Gimps"); return 4422;
    case 129: append("Fans"); return 4287;
    case 130: append("Spiders"); return 4294;
    case 131: set("Rose Ground"); return 4288;
    case 132: set("Generate Border"); return 4382;
    case 133: set("Save Repeat"); return 4477;
    case 134: set("Save Border"); return 4379;
    case 135: set("Draw Border"); return 4381;
    case 136: append("Square"); return 4024;
    case 137: set("Enter the new design area"); return kLeaveTopic;
    case 138: set("Enter the new key area"); return kLeaveTopic;
    case 139: set("Enter the new picture area"); return kLeaveTopic;
    case 140: set("Enter the new text area"); return kLeaveTopic;
    case 142: set("Select an the centre of the repeat"); return kLeaveTopic;
    case 143: set("Select the position to insert/delete lines"); return kLeaveTopic;
    case 144: set("Bobbin Lace Corner"); return 4331;
    case 145: append("Leaves"); return kLeaveTopic;
    case 146: append("Tallies"); return kLeaveTopic;
    case 147: set("Palette Spray Stitches"); return 4374;
    case 149: {
        CString prompt;
        // The object tool words its own text; GroupPrompt asks the same function for the prompt of
        // group 53.
        GetObjectToolPrompt(&prompt);
        SetForms(t->name, prompt);
        return kLeaveTopic;
    }
    case 150: set("Set Area"); return kNoTopic;
    case 151: set("Chart Spray Stitches"); return 4437;
    case 152: set("Move backstitch(es)"); return kLeaveTopic;
    case 153: set("auto backstitch area"); return 4476;
    case 155: set("Change Layer"); return 4502;
    case 156: case 157: set("Change Layer"); return 4503;
    case 159: set("Satin Stitch"); return 4521;
    case 160: set("Select top left position to move"); return kLeaveTopic;
    case 161: set("Select bottom right position to move"); return kLeaveTopic;
    case 162: set("Select an empty square near the top left of the chart"); return kLeaveTopic;
    // Numbers without a case, such as 25 or 158, end here and leave the help context alone.
    default: set("Unknown prompt"); return kLeaveTopic;
    }
}

// The prompt of the first-corner group 4 by tool.
void FirstCornerPrompt(int tool, Texts* t)
{
    const CString lower = GetLineStitchTerm(FALSE);
    auto set = [&](const char* l, const char* m = nullptr, const char* s = nullptr) {
        SetForms(t->prompt, l, m, s);
    };
    // One group serves many tools as their first click, so the wording hangs on the tool alone. No
    // distance is shown, as nothing has been dragged yet.
    switch (tool) {
    case 2: set("Enter centre of new view"); break;
    case 8: case 9: case 10: case 11: set("enter the starting point of the grid"); break;
    // The stitch's name completes the sentence, so the text has to be joined on each update to
    // follow the selection in the bar.
    case 38: SetForms(t->prompt, "Enter first corner of " + SelectedBarStitchName()); break;
    case 39: case 41: set("Enter the starting clone point"); break;
    case 40: set("Left button = spray"); break;
    case 54: set("Select colour to change"); break;
    case 55: set("Select Stitch to Change Colour"); break;
    case 56: set("Select colour to delete"); break;
    case 57: set("Choose required colour from the design", "Choose a colour from the design"); break;
    case 58: set("Choose required stitch from the design", "Choose a stitch from the design"); break;
    case 59: set("Choose required colour and stitch from the design", "Choose a colour/stitch from the design"); break;
    case 60: case 93: set("Enter start of line"); break;
    case 61: case 132: case 136: set("Enter first corner of square"); break;
    case 62: set("Enter first corner of rectangle"); break;
    case 63: set("Enter first corner of diamond"); break;
    case 64: set("Enter centre of circle"); break;
    case 65: set("Enter edge of ellipse"); break;
    case 66: case 76: case 79: set("Enter start of arc"); break;
    case 67: set("Place randomise spray"); break;
    case 73: case 74: case 148: case 154: set("Enter point to flood fill from"); break;
    case 81: SetForms(t->prompt, "Select " + lower + " section to delete", CString("Select b/s section to delete")); break;
    case 82: SetForms(t->prompt, "Select " + lower + " section to change", CString("Select b/s section to change")); break;
    case 83: SetForms(t->prompt, "Select first colour to " + lower + " around"); break;
    case 84: case 85: SetForms(t->prompt, "Select colour to " + lower + " around"); break;
    case 94: case 98: set("Enter bottom left position of the shape"); break;
    case 95: case 96: set("Enter the start position of the repeat pattern", "Enter start pos of repeat"); break;
    case 123: set("Enter start of curve"); break;
    case 129: set("Enter start of fan"); break;
    case 130: set("Enter the first corner of the spider"); break;
    case 144: set("Enter inside point of corner"); break;
    case 145: set("Enter the first leaf point"); break;
    case 147: case 151: set("Choose required colour from the backdrop", "Choose a colour from the backdrop"); break;
    // A tool without its own wording is taken to be about to drag a box, so a new tool that starts
    // in group 4 with something else needs a case above.
    default: set("Enter first corner of box"); break;
    }
}

void GroupPrompt(int group, int tool, double dx, double dy, Texts* t)
{
    const CString lower = GetLineStitchTerm(FALSE);
    auto set = [&](const char* l, const char* m = nullptr, const char* s = nullptr) {
        SetForms(t->prompt, l, m, s);
    };
    static const char* const kPlaceBox = "Enter position of box, R = Mirror, J = Flip, T = Rotate";
    // The group is the step the gesture has reached, and the tool only refines the wording where
    // several tools share a step. Texts with a size or length use dx and dy, the distance from
    // anchor 1 to the pointer, and so change while the pointer moves.
    switch (group) {
    case 0: case 8:
        // Tool 24 gives a single space as its medium form on purpose of the fallback: a space is
        // not empty, so the long text does not replace it, and the short form inherits the space.
        // A narrow frame then shows the tool's name with no prompt after it.
        if (tool == 87)
            set("Left = Accept, Right = Pick next", "L = Accept, R = Next");
        else if (tool == 24)
            set("Left = Break or Join", " ");
        else
            set("Left = Draw/Right = Delete", "L = Draw, R = Delete");
        break;
    case 1: case 10: case 15: case 34:
        // Arc, fan, clone and line tools share this step and differ only in wording. The short
        // form drops the measured length, so it stays the same length however far the pointer is
        // dragged.
        if (tool == 39 || tool == 41)
            SetForms(t->prompt, Formatted(FormatLengthText, "Enter the end clone point", dx, dy),
                     Formatted(FormatLengthText, "Enter the end clone point", dx, dy),
                     CString("Enter the end clone point"));
        else if (tool == 66)
            SetForms(t->prompt, Formatted(FormatLengthText, "Select end of arc", dx, dy),
                     Formatted(FormatLengthText, "End of arc", dx, dy), CString("End of arc"));
        else if (tool == 129)
            SetForms(t->prompt, Formatted(FormatLengthText, "Select end of fan", dx, dy),
                     Formatted(FormatLengthText, "End of fan", dx, dy), CString("End of fan"));
        else
            SetForms(t->prompt, Formatted(FormatLengthText, "Select end of line", dx, dy),
                     Formatted(FormatLengthText, "End of line", dx, dy), CString("End of line"));
        // Each of the three forms was filled just above, so the name can be added to all of them.
        // The check on the selection avoids a trailing comma when there is no stitch.
        if (group == 34 && GetSelectedBarStitch())
            for (CString& form : t->prompt)
                form += ", " + SelectedBarStitchName();
        break;
    case 2:
        // Three layouts for a second corner: tool 50 also explains its buttons, tools 156 and 109
        // show the rows per key line, and the rest show the plain size. The short form is left
        // empty and repeats the medium one.
        if (tool == 50) {
            const CString text = Formatted(FormatSizeText, "Select second corner, left = fill, right = delete", dx, dy);
            SetForms(t->prompt, text, text);
        } else if (tool == 156 || tool == 109) {
            SetForms(t->prompt, KeyLinesText("Select second corner", dx, dy), KeyLinesText("2nd corner", dx, dy));
        } else {
            const CString text = Formatted(FormatSizeText, "Select second corner", dx, dy);
            SetForms(t->prompt, text, text);
        }
        break;
    case 3: case 39: case 52:
        set(kPlaceBox, "Enter box, R = Mirror, J = Flip, T = Rotate", "R = Mirror, J = Flip, T = Rot");
        break;
    case 4: FirstCornerPrompt(tool, t); break;
    case 5: set("Enter the start position of the repeat pattern", "Enter start pos of repeat"); break;
    case 6: set("Enter the next pattern to repeat across", "Enter next pattern across"); break;
    case 7: set("Enter the next pattern to repeat up/down", "Enter next pattern up/down"); break;
    case 9: set("Left = Spray, Right = Quit"); break;
    case 16: SetForms(t->prompt, Formatted(FormatSquareSizeText, "Select second corner of square", dx, dy)); break;
    case 17: case 18:
        SetForms(t->prompt, Formatted(FormatSizeText, "Select second corner of rectangle", dx, dy));
        break;
    // The drag counts as half of the diamond's extent, so a pointer 3 cells across and 2 down from
    // the anchor is reported from the values 6 and 4.
    case 19: SetForms(t->prompt, Formatted(FormatSizeText, "Select second corner of diamond", 2 * dx, 2 * dy)); break;
    case 20: SetForms(t->prompt, Formatted(FormatDiameterText, "Size the circle", dx, dy)); break;
    case 21: set("Enter middle of arc"); break;
    case 22: SetForms(t->prompt, Formatted(FormatSizeText, "Size the ellipse", dx, dy)); break;
    case 23: case 46: set("Enter the shape to copy/move"); break;
    case 24: case 47:
        set("Enter position of shape, R = Mirror, J = Flip, T = Rotate", "Enter shape, R = Mirror, J = Flip, T = Rotate",
            "R = Mirror, J = Flip, T = Rot");
        break;
    case 25: set("Select end of line"); break;
    case 26: case 27: set("Enter size/angle of shape"); break;
    case 28: set("Enter the position for the pattern line", nullptr, "Enter the pattern line"); break;
    case 29: {
        CDesign* copy = GetFloatingCopy();
        CTavelView* view = GetActiveView();
        // A width of 0 would divide by zero, and a pointer still on the anchor gives no direction.
        // Both cases, like a missing copy, show the fixed text with zeros instead.
        if (copy && copy->GetWidth() > 0 && (dx != 0 || dy != 0)) {
            // The scale is the length of the drag over the width of the copy, and holding Ctrl
            // fixes it at 1. With a copy 20 cells wide, dx 6 and dy -8 give a length of 10 and so
            // 0.50.
            const double scale = view && view->IsCtrlDown() ? 1.0 : std::hypot(dx, dy) / copy->GetWidth();
            // dy is negated so that a drag towards smaller y gives a positive angle, and the
            // factor turns radians into degrees. For dx 6 and dy -8 this is 53.1; the range is
            // -180 to 180.
            const double angle = std::atan2(-dy, dx) * 360 / 6.283185307;
            char buffer[128];
            std::snprintf(buffer, sizeof buffer, "Select second corner of area, scale %.2f, angle %.1f", scale, angle);
            SetForms(t->prompt, CString(buffer));
        } else {
            set("Select second corner of area, scale 0.00, angle 0.0");
        }
        break;
    }
    case 30:
        // Two unrelated gestures share group 30: tools 160 and 161 choose a position, the others a
        // second colour.
        if (tool == 160 || tool == 161)
            set("Select new position");
        else
            SetForms(t->prompt, "Select second colour to " + lower + " around", CString("Select second colour to b/s"));
        break;
    case 31:
        SetForms(t->prompt, Formatted(FormatLengthText, "Select end of arrow", dx, dy),
                 Formatted(FormatLengthText, "End of arrow", dx, dy), CString("End of arrow"));
        break;
    case 32: set("Select annotation to edit"); break;
    // The prompt is nothing but the stitch's name, and is empty while none is selected.
    case 33: SetForms(t->prompt, SelectedBarStitchName()); break;
    case 35: SetForms(t->prompt, Formatted(FormatSquareSizeText, "Select second corner of stitch", dx, dy)); break;
    case 36: {
        CString prompt;
        // The envelope tool words its own steps, so only the long form is set and it serves at
        // every width.
        GetEnvelopePrompt(&prompt);
        SetForms(t->prompt, prompt);
        break;
    }
    case 37: set("Enter curve break point"); break;
    case 38: set("Enter curve point"); break;
    case 40: case 42: set("Enter the position of the Rose Ground"); break;
    case 41: set("Enter the size of the spider"); break;
    case 43: set("Enter the new position for the point"); break;
    case 44: set("Enter the centre of the Auto Repeat"); break;
    case 45: set("Enter opposite, outside point of corner"); break;
    case 48: set("Enter the leaf end point"); break;
    case 49: set("Enter the position of the tally"); break;
    case 51: set("L = Accept, R = Quit"); break;
    case 53: {
        CString prompt;
        GetObjectToolPrompt(&prompt);
        SetForms(t->prompt, prompt);
        break;
    }
    case 54: set("Select a new position for the lines"); break;
    // Group numbers without a case, such as 11 or 50, end here.
    default: set("Unknown prompt"); break;
    }
}

// How many characters of the system's fixed font the main frame shows.
int FittingCharacters()
{
    // Without a frame window or a device context there is nothing to measure. The answer is then
    // so large that UpdateToolPrompt keeps the long form.
    CWnd* frame = AfxGetMainWnd();
    if (!frame || !frame->m_hWnd)
        return 1 << 20;
    CRect window;
    frame->GetWindowRect(&window);
    HDC dc = GetDC(frame->m_hWnd);
    if (!dc)
        return 1 << 20;
    // The font is a stock object, so it is not deleted, but the previous one must be selected back
    // before the context is released.
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(frame->m_hWnd, dc);
    // In a fixed font one width stands for every character, which lets the caller compare plain
    // text lengths. The whole window is measured, less 8 pixels: 1288 pixels at 8 per character
    // give 160. A width of 0 would divide by zero and counts as unlimited.
    return metrics.tmMaxCharWidth > 0 ? (window.Width() - 8) / metrics.tmMaxCharWidth : 1 << 20;
}

void SetPromptPane(const CString& text)
{
    // A reference to the info bar's own string, so the assignment below changes what the pane
    // holds.
    CString& pane = GetInfoBarPromptText();
    g_composed = text;
    // The prompt is composed anew on each call, often with the same result; returning here spares
    // the pane a repaint.
    if (pane == text)
        return;
    pane = text;
    // The text is stored even when the pane has no window yet. Otherwise the pane is only marked
    // for painting, without erasing its background first.
    if (HWND window = GetInfoBarPromptPane())
        InvalidateRect(window, nullptr, FALSE);
}

} // namespace

// Composes the prompt from the current tool's state and the pointer: the distance from the anchor
// first, then name and help topic, then the prompt of the step, and last the longest form that
// fits.
void UpdateToolPrompt(int forceRefresh, int x, int y)
{
    // Only the pair (-1, -1) asks for the last position again; a point with a single -1, such as
    // (-1, 5), is used and remembered as it is.
    if (x == -1 && y == -1) {
        x = g_last.x;
        y = g_last.y;
    } else {
        g_last = CPoint(x, y);
    }
    // Done before the test for a view, so the cursor information is updated even when the prompt
    // is about to be emptied.
    UpdateCursorInfo(forceRefresh ? TRUE : FALSE, x, y);
    CTavelView* view = GetActiveView();
    if (!view || !GetActiveDocument()) {
        SetPromptPane(CString());
        return;
    }
    const CurrentTool& tool = GetCurrentToolState();
    Texts t;
    // Each end is converted before subtracting, and the sign is kept because the angle in group 29
    // depends on it. These whole-cell distances are replaced below for lines that can end between
    // cells.
    double dx = view->PixelToCellX(x) - view->PixelToCellX(tool.anchor1.x);
    double dy = view->PixelToCellY(y) - view->PixelToCellY(tool.anchor1.y);
    // Half cells are divided by 2.0 to stay in cells: 5 half cells become 2.5. This test comes
    // first, so it decides if a stitch should answer to both.
    if (CurrentStitchIsHalfLengthLine()) {
        dx = (view->PixelToHalfCellX(x) - view->PixelToHalfCellX(tool.anchor1.x)) / 2.0;
        dy = (view->PixelToHalfCellY(y) - view->PixelToHalfCellY(tool.anchor1.y)) / 2.0;
    } else if (CurrentStitchIsAnywhereLine()) {
        // Measured at 100 units to the cell, so 250 units become 2.5 cells.
        dx = (view->PixelToUnitsX(x, 100) - view->PixelToUnitsX(tool.anchor1.x, 100)) / 100.0;
        dy = (view->PixelToUnitsY(y, 100) - view->PixelToUnitsY(tool.anchor1.y, 100)) / 100.0;
    }
    // The prefix has to be in place before ToolName runs, as the appended names build on it. Names
    // that are set as a whole drop it again.
    if (tool.mode == 1)
        t.name[0] = "Motif ";
    const int topic = ToolName(tool.toolId, &t);
    if (topic != kLeaveTopic)
        SetHelpContext(topic, nullptr);
    GroupPrompt(tool.group, tool.toolId, dx, dy, &t);
    // The medium form is filled before the short one, so a text with only a long form passes it on
    // to both. After this loop each of the three can be shown.
    for (CString* forms : {t.name, t.prompt}) {
        if (forms[1].IsEmpty())
            forms[1] = forms[0];
        if (forms[2].IsEmpty())
            forms[2] = forms[1];
    }
    // The 5 covers the comma and two spaces plus 2 spare characters. "Set crosses" with "Left =
    // Draw/Right = Delete" needs 11 + 26 + 5 = 42; from 36 to 41 the medium form is used, with the
    // prompt "L = Draw, R = Delete"; below that the name shrinks to "Crosses". The short form is
    // taken without a further check.
    int form = 0;
    const int fits = FittingCharacters();
    if (fits < t.name[0].GetLength() + t.prompt[0].GetLength() + 5) {
        form = 1;
        if (fits < t.name[1].GetLength() + t.prompt[1].GetLength() + 5)
            form = 2;
    }
    // Name and prompt switch form together, so a long name never stands beside a shortened prompt
    // unless the name has no shorter form.
    SetPromptPane(t.name[form] + ",  " + t.prompt[form]);
}

