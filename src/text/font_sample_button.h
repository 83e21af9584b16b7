// An owner-drawn button that shows a design: the Text Style dialog shows
// its styled sample text in one. The button keeps its own copy.
#pragma once

#include "platform/windows/button.h"

#include <memory>

class CDesign;

class CFontSampleButton : public CButton {
public:
    CFontSampleButton();
    ~CFontSampleButton() override;
    CFontSampleButton(const CFontSampleButton&) = delete;
    CFontSampleButton& operator=(const CFontSampleButton&) = delete;

    // Holds a copy of the design, or none.
    void SetDesign(CDesign* design);
    CDesign* GetDesign() const { return m_design.get(); }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    std::unique_ptr<CDesign> m_design;
};
