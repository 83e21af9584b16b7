// The written pattern of the collar or neckband, the front bands and the
// pockets. Their counts truncate the measure times the gauge without the
// nudge the other pieces add.
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "knitting/knit_style.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_pattern_text.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Any fraction of a stitch or row is dropped: a measure of 4.3 at 5 per inch is 21.5 and gives 21.
int TrimCount(double measure, double perInch)
{
    return CGarmentPiece::Truncate(measure * perInch);
}

// Reads one style setting through a pointer to its getter. Without a style the answer is 0, so the
// comparisons below then work with whichever choice has the value 0.
int TrimStyleValue(const CKnitStyle* style, int (CKnitStyle::*get)() const)
{
    return style ? (style->*get)() : 0;
}

} // namespace

// Keeps the two short-row numbers that WriteInstructions needs for the shawl collar. Every option,
// these two included, still goes on to the base class.
void CGarmentCollarPiece::SetOption(int value, int code)
{
    if (code == kOptionShawlStitches)
        m_shortRowStitches = value;
    else if (code == kOptionShawlRows)
        m_shortRowRows = value;
    CGarmentOutlinePiece::SetOption(value, code);
}

// Writes a heading, the block of text picked by garment type, neckline and collar style, and the
// yarn summary. A boat neckline returns before anything is written, the summary included. The
// branches are tested in order, so a cardigan never reaches the jumper texts further down, even
// when it has the same neckline.
void CGarmentCollarPiece::WriteInstructions(CStream* stream, int)
{
    const CKnitStyle* style = GetStyle();
    const int neckline = TrimStyleValue(style, &CKnitStyle::GetNeckline);
    if (neckline == kBoat)
        return;
    const int collar = TrimStyleValue(style, &CKnitStyle::GetCollarStyle);
    const bool cardigan = TrimStyleValue(style, &CKnitStyle::GetGarmentType) != kJumper;
    const bool overlapped = TrimStyleValue(style, &CKnitStyle::GetFrontJoin) == kOverlappedEdge;
    const bool dolman = TrimStyleValue(style, &CKnitStyle::GetSleeveStyle) == kDolman;
    CKnitDefaults* d = GetKnitDefaults();
    // Gauge 1 belongs to needle 1 and gauge 2 to needle 2. A count taken from one gauge and worked
    // on the other needles would not give the charted size.
    const double sx1 = d->GetStitchesPerInch1(), sy1 = d->GetRowsPerInch1();
    const double sx2 = d->GetStitchesPerInch2(), sy2 = d->GetRowsPerInch2();
    const std::vector<CGarmentPoint> neck = GetPoints(kPointsCollarInner), outer = GetPoints(kPointsCollarOuter);
    const CGarmentPoint none;
    // front() and back() must not be called on an empty vector, so an empty edge gives a default
    // point instead.
    const CGarmentPoint neckFirst = neck.empty() ? none : neck.front(), neckLast = neck.empty() ? none : neck.back();
    const CGarmentPoint outerFirst = outer.empty() ? none : outer.front();
    // The largest x and y over both edges, counted from 0 and not from the smallest coordinate. An
    // inner edge reaching (16, 1) and an outer edge reaching (18, 4) give W = 18 and H = 4.
    double W = 0, H = 0;
    for (const auto* edge : {&neck, &outer})
        for (const CGarmentPoint& p : *edge) {
            W = std::max(W, p.x);
            H = std::max(H, p.y);
        }
    auto fragment = [&](const CString& text) { WriteFragment(stream, text); };
    auto paragraph = [&](const CString& text) { WriteParagraph(stream, text); };
    auto pickUp = [&](int count) {
        fragment(PatternText("pick up and k %d sts along ", count));
        fragment("neck edge ");
        paragraph("including sts on holder.  ");
    };
    auto until = [&](double length, double rows) { WriteUntilMeasures(stream, length, FALSE, rows); };
    // A dolman sleeve changes the kind of needles asked for, not their size.
    auto needles = [&](double needle) {
        fragment(PatternText(dolman ? "Using a set of 4, or circular, %.2fmm needles " : "Using %.2fmm needles ", needle));
    };
    // The pointed collars shape their ends; the others work straight.
    auto collarDepth = [&]() {
        // Ribbed points are shaped with the second gauge and flat points with the first, between
        // the first point of the inner edge and the first point of the outer one. Other collars
        // are worked to the depth H in the second row gauge.
        if (collar == kRibbedPointedCollar)
            WriteCollarShapingPhrase(stream, neckFirst, outerFirst, SymmetricPhraseGauge{sx2, sy2});
        else if (collar == kFlatPointedCollar)
            WriteCollarShapingPhrase(stream, neckFirst, outerFirst, SymmetricPhraseGauge{sx1, sy1});
        else
            until(H, sy2);
    };

    // This relies on the order of the collar style values: those above kTurtleneck are headed as
    // collars, kTurtleneck itself and those below it as neckbands.
    paragraph(collar > kTurtleneck ? "\n<b>COLLAR" : "\n<b>NECKBAND");
    // Nothing in this branch asks for a set of 4 or circular needles, so it writes its needle
    // phrase directly and not through needles(), whose wording changes with a dolman sleeve.
    if (cardigan || neckline == kFrontPlacket) {
        if (neckline == kCrew && (collar == kRibbedCollar || collar == kFoldedCollar || collar == kFlatBandCollar)) {
            fragment(PatternText("Using %.2fmm needles ", d->GetNeedle2()));
            pickUp(TrimCount(W, sx2));
            fragment("Work in edging stitch ");
            if (overlapped) {
                const bool folded = collar == kFoldedCollar;
                // A folded band needs two buttonholes that meet once it is folded at H / 2, so
                // they lie 0.5 either side of the fold: with H = 3 at 1 and 2. A single band has
                // one, 0.5 short of its cast-off edge: with H = 1 at 0.5.
                const double first = folded ? H / 2 - 0.5 : H - 0.5;
                until(first, sy2);
                paragraph("Work buttonhole in next row at same distance from edge as in button band.  ");
                fragment("Continue ");
                // The lengths are total depths from the start of the band, not further amounts to
                // work. For a folded band with H = 3 the texts give 1, then 2, then 3.
                until(folded ? H - first : H, sy2);
                if (folded) {
                    fragment("Work second buttonhole at same distance from edge as first.  ");
                    fragment("Continue ");
                    until(H, sy2);
                }
            } else {
                until(H, sy2);
            }
            paragraph("Cast off all sts.  ");
            if (collar == kFoldedCollar)
                paragraph("Fold band in half to wrong side and sew down.  ");
        } else if (neckline == kCrew) {
            fragment(PatternText("Using %.2fmm needles ", d->GetNeedle2()));
            // Counted between the ends of the inner edge, because the outer edge may reach
            // further. An inner edge from x = 1 to x = 17 at 5 stitches per inch gives 80
            // stitches, whatever W is.
            pickUp(TrimCount(neckLast.x - neckFirst.x, sx2));
            if (overlapped)
                fragment("starting and ending at centre of front bands.  ");
            fragment(collar == kFlatSplitCollar ? "Work in edging stitch " : "Work in rib ");
            collarDepth();
            paragraph("Cast off all sts.  ");
        } else if (neckline == kSquare) {
            fragment(PatternText("Using %.2fmm needles ", d->GetNeedle2()));
            pickUp(TrimCount(W, sx2));
            // The depth is given as a row count because the corner decreases below depend on odd
            // and even rows. H = 1.2 at 7 rows per inch is 8.4 and gives 8 rows.
            fragment(PatternText(collar == kFlatBandCollar ? "Work %d rows in edging stitch.  " : "Work %d rows in rib.  ",
                                 TrimCount(H, sy2)));
            paragraph("as follows: ");
            fragment("Odd rows: ");
            paragraph("Work in pattern, working 1p at corner sts.  ");
            fragment("Even rows: ");
            paragraph("Work in pattern, working double dec over 3st at corners.  ");
            fragment("Cast off all sts.  ");
            paragraph("working decreases if even row.  ");
        }
    } else if (neckline == kCrew) {
        // These collars are open at centre front although the garment is a jumper. The stitches
        // are therefore picked up from there, and the work turns back at each end instead of going
        // round, even on circular needles.
        if (collar == kCycleCollar || collar == kRibbedSplitCollar || collar == kFlatSplitCollar ||
            collar == kRibbedPointedCollar || collar == kFlatPointedCollar) {
            fragment(PatternText("Using a set of 4, or circular, %.2fmm needles ", d->GetNeedle2()));
            fragment("Starting at centre front ");
            pickUp(TrimCount(neckLast.x - neckFirst.x, sx2));
            fragment("Work backwards and forwards ");
            if (collar == kFlatSplitCollar) {
                fragment("Work in edging stitch ");
                fragment("with RS of collar facing WS of body.  ");
            } else {
                fragment("Work in rib ");
            }
            collarDepth();
            paragraph("Cast off all sts.  ");
            if (collar == kCycleCollar)
                paragraph("Sew in zip at opening.  ");
        } else {
            // The cowl is worked in main stitch, so its needle, stitch gauge and row gauge all
            // switch to the first set. The three choices must change together, or the counts would
            // no longer fit the needles named.
            const bool cowl = collar == kCowlNeck;
            needles(cowl ? d->GetNeedle1() : d->GetNeedle2());
            pickUp(TrimCount(W, cowl ? sx1 : sx2));
            if (collar == kRolledEdge) {
                // A rolled edge does not use the charted depth H but two fixed depths, 0.75 in rib
                // and 1.25 in reverse stocking stitch: at 8 rows per inch, 6 and 10 rows.
                fragment(PatternText("Work %d rows in rib.  ", TrimCount(0.75, sy2)));
                fragment(PatternText("Work %d rows in reverse stocking stitch.  ", TrimCount(1.25, sy2)));
            } else {
                if (collar == kFlatBandCollar) {
                    fragment("Work in edging stitch ");
                } else if (cowl) {
                    fragment("Work straight in main stitch ");
                    fragment("with RS facing inside of jumper ");
                } else {
                    fragment("Work in rib ");
                }
                until(H, cowl ? sy1 : sy2);
            }
            paragraph("Cast off all sts.  ");
            if (collar == kFoldedCollar)
                paragraph("Fold band in half to wrong side and sew down.  ");
        }
    } else if (collar == kShawlCollar && neckline != kFrontPlacket) {
        needles(d->GetNeedle2());
        fragment(PatternText("pick up and k %d sts along ", TrimCount(W, sx2)));
        if (neckline == kSquare) {
            fragment("both sides and back neck edge.  ");
            paragraph("including sts on holder.  ");
            fragment("Work in rib ");
            until(H, sy2);
            paragraph("Cast off all sts.  ");
            paragraph("Sew overlapping side edges to front edge of neck opening.  ");
        } else {
            fragment("neck edge ");
            paragraph("including sts on holder.  ");
            fragment("Work in rib ");
            // The depth at the collar's first end, from the inner to the outer edge. About two
            // thirds of it is plain rib before the first turn, so D = 5 gives 3.3; the short rows
            // and the closing rib come after that.
            const double D = outerFirst.y - neckFirst.y;
            until(0.66 * D, sy2);
            // Short rows are worked in pairs, so the row count is halved: 12 rows give h = 6. The
            // first pair has a line of its own below, which leaves h - 1 = 5 pairs to spread the
            // stitches over. Both numbers lose their sign before they enter the sum.
            const int h = std::abs(m_shortRowRows / 2);
            int q, q1, nq, nq1;
            DistributeEvenly(std::abs(m_shortRowStitches), h - 1, &q, &q1, &nq, &nq1);
            fragment("Next 2 rows: ");
            fragment(PatternText("Rib to last %d sts, turn.  ", m_shortRowStitches));
            // The stitches may not divide evenly over the pairs, so there are two step sizes, each
            // with its own number of repeats.
            fragment(PatternText("Continue, working %d more sts before turning on next 2 rows, %d times. ", q1, nq1));
            fragment(PatternText("Continue, working %d more sts before turning on next 2 rows, %d times. ", q, nq));
            // The rib after the short rows ends the collar on its chart's
            // top row: the rows the chart holds less the rib before and the
            // h + 1 pairs of short rows (the last pair works out to both
            // ends). The depth's rows less 0.66 of them, each truncated,
            // worked a row more than the chart for an even rise (27 rows
            // against 26), and never counted the last pair.
            const int ribBefore = ToCount(0.66 * D, sy2);
            // With a chart 40 rows high, 20 rows of rib before and h = 6, this leaves 40 - 20 - 14
            // = 6 rows. The lower limit of 0 keeps a low chart from printing a negative count.
            fragment(PatternText("Work %d rows in rib.  ", std::max(0, GetHeightInRows() - ribBefore - 2 * (h + 1))));
            paragraph("Cast off loosely in rib.  ");
        }
    } else if (neckline == kVNeck || neckline == kSquare) {
        const bool vneck = neckline == kVNeck;
        needles(d->GetNeedle2());
        // An odd count leaves one central stitch for the double decreases: 110 becomes 111, and
        // 111 stays. The square neck shares this adjustment.
        int n = TrimCount(W, sx2);
        if (n % 2 == 0)
            ++n;
        fragment(PatternText("pick up and k %d sts along ", n));
        fragment("neck edge ");
        paragraph("including sts on holder.  ");
        if (vneck && !dolman)
            fragment("Pick up an even number of sts either side of neck central st.  ");
        fragment(PatternText("Work %d rows in edging stitch.  ", TrimCount(H, sy2)));
        paragraph("as follows: ");
        // With a dolman sleeve the odd and even rows are not told apart; only the decreases are
        // described.
        if (!dolman) {
            fragment("Odd rows: ");
            fragment(vneck ? "Work in pattern, working 1p at centre st.  " : "Work in pattern, working 1p at corner sts.  ");
            fragment("Even rows: ");
        }
        paragraph(vneck ? "Work in pattern, working double dec over 3st at centre of v.  "
                        : "Work in pattern, working double dec over 3st at corners.  ");
        if (dolman)
            fragment("working decreases if even row.  ");
        paragraph("Cast off all sts.  ");
    }
    WriteYarnSummary(stream);
}

// Writes one text for both bands or, for an overlapped front, a button band followed by a
// buttonhole band that takes its positions from markers on the first. The two texts must keep that
// order, since the second refers back to the first.
void CGarmentFrontBandPiece::WriteInstructions(CStream* stream, int)
{
    const CKnitStyle* style = GetStyle();
    CKnitDefaults* d = GetKnitDefaults();
    const double sx2 = d->GetStitchesPerInch2(), sy2 = d->GetRowsPerInch2();
    // What the two measures stand for depends on the band. Vertical rib is cast on across its
    // width and worked along the front. A band picked up along the edge has its stitches running
    // up the front, so bandWidth is the run of the edge and bandLength the depth knitted: 20 by
    // 1.5 at 5 stitches and 7 rows gives 100 stitches and 10 rows.
    const double bandWidth = GetMeasureValue(kMeasureBandWidth), bandLength = GetMeasureValue(kMeasureBandLength);
    const int buttons = (int)GetMeasureValue(kMeasureButtonCount);
    const double topDistance = GetMeasureValue(kMeasureButtonSpacing);
    const bool overlapped = TrimStyleValue(style, &CKnitStyle::GetFrontJoin) == kOverlappedEdge;
    const int band = TrimStyleValue(style, &CKnitStyle::GetFrontBandStyle);
    const bool vneck = TrimStyleValue(style, &CKnitStyle::GetNeckline) == kVNeck;
    const int collar = TrimStyleValue(style, &CKnitStyle::GetCollarStyle);
    const bool splitCollar = collar == kRibbedSplitCollar || collar == kFlatSplitCollar;
    // The sums below stay in inches; the factor 2.54 is applied only where a number is printed.
    const bool metric = GetMetric() != 0;

    if (overlapped) {
        WriteParagraph(stream, "\n<b>BUTTON BAND");
        WriteFragment(stream, "For women/girls work on ");
        WriteFragment(stream, "left side.  ");
        WriteFragment(stream, "For men/boys work on ");
        WriteParagraph(stream, "right side.  ");
    } else {
        WriteParagraph(stream, "\n<b>FRONT BANDS");
        WriteFragment(stream, "Work both bands the same.  ");
    }
    if (band == kVerticalRib) {
        WriteFragment(stream, PatternText("Cast on %d sts using %.2fmm needles.  ", TrimCount(bandWidth, sx2), d->GetNeedle2()));
        WriteFragment(stream, "Work in rib ");
        // A V-neck gets no length, since its band runs on round the neck and is fitted at centre
        // back.
        if (vneck)
            WriteFragment(stream, "until work fits along front to centre back ");
        else
            WriteUntilMeasures(stream, bandLength, FALSE, sy2);
        WriteFragment(stream, "when slightly stretched.  ");
        // Stitches left on a holder wait for the collar piece, whose pick-up text includes them.
        // With a V-neck or a split collar the band is finished here instead.
        WriteFragment(stream, splitCollar || vneck ? "Cast off all sts.  " : "Place remaining sts on holder.  ");
    } else {
        WriteFragment(stream, PatternText("Using %.2fmm needles ", d->GetNeedle2()));
        WriteFragment(stream, PatternText("pick up and k %d sts along ", TrimCount(bandWidth, sx2)) +
                                  (vneck ? "front edge and neck edge to centre back.  " : "front edge.  "));
        WriteFragment(stream, PatternText("Work %d rows in edging stitch.  ", TrimCount(bandLength, sy2)));
        WriteParagraph(stream, "Cast off all sts.  ");
    }
    if (overlapped) {
        WriteParagraph(stream, "\n<b>BUTTONHOLE BAND");
        if (band == kVerticalRib)
            WriteFragment(stream, "Attach button band along front edge.  ");
        if (splitCollar) {
            WriteFragment(stream, PatternText(metric ? "Mark positions for %d buttons along button band, beg 1cm from top "
                                                       "and bottom edges.  "
                                                     : "Mark positions for %d buttons along button band, beg 0.5in from "
                                                       "top and bottom edges.  ",
                                              buttons));
        } else if (vneck) {
            WriteFragment(stream, PatternText(metric ? "Mark positions for %d buttons along button band, beg 1cm from "
                                                       "bottom edge, ending at start of neck shaping.  "
                                                     : "Mark positions for %d buttons along button band, beg 0.5in from "
                                                       "bottom edge, ending at start of neck shaping.  ",
                                              buttons));
        } else {
            // The top button sits in the neckband, 0.5 from its outer edge as the collar text
            // places it, so the front band carries one fewer: 7 buttons give 6 markers. The
            // neckband uses up its width less 0.5 of the button spacing. A spacing of 2.5 and a
            // collar width of 1 leave t = 2, printed as 5.1 in metric. A neckband deeper than the
            // spacing allows gives 0, not a negative distance.
            const double t = std::max(0.0, topDistance - ((style ? style->GetCollarWidth() : 0.0) - 0.5));
            WriteFragment(stream, PatternText(metric ? "Mark positions for %d buttons along button band, beg 1cm from "
                                                       "bottom edge and %.1f from top edge.  "
                                                     : "Mark positions for %d buttons along button band, beg 0.5in from "
                                                       "bottom edge and %.1f from top edge.  ",
                                              buttons - 1, metric ? t * 2.54 : t));
        }
        WriteFragment(stream, "Work buttonhole band in same way as button band.  ");
        if (band == kVerticalRib) {
            WriteFragment(stream, "positioning buttonholes to correspond with markers on button band.  ");
        } else {
            // A single band has its buttonholes halfway through its depth. A folded one needs two
            // sets that meet when it is folded in the middle, so they lie at one and three
            // quarters: a depth of 4 gives 1 and 3, each 1 away from the fold at 2.
            const double h = band == kFoldedBand ? bandLength / 4 : bandLength / 2;
            WriteFragment(stream, PatternText(metric ? "working buttonholes opposite markers on button band when band "
                                                       "measures %.1f cm.  "
                                                     : "working buttonholes opposite markers on button band when band "
                                                       "measures %.1f in.  ",
                                              metric ? h * 2.54 : h));
            if (band == kFoldedBand) {
                const double second = 3 * bandLength / 4;
                WriteFragment(stream, PatternText("Work second set of buttonholes opposite markers when band measures "
                                                  "%.1f.  ",
                                                  metric ? second * 2.54 : second));
                WriteFragment(stream, metric ? "cm" : "inches");
            }
        }
    }
    WriteYarnSummary(stream);
}

// The count is held as a floating-point measure and cut to a whole number, in the same way as in
// WriteInstructions.
void CGarmentFrontBandPiece::WriteDimensions(CStream* stream)
{
    WriteParagraph(stream, PatternText("Number of buttons = %d", (int)GetMeasureValue(kMeasureButtonCount)));
}

// Pass 0 writes how the pocket itself is knitted; any other pass writes how it is finished on the
// garment. A set-in pocket ends pass 0 with its stitches on a holder, while a patch pocket is
// already cast off and only needs sewing on.
void CGarmentPocketPiece::WriteInstructions(CStream* stream, int pass)
{
    CKnitDefaults* d = GetKnitDefaults();
    // m_firstMeasure selects the pocket, and width, depth and rib are read as three consecutive
    // measures from there. The measure numbers of each pocket must therefore stay next to each
    // other and in this order.
    const double width = GetMeasureValue(m_firstMeasure), depth = GetMeasureValue(m_firstMeasure + 1);
    const double rib = GetMeasureValue(m_firstMeasure + 2);
    // Any first measure other than the hip pocket's takes the breast pocket's style.
    const int style = GetOption(m_firstMeasure == kMeasureHipPocketWidth ? kOptionHipPocketStyle : kOptionBreastPocketStyle);
    const bool setIn = style == 1;
    // Prepared for both passes, as the styles use it at different times: a patch pocket gets its
    // rib in pass 0, a set-in one in the later pass, worked on the stitches from the holder.
    const CString ribText = PatternText("Work %s in rib.  ", (const char*)FormatRowsLength(rib, d->GetRowsPerInch2()));
    if (pass == 0) {
        WriteFragment(stream, PatternText("Cast on %d sts using %.2fmm needles.  ", TrimCount(width, d->GetStitchesPerInch1()),
                                          d->GetNeedle1()));
        WriteFragment(stream, setIn ? "Work in stocking stitch " : "Work straight in main stitch ");
        WriteUntilMeasures(stream, depth, FALSE, d->GetRowsPerInch1());
        if (setIn) {
            WriteParagraph(stream, "Place remaining sts on holder.  ");
        } else {
            WriteFragment(stream, PatternText("Change to %.2fmm needles.  ", d->GetNeedle2()));
            WriteParagraph(stream, ribText);
            WriteParagraph(stream, "Cast off all sts.  ");
        }
    } else if (setIn) {
        WriteParagraph(stream, PatternText("Using %.2fmm needles ", d->GetNeedle2()));
        WriteFragment(stream, "knit across sts on holder.  ");
        WriteFragment(stream, ribText);
        WriteParagraph(stream, "Cast off all sts.  ");
        WriteParagraph(stream, "Sew down sides of rib.  ");
    } else {
        WriteParagraph(stream, "Sew pocket onto front of garment.  ");
    }
    WriteYarnSummary(stream);
}
