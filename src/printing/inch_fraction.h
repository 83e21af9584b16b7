// Sizes in inches and eighths as the printed key's design size line shows
// them.
#pragma once

// Writes the size into the first seven characters of field: whole inches
// at 0-1 (the tens only from 10 on), the eighths at 3-5 ("3/8"); a whole
// number blanks the "/" at 4. Other characters stay as they were.
void FormatInchFraction(char* field, double inches);
