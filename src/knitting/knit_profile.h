// The wearer's body measurements a garment is shaped from: fifteen lengths
// held in inches whatever unit the user works in, the kind of wearer and a
// name. The user's default profile lives in the settings file.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

struct CStream;

class CKnitProfile {
public:
    enum Wearer { kWoman = 0, kMan = 1, kChild = 2, kBaby = 3 };
    static constexpr int kMeasureCount = 15;

    // The built-in measurements overlaid by the saved default profile.
    CKnitProfile();

    // Equal when no measurement differs by more than 0.05 inch; name and
    // wearer do not count.
    BOOL operator==(const CKnitProfile& other) const;
    BOOL operator!=(const CKnitProfile& other) const { return !(*this == other); }

    double GetBust() const { return m_measures[0]; }
    double GetWaist() const { return m_measures[1]; }
    double GetHip() const { return m_measures[2]; }
    double GetBackWaistLength() const { return m_measures[3]; }
    double GetMidBackToWrist() const { return m_measures[4]; }
    double GetUpperArm() const { return m_measures[5]; }
    double GetWrist() const { return m_measures[6]; }
    double GetShoulderToBust() const { return m_measures[7]; }
    double GetHighHip() const { return m_measures[8]; }
    double GetWaistToHip() const { return m_measures[9]; }
    double GetWaistToHighHip() const { return m_measures[10]; }
    double GetUnderArmLength() const { return m_measures[11]; }
    double GetHeadCircumference() const { return m_measures[12]; }
    double GetWidthAcrossShoulders() const { return m_measures[13]; }
    double GetArmholeDepth() const { return m_measures[14]; }

    // The setters take the user's unit: centimetres while "Metric" is on.
    void SetBust(double value) { SetMeasure(0, value); }
    void SetWaist(double value) { SetMeasure(1, value); }
    void SetHip(double value) { SetMeasure(2, value); }
    void SetBackWaistLength(double value) { SetMeasure(3, value); }
    void SetMidBackToWrist(double value) { SetMeasure(4, value); }
    void SetUpperArm(double value) { SetMeasure(5, value); }
    void SetWrist(double value) { SetMeasure(6, value); }
    void SetShoulderToBust(double value) { SetMeasure(7, value); }
    void SetHighHip(double value) { SetMeasure(8, value); }
    void SetWaistToHip(double value) { SetMeasure(9, value); }
    void SetWaistToHighHip(double value) { SetMeasure(10, value); }
    void SetUnderArmLength(double value) { SetMeasure(11, value); }
    void SetHeadCircumference(double value) { SetMeasure(12, value); }
    void SetWidthAcrossShoulders(double value) { SetMeasure(13, value); }
    void SetArmholeDepth(double value) { SetMeasure(14, value); }

    // A measurement by its stored position (0 bust ... 14 armhole depth),
    // in inches.
    double GetMeasure(int index) const { return m_measures[index]; }
    void SetMeasureInches(int index, double inches) { m_measures[index] = inches; }

    int GetWearer() const { return m_wearer; }
    void SetWearer(int wearer) { m_wearer = wearer; }
    CString GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }

    // Chunk 370 (the measurements), chunk 371 (wearer and name), end marker.
    BOOL Write(CStream* stream) const;
    // Fields of a missing or short chunk keep their values.
    BOOL Read(CStream* stream);

    // Section "KnitProfile", key "Default", as hexadecimal chunk text.
    void LoadDefault();
    void SaveAsDefault() const;

private:
    void SetMeasure(int index, double value);

    double m_measures[kMeasureCount];
    CString m_name;
    int m_wearer = kWoman;
};

// A length the user typed, in inches: divided by 2.54 while "Metric" is on.
double UserLengthToInches(double value);
