// The All Colours dialog of Auto Backstitch Outline: outlines every colour
// boundary of the whole design at once, or makes the rectangle tool current
// so that the user drags the area to outline. It also chooses whether the
// outlines take the current colour or the colours of the stitches beside
// them.
#pragma once

#include "foundation/base_dialog.h"

class CAllColoursDlg : public CHelpDialog {
public:
    explicit CAllColoursDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // 0 Entire Design, 1 Select Area; 0 Current Colour, 1 Cross Stitch
    // Colour. Both start at 1 each time.
    int m_area = 1;
    int m_colour = 1;
};
