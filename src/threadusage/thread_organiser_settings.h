// CThreadOrganiserSettings: how a thread organiser's cards are laid out
// (the design whose threads fill them, cards per page, entries, sides,
// column ratios, texts, fonts and logo). One belongs to every document and
// travels in its design file as chunk 252; the same chunk list is the
// whole of a ".TST" settings file. The last settings confirmed in the New
// Thread Organiser dialog live in the settings section "ThreadOrganiser",
// which a new settings object starts from.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"
#include "text/font_description.h"

#include <cstddef>

struct CStream;

constexpr int ORGANISER_MAIN_TAG = 1742;
constexpr int ORGANISER_FONTS_TAG = 1743;
constexpr int ORGANISER_LOGO_TAG = 1744;
constexpr int ORGANISER_HOLES_TAG = 1745;

// The layout of the list Load walks, from data[*at], as ChunkListSound
// checks one: the font chunk's two font descriptions' lists and their font
// definitions' lists inside it are checked too; other chunks hold fields.
bool OrganiserListSound(const BYTE* data, size_t size, size_t* at, bool* marked);

// The bounds the dialog keeps; values read from a file or the settings
// are held to them too.
constexpr int kOrganiserMaxCards = 10;
constexpr int kOrganiserMaxEntries = 100;
constexpr int kOrganiserMaxSpacing = 1440;
constexpr int kOrganiserMaxRatio = 1000;

class CThreadOrganiserSettings {
public:
    // Reads the settings section.
    CThreadOrganiserSettings();

    void ReadSettings();
    void WriteSettings() const;
    BOOL Save(CStream* stream) const;
    // Reads chunks to the end marker; fields whose chunk is missing keep
    // their values.
    BOOL Load(CStream* stream);
    // Everything that Save writes (so not the zoom).
    void Assign(const CThreadOrganiserSettings& other);
    BOOL GetLandscape() const { return makeLandscape; }
    // The whole number at the start of the spacing text, 0..1440.
    int GetSpacingPoints() const;
    // Keeps every number within the dialog's bounds.
    void Clamp();

    CString zoom = "100%";
    CString designFile;
    CString logoFile;
    int logoPosition = 0;
    CFontDescription cardFont;
    CFontDescription verticalFont;
    int holesWidth = 2;
    int verticalTextWidth = 2;
    int symbolsWidth = 4;
    int numbersWidth = 4;
    int columns = 2;
    int rows = 2;
    int sides = 2;
    int entries = 8;
    CString spacing = "20pt";
    CString threadCountText;
    CString header;
    CString footer;
    BOOL repeatCards = TRUE;
    CString verticalText;
    BOOL showCutLines = TRUE;
    BOOL makeLandscape = TRUE;
    BOOL markHoles = TRUE;
};

// The whole number at the start of a text ("20pt" gives 20); 0 without one.
int OrganiserLeadingNumber(const CString& text);
