// Generate (2231): the current border's style, its pieces chosen from the
// repeat library, repeats, spacing, rotation, flips and hidden parts, and
// whether it is placed by a click or fitted to a drawn outline, with a
// preview rebuilt a second after the last change. The dialog works on a
// border of its own: the border there was stays until OK replaces it,
// and Cancel leaves it as it was.
#pragma once

#include "foundation/base_dialog.h"

#include <memory>

class CBorderGenerator;
class CDesign;

constexpr UINT IDD_BORDER_GENERATOR = 2231;
constexpr int BORDER_STYLE_BUTTON_FIRST = 2438;
constexpr int BORDER_SELECT_STRAIGHT = 2080;
constexpr int BORDER_SELECT_CORNER = 2078;
constexpr int BORDER_SELECT_CIRCLE = 2166;
constexpr int BORDER_SPECIFY_DIMENSIONS = 2167;
constexpr int BORDER_DRAW_OUTLINE = 2117;
constexpr int BORDER_REPEATS_ACROSS = 2084;
constexpr int BORDER_REPEATS_DOWN = 2085;
// The labels of the two repeat fields, greyed with them.
constexpr int BORDER_REPEATS_ACROSS_LABEL = 2082;
constexpr int BORDER_REPEATS_DOWN_LABEL = 2083;
constexpr int BORDER_SPACING_ACROSS = 2774;
constexpr int BORDER_SPACING_DOWN = 2776;
constexpr int BORDER_ROTATE = 2353;
constexpr int BORDER_SIZE_TEXT = 2778;
constexpr int BORDER_PREVIEW = 2437;
constexpr int BORDER_SAVE = 1346;

class CBorderGeneratorDlg : public CHelpDialog {
public:
    explicit CBorderGeneratorDlg(CWnd* parent);
    ~CBorderGeneratorDlg() override;

    // The border the dialog shows, handed over to become the current
    // border after OK.
    std::unique_ptr<CBorderGenerator> TakeBorder() { return std::move(m_border); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    BOOL PiecesChosen() const;
    void UpdateControls();
    // The controls into the border; repeatsAsEntered also for an outline.
    void CopyIntoBorder(BOOL repeatsAsEntered);
    void ApplyToBorder();
    void ChoosePiece(int button);
    void SaveBorderFile();
    void Changed();
    void DrawStyleButton(const DRAWITEMSTRUCT* item);
    void DrawPreview(const DRAWITEMSTRUCT* item);
    BOOL BuildPreviewWindow(const RECT& area);
    void ForgetBuiltBorder();

    std::unique_ptr<CBorderGenerator> m_border;
    std::unique_ptr<CDesign> m_straight;
    std::unique_ptr<CDesign> m_corner;
    std::unique_ptr<CDesign> m_circle;
    int m_drawOutline = 0;
    int m_repeatsAcross = 1;
    int m_repeatsDown = 1;
    int m_spacingAcross = 0;
    int m_spacingDown = 0;
    int m_rotate = 1;
    int m_flipTop = 0, m_flipBottom = 0, m_flipLeft = 0, m_flipRight = 0;
    int m_hide[8] = {};
    int m_countdown = 0;
    // A border larger than the preview shows only its middle at a pixel a
    // cell: then only that part (and the pieces' reach around it) is
    // assembled, with its top-left cell's pixel and the preview it was
    // made for.
    std::unique_ptr<CDesign> m_previewWindow;
    POINT m_previewWindowAt{};
    RECT m_previewWindowFor{};
};

// Generate Border (4382): the dialog, then the border tool for the
// border it leaves.
void GenerateBorderCommand();
