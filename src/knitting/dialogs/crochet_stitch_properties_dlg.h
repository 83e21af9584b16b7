// Crochet Stitch Properties (237): the three display properties of a
// specialty stitch of a crochet design's stitch library; OK writes them and
// saves the library file.
#pragma once

#include "foundation/base_dialog.h"

class CStitchDefinition;
class CStitchLibrary;

class CCrochetStitchPropertiesDlg : public CHelpDialog {
public:
    CCrochetStitchPropertiesDlg(CStitchLibrary* library, CStitchDefinition* stitch, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    CStitchDefinition* m_stitch;
    CStitchLibrary* m_library;
    int m_symbolPerColour;
    int m_sprayStitches;
    int m_showStitches;
};
