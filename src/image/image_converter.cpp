// Construction, the start of an import and the hand-over of a picture's
// source file.
#include "image/image_converter.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "document/clear_active_design.h"
#include "document/design_template.h"
#include "document/undo_steps.h"
#include "printsettings/print_options.h"
#include "foundation/import_settings.h"
#include "foundation/message_boxes.h"
#include "foundation/progress_windows.h"
#include "foundation/streams.h"
#include "image/backdrop_picture.h"
#include "image/backstitch_conversion.h"
#include "image/convert_image_dlg.h"
#include "image/import_backdrop_dlg.h"
#include "image/import_wizard.h"
#include "image/palette_choice.h"
#include "chart/design.h"
#include "motifs/current_motif.h"
#include "foundation/program_settings.h"
#include "platform/base/files.h"
#include "platform/windows/wnd.h"
#include "shell/tavel_app.h"
#include "threads/chart_column.h"
#include "threads/chart_entry.h"
#include "threads/thread_chart.h"

#include <algorithm>
#include <cmath>

namespace {

// Switches the settings dialogs of BeginImage and its backstitch detail question for the whole
// program. The yes/no questions about backdrops do not look at it.
BOOL g_importDialogsEnabled = TRUE;

constexpr int kRugDesign = 0x20000;


} // namespace

void SetImportDialogsEnabled(BOOL enabled)
{
    g_importDialogsEnabled = enabled ? TRUE : FALSE;
}

BOOL AreImportDialogsEnabled()
{
    return g_importDialogsEnabled;
}

// Path and design type come from the active document, if there is one; a type other than
// kRugDesign becomes 1. The fabric count is looked up by that type and kept in hundredths, 14 as
// 1400. A missing count, or one that truncates to 0, falls back to 1400.
CImageConverter::CImageConverter(BOOL backdropImport)
    : m_backdropImport(backdropImport ? TRUE : FALSE)
{
    CTavelDoc* document = GetActiveDocument();
    if (document)
        m_designPath = document->GetPathName();
    m_designType = document && document->GetDesignType() == kRugDesign ? kRugDesign : 1;
    CString key;
    GetDesignTypeKey(&key, m_designType);
    double across = -1, down = -1;
    GetFabricCounts(key, 0, &across, &down);
    m_importResol = across > 0 ? (int)(across * 100) : 1400;
    if (m_importResol <= 0)
        m_importResol = 1400;
    LoadImportSettings(0);
}

CImageConverter::~CImageConverter()
{
    ReleaseBand();
    if (m_progressOpen)
        EndProgress();
    ClearColourSnapshot();
    m_matchChart.reset();
    FreeWorkImages();
    // Only a file the program made for this picture goes with it.
    if (!m_keepSourcePicture && !m_sourcePicture.IsEmpty())
        DeleteFile(m_sourcePicture);
}

void CImageConverter::FreeWorkImages()
{
    m_workImage.clear();
    m_workImage.shrink_to_fit();
    m_band.clear();
}

void CImageConverter::ClearColourSnapshot()
{
    if (m_colourSnapshot)
        CloseStream(m_colourSnapshot);
    // Resetting the pointer keeps a second call, such as the destructor's, from closing the stream
    // twice.
    m_colourSnapshot = nullptr;
}

// With keep FALSE the file belongs to the converter, whose destructor deletes it. A path set
// earlier is merely replaced; its file is not deleted here.
void CImageConverter::SetSourcePicture(const CString& path, BOOL keep)
{
    m_sourcePicture = path;
    m_keepSourcePicture = keep ? TRUE : FALSE;
}

BOOL CImageConverter::GetSourcePicture(CString& out) const
{
    out = m_sourcePicture;
    return m_keepSourcePicture;
}

// Takes ownership. While a chart is set, BeginImage does not load m_chartName for
// CONVERT_MATCH_CHART; nullptr brings that back.
void CImageConverter::SetMatchChart(CThreadChart* chart)
{
    m_matchChart.reset(chart);
}

int CImageConverter::BackstitchDesignScale() const
{
    if (!IsBackstitchType() || !m_backstitchConverter)
        return m_importScale;
    // BeginImage splits a backstitch scale between the converter and the tracer: 4000 at factor 2
    // leaves 2000 here and passes 2.0 on, and the product of the two is 4000 again.
    return std::max(1, (int)(m_importScale * m_backstitchConverter->GetScale() + 0.5));
}

// In thousandths of a pixel per stitch. A value of 0 or less is ignored and the previous scale
// stays.
void CImageConverter::SetImportScale(int scale)
{
    if (scale > 0)
        m_importScale = scale;
}

void CImageConverter::SetImportResol(int resolution)
{
    if (resolution > 0)
        m_importResol = resolution;
}

void CImageConverter::LoadMultiMatchChart()
{
    // The palettes and charts chosen, read from the end of the list: each
    // palette's colours are fixed design colours and one column of threads
    // to match to, each chart one column of its plain threads.
    CThreadChartListScope threadCharts;
    m_matchChart = std::make_unique<CThreadChart>();
    m_fixedColourCount = 0;
    m_fixedColourColumn.clear();
    // Counts the threads in the columns added so far, so that m_fixedColourColumn numbers threads
    // across all columns: the first colour of a palette that follows a chart of 400 threads gets
    // 400.
    int entriesBefore = 0;
    CString entry;
    int number = 0;
    for (int at = GetMultiListFirst(entry, &number); at >= 0; at = GetMultiListEntry(at, entry, &number)) {
        // The name follows its four-character kind, "(P) " or "(C) ".
        const CString name = entry.GetLength() > 4 ? entry.Mid(4) : CString();
        if (name.IsEmpty())
            continue;
        std::unique_ptr<CChartColumn> column;
        if (number >= 9999) {
            if (!LoadPaletteByName(name))
                continue;
            column.reset(MakePaletteColumn());
            if (!column)
                continue;
            // There are at most 255 fixed colours: with 250 present, a palette of 10 fills five
            // slots, yet its whole column is added to the match chart.
            for (int i = 0; i < column->GetCount() && m_fixedColourCount + i < 255; ++i) {
                const CChartEntry* thread = column->GetEntry(i);
                int* slot = m_palette[m_fixedColourCount + i];
                slot[0] = thread->GetRed();
                slot[1] = thread->GetGreen();
                slot[2] = thread->GetBlue();
                m_fixedColourColumn.push_back(entriesBefore + i);
            }
            m_fixedColourCount = std::min(m_fixedColourCount + column->GetCount(), 255);
        } else {
            CThreadChart chart;
            if (!chart.LoadByName(name))
                continue;
            column.reset(chart.MakeSingleColumn(FALSE));
            if (!column)
                continue;
            // Removed before the count is taken below, or the thread numbers of later palettes
            // would be too high.
            column->RemoveVariegated();
        }
        entriesBefore += column->GetCount();
        m_matchChart->AddColumn(*column, TRUE);
    }
}

void CImageConverter::SetTemplate(CDesignTemplate* designTemplate)
{
    m_designTemplate.reset(designTemplate);
}

// Begins without a preview slot. BeginImage is called at most three times, and a -2 still left
// after that counts as cancelled.
int CImageConverter::BeginImageOnce(int width, int height, BOOL direct, BOOL fitToDesign, int modeFlags)
{
    int result = BeginImage(0, nullptr, width, height, direct, fitToDesign, modeFlags);
    // The wizard handed over to the Convert Image dialog (and switched
    // itself off), which is asked next; nothing is fed until one of them
    // has prepared the design.
    for (int rounds = 0; result == -2 && rounds < 2; ++rounds)
        result = BeginImage(0, nullptr, width, height, direct, fitToDesign, modeFlags);
    return result == -2 ? 0 : result;
}

// Asks for the settings, then prepares the design that receives the picture. Returns 1 when ready,
// 0 when the user cancels or declines a question, -1 when a preview document was prepared, and -2
// when the wizard hands over to the Convert Image dialog and the call must be repeated. Pass 0 is
// the real conversion; a nonzero pass with a previewSlot works on the document in that slot.
int CImageConverter::BeginImage(int pass, CTavelDoc** previewSlot, int width, int height, BOOL direct,
                                BOOL fitToDesign, int modeFlags)
{
    // All fifteen values are read before the first eleven keys are deleted: those serve a single
    // import, while the last four stay stored.
    for (int i = 0; i < 15; ++i)
        m_adjustments[i] = GetImportInt(kPictureAdjustmentKeys[i], 0, -1);
    for (int i = 0; i < 11; ++i)
        DeleteImportKey(kPictureAdjustmentKeys[i], -1);

    // 0x10 wins when both bits are set. The 0x40 bit below counts only together with one of them
    // and an active document.
    m_importMode = (modeFlags & 0x10) ? 1 : (modeFlags & 0x08) ? 2 : 0;
    m_intoExistingDesign = 0;
    CTavelDoc* active = GetActiveDocument();
    if (m_importMode != 0 && active) {
        m_designType = active->GetDesignType();
        m_intoExistingDesign = (modeFlags & 0x40) ? 1 : 0;
        if (m_intoExistingDesign && m_convertPart) {
            m_mode = CONVERT_MATCH_PALETTE;
            m_paletteFile = "<Current Design>";
        }
        if (m_importMode == 2) {
            m_bgSave = 0;
            if (m_convertToMode == CONVERT_TO_BACKDROP) {
                m_convertToMode = 0;
                m_mode = CONVERT_MATCH_CHART;
            }
        }
    }
    // Starts set so that the first round runs. Each round clears it, and in this loop only
    // CONVERT_USE_WIZARD sets it again, so a cancelled dialog ends at the check with 0.
    m_restartFlag = 1;
    for (;;) {
        if (!m_restartFlag)
            return 0;
        m_restartFlag = 0;
        m_tentStitch = 0;
        m_sourceWidth = width > 0 ? width : 1;
        m_sourceHeight = height > 0 ? height : 1;
        if (direct)
            break;
        // A later pass asks again only when a preview document exists; otherwise the settings are
        // used as they stand.
        const BOOL show = (pass == 0 || (previewSlot && *previewSlot)) && AreImportDialogsEnabled();
        if (!show)
            break;
        if (!m_backdropImport && GetUseImportWizard()) {
            const INT_PTR answer = RunImportWizard(this);
            if (answer == ID_WIZFINISH) {
                pass = 0;
                break;
            }
            m_restartFlag = 0;
            if (answer == IMPORT_WIZARD_USE_DIALOG)
                return -2;
            pass = 1;
            continue;
        }
        int result = IDCANCEL;
        if (m_backdropImport) {
            pass = 0;
            result = RunImportBackdropDialog(this);
        } else {
            CConvertImageDlg dialog(this, previewSlot ? *previewSlot : nullptr, nullptr, m_importMode);
            // Cleared before the answer is known, so that OK after a preview converts into the
            // real design; CONVERT_REFRESH_PREVIEW sets it back to 1.
            pass = 0;
            result = (int)dialog.DoModal();
            if (result == IDOK)
                m_tentStitch = dialog.GetTentStitch();
        }
        if (result == IDOK)
            break;
        if (result == CONVERT_REFRESH_PREVIEW) {
            pass = 1;
            break;
        }
        if (result == CONVERT_USE_WIZARD) {
            m_restartFlag = 1;
            pass = 1;
        }
    }

    // No dialog has run for a direct import. k is the smallest whole reduction at which both sides
    // fit the design: 500 x 300 into 200 x 200 gives k = 3 (166 x 100) and scale 3000.
    if (direct) {
        SnapshotDesignColours();
        int k = 1;
        if (fitToDesign && active) {
            const int dw = GetActiveDesignWidth(), dh = GetActiveDesignHeight();
            while (m_sourceWidth / k > dw || m_sourceHeight / k > dh)
                ++k;
        }
        m_convertToMode = 0;
        m_scaleStyle = 3;
        m_importScale = k * 1000;
        m_mode = CONVERT_MATCH_MOTIF;
        m_bgSave = 0;
        m_numCols = m_orgNumCols = GetActiveLastColourIndex();
        m_backdropDestination = 0;
        m_useTemplate = 0;
        if (m_intoCurrentMotif)
            CreateCurrentMotif(GetImageWidth(), GetImageHeight());
        return 1;
    }

    if (pass && previewSlot) {
        // The document is created once and stays in the slot for later previews. Once it is
        // active, the steps below that use the active design work on it.
        if (!*previewSlot) {
            *previewSlot = new CTavelDoc;
            (*previewSlot)->SetDesignType(m_designType);
        }
        SetActiveDocument(*previewSlot, TRUE);
    }
    m_importWidth = m_sourceWidth;
    m_importHeight = m_sourceHeight;
    // Converting again into the design itself starts from an empty chart
    // of the design's size, unless only an area of it is converted.
    if (m_importMode != 0 && !m_convertPart && m_intoExistingDesign)
        if (CDesign* design = GetActiveDesign())
            design->ClearContents();

    if (IsBackstitchType()) {
        // The tracer keeps three bytes a sample and more while it works; a
        // large picture may be taken at lower detail.
        int factor = 1;
        // Counts six bytes a pixel, in double because the product could overflow an int. 1400 x
        // 1000 gives 8.4 million and asks, 1300 x 1000 does not.
        const double bytes = (double)m_sourceWidth * m_sourceHeight * 6;
        if (bytes > 8388608 && pass == 0 && AreImportDialogsEnabled()) {
            CBackstitchConversionScaleDlg dialog(bytes, &factor, m_importScale / 1000, AfxGetMainWnd());
            if (dialog.DoModal() != IDOK)
                return 0;
            factor = std::max(factor, 1);
        }
        // The scale is split here: 3000 with factor 2 becomes 1500, which the tracer gets as 1.5,
        // while m_importScale ends as 2000. The scale must be taken before m_importScale is
        // overwritten.
        m_importScale /= factor;
        if (factor != 1)
            m_scaleStyle = 1;
        const double scale = m_importScale / 1000.0;
        m_importScale = factor * 1000;
        // The work image is what the tracer is fed: the picture at the
        // lowered detail.
        m_backstitchConverter = std::make_unique<CBackstitchConverter>(GetImageWidth(), GetImageHeight(), scale);
        if (!m_backstitchConverter->IsReady())
            m_backstitchConverter.reset();
    } else {
        m_backstitchConverter.reset();
    }

    // Done before NewDesignOfType is called below, because the colours are read from whichever
    // design is active. A count of 0 or less means as many as that design has.
    if (!IsBackdropConversion() && (m_mode == CONVERT_MATCH_PALETTE || m_mode == CONVERT_MATCH_SUBSET) &&
        m_paletteFile == "<Current Design>") {
        if (m_numCols <= 0)
            m_numCols = m_orgNumCols = GetActiveLastColourIndex();
        SnapshotDesignColours();
    }

    if (IsBackdropConversion()) {
        m_bgSave = 0;
        // The product is taken in 64 bits so that it cannot overflow an int. At one byte a pixel,
        // 3000 x 2000 is announced as 5.7MB.
        if ((std::int64_t)width * height > 4194304 && pass == 0) {
            CString text;
            text.Format("The backdrop will take %.1fMB of memory\nDo you wish to continue?",
                        (double)width * height / 1048576.0);
            if (!AskYesNo("Large Backdrop", text))
                return 0;
        }
        // m_backdropDestination is 0 for the existing design, 1 for a new one and -1 while
        // undecided. If it is still undecided on a nonzero pass with a document active, the
        // existing design is taken.
        if (!m_useTemplate) {
            if (m_importMode != 0 && m_backdropSource)
                m_backdropDestination = 1;
            if (!m_backdropImport && GetActiveDocument() && m_backdropDestination == -1 && pass == 0)
                m_backdropDestination =
                    AskYesNo("Import Backdrop", "Do you wish to use the backdrop in the existing design?") ? 0 : 1;
            if (!GetActiveDocument() || m_backdropDestination == 1) {
                m_backdropDestination = 1;
                if (!(pass && previewSlot))
                    NewDesignOfType(m_designType);
            } else {
                m_backdropDestination = 0;
                if (CTavelDoc* document = GetActiveDocument()) {
                    // Undo brings back the backdrop the new one replaces.
                    RecordUndoStep("import backdrop", TRUE);
                    document->SetBackdrop(nullptr);
                    SetActiveDocumentChanged(TRUE);
                    document->SetPathName(m_designPath, FALSE);
                }
            }
        } else {
            m_backdropDestination = 1;
        }
    }
    if (m_useTemplate && m_designTemplate) {
        // A new design the template's size in cells, which takes the
        // template; the picture is converted into it.
        NewDesignOfType(m_designType);
        // Ownership leaves the converter here: the document takes the template, or it is deleted
        // below when there is no document. Another conversion with a template needs SetTemplate
        // again.
        CDesignTemplate* chosen = m_designTemplate.release();
        const double sx = chosen->GetScaleX(), sy = chosen->GetScaleY();
        // The template's scale is cells per unit of its size and also serves as the fabric count:
        // a width of 10 at scale 14 gives 140 cells.
        ClearActiveDesign(std::max((int)(chosen->GetWidth() * sx), 1), std::max((int)(chosen->GetHeight() * sy), 1),
                          nullptr, FALSE);
        if (CTavelDoc* document = GetActiveDocument()) {
            document->GetPrintOptions().SetFabricCountAcross(sx);
            document->GetPrintOptions().SetFabricCountDown(sy);
            document->SetDesignTemplate(chosen);
            chosen->ApplyItemsToActiveDesign();
        } else {
            delete chosen;
        }
        m_intoExistingDesign = 1;
    } else if (!IsBackdropConversion() && !m_intoExistingDesign && !(pass && previewSlot)) {
        NewDesignOfType(m_designType);
    }

    if (!IsBackdropConversion()) {
        if (m_mode == CONVERT_MATCH_CHART && !m_matchChart) {
            CThreadChartListScope threadCharts;
            m_matchChart = std::make_unique<CThreadChart>();
            m_matchChart->LoadByName(m_chartName);
        }
        if (m_mode == CONVERT_MATCH_MULTI)
            LoadMultiMatchChart();
        // Comes after the new design is made, since the colours are counted from the active
        // design. "<Design Default>" loads nothing and takes the colours that design already has.
        if ((m_mode == CONVERT_MATCH_PALETTE || m_mode == CONVERT_MATCH_SUBSET) &&
            m_paletteFile != "<Current Design>") {
            if (m_paletteFile != "<Design Default>")
                LoadPaletteByName(m_paletteFile);
            if (m_numCols <= 0)
                m_numCols = m_orgNumCols = GetActiveLastColourIndex();
            SnapshotDesignColours();
        }
        // Fewer colours are wanted than the palette holds, say 25 of 40: the palette's own column
        // becomes the chart to match, and the mode changes to the subset one.
        if (m_mode == CONVERT_MATCH_PALETTE && m_orgNumCols > m_numCols) {
            m_matchChart = std::make_unique<CThreadChart>();
            if (CChartColumn* column = MakePaletteColumn()) {
                m_matchChart->AddColumn(*column, TRUE);
                delete column;
            }
            m_mode = CONVERT_MATCH_SUBSET;
        }
    }
    if (!direct && pass && previewSlot)
        return -1;
    return 1;
}
