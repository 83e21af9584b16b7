// A piece of a knitted garment (Front, Back, Front Band, Sleeve, Collar,
// Pocket, Dolman, and the Garment Instructions): its own knitting record,
// whether the current style uses it, and the outline elements the shaping
// calculator hands it. The piece keeps its stored chart record as it came
// from the file, so that a design saves it back unchanged, until the chart
// it holds departs from it.
#pragma once

#include "knitting/garment_segment.h"
#include "knitting/knit_defaults.h"
#include "platform/base/cstring.h"

#include <memory>
#include <vector>

class CDC;
class CGarmentPanelMask;
class CKnitGarment;
class CKnitStyle;
class CTavelDoc;
struct CStream;

class CGarmentPiece {
public:
    // The piece starts from the knitting defaults given, read from the
    // settings once for all the pieces of a garment.
    CGarmentPiece(CTavelDoc* owner, const CKnitDefaults& defaults);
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
    // The garment whose style the piece's instructions follow.
    void SetGarment(const CKnitGarment* garment) { m_garment = garment; }
    const CKnitGarment* GetGarment() const { return m_garment; }
    // The garment's style; null for a piece outside a garment.
    const CKnitStyle* GetStyle() const;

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

    // The piece's paragraphs of the written pattern: pass 0 the knitting,
    // pass 1 the making up.
    virtual void WriteInstructions(CStream*, int) {}
    // The piece's lines of the finished garment dimensions.
    virtual void WriteDimensions(CStream*) {}
    // The main yarn, its tension and how much of it the piece takes.
    virtual void WriteYarnSummary(CStream* stream);
    virtual BOOL HasPictureChart() { return TRUE; }
    // Masks the cells outside the piece's outline.
    virtual void DrawShapeIntoChart(CGarmentPanelMask&) {}
    // The cells of the chart inside the outline.
    virtual int CountStitches();
    // The yarn the piece takes, from its stitch count and tension; FALSE
    // when the piece has no stitches.
    // A yarn without a chart (no wool chosen) is counted in metres, so the
    // second figure always names its unit.
    BOOL ComputeYarnUsage(double* length, CString* lengthUnit, double* units, CString* unitLengthText,
                          CString* unitName);
    // "<lead> 86.2 Yards, which is 3.5 50g Balls": the parts ComputeYarnUsage
    // gives, each after one blank, an empty one too.
    static CString FormatYarnUsage(const char* lead, double length, const CString& lengthUnit, double units,
                                   const CString& unitLengthText, const CString& unitName);

    // Builds or refreshes the piece chart from the outline; with show it
    // opens as a knitting design of its own, the user's working window.
    void CreateChartFromPiece(BOOL show);

    // The piece chart: a hidden working document that the preview shows,
    // or a knitting design in its own window (kept); null when none.
    CTavelDoc* GetChartDocument() const { return m_chartDoc; }
    BOOL IsChartKept() const { return m_chartKept; }
    // The shown chart written into the piece's stored chart record.
    void CommitChart();
    // The chart document goes away: the piece no longer refers to it.
    void ForgetChartDocument(CTavelDoc* chart);
    // The preview of the piece chart scaled into the rectangle.
    virtual void Paint(CDC* dc, int left, int top, int right, int bottom);

    // The panel's command button and a click on the piece.
    virtual int GetButtonCount() { return 1; }
    virtual CString* GetButtonText(CString* out, int index);
    virtual void OnButton(int index);
    virtual void OnClick();
    virtual COLORREF GetBackColour() { return 0xCBFFFF; }
    virtual COLORREF GetCaptionBackColour() { return 0xCBFFFF; }
    virtual COLORREF GetCaptionTextColour() { return 0; }

    // Chunk 629 (the piece chart record), chunk 630 (the knitting record),
    // chunk 631 (chart shown), end marker.
    BOOL SavePieceData(CStream* stream);
    BOOL LoadPieceData(CStream* stream);

    // measure x perInch plus 0.0001, truncated: the counts of the pieces.
    static int ToCount(double measure, double perInch);
    // v truncated toward zero, kept within +-100,000,000 (NaN gives 0), so
    // that the sums of a few counts of a hostile gauge stay in range.
    static int Truncate(double v);
    // total spread over steps + 1 groups (steps below 0 count as 0): the
    // small group size, the large one, and how many there are of each.
    static void DistributeEvenly(int total, int steps, int* size, int* sizePlusOne, int* countOfSize,
                                 int* countOfSizePlusOne);
    // "until work measures " and the length with its rows, and from the
    // main stitch's first row when asked; the paragraph goes on.
    static void WriteUntilMeasures(CStream* stream, double length, BOOL fromMainStitch, double rowsPerInch);

protected:
    // The piece's own chunk around its data, then the end marker; reading
    // takes the data from the first chunk of the tag and skips the others.
    BOOL SaveTagged(CStream* stream, int tag);
    BOOL LoadTagged(CStream* stream, int tag);

private:
    CTavelDoc* m_owner;
    const CKnitGarment* m_garment = nullptr;
    int m_inGarment = 0;
    std::unique_ptr<CKnitDefaults> m_defaults;
    int m_needsRebuild = 1;
    int m_chartShown = 0;
    // The body of chunk 629 as read or committed; an end marker alone when
    // the piece has no chart.
    std::vector<BYTE> m_chartRecord;
    CTavelDoc* m_chartDoc = nullptr;
    BOOL m_chartKept = FALSE;
    // The hidden chart carried the colour work over to a new size, which
    // the stored record does not have yet.
    bool m_recordStale = false;
    // The chart document written into the stored record.
    void SnapshotChart();
    // Reads the stored record into the active design.
    void RestoreChartRecord(CTavelDoc* chart);
};
