/*
 * Edits copies of a stitch's three display switches: the constructor takes them from the stitch,
 * which must not be null, the data exchange moves them to and from the check boxes, and only OnOK
 * writes them back.
 */
#include "knitting/dialogs/crochet_stitch_properties_dlg.h"

#include "foundation/memory.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "stitches/stitch_definition.h"
#include "stitches/stitch_library.h"

CCrochetStitchPropertiesDlg::CCrochetStitchPropertiesDlg(CStitchLibrary* library, CStitchDefinition* stitch,
                                                         CWnd* parent)
    : CHelpDialog(237, parent), m_stitch(stitch), m_library(library), m_symbolPerColour(stitch->IsSymbolPerColour()),
      m_sprayStitches(stitch->IsSpray()), m_showStitches(stitch->IsShowStitches())
{
}

void CCrochetStitchPropertiesDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Check(dx, 1385, m_symbolPerColour);
    DDX_Check(dx, 1383, m_sprayStitches);
    DDX_Check(dx, 1389, m_showStitches);
}

void CCrochetStitchPropertiesDlg::OnOK()
{
    CNestedWaitCursor wait;
    // Without this the values from construction would be written back.
    UpdateData(TRUE);
    m_stitch->SetSymbolPerColour(m_symbolPerColour != 0);
    m_stitch->SetSpray(m_sprayStitches != 0);
    m_stitch->SetShowStitches(m_showStitches != 0);
    // With no library the change stays in memory.
    if (m_library)
        m_library->SaveToFile();
    EndDialog(IDOK);
}
