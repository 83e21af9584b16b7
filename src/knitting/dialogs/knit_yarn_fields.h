// What the Garment Information and New Picture Knit dialogs share besides
// the tension square: the needle and stitch type lists from the tension
// file, and choosing the wool from the thread charts.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

class CPaletteColour;
class CTensionSquareFields;
class CWnd;

// Every needle size of the tension file, as FormatNeedleSize writes it.
void FillNeedleList(CWnd* dialog, int comboId);
// The needle size chosen in a needle list; 0 when none is.
double ChosenNeedle(CWnd* dialog, int comboId);
// The needle size the needle field shows, which OK stores. Not the list's
// chosen item: Select Wool and typing change the field and leave an earlier
// choice selected, so storing the choice stored a needle no longer shown.
double ShownNeedle(CWnd* dialog, int comboId);
// Every stitch type of the tension file.
void FillStitchTypeList(CWnd* dialog, int comboId);
// The thread charts in their pick-a-colour use: the first colour chosen
// becomes the wool (name, RGB and number), and chart receives its chart.
// FALSE when the user cancelled or chose nothing.
BOOL PickWool(CWnd* parent, CPaletteColour& wool, CString& chart);
// The wool's description for the dialogs' wool texts.
CString DescribeWool(const CPaletteColour& wool);

// The counts of the square from the tension file's tension of the yarn
// (of its chart) or of the needle; FALSE, with the counts as they were,
// when the file does not list it. needle receives the yarn's needle.
BOOL TakeYarnTension(const CString& chart, CTensionSquareFields& square, double* needle);
BOOL TakeNeedleTension(double needle, CTensionSquareFields& square);
// Select Wool: the wool picked (woolText its description) and, when the
// tension file lists its yarn, the square's counts and the needle list
// (needleId) set from that tension. TRUE, with the yarn's needle, when
// the square took the tension.
BOOL SelectWoolTension(CWnd* dialog, CPaletteColour& wool, CString& woolText, CTensionSquareFields& square,
                       int needleId, double* needle);
