/*
 * Fills the current motif from a picture: the import type picks a reader, the reader feeds a
 * converter aimed at the motif, and Convert finishes the work.
 */
#include "image/picture_motif.h"

#include "document/open_any_file.h"
#include "image/image_converter.h"
#include "image/imaging_loader.h"
#include "image/picture_readers.h"
#include "motifs/current_motif.h"
#include "shell/tavel_app.h"

BOOL IsMotifPictureFile(const char* path)
{
    if (IsPictureFileName(path))
        return TRUE;
    return GetImportType(path) == IMPORT_OTHER && CanUseImagingControl() && IsImagingPictureFile(path);
}

BOOL ReadPictureIntoCurrentMotif(const char* path)
{
    CImageConverter converter(FALSE);
    converter.SetIntoCurrentMotif(TRUE);
    int read = 0;
    switch (GetImportType(path)) {
    case 2: read = LoadTiffFile(&converter, path, TRUE, 0, TRUE); break;
    case 4: read = LoadBmpFile(&converter, path, TRUE, 0, TRUE); break;
    case 6: read = LoadPcxFile(&converter, path, TRUE, 0, TRUE); break;
    default: read = LoadImageWithImagingControl(&converter, path, TRUE, TRUE, 0, TRUE, FALSE); break;
    }
    // Convert runs only when the reader succeeded and a motif exists.
    if (!read || !GetCurrentMotif())
        return FALSE;
    converter.Convert(FALSE);
    // Success is judged by a motif still being there, as Convert's outcome is not looked at.
    return GetCurrentMotif() != nullptr;
}
