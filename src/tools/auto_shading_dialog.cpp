#include "tools/auto_shading_dialog.h"

void CAutoShadingDlg::OnPreviewPoint(int x, int y)
{
    if (!m_lightSourceMode)
        return;
    m_light = POINT{x, y};
    if (m_hWnd)
        Invalidate(FALSE);
}
