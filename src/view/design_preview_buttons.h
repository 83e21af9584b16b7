// Owner-drawn buttons that show a small picture of a design: in a sunken
// frame on grey, the design scaled into the rest. CDesignPreviewButton keeps
// its own copy, so later changes to the dialog's design do not reach the
// picture; CStitchPreviewButton only points to a design its dialog keeps,
// and every repaint shows that design as it is then.
#pragma once

#include "platform/windows/button.h"

#include <memory>

class CDesign;

class CDesignPreviewButton : public CButton {
public:
    CDesignPreviewButton();
    ~CDesignPreviewButton() override;
    CDesignPreviewButton(const CDesignPreviewButton&) = delete;
    CDesignPreviewButton& operator=(const CDesignPreviewButton&) = delete;

    // Drops the copy held and keeps a copy of the design (none clears it).
    void SetDesign(const CDesign* design);
    const CDesign* GetDesign() const { return m_design.get(); }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    std::unique_ptr<CDesign> m_design;
};

class CStitchPreviewButton : public CButton {
public:
    void SetDesign(CDesign* design);
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    CDesign* m_design = nullptr;
};

// The picture both buttons draw: nothing without a design.
void DrawDesignPreviewButton(const DRAWITEMSTRUCT& item, CDesign* design);
