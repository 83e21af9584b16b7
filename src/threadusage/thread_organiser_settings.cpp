/*
 * Carries the layout choices of a thread organiser between an object, the settings section and a
 * chunk list in a stream. ReadSettings and Load both finish in Clamp, so numbers from either
 * source end up within the dialog's bounds. The two stores differ slightly: the zoom goes to the
 * settings section alone, the thread count text to the chunk list alone. Save and Load must agree
 * on the order of the fields, because a chunk holds bare values without names. OrganiserListSound
 * walks the same layout over raw bytes and fills no object.
 */
#include "threadusage/thread_organiser_settings.h"

#include "foundation/chunk_layout.h"
#include "foundation/settings_file.h"
#include "foundation/streams.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// A font description's list (CFontDescription::Load) from data[*at]: its
// font chunk holds a font definition's list (CFontDefinition::Load).
bool FontDescriptionSound(const BYTE* data, size_t size, size_t* at)
{
    // A chunk with another tag passes at once; the font chunk passes when the list inside it is
    // sound as well.
    return ChunkListSound(data, size, at, [](int tag, const BYTE* body, size_t length) {
        return tag != FONT_DESCRIPTION_TAG_FONT || InnerChunkListSound(body, length, FlatChunkListSound);
    });
}

constexpr const char* kOrganiserSection = "ThreadOrganiser";

// Without a stored value the font stays as it is, so the caller resets it first.
void ReadSettingFont(const char* key, CFontDescription* font)
{
    if (CStream* stream = GetSettingBinary(kOrganiserSection, key)) {
        RewindStream(stream);
        font->Load(stream);
        CloseStream(stream);
    }
}

// The font is written to a temporary stream and stored from there as one binary value. If that
// stream cannot be opened, the stored value stays as it was.
void WriteSettingFont(const char* key, const CFontDescription& font)
{
    CStream* stream = OpenStream(nullptr, 0x41, FALSE);
    if (!stream)
        return;
    font.Save(stream);
    WriteSettingBinary(kOrganiserSection, key, stream);
    CloseStream(stream);
}

} // namespace

// strtol skips leading blanks, takes a sign and stops at the first character that is no digit, so
// "-5pt" gives -5 and "pt" gives 0. Numbers too large for an int end at the nearest int limit.
int OrganiserLeadingNumber(const CString& text)
{
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would be
    // mistaken for a new one.
    errno = 0;
    const long value = std::strtol(text.GetString(), nullptr, 10);
    // Where long is as wide as int, overflow shows only in errno; where it is wider, the
    // comparison catches it. The sign of the value tells which limit was passed.
    if (errno == ERANGE || value > INT_MAX)
        return value < 0 ? INT_MIN : INT_MAX;
    // The lower limit matters where long is wider than int: a smaller value would not survive the
    // cast.
    return (int)std::max<long>(value, INT_MIN);
}

// The settings section replaces the initial values of the members, except for the thread count
// text, which has no key there and starts empty.
CThreadOrganiserSettings::CThreadOrganiserSettings()
{
    ReadSettings();
}

// Columns, rows and entries are at least 1, while ratios and sides may be 0. A file with 0 columns
// and 50 rows gives 1 column and 10 rows. The spacing is text and is bounded in GetSpacingPoints
// instead.
void CThreadOrganiserSettings::Clamp()
{
    logoPosition = std::clamp(logoPosition, 0, 2);
    for (int* ratio : {&holesWidth, &verticalTextWidth, &symbolsWidth, &numbersWidth})
        *ratio = std::clamp(*ratio, 0, kOrganiserMaxRatio);
    columns = std::clamp(columns, 1, kOrganiserMaxCards);
    rows = std::clamp(rows, 1, kOrganiserMaxCards);
    sides = std::clamp(sides, 0, 2);
    entries = std::clamp(entries, 1, kOrganiserMaxEntries);
}

// The text itself is left as typed; only the result is bounded, so "2000pt" gives 1440 and "-5pt"
// gives 0.
int CThreadOrganiserSettings::GetSpacingPoints() const
{
    return std::clamp(OrganiserLeadingNumber(spacing), 0, kOrganiserMaxSpacing);
}

// The defaults for missing keys equal the initial values in the class; a change to one needs the
// same change in the other.
void CThreadOrganiserSettings::ReadSettings()
{
    const char* s = kOrganiserSection;
    zoom = GetSettingString(s, "Zoom", "100%");
    designFile = GetSettingString(s, "File", "");
    logoFile = GetSettingString(s, "LogoFile", "");
    logoPosition = GetSettingInt(s, "LogoPos", 0);
    // ReadSettingFont leaves a font alone when its key is missing, so without this reset a second
    // call would keep the fonts of the first.
    cardFont = CFontDescription();
    verticalFont = CFontDescription();
    ReadSettingFont("Font", &cardFont);
    ReadSettingFont("VertFont", &verticalFont);
    holesWidth = GetSettingInt(s, "HolesWidth", 2);
    verticalTextWidth = GetSettingInt(s, "VtextWidth", 2);
    symbolsWidth = GetSettingInt(s, "SymbolsWidth", 4);
    numbersWidth = GetSettingInt(s, "NumbersWidth", 4);
    columns = GetSettingInt(s, "Columns", 2);
    rows = GetSettingInt(s, "Rows", 2);
    sides = GetSettingInt(s, "Sides", 2);
    entries = GetSettingInt(s, "Entries", 8);
    spacing = GetSettingString(s, "Spacing", "20pt");
    header = GetSettingLines(s, "Header", "");
    footer = GetSettingLines(s, "Footer", "");
    repeatCards = GetSettingInt(s, "RepeatCards", 1) ? TRUE : FALSE;
    verticalText = GetSettingLines(s, "VerticalText", "");
    showCutLines = GetSettingInt(s, "ShowCutLines", 1) ? TRUE : FALSE;
    makeLandscape = GetSettingInt(s, "MakeLandscape", 1) ? TRUE : FALSE;
    markHoles = GetSettingInt(s, "MarkHoles", 1) ? TRUE : FALSE;
    Clamp();
}

void CThreadOrganiserSettings::WriteSettings() const
{
    const char* s = kOrganiserSection;
    WriteSettingString(s, "Zoom", zoom);
    WriteSettingString(s, "File", designFile);
    WriteSettingString(s, "LogoFile", logoFile);
    WriteSettingInt(s, "LogoPos", logoPosition);
    WriteSettingFont("Font", cardFont);
    WriteSettingFont("VertFont", verticalFont);
    WriteSettingInt(s, "HolesWidth", holesWidth);
    WriteSettingInt(s, "VtextWidth", verticalTextWidth);
    WriteSettingInt(s, "SymbolsWidth", symbolsWidth);
    WriteSettingInt(s, "NumbersWidth", numbersWidth);
    WriteSettingInt(s, "Columns", columns);
    WriteSettingInt(s, "Rows", rows);
    WriteSettingInt(s, "Sides", sides);
    WriteSettingInt(s, "Entries", entries);
    WriteSettingString(s, "Spacing", spacing);
    WriteSettingLines(s, "Header", header);
    WriteSettingLines(s, "Footer", footer);
    WriteSettingInt(s, "RepeatCards", repeatCards);
    WriteSettingLines(s, "VerticalText", verticalText);
    WriteSettingInt(s, "ShowCutLines", showCutLines);
    WriteSettingInt(s, "MakeLandscape", makeLandscape);
    WriteSettingInt(s, "MarkHoles", markHoles);
}

// Each chunk writer has a block of its own, so that one chunk is finished before the next begins.
// The end marker follows the last of them and tells Load where to stop.
BOOL CThreadOrganiserSettings::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, ORGANISER_MAIN_TAG);
        WriteString(stream, designFile);
        // This order is the file format: Load reads the eight numbers back in the same sequence.
        for (int value : {holesWidth, verticalTextWidth, symbolsWidth, numbersWidth, columns, rows, sides, entries})
            WriteInt(stream, value);
        for (const CString* text : {&spacing, &threadCountText, &header, &footer})
            WriteString(stream, *text);
        WriteInt(stream, repeatCards);
        WriteString(stream, verticalText);
        WriteInt(stream, showCutLines);
        WriteInt(stream, makeLandscape);
    }
    {
        CChunkWriter chunk(stream, ORGANISER_FONTS_TAG);
        cardFont.Save(stream);
        verticalFont.Save(stream);
    }
    {
        CChunkWriter chunk(stream, ORGANISER_LOGO_TAG);
        WriteString(stream, logoFile);
        WriteInt(stream, logoPosition);
    }
    {
        CChunkWriter chunk(stream, ORGANISER_HOLES_TAG);
        WriteInt(stream, markHoles);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

bool OrganiserListSound(const BYTE* data, size_t size, size_t* at, bool* marked)
{
    return ChunkListSound(
        data, size, at,
        [](int tag, const BYTE* inner, size_t length) {
            // The card font, then the vertical text's from where it ended.
            size_t fontAt = 0;
            return tag != ORGANISER_FONTS_TAG ||
                   (FontDescriptionSound(inner, length, &fontAt) && FontDescriptionSound(inner, length, &fontAt));
        },
        marked);
}

BOOL CThreadOrganiserSettings::Load(CStream* stream)
{
    // Chunks are told apart by tag, so their order does not matter and an unknown tag is passed
    // over.
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == ORGANISER_MAIN_TAG) {
            // Read in order for as long as the body holds: a short chunk
            // leaves the later fields as they were.
            [&] {
                // The return leaves only the inner function; the chunks that follow are still
                // read.
                if (!ReadString(body, designFile))
                    return;
                for (int* value :
                     {&holesWidth, &verticalTextWidth, &symbolsWidth, &numbersWidth, &columns, &rows, &sides, &entries})
                    if (!ReadInt(body, value))
                        return;
                for (CString* text : {&spacing, &threadCountText, &header, &footer})
                    if (!ReadString(body, *text))
                        return;
                // Flags are read into a local first, so a member changes only after a successful
                // read and then holds exactly TRUE or FALSE.
                int flag = 0;
                if (!ReadInt(body, &flag))
                    return;
                repeatCards = flag ? TRUE : FALSE;
                if (!ReadString(body, verticalText) || !ReadInt(body, &flag))
                    return;
                showCutLines = flag ? TRUE : FALSE;
                if (!ReadInt(body, &flag))
                    return;
                makeLandscape = flag ? TRUE : FALSE;
            }();
        } else if (tag == ORGANISER_FONTS_TAG) {
            // The two fonts lie back to back without a tag between them, so they must be loaded in
            // the order they were saved.
            cardFont.Load(body);
            verticalFont.Load(body);
        } else if (tag == ORGANISER_LOGO_TAG) {
            if (ReadString(body, logoFile))
                ReadInt(body, &logoPosition);
        } else if (tag == ORGANISER_HOLES_TAG) {
            int flag = 0;
            if (ReadInt(body, &flag))
                markHoles = flag ? TRUE : FALSE;
        }
    });
    Clamp();
    return TRUE;
}

// Copies by way of the saved form, so the zoom of this object stays and the numbers come out
// clamped. If no stream can be opened, this object is unchanged.
void CThreadOrganiserSettings::Assign(const CThreadOrganiserSettings& other)
{
    CStream* stream = OpenStream(nullptr, 0x41, FALSE);
    if (!stream)
        return;
    other.Save(stream);
    // Save leaves the stream at its end; Load has to start at the first chunk.
    RewindStream(stream);
    Load(stream);
    CloseStream(stream);
}
