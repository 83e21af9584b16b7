/*
 * Ties recorded fill areas to line stitches through one number: a line belongs to an area when its
 * style equals the area's id. Before a fill, the topmost area at the starting cell is looked up,
 * and whether visible or parked lines still carry its id decides what happens to it. The recount
 * functions share a memory of the last marked area and have to run in the order clear, mark for
 * each line, purge. That memory is emptied by both the clearing and the purge.
 */
#include "motifs/existing_pattern.h"

#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "lines/line_deleting.h"
#include "lines/line_segment.h"
#include "motifs/fill_area.h"
#include "motifs/fill_area_list.h"
#include "platform/windows/message_box.h"
#include "shell/frame_commands.h"

#include <algorithm>
#include <vector>

namespace {

// Whether one of the document's visible lines (or, parked, its parked
// lines) is drawn in the fill style id.
BOOL LineCarries(CTavelDoc* document, int id, BOOL parked)
{
    // One line object is reused for the whole walk, so its style is read only after a successful
    // get; otherwise it could still be that of an earlier line.
    CLineSegment line;
    const int count = parked ? document->GetParkedLineCount() : document->GetLineCount();
    for (int i = 0; i < count; i++)
        if ((parked ? document->GetParkedLine(&line, i) : document->GetLine(&line, i)) && line.GetStyle() == id)
            return TRUE;
    return FALSE;
}

} // namespace

BOOL PurgeFillArea(CTavelDoc* document, int id, BOOL purge)
{
    // A visible line settles the matter, and nothing is removed whatever purge says.
    if (LineCarries(document, id, FALSE))
        return TRUE;
    // FALSE is also returned when only parked lines carry the id, so it does not tell that the
    // area was removed.
    if (purge && !LineCarries(document, id, TRUE)) {
        CFillAreaList& list = document->GetFillAreas();
        // Walked from the end, because removing an entry shifts those behind it. The walk goes on
        // after a match, since several areas may share the id.
        for (int i = list.GetCount() - 1; i >= 0; i--)
            if (list.GetAt(i)->GetId() == id)
                list.RemoveAt(i);
    }
    return FALSE;
}

namespace {

// The lines of one fill come one after another: the area last marked is
// not looked for again.
struct LastMarkedArea {
    const CTavelDoc* document = nullptr;
    int id = 0;
} g_lastMarked;

} // namespace

void ClearFillAreaUseMarks(CTavelDoc* document)
{
    g_lastMarked = LastMarkedArea();
    CFillAreaList& list = document->GetFillAreas();
    for (int i = 0; i < list.GetCount(); i++)
        list.GetAt(i)->SetInUse(0);
}

void MarkFillAreasOfLine(CTavelDoc* document, int id)
{
    // Id 0 marks nothing. The document is compared as well, because two designs can use the same
    // id for different areas.
    if (id == 0 || (g_lastMarked.document == document && g_lastMarked.id == id))
        return;
    CFillAreaList& list = document->GetFillAreas();
    for (int i = 0; i < list.GetCount(); i++)
        if (list.GetAt(i)->GetId() == id)
            list.GetAt(i)->SetInUse(1);
    g_lastMarked = {document, id};
}

void PurgeUnusedFillAreas(CTavelDoc* document)
{
    CFillAreaList& list = document->GetFillAreas();
    // The ids are gathered first, because PurgeFillArea shortens the very list being walked.
    std::vector<int> unmarked;
    for (int i = 0; i < list.GetCount(); i++)
        if (!list.GetAt(i)->IsInUse())
            unmarked.push_back(list.GetAt(i)->GetId());
    // Each purge walks the document's lines, so an id is tried once only: 7, 3, 7 becomes 3, 7.
    std::sort(unmarked.begin(), unmarked.end());
    unmarked.erase(std::unique(unmarked.begin(), unmarked.end()), unmarked.end());
    for (int id : unmarked)
        PurgeFillArea(document, id, TRUE);
    // The list may have lost areas: the next mark looks afresh.
    g_lastMarked = LastMarkedArea();
}

BOOL ResolveExistingPattern(CTavelDoc* document, int x, int y)
{
    CFillAreaList& list = document->GetFillAreas();
    int id = list.FindTopmostId(x, y);
    // An area whose lines are all gone is forgotten, and the one beneath
    // it looked at.
    while (id > 0 && !LineCarries(document, id, FALSE) && !LineCarries(document, id, TRUE)) {
        // Every area with this id leaves the list, so the next lookup cannot find it again and the
        // loop comes to an end.
        PurgeFillArea(document, id, TRUE);
        id = list.FindTopmostId(x, y);
    }
    if (id > 0 && !LineCarries(document, id, FALSE)) {
        if (!AskYesNo("Fixed or Hidden Area",
                      "The area you are filling contains fixed or hidden stitches\nDo you wish to continue?"))
            return FALSE;
        return TRUE;
    }
    if (id <= 0)
        return TRUE;
    const int answer = MessageBox(GetMainWindowHandle(), "Do you wish to replace the existing pattern?",
                                  "Replace Pattern", MB_YESNOCANCEL);
    // Cancel stops before anything is deleted. No goes on with the fill and leaves the old lines
    // in place.
    if (answer == IDCANCEL)
        return FALSE;
    if (answer == IDYES) {
        CLineSegment line;
        for (int i = document->GetLineCount() - 1; i >= 0; i--)
            if (document->GetLine(&line, i) && line.GetStyle() == id)
                DeleteLineAt(i);
    }
    return TRUE;
}
