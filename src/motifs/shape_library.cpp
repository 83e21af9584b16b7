/*
 * Keeps named outlines in a fixed table of groups and slots, stored in one file in the program
 * folder, and offers them as menu commands. A command id is a base for drawing, filling or motifs
 * plus the flat index of the slot, group times slots per group plus slot. RebuildShapeMenus and
 * ExecuteShapeCommand each load the file afresh, so an id leads to the right shape as long as the
 * file keeps its slot positions after the menus were built. An outline marks a slot as used, and
 * an empty name marks a free group.
 */
#include "motifs/shape_library.h"

#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/message_boxes.h"
#include "foundation/streams.h"
#include "motifs/fill_style.h"
#include "motifs/motif_files.h"
#include "platform/windows/menu.h"
#include "shell/frame_commands.h"
#include "shell/main_frame.h"
#include "shell/menu_search.h"
#include "tools/current_tool.h"
#include "tools/shape_tools.h"

#include <cstdio>

namespace {

constexpr char kShapeFileName[] = "tavel.shp";
constexpr int kStarCommand = 4121;
constexpr int kFilledStarCommand = 4131;

// The result indexes a slot's flags. For an unknown base it is -1, with which BuildShapeMenu
// removes old entries but adds none.
int FlagIndexOfBase(int base)
{
    switch (base) {
    case SHAPE_DRAW_COMMANDS: return 0;
    case SHAPE_FILL_COMMANDS: return 1;
    case SHAPE_MOTIF_COMMANDS: return 2;
    default: return -1;
    }
}

// "&1 ".."&9 ", then "&A ".."&Z "; beyond that no accelerator.
CString NumberedLabel(int n, const CString& name)
{
    // Adding 55 turns 10 into 65, the letter A, and 35 into 90, the letter Z. The longest prefix
    // is three characters and the terminator.
    char prefix[8];
    if (n < 10)
        std::snprintf(prefix, sizeof prefix, "&%d ", n);
    else if (n < 36)
        std::snprintf(prefix, sizeof prefix, "&%c ", (char)(55 + n));
    else
        std::snprintf(prefix, sizeof prefix, "  ");
    return CString(prefix) + name;
}

// GetMenuItemID returns -1 for an item that opens a submenu, so that value is ruled out before the
// range test.
bool IsShapeCommandOf(UINT id, int base)
{
    return id != (UINT)-1 && (int)id >= base && (int)id < base + 1000;
}

} // namespace

CShapeLibrary::CShapeLibrary() = default;
CShapeLibrary::~CShapeLibrary() = default;

// The magic number is checked before anything is stored, so an invalid file leaves the table as it
// was.
void CShapeLibrary::Load()
{
    ReadProgramFolderFile(kShapeFileName, [this](CStream* stream) {
        if (!LoadFrom(stream))
            ShowErrorMessage("Invalid shapes file");
    });
}

// Reads over the present contents without clearing them, so callers start with a fresh library.
// The stored group number is read but not used; the position in the stream decides the group. A
// stream that ends before the last group is still accepted.
BOOL CShapeLibrary::LoadFrom(CStream* stream)
{
    int magic = 0;
    if (!ReadInt(stream, &magic) || magic != SHAPE_FILE_MAGIC)
        return FALSE;
    for (int g = 0; g < SHAPE_GROUPS; g++) {
        int number = 0;
        if (!ReadInt(stream, &number) || !ReadString(stream, m_groupNames[g]))
            break;
        int index = 0;
        // An index out of range ends the group. SaveTo writes -1 for this, and the same test keeps
        // a damaged index from reaching outside the table.
        while (ReadInt(stream, &index) && index >= 0 && index < SHAPES_PER_GROUP) {
            Slot& slot = m_slots[g][index];
            ReadString(stream, slot.name);
            for (int& flag : slot.flags)
                ReadInt(stream, &flag);
            int count = 0;
            ReadInt(stream, &count);
            // No more segments than the bytes left can hold.
            const int most = (GetStreamLength(stream) - TellStream(stream)) / 32;
            // A segment is four doubles, 32 bytes, so 100 bytes left allow at most 3 segments
            // whatever the count claims. A negative count becomes 0.
            count = count < 0 ? 0 : count > most ? most : count;
            // The outline is created even for a count of 0, because its presence is what marks the
            // slot as used. A repeated index replaces the earlier outline.
            slot.outline = std::make_unique<CShapeOutline>();
            for (int k = 0; k < count; k++) {
                CDoubleSegment s;
                ReadDouble(stream, &s.x1);
                ReadDouble(stream, &s.y1);
                ReadDouble(stream, &s.x2);
                ReadDouble(stream, &s.y2);
                slot.outline->AddSegment(s);
            }
        }
    }
    return TRUE;
}

BOOL CShapeLibrary::Save()
{
    return WriteProgramFolderFile(kShapeFileName, [this](CStream* stream) { SaveTo(stream); });
}

// Unnamed groups are written too, as LoadFrom tells groups apart by their position. Unused slots
// are left out, which is why each record carries its slot index.
BOOL CShapeLibrary::SaveTo(CStream* stream) const
{
    WriteInt(stream, SHAPE_FILE_MAGIC);
    for (int g = 0; g < SHAPE_GROUPS; g++) {
        WriteInt(stream, g);
        WriteString(stream, m_groupNames[g]);
        for (int i = 0; i < SHAPES_PER_GROUP; i++) {
            const Slot& slot = m_slots[g][i];
            if (!slot.outline)
                continue;
            WriteInt(stream, i);
            WriteString(stream, slot.name);
            for (int flag : slot.flags)
                WriteInt(stream, flag);
            WriteInt(stream, slot.outline->GetCount());
            for (int k = 0; k < slot.outline->GetCount(); k++) {
                const CDoubleSegment s = slot.outline->GetSegment(k);
                for (double v : {s.x1, s.y1, s.x2, s.y2})
                    WriteDouble(stream, v);
            }
        }
        WriteInt(stream, -1);
    }
    return TRUE;
}

// An empty name finds the first free group, which AddOrReplaceShape relies on.
int CShapeLibrary::FindGroup(const CString& group) const
{
    for (int g = 0; g < SHAPE_GROUPS; g++)
        if (m_groupNames[g] == group)
            return g;
    return -1;
}

// The result is the slot within its group, not the flat index that GetShape and GetShapeName take.
int CShapeLibrary::FindShape(const CString& group, const CString& shape) const
{
    const int g = FindGroup(group);
    if (g < 0)
        return -1;
    for (int i = 0; i < SHAPES_PER_GROUP; i++)
        if (m_slots[g][i].name == shape)
            return i;
    return -1;
}

// The pointer leads into the library's own table, so it must not outlive the library.
const CShapeLibrary::Slot* CShapeLibrary::FindSlot(const CString& group, const CString& shape) const
{
    const int i = FindShape(group, shape);
    return i < 0 ? nullptr : &m_slots[FindGroup(group)][i];
}

// Casting const away is sound here because this overload is called on a library that is not const.
CShapeLibrary::Slot* CShapeLibrary::FindSlot(const CString& group, const CString& shape)
{
    return const_cast<Slot*>(static_cast<const CShapeLibrary*>(this)->FindSlot(group, shape));
}

// Returns a new outline that the caller must delete. It is empty, not null, for an unused slot or
// an index out of range. For slot 5 of group 2 the index is 2 * SHAPES_PER_GROUP + 5; the division
// gives back 2 and the remainder 5.
CShapeOutline* CShapeLibrary::GetShape(int flatIndex) const
{
    auto* copy = new CShapeOutline;
    if (flatIndex >= 0 && flatIndex < SHAPE_GROUPS * SHAPES_PER_GROUP)
        if (const CShapeOutline* outline =
                m_slots[flatIndex / SHAPES_PER_GROUP][flatIndex % SHAPES_PER_GROUP].outline.get())
            *copy = *outline;
    return copy;
}

// As with GetShape, the caller owns the result, and an unknown name gives an empty outline.
CShapeOutline* CShapeLibrary::GetShapeByName(const CString& group, const CString& shape) const
{
    const Slot* slot = FindSlot(group, shape);
    return slot && slot->outline ? new CShapeOutline(*slot->outline) : new CShapeOutline;
}

CString CShapeLibrary::GetShapeName(int flatIndex) const
{
    if (flatIndex < 0 || flatIndex >= SHAPE_GROUPS * SHAPES_PER_GROUP)
        return CString();
    return m_slots[flatIndex / SHAPES_PER_GROUP][flatIndex % SHAPES_PER_GROUP].name;
}

// The flag is an index, 0 for draw, 1 for fill and 2 for motif, and is used unchecked. An unknown
// shape reads as 0.
int CShapeLibrary::GetFlag(const CString& group, const CString& shape, int flag) const
{
    const Slot* slot = FindSlot(group, shape);
    return slot ? slot->flags[flag] : 0;
}

// Returns the shape's slot within the group, or -1 when there is no such shape. The change stays
// in memory until Save.
int CShapeLibrary::SetFlag(const CString& group, const CString& shape, int flag, int value)
{
    Slot* slot = FindSlot(group, shape);
    if (!slot)
        return -1;
    slot->flags[flag] = value;
    return FindShape(group, shape);
}

// An existing shape keeps its slot, so its command id stays the same. A new group takes the first
// free group and a new shape the first unnamed slot; when there is no room, the call returns
// without a message.
void CShapeLibrary::AddOrReplaceShape(const CString& group, const CString& shape, const CShapeOutline& source,
                                      int draw, int fill, int motif)
{
    int g = FindGroup(group);
    if (g < 0) {
        g = FindGroup(CString());
        if (g < 0)
            return;
        m_groupNames[g] = group;
    }
    int i = FindShape(group, shape);
    if (i < 0) {
        for (i = 0; i < SHAPES_PER_GROUP && !m_slots[g][i].name.IsEmpty(); i++) {
        }
        if (i == SHAPES_PER_GROUP)
            return;
        m_slots[g][i].name = shape;
    }
    Slot& slot = m_slots[g][i];
    slot.flags[0] = draw;
    slot.flags[1] = fill;
    slot.flags[2] = motif;
    slot.outline = std::make_unique<CShapeOutline>();
    for (int k = 0; k < source.GetCount(); k++)
        slot.outline->AddSegment(source.GetSegment(k));
}

void CShapeLibrary::DeleteShape(const CString& group, const CString& shape)
{
    const int g = FindGroup(group);
    const int i = FindShape(group, shape);
    if (g < 0 || i < 0 || !m_slots[g][i].outline)
        return;
    // The name is cleared along with the outline, since AddOrReplaceShape looks for an empty name
    // when it needs a slot.
    m_slots[g][i].outline.reset();
    m_slots[g][i].name.Empty();
    for (const Slot& slot : m_slots[g])
        if (slot.outline)
            return;
    // Reached when no outline is left in the group; clearing its name makes the group free for
    // another one.
    m_groupNames[g].Empty();
}

// Takes the entries of an earlier build out of the popup, then appends one submenu per group that
// has shapes for this base. Items with other ids stay, so the menu's fixed commands survive a
// rebuild.
void CShapeLibrary::BuildShapeMenu(HMENU popup, int base) const
{
    if (!popup)
        return;
    // Both loops run backwards because deleting an item moves the later ones up by one position.
    for (int position = GetMenuItemCount(popup) - 1; position >= 0; position--) {
        if (HMENU sub = GetSubMenu(popup, position)) {
            for (int k = GetMenuItemCount(sub) - 1; k >= 0; k--)
                if (IsShapeCommandOf(GetMenuItemID(sub, k), base))
                    DeleteMenu(sub, (UINT)k, MF_BYPOSITION);
            if (GetMenuItemCount(sub) == 0)
                DeleteMenu(popup, (UINT)position, MF_BYPOSITION);
        } else if (IsShapeCommandOf(GetMenuItemID(popup, position), base)) {
            DeleteMenu(popup, (UINT)position, MF_BYPOSITION);
        }
    }
    // With the groups gone, the separator put before them is left at the end; removing it keeps
    // separators from piling up over rebuilds.
    const int last = GetMenuItemCount(popup) - 1;
    if (last >= 0 && IsMenuSeparator(popup, last))
        DeleteMenu(popup, (UINT)last, MF_BYPOSITION);
    const int flag = FlagIndexOfBase(base);
    int n = 0;
    for (int g = 0; g < SHAPE_GROUPS; g++) {
        if (m_groupNames[g].IsEmpty())
            continue;
        n++;
        HMENU sub = CreatePopupMenu();
        int k = 0, added = 0;
        for (int i = 0; i < SHAPES_PER_GROUP; i++) {
            const Slot& slot = m_slots[g][i];
            if (!slot.outline)
                continue;
            // Shapes are counted before the flag is tested, so a shape has the same number in the
            // draw and fill menus. If the second of three shapes is not flagged, the menu shows 1
            // and 3. Groups are numbered the same way by n.
            k++;
            if (flag >= 0 && slot.flags[flag]) {
                AppendMenu(sub, MF_STRING, (UINT_PTR)(base + g * SHAPES_PER_GROUP + i), NumberedLabel(k, slot.name));
                added++;
            }
        }
        // A submenu that was not attached has to be destroyed by hand; once appended with MF_POPUP
        // it is destroyed along with its parent.
        if (!added) {
            DestroyMenu(sub);
            continue;
        }
        if (n == 1)
            AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
        AppendMenu(popup, MF_POPUP, (UINT_PTR)sub, NumberedLabel(n, m_groupNames[g]));
    }
}

void RebuildShapeMenus()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || document->IsLace())
        return;
    CShapeLibrary library;
    library.Load();
    // Long stitch designs leave the draw menu as it is. The popups are found through a star
    // command that each contains, and BuildShapeMenu ignores a null popup.
    if (document->GetDesignType() != DESIGN_LONG_STITCH)
        library.BuildShapeMenu(FindFrameMenuWithCommand(kStarCommand), SHAPE_DRAW_COMMANDS);
    library.BuildShapeMenu(FindFrameMenuWithCommand(kFilledStarCommand), SHAPE_FILL_COMMANDS);
    // Windows does not repaint a changed menu bar by itself.
    if (HWND frame = GetMainWindowHandle())
        DrawMenuBar(frame);
}

BOOL ExecuteShapeCommand(int commandId)
{
    if (commandId < SHAPE_DRAW_COMMANDS || commandId >= SHAPE_MOTIF_COMMANDS + 1000)
        return FALSE;
    CShapeLibrary library;
    library.Load();
    // Rounding down splits the id: one ending in 037 gives j = 37. This needs the command bases to
    // be multiples of 1000 and the flat indices to stay below 1000.
    const int base = commandId / 1000 * 1000;
    const int j = commandId - base;
    // GetShape hands over ownership, so the copy is freed on return. An unused slot gives an
    // outline without segments, and the tool is still selected.
    std::unique_ptr<CShapeOutline> shape(library.GetShape(j));
    const CString name = library.GetShapeName(j);
    int mode = 0;
    if (base == SHAPE_DRAW_COMMANDS) {
        RecordUndoStep(CString("add ") + name, TRUE);
    } else if (base == SHAPE_FILL_COMMANDS) {
        RecordUndoStep(CString("fill ") + name, GetCurrentFillStyle().TakeChanged());
        mode = 2;
    } else {
        RecordUndoStep(CString("add motif ") + name, TRUE);
        mode = 1;
    }
    SetPolygonToolShape(6);
    SetCurrentTool(26, 94, mode);
    // The shape and tool are set before the outline is fetched, and the segments are then appended
    // to what the tool holds at that point.
    CShapeOutline& outline = GetPolygonToolOutline();
    for (int k = 0; k < shape->GetCount(); k++)
        outline.AddSegment(shape->GetSegment(k));
    return TRUE;
}
