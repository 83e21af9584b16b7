/*
 * Keeps the style choices of a garment as plain integers, with a few lengths in inches, and
 * translates the integers to and from display names. Small tables pair names with numbers: the
 * name getters search them by number and the by-name setters search them by name, falling back as
 * each method decides when nothing matches. Write and Read store the numbers rather than the
 * names, in a fixed order inside tagged chunks. A new object starts from its member initialisers
 * and is then overlaid by the saved default, so values missing from that default keep the initial
 * ones.
 */
#include "knitting/knit_style.h"

#include "foundation/streams.h"
#include "knitting/settings_record.h"
#include "knitting/knit_profile.h"

namespace {

constexpr int kTagChoices = 360;
constexpr int kTagHemWidth = 361;
constexpr int kTagFrontOverlap = 364;
// Without it the button spacing the user set was lost on every save: the
// reopened garment spaced its buttons at the default again. Added after
// the first files were written: readers that do not know it skip it and
// keep their default spacing.
constexpr int kTagButtonSpacing = 365;

// One row of a lookup table, searched by name when setting a choice and by value when displaying
// it.
struct NamedValue {
    const char* name;
    int value;
};

// The first entry whose name matches exactly, else the fall-back.
template <size_t N>
int ValueOfName(const NamedValue (&table)[N], const CString& name, int otherwise)
{
    // The comparison is exact, so "crew" does not find "Crew" and the caller's fall-back is
    // returned.
    for (const NamedValue& entry : table) {
        if (name == entry.name)
            return entry.value;
    }
    return otherwise;
}

// Returns the name in the first row with that value. A number without a row still gets a
// displayable name: a neckline of 9 comes out as "Crew", although the stored 9 is unchanged.
template <size_t N>
CString NameOfValue(const NamedValue (&table)[N], int value, const char* otherwise)
{
    for (const NamedValue& entry : table) {
        if (entry.value == value)
            return entry.name;
    }
    return otherwise;
}

// The numbers in these tables match the enums in the header and are what the stream holds, so
// changing one alters the meaning of styles already saved. The names are not written to the
// stream, but the by-name setters compare against them.
constexpr NamedValue kSleeveLengths[] = {{"Sleeveless", 0}, {"Cap", 1}, {"Short", 2}, {"Three quarter", 3}, {"Full", 4}};
constexpr NamedValue kFits[] = {{"Tight", 0}, {"Close", 1}, {"Classic", 2}, {"Slightly oversize", 3}};
constexpr NamedValue kNecklines[] = {{"Boat", 0}, {"Crew", 1}, {"V-neck", 2}, {"Square", 3}, {"Front placket", 4}};
constexpr NamedValue kSleeveStyles[] = {{"Drop", 0},        {"Indented", 1}, {"Shaped indented", 2}, {"Set-in", 3},
                                        {"Shallow cap", 4}, {"Raglan", 5},   {"Dolman", 6}};
constexpr NamedValue kSleeveShapes[] = {{"Tapered", 0}, {"Straight", 1}, {"Flared", 2}, {"Batwing", 3}};
constexpr NamedValue kHemStyles[] = {{"No hem", 0}, {"Ribbed", 1}, {"Folded hem", 2}, {"Flat hem", 3}};
// "Fitted rib" belongs to sleeve hems alone. Given to SetHemStyleByName, it finds no row in
// kHemStyles and leaves the body hem as it was.
constexpr NamedValue kSleeveHemStyles[] = {{"No hem", 0}, {"Ribbed", 1}, {"Folded hem", 2}, {"Flat hem", 3}, {"Fitted rib", 11}};
constexpr NamedValue kFrontJoins[] = {{"Overlapped edge", 1}, {"Butted edge", 0}};
constexpr NamedValue kFrontBands[] = {{"Vertical rib", 1}, {"Horizontal rib", 4}, {"Folded", 2}, {"Flat band", 3}, {"No band", 0}};
// Rows may stand in any order because lookups compare values rather than positions. The numbering
// has gaps: 4 and 11 have no row, so GetCollarStyleName answers "Ribbed" for them.
constexpr NamedValue kCollars[] = {{"Ribbed", 1},
                                   {"Folded", 2},
                                   {"Flat band", 3},
                                   {"Turtleneck", 6},
                                   {"Cycle collar", 7},
                                   {"Rolled edge", 5},
                                   {"Ribbed split collar", 8},
                                   {"Flat split collar", 10},
                                   {"Shawl collar", 9},
                                   {"Cowl neck", 12},
                                   {"Ribbed pointed collar", 13},
                                   {"Flat pointed collar", 14},
                                   {"No band", 0}};
constexpr NamedValue kPockets[] = {{"No pockets", 0}, {"Left pocket", 1}, {"Right pocket", 2}, {"Two pockets", 3}};

} // namespace

CKnitStyle::CKnitStyle()
{
    LoadDefault();
}

// These four setters convert from the user's unit, but the matching getters return inches. Handing
// a getter's result back to its setter while metric is on would shrink it: 1.0 would be stored as
// about 0.39.
void CKnitStyle::SetHemWidth(double value) { m_hemWidth = UserLengthToInches(value); }
void CKnitStyle::SetCollarWidth(double value) { m_collarWidth = UserLengthToInches(value); }
void CKnitStyle::SetButtonSpacing(double value) { m_buttonSpacing = UserLengthToInches(value); }
void CKnitStyle::SetFrontOverlap(double value) { m_frontOverlap = UserLengthToInches(value); }

// Any value other than 1 reads as "Straight", whereas SetBodyShapeByName turns any name other than
// "Straight" into 1.
CString CKnitStyle::GetBodyShapeName() const { return m_bodyShape == 1 ? "Fitted" : "Straight"; }
CString CKnitStyle::GetSleeveLengthName() const { return NameOfValue(kSleeveLengths, m_sleeveLength, "Full"); }
CString CKnitStyle::GetNecklineName() const { return NameOfValue(kNecklines, m_neckline, "Crew"); }
CString CKnitStyle::GetSleeveStyleName() const { return NameOfValue(kSleeveStyles, m_sleeveStyle, "Drop"); }
CString CKnitStyle::GetSleeveShapeName() const { return NameOfValue(kSleeveShapes, m_sleeveShape, "Tapered"); }
CString CKnitStyle::GetSleeveHemStyleName() const { return NameOfValue(kSleeveHemStyles, m_sleeveHemStyle, "Ribbed"); }
CString CKnitStyle::GetFrontJoinName() const { return m_frontJoin == 1 ? "Overlapped edge" : "Butted edge"; }
CString CKnitStyle::GetFrontBandStyleName() const { return NameOfValue(kFrontBands, m_frontBandStyle, "Flat band"); }
CString CKnitStyle::GetCollarStyleName() const { return NameOfValue(kCollars, m_collarStyle, "Ribbed"); }
CString CKnitStyle::GetHipPocketsName() const { return NameOfValue(kPockets, m_hipPockets, "No pockets"); }
CString CKnitStyle::GetBreastPocketsName() const { return NameOfValue(kPockets, m_breastPockets, "No pockets"); }
// Any non-zero style reads as "Set-in", the counterpart of the setter, which stores 1 for any name
// but "Patch".
CString CKnitStyle::GetHipPocketStyleName() const { return m_hipPocketStyle ? "Set-in" : "Patch"; }
CString CKnitStyle::GetBreastPocketStyleName() const { return m_breastPocketStyle ? "Set-in" : "Patch"; }

void CKnitStyle::SetBodyShapeByName(const CString& name) { m_bodyShape = name == "Straight" ? 0 : 1; }
// An unknown name selects 4, the full sleeve, rather than keeping the current length.
void CKnitStyle::SetSleeveLengthByName(const CString& name) { m_sleeveLength = ValueOfName(kSleeveLengths, name, 4); }
void CKnitStyle::SetFitByName(const CString& name) { m_fit = ValueOfName(kFits, name, 4); }
// "Front placket" is what no other name gives, so its own name is not tried.
void CKnitStyle::SetNecklineByName(const CString& name)
{
    const NamedValue tried[] = {{"Boat", 0}, {"Crew", 1}, {"V-neck", 2}, {"Square", 3}};
    m_neckline = ValueOfName(tried, name, 4);
}
void CKnitStyle::SetSleeveStyleByName(const CString& name)
{
    // "Dolman" is left out because its value, 6, is the fall-back; an unknown name therefore also
    // becomes a dolman sleeve.
    const NamedValue tried[] = {{"Drop", 0}, {"Indented", 1}, {"Shaped indented", 2}, {"Set-in", 3}, {"Shallow cap", 4}, {"Raglan", 5}};
    m_sleeveStyle = ValueOfName(tried, name, 6);
}
// Passing the current value as the fall-back makes an unknown name change nothing. The hem, front
// join, front band and pocket count setters do the same.
void CKnitStyle::SetSleeveShapeByName(const CString& name) { m_sleeveShape = ValueOfName(kSleeveShapes, name, m_sleeveShape); }
void CKnitStyle::SetHemStyleByName(const CString& name) { m_hemStyle = ValueOfName(kHemStyles, name, m_hemStyle); }
void CKnitStyle::SetSleeveHemStyleByName(const CString& name)
{
    m_sleeveHemStyle = ValueOfName(kSleeveHemStyles, name, m_sleeveHemStyle);
}
void CKnitStyle::SetFrontJoinByName(const CString& name) { m_frontJoin = ValueOfName(kFrontJoins, name, m_frontJoin); }
void CKnitStyle::SetFrontBandStyleByName(const CString& name)
{
    m_frontBandStyle = ValueOfName(kFrontBands, name, m_frontBandStyle);
}
// "No band" is what no other name gives.
void CKnitStyle::SetCollarStyleByName(const CString& name) { m_collarStyle = ValueOfName(kCollars, name, 0); }
void CKnitStyle::SetHipPocketsByName(const CString& name) { m_hipPockets = ValueOfName(kPockets, name, m_hipPockets); }
void CKnitStyle::SetBreastPocketsByName(const CString& name)
{
    m_breastPockets = ValueOfName(kPockets, name, m_breastPockets);
}
void CKnitStyle::SetHipPocketStyleByName(const CString& name) { m_hipPocketStyle = name == "Patch" ? 0 : 1; }
void CKnitStyle::SetBreastPocketStyleByName(const CString& name) { m_breastPocketStyle = name == "Patch" ? 0 : 1; }

BOOL CKnitStyle::Write(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, kTagChoices);
        // The order here is the file layout: sixteen ints, the collar width as a double, then five
        // ints. Read lists its fields in the same order, so the two must change together. The
        // literal 0 fills the seventh place, and without it the later values would shift by one.
        for (int value : {m_garmentType, m_bodyShape, m_bodyLength, m_sleeveLength, m_fit, m_neckline, 0, m_shoulderShaping,
                          m_sleeveStyle, m_sleeveShape, m_saddleShoulder, m_hemStyle, m_sleeveHemStyle, m_frontJoin,
                          m_frontBandStyle, m_collarStyle})
            WriteInt(stream, value);
        WriteDouble(stream, m_collarWidth);
        for (int value : {m_hipPockets, m_hipPocketStyle, m_breastPockets, m_breastPocketStyle, m_raglanBeadEdging})
            WriteInt(stream, value);
    }
    {
        // Each of these lengths has a chunk of its own, so a reader can pick it out by tag and a
        // stream without it leaves that length unchanged.
        CChunkWriter chunk(stream, kTagHemWidth);
        WriteDouble(stream, m_hemWidth);
    }
    {
        CChunkWriter chunk(stream, kTagFrontOverlap);
        WriteDouble(stream, m_frontOverlap);
    }
    {
        CChunkWriter chunk(stream, kTagButtonSpacing);
        WriteDouble(stream, m_buttonSpacing);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

namespace {

// Reads the values in order while the body lasts.
void ReadChoices(CStream* body, int* const* before, int beforeCount, double* collarWidth, int* const* after, int afterCount)
{
    for (int i = 0; i < beforeCount; ++i) {
        int value = 0;
        // Running out of data ends the whole read, leaving later fields untouched. A body of ten
        // ints sets nine fields, since the seventh int has no destination, and the collar width
        // and pockets keep their values.
        if (!ReadInt(body, &value))
            return;
        // A null slot still consumes its int from the body, which keeps the following values lined
        // up with their fields.
        if (before[i])
            *before[i] = value;
    }
    double width = 0.0;
    if (!ReadDouble(body, &width))
        return;
    *collarWidth = width;
    for (int i = 0; i < afterCount; ++i) {
        int value = 0;
        if (!ReadInt(body, &value))
            return;
        *after[i] = value;
    }
}

// Reads into a local first, so the caller's length changes only when a whole double was read.
void ReadLength(CStream* body, double* length)
{
    double value = 0.0;
    if (ReadDouble(body, &value))
        *length = value;
}

} // namespace

BOOL CKnitStyle::Read(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        // Choosing by tag means the chunks may come in any order, and an unknown tag is passed
        // over without disturbing the others.
        switch (tag) {
        case kTagChoices: {
            // The seventh int is reserved and dropped.
            int* const before[] = {&m_garmentType,  &m_bodyShape,      &m_bodyLength,  &m_sleeveLength,
                                   &m_fit,          &m_neckline,       nullptr,        &m_shoulderShaping,
                                   &m_sleeveStyle,  &m_sleeveShape,    &m_saddleShoulder, &m_hemStyle,
                                   &m_sleeveHemStyle, &m_frontJoin,    &m_frontBandStyle, &m_collarStyle};
            int* const after[] = {&m_hipPockets, &m_hipPocketStyle, &m_breastPockets, &m_breastPocketStyle,
                                  &m_raglanBeadEdging};
            // The counts 16 and 5 must equal the lengths of the two arrays, because ReadChoices
            // receives bare pointers and cannot check. The 16 includes the null slot.
            ReadChoices(body, before, 16, &m_collarWidth, after, 5);
            break;
        }
        case kTagHemWidth: ReadLength(body, &m_hemWidth); break;
        case kTagFrontOverlap: ReadLength(body, &m_frontOverlap); break;
        case kTagButtonSpacing: ReadLength(body, &m_buttonSpacing); break;
        default: break;
        }
    });
    return TRUE;
}

void CKnitStyle::LoadDefault()
{
    // The constructor calls this after the member initialisers have run, which is what gives the
    // saved style something to overlay.
    LoadRecordFromSettings(*this, "KnitStyle");
}

void CKnitStyle::SaveAsDefault() const
{
    // The name must stay the same as the one in LoadDefault, or a saved default would not be found
    // again.
    SaveRecordToSettings(*this, "KnitStyle");
}
