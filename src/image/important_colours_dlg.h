// The Select Important Colours dialog: the converter's reduced picture, on
// which the user sprays the pixels whose colours matter (mode 0) or the
// area to convert (mode 1) with the mouse.
#pragma once

class CImageConverter;

constexpr unsigned IDD_IMPORTANT_COLOURS = 4490;
constexpr unsigned IDD_CONVERT_AREA = 254;

// Where the picture lies on the marking panel: panel pixels per picture
// pixel and the whole panel pixels left of and above the picture. The
// picture is fitted to the client and centred; marking the area to convert
// also starts it on a whole picture pixel.
struct PicturePanelLayout {
    double scale = 1.0;
    int marginX = 0, marginY = 0;
    // The panel's size (its margins included) in panel pixels.
    int width = 1, height = 1;
};
PicturePanelLayout LayOutPicturePanel(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight,
                                      bool areaMode);

// IDOK when the converter's mask holds the marks; any other result means
// no mask.
int RunSelectImportantColoursDialog(CImageConverter* converter, int mode);
