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

// What the edit dialogs share: "Redefine Position", which remembers the
// annotation for the drag, names the undo step and hands the user the
// kind's redefine tool before the dialog's OK; and OK's course.
class CAnnotationEditDlg : public CAnnotationDlg {
public:
    CAnnotationEditDlg(UINT templateId, const char* undoStep, int redefineTool);

protected:
    virtual void RememberForRedefine() = 0;
    void OnRedefine();
    // Reads the controls (a bad entry keeps the dialog open); when the
    // dialog has an annotation, apply changes it and the views redraw;
    // then the dialog closes.
    void ApplyAndClose(bool hasAnnotation, const std::function<void()>& apply);
    DECLARE_MESSAGE_MAP()

private:
    const char* m_undoStep;
    int m_redefineTool;
};

// The edit dialog of one annotation of kind T; remember is the kind's
// setter of the annotation to redefine.
template <class T>
class CAnnotationKindEditDlg : public CAnnotationEditDlg {
public:
    CAnnotationKindEditDlg(UINT templateId, T* annotation, const char* undoStep, int redefineTool,
                           void (*remember)(T*))
        : CAnnotationEditDlg(templateId, undoStep, redefineTool), m_annotation(annotation), m_remember(remember)
    {
    }

protected:
    void RememberForRedefine() override { m_remember(m_annotation); }
    void ApplyAndClose(const std::function<void()>& apply)
    {
        CAnnotationEditDlg::ApplyAndClose(m_annotation != nullptr, apply);
    }

    T* m_annotation;

private:
    void (*m_remember)(T*);
};

class CEditTextDlg : public CAnnotationKindEditDlg<CTextAnnotation> {
public:
    explicit CEditTextDlg(CTextAnnotation* annotation);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    CString m_text;
    int m_alignment = 2;
    CComboBox m_pointSize;
};

class CEditOutsideTextDlg : public CAnnotationKindEditDlg<COutsideTextAnnotation> {
public:
    explicit CEditOutsideTextDlg(COutsideTextAnnotation* annotation);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    CString m_text;
    int m_place = 0;
};

class CEditArrowDlg : public CAnnotationKindEditDlg<CArrowAnnotation> {
public:
    explicit CEditArrowDlg(CArrowAnnotation* annotation);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    int m_startHead = 0;
    int m_endHead = 0;
};

class CEditSymbolDlg : public CAnnotationKindEditDlg<CSymbolAnnotation> {
public:
    explicit CEditSymbolDlg(CSymbolAnnotation* annotation);

protected:
    void OnOK() override;
};

class CEditAreaDlg : public CAnnotationKindEditDlg<CAreaAnnotation> {
public:
    explicit CEditAreaDlg(CAreaAnnotation* annotation);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    CColourButton m_swatch;
};
