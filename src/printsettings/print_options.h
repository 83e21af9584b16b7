// CPrintOptions: the numeric print options of a document: the ten
// information items, the nineteen indexed print options and the named
// choices that decide what a printout shows and how it is laid out, and the
// six fabric counts across and down (stitches per inch).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"
#include "printsettings/print_page_metrics.h"

#include <cstddef>
#include <memory>

class CLayerState;
struct CStream;

// The layout of the list CPrintOptions::Load walks, from data[*at], as
// ChunkListSound checks one: its print layers' chunk holds a list too.
bool PrintOptionsListSound(const BYTE* data, size_t size, size_t* at, bool* marked);

constexpr int PRINT_OPTIONS_FABRIC_COUNTS = 6;
constexpr int PRINT_OPTIONS_COUNT = 19;
constexpr int PRINT_INFO_ITEMS_COUNT = 10;

// Backstitch print styles.
constexpr int BACKSTITCH_SOLID_BLACK = 0;
constexpr int BACKSTITCH_SOLID_WHITE = 1;
constexpr int BACKSTITCH_SOLID_COLOUR = 2;
constexpr int BACKSTITCH_PATTERN_BLACK = 3;
constexpr int BACKSTITCH_PATTERN_WHITE = 4;
constexpr int BACKSTITCH_PATTERN_COLOUR = 5;

constexpr int kMaxPageOverlap = 10;

class CPrintOptions {
public:
    CPrintOptions();
    CPrintOptions(const CPrintOptions& other);
    CPrintOptions& operator=(const CPrintOptions& other);
    virtual ~CPrintOptions();

    // Every field; of the page metrics only the extent and the key
    // measures, marked to be measured again. The key column warning stays
    // set when either side has it.
    void CopyFrom(const CPrintOptions& other);
    // The chunk list of the options (tags 123 to 155) and its end marker.
    BOOL Save(CStream* stream) const;
    // Reads every tag of the list, older ones included, until the end
    // marker or a damaged chunk; a field that the stream does not hold
    // keeps its value.
    BOOL Load(CStream* stream);

    // Stores the total page count in option 9 and the design page count in
    // option 18, measuring the page first when the metrics are not valid.
    // TRUE when the design needs more than one page and a key is printed.
    BOOL CalcPageCount();
    CPrintPageMetrics& GetPageMetrics() { return m_metrics; }
    const CPrintPageMetrics& GetPageMetrics() const { return m_metrics; }

    // The key layout template; an empty one stands for the key builder's
    // built-in template.
    CString GetKeyLayout() const;
    const CString& GetStoredKeyLayout() const { return m_keyLayout; }
    void SetKeyLayout(const CString& layout) { m_keyLayout = layout; }
    int GetKeyColumns() const { return m_keyColumns; }
    void SetKeyColumns(int columns) { m_keyColumns = columns; }
    // Whether the key builder may still warn that the key's columns overflow.
    BOOL GetKeyColumnWarning() const { return m_keyColumnWarning; }
    void SetKeyColumnWarning(BOOL on) { m_keyColumnWarning = on ? TRUE : FALSE; }
    BOOL GetOutlineSymbolsOnKey() const { return m_outlineSymbolsOnKey; }
    void SetOutlineSymbolsOnKey(BOOL on) { m_outlineSymbolsOnKey = on ? TRUE : FALSE; }
    BOOL GetShowAllSchemes() const { return m_showAllSchemes; }
    void SetShowAllSchemes(BOOL on) { m_showAllSchemes = on ? TRUE : FALSE; }
    BOOL GetColourBlocksOnKey() const { return m_colourBlocksOnKey; }
    void SetColourBlocksOnKey(BOOL on) { m_colourBlocksOnKey = on ? TRUE : FALSE; }
    BOOL GetListColoursByChart() const { return m_listColoursByChart; }
    void SetListColoursByChart(BOOL on) { m_listColoursByChart = on ? TRUE : FALSE; }
    BOOL GetAddThreadUsage() const { return m_addThreadUsage; }
    void SetAddThreadUsage(BOOL on) { m_addThreadUsage = on ? TRUE : FALSE; }
    // The layers that print, swapped into the document while printing.
    CLayerState* GetPrintLayerState() const { return m_printLayers.get(); }

    // The number of leading fabric counts whose values across and down are
    // both set (0..6).
    int CountFabricCounts() const;
    // Width to height of a cell: fabric count 1 across over down, as stored.
    double GetStitchAspectRatio() const { return m_across[0] / m_down[0]; }
    // Moves a manual centre that is switched on by whole cells.
    void ShiftManualCentre(int dx, int dy);
    // Whether the options belong to a design of the knitting kind
    // (knitting, crochet, garment), whose row and column numbers decide
    // the side margins. Set by the document with its type; neither saved
    // nor copied with the options.
    void SetKnittingMode(BOOL on) { m_knittingMode = on ? TRUE : FALSE; }
    BOOL IsKnittingMode() const { return m_knittingMode; }

    // Index 0..18; an index outside reads 0 and is not stored.
    int GetOption(int index) const;
    void SetOption(int index, int value);
    // Option 6, the squares neighbouring tiles repeat, held to 0..10 as
    // the tiling dialogs keep it: a file may hold anything, and beyond
    // that range tiles would hold more squares than a page takes, or one.
    int GetPageOverlap() const;

    // Index 0..9; an index outside reads 0 and is not stored.
    int GetInfoItem(int index) const;
    void SetInfoItem(int index, int value);

    // "Print Selected Area Only" and the area chosen with "Select Area"
    // (cells, right and bottom exclusive); the area counts as set when its
    // left is 0 or more.
    BOOL GetPrintSelectedAreaOnly() const { return m_printSelectedAreaOnly; }
    void SetPrintSelectedAreaOnly(BOOL on) { m_printSelectedAreaOnly = on ? TRUE : FALSE; }
    RECT GetPrintAreaRect() const { return m_printArea; }
    BOOL HasPrintAreaRect() const { return m_printArea.left >= 0 ? TRUE : FALSE; }
    void SetPrintAreaRect(const RECT& area) { m_printArea = area; }

    BOOL GetShowPageOrderGuide() const { return m_showPageOrderGuide; }
    void SetShowPageOrderGuide(BOOL on) { m_showPageOrderGuide = on ? TRUE : FALSE; }
    BOOL GetShowPageNumbers() const { return m_showPageNumbers; }
    void SetShowPageNumbers(BOOL on) { m_showPageNumbers = on ? TRUE : FALSE; }
    // Punched-card holes: 0 "All Holes", 1 "Used Holes", 2 "Shape".
    int GetPunchCardHoleDisplay() const { return m_holeDisplay; }
    void SetPunchCardHoleDisplay(int display) { m_holeDisplay = display; }
    // Squares of blank border printed around the used area.
    int GetBlankBorderWidth() const { return m_blankBorderWidth; }
    void SetBlankBorderWidth(int squares) { m_blankBorderWidth = squares; }
    BOOL GetPrintAnnotations() const { return m_printAnnotations; }
    void SetPrintAnnotations(BOOL on) { m_printAnnotations = on ? TRUE : FALSE; }
    BOOL GetPrintTemplateGuide() const { return m_printTemplateGuide; }
    void SetPrintTemplateGuide(BOOL on) { m_printTemplateGuide = on ? TRUE : FALSE; }
    // "Print Fabric Colour": cell backgrounds tinted by the fabric colour.
    BOOL GetPrintFabricColour() const { return m_printFabricColour; }
    void SetPrintFabricColour(BOOL on) { m_printFabricColour = on ? TRUE : FALSE; }
    // 0 "<none>", 1 "colour name", 2 and up a chart of the key table.
    int GetAbbreviatedKey() const { return m_abbreviatedKey; }
    void SetAbbreviatedKey(int choice) { m_abbreviatedKey = choice; }
    COLORREF GetFontColour() const { return m_fontColour; }
    void SetFontColour(COLORREF colour) { m_fontColour = colour; }

    // Row and column numbers: bit 0 left odd, 1 right odd, 2 left even,
    // 3 right even, 4 counted from the top (default 9).
    BOOL GetNumberLeftOdd() const { return NumberingBit(1); }
    BOOL GetNumberRightOdd() const { return NumberingBit(2); }
    BOOL GetNumberLeftEven() const { return NumberingBit(4); }
    BOOL GetNumberRightEven() const { return NumberingBit(8); }
    BOOL GetNumberFromTop() const { return NumberingBit(16); }
    void SetNumberLeftOdd(BOOL on) { SetNumberingBit(1, on); }
    void SetNumberRightOdd(BOOL on) { SetNumberingBit(2, on); }
    void SetNumberLeftEven(BOOL on) { SetNumberingBit(4, on); }
    void SetNumberRightEven(BOOL on) { SetNumberingBit(8, on); }
    void SetNumberFromTop(BOOL on) { SetNumberingBit(16, on); }
    BOOL GetShowNumbers() const { return m_showNumbers; }
    void SetShowNumbers(BOOL on) { m_showNumbers = on ? TRUE : FALSE; }
    BOOL GetPrintGridLineNumbers() const { return m_printGridLineNumbers; }
    void SetPrintGridLineNumbers(BOOL on) { m_printGridLineNumbers = on ? TRUE : FALSE; }

    // "Centre Design" Across and Down, "Centre Key".
    BOOL GetCentreAcross() const { return m_centreAcross; }
    BOOL GetCentreDown() const { return m_centreDown; }
    BOOL GetCentreKey() const { return m_centreKey; }
    void SetCentreAcross(BOOL on) { m_centreAcross = on ? TRUE : FALSE; }
    void SetCentreDown(BOOL on) { m_centreDown = on ? TRUE : FALSE; }
    void SetCentreKey(BOOL on) { m_centreKey = on ? TRUE : FALSE; }

    // The overlap colour when the overlap shading (option 7) is "Custom".
    COLORREF GetCustomShadingColour() const { return m_customShadingColour; }
    void SetCustomShadingColour(COLORREF colour) { m_customShadingColour = colour; }
    // The Centre Marks dialog's choices: arrows 0..5, mark 0..3.
    int GetCentreArrowStyle() const { return m_centreArrowStyle; }
    int GetCentreMarkStyle() const { return m_centreMarkStyle; }
    void SetCentreArrowStyle(int style) { m_centreArrowStyle = style; }
    void SetCentreMarkStyle(int style) { m_centreMarkStyle = style; }

    // The framing's mount and picture frame on the printout.
    BOOL GetPrintMount() const { return m_printMount; }
    BOOL GetPrintFrame() const { return m_printFrame; }
    void SetPrintMount(BOOL on) { m_printMount = on ? TRUE : FALSE; }
    void SetPrintFrame(BOOL on) { m_printFrame = on ? TRUE : FALSE; }
    // "Designed By on Chart".
    BOOL GetPrintDesignedBy() const { return m_printDesignedBy; }
    void SetPrintDesignedBy(BOOL on) { m_printDesignedBy = on ? TRUE : FALSE; }
    // The line spacing factor of the key and the printed texts.
    double GetLineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(double factor) { m_lineSpacing = factor; }
    BOOL GetLightColoursAsSymbols() const { return m_lightColoursAsSymbols; }
    void SetLightColoursAsSymbols(BOOL on) { m_lightColoursAsSymbols = on ? TRUE : FALSE; }
    BOOL GetListHalfStitchesSeparately() const { return m_listHalfStitchesSeparately; }
    void SetListHalfStitchesSeparately(BOOL on) { m_listHalfStitchesSeparately = on ? TRUE : FALSE; }

    // Squares per inch on paper; not above 0.001 fits the design to one
    // page.
    double GetPrintoutSize() const { return m_printoutSize; }
    void SetPrintoutSize(double squaresPerInch) { m_printoutSize = squaresPerInch; }
    BOOL IsFitToOnePage() const { return m_printoutSize <= 0.001 ? TRUE : FALSE; }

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
    BOOL NumberingBit(int bit) const { return (m_numbering & bit) ? TRUE : FALSE; }
    void SetNumberingBit(int bit, BOOL on) { m_numbering = on ? m_numbering | bit : m_numbering & ~bit; }

    CPrintPageMetrics m_metrics;
    int m_infoItems[PRINT_INFO_ITEMS_COUNT] = {};
    int m_options[PRINT_OPTIONS_COUNT] = {};
    BOOL m_printSelectedAreaOnly = FALSE;
    RECT m_printArea = {-1, -1, -1, -1};
    BOOL m_showPageOrderGuide = TRUE;
    BOOL m_showPageNumbers = TRUE;
    BOOL m_knittingMode = FALSE;
    int m_holeDisplay = 2;
    int m_blankBorderWidth = 2;
    BOOL m_printAnnotations = TRUE;
    BOOL m_printTemplateGuide = TRUE;
    BOOL m_printFabricColour = FALSE;
    int m_abbreviatedKey = 0;
    COLORREF m_fontColour = 0;
    int m_numbering = 9;
    BOOL m_showNumbers = TRUE;
    BOOL m_printGridLineNumbers = FALSE;
    BOOL m_centreAcross = TRUE;
    BOOL m_centreDown = FALSE;
    BOOL m_centreKey = TRUE;
    COLORREF m_customShadingColour = RGB(255, 255, 255);
    int m_centreArrowStyle = 1;
    int m_centreMarkStyle = 0;
    BOOL m_printMount = FALSE;
    BOOL m_printFrame = FALSE;
    BOOL m_printDesignedBy = FALSE;
    double m_lineSpacing = 1.0;
    BOOL m_lightColoursAsSymbols = FALSE;
    BOOL m_listHalfStitchesSeparately = FALSE;
    double m_printoutSize = 0.0;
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
    CString m_keyLayout;
    int m_reserved = 0;
    BOOL m_showAllSchemes = FALSE;
    int m_keyColumns = 1;
    BOOL m_outlineSymbolsOnKey = FALSE;
    BOOL m_keyColumnWarning = TRUE;
    BOOL m_colourBlocksOnKey = FALSE;
    BOOL m_listColoursByChart = FALSE;
    BOOL m_addThreadUsage = FALSE;
    std::unique_ptr<CLayerState> m_printLayers;
};
