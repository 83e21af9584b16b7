// Converting a TrueType font into a stitch font: every character of a
// range rendered with the TrueType text renderer into a glyph, and the
// Convert True Type Font dialog (281) that does it into a new font design.
#pragma once

#include "foundation/base_dialog.h"

class CStitchFont;
class CTrueTypeTextSettings;

constexpr UINT IDD_CONVERT_TRUETYPE_FONT = 281;

// Range index 0: characters 32-127 (96 shown), 1: 1-127 (128), 2: 1-255
// (256). The font takes the cell size of the largest character, a border
// as tall and a base line of a fifth of the height; progress is shown.
// Mode 0 stitches each character as rendered; modes 1 (backstitch only)
// and 2 (backstitch and cross stitch) render it at eight times the size and
// trace it into backstitch at the first size, and leave the settings'
// point size at its whole points.
void ConvertTrueTypeToStitchFont(CTrueTypeTextSettings& settings, CStitchFont* font, int rangeIndex, int mode = 0,
                                 BOOL outline = FALSE);

class CConvertTrueTypeFontDlg : public CHelpDialog {
public:
    explicit CConvertTrueTypeFontDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void ShowFont();
    void EnableOutline();
};
