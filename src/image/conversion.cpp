// The conversion proper, after the last pixel: choose the colours, give
// them threads, size the design, match every pixel and finish the palette.
#include "image/image_converter.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/progress_windows.h"
#include "foundation/streams.h"
#include "image/backdrop_picture.h"
#include "image/backstitch_conversion.h"
#include "image/important_colours_dlg.h"
#include "palette/palette_access.h"
#include "palette/palette_bar.h"
#include "palette/palette_bar_requests.h"
#include "palette/palette_operations.h"
#include "printsettings/print_options.h"
#include "shell/post_frame_command.h"
#include "platform/windows/message_box.h"
#include "stitches/stitch_bar_requests.h"
#include "threads/thread_chart.h"
#include "tools/stitch_type_change.h"

namespace {

// View > Full View: the design is seen whole again once the picture has
// been marked.
constexpr int kFullViewCommand = 4077;

} // namespace

// Runs the conversion from the finished picture to the finished design: the user's marks first,
// then the colours, threads and design size, then the matching of pixels, and last the clearing up
// of palette, settings and work images. Each stage relies on the one before, as matching needs
// both the chosen colours and the resized design. A backdrop conversion skips the stages that
// choose colours and write stitches and only readies the backdrop. The mode decides whether
// colours are found anew, picked from the design's own or used as they stand. The document active
// at the start is made active again after the long stages.
void CImageConverter::Convert(BOOL preview)
{
    CTavelDoc* startDocument = GetActiveDocument();
    const int wantedColours = m_numCols;
    ReleaseBand();
    // Any progress display still open is ended before the dialogs below can appear.
    if (m_progressOpen) {
        EndProgress();
        m_progressOpen = FALSE;
    }
    // The area to convert and the important colours are marked on the
    // picture by the user; a preview takes the whole picture.
    if (m_convertPart && !IsBackdropConversion()) {
        // A preview marks every pixel as inside the area. Otherwise a missing mask starts with
        // nothing marked, while a mask that already exists is kept for the user to go on with.
        if (preview || m_areaMask.empty()) {
            for (int y = 0; y < GetImageHeight(); ++y)
                for (int x = 0; x < GetImageWidth(); ++x)
                    SetAreaPixel(x, y, preview ? TRUE : FALSE);
        }
        if (!preview && AreImportDialogsEnabled()) {
            // Cancelling does not stop the conversion: the marks are dropped and it goes on
            // without a chosen part. The important colours below work the same way.
            if (RunSelectImportantColoursDialog(this, 1) != IDOK) {
                m_areaMask.clear();
                m_convertPart = 0;
            }
            PostFrameCommand(kFullViewCommand);
        }
    }
    if (m_selectArea && !IsBackdropConversion() && m_mode != CONVERT_MATCH_PALETTE && !preview &&
        AreImportDialogsEnabled()) {
        if (m_importantMask.empty())
            SetImportantPixel(0, 0, FALSE);
        if (RunSelectImportantColoursDialog(this, 0) != IDOK) {
            m_importantMask.clear();
            m_selectArea = 0;
        }
        PostFrameCommand(kFullViewCommand);
    }
    CNestedWaitCursor waitCursor;
    const BOOL backdrop = IsBackdropConversion();
    // In these two modes the colours come from the design's own palette, so that palette decides
    // whether the picture is turned to grey. This has to precede the choice of colours and the
    // matching.
    if (!backdrop && (m_mode == CONVERT_MATCH_PALETTE || m_mode == CONVERT_MATCH_SUBSET)) {
        m_treatAsGrey = IsShadePalette();
        if (m_treatAsGrey)
            ConvertToGrey();
    }
    if (!backdrop && (m_mode == CONVERT_MATCH_PICTURE || m_mode == CONVERT_MATCH_CHART ||
                      m_mode == CONVERT_MATCH_MULTI || m_mode == CONVERT_MATCH_SUBSET)) {
        // The old colours go before new ones are found, except for a subset match, which picks
        // from them. Counting from 1 leaves the fabric's colour alone.
        if (m_mode != CONVERT_MATCH_SUBSET)
            for (int c = 1; c <= GetActiveLastColourIndex(); ++c)
                ClearPaletteColour(c);
        FindBestColours(m_mode == CONVERT_MATCH_MULTI);
        SetActiveDocument(startDocument, TRUE);
    }
    if (!backdrop && m_mode != CONVERT_MATCH_MOTIF) {
        if (!m_intoExistingDesign) {
            const int importScale = m_importScale;
            // The scale is changed only for the resize, so that the design's width and height are
            // worked out with it, and is put back straight afterwards.
            m_importScale = BackstitchDesignScale();
            ResizeActiveDesign(GetDesignWidth(), GetDesignHeight(), TRUE, 0, 0, 1);
            m_importScale = importScale;
            if (CTavelDoc* document = GetActiveDocument()) {
                // A resolution of 1400 gives a fabric count of 14, or 7 when stitches go over one
                // thread, since a cell then covers two of them each way.
                const double count = m_importResol / (IsOverOne() ? 200.0 : 100.0);
                document->GetPrintOptions().SetFabricCountAcross(count);
                document->GetPrintOptions().SetFabricCountDown(count);
            }
            SetActiveDocumentChanged(TRUE);
        }
        // A subset match keeps the palette's size and entries and only assigns threads; a palette
        // match needs neither step.
        if (m_mode == CONVERT_MATCH_SUBSET) {
            AssignThreads();
        } else if (m_mode != CONVERT_MATCH_PALETTE) {
            SetPaletteColourCount(m_numCols, FALSE);
            AssignThreads();
            WritePaletteColours();
        }
        SetActiveDocument(startDocument, TRUE);
    }
    if (!backdrop) {
        MatchToCurrentPalette();
        // The matching has just filled the tracer's label map, so the tracing can only come after
        // it.
        if (IsBackstitchType() && m_backstitchConverter)
            m_backstitchConverter->ConvertToBackstitch(m_convertToMode != 5, m_convertToMode == 7);
        SetActiveDocument(startDocument, TRUE);
    }
    if (m_colourSnapshot) {
        if ((m_mode == CONVERT_MATCH_PALETTE || m_mode == CONVERT_MATCH_SUBSET) && GetActiveDocument()) {
            // The stream is read from its start, wherever earlier use left its position. The
            // colours are put back only after the matching is done, and the snapshot is dropped in
            // the other modes as well.
            SeekStream(m_colourSnapshot, 0);
            GetActiveDocument()->LoadColours(m_colourSnapshot, TRUE);
            RebuildPaletteBar();
            RefreshStitchBar();
            RedrawPaletteBar();
        }
        ClearColourSnapshot();
    }
    if (!backdrop && m_mode == CONVERT_MATCH_CHART && GetActiveDocument()) {
        // Which colours are unused is known only once the stitches are written. Removing them
        // first leaves fewer to sort.
        RemoveUnusedColours(m_showProgress);
        SortPalette();
        SetActiveDocument(startDocument, TRUE);
    }
    if (!backdrop && m_mode != CONVERT_MATCH_MOTIF && m_convertToMode >= 9 && m_convertToMode <= 12)
        MakeLongStitchDesign();
    if (CTavelDoc* document = GetActiveDocument())
        m_coloursUsed = std::min(m_numCols, document->GetLastColourIndex());
    m_numCols = wantedColours;
    // The matching was the last step here to read the work image.
    FreeWorkImages();
    m_matchChart.reset();
    // The stored scale is the one the tracer worked at.
    m_importScale = BackstitchDesignScale();
    m_backstitchConverter.reset();
    // A picture read as the current motif leaves the user's conversion
    // settings alone: its motif mode would turn the next picture opened
    // into nothing.
    if (!m_backdropImport && !(m_importMode != 0 && m_intoExistingDesign) && m_mode != CONVERT_MATCH_MOTIF)
        SaveImportSettings(0);
    // An imported backdrop shows as it is; one kept under a conversion's
    // stitches shows very light, so that the stitches stand out.
    CTavelDoc* shown = GetActiveDocument();
    // Mode 0 is used for an imported backdrop and 2 in the other cases, even when the backdrop is
    // also to be kept.
    if (shown && shown->GetBackdrop() && (m_backdropImport || m_bgSave || backdrop))
        shown->GetBackdrop()->SetDisplayMode(m_backdropImport ? 0 : 2);
    if ((m_bgSave || backdrop) && m_backdrop)
        m_backdrop->SetReady(TRUE);
    RedrawAll();
}

// The caller admits only modes 9 to 12, so the default case stands for 12. The stitches must
// already be in the design, because the calls below convert what is there.
void CImageConverter::MakeLongStitchDesign()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    document->SetDesignType(DESIGN_LONG_STITCH, FALSE);
    // The corners are inclusive: a design 50 cells wide ends at 49. An empty design gives -1 and
    // is left with just its type changed.
    const int right = GetActiveDesignWidth() - 1, bottom = GetActiveDesignHeight() - 1;
    if (right < 0 || bottom < 0)
        return;
    switch (m_convertToMode) {
    case 9: ConvertRectToVerticalLongStitches(0, 0, right, bottom); break;
    case 10: ConvertRectToHorizontalLongStitches(0, 0, right, bottom); break;
    case 11: ConvertRectToForwardDiagonalLongStitches(0, 0, right, bottom); break;
    default: ConvertRectToBackwardDiagonalLongStitches(0, 0, right, bottom); break;
    }
}
