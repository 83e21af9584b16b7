// Change Design Type (408): turns the active design into another type of
// the cross-stitch family; cells, lines and palette stay.
#pragma once

#include "foundation/base_dialog.h"

class CChangeDesignTypeDlg : public CHelpDialog {
public:
    explicit CChangeDesignTypeDlg(CWnd* parent);
    // The radio chosen, -1 for none.
    int GetIndex() const { return m_index; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_index = -1;
};
