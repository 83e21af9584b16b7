// The pattern editor: a fill pattern drawn with line stitches on the
// canvas, in thin or thick lines snapped to cell corners, half cells or
// not at all, in a colour of the active design's palette. "New Pattern"
// (4513) starts blank (after asking the size), from the clipboard or from
// a chosen motif; "Edit Pattern" (482) edits a copy of a design. OK
// copies the result into the caller's design; Cancel leaves it alone.
// Enter New Size (484) asks for a pattern's width and height.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/gdi/gdi_objects.h"
#include "motifs/pattern_edit_canvas.h"

#include <array>
#include <memory>

class CDesign;

constexpr UINT IDD_PATTERN_NEW = 4513;
constexpr UINT IDD_PATTERN_EDIT = 482;
constexpr UINT IDD_ENTER_NEW_SIZE = 484;
constexpr int PATTERN_CANVAS = 2558;
constexpr int PATTERN_RESIZE = 2572;
constexpr int PATTERN_PALETTE_AREA = 2595;
constexpr int PATTERN_START_BLANK = 2570;
constexpr int PATTERN_USE_CLIPBOARD = 1128;
constexpr int PATTERN_USE_MOTIF = 1131;
constexpr int PATTERN_SELECT_MOTIF = 1365;
constexpr int PATTERN_FIRST_COLOUR_BUTTON = 7000;
// The six line tools in the order of their radio group.
constexpr int kPatternToolIds[6] = {2562, 2563, 2566, 2564, 2567, 2568};

class CEnterNewSizeDlg : public CHelpDialog {
public:
    CEnterNewSizeDlg(CWnd* parent, int* width, int* height, BOOL newPattern);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int* m_widthOut;
    int* m_heightOut;
    int m_width;
    int m_height;
    BOOL m_newPattern;
};

// The palette's swatch layout: the first square side s for which
// (width / s) x (height / s) no longer holds count, and the columns, rows
// and button size that follow from it.
struct PatternPaletteLayout {
    int columns = 1;
    int rows = 1;
    int buttonWidth = 0;
    int buttonHeight = 0;
};
PatternPaletteLayout LayPatternPalette(int width, int height, int count);

class CPatternEditorDlg : public CHelpDialog, public CPatternCanvasOwner {
public:
    CPatternEditorDlg(CWnd* parent, CDesign* target, BOOL isNew);
    ~CPatternEditorDlg() override;

    static UINT GetDialogTemplate(BOOL isNew) { return isNew ? IDD_PATTERN_NEW : IDD_PATTERN_EDIT; }
    int GetLineColour() const override { return m_lineColour; }
    BOOL IsThickLine() const override { return m_tool == 1 || m_tool == 3 || m_tool == 5; }
    int GetSnapKind() const override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void ReadTool();
    void UseStart(int choice);
    void EnableStartChoices();
    void SelectMotif();
    void ResizePattern();
    void MakePaletteButtons();
    // The chosen tool shows its light picture, the others their dark one.
    void ShowToolImages();
    void DrawColourButton(const DRAWITEMSTRUCT* item);

    CDesign* m_working = nullptr;
    CDesign* m_target;
    BOOL m_new;
    std::unique_ptr<CDesign> m_clipboard;
    std::unique_ptr<CDesign> m_motif;
    std::unique_ptr<CDesign> m_blank;
    std::unique_ptr<CDesign> m_copy;
    int m_lineColour = 1;
    std::array<std::unique_ptr<CButton>, 256> m_colourButtons;
    CPatternEditCanvas m_canvas;
    // Each line tool's picture, chosen and not chosen.
    std::array<CBitmap, 12> m_toolImages;
    int m_tool = 0;
    int m_start = 0;
};
