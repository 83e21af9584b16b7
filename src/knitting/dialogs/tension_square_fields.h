// The tension square of the knitting dialogs: a square's width and height
// in the user's unit and the stitches across and rows down counted on it,
// kept as the texts of four edit boxes with their spin controls. The
// dialogs that show a square remember its size for the rest of the run, in
// inches.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

class CDataExchange;
class CWnd;

// A square size remembered until the program ends; the first dialog that
// uses it gives it 10 cm by 10 cm with the metric unit, else 4 by 4 inches.
struct CRememberedSquare {
    double width = 0.0;
    double height = 0.0;
    bool set = false;

    void SetDefaultIfUnset();
};

// The remembered squares, one per dialog that keeps its own.
enum class SquareOwner { TensionSquare, RibTensionSquare, GarmentMain, GarmentEdge, PictureKnit, Count };
CRememberedSquare& GetRememberedSquare(SquareOwner owner);
// Forgets them all, as at the program's start.
void ForgetRememberedSquares();

struct TensionSquareControls {
    int width, widthSpin;
    int height, heightSpin;
    int across, acrossSpin;
    int down, downSpin;
};

class CTensionSquareFields {
public:
    explicit CTensionSquareFields(const TensionSquareControls& controls) : m_controls(controls) {}

    // The square's size shown ("%.1f", centimetres with the metric unit)
    // and the counts it holds at the gauges (per inch).
    void Start(const CRememberedSquare& square, double stitchesPerInch, double rowsPerInch);
    // Counts from a tension of stitches and rows on a 10 cm square, over
    // the size shown.
    void SetCountsFromTension(int stitches, int rows);

    void Exchange(CDataExchange* dx);
    // Sizes 1 to 10000 tenths, counts 1 to 1000.
    void SetSpinRanges(CWnd* dialog) const;
    // Sizes to 0.1 .. 99.9 and counts to 1 .. 999; the lower limits only
    // with raiseLow. The spins follow the values.
    void Check(CWnd* dialog, BOOL raiseLow);

    BOOL IsEdit(int id) const;
    // A spin arrow of the square: its text becomes the spin's new position
    // (tenths for the sizes). FALSE for any other spin.
    BOOL Spin(int spinId, int position);

    // None of the four below 0.05.
    BOOL IsValid() const;
    double GetWidthInches() const;
    double GetHeightInches() const;
    double GetStitchesPerInch() const;
    double GetRowsPerInch() const;
    void Remember(CRememberedSquare& square) const;

    CString width;
    CString height;
    CString across;
    CString down;

private:
    TensionSquareControls m_controls;
};

// A spin's position for position (truncated), held within first..last
// before it becomes an int: a size typed far outside the range, such as
// -1e10, overflowed the conversion.
int SpinPositionWithin(double position, int first, int last);

// value to the decimals as printf rounds it: the form of the knitting
// dialogs' number fields.
CString FormatDecimals(double value, int decimals);
// The needle size as the knitting dialogs list it: 4 for 4.0, 3.5 for 3.5.
CString FormatNeedleSize(double size);
