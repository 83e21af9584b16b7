// Load into Bobbin Lace (331): whether a torchon design being loaded
// becomes a bobbin lace design (0, the default) or stays torchon (1).
#pragma once

#include "foundation/base_dialog.h"

class CLoadIntoBobbinLaceDlg : public CHelpDialog {
public:
    explicit CLoadIntoBobbinLaceDlg(CWnd* parent);
    int GetChoice() const { return m_choice; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    int m_choice = 0;
};
