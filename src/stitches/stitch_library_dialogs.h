// The dialogs of the stitch libraries: Stitch Library (220) edits the
// stitch file of the active design type and writes it after every change;
// Stitch Name (221), How To Do (226), Stitch Properties (227) and Stitch
// End Points (229) work on one of its stitches; Toolbar Stitches (230)
// chooses which file stitches make up the active document's stitch bar.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/points.h"
#include "platform/windows/button.h"
#include "platform/windows/list_box.h"
#include "stitches/stitch_definition.h"

#include <memory>

class CStitchLibrary;

constexpr UINT IDD_STITCH_LIBRARY = 220;
constexpr UINT IDD_STITCH_NAME = 221;
constexpr UINT IDD_HOW_TO_DO = 226;
constexpr UINT IDD_STITCH_PROPERTIES = 227;
constexpr UINT IDD_STITCH_END_POINTS = 229;
constexpr UINT IDD_TOOLBAR_STITCHES = 230;

constexpr int IDC_STITCH_LIST = 1349;
constexpr int IDC_STITCH_ADD = 1347;
constexpr int IDC_STITCH_DELETE = 1121;
constexpr int IDC_STITCH_RENAME = 1346;
constexpr int IDC_STITCH_PROPERTIES = 1386;
constexpr int IDC_STITCH_HOW_TO_DO = 1377;
constexpr int IDC_HOW_TO_DO_DIAGRAM = 1378;
constexpr int IDC_STYLE_CONTINUOUS = 1380;
constexpr int IDC_STYLE_BLOCK = 1381;
constexpr int IDC_STRETCH_TO_FIT = 1421;
constexpr int IDC_SHOW_STITCHES = 1389;
constexpr int IDC_OUTLINE_SYMBOL = 1384;
constexpr int IDC_SYMBOL_PER_COLOUR = 1385;
constexpr int IDC_SPRAY_STITCHES = 1383;
constexpr int IDC_SCALABLE = 1387;
constexpr int IDC_KEEP_ASPECT = 1388;
constexpr int IDC_END_POINTS = 1346;
constexpr int IDC_AUTO_CUT_FABRIC = 2766;
constexpr int IDC_MULTIPLE_SCALE_ONLY = 2768;
constexpr int IDC_END_POINT_EDITOR = 1346;

// A list of a library's stitches, each drawn beside its name.
class CStitchListBox : public CListBox {
public:
    void SetLibrary(CStitchLibrary* library) { m_library = library; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    // The list's names again, in library order.
    void Fill();

private:
    CStitchLibrary* m_library = nullptr;
};

class CStitchLibraryDlg : public CHelpDialog {
public:
    explicit CStitchLibraryDlg(CWnd* parent = nullptr);
    // A new stitch of the active design's lines under a rectangle of view
    // pixels, added to the file at once.
    CStitchLibraryDlg(int x1, int y1, int x2, int y2, CWnd* parent = nullptr);
    ~CStitchLibraryDlg() override;

    CStitchLibrary& GetLibrary() { return *m_library; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void UpdateButtons();
    void Rename(int index);
    void Finish();

    std::unique_ptr<CStitchLibrary> m_library;
    CStitchListBox m_list;
    bool m_added = false;
};

class CStitchNameDlg : public CHelpDialog {
public:
    CStitchNameDlg(CStitchLibrary* library, CStitchDefinition* stitch, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CStitchLibrary* m_library;
    CStitchDefinition* m_stitch;
};

// The working diagram of a built-in stitch, unscaled in a sunken frame.
class CStitchDiagramButton : public CButton {
public:
    void SetName(const CString& name) { m_name = name; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    CString m_name;
};

class CHowToDoDlg : public CHelpDialog {
public:
    CHowToDoDlg(const CString& name, const CString& title, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FitToDiagram();

    CString m_name;
    CString m_title;
    CStitchDiagramButton m_diagram;
};

class CStitchPropertiesDlg : public CHelpDialog {
public:
    CStitchPropertiesDlg(CStitchLibrary* library, CStitchDefinition* stitch, CWnd* parent = nullptr);

    // The style radio value: 0 continuous, 1 block, 2 the third style, -1
    // none.
    int GetStyle() const { return m_style; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void ReadControls();
    void ApplyEnabling();

    CStitchLibrary* m_library;
    CStitchDefinition* m_stitch;
    int m_style = -1;
    DWORD m_bits = 0;
};

// The end-point editor: the stitch drawn large with the start point (red)
// and end point (blue); the left button sets the start, the right the end.
class CStitchEndPointsButton : public CButton {
public:
    void SetDefinition(CStitchDefinition* stitch);
    void GetStartPoint(CDoublePoint* out) const { *out = m_start; }
    void GetEndPoint(CDoublePoint* out) const { *out = m_end; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void SetPointAt(CPoint point, bool start);

    CDoublePoint m_end;
    CDoublePoint m_start;
    CStitchDefinition* m_stitch = nullptr;
    CCellGridMapping m_mapping;
};

class CStitchEndPointsDlg : public CHelpDialog {
public:
    CStitchEndPointsDlg(CStitchDefinition* stitch, CWnd* parent = nullptr);
    CStitchEndPointsButton& GetEditor() { return m_editor; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CStitchDefinition* m_stitch;
    CStitchEndPointsButton m_editor;
};

class CToolbarStitchesDlg : public CHelpDialog {
public:
    explicit CToolbarStitchesDlg(CWnd* parent = nullptr);
    ~CToolbarStitchesDlg() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<CStitchLibrary> m_library;
    CStitchListBox m_list;
};

// The main frame's commands 4179 and 4192, and the add-stitch tool's end.
void RunStitchLibraryDialog();
void RunToolbarStitchesDialog();
void RunStitchLibraryDialogFromRect(int x1, int y1, int x2, int y2);
