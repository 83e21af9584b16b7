// New Design: the one routine that gives a new document its design type,
// grid, fabric counts and, when the user picks one, a design template. The
// New commands of the design types ask in the New Design dialog of their
// type; File New, the browser and picture conversion use the remembered
// defaults without asking.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

class CTavelDoc;

// The choices New Design keeps for the whole run, so that each dialog
// opens with the previous one.
struct CNewDesignChoices {
    int designType = 1;
    double fabricCount = 14.0;
    double gaugeAcross = 7.5;
    double gaugeDown = 10.0;
    double ribGaugeAcross = 7.5;
    double ribGaugeDown = 10.0;
    int newDesign = 1;
    int useTemplate = 0;
    int width = 0;
    int height = 0;
    double widthInches = 0.0;
    double heightInches = 0.0;
    int gridAngle = 0;
    char palette[41] = "";
    char laceType[41] = "";
    char beadStitch[41] = "";
    int holesWithinAperture = 1;
    int hideAperture = 1;
    int rotation = 0;
};
CNewDesignChoices& GetNewDesignChoices();

// ask: show the dialog of the type. designType: a design type, -1 for the
// default type. documentMade: the framework already made the document and
// made it active; its own type is used and nothing is asked. The new (or
// given) document, null when New Design was cancelled or made nothing.
CTavelDoc* NewDesign(BOOL ask, int designType, BOOL documentMade);

// The remembered palette's file in the program folder ("%s.tvp"); path is
// left as it is without one.
void GetNewDesignPaletteFile(char* path);

// A knitting gauge as the dialogs show it: "%.1f stitches per 10cm across."
// with the setting StitchCountsAreMetric, else per 4 inches.
CString FormatGaugeText(double gauge, const char* direction);

// The dialog's control logic (runs the template dialogs' callback first).
void NewDesignDialogCallback(HWND dialog, int controlId, void* bindings);
// Called once the dialog has closed: a window made later may be given its
// handle, and the next dialog's controls send notices while they are
// filled, before its opening call, which must not be taken for its own.
void ForgetClosedNewDesignDialog();
