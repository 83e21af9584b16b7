// The small dialogs of formatted text: Paragraph Style (346) on a
// CParagraphStyle, Cell Style (349) on a CCellStyle, Create Table (348) on a
// new CTextArea and Table Properties (347) on a CTableProperties. Each
// writes its record only on OK.
#pragma once

#include "foundation/base_dialog.h"

class CParagraphStyle;
class CCellStyle;
class CTextArea;
class CTableProperties;

// A number field of a dialog: its edit, its spin, how it shows and the
// range its shown value is clamped to.
struct FormatNumberField {
    int edit;
    int spin;
    enum Kind { Points, Length, Count } kind;
    double minimum;
    double maximum;
    // The spin's own range, in its steps, where it differs from the one
    // the field's range gives (both 0 otherwise).
    int spinLow = 0;
    int spinHigh = 0;
};

// What the four dialogs share: number fields with their spins, validated
// after initialisation, after each spin step and when an edit loses focus.
class CFormatDialog : public CHelpDialog {
public:
    CFormatDialog(UINT templateId, CWnd* parent) : CHelpDialog(templateId, parent) {}
    template <int N>
    CFormatDialog(UINT templateId, CWnd* parent, const FormatNumberField (&fields)[N])
        : CHelpDialog(templateId, parent), m_fields(fields), m_fieldCount(N)
    {
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Clamps every field, writes it back and sets its spin.
    virtual void Validate();
    virtual void OnSelectionChanged() {}
    void ShowPoints(int edit, int points);
    void ShowLength(int edit, double inches);
    int GetSelection(int id) const;
    void SetSelection(int id, int index);

    const FormatNumberField* m_fields = nullptr;
    int m_fieldCount = 0;

private:
    void ValidateField(const FormatNumberField& field);
};

class CParagraphStyleDlg : public CFormatDialog {
public:
    CParagraphStyleDlg(CParagraphStyle* style, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectionChanged() override;

private:
    CParagraphStyle* m_style;
};

class CCellStyleDlg : public CFormatDialog {
public:
    CCellStyleDlg(CCellStyle* style, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void Validate() override;
    void OnSelectionChanged() override { Validate(); }

private:
    CCellStyle* m_style;
};

class CCreateTableDlg : public CFormatDialog {
public:
    CCreateTableDlg(CTextArea* area, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CTextArea* m_area;
};

class CTablePropertiesDlg : public CFormatDialog {
public:
    CTablePropertiesDlg(CTableProperties* properties, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CTableProperties* m_properties;
};
