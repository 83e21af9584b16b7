// The recent-file lists of stitch fonts and motifs: choosing an entry from
// the design's menu opens a font file into a new font design, or reads a
// motif file into the current motif and starts placing it.
#include "chart/cell.h"
#include "chart/design.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "motifs/current_motif.h"
#include "motifs/motif_files.h"
#include "shell/recent_files.h"
#include "shell/shell_fixture.h"
#include "text/stitch_font.h"
#include "tools/current_tool.h"

#include <filesystem>

namespace {

// Each test writes a real file, puts its path first in a recent list, rebuilds the menus from the
// lists and sends that entry's command, so the entry must be set before the rebuild.
class RecentFontAndMotifTest : public ShellTest {
protected:
    void Command(int id)
    {
        // SendMessage returns only after the frame has handled the command, so a test can check
        // the result straight afterwards.
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Pump();
    }
};

TEST_F(RecentFontAndMotifTest, AMotifEntryBecomesTheCurrentMotifBeingPlaced)
{
    Command(4000);
    ASSERT_NE(GetActiveDocument(), nullptr);
    const std::string path = ProgramFile("leaf.lsy");
    {
        // The sides differ, 7 by 4, so a swapped width and height would fail below. The stream is
        // closed before the entry is chosen, leaving the file complete for reading.
        CDesign motif;
        motif.AllocateGrid(7, 4);
        motif.SetCellAt(3, 2, CCell(1));
        CStream* stream = OpenStream(path.c_str(), 0x11, FALSE);
        ASSERT_NE(stream, nullptr);
        WriteMotifStream(stream, &motif);
        CloseStream(stream);
    }
    SetRecentEntry(2, 0, path.c_str());
    SetRecentEntry(2, 1, "C:\\elsewhere\\older.lsy");
    RebuildRecentMenus();
    // Entry 0 of list 2 answers to 4820; entry 0 of list 1 answers to 4810.
    Command(4820);
    ASSERT_NE(GetCurrentMotif(), nullptr);
    EXPECT_EQ(GetCurrentMotif()->GetWidth(), 7);
    EXPECT_EQ(GetCurrentMotif()->GetHeight(), 4);
    EXPECT_EQ(GetCurrentToolId(), 52);
    EXPECT_STREQ(GetRecentEntry(2, 0), path.c_str());
}

TEST_F(RecentFontAndMotifTest, AFontEntryOpensIntoANewFontDesign)
{
    Command(4000);
    const std::string path = ProgramFile("recent.wfn");
    {
        CStitchFont font;
        font.SetCellSize(6, 11, 2);
        ASSERT_TRUE(font.SaveToFile(path.c_str()));
    }
    SetRecentEntry(1, 0, path.c_str());
    RebuildRecentMenus();
    Command(4810);
    // Fetched after the command, because the font opens in a new document.
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->IsStitchFont());
    EXPECT_EQ(document->GetStitchFont().GetCellWidth(), 6);
    EXPECT_EQ(document->GetStitchFont().GetCellHeight(), 11);
}

} // namespace
