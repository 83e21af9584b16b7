/*
 * Chooses the template before the dialog is built: 101 for lace, otherwise 100.
 */
#include "shell/about_dlg.h"

#include "shell/product.h"

int GetAboutBoxTemplate()
{
    return GetProductIdentity() == kProductLace ? 101 : 100;
}

CAboutDlg::CAboutDlg(CWnd* parent) : CBaseDialog((UINT)GetAboutBoxTemplate(), parent)
{
}
