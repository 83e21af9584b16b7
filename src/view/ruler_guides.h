// Ruler settings and guides. CRulerSettings: the ruler choices a view holds
// (unit, rulers shown, centre marks, guides, snapping), mirrored in the
// settings. CRulerGuides: the guide positions a document holds and saves
// with the design (chunks 729 and 730), in cells from the design's left or
// top edge.
#pragma once

#include "platform/base/windows_types.h"

#include <vector>

struct CStream;
class CWnd;

constexpr int RULER_GUIDES_TAG_VERTICAL = 729;
constexpr int RULER_GUIDES_TAG_HORIZONTAL = 730;

class CRulerSettings {
public:
    // Loads the five values from the settings.
    CRulerSettings() { Load(); }
    virtual ~CRulerSettings() = default;

    // 0 stitches (pins, beads), 1 centimetres, 2 inches.
    virtual void SetMeasurements(int measurements) { m_measurements = measurements; }
    virtual void SetShowRuler(BOOL show) { m_showRuler = show; }
    virtual void SetShowCentre(BOOL show) { m_showCentre = show; }
    virtual void SetShowGuides(BOOL show) { m_showGuides = show; }
    virtual void SetSnap(BOOL snap) { m_snap = snap; }

    int GetMeasurements() const { return m_measurements; }
    BOOL GetShowRuler() const { return m_showRuler; }
    BOOL GetShowCentre() const { return m_showCentre; }
    BOOL GetShowGuides() const { return m_showGuides; }
    BOOL GetSnap() const { return m_snap; }

    void Load();
    void Save() const;

private:
    int m_measurements = 0;
    BOOL m_showRuler = TRUE;
    BOOL m_showCentre = TRUE;
    BOOL m_showGuides = TRUE;
    BOOL m_snap = TRUE;
};

class CRulerGuides {
public:
    // direction: 1 the vertical guides at x positions (set from the
    // horizontal ruler), 0 the horizontal guides at y positions; any value
    // other than 0 means 1.
    void AddGuide(int direction, double position) { Guides(direction).push_back(position); }
    // The guide nearest the position; of equally near ones the first added.
    void RemoveNearestGuide(int direction, double position);
    int GetGuideCount(int direction) const { return (int)Guides(direction).size(); }
    // 0.0 for an index outside the list.
    double GetGuide(int direction, int index) const;
    void SetGuide(int direction, int index, double position);
    // Runs the Guide Position dialog on the nearest guide and takes its
    // value; FALSE without a guide or when the dialog is cancelled.
    BOOL EditNearestGuide(int direction, double position);
    // The index of the nearest guide, -1 without one.
    int FindNearestGuide(int direction, double position) const;

    BOOL Write(CStream* stream) const;
    // Empties both lists, then appends the guides in file order.
    BOOL Read(CStream* stream);

private:
    std::vector<double>& Guides(int direction) { return direction ? m_vertical : m_horizontal; }
    const std::vector<double>& Guides(int direction) const { return direction ? m_vertical : m_horizontal; }

    std::vector<double> m_horizontal;
    std::vector<double> m_vertical;
};

// The Ruler Settings dialog on a view's settings: on OK the settings take
// the choices through their setters and are saved. TRUE on OK.
BOOL RunRulerSettingsDialog(CRulerSettings* settings, CWnd* parent);
