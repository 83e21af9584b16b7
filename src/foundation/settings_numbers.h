// Number text as the settings and configuration files store it, converted
// by the C library's atoi and atof rules but independent of the process
// locale: the files always use a point as decimal separator.
#pragma once

// Leading white space, an optional sign, then decimal digits up to the
// first other character; 0 when the text does not start with a number.
// Values beyond the int range are held at its ends.
int SettingsTextToInt(const char* text);

// Leading white space, then the longest decimal number (with optional sign,
// fraction and exponent) at the start; 0.0 when there is none.
double SettingsTextToDouble(const char* text);
