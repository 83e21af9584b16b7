// CTorchonPinSet: the pins of a torchon lace design, a diagonal lattice
// rebuilt from the design's size and one grid angle. Only the angle is
// saved (chunk 4368, older 4367); the pins are rebuilt after loading. The
// set keeps the rows' positions and the lattice width and works out each
// pin from its index, so that a large design costs a row's worth of memory
// instead of a point per pin.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <vector>

struct CStream;
class CDesign;
class CTavelDoc;

constexpr int TORCHON_TAG_OLD_ANGLE = 4367;
constexpr int TORCHON_TAG_ANGLE = 4368;
constexpr double TORCHON_DEFAULT_ANGLE = 0.785398163375;
// The most pins a design keeps: those of the largest new design (2048 x
// 2048 cells) at the steepest angle a file may give, a row every quarter
// cell. A larger grid read from a file gets pins for the rows that fit.
constexpr int TORCHON_MAX_PINS = 2049 * (4 * 2048 + 1);

class CTorchonPinSet {
public:
    CTorchonPinSet() = default;
    virtual ~CTorchonPinSet() = default;
    CTorchonPinSet(const CTorchonPinSet&) = delete;
    CTorchonPinSet& operator=(const CTorchonPinSet&) = delete;

    virtual CTavelDoc* GetDocument() { return nullptr; }
    virtual CDesign* GetDesign() = 0;

    // Rebuilds the pins of a torchon document's design of at least one
    // cell; anything else keeps the pins it has.
    void Refresh();
    int GetPinCount();
    // The caller keeps the index within 0 .. count - 1.
    CDoublePoint GetPin(int index) const;
    int GetPinsInFirstRow() const { return m_pinsInFirstRow; }
    int GetRowCount() const { return m_rowCount; }
    double GetGridAngle() const { return m_angle; }

    // The nearest pin by |dx| + |dy|, the lowest index on ties; the point
    // takes its position. -1, with the point unchanged, without pins.
    int FindNearestPin(CDoublePoint* point) const;
    // To the nearest cell corner or cell centre.
    static void SnapToPinGrid(CDoublePoint* point);

    BOOL Save(CStream* stream);
    // With offerConversion a torchon document's design is to ask (dialog
    // 331) whether it becomes bobbin lace once it is read whole
    // (AskConversionNowRead). Without the question the pins are rebuilt.
    BOOL Load(CStream* stream, BOOL offerConversion);
    // Asks the question the last load left, if any: a yes is remembered
    // for the design to carry out (TakeConversionRequest); keeping torchon,
    // or Cancel, rebuilds the pins.
    void AskConversionNowRead();
    // Whether the last load asked for the conversion; clears the request.
    BOOL TakeConversionRequest();

private:
    void BuildPins(int width, double height);

    // The y of each row, accumulated as the rows were laid out; even rows
    // hold the pins x = 0, 1 .. width, odd rows x = 0.5, 1.5 .. width - 0.5.
    std::vector<double> m_rowY;
    int m_width = 0;
    int m_pinCount = 0;
    double m_angle = TORCHON_DEFAULT_ANGLE;
    int m_pinsInFirstRow = 0;
    int m_rowCount = 0;
    BOOL m_askWhenRead = FALSE;
    BOOL m_convertWhenRead = FALSE;
};
