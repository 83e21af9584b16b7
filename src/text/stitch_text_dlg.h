// The Text dialog (273): the user types a text, picks a stitch font file
// and a justification, and gets the stitched text as a floating copy to
// place with the text tool, or, when a character's Edit opened it, in place
// of the selected characters. CStitchTextBaseDlg is what it shares with the
// True Type Text dialog: a dialog whose current text can be laid out.
#pragma once

#include "foundation/base_dialog.h"
#include "text/text_effect.h"
#include "view/design_preview_buttons.h"

class CDesign;
class CStitchTextChart;

constexpr UINT IDD_STITCH_TEXT = 273;
constexpr int STITCH_TEXT_EDIT = 1152;
constexpr int STITCH_TEXT_SELECT_FONT = 1153;
constexpr int STITCH_TEXT_LEFT = 1154;
constexpr int STITCH_TEXT_RIGHT = 1155;
constexpr int STITCH_TEXT_CENTRE = 1156;
constexpr int STITCH_TEXT_FONT_LABEL = 1157;
constexpr int STITCH_TEXT_BROWSE_FONT = 1158;
constexpr int STITCH_TEXT_MODIFY_COLOURS = 1583;
constexpr int STITCH_TEXT_STYLE = 1614;
constexpr int STITCH_TEXT_PREVIEW = 2804;

class CStitchTextBaseDlg : public CHelpDialog {
public:
    CStitchTextBaseDlg(UINT templateId, CWnd* parent) : CHelpDialog(templateId, parent) {}
    ~CStitchTextBaseDlg() override;
    // The dialog's current text laid out (the caller owns it); with
    // sampleWhenEmpty a sample text stands in for an empty one.
    virtual CDesign* BuildText(BOOL sampleWhenEmpty) = 0;

protected:
    // The preview control (STITCH_TEXT_PREVIEW) shows the laid-out text.
    BOOL OnInitDialog() override;
    // Remembers the text as the last of its kind and, unless it is empty,
    // lays it out again for the preview.
    void UpdatePreview();
    virtual void RememberText() = 0;
    // The label names the font and the text style; it is shown, never read
    // back.
    void UpdateLabel();
    virtual CString FontName() const = 0;
    // Style...: the text style asked for, then shown in the label and the
    // preview.
    void EditTextStyle();
    // Whether the text holds a character other than white space.
    BOOL HasVisibleText() const;

    CTextEffect m_effect{TRUE};
    CDesignPreviewButton m_preview;
    int m_justification = 0;
    CString m_text;
    CString m_fontLabel;
};

class CStitchTextDlg : public CStitchTextBaseDlg {
public:
    CStitchTextDlg(CWnd* parent, CStitchTextChart* edited);

    CDesign* BuildText(BOOL sampleWhenEmpty) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void RememberText() override;
    CString FontName() const override;

private:
    void UpdateEnabling();
    void ChooseFont(BOOL browse);
    void PlaceEdited(CDesign* laidOut);

    CStitchTextChart* m_edited;
    int m_modifyColours = 1;
};

// The text of the last Text dialog closed with OK.
CString& GetLastStitchText();

// Cross Stitch Text (4249): a forced undo step "text", then the dialog for
// a new text.
void CrossStitchTextCommand();
// The dialog on the selected characters, edited being the one whose Edit
// ran.
void RunStitchTextDialog(CStitchTextChart* edited);
