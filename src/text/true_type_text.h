// CTrueTypeTextSettings: text in a TrueType font turned into stitches. The
// text is drawn black on white into a one-bit bitmap with the font at the
// size at which a capital I is as many pixels tall as the text is to be
// cells tall, and every ink pixel becomes a stitch (a quarter stitch in
// petit point). The settings hold the font, its point size, the text, the
// justification and the stitching options, and are kept with every
// TrueType text object.
#pragma once

#include "platform/base/cstring.h"
#include "platform/framework/font_dialog.h"
#include "platform/gdi/gdi_types.h"

struct CStream;
class CDesign;
class CTextEffect;

constexpr int TRUETYPE_TAG_OPTIONS = 1382;
constexpr int TRUETYPE_TAG_FONT = 1383;
constexpr int TRUETYPE_TAG_FONT_DIALOG = 1384;
// The stored font dialog record: its 32-bit layout.
constexpr int TRUETYPE_FONT_DIALOG_BYTES = 60;
// What the True Type Text dialog lets a text be: the font dialog's sizes of
// 1 to 999 points (kept in tenths), and as many characters as its text box
// takes. A size or text read from a file or the settings is brought into
// that range, and a size grows no further.
constexpr int TRUETYPE_LEAST_TENTHS = 10;
constexpr int TRUETYPE_MOST_TENTHS = 9990;
constexpr int TRUETYPE_MOST_CHARACTERS = 30000;

class CTrueTypeTextSettings {
public:
    // The font and point size from the settings section "TrueTypeText".
    CTrueTypeTextSettings();
    CTrueTypeTextSettings(const CTrueTypeTextSettings&) = default;
    CTrueTypeTextSettings& operator=(const CTrueTypeTextSettings&) = default;

    // The font dialog from the remembered font; on OK the font and size
    // are remembered. FALSE when cancelled.
    BOOL ChooseFont(HWND owner);

    const LOGFONT& GetFont() const { return m_font; }
    void SetFont(const LOGFONT& font) { m_font = font; }
    // Whole points; the record keeps tenths.
    int GetPointSize() const { return m_fontDialog.iPointSize / 10; }
    void SetPointSize(int points) { m_fontDialog.iPointSize = points * 10; }
    int GetPointSizeTenths() const { return m_fontDialog.iPointSize; }
    void SetPointSizeTenths(int tenths) { m_fontDialog.iPointSize = tenths; }
    BOOL IncreasePointSize();
    BOOL DecreasePointSize();
    const CHOOSEFONT& GetFontDialogRecord() const { return m_fontDialog; }

    int GetJustification() const { return m_justification; }
    void SetJustification(int justification) { m_justification = justification; }
    const CString& GetText() const { return m_text; }
    // Texts longer than the dialog takes are cut there.
    void SetText(const CString& text);
    BOOL GetEnlargeForTextArt() const { return m_enlargeForTextArt; }
    void SetEnlargeForTextArt(BOOL on) { m_enlargeForTextArt = on ? TRUE : FALSE; }
    BOOL GetSmoothStitches() const { return m_smooth; }
    void SetSmoothStitches(BOOL on) { m_smooth = on ? TRUE : FALSE; }
    BOOL GetOutline() const { return m_outline; }
    void SetOutline(BOOL on) { m_outline = on ? TRUE : FALSE; }
    BOOL GetIncludeCrossStitch() const { return m_includeCrossStitch; }
    void SetIncludeCrossStitch(BOOL on) { m_includeCrossStitch = on ? TRUE : FALSE; }

    // The font height (logical units, LOGFONT sign) at which "I" is the
    // line's pixel height for these options; the last tried after 100 tries.
    LONG FitFontHeight(int pixels) const;
    // Whether a line drawn pixels tall fits a bitmap no larger than the
    // largest design: its two blank margins are as wide as it is tall.
    static BOOL LineHeightFits(int pixels);
    // The chart's grid becomes the rendered line.
    void RenderLine(CTextEffect* effect, CDesign* chart, const CString& line, BOOL textArt, BOOL petitPoint) const;
    // The whole text (the caller owns it).
    CDesign* BuildDesign(CTextEffect* effect, BOOL textArt, BOOL petitPoint) const;
    CString GetDescription() const;

    void Save(CStream* stream) const;
    void Load(CStream* stream);

    // Places the floating copy on the arc from p1 through p3 to p2 (cells)
    // into the active design.
    void PlaceTextOnArc(double x1, double y1, double x2, double y2, double x3, double y3) const;

private:
    LOGFONT m_font{};
    CHOOSEFONT m_fontDialog{};
    int m_justification = 0;
    CString m_text;
    BOOL m_enlargeForTextArt = TRUE;
    BOOL m_smooth = FALSE;
    BOOL m_outline = FALSE;
    BOOL m_includeCrossStitch = FALSE;
};

CTrueTypeTextSettings& GetCurrentTrueTypeText();
