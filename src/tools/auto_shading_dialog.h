// The Auto Shading dialog, as far as its preview button needs it: the
// point the user presses or drags on the preview.
#pragma once

#include "foundation/base_dialog.h"

class CAutoShadingDlg : public CBaseDialog {
public:
    CAutoShadingDlg() = default;
    // In light-source mode the point becomes the light position and the
    // preview is repainted; otherwise nothing happens.
    virtual void OnPreviewPoint(int x, int y);
    void SetLightSourceMode(BOOL on) { m_lightSourceMode = on; }
    POINT GetLightPosition() const { return m_light; }

private:
    BOOL m_lightSourceMode = FALSE;
    POINT m_light{0, 0};
};
