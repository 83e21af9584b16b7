// The Select Important Colours dialog: the converter's reduced picture, on
// which the user sprays the pixels whose colours matter (mode 0) or the
// area to convert (mode 1) with the mouse.
#pragma once

class CImageConverter;

constexpr unsigned IDD_IMPORTANT_COLOURS = 4490;
constexpr unsigned IDD_CONVERT_AREA = 254;

// IDOK when the converter's mask holds the marks; any other result means
// no mask.
int RunSelectImportantColoursDialog(CImageConverter* converter, int mode);
