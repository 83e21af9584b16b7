/*
 * Drives the message box helpers with scripted answers: ExpectMessageBox takes the text a box
 * should carry and the button to press, and its Seen list then gives the caption and style that
 * were used. The save question is also run against a main frame handler that records command ids,
 * to show how the handler's return value changes the answer. The frame handler and the product
 * identity are global, so the fixture restores both after each test.
 */
#include "foundation/message_boxes.h"

#include "platform/windows/message_box.h"
#include "shell/frame_commands.h"
#include "shell/product.h"
#include "support/modal_expectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MessageBoxesTest : public ::testing::Test {
protected:
    // Without this, a later test could find the second product's captions, or a save handler where
    // it counts on having none.
    void TearDown() override
    {
        SetMainFrame(nullptr, nullptr);
        SetProductIdentity(kProductCrossStitch);
    }
};

std::vector<int> g_sentCommands;
int g_handlerAnswer = 0;

// The return value stands for the outcome of the save: with 0 AskSaveChanges goes on to answer
// IDYES, with 1 it answers IDCANCEL.
int RecordCommand(int commandId)
{
    g_sentCommands.push_back(commandId);
    return g_handlerAnswer;
}

TEST_F(MessageBoxesTest, ErrorsCarryTheProductNameAndTheExclamationIcon)
{
    ExpectMessageBox box("Disk full", IDOK);
    box.Then("Disk still full", IDOK);
    ShowError("Disk full");
    // Switched between the two errors, so the second caption shows that a change of product
    // reaches boxes opened after it.
    SetProductIdentity(kProductLace);
    ShowErrorMessage("Disk still full");
    ASSERT_EQ(box.Seen().size(), 2u);
    EXPECT_EQ(box.Seen()[0].caption, "Tavelle");
    EXPECT_EQ(box.Seen()[0].style, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(box.Seen()[1].caption, "Merrowin");
}

TEST_F(MessageBoxesTest, FileErrorsNameTheFileOrUntitled)
{
    ExpectMessageBox box("Could not load file <untitled>!", IDOK);
    box.Then("Could not load file C:\\rose.wxs!", IDOK);
    ShowErrorForFile("Could not load file %s!", "");
    ShowErrorForFile("Could not load file %s!", "C:\\rose.wxs");
}

TEST_F(MessageBoxesTest, FileErrorsAreCutTo255Characters)
{
    std::string longName(400, 'n');
    // The limit covers the whole message, not just the name: "File " takes 5 characters, which
    // leaves room for 250 of the 400.
    std::string expected = ("File " + longName).substr(0, 255);
    ExpectMessageBox box(expected, IDOK);
    ShowErrorForFile("File %s", longName.c_str());
}

TEST_F(MessageBoxesTest, YesNoQuestionsAnswerTrueForYes)
{
    ExpectMessageBox box("Remove it?", IDYES);
    box.Then("Remove it?", IDNO);
    EXPECT_TRUE(AskYesNo("Remove Quick Key", "Remove it?"));
    EXPECT_FALSE(AskYesNo("Remove Quick Key", "Remove it?"));
    EXPECT_EQ(box.Seen()[0].caption, "Remove Quick Key");
    EXPECT_EQ(box.Seen()[0].style, MB_YESNO | MB_ICONQUESTION);
}

TEST_F(MessageBoxesTest, SaveChangesQuestionNamesTheKindOfDocument)
{
    struct Case {
        int kind;
        const char* name;
        const char* text;
        const char* caption;
    } cases[] = {
        {1, "", "Save current changes in design <untitled>?", "Tavelle Design"},
        {3, "Card", "Save current changes in template Card?", "Tavelle Template"},
        {2, "Script", "Save current changes in font Script?", "Tavelle Font"},
    };
    for (const Case& c : cases) {
        ExpectMessageBox box(c.text, IDNO);
        // The answer No comes straight back, so the save command passed as the last argument has
        // no effect on the result.
        EXPECT_EQ(AskSaveChanges(c.kind, c.name, 4002), IDNO);
        ASSERT_EQ(box.Seen().size(), 1u);
        EXPECT_EQ(box.Seen()[0].caption, c.caption);
        EXPECT_EQ(box.Seen()[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
    }
}

TEST_F(MessageBoxesTest, YesRunsTheSaveCommandAndAFailedSaveCancels)
{
    {
        // No main frame: the save cannot be carried out.
        ExpectMessageBox box("Save current changes in design <untitled>?", IDYES);
        EXPECT_EQ(AskSaveChanges(1, "", 4002), IDCANCEL);
    }
    SetMainFrame(nullptr, RecordCommand);
    g_sentCommands.clear();
    g_handlerAnswer = 0;
    {
        ExpectMessageBox box("Save current changes in template T?", IDYES);
        EXPECT_EQ(AskSaveChanges(3, "T", 4068), IDYES);
    }
    // From here the save reports failure, so a Yes must come back as IDCANCEL; a caller told IDYES
    // would take the document as saved.
    g_handlerAnswer = 1;
    {
        ExpectMessageBox box("Save current changes in font F?", IDYES);
        EXPECT_EQ(AskSaveChanges(2, "F", 4247), IDCANCEL);
    }
    {
        ExpectMessageBox box("Save current changes in font F?", IDCANCEL);
        EXPECT_EQ(AskSaveChanges(2, "F", 4247), IDCANCEL);
    }
    // Three questions were asked since the list was cleared, but only the two answered Yes sent
    // their command; Cancel sends none.
    EXPECT_EQ(g_sentCommands, (std::vector<int>{4068, 4247}));
}

} // namespace
