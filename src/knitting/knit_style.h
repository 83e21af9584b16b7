// The style choices of a knitted garment: jumper or cardigan, body shape
// and length, fit, hems, neckline, collar, front join and band, sleeve
// length, style, shape and hem, shoulder options and pockets, with the few
// lengths that go with them (held in inches). The user's default style
// lives in the settings file.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

struct CStream;

// Values of the style's choices.
enum KnitGarmentType { kJumper = 0, kCardigan = 1 };
enum KnitBodyShape { kStraightBody = 0, kFittedBody = 1 };
enum KnitBodyLength { kCropped = 0, kWaistLength = 1, kBelowWaist = 2, kHipLength = 3, kCoat = 4 };
enum KnitSleeveLength { kSleeveless = 0, kCapSleeve = 1, kShortSleeve = 2, kThreeQuarter = 3, kFullSleeve = 4 };
enum KnitNeckline { kBoat = 0, kCrew = 1, kVNeck = 2, kSquare = 3, kFrontPlacket = 4 };
enum KnitSleeveStyle { kDrop = 0, kIndented = 1, kShapedIndented = 2, kSetIn = 3, kShallowCap = 4, kRaglan = 5, kDolman = 6 };
enum KnitSleeveShape { kTapered = 0, kStraightSleeve = 1, kFlared = 2, kBatwing = 3 };
enum KnitHemStyle { kNoHem = 0, kRibbedHem = 1, kFoldedHem = 2, kFlatHem = 3, kFittedRib = 11 };
enum KnitFrontJoin { kButtedEdge = 0, kOverlappedEdge = 1 };
enum KnitFrontBand { kNoBand = 0, kVerticalRib = 1, kFoldedBand = 2, kFlatBand = 3, kHorizontalRib = 4 };
enum KnitCollar {
    kNoCollar = 0, kRibbedCollar = 1, kFoldedCollar = 2, kFlatBandCollar = 3, kRolledEdge = 5, kTurtleneck = 6,
    kCycleCollar = 7, kRibbedSplitCollar = 8, kShawlCollar = 9, kFlatSplitCollar = 10, kCowlNeck = 12,
    kRibbedPointedCollar = 13, kFlatPointedCollar = 14
};
enum KnitPockets { kNoPockets = 0, kLeftPocket = 1, kRightPocket = 2, kTwoPockets = 3 };

class CKnitStyle {
public:
    // The built-in choices overlaid by the saved default style.
    CKnitStyle();

    int GetGarmentType() const { return m_garmentType; }
    int GetBodyShape() const { return m_bodyShape; }
    int GetBodyLength() const { return m_bodyLength; }
    int GetSleeveLength() const { return m_sleeveLength; }
    int GetFit() const { return m_fit; }
    int GetNeckline() const { return m_neckline; }
    int GetShoulderShaping() const { return m_shoulderShaping; }
    int GetSleeveStyle() const { return m_sleeveStyle; }
    int GetSleeveShape() const { return m_sleeveShape; }
    int GetSaddleShoulder() const { return m_saddleShoulder; }
    int GetHemStyle() const { return m_hemStyle; }
    double GetHemWidth() const { return m_hemWidth; }
    int GetSleeveHemStyle() const { return m_sleeveHemStyle; }
    int GetFrontJoin() const { return m_frontJoin; }
    int GetFrontBandStyle() const { return m_frontBandStyle; }
    int GetCollarStyle() const { return m_collarStyle; }
    double GetCollarWidth() const { return m_collarWidth; }
    int GetHipPockets() const { return m_hipPockets; }
    int GetHipPocketStyle() const { return m_hipPocketStyle; }
    int GetBreastPockets() const { return m_breastPockets; }
    int GetBreastPocketStyle() const { return m_breastPocketStyle; }
    double GetButtonSpacing() const { return m_buttonSpacing; }
    int GetRaglanBeadEdging() const { return m_raglanBeadEdging; }
    double GetFrontOverlap() const { return m_frontOverlap; }

    void SetGarmentType(int value) { m_garmentType = value; }
    void SetBodyLength(int value) { m_bodyLength = value; }
    void SetShoulderShaping(int value) { m_shoulderShaping = value; }
    void SetSaddleShoulder(int value) { m_saddleShoulder = value; }
    void SetRaglanBeadEdging(int value) { m_raglanBeadEdging = value; }
    // Lengths in the user's unit: centimetres while "Metric" is on.
    void SetHemWidth(double value);
    void SetCollarWidth(double value);
    void SetButtonSpacing(double value);
    void SetFrontOverlap(double value);

    // Display names of the current values.
    CString GetBodyShapeName() const;
    CString GetSleeveLengthName() const;
    CString GetNecklineName() const;
    CString GetSleeveStyleName() const;
    CString GetSleeveShapeName() const;
    CString GetSleeveHemStyleName() const;
    CString GetFrontJoinName() const;
    CString GetFrontBandStyleName() const;
    CString GetCollarStyleName() const;
    CString GetHipPocketsName() const;
    CString GetBreastPocketsName() const;
    CString GetHipPocketStyleName() const;
    CString GetBreastPocketStyleName() const;

    // Setters by display name, compared exactly; each has its own answer
    // when nothing matches (a fixed value, or no change).
    void SetBodyShapeByName(const CString& name);
    void SetSleeveLengthByName(const CString& name);
    void SetFitByName(const CString& name);
    void SetNecklineByName(const CString& name);
    void SetSleeveStyleByName(const CString& name);
    void SetSleeveShapeByName(const CString& name);
    void SetHemStyleByName(const CString& name);
    void SetSleeveHemStyleByName(const CString& name);
    void SetFrontJoinByName(const CString& name);
    void SetFrontBandStyleByName(const CString& name);
    void SetCollarStyleByName(const CString& name);
    void SetHipPocketsByName(const CString& name);
    void SetBreastPocketsByName(const CString& name);
    void SetHipPocketStyleByName(const CString& name);
    void SetBreastPocketStyleByName(const CString& name);

    // Chunks 360 (choices and collar width), 361 (hem width), 364 (front
    // overlap), 365 (button spacing, which older readers skip), end marker.
    BOOL Write(CStream* stream) const;
    // Fields of a missing or short chunk keep their values.
    BOOL Read(CStream* stream);

    // Section "KnitStyle", key "Default", as hexadecimal chunk text.
    void LoadDefault();
    void SaveAsDefault() const;

private:
    int m_garmentType = kJumper;
    int m_bodyShape = kStraightBody;
    int m_bodyLength = kBelowWaist;
    int m_sleeveLength = kFullSleeve;
    int m_fit = 2;
    int m_neckline = kCrew;
    int m_shoulderShaping = 1;
    int m_sleeveStyle = kSetIn;
    int m_sleeveShape = kTapered;
    int m_saddleShoulder = 0;
    int m_hemStyle = kRibbedHem;
    double m_hemWidth = 1.0;
    int m_sleeveHemStyle = kRibbedHem;
    int m_frontJoin = kOverlappedEdge;
    int m_frontBandStyle = kVerticalRib;
    int m_collarStyle = kRibbedCollar;
    double m_collarWidth = 1.0;
    int m_hipPockets = kNoPockets;
    int m_hipPocketStyle = 0;
    int m_breastPockets = kNoPockets;
    int m_breastPocketStyle = 0;
    double m_buttonSpacing = 3.0;
    int m_raglanBeadEdging = 0;
    double m_frontOverlap = 1.0;
};
