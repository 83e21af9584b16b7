// A piece of a knitted garment (Front, Back, Front Band, Sleeve, Collar,
// Pocket, Dolman, and the Garment Instructions): its own knitting record,
// whether the current style uses it, and the outline elements the shaping
// calculator hands it. The piece keeps its stored chart record as it came
// from the file, so that a design saves it back unchanged.
#pragma once

#include "knitting/garment_segment.h"
#include "knitting/knit_defaults.h"
#include "platform/base/cstring.h"

#include <memory>
#include <vector>

class CTavelDoc;
struct CStream;

class CGarmentPiece {
public:
    explicit CGarmentPiece(CTavelDoc* owner);
    virtual ~CGarmentPiece();
    CGarmentPiece(const CGarmentPiece&) = delete;
    CGarmentPiece& operator=(const CGarmentPiece&) = delete;

    CTavelDoc* GetOwnerDocument() const { return m_owner; }
    void SetInGarment(BOOL inGarment) { m_inGarment = inGarment ? 1 : 0; }
    BOOL IsInGarment() const { return m_inGarment; }
    void SetNeedsRebuild(BOOL rebuild) { m_needsRebuild = rebuild ? 1 : 0; }
    BOOL NeedsRebuild() const { return m_needsRebuild; }
    CKnitDefaults* GetKnitDefaults() { return m_defaults.get(); }
    void SetKnitDefaults(const CKnitDefaults& defaults) { *m_defaults = defaults; }
    BOOL IsChartShown() const { return m_chartShown; }

    // Outline elements; the base keeps none.
    virtual void SetMeasure(double, int) {}
    virtual void AddOutlinePoint(const CGarmentPoint*, int) {}
    virtual void SetOption(int, int) {}
    virtual void SetOutlineSegment(const CDoublePoint*, const CDoublePoint*, int) {}
    virtual int GetOption(int) { return 0; }
    virtual void GetOutlineSegment(CGarmentSegment*, int) {}
    virtual CString* GetName(CString* out) = 0;
    virtual int GetWidthInStitches() { return 0; }
    virtual int GetHeightInRows() { return 0; }
    virtual double GetLength() { return 0.0; }
    // Clears the outline and takes the piece out of the garment.
    virtual void ResetShape() = 0;
    virtual BOOL Save(CStream* stream) = 0;
    virtual BOOL Load(CStream* stream) = 0;

    // Chunk 629 (the piece chart record), chunk 630 (the knitting record),
    // chunk 631 (chart shown), end marker.
    BOOL SavePieceData(CStream* stream);
    BOOL LoadPieceData(CStream* stream);

    // measure x perInch plus 0.0001, truncated: the counts of the pieces.
    static int ToCount(double measure, double perInch);

protected:
    // The piece's own chunk around its data, then the end marker; reading
    // takes the data from the first chunk of the tag and skips the others.
    BOOL SaveTagged(CStream* stream, int tag);
    BOOL LoadTagged(CStream* stream, int tag);

private:
    CTavelDoc* m_owner;
    int m_inGarment = 0;
    std::unique_ptr<CKnitDefaults> m_defaults;
    int m_needsRebuild = 1;
    int m_chartShown = 0;
    // The body of chunk 629 as read; an end marker alone when the piece
    // has no chart.
    std::vector<BYTE> m_chartRecord;
};
