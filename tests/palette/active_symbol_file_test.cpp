/*
 * Activates designs and checks which symbol file the shared symbol set then holds. Setup writes
 * two files into the program folder that differ by one cross-stitch symbol, so the count tells
 * them apart as well as the path. The name is set on a design before it is activated, because
 * activation is what makes the set switch.
 */
#include "foundation/program_settings.h"
#include "palette/symbol_set.h"
#include "palette_fixture.h"
#include "platform/base/folders.h"
#include "shell/program_files.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The symbol set follows the symbol file each activated design names.
class ActiveSymbolFileTest : public PaletteTest {
protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        m_set = std::make_unique<CSymbolSet>(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
        m_full = m_set->GetCrossStitchCount();
        m_set->SetPath(ProgramPath("tavel.bsy"));
        m_set->SaveFile();
        // m_full was read before this deletion, so MINE.bsy holds m_full - 1 cross-stitch symbols
        // and tavel.bsy holds m_full.
        m_set->DeleteCrossStitchSymbol(0);
        m_set->SetPath(ProgramPath("MINE.bsy"));
        m_set->SaveFile();
        SetSymbolSet(m_set.get());
    }
    void TearDown() override
    {
        SetActiveDocument(nullptr);
        // The registered pointer has to go before m_set, which is destroyed with the fixture after
        // TearDown.
        SetSymbolSet(nullptr);
        // The setting outlives the test: later designs take the default.
        SetDefaultSymbolFile(m_defaultSymbolFile);
        PaletteTest::TearDown();
    }

    // Read while the fixture is constructed, before a test body can change the setting, so
    // TearDown has the original value to put back.
    const CString m_defaultSymbolFile = GetDefaultSymbolFile();
    std::unique_ptr<CSymbolSet> m_set;
    int m_full = 0;
};

TEST_F(ActiveSymbolFileTest, ActivationSwitchesToTheDesignsFileInTheProgramFolder)
{
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"TAVEL", "tavel.bsy"},
        {"mine", "MINE.bsy"},
        // Only the last part of the name counts: never a file elsewhere.
        {"..\\..\\elsewhere\\MINE", "MINE.bsy"},
        {"/tmp/MINE", "MINE.bsy"},
        // A missing file gives the default one, silently.
        {"missing", "tavel.bsy"},
    };
    for (const Case& c : cases) {
        TestDesignDoc document;
        document.SetSymbolFileName(c.name);
        SetActiveDocument(&document);
        EXPECT_EQ(m_set->GetPath().CompareNoCase(ProgramPath(c.file)), 0) << c.name;
        EXPECT_EQ(m_set->GetCrossStitchCount(), CString(c.file) == "MINE.bsy" ? m_full - 1 : m_full) << c.name;
        SetActiveDocument(nullptr);
    }
}

TEST_F(ActiveSymbolFileTest, NewDesignsTakeTheDefaultSymbolFileSetting)
{
    EXPECT_EQ(TestDesignDoc().GetSymbolFileName(), CString("TAVEL"));
    SetDefaultSymbolFile("MINE");
    TestDesignDoc document;
    EXPECT_EQ(document.GetSymbolFileName(), CString("MINE"));
    SetActiveDocument(&document);
    EXPECT_EQ(m_set->GetPath().CompareNoCase(ProgramPath("MINE.bsy")), 0);
}

} // namespace
