// Tension Square (233) and Rib Tension Square (4738): the size of a knitted
// square and the stitches and rows counted on it, turned into stitches and
// rows per inch. Each keeps its own square size for the run.
#pragma once

#include "foundation/base_dialog.h"
#include "knitting/dialogs/tension_square_fields.h"

// What the two dialogs share; they differ in template, controls, the
// square they remember and their Help button.
class CSquareGaugeDlg : public CBaseDialog {
public:
    CSquareGaugeDlg(UINT templateId, const TensionSquareControls& controls, int unitLabel, SquareOwner owner,
                    double* stitchesPerInch, double* rowsPerInch, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;
    virtual void OnHelp() {}

private:
    double* m_stitchesPerInch;
    double* m_rowsPerInch;
    int m_unitLabelId;
    SquareOwner m_owner;
    CTensionSquareFields m_square;
    CString m_unitLabel;
};

class CTensionSquareDlg : public CSquareGaugeDlg {
public:
    CTensionSquareDlg(double* stitchesPerInch, double* rowsPerInch, CWnd* parent);

protected:
    void OnHelp() override;
};

class CRibTensionSquareDlg : public CSquareGaugeDlg {
public:
    CRibTensionSquareDlg(double* stitchesPerInch, double* rowsPerInch, CWnd* parent);
};

// The text of the knitting dialogs' unit labels.
const char* SquareUnitLabel();
// The message of a square value below 0.05 on OK.
extern const char* const kInvalidSquareMessage;
