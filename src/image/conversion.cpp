// The conversion proper, after the last pixel: choose the colours, give
// them threads, size the design, match every pixel and finish the palette.
#include "image/image_converter.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/progress_windows.h"
#include "image/backdrop_picture.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_requests.h"
#include "palette/palette_operations.h"
#include "printsettings/print_options.h"
#include "stitches/stitch_bar_requests.h"

void CImageConverter::Convert(BOOL preview)
{
    CTavelDoc* startDocument = GetActiveDocument();
    const int wantedColours = m_numCols;
    ReleaseBand();
    if (m_progressOpen) {
        EndProgress();
        m_progressOpen = FALSE;
    }
    // The area and important-colour dialogs are not part of this program
    // yet: an area asked for covers the whole picture, as in a preview.
    if (m_convertPart && !IsBackdropConversion() && m_areaMask.empty()) {
        for (int y = 0; y < GetImageHeight(); ++y)
            for (int x = 0; x < GetImageWidth(); ++x)
                SetAreaPixel(x, y, TRUE);
    }
    (void)preview;
    CNestedWaitCursor waitCursor;
    const BOOL backdrop = IsBackdropConversion();
    if (!backdrop && (m_mode == CONVERT_MATCH_PALETTE || m_mode == CONVERT_MATCH_SUBSET)) {
        m_treatAsGrey = IsShadePalette();
        if (m_treatAsGrey)
            ConvertToGrey();
    }
    if (!backdrop && (m_mode == CONVERT_MATCH_PICTURE || m_mode == CONVERT_MATCH_CHART ||
                      m_mode == CONVERT_MATCH_MULTI || m_mode == CONVERT_MATCH_SUBSET)) {
        if (m_mode != CONVERT_MATCH_SUBSET)
            for (int c = 1; c <= GetActiveLastColourIndex(); ++c)
                ClearPaletteColour(c);
        FindBestColours(m_mode == CONVERT_MATCH_MULTI);
        SetActiveDocument(startDocument, TRUE);
    }
    if (!backdrop && m_mode != CONVERT_MATCH_MOTIF) {
        if (!m_intoExistingDesign) {
            ResizeActiveDesign(GetDesignWidth(), GetDesignHeight(), TRUE, 0, 0, 1);
            if (CTavelDoc* document = GetActiveDocument()) {
                const double count = m_importResol / (IsOverOne() ? 200.0 : 100.0);
                document->GetPrintOptions().SetFabricCountAcross(count);
                document->GetPrintOptions().SetFabricCountDown(count);
            }
            SetActiveDocumentChanged(TRUE);
        }
        if (m_mode == CONVERT_MATCH_SUBSET) {
            AssignThreads();
        } else if (m_mode != CONVERT_MATCH_PALETTE) {
            SetPaletteColourCount(m_numCols, FALSE);
            AssignThreads();
            WritePaletteColours();
        }
        SetActiveDocument(startDocument, TRUE);
    }
    if (!backdrop && m_mode != CONVERT_MATCH_MOTIF) {
        MatchToCurrentPalette();
        SetActiveDocument(startDocument, TRUE);
    }
    if (m_colourSnapshot) {
        if ((m_mode == CONVERT_MATCH_PALETTE || m_mode == CONVERT_MATCH_SUBSET) && GetActiveDocument()) {
            SeekStream(m_colourSnapshot, 0);
            GetActiveDocument()->LoadColours(m_colourSnapshot, TRUE);
            RebuildPaletteBar();
            RefreshStitchBar();
        }
        ClearColourSnapshot();
    }
    if (!backdrop && m_mode == CONVERT_MATCH_CHART && GetActiveDocument()) {
        RemoveUnusedColours(m_showProgress);
        SortPalette();
        SetActiveDocument(startDocument, TRUE);
    }
    if (CTavelDoc* document = GetActiveDocument())
        m_coloursUsed = std::min(m_numCols, document->GetLastColourIndex());
    m_numCols = wantedColours;
    FreeWorkImages();
    m_matchChart.reset();
    if (!m_backdropImport && !(m_importMode != 0 && m_intoExistingDesign))
        SaveImportSettings(0);
    if ((m_bgSave || backdrop) && m_backdrop)
        m_backdrop->SetReady(TRUE);
    RedrawAll();
}
