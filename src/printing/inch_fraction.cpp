/*
 * Rounds a size to the nearest eighth and writes its digits into fixed places of field.
 */
#include "printing/inch_fraction.h"

void FormatInchFraction(char* field, double inches)
{
    // Half an eighth turns truncation into rounding: 2.95 becomes 3.0125, so whole 3.
    inches += 1.0 / 16.0;
    const long whole = (long)inches;
    const int eighths = (int)((inches - whole) * 8.0);
    if (whole >= 10)
        field[0] = (char)('0' + (whole / 10) % 10);
    if (whole > 0)
        field[1] = (char)('0' + whole % 10);
    static const char* const kFractions[8] = {nullptr, "18", "14", "38", "12", "58", "34", "78"};
    if (eighths >= 1 && eighths <= 7) {
        field[3] = kFractions[eighths][0];
        field[5] = kFractions[eighths][1];
    } else {
        field[4] = ' ';
    }
}
