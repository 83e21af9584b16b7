// The running program with one new design for the fill style dialogs; the
// current fill style is reset after each test. BlackworkFillDialogTest
// makes the design a blackwork design, whose menus offer Select and Edit
// Fill Styles and whose dialogs show the scale.
#pragma once

#include "motifs/fill_style.h"
#include "tools/frame_tool_fixture.h"

class FillDialogTest : public FrameToolTest {
protected:
    void TearDown() override
    {
        GetCurrentFillStyle() = CFillStyle();
        FrameToolTest::TearDown();
    }
};

class BlackworkFillDialogTest : public FillDialogTest {
protected:
    void SetUp() override
    {
        FillDialogTest::SetUp();
        if (!HasFatalFailure())
            doc->SetDesignType(4);
    }
};
