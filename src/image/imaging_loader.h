// Pictures read through the imaging control: any picture file the control
// reads, and scans. The controls live from first use to the end of the run;
// the loader reads the picture into a control and feeds it to a converter
// row by row.
#pragma once

#include "platform/base/windows_types.h"

class CImageConverter;
class CLead;
class CLead51;

// The hidden controls: files and scans; pictures of other subsystems; the
// scanning control. Each is made on first use.
CLead* GetImagingControl();
CLead* GetPictureControl();
CLead51* GetScannerControl();

// Loads the picture file into the control while the program's windows
// stay alive; a load taking more than a second shows a status window whose
// close box or Escape stops it (IMAGING_LOAD_CANCELLED). The control's
// status code.
int LoadPictureWaiting(CLead* control, const char* path);

// A picture file (or, with no path, a scan) fed into the converter. TRUE
// when the picture was fed and the import finished; the caller converts.
BOOL LoadImageWithImagingControl(CImageConverter* converter, const char* path, BOOL direct, BOOL reportErrors,
                                 int modeFlags, BOOL fitToDesign, BOOL keepSource);
BOOL AcquireWithScannerControl(CImageConverter* converter, const char* path, BOOL direct);
// The control's picture saved to a new temporary file, which becomes the
// converter's source picture and goes with it.
BOOL SaveScannedPicture(CLead* control, CImageConverter* converter);

// Whether the file's first bytes are those of a picture the control reads.
BOOL IsImagingPictureFile(const char* path);

// The Acquire and Select Source commands (and their backdrop forms).
void AcquireCommand(BOOL backdrop);
void SelectSourceCommand();
