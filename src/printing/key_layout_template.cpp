#include "printing/key_layout_template.h"

#include "chart/line_stitch_names.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"

namespace {

constexpr const char* kEndOfLine = "\r\n";

void AddLine(CString& text, const CString& line)
{
    text += line;
    text += kEndOfLine;
}

// A title tag, its key tag and the empty line after them.
void AddStitchKey(CString& text, const CString& titleTag, const char* keyTag)
{
    AddLine(text, titleTag);
    AddLine(text, keyTag);
    AddLine(text, "");
}

} // namespace

CString BuildDefaultKeyLayout()
{
    // Without a document the defaults describe a plain cross stitch design, so a usable template
    // still comes out.
    CTavelDoc* document = GetActiveDocument();
    const int type = document ? document->GetDesignType() : 1;
    const int specialtyStitches = document ? document->GetSpecialtyStitchCount() : 0;
    const BOOL lace = document ? document->IsLace() : FALSE;
    const int fullStitchStyle = document ? document->GetFullStitchStyle() : 0;
    const CString lineStitches = GetLineStitchTerm(TRUE);

    CString text;
    AddLine(text, "");
    AddLine(text, "<title>");
    AddLine(text, "<chart titles>");
    if (type == 64 || type == 16 || type == 128 || specialtyStitches > 0) {
        AddLine(text, "<needlepoint key>");
        AddLine(text, "");
    }
    if (!lace) {
        // Plain crosses, knitting and crochet need no title over their key.
        const bool untitled =
            fullStitchStyle == 0 && ((type == 1 && specialtyStitches == 0) || type == 64 || type == 2);
        // Type 1 with style 0 and no specialty stitches goes untitled, while a single specialty
        // stitch brings the title back. The title tag stays, with empty text, on the key's own
        // line.
        if (untitled) {
            AddLine(text, "<cross stitch title:><cross stitch key>");
            AddLine(text, "");
        } else {
            const CString name = document ? document->GetFullStitchName() : CString("Cross Stitch");
            AddStitchKey(text, "<cross stitch title:" + name + " in:>", "<cross stitch key>");
        }
        AddStitchKey(text, "<cross stitch over 1 title:Cross Stitch Over 1 in:>", "<cross stitch over 1 key>");
        AddStitchKey(text, "<half stitch forward title:Half Stitch (forward) in:>", "<half stitch forward key>");
        AddStitchKey(text, "<half stitch backward title:Half Stitch (backward) in:>", "<half stitch backward key>");
        AddStitchKey(text, "<back stitch title:" + lineStitches + " in:>", "<back stitch key>");
        AddStitchKey(text, "<french knot title:French Knots in:>", "<french knot key>");
    } else {
        // The spelling "gmip" in the key tag is the one kStitchKinds uses, so both have to change
        // together.
        AddStitchKey(text, "<gimp title:" + lineStitches + " in:>", "<gmip key>");
    }
    // Beads are tested outside the lace choice, so either layout can have them.
    if (document && document->CanHaveBeads())
        AddStitchKey(text, "<bead title:Beads in:>", "<bead key>");
    if (!lace) {
        AddLine(text, "<stitch count:Stitch Count >");
        AddLine(text, "<fabric counts:Design Area >");
        AddLine(text, "");
    }
    AddLine(text, "<notes:Note: >");
    AddLine(text, "");
    AddLine(text, "<design by:Design By: >");
    AddLine(text, "");
    AddLine(text, "<copyright:Copyright<c>By: >");
    return text;
}
