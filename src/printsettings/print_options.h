// CPrintOptions: the numeric print options of a document, so far the least
// of them: the nineteen indexed print options, the backstitch print style,
// the print colour, the printed fabric, "Print Pins Only", the symbol
// colours, the key's colour naming and the six fabric counts across and
// down (stitches per inch).
#pragma once

#include "platform/base/windows_types.h"

constexpr int PRINT_OPTIONS_FABRIC_COUNTS = 6;
constexpr int PRINT_OPTIONS_COUNT = 19;

// Backstitch print styles.
constexpr int BACKSTITCH_SOLID_BLACK = 0;
constexpr int BACKSTITCH_SOLID_WHITE = 1;
constexpr int BACKSTITCH_SOLID_COLOUR = 2;
constexpr int BACKSTITCH_PATTERN_BLACK = 3;
constexpr int BACKSTITCH_PATTERN_WHITE = 4;
constexpr int BACKSTITCH_PATTERN_COLOUR = 5;

class CPrintOptions {
public:
    CPrintOptions();

    // Index 0..18; an index outside reads 0 and is not stored.
    int GetOption(int index) const;
    void SetOption(int index, int value);

    // 0 "Solid Black" .. 5 "Pattern Colour"; default 3 "Pattern Black".
    int GetBackstitchStyle() const { return m_backstitchStyle; }
    void SetBackstitchStyle(int style) { m_backstitchStyle = style; }
    // The colour of printed lines and outlines (default black).
    COLORREF GetPrintColour() const { return m_printColour; }
    void SetPrintColour(COLORREF colour) { m_printColour = colour; }
    // The fabric texture under the printed chart; GetNoFabricType for none.
    int GetPrintFabricType() const { return m_printFabricType; }
    void SetPrintFabricType(int type) { m_printFabricType = type; }
    // Lace "Print Pins Only": printed lines are limited to the pins (point
    // objects) and specialty stitches are left out.
    BOOL GetPrintPinsOnly() const { return m_printPinsOnly; }
    void SetPrintPinsOnly(BOOL on) { m_printPinsOnly = on ? TRUE : FALSE; }
    BOOL GetLacePrintFlag() const { return m_printPinsOnly; }

    // The colours symbols may be drawn in, one bit each (1 black, 2 red,
    // 4 green, 8 blue, 16 cyan, 32 magenta, 64 yellow, 128 white), and the
    // flag "Repeat symbols using different colours".
    int GetSymbolColours() const { return m_symbolColours; }
    // TRUE when all the given bits are set.
    BOOL HasSymbolColour(int bits) const { return (m_symbolColours & bits) == bits ? TRUE : FALSE; }
    void SetSymbolColour(int bits, BOOL on) { m_symbolColours = on ? m_symbolColours | bits : m_symbolColours & ~bits; }
    void SetSymbolColours(int mask) { m_symbolColours = mask; }
    BOOL GetRepeatSymbolColours() const { return m_repeatSymbolColours; }
    void SetRepeatSymbolColours(BOOL on) { m_repeatSymbolColours = on ? TRUE : FALSE; }
    // 0 "Show Key with Colour Names", 1 "Show Key as Main and Contrast".
    int GetKeyAsMainAndContrast() const { return m_keyAsMainAndContrast; }
    void SetKeyAsMainAndContrast(int value) { m_keyAsMainAndContrast = value; }

    // -1.0 for an unset count or an index outside 0..5.
    double GetFabricCountAcrossAt(int index) const;
    double GetFabricCountDownAt(int index) const;
    // Other indexes are ignored.
    void SetFabricCountAcrossAt(int index, double count);
    void SetFabricCountDownAt(int index, double count);
    // The first count; with substituteDefault a count not above 0.005 reads
    // as 10.0.
    double GetFabricCountAcross(BOOL substituteDefault) const;
    double GetFabricCountDown(BOOL substituteDefault) const;
    void SetFabricCountAcross(double count) { SetFabricCountAcrossAt(0, count); }
    void SetFabricCountDown(double count) { SetFabricCountDownAt(0, count); }

    // The centre set by hand, in half cells; negative when none is set.
    int GetManualCentreX() const { return m_manualCentreX; }
    int GetManualCentreY() const { return m_manualCentreY; }
    void SetManualCentreX(int halfCells) { m_manualCentreX = halfCells; }
    void SetManualCentreY(int halfCells) { m_manualCentreY = halfCells; }

private:
    int m_options[PRINT_OPTIONS_COUNT] = {};
    int m_backstitchStyle = BACKSTITCH_PATTERN_BLACK;
    COLORREF m_printColour = 0;
    int m_printFabricType;
    BOOL m_printPinsOnly = FALSE;
    int m_symbolColours = 1;
    BOOL m_repeatSymbolColours = FALSE;
    int m_keyAsMainAndContrast = 0;
    int m_manualCentreX = -1;
    int m_manualCentreY = -1;
    double m_across[PRINT_OPTIONS_FABRIC_COUNTS];
    double m_down[PRINT_OPTIONS_FABRIC_COUNTS];
};
