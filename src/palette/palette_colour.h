// One colour of a design palette: the thread or bead with which all
// stitches of one colour index are made, with its RGB values, the charts
// that list it with their thread numbers, its chart symbols, its screen and
// print shades, bead size, strands and blend components.
#pragma once

#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"
#include "threads/thread_blend.h"

#include <cstddef>
#include <vector>

struct CStream;
class CChartEntry;
class CTavelDoc;

// An RGB value of three bytes.
class CRgbTriple {
public:
    CRgbTriple() = default;
    CRgbTriple(const CRgbTriple&) = default;
    explicit CRgbTriple(COLORREF rgb) { SetRgb(rgb); }
    CRgbTriple& operator=(const CRgbTriple&) = default;
    bool operator==(const CRgbTriple&) const = default;

    COLORREF GetRgb() const { return RGB(m_red, m_green, m_blue); }
    void SetRgb(COLORREF rgb);
    BYTE GetRed() const { return m_red; }
    BYTE GetGreen() const { return m_green; }
    BYTE GetBlue() const { return m_blue; }
    void SetRed(BYTE v) { m_red = v; }
    void SetGreen(BYTE v) { m_green = v; }
    void SetBlue(BYTE v) { m_blue = v; }

private:
    BYTE m_red = 0;
    BYTE m_green = 0;
    BYTE m_blue = 0;
};

// One symbol assignment: a symbol id (-1 = none) and the colour the symbol
// is drawn in (black = the default symbol colour).
class CSymbolRef {
public:
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    COLORREF GetColour() const { return m_colour.GetRgb(); }
    void SetColour(COLORREF colour) { m_colour.SetRgb(colour); }
    void Reset()
    {
        m_id = -1;
        m_colour = CRgbTriple();
    }

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

    bool operator==(const CSymbolRef&) const = default;

private:
    int m_id = -1;
    CRgbTriple m_colour;
};

// How the stitches of one kind of one colour are drawn.
enum ColourShade { SHADE_NORMAL = 0, SHADE_FAINT = 1, SHADE_INVISIBLE = 2 };

// The chart is hidden in the active document's key and descriptions (the
// empty name stands for the colour-name column). FALSE without a document.
BOOL IsChartHiddenInActiveDocument(const CString& chart);

class CPaletteColour {
public:
    CPaletteColour();

    // Charts, numbers and names.
    int FindChart(const CString& chart) const;
    BOOL HasChart(const CString& chart) const { return FindChart(chart) >= 0; }
    COLORREF GetChartRgb(const CString& chart) const;
    void SetChartRgb(const CString& chart, COLORREF rgb);
    CString* GetThreadNumber(CString* out, const CString& chart) const;
    void SetThreadNumber(const CString& chart, const CString& number);
    void RemoveChart(const CString& chart);
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    int GetChartCount() const { return (int)m_chartNames.size(); }
    CString GetChartNameAt(int i) const;
    CString* GetFirstChartName(CString* out) const;
    CString* GetFirstThreadNumber(CString* out) const;
    CString* GetFirstChartFullName(CString* out) const;
    CString* GetFirstThreadFullNumber(CString* out) const;
    BOOL HasDescription() const;
    CString* Describe(CString* out) const;
    void Clear();
    void DropUnknownCharts();
    // The same with the registry asked through isRegistered, so that a
    // whole palette can ask once per chart name.
    void DropUnknownCharts(BOOL (*isRegistered)(const CString& chart, void* context), void* context);
    // Components of a blended first chart name, and their description.
    int GetChartComponentCount() const;
    CString* DescribeComponents(CString* out, BOOL skipHiddenCharts) const;

    // Shades: full stitches, part stitches, french knots, backstitches.
    int GetFullStitchShade() const { return m_screenShade[0]; }
    int GetPartStitchShade() const { return m_screenShade[1]; }
    int GetFrenchKnotShade() const { return m_screenShade[2]; }
    int GetBackstitchShade() const { return m_screenShade[3]; }
    void SetFullStitchShade(int s) { m_screenShade[0] = s; }
    void SetPartStitchShade(int s) { m_screenShade[1] = s; }
    void SetFrenchKnotShade(int s) { m_screenShade[2] = s; }
    void SetBackstitchShade(int s) { m_screenShade[3] = s; }
    int GetFullStitchPrintShade() const { return m_printShade[0]; }
    int GetPartStitchPrintShade() const { return m_printShade[1]; }
    int GetFrenchKnotPrintShade() const { return m_printShade[2]; }
    int GetBackstitchPrintShade() const { return m_printShade[3]; }
    void SetFullStitchPrintShade(int s) { m_printShade[0] = s; }
    void SetPartStitchPrintShade(int s) { m_printShade[1] = s; }
    void SetFrenchKnotPrintShade(int s) { m_printShade[2] = s; }
    void SetBackstitchPrintShade(int s) { m_printShade[3] = s; }

    // Symbols.
    CSymbolRef& GetCrossStitchSymbol() { return m_symbols[0]; }
    CSymbolRef& GetBackstitchSymbol() { return m_symbols[1]; }
    CSymbolRef& GetFrenchKnotSymbol() { return m_symbols[2]; }
    CSymbolRef& GetSpareSymbol() { return m_symbols[3]; }
    const CSymbolRef& GetCrossStitchSymbol() const { return m_symbols[0]; }
    const CSymbolRef& GetBackstitchSymbol() const { return m_symbols[1]; }
    const CSymbolRef& GetFrenchKnotSymbol() const { return m_symbols[2]; }
    const CSymbolRef& GetSpareSymbol() const { return m_symbols[3]; }
    void SetCrossStitchSymbol(const CSymbolRef& s) { m_symbols[0] = s; }
    void SetCrossStitchSymbolId(int id) { m_symbols[0].SetId(id); }
    void SetBackstitchSymbolId(int id) { m_symbols[1].SetId(id); }
    void SetFrenchKnotSymbolId(int id) { m_symbols[2].SetId(id); }
    void SetSpareSymbolId(int id) { m_symbols[3].SetId(id); }

    // Beads, strands, blends.
    BOOL GetIsBead() const { return m_isBead; }
    void SetIsBead(BOOL bead);
    double GetBeadLength() const { return m_beadLength; }
    void SetBeadLength(double mm) { m_beadLength = mm; }
    double GetBeadDiameter() const { return m_beadDiameter; }
    void SetBeadDiameter(double mm) { m_beadDiameter = mm; }
    int GetStrands() const { return m_strands; }
    void SetStrands(int strands) { m_strands = strands; }
    int GetBlendCount() const { return m_blend.count; }
    void SetBlendCount(int count) { m_blend.count = count; }
    COLORREF GetBlendColour(int i) const;
    void SetBlendColour(int i, COLORREF rgb);
    void CopyBlendFrom(const CChartEntry& entry);
    BOOL IsVariegated() const;
    void SetVariegated(BOOL on) { m_variegated = on ? 1 : 0; }
    double GetThreadWidthFactor();

    COLORREF GetDefaultRgb() const { return RGB(m_red, m_green, m_blue); }

    BOOL Save(CStream* stream, BOOL shortForm) const;
    BOOL Load(CStream* stream);
    // Every member alike, so that both save alike.
    bool operator==(const CPaletteColour&) const = default;

private:
    void SetDefaultRgbBytes(const BYTE rgb[3]);

    double m_widthFactor = -1.0;
    BYTE m_red = 0;
    BYTE m_green = 0;
    BYTE m_blue = 0;
    std::vector<CString> m_chartNames;
    std::vector<CString> m_threadNumbers;
    std::vector<CRgbTriple> m_chartRgbs;
    CString m_name;
    CSymbolRef m_symbols[4];
    int m_screenShade[4] = {0, 0, 0, 0};
    int m_printShade[4] = {0, 0, 0, 0};
    int m_isBead = 0;
    double m_beadLength = 1.0;
    double m_beadDiameter = 1.0;
    int m_strands = 2;
    CThreadBlend m_blend;
    int m_variegated = 0;
};

// Whether one chunk of a colour entry's list (CPaletteColour::Load) holds
// lists laid out as that reader walks them: the symbol references (tags 643
// and 644) hold three lists read one after another, each to its end marker
// or to the end of the chunk; the other chunks hold fields only. It reads
// only the bytes given.
bool PaletteColourChunkSound(int tag, const BYTE* body, size_t length);
