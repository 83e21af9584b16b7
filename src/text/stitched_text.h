// CStitchedText: what the user chose for a text stitched with a stitch
// font (the font file, the justification and the text), and the layout of
// that text into a design in which every character is a CStitchTextChart
// object chained to its neighbours by text ids.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <vector>

struct CStream;
class CDesign;
class CStitchFont;
class CTextEffect;

constexpr int STITCHED_TEXT_TAG = 1943;

class CStitchedText {
public:
    CString GetFontPath() const { return m_fontPath; }
    void SetFontPath(const CString& path) { m_fontPath = path; }
    int GetJustification() const { return m_justification; }
    void SetJustification(int justification) { m_justification = justification; }
    const CString& GetText() const { return m_text; }
    void SetText(const CString& text) { m_text = text; }

    // The open dialog for stitch font files (with browse, the program's own
    // browser); the chosen path is taken and remembered in the settings.
    // FALSE when the user cancels.
    BOOL ChooseFontFile(BOOL browse);
    // The text laid out into a new design (the caller owns it), or null
    // when the font file cannot be read. effect may be null.
    CDesign* BuildDesign(CTextEffect* effect) const;
    // The same with a font already loaded.
    CDesign* BuildDesignWith(CStitchFont& font, CTextEffect* effect) const;

    void Save(CStream* stream) const;
    void Load(CStream* stream);

private:
    CString m_fontPath;
    int m_justification = 0;
    CString m_text;
};

// The settings the Text dialog edits; every new character object copies it.
CStitchedText& GetCurrentStitchedText();

// The next id of the one running counter of stitched-text characters; the
// counter starts at a random value.
int NextStitchTextId();
// A test starts the counter at a known value (negative: random again).
void ResetStitchTextIdCounter(int value);

// The text split into lines: CR LF and LF CR are one break, CR CR and LF LF
// two; an empty text is one empty line and a final break adds no line.
std::vector<CString> SplitStitchedTextLines(const CString& text);
