// A garment piece that stores the outline elements it receives by code:
// segments, measures, options and collar points. The pieces' own shapes,
// charts and instructions build on what is kept here.
#pragma once

#include "knitting/panels/garment_panel.h"

#include <map>
#include <vector>

class CGarmentOutlinePiece : public CGarmentPiece {
public:
    CGarmentOutlinePiece(CTavelDoc* owner, int tag, const char* name);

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
    // The extent of every segment's points (all 0 without segments).
    void GetExtent(double* minX, double* maxX, double* maxY) const;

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
    CGarmentBodyPiece(CTavelDoc* owner, int which);
    int GetWidthInStitches() override;
    int GetHeightInRows() override;
    int GetWhich() const { return m_which; }

private:
    int m_which;
};

class CGarmentFrontBandPiece : public CGarmentOutlinePiece {
public:
    explicit CGarmentFrontBandPiece(CTavelDoc* owner);
    int GetWidthInStitches() override;
    int GetHeightInRows() override;
};

class CGarmentSleevePiece : public CGarmentOutlinePiece {
public:
    explicit CGarmentSleevePiece(CTavelDoc* owner);
    int GetWidthInStitches() override;
    int GetHeightInRows() override;
};

class CGarmentCollarPiece : public CGarmentOutlinePiece {
public:
    explicit CGarmentCollarPiece(CTavelDoc* owner);
    int GetWidthInStitches() override;
    int GetHeightInRows() override;
};

// The hip pocket takes measures 31 to 33, the breast pocket 34 to 36.
class CGarmentPocketPiece : public CGarmentOutlinePiece {
public:
    CGarmentPocketPiece(CTavelDoc* owner, int firstMeasure);
    int GetWidthInStitches() override;
    int GetHeightInRows() override;

private:
    int m_firstMeasure;
};

class CGarmentDolmanPiece : public CGarmentOutlinePiece {
public:
    explicit CGarmentDolmanPiece(CTavelDoc* owner);
    int GetWidthInStitches() override;
    int GetHeightInRows() override;
};

// The written pattern of the whole garment; its text is made again after
// every calculation.
class CGarmentInstructionsPiece : public CGarmentOutlinePiece {
public:
    explicit CGarmentInstructionsPiece(CTavelDoc* owner);
    // The pattern text must be written again before it is next shown.
    void RequestRebuild() { m_textStale = true; }
    bool IsTextStale() const { return m_textStale; }

private:
    bool m_textStale = true;
};
