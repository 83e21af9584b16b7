// The True Type Text dialog (173): the user types a text, picks a TrueType
// font and the stitching options, previews the result and places it
// straight (as one TrueType text object) or on an arc through three
// clicks; or edits a placed object again.
#pragma once

#include "text/stitch_text_dlg.h"

class CTrueTypeTextChart;

constexpr UINT IDD_TRUETYPE_TEXT = 173;
constexpr int TRUETYPE_STRAIGHT = 1195;
constexpr int TRUETYPE_ARC = 1196;
constexpr int TRUETYPE_TEXT_ART = 1577;
constexpr int TRUETYPE_SHAPES = 1578;
constexpr int TRUETYPE_STITCH_KIND = 1532;
constexpr int TRUETYPE_SMOOTH = 2234;
constexpr int TRUETYPE_OUTLINE = 2236;
constexpr int TRUETYPE_INCLUDE_CROSS = 2237;

class CTrueTypeTextDlg : public CStitchTextBaseDlg {
public:
    CTrueTypeTextDlg(CWnd* parent, CTrueTypeTextChart* edited);

    CDesign* BuildText(BOOL sampleWhenEmpty) override;
    // Fits the edited object's text to width x height cells and updates it.
    void Resize(int width, int height);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void RememberText() override;
    CString FontName() const override;

private:
    void UpdateEnabling();
    void UpdateObject(CDesign* design);

    CTrueTypeTextChart* m_edited;
    int m_layout = 0;
    int m_includeCrossStitch = 0;
    int m_outline = 0;
    int m_smooth = 0;
    int m_stitchKind = 0;
    // Set once the controls show the values: the text's change notice sent
    // while they are filled must not read back the layout still unset.
    bool m_controlsFilled = false;
};

// Add True Type Text (4136): a forced undo step "true type text", then the
// dialog for a new text.
void TrueTypeTextCommand();
// Forgets the text and layout remembered from earlier openings,
// as at the program's start.
void ResetTrueTypeTextDialogState();
void RunTrueTypeTextDialog(CTrueTypeTextChart* edited);
void ResizeTrueTypeTextObject(CTrueTypeTextChart* object, int width, int height);
