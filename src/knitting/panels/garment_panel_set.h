// The eight pieces of a garment, and the one entry through which the
// shaping calculator hands out outline elements: each code goes to the
// piece that owns it, which then belongs to the garment.
#pragma once

#include "knitting/garment_segment.h"
#include "platform/base/windows_types.h"

#include <memory>

class CGarmentPiece;
class CKnitDefaults;
class CKnitGarment;
class CTavelDoc;
struct CStream;

enum GarmentPieceIndex {
    kPieceFront = 0,
    kPieceBack = 1,
    kPieceFrontBand = 2,
    kPieceSleeve = 3,
    kPieceCollar = 4,
    kPieceHipPocket = 5,
    kPieceBreastPocket = 6,
    kPieceDolman = 7,
    kPieceCount = 8
};

class CGarmentPieceSet {
public:
    // The garment tells whether it is of dolman style, which keeps Front,
    // Back and Sleeve out of it.
    CGarmentPieceSet(CTavelDoc* owner, const CKnitGarment* garment, const CKnitDefaults& defaults);
    ~CGarmentPieceSet();

    void DeleteAll();
    CGarmentPiece* GetPiece(int index) const;
    double GetPieceLength(int index) const;

    void SetOutlineSegment(const CDoublePoint* a, const CDoublePoint* b, int code, int flags);
    void SetMeasure(double value, int code);
    void AddOutlinePoint(const CGarmentPoint* p, int code);
    void SetOption(int value, int code, int flags);
    void GetOutlineSegment(CGarmentSegment* out, int code, int flags) const;
    int GetOption(int code, int flags) const;

    // Clears every piece's outline and marks its chart for rebuilding.
    void ResetAll();

    // A chunk 361 per piece (its index, then its record), end marker. A
    // chunk naming no piece is skipped.
    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    // The piece joins the garment, unless the garment is of dolman style.
    void Include(CGarmentPiece* piece) const;

    const CKnitGarment* m_garment;
    std::unique_ptr<CGarmentPiece> m_pieces[kPieceCount];
};
