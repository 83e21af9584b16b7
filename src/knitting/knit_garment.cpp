/*
 * Owns the garment's parts and settles when they are made: at once through Create, or at the first
 * access when a document has put it off. It also finds the piece a chart belongs to and stores the
 * parts as tagged chunks. The same stored bytes, taken before and after an edit, show whether the
 * edit changed anything.
 */
#include "knitting/knit_garment.h"

#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel.h"
#include "knitting/panels/garment_panel_set.h"

#include <algorithm>

namespace {

constexpr int kTagProfile = 350;
constexpr int kTagPieces = 351;
constexpr int kTagStyle = 352;

} // namespace

CKnitGarment::CKnitGarment() = default;

CKnitGarment::~CKnitGarment() = default;

void CKnitGarment::Create(CTavelDoc* document)
{
    m_profile = std::make_unique<CKnitProfile>();
    // Every piece starts from the same knitting defaults: the settings,
    // the tension table and the yarns' thread charts are read once for all
    // of them, not once a piece.
    const CKnitDefaults defaults;
    m_pieceSet = std::make_unique<CGarmentPieceSet>(document, this, defaults);
    m_style = std::make_unique<CKnitStyle>();
    m_instructionsPiece = std::make_unique<CGarmentInstructionsPiece>(document, defaults);
    m_instructionsPiece->SetGarment(this);
}

void CKnitGarment::CreateOnFirstUse(CTavelDoc* document)
{
    // A null m_makeFor means "already made", so a garment without a document cannot be put off.
    // Unlike MakeNow, this path neither resets the pieces nor works out shapes.
    if (!document) {
        Create(document);
        return;
    }
    m_makeFor = document;
}

void CKnitGarment::MakeNow() const
{
    // Made as the document made it when it was set up: from the defaults,
    // every piece reset and the shapes worked out.
    auto* self = const_cast<CKnitGarment*>(this);
    CTavelDoc* document = m_makeFor;
    // Cleared before anything else runs: ResetPieces calls Made, which would otherwise come back
    // here without end.
    m_makeFor = nullptr;
    self->Create(document);
    self->ResetPieces();
    self->CalculateShapes();
}

CGarmentPiece* CKnitGarment::GetPiece(int index) const
{
    Made();
    return m_pieceSet ? m_pieceSet->GetPiece(index) : nullptr;
}

BOOL CKnitGarment::IsDolman() const
{
    Made();
    return m_style && m_style->GetSleeveStyle() == kDolman;
}

void CKnitGarment::ResetPieces()
{
    Made();
    if (m_pieceSet)
        m_pieceSet->ResetAll();
}

void CKnitGarment::ForgetPieceChart(CTavelDoc* chart)
{
    // A garment not made yet has no piece chart.
    if (m_makeFor)
        return;
    for (int index = 0; index < kPieceCount; ++index)
        if (CGarmentPiece* piece = GetPiece(index))
            piece->ForgetChartDocument(chart);
}

BOOL CKnitGarment::CommitPieceChart(CTavelDoc* chart)
{
    BOOL found = FALSE;
    for (int index = 0; index < kPieceCount; ++index) {
        CGarmentPiece* piece = GetPiece(index);
        // Testing chart first keeps a null from matching a piece whose chart document is null.
        if (piece && chart && piece->GetChartDocument() == chart) {
            piece->CommitChart();
            found = TRUE;
        }
    }
    return found;
}

BOOL CKnitGarment::Write(CStream* stream) const
{
    // A garment still put off has no parts, and without this only the end marker would be written.
    Made();
    if (m_profile) {
        CChunkWriter chunk(stream, kTagProfile);
        m_profile->Write(stream);
    }
    if (m_pieceSet) {
        CChunkWriter chunk(stream, kTagPieces);
        m_pieceSet->Save(stream);
    }
    if (m_style) {
        CChunkWriter chunk(stream, kTagStyle);
        m_style->Write(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

std::vector<BYTE> CKnitGarment::GetRecord() const
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    std::vector<BYTE> bytes;
    if (!stream)
        return bytes;
    Write(stream);
    // A negative length is held to 0, since as a size_t it would become enormous.
    bytes.resize((size_t)std::max(GetStreamLength(stream), 0));
    if (!bytes.empty())
        ReadBytesAt(stream, 0, bytes.data(), (int)bytes.size());
    CloseStream(stream);
    return bytes;
}

// Only ever sets the changed mark; equal records leave it as it is.
void CKnitGarment::NoteEdit(const std::vector<BYTE>& before)
{
    CTavelDoc* document = GetDocument();
    if (document && GetRecord() != before)
        document->SetChanged(TRUE);
}

BOOL CKnitGarment::Read(CStream* stream)
{
    // Also makes a garment that was put off, so the parts exist when the chunks arrive. Outlines
    // are not worked out here; that takes CalculateShapes.
    ResetPieces();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kTagProfile && m_profile)
            m_profile->Read(body);
        else if (tag == kTagPieces && m_pieceSet)
            m_pieceSet->Load(body);
        else if (tag == kTagStyle && m_style)
            m_style->Read(body);
    });
    return TRUE;
}
