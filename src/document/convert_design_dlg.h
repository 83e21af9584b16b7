// Convert to Cross Stitch (241) and Convert to Knitting (242): the active
// design becomes that type with new fabric counts, keeping either its
// printed size (the grid is resized) or its stitches.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

// What the two dialogs share: the gauges, the size choice and OK.
class CConvertDesignDlg : public CHelpDialog {
protected:
    CConvertDesignDlg(UINT templateId, int targetType, double defaultAcross, double defaultDown, CWnd* parent);
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // The new gauges from the dialog's own fields, before they are used.
    virtual void TakeGauges() {}

    double m_gaugeAcross;
    double m_gaugeDown;
    // 0 keep the design size, 1 keep the stitch size.
    int m_sizeChoice = 0;

private:
    int m_targetType;
};

class CConvertToCrossStitchDlg : public CConvertDesignDlg {
public:
    explicit CConvertToCrossStitchDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void TakeGauges() override;

private:
    void ClampCount(int step);
    static int ClampedCount(int count);

    // Per inch, or per 10 cm with the setting StitchCountsAreMetric.
    int m_count;
    CString m_unit;
};

class CConvertToKnittingDlg : public CConvertDesignDlg {
public:
    explicit CConvertToKnittingDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowGaugeTexts();
};
