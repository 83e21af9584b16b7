// The Add dialogs of annotations: each is created with the place the user
// dragged (in cells) and, on OK, adds its annotation to the active
// design's chart.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/small_controls.h"
#include "lines/symbol_annotation.h"
#include "platform/windows/combo_box.h"
#include "platform/base/cstring.h"

#include <functional>

class CAnnotationSet;
class CTextAnnotation;

// The point sizes the text dialogs offer, "auto" first.
extern const char* const kAnnotationPointSizes[15];

// The names of an arrow's two ends ("Top Left", ...), by where the start
// lies against the end; both empty for equal points.
void GetArrowEndNames(double startX, double startY, double endX, double endY, CString& first, CString& second);
// Those names on the dialog's two head check boxes.
void ShowArrowEndNames(CDialog* dialog, double startX, double startY, double endX, double endY);

// The text dialogs' point size box: the sizes offered, showing shown.
void FillPointSizes(CComboBox& combo, const char* shown);
// The size box's text on a text annotation: "auto" (any case) makes it
// auto-sized, a number sets that point size.
void SetPointSizeFromText(CTextAnnotation& text, const CString& size);
// The text dialogs' size box, text and alignment.
void ExchangeTextControls(CDataExchange* dx, CComboBox& pointSize, CString& text, int& alignment);

// What every annotation dialog has: the main window as parent and the
// Help button.
class CAnnotationDlg : public CHelpDialog {
protected:
    explicit CAnnotationDlg(UINT templateId);
};

// What the Add dialogs share: the place dragged, in cells, and OK's course.
// An arrow keeps its start (x1, y1) and end (x2, y2); the other kinds a
// rectangle with x1 <= x2 and y1 <= y2.
class CAddAnnotationDlg : public CAnnotationDlg {
protected:
    CAddAnnotationDlg(UINT templateId, double x1, double y1, double x2, double y2, bool orderCorners);
    // Reads the controls (a bad entry keeps the dialog open); with an active
    // design, add puts the annotation in its set and the design is marked
    // changed and redrawn; then the dialog closes.
    void AddAndClose(const std::function<void(CAnnotationSet& set)>& add);

    double m_x1, m_y1, m_x2, m_y2;
};

class CAddTextDlg : public CAddAnnotationDlg {
public:
    CAddTextDlg(double left, double top, double right, double bottom);

    CString m_text;
    int m_alignment = 2;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    CComboBox m_pointSize;
};

class CAddOutsideTextDlg : public CAddAnnotationDlg {
public:
    CAddOutsideTextDlg(double left, double top, double right, double bottom);

    CString m_text;
    // 0 top, 1 bottom.
    int m_place = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
};

class CAddArrowDlg : public CAddAnnotationDlg {
public:
    CAddArrowDlg(double startX, double startY, double endX, double endY);

    int m_startHead = 1;
    int m_endHead = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
};

class CAddAreaDlg : public CAddAnnotationDlg {
public:
    CAddAreaDlg(double left, double top, double right, double bottom);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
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
class CAddSymbolDlg : public CAddAnnotationDlg {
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
    DECLARE_MESSAGE_MAP()

private:
    void SelectSymbol(int kind);
    void UpdatePreview();

    int m_index = 0;
    int m_kind = 0;
    CSymbolAnnotationPreviewButton m_preview;
};
