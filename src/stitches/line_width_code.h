// The width word new line stitches get, from the current stitch code and
// the design type, and the user's thin and thick line widths (in cells)
// that blackwork and punched-card designs use.
#pragma once

// The width codes of a normal and of a thick line, in 1/256 of a cell.
constexpr int kNormalLineWidth = 256;
constexpr int kThickLineWidth = 512;

// 1/256 of a cell: 512 for the double-line, full-line and long-stitch
// codes, else 256; blackwork and punched-card designs use the user widths.
int GetCurrentLineWidthCode();

int GetUserThinWidth();
int GetUserThickWidth();
void SetUserThinWidth(int width);
void SetUserThickWidth(int width);
