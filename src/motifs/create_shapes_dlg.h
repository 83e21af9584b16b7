// Create or Replace Shapes (171): the user's shapes made from the line
// stitches of the active design, named by group and shape, replaced and
// deleted. The shapes file and the shape menus change only with OK.
#pragma once

#include "foundation/base_dialog.h"
#include "motifs/fill_area.h"
#include "motifs/shape_library.h"

#include <vector>

constexpr UINT IDD_CREATE_SHAPES = 171;
constexpr int CREATE_SHAPES_GROUP = 1122;
constexpr int CREATE_SHAPES_NAME = 103;
constexpr int CREATE_SHAPES_NEW = 1120;
constexpr int CREATE_SHAPES_DELETE = 1121;

// The lines (cell coordinates) as a shape in the frame of the built-in
// polygons: the left edge at x = 0, the bottom at y = 0, the width (or,
// without width, the height) 1, taken over the truncated extents.
CShapeOutline ShapeFromLines(const std::vector<CDoubleSegment>& lines);

class CCreateOrReplaceShapesDlg : public CHelpDialog {
public:
    explicit CCreateOrReplaceShapesDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void ReadFields();
    void FillGroups();
    void FillNames();
    void SelectTexts();
    void UpdateButtons();
    void MakeShape();
    void DeleteShape();

    CShapeLibrary m_library;
    CString m_group;
    CString m_name;
};
