/*
 * Sorts a save name into one of three kinds and writes the document accordingly. The picture test
 * comes first and wins if both tests would accept a path. WriteSavedFile goes by the target alone,
 * so it must be the one found for the same path.
 */
#include "shell/saved_file_kinds.h"

#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "image/cell_picture.h"

SaveTarget SaveTargetOfPath(const char* path)
{
    if (CellPictureFormatOfPath(path))
        return SaveTarget::Picture;
    if (IsChartImportKind(GetImportType(path)))
        return SaveTarget::OtherChart;
    return SaveTarget::Design;
}

BOOL WriteSavedFile(CTavelDoc* document, const char* path, SaveTarget target)
{
    switch (target) {
    case SaveTarget::Picture:
        return WriteCellPictureFile(document, path);
    case SaveTarget::OtherChart:
        ShowErrorForFile("%s is the name of another program's chart file.\n"
                         "Designs are saved as design files: choose another name.",
                         path);
        return FALSE;
    case SaveTarget::Design:
    default:
        // Writing says why it failed.
        return WriteDocumentFile(document, path);
    }
}
