// CAnnotation: what every note laid over a chart has: a rectangle in cells
// (for an arrow its start and end point) and the quick key group it belongs
// to. The five kinds derive from it; the annotation set keeps one array per
// kind and calls each kind's own save, load and copy.
#pragma once

#include "platform/base/windows_types.h"

#include <functional>

struct CStream;
class COutputDevice;

constexpr int ANNOTATION_CHUNK_RECT = 4651;
constexpr int ANNOTATION_CHUNK_GROUP = 4652;

class CAnnotation {
public:
    CAnnotation() = default;
    CAnnotation(const CAnnotation&) = default;
    CAnnotation& operator=(const CAnnotation&) = default;

    void SetRect(double x1, double y1, double x2, double y2);
    void SetLeft(double v) { m_x1 = v; }
    void SetTop(double v) { m_y1 = v; }
    void SetRight(double v) { m_x2 = v; }
    void SetBottom(double v) { m_y2 = v; }
    virtual double GetLeft() const { return m_x1; }
    virtual double GetTop() const { return m_y1; }
    virtual double GetRight() const { return m_x2; }
    virtual double GetBottom() const { return m_y2; }

    // The outline in XOR on the active view; a second draw removes it.
    virtual void DrawHighlight() const;

    void Offset(double dx, double dy);

    // All tests are inclusive and work on the four getters.
    BOOL HitTest(double x, double y) const;
    BOOL IsInside(double left, double top, double right, double bottom) const;
    BOOL Contains(const CAnnotation& other) const;
    BOOL Overlaps(const CAnnotation& other) const;

    int GetGroup() const { return m_group; }
    void SetGroup(int group) { m_group = group; }

    // The base's own chunk list: rectangle and group.
    BOOL SaveBase(CStream* stream) const;
    BOOL LoadBase(CStream* stream);

protected:
    // Annotations are owned and deleted through their own kind only.
    ~CAnnotation() = default;

    // The rectangle as four doubles, as the kinds' own chunks carry it.
    void WriteRect(CStream* stream) const;
    void ReadRect(CStream* stream);

    // Every kind saves one chunk list: its own chunks (writeOwn), the base's
    // list inside a chunk of the kind's base tag, any chunk a later version
    // added behind the base (writeAfterBase), then the end marker.
    BOOL SaveKind(CStream* stream, int baseTag, const std::function<void()>& writeOwn,
                  const std::function<void()>& writeAfterBase = nullptr) const;
    // Reads that list: the base tag's chunk goes to LoadBase, every other
    // chunk to readOwn, which must not close it.
    BOOL LoadKind(CStream* stream, int baseTag, const std::function<void(int tag, CStream* chunk)>& readOwn);

    double m_x1 = 0.0;
    double m_y1 = 0.0;
    double m_x2 = 0.0;
    double m_y2 = 0.0;
    int m_group = 0;
};

// A design coordinate as a pixel of a drawing with cellSize pixels per
// cell and the cell origin at pixel 0: trunc((v - origin) * cellSize + 0.5).
int AnnotationPixel(double v, int origin, int cellSize);

// Reads an int or a double into a field only when the bytes are there, so
// a short chunk leaves the rest of the fields as they were.
BOOL ReadIntField(CStream* stream, int& field);
BOOL ReadDoubleField(CStream* stream, double& field);
