/*
 * Turns the line stitches of the active design into named shapes in a library the dialog holds in
 * memory, and can delete them again. The typed group and name are the key for everything:
 * ReadFields copies them into m_group and m_name, and the lists, the buttons and the library calls
 * work from those. After a shape is made or deleted the lists are refilled, the texts restored and
 * the buttons updated, in that order. OnOK writes the library out and rebuilds the menus.
 */
#include "motifs/create_shapes_dlg.h"

#include "chart/design.h"
#include "chart/line_stitch_names.h"
#include "document/active_design.h"
#include "foundation/message_boxes.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/cursors.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr char kCreateShapesCaption[] = "Create or Replace Shape";

} // namespace

// A line from (2,3) to (6,5) has minX 2, maxY 5 and size 4 and becomes (0,-0.5) to (1,0): points
// above the bottom edge get negative y. Because the extents are truncated, an end at x 6.5 would
// come out as 1.125, slightly past the width. Without lines the outline is empty.
CShapeOutline ShapeFromLines(const std::vector<CDoubleSegment>& lines)
{
    CShapeOutline outline;
    if (lines.empty())
        return outline;
    // The extents are whole cells, each value truncated as it is taken.
    double minX = std::trunc(lines[0].x1), maxX = minX, minY = std::trunc(lines[0].y1), maxY = minY;
    for (const CDoubleSegment& line : lines) {
        for (double x : {line.x1, line.x2}) {
            minX = std::min(minX, std::trunc(x));
            maxX = std::max(maxX, std::trunc(x));
        }
        for (double y : {line.y1, line.y2}) {
            minY = std::min(minY, std::trunc(y));
            maxY = std::max(maxY, std::trunc(y));
        }
    }
    // One size divides both directions, which keeps the proportions. The extents are whole
    // numbers, so less than 1 means no width, as with a vertical line, and the height is used
    // instead.
    double size = maxX - minX;
    if (size < 1)
        size = maxY - minY;
    for (CDoubleSegment segment : lines) {
        segment.x1 -= minX;
        segment.x2 -= minX;
        segment.y1 -= maxY;
        segment.y2 -= maxY;
        // When the extents have neither width nor height, the lines are moved but not scaled,
        // which avoids a division by zero.
        if (size > 0) {
            segment.x1 /= size;
            segment.y1 /= size;
            segment.x2 /= size;
            segment.y2 /= size;
        }
        outline.AddSegment(segment);
    }
    return outline;
}

CCreateOrReplaceShapesDlg::CCreateOrReplaceShapesDlg(CWnd* parent) : CHelpDialog(IDD_CREATE_SHAPES, parent)
{
    m_library.Load();
}

BOOL CCreateOrReplaceShapesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    FillGroups();
    // Nothing has been typed yet, so both buttons start disabled.
    UpdateButtons();
    return TRUE;
}

void CCreateOrReplaceShapesDlg::ReadFields()
{
    GetDlgItem(CREATE_SHAPES_GROUP)->GetWindowText(m_group);
    GetDlgItem(CREATE_SHAPES_NAME)->GetWindowText(m_name);
}

// An empty name marks an unused group and is skipped. A list position is therefore not a group
// number, and groups are looked up by their text.
void CCreateOrReplaceShapesDlg::FillGroups()
{
    auto* groups = (CComboBox*)GetDlgItem(CREATE_SHAPES_GROUP);
    groups->ResetContent();
    for (int g = 0; g < SHAPE_GROUPS; g++)
        if (!m_library.GetGroupName(g).IsEmpty())
            groups->AddString(m_library.GetGroupName(g));
}

// Lists the shapes of the group in m_group, so ReadFields must have run before. A group the
// library does not know, such as one just being typed, leaves the list empty.
void CCreateOrReplaceShapesDlg::FillNames()
{
    auto* names = (CComboBox*)GetDlgItem(CREATE_SHAPES_NAME);
    names->ResetContent();
    const int group = m_library.FindGroup(m_group);
    if (group < 0)
        return;
    for (int s = 0; s < SHAPES_PER_GROUP; s++) {
        // Shapes are numbered through all groups: slot 3 of group 2 is 2 * SHAPES_PER_GROUP + 3.
        const CString name = m_library.GetShapeName(group * SHAPES_PER_GROUP + s);
        if (!name.IsEmpty())
            names->AddString(name);
    }
}

// The group has to come first, because its turn refills the name list in which the name is then
// searched.
void CCreateOrReplaceShapesDlg::SelectTexts()
{
    // Refilled lists show the texts typed, selected when listed.
    for (const auto& [id, text] : {std::pair<int, const CString*>{CREATE_SHAPES_GROUP, &m_group},
                                   std::pair<int, const CString*>{CREATE_SHAPES_NAME, &m_name}}) {
        auto* combo = (CComboBox*)GetDlgItem(id);
        const int found = combo->FindStringExact(-1, *text);
        if (found >= 0)
            combo->SetCurSel(found);
        // The search ignores case, so the text is written back to keep the spelling typed, and it
        // also shows a text that is not listed.
        combo->SetWindowText(*text);
        if (id == CREATE_SHAPES_GROUP)
            FillNames();
    }
}

// Both texts are needed for either button. A pair the library knows can be replaced or deleted,
// while a new one can just be made.
void CCreateOrReplaceShapesDlg::UpdateButtons()
{
    CWnd* make = GetDlgItem(CREATE_SHAPES_NEW);
    CWnd* remove = GetDlgItem(CREATE_SHAPES_DELETE);
    if (m_group.IsEmpty() || m_name.IsEmpty()) {
        make->EnableWindow(FALSE);
        remove->EnableWindow(FALSE);
        return;
    }
    make->EnableWindow(TRUE);
    const BOOL exists = m_library.FindGroup(m_group) >= 0 && m_library.FindShape(m_group, m_name) >= 0;
    make->SetWindowText(exists ? "Replace..." : "New...");
    remove->EnableWindow(exists);
}

void CCreateOrReplaceShapesDlg::MakeShape()
{
    ReadFields();
    CString question = "Do you wish to convert the " + GetLineStitchTerm(FALSE).MakeLower() +
                       " in the\ncurrent design to a user defined shape?";
    if (!AskYesNo(kCreateShapesCaption, question))
        return;
    std::vector<CDoubleSegment> segments;
    if (CDesign* design = GetActiveDesign()) {
        // The copy belongs to this function and may be null, which the loop condition allows for.
        std::unique_ptr<CLineList> lines(design->CopyLines(FALSE));
        CLineSegment line;
        for (int i = 0; lines && i < lines->GetCount(); i++) {
            lines->GetAt(line, i);
            const CDoublePoint a = line.GetStart(), b = line.GetEnd();
            segments.push_back({a.x, a.y, b.x, b.y});
        }
    }
    m_library.AddOrReplaceShape(m_group, m_name, ShapeFromLines(segments), 1, 1, 1);
    // The shape may have brought a new group, so the group list is rebuilt too; UpdateButtons then
    // looks the pair up afresh and sets the caption to match.
    FillGroups();
    SelectTexts();
    UpdateButtons();
}

void CCreateOrReplaceShapesDlg::DeleteShape()
{
    ReadFields();
    if (!AskYesNo(kCreateShapesCaption, "Do you wish to delete the current user defined shape?"))
        return;
    m_library.DeleteShape(m_group, m_name);
    // The texts stay in the fields after the deletion, and the buttons follow from a new lookup.
    FillGroups();
    SelectTexts();
    UpdateButtons();
}

// Choosing from a list and typing end in the same CBN_EDITCHANGE branch. There the fields are read
// first, since FillNames and UpdateButtons use m_group and m_name.
BOOL CCreateOrReplaceShapesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == CREATE_SHAPES_GROUP || id == CREATE_SHAPES_NAME) {
        if (code == CBN_SELCHANGE) {
            // The selection reaches the edit field after this message.
            PostMessage(WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), lParam);
            return TRUE;
        }
        if (code == CBN_EDITCHANGE) {
            ReadFields();
            if (id == CREATE_SHAPES_GROUP)
                FillNames();
            UpdateButtons();
            return TRUE;
        }
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case CREATE_SHAPES_NEW: MakeShape(); return TRUE;
        case CREATE_SHAPES_DELETE: DeleteShape(); return TRUE;
        default: break;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CCreateOrReplaceShapesDlg::OnOK()
{
    PlatformBeginWaitCursor();
    // Saving comes first: RebuildShapeMenus is not handed m_library, so the changes must have left
    // the dialog by then.
    m_library.Save();
    RebuildShapeMenus();
    PlatformEndWaitCursor();
    EndDialog(IDOK);
}
