// The knitting record of a garment piece or a knitting design: needle
// sizes, the gauge (stitches and rows per inch) of a main and a second
// stitch, the two stitch type names and the two yarn colours. New records
// start from the settings, which fall back on "tension.ini".
#pragma once

#include "palette/palette_colour.h"
#include "platform/base/cstring.h"

struct CStream;

class CKnitDefaults {
public:
    // A garment record (settings section "KnitOutlineDefaults").
    CKnitDefaults();
    // Copies hand values to pieces: the copy keeps its own design type.
    CKnitDefaults(const CKnitDefaults& other);
    CKnitDefaults& operator=(const CKnitDefaults& other);

    double GetNeedle1() const { return m_needle1; }
    void SetNeedle1(double value) { m_needle1 = value; }
    double GetNeedle2() const { return m_needle2; }
    void SetNeedle2(double value) { m_needle2 = value; }
    double GetStitchesPerInch1() const { return m_stitchesPerInch1; }
    void SetStitchesPerInch1(double value) { m_stitchesPerInch1 = value; }
    double GetRowsPerInch1() const { return m_rowsPerInch1; }
    void SetRowsPerInch1(double value) { m_rowsPerInch1 = value; }
    double GetStitchesPerInch2() const { return m_stitchesPerInch2; }
    void SetStitchesPerInch2(double value) { m_stitchesPerInch2 = value; }
    double GetRowsPerInch2() const { return m_rowsPerInch2; }
    void SetRowsPerInch2(double value) { m_rowsPerInch2 = value; }
    const CString& GetStitch1Name() const { return m_stitch1Name; }
    void SetStitch1Name(const CString& name) { m_stitch1Name = name; }
    const CString& GetStitch2Name() const { return m_stitch2Name; }
    void SetStitch2Name(const CString& name) { m_stitch2Name = name; }
    CPaletteColour& GetColour1() { return m_colour1; }
    CPaletteColour& GetColour2() { return m_colour2; }
    void SetColour1(const CPaletteColour& colour) { m_colour1 = colour; }
    void SetColour2(const CPaletteColour& colour) { m_colour2 = colour; }
    int GetDesignType() const { return m_designType; }

    // 0 fine (6 stitches per inch or more), 1 medium (4 or more), 2 heavy.
    int GetYarnWeight() const;
    // "KnitDefaults" for a knitting design (2), else "KnitOutlineDefaults".
    CString GetSettingsSection() const;
    // -1 keeps the design type held.
    void LoadFromSettings(int designType);
    void SaveToSettings();

    // Chunks 382 (needles, gauges, stitch names) and 383 (both colours),
    // end marker.
    BOOL Write(CStream* stream) const;
    BOOL Read(CStream* stream);

private:
    void CopyValues(const CKnitDefaults& other);

    double m_needle1 = 3.0;
    double m_needle2 = 3.0;
    double m_stitchesPerInch1 = 5.75;
    double m_rowsPerInch1 = 7.5;
    double m_stitchesPerInch2 = 5.75;
    double m_rowsPerInch2 = 7.5;
    CString m_stitch1Name;
    CString m_stitch2Name;
    CPaletteColour m_colour1;
    CPaletteColour m_colour2;
    int m_designType = 0x800000;
};
