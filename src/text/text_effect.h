// CTextEffect: what recolours a stitched or TrueType text while it is laid
// out: the current fill style over its stitches, or a gradient of one of
// eighteen shapes turned into bands of successive palette colours or a
// two-colour dither, over each line or over the whole text.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

class CChart;
class CDesign;
class CStitchTextBaseDlg;

constexpr int TEXT_EFFECT_COUNT = 20;
// The stripe counts the Text Style dialog offers.
constexpr int TEXT_EFFECT_MIN_STRIPES = 2;
constexpr int TEXT_EFFECT_MAX_STRIPES = 50;

class CTextEffect {
public:
    // With the settings link, the choice is read from the settings section
    // "TextEffect" and written back when the effect goes. A stripe count
    // outside the dialog's range is held to it.
    explicit CTextEffect(BOOL settingsLink = FALSE);
    ~CTextEffect();
    CTextEffect(const CTextEffect&) = delete;
    CTextEffect& operator=(const CTextEffect&) = delete;

    int GetEffect() const { return m_effect; }
    void SetEffect(int effect) { m_effect = effect; }
    BOOL GetIndividualLines() const { return m_individualLines; }
    void SetIndividualLines(BOOL on) { m_individualLines = on ? TRUE : FALSE; }
    BOOL GetDither() const { return m_dither; }
    void SetDither(BOOL on) { m_dither = on ? TRUE : FALSE; }
    int GetStripes() const { return m_stripes; }
    void SetStripes(int stripes) { m_stripes = stripes; }

    // After each line is laid out (per line only) and after the whole text
    // (full text only): the objects become plain stitches, recoloured, and
    // one plain object.
    void ApplyPerLine(CDesign* line);
    void ApplyFullText(CDesign* text);
    // Recolours the design's own grid.
    void Apply(CDesign* design);
    // The Text Style dialog on this effect.
    void EditStyle(CStitchTextBaseDlg* owner);
    CString GetDescription() const;

private:
    void ApplyToObjects(CDesign* design);

    int m_effect = 0;
    BOOL m_individualLines = TRUE;
    BOOL m_dither = FALSE;
    int m_stripes = 2;
    BOOL m_settingsLink;
};

// The effect's name; empty for a number outside the table.
CString GetTextEffectName(int number);
