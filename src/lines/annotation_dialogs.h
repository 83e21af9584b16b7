// The Add dialogs of annotations: each is created with the place the user
// dragged (in cells) and, on OK, adds its annotation to the active
// design's chart.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/small_controls.h"
#include "lines/symbol_annotation.h"
#include "platform/windows/combo_box.h"
#include "platform/base/cstring.h"

// The point sizes the text dialogs offer, "auto" first.
extern const char* const kAnnotationPointSizes[15];

// The names of an arrow's two ends ("Top Left", ...), by where the start
// lies against the end; both empty for equal points.
void GetArrowEndNames(double startX, double startY, double endX, double endY, CString& first, CString& second);

class CAddTextDlg : public CBaseDialog {
public:
    CAddTextDlg(double left, double top, double right, double bottom);

    CString m_text;
    int m_alignment = 2;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    double m_left, m_top, m_right, m_bottom;
    CComboBox m_pointSize;
};

class CAddOutsideTextDlg : public CBaseDialog {
public:
    CAddOutsideTextDlg(double left, double top, double right, double bottom);

    CString m_text;
    // 0 top, 1 bottom.
    int m_place = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    double m_left, m_top, m_right, m_bottom;
};

class CAddArrowDlg : public CBaseDialog {
public:
    CAddArrowDlg(double startX, double startY, double endX, double endY);

    int m_startHead = 1;
    int m_endHead = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    double m_startX, m_startY, m_endX, m_endY;
};

class CAddAreaDlg : public CBaseDialog {
public:
    CAddAreaDlg(double left, double top, double right, double bottom);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    double m_left, m_top, m_right, m_bottom;
    CColourButton m_swatch;
};

// An owner-drawn button showing the key sample of one symbol annotation,
// filling the button.
class CSymbolAnnotationPreviewButton : public CButton {
public:
    // Keeps a copy on the rectangle (0, 0, 1, 1) and repaints.
    void SetSymbol(const CSymbolAnnotation& annotation);
    const CSymbolAnnotation& GetSymbol() const { return m_symbol; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    CSymbolAnnotation m_symbol;
};

// Add Symbol: the key sample of a palette colour. The symbol buttons open
// the symbol chooser on the kind's symbols; the chosen symbol stands for
// the palette colour that has it, which is what the annotation keeps.
class CAddSymbolDlg : public CBaseDialog {
public:
    CAddSymbolDlg(double left, double top, double right, double bottom);

    // The palette colour and kind (0 cross stitch, 1 French knot,
    // 2 backstitch) chosen so far.
    int GetIndex() const { return m_index; }
    int GetKind() const { return m_kind; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnSelectCrossStitch();
    void OnSelectBackstitch();
    void OnSelectFrenchKnot();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void SelectSymbol(int kind);
    void UpdatePreview();

    double m_left, m_top, m_right, m_bottom;
    int m_index = 0;
    int m_kind = 0;
    CSymbolAnnotationPreviewButton m_preview;
};
