// The written pattern of the sleeves: cast on and cuff, seam, cap and
// saddle insert; in the making up, sewing in or the armhole bands.
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "knitting/knit_style.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_pattern_text.h"

namespace {

CGarmentSegment SleeveSeg(CGarmentPiece& piece, int code)
{
    CGarmentSegment s;
    piece.GetOutlineSegment(&s, code);
    return s;
}

} // namespace

void CGarmentSleevePiece::WriteInstructions(CStream* stream, int pass)
{
    CKnitDefaults* d = GetKnitDefaults();
    const double sx = d->GetStitchesPerInch1(), sy = d->GetRowsPerInch1();
    const SymmetricPhraseGauge gauge{sx, sy};
    const CKnitStyle* style = GetStyle();
    const int sleeveStyle = style ? style->GetSleeveStyle() : kSetIn;
    const CGarmentSegment lower = SleeveSeg(*this, 6), seam = SleeveSeg(*this, 7), top = SleeveSeg(*this, 8), saddle = SleeveSeg(*this, 21);
    const CGarmentSegment cuff = SleeveSeg(*this, 25), cuffSide = SleeveSeg(*this, 26);
    const bool hasSeam = !IsSegmentEmpty(seam), hasSaddle = !IsSegmentEmpty(saddle);

    if (pass == 1) {
        if (!hasSeam && IsSegmentEmpty(cuff)) {
            // Sleeveless without a hem style: the armholes have no band, so
            // no band of 0 stitches is picked up and worked.
            WriteFragment(stream, "Sew side seams.  ");
            return;
        }
        if (!hasSeam) {
            WriteParagraph(stream, "\n<b>ARMHOLE BANDS");
            WriteFragment(stream, PatternText("Using %.2fmm needles ", d->GetNeedle2()));
            WriteFragment(stream, PatternText("pick up and k %d sts along ",
                                              ToCount(2 * cuff.b.x, d->GetStitchesPerInch2())));
            WriteParagraph(stream, "armhole edge.  ");
            WriteFragment(stream, PatternText("Work %s in rib.  ", (const char*)FormatRowsLength(
                                                                        cuffSide.a.y - cuffSide.b.y, d->GetRowsPerInch2())));
            WriteFragment(stream, "Cast off loosely in rib.  ");
            WriteFragment(stream, "Sew side seams.  ");
            return;
        }
        if (sleeveStyle == kDrop) {
            if (GetMetric())
                WriteFragment(stream, PatternText("Place markers %.1fcm down from shoulder seams.  ", top.a.x * 2.54));
            else
                WriteFragment(stream, PatternText("Place markers %.1fin down from shoudler seams.  ", top.a.x));
            WriteParagraph(stream, "Sew sleeves between markers.  ");
        } else if (sleeveStyle != kRaglan) {
            WriteFragment(stream, "Sew sleeves into armholes.  ");
        }
        WriteParagraph(stream, "Sew side and sleeve seams.  ");
        return;
    }

    double startY = 0, pendingY = 0;
    BOOL fromMain = FALSE;
    WriteParagraph(stream, hasSeam ? "\n<b>SLEEVE" : hasSaddle ? "\n<b>SADDLE INSERT" : "\n");
    if (hasSeam) {
        if (IsSegmentEmpty(cuff)) {
            WriteFragment(stream, PatternText("Cast on %d sts using %.2fmm needles.  ", ToCount(2 * lower.b.x, sx),
                                              d->GetNeedle1()));
            startY = lower.a.y;
        } else {
            const int rib = ToCount(2 * cuff.b.x, d->GetStitchesPerInch2());
            WriteFragment(stream, PatternText("Cast on %d sts using %.2fmm needles.  ", rib, d->GetNeedle2()));
            WriteParagraph(stream, PatternText("Work %s in rib.  ", (const char*)FormatRowsLength(
                                                                         cuffSide.a.y - cuffSide.b.y, d->GetRowsPerInch2())));
            startY = cuffSide.b.y;
            fromMain = TRUE;
            const int main = ToCount(2 * lower.b.x, sx);
            if (rib < main)
                WriteFragment(stream, PatternText("Increase %d sts evenly across next row ( %dsts )", main - rib, main));
            // A fitted rib, cast on for the upper arm, can be wider than a
            // three-quarter or short sleeve's main stitch (30 for 28): left
            // as it was, the sleeve was knitted wider than its chart.
            WriteRibDecrease(stream, rib, main);
            WriteFragment(stream, PatternText("Change to %.2fmm needles.  ", d->GetNeedle1()));
        }
    }
    if (HasPictureChart())
        WriteParagraph(stream, "Work pattern from picture knit chart working shaping as follows:");
    auto tellPending = [&](double y) {
        if (pendingY != 0) {
            WriteUntilMeasures(stream, startY - y, fromMain, sy);
            pendingY = 0;
        }
    };
    if (hasSeam) {
        if (seam.a.x != seam.b.x) {
            WriteSleeveShapingPhrase(stream, seam, gauge);
        } else if (ToCount(seam.a.y, sy) != ToCount(seam.b.y, sy)) {
            // A seam without rows (a short sleeve ending at its cap) is not
            // worked "until work measures 0 rows".
            pendingY = seam.a.y;
            WriteFragment(stream, "Work straight in main stitch ");
        }
    }
    const CGarmentSegment cap1 = SleeveSeg(*this, 16), cap2 = SleeveSeg(*this, 17), cap3 = SleeveSeg(*this, 18);
    if (!IsSegmentEmpty(cap1)) {
        tellPending(cap1.a.y);
        // A shaped seam ending below the cap (a shaped indented sleeve's
        // seam stops two rows under it) is followed by straight rows up
        // to the cap: without them the cap was worked straight after the
        // seam's last increase, two rows before its chart shapes it.
        if (hasSeam && seam.a.x != seam.b.x &&
            ToCount(seam.b.y, sy) > ToCount(cap1.a.y, sy)) {
            WriteFragment(stream, "Work straight in main stitch ");
            WriteUntilMeasuresBetween(stream, startY, cap1.a.y, fromMain, sy);
        }
        WriteParagraph(stream, "\nCap Shaping");
        if (cap1.a.y != cap1.b.y) {
            if (cap1.a.x != cap1.b.x) {
                WriteSleeveShapingPhrase(stream, cap1, gauge);
            } else {
                WriteFragment(stream, "Work straight in main stitch ");
                WriteUntilMeasures(stream, startY - cap1.b.y, fromMain, sy);
                pendingY = 0;
            }
        } else {
            WriteFragment(stream, "Cast off ");
            WriteFragment(stream, PatternText("%d sts at beginning of next 2 rows.  ", ToCount(cap1.a.x - cap1.b.x, sx)));
        }
    }
    if (!IsSegmentEmpty(cap2)) {
        tellPending(cap2.a.y);
        if (sleeveStyle == kRaglan && style && style->GetRaglanBeadEdging())
            WriteFragment(stream, "Work raglan shaping forming bead edging as follows: k2 at each end of RS rows, p2 at "
                                  "each end of WS rows.  On dec rows work dec on 3rd and 4th sts from each end.  ");
        WriteSleeveShapingPhrase(stream, cap2, gauge);
    }
    if (!IsSegmentEmpty(cap3)) {
        tellPending(cap3.a.y);
        WriteSleeveShapingPhrase(stream, cap3, gauge);
    }
    if (hasSaddle) {
        if (!hasSeam) {
            WriteFragment(stream, PatternText("Cast on %d sts using %.2fmm needles.  ", ToCount(2 * saddle.a.x, sx),
                                              d->GetNeedle1()));
            startY = saddle.a.y;
        } else {
            // Ends that differ by less than a stitch (as snapped ends can)
            // cast nothing off.
            const int step = ToCount(top.a.x - top.b.x, sx);
            const bool castsOff = top.a.x != top.b.x && step > 0;
            // A straight seam (a drop sleeve's) runs up to the step's row,
            // two below the insert's start: worked up to the insert, the
            // step was cast off two rows above its chart's.
            tellPending(castsOff ? top.a.y : saddle.a.y);
            if (castsOff) {
                WriteFragment(stream, "Cast off ");
                WriteFragment(stream, PatternText("%d sts at beginning of next 2 rows.  ", step));
            }
        }
        WriteFragment(stream, "Work straight in main stitch ");
        WriteUntilMeasures(stream, startY - saddle.b.y, fromMain, sy);
    }
    // A straight seam with nothing above it to end it (a drop sleeve's) is
    // worked to its top: the pattern said to work straight and then cast
    // off, without saying for how long.
    tellPending(seam.b.y);
    const bool castOff = (sleeveStyle != kRaglan && !hasSaddle) ||
                         (style && style->GetGarmentType() == kCardigan && style->GetNeckline() == kVNeck &&
                          style->GetFrontBandStyle() == kVerticalRib);
    WriteParagraph(stream, castOff ? "Cast off remaining sts.  " : "Place remaining sts on holder.  ");
    WriteYarnSummary(stream);
}

void CGarmentSleevePiece::WriteDimensions(CStream* stream)
{
    double minX, maxX, maxY;
    GetExtent(&minX, &maxX, &maxY);
    WriteFinishedLength(stream, "Sleeve seam %.1f cm", "Sleeve_seam %.1f in", maxY - SleeveSeg(*this, 7).b.y);
}
