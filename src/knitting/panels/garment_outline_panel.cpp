/*
 * Keeps the shape of a garment piece in maps looked up by code and turns it into stitch and row
 * counts. Codes that were not set read as zero or empty, so a piece can be measured before it is
 * shaped. Body, sleeve and dolman are sized from the extent of their segments, the collar from its
 * points, the front band and pockets from stored measures; the gauge in the knitting defaults then
 * makes these counts. Points are appended where the other elements are replaced, so ResetShape has
 * to come before a new shaping, or old points would still count.
 */
#include "knitting/panels/garment_outline_panel.h"

#include <algorithm>

namespace {

// These tags mark the piece's chunk when it is saved, and loading skips chunks with another tag,
// so a changed value would leave the pieces of existing files unread. Front and Back share 821:
// the tag alone does not tell them apart.
constexpr int kTagBody = 821;
constexpr int kTagCollar = 822;
constexpr int kTagDolman = 823;
constexpr int kTagFrontBand = 824;
constexpr int kTagPocket = 825;
constexpr int kTagSleeve = 826;
constexpr int kTagInstructions = 827;

} // namespace

// Only the pointer to name is kept, so the string must outlive the piece; the pieces here pass
// literals.
CGarmentOutlinePiece::CGarmentOutlinePiece(CTavelDoc* owner, const CKnitDefaults& defaults, int tag, const char* name)
    : CGarmentPiece(owner, defaults), m_tag(tag), m_name(name)
{
}

void CGarmentOutlinePiece::SetOutlineSegment(const CDoublePoint* a, const CDoublePoint* b, int code)
{
    m_segments[code] = CGarmentSegment{*a, *b};
}

int CGarmentOutlinePiece::GetOption(int code)
{
    auto found = m_options.find(code);
    return found == m_options.end() ? 0 : found->second;
}

void CGarmentOutlinePiece::GetOutlineSegment(CGarmentSegment* out, int code)
{
    auto found = m_segments.find(code);
    *out = found == m_segments.end() ? CGarmentSegment() : found->second;
}

CString* CGarmentOutlinePiece::GetName(CString* out)
{
    *out = m_name;
    return out;
}

double CGarmentOutlinePiece::GetMeasureValue(int code) const
{
    auto found = m_measures.find(code);
    return found == m_measures.end() ? 0.0 : found->second;
}

const std::vector<CGarmentPoint>& CGarmentOutlinePiece::GetPoints(int code)
{
    // Looking up an unknown code adds an empty list for it, which is why this getter is not const.
    // The reference holds until ResetShape clears the map.
    return m_points[code];
}

void CGarmentOutlinePiece::GetExtent(double* minX, double* maxX, double* maxY) const
{
    // The extent grows from the origin: the centre line is always inside,
    // so a cardigan Front whose outline starts at the front edge still
    // charts both halves across the full width.
    *minX = *maxX = *maxY = 0.0;
    for (const auto& [code, segment] : m_segments) {
        if (IsSegmentEmpty(segment) || IsPocketLine(code))
            continue;
        for (const CDoublePoint& p : {segment.a, segment.b}) {
            *minX = std::min(*minX, p.x);
            *maxX = std::max(*maxX, p.x);
            *maxY = std::max(*maxY, p.y);
        }
    }
}

double CGarmentOutlinePiece::GetLength()
{
    double minX, maxX, maxY;
    GetExtent(&minX, &maxX, &maxY);
    return maxY;
}

// The knitting defaults and the stored chart record are left alone. The piece also leaves the
// garment, so whoever shapes it again must put it back in.
void CGarmentOutlinePiece::ResetShape()
{
    m_segments.clear();
    m_measures.clear();
    m_options.clear();
    m_points.clear();
    SetInGarment(FALSE);
}

CGarmentBodyPiece::CGarmentBodyPiece(CTavelDoc* owner, const CKnitDefaults& defaults, int which)
    : CGarmentOutlinePiece(owner, defaults, kTagBody, which == 1 ? "Front" : "Back"), m_which(which)
{
}

int CGarmentBodyPiece::GetWidthInStitches()
{
    double minX, maxX, maxY;
    GetExtent(&minX, &maxX, &maxY);
    // The outline covers half the piece, hence the doubling: x from 0 to 10 at 5 stitches per inch
    // gives 100.
    return Truncate((maxX - minX) * 2 * GetKnitDefaults()->GetStitchesPerInch1());
}

// Rounded as every row count of the piece is (ToCount): truncated, a
// length a hair under a whole row count (206.9997 rows) gave the chart a
// row fewer than its hem's row, and the chart lost its first row while the
// pattern knitted it.
int CGarmentBodyPiece::GetHeightInRows()
{
    return ToCount(GetLength(), GetKnitDefaults()->GetRowsPerInch1());
}

CGarmentFrontBandPiece::CGarmentFrontBandPiece(CTavelDoc* owner, const CKnitDefaults& defaults) : CGarmentOutlinePiece(owner, defaults, kTagFrontBand, "Front Band") {}

int CGarmentFrontBandPiece::GetWidthInStitches()
{
    // The band is counted with the second gauge, not the first one that body and sleeves use.
    return Truncate(GetMeasureValue(kMeasureBandWidth) * GetKnitDefaults()->GetStitchesPerInch2());
}

int CGarmentFrontBandPiece::GetHeightInRows()
{
    return Truncate(GetMeasureValue(kMeasureBandLength) * GetKnitDefaults()->GetRowsPerInch2());
}

CGarmentSleevePiece::CGarmentSleevePiece(CTavelDoc* owner, const CKnitDefaults& defaults) : CGarmentOutlinePiece(owner, defaults, kTagSleeve, "Sleeve") {}

int CGarmentSleevePiece::GetWidthInStitches()
{
    double minX, maxX, maxY;
    GetExtent(&minX, &maxX, &maxY);
    // ToCount adds 0.0001 before truncating, so a product of 79.99995 still gives 80 stitches.
    return ToCount(2 * maxX, GetKnitDefaults()->GetStitchesPerInch1());
}

int CGarmentSleevePiece::GetHeightInRows()
{
    return ToCount(GetLength(), GetKnitDefaults()->GetRowsPerInch1());
}

CGarmentCollarPiece::CGarmentCollarPiece(CTavelDoc* owner, const CKnitDefaults& defaults) : CGarmentOutlinePiece(owner, defaults, kTagCollar, "Collar") {}

namespace {

// Starts from 0, so negative coordinates add nothing and a collar without points measures 0 by 0.
void PointsExtent(CGarmentOutlinePiece& piece, double* maxX, double* maxY)
{
    *maxX = *maxY = 0.0;
    for (int code : {kPointsCollarInner, kPointsCollarOuter}) {
        for (const CGarmentPoint& p : piece.GetPoints(code)) {
            *maxX = std::max(*maxX, p.x);
            *maxY = std::max(*maxY, p.y);
        }
    }
}

} // namespace

int CGarmentCollarPiece::GetWidthInStitches()
{
    double maxX, maxY;
    PointsExtent(*this, &maxX, &maxY);
    return Truncate(maxX * GetKnitDefaults()->GetStitchesPerInch2());
}

int CGarmentCollarPiece::GetHeightInRows()
{
    double maxX, maxY;
    PointsExtent(*this, &maxX, &maxY);
    return Truncate(maxY * GetKnitDefaults()->GetRowsPerInch2());
}

CGarmentPocketPiece::CGarmentPocketPiece(CTavelDoc* owner, const CKnitDefaults& defaults, int firstMeasure)
    : CGarmentOutlinePiece(owner, defaults, kTagPocket, "Pocket"), m_firstMeasure(firstMeasure)
{
}

int CGarmentPocketPiece::GetWidthInStitches()
{
    return Truncate(GetMeasureValue(m_firstMeasure) * GetKnitDefaults()->GetStitchesPerInch1());
}

int CGarmentPocketPiece::GetHeightInRows()
{
    // The height is stored right after the width: a pocket whose first measure is 31 takes its
    // width from 31 and its height from 32.
    return Truncate(GetMeasureValue(m_firstMeasure + 1) * GetKnitDefaults()->GetRowsPerInch1());
}

CGarmentDolmanPiece::CGarmentDolmanPiece(CTavelDoc* owner, const CKnitDefaults& defaults) : CGarmentOutlinePiece(owner, defaults, kTagDolman, "Dolman") {}

int CGarmentDolmanPiece::GetWidthInStitches()
{
    double minX, maxX, maxY;
    GetExtent(&minX, &maxX, &maxY);
    return ToCount(2 * maxX, GetKnitDefaults()->GetStitchesPerInch1());
}

int CGarmentDolmanPiece::GetHeightInRows()
{
    return ToCount(GetLength(), GetKnitDefaults()->GetRowsPerInch1());
}

// Width and height are not overridden for the written pattern, so both stay at the 0 of the base
// class.
CGarmentInstructionsPiece::CGarmentInstructionsPiece(CTavelDoc* owner, const CKnitDefaults& defaults)
    : CGarmentOutlinePiece(owner, defaults, kTagInstructions, "Garment Instructions")
{
}

CGarmentInstructionsPiece::~CGarmentInstructionsPiece() = default;
