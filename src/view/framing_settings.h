// CFramingSettings: the card mount with its aperture round a design and the
// picture frame round the mount, held by every document (one of its bases)
// and saved with the design (chunks 3925 and 3926).
#pragma once

#include "motifs/picture_frame.h"
#include "platform/base/windows_types.h"

struct CStream;
class CTavelDoc;

constexpr int FRAMING_TAG_MOUNT = 3925;
constexpr int FRAMING_TAG_FRAME = 3926;

class CFramingSettings {
public:
    CFramingSettings() = default;
    CFramingSettings(const CFramingSettings&) = default;
    CFramingSettings& operator=(const CFramingSettings&) = default;

    // The document the settings are part of; none for loose settings.
    virtual CTavelDoc* GetDocument() { return nullptr; }

    BOOL GetShowMount() const { return m_showMount; }
    void SetShowMount(BOOL show) { m_showMount = show; }
    // Sizes in inches; negative: not set.
    double GetMountWidth() const { return m_mountWidth; }
    void SetMountWidth(double width) { m_mountWidth = width; }
    double GetMountHeight() const { return m_mountHeight; }
    void SetMountHeight(double height) { m_mountHeight = height; }
    double GetApertureWidth() const { return m_apertureWidth; }
    void SetApertureWidth(double width) { m_apertureWidth = width; }
    double GetApertureHeight() const { return m_apertureHeight; }
    void SetApertureHeight(double height) { m_apertureHeight = height; }
    // 0 rectangular, 1 oval.
    int GetApertureShape() const { return m_apertureShape; }
    void SetApertureShape(int shape) { m_apertureShape = shape; }
    // 0 centred on the design, 1 on the grid.
    int GetCentring() const { return m_centring; }
    void SetCentring(int centring) { m_centring = centring; }
    COLORREF GetMountColour() const { return RGB(m_mountRed, m_mountGreen, m_mountBlue); }
    void SetMountColour(COLORREF colour);

    CPictureFrame& GetFrame() { return m_frame; }
    void SetFrame(const CPictureFrame& frame) { m_frame = frame; }
    double GetFrameWidth() const { return m_frame.GetWidth(); }
    // A frame without a valid picture is not shown: the flag is cleared.
    BOOL GetShowFrame();
    void SetShowFrame(BOOL show) { m_showFrame = show; }

    BOOL Write(CStream* stream);
    BOOL Read(CStream* stream);

    // The cells the mount covers round the grid's or the design's centre;
    // FALSE for settings that are not part of a document.
    BOOL GetFramedSize(int* left, int* top, int* right, int* bottom);

private:
    BOOL m_showMount = FALSE;
    double m_mountWidth = -1.0;
    double m_mountHeight = -1.0;
    double m_apertureWidth = -1.0;
    double m_apertureHeight = -1.0;
    int m_apertureShape = 0;
    int m_centring = 1;
    BYTE m_mountRed = 255;
    BYTE m_mountGreen = 255;
    BYTE m_mountBlue = 255;
    CPictureFrame m_frame;
    BOOL m_showFrame = FALSE;
};
