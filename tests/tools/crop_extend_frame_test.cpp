// Crop, Extend and Centre Design from the Tools menu of the running
// program: the crop tool dragged in the view, the Extend dialog typed into,
// the questions answered, and each edit undone as one step.
#include "design_edit_fixture.h"

#include "chart/chart_item.h"
#include "document/active_design.h"
#include "lines/annotation_set.h"
#include "lines/text_annotation.h"
#include "shell/menu_search.h"
#include "lines/line_segment.h"
#include "tools/area_selection.h"
#include "tools/crop_extend.h"
#include "chart/design.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "image/backdrop_picture.h"
#include "printsettings/print_options.h"
#include "stitches/lace_grid_circular.h"
#include "stitches/lace_grid_rectangular.h"

#include <memory>
#include <vector>

namespace {

using CropExtendTest = DesignEditTest;

constexpr int kCrop = 4273, kExtend = 4274, kCentre = 4258;
constexpr const char* kCropQuestion = "Part of the design lies outside the area.\nDo you wish to crop anyway ?";

CLineSegment CellLine(int x1, int y1, int x2, int y2)
{
    CLineSegment line;
    line.SetStartCell(CShortPoint((short)x1, (short)y1));
    line.SetEndCell(CShortPoint((short)x2, (short)y2));
    line.SetColour(2);
    return line;
}

// A 40 x 40 pixel photo over 20 x 20 cells at (left, top), given to the
// document as its backdrop.
CBackdropPicture* PhotoAt(CTavelDoc* document, int left, int top)
{
    auto* photo = new CBackdropPicture(24, nullptr, FALSE);
    photo->SetSize(20, 20, 40, 40);
    photo->SetLeft(left);
    photo->SetTop(top);
    document->SetBackdrop(photo);
    return photo;
}

// A card template at 14 cells an inch whose window is one segment from
// cell (from, from) to cell (to, to), given to the document.
CDesignTemplate* CardWithWindow(CTavelDoc* document, int from, int to)
{
    auto* card = new CDesignTemplate;
    card->SetScaleX(14);
    card->SetScaleY(14);
    card->AddApertureLine(CDoublePoint(from, from), CDoublePoint(to, to), 14, 14);
    document->SetDesignTemplate(card);
    return card;
}

// The whole-design edits are on the menus of a cross-stitch design.
TEST_F(CropExtendTest, TheEditsAreOnTheMenus)
{
    // Tension Square belongs to knitting designs.
    for (int id : {4273, 4274, 4258, 4033, 4333, 4373, 4444, 4243, 4484, 4476, 4147, 4148, 4149, 4267, 4459,
                   4016, 4017, 4015, 4270})
        EXPECT_NE(FindFrameMenuWithCommand(id), nullptr) << id;
}

TEST_F(CropExtendTest, CropToolKeepsTheDraggedCellsAndUndoes)
{
    SizeDesign(10, 10);
    SetCell(2, 2, 1);
    SetCell(5, 5, 2);
    doc->AddLine(CellLine(3, 3, 5, 4));
    Command(kCrop);
    EXPECT_EQ(LastStepName(), "crop");
    ASSERT_EQ(GetCurrentToolId(), 51);
    // Nothing lies outside cells 2..5: no question.
    Drag(2, 2, 5, 5);
    ASSERT_EQ(doc->GetWidth(), 4);
    ASSERT_EQ(doc->GetHeight(), 4);
    EXPECT_EQ(Colour(0, 0), 1);
    EXPECT_EQ(Colour(3, 3), 2);
    CLineSegment line;
    doc->GetLine(&line, 0);
    EXPECT_EQ(line.GetStartCell(), CShortPoint(1, 1));
    EXPECT_EQ(line.GetEndCell(), CShortPoint(3, 2));
    EXPECT_NE(GetCurrentToolId(), 51);
    Undo();
    EXPECT_EQ(doc->GetWidth(), 10);
    EXPECT_EQ(Colour(2, 2), 1);
    EXPECT_EQ(Colour(5, 5), 2);
}

TEST_F(CropExtendTest, CropAsksWhenStitchesWouldBeLost)
{
    SizeDesign(10, 10);
    SetCell(2, 2, 1);
    SetCell(6, 5, 2);
    {
        ExpectMessageBox box(kCropQuestion, IDNO);
        Command(kCrop);
        Drag(2, 2, 5, 5);
    }
    EXPECT_EQ(doc->GetWidth(), 10);
    EXPECT_EQ(Colour(6, 5), 2);
    {
        ExpectMessageBox box(kCropQuestion, IDYES);
        Command(kCrop);
        Drag(2, 2, 5, 5);
    }
    EXPECT_EQ(doc->GetWidth(), 4);
    EXPECT_EQ(Colour(0, 0), 1);
}

// Lines lying on the kept area's four edges are inside it, for a hidden
// or fixed layer as for a shown one: the crop over cells 1..7 x 1..9 keeps
// the grid from (1, 1) to (8, 10), so lines on x = 1, x = 8, y = 1 and
// y = 10 ask nothing and move by (-1, -1) onto the new edges x = 0, x = 7,
// y = 0 and y = 9 (worked by hand). An unasked question fails the test.
class CropEdgeLinesTest : public DesignEditTest, public testing::WithParamInterface<int> {};

TEST_P(CropEdgeLinesTest, LinesOnTheEdgesOfTheKeptAreaAskNothingWhateverTheirLayer)
{
    const int state = GetParam(); // layer 1 shown, hidden or fixed
    const std::vector<std::pair<CShortPoint, CShortPoint>> before{
        {{2, 1}, {5, 1}}, {{1, 3}, {1, 6}}, {{8, 2}, {8, 9}}, {{3, 10}, {6, 10}}};
    const std::vector<std::pair<CShortPoint, CShortPoint>> after{
        {{1, 0}, {4, 0}}, {{0, 2}, {0, 5}}, {{7, 1}, {7, 8}}, {{2, 9}, {5, 9}}};
    SizeDesign(30, 20);
    for (const auto& [from, to] : before) {
        CLineSegment line = CellLine(from.x, from.y, to.x, to.y);
        line.SetLayer(1);
        doc->AddLine(line);
    }
    doc->SetLayerVisible(1, state != 1);
    doc->SetLayerFixed(1, state == 2);
    doc->ApplyLayerState();
    Command(kCrop);
    Drag(1, 1, 7, 9);
    ASSERT_EQ(doc->GetWidth(), 7);
    ASSERT_EQ(doc->GetHeight(), 9);
    doc->SetLayerVisible(1, TRUE);
    doc->SetLayerFixed(1, FALSE);
    doc->ApplyLayerState();
    ASSERT_EQ(doc->GetLineCount(), 4);
    for (int i = 0; i < 4; i++) {
        CLineSegment line;
        doc->GetLine(&line, i);
        EXPECT_EQ(line.GetStartCell(), after[i].first) << "line " << i;
        EXPECT_EQ(line.GetEndCell(), after[i].second) << "line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(ShownHiddenFixed, CropEdgeLinesTest, testing::Values(0, 1, 2));

TEST_F(CropExtendTest, CropToolOverOneCellKeepsThreeByThree)
{
    SizeDesign(10, 10);
    SetCell(4, 4, 3);
    Command(kCrop);
    Drag(4, 4, 4, 4);
    EXPECT_EQ(doc->GetWidth(), 3);
    EXPECT_EQ(doc->GetHeight(), 3);
    EXPECT_EQ(Colour(0, 0), 3);
}

TEST_F(CropExtendTest, ExtendLeftMovesEverythingPlacedOnTheGrid)
{
    SizeDesign(10, 10);
    SetCell(0, 0, 1);
    doc->AddLine(CellLine(1, 1, 2, 1));
    // A line of layer 1, hidden: parked by the document's layer state.
    CLineSegment hiddenLine = CellLine(2, 2, 3, 2);
    hiddenLine.SetLayer(1);
    doc->AddLine(hiddenLine);
    doc->SetLayerVisible(1, FALSE);
    doc->ApplyLayerState();
    CTextAnnotation text;
    text.SetRect(1, 1, 3, 2);
    doc->GetAnnotations().AddText(text);
    SetAreaSelectionRect(Px(1), Px(1), Px(2), Px(2), TRUE);
    const int centreX = doc->GetAutoRepeatSettings().GetCentreX();
    const auto drive = DriveDialog(146, [](HWND dialog) { Type(dialog, 111, "3"); });
    {
        ScopedModalHook hook(drive);
        Command(kExtend);
    }
    EXPECT_EQ(LastStepName(), "extend");
    ASSERT_EQ(doc->GetWidth(), 13);
    EXPECT_EQ(doc->GetHeight(), 10);
    EXPECT_EQ(Colour(3, 0), 1);
    EXPECT_EQ(Colour(0, 0), 0);
    CLineSegment line;
    doc->GetLine(&line, 0);
    EXPECT_EQ(line.GetStartCell(), CShortPoint(4, 1));
    // A line of a hidden layer moves with the others.
    ASSERT_EQ(doc->GetParkedLineCount(), 1);
    doc->GetParkedLine(&line, 0);
    EXPECT_EQ(line.GetStartCell(), CShortPoint(5, 2));
    EXPECT_EQ(doc->GetAnnotations().GetText(0)->GetLeft(), 4);
    EXPECT_TRUE(GetActiveAreaSelection().ContainsCell(4, 1));
    EXPECT_FALSE(GetActiveAreaSelection().ContainsCell(1, 1));
    EXPECT_EQ(doc->GetAutoRepeatSettings().GetCentreX(), centreX + 6);
    Undo();
    EXPECT_EQ(doc->GetWidth(), 10);
    EXPECT_EQ(Colour(0, 0), 1);
}

TEST_F(CropExtendTest, NegativeExtendCropsAndTheSizeWarningIsAskedOnce)
{
    SizeDesign(10, 10);
    SetCell(5, 5, 1);
    {
        ScopedModalHook hook(DriveDialog(146, [](HWND dialog) { Type(dialog, 111, "-2"); }));
        Command(kExtend);
    }
    EXPECT_EQ(doc->GetWidth(), 8);
    EXPECT_EQ(Colour(3, 5), 1);

    // 1000 x 1000 grows past 4 MB with 100 more columns (4,400,000 bytes).
    SizeDesign(1000, 1000);
    {
        ExpectMessageBox box("The design data will exceed 4 Megabytes\nDo you wish to continue?", IDNO);
        EXPECT_FALSE(ExtendDesign(0, 100, 0, 0, 0, TRUE));
    }
    EXPECT_EQ(doc->GetWidth(), 1000);
    // Already above the limit: extended without a question.
    SizeDesign(1100, 1000);
    EXPECT_TRUE(ExtendDesign(0, 1, 0, 0, 0, TRUE));
    EXPECT_EQ(doc->GetWidth(), 1101);
}

// A photo traced in a 20 x 20 design: its backdrop lies at (2, 3), the
// traced stitch at (2, 3) on the photo's corner, the print centre is set by
// hand at half cells (21, 17), and a card template at 14 cells an inch
// has a window segment from (0, 0) to (1, 1) inch. Extend by 10 columns
// on the left and 10 rows on top (the dialog typed into): the stitch lies
// at (12, 13), and so must the photo's corner; the print centre moves by
// 20 half cells each way to (41, 37); the window by 10 / 14 inch, 71
// hundredths to the nearest, to (71, 71)-(171, 171). Centre Design then
// finds the stitch alone at (12, 13) in 30 x 30 and moves it by
// ((30 - 12 - 12) / 2, (30 - 13 - 13) / 2) = (3, 2): the photo's corner to
// (15, 15), the print centre to (47, 41); the card's window stays where it
// is on the card, round which the stitches are centred. Every value is
// worked by hand from the amounts.
TEST_F(CropExtendTest, ThePhotoThePrintCentreAndTheCardWindowStayWithTheStitches)
{
    SizeDesign(20, 20);
    SetCell(2, 3, 1);
    CBackdropPicture* photo = PhotoAt(doc, 2, 3);
    doc->GetPrintOptions().SetManualCentreX(21);
    doc->GetPrintOptions().SetManualCentreY(17);
    CDesignTemplate* card = CardWithWindow(doc, 0, 14);
    ASSERT_EQ(card->GetApertureRecord(0), (ApertureLine{0, 0, 100, 100}));
    {
        ScopedModalHook hook(DriveDialog(146, [](HWND dialog) {
            Type(dialog, 111, "10");
            Type(dialog, 115, "10");
        }));
        Command(kExtend);
    }
    ASSERT_EQ(doc->GetWidth(), 30);
    ASSERT_EQ(Colour(12, 13), 1);
    ASSERT_EQ(doc->GetBackdrop(), photo);
    EXPECT_EQ(photo->GetLeft(), 12);
    EXPECT_EQ(photo->GetTop(), 13);
    EXPECT_EQ(doc->GetPrintOptions().GetManualCentreX(), 41);
    EXPECT_EQ(doc->GetPrintOptions().GetManualCentreY(), 37);
    ASSERT_EQ(doc->GetDesignTemplate()->GetApertureLineCount(), 1);
    EXPECT_EQ(doc->GetDesignTemplate()->GetApertureRecord(0), (ApertureLine{71, 71, 171, 171}));

    {
        ExpectMessageBox box("Do you wish to auto-centre the design within the grid area?", IDYES);
        Command(kCentre);
    }
    ASSERT_EQ(Colour(15, 15), 1);
    EXPECT_EQ(doc->GetBackdrop()->GetLeft(), 15);
    EXPECT_EQ(doc->GetBackdrop()->GetTop(), 15);
    EXPECT_EQ(doc->GetPrintOptions().GetManualCentreX(), 47);
    EXPECT_EQ(doc->GetPrintOptions().GetManualCentreY(), 41);
    EXPECT_EQ(doc->GetDesignTemplate()->GetApertureRecord(0), (ApertureLine{71, 71, 171, 171}));

    // Undone, each comes back with the stitches.
    Undo();
    Undo();
    ASSERT_EQ(Colour(2, 3), 1);
    EXPECT_EQ(doc->GetBackdrop()->GetLeft(), 2);
    EXPECT_EQ(doc->GetPrintOptions().GetManualCentreX(), 21);
    EXPECT_EQ(doc->GetDesignTemplate()->GetApertureRecord(0), (ApertureLine{0, 0, 100, 100}));
}

// Cropping three columns and one row off the top left moves the photo and
// the window back with the stitches (three columns at 14 an inch are 21
// hundredths to the nearest, one row 7); a crop that keeps the top left
// corner moves neither by so much as a hundredth. Without a manual centre
// (-1) the print centre stays unset.
TEST_F(CropExtendTest, ACropMovesThePhotoAndTheCardWindowBackWithTheStitches)
{
    SizeDesign(20, 20);
    CBackdropPicture* photo = PhotoAt(doc, 5, 4);
    doc->GetPrintOptions().SetManualCentreX(-1);
    doc->GetPrintOptions().SetManualCentreY(-1);
    CDesignTemplate* card = CardWithWindow(doc, 7, 14);
    ASSERT_EQ(card->GetApertureRecord(0), (ApertureLine{50, 50, 100, 100}));
    ASSERT_TRUE(CropToRect(3, 1, 20, 20));
    EXPECT_EQ(photo->GetLeft(), 2);
    EXPECT_EQ(photo->GetTop(), 3);
    EXPECT_EQ(card->GetApertureRecord(0), (ApertureLine{29, 43, 79, 93}));
    EXPECT_EQ(doc->GetPrintOptions().GetManualCentreX(), -1);
    EXPECT_EQ(doc->GetPrintOptions().GetManualCentreY(), -1);
    ASSERT_TRUE(CropToRect(0, 0, 15, 15));
    EXPECT_EQ(photo->GetLeft(), 2);
    EXPECT_EQ(card->GetApertureRecord(0), (ApertureLine{29, 43, 79, 93}));
    // One column added on the left moves the window one column (7).
    ASSERT_TRUE(ExtendDesign(1, 0, 0, 0, 0, FALSE));
    EXPECT_EQ(card->GetApertureRecord(0), (ApertureLine{36, 43, 86, 93}));
}

// An object of 5 x 5 cells at (1, 1), dragged with Edit Objects by its
// middle cell three columns left and two rows up (the pointer stays on the
// grid), lies at (-2, -1). The idle grid update grows the design by
// two columns on the left and one row on the top as Extend does: the base
// stitch, the line, a removed grid point, the area selection and the Auto
// Repeat centre (in half cells) move with the stitches, the object lands
// at (0, 0), and the view keeps showing the same stitches.
TEST_F(CropExtendTest, AnObjectDraggedPastTheTopLeftGrowsTheDesignWithEverythingOnIt)
{
    SizeDesign(10, 10);
    SetCell(6, 6, 2);
    doc->AddLine(CellLine(6, 7, 8, 7));
    doc->CCellMask::Set(7, 7, FALSE);
    SetAreaSelectionRect(Px(5), Px(5), Px(6), Px(6), TRUE);
    const int centreX = doc->GetAutoRepeatSettings().GetCentreX();
    const int centreY = doc->GetAutoRepeatSettings().GetCentreY();
    CChart source;
    source.AllocateGrid(5, 5);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 5; x++)
            source.SetCellAt(x, y, CCell(1));
    doc->AddObject(1, 1, new CObjectChart(source), 0, 1);
    Command(4386);
    // The Object toolbar that comes with the tool takes room from the view,
    // which places the small design anew: back to cells from the corner.
    view->SetViewPosition(ViewPosition{kCell, kCell, 0, 0});
    Drag(0, 0, 6, 6);
    ASSERT_EQ(doc->GetSelectedObjectCount(), 1);
    Drag(3, 3, 0, 1);
    ASSERT_EQ(doc->GetObjectX(0), -2);
    ASSERT_EQ(doc->GetObjectY(0), -1);
    const int firstColumn = view->GetFirstColumn(), firstRow = view->GetFirstRow();

    // What the program does when idle.
    doc->FitGridToContent();
    ASSERT_EQ(doc->GetWidth(), 12);
    ASSERT_EQ(doc->GetHeight(), 11);
    EXPECT_EQ(doc->GetObjectX(0), 0);
    EXPECT_EQ(doc->GetObjectY(0), 0);
    EXPECT_EQ(Colour(8, 7), 2);
    CLineSegment line;
    doc->GetLine(&line, 0);
    EXPECT_EQ(line.GetStartCell(), CShortPoint(8, 8));
    EXPECT_FALSE(doc->IsNormal(9, 8));
    EXPECT_TRUE(doc->IsNormal(7, 7));
    EXPECT_TRUE(GetActiveAreaSelection().ContainsCell(7, 6));
    EXPECT_FALSE(GetActiveAreaSelection().ContainsCell(5, 5));
    EXPECT_EQ(doc->GetAutoRepeatSettings().GetCentreX(), centreX + 4);
    EXPECT_EQ(doc->GetAutoRepeatSettings().GetCentreY(), centreY + 2);
    EXPECT_EQ(view->GetFirstColumn(), firstColumn + 2);
    EXPECT_EQ(view->GetFirstRow(), firstRow + 1);
    GetActiveAreaSelection().Clear();
}

// The idle growth asks before the design passes 4 MB, as Extend does: a
// 1000 x 1000 design with an object 100 columns left of it would be
// 1100 x 1000 (4,400,000 bytes). Declined, the grid stays and the same
// growth is not asked for again; a growth that changed is asked for anew.
TEST_F(CropExtendTest, TheIdleGrowthAsksBeforeTheDesignPassesFourMegabytes)
{
    SizeDesign(1000, 1000);
    CChart source;
    source.AllocateGrid(1, 1);
    source.SetCellAt(0, 0, CCell(1));
    doc->AddObject(-100, 0, new CObjectChart(source), 0, 1);
    {
        ExpectMessageBox box("The design data will exceed 4 Megabytes\nDo you wish to continue?", IDNO);
        doc->FitGridToContent();
        doc->FitGridToContent();
        EXPECT_EQ(box.Seen().size(), 1u);
    }
    EXPECT_EQ(doc->GetWidth(), 1000);
    EXPECT_EQ(doc->GetObjectX(0), -100);
    doc->SetObjectX(0, -101);
    {
        ExpectMessageBox box("The design data will exceed 4 Megabytes\nDo you wish to continue?", IDYES);
        doc->FitGridToContent();
    }
    EXPECT_EQ(doc->GetWidth(), 1101);
    EXPECT_EQ(doc->GetObjectX(0), 0);
}

TEST_F(CropExtendTest, ExtendWithoutFittingKeepsTheSameStitchesOnScreen)
{
    SizeDesign(10, 10);
    view->SetFirstColumn(2);
    ASSERT_TRUE(ExtendDesign(3, 0, 0, 0, 0, FALSE));
    EXPECT_EQ(view->GetFirstColumn(), 5);
}

TEST_F(CropExtendTest, CentreDesignMovesTheStitchingToTheMiddle)
{
    SizeDesign(10, 10);
    // Rows 4 and 5 are centred already.
    for (int x = 0; x < 5; x++) {
        SetCell(x, 4, 2);
        SetCell(x, 5, 2);
    }
    {
        ExpectMessageBox box("Do you wish to auto-centre the design within the grid area?", IDYES);
        Command(kCentre);
    }
    EXPECT_EQ(LastStepName(), "centre design");
    EXPECT_EQ(Colour(2, 4), 0);
    EXPECT_EQ(Colour(3, 4), 2);
    EXPECT_EQ(Colour(7, 4), 2);
    EXPECT_EQ(Colour(8, 4), 0);
    Undo();
    EXPECT_EQ(Colour(0, 4), 2);
}

TEST_F(CropExtendTest, CropToUsedAreaKeepsAMarginRoundTheStitching)
{
    SizeDesign(60, 20);
    for (int x = 20; x < 30; x++)
        SetCell(x, 10, 1);
    ASSERT_TRUE(CropToUsedArea(10));
    // Columns 10..38 and rows 0..19 stay.
    EXPECT_EQ(doc->GetWidth(), 29);
    EXPECT_EQ(doc->GetHeight(), 20);
    EXPECT_EQ(Colour(10, 10), 1);
    EXPECT_EQ(Colour(9, 10), 0);
    // An empty design becomes margin x margin cells.
    SizeDesign(60, 20);
    ASSERT_TRUE(CropToUsedArea(10));
    EXPECT_EQ(doc->GetWidth(), 10);
    EXPECT_EQ(doc->GetHeight(), 10);
}

// The bead crop and extension take the placed objects out of the items
// layer while they work; they come back, moved with the content.
TEST_F(CropExtendTest, BeadCropAndExtendKeepThePlacedObjects)
{
    doc->SetDesignType(0x200000);
    ASSERT_EQ(doc->GetDesignType(), 0x200000);
    doc->AllocateGrid(20, 20);
    doc->SetArea(0, 0, 20, 20);
    CChart source;
    source.AllocateGrid(2, 2);
    source.SetCellAt(0, 0, CCell(1));
    doc->AddObject(5, 5, new CObjectChart(source), 0, 1);
    ASSERT_EQ(doc->GetObjectCount(), 1);
    ASSERT_TRUE(ExtendBeadDesign(2, 0, 0, 0, TRUE));
    ASSERT_EQ(doc->GetObjectCount(), 1);
    EXPECT_GT(doc->GetObjectX(0), 5);
    ASSERT_TRUE(CropBeadDesign(1, 1, 18, 18, 17, 17));
    EXPECT_EQ(doc->GetObjectCount(), 1);
}

// A bead cell narrower than a grid cell: at aspect 2 a bead column is half
// a cell wide. Worked by hand on a 6 x 4 design whose bead area is the
// whole grid: Extend Right = -1 removes mr = 0.5, the new area is 5.5 wide
// in K = ceil(5.5) = 6 cells and the content moves by
// gx = (6 - 5.5 - 0) / 2 = 0.25. The crop keeps x < 6 - 0.5 = 5.5, so the
// line (1,1)-(6,1), whose end lies past whole column 5, asks the question
// and is cut to (1,1)-(5.5,1), then moved to (1.25,1)-(5.75,1).
// Extend Left = -1 gives gx = -0.5 + 0.25 = -0.25: a quarter cell is
// cropped on the left (nothing of a whole cell, so no question) and the
// line (0,2)-(3,2) becomes (0.25,2)-(3,2), moved to (0,2)-(2.75,2).
// The bead area: 6 less the 0.5 cropped is 5.5, and the move of 0.25 on
// the left adds 0.25 (right case) or, the crop having taken the quarter on
// the left, the left case crops 0.25 and moves by nothing: 5.75 x 4 both
// ways, and every line end lies inside it. Cutting whole cells cropped
// nothing: the right case's line reached 6.25, the left case's -0.25.
TEST_F(CropExtendTest, ANegativeBeadExtensionCropsWholeBeadsNotWholeCells)
{
    struct Case {
        int left, right;
        CLineSegment line;
        bool asks;
        double x1, x2, y;
    };
    const Case cases[] = {
        {0, -1, CellLine(1, 1, 6, 1), true, 1.25, 5.75, 1},
        {-1, 0, CellLine(0, 2, 3, 2), false, 0, 2.75, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        doc->SetDesignType(0x200000);
        doc->AllocateGrid(6, 4);
        doc->SetArea(0, 0, 6, 4);
        doc->CBeadSettings::SetAspect(2);
        ASSERT_EQ(doc->GetBeadCellWidth(), 0.5);
        doc->DeleteAllLines();
        doc->AddLine(c.line);
        {
            ModalRecorder boxes([](const ModalRequest&) -> std::optional<INT_PTR> { return IDYES; });
            ASSERT_TRUE(ExtendBeadDesign(c.left, c.right, 0, 0, TRUE));
            EXPECT_EQ(boxes.Requests().size(), c.asks ? 1U : 0U);
            if (c.asks && !boxes.Requests().empty())
                EXPECT_EQ(boxes.Requests()[0].text, kCropQuestion);
        }
        EXPECT_EQ(doc->GetWidth(), 6);
        EXPECT_DOUBLE_EQ(doc->GetAreaSize().x, 5.75);
        EXPECT_DOUBLE_EQ(doc->GetAreaSize().y, 4);
        ASSERT_EQ(doc->GetLineCount(), 1);
        CLineSegment line;
        doc->GetLine(&line, 0);
        EXPECT_DOUBLE_EQ(std::min(line.GetStart().x, line.GetEnd().x), c.x1);
        EXPECT_DOUBLE_EQ(std::max(line.GetStart().x, line.GetEnd().x), c.x2);
        EXPECT_DOUBLE_EQ(line.GetStart().y, c.y);
    }
}

// The crop tool in a bead design crops to the outer corners of the end
// beads, as its rubber band shows. Beads of the default layout (aspect 1,
// origin 0, rows running down the columns, every other column offset half
// a bead): the press at the centre of cell (2, 2) snaps to the bead at
// (2.5, 2), whose top-left corner is (2, 1.5); the release at the centre
// of cell (5, 5) lies in an offset column, on the bead at (5.5, 5.5),
// whose bottom-right corner is (6, 6). That is 4 x 4.5 cells: a design of
// 4 x 5 (the centres alone would give 3 x 3).
TEST_F(CropExtendTest, BeadCropToolKeepsTheWholeEndBeads)
{
    SizeDesign(10, 10);
    MakeRoundBeadDesign(1);
    Command(kCrop);
    ASSERT_EQ(GetCurrentToolId(), 51);
    Drag(2, 2, 5, 5);
    EXPECT_EQ(doc->GetWidth(), 4);
    EXPECT_EQ(doc->GetHeight(), 5);
}

// Key O over a lace design: with the circular outline (shape 3) it crops
// through the Crop command's own dialog, 2 grid points off every side
// (20 - 2 x 2 = 16 wide); with the rectangular outline (shape 1) it
// starts the crop rectangle at the pointer.
TEST_F(CropExtendTest, KeyOCropsAShapedLaceOutlineThroughTheCropCommand)
{
    doc->SetDesignType(8192);
    SizeDesign(20, 20);
    doc->SetOutlineShape(3);
    Move(5, 5);
    {
        ScopedModalHook hook(DriveDialog(2200, [](HWND dialog) { Type(dialog, 2041, "2"); }));
        Key('O');
        Pump();
    }
    EXPECT_EQ(LastStepName(), "crop");
    EXPECT_EQ(doc->GetWidth(), 16);
    EXPECT_NE(GetCurrentToolId(), 51);
    doc->SetOutlineShape(1);
    // The crop fitted the view to the smaller design: a pixel of its cell 5.
    const int x = view->CellToPixelX(5) + 3, y = view->CellToPixelY(5) + 3;
    ASSERT_TRUE(view->IsPixelInDesign(x, y));
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    Key('O');
    EXPECT_EQ(GetCurrentToolId(), 51);
    EXPECT_EQ(GetCurrentToolGroup(), 2);
}

// Lace designs with a shaped outline: the pointed and hexagonal ones are
// refused; a circle crops and extends by grid points through its dialogs.
TEST_F(CropExtendTest, LaceOutlinesCropByGridPointsOrAreRefused)
{
    doc->SetDesignType(8192);
    SizeDesign(20, 20);
    doc->SetOutlineShape(2);
    {
        ExpectMessageBox box("Cannot crop this style of grid", IDOK);
        Command(kCrop);
    }
    EXPECT_NE(GetCurrentToolId(), 51);
    doc->SetOutlineShape(3);
    {
        ScopedModalHook hook(DriveDialog(2200, [](HWND dialog) { Type(dialog, 2041, "2"); }));
        Command(kCrop);
    }
    EXPECT_EQ(LastStepName(), "crop");
    EXPECT_EQ(doc->GetWidth(), 16);
    {
        ScopedModalHook hook(DriveDialog(2210, [](HWND dialog) { Type(dialog, 2032, "3"); }));
        Command(kExtend);
    }
    EXPECT_EQ(doc->GetWidth(), 22);
    EXPECT_EQ(doc->GetHeight(), 22);
}

// A lace design with a stitched cell at (1, 1), cropped to columns and rows
// 3..16: the cell lies outside, and the crop asks about it unless the
// outline is Circular (3) or Ellipse (4), which crops by grid points.
TEST_F(CropExtendTest, RingLaceOutlinesDoNotAskAboutCellsOutsideTheCrop)
{
    for (const int shape : {0, 3, 4}) {
        doc->SetDesignType(8192);
        SizeDesign(20, 20);
        doc->DeleteAllLines();
        doc->SetOutlineShape(shape);
        doc->SetCellAt(1, 1, CCell(1));
        if (shape == 0) {
            ExpectMessageBox question("Part of the design lies outside the area.\nDo you wish to crop anyway ?",
                                      IDYES);
            EXPECT_TRUE(CropToRect(3, 3, 17, 17));
        } else {
            EXPECT_TRUE(CropToRect(3, 3, 17, 17)) << shape;
        }
        EXPECT_EQ(doc->GetWidth(), 14) << shape;
    }
}

// A lace design's sections move with its stitches: a section over x 2..12,
// y 3..11 lies over 5..15, 5..13 once 3 columns are added on the left and 2
// rows on top, and back over 2..12, 3..11 once they are cropped away
// (worked by hand from the amounts).
TEST_F(CropExtendTest, LaceSectionsMoveWithExtendAndCrop)
{
    doc->SetDesignType(8192);
    SizeDesign(20, 20);
    doc->DeleteAllGrids();
    doc->AddGrid(new CRectangularLaceGrid(CDoublePoint(0, 0), 45, 0, 2, 3, 10, 8));
    const auto bounds = [&] {
        double l = 0, t = 0, r = 0, b = 0;
        doc->GetGrid(0)->GetBounds(&l, &t, &r, &b);
        return std::vector<double>{l, t, r, b};
    };
    ASSERT_TRUE(ExtendDesign(3, 0, 2, 0, 0, FALSE));
    EXPECT_EQ(bounds(), (std::vector<double>{5, 5, 15, 13}));
    ASSERT_TRUE(CropToRect(3, 2, 23, 22));
    ASSERT_GE(doc->GetGridCount(), 1);
    EXPECT_EQ(bounds(), (std::vector<double>{2, 3, 12, 11}));
    // A crop through the section keeps its part inside, in the new frame:
    // columns 4 on, so x 2..12 becomes 0..8.
    ASSERT_TRUE(CropToRect(4, 0, 20, 20));
    EXPECT_EQ(bounds(), (std::vector<double>{0, 3, 8, 11}));
}

// A circular lace outline grows rings inward by the ring growth alone (the
// inner radius 4 becomes 2, nothing else moves), and outward with the
// margins (3 all round: the centre moves to (13, 13), the outer radius
// grows from 9 to 12); worked by hand from the amounts.
TEST_F(CropExtendTest, RingGrowthAddsRingsInsideACircularSection)
{
    doc->SetDesignType(8192);
    SizeDesign(20, 20);
    doc->SetOutlineShape(3);
    doc->DeleteAllGrids();
    auto* ring = new CCircularLaceGrid(CDoublePoint(0, 0), 45, 0, 360, 4, 9, CDoublePoint(10, 10), 1);
    doc->AddGrid(ring);
    ASSERT_TRUE(ExtendDesign(0, 0, 0, 0, 2, FALSE));
    EXPECT_EQ(ring->GetInnerRadius(), 2);
    EXPECT_EQ(ring->GetOuterRadius(), 9);
    EXPECT_EQ(doc->GetWidth(), 20);
    ASSERT_TRUE(ExtendDesign(3, 3, 3, 3, 0, FALSE));
    EXPECT_EQ(ring->GetCentre().x, 13);
    EXPECT_EQ(ring->GetCentre().y, 13);
    EXPECT_EQ(ring->GetOuterRadius(), 12);
    EXPECT_EQ(doc->GetWidth(), 26);
}

} // namespace

namespace {

// Copies the kept rectangle of a clone of the frame's design into two new
// grids, row by row and cell by cell, and checks they agree everywhere.
struct KeptCellsCopies {
    std::unique_ptr<CTavelDoc> rows = std::make_unique<CTavelDoc>(1, TRUE);
    std::unique_ptr<CTavelDoc> cells = std::make_unique<CTavelDoc>(1, TRUE);

    KeptCellsCopies(CTavelDoc* design, int left, int top, int width, int height)
    {
        std::unique_ptr<CDesign> source(design->Clone());
        rows->AllocateGrid(width, height);
        cells->AllocateGrid(width, height);
        CopyKeptCells(rows.get(), source.get(), left, top, width, height, TRUE);
        CopyKeptCells(cells.get(), source.get(), left, top, width, height, FALSE);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                EXPECT_EQ(*rows->CChart::GetCellAt(x, y), *cells->CChart::GetCellAt(x, y)) << x << "," << y;
                const CStitchCell* a = rows->CChart::GetStitchCellAt(x, y);
                const CStitchCell* b = cells->CChart::GetStitchCellAt(x, y);
                EXPECT_EQ(a != nullptr, b != nullptr) << x << "," << y;
                if (a && b) {
                    EXPECT_EQ(*a, *b) << x << "," << y;
                }
            }
    }
};

} // namespace

// The crop's row-by-row copy gives the grid the cell-by-cell copy through
// the composite chart gives: whole and quarter stitches, part-stitch
// records, a rectangle reaching past the grid, and placed objects (which
// only the composite chart shows).
TEST_F(CropExtendTest, TheRowCopyOfACropMatchesTheCellCopy)
{
    SizeDesign(12, 10);
    SetCell(0, 0, 3);
    SetCell(4, 2, 1);
    doc->SetCellAt(5, 2, CCell(2, 0, 0, 2));
    CStitchCell record;
    record.SetPart(CStitchCell::PART_LEFT, CCell(4));
    record.SetPart(CStitchCell::PART_TR, CCell(5));
    doc->SetStitchCellAt(6, 3, record);
    SetCell(11, 9, 6);
    doc->AddLine(CellLine(3, 3, 5, 4));
    {
        // From one cell before the grid to one past it.
        const KeptCellsCopies copies(doc, -1, 1, 14, 10);
        EXPECT_EQ(*copies.rows->CChart::GetCellAt(5, 1), CCell(1));
        EXPECT_EQ(*copies.rows->CChart::GetCellAt(6, 1), CCell(2, 0, 0, 2));
        EXPECT_EQ(*copies.rows->CChart::GetCellAt(12, 8), CCell(6));
        EXPECT_EQ(*copies.rows->CChart::GetCellAt(0, 0), CCell());
        const CStitchCell* kept = copies.rows->CChart::GetStitchCellAt(7, 2);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(*kept->GetPart(CStitchCell::PART_LEFT), CCell(4));
        EXPECT_EQ(*kept->GetPart(CStitchCell::PART_TR), CCell(5));
    }
    CChart placed;
    placed.AllocateGrid(2, 2);
    placed.SetCellAt(1, 1, CCell(7));
    doc->AddObject(8, 4, new CObjectChart(placed), 0, 1);
    {
        const KeptCellsCopies copies(doc, 2, 2, 8, 6);
        EXPECT_EQ(*copies.rows->CChart::GetCellAt(7, 3), CCell(7));
        EXPECT_EQ(*copies.rows->CChart::GetCellAt(2, 0), CCell(1));
    }
}

// A card whose counts differ across (14 an inch) and down (7 an inch), its
// window one segment from cell (7, 7) to cell (14, 14): 50, 100 to 100, 200
// hundredths. Cropped with the crop tool from column 3 and row 1, the
// window moves back 300 / 14 = 21.4, to the nearest 21 hundredths across,
// and 100 / 7 = 14.3, 14 down; one column and two rows added before the
// stitches move it 100 / 14 = 7 across and 200 / 7 = 28.6, 29 down.
TEST_F(CropExtendTest, TheCardWindowMovesByEachAxisOwnCount)
{
    SizeDesign(20, 20);
    auto* card = new CDesignTemplate;
    card->SetScaleX(14);
    card->SetScaleY(7);
    card->AddApertureLine(CDoublePoint(7, 7), CDoublePoint(14, 14), 14, 7);
    doc->SetDesignTemplate(card);
    ASSERT_EQ(card->GetApertureRecord(0), (ApertureLine{50, 100, 100, 200}));
    Command(kCrop);
    Drag(3, 1, 19, 19);
    ASSERT_EQ(doc->GetWidth(), 17);
    ASSERT_EQ(doc->GetHeight(), 19);
    EXPECT_EQ(card->GetApertureRecord(0), (ApertureLine{29, 86, 79, 186}));
    ASSERT_TRUE(ExtendDesign(1, 0, 2, 0, 0, FALSE));
    EXPECT_EQ(card->GetApertureRecord(0), (ApertureLine{36, 115, 86, 215}));
}
