// CAutoRepeatSettings: a document's symmetry settings. Every stitch the
// user draws is repeated by quarter turns about a centre and by mirrors
// across the vertical and the horizontal axis through it.
#pragma once

#include "platform/base/windows_types.h"

struct CStream;

constexpr int AUTO_REPEAT_TAG_FLAGS = 8231;
constexpr int AUTO_REPEAT_TAG_BEAD_CENTRE = 8232;

class CAutoRepeatSettings {
public:
    CAutoRepeatSettings() { Clear(); }
    ~CAutoRepeatSettings() {}

    void Clear();
    BOOL IsAnyActive() const { return m_rotate || m_reflectAcross || m_reflectDown; }

    int GetRotate() const { return m_rotate; }
    void SetRotate(int on) { m_rotate = on; }
    int GetReflectAcross() const { return m_reflectAcross; }
    void SetReflectAcross(int on) { m_reflectAcross = on; }
    int GetReflectDown() const { return m_reflectDown; }
    void SetReflectDown(int on) { m_reflectDown = on; }
    // The centre in half cells: even on a grid line, odd in a cell's middle.
    int GetCentreX() const { return m_centreX; }
    int GetCentreY() const { return m_centreY; }
    void SetCentreX(int x) { m_centreX = x; }
    void SetCentreY(int y) { m_centreY = y; }
    // The centre of bead designs, in cells.
    double GetCentreXDouble() const { return m_beadCentreX; }
    double GetCentreYDouble() const { return m_beadCentreY; }
    void SetCentreXDouble(double x) { m_beadCentreX = x; }
    void SetCentreYDouble(double y) { m_beadCentreY = y; }
    // Moves the centre by whole cells (the grid origin moved).
    void ShiftCentre(int dx, int dy);

    // A chunk list: 8231 the flags and centre, 8232 the bead centre; a
    // missing chunk keeps its fields.
    BOOL Write(CStream* stream) const;
    BOOL Read(CStream* stream);

private:
    int m_rotate;
    int m_reflectAcross;
    int m_reflectDown;
    int m_centreX;
    int m_centreY;
    double m_beadCentreX;
    double m_beadCentreY;
};
