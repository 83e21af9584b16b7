// The About box: the product's name and what it is for, on the template of
// the product identity the program runs under.
#pragma once

#include "foundation/base_dialog.h"

class CAboutDlg : public CBaseDialog {
public:
    explicit CAboutDlg(CWnd* parent);
};

// The About box template of the product identity: the lace product has its
// own.
int GetAboutBoxTemplate();
