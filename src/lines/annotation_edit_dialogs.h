// The edit dialogs of annotations: each changes its annotation in place,
// and its "Redefine Position" remembers the annotation for a drag to a new
// place.
#pragma once

#include "foundation/small_controls.h"
#include "lines/annotation_dialogs.h"
#include "platform/windows/combo_box.h"
#include "platform/base/cstring.h"

#include <functional>

class CTextAnnotation;
class COutsideTextAnnotation;
class CArrowAnnotation;
class CSymbolAnnotation;
class CAreaAnnotation;

// What the edit dialogs share: "Redefine Position", which each kind
// answers by remembering its annotation for the drag, and OK's course.
class CAnnotationEditDlg : public CAnnotationDlg {
public:
    explicit CAnnotationEditDlg(UINT templateId);

protected:
    virtual void OnRedefine() = 0;
    // Reads the controls (a bad entry keeps the dialog open); when the
    // dialog has an annotation, apply changes it and the views redraw;
    // then the dialog closes.
    void ApplyAndClose(bool hasAnnotation, const std::function<void()>& apply);
    DECLARE_MESSAGE_MAP()
};

class CEditTextDlg : public CAnnotationEditDlg {
public:
    explicit CEditTextDlg(CTextAnnotation* annotation);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnRedefine() override;

private:
    CTextAnnotation* m_annotation;
    CString m_text;
    int m_alignment = 2;
    CComboBox m_pointSize;
};

class CEditOutsideTextDlg : public CAnnotationEditDlg {
public:
    explicit CEditOutsideTextDlg(COutsideTextAnnotation* annotation);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnRedefine() override;

private:
    COutsideTextAnnotation* m_annotation;
    CString m_text;
    int m_place = 0;
};

class CEditArrowDlg : public CAnnotationEditDlg {
public:
    explicit CEditArrowDlg(CArrowAnnotation* annotation);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnRedefine() override;

private:
    CArrowAnnotation* m_annotation;
    int m_startHead = 0;
    int m_endHead = 0;
};

class CEditSymbolDlg : public CAnnotationEditDlg {
public:
    explicit CEditSymbolDlg(CSymbolAnnotation* annotation);

protected:
    void OnOK() override;
    void OnRedefine() override;

private:
    CSymbolAnnotation* m_annotation;
};

class CEditAreaDlg : public CAnnotationEditDlg {
public:
    explicit CEditAreaDlg(CAreaAnnotation* annotation);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnRedefine() override;

private:
    CAreaAnnotation* m_annotation;
    CColourButton m_swatch;
};
