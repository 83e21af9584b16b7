/*
 * Sorts the shaping's elements by code and hands each to the piece that owns it. An outline
 * segment, measure or collar point brings its piece into the garment, but front, back and sleeve
 * stay out of a dolman one. The setters and getters that take a code use the pieces directly, so
 * they must not be called after DeleteAll. Saving writes each piece under its index, by which
 * loading finds it again.
 */
#include "knitting/panels/garment_panel_set.h"

#include "foundation/streams.h"
#include "knitting/knit_garment.h"
#include "knitting/panels/garment_outline_panel.h"

namespace {

constexpr int kTagPiece = 361;

// No code belongs to more than one of the three groups, so the order in which SetOutlineSegment
// tests them has no effect. Codes in none of them, such as 27 or 31, are ignored there; SetMeasure
// takes those two.
bool IsBodyCode(int code)
{
    return (code >= 0 && code <= 5) || (code >= 9 && code <= 15) || code == 19 || code == 20 || code == 23 ||
           code == 24 || code == 37 || code == 38 || code == 76 || code == 77;
}

bool IsSleeveCode(int code)
{
    return (code >= 6 && code <= 8) || (code >= 16 && code <= 18) || code == 21 || code == 22 || code == 25 ||
           code == 26;
}

bool IsDolmanCode(int code)
{
    return (code >= 41 && code <= 75) || code == 82 || code == 83;
}

} // namespace

// The garment is kept as a plain pointer, here and for the pieces, so it must outlive its use by
// the set.
CGarmentPieceSet::CGarmentPieceSet(CTavelDoc* owner, const CKnitGarment* garment, const CKnitDefaults& defaults)
    : m_garment(garment)
{
    m_pieces[kPieceFront] = std::make_unique<CGarmentBodyPiece>(owner, defaults, 1);
    m_pieces[kPieceBack] = std::make_unique<CGarmentBodyPiece>(owner, defaults, 2);
    m_pieces[kPieceFrontBand] = std::make_unique<CGarmentFrontBandPiece>(owner, defaults);
    m_pieces[kPieceSleeve] = std::make_unique<CGarmentSleevePiece>(owner, defaults);
    m_pieces[kPieceCollar] = std::make_unique<CGarmentCollarPiece>(owner, defaults);
    m_pieces[kPieceHipPocket] = std::make_unique<CGarmentPocketPiece>(owner, defaults, kMeasureHipPocketWidth);
    m_pieces[kPieceBreastPocket] = std::make_unique<CGarmentPocketPiece>(owner, defaults, kMeasureBreastPocketWidth);
    m_pieces[kPieceDolman] = std::make_unique<CGarmentDolmanPiece>(owner, defaults);
    for (auto& piece : m_pieces)
        piece->SetGarment(garment);
}

// Defined here because the header only declares CGarmentPiece, and unique_ptr needs the full type
// to delete one.
CGarmentPieceSet::~CGarmentPieceSet() = default;

void CGarmentPieceSet::DeleteAll()
{
    for (auto& piece : m_pieces)
        piece.reset();
}

CGarmentPiece* CGarmentPieceSet::GetPiece(int index) const
{
    return index >= 0 && index < kPieceCount ? m_pieces[index].get() : nullptr;
}

double CGarmentPieceSet::GetPieceLength(int index) const
{
    CGarmentPiece* piece = GetPiece(index);
    return piece ? piece->GetLength() : 0.0;
}

void CGarmentPieceSet::Include(CGarmentPiece* piece) const
{
    // A set without a garment counts as not dolman.
    if (!piece->IsInGarment() && !(m_garment && m_garment->IsDolman()))
        piece->SetInGarment(TRUE);
}

void CGarmentPieceSet::SetOutlineSegment(const CDoublePoint* a, const CDoublePoint* b, int code, int flags)
{
    if (IsBodyCode(code)) {
        // Both flags may be set: the segment then goes to back and front alike.
        if (flags & kToBack) {
            m_pieces[kPieceBack]->SetOutlineSegment(a, b, code);
            Include(m_pieces[kPieceBack].get());
        }
        if (flags & kToFront) {
            m_pieces[kPieceFront]->SetOutlineSegment(a, b, code);
            Include(m_pieces[kPieceFront].get());
        }
    } else if (IsSleeveCode(code)) {
        m_pieces[kPieceSleeve]->SetOutlineSegment(a, b, code);
        Include(m_pieces[kPieceSleeve].get());
    } else if (IsDolmanCode(code)) {
        m_pieces[kPieceDolman]->SetOutlineSegment(a, b, code);
        // Set directly, as Include would leave the piece out of a dolman garment.
        m_pieces[kPieceDolman]->SetInGarment(TRUE);
    }
}

void CGarmentPieceSet::SetMeasure(double value, int code)
{
    // An index of -1 marks a code no piece takes. Code 35, for example, falls in 34 to 36 and goes
    // to the breast pocket, which joins even a dolman garment.
    int index = -1;
    if (code == 27 || code == 28 || code == 78 || code == 79)
        index = kPieceFrontBand;
    else if (code >= 31 && code <= 33)
        index = kPieceHipPocket;
    else if (code >= 34 && code <= 36)
        index = kPieceBreastPocket;
    if (index < 0)
        return;
    m_pieces[index]->SetMeasure(value, code);
    m_pieces[index]->SetInGarment(TRUE);
}

void CGarmentPieceSet::AddOutlinePoint(const CGarmentPoint* p, int code)
{
    if (code != kPointsCollarInner && code != kPointsCollarOuter)
        return;
    m_pieces[kPieceCollar]->AddOutlinePoint(p, code);
    m_pieces[kPieceCollar]->SetInGarment(TRUE);
}

void CGarmentPieceSet::SetOption(int value, int code, int flags)
{
    switch (code) {
    case kOptionHipPockets:
    case kOptionBreastPockets:
        // Only the front takes these two options; without its flag they are dropped. The options
        // below are stored without bringing their piece into the garment.
        if (flags & kToFront) {
            m_pieces[kPieceFront]->SetOption(value, code);
            Include(m_pieces[kPieceFront].get());
        }
        break;
    case kOptionHipPocketStyle: m_pieces[kPieceHipPocket]->SetOption(value, code); break;
    case kOptionBreastPocketStyle: m_pieces[kPieceBreastPocket]->SetOption(value, code); break;
    case kOptionDolmanBreastPockets:
    case kOptionDolmanHipPockets: m_pieces[kPieceDolman]->SetOption(value, code); break;
    case kOptionShawlStitches:
    case kOptionShawlRows: m_pieces[kPieceCollar]->SetOption(value, code); break;
    default: break;
    }
}

void CGarmentPieceSet::GetOutlineSegment(CGarmentSegment* out, int code, int flags) const
{
    // Where nothing matches, out stays as the caller had it. With both flags set the back answers,
    // and of the dolman codes only 50 is handed on.
    if (IsBodyCode(code)) {
        if (flags & kToBack)
            m_pieces[kPieceBack]->GetOutlineSegment(out, code);
        else if (flags & kToFront)
            m_pieces[kPieceFront]->GetOutlineSegment(out, code);
    } else if (IsSleeveCode(code)) {
        m_pieces[kPieceSleeve]->GetOutlineSegment(out, code);
    } else if (code == 50) {
        m_pieces[kPieceDolman]->GetOutlineSegment(out, code);
    }
}

int CGarmentPieceSet::GetOption(int code, int flags) const
{
    if (code != kOptionHipPockets && code != kOptionBreastPockets)
        return 0;
    if (flags & kToBack)
        return m_pieces[kPieceBack]->GetOption(code);
    if (flags & kToFront)
        return m_pieces[kPieceFront]->GetOption(code);
    return 0;
}

void CGarmentPieceSet::ResetAll()
{
    for (auto& piece : m_pieces) {
        if (piece) {
            piece->ResetShape();
            // Without this, CreateChartFromPiece would keep a chart already made from the old
            // outline.
            piece->SetNeedsRebuild(TRUE);
        }
    }
}

BOOL CGarmentPieceSet::Save(CStream* stream) const
{
    for (int index = 0; index < kPieceCount; ++index) {
        if (!m_pieces[index])
            continue;
        CChunkWriter chunk(stream, kTagPiece);
        // The index comes first because deleted pieces are skipped, so the position in the stream
        // does not identify a piece.
        WriteInt(stream, index);
        m_pieces[index]->Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CGarmentPieceSet::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        // A failed read ends the test below before GetPiece sees the index. Pieces without a chunk
        // are left as they are.
        int index = -1;
        // A stored index names one of the eight pieces or nothing.
        if (tag == kTagPiece && ReadInt(body, &index) && GetPiece(index))
            m_pieces[index]->Load(body);
    });
    return TRUE;
}
