// A garment piece that stores the outline elements it receives by code:
// segments, measures, options and collar points. The pieces' own shapes,
// charts and instructions build on what is kept here.
#pragma once

#include "knitting/panels/garment_panel.h"
#include "knitting/panels/garment_panel_mask.h"

#include <map>
#include <string>
#include <vector>

class CDC;
class COutputDevice;

// A line of the written pattern as laid out: its text, indent and emphasis.
struct LaidOutLine {
    CString text;
    int indent = 0;
    bool bold = false;
    bool italic = false;
};

class CGarmentOutlinePiece : public CGarmentPiece {
public:
    CGarmentOutlinePiece(CTavelDoc* owner, const CKnitDefaults& defaults, int tag, const char* name);

    void SetMeasure(double value, int code) override { m_measures[code] = value; }
    void AddOutlinePoint(const CGarmentPoint* point, int code) override { m_points[code].push_back(*point); }
    void SetOption(int value, int code) override { m_options[code] = value; }
    void SetOutlineSegment(const CDoublePoint* a, const CDoublePoint* b, int code) override;
    int GetOption(int code) override;
    void GetOutlineSegment(CGarmentSegment* out, int code) override;
    CString* GetName(CString* out) override;
    // The largest y of the outline.
    double GetLength() override;
    void ResetShape() override;
    BOOL Save(CStream* stream) override { return SaveTagged(stream, m_tag); }
    BOOL Load(CStream* stream) override { return LoadTagged(stream, m_tag); }

    // What the piece holds, for its shape and its readers.
    const std::map<int, CGarmentSegment>& GetSegments() const { return m_segments; }
    double GetMeasureValue(int code) const;
    const std::vector<CGarmentPoint>& GetPoints(int code);
    // The extent of the outline's points (all 0 without segments). The
    // pocket lines (37, 38) mark where a pocket opens and are no part of
    // the outline: counted, a hip pocket wider than a baby's front widened
    // the chart by a column, its front charted 24 stitches where the
    // pattern casts on 25.
    void GetExtent(double* minX, double* maxX, double* maxY) const;
    static bool IsPocketLine(int code) { return code == 37 || code == 38; }

private:
    int m_tag;
    const char* m_name;
    std::map<int, CGarmentSegment> m_segments;
    std::map<int, double> m_measures;
    std::map<int, int> m_options;
    std::map<int, std::vector<CGarmentPoint>> m_points;
};

// Front (1) and Back (2): x from the centre line, y down from the top.
class CGarmentBodyPiece : public CGarmentOutlinePiece {
public:
    CGarmentBodyPiece(CTavelDoc* owner, const CKnitDefaults& defaults, int which);
    int GetWidthInStitches() override;
    int GetHeightInRows() override;
    int GetWhich() const { return m_which; }
    void WriteInstructions(CStream* stream, int pass) override;
    void WriteDimensions(CStream* stream) override;
    void DrawShapeIntoChart(CGarmentPanelMask& mask) override;

private:
    int m_which;
};

class CGarmentFrontBandPiece : public CGarmentOutlinePiece {
public:
    CGarmentFrontBandPiece(CTavelDoc* owner, const CKnitDefaults& defaults);
    int GetWidthInStitches() override;
    int GetHeightInRows() override;
    void WriteInstructions(CStream* stream, int pass) override;
    void WriteDimensions(CStream* stream) override;
};

class CGarmentSleevePiece : public CGarmentOutlinePiece {
public:
    CGarmentSleevePiece(CTavelDoc* owner, const CKnitDefaults& defaults);
    int GetWidthInStitches() override;
    int GetHeightInRows() override;
    // Two sleeves.
    int CountStitches() override { return 2 * CGarmentOutlinePiece::CountStitches(); }
    void WriteInstructions(CStream* stream, int pass) override;
    void WriteDimensions(CStream* stream) override;
    void DrawShapeIntoChart(CGarmentPanelMask& mask) override;
};

class CGarmentCollarPiece : public CGarmentOutlinePiece {
public:
    CGarmentCollarPiece(CTavelDoc* owner, const CKnitDefaults& defaults);
    int GetWidthInStitches() override;
    int GetHeightInRows() override;
    // The short rows of a shawl collar: the stitches left unworked (86)
    // and the rows they are spread over (87). They outlast a reset.
    void SetOption(int value, int code) override;
    void WriteInstructions(CStream* stream, int pass) override;
    void DrawShapeIntoChart(CGarmentPanelMask& mask) override;

private:
    int m_shortRowStitches = 0;
    int m_shortRowRows = 0;
};

// The hip pocket takes measures 31 to 33, the breast pocket 34 to 36.
class CGarmentPocketPiece : public CGarmentOutlinePiece {
public:
    CGarmentPocketPiece(CTavelDoc* owner, const CKnitDefaults& defaults, int firstMeasure);
    int GetWidthInStitches() override;
    int GetHeightInRows() override;
    void WriteInstructions(CStream* stream, int pass) override;

private:
    int m_firstMeasure;
};

class CGarmentDolmanPiece : public CGarmentOutlinePiece {
public:
    CGarmentDolmanPiece(CTavelDoc* owner, const CKnitDefaults& defaults);
    int GetWidthInStitches() override;
    int GetHeightInRows() override;
    void WriteInstructions(CStream* stream, int pass) override;
    void WriteDimensions(CStream* stream) override;
    void DrawShapeIntoChart(CGarmentPanelMask& mask) override;
};

// The written pattern of the whole garment, assembled again when the
// garment changes (RequestRebuild), at every paint of its window but a
// scroll's and for every printed page, and laid out in lines for its
// window and for printed pages.
class CGarmentInstructionsPiece : public CGarmentOutlinePiece {
public:
    CGarmentInstructionsPiece(CTavelDoc* owner, const CKnitDefaults& defaults);
    ~CGarmentInstructionsPiece() override;
    // The pattern text must be written again before it is next shown.
    void RequestRebuild() { m_textStale = true; }
    bool IsTextStale() const;
    // The window was scrolled: its next paint shows the text it has.
    void MarkScrolled() { m_scrolled = true; }
    // The window's paint: the pattern is written again unless the paint
    // only follows scrolling, since the yarn, gauges and settings behind
    // it change without the garment being shaped again.
    void PaintText(CDC* dc, const RECT& area, int firstLine);

    int GetButtonCount() override { return 0; }
    void OnButton(int) override {}
    void OnClick() override {}
    COLORREF GetBackColour() override { return 0xFFFFFF; }
    // The garment's total yarn.
    void WriteYarnSummary(CStream* stream) override;

    // Writes the whole pattern into stream.
    void AssembleInstructions(CStream* stream);
    // The assembled text, built first when stale; the number of times it
    // was built so far.
    const std::string& GetText();
    int GetBuildCount() const { return m_buildCount; }

    // Lays the text out in the rectangle from line firstLine (drawing
    // when draw), with paging the lines of page (1-based) only; returns
    // the number of pages and the window's line counts. With an output
    // device over dc the text goes through it, so that a file writer on it
    // takes the text as text.
    int RenderText(CDC* dc, const RECT& area, BOOL paging, int firstLine, int page, int* linesPerPage,
                   int* totalLines, BOOL draw, COutputDevice* output = nullptr);
    // A printed page of the pattern (or, without draw, the number of pages
    // only) in the printable rectangle.
    int PrintPage(CDC* dc, const RECT& area, int page, BOOL draw);
    int PrintPage(COutputDevice* device, const RECT& area, int page, BOOL draw);
    int GetLinesPerPage() const { return m_linesPerPage; }
    int GetTotalLines() const { return m_totalLines; }
    void SetLineCounts(int linesPerPage, int totalLines);

private:
    // "Join ..." under TO COMPLETE; FALSE when one shoulder stays open for
    // the neckband.
    BOOL WriteToComplete(CStream* stream);
    void WriteGarmentHeader(CStream* stream);

    bool m_textStale = true;
    bool m_scrolled = false;
    std::string m_text;
    int m_builtMetric = -1;
    CString m_builtPath;
    int m_buildCount = 0;
    int m_linesPerPage = 1;
    int m_totalLines = 1;
    // The text as last laid out, for the text built, width and font it
    // was laid out with.
    struct LayoutKey {
        int build = -1, width = 0, lineHeight = 0, indentUnit = 0;
        bool operator==(const LayoutKey& o) const
        {
            return build == o.build && width == o.width && lineHeight == o.lineHeight && indentUnit == o.indentUnit;
        }
    };
    LayoutKey m_layoutKey;
    std::vector<LaidOutLine> m_layout;
};
