/*
 * Tells the user what survived when a damaged design file was opened. The document's list of
 * chunks read before the damage is both the sign that this happened and the source of the text: an
 * empty list means nothing to report. Reporting marks the document for saving under a new name,
 * turns the chunk tags into names and shows the message.
 */
#include "document/partly_read_design.h"

#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"

#include <algorithm>

namespace {

// The parts a user knows a design by, in the order the file holds them.
struct ReadPart {
    int tag;
    const char* name;
};
constexpr ReadPart kReadParts[] = {
    {DOC_TAG_DESIGN_INFO, "the design information"}, {DOC_TAG_DESIGN, "the stitches and colours"},
    {DOC_TAG_ANNOTATIONS, "the annotations"},         {DOC_TAG_STITCH_LIBRARY, "the stitch library"},
    {DOC_TAG_PAGE_LAYOUT, "the page layout"},         {DOC_TAG_PRINT_SETTINGS, "the print settings"},
    {DOC_TAG_FILL_AREAS, "the fill areas"},           {DOC_TAG_GARMENT, "the garment"},
    {kOlderGridBeforeDamage, "part of the stitches"},
};

// "a", "a and b", "a, b and c".
CString JoinNames(const std::vector<const char*>& names)
{
    CString text;
    for (size_t i = 0; i < names.size(); i++) {
        // With three names the second is preceded by a comma and the third, where i + 1 is 3, by
        // "and".
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

} // namespace

BOOL IsPartlyReadDesign(const CTavelDoc* document)
{
    return document && !document->GetChunksReadBeforeDamage().empty() ? TRUE : FALSE;
}

CString DescribePartlyReadDesign(const char* path, const std::vector<int>& chunksRead)
{
    std::vector<const char*> kept;
    // Walking the table rather than the list keeps the names in the table's order, names a
    // repeated tag once and passes over tags that the table does not hold.
    for (const ReadPart& part : kReadParts)
        if (std::find(chunksRead.begin(), chunksRead.end(), part.tag) != chunksRead.end())
            kept.push_back(part.name);
    // The header alone still gives the design its name and type.
    const CString what = kept.empty() ? CString("only the design's name and type") : JoinNames(kept);
    CString text;
    text.Format("The file %s is damaged.\nWhat was read before the damage has been kept: %s.\n"
                "Save the design under a new name to leave the damaged file as it is.",
                path ? path : "", (const char*)what);
    return text;
}

void ReportPartlyReadDesign(CTavelDoc* document, const char* path)
{
    if (!IsPartlyReadDesign(document))
        return;
    document->SetNeedsSaveAs(TRUE);
    ShowError(DescribePartlyReadDesign(path, document->GetChunksReadBeforeDamage()));
}
