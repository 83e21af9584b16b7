// Filling a new document's stitch library from its type's stitch file, as
// the settings of its stitch bar list the stitches.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/view_settings.h"
#include "stitches/stitch_definition.h"
#include "stitches/stitch_library.h"

namespace {

constexpr int kMaxListedStitches = 10000;

bool TypeHasStitchBar(int designType)
{
    return designType == 16 || designType == 64 || designType == 128;
}

} // namespace

void CTavelDoc::FillStitchLibraryFromSettings()
{
    if (!TypeHasStitchBar(GetDesignType()) || GetStitchLibrary().GetCount() > 0)
        return;
    // The stitch file and the settings section follow the active design
    // type, so the document is active while they are read.
    CTavelDoc* previous = GetActiveDocument();
    if (previous != this)
        SetActiveDocument(this, TRUE);
    const int changed = IsChanged();

    CStitchLibrary file;
    file.LoadStitchFile();
    int listed = 0;
    for (; listed < kMaxListedStitches; listed++) {
        const CString name = GetToolbarStitch(listed);
        if (name.IsEmpty())
            break;
        for (int i = 0; i < file.GetCount(); i++)
            if (file.GetAt(i)->GetName() == name)
                GetStitchLibrary().AddCopy(*file.GetAt(i));
    }
    if (listed == 0)
        for (int i = 0; i < file.GetCount(); i++)
            GetStitchLibrary().AddCopy(*file.GetAt(i));

    SetChanged(changed);
    if (previous != this)
        SetActiveDocument(previous, TRUE);
}
