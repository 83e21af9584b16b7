// Print Margins (4453 in centimetres with the Metric setting, else 4454 in
// inches): the page margins and mirrored margins of a settings section
// ("MarginLeft", "MarginRight", "MarginTop", "MarginBottom" in inches,
// "MirrorMargins"), written back on OK. FALSE on Cancel.
#pragma once

#include "platform/base/windows_types.h"

class CWnd;

BOOL RunPrintMarginsDialog(CWnd* parent, const char* section);
