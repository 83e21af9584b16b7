// Framing (403): the active document's mount (size, aperture size and
// shape, colour, centring) and picture frame with its width, in the unit
// of the Metric setting, with a preview of the design in mount and frame.
// OK writes the settings and redraws the view; Cancel changes nothing.
// Frame Width (524) asks the width of a frame being added to the frame
// library.
#pragma once

#include "foundation/base_dialog.h"
#include "motifs/picture_frame.h"
#include "platform/base/cstring.h"

constexpr UINT IDD_FRAMING = 403;
constexpr UINT IDD_FRAME_WIDTH = 524;
constexpr int FRAMING_SHOW_MOUNT = 1759;
constexpr int FRAMING_MOUNT_WIDTH = 1991;
constexpr int FRAMING_MOUNT_HEIGHT = 1992;
constexpr int FRAMING_APERTURE_WIDTH = 1993;
constexpr int FRAMING_APERTURE_HEIGHT = 1994;
constexpr int FRAMING_FRAME_WIDTH = 1995;
constexpr int FRAMING_COLOUR_BUTTON = 2038;
constexpr int FRAMING_COLOUR_COMBO = 2010;
constexpr int FRAMING_DESIGN_SIZE = 122;
constexpr int FRAMING_PREVIEW = 1453;
constexpr int FRAMING_SHOW_FRAME = 2779;
constexpr int FRAMING_SELECT_FRAME = 2781;

// A length text in the unit shown: its leading number kept in
// minimum..maximum and written back with the unit word; the spin position
// in tenths.
int NormaliseLengthText(CString& text, double minimum, double maximum);

// The proposed aperture and mount (inches) for a design of widthIn x
// heightIn inches, in whole centimetres or inches about 5 cm or 2 inches
// larger.
struct ProposedMount {
    double apertureWidth, apertureHeight, mountWidth, mountHeight;
};
ProposedMount ProposeMount(double widthIn, double heightIn, BOOL metric);

class CFramingDlg : public CHelpDialog {
public:
    explicit CFramingDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void UpdateSizes();
    void UpdateEnabling();
    void SelectFrame();
    void ChooseColour();
    void ShowColourInCombo();
    void Redraw(int id);
    void DrawPreview(const DRAWITEMSTRUCT* item);

    CString m_mountWidth, m_mountHeight, m_apertureWidth, m_apertureHeight, m_frameWidth;
    CString m_designSize;
    int m_shape = 0;
    int m_centre = 1;
    int m_showMount = 0;
    int m_showFrame = 0;
    COLORREF m_colour = RGB(255, 255, 255);
    COLORREF m_remembered = RGB(255, 255, 255);
    CPictureFrame m_frame;
    double m_countAcross = 14.0;
    double m_countDown = 14.0;
    BOOL m_exchanging = FALSE;
};

class CFrameWidthDlg : public CHelpDialog {
public:
    CFrameWidthDlg(double inches, CWnd* parent);
    double GetWidth() const { return m_width; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void Normalise();

    double m_width;
    CString m_text;
};
