// The whole written pattern: the finished dimensions, each piece's
// knitting in order, the making up and the garment's total yarn.
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "knitting/knit_garment.h"
#include "knitting/knit_style.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "knitting/panels/garment_pattern_text.h"
#include "platform/base/paths.h"
#include "view/tavel_view.h"

namespace {

// At most this much of the pattern is laid out.
constexpr int kMostTextBytes = 100000;

} // namespace

// The cached text goes stale in three ways: the flag is set, the metric setting differs from the
// one it was built with, or the document's path has changed. The path counts because the header
// prints it, so saving under a new name must rebuild the text. With no owner document the path
// test is skipped.
bool CGarmentInstructionsPiece::IsTextStale() const
{
    if (m_textStale || m_builtMetric != GetMetric())
        return true;
    CTavelDoc* owner = GetOwnerDocument();
    return owner && owner->GetPathName() != m_builtPath;
}

// Returns a reference to the cached member, rebuilding it first when stale, so a later call can
// change the text a caller still refers to. The pattern is written to a temporary stream and then
// copied out.
const std::string& CGarmentInstructionsPiece::GetText()
{
    if (!IsTextStale())
        return m_text;
    CStream* stream = OpenStream(nullptr, 65, 0);
    // Without a stream the previous text is returned and nothing is marked fresh, so the next call
    // tries again.
    if (!stream)
        return m_text;
    AssembleInstructions(stream);
    // The length is capped before the copy: a pattern of 130000 bytes keeps its first 100000 and
    // loses its end, possibly in mid-sentence. A zero or negative length leaves the text empty.
    const int length = std::min(GetStreamLength(stream), kMostTextBytes);
    m_text.assign((size_t)std::max(length, 0), '\0');
    // Assembly leaves the stream at its end, so it must go back to the start before reading.
    RewindStream(stream);
    if (length > 0)
        ReadBytes(stream, m_text.data(), length);
    CloseStream(stream);
    // These records must match what IsTextStale compares. If one were not updated here, every
    // later call would rebuild the text.
    m_textStale = false;
    m_builtMetric = GetMetric();
    CTavelDoc* owner = GetOwnerDocument();
    m_builtPath = owner ? owner->GetPathName() : CString();
    ++m_buildCount;
    return m_text;
}

void CGarmentInstructionsPiece::WriteGarmentHeader(CStream* stream)
{
    const CKnitGarment* garment = GetGarment();
    WriteParagraph(stream, "\n<b>Finished garment dimensions");
    CTavelDoc* owner = GetOwnerDocument();
    // The garment's file as a person reads a path, on screen and printed.
    if (owner && !owner->GetPathName().IsEmpty())
        WriteParagraph(stream, DisplayFormOfPaths(owner->GetPathName().GetString()).c_str());
    if (garment && garment->GetProfile())
        WriteParagraph(stream, garment->GetProfile()->GetName());
    // Only these four pieces can give dimensions here, and those absent from the garment are
    // passed over.
    for (int index : {kPieceFront, kPieceDolman, kPieceSleeve, kPieceFrontBand}) {
        CGarmentPiece* piece = garment ? garment->GetPiece(index) : nullptr;
        if (piece && piece->IsInGarment())
            piece->WriteDimensions(stream);
    }
    WriteYarnSummary(stream);
}

// Adds up the yarn of the pieces in the garment and writes one total line, followed by an empty
// paragraph. With no active view it writes nothing at all.
void CGarmentInstructionsPiece::WriteYarnSummary(CStream* stream)
{
    if (!GetActiveView())
        return;
    const CKnitGarment* garment = GetGarment();
    double totalLength = 0, totalUnits = 0;
    CString lengthUnit, unitLengthText, unitName;
    bool first = true;
    for (int index = 0; garment && index < kPieceCount; ++index) {
        CGarmentPiece* piece = garment->GetPiece(index);
        if (!piece || !piece->IsInGarment())
            continue;
        double length = 0, units = 0;
        CString u1, u2, u3;
        // A piece that cannot give its usage is left out of the total, and its unit texts are not
        // used either.
        if (!piece->ComputeYarnUsage(&length, &u1, &units, &u2, &u3))
            continue;
        totalLength += length;
        totalUnits += units;
        // The unit texts come from the first piece that reports, while the figures of every
        // reporting piece are summed without conversion. Pieces giving 300 and 450 make 750 in the
        // first one's unit, so all must report in the same units.
        if (first) {
            lengthUnit = u1;
            unitLengthText = u2;
            unitName = u3;
            first = false;
        }
    }
    WriteParagraph(stream, CGarmentPiece::FormatYarnUsage("Total yarn usage", totalLength, lengthUnit, totalUnits,
                                                          unitLengthText, unitName));
    WriteParagraph(stream, "");
}

// Writes the making-up heading and the first seams. The result tells AssembleInstructions whether
// the shoulders are finished: FALSE means one seam is still open and the caller must write its
// joining after the front band and collar.
BOOL CGarmentInstructionsPiece::WriteToComplete(CStream* stream)
{
    WriteParagraph(stream, "\n<b>TO COMPLETE");
    const CKnitStyle* style = GetStyle();
    if (!style)
        return TRUE;
    const int neckline = style->GetNeckline(), sleeve = style->GetSleeveStyle(), collar = style->GetCollarStyle();
    // Boat necks and dolman sleeves get the heading but no seam sentence, and count as joined so
    // that no remaining seam is mentioned later.
    if (neckline == kBoat || sleeve == kDolman)
        return TRUE;
    const bool raglan = sleeve == kRaglan, saddle = style->GetSaddleShoulder() != 0;
    const bool neckbandCollar = collar == kRibbedCollar || collar == kFoldedCollar || collar == kFlatBandCollar ||
                                collar == kRolledEdge || collar == kTurtleneck;
    // Any one of these conditions joins every seam now. Only a jumper without a front placket and
    // with one of the listed collars goes on to leave a seam open. In both branches raglan is
    // tested before saddle.
    if (style->GetGarmentType() != kJumper || neckline == kFrontPlacket || !neckbandCollar) {
        WriteParagraph(stream, raglan   ? "Join all raglan seams.  "
                               : saddle ? "Join all saddle shoulder seams.  "
                                        : "Join both shoulder seams.  ");
        return TRUE;
    }
    WriteParagraph(stream, raglan   ? "Join both right and front left raglan seams.  "
                           : saddle ? "Join both right and front left saddle shoulder seams.  "
                                    : "Join left shoulder seam.  ");
    return FALSE;
}

// Writes the pattern in working order. Sleeves, dolmans and pockets are visited twice, with 0
// before the making up and with 1 after it, so moving a call changes the order the knitter
// follows.
void CGarmentInstructionsPiece::AssembleInstructions(CStream* stream)
{
    const CKnitGarment* garment = GetGarment();
    const CKnitStyle* style = GetStyle();
    // Gives null for a missing garment, a missing piece or one not in use, so each caller needs
    // just one test.
    auto piece = [&](int index) -> CGarmentPiece* {
        CGarmentPiece* p = garment ? garment->GetPiece(index) : nullptr;
        return p && p->IsInGarment() ? p : nullptr;
    };
    // Style 1 is a set-in pocket, whose separate piece is the lining. Two set-in hip pockets are
    // headed HIP POCKET LININGS, two of another style HIP POCKETS, and a single one HIP POCKET or
    // HIP POCKET LINING. The piece's instructions are written once even for two pockets.
    auto pocketHeading = [&](int index, int pocketStyle, int pockets, const char* one, const char* two) {
        CGarmentPiece* p = piece(index);
        if (!p)
            return;
        const bool setIn = pocketStyle == 1;
        if (pockets == kTwoPockets) {
            WriteParagraph(stream, setIn ? CString(one) + " LININGS" : CString(two));
            WriteParagraph(stream, "Work two pockets the same.  ");
        } else {
            WriteParagraph(stream, setIn ? CString(one) + " LINING" : CString(one));
        }
        p->WriteInstructions(stream, 0);
    };

    // A garment that could not be shaped has no pieces to write: the
    // pattern says why instead.
    if (garment && garment->IsShapingRefused())
        WriteParagraph(stream, garment->GetShapingProblem());
    WriteGarmentHeader(stream);
    if (CGarmentPiece* back = piece(kPieceBack))
        back->WriteInstructions(stream, 0);
    pocketHeading(kPieceHipPocket, style ? style->GetHipPocketStyle() : 0, style ? style->GetHipPockets() : 0,
                  "\n<b>HIP POCKET", "\n<b>HIP POCKETS");
    pocketHeading(kPieceBreastPocket, style ? style->GetBreastPocketStyle() : 0, style ? style->GetBreastPockets() : 0,
                  "\n<b>BREAST POCKET", "\n<b>BREAST POCKETS");
    for (int index : {kPieceFront, kPieceSleeve, kPieceDolman})
        if (CGarmentPiece* p = piece(index))
            p->WriteInstructions(stream, 0);
    // The result is kept because the front band and collar come between the first seams and the
    // last one.
    const BOOL joined = WriteToComplete(stream);
    for (int index : {kPieceFrontBand, kPieceCollar})
        if (CGarmentPiece* p = piece(index))
            p->WriteInstructions(stream, 0);
    if (!joined)
        WriteParagraph(stream, "Join remaining shoulder seam.  ");
    for (int index : {kPieceSleeve, kPieceDolman})
        if (CGarmentPiece* p = piece(index))
            p->WriteInstructions(stream, 1);
    if (CGarmentPiece* p = piece(kPieceHipPocket)) {
        // Only a set-in pocket gets a band heading, but the second part of the instructions is
        // written for every pocket style.
        if (style && style->GetHipPocketStyle() == 1)
            WriteParagraph(stream, "\n<b>HIP POCKET BAND");
        p->WriteInstructions(stream, 1);
    }
    if (CGarmentPiece* p = piece(kPieceBreastPocket)) {
        if (style && style->GetBreastPocketStyle() == 1)
            WriteParagraph(stream, "\n<b>BREAST POCKET BAND");
        p->WriteInstructions(stream, 1);
    }
    // Buttons need both an opening and a band: a jumper with a front placket and a band gets this
    // line, a cardigan with no band does not.
    if (style && (style->GetGarmentType() == kCardigan || style->GetNeckline() == kFrontPlacket) &&
        style->GetFrontBandStyle() != kNoBand)
        WriteParagraph(stream, "Sew on buttons.  ");
}
