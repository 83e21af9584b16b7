#include "document/tavel_doc.h"

#include "document/active_document.h"
#include "foundation/memory.h"
#include "foundation/program_settings.h"
#include "lines/line_segment.h"

#include <array>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A cell whose colour tells where it came from.
CCell Marked(int x, int y) { return CCell(1 + x + 16 * y); }

CLineSegment Line(int x1, int y1, int x2, int y2)
{
    CLineSegment line;
    line.SetStartCell(CShortPoint(x1, y1));
    line.SetEndCell(CShortPoint(x2, y2));
    line.SetColour(1);
    return line;
}

using Ends = std::array<int, 4>;

std::set<Ends> LineEnds(CChart& chart)
{
    std::set<Ends> out;
    CLineSegment line;
    for (int i = 0; i < chart.GetLineCount(); i++) {
        chart.GetLine(&line, i);
        CShortPoint s = line.GetStartCell(), e = line.GetEndCell();
        out.insert({s.x, s.y, e.x, e.y});
    }
    return out;
}

class WorkAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetActiveDocument(&m_document);
        m_document.AllocateGrid(10, 8);
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 10; x++)
                m_document.SetCellAt(x, y, Marked(x, y));
    }
    void TearDown() override { SetActiveDocument(nullptr); }
    CTavelDoc m_document;
};

} // namespace

TEST_F(WorkAreaTest, EditsInTheAreaReplaceTheRectangleOnReset)
{
    m_document.AddLine(Line(0, 4, 10, 4));
    m_document.AddLine(Line(3, 5, 4, 5));
    SetCopyBackStitch(0);
    m_document.SetWorkArea(5, 6, 2, 3);
    ASSERT_TRUE(m_document.HasWorkArea());
    ASSERT_EQ(m_document.GetWidth(), 4);
    ASSERT_EQ(m_document.GetHeight(), 4);
    EXPECT_EQ(*m_document.GetCellAt(0, 0), Marked(2, 3));
    EXPECT_EQ(LineEnds(m_document), (std::set<Ends>{{0, 1, 4, 1}, {1, 2, 2, 2}}));
    // The whole design was copied whatever the copy settings say.
    EXPECT_EQ(GetCopyBackStitch(), 0);
    EXPECT_EQ(GetNestedWaitCursorCount(), 0);

    m_document.SetCellAt(1, 1, CCell(99));
    m_document.CCellMask::Set(1, 1, FALSE);
    m_document.SetCellAt(0, 0, CCell());
    CLineSegment line;
    for (int i = 0; i < m_document.GetLineCount(); i++)
        if (m_document.GetLine(&line, i)->GetStartCell() == CShortPoint(0, 1))
            m_document.DeleteLine(i);
    m_document.ResetWorkArea();
    EXPECT_FALSE(m_document.HasWorkArea());
    ASSERT_EQ(m_document.GetWidth(), 10);
    ASSERT_EQ(m_document.GetHeight(), 8);
    EXPECT_EQ(*m_document.GetCellAt(3, 4), CCell(99));
    EXPECT_TRUE(m_document.GetCellAt(2, 3)->IsAll(0));
    EXPECT_EQ(*m_document.GetCellAt(1, 3), Marked(1, 3));
    EXPECT_EQ(*m_document.GetCellAt(6, 6), Marked(6, 6));
    EXPECT_FALSE(m_document.IsNormal(3, 4));
    EXPECT_TRUE(m_document.IsNormal(0, 0));
    // The deleted piece stays deleted, the untouched line is not doubled.
    EXPECT_EQ(LineEnds(m_document), (std::set<Ends>{{0, 4, 2, 4}, {6, 4, 10, 4}, {3, 5, 4, 5}}));
    EXPECT_EQ(GetCopyBackStitch(), 0);
}

TEST_F(WorkAreaTest, SettingASecondAreaMergesTheFirstBack)
{
    m_document.SetWorkArea(0, 0, 3, 3);
    m_document.SetCellAt(0, 0, CCell(77));
    m_document.SetWorkArea(5, 5, 7, 7);
    ASSERT_TRUE(m_document.HasWorkArea());
    ASSERT_EQ(m_document.GetWidth(), 3);
    EXPECT_EQ(*m_document.GetCellAt(0, 0), Marked(5, 5));
    m_document.ResetWorkArea();
    ASSERT_EQ(m_document.GetWidth(), 10);
    EXPECT_EQ(*m_document.GetCellAt(0, 0), CCell(77));
    EXPECT_EQ(*m_document.GetCellAt(5, 5), Marked(5, 5));
}

TEST_F(WorkAreaTest, ResetWithoutAreaAndAreasOutsideTheDesignChangeNothing)
{
    m_document.AddLine(Line(1, 1, 3, 1));
    m_document.ResetWorkArea();
    m_document.SetWorkArea(20, 20, 30, 30);
    EXPECT_FALSE(m_document.HasWorkArea());
    EXPECT_EQ(m_document.GetWidth(), 10);
    EXPECT_EQ(*m_document.GetCellAt(9, 7), Marked(9, 7));
    EXPECT_EQ(m_document.GetLineCount(), 1);
}

TEST_F(WorkAreaTest, PasteIntoAWorkAreaKeepsOnlyTheLinesOnIt)
{
    m_document.SetWorkArea(0, 0, 4, 4);
    CDesign source;
    source.AllocateGrid(4, 1);
    source.AddLine(Line(0, 0, 4, 0));
    // Beyond the right edge, and from a position left of the design.
    m_document.PasteChart(&source, 3, 1, 0, 1);
    m_document.PasteChart(&source, -2, 2, 0, 1);
    EXPECT_EQ(LineEnds(m_document), (std::set<Ends>{{3, 1, 5, 1}, {0, 2, 2, 2}}));

    m_document.ResetWorkArea();
    m_document.DeleteAllLines();
    m_document.PasteChart(&source, 8, 1, 0, 1);
    EXPECT_EQ(LineEnds(m_document), (std::set<Ends>{{8, 1, 12, 1}}));
}

// The lines of a hidden or fixed layer of the pasted chart are clipped to
// the work area's design as the shown ones are: pasted at (3, 1), the
// line from column 0 to 4 keeps (3, 1)-(5, 1), as the shown line above.
// The work area and the design it pastes into share one layer state, in
// which layer 1 is hidden.
TEST_F(WorkAreaTest, PasteIntoAWorkAreaClipsTheLinesOfHiddenLayersToo)
{
    m_document.SetWorkArea(0, 0, 4, 4);
    m_document.GetLayerState().SetLayerVisible(1, FALSE);
    CDesign source;
    source.AllocateGrid(4, 1);
    CLineSegment line = Line(0, 0, 4, 0);
    line.SetLayer(1);
    source.AddParkedLine(line);
    m_document.PasteChart(&source, 3, 1, 0, 1);
    ASSERT_EQ(m_document.GetParkedLineCount(), 1);
    m_document.GetParkedLine(&line, 0);
    EXPECT_EQ(line.GetStartCell(), CShortPoint(3, 1));
    EXPECT_EQ(line.GetEndCell(), CShortPoint(5, 1));
    EXPECT_EQ(line.GetLayer(), 1);
}
