// The user's own shapes: up to 20 named groups of up to 50 named shapes,
// each a shape outline in the unit frame of the built-in polygons, kept in
// "tavel.shp" in the program folder. They are listed as numbered submenus
// at the end of the Draw Shape (commands 5000..5999) and Draw Filled
// Shape (6000..6999) menus; choosing one starts the polygon tool with it.
// Every user builds its own library, loads the file, works and drops it.
#pragma once

#include "motifs/shape_outline.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <memory>

struct CStream;

constexpr int SHAPE_FILE_MAGIC = 28356;
constexpr int SHAPE_GROUPS = 20;
constexpr int SHAPES_PER_GROUP = 50;
constexpr int SHAPE_DRAW_COMMANDS = 5000;
constexpr int SHAPE_FILL_COMMANDS = 6000;
constexpr int SHAPE_MOTIF_COMMANDS = 7000;

class CShapeLibrary {
public:
    CShapeLibrary();
    ~CShapeLibrary();
    CShapeLibrary(const CShapeLibrary&) = delete;
    CShapeLibrary& operator=(const CShapeLibrary&) = delete;

    void Load();
    // FALSE when the file could not be written whole.
    BOOL Save();
    BOOL LoadFrom(CStream* stream);
    BOOL SaveTo(CStream* stream) const;

    int FindGroup(const CString& group) const;
    int FindShape(const CString& group, const CString& shape) const;
    // A new outline (the caller owns it), empty for an empty slot.
    CShapeOutline* GetShape(int flatIndex) const;
    CShapeOutline* GetShapeByName(const CString& group, const CString& shape) const;
    CString GetShapeName(int flatIndex) const;
    const CString& GetGroupName(int group) const { return m_groupNames[group]; }
    // The shape's draw, fill and motif flags (0 for a shape that is not
    // there); setting one gives the shape's flat index, -1 when it is not
    // there.
    int GetDrawFlag(const CString& group, const CString& shape) const { return GetFlag(group, shape, 0); }
    int GetFillFlag(const CString& group, const CString& shape) const { return GetFlag(group, shape, 1); }
    int GetMotifFlag(const CString& group, const CString& shape) const { return GetFlag(group, shape, 2); }
    int SetDrawFlag(const CString& group, const CString& shape, int value) { return SetFlag(group, shape, 0, value); }
    int SetFillFlag(const CString& group, const CString& shape, int value) { return SetFlag(group, shape, 1, value); }
    int SetMotifFlag(const CString& group, const CString& shape, int value) { return SetFlag(group, shape, 2, value); }
    void AddOrReplaceShape(const CString& group, const CString& shape, const CShapeOutline& source, int draw,
                           int fill, int motif);
    void DeleteShape(const CString& group, const CString& shape);
    // Replaces the shape entries of the popup for the command base.
    void BuildShapeMenu(HMENU popup, int base) const;

private:
    struct Slot {
        std::unique_ptr<CShapeOutline> outline;
        CString name;
        int flags[3] = {1, 1, 1};
    };
    Slot* FindSlot(const CString& group, const CString& shape);
    const Slot* FindSlot(const CString& group, const CString& shape) const;
    int GetFlag(const CString& group, const CString& shape, int flag) const;
    int SetFlag(const CString& group, const CString& shape, int flag, int value);

    CString m_groupNames[SHAPE_GROUPS];
    Slot m_slots[SHAPE_GROUPS][SHAPES_PER_GROUP];
};

// The two shape menus of the main frame's menu, from the shapes file.
void RebuildShapeMenus();
// Commands 5000..7999: the polygon tool with the chosen shape. FALSE for
// other commands.
BOOL ExecuteShapeCommand(int commandId);
