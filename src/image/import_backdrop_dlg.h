// The Import Image as Backdrop dialog: how many picture pixels make a
// stitch of the backdrop, and whether it goes into the current design.
#pragma once

class CImageConverter;

constexpr unsigned IDD_IMPORT_BACKDROP = 2224;

// IDOK when the import goes on with the converter set for a backdrop.
int RunImportBackdropDialog(CImageConverter* converter);
