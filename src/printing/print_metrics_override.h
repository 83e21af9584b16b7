// The print-metrics override: while it is active a context and rectangle
// stand in for the printer (bitmaps, previews, page-layout areas), and its
// scale is the drawing scale of the renderers. One state for the process,
// saved and restored whole so that overrides nest.
#pragma once

#include "platform/base/windows_types.h"

struct CPrintMetricsOverride {
    HDC dc = nullptr;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int dpiX = -1;
    int dpiY = -1;
    double scale = 1.0;
    BOOL active = FALSE;
};

// Saves the whole state in saved and makes the context and rectangle the
// active override; resolutions and scale keep their values.
CPrintMetricsOverride* PushPrintMetricsOverride(CPrintMetricsOverride* saved, HDC dc, int left, int top, int right,
                                                int bottom);
void PopPrintMetricsOverride(const CPrintMetricsOverride* saved);
// Answers the previous state.
BOOL SetPrintMetricsOverrideActive(BOOL active);
BOOL IsPrintMetricsOverrideActive();
// A copy of the whole state.
CPrintMetricsOverride GetPrintMetricsOverrideState();
HDC GetPrintMetricsOverrideDC();
// The scale while the override is active, else 1.0.
double GetPrintMetricsOverrideScale();
void SetPrintMetricsOverrideScale(double scale);
// Fixed resolutions; -1 removes them.
void SetPrintMetricsOverrideDpiX(int dpi);
void SetPrintMetricsOverrideDpiY(int dpi);
