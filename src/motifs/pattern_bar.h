// The pattern pad: the fill styles used recently, on a bar shown for
// blackwork designs. A click makes the style current and starts Flood
// Fill to Backstitch; the styles are kept in "pattpal.dat" between runs.
#pragma once

#include "foundation/small_controls.h"
#include "motifs/fill_style.h"
#include "motifs/pad_bar.h"

#include <memory>

struct CStream;
class CPatternBar;

constexpr int PATTERN_PAD_STATE_TAG = 1823;
constexpr int PATTERN_PAD_COMMAND = 4515;
constexpr UINT IDD_PATTERN_PAD = 4498;

// A pad button that shows its fill style's sample, on blue while the style
// is the current one; the sample is drawn again only when the style or
// whether it is current changed.
class CPatternButton : public CBufferedDropButton<CPadButton> {
public:
    explicit CPatternButton(CPatternBar* bar);
    void SetFillStyle(const CFillStyle* style);
    CFillStyle* GetFillStyle() const { return m_style.get(); }
    CString GetTip() const override { return m_tip; }
    void CopyEntry(const CPadButton& other) override;
    void ClearEntry() override { SetFillStyle(nullptr); }

    BOOL IsRedrawNeeded() override;
    void SetRedrawNeeded(BOOL needed) override;
    void DrawContent(CDC* dc, CRect rect) override;

protected:
    HMENU BuildMenu() override;
    bool IsFrameMenuCommand(int id) const override { return id == PATTERN_PAD_COMMAND; }

private:
    bool IsCurrent() const;

    std::unique_ptr<CFillStyle> m_style;
    CString m_tip;
    BOOL m_dirty = TRUE;
    bool m_wasCurrent = false;
};

class CPatternBar : public CPadBar {
public:
    CPatternBar();
    ~CPatternBar() override;

    // Makes the window docked on the right and reads "pattpal.dat".
    BOOL CreateBar(CFrameWnd* frame);
    // Appends the style as the newest entry.
    void AddFillStyle(const CFillStyle& style);
    // Adds the styles of the active document's fill areas not on the bar
    // yet, beyond the maximum up to 100.
    void AddDocumentFillStyles();
    void SelectButton(int index) override;
    CPatternButton* GetPatternButton(int index) const { return (CPatternButton*)GetButton(index); }

    void Save(CStream* stream) const override;
    void Load(CStream* stream) override;

protected:
    bool IsWanted() const override;
};

CPatternBar* GetPatternBar();

// The Pattern Pad dialog (command 4515): the bar's maximum and whether it
// is shown.
void RunPatternPadDialog();
