// The Adjust Image dialog: the picture in an imaging control trimmed,
// turned and corrected before it is converted.
#pragma once

class CImageConverter;
class CLead;

// IDOK when the picture is to be converted (adjusted as the user chose),
// IDCANCEL when the import is cancelled.
int RunAdjustImageDialog(CLead* control, CImageConverter* converter);
