// Every written pattern knits its own chart: the pattern reader (written
// from the pattern's wording, garment_pattern_reader.h) knits each piece's
// text into stitches row by row, which are held against the piece's chart
// and against the pieces it is sewn to, over the New Garment dialog's
// choices, wearers from a baby to a large man and several gauges.
#include "foundation/program_settings.h"
#include "knitting/garment_pattern_reader.h"
#include "knitting/garment_style_rules.h"
#include "knitting/knit_garment.h"
#include "knitting/knit_profile.h"
#include "knitting/knit_style.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_mask.h"
#include "knitting/panels/garment_panel_set.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <algorithm>

#include <sstream>
#include <string>
#include <vector>

namespace {

using pattern_reader::KnittedPiece;

std::string RawInstructions(CGarmentPiece& piece)
{
    MemoryStream memory;
    piece.WriteInstructions(memory.stream, 0);
    std::string text;
    for (BYTE b : memory.Bytes())
        text.push_back((char)b);
    return text;
}

// The stitches of each chart row, top row first. A cardigan's front is
// charted as both fronts side by side, seen from their right side; its
// pattern is the left front's, worn on the left: the chart's right half.
std::vector<int> ChartRows(CGarmentPiece& piece, bool leftFront)
{
    CGarmentPanelMask mask(piece.GetWidthInStitches(), piece.GetHeightInRows());
    piece.DrawShapeIntoChart(mask);
    std::vector<int> rows(mask.GetHeight());
    const int from = leftFront ? mask.GetWidth() - mask.GetWidth() / 2 : 0;
    for (int y = 0; y < mask.GetHeight(); ++y)
        for (int x = from; x < mask.GetWidth(); ++x)
            rows[y] += mask.IsNormal(x, y) ? 1 : 0;
    return rows;
}

// A piece knitted from its words beside its chart read upward from the
// main stitch's first row (chart row `first`).
struct PieceCheck {
    KnittedPiece knitted;
    std::vector<int> chart; // main-stitch row k at k - 1
};

PieceCheck CheckPiece(CGarmentPiece& piece, int firstCode)
{
    PieceCheck check;
    check.knitted = pattern_reader::Knit(RawInstructions(piece));
    CGarmentSegment lower;
    piece.GetOutlineSegment(&lower, firstCode);
    const int first = CGarmentPiece::ToCount(lower.a.y, piece.GetKnitDefaults()->GetRowsPerInch1()) - 1;
    CGarmentSegment frontEdge;
    piece.GetOutlineSegment(&frontEdge, 20);
    const std::vector<int> rows = ChartRows(piece, !IsSegmentEmpty(frontEdge));
    for (int y = std::min(first, (int)rows.size() - 1); y >= 0; --y)
        check.chart.push_back(rows[y]);
    while (!check.chart.empty() && check.chart.back() == 0)
        check.chart.pop_back();
    return check;
}

// The rows of a raglan edge read from the words: from the armhole's (or
// the cap's) first row to the last row, or to the row before a shoulder
// that goes on straight above the raglan line. A heading naming the neck
// too ("Neck and Shoulder Shaping") may come below the line's top, the
// line's decreases going on beside the neck: its shoulder begins at its
// first cast-off.
int RaglanEdgeRows(const KnittedPiece& k)
{
    int last = k.shoulderHeadingFrom > 0 ? k.shoulderHeadingFrom - 1 : (int)k.rows.size();
    if (k.shoulderFrom > 0)
        last = std::max(last, k.shoulderFrom - 1);
    return last - k.shapingFrom + 1;
}

// The first row where words and chart part, described; empty when they
// agree on every row.
std::string FirstDisagreement(const PieceCheck& c)
{
    std::ostringstream out;
    if (!c.knitted.unread.empty())
        out << "unread: " << c.knitted.unread;
    const size_t n = std::max(c.knitted.rows.size(), c.chart.size());
    for (size_t k = 0; k < n; ++k) {
        const int words = k < c.knitted.rows.size() ? c.knitted.rows[k] : -1;
        const int chart = k < c.chart.size() ? c.chart[k] : -1;
        if (words != chart) {
            out << "row " << k + 1 << ": pattern " << words << ", chart " << chart << " (pattern " << c.knitted.rows.size()
                << " rows, chart " << c.chart.size() << ")";
            break;
        }
    }
    return out.str();
}

} // namespace

namespace {

struct Wearer {
    const char* name;
    int wearer;
    double scale; // of the built-in measurements
};
const Wearer kWearers[] = {{"baby", CKnitProfile::kBaby, 0.5}, {"woman", CKnitProfile::kWoman, 1.0},
                           {"large man", CKnitProfile::kMan, 1.4}};

// Stitches and rows on 10 cm.
struct SquareGauge {
    double stitches, rows;
};
const SquareGauge kGauges[] = {{22, 28}, {32, 40}, {14, 19}};

struct GarmentChoice {
    int type;
    CString fit, sleeveStyle, neckline;
    bool shoulderShaping;
    CString hem;
    const Wearer* wearer;
    SquareGauge gauge;
    // Left empty, the style's own: a straight body, full tapered sleeves
    // with a ribbed cuff.
    CString bodyShape = "", sleeveLength = "", sleeveShape = "", sleeveHem = "";
    // Negative, the style's own: below the waist.
    int bodyLength = -1;
};

std::string Describe(const GarmentChoice& c)
{
    std::ostringstream out;
    out << (c.type == kCardigan ? "cardigan" : "jumper") << ", " << (const char*)c.fit << ", "
        << (const char*)c.sleeveStyle << ", "
        << (const char*)c.neckline << (c.shoulderShaping ? ", shoulder shaping" : ", level shoulders") << ", hem "
        << (const char*)c.hem << ", " << c.wearer->name << ", " << c.gauge.stitches << " x " << c.gauge.rows;
    for (const CString* named : {&c.bodyShape, &c.sleeveLength, &c.sleeveShape, &c.sleeveHem})
        if (!named->IsEmpty())
            out << ", " << (const char*)*named;
    const char* const lengths[] = {"Cropped", "Waist", "Below waist", "Hip", "Coat"};
    if (c.bodyLength >= 0 && c.bodyLength < 5)
        out << ", " << lengths[c.bodyLength];
    return out.str();
}

void Shape(CKnitGarment& garment, const GarmentChoice& c)
{
    CKnitProfile& profile = *garment.GetProfile();
    const CKnitProfile built;
    for (int i = 0; i < CKnitProfile::kMeasureCount; ++i)
        profile.SetMeasureInches(i, built.GetMeasure(i) * c.wearer->scale);
    profile.SetWearer(c.wearer->wearer);
    for (int index = 0; index < kPieceCount; ++index) {
        CKnitDefaults* d = garment.GetPiece(index)->GetKnitDefaults();
        d->SetStitchesPerInch1(c.gauge.stitches / (10 / 2.54));
        d->SetRowsPerInch1(c.gauge.rows / (10 / 2.54));
        d->SetStitchesPerInch2(c.gauge.stitches / (10 / 2.54));
        d->SetRowsPerInch2(c.gauge.rows / (10 / 2.54));
    }
    CKnitStyle& style = *garment.GetStyle();
    style.SetGarmentType(c.type);
    style.SetFitByName(c.fit);
    style.SetSleeveStyleByName(c.sleeveStyle);
    style.SetNecklineByName(c.neckline);
    style.SetShoulderShaping(c.shoulderShaping ? 1 : 0);
    style.SetHemStyleByName(c.hem);
    if (!c.bodyShape.IsEmpty())
        style.SetBodyShapeByName(c.bodyShape);
    if (!c.sleeveLength.IsEmpty())
        style.SetSleeveLengthByName(c.sleeveLength);
    if (!c.sleeveShape.IsEmpty())
        style.SetSleeveShapeByName(c.sleeveShape);
    if (!c.sleeveHem.IsEmpty())
        style.SetSleeveHemStyleByName(c.sleeveHem);
    if (c.bodyLength >= 0)
        style.SetBodyLength(c.bodyLength);
    garment.CalculateShapes();
}

// The same with the dialog's Saddle shoulder ticked, shaped again as the
// document does on a change of style: its pieces cleared of the outline
// shaped without the saddle.
void ShapeSaddleShouldered(CKnitGarment& garment, const GarmentChoice& c)
{
    Shape(garment, c);
    garment.GetStyle()->SetSaddleShoulder(1);
    garment.ResetPieces();
    garment.CalculateShapes();
}

struct SleeveChoice {
    CString length, shape, hem;
};

// The sleeve lengths and shapes the dialog offers for a sleeve style (a
// batwing sleeve is never short), with every sleeve hem where the hem
// shapes the body as well: the band round a sleeveless armhole, a cap's
// indent. Longer sleeves keep their ribbed cuff, which the body never
// sees; a list the dialog leaves empty leaves the style's own choice.
std::vector<SleeveChoice> SleeveChoices(GarmentStyleTexts texts)
{
    std::vector<SleeveChoice> choices;
    texts.sleeveShape = "";
    for (const CString& length : GetGarmentStyleItems(kListSleeveLength, texts)) {
        texts.sleeveLength = length;
        std::vector<CString> shapes = GetGarmentStyleItems(kListSleeveShape, texts);
        if (shapes.empty())
            shapes.push_back("");
        for (const CString& shape : shapes) {
            GarmentStyleTexts shaped = texts;
            shaped.sleeveShape = shape;
            const std::vector<CString> lengths = GetGarmentStyleItems(kListSleeveLength, shaped);
            if (std::find(lengths.begin(), lengths.end(), length) == lengths.end())
                continue;
            std::vector<CString> hems{""};
            if (shape.IsEmpty())
                hems = GetGarmentStyleItems(kListSleeveHemStyle, shaped);
            for (const CString& hem : hems)
                choices.push_back({length, shape, hem});
        }
    }
    return choices;
}

// The dialog's choices for a type and fit: the sleeve styles and necklines
// it offers; the dolman's or all the others. With `sleeves`, each of them
// under both body shapes and every sleeve choice (SleeveChoices) as well.
std::vector<GarmentChoice> DialogChoices(const std::vector<const Wearer*>& wearers,
                                         const std::vector<SquareGauge>& gauges, bool dolman, bool sleeves = false)
{
    std::vector<GarmentChoice> choices;
    for (int type : {kJumper, kCardigan}) {
        GarmentStyleTexts texts;
        texts.garmentType = type;
        for (const CString& fit : GetGarmentStyleItems(kListFit, texts)) {
            texts.fit = fit;
            for (const CString& sleeve : GetGarmentStyleItems(kListSleeveStyle, texts)) {
                if ((sleeve == "Dolman") != dolman)
                    continue;
                texts.sleeveStyle = sleeve;
                const std::vector<CString> bodies =
                    sleeves ? std::vector<CString>{"Straight", "Fitted"} : std::vector<CString>{""};
                const std::vector<SleeveChoice> sleeveChoices =
                    sleeves ? SleeveChoices(texts) : std::vector<SleeveChoice>{{"", "", ""}};
                for (const CString& neckline : GetGarmentStyleItems(kListNeckline, texts)) {
                    // The dialog offers no raglan with a boat neckline.
                    GarmentStyleTexts withNeck = texts;
                    withNeck.neckline = neckline;
                    const std::vector<CString> offered = GetGarmentStyleItems(kListSleeveStyle, withNeck);
                    if (sleeves && std::find(offered.begin(), offered.end(), sleeve) == offered.end())
                        continue;
                    for (bool shoulder : {true, false})
                        for (const CString& hem : GetGarmentStyleItems(kListHemStyle, texts))
                            for (const CString& body : bodies)
                                for (int length = sleeves ? 0 : -1; length < (sleeves ? 5 : 0); ++length)
                                    for (const SleeveChoice& s : sleeveChoices)
                                        for (const Wearer* w : wearers)
                                            for (SquareGauge g : gauges)
                                                choices.push_back({type, fit, sleeve, neckline, shoulder, hem, w, g,
                                                                   body, s.length, s.shape, s.hem, length});
                }
            }
        }
    }
    return choices;
}

// The disagreements the sweep still finds, each group named with what
// parts there. A group's count is held to what it was when last counted:
// a mend lowers it, a fault joining it fails the sweep; a disagreement in
// no group fails it as well.
enum SweepGroup {
    kDolmanOtherSleeve,
    kCapIntoArmhole,
    kUnnamed,
    kSweepGroups
};
const char* const kGroupNames[kSweepGroups] = {
    // The dolman below its neck or its back under a sleeve other than
    // the full tapered one, or on a fitted body.
    "dolman, other sleeve or fitted",
    // Seams read from the words: the edge of the sleeve cap against the
    // armhole it is sewn into. Both knit the lengths of their outline (a
    // cap or armhole that does not is in no group); the outline's cap is
    // sized from the armhole's depth and indent and eased into it, not cut
    // to the armhole's edge: a set-in or shallow cap comes out about an
    // inch longer, a shaped indented cap shorter by its slope, an indented
    // cap apart by its rounding, and any of them longer where a boat
    // neck's level shoulders stop the armhole at the neck's depth, below
    // the shoulder's drop. (Side
    // seams and shoulders of back and front agree: a disagreement there is
    // in no group.)
    "cap sized from armhole depth, eased in",
    "in no named group",
};

// Backs, fronts and sleeves (V-neck, placket, raglan, set-in and shallow
// caps and those above a shaped armhole) and the dolman under its full
// tapered sleeve on a straight body knit their charts: a disagreement
// there is in no group.
int Classify(const GarmentChoice& choice, int pieceIndex)
{
    const bool otherSleeve = choice.bodyShape == "Fitted" ||
                             (!choice.sleeveLength.IsEmpty() && choice.sleeveLength != "Full") ||
                             (!choice.sleeveShape.IsEmpty() && choice.sleeveShape != "Tapered");
    return pieceIndex == kPieceDolman && otherSleeve ? kDolmanOtherSleeve : kUnnamed;
}

// The rows of a back or front below its armhole: the side seam (a piece
// without an armhole is sewn along its whole side).
int SideSeamRows(const KnittedPiece& k)
{
    return k.shapingFrom > 0 ? k.shapingFrom - 1 : (int)k.rows.size();
}

// The stitches one shoulder casts off, from the words: those cast off at
// the beginnings of rows and those the last sentence casts off on its
// side (a piece ending undivided across its neck, -1, names none, unless
// it is a cardigan's front, one shoulder).
int ShoulderStitches(const KnittedPiece& k, bool oneShoulder)
{
    if (k.rows.empty())
        return -1;
    if (k.endEach >= 0)
        return k.shoulderSteps + k.endEach;
    if (k.endSides == 2)
        return k.shoulderSteps + k.rows.back() / 2;
    return oneShoulder ? k.shoulderSteps + k.rows.back() : -1;
}

int ShoulderRows(const KnittedPiece& k)
{
    return k.shoulderFrom > 0 ? (int)k.rows.size() - k.shoulderFrom + 1 : 0;
}

// The length in inches of one side edge of the rows from..to (main rows,
// from 1) as the words knit them. The edge runs straight from each row
// that shapes it to the next such row (by the stitches it steps on that
// row, shared by its two sides: a decrease at both ends, or a cast-off at
// one side and the other side's on the row after), and straight up where
// no row shapes it. With `levelFirst` the first two rows are a cast-off at
// each side drawn level: across, then up their two rows.
double EdgeInches(const KnittedPiece& k, int from, int to, bool levelFirst, double stitchesPerInch,
                  double rowsPerInch)
{
    to = std::min(to, (int)k.rows.size());
    double length = 0, across = 0, lastAcross = 0;
    int lastRow = from - 1;
    for (int row = from; row <= to; ++row) {
        const auto step = k.edgeSteps.find(row);
        const int stitches = step == k.edgeSteps.end() ? 0 : step->second;
        across += stitches / 2.0;
        if (levelFirst && row < from + 2)
            length += std::abs(stitches) / 2.0 / stitchesPerInch + 1 / rowsPerInch;
        else if (stitches != 0)
            length += std::hypot((across - lastAcross) / stitchesPerInch, (row - lastRow) / rowsPerInch);
        else
            continue;
        lastAcross = across;
        lastRow = row;
    }
    return length + (to - lastRow) / rowsPerInch;
}

// The last row of a back's armhole: the row before its shoulder's first
// shaping (a cast-off at the beginning of a row, or the first side step
// under the shoulder's heading: a neck's rows may come before it).
int ArmholeTopRow(const KnittedPiece& k)
{
    int top = k.shoulderFrom > 0 ? k.shoulderFrom - 1 : (int)k.rows.size();
    if (k.shoulderHeadingFrom > 0) {
        const auto step = k.edgeSteps.lower_bound(k.shoulderHeadingFrom);
        if (step != k.edgeSteps.end())
            top = std::min(top, step->first - 1);
    }
    return top;
}

// The length in inches of a piece's outline from the start of the first
// of `codes` it has, through each of them in turn, each joined to the
// next by a straight line (a shaping that starts rows above the last
// one's end rises to it).
double OutlineInches(CGarmentPiece& piece, std::initializer_list<int> codes)
{
    double length = 0;
    bool started = false;
    CDoublePoint at;
    for (int code : codes) {
        CGarmentSegment s{};
        piece.GetOutlineSegment(&s, code);
        if (IsSegmentEmpty(s))
            continue;
        if (started)
            length += std::hypot(s.a.x - at.x, s.a.y - at.y);
        length += std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
        at = s.b;
        started = true;
    }
    return length;
}

// Whether an outline element runs level (within half a row).
bool IsLevel(CGarmentPiece& piece, int code, double rowsPerInch)
{
    CGarmentSegment s{};
    piece.GetOutlineSegment(&s, code);
    return !IsSegmentEmpty(s) && std::abs(s.a.y - s.b.y) < 0.5 / rowsPerInch;
}

// The sleeve cap's edge (both sides and its top) and the armhole's (two
// of the back's armhole edges, from its underarm to its shoulder), in
// inches, as the words knit them and as the outline draws them: the cap
// from its first shaping to the top, risen to the top's level and across
// it; the armhole through its underarm step, its decreases and its edge.
// `tolerance` is what drawing the outline on whole stitches and rows
// leaves between the two: a stitch and a row at each side.
struct CapSeam {
    bool measured = false;
    double cap = 0, armhole = 0;
    double outlineCap = 0, outlineArmhole = 0;
    double tolerance = 0;
};

CapSeam MeasureCapSeam(CKnitGarment& garment, const KnittedPiece& back, const KnittedPiece& sleeve)
{
    CapSeam seam;
    if (back.shapingFrom <= 0 || sleeve.shapingFrom <= 0 || sleeve.rows.empty())
        return seam;
    CGarmentPiece& backPiece = *garment.GetPiece(kPieceBack);
    CGarmentPiece& sleevePiece = *garment.GetPiece(kPieceSleeve);
    const double sx = sleevePiece.GetKnitDefaults()->GetStitchesPerInch1();
    const double ry = sleevePiece.GetKnitDefaults()->GetRowsPerInch1();
    seam.measured = true;
    seam.armhole = 2 * EdgeInches(back, back.shapingFrom, ArmholeTopRow(back),
                                  IsLevel(backPiece, kElemUnderarmStep, ry), sx, ry);
    CGarmentSegment saddle{};
    sleevePiece.GetOutlineSegment(&saddle, kElemSaddleSide);
    if (IsSegmentEmpty(saddle) || sleeve.edgeSteps.empty())
        seam.cap = 2 * EdgeInches(sleeve, sleeve.shapingFrom, (int)sleeve.rows.size(),
                                  IsLevel(sleevePiece, kElemCapFirst, ry), sx, ry) +
                   sleeve.rows.back() / sx;
    else {
        // Under a saddle the cap ends with the cast-off at its last two
        // steps, one a side, that leaves the saddle's stitches: drawn
        // level, as the top it takes the place of. The saddle's rows above
        // are sewn to the shoulders, not into the armhole.
        const int last = sleeve.edgeSteps.rbegin()->first;
        const auto step = [&](int row) {
            const auto at = sleeve.edgeSteps.find(row);
            return at == sleeve.edgeSteps.end() ? 0 : std::abs(at->second);
        };
        seam.cap = 2 * (EdgeInches(sleeve, sleeve.shapingFrom, last - 2, IsLevel(sleevePiece, kElemCapFirst, ry), sx,
                                   ry) +
                        (step(last - 1) + step(last)) / 2.0 / sx);
    }
    seam.outlineArmhole =
        2 * OutlineInches(backPiece, {kElemUnderarmStep, kElemArmholeDecrease, kElemArmhole});
    CGarmentSegment top{};
    sleevePiece.GetOutlineSegment(&top, kElemSleeveClose);
    seam.outlineCap = 2 * (OutlineInches(sleevePiece, {kElemCapFirst, kElemCapSecond, kElemCapThird}) +
                           std::abs(top.a.y - top.b.y) + std::abs(top.a.x - top.b.x));
    seam.tolerance = 2 * (1 / sx + 1 / ry);
    return seam;
}

struct SweepResult {
    int range = 0, garments = 0, pieces = 0;
    int counts[kSweepGroups] = {};
};

// Knits the back, front and sleeve of every `stride`th garment of the
// dialog's range (with `sleeves`, under every body shape and sleeve
// choice as well) from their words and holds them against their charts
// and, for a raglan, the three raglan edges against each other; for the
// other caps, cap and armhole against their outline. With `saddle` the
// dialog's Saddle shoulder box is ticked on every garment that offers it
// (the dolman's do not: they are left out).
SweepResult Sweep(int stride, bool list, bool sleeves = false, bool saddle = false)
{
    std::vector<const Wearer*> wearers;
    for (const Wearer& w : kWearers)
        wearers.push_back(&w);
    const std::vector<SquareGauge> gauges(std::begin(kGauges), std::end(kGauges));
    SweepResult result;
    int index = 0;
    // The dolman's garments after all the others.
    std::vector<GarmentChoice> choices = DialogChoices(wearers, gauges, false, sleeves);
    if (!saddle)
        for (const GarmentChoice& dolman : DialogChoices(wearers, gauges, true, sleeves))
            choices.push_back(dolman);
    result.range = (int)choices.size();
    for (const GarmentChoice& choice : choices) {
        if (index++ % stride != 0)
            continue;
        CKnitGarment garment;
        garment.Create(nullptr);
        if (saddle)
            ShapeSaddleShouldered(garment, choice);
        else
            Shape(garment, choice);
        ++result.garments;
        const struct {
            int index, firstCode;
            const char* name;
        } pieces[] = {{kPieceBack, 0, "back"},
                      {kPieceFront, 0, "front"},
                      {kPieceSleeve, 6, "sleeve"},
                      {kPieceDolman, 41, "dolman"}};
        int raglanRows[4] = {-1, -1, -1, -1};
        KnittedPiece knitted[4];
        bool present[4] = {};
        for (int i = 0; i < 4; ++i) {
            const auto& p = pieces[i];
            CGarmentPiece& piece = *garment.GetPiece(p.index);
            CGarmentSegment first;
            piece.GetOutlineSegment(&first, p.firstCode);
            // A dolman's body and sleeve are drawn but knitted in one.
            if (IsSegmentEmpty(first) || piece.GetWidthInStitches() == 0 || !piece.IsInGarment())
                continue;
            ++result.pieces;
            const PieceCheck check = CheckPiece(piece, p.firstCode);
            knitted[i] = check.knitted;
            present[i] = true;
            if (check.knitted.shapingFrom > 0)
                raglanRows[i] = RaglanEdgeRows(check.knitted);
            const std::string problem = FirstDisagreement(check);
            if (problem.empty())
                continue;
            const int group = Classify(choice, p.index);
            ++result.counts[group];
            if (list) {
                // With the pattern's last sentences, its paragraphs run on.
                std::string text = RawInstructions(piece);
                std::replace(text.begin(), text.end(), '\0', '|');
                std::replace(text.begin(), text.end(), '\n', '|');
                printf("DISAGREE [%s] %s: %s %s @@ %s\n", kGroupNames[group], Describe(choice).c_str(), p.name,
                       problem.c_str(),
                       text.substr(text.size() > 240 ? text.size() - 240 : 0).c_str());
            }
        }
        // A sleeveless raglan has no sleeve to sew to its lines.
        bool raglanApart = !(raglanRows[0] == raglanRows[1] && (!present[2] || raglanRows[1] == raglanRows[2]));
        double backRaglan = 0, sleeveRaglan = 0;
        if (saddle && choice.sleeveStyle == "Raglan" && present[0] && present[2] && !knitted[2].edgeSteps.empty()) {
            // Under a saddle the sleeve's raglan line is turned from the
            // body's, shallower and as long, and ends at the saddle's
            // rows: it is sewn to the body's by its length (from the
            // underarm's cast-off, drawn level, to its last step), within
            // a stitch and a row.
            const CKnitDefaults& d = *garment.GetPiece(kPieceSleeve)->GetKnitDefaults();
            const double sx = d.GetStitchesPerInch1(), ry = d.GetRowsPerInch1();
            const KnittedPiece &back = knitted[0], &sleeve = knitted[2];
            backRaglan = EdgeInches(back, back.shapingFrom, back.shapingFrom + raglanRows[0] - 1, true, sx, ry);
            sleeveRaglan = EdgeInches(sleeve, sleeve.shapingFrom, sleeve.edgeSteps.rbegin()->first, true, sx, ry);
            raglanApart = raglanRows[0] != raglanRows[1] || std::abs(backRaglan - sleeveRaglan) > 1 / sx + 1 / ry;
        }
        if (choice.sleeveStyle == "Raglan" && raglanApart) {
            // The raglan edges of back, front and sleeve, sewn together,
            // differ in rows (under a saddle, the sleeve's in length): in
            // no group.
            ++result.counts[kUnnamed];
            if (list)
                printf("SEAMS %s: raglan edges %d, %d, %d rows (%.2f, %.2f in)\n", Describe(choice).c_str(),
                       raglanRows[0], raglanRows[1], raglanRows[2], backRaglan, sleeveRaglan);
        }
        if (!present[0] || !present[1])
            continue;
        const KnittedPiece &back = knitted[0], &front = knitted[1];
        if (SideSeamRows(back) != SideSeamRows(front)) {
            ++result.counts[kUnnamed];
            if (list)
                printf("SEAMS %s: side seams %d, %d rows\n", Describe(choice).c_str(), SideSeamRows(back),
                       SideSeamRows(front));
        }
        if (choice.sleeveStyle != "Raglan") {
            const int backStitches = ShoulderStitches(back, false);
            const int frontStitches = ShoulderStitches(front, choice.type == kCardigan);
            if (ShoulderRows(back) != ShoulderRows(front) ||
                (backStitches >= 0 && frontStitches >= 0 && backStitches != frontStitches)) {
                ++result.counts[kUnnamed];
                if (list)
                    printf("SEAMS %s: shoulders %d, %d sts, %d, %d rows\n", Describe(choice).c_str(),
                           backStitches, frontStitches, ShoulderRows(back), ShoulderRows(front));
            }
        }
        if (present[2] && choice.sleeveStyle != "Raglan") {
            const CapSeam seam = MeasureCapSeam(garment, back, knitted[2]);
            if (seam.measured) {
                // Cap and armhole knit their outline's lengths; the outline
                // sizes its cap from the armhole's depth and indent, not
                // from the armhole's edge, and the cap is eased in.
                const bool knitsOutline = std::abs(seam.cap - seam.outlineCap) <= seam.tolerance &&
                                          std::abs(seam.armhole - seam.outlineArmhole) <= seam.tolerance;
                const int group = !knitsOutline ? kUnnamed
                                  : std::abs(seam.outlineCap - seam.outlineArmhole) > seam.tolerance ? kCapIntoArmhole
                                                                                                     : -1;
                if (group >= 0) {
                    ++result.counts[group];
                    if (list)
                        printf("SEAMS [%s] %s: cap %.2f in (outline %.2f), armhole %.2f in (outline %.2f)\n",
                               kGroupNames[group], Describe(choice).c_str(), seam.cap, seam.outlineCap, seam.armhole,
                               seam.outlineArmhole);
                }
            }
        }
    }
    return result;
}

// Each group of disagreement holds at most its count; the counts are
// printed.
void ExpectGroupsWithin(const SweepResult& r, const int (&most)[kSweepGroups])
{
    for (int g = 0; g < kSweepGroups; ++g) {
        EXPECT_LE(r.counts[g], most[g]) << kGroupNames[g];
        printf("%-45s %5d\n", kGroupNames[g], r.counts[g]);
    }
}

} // namespace

// The reader itself, on texts worded as the patterns are, knitted by hand.
TEST(GarmentPatternReader, KnitsTheWordsRowByRow)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<int> rows;
    };
    const std::string ribbed = std::string("Cast on 20 sts using 3.00mm needles.  Work 2.5cm ( 7 rows )  in rib.  ") +
                               '\0' + "Increase 2 sts evenly across next row ( 22 sts ).  Change to 3.00mm needles.  ";
    const Case cases[] = {
        // 22 on rows 1 to 10; 3 off at each side on rows 11 and 12; one
        // at each end on every 2nd row twice (14, 16); a plain row, across
        // whose top the rest is cast off.
        {"armhole",
         ribbed + "Work straight in main stitch until work measures 5.0cm ( 10 rows ) from beginning of main "
                  "stitch.Cast off 3 sts at beginning of next 2 rows.  Decrease at both ends of 2nd row, 2 times.  "
                  "Work 1 rows in main stitch.  Cast off remaining sts.  ",
         {22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 19, 16, 16, 14, 14, 12, 12}},
        // 2 held on row 5; the neck's 3 cast off on row 6 on one side and
        // row 7 on the other; a stitch off at each neck edge on rows 8, 9.
        {"neck both sides at once",
         "Cast on 20 sts using 3.00mm needles.  until work measures 2.0cm ( 4 rows ) Place centre 2 sts of next row on "
         "holder.  Working both sides at once Cast off 3 sts at neck edge.  Decrease 1 st at neck edge of next 2 rows.  "
         "Cast off remaining sts.  ",
         {20, 20, 20, 20, 18, 15, 12, 10, 8}},
        // The shoulders on rows 5 and 6 and, at the same time, the neck
        // from row 5: 4 held, then one a side on rows 6 and 7.
        {"at the same time",
         "Cast on 20 sts using 3.00mm needles.  until work measures 2.0cm ( 4 rows ) Cast off 2 sts at beginning of "
         "next 2 rows.  \n<b>at the same time Place centre 4 sts of next row on holder.  Decrease 1 st at neck edge of "
         "next 2 rows.  Cast off remaining sts.  ",
         {20, 20, 20, 20, 14, 10, 8}},
        // One side told and the other to match: 4 held on row 5, a stitch
        // off each neck edge on rows 6 and 7 (12, 6 a side); this side's
        // shoulder casts off 2 on rows 8 and 10, the other side's, whose
        // rows begin at its armhole a row later, on rows 9 and 11; 2 left a
        // side.
        {"other side to match",
         "Cast on 20 sts using 3.00mm needles.  until work measures 2.0cm ( 4 rows ) Place centre 4 sts of next row on "
         "holder.  Decrease 1 st at neck edge of next 2 rows.  Cast off 2 sts at beginning of next row.  Work one row.  "
         "Cast off 2 sts at beginning of next row.  Cast off remaining 2 sts.  Work other side to match.  ",
         {20, 20, 20, 20, 16, 14, 12, 10, 8, 6, 4}},
        // As above with a row worked after this side's last step (row
        // 11): the other side, a row later, ends on row 12.
        {"other side to match after a plain row",
         "Cast on 20 sts using 3.00mm needles.  until work measures 2.0cm ( 4 rows ) Place centre 4 sts of next row on "
         "holder.  Decrease 1 st at neck edge of next 2 rows.  Cast off 2 sts at beginning of next row.  Work one row.  "
         "Cast off 2 sts at beginning of next row.  Work one row.  Cast off remaining 2 sts.  Work other side to "
         "match.  ",
         {20, 20, 20, 20, 16, 14, 12, 10, 8, 6, 4, 4}},
        // The armhole told first runs on past the neck told at the same
        // time: 2 off a side on rows 5 and 6 and 3 rows after (7 to 9);
        // 4 held on row 5, a stitch off each neck edge on rows 6 and 7;
        // the rest cast off after row 9, the armhole's last.
        {"at the same time, the first words longer",
         "Cast on 20 sts using 3.00mm needles.  until work measures 2.0cm ( 4 rows ) Cast off 2 sts at beginning of "
         "next 2 rows.  Work 3 rows in main stitch.  \n<b>at the same time Place centre 4 sts of next row on holder.  "
         "Decrease 1 st at neck edge of next 2 rows.  Cast off remaining sts.  ",
         {20, 20, 20, 20, 14, 10, 8, 8, 8}},
        // The same with the rest put on a holder: 2 off each end on rows
        // 3 and 4 and 2 rows after; 2 held on row 3.
        {"at the same time, then on a holder",
         "Cast on 12 sts using 3.00mm needles.  until work measures 1.0cm ( 2 rows ) Decrease 1 st at both ends of "
         "next 2 rows.  Work 2 rows in main stitch.  \n<b>at the same time Place centre 2 sts of next row on holder.  "
         "Place remaining sts on holder.  ",
         {12, 12, 8, 6, 6, 6}},
        // Two streams at once: the first takes a stitch on rows 6 and 8
        // and works 4 plain rows to row 12; the second casts off 2 on rows
        // 5 and 6. The piece ends with the later, on row 12.
        {"plain rows before at the same time",
         "Cast on 20 sts using 3.00mm needles.  until work measures 2.0cm ( 4 rows ) Decrease at side edge of 2nd "
         "row, 2 times.  Work 4 rows in main stitch.  \n<b>at the same time Cast off 2 sts at beginning of next 2 "
         "rows.  Cast off remaining sts.  ",
         {20, 20, 20, 20, 18, 15, 15, 14, 14, 14, 14, 14}},
        // One side: steps on rows 1, 3 and 5; every 3rd row twice.
        {"one side",
         "Cast on 30 sts using 3.00mm needles.  Cast off 4 sts at beginning of next row and following 2 alt. rows.  "
         "Decrease at side edge of 3rd row, 2 times.  Place remaining sts on holder.  ",
         {26, 26, 22, 22, 18, 18, 18, 17, 17, 17, 16}},
        // A dolman's front over the shoulder into the back: 4 held on row
        // 3 (6), a stitch cast on at each neck edge, one side on row 4,
        // the other on row 5 (7, 8); the back casts on 2 across the neck
        // in one row, row 6 (10), and goes on to row 7.
        {"back joined across the neck",
         std::string("Cast on 10 sts using 3.00mm needles.  until work measures 1.0cm ( 2 rows ) Place centre 4 sts of "
                     "next row on holder.  Working both sides at once Cast on 1 sts at neck edge.  \n<b>BACK") +
             '\0' + "With RS facing Work across left front Cast on 2 sts at neck edge.  Work across right front " +
             '\0' + "Work straight in main stitch until work measures 3.0cm ( 7 rows ) from beginning of main "
                    "stitch.Cast off all sts.  ",
         {10, 10, 6, 7, 8, 10, 10}},
        // A dolman cardigan's two fronts: the left casts on 3 at its side
        // on row 3 and takes a stitch off its side on rows 5 and 6 (6, 6,
        // 9, 9, 8, 7); the right, reversed, casts on a row later, on row 4
        // (its rows begin at its other edge), and decreases on the same
        // rows (6, 6, 6, 9, 8, 7); the back casts on 4 between them on
        // row 7.
        {"two fronts into the back",
         std::string("\n<b>LEFT FRONT") + '\0' + "Cast on 6 sts using 3.00mm needles.  until work measures 1.0cm ( 2 "
                                               "rows ) Cast on 3 sts at beginning of next row.  Work one row.  "
                                               "Decrease 1 st at side edge of next 2 rows.  \n<b>RIGHT FRONT" +
             '\0' + "Work to match left front, reversing all shaping.\n<b>BACK" + '\0' +
             "With RS facing Work across left front Cast on 4 sts at neck edge.  Work across right front " + '\0' +
             "Work straight in main stitch until work measures 3.0cm ( 8 rows ) from beginning of main stitch.Cast "
             "off all sts.  ",
         {12, 12, 15, 18, 16, 14, 18, 18}},
        // One side's neck edge begins every other row: 2 cast on there on
        // rows 3 and 5, the 3 told next on row 7, its row back 8, then a
        // row more, 9.
        {"one side's neck steps",
         "Cast on 10 sts using 3.00mm needles.  until work measures 1.0cm ( 2 rows ) Cast on 2 sts at neck edge and "
         "following 1 alt rows.  Cast on 3 sts at neck edge.  Work 1 rows in main stitch.  Cast off all sts.  ",
         {10, 10, 12, 12, 14, 14, 17, 17, 17}},
        // A left front ending on its last neck step (row 5): the right,
        // reversed, steps on rows 4 and 6 and ends there; the back is
        // joined on row 7.
        {"fronts ending on their neck steps",
         std::string("\n<b>LEFT FRONT") + '\0' + "Cast on 6 sts using 3.00mm needles.  until work measures 1.0cm ( 2 "
                                               "rows ) Cast on 2 sts at neck edge and following 1 alt rows.  "
                                               "\n<b>RIGHT FRONT" +
             '\0' + "Work to match left front, reversing all shaping.\n<b>BACK" + '\0' +
             "With RS facing Work across left front Cast on 4 sts at neck edge.  Work across right front " + '\0' +
             "Work straight in main stitch until work measures 3.0cm ( 7 rows ) from beginning of main stitch.Cast "
             "off all sts.  ",
         {12, 12, 14, 16, 18, 20, 24}},
        // Both sides at once: 2 held on row 3, a stitch off each neck edge
        // on rows 4 to 7; at the same time 3 cast on at one side's edge on
        // row 3 and the other's on row 4; the back neck once both are
        // done, a stitch cast on at each neck edge on rows 8 and 9, and
        // the back joined with 2 on row 10.
        {"sleeves at the same time as the neck",
         std::string("Cast on 10 sts using 3.00mm needles.  until work measures 1.0cm ( 2 rows ) Place centre 2 sts "
                     "of next row on holder.  Working both sides at once Decrease 1 st at neck edge of next 4 rows.  "
                     "\n<b>at the same time") +
             '\0' + "Cast on 3 sts at beginning of next row.  Work one row.  \nBack neck shaping.  " + '\0' +
             "Cast on 1 sts at neck edge.  \n<b>BACK" + '\0' +
             "With RS facing Work across left front Cast on 2 sts at neck edge.  Work across right front " + '\0' +
             "Work straight in main stitch until work measures 4.0cm ( 10 rows ) from beginning of main stitch.Cast "
             "off all sts.  ",
         {10, 10, 11, 12, 10, 8, 6, 7, 8, 10}},
    };
    for (const Case& c : cases) {
        const pattern_reader::KnittedPiece k = pattern_reader::Knit(c.text);
        EXPECT_EQ(k.rows, c.rows) << c.what;
        EXPECT_TRUE(k.unread.empty()) << c.what << ": " << k.unread;
    }
}

// The seams read from the words, worked by hand: 20 stitches; 4 rows to
// the armhole (the side seam); 2 cast off at each side on rows 5 and 6,
// one at each end on rows 7 and 8 (12 stitches); straight to row 10; the
// shoulders cast off 2 at the beginning of rows 11 to 14 (two a shoulder)
// and the last 2 at each side: 6 stitches a shoulder, over 4 rows. At 2
// stitches and 1 row an inch the armhole's edge, rows 5 to 10 (the row
// before the shoulder's first cast-off), is four rows of a step of 2
// shared by the two sides (half an inch each side, so sqrt(0.25 + 1) in a
// row) and two straight rows: 4 x 1.1180 + 2 in; its cast-off drawn level,
// 2 stitches across and 2 rows up (1 + 2 in), then 2 x 1.1180 + 2 in.
TEST(GarmentPatternReader, ReadsTheSeamsFromTheWords)
{
    const std::string text =
        std::string("Cast on 20 sts using 3.00mm needles.  until work measures 1.0cm ( 4 rows ) \nArmhole Shaping") +
        '\0' + "Cast off 2 sts at beginning of next 2 rows.  Decrease 1 st at both ends of next 2 rows.  until work "
               "measures 3.0cm ( 10 rows ) \nShoulder Shaping" +
        '\0' + "Cast off 2 sts at beginning of next 4 rows.  Cast off remaining 2 sts at each side.  ";
    const KnittedPiece k = pattern_reader::Knit(text);
    EXPECT_EQ(k.rows, (std::vector<int>{20, 20, 20, 20, 18, 16, 14, 12, 12, 12, 10, 8, 6, 4}));
    EXPECT_EQ(SideSeamRows(k), 4);
    EXPECT_EQ(k.shoulderFrom, 11);
    EXPECT_EQ(ShoulderRows(k), 4);
    EXPECT_EQ(ShoulderStitches(k, false), 6);
    EXPECT_EQ(ArmholeTopRow(k), 10);
    EXPECT_NEAR(EdgeInches(k, k.shapingFrom, 10, false, 2.0, 1.0), 4 * 1.118034 + 2, 1e-5);
    EXPECT_NEAR(EdgeInches(k, k.shapingFrom, 10, true, 2.0, 1.0), 3 + 2 * 1.118034 + 2, 1e-5);
}

// An edge shaped on every other row runs straight from one shaped row to
// the next. 22 stitches, 10 rows; 3 cast off at each side on rows 11 and
// 12, one at each end on rows 14 and 16, a plain row 17. At 4 stitches and
// 4 rows an inch: the cast-off level, 3 stitches and 2 rows (0.75 + 0.5
// in), or as two rows of a step of 3 shared by the sides (sqrt(0.375^2 +
// 0.25^2) = 0.450694 in each); then a stitch over two rows twice
// (sqrt(0.25^2 + 0.5^2) = 0.559017 in each) and a row (0.25 in). A
// shoulder heading whose first rows shape only the neck leaves the
// armhole going on to the row before the shoulder's first step.
TEST(GarmentPatternReader, MeasuresAnEdgeShapedOnEveryOtherRow)
{
    const std::string text =
        "Cast on 22 sts using 3.00mm needles.  Work straight in main stitch until work measures 5.0cm ( 10 rows ) "
        "from beginning of main stitch.Cast off 3 sts at beginning of next 2 rows.  Decrease at both ends of 2nd "
        "row, 2 times.  Work 1 rows in main stitch.  Cast off remaining sts.  ";
    KnittedPiece k = pattern_reader::Knit(text);
    ASSERT_EQ(k.rows.size(), 17u);
    EXPECT_NEAR(EdgeInches(k, 11, 17, true, 4.0, 4.0), 1.25 + 2 * 0.559017 + 0.25, 1e-5);
    EXPECT_NEAR(EdgeInches(k, 11, 17, false, 4.0, 4.0), 2 * 0.450694 + 2 * 0.559017 + 0.25, 1e-5);
    // Rows 13 to 17 under a shoulder heading: the step on row 14 is the
    // shoulder's first.
    k.shoulderHeadingFrom = 13;
    EXPECT_EQ(ArmholeTopRow(k), 13);
}

// A baby's tight indented jumper with a crew neck at 14 x 19 (3.556
// stitches and 4.826 rows an inch), worked by hand from its words. Back:
// 3 cast off at each side on rows 27 and 28, then straight up to row 46,
// the row before the shoulder's first cast-off (its heading, shared with
// the neck, comes at row 43): a side is 3 stitches across and 20 rows up,
// 0.843644 + 4.144219 in. Sleeve: its cap is rows 37 to 40, straight (4
// rows, 0.828844 in a side), and its top 28 stitches (7.874016 in). The
// outline draws both so; cap and armhole are 0.444 in apart, within a
// stitch and a row a side (2 x (0.281215 + 0.207211) in).
TEST(GarmentPatternReader, AnIndentedCapAndItsArmholeKnitTheirOutlinesLengths)
{
    const int metric = GetMetric();
    SetMetric(1);
    const GarmentChoice choice{kJumper, "Tight", "Indented", "Crew", true, "No hem", &kWearers[0], {14, 19}};
    CKnitGarment garment;
    garment.Create(nullptr);
    Shape(garment, choice);
    const KnittedPiece back = CheckPiece(*garment.GetPiece(kPieceBack), 0).knitted;
    const KnittedPiece sleeve = CheckPiece(*garment.GetPiece(kPieceSleeve), 6).knitted;
    EXPECT_EQ(back.shapingFrom, 27);
    EXPECT_EQ(ArmholeTopRow(back), 46);
    EXPECT_EQ(sleeve.shapingFrom, 37);
    const CapSeam seam = MeasureCapSeam(garment, back, sleeve);
    ASSERT_TRUE(seam.measured);
    const double armhole = 2 * (0.843644 + 4.144219), cap = 2 * 0.828844 + 7.874016;
    EXPECT_NEAR(seam.armhole, armhole, 1e-5);
    EXPECT_NEAR(seam.outlineArmhole, armhole, 1e-5);
    EXPECT_NEAR(seam.cap, cap, 1e-5);
    EXPECT_NEAR(seam.outlineCap, cap, 1e-5);
    EXPECT_NEAR(seam.tolerance, 2 * (0.281215 + 0.207211), 1e-5);
    SetMetric(metric);
}

// The raglan cardigan of bust 100 cm at 22 x 28 (as the hand-worked
// pattern tests): its back, left front and sleeve knit their charts row
// for row, and the raglan edges sewn together are 80 rows each. Back: 48 rows to the
// underarm, 2 cast-off rows, every 2nd row 30 times and every 3rd row 5
// times (75 rows) and 3 rows: 128. Sleeve: every 4th row 9 times, every
// 5th row 11 times and 5 rows (96) to the cap, which is worded as the
// back's armhole: 176.
TEST(GarmentPatternReader, TheRaglanCardigansBackFrontAndSleeveKnitTheirChartsAndSeams)
{
    const int metric = GetMetric();
    SetMetric(1);
    CKnitGarment garment;
    garment.Create(nullptr);
    CKnitProfile& profile = *garment.GetProfile();
    profile.SetBust(100), profile.SetWaist(82), profile.SetHip(104);
    for (int index = 0; index < kPieceCount; ++index) {
        CKnitDefaults* d = garment.GetPiece(index)->GetKnitDefaults();
        d->SetStitchesPerInch1(2.2 * 2.54), d->SetRowsPerInch1(2.8 * 2.54);
        d->SetStitchesPerInch2(2.2 * 2.54), d->SetRowsPerInch2(2.8 * 2.54);
    }
    garment.GetStyle()->SetGarmentType(kCardigan);
    garment.GetStyle()->SetFitByName("Classic");
    garment.GetStyle()->SetNecklineByName("Crew");
    garment.GetStyle()->SetSleeveStyleByName("Raglan");
    garment.CalculateShapes();
    const PieceCheck back = CheckPiece(*garment.GetPiece(kPieceBack), 0);
    const PieceCheck sleeve = CheckPiece(*garment.GetPiece(kPieceSleeve), 6);
    const PieceCheck front = CheckPiece(*garment.GetPiece(kPieceFront), 0);
    EXPECT_EQ(FirstDisagreement(front), "");
    EXPECT_EQ(FirstDisagreement(back), "");
    EXPECT_EQ(FirstDisagreement(sleeve), "");
    // The armhole and the cap begin after 48 and 96 rows and end with the
    // pieces, at rows 128 and 176: 80 rows each.
    EXPECT_EQ(back.knitted.shapingFrom, 49);
    EXPECT_EQ(sleeve.knitted.shapingFrom, 97);
    EXPECT_EQ((int)back.knitted.rows.size() - back.knitted.shapingFrom + 1, 80);
    EXPECT_EQ((int)sleeve.knitted.rows.size() - sleeve.knitted.shapingFrom + 1, 80);
    // The left front's armhole too: cast off on row 49, a plain row, the
    // back's decreases, its last stitch cast off after row 128.
    EXPECT_EQ(front.knitted.shapingFrom, 49);
    EXPECT_EQ((int)front.knitted.rows.size(), 128);
    EXPECT_EQ(front.knitted.rows.back(), 1);
    SetMetric(metric);
}

// Raglan backs and fronts without shoulders work up to the raglan line's
// top, as the sleeve sewn to them does, at 22 x 28 on 10 cm (5.588
// stitches and 7.112 rows an inch). Worked by hand from the outlines:
// - woman's Slightly oversize jumper, ribbed, level shoulders: 135 main
//   rows; 110 stitches cast off 5 a side on rows 65 and 66; the back's
//   raglan line runs 62 rows (9.7019 to 0.9843 in) over 30 stitches a
//   side: every 2nd row 30 times and 2 plain rows, 67 to 128, where
//   110 - 10 - 60 = 40 are left;
// - baby's Tight jumper with a square neck: 71 rows, 47 stitches, the
//   raglan line's top 7 rows below the top (row 64) at 7.5 stitches from
//   the centre, where the neck's bottom (row 61) ends too: the neck stops
//   a stitch inside, 6.5 a side, 13 held; 17 - 13 = 4 on row 61, the
//   raglan's last decrease on row 62 leaves 2 (a stitch a side) to row
//   64;
// - baby's Tight jumper with a crew neck, ribbed: 64 main rows, the
//   raglan line from row 33 to 57 (25 rows, 13 a side: next 3 rows, every
//   2nd row 10 times, 2 plain); the neck holds 7 on row 53 and takes 6.5 -
//   3.5 = 3 a side over its 4 rows, on rows 54 to 56: row 57, plain, keeps
//   the 2 left;
// - woman's Tight V-neck jumper: 142 rows, the raglan line's top 7 below
//   the top (row 135); the V from 61 rows below the top, its 2 centre
//   stitches held on row 82, takes 19 - 1 (point) - 1 (inside the line) =
//   17 a side over its 54 rows, every 3rd row from row 84 to 132: rows
//   133 to 135 keep 96 - 12 - 2 x 23 - 2 - 34 = 2;
// - woman's Slightly oversize V-neck cardigan, ribbed: the V begins below
//   the armhole and its words end with 4 plain rows on row 128, the
//   raglan line's top, where 1 stitch is left;
// - baby's Tight jumper with a front placket, the square jumper's
//   armhole and raglan line: 3 cast off a side on rows 39 and 40 (41),
//   one a side on rows 41 to 44; the placket, 30 rows below the top
//   (4.2182 in), opens on row 42 across 2 x 0.3579 in (2 + 1 + 2 = 5 of
//   the odd 47): 41 - 2 - 2 - 5 = 32; on row 60, 17 - 5 = 12; the neck's
//   bottom holds 1 at each neck edge on row 61 (10), its curve takes 6.5 -
//   3.5 = 3 a side on rows 62 to 64 with the raglan's last decrease on
//   row 62: 6, 4, 2;
// - baby's Tight jumper with a boat neck: the raglan line stops 7 rows
//   below the top, which goes up straight: 47 - 6 - 10 = 31 on rows 64 to
//   71.
// At 14 x 19 (3.556 stitches and 4.826 rows an inch), a baby's Tight crew
// neck, ribbed, the raglan line's top 5 rows below the top (row 38 of 43),
// its curve's last edge on that row alone, from 4.5 - 1 = 3.5 stitches to
// 1.5 (2 stitches):
// - the jumper: 31 - 4 - 8 - 10 = 9 on row 36; 3 held on row 37 (6);
//   both neck edges at once would take their 2 on rows 38 and 39, past
//   the top: row 38 is worked straight (6) and cast off;
// - the cardigan's left front: 14 - 2 - 4 - 5 = 3 on row 36; the neck's
//   bottom (row 37) holds nothing (1.5 - 1.0 in stitches) but is worked;
//   the 2 are cast off on row 38 itself, leaving 1;
// - the cardigan without a hem: 48 rows, the neck's bottom on row 41
//   (3 left after the raglan's last decrease), its edge of 2 rows taking
//   one stitch on each of rows 42 and 43 (2, 1).
// Each raglan edge (back, front, sleeve) runs from the armhole's first row
// to the piece's last, or to the shoulder above it.
TEST(GarmentPatternReader, RaglanBodiesWorkUpToTheirLinesTop)
{
    const int metric = GetMetric();
    SetMetric(1);
    const Wearer& baby = kWearers[0];
    const SquareGauge gauge{22, 28};
    struct Case {
        GarmentChoice choice;
        int piece, rows;
        std::vector<std::pair<int, int>> rowStitches; // main row, stitches
        const char* says;
    };
    const Case cases[] = {
        {{kJumper, "Slightly oversize", "Raglan", "Crew", false, "Ribbed", &kWearers[1], gauge},
         kPieceBack,
         128,
         {{66, 100}, {126, 40}, {128, 40}},
         "Decrease at both ends of 2nd row, 30 times.  Work 2 rows in main stitch.  Place remaining sts on holder.  "},
        {{kJumper, "Tight", "Raglan", "Square", true, "No hem", &baby, gauge},
         kPieceFront,
         64,
         {{60, 17}, {61, 4}, {62, 2}, {64, 2}},
         "Place centre 13 sts of next row on holder.  "},
        {{kJumper, "Tight", "Raglan", "Crew", true, "Ribbed", &baby, gauge},
         kPieceFront,
         57,
         {{52, 19}, {53, 10}, {56, 2}, {57, 2}},
         "( 57 rows ) from beginning of main stitch.Cast off remaining sts.  "},
        {{kJumper, "Tight", "Raglan", "V-neck", true, "No hem", &kWearers[1], gauge},
         kPieceFront,
         135,
         {{132, 2}, {135, 2}},
         "Continue straight at neck edge until work measures 48.2cm ( 135 rows ) Cast off remaining sts.  "},
        {{kCardigan, "Slightly oversize", "Raglan", "V-neck", false, "Ribbed", &kWearers[1], gauge},
         kPieceFront,
         128,
         {{128, 1}},
         "Work 4 rows in main stitch.  "},
        {{kJumper, "Tight", "Raglan", "Boat", true, "No hem", &baby, gauge},
         kPieceBack,
         71,
         {{64, 31}, {71, 31}},
         "\nShoulder Shaping"},
        {{kJumper, "Tight", "Raglan", "Front placket", true, "No hem", &baby, gauge},
         kPieceFront,
         64,
         {{41, 39}, {42, 32}, {60, 12}, {61, 10}, {62, 6}, {64, 2}},
         "Continue until work measures 14.6cm ( 41 rows ) Cast off 5 sts in centre of next row.  "},
        {{kJumper, "Tight", "Raglan", "Crew", true, "Ribbed", &baby, {14, 19}},
         kPieceFront,
         38,
         {{36, 9}, {37, 6}, {38, 6}},
         "Place centre 3 sts of next row on holder.  Work one row.  Cast off remaining sts.  "},
        {{kCardigan, "Tight", "Raglan", "Crew", true, "Ribbed", &baby, {14, 19}},
         kPieceFront,
         38,
         {{36, 3}, {37, 3}, {38, 1}},
         "Work one row.  Cast off 2 sts at neck edge.  Cast off remaining sts.  "},
        {{kCardigan, "Tight", "Raglan", "Crew", true, "No hem", &baby, {14, 19}},
         kPieceFront,
         43,
         {{40, 4}, {41, 3}, {42, 2}, {43, 1}},
         "Work one row.  Decrease 1 st at neck edge of next 2 rows.  "},
    };
    for (const Case& c : cases) {
        CKnitGarment garment;
        garment.Create(nullptr);
        Shape(garment, c.choice);
        CGarmentPiece& piece = *garment.GetPiece(c.piece);
        const PieceCheck check = CheckPiece(piece, 0);
        EXPECT_EQ(FirstDisagreement(check), "") << Describe(c.choice);
        ASSERT_EQ((int)check.knitted.rows.size(), c.rows) << Describe(c.choice);
        for (const auto& [row, stitches] : c.rowStitches)
            EXPECT_EQ(check.knitted.rows[row - 1], stitches) << Describe(c.choice) << " row " << row;
        EXPECT_NE(RawInstructions(piece).find(c.says), std::string::npos) << RawInstructions(piece);
        int edges[3] = {};
        const int index[3] = {kPieceBack, kPieceFront, kPieceSleeve}, first[3] = {0, 0, 6};
        for (int i = 0; i < 3; ++i) {
            const PieceCheck k = CheckPiece(*garment.GetPiece(index[i]), first[i]);
            EXPECT_EQ(FirstDisagreement(k), "") << Describe(c.choice) << " piece " << index[i];
            edges[i] = RaglanEdgeRows(k.knitted);
        }
        EXPECT_EQ(edges[0], edges[2]) << Describe(c.choice);
        EXPECT_EQ(edges[1], edges[2]) << Describe(c.choice);
    }
    SetMetric(metric);
}

// A body a hair under a whole count of rows long: the woman's measurements
// x 1.2 at 26 x 34 on 10 cm (8.636 rows an inch), a Tight raglan jumper
// with a crew neck. Its back is 23.9694 in long, 206.9997 rows: 207 as
// every row of its pattern is counted (the hem's row), and its chart has
// those 207 rows; the raglan line's top 1.0421 in (9 rows) below the top
// leaves 207 - 9 = 198 main rows, knitted row for row.
TEST(GarmentPatternReader, ABodyChartKeepsTheRowItsLengthRoundsTo)
{
    const int metric = GetMetric();
    SetMetric(1);
    const Wearer larger{"larger woman", CKnitProfile::kWoman, 1.2};
    const GarmentChoice choice{kJumper, "Tight", "Raglan", "Crew", true, "No hem", &larger, {26, 34}};
    CKnitGarment garment;
    garment.Create(nullptr);
    Shape(garment, choice);
    CGarmentPiece& back = *garment.GetPiece(kPieceBack);
    EXPECT_EQ(back.GetHeightInRows(), 207);
    const PieceCheck check = CheckPiece(back, 0);
    EXPECT_EQ(FirstDisagreement(check), "");
    EXPECT_EQ(check.knitted.rows.size(), 198u);
    SetMetric(metric);
}

// V-neck fronts of the dialog's range, each knitting its chart row for
// row over the rows its outline is long. Worked by hand from the
// outlines (at 22 x 28 on 10 cm, 7.112 rows an inch):
// - woman's Tight jumper with drop sleeves and shoulder shaping: 142
//   rows; the V's 19 stitches a side over its 54 rows from the top, so
//   the centre held on row 89 (142 - 54 + 1), the neck's own first row,
//   and the first decreases on rows 90, 92 and 94 (every 2nd row from the
//   row before the hold); both shoulders at once from row 136, while the
//   neck goes on decreasing;
// - baby's Tight jumper, indented sleeves, level shoulders: 71 rows, the
//   V's point (27 rows from the top) level with the armhole's cast-off,
//   the centre held on row 45 while the cast-off is made;
// - the same with shaped indented sleeves: the V's point on the first row
//   of the armhole's decreases (row 45), held as they are made;
// - woman's Tight cardigan, ribbed: 135 rows above the 7 of rib, whose
//   48 stitches come to the 47 charted;
// - baby's Tight cardigan: 71 rows, the front reaching the centre line
//   and casting on all its 25 stitches (4.527 in at 5.588 an inch).
// - large man's Close cardigan, shaped indented sleeves, at 14 x 19 (4.826
//   rows an inch): 135 rows; the neck from 62 rows below the top (row 74),
//   decreasing every 3rd row from row 76, while the armhole, 59 rows below
//   the top, takes a stitch on each of rows 77 to 87: 46 - 11 - 4 = 31 on
//   row 87; then straight to the top.
TEST(GarmentPatternReader, VNeckFrontsKnitTheirCharts)
{
    const int metric = GetMetric();
    SetMetric(1);
    const Wearer& baby = kWearers[0];
    const Wearer& woman = kWearers[1];
    struct Case {
        GarmentChoice choice;
        int rows;
        std::vector<std::pair<int, int>> rowStitches; // main row, stitches
    };
    const SquareGauge gauge{22, 28};
    const Case cases[] = {
        {{kJumper, "Tight", "Drop", "V-neck", true, "No hem", &woman, gauge},
         142,
         {{88, 96}, {89, 94}, {90, 92}, {91, 92}, {92, 90}, {94, 88}}},
        {{kJumper, "Tight", "Indented", "V-neck", false, "No hem", &baby, gauge}, 71, {{44, 47}, {45, 43}}},
        {{kJumper, "Tight", "Shaped indented", "V-neck", false, "No hem", &baby, gauge}, 71, {{44, 47}, {45, 44}}},
        {{kCardigan, "Tight", "Drop", "V-neck", false, "Ribbed", &woman, gauge}, 135, {{1, 47}}},
        {{kCardigan, "Tight", "Drop", "V-neck", false, "No hem", &baby, gauge}, 71, {{1, 25}}},
        {{kCardigan, "Close", "Shaped indented", "V-neck", false, "No hem", &kWearers[2], {14, 19}},
         135,
         {{75, 46}, {76, 45}, {77, 44}, {87, 31}}},
    };
    for (const Case& c : cases) {
        CKnitGarment garment;
        garment.Create(nullptr);
        Shape(garment, c.choice);
        const PieceCheck front = CheckPiece(*garment.GetPiece(kPieceFront), 0);
        EXPECT_EQ(FirstDisagreement(front), "") << Describe(c.choice);
        EXPECT_EQ((int)front.knitted.rows.size(), c.rows) << Describe(c.choice);
        for (const auto& [row, stitches] : c.rowStitches)
            if (row <= (int)front.knitted.rows.size())
                EXPECT_EQ(front.knitted.rows[row - 1], stitches) << Describe(c.choice) << " row " << row;
    }
    SetMetric(metric);
}

// A baby's garments at 14 x 19 on 10 cm (3.556 stitches and 4.826 rows an
// inch), 48 main rows, knit their charts; worked by hand from the
// outlines:
// - Classic set-in back, 35 stitches: the armhole casts off 4.921 - 4.359
//   = 0.562 in (2 stitches) a side at 4.559 in, 22 rows below the top
//   (rows 27 and 28: 33, 31); its next step, 4.359 - 3.515 = 0.844 in (3
//   stitches), starts two rows up and takes a stitch a row (rows 29 to
//   31: 29, 27, 25);
// - Tight cardigan front with drop sleeves, 14 stitches: the neck's
//   bottom line, 0.422 - 0.281 = 0.141 in, holds no stitch; its edge, 3
//   stitches between 1.451 in (7 rows below the top) and 0.829 in (4
//   rows), takes one on each of rows 42 to 44 (13, 12, 11);
// - the Tight jumper with a front placket: the same neck at both neck
//   edges (28 to 26, 24, 22 on rows 42 to 44);
// - Tight raglan jumper with a V-neck, shoulder shaping: the raglan line
//   ends 1.036 in (5 rows) below the top, so each side's last stitch goes
//   up the seam to row 43: the armhole's words cast off on rows 25 and
//   26, decrease on rows 27 to 29 and on every 2nd row to 41, then work
//   rows 42 and 43, while the neck's run out at row 39.
TEST(GarmentPatternReader, ABabysCoarseGaugeBackAndFrontsKnitTheirCharts)
{
    const int metric = GetMetric();
    SetMetric(1);
    const Wearer& baby = kWearers[0];
    const SquareGauge coarse{14, 19};
    struct Case {
        GarmentChoice choice;
        int piece;
        int rows;
        int firstRow;
        std::vector<int> stitches; // from firstRow on
    };
    const Case cases[] = {
        {{kJumper, "Classic", "Set-in", "Crew", false, "No hem", &baby, coarse},
         kPieceBack,
         48,
         26,
         {35, 33, 31, 29, 27, 25, 25}},
        {{kCardigan, "Tight", "Drop", "Crew", false, "No hem", &baby, coarse}, kPieceFront, 48, 41, {14, 13, 12, 11, 11}},
        {{kJumper, "Tight", "Drop", "Front placket", true, "No hem", &baby, coarse},
         kPieceFront,
         48,
         41,
         {28, 26, 24, 22, 22}},
        {{kJumper, "Tight", "Raglan", "V-neck", true, "No hem", &baby, coarse}, kPieceFront, 43, 41, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        CKnitGarment garment;
        garment.Create(nullptr);
        Shape(garment, c.choice);
        const PieceCheck check = CheckPiece(*garment.GetPiece(c.piece), 0);
        EXPECT_EQ(FirstDisagreement(check), "") << Describe(c.choice);
        ASSERT_EQ((int)check.knitted.rows.size(), c.rows) << Describe(c.choice);
        for (size_t k = 0; k < c.stitches.size(); ++k)
            EXPECT_EQ(check.knitted.rows[c.firstRow - 1 + k], c.stitches[k])
                << Describe(c.choice) << " row " << c.firstRow + k;
    }
    SetMetric(metric);
}

// A woman's Tight jumper with a front placket, indented sleeves and
// shoulder shaping, at 22 x 28 on 10 cm (7.112 rows an inch), worked by
// hand from its outline: 142 rows; the armholes cast off 7 a side on rows
// 81 and 82 (96 to 82); the placket, 2 x 0.537 in wide (6 stitches),
// opens 7.593 in (54 rows) below the top, on row 89, while the armhole
// goes straight; the neck holds 11 - 3 = 8 stitches at each neck edge on
// row 121 (76 to 60); the shoulders step at both armhole edges from row
// 136 on.
TEST(GarmentPatternReader, APlacketFrontKnitsItsChart)
{
    const int metric = GetMetric();
    SetMetric(1);
    const GarmentChoice choice{kJumper, "Tight", "Indented", "Front placket", true, "No hem", &kWearers[1], {22, 28}};
    CKnitGarment garment;
    garment.Create(nullptr);
    Shape(garment, choice);
    const PieceCheck front = CheckPiece(*garment.GetPiece(kPieceFront), 0);
    EXPECT_EQ(FirstDisagreement(front), "");
    ASSERT_EQ(front.knitted.rows.size(), 142u);
    const std::pair<int, int> rowStitches[] = {{80, 96}, {82, 82}, {88, 82}, {89, 76}, {120, 76}, {121, 60}};
    for (const auto& [row, stitches] : rowStitches)
        EXPECT_EQ(front.knitted.rows[row - 1], stitches) << "row " << row;
    EXPECT_EQ(front.knitted.rows[135] - front.knitted.rows[136], 6) << "both shoulders step on row 137 too";
    // A baby's, with shaped indented sleeves (an armhole decreased from
    // row 41, not cast off): its placket opens above the armhole's start
    // too, and the front knits its chart over its 71 rows (9.983 in).
    const GarmentChoice shaped{kJumper, "Tight", "Shaped indented", "Front placket", true, "No hem", &kWearers[0],
                               {22, 28}};
    CKnitGarment small;
    small.Create(nullptr);
    Shape(small, shaped);
    const PieceCheck smallFront = CheckPiece(*small.GetPiece(kPieceFront), 0);
    EXPECT_EQ(FirstDisagreement(smallFront), "");
    EXPECT_EQ(smallFront.knitted.rows.size(), 71u);
    SetMetric(metric);
}

// A baby's Tight raglan jumper with a front placket and shoulder shaping
// at 22 x 28 on 10 cm (5.588 stitches and 7.112 rows an inch), worked by
// hand from its outline: 47 stitches, 71 main rows; the armhole casts off
// 4.205 - 3.669 = 0.537 in (3 stitches) a side 4.640 in (33 rows) below
// the top, on rows 39 and 40 (44, 41), and the raglan line takes a stitch
// at each end from row 41 (39); the placket, 4.218 in (30 rows) below the
// top, casts off its centre stitch and 0.358 in (2 stitches) either side
// of it on row 42 (39 - 2 - 5 = 32) while the raglan goes on (30 on row
// 43). The line's top, 0.984 in (7 rows) below the top, leaves a stitch a
// side up to row 64. Ribbed, the main stitch has 64 rows, the armhole
// starts on row 31 and its words run to row 57, past the neck's: the
// last stitches are fastened off after that row.
TEST(GarmentPatternReader, APlacketBesideARaglanLineKnitsItsChart)
{
    const int metric = GetMetric();
    SetMetric(1);
    struct Case {
        CString hem;
        int rows;
        int firstRow;
        std::vector<int> stitches; // from firstRow on
    };
    const Case cases[] = {
        {"No hem", 64, 38, {47, 44, 41, 39, 32, 30}},
        {"Ribbed", 57, 56, {2, 2}},
    };
    for (const Case& c : cases) {
        const GarmentChoice choice{kJumper, "Tight", "Raglan", "Front placket", true, c.hem, &kWearers[0], {22, 28}};
        CKnitGarment garment;
        garment.Create(nullptr);
        Shape(garment, choice);
        const PieceCheck front = CheckPiece(*garment.GetPiece(kPieceFront), 0);
        EXPECT_EQ(FirstDisagreement(front), "") << Describe(choice);
        ASSERT_EQ((int)front.knitted.rows.size(), c.rows) << Describe(choice);
        for (size_t k = 0; k < c.stitches.size(); ++k)
            EXPECT_EQ(front.knitted.rows[c.firstRow - 1 + k], c.stitches[k])
                << Describe(choice) << " row " << c.firstRow + k;
        EXPECT_EQ(front.knitted.rows.back(), 2) << Describe(choice);
    }
    SetMetric(metric);
}

// A shaped indented sleeve's seam stops two rows below its cap: the rows
// between are worked straight before the cap is cast off. Worked by hand
// for a baby's Tight jumper at 22 x 28 on 10 cm (7.112 rows an inch): the
// main stitch runs from 8.155 in (58 rows) up; the seam's 9 increases a
// side take 24 stitches to 42 by its top, 0.562 in (4 rows) below the
// sleeve's top; the cap casts off 3 a side from 0.281 in (2 rows): 56
// rows worked to it, the cast-offs on rows 57 and 58 (39, 36).
TEST(GarmentPatternReader, AShapedIndentedSleeveWorksStraightUpToItsCap)
{
    const int metric = GetMetric();
    SetMetric(1);
    const GarmentChoice choice{kJumper, "Tight", "Shaped indented", "Crew", false, "No hem", &kWearers[0], {22, 28}};
    CKnitGarment garment;
    garment.Create(nullptr);
    Shape(garment, choice);
    CGarmentPiece& sleeve = *garment.GetPiece(kPieceSleeve);
    const PieceCheck check = CheckPiece(sleeve, 6);
    EXPECT_EQ(FirstDisagreement(check), "");
    EXPECT_NE(RawInstructions(sleeve).find("( 56 rows ) from beginning of main stitch.\n"), std::string::npos)
        << RawInstructions(sleeve);
    ASSERT_EQ(check.knitted.rows.size(), 58u);
    EXPECT_EQ(check.knitted.rows[55], 42);
    EXPECT_EQ(check.knitted.rows[56], 39);
    EXPECT_EQ(check.knitted.rows[57], 36);
    SetMetric(metric);
}

// A set-in cap's chart keeps the row below an edge shaped on every row.
// A baby's Tight jumper with set-in sleeves, at 22 x 28 on 10 cm (7.112
// rows an inch), worked by hand from its outline: 72 main rows, 40
// stitches at the cap; the cap casts off 2 a side 18 rows below the top
// (2.531 in), on rows 55 and 56 (38, 36); its last edge, from 17 a side
// 16 rows below the top to 7 at the top, decreases on every row from row
// 57 on: row 56 still holds the 36 left by the cast-off. The second step,
// from 18 a side two rows above the cast-off (row 16 below the top), is
// 0.281 in deep (2 rows): left level it was charted and not written; it
// takes its stitch a side on row 57 (34), and the rest of the cap follows
// from there, so that words and chart agree on every row.
TEST(GarmentPatternReader, ASetInCapKeepsTheRowBelowAnEdgeShapedOnEveryRow)
{
    const int metric = GetMetric();
    SetMetric(1);
    const GarmentChoice choice{kJumper, "Tight", "Set-in", "Crew", true, "No hem", &kWearers[0], {22, 28}};
    CKnitGarment garment;
    garment.Create(nullptr);
    Shape(garment, choice);
    const PieceCheck check = CheckPiece(*garment.GetPiece(kPieceSleeve), 6);
    ASSERT_EQ(check.chart.size(), 72u);
    EXPECT_EQ(check.chart[53], 40);
    EXPECT_EQ(check.chart[54], 38);
    EXPECT_EQ(check.chart[55], 36);
    EXPECT_EQ(check.knitted.rows[55], 36);
    EXPECT_EQ(check.knitted.rows[56], 34);
    EXPECT_EQ(check.chart[56], 34);
    EXPECT_EQ(FirstDisagreement(check), "");
    SetMetric(metric);
}

namespace {

// The sleeve's choices beyond the garment's (the style's own when null).
struct SleeveOptions {
    int saddle = 0;
    const char* length = nullptr;
    const char* shape = nullptr;
    const char* hem = nullptr;
};

// The sleeve knitted from its words beside its chart, and its words.
PieceCheck CheckSleeve(const GarmentChoice& choice, const SleeveOptions& options, std::string* text = nullptr)
{
    CKnitGarment garment;
    garment.Create(nullptr);
    CKnitStyle& style = *garment.GetStyle();
    style.SetSaddleShoulder(options.saddle);
    if (options.length)
        style.SetSleeveLengthByName(options.length);
    if (options.shape)
        style.SetSleeveShapeByName(options.shape);
    if (options.hem)
        style.SetSleeveHemStyleByName(options.hem);
    Shape(garment, choice);
    if (text)
        *text = RawInstructions(*garment.GetPiece(kPieceSleeve));
    return CheckPiece(*garment.GetPiece(kPieceSleeve), 6);
}

} // namespace

// A cap's steps each take rows of their own, so that the cap is worked in
// the rows its chart has. Worked by hand from the outlines of two baby's
// cardigans (main rows counted from the rib; y below the sleeve's top):
// - Classic, set-in, at 22 x 28 on 10 cm (5.588 stitches, 7.112 rows an
//   inch): 70 rows (9.843 in); the cap from 2.812 in (20 rows) with 48
//   stitches (4.295 in a side: 24). Half the indent, 3 a side, is cast off
//   on rows 51 and 52 (45, 42). The second step, from two rows higher (18
//   below the top) to the cap's first depth (3 rows below the cap's start:
//   a single row), takes 3 more a side (3.758 to 3.221 in: 21 to 18): cast
//   off at the beginning of rows, a row at each side, rows 53 and 54 (39,
//   36), as the back casts off its second 3 a side. The last edge runs from there (16 rows below the top) to 8 a
//   side (1.432 in) at the top: 10 a side over 16 rows, 16 = 6 x 1 + 5 x
//   2: a stitch a side on rows 55 to 60 (34 to 24), on every 2nd row 4
//   times (62 to 68: 22, 20, 18, 16) and 2 plain rows: 16 left at row 70.
// - Oversize, shallow cap, at 14 x 19 (3.556 stitches, 4.826 rows an
//   inch): 40 rows (8.288 in); the cap from 1.658 in (8 rows) with 44
//   stitches (6.187 in a side: 22). 3 a side (0.844 in) off on rows 33
//   and 34 (41, 38); the edge from 19 a side to 7 (1.969 in) at the top
//   starts two rows higher, 6 rows below the top: 12 a side in 3 steps of
//   4 at the beginning of rows 35 to 40 (34, 30, 26, 22, 18, 14).
// - Tight jumper, set-in, with a saddle shoulder, at 14 x 19: 60 rows
//   (12.433 in); the cap's last edge ends 2.487 in (12 rows) below the top
//   at 5 a side (1.406 in): 10 on row 48. The saddle insert, 3 a side
//   (0.844 in), rises from two rows higher to the top: the 2 a side
//   between are cast off at the beginning of rows 49 and 50 (8, 6), and
//   rows 51 to 60 keep 6.
// - Tight jumper, shaped indented, with full flared sleeves without a hem,
//   at 32 x 40 (8.128 stitches, 10.16 rows an inch): 92 rows (9.154 in, 93,
//   the cap ending a row under the top); the cuff's 3.937 in a side (32)
//   narrows to 3.691 in (30) at the seam's top, 0.492 in (5 rows) below
//   the top: 60 on row 88. The cap starts two rows higher: rows 89 and 90
//   are worked straight at 60 (charted the cuff's 64 before), and 4 a side
//   (0.492 in) are cast off on rows 91 and 92 (56, 52).
// - the same with tapered sleeves at 22 x 28: 64 rows (9.140 in, 65, the
//   cap ending 0.141 in, a row, under the top); the seam reaches 3.758 in
//   a side (21, 42) 0.422 in (3 rows) below the top, on row 62. Two rows
//   up the cap had no rows left; from the seam's top it has two: 3 a side
//   (0.537 in) cast off on rows 63 and 64 (39, 36).
TEST(GarmentPatternReader, ACapsStepsTakeRowsOfTheirOwn)
{
    const int metric = GetMetric();
    SetMetric(1);
    const Wearer& baby = kWearers[0];
    struct Case {
        GarmentChoice choice;
        SleeveOptions options;
        int rows, from;
        std::vector<int> stitches; // main rows from `from` on
    };
    const Case cases[] = {
        {{kCardigan, "Classic", "Set-in", "Crew", false, "No hem", &baby, {22, 28}},
         {},
         70,
         50,
         {48, 45, 42, 39, 36, 34, 32, 30, 28, 26, 24, 24, 22, 22, 20, 20, 18, 18, 16, 16, 16}},
        {{kCardigan, "Oversize", "Shallow cap", "Crew", false, "No hem", &baby, {14, 19}},
         {},
         40,
         32,
         {44, 41, 38, 34, 30, 26, 22, 18, 14}},
        {{kJumper, "Tight", "Set-in", "Crew", false, "No hem", &baby, {14, 19}}, {1}, 60, 47, {10, 10, 8, 6, 6}},
        {{kJumper, "Tight", "Shaped indented", "Crew", false, "No hem", &baby, {32, 40}},
         {0, nullptr, "Flared", "No hem"},
         92,
         88,
         {60, 60, 60, 56, 52}},
        {{kJumper, "Tight", "Shaped indented", "Crew", false, "No hem", &baby, {22, 28}},
         {0, nullptr, nullptr, "No hem"},
         64,
         62,
         {42, 39, 36}},
    };
    for (const Case& c : cases) {
        const PieceCheck check = CheckSleeve(c.choice, c.options);
        EXPECT_EQ(FirstDisagreement(check), "") << Describe(c.choice);
        ASSERT_EQ((int)check.knitted.rows.size(), c.rows) << Describe(c.choice);
        for (size_t k = 0; k < c.stitches.size(); ++k)
            EXPECT_EQ(check.knitted.rows[c.from - 1 + k], c.stitches[k]) << Describe(c.choice) << " row " << c.from + k;
    }
    SetMetric(metric);
}

// A fitted rib is cast on for the upper arm without ease; a three-quarter
// sleeve's main stitch can start narrower. Worked by hand for a baby's
// Tight jumper with set-in sleeves at 22 x 28 on 10 cm (5.588 stitches an
// inch): the rib 5.5 / 2 x 5.588 + 0.5 -> 15 a side, 30; the main stitch
// starts 2.505 in a side: 14, 28. The 2 between are decreased after the
// rib.
TEST(GarmentPatternReader, AFittedRibWiderThanItsSleeveDecreasesToIt)
{
    const int metric = GetMetric();
    SetMetric(1);
    const GarmentChoice choice{kJumper, "Tight", "Set-in", "Crew", false, "No hem", &kWearers[0], {22, 28}};
    std::string text;
    const PieceCheck check = CheckSleeve(choice, {0, "Three quarter", nullptr, "Fitted rib"}, &text);
    EXPECT_NE(text.find("Cast on 30 sts"), std::string::npos) << text;
    EXPECT_NE(text.find("Decrease 2 sts evenly across next row ( 28 sts ).  "), std::string::npos) << text;
    EXPECT_EQ(FirstDisagreement(check), "");
    ASSERT_FALSE(check.knitted.rows.empty());
    EXPECT_EQ(check.knitted.rows[0], 28);
    SetMetric(metric);
}

// A short sleeve on a loose fit can end at its cap's base. Worked by hand
// for a woman's Oversize jumper with short set-in sleeves at 14 x 19 on 10
// cm (3.556 stitches, 4.826 rows an inch), the cap's base 8.999 in a side
// (32 stitches, 64 in all):
// - its cuff top 6.631 in (32 rows) below the top, a row below the cap's
//   base (31 rows): the seam, made even, has no rows, and the sleeve
//   starts 64 wide, cast on in rib as wide; no straight rows are worked;
// - with an under arm length of 6 in (15.24 cm) the sleeve ended above the
//   cap's base: it ends at the base instead, 6.424 in (31 rows) below the
//   top, and starts 64 wide; the cap, an even number of rows from there,
//   stops 0.207 in (1 row) under the top: 30 rows. With 15.2 in (38.608
//   cm) the sleeve ended a single row above the base: the same.
// Either way the cap casts off 5 a side (1.406 in) on rows 1 and 2 (59,
// 54) and 6 a side (1.687 in) on rows 3 and 4 (48, 42); row 5 is plain.
// A baby's Oversize jumper with short batwing drop sleeves and a saddle
// shoulder at the same gauge ends its sleeve 4.351 in (21 rows) below the
// top, on the row of the step below the insert: it starts as wide as the
// armhole, 8.436 in a side (30, 60 in all; the batwing's upper arm made it
// 12 a side, and the step cast off 27 of them), casts off 27 a side on
// rows 1 and 2 (33, 6) and works the insert's 6 to row 21.
TEST(GarmentPatternReader, AShortSleeveEndingAtItsCapStartsAsWideAsTheCap)
{
    const int metric = GetMetric();
    SetMetric(1);
    const GarmentChoice choice{kJumper, "Oversize", "Set-in", "Crew", false, "No hem", &kWearers[1], {14, 19}};
    for (const auto& [underArmCm, rows] : {std::pair<double, int>{0, 32}, {15.24, 30}, {38.608, 30}}) {
        CKnitGarment garment;
        garment.Create(nullptr);
        garment.GetStyle()->SetSleeveLengthByName("Short");
        Shape(garment, choice);
        if (underArmCm > 0) {
            garment.GetProfile()->SetUnderArmLength(underArmCm);
            garment.CalculateShapes();
        }
        CGarmentPiece& sleeve = *garment.GetPiece(kPieceSleeve);
        const std::string text = RawInstructions(sleeve);
        EXPECT_NE(text.find("Cast on 64 sts"), std::string::npos) << text;
        EXPECT_EQ(text.find("( 0 rows )"), std::string::npos) << text;
        const PieceCheck check = CheckPiece(sleeve, 6);
        EXPECT_EQ(FirstDisagreement(check), "") << underArmCm;
        ASSERT_EQ((int)check.knitted.rows.size(), rows) << underArmCm;
        const std::vector<int> first(check.knitted.rows.begin(), check.knitted.rows.begin() + 5);
        EXPECT_EQ(first, (std::vector<int>{59, 54, 48, 42, 42})) << underArmCm;
    }
    std::string text;
    const PieceCheck batwing = CheckSleeve({kJumper, "Oversize", "Drop", "Crew", false, "No hem", &kWearers[0], {14, 19}},
                                           {1, "Short", "Batwing", nullptr}, &text);
    EXPECT_NE(text.find("Cast on 60 sts"), std::string::npos) << text;
    EXPECT_EQ(FirstDisagreement(batwing), "");
    ASSERT_EQ(batwing.knitted.rows.size(), 21u);
    EXPECT_EQ(std::vector<int>(batwing.knitted.rows.begin(), batwing.knitted.rows.begin() + 3), (std::vector<int>{33, 6, 6}));
    SetMetric(metric);
}

// A drop sleeve with a straight seam is worked straight to its top, or to
// the step below its saddle insert. Worked by hand for a baby's Tight
// jumper with full straight drop sleeves without a hem, at 14 x 19 on 10
// cm (3.556 stitches, 4.826 rows an inch), 3.937 in a side (14, 28 in
// all):
// - without a saddle, 8.288 in long: straight for 40 rows, then cast off;
// - with one, 11.397 in long (55 rows): the step 3.108 in (15 rows) below
//   the top, after 40 rows, casts off 3.937 - 0.844 in (11 stitches) a
//   side on rows 41 and 42 (17, 6), two rows under the insert's start
//   (13 rows below the top); the insert's 6 go on to row 55.
TEST(GarmentPatternReader, AStraightDropSleeveIsWorkedToItsTopOrItsSaddleStep)
{
    const int metric = GetMetric();
    SetMetric(1);
    const GarmentChoice choice{kJumper, "Tight", "Drop", "Crew", false, "No hem", &kWearers[0], {14, 19}};
    struct Case {
        int saddle, rows;
        const char* words;
        std::vector<int> from40;
    } cases[] = {
        {0, 40, "( 40 rows ) Cast off remaining sts.  ", {28}},
        {1, 55, "( 40 rows ) Cast off 11 sts at beginning of next 2 rows.  ", {28, 17, 6, 6}},
    };
    for (const Case& c : cases) {
        std::string text;
        const PieceCheck check = CheckSleeve(choice, {c.saddle, "Full", "Straight", "No hem"}, &text);
        EXPECT_NE(text.find(c.words), std::string::npos) << text;
        EXPECT_EQ(FirstDisagreement(check), "") << c.saddle;
        ASSERT_EQ((int)check.knitted.rows.size(), c.rows) << c.saddle;
        EXPECT_EQ(std::vector<int>(check.knitted.rows.begin() + 39, check.knitted.rows.begin() + 39 + c.from40.size()),
                  c.from40)
            << c.saddle;
    }
    SetMetric(metric);
}

// A baby's Tight jumper with set-in sleeves and a boat neck at 14 x 19 on
// 10 cm (4.826 rows an inch): the cap's first depth is under the two rows
// of the underarm cast-off. Worked by hand: 31 stitches, 28 rows to the
// armhole; 1 cast off a side on rows 29 and 30 (30, 29); the armhole's 2
// stitches a side then come off one a row, on rows 31 and 32 (27, 25),
// and the armhole goes straight to the top: nothing is cast on.
TEST(GarmentPatternReader, AShallowFirstCapDepthDecreasesTheArmholeUpward)
{
    const int metric = GetMetric();
    SetMetric(1);
    const GarmentChoice choice{kJumper, "Tight", "Set-in", "Boat", false, "No hem", &kWearers[0], {14, 19}};
    CKnitGarment garment;
    garment.Create(nullptr);
    Shape(garment, choice);
    CGarmentPiece& back = *garment.GetPiece(kPieceBack);
    const PieceCheck check = CheckPiece(back, 0);
    EXPECT_EQ(FirstDisagreement(check), "");
    EXPECT_EQ(RawInstructions(back).find("Cast on 2"), std::string::npos) << RawInstructions(back);
    ASSERT_GE(check.knitted.rows.size(), 33u);
    const int expected[] = {31, 30, 29, 27, 25, 25}; // rows 28 to 33
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(check.knitted.rows[27 + k], expected[k]) << "row " << 28 + k;
    SetMetric(metric);
}

// Sleeves of every style but the dolman over the sleeve choices the New
// Garment dialog offers beyond its default full tapered ribbed sleeve:
// every sleeve length, shape and hem, with and without a saddle shoulder,
// for both types and every fit, a baby, a woman and a large man at three
// gauges (every 17th of 47,520 choices, a stride prime to the 18 saddles,
// wearers and gauges innermost: 2,796, of which 171 sleeveless knit no
// sleeve). Each sleeve knits its chart row for row; READER_ALL=1 runs every
// choice and lists those that do not.
TEST(GarmentPatternReader, SleevesOfEveryLengthShapeAndHemKnitTheirCharts)
{
    const int metric = GetMetric();
    SetMetric(1);
    const bool list = getenv("READER_ALL") != nullptr;
    const int kStride = list ? 1 : 17;
    int index = 0, sleeves = 0, disagreeing = 0;
    GarmentStyleTexts texts;
    for (int type : {kJumper, kCardigan}) {
        texts.garmentType = type;
        for (const CString& fit : GetGarmentStyleItems(kListFit, texts)) {
            texts.fit = fit;
            for (const CString& sleeveStyle : GetGarmentStyleItems(kListSleeveStyle, texts)) {
                if (sleeveStyle == "Dolman")
                    continue;
                texts.sleeveStyle = sleeveStyle;
                for (const CString& length : GetGarmentStyleItems(kListSleeveLength, texts)) {
                    texts.sleeveLength = length;
                    // A list the dialog leaves empty (a sleeveless or cap sleeve
                    // has no shape) leaves the style's choice as it is.
                    auto items = [&](GarmentStyleList list) {
                        std::vector<CString> offered = GetGarmentStyleItems(list, texts);
                        if (offered.empty())
                            offered.push_back("");
                        return offered;
                    };
                    for (const CString& shape : items(kListSleeveShape)) {
                        texts.sleeveShape = shape;
                        for (const CString& hem : items(kListSleeveHemStyle))
                            for (int saddle : {0, 1})
                                for (const Wearer& wearer : kWearers)
                                    for (SquareGauge gauge : kGauges) {
                                        if (index++ % kStride != 0)
                                            continue;
                                        const GarmentChoice choice{type, fit, sleeveStyle, "Crew", false, "No hem",
                                                                   &wearer, gauge};
                                        CKnitGarment garment;
                                        garment.Create(nullptr);
                                        CKnitStyle& style = *garment.GetStyle();
                                        style.SetSleeveLengthByName(length);
                                        if (!shape.IsEmpty())
                                            style.SetSleeveShapeByName(shape);
                                        if (!hem.IsEmpty())
                                            style.SetSleeveHemStyleByName(hem);
                                        style.SetSaddleShoulder(saddle);
                                        Shape(garment, choice);
                                        CGarmentPiece& sleeve = *garment.GetPiece(kPieceSleeve);
                                        CGarmentSegment lower;
                                        sleeve.GetOutlineSegment(&lower, 6);
                                        if (IsSegmentEmpty(lower))
                                            continue;
                                        ++sleeves;
                                        const std::string problem = FirstDisagreement(CheckPiece(sleeve, 6));
                                        if (problem.empty())
                                            continue;
                                        ++disagreeing;
                                        if (list)
                                            printf("SLEEVE %s, %s, %s, %s, saddle %d: %s\n", Describe(choice).c_str(),
                                                   (const char*)length, (const char*)shape, (const char*)hem, saddle,
                                                   problem.c_str());
                                    }
                    }
                }
            }
        }
    }
    EXPECT_EQ(index, 47520);
    if (!list)
        EXPECT_EQ(sleeves, 2796 - 171);
    EXPECT_EQ(disagreeing, 0);
    SetMetric(metric);
}

// Every fourth garment of the New Garment dialog's range: both types, every
// fit, sleeve style, neckline, shoulder shaping and hem, a baby, a woman
// and a large man, at 22 x 28, 32 x 40 and 14 x 19 on 10 cm (4,230
// garments, the 630 dolmans among them last; a stride of 4, prime to the
// 9 wearers and gauges innermost,
// reaches each of them under every other choice). Each group of
// disagreement is held to its count; READER_ALL=1
// lists every one.
TEST(GarmentPatternReader, TheDialogsRangeKnitsItsChartsButTheNamedGroups)
{
    const int metric = GetMetric();
    SetMetric(1);
    const SweepResult r = Sweep(4, getenv("READER_ALL") != nullptr);
    // Counted when the groups were named (see kGroupNames).
    // Caps and armholes are held to their outline's lengths: the cap's
    // group counts the outline's caps more than a stitch and a row a side
    // from their armhole's length.
    const int most[kSweepGroups] = {0, 1260, 0};
    EXPECT_EQ(r.garments, 4230);
    ExpectGroupsWithin(r, most);
    SetMetric(metric);
}

// Fitted bodies, whose side narrows to the waist and widens to the bust,
// knit their charts; worked by hand from their outlines (a baby at 14 x 19
// on 10 cm is 3.556 stitches and 4.826 rows an inch, at 22 x 28 5.588 and
// 7.112, at 32 x 40 8.128 and 10.16):
// - Tight jumper, drop batwing sleeves, 14 x 19, back: the side through
//   the waist tops out at the armhole's depth, 8.288 in (40 of the 48
//   rows: main row 8), where the bust line widens on that row from 12.5
//   to 15.5 stitches a side: 3 cast on at the beginnings of rows 9 and
//   10 (25, 28, 31);
// - Close jumper, front placket, 3/4 batwing sleeves, 22 x 28: the bust
//   line at the waist's top, 8.296 in (59 of 66 rows: row 7), made even
//   a row lower, stays level with it: 19.5 to 25.5 stitches a side, 6
//   cast on on rows 8 and 9 (39, 45, 51); the front's placket opens on
//   that row too, its 5 centre stitches cast off on row 8 (39 + 6 - 5 =
//   40, then 46);
// - Close jumper, 32 x 40, ribbed, back: narrowing from the hem's 33.5
//   stitches a side (4.122 in) to the waist's 27.5 (3.383 in) over the
//   20 rows from 9.252 to 7.284 in: a stitch a side on row 2 and every
//   3rd row after it, 67 to 55 on rows 2 to 17;
// - Classic raglan jumper, 14 x 19: the bust's 4 increases a side over
//   the 10 rows from row 8 (7.460 in) to 18 (5.388 in) on rows 10 to 16
//   (35), rows 17 and 18 straight, then the armhole casts off 2 stitches
//   a side (0.5625 in) on rows 19 and 20 (33, 31);
// - Tight raglan cardigan, V-neck, 14 x 19, left front: the bust's
//   increases (rows 11, 14, 17) up to row 20 (4.973 in) while the neck
//   opens from row 13 (6.631 in): the armhole casts off its 2 stitches on
//   row 21 (15 to 13) as the neck goes on;
// - Close jumper, V-neck, 3/4 batwing sleeves, 14 x 19, front: its point
//   at the waist's top (row 4), where the side steps out 4 stitches on
//   rows 5 and 6 as the centre stitch is held (25 + 4 - 1 = 28, 32).
TEST(GarmentPatternReader, FittedBodiesKnitTheirCharts)
{
    const int metric = GetMetric();
    SetMetric(1);
    const Wearer& baby = kWearers[0];
    struct Case {
        GarmentChoice choice;
        int piece;
        int firstRow;
        std::vector<int> stitches; // from firstRow on
    };
    const SquareGauge coarse{14, 19}, mid{22, 28}, fine{32, 40};
    const Case cases[] = {
        {{kJumper, "Tight", "Drop", "Crew", true, "No hem", &baby, coarse, "Fitted", "Full", "Batwing"},
         kPieceBack,
         8,
         {25, 28, 31}},
        {{kJumper, "Close", "Drop", "Front placket", false, "Folded hem", &baby, mid, "Fitted", "Three quarter",
          "Batwing"},
         kPieceBack,
         7,
         {39, 45, 51}},
        {{kJumper, "Close", "Drop", "Front placket", false, "Folded hem", &baby, mid, "Fitted", "Three quarter",
          "Batwing"},
         kPieceFront,
         7,
         {39, 40, 46}},
        {{kJumper, "Close", "Drop", "Crew", false, "Ribbed", &baby, fine, "Fitted"},
         kPieceBack,
         1,
         {67, 65, 65, 65, 63, 63, 63, 61, 61, 61, 59, 59, 59, 57, 57, 57, 55}},
        {{kJumper, "Classic", "Raglan", "Crew", true, "Flat hem", &baby, coarse, "Fitted", "Three quarter", "Flared"},
         kPieceBack,
         16,
         {35, 35, 35, 33, 31}},
        {{kCardigan, "Tight", "Raglan", "V-neck", true, "Flat hem", &baby, coarse, "Fitted"},
         kPieceFront,
         20,
         {15, 13}},
        {{kJumper, "Close", "Drop", "V-neck", false, "Folded hem", &baby, coarse, "Fitted", "Three quarter", "Batwing"},
         kPieceFront,
         4,
         {25, 28, 32}},
    };
    for (const Case& c : cases) {
        CKnitGarment garment;
        garment.Create(nullptr);
        Shape(garment, c.choice);
        const PieceCheck check = CheckPiece(*garment.GetPiece(c.piece), 0);
        EXPECT_EQ(FirstDisagreement(check), "") << Describe(c.choice);
        ASSERT_GE(check.knitted.rows.size(), c.firstRow - 1 + c.stitches.size()) << Describe(c.choice);
        for (size_t k = 0; k < c.stitches.size(); ++k)
            EXPECT_EQ(check.knitted.rows[c.firstRow - 1 + k], c.stitches[k])
                << Describe(c.choice) << " row " << c.firstRow + k;
    }
    SetMetric(metric);
}

// The whole range, every garment, on request (--gtest_also_run_disabled_
// tests): 16,920 garments.
TEST(GarmentPatternReader, DISABLED_TheDialogsWholeRangeKnitsItsChartsButTheNamedGroups)
{
    const int metric = GetMetric();
    SetMetric(1);
    const SweepResult r = Sweep(1, getenv("READER_ALL") != nullptr);
    EXPECT_EQ(r.garments, 16920);
    for (int g = 0; g < kSweepGroups; ++g)
        printf("%-45s %5d\n", kGroupNames[g], r.counts[g]);
    SetMetric(metric);
}

// The body under every sleeve length and shape the dialog offers (a
// batwing's armhole reaches down to the waist, a sleeveless armhole takes
// its band's depth, a cap its indent), under both body shapes and every
// body length: the dialog's range as above, each garment under each body
// shape, length and sleeve choice (SleeveChoices), wearers and gauges
// innermost, without the raglan on a boat neckline that the dialog never
// offers: 2,185,200 garments. Every 1,259th of them (1,736), a prime
// stride, so that each choice meets the others in turn. Each group of
// disagreement is held to its count; READER_ALL=1 lists every one.
TEST(GarmentPatternReader, BodiesUnderEverySleeveLengthShapeAndBodyShapeKnitTheirCharts)
{
    const int metric = GetMetric();
    SetMetric(1);
    const SweepResult r = Sweep(1259, getenv("READER_ALL") != nullptr, true);
    // Counted when the body lengths joined the sweep (the caps by their
    // outline's lengths). In no group yet: an Oversize baby's drop-sleeved
    // V-neck cardigan at hip length whose front shoulder casts off 24
    // where the back's casts off 23, and a Classic baby's fitted coat
    // cardigan with three-quarter batwing sleeves whose front widens a
    // row before its chart (19) and whose side seam is 122 rows to the
    // back's 108.
    const int most[kSweepGroups] = {36, 444, 3};
    EXPECT_EQ(r.range, 2185200);
    EXPECT_EQ(r.garments, 1736);
    ExpectGroupsWithin(r, most);
    SetMetric(metric);
}

// The same over every garment, on request (--gtest_also_run_disabled_
// tests): 2,185,200 garments, some 100 minutes.
TEST(GarmentPatternReader, DISABLED_BodiesUnderEverySleeveLengthShapeAndBodyShapeAllKnitTheirCharts)
{
    const int metric = GetMetric();
    SetMetric(1);
    const SweepResult r = Sweep(1, getenv("READER_ALL") != nullptr, true);
    EXPECT_EQ(r.garments, 2185200);
    for (int g = 0; g < kSweepGroups; ++g)
        printf("%-45s %5d\n", kGroupNames[g], r.counts[g]);
    SetMetric(metric);
}

namespace {

// The dolman of a garment knits its chart on every row: its words say
// each of `says`, and words and chart hold the stitches given on the main
// rows given (and `rows` main rows in all, when not 0).
void ExpectDolmanKnitsItsChart(const GarmentChoice& choice, const std::vector<std::string>& says, int rows,
                               const std::vector<std::pair<int, int>>& rowStitches)
{
    CKnitGarment garment;
    garment.Create(nullptr);
    Shape(garment, choice);
    CGarmentPiece& dolman = *garment.GetPiece(kPieceDolman);
    const std::string text = RawInstructions(dolman);
    for (const std::string& words : says)
        EXPECT_NE(text.find(words), std::string::npos) << Describe(choice) << ": " << words;
    const PieceCheck check = CheckPiece(dolman, 41);
    EXPECT_EQ(FirstDisagreement(check), "") << Describe(choice);
    if (rows > 0) {
        EXPECT_EQ((int)check.chart.size(), rows) << Describe(choice);
        EXPECT_EQ((int)check.knitted.rows.size(), rows) << Describe(choice);
    }
    for (const auto& [row, stitches] : rowStitches) {
        EXPECT_EQ(check.knitted.rows.at(row - 1), stitches) << Describe(choice) << " row " << row;
        EXPECT_EQ(check.chart.at(row - 1), stitches) << Describe(choice) << " row " << row;
    }
}

} // namespace

// A baby's cropped Close dolman jumper, V-neck, shoulder shaping, no hem,
// at 22 x 28 on 10 cm (7.112 rows an inch): the front's lower edge lies
// 14.6232 in above the back's, at y 0: 104 rows. The back casts off its
// sleeves on rows 70 to 81 (4 rows of 6 and 8 of 7 a side: 131 - 80 =
// 51) and goes straight down its underarm to its lower edge, rows 82 to
// 104 at 51 stitches.
TEST(GarmentPatternReader, ACroppedDolmansBackIsWorkedDownToItsLowerEdge)
{
    const int metric = GetMetric();
    SetMetric(1);
    ExpectDolmanKnitsItsChart(
        {kJumper, "Close", "Dolman", "V-neck", true, "No hem", &kWearers[0], {22, 28}, "Straight", "", "", "", kCropped},
        {"until work measures 37.1cm ( 104 rows ) Cast off all sts."}, 104, {{69, 131}, {81, 51}, {82, 51}, {104, 51}});
    SetMetric(metric);
}

// The dolman's chart keeps the back's last main row: only the rib's rows
// lie below the back's lower edge line. A woman's Classic jumper, ribbed,
// at 22 x 28 on 10 cm: the chart is 284 rows (39.933 in at 7.112 rows an
// inch); the words work 7 rows of rib at the front's lower edge and 7 at
// the back's, so 284 - 14 = 270 main rows, the back worked "until work
// measures 96.4cm ( 270 rows )". Its last main row holds the front's 107
// stitches: 261 across the sleeves, less the back's sleeve cast-offs, 14
// of 6 and 10 of 7 (154).
TEST(GarmentPatternReader, TheDolmansChartKeepsTheBacksLastMainRow)
{
    const int metric = GetMetric();
    SetMetric(1);
    const GarmentChoice choice{kJumper, "Classic", "Dolman", "Crew", false, "Ribbed", &kWearers[1], {22, 28}};
    CKnitGarment garment;
    garment.Create(nullptr);
    Shape(garment, choice);
    CGarmentPiece& dolman = *garment.GetPiece(kPieceDolman);
    ASSERT_EQ(dolman.GetHeightInRows(), 284);
    const std::string text = RawInstructions(dolman);
    EXPECT_NE(text.find("until work measures 96.4cm ( 270 rows ) from beginning of main stitch.Change to"),
              std::string::npos);
    const PieceCheck check = CheckPiece(dolman, 41);
    EXPECT_EQ(check.knitted.ribRows, 7);
    ASSERT_EQ(check.knitted.rows.size(), 270u);
    ASSERT_EQ(check.chart.size(), 270u);
    EXPECT_EQ(check.chart[269], 107);
    EXPECT_EQ(check.knitted.rows[269], 107);
    SetMetric(metric);
}

// A baby's Tight crew-neck dolman jumper at 22 x 28 on 10 cm (5.588
// stitches and 7.112 rows an inch), worked by hand from its outline. The
// front neck's curve narrows the sides from 1.342 to 0.626 in (7.5 to 3.5
// stitches: 4 a side) over y 11.530 to 10.827 in (rows 82 to 77: 5 rows),
// one a row for 4 rows and the fifth straight; its straight part runs on
// to y 9.983 in (row 71), 6 rows more: 7 rows straight after the
// decreases. The back neck then closes from 1.342 to 0.447 in (5 a side)
// over rows 71 to 64, 7 rows: a stitch gained at each neck edge on each
// of 5 rows, 2 rows straight, and 2 x 2.5 = 5 cast on across the neck.
// Main rows: the centre 7 held on row 53 (131 to 124), rows 54 to 57
// decreasing (116), 58 to 64 straight, 65 to 69 increasing (126), 70 and
// 71 straight, the back joined on row 72 (131). The words took a stitch
// off the back neck where it gains one, and left the front neck's fifth
// row unworked, a row before the chart.
TEST(GarmentPatternReader, ADolmansBackNeckGainsItsStitchesOnTheRowsItsChartDoes)
{
    const int metric = GetMetric();
    SetMetric(1);
    ExpectDolmanKnitsItsChart({kJumper, "Tight", "Dolman", "Crew", true, "Ribbed", &kWearers[0], {22, 28}},
                              {"Decrease 1 st at neck edge of next 4 rows.  Work 7 rows in main stitch.  ",
                               std::string("Back neck shaping.  ") + '\0' +
                                   "Increase 1 st at neck edge of next 5 rows.  Work 2 rows in main stitch.  "},
                              0,
                              {{52, 131}, {53, 124}, {57, 116}, {64, 116}, {65, 118}, {69, 126}, {71, 126}, {72, 131}});
    SetMetric(metric);
}

// A dolman's back is joined across the neck on the row its chart closes
// it, and its length is told down to its lower edge. Worked by hand at
// 22 x 28 on 10 cm (5.588 stitches and 7.112 rows an inch):
// - a woman's Classic jumper, ribbed: the front's main stitch starts on
//   row 277 (38.948 in), so main row k is chart row 277 - k; the back
//   neck closes from 3.490 to 1.163 in (19.5 to 6.5 stitches: 13 a side)
//   over rows 142 to 136 (y 19.966 to 19.123 in), steep: 4, 4 and 5 cast
//   on at each neck edge, the two sides a row apart, on main rows 136 to
//   141 (222 to 248), and 2 x 6.5 = 13 across the neck on row 142 (261).
//   The chart closed 5 of the 13 on row 142 and the rest on row 143.
// - a baby's Close jumper without a hem: the main stitch starts on row
//   142 (19.966 in); the back neck closes from 1.342 to 0.447 in (5 a
//   side) over rows 71 to 65 (9.983 to 9.139 in), 6 rows: a stitch
//   gained a side on main rows 72 to 76 (116 to 126), row 77 straight,
//   and 2 x 0.447 in = 5 across the neck on row 78 (131). The back goes
//   straight from its waist to its lower edge at y 0, row 142 of the
//   chart's 142: "until work measures ... ( 142 rows )". The words joined
//   the back on row 77 and cast it off untold.
// - a woman's Tight cardigan without a hem: main row k is chart row 284 -
//   k (39.933 in); the back neck closes from 3.400 to 1.074 in (19 to 6
//   stitches: 13 a side) over rows 142 to 135 (19.966 to 18.982 in), 7
//   rows, steep: 4, 4 and 5 cast on two rows apart and a row over; the
//   left front's on main rows 143, 145 and 147, the right's, reversed, a
//   row later (144, 146, 148: 224 to 250); row 149 worked; the back
//   joined on row 150 with 2 x 1.074 in = 12 cast on (262).
// - a woman's Tight jumper without a hem at 32 x 40 (8.128 stitches and
//   10.16 rows an inch): main row k is chart row 406 - k (39.961 in); the
//   back neck closes from 3.445 to 1.107 in (19 a side) over rows 203 to
//   193 (19.980 to 18.996 in), 10 rows, steep: 3 and then 4 four times,
//   both sides at once, the second a row after the first, two rows a
//   step with no row between: 3 on main rows 204 and 205 (324 to 330),
//   4 on rows 206 to 213 (362), and the back joined on row 214 with 2 x
//   1.107 in = 18 (380). A row worked after the lone 3 put the 4s a row
//   after the chart's.
TEST(GarmentPatternReader, ADolmansBackIsJoinedAcrossTheNeckOnTheRowItsChartCloses)
{
    const int metric = GetMetric();
    SetMetric(1);
    struct Case {
        GarmentChoice choice;
        std::vector<std::string> says;
        int rows;
        std::vector<std::pair<int, int>> rowStitches; // main row, stitches
    };
    const Case cases[] = {
        {{kJumper, "Classic", "Dolman", "Crew", false, "Ribbed", &kWearers[1], {22, 28}},
         {"Cast on 4 sts at neck edge and following 1 alt rows.  Cast on 5 sts at neck edge.  ",
          "Cast on 13 sts at neck edge.  "},
         270,
         {{135, 222}, {141, 248}, {142, 261}, {143, 261}}},
        {{kJumper, "Close", "Dolman", "Crew", false, "No hem", &kWearers[0], {22, 28}},
         {"Increase 1 st at neck edge of next 5 rows.  Work 1 rows in main stitch.  ",
          "Cast on 5 sts at neck edge.  ", "( 142 rows ) Cast off all sts.  "},
         142,
         {{71, 116}, {72, 118}, {76, 126}, {77, 126}, {78, 131}, {142, 51}}},
        {{kCardigan, "Tight", "Dolman", "Crew", false, "No hem", &kWearers[1], {22, 28}},
         {"Cast on 4 sts at neck edge and following 1 alt rows.  Cast on 5 sts at neck edge.  Work 1 rows in main "
          "stitch.  ",
          "Cast on 12 sts at neck edge.  "},
         284,
         {{142, 224}, {143, 228}, {144, 232}, {147, 245}, {148, 250}, {149, 250}, {150, 262}}},
        {{kJumper, "Tight", "Dolman", "Crew", false, "No hem", &kWearers[1], {32, 40}},
         {"Cast on 3 sts at neck edge.  Cast on 4 sts at neck edge and following 3 alt rows.  ",
          "Cast on 18 sts at neck edge.  "},
         406,
         {{203, 324}, {204, 327}, {205, 330}, {206, 334}, {207, 338}, {213, 362}, {214, 380}}},
    };
    for (const Case& c : cases)
        ExpectDolmanKnitsItsChart(c.choice, c.says, c.rows, c.rowStitches);
    SetMetric(metric);
}

// A dolman jumper's V neck opens its point about the body's centre and is
// shaped from the row its centre is held on. Worked by hand at 22 x 28 on
// 10 cm (5.588 stitches and 7.112 rows an inch); the body is narrower than
// the chart, its centre where its lower edge's columns mirror:
// - a baby's Tight jumper: 47 stitches (odd: the centre stitch held on
//   the V's first row, main row 38, as the sleeves start: 47 + 8 - 1 =
//   54); the V widens 1.342 in (7.5 stitches from the centre column: 7 a
//   side) over its 27 rows (y 13.780 to 9.983 in), 8 groups, five of 3
//   rows and three of 4: the first decrease on the 2nd row counting the
//   held row (40), then every 3rd row (43 to 52), every 4th (56, 60) and
//   4 rows straight: 62 on row 39, 68 on row 40 (8 cast on, 2 off), 122
//   on 49, 116 on 60, the back neck from row 65;
// - a woman's Tight jumper: 96 stitches (even: the two beside the centre
//   line held on row 82, 96 + 7 - 2 = 101); the V widens 3.400 in over 54
//   rows (y 27.559 to 19.966 in), 19 columns from the centre line, so 18
//   decreases a side after the point's 2: 19 groups, three of 2 rows and
//   sixteen of 3: rows 83, 85, 87, then every 3rd from 90.
// The chart measured the V from its own centre, half a column off the
// body's, opening the point two rows late and two stitches wide where
// the words hold one, and the words counted the V's rows from the row
// after the hold.
TEST(GarmentPatternReader, ADolmanJumpersVNeckOpensItsPointAboutTheBodysCentre)
{
    const int metric = GetMetric();
    SetMetric(1);
    struct Case {
        GarmentChoice choice;
        const char *held, *says;
        std::vector<std::pair<int, int>> rowStitches; // main row, stitches
    };
    const Case cases[] = {
        {{kJumper, "Tight", "Dolman", "V-neck", false, "Ribbed", &kWearers[0], {22, 28}},
         "Place centre st of next row on holder.  ",
         "Decrease one stitch at neck edge of 2nd row.  Decrease at neck edge of 3rd row, 4 times.  Decrease at "
         "neck edge of 4th row, 2 times.  Work 4 rows in main stitch.  ",
         {{37, 47}, {38, 54}, {39, 62}, {40, 68}, {49, 122}, {52, 120}, {56, 118}, {60, 116}, {64, 116}, {65, 118}}},
        {{kJumper, "Tight", "Dolman", "V-neck", false, "Ribbed", &kWearers[1], {22, 28}},
         "Place centre 2 sts of next row on holder.  ",
         "Decrease one stitch at neck edge of 1st row.  Decrease at neck edge of 2nd row, 2 times.  Decrease at "
         "neck edge of 3rd row, 15 times.  Work 3 rows in main stitch.  ",
         {{81, 96}, {82, 101}, {83, 106}, {84, 113}, {85, 118}, {87, 130}, {89, 144}, {90, 149}}},
    };
    for (const Case& c : cases)
        ExpectDolmanKnitsItsChart(
            c.choice, {std::string(c.held) + "Working both sides at once " + '\0' + c.says}, 0, c.rowStitches);
    SetMetric(metric);
}

// A dolman jumper's sleeve starts where it joins the body, which may lie
// below the side's end: a V point or a placket's base a row above that is
// opened after the sleeve's first cast-on. A baby's Oversize jumper at
// 32 x 40 on 10 cm (3.2 sts and 4 rows a cm), worked by hand from the
// top: the body's lower edge at 48.5 cm (194 rows), the sleeve's start at
// 37.25 cm (149), the V's point and the placket's base at 37.0 cm (148).
// So 45 main rows straight (11.25 cm) on the 84 cast on; 5 cast on at row
// 46's beginning (89); on row 47, 46 rows (11.5 cm) worked, 5 more cast
// on and the V's centre 2 held (89 + 5 - 2 = 92) or the placket's 2 x
// 0.9375 cm = 6 cast off (88); 5 more on row 48 (97, 93). The words
// opened the neck first, on row 47 with the sleeve, and every cast-on came
// a row after the chart's.
TEST(GarmentPatternReader, ADolmanJumpersSleeveStartingBelowItsNecksOpeningIsCastOnFirst)
{
    const int metric = GetMetric();
    SetMetric(1);
    const struct {
        const char *neckline, *hem, *opening;
        int row47, row48;
    } cases[] = {{"V-neck", "Flat hem", "Place centre 2 sts of next row on holder.  ", 92, 97},
                 {"Front placket", "Ribbed", "Cast off 6 sts in centre of next row.  ", 88, 93}};
    for (const auto& c : cases)
        ExpectDolmanKnitsItsChart(
            {kJumper, "Oversize", "Dolman", c.neckline, false, c.hem, &kWearers[0], {32, 40}},
            {"Work straight in main stitch until work measures 11.3cm ( 45 rows ) from beginning of main stitch.",
             "Continue until work measures 11.5cm ( 46 rows ) from beginning of main stitch.", c.opening},
            184, {{45, 84}, {46, 89}, {47, c.row47}, {48, c.row48}});
    SetMetric(metric);
}

// A dolman jumper's front placket opens at its own height above the
// sleeves' start. A woman's Close jumper, ribbed, at 22 x 28 on 10 cm
// (5.588 stitches and 7.112 rows an inch), worked by hand: main row k is
// chart row 277 - k (38.948 in); the sleeves start at y 28.121 in (row
// 200: main row 78), 6 cast on at the beginning of each of rows 78 to 85;
// the placket's base lies at y 27.981 in (row 199: main row 79), 2 x
// 0.537 in = 6 stitches cast off in the centre there: 102 on row 77, 108
// on 78, 108 on 79 (6 on, 6 off), 114 on 80. The words opened the placket
// on the sleeves' first row, a row before the chart.
TEST(GarmentPatternReader, ADolmansPlacketOpensAtItsOwnHeight)
{
    const int metric = GetMetric();
    SetMetric(1);
    ExpectDolmanKnitsItsChart({kJumper, "Close", "Dolman", "Front placket", true, "Ribbed", &kWearers[1], {22, 28}},
                              {"( 78 rows ) from beginning of main stitch.\nFront openingCast off 6 sts in centre of "
                               "next row.  "},
                              270, {{77, 102}, {78, 108}, {79, 108}, {80, 114}});
    SetMetric(metric);
}

// A baby's Tight V-neck cardigan at 14 x 19 on 10 cm (3.556 stitches and
// 4.826 rows an inch): the back is 31 stitches, 15.5 a side of the 4.359
// in half width; each front reaches 0.321 in past the centre line, so it
// is 4.680 in = 16.64 stitches from its front edge to its side. Worked by
// hand from the outline:
// - set-in sleeves: the underarm, 5.802 in below the shoulder line of a
//   9.946 in body, is 5.802 * 4.826 = 28 rows up; the back and the front
//   each cast off 1 stitch there (4.359 - 4.078 = 0.281 in = 1 stitch),
//   so both side seams are 28 rows; both then decrease 2 at the side
//   (4.078 - 3.515 = 0.562 in = 2 stitches): 15.5 - 3 - 4.5 = 8 on the
//   back's shoulder, 16.64 - 3 - 5.64 = 8 on the front's (the neck as
//   below);
// - drop sleeves: the neck reaches 1.266 in from the centre at the top,
//   4.5 stitches on the back (15.5 - 4.5 = 11 a shoulder) and 1.266 +
//   0.321 = 1.587 in = 5.64 stitches from the front edge on the front
//   (16.64 - 5.64 = 11): 11 stitches on each shoulder.
TEST(GarmentPatternReader, CardiganFrontsMeetTheBackAtSideSeamsAndShoulders)
{
    const struct {
        const char* sleeve;
        int sideSeamRows, shoulderStitches;
        const char* frontSays;
    } cases[] = {
        {"Set-in", 28, 8, "Cast off 1 sts at beginning of next row."},
        {"Drop", 48, 11, "Cast on 16 sts"},
    };
    for (const auto& c : cases) {
        const GarmentChoice choice{kCardigan, "Tight", c.sleeve, "V-neck", false, "No hem", &kWearers[0], {14, 19}};
        CKnitGarment garment;
        garment.Create(nullptr);
        Shape(garment, choice);
        const PieceCheck back = CheckPiece(*garment.GetPiece(kPieceBack), 0);
        const PieceCheck front = CheckPiece(*garment.GetPiece(kPieceFront), 0);
        EXPECT_EQ(FirstDisagreement(back), "") << c.sleeve;
        EXPECT_EQ(FirstDisagreement(front), "") << c.sleeve;
        EXPECT_NE(RawInstructions(*garment.GetPiece(kPieceFront)).find(c.frontSays), std::string::npos) << c.sleeve;
        EXPECT_EQ(SideSeamRows(back.knitted), c.sideSeamRows) << c.sleeve;
        EXPECT_EQ(SideSeamRows(front.knitted), c.sideSeamRows) << c.sleeve;
        EXPECT_EQ(ShoulderStitches(back.knitted, false), c.shoulderStitches) << c.sleeve;
        EXPECT_EQ(ShoulderStitches(front.knitted, true), c.shoulderStitches) << c.sleeve;
    }
}

// A dolman cardigan whose front edges lie a whole stitch either side of
// the centre: a baby's Tight cardigan with a folded hem at 14 x 19 on 10
// cm (3.556 stitches an inch), worked by hand from its lower edge, 4.3588
// in from the centre line to the side and 0.2812 in to the front edge:
// 15.5 and 1.0 stitches, so 14.5 a front, cast on as 15 each (30 on a
// row). The chart, 90 wide, has the sides at 45 - 15.5 = 29.5 and 45 +
// 15.5 = 60.5: columns 29 to 59, the half column on the left and its
// mirror kept, about the centre column 44; the fronts leave that column
// open and hold columns 29 to 43 and 45 to 59, 15 each. The chart opened
// column 45 too: a right front of 14.
TEST(GarmentPatternReader, ADolmanCardigansFrontsOnAWholeStitchAreChartedAsTheyAreCastOn)
{
    const int metric = GetMetric();
    SetMetric(1);
    const GarmentChoice choice{kCardigan, "Tight", "Dolman", "Crew", false, "Folded hem", &kWearers[0], {14, 19}};
    ExpectDolmanKnitsItsChart(choice, {"Increase 1 st evenly across next row ( 15 sts ).  "}, 0, {{1, 30}, {24, 30}});
    CKnitGarment garment;
    garment.Create(nullptr);
    Shape(garment, choice);
    CGarmentPiece& dolman = *garment.GetPiece(kPieceDolman);
    CGarmentPanelMask mask(dolman.GetWidthInStitches(), dolman.GetHeightInRows());
    dolman.DrawShapeIntoChart(mask);
    ASSERT_EQ(mask.GetWidth(), 90);
    CGarmentSegment lower;
    dolman.GetOutlineSegment(&lower, 41);
    const int y = CGarmentPiece::ToCount(lower.a.y, dolman.GetKnitDefaults()->GetRowsPerInch1()) - 1;
    std::string row;
    for (int x = 27; x < 62; ++x)
        row.push_back(mask.IsNormal(x, y) ? '#' : '.');
    // Columns 27 to 61.
    EXPECT_EQ(row, "..###############.###############..");
    SetMetric(metric);
}

// A dolman's sleeves are charted to their ends on the rows above their
// shaping. A baby's Oversize crew-neck jumper without a hem at 22 x 28 on
// 10 cm (5.588 stitches and 7.112 rows an inch), worked by hand: the lower
// edge 2 x 5.2792 in = 59 stitches; main row k is chart row 142 - k
// (19.966 in); each sleeve runs from the side at 5.2792 in to 11.7215 in,
// 36 stitches, over y 14.623 to 12.795 in (rows 104 to 91: main rows 38
// to 51), cast on as 6 at the beginning of each of main rows 39 to 50
// (131), then straight. The cuff reaches on to 12.7058 in, 5.5 stitches
// beyond the sleeve's end; the chart kept the 5 columns of the cuff on the
// left on main row 51 (136), one row before the sleeve went straight.
TEST(GarmentPatternReader, ADolmansSleevesAreChartedToTheirEndsAboveTheirShaping)
{
    const int metric = GetMetric();
    SetMetric(1);
    ExpectDolmanKnitsItsChart({kJumper, "Oversize", "Dolman", "Crew", false, "No hem", &kWearers[0], {22, 28}},
                              {"Cast on 59 sts", "( 38 rows ) \nSleeve shaping.  ",
                               "Cast on 6 sts at beginning of next 12 rows.  "},
                              142, {{38, 59}, {39, 65}, {50, 131}, {51, 131}, {52, 131}});
    SetMetric(metric);
}

// A dolman's straight sleeve is cast on level at the front, one side on
// each of two rows, and cast off level at the back the same way: the
// chart gains and loses one side a row. Baby jumpers on a straight body
// with short (22 x 28 on 10 cm: 5.588 sts, 7.112 rows an inch) and three
// quarter (14 x 19: 3.556 sts, 4.826 rows) straight sleeves, worked by
// hand from the outline:
// - 22 x 28: lower edge at y 18.982, front sleeve at 14.0607 ((18.982 -
//   14.0607) x 7.112 = 35 rows), back sleeve at 5.9055 (13.0765 x 7.112 =
//   93 rows); the sleeve reaches from the side at x 4.5634 to 5.6371,
//   1.0737 x 5.588 = 6 sts. 51 sts, then 57 and 63 on rows 36 and 37; 63
//   on row 93, 57 and 51 on rows 94 and 95. The back's side ran up to the
//   sleeve's row and took its first cast-off side with it (51 on row 94).
// - 14 x 19: lower edge at 19.8923, front sleeve at 14.9192 (4.9731 x
//   4.826 = 24 rows), back sleeve at 7.0452 (12.8471 x 4.826 = 62 rows),
//   sides at x 4.3588, sleeve to 9.7019: 5.3431 x 3.556 = 19 sts. 31, 50,
//   69 on rows 24 to 26; 69, 50, 31 on rows 62 to 64. The back's side ends
//   two rows below its sleeve and goes straight up to it: that took row
//   63 to the body (31).
// Masked as the back's cast-off, the front lost its first sleeve again on
// row 37 (51).
TEST(GarmentPatternReader, ADolmansStraightSleeveIsCastOnAndOffOneSideARow)
{
    const int metric = GetMetric();
    SetMetric(1);
    const struct {
        GarmentChoice choice;
        const char *castOn, *castOff;
        int rows;
        std::vector<std::pair<int, int>> rowStitches;
    } cases[] = {
        {{kJumper, "Close", "Dolman", "Crew", false, "Ribbed", &kWearers[0], {22, 28}, "Straight", "Short", "Straight"},
         "Cast on 6 sts at beginning of next 2 rows.  ",
         "Cast off 6 sts at beginning of next 2 rows.  ",
         128,
         {{35, 51}, {36, 57}, {37, 63}, {38, 63}, {93, 63}, {94, 57}, {95, 51}, {96, 51}}},
        {{kJumper, "Tight", "Dolman", "Square", true, "Folded hem", &kWearers[0], {14, 19}, "Straight", "Three quarter",
          "Straight"},
         "Cast on 19 sts at beginning of next 2 rows.  ",
         "Cast off 19 sts at beginning of next 2 rows.  ",
         86,
         {{24, 31}, {25, 50}, {26, 69}, {62, 69}, {63, 50}, {64, 31}, {65, 31}}},
    };
    for (const auto& c : cases)
        ExpectDolmanKnitsItsChart(c.choice, {c.castOn, c.castOff}, c.rows, c.rowStitches);
    SetMetric(metric);
}

// A batwing sleeve deep enough to start below the waist joins the body's
// side where its last stretch (the waist) ends, and the front is worked
// straight up to it. A woman's Oversize V-neck jumper, folded hem, at 14 x
// 19 on 10 cm (3.556 sts, 4.826 rows an inch), straight body, full batwing
// sleeves: the lower edge at y 40.1989, the side at x 10.8268 up to the
// waist's end at 37.7124, where the sleeve and the V start: (40.1989 -
// 37.7124) x 4.826 = 12 rows (6.3 cm) of 77; row 13 holds the V's centre
// stitch and increases at both ends (77 - 1 + 2 = 78), row 14 80. Without
// an underarm stretch the sleeve started at the centre line, and the words
// shaped it from row 1 (79 where the chart keeps 77).
TEST(GarmentPatternReader, ADolmansBatwingSleeveBelowTheWaistStartsAtTheSide)
{
    const int metric = GetMetric();
    SetMetric(1);
    ExpectDolmanKnitsItsChart({kJumper, "Oversize", "Dolman", "V-neck", true, "Folded hem", &kWearers[1], {14, 19},
                               "Straight", "Full", "Batwing"},
                              {"Work straight in main stitch until work measures 6.3cm ( 12 rows ) from beginning of "
                               "main stitch.\nSleeve shaping.  "},
                              184, {{1, 77}, {12, 77}, {13, 78}, {14, 80}});
    SetMetric(metric);
}

// A dolman cardigan's front has one side edge: its straight sleeve is cast
// on there at the beginning of one row, and the right front, matching it,
// a row later. A baby's Tight V-neck cardigan, flat hem, at 14 x 19 on 10
// cm (3.556 sts, 4.826 rows an inch), straight body, short straight
// sleeves: lower edge at y 18.8562, sleeve at 13.8831: (18.8562 - 13.8831)
// x 4.826 = 24 rows of 2 x 15; the sleeve from the side at x 4.3588 to
// 5.4837, 1.1249 x 3.556 = 4 sts: 34 on row 25, 38 on row 26.
TEST(GarmentPatternReader, ADolmanCardigansStraightSleeveIsCastOnAtEachFrontsSide)
{
    const int metric = GetMetric();
    SetMetric(1);
    ExpectDolmanKnitsItsChart({kCardigan, "Tight", "Dolman", "V-neck", false, "Flat hem", &kWearers[0], {14, 19},
                               "Straight", "Short", "Straight"},
                              {"Cast on 4 sts at beginning of next row.  Work one row.  "}, 86,
                              {{24, 30}, {25, 34}, {26, 38}});
    SetMetric(metric);
}

// A fitted dolman narrows to its waist above the front's lower edge and
// widens from it to the back's. A baby's Close crew-neck jumper, ribbed,
// at 14 x 19 on 10 cm (3.556 sts, 4.826 rows an inch), fitted, full
// straight sleeves: the front's waist stretch runs from x 4.3588 at its
// lower edge (y 19.0634) to 3.5152 at y 17.4057, (19.0634 - 17.4057) x
// 4.826 = 8 rows and 0.8436 x 3.556 = 3 sts a side: 31, then 29, 27, 25 on
// rows 2, 4 and 6, 25 up to row 9, the bust widening from row 10 (27). The
// back's copy, from 3.5152 at y 2.4865 to 4.3588 at 0.8288, is its last 8
// of 88 rows: 25 on row 81, 27, 29, 31 on rows 82, 84 and 86. Taken for
// straight, the words kept 31 up to the waist on the front and 25 down to
// the rib on the back.
TEST(GarmentPatternReader, AFittedDolmanIsShapedToAndFromItsWaist)
{
    const int metric = GetMetric();
    SetMetric(1);
    ExpectDolmanKnitsItsChart({kJumper, "Close", "Dolman", "Crew", true, "Ribbed", &kWearers[0], {14, 19}, "Fitted",
                               "Full", "Straight"},
                              {"Decrease at both ends of 2nd row, 3 times.  Work 2 rows in main stitch.  Increase",
                               "Increase at both ends of 2nd row, 3 times.  Work straight in main stitch until work "
                               "measures 46.3cm ( 88 rows )"},
                              88,
                              {{1, 31}, {2, 29}, {6, 25}, {9, 25}, {10, 27}, {81, 25}, {82, 27}, {86, 31}, {88, 31}});
    SetMetric(metric);
}

// A jumper's back neck, cast on at both neck edges a row apart, works a
// plain row on both sides before the back is cast on across: the chart
// keeps the neck open on both sides there. A woman's Classic crew-neck
// jumper, ribbed, at 14 x 19 on 10 cm; worked by hand from its words:
// 70 cast on and 16 sleeve cast-ons of 6 make 166; 14 held at the neck and
// a stitch off each neck edge on 5 rows leave 142 on row 91; 4 cast on at
// the neck edges on rows 93 to 96, one side a row after the other (146,
// 150, 154, 158); row 97 plain (158); the back casts on 8 across on row
// 98 (166).
TEST(GarmentPatternReader, TheDolmansBackNeckIsOpenOnBothSidesOnItsLastPlainRow)
{
    const int metric = GetMetric();
    SetMetric(1);
    ExpectDolmanKnitsItsChart({kJumper, "Classic", "Dolman", "Crew", false, "Ribbed", &kWearers[1], {14, 19}},
                              {"Place centre 14 sts of next row on holder.  Decrease 1 st at neck edge of next 5 rows.  "
                               "Work 8 rows in main stitch.  ",
                               "Cast on 4 sts at neck edge and following 1 alt rows.  Work 1 rows in main stitch.  ",
                               "Work across left front Cast on 8 sts at neck edge.  "},
                              184, {{91, 142}, {92, 142}, {93, 146}, {94, 150}, {95, 154}, {96, 158}, {97, 158}, {98, 166}});
    SetMetric(metric);
}

// A dolman cardigan's neck shaped before its sleeve works the rows its
// decreases leave over straight up to the back neck. A baby's Tight
// cardigan, V-neck, level shoulders, ribbed, at 14 x 19 on 10 cm: its neck
// edge runs 20 rows from main row 24 (rows 24 to 43), decreasing at the
// 4th row 4 times (rows 27, 31, 35, 39: 16 rows), so 4 rows are worked
// straight (40 to 43) with both fronts at 76 (15 and 27 sleeve cast-ons a
// front, 6 + 3 x 7, less the 4 decreases: 2 x (15 + 27 - 4) = 76); the
// back neck then increases a stitch a front on rows 44 to 46 (78, 80, 82),
// row 47 plain, and the back casts on 3 across on row 48 (85).
TEST(GarmentPatternReader, TheDolmanCardigansNeckWorksItsLeftOverRowsBeforeTheBackNeck)
{
    const int metric = GetMetric();
    SetMetric(1);
    ExpectDolmanKnitsItsChart({kCardigan, "Tight", "Dolman", "V-neck", false, "Ribbed", &kWearers[0], {14, 19}},
                              {"Decrease at neck edge of 4th row, 4 times.  Work 4 rows in main stitch.  ",
                               "Increase 1 st at neck edge of next 3 rows.  Work 1 rows in main stitch.  ",
                               "Work across left front Cast on 3 sts at neck edge.  "},
                              86, {{39, 76}, {40, 76}, {43, 76}, {44, 78}, {45, 80}, {46, 82}, {47, 82}, {48, 85}});
    SetMetric(metric);
}

// A dolman jumper's V neck, too, works the rows its decreases leave over
// straight up to the back neck. A baby's Close jumper, V-neck, level
// shoulders, ribbed, at 14 x 19 on 10 cm (4.826 rows an inch): the main
// stitch starts 18.856 in from the back's lower edge (18.856 x 4.826 = 91
// rows), so main row k lies 92 - k rows up; the V's point at 14.090 in (68
// rows) holds the centre stitch on main row 92 - 68 = 24 (32 + 6 = 38 with
// the first sleeve cast-on), and its top, where the back neck starts, lies
// at 9.946 in (48 rows): main row 92 - 48 = 44. The V's 68 - 48 = 20 rows
// are main rows 24 to 43; it decreases on the 3rd row after the held one
// and every 4th row after that (27, 31, 35, 39), so rows 40 to 43 are
// worked straight with 76 (33 after the rib, less the held stitch, 2 x 26
// sleeve cast-ons of 6, 6, 7 and 7, less 2 x 4 decreases: 32 + 52 - 8 =
// 76). The back neck gains a stitch a side on rows 44 to 46 (78, 80, 82),
// row 47 is plain and the back casts on 3 across on row 48 (85). The words
// began the back neck on row 40.
TEST(GarmentPatternReader, TheDolmanJumpersVNeckWorksItsLeftOverRowsBeforeTheBackNeck)
{
    const int metric = GetMetric();
    SetMetric(1);
    ExpectDolmanKnitsItsChart({kJumper, "Close", "Dolman", "V-neck", false, "Ribbed", &kWearers[0], {14, 19}},
                              {"Place centre st of next row on holder.  ",
                               "Decrease one stitch at neck edge of 3rd row.  Decrease at neck edge of 4th row, 3 "
                               "times.  Work 4 rows in main stitch.  ",
                               "Increase 1 st at neck edge of next 3 rows.  Work 1 rows in main stitch.  ",
                               "Work across left front Cast on 3 sts at neck edge.  "},
                              86,
                              {{24, 38}, {39, 76}, {40, 76}, {43, 76}, {44, 78}, {45, 80}, {46, 82}, {47, 82}, {48, 85}});
    SetMetric(metric);
}

namespace {

// A cardigan shaped with a front join and a front band of the dialog's.
void ShapeCardigan(CKnitGarment& garment, const GarmentChoice& choice, const char* join, const char* band)
{
    Shape(garment, choice);
    garment.GetStyle()->SetFrontJoinByName(join);
    garment.GetStyle()->SetFrontBandStyleByName(band);
    garment.CalculateShapes();
}

} // namespace

// A dolman cardigan without a front band, its fronts meeting at the centre
// line of an odd body, leaves the body's centre column out of both fronts
// on chart and needles, as the set-in cardigan's fronts do. A baby's Tight
// crew-neck cardigan, shoulder shaping, no hem, at 22 x 28 on 10 cm (5.588
// stitches an inch), Butted edge, No band, worked by hand: the lower edge
// runs 4.2054 in from the side to the centre line, 23.5 stitches; the
// chart, 142 wide (half 71), keeps columns 47 (71 - 23.5 = 47.5, the half
// column kept) to its mirror 93, 47 about the centre column 70, which the
// centre line halves: fronts of 23 (47 to 69 and 71 to 93), cast on as 23
// each (main row 1: 46). Sleeves cast on 3 x 8 + 2 x 9 = 42 a front (row
// 54: 46 + 84 = 130). The neck bottom, 0.6263 in from the centre (3.5
// stitches: column 67), holds columns 67 to 69, 3 a front; 4 decreases a
// front (row 65: 130 - 14 = 116); the back neck gains 5 a front (row 76:
// 126) and the back casts on 5 across (0.4474 in, 2.5 stitches: columns
// 68 to 72; row 78: 131); less the back's sleeve cast-offs, 6 x 8 + 4 x 9
// = 84, the back is 47 as the body is. The words cast on 24 a front (48
// on a row the chart holds 47) and held 4 at the neck.
TEST(GarmentPatternReader, ADolmanCardigansFrontsWithoutABandLeaveTheCentreColumnOut)
{
    const int metric = GetMetric();
    SetMetric(1);
    const GarmentChoice choice{kCardigan, "Tight", "Dolman", "Crew", true, "No hem", &kWearers[0], {22, 28}};
    CKnitGarment garment;
    garment.Create(nullptr);
    ShapeCardigan(garment, choice, "Butted edge", "No band");
    CGarmentPiece& dolman = *garment.GetPiece(kPieceDolman);
    const std::string text = RawInstructions(dolman);
    for (const char* words : {"Cast on 23 sts using", "Place 3 sts on holder at neck edge.  ",
                              "Cast on 5 sts at neck edge.  "})
        EXPECT_NE(text.find(words), std::string::npos) << words;
    const PieceCheck check = CheckPiece(dolman, 41);
    EXPECT_EQ(FirstDisagreement(check), "");
    ASSERT_EQ((int)check.knitted.rows.size(), 142);
    ASSERT_EQ((int)check.chart.size(), 142);
    for (const auto& [row, stitches] :
         std::vector<std::pair<int, int>>{{1, 46}, {54, 130}, {65, 116}, {76, 126}, {78, 131}, {142, 47}}) {
        EXPECT_EQ(check.knitted.rows[row - 1], stitches) << "row " << row;
        EXPECT_EQ(check.chart[row - 1], stitches) << "row " << row;
    }
    CGarmentPanelMask mask(dolman.GetWidthInStitches(), dolman.GetHeightInRows());
    dolman.DrawShapeIntoChart(mask);
    ASSERT_EQ(mask.GetWidth(), 142);
    std::string row;
    for (int x = 45; x < 96; ++x)
        row.push_back(mask.IsNormal(x, 141) ? '#' : '.');
    // Columns 45 to 95 of main row 1 (the chart's last row).
    EXPECT_EQ(row, "..#######################.#######################..");
    SetMetric(metric);
}

// A cardigan's front join and front band change its fronts' edges (and a
// dolman's, where the fronts meet the back): every `stride`th cardigan of
// the dialog's range, over both joins and every band, knits its back,
// fronts, sleeves and dolman as charted, with side seams and shoulders of
// back and front alike.
TEST(GarmentPatternReader, CardigansKnitTheirChartsWithEveryFrontJoinAndBand)
{
    const int metric = GetMetric();
    SetMetric(1);
    const bool list = getenv("READER_ALL") != nullptr;
    std::vector<const Wearer*> wearers;
    for (const Wearer& w : kWearers)
        wearers.push_back(&w);
    const std::vector<SquareGauge> gauges(std::begin(kGauges), std::end(kGauges));
    std::vector<GarmentChoice> cardigans;
    for (bool dolman : {false, true})
        for (const GarmentChoice& choice : DialogChoices(wearers, gauges, dolman))
            if (choice.type == kCardigan)
                cardigans.push_back(choice);
    const char* const joins[] = {"Overlapped edge", "Butted edge"};
    const char* const bands[] = {"Vertical rib", "Horizontal rib", "Flat band", "Folded", "No band"};
    // Prime to the 10 joins and bands, so that each is reached in turn.
    const int stride = 53;
    int index = 0, garments = 0, dolmans = 0, disagreements = 0;
    for (const GarmentChoice& choice : cardigans)
        for (const char* join : joins)
            for (const char* band : bands) {
                if (index++ % stride != 0)
                    continue;
                CKnitGarment garment;
                garment.Create(nullptr);
                ShapeCardigan(garment, choice, join, band);
                ++garments;
                const std::string what = Describe(choice) + ", " + join + ", " + band;
                auto disagree = [&](const std::string& problem) {
                    ++disagreements;
                    if (list)
                        printf("DISAGREE %s: %s\n", what.c_str(), problem.c_str());
                };
                const struct {
                    int index, firstCode;
                    const char* name;
                } pieces[] = {{kPieceBack, 0, "back"}, {kPieceFront, 0, "front"}, {kPieceSleeve, 6, "sleeve"},
                              {kPieceDolman, 41, "dolman"}};
                KnittedPiece knitted[4];
                bool present[4] = {};
                for (int i = 0; i < 4; ++i) {
                    CGarmentPiece& piece = *garment.GetPiece(pieces[i].index);
                    CGarmentSegment first;
                    piece.GetOutlineSegment(&first, pieces[i].firstCode);
                    if (IsSegmentEmpty(first) || piece.GetWidthInStitches() == 0 || !piece.IsInGarment())
                        continue;
                    dolmans += i == 3 ? 1 : 0;
                    const PieceCheck check = CheckPiece(piece, pieces[i].firstCode);
                    knitted[i] = check.knitted;
                    present[i] = true;
                    const std::string problem = FirstDisagreement(check);
                    if (!problem.empty())
                        disagree(std::string(pieces[i].name) + " " + problem);
                }
                if (!present[0] || !present[1])
                    continue;
                const KnittedPiece &back = knitted[0], &front = knitted[1];
                if (SideSeamRows(back) != SideSeamRows(front))
                    disagree("side seams " + std::to_string(SideSeamRows(back)) + ", " +
                             std::to_string(SideSeamRows(front)) + " rows");
                if (choice.sleeveStyle != "Raglan") {
                    const int backStitches = ShoulderStitches(back, false), frontStitches = ShoulderStitches(front, true);
                    if (ShoulderRows(back) != ShoulderRows(front) ||
                        (backStitches >= 0 && frontStitches >= 0 && backStitches != frontStitches))
                        disagree("shoulders " + std::to_string(backStitches) + ", " + std::to_string(frontStitches) +
                                 " sts");
                }
            }
    EXPECT_GT(dolmans, 0);
    EXPECT_EQ(disagreements, 0) << "of " << garments << " cardigans (READER_ALL=1 lists them)";
    if (list)
        printf("%d cardigans, %d dolmans, %d disagreements\n", garments, dolmans, disagreements);
    SetMetric(metric);
}

// Every seventh garment of the dialog's range, each with one of the 64
// choices of hip and breast pockets (none, left, right, two; patch or
// set-in) in turn: the fronts, and the dolman's fronts worked to match
// with their pockets, knit their charts, and every pocket opens within
// the stitches of its row. READER_ALL=1 lists every disagreement.
TEST(GarmentPatternReader, PocketsOfEveryPlacementAndStyleKnitTheirCharts)
{
    const int metric = GetMetric();
    SetMetric(1);
    std::vector<const Wearer*> wearers;
    for (const Wearer& w : kWearers)
        wearers.push_back(&w);
    const std::vector<SquareGauge> gauges(std::begin(kGauges), std::end(kGauges));
    std::vector<GarmentChoice> choices = DialogChoices(wearers, gauges, false);
    for (const GarmentChoice& dolman : DialogChoices(wearers, gauges, true))
        choices.push_back(dolman);
    const char* const placements[] = {"No pockets", "Left pocket", "Right pocket", "Two pockets"};
    const bool list = getenv("READER_ALL") != nullptr;
    int garments = 0, disagreeing = 0;
    // The disagreements left, each held to its count: a pocket whose
    // stated width does not fit its front. Two pockets wider than a baby
    // jumper's half front (17 x 3 / 38 + 3 = 4.34 in on a half of about
    // 4.2 in) overlap at the centre, the second opening's knit count
    // negative ("K -3"); a hip pocket wider than a baby cardigan's front
    // (35 sts on a front of 30 to 34) holds more stitches than its row
    // has.
    int overlapping = 0, widerThanRow = 0;
    for (size_t i = 0; i < choices.size(); i += 7) {
        const int pockets = garments++ % 64;
        CKnitGarment garment;
        garment.Create(nullptr);
        CKnitStyle& style = *garment.GetStyle();
        style.SetHipPocketsByName(placements[pockets % 4]);
        style.SetHipPocketStyleByName(pockets / 4 % 2 ? "Patch" : "Set-in");
        style.SetBreastPocketsByName(placements[pockets / 8 % 4]);
        style.SetBreastPocketStyleByName(pockets / 32 ? "Patch" : "Set-in");
        Shape(garment, choices[i]);
        for (const auto& [index, firstCode] : {std::pair{kPieceFront, 0}, std::pair{kPieceDolman, 41}}) {
            CGarmentPiece& piece = *garment.GetPiece(index);
            CGarmentSegment first;
            piece.GetOutlineSegment(&first, firstCode);
            if (IsSegmentEmpty(first) || piece.GetWidthInStitches() == 0 || !piece.IsInGarment())
                continue;
            const std::string problem = FirstDisagreement(CheckPiece(piece, firstCode));
            if (problem.empty())
                continue;
            ++disagreeing;
            if (problem.compare(0, 8, "unread: ") == 0 && problem.size() > 8 && isdigit((unsigned char)problem[8]))
                ++overlapping;
            else if (problem.find("(a pocket wider than its row)") != std::string::npos)
                ++widerThanRow;
            if (list)
                printf("DISAGREE %s, pockets %d: %s\n", Describe(choices[i]).c_str(), pockets, problem.c_str());
        }
    }
    EXPECT_EQ(garments, 2418);
    EXPECT_EQ(overlapping, 8);
    EXPECT_EQ(widerThanRow, 22);
    EXPECT_EQ(disagreeing - overlapping - widerThanRow, 0) << "in no named group";
    SetMetric(metric);
}

namespace {

// A garment of the sweep's choices with hip and breast pockets set-in at
// the placements given (1 left, 2 right, 3 two).
void ShapeWithSetInPockets(CKnitGarment& garment, const GarmentChoice& c, int hip, int breast)
{
    garment.Create(nullptr);
    const char* const placements[] = {"No pockets", "Left pocket", "Right pocket", "Two pockets"};
    CKnitStyle& style = *garment.GetStyle();
    style.SetHipPocketsByName(placements[hip]);
    style.SetHipPocketStyleByName("Set-in");
    style.SetBreastPocketsByName(placements[breast]);
    style.SetBreastPocketStyleByName("Set-in");
    Shape(garment, c);
}

std::string LeftFrontWords(CGarmentPiece& front)
{
    std::string t = RawInstructions(front);
    return t.substr(0, t.find("\n<b>RIGHT FRONT"));
}

} // namespace

// A cardigan's left front opens its own pocket only, counted from its side
// edge; the right front's is worked with the right front.
TEST(GarmentPatternReader, ACardigansLeftFrontOpensItsOwnPocketOnly)
{
    const int metric = GetMetric();
    SetMetric(1);
    // 22 sts on 10 cm: 5.588 sts an inch.
    // Hip pockets both sides, woman (bust 34): the pocket is
    // 34 x 3 / 38 + 3 = 5.684 in, 31.76 -> 31 sts, centred on the left
    // front's 8.590 in: from 1.453 to 7.137 in; K trunc(5.588 x (8.590 -
    // 7.137)) = trunc(8.12) = 8, and 8 + 31 sts of the row's 47.
    {
        CKnitGarment garment;
        ShapeWithSetInPockets(garment, {kCardigan, "Tight", "Drop", "V-neck", true, "Folded hem", &kWearers[1], {22, 28}},
                              3, 0);
        const std::string left = LeftFrontWords(*garment.GetPiece(kPieceFront));
        EXPECT_NE(left.find("With RS facing K 8, place 31 sts on holder.  K to end of row."), std::string::npos) << left;
        EXPECT_EQ(left.find("place 31", left.find("place 31") + 1), std::string::npos) << left;
    }
    // Breast pockets both sides on a V-neck, baby (bust 17): the pocket is
    // 17 / 38 + 2 = 2.447 in, 13.67 -> 13 sts, its line ending 3.013 in
    // from the front edge's line; the side at 4.205 in: K trunc(5.588 x
    // 1.192) = trunc(6.66) = 6. The right front's pocket is not here.
    {
        CKnitGarment garment;
        ShapeWithSetInPockets(garment, {kCardigan, "Tight", "Drop", "V-neck", false, "Flat hem", &kWearers[0], {22, 28}},
                              0, 3);
        const std::string left = LeftFrontWords(*garment.GetPiece(kPieceFront));
        EXPECT_NE(left.find("Position pocket on left front as follows.  K 6, place 13 sts on holder.  K to end"),
                  std::string::npos)
            << left;
        EXPECT_EQ(left.find("right front"), std::string::npos) << left;
    }
    SetMetric(metric);
}

// The pocket lines mark where pockets open; a pocket reaching past the
// outline leaves the chart's width to the outline.
TEST(GarmentPatternReader, APocketPastItsFrontsEdgeLeavesTheChartsWidth)
{
    const int metric = GetMetric();
    SetMetric(1);
    // Baby cardigan, 22 sts on 10 cm (5.588 an inch): the front runs from
    // its edge at -0.321 in to its side at 4.205 in; charted both fronts
    // across, trunc((4.205 + 0.321) x 2 x 5.588) = trunc(50.59) = 50 sts.
    // Its hip pocket, 17 x 3 / 38 + 3 = 4.342 in centred on 4.205 in, runs
    // on to 4.274 in (51 had it counted), and the left front's words cast
    // on 25, as the chart has.
    {
        CKnitGarment garment;
        ShapeWithSetInPockets(garment, {kCardigan, "Tight", "Drop", "V-neck", false, "Flat hem", &kWearers[0], {22, 28}},
                              1, 0);
        CGarmentPiece& front = *garment.GetPiece(kPieceFront);
        EXPECT_EQ(front.GetWidthInStitches(), 50);
        const PieceCheck check = CheckPiece(front, 0);
        ASSERT_FALSE(check.chart.empty());
        EXPECT_EQ(check.chart[0], 25);
        EXPECT_EQ(FirstDisagreement(check), "");
    }
    // Baby jumper, 32 sts on 10 cm (8.128 an inch): its half front is
    // narrower than the 4.342 in pocket, whose line starts left of the
    // centre line; the chart's columns are still counted from the centre,
    // and its first row has the stitches the words cast on.
    {
        CKnitGarment garment;
        ShapeWithSetInPockets(garment, {kJumper, "Tight", "Indented", "V-neck", false, "No hem", &kWearers[0], {32, 40}},
                              1, 0);
        CGarmentPiece& front = *garment.GetPiece(kPieceFront);
        CGarmentSegment pocket;
        front.GetOutlineSegment(&pocket, 37);
        ASSERT_LT(pocket.a.x, 0.0);
        const PieceCheck check = CheckPiece(front, 0);
        EXPECT_EQ(FirstDisagreement(check), "");
    }
    SetMetric(metric);
}

// A breast pocket beside a raglan line opens on the stitches its row has:
// the line's decreases, every row at first, run ahead of the line.
TEST(GarmentPatternReader, ABreastPocketBesideARaglanLineOpensOnItsRowsStitches)
{
    const int metric = GetMetric();
    SetMetric(1);
    // Baby jumper, 22 sts on 10 cm (5.588 an inch), right breast pocket
    // 17 / 38 + 2 = 2.447 in: 13 sts, its line from 0.566 in right of the
    // centre. Cast on 53; the armhole casts off 3 on rows 35 and 36 (47),
    // decreases at both ends on rows 37 to 42 (35) and on row 44: the
    // opening row, after 43 rows, has 33 sts, 16.5 (2.953 in) a side.
    // K trunc((2.953 + 0.566) x 5.588) = trunc(19.66) = 19, and 19 + 13 =
    // 32 of 33. From the line's x there (3.535 in) it was K 22: 35 sts.
    CKnitGarment garment;
    ShapeWithSetInPockets(garment, {kJumper, "Classic", "Raglan", "Crew", true, "No hem", &kWearers[0], {22, 28}}, 0,
                          2);
    CGarmentPiece& front = *garment.GetPiece(kPieceFront);
    const std::string words = RawInstructions(front);
    EXPECT_NE(words.find("Cast off 3 sts at beginning of next 2 rows.  Decrease 1 st at both ends of next 6 rows.  "
                         "Decrease at both ends of 2nd row, 10 times."),
              std::string::npos);
    EXPECT_NE(words.find("( 43 rows ) With RS facing K 19, place 13 sts on holder.  K to end of row."), std::string::npos)
        << words;
    EXPECT_EQ(FirstDisagreement(CheckPiece(front, 0)), "");
    SetMetric(metric);
}

// A cardigan's pocket nearly as wide as its front opens on the stitches of
// its row, on both fronts.
TEST(GarmentPatternReader, ACardigansWidePocketOpensWithinItsRow)
{
    const int metric = GetMetric();
    SetMetric(1);
    // Baby cardigan, 32 sts on 10 cm (8.128 an inch): the front runs from
    // its edge at 0.369 in to its side at 4.860 in, (4.860 - 0.369) x
    // 8.128 = 36.5: 36 sts. The hip pocket, 17 x 3 / 38 + 3 = 4.342 in
    // (35.3: 35 sts), centred between the centre line and the side, runs
    // from (4.860 - 4.342) / 2 = 0.259 to 4.601 in, past the front edge:
    // counted from its line the left front knits trunc(8.128 x (4.860 -
    // 4.601)) = trunc(2.10) = 2 and the right front ToCount(8.128 x
    // 0.259) = 2, and 2 + 35 = 37 of 36. Each knits 36 - 35 = 1.
    CKnitGarment garment;
    ShapeWithSetInPockets(garment,
                          {kCardigan, "Slightly oversize", "Drop", "Square", false, "Folded hem", &kWearers[0], {32, 40}},
                          3, 0);
    CGarmentPiece& front = *garment.GetPiece(kPieceFront);
    const std::string words = RawInstructions(front);
    EXPECT_NE(words.find("Cast on 36 sts"), std::string::npos) << words;
    const size_t right = words.find("\n<b>RIGHT FRONT");
    ASSERT_NE(right, std::string::npos);
    EXPECT_EQ(words.find("With RS facing K 1, place 35 sts on holder.  K to end of row."), words.rfind("With RS facing", right))
        << words;
    EXPECT_NE(words.find("With RS facing K 1, place 35 sts on holder.  K to end of row.", right), std::string::npos)
        << words;
    EXPECT_EQ(FirstDisagreement(CheckPiece(front, 0)), "");
    SetMetric(metric);
}

// A dolman cardigan's fronts open their own pockets within their rows.
TEST(GarmentPatternReader, ADolmanCardigansFrontsOpenTheirOwnPocketsWithinTheirRows)
{
    const int metric = GetMetric();
    SetMetric(1);
    // Baby, 32 sts on 10 cm (8.128 an inch): each front from its edge at
    // 0.369 in to its side at 4.860 in, 36 sts; the hip pocket of 17 x 3 /
    // 38 + 3 = 4.342 in (35 sts) runs from 0.259 to 4.601 in. From its
    // line each front knitted 2 (trunc(8.128 x 0.259), trunc(8.128 x
    // 0.259)) and 2 + 35 = 37 of 36; each knits 36 - 35 = 1.
    {
        CKnitGarment garment;
        ShapeWithSetInPockets(
            garment, {kCardigan, "Slightly oversize", "Dolman", "V-neck", false, "No hem", &kWearers[0], {32, 40}}, 3, 0);
        CGarmentPiece& dolman = *garment.GetPiece(kPieceDolman);
        const std::string words = RawInstructions(dolman);
        EXPECT_NE(words.find("Cast on 36 sts"), std::string::npos) << words;
        const size_t right = words.find("\n<b>RIGHT FRONT");
        ASSERT_NE(right, std::string::npos);
        EXPECT_EQ(words.find("With RS facing K 1, place 35 sts on holder.  K to end of row."),
                  words.rfind("With RS facing", right))
            << words;
        EXPECT_NE(words.find("With RS facing K 1, place 35 sts on holder.  K to end of row.", right), std::string::npos)
            << words;
        EXPECT_EQ(FirstDisagreement(CheckPiece(dolman, 41)), "");
    }
    // Woman, 22 sts on 10 cm, breast pockets both sides on a V-neck: the
    // left front positions its own only.
    {
        CKnitGarment garment;
        ShapeWithSetInPockets(garment, {kCardigan, "Classic", "Dolman", "V-neck", false, "No hem", &kWearers[1], {22, 28}},
                              0, 3);
        CGarmentPiece& dolman = *garment.GetPiece(kPieceDolman);
        const std::string words = RawInstructions(dolman);
        const std::string left = words.substr(0, words.find("\n<b>RIGHT FRONT"));
        EXPECT_NE(left.find("Position pocket on left front as follows."), std::string::npos) << words;
        EXPECT_EQ(left.find("right front"), std::string::npos) << words;
    }
    SetMetric(metric);
}

// A V-neck beginning on a pocket's opening row is told first and the
// pocket at the same time, each counted from where it begins.
TEST(GarmentPatternReader, AVNeckBeginningOnAPocketsOpeningRowKeepsItsRows)
{
    const int metric = GetMetric();
    SetMetric(1);
    // Baby cardigan, 19 rows on 10 cm (4.826 an inch); the rib's top at
    // 8.910 in is row ToCount(43.0) = 43. The neck's lower end at 8.081 in
    // (39.0: 39) and the pocket's line at 8.25 in (39.8: 39) both lie 4
    // rows up: the neck and the pocket begin on row 5, and the neck's
    // first decrease, on its 6th row, is row 10, as charted. Told after
    // the pocket's two rows, the neck began on row 7 and decreased on 12.
    CKnitGarment garment;
    ShapeWithSetInPockets(
        garment, {kCardigan, "Slightly oversize", "Raglan", "V-neck", false, "Ribbed", &kWearers[0], {14, 19}}, 1, 0);
    CGarmentPiece& front = *garment.GetPiece(kPieceFront);
    const std::string words = RawInstructions(front);
    EXPECT_NE(words.find("( 4 rows ) from beginning of main stitch.Work neck shaping as follows: Decrease one stitch at "
                         "neck edge of 6th row."),
              std::string::npos)
        << words;
    EXPECT_NE(words.find(std::string("at the same time") + '\0' +
                         "Continue until work measures 1.7cm ( 4 rows ) from beginning of main stitch.With RS facing K 1, "
                         "place 15 sts on holder."),
              std::string::npos)
        << words;
    const PieceCheck check = CheckPiece(front, 0);
    ASSERT_GE(check.chart.size(), 10u);
    EXPECT_EQ(check.chart[8] - check.chart[9], 1); // row 10's decrease
    EXPECT_EQ(FirstDisagreement(check), "");
    SetMetric(metric);
}

// Every garment of the dialog's range but the dolman's offers a saddle
// shoulder: with it ticked, every 29th of the 14,400 (prime to the 9
// wearers and gauges innermost), the back, front and sleeve knit their
// charts and meet at their seams as the sweep above holds them, each
// group held to its count; READER_ALL=1 lists every disagreement.
TEST(GarmentPatternReader, SaddleShoulderedGarmentsKnitTheirChartsButTheNamedGroups)
{
    const int metric = GetMetric();
    SetMetric(1);
    const SweepResult r = Sweep(29, getenv("READER_ALL") != nullptr, false, true);
    // Counted when the sweep was added. The cap's group holds the
    // indented caps too, since their last step's cast-off is measured
    // level, as the top it takes the place of.
    const int most[kSweepGroups] = {0, 176, 15};
    EXPECT_EQ(r.garments, 497);
    ExpectGroupsWithin(r, most);
    SetMetric(metric);
}

namespace {

// A saddle-shouldered front knits its chart over its 132 rows, with the
// stitches given on the rows given.
void ExpectSaddleShoulderedFrontKnits(const GarmentChoice& choice, const std::vector<std::pair<int, int>>& rowStitches)
{
    CKnitGarment garment;
    garment.Create(nullptr);
    ShapeSaddleShouldered(garment, choice);
    const PieceCheck front = CheckPiece(*garment.GetPiece(kPieceFront), 0);
    EXPECT_EQ(FirstDisagreement(front), "");
    ASSERT_EQ(front.knitted.rows.size(), 132u);
    for (const auto& [row, stitches] : rowStitches)
        EXPECT_EQ(front.knitted.rows[row - 1], stitches) << "row " << row;
}

} // namespace

// A woman's Tight raglan jumper with a crew neck, level shoulders and no
// hem, at 22 x 28 on 10 cm, saddle shouldered: the raglan line runs to
// the saddle's edge on the last row, 132, past the neck opened on row
// 121, so the neck is worked at the same time as its decreases. Cast on
// 96; 6 cast off at each side on rows 81 and 82 leave 84; a decrease at
// both ends of every 5th row, 9 times, on rows 87 to 127 (87 + 5 x 8):
// 70 after row 117. Row 121 holds the centre 22: 48. From row 122 a
// stitch a side at the neck on 8 rows (to 129), and the raglan's on 122
// and 127: 44 on row 122, 32 on 127, 28 from 129 to 132 (48 - 16 - 4).
TEST(GarmentPatternReader, ASaddlesRaglanFrontWorksItsNeckBesideTheLinesDecreases)
{
    const int metric = GetMetric();
    SetMetric(1);
    ExpectSaddleShoulderedFrontKnits({kJumper, "Tight", "Raglan", "Crew", false, "No hem", &kWearers[1], {22, 28}},
                                     {{82, 84}, {117, 70}, {120, 70}, {121, 48}, {122, 44}, {127, 32}, {129, 28},
                                      {132, 28}});
    SetMetric(metric);
}

// A woman's Tight indented V-neck jumper, shoulder shaping and no hem, at
// 22 x 28 on 10 cm, saddle shouldered: the V's decreases run on to the
// saddle's edge, row 132, and both shoulders, from row 126, are worked at
// the same time. 96 cast on, 7 cast off a side on rows 81 and 82: 82; the
// centre 2 held and 16 decreases a side by row 123: 48 on row 125. Each
// shoulder casts off 6, 6, 7 at its armhole edge, the two sides on
// following rows, with the neck's decreases on rows 126 and 129: 48 - 6 -
// 2 = 40, 34, 28, 28 - 6 - 2 = 20, 13, 6, and 6 on row 132, the last.
TEST(GarmentPatternReader, ASaddlesVNeckFrontShapesItsShouldersBesideTheNecksDecreases)
{
    const int metric = GetMetric();
    SetMetric(1);
    ExpectSaddleShoulderedFrontKnits(
        {kJumper, "Tight", "Indented", "V-neck", true, "No hem", &kWearers[1], {22, 28}},
        {{82, 82}, {125, 48}, {126, 40}, {127, 34}, {128, 28}, {129, 20}, {130, 13}, {131, 6}, {132, 6}});
    SetMetric(metric);
}

// A woman's Oversize raglan jumper with a square neck and shoulder
// shaping, no hem, at 22 x 28 on 10 cm, saddle shouldered: the raglan
// line runs to row 125, past the neck opened on row 121. 118 cast on, 6
// cast off a side on rows 61 and 62: 106; a decrease at both ends of every
// 3rd row, 20 times, on rows 65 to 122 (65 + 3 x 19): 68 after row 119.
// Row 121 holds the centre 38: 30; row 122's decreases: 28 to row 125.
// The shoulders cast off 3, 3, then 4 on four rows: 25, 22, 18, 14, 10, 6
// on rows 126 to 131, 6 on row 132, the last. Back and front both work
// their raglan edges from row 61 to 125: 65 rows.
TEST(GarmentPatternReader, ASaddlesRaglanFrontOpensItsNeckBesideTheLinesDecreases)
{
    const int metric = GetMetric();
    SetMetric(1);
    const GarmentChoice choice{kJumper, "Oversize", "Raglan", "Square", true, "No hem", &kWearers[1], {22, 28}};
    CKnitGarment garment;
    garment.Create(nullptr);
    ShapeSaddleShouldered(garment, choice);
    const PieceCheck front = CheckPiece(*garment.GetPiece(kPieceFront), 0);
    const PieceCheck back = CheckPiece(*garment.GetPiece(kPieceBack), 0);
    EXPECT_EQ(FirstDisagreement(front), "");
    ASSERT_EQ(front.knitted.rows.size(), 132u);
    for (const auto& [row, stitches] : std::vector<std::pair<int, int>>{
             {62, 106}, {119, 68}, {120, 68}, {121, 30}, {122, 28}, {125, 28}, {126, 25}, {127, 22}, {128, 18}, {131, 6}, {132, 6}})
        EXPECT_EQ(front.knitted.rows[row - 1], stitches) << "row " << row;
    EXPECT_EQ(RaglanEdgeRows(front.knitted), 65);
    EXPECT_EQ(RaglanEdgeRows(back.knitted), 65);
    SetMetric(metric);
}

// A baby's Tight drop-sleeved cardigan with a square neck, shoulder
// shaping and a folded hem, at 14 x 19 on 10 cm, saddle shouldered: its
// left front, 14 stitches, is worked straight to row 36; row 37 casts off
// the shoulder's 9 at the armhole edge and holds the neck's 3: 2 left,
// worked on row 38 and cast off. 38 rows, as its chart and the back, whose
// shoulder casts off on rows 37 and 38: the side seams match.
TEST(GarmentPatternReader, ASaddlesCardiganFrontWorksItsShouldersLastRow)
{
    const int metric = GetMetric();
    SetMetric(1);
    const GarmentChoice choice{kCardigan, "Tight", "Drop", "Square", true, "Folded hem", &kWearers[0], {14, 19}};
    CKnitGarment garment;
    garment.Create(nullptr);
    ShapeSaddleShouldered(garment, choice);
    const PieceCheck front = CheckPiece(*garment.GetPiece(kPieceFront), 0);
    const PieceCheck back = CheckPiece(*garment.GetPiece(kPieceBack), 0);
    EXPECT_EQ(FirstDisagreement(front), "");
    ASSERT_EQ(front.knitted.rows.size(), 38u);
    for (const auto& [row, stitches] : std::vector<std::pair<int, int>>{{1, 14}, {36, 14}, {37, 2}, {38, 2}})
        EXPECT_EQ(front.knitted.rows[row - 1], stitches) << "row " << row;
    EXPECT_EQ(SideSeamRows(front.knitted), 38);
    EXPECT_EQ(SideSeamRows(back.knitted), 38);
    SetMetric(metric);
}
