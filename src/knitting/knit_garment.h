// The garment of a knitted-garment design: the wearer's profile, the
// style, the eight pieces and the Garment Instructions piece. It saves and
// loads them inside the design file and works out every piece's outline
// from profile, style and the pieces' tension (the shaping calculation:
// garment_shaping*.cpp and garment_measures.cpp).
#pragma once

#include "knitting/garment_segment.h"
#include "knitting/knit_profile.h"
#include "knitting/knit_style.h"
#include "platform/base/cstring.h"

#include <memory>
#include <vector>

class CGarmentPiece;
class CGarmentPieceSet;
struct GarmentBodyState;
struct GarmentShapingState;
class CGarmentInstructionsPiece;
class CTavelDoc;
struct CStream;

// The ease factor: how much wider than the body a garment is knitted, by
// fit (0 to 4), yarn weight (0 to 2) and bust in inches.
double GarmentEase(int fit, int yarnWeight, double bust);

class CKnitGarment {
public:
    CKnitGarment();
    virtual ~CKnitGarment();
    CKnitGarment(const CKnitGarment&) = delete;
    CKnitGarment& operator=(const CKnitGarment&) = delete;

    // The document the garment belongs to; none for a plain garment.
    virtual CTavelDoc* GetDocument() { return nullptr; }

    // Makes the profile and style (from the saved defaults), the piece set
    // and the instructions piece.
    void Create(CTavelDoc* document);
    // Create for a document, put off until the garment is first reached
    // (through any of the functions below), when it is made and its
    // shapes worked out: most designs are no garment and never reach it.
    void CreateOnFirstUse(CTavelDoc* document);

    CGarmentPiece* GetPiece(int index) const;
    CGarmentPieceSet* GetPieceSet() const { return Made().m_pieceSet.get(); }
    CKnitStyle* GetStyle() const { return Made().m_style.get(); }
    CKnitProfile* GetProfile() const { return Made().m_profile.get(); }
    CGarmentInstructionsPiece* GetInstructionsPiece() const { return Made().m_instructionsPiece.get(); }
    BOOL IsDolman() const;

    void ResetPieces();
    // A piece chart document is going away: no piece refers to it after.
    void ForgetPieceChart(CTavelDoc* chart);
    // Stores the chart of the piece that chart belongs to in that piece;
    // FALSE when it belongs to none of this garment's pieces.
    BOOL CommitPieceChart(CTavelDoc* chart);
    // Works out every piece outline. A piece whose tension holds a gauge
    // of 0 or less cannot be shaped: the pieces stay reset and the reason
    // is kept (GetShapingProblem).
    void CalculateShapes();
    // Empty when the last calculation shaped the garment.
    const CString& GetShapingProblem() const { return Made().m_shapingProblem; }
    // TRUE when the last calculation left the pieces unshaped (its reason
    // is the shaping problem); a note beside a shaped garment is not.
    BOOL IsShapingRefused() const { return Made().m_shapingRefused; }

    // Chunks 350 (profile), 351 (pieces), 352 (style), end marker.
    BOOL Write(CStream* stream) const;
    // Resets the pieces first; unknown chunks are skipped.
    BOOL Read(CStream* stream);
    // The garment as Write stores it: profile, style and each piece's
    // tension and chart, not the outlines worked out from them. Taken
    // before an edit and passed to NoteEdit after it.
    std::vector<BYTE> GetRecord() const;
    // Marks the garment's document changed when the record differs from
    // the one taken before the edit, so that closing asks to save it.
    void NoteEdit(const std::vector<BYTE>& before);

    // The integer part of v x g + 0.5.
    static int RoundToStitches(double g, double v);

    // The measures the outline is built from (each in inches).
    double CalcSleeveEdgeDepth() const;
    double CalcArmholeDepth(double sleeveEdgeDepth, double frontWidth, double& shoulderDrop, double hemWidth) const;
    void GetNeckOpening(GarmentShapingState& neck) const;
    void AdjustNeckForCollar(GarmentShapingState& neck, double armholeDepth) const;
    double CalcArmholeIndent(double sleeveEdgeDepth, double frontWidth) const;
    // A Fitted body's width at the measure, keeping the piece's parity;
    // a Straight body leaves the outputs as they are.
    void CalcEvenWidth(double measure, int& parity, double& ribWidth, double& width, int piece) const;
    void CalcHemDepth(double& frontDepth, double& backDepth, double top, double bottom) const;
    // The sleeve cap: heights cap0 and cap1, widths cap2 and cap3.
    void CalcSleeveCap(double armholeDepth, double indent, double sleeveEdgeDepth, double neckWidth, double saddleWidth,
                       double saddleOffset, double frontWidth, double* cap) const;
    void CalcSetInCapShape(double armholeDepth, double indent, double* cap) const;
    void CalcShallowCapShape(double armholeDepth, double indent, double* cap) const;
    double CalcSleeveLength(double frontWidth, double indent, double saddleOffset, double capHeight) const;
    double CalcCuffTop(double capHeight, double saddleOffset, double sleeveLength, double sleeveEdgeDepth, double sr) const;

    // The front band's sizes and buttons along the Front's front edge (or
    // placket edge); the band's stitches join neckCount.
    void SetFrontBandShape(double bandWidth, int& neckCount);

private:
    // This garment, made first when its making was put off.
    const CKnitGarment& Made() const
    {
        if (m_makeFor)
            MakeNow();
        return *this;
    }
    void MakeNow() const;
    // The parts of the calculation, in their order.
    BOOL CheckShapingInputs();
    void ShapeBody(GarmentShapingState& st);
    void SetHemBand(GarmentShapingState& st);
    void SetHemLine(GarmentShapingState& st);
    void ShapeNeckAndShoulders(GarmentShapingState& st);
    void ShapeSleeve(GarmentShapingState& st);
    void SetCollarShape(int neckCount, double neckWidth);
    void SetPocketShapes();
    void TransferToDolman();
    CDoublePoint ToDolmanFront(const CDoublePoint& p, double length) const;
    CDoublePoint ToDolmanBack(const CDoublePoint& p, double length) const;
    CDoublePoint ToDolmanSleeve(const CDoublePoint& p, double length, double across, int factor) const;
    // Sends a body segment to the piece of the state and moves its point.
    void SendBody(GarmentBodyState& piece, int code, const CDoublePoint& a, const CDoublePoint& b);
    void SendSleeve(int code, const CDoublePoint& a, const CDoublePoint& b);
    double Gauge(int piece, int which) const;

    std::unique_ptr<CKnitProfile> m_profile;
    std::unique_ptr<CGarmentPieceSet> m_pieceSet;
    std::unique_ptr<CKnitStyle> m_style;
    std::unique_ptr<CGarmentInstructionsPiece> m_instructionsPiece;
    CString m_shapingProblem;
    BOOL m_shapingRefused = FALSE;
    // The document of a garment whose making is put off; null once made.
    mutable CTavelDoc* m_makeFor = nullptr;
};
