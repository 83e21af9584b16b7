/*
 * Checks what annotations do on a view and on an output device: highlighting, deleting, editing,
 * merging and drawing. Most tests put annotations into the fixture document's set or a local one,
 * run one action on a small canvas and then sample single pixels. Positions are in design cells
 * and both the view and the device use 10 pixels a cell, so cell 4 is pixel 40. The canvases start
 * white, which is why any other colour counts as ink.
 */
#include "lines/annotation_set.h"

#include "support/modal_expectations.h"
#include "printing/output_device.h"
#include "printsettings/print_options.h"
#include "resources/dialog_templates.h"
#include "view/view_fixture.h"

namespace {

constexpr COLORREF kViewWhite = RGB(255, 255, 255);

// Builds a text whose group decides whether it shares its fit factor with others; group 0 stands
// for no sharing.
CTextAnnotation ViewNote(double x1, double y1, double x2, double y2, const char* text, int group)
{
    CTextAnnotation t;
    t.SetRect(x1, y1, x2, y2);
    t.SetText(text);
    t.SetGroup(group);
    return t;
}

// The lowest row with ink, -1 when none.
int LowestInkedRow(Canvas& canvas)
{
    // Goes from the bottom up, so the first inked pixel found already gives the answer.
    for (int y = canvas.height - 1; y >= 0; y--)
        for (int x = 0; x < canvas.width; x++)
            if (canvas.At(x, y) != kViewWhite)
                return y;
    return -1;
}

} // namespace

using AnnotationViewTest = ViewFixture;

TEST_F(AnnotationViewTest, HighlightAtOutlinesTheFirstHitInXor)
{
    CAnnotationSet& set = doc->GetAnnotations();
    CAreaAnnotation area(255, 0, 0);
    area.SetRect(2, 2, 6, 6);
    set.AddArea(area);
    Canvas canvas(100, 100);
    Section section(canvas);
    // Pixel 150 is cell 15, outside the area that ends at cell 6, so nothing is drawn.
    set.HighlightAt(150, 150);
    EXPECT_EQ(canvas.Inked(), 0);
    set.HighlightAt(40, 40);
    // Width 10 / 5 + 1 = 3 along the sides from (20, 20) to (60, 60).
    EXPECT_NE(canvas.At(20, 40), kViewWhite);
    EXPECT_NE(canvas.At(40, 20), kViewWhite);
    EXPECT_EQ(canvas.At(40, 40), kViewWhite);
    // Drawing the same outline again in XOR restores the pixels, so a highlight is removed by a
    // second call with the same point.
    set.HighlightAt(40, 40);
    EXPECT_EQ(canvas.Inked(), 0);
}

TEST_F(AnnotationViewTest, ArrowHighlightIsWidenedByACell)
{
    CArrowAnnotation arrow;
    arrow.SetRect(5.5, 4, 2, 4);
    Canvas canvas(100, 100);
    Section section(canvas);
    arrow.DrawHighlight();
    // Ends rounded to columns 6 and 2: the box runs from (10, 30) to
    // (70, 50).
    EXPECT_NE(canvas.At(10, 40), kViewWhite);
    EXPECT_NE(canvas.At(70, 40), kViewWhite);
    EXPECT_NE(canvas.At(40, 30), kViewWhite);
    EXPECT_EQ(canvas.At(40, 40), kViewWhite);
}

TEST_F(AnnotationViewTest, DeleteAtAsksAndRedraws)
{
    CAnnotationSet& set = doc->GetAnnotations();
    CAreaAnnotation area(255, 0, 0);
    area.SetRect(2, 2, 6, 6);
    set.AddArea(area);
    // The text lies within the area, so the point (40, 40) hits both. Only the text goes, which
    // shows that texts are tried before areas.
    set.AddText(ViewNote(3, 3, 5, 5, "T", 0));
    // Adding the annotations may already have set both marks, so they are cleared to let the
    // checks below see only what DeleteAt does.
    ClearFullRepaintRequest();
    doc->SetChanged(FALSE);
    {
        ExpectMessageBox box("Do you wish to delete the annotation?", IDYES);
        set.DeleteAt(40, 40);
    }
    EXPECT_EQ(set.GetTextCount(), 0);
    EXPECT_EQ(set.GetAreaCount(), 1);
    EXPECT_TRUE(IsFullRepaintRequested());
    // The deletion is saved with the design: closing must ask about it.
    EXPECT_TRUE(doc->IsChanged());
    ClearFullRepaintRequest();
    doc->SetChanged(FALSE);
    // A miss leaves the document alone, and no message box is expected here.
    set.DeleteAt(150, 150);
    EXPECT_FALSE(IsFullRepaintRequested());
    EXPECT_FALSE(doc->IsChanged());
}

TEST_F(AnnotationViewTest, EditAtOpensTheDialogOfTheFirstHit)
{
    CAnnotationSet& set = doc->GetAnnotations();
    CAreaAnnotation area(255, 0, 0);
    area.SetRect(2, 2, 6, 6);
    set.AddArea(area);
    set.AddText(ViewNote(3, 3, 5, 5, "T", 0));
    RegisterProgramDialogTemplates();
    {
        ModalRecorder recorder;
        set.EditAt(40, 40);
        ASSERT_EQ(recorder.Requests().size(), 1u);
        // Cell 2.5 is inside the area but left of the text, so this opens the area's dialog, and
        // its id must differ from that of the text's.
        set.EditAt(25, 25);
        ASSERT_EQ(recorder.Requests().size(), 2u);
        EXPECT_NE(recorder.Requests()[0].id, recorder.Requests()[1].id);
        set.EditAt(150, 150);
        EXPECT_EQ(recorder.Requests().size(), 2u);
    }
}

TEST_F(AnnotationViewTest, MergeIntoActiveDesignMovesCopies)
{
    CAnnotationSet other;
    other.AddText(ViewNote(1, 1, 2, 2, "T", 0));
    // The offset is added to the copies: left 1 + 3 = 4 and top 1 + 4 = 5. The source set keeps
    // its own text.
    CAnnotationSet::MergeIntoActiveDesign(other, 3, 4);
    ASSERT_EQ(doc->GetAnnotations().GetTextCount(), 1);
    EXPECT_EQ(doc->GetAnnotations().GetText(0)->GetLeft(), 4);
    EXPECT_EQ(doc->GetAnnotations().GetText(0)->GetTop(), 5);
    EXPECT_EQ(other.GetTextCount(), 1);
    // Merging the design's own set into itself changes nothing.
    CAnnotationSet::MergeIntoActiveDesign(doc->GetAnnotations(), 1, 1);
    // A count of 2 would mean that the set had appended its own text to itself.
    EXPECT_EQ(doc->GetAnnotations().GetTextCount(), 1);
}

TEST_F(AnnotationViewTest, TextsOfOneQuickKeyShareTheTightestFit)
{
    Canvas canvas(200, 200);
    COutputDevice device(&canvas.dc);
    CAnnotationSet set;
    set.AddText(ViewNote(0, 0, 4, 2, "Wide text", 3));
    set.AddText(ViewNote(0, 4, 12, 8, "Wide text", 3));
    // Same size and words as the second text but in group 0, so it must keep its own factor
    // although the others are tied together.
    set.AddText(ViewNote(0, 10, 12, 14, "Wide text", 0));
    // Both factors are measured before drawing, because DrawAnnotations stores new ones in the
    // texts.
    const double tight = set.GetText(0)->ComputeFitFactor(&device, 10, 10, 0, 0);
    const double loose = set.GetText(1)->ComputeFitFactor(&device, 10, 10, 0, 0);
    // If the two were equal, the checks below could not tell a shared factor from a separate one.
    ASSERT_LT(tight, loose);
    set.DrawAnnotations(&device, 10, 10, 0, 0);
    EXPECT_EQ(set.GetText(0)->GetFitFactor(), tight);
    // The wide box alone would allow the larger factor; it takes the smaller one because the
    // narrow box of its group needs it.
    EXPECT_EQ(set.GetText(1)->GetFitFactor(), tight);
    EXPECT_EQ(set.GetText(2)->GetFitFactor(), loose);
    EXPECT_GT(canvas.Inked(), 0);
}

TEST_F(AnnotationViewTest, EmptyTextLinesAreAsHighAsAnI)
{
    int lowest[2];
    const char* texts[2] = {"A\r\nB", "A\r\n\r\nB"};
    for (int i = 0; i < 2; i++) {
        Canvas canvas(200, 200);
        COutputDevice device(&canvas.dc);
        CTextAnnotation text = ViewNote(0, 0, 20, 20, texts[i], 0);
        // A fixed point size keeps the line height equal in both passes. With auto size the extra
        // line could change the scale, and the two rows could not be compared.
        text.SetAutoSize(FALSE);
        text.SetPointSize(10);
        text.Draw(&device, 10, 10, 0, 0);
        lowest[i] = LowestInkedRow(canvas);
    }
    // Rules out -1, the result when nothing was drawn.
    ASSERT_GT(lowest[0], 0);
    // The middle line pushes B down by half a line (the block stays
    // centred).
    EXPECT_GT(lowest[1], lowest[0]);
}

TEST_F(AnnotationViewTest, OutsideTextDrawsAboveWithABracket)
{
    CAnnotationSet& set = doc->GetAnnotations();
    COutsideTextAnnotation outside;
    outside.SetRect(2, 0, 12, 0);
    outside.SetText("Title");
    set.AddOutsideText(outside);
    // A new outside text has row 0; adding it to the set gave it row 1, the first band next to the
    // design.
    ASSERT_EQ(set.GetOutsideText(0)->GetRow(), 1);
    // Bands of 4 rows above a design at row 0: drawn from row -6.
    Canvas canvas(200, 200);
    COutputDevice device(&canvas.dc);
    // With the first drawn row at -6, design row 0 lies at pixel 6 * 10 = 60.
    set.DrawOutsideTexts(&device, 10, 10, 0, -6);
    EXPECT_GT(canvas.Inked(), 0);
    // The bracket's foot at the left meets the design's top edge.
    const int pw = (10 + 18) / 10;
    EXPECT_EQ(canvas.At(20, 60 - pw - 1), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(40, 60 - pw - 1), kViewWhite);
}

TEST_F(AnnotationViewTest, SymbolsSitOnTheAreaUnderThem)
{
    CAnnotationSet& set = doc->GetAnnotations();
    CAreaAnnotation area(0, 200, 0);
    area.SetRect(0, 0, 10, 10);
    set.AddArea(area);
    CSymbolAnnotation symbol(1, SYMBOL_KIND_CROSS);
    symbol.SetRect(2, 2, 6, 4);
    set.AddSymbol(symbol);
    // The sample is the key's: printed in blocks, a square of the colour.
    doc->GetPrintOptions().SetOption(3, 1);
    Canvas canvas(200, 200);
    COutputDevice device(&canvas.dc);
    set.DrawAnnotations(&device, 10, 10, 0, 0);
    // Margin 0.1 cell: box (21, 21)-(59, 39), the sample a centred square.
    EXPECT_EQ(canvas.At(23, 30), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(40, 30), kRed);
}

// The samples of symbols follow the print settings as the key's do: a
// cross gets the key's outline with "Outline Symbols on Key", a backstitch
// takes the backstitch style. Box (21, 21)-(59, 39) as above: the cross's
// square is x 31 to 48; the backstitch's 16-to-1 strip is rows 28 and 29.
TEST_F(AnnotationViewTest, SymbolSamplesFollowThePrintSettings)
{
    CAnnotationSet& set = doc->GetAnnotations();
    CSymbolAnnotation cross(1, SYMBOL_KIND_CROSS);
    cross.SetRect(2, 2, 6, 4);
    set.AddSymbol(cross);
    doc->GetPrintOptions().SetOption(3, 1);
    for (BOOL outline : {FALSE, TRUE}) {
        doc->GetPrintOptions().SetOutlineSymbolsOnKey(outline);
        Canvas canvas(200, 200);
        COutputDevice device(&canvas.dc);
        set.DrawAnnotations(&device, 10, 10, 0, 0);
        // Column 31 is the left edge of the square, so it is black only with the outline on, while
        // the centre stays red either way.
        EXPECT_EQ(canvas.At(31, 30) == RGB(0, 0, 0), outline == TRUE) << outline;
        EXPECT_EQ(canvas.At(40, 30), kRed);
    }

    // The cross has to go first, because its red square covers rows 28 and 29 and would be counted
    // with the backstitch.
    set.DeleteAll();
    CSymbolAnnotation backstitch(1, SYMBOL_KIND_BACKSTITCH);
    backstitch.SetRect(2, 2, 6, 4);
    set.AddSymbol(backstitch);
    for (int style : {BACKSTITCH_SOLID_COLOUR, BACKSTITCH_PATTERN_BLACK}) {
        doc->GetPrintOptions().SetBackstitchStyle(style);
        Canvas canvas(200, 200);
        COutputDevice device(&canvas.dc);
        set.DrawAnnotations(&device, 10, 10, 0, 0);
        int red = 0;
        for (int y = 28; y < 30; y++)
            for (int x = 21; x < 59; x++)
                red += canvas.At(x, y) == kRed ? 1 : 0;
        if (style == BACKSTITCH_SOLID_COLOUR)
            EXPECT_GT(red, 0);
        else
            EXPECT_EQ(red, 0);
    }
}

TEST_F(AnnotationViewTest, TextsAreDrawnInTheDocumentsPrintoutFont)
{
    Canvas canvas(200, 200);
    COutputDevice device(&canvas.dc);
    CTextAnnotation text = ViewNote(0, 0, 12, 4, "Printout", 0);
    // Measured with the font as it stands, before the size changes. The same text object is
    // measured again afterwards, so the difference can only come from the document's font.
    const double plain = text.ComputeFitFactor(&device, 10, 10, 0, 0);
    // A font twice as large needs about half the scale to fit.
    doc->GetPrintFont().SetSize(20.0);
    const double large = text.ComputeFitFactor(&device, 10, 10, 0, 0);
    EXPECT_NEAR(large, plain / 2, plain / 10);

    doc->SetPrintFontColour(RGB(255, 0, 0));
    // Draw works with the stored factor, and computing one does not by itself show that it was
    // stored, so it is set here.
    text.SetFitFactor(large);
    text.Draw(&device, 10, 10, 0, 0);
    int red = 0;
    int black = 0;
    // The loops cover the text's box, 12 by 4 cells or 120 by 40 pixels. Finding red but no black
    // shows that the document's font colour replaced the default.
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 120; x++) {
            red += canvas.At(x, y) == RGB(255, 0, 0) ? 1 : 0;
            black += canvas.At(x, y) == RGB(0, 0, 0) ? 1 : 0;
        }
    EXPECT_GT(red, 0);
    EXPECT_EQ(black, 0);
}
