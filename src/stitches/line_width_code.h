// The width word new line stitches get, from the current stitch code and
// the design type, and the user's thin and thick line widths (in cells)
// that blackwork and punched-card designs use.
#pragma once

// 1/256 of a cell: 512 for the double-line, full-line and long-stitch
// codes, else 256; blackwork and punched-card designs use the user widths.
int GetCurrentLineWidthCode();

int GetUserThinWidth();
int GetUserThickWidth();
void SetUserThinWidth(int width);
void SetUserThickWidth(int width);
