/*
 * Holds the four values of a tension square as the text shown, and converts between that text, a
 * gauge per inch and a tension counted on 10 cm. Start fills the texts from a remembered square
 * and a gauge, Check bounds them and moves the spins, and the getters work the gauge out again.
 * Sizes are shown in cm or inches by the metric setting but remembered in inches. The remembered
 * squares are shared by the whole program, one for each owner.
 */
#include "knitting/dialogs/tension_square_fields.h"

#include "foundation/program_settings.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/wnd.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kCmPerInch = 2.54;
constexpr double kTenCmInInches = 3.937007874015748;

CRememberedSquare g_squares[(int)SquareOwner::Count];

// The factor from inches to the unit on screen: multiply to show a size, divide to read it.
double ShownPerInch()
{
    return GetMetric() ? kCmPerInch : 1.0;
}

CString FormatCount(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

// Counts beyond the int range cannot be shown; they are cut at the
// largest count a square can hold long before that.
int CountOf(double value)
{
    // The negated test also sends NaN to 0, which a plain "value < 0" would let through to the
    // cast.
    if (!(value >= 0.0))
        return 0;
    return value > 1e6 ? 1000000 : (int)value;
}

// A typed count read as an integer, held within the int range: read
// unbounded, a count of 4294967295 wrapped round to -1 and escaped the
// upper limit.
int TypedCount(const CString& text)
{
    const long long value = std::strtoll(text, nullptr, 10);
    return (int)std::clamp<long long>(value, INT_MIN, INT_MAX);
}

// A typed size read as a decimal number; "nan" is no number and reads as 0,
// as any other text that is none does.
double TypedSize(const CString& text)
{
    const double value = std::atof(text);
    return std::isnan(value) ? 0.0 : value;
}

// Size spins count in tenths, count spins in whole numbers. Both ranges reach beyond the limits in
// Check, which cuts at 99.9 and 999, so a step past the limit is brought back there.
constexpr int kSizeSpinLast = 10000;
constexpr int kCountSpinLast = 1000;

} // namespace

void CRememberedSquare::SetDefaultIfUnset()
{
    if (set)
        return;
    // 10 cm or 4 inches, both held in inches. A square that is already set keeps its size even if
    // the unit has changed since.
    width = height = GetMetric() ? kTenCmInInches : 4.0;
    set = true;
}

// Gives a reference into the shared array, so a change made through it is seen by the next dialog
// of the same owner. Count is the array's size and not a valid owner.
CRememberedSquare& GetRememberedSquare(SquareOwner owner)
{
    return g_squares[(int)owner];
}

void ForgetRememberedSquares()
{
    for (CRememberedSquare& square : g_squares)
        square = CRememberedSquare();
}

void CTensionSquareFields::Start(const CRememberedSquare& square, double stitchesPerInch, double rowsPerInch)
{
    // Size times gauge gives the count, and the added 0.5 rounds it to the nearest whole: 4 inches
    // at 7.2 rows per inch is 28.8 and shows 29. A negative gauge ends as 0.
    down = FormatCount(CountOf(square.height * rowsPerInch + 0.5));
    across = FormatCount(CountOf(square.width * stitchesPerInch + 0.5));
    width = FormatDecimals(square.width * ShownPerInch(), 1);
    height = FormatDecimals(square.height * ShownPerInch(), 1);
}

void CTensionSquareFields::SetCountsFromTension(int stitches, int rows)
{
    // A tension is counted on 10 cm; the shown square is in cm or inches.
    const double perTenCm = GetMetric() ? 1.0 : kCmPerInch;
    // With 28 stitches on 10 cm, a 10.0 cm square takes 28. A 4.0 inch square gives 4 * 28 * 2.54
    // / 10 = 28.448, also shown as 28.
    across = FormatCount(CountOf(std::atof(width) * stitches * perTenCm / 10 + 0.5));
    down = FormatCount(CountOf(std::atof(height) * rows * perTenCm / 10 + 0.5));
}

void CTensionSquareFields::Exchange(CDataExchange* dx)
{
    DDX_Text(dx, m_controls.height, height);
    DDX_Text(dx, m_controls.width, width);
    DDX_Text(dx, m_controls.across, across);
    DDX_Text(dx, m_controls.down, down);
}

void CTensionSquareFields::SetSpinRanges(CWnd* dialog) const
{
    dialog->SendDlgItemMessage(m_controls.widthSpin, UDM_SETRANGE32, 1, kSizeSpinLast);
    dialog->SendDlgItemMessage(m_controls.heightSpin, UDM_SETRANGE32, 1, kSizeSpinLast);
    dialog->SendDlgItemMessage(m_controls.acrossSpin, UDM_SETRANGE32, 1, kCountSpinLast);
    dialog->SendDlgItemMessage(m_controls.downSpin, UDM_SETRANGE32, 1, kCountSpinLast);
}

// Upper limits always apply, but low values are raised only with raiseLow, so that a typed 0 can
// survive until IsValid refuses it. Only the texts and the spins change here; the caller shows the
// texts through its own exchange.
void CTensionSquareFields::Check(CWnd* dialog, BOOL raiseLow)
{
    auto checkSize = [&](CString& text, int spin) {
        double value = TypedSize(text);
        if (raiseLow && value < 0.1)
            value = 0.1;
        else if (value > 99.9)
            value = 99.9;
        text = FormatDecimals(value, 1);
        // Tenths, rounded: 10.0 gives position 100. A low value that was left alone is held at
        // position 1, so spin and text may differ until it is corrected.
        const int position = SpinPositionWithin(value * 10 + 0.5, 1, kSizeSpinLast);
        if (dialog && dialog->m_hWnd)
            dialog->SendDlgItemMessage(spin, UDM_SETPOS32, 0, (LPARAM)position);
    };
    auto checkCount = [&](CString& text, int spin) {
        int value = TypedCount(text);
        if (raiseLow && value < 1)
            value = 1;
        else if (value > 999)
            value = 999;
        text = FormatCount(value);
        const int position = SpinPositionWithin(value, 1, kCountSpinLast);
        if (dialog && dialog->m_hWnd)
            dialog->SendDlgItemMessage(spin, UDM_SETPOS32, 0, (LPARAM)position);
    };
    checkSize(width, m_controls.widthSpin);
    checkSize(height, m_controls.heightSpin);
    checkCount(across, m_controls.acrossSpin);
    checkCount(down, m_controls.downSpin);
}

BOOL CTensionSquareFields::IsEdit(int id) const
{
    return id == m_controls.width || id == m_controls.height || id == m_controls.across || id == m_controls.down;
}

// Stores the new position as text without any limit, so the caller runs Check next. FALSE means
// the spin is not one of the square's, and nothing has changed.
BOOL CTensionSquareFields::Spin(int spinId, int position)
{
    if (spinId == m_controls.widthSpin)
        width = FormatDecimals(position / 10.0, 1);
    else if (spinId == m_controls.heightSpin)
        height = FormatDecimals(position / 10.0, 1);
    else if (spinId == m_controls.acrossSpin)
        across = FormatCount(position);
    else if (spinId == m_controls.downSpin)
        down = FormatCount(position);
    else
        return FALSE;
    return TRUE;
}

BOOL CTensionSquareFields::IsValid() const
{
    // Half of the smallest step shown: "0.0" fails and "0.1" passes, as does a count of 1. The
    // negated comparison refuses NaN as well.
    for (const CString* text : {&width, &height, &across, &down})
        if (!(std::atof(*text) >= 0.05))
            return FALSE;
    return TRUE;
}

double CTensionSquareFields::GetWidthInches() const
{
    return std::atof(width) / ShownPerInch();
}

double CTensionSquareFields::GetHeightInches() const
{
    return std::atof(height) / ShownPerInch();
}

double CTensionSquareFields::GetStitchesPerInch() const
{
    // Both steps use the text on screen: 28 stitches across 10.0 cm are 28 / 3.937, or about 7.11
    // per inch. A width of 0 gives no finite gauge, so callers test IsValid or the result.
    return std::atof(across) / GetWidthInches();
}

double CTensionSquareFields::GetRowsPerInch() const
{
    return std::atof(down) / GetHeightInches();
}

void CTensionSquareFields::Remember(CRememberedSquare& square) const
{
    // Stored in inches, so the square keeps its real size if the unit setting changes before the
    // next dialog opens.
    square.width = GetWidthInches();
    square.height = GetHeightInches();
    square.set = true;
}

int SpinPositionWithin(double position, int first, int last)
{
    // Limits are tested before the cast, because converting a NaN or a double beyond the int range
    // is undefined. NaN gives first.
    if (!(position >= first))
        return first;
    return position >= last ? last : (int)position;
}

CString FormatDecimals(double value, int decimals)
{
    CString text;
    text.Format("%.*f", decimals, value);
    return text;
}

CString FormatNeedleSize(double size)
{
    // Sizes are shown as whole or half: 4.5 has whole part 4 and is more than 0.1 away from it,
    // giving "4.5". 3.95 is lifted to 4 by the added 0.1 and shows as "4".
    const int whole = (int)(size + 0.1);
    CString text;
    text.Format(size - whole > 0.1 || whole - size > 0.1 ? "%d.5" : "%d", whole);
    return text;
}
