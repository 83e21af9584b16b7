// The size of the design a picture becomes, as the Convert Image dialog
// and the wizard's Set Design Size page keep it: stitches along the
// picture's long side (a position from 1 to the long side), stitches wide
// and high, the finished size in inches or centimetres, and the fabric
// count per inch or per 10 cm, each following the others. Stored in the
// conversion settings as ImportScale and ImportResol.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

class CDataExchange;
class CImageConverter;
class CWnd;

// The size controls that the Convert Image dialog and the wizard's Set
// Design Size page share: the long side's bar, and the stitches, finished
// size and fabric count edits with their spins.
constexpr int DESIGN_SIZE_BAR = 2058;
constexpr int DESIGN_SIZE_WIDE_EDIT = 2054, DESIGN_SIZE_WIDE_SPIN = 2181;
constexpr int DESIGN_SIZE_HIGH_EDIT = 2055, DESIGN_SIZE_HIGH_SPIN = 2182;
constexpr int DESIGN_SIZE_SIZE_WIDE_EDIT = 2052, DESIGN_SIZE_SIZE_WIDE_SPIN = 2179;
constexpr int DESIGN_SIZE_SIZE_HIGH_EDIT = 2053, DESIGN_SIZE_SIZE_HIGH_SPIN = 2180;
constexpr int DESIGN_SIZE_COUNT_EDIT = 1112, DESIGN_SIZE_COUNT_SPIN = 1113;
// The unit labels: inches or centimetres, per inch or per 10 cm.
constexpr int DESIGN_SIZE_INCHES = 2183, DESIGN_SIZE_CM = 2186;
constexpr int DESIGN_SIZE_PER_INCH = 2185, DESIGN_SIZE_PER_10CM = 2184;

class CDesignSize {
public:
    // The picture's size in pixels; halve (the dialog with "Full and Part
    // Stitch") counts two pixels a stitch along each side.
    CDesignSize(int pictureWidth, int pictureHeight, BOOL inches, BOOL perInch, BOOL halve);

    // From the settings; the page doubles the stored scale of part
    // stitches and clamps the fabric count neither here nor when stepped.
    void Load(const CImageConverter& settings, BOOL page);
    void UpdateSizes();
    void ApplyStitchWidth(int stitches);
    void ApplyStitchHeight(int stitches);
    // The fabric count typed: the finished size stays, the stitches follow.
    void SetFabricCount(const CString& text);

    // The edits and spins of the dialog and the page. Each acts only when
    // its own value changed, so that leaving a field as it was never
    // changes the design's size; TRUE when it acted.
    BOOL EditStitches(BOOL across, int stitches);
    // The finished width or height typed: the stitches it gives at the
    // fabric count, applied when they differ.
    BOOL EditFinishedSize(BOOL across, double size);
    // A spin's step on the finished size, made whole (up for a step down,
    // down for a step up).
    BOOL StepFinishedSize(BOOL across, int step);
    BOOL EditFabricCount(const CString& text);
    // A spin's step on the fabric count, made whole; the dialog keeps it
    // within 2 .. 200.
    void StepFabricCount(int step);
    // A step of one of the size spins (DESIGN_SIZE_*_SPIN): stitches wide
    // or high (at least 1), the finished size or the fabric count. FALSE
    // for another control.
    BOOL Spin(int spin, int step);
    void Store(CImageConverter& settings) const;

    int GetLongSide() const { return m_longSide; }
    int GetPosition() const { return m_position; }
    void SetPosition(int position);
    int GetStitchesWide() const { return m_stitchesWide; }
    int GetStitchesHigh() const { return m_stitchesHigh; }
    double GetSizeWide() const { return m_sizeWide; }
    double GetSizeHigh() const { return m_sizeHigh; }
    const CString& GetFabricCount() const { return m_fabricCount; }

private:
    // Per inch; 0 for a count that is not above 0.
    double CountPerInch() const;
    double CountPerUnit() const;

    int m_width, m_height;     // W and H
    int m_w, m_h;              // halved or not
    BOOL m_inches, m_perInch;
    BOOL m_landscape;
    int m_longSide;
    int m_position = 1;
    int m_stitchesWide = 1, m_stitchesHigh = 1;
    double m_sizeWide = 0, m_sizeHigh = 0;
    CString m_fabricCount = "14";
    BOOL m_page = FALSE; // loaded for the wizard's page
};

// What the size edits hold, as the dialog and the page exchange them.
struct CDesignSizeFields {
    int stitchesWide = 1, stitchesHigh = 1;
    double sizeWide = 0, sizeHigh = 0;
    CString fabricCount = "14";

    void Exchange(CDataExchange* dx);
    // The size's values taken into the fields.
    void Take(const CDesignSize& size);
    // The fields and the size's bar position shown in the dialog's controls.
    void Show(CWnd* dialog, const CDesignSize& size) const;
};

// The size spins' ranges for a picture of width x height pixels (stitches
// up to its pixels, finished sizes up to 1000) and the unit labels shown.
void PrepareDesignSizeControls(CWnd* dialog, int pictureWidth, int pictureHeight, BOOL inches, BOOL perInch);
