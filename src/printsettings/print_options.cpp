/*
 * Gives a set of print options its starting values, copies it field by field, and writes it to and
 * reads it back from a stream of tagged chunks. Both constructors create the layer state first,
 * which lets copying, saving and loading use it without a null test. Saving writes the newest tag
 * of each chunk family, while loading also takes the older, shorter tags and lets a later chunk
 * overrule what an earlier one set. The order of chunks and of the fields inside them is therefore
 * a contract between the two methods. The indexed accessors check their index before they touch an
 * array, and a few getters adjust a stored value as it is read without changing it.
 */
#include "printsettings/print_options.h"

#include "chart/layer_state.h"
#include "foundation/chunk_layout.h"
#include "foundation/streams.h"
#include "printing/key_layout_template.h"
#include "view/fabric_types.h"

#include <algorithm>
#include <iterator>

namespace {

// Shared bounds test of the four indexed fabric count accessors; with six counts, 0 to 5 pass and
// -1 or 6 fail.
BOOL IsCountIndex(int index)
{
    return index >= 0 && index < PRINT_OPTIONS_FABRIC_COUNTS ? TRUE : FALSE;
}

double Substituted(double count, BOOL substituteDefault)
{
    return substituteDefault && count <= 0.005 ? 10.0 : count;
}

} // namespace

// The fabric type needs a call for its "none" value, so it is set here and not in the class. The
// layer state lives as long as the options do, and the other methods dereference it unchecked.
CPrintOptions::CPrintOptions() : m_printFabricType(GetNoFabricType()), m_printLayers(std::make_unique<CLayerState>())
{
    // The two count arrays have no initialiser in the class, so each element must be filled here.
    // -1.0 marks a count as unset.
    for (int i = 0; i < PRINT_OPTIONS_FABRIC_COUNTS; ++i)
        m_across[i] = m_down[i] = -1.0;
    // Only the first pair is set, so a new object reports one fabric count and an aspect ratio of
    // 14.0 / 10.0 = 1.4.
    m_across[0] = 14.0;
    m_down[0] = 10.0;
    m_centreKey = m_centreAcross;
}

// Delegates to the default constructor because CopyFrom writes into the existing layer state and
// merges the existing key column warning. The warning starts TRUE there, so a newly copied object
// has it set whatever the source holds.
CPrintOptions::CPrintOptions(const CPrintOptions& other) : CPrintOptions()
{
    CopyFrom(other);
}

CPrintOptions& CPrintOptions::operator=(const CPrintOptions& other)
{
    CopyFrom(other);
    return *this;
}

// Defaulted here and not in the header, where CLayerState is only declared: the unique_ptr needs
// the complete type to delete it.
CPrintOptions::~CPrintOptions() = default;

// Copies by an explicit list, so a field added to the class must be added here too or copies
// silently keep their old value. m_knittingMode is left out on purpose, as it follows the
// document's type.
void CPrintOptions::CopyFrom(const CPrintOptions& other)
{
    if (&other == this)
        return;
    // An OR of both sides: FALSE here and TRUE in the source gives TRUE, and only two FALSE values
    // give FALSE.
    const BOOL warning = m_keyColumnWarning || other.m_keyColumnWarning;
    m_metrics.CopyFrom(other.m_metrics);
    std::copy(std::begin(other.m_infoItems), std::end(other.m_infoItems), m_infoItems);
    std::copy(std::begin(other.m_options), std::end(other.m_options), m_options);
    m_printSelectedAreaOnly = other.m_printSelectedAreaOnly;
    m_printArea = other.m_printArea;
    m_showPageOrderGuide = other.m_showPageOrderGuide;
    m_showPageNumbers = other.m_showPageNumbers;
    m_holeDisplay = other.m_holeDisplay;
    m_blankBorderWidth = other.m_blankBorderWidth;
    m_printAnnotations = other.m_printAnnotations;
    m_printTemplateGuide = other.m_printTemplateGuide;
    m_printFabricColour = other.m_printFabricColour;
    m_abbreviatedKey = other.m_abbreviatedKey;
    m_fontColour = other.m_fontColour;
    m_numbering = other.m_numbering;
    m_showNumbers = other.m_showNumbers;
    m_printGridLineNumbers = other.m_printGridLineNumbers;
    m_centreAcross = other.m_centreAcross;
    m_centreDown = other.m_centreDown;
    m_centreKey = other.m_centreKey;
    m_customShadingColour = other.m_customShadingColour;
    m_centreArrowStyle = other.m_centreArrowStyle;
    m_centreMarkStyle = other.m_centreMarkStyle;
    m_printMount = other.m_printMount;
    m_printFrame = other.m_printFrame;
    m_printDesignedBy = other.m_printDesignedBy;
    m_lineSpacing = other.m_lineSpacing;
    m_lightColoursAsSymbols = other.m_lightColoursAsSymbols;
    m_listHalfStitchesSeparately = other.m_listHalfStitchesSeparately;
    m_printoutSize = other.m_printoutSize;
    m_backstitchStyle = other.m_backstitchStyle;
    m_printColour = other.m_printColour;
    m_printFabricType = other.m_printFabricType;
    m_printPinsOnly = other.m_printPinsOnly;
    m_symbolColours = other.m_symbolColours;
    m_repeatSymbolColours = other.m_repeatSymbolColours;
    m_keyAsMainAndContrast = other.m_keyAsMainAndContrast;
    m_manualCentreX = other.m_manualCentreX;
    m_manualCentreY = other.m_manualCentreY;
    std::copy(std::begin(other.m_across), std::end(other.m_across), m_across);
    std::copy(std::begin(other.m_down), std::end(other.m_down), m_down);
    // Copies the stored template, not the result of GetKeyLayout, so an empty one stays empty and
    // goes on standing for the built-in layout.
    m_keyLayout = other.m_keyLayout;
    m_reserved = other.m_reserved;
    m_showAllSchemes = other.m_showAllSchemes;
    m_keyColumns = other.m_keyColumns;
    m_outlineSymbolsOnKey = other.m_outlineSymbolsOnKey;
    m_keyColumnWarning = warning;
    m_colourBlocksOnKey = other.m_colourBlocksOnKey;
    m_listColoursByChart = other.m_listColoursByChart;
    m_addThreadUsage = other.m_addThreadUsage;
    // Copies the contents, not the pointer: each object keeps its own layer state, and a pointer
    // obtained earlier from GetPrintLayerState stays valid.
    m_printLayers->CopyFrom(*other.m_printLayers);
}

// Stops at the first pair with either half unset, so later pairs behind a gap are not counted:
// 14/10, -1/-1, 16/16 gives 1. The loop tests the index first, which keeps it inside the arrays
// when all six are set.
int CPrintOptions::CountFabricCounts() const
{
    int count = 0;
    while (count < PRINT_OPTIONS_FABRIC_COUNTS && m_across[count] >= 0.001 && m_down[count] >= 0.001)
        ++count;
    return count;
}

// The centre is held in half cells, so each whole cell counts as 2: a centre X of 25 moved by dx =
// 3 becomes 31. Both coordinates must be 0 or more, otherwise neither moves.
void CPrintOptions::ShiftManualCentre(int dx, int dy)
{
    if (m_manualCentreX < 0 || m_manualCentreY < 0)
        return;
    m_manualCentreX += 2 * dx;
    m_manualCentreY += 2 * dy;
}

// The default is built anew for each call and not stored, so m_keyLayout stays empty and Save
// writes it as empty.
CString CPrintOptions::GetKeyLayout() const
{
    return m_keyLayout.IsEmpty() ? BuildDefaultKeyLayout() : m_keyLayout;
}

double CPrintOptions::GetFabricCountAcrossAt(int index) const
{
    return IsCountIndex(index) ? m_across[index] : -1.0;
}

double CPrintOptions::GetFabricCountDownAt(int index) const
{
    return IsCountIndex(index) ? m_down[index] : -1.0;
}

void CPrintOptions::SetFabricCountAcrossAt(int index, double count)
{
    if (IsCountIndex(index))
        m_across[index] = count;
}

void CPrintOptions::SetFabricCountDownAt(int index, double count)
{
    if (IsCountIndex(index))
        m_down[index] = count;
}

double CPrintOptions::GetFabricCountAcross(BOOL substituteDefault) const
{
    return Substituted(m_across[0], substituteDefault);
}

double CPrintOptions::GetFabricCountDown(BOOL substituteDefault) const
{
    return Substituted(m_down[0], substituteDefault);
}

int CPrintOptions::GetInfoItem(int index) const
{
    return index >= 0 && index < PRINT_INFO_ITEMS_COUNT ? m_infoItems[index] : 0;
}

void CPrintOptions::SetInfoItem(int index, int value)
{
    if (index >= 0 && index < PRINT_INFO_ITEMS_COUNT)
        m_infoItems[index] = value;
}

int CPrintOptions::GetOption(int index) const
{
    return index >= 0 && index < PRINT_OPTIONS_COUNT ? m_options[index] : 0;
}

// The limit applies only to this reading: a stored 25 gives 10 and a stored -3 gives 0, while
// GetOption(6) and Save still see the raw value.
int CPrintOptions::GetPageOverlap() const
{
    return std::clamp(m_options[6], 0, kMaxPageOverlap);
}

void CPrintOptions::SetOption(int index, int value)
{
    if (index >= 0 && index < PRINT_OPTIONS_COUNT)
        m_options[index] = value;
}

// ---------------------------------------------------------------------------
// The chunk list

namespace {

// Writes no count ahead of the values, so the reader must expect the same number. Changing the
// size of either array changes the layout of chunk 123.
void WriteInts(CStream* stream, const int* values, int count)
{
    for (int i = 0; i < count; ++i)
        WriteInt(stream, values[i]);
}

// Reads a field that the chunk may not hold: a short body leaves it.
void ReadField(CStream* body, int* field)
{
    // Reads into a local so that the field is assigned only after a successful read. The overloads
    // below do the same for their types; BOOL fields use this one, as BOOL is an int.
    int value = 0;
    if (ReadInt(body, &value))
        *field = value;
}

void ReadField(CStream* body, COLORREF* field)
{
    DWORD value = 0;
    if (ReadDWord(body, &value))
        *field = value;
}

void ReadField(CStream* body, double* field)
{
    double value = 0;
    if (ReadDouble(body, &value))
        *field = value;
}

void ReadField(CStream* body, CString* field)
{
    CString value;
    if (ReadString(body, value))
        *field = value;
}

// Uses up an int that has no field here, so that the values after it are read from the right
// place.
void SkipInt(CStream* body)
{
    int dropped = 0;
    ReadInt(body, &dropped);
}

} // namespace

// Each block's braces limit the life of its chunk writer, so one chunk ends before the next
// begins. Fields must be written in the order Load reads them, and a new field belongs at the end
// of a chunk under a new tag, or in a chunk of its own.
BOOL CPrintOptions::Save(CStream* stream) const
{
    {
        // Must come before chunks 139 and 144: on loading, this one derives the backstitch style
        // and printout size from options 3 and 12, and those later chunks then put the exact
        // values back.
        CChunkWriter chunk(stream, 123);
        WriteInts(stream, m_infoItems, PRINT_INFO_ITEMS_COUNT);
        WriteInts(stream, m_options, PRINT_OPTIONS_COUNT);
    }
    {
        CChunkWriter chunk(stream, 130);
        WriteString(stream, m_keyLayout);
        WriteInt(stream, m_printSelectedAreaOnly);
        WriteInt(stream, m_showPageOrderGuide);
        WriteInt(stream, m_holeDisplay);
        WriteInt(stream, m_printFabricType);
        WriteInt(stream, m_reserved);
        WriteInt(stream, m_abbreviatedKey);
        WriteDWord(stream, m_printColour);
        WriteDWord(stream, m_fontColour);
        WriteInt(stream, m_blankBorderWidth);
    }
    {
        CChunkWriter chunk(stream, 134);
        WriteInt(stream, m_printAnnotations);
        WriteInt(stream, m_numbering);
        WriteInt(stream, m_showNumbers);
        WriteInt(stream, m_keyAsMainAndContrast);
        WriteInt(stream, m_printTemplateGuide);
    }
    {
        CChunkWriter chunk(stream, 135);
        m_printLayers->Save(stream);
    }
    {
        CChunkWriter chunk(stream, 139);
        WriteInt(stream, m_printFabricColour);
        WriteInt(stream, m_showAllSchemes);
        WriteInt(stream, m_backstitchStyle);
        WriteInt(stream, m_centreAcross);
        WriteInt(stream, m_centreDown);
    }
    {
        CChunkWriter chunk(stream, 144);
        // Holds the place of the int that Load skips at the start of tags 140 to 144; without it
        // each later field would shift by one.
        WriteInt(stream, 0);
        WriteInt(stream, m_keyColumns);
        WriteInt(stream, m_outlineSymbolsOnKey);
        WriteInt(stream, m_symbolColours);
        WriteInt(stream, m_repeatSymbolColours);
        WriteDouble(stream, m_printoutSize);
    }
    {
        // Six doubles across, then six down, unset ones included as -1.0, so the position alone
        // tells which count a value is.
        CChunkWriter chunk(stream, 145);
        for (double count : m_across)
            WriteDouble(stream, count);
        for (double count : m_down)
            WriteDouble(stream, count);
    }
    {
        CChunkWriter chunk(stream, 149);
        WriteDWord(stream, m_customShadingColour);
        WriteInt(stream, m_centreArrowStyle);
        WriteInt(stream, m_centreMarkStyle);
        WriteInt(stream, m_manualCentreX);
        WriteInt(stream, m_manualCentreY);
        WriteInt(stream, m_listHalfStitchesSeparately);
        WriteInt(stream, m_printMount);
    }
    {
        CChunkWriter chunk(stream, 150);
        WriteInt(stream, m_printPinsOnly);
    }
    {
        CChunkWriter chunk(stream, 151);
        WriteInt(stream, m_printDesignedBy);
        WriteDouble(stream, m_lineSpacing);
    }
    {
        // Has to follow chunk 139, whose loading sets the centre key from the centre across flag;
        // the separate value here then replaces it.
        CChunkWriter chunk(stream, 152);
        WriteInt(stream, m_centreKey);
        WriteInt(stream, m_lightColoursAsSymbols);
        WriteInt(stream, m_colourBlocksOnKey);
        WriteInt(stream, m_listColoursByChart);
        WriteInt(stream, m_printGridLineNumbers);
        WriteInt(stream, m_addThreadUsage);
    }
    {
        CChunkWriter chunk(stream, 153);
        WriteInt(stream, m_printArea.left);
        WriteInt(stream, m_printArea.top);
        WriteInt(stream, m_printArea.right);
        WriteInt(stream, m_printArea.bottom);
    }
    {
        CChunkWriter chunk(stream, 154);
        WriteInt(stream, m_printFrame);
    }
    {
        CChunkWriter chunk(stream, 155);
        WriteInt(stream, m_showPageNumbers);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

bool PrintOptionsListSound(const BYTE* data, size_t size, size_t* at, bool* marked)
{
    // Tag 135 is the one chunk here whose body is itself a chunk list, so it gets the inner check
    // as well; the callback accepts other tags as they are. A new chunk that nests a list must be
    // added to this test.
    return ChunkListSound(
        data, size, at,
        [](int tag, const BYTE* body, size_t length) {
            // The print layers (CLayerState::Load) hold fields in their list.
            return tag != 135 || InnerChunkListSound(body, length, FlatChunkListSound);
        },
        marked);
}

// Reads over the present values, so whatever the stream lacks stays as it was before the call. The
// page metrics, the knitting mode and the key column warning are in no chunk and are left alone.
BOOL CPrintOptions::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        switch (tag) {
        case 123: {
            for (int& item : m_infoItems)
                ReadField(body, &item);
            for (int& option : m_options)
                ReadField(body, &option);
            // Older files kept a whole-number printout size in option 12
            // and derived the backstitch style from the stitch display.
            m_printoutSize = m_options[12];
            // For example, stitch display 1 gives solid colour, 2 pattern colour and 4 pattern
            // black. A value outside 0 to 5 leaves the style alone.
            switch (m_options[3]) {
            case 0:
            case 1:
            case 3: m_backstitchStyle = BACKSTITCH_SOLID_COLOUR; break;
            case 2: m_backstitchStyle = BACKSTITCH_PATTERN_COLOUR; break;
            case 4:
            case 5: m_backstitchStyle = BACKSTITCH_PATTERN_BLACK; break;
            default: break;
            }
            break;
        }
        case 124: ReadField(body, &m_keyLayout); break;
        case 125:
            ReadField(body, &m_printSelectedAreaOnly);
            // Tag 125 has an extra int between its two flags; skipping it lets the page order
            // guide be read from the third value.
            SkipInt(body);
            ReadField(body, &m_showPageOrderGuide);
            break;
        // Each tag in this family holds the fields of the one before plus new ones at the end, so
        // the tests add up: 128 reads as far as m_reserved and leaves the abbreviated key, the
        // colours and the border width unchanged. The families below work the same way.
        case 126:
        case 127:
        case 128:
        case 129:
        case 130:
            ReadField(body, &m_keyLayout);
            ReadField(body, &m_printSelectedAreaOnly);
            ReadField(body, &m_showPageOrderGuide);
            if (tag >= 127)
                ReadField(body, &m_holeDisplay);
            if (tag >= 128) {
                ReadField(body, &m_printFabricType);
                ReadField(body, &m_reserved);
            }
            if (tag >= 129) {
                ReadField(body, &m_abbreviatedKey);
                ReadField(body, &m_printColour);
                ReadField(body, &m_fontColour);
            }
            if (tag >= 130)
                ReadField(body, &m_blankBorderWidth);
            break;
        case 131:
        case 132:
        case 133:
        case 134:
            ReadField(body, &m_printAnnotations);
            if (tag >= 132) {
                ReadField(body, &m_numbering);
                ReadField(body, &m_showNumbers);
            }
            if (tag >= 133)
                ReadField(body, &m_keyAsMainAndContrast);
            if (tag >= 134)
                ReadField(body, &m_printTemplateGuide);
            break;
        case 135: m_printLayers->Load(body); break;
        case 136:
        case 137:
        case 138:
        case 139:
            ReadField(body, &m_printFabricColour);
            if (tag >= 137)
                ReadField(body, &m_showAllSchemes);
            if (tag >= 138)
                ReadField(body, &m_backstitchStyle);
            if (tag >= 139) {
                ReadField(body, &m_centreAcross);
                // Stands in for files without chunk 152, where the key follows the design's
                // centring; when that chunk comes later, its own value wins.
                m_centreKey = m_centreAcross;
                ReadField(body, &m_centreDown);
            }
            break;
        case 140:
        case 141:
        case 142:
        case 143:
        case 144:
            // The first int of all five tags has no field here and is dropped; Save writes 0 in
            // its place.
            SkipInt(body);
            if (tag >= 141)
                ReadField(body, &m_keyColumns);
            if (tag >= 142)
                ReadField(body, &m_outlineSymbolsOnKey);
            if (tag >= 143) {
                ReadField(body, &m_symbolColours);
                ReadField(body, &m_repeatSymbolColours);
            }
            if (tag >= 144)
                ReadField(body, &m_printoutSize);
            break;
        case 145:
            for (double& count : m_across)
                ReadField(body, &count);
            for (double& count : m_down)
                ReadField(body, &count);
            break;
        case 146:
        case 147:
        case 148:
        case 149:
            ReadField(body, &m_customShadingColour);
            if (tag >= 147) {
                ReadField(body, &m_centreArrowStyle);
                ReadField(body, &m_centreMarkStyle);
                ReadField(body, &m_manualCentreX);
                ReadField(body, &m_manualCentreY);
            }
            if (tag >= 148)
                ReadField(body, &m_listHalfStitchesSeparately);
            if (tag >= 149)
                ReadField(body, &m_printMount);
            break;
        case 150: ReadField(body, &m_printPinsOnly); break;
        case 151:
            ReadField(body, &m_printDesignedBy);
            ReadField(body, &m_lineSpacing);
            break;
        case 152:
            ReadField(body, &m_centreKey);
            ReadField(body, &m_lightColoursAsSymbols);
            ReadField(body, &m_colourBlocksOnKey);
            ReadField(body, &m_listColoursByChart);
            ReadField(body, &m_printGridLineNumbers);
            ReadField(body, &m_addThreadUsage);
            break;
        case 153: {
            // Starts from the present sides, so a body that ends early changes only those it
            // holds: with two ints, left and top are new while right and bottom stay.
            int area[4] = {m_printArea.left, m_printArea.top, m_printArea.right, m_printArea.bottom};
            for (int& side : area)
                ReadField(body, &side);
            m_printArea = {area[0], area[1], area[2], area[3]};
            break;
        }
        case 154: ReadField(body, &m_printFrame); break;
        case 155: ReadField(body, &m_showPageNumbers); break;
        // A tag without a case changes nothing, and the walk goes on to the next chunk.
        default: break;
        }
    });
    return TRUE;
}
