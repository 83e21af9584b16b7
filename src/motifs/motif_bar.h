// The motif pad: the motifs used recently, on a bar shown for designs of
// stitches. A click makes the motif the current one and starts the motif
// tool; the library browser adds the motifs chosen from the motif
// library; the motifs are kept in "motifpal.dat" between runs.
#pragma once

#include "motifs/pad_bar.h"

#include <memory>

struct CStream;
class CDesign;
class CMotifBar;

constexpr int MOTIF_PAD_STATE_TAG = 548;
constexpr int MOTIF_PAD_OLD_STATE_TAG = 547;
constexpr int MOTIF_PAD_COMMAND = 4432;
constexpr int MOTIF_PAD_REMOVE_COMMAND = 2001;
constexpr UINT IDD_MOTIF_PAD = 436;

class CMotifButton : public CPadButton {
public:
    explicit CMotifButton(CMotifBar* bar);
    ~CMotifButton() override;
    // Keeps a copy of the design (none for null).
    void SetMotif(const CDesign* design, const CString& tip);
    CDesign* GetDesign() const { return m_design.get(); }
    CString GetTip() const override { return m_tip; }
    void CopyEntry(const CPadButton& other) override;
    void ClearEntry() override { SetMotif(nullptr, CString()); }
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    HMENU BuildMenu() override;
    bool IsFrameMenuCommand(int id) const override { return id == MOTIF_PAD_COMMAND; }

private:
    std::unique_ptr<CDesign> m_design;
    CString m_tip;
};

// The tip of a library motif: library, category, title and size, shorter
// forms when that is longer than 79 characters.
CString ComposeMotifTip(const CString& library, const CString& category, const CString& title, int width,
                        int height);

class CMotifBar : public CPadBar {
public:
    CMotifBar();
    ~CMotifBar() override;

    // Makes the window docked on the right and reads "motifpal.dat".
    BOOL CreateBar(CFrameWnd* frame);
    void AddMotif(const CDesign* design, const CString& library, const CString& category, const CString& title);
    // Puts a copy of the design on the bar as the newest motif; a motif
    // with the same tip moves to the end.
    void AddMotifWithTip(const CDesign* design, const CString& tip);
    void SelectButton(int index) override;
    CMotifButton* GetMotifButton(int index) const { return (CMotifButton*)GetButton(index); }

    void Save(CStream* stream) const override;
    void Load(CStream* stream) override;

protected:
    bool IsWanted() const override;

private:
    // keepSameTip: a motif with the same tip stays where it is.
    void PutMotif(const CDesign* design, const CString& tip, bool keepSameTip);
};

CMotifBar* GetMotifBar();
// The Motif Pad dialog (command 4432).
void RunMotifPadDialog();
