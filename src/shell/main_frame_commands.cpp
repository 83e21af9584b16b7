// The main frame's command handler: the preamble every command runs, and
// the commands of the File, View toolbar, Window and Help menus; the
// Annotate, undo and tool commands are handed to their subsystems.
#include "database/database_commands.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/change_design_type_dlg.h"
#include "document/convert_design_dlg.h"
#include "document/fabric_count_dlg.h"
#include "knitting/dialogs/stitch_counts_dlg.h"
#include "knitting/panels/garment_dialog_bar.h"
#include "document/layer_settings_dlg.h"
#include "document/new_design.h"
#include "document/open_designs.h"
#include "document/save_command_kinds.h"
#include "document/tavel_doc.h"
#include "document/template_commands.h"
#include "document/undo_manager.h"
#include "document/undo_steps.h"
#include "embroidery/embroidery_commands.h"
#include "image/imaging_loader.h"
#include "image/merge_conversions_dlg.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "lines/annotation_tools.h"
#include "motifs/current_motif.h"
#include "motifs/motif_dialog_commands.h"
#include "motifs/shape_library.h"
#include "palette/palette_bar_requests.h"
#include "palette/palette_commands.h"
#include "palette/symbol_dialog_commands.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/help_window.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/windows/message_box.h"
#include "printing/print_commands.h"
#include "printsettings/print_settings_session.h"
#include "stitches/stitch_bar.h"
#include "shell/alter_embedded_design_dlg.h"
#include "shell/about_dlg.h"
#include "shell/backdrop_commands.h"
#include "shell/document_bridge.h"
#include "shell/file_dialogs.h"
#include "shell/help.h"
#include "shell/main_frame.h"
#include "shell/unrouted_commands.h"
#include "shell/options_dlg.h"
#include "shell/post_frame_command.h"
#include "shell/recent_files.h"
#include "shell/sibling_calculator.h"
#include "shell/tavel_app.h"
#include "shell/toolbar_buttons_dlg.h"
#include "shell/view_designs_dlg.h"
#include "shell/web_pages.h"
#include "stitches/stitch_command.h"
#include "shell/saved_file_kinds.h"
#include "text/stitch_text_commands.h"
#include "tools/current_tool.h"
#include "tools/design_edit_commands.h"
#include "tools/tool_commands.h"
#include "stitches/lace_commands.h"
#include "printing/layout/page_layout_commands.h"
#include "tools/tool_mouse_event.h"
#include "view/pen_brush_cache.h"
#include "view/tavel_view.h"
#include "threadusage/colour_key_table.h"
#include "threadusage/new_thread_organiser_dlg.h"
#include "threadusage/show_report_dlg.h"
#include "threadusage/thread_stock_dlgs.h"

#include <algorithm>
#include <cstring>

namespace {

int g_lastCommand = 0;

// Commands that leave the current tool running.
const int kToolNeutral[] = {
    4031, 4032, 4043, 4044, 4045, 4072, 4073, 4075, 4076, 4077, 4078, 4088, 4089, 4090, 4109, 4110, 4111, 4112,
    4113, 4135, 4143, 4146, 4172, 4173, 4177, 4178, 4183, 4184, 4185, 4201, 4237, 4244, 4260, 4261, 4262, 4264,
    4265, 4275, 4276, 4277, 4278, 4279, 4280, 4281, 4282, 4290, 4291, 4295, 4296, 4297, 4335, 4344, 4345, 4353,
    4385, 4432, 4443, 4458, 4501, 4504, 4505, 4515, 4522, 4523, 4524, 4529, 4530, 4531, 4543, 4544, 4545, 4711,
    4757, 4997, 4998, 4999};
// Kept as well while the object selection tool is current.
const int kObjectToolNeutral[] = {4010, 4012, 4013, 4153, 4426, 4427, 4428, 4429,
                                  4737, 4738, 4739, 4740, 4741, 4742, 4743, 4744};

template <size_t N>
bool In(const int (&ids)[N], int id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

bool IsRecentEntry(int id)
{
    for (int first : {4800, 4810, 4820, 4830, 4840, 4860}) {
        if (id >= first && id <= first + 4)
            return true;
    }
    return false;
}

// Ends the help-context suspension on every way out of a command.
class CHelpContextSuspension {
public:
    CHelpContextSuspension() { SuspendHelpContext(TRUE); }
    ~CHelpContextSuspension() { SuspendHelpContext(FALSE); }
    CHelpContextSuspension(const CHelpContextSuspension&) = delete;
    CHelpContextSuspension& operator=(const CHelpContextSuspension&) = delete;
};

// The design type of a New command; 0 for other commands.
int NewCommandType(int id)
{
    switch (id) {
    case 4093: case 4198: return 1;
    case 4218: return 4;
    case 4180: return 16;
    case 4145: return 256;
    case 4200: return 128;
    case 4199: return 64;
    case 4241: return 2048;
    case 4302: case 4361: return 8192;
    case 4506: return 0x20000;
    case 4514: return 0x40000;
    case 4721: return 0x200000;
    case 4748: case 4764: return 0x800000;
    case 4094: case 4765: return 2;
    default: return 0;
    }
}

} // namespace

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL result = DispatchCommand(wParam, lParam);
    UpdateGarmentDesignerBar();
    // The command states follow at the next tick's idle round.
    WakeTimer();
    return result;
}

BOOL CMainFrame::DispatchCommand(WPARAM wParam, LPARAM lParam)
{
    ForgetPenWrappers();
    ForgetBrushWrappers();
    const int id = LOWORD(wParam);
    if (id == 1181 || id == 1182)
        return CMDIFrameWnd::OnCommand(wParam, lParam);
    if (id != 4458)
        g_lastCommand = id;
    FreeColourKeyTableCache();
    // A button still held from the menu or dialog that gave the command must
    // not drag in the view until the user presses it there.
    SetIgnoreDragAfterCommand(TRUE);
    if (id < 16384 && !In(kToolNeutral, id) && !(IsObjectSelectTool() && In(kObjectToolNeutral, id)))
        ToolMouseEvent(0, 0, 0, 0, TRUE);
    if (id != 4072 && (id < 4995 || id > 4999))
        SetHelpContext(id, nullptr);
    CHelpContextSuspension suspension;
    if (RunPrintFrameCommand(id))
        return 0;
    if (id == 4141) {
        RunPrintSettingsCommand();
        return 0;
    }
    if (IsRecentEntry(id)) {
        OpenRecentEntry(id);
        return 0;
    }
    if (id >= 5000 && id <= 7999) {
        // The shapes of the shapes library.
        SetIgnoreDragAfterCommand(FALSE);
        ExecuteShapeCommand(id);
        return 0;
    }
    if (RunPageLayoutCommand(id))
        return 0;
    if (RunThreadOrganiserCommand(id, this))
        return 0;
    BOOL handled = TRUE;
    const int result = RunFileCommand(id, &handled);
    if (handled)
        return result;
    handled = TRUE;
    const int toggled = ToggleBar(id, &handled);
    if (handled)
        return toggled;
    handled = TRUE;
    const int viewResult = RunViewCommand(id, &handled);
    if (handled)
        return viewResult;
    if (RunUndoCommand(id))
        return 0;
    if (RunAnnotateCommand(id))
        return 0;
    if (IsToolCommand(id)) {
        RunToolCommand(id);
        // The stitch toolbar shows the stitch now in force: the one asked
        // for, or the one before when its colour choice was declined.
        int code = 0;
        const int stitch = GetRememberedStitchCommand();
        if (stitch >= 1 && (GetStitchCodeOfCommand(id, &code) || id == stitch))
            SetCurrentToolButton(stitch, TRUE);
        return 0;
    }
    if (RunPaletteCommand(id))
        return 0;
    if (RunMotifCommand(id) || RunMotifDialogCommand(id))
        return 0;
    if (RunSymbolDialogCommand(id))
        return 0;
    if (RunStitchTextCommand(id))
        return 0;
    if (RunDesignEditCommand(id))
        return 0;
    if (RunStitchBarCommand(id))
        return 0;
    if (RunLaceCommand(id))
        return 0;
    if (RunBackdropCommand(id))
        return 0;
    if (RunDatabaseCommand(id, this) || RunEmbroideryCommand(id))
        return 0;
    if (id == 4088) {
        RunShowReportCommand(this);
        return 0;
    }
    if (RunThreadStockCommand(id, this))
        return 0;
    if (CMDIFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    return RunUnroutedCommand(id);
}

int CMainFrame::NewDesignCommand(int type)
{
    if (!NewDesign(TRUE, type, FALSE))
        return 1;
    RedrawAll();
    if (CTavelDoc* document = ::GetActiveDocument())
        document->SetChangedSinceUndoStep(TRUE);
    return 0;
}

int CMainFrame::RunFileCommand(int id, BOOL* handled)
{
    if (const int type = NewCommandType(id))
        return NewDesignCommand(type);
    switch (id) {
    case 4000:
        if (!NewDesign(FALSE, -1, FALSE))
            return 1;
        RedrawAll();
        if (CTavelDoc* document = ::GetActiveDocument())
            document->SetChangedSinceUndoStep(TRUE);
        return 0;
    case 4307:
        NewDesignOfType(0x4000);
        if (CTavelView* view = ::GetActiveView())
            view->ZoomToFit();
        if (CTavelDoc* document = ::GetActiveDocument())
            document->SetChangedSinceUndoStep(TRUE);
        return 0;
    case 4001:
        OpenFiles(GetBrowseFiles(), TRUE, FALSE);
        return 0;
    case 4251:
        OpenFiles(TRUE, TRUE, FALSE);
        return 0;
    case 4746:
        ShowDesignBrowser();
        return 0;
    case 4096:
        OpenFiles(FALSE, FALSE, FALSE);
        return 0;
    case 4255:
        OpenFiles(TRUE, FALSE, FALSE);
        return 0;
    case 4355:
        OpenFiles(FALSE, FALSE, TRUE);
        return 0;
    case 4358:
        OpenFiles(TRUE, FALSE, TRUE);
        return 0;
    case 4100:
    case 4359:
        AcquireCommand(id == 4359);
        return 0;
    case 4101:
    case 4363:
        SelectSourceCommand();
        return 0;
    case 4445:
        RunMergeConversionsCommand();
        return 0;
    case 4070:
        return CloseActiveDesign();
    case 4002:
        return SaveActiveDesign(FALSE, 0);
    case 4003:
        return SaveActiveDesign(TRUE, 0);
    case 4098:
        return SaveActiveDesign(TRUE, 5);
    case 4004:
        return SaveAll();
    case 4247:
    case 4248:
        return SaveStitchFont(id == 4248);
    case 4068:
    case 4069: {
        CTavelDoc* document = ::GetActiveDocument();
        if (!document)
            return 1;
        if (RefuseOtherDocumentKind(document, SaveCommandKind::Template))
            return 1;
        // A template not stored is a save that failed to whoever asked.
        const BOOL saved =
            id == 4068 ? SaveTemplate(document->GetDesignType()) : SaveTemplateAs(document->GetDesignType());
        return saved ? 0 : 1;
    }
    case 4348: {
        CChangeDesignTypeDlg dialog(this);
        if (dialog.DoModal() == IDOK) {
            PostMenuRebuild();
            RebuildPaletteBar();
        }
        return 0;
    }
    case 4108:
    case 4298:
    case 4736: {
        CTavelDoc* document = ::GetActiveDocument();
        if (!document)
            return 1;
        // A garment piece's counts change its size: ask first.
        if (!ConfirmAlterEmbeddedDesign())
            return 0;
        RecordUndoStep("stitch counts", TRUE);
        // Knitting, crochet and garments count stitches and rows.
        const int type = document->GetDesignType();
        if (type == 2 || type == 64 || type == 0x800000) {
            CStitchCountsDlg counts(this);
            // A template's window follows the new stitches and rows in
            // whole cells.
            if (counts.DoModal() == IDOK) {
                document->ScaleTemplateToFabric();
                RequestViewRedraw();
            }
            return 0;
        }
        CSetFabricCountDlg dialog(this);
        dialog.DoModal();
        return 0;
    }
    case 4229:
    case 4228: {
        if (!::GetActiveDocument())
            return 1;
        RecordUndoStep(id == 4229 ? "convert to cross stitch" : "convert to knitting", TRUE);
        INT_PTR answer;
        if (id == 4229) {
            CConvertToCrossStitchDlg dialog(this);
            answer = dialog.DoModal();
        } else {
            CConvertToKnittingDlg dialog(this);
            answer = dialog.DoModal();
        }
        // The design is of another type now: its menus, bars and palette
        // bar are those of the new type, as after Change Design Type.
        if (answer == IDOK) {
            PostMenuRebuild();
            RebuildPaletteBar();
        }
        return 0;
    }
    case 4201: {
        if (!::GetActiveDocument())
            return 1;
        RecordUndoStep("design layers", TRUE);
        CLayerSettingsDlg dialog(this);
        dialog.DoModal();
        return 0;
    }
    case 4066: NewTemplate(512); return 0;
    case 4226: NewTemplate(1024); return 0;
    case 4507: NewTemplate(0x80000); return 0;
    case 4067: OpenTemplate(512); return 0;
    case 4227: OpenTemplate(1024); return 0;
    case 4508: OpenTemplate(0x80000); return 0;
    case 4009:
        PostMessage(WM_CLOSE, 0, 0);
        return 0;
    case 4071:
        CloseAllDocuments();
        return 0;
    case 4072:
        return ShowContextHelp();
    case 4043: {
        CString file;
        RunHelp(*GetHelpFileName(&file, 0), HELP_FINDER, nullptr);
        return 0;
    }
    case 4044: {
        CString file;
        RunHelp(*GetHelpFileName(&file, 0), HELP_PARTIALKEY, "");
        return 0;
    }
    case 4045: {
        CString file;
        RunHelp(*GetHelpFileName(&file, 0), HELP_HELPONHELP, nullptr);
        return 0;
    }
    case 4046: case 4529: case 4530: case 4531: case 4757: {
        CAboutDlg dialog(this);
        dialog.DoModal();
        return 0;
    }
    case 4008: {
        // The garment designer's bar follows the options once garments
        // are built.
        COptionsDlg dialog(this);
        dialog.DoModal();
        return 0;
    }
    case 4384: {
        CViewDesignsDlg dialog(this);
        if (dialog.DoModal() != IDOK)
            return 0;
        // The frame's tiling counts side by side as vertical.
        MDITile(dialog.GetTileDirection() == 1 ? 0 : 1);
        for (CMDIChildWnd* child : GetChildren()) {
            if (!child->m_hWnd || child->IsIconic())
                continue;
            auto* view = dynamic_cast<CTavelView*>(child->GetActiveView());
            if (!view)
                continue;
            view->SetShowRuler(dialog.GetShowRulers() == 1);
            if (dialog.GetFullView())
                view->ZoomToFit();
            // The tiled window has a new size: a garment's pieces share it
            // again.
            view->LayoutChildPanels();
        }
        return 0;
    }
    case 4344:
        ShowCalculator(!IsCalculatorRunning());
        return 0;
    case 4345:
        ShowCalculator(TRUE);
        return 0;
    case 4772:
    case 4773: {
        // The browser that does not come up is said, not passed over.
        const char* page = id == 4772 ? kTavellePage : kBrisquelPage;
        if (!OpenInBrowser(page, SW_SHOWNORMAL))
            ShowErrorForFile("The web page %s could not be opened.", page);
        return 0;
    }
    case 4259: {
        CToolbarButtonsDlg dialog(this);
        dialog.DoModal();
        return 0;
    }
    case 4458:
        PostFrameCommand(g_lastCommand);
        return 0;
    case 4997:
        return 0;
    case 4998:
        RebuildMenus(TRUE);
        if (CTavelDoc* document = ::GetActiveDocument())
            document->UpdateTitle(FALSE);
        return 0;
    case 4999:
        RebuildMenus(FALSE);
        return 0;
    default:
        *handled = FALSE;
        return 0;
    }
}

int CMainFrame::CloseActiveDesign()
{
    CTavelDoc* document = ::GetActiveDocument();
    if (!document)
        return 0;
    // A design that edits a garment piece goes back into its garment
    // without a question.
    if (!QuerySaveActiveDocument())
        return 1;
    document->OnCloseDocument();
    return 0;
}

int CMainFrame::SaveActiveDesign(BOOL saveAs, int fileType)
{
    CTavelDoc* document = ::GetActiveDocument();
    if (!document)
        return 1;
    if (RefuseOtherDocumentKind(document, SaveCommandKind::Design))
        return 1;
    // Save puts a garment piece's chart back into its piece; Save As
    // writes it to a file of its own.
    if (!saveAs && CommitGarmentPieceChart(document)) {
        document->SetChanged(FALSE);
        return 0;
    }
    CString path = document->GetPathName();
    if (!saveAs && !path.IsEmpty() && !DocumentNeedsSaveAs(document) && IsSavableExtension(path))
        return WriteDesignFile(path) ? 0 : 1;
    // Save As offers the name without its extension.
    char buffer[MAX_PATH] = {};
    const char* dot = FileNameExtensionDot(path);
    const CString offered = dot ? path.Left((int)(dot - (const char*)path)) : path;
    strncpy(buffer, offered, MAX_PATH - 1);
    if (!RunSaveFileDialog(buffer, "Save", fileType))
        return 1;
    // Export Image writes pictures alone.
    const SaveTarget target = fileType == 5 ? SaveTarget::Picture : SaveTargetOfPath(buffer);
    if (!(target == SaveTarget::Picture ? WriteSavedFile(document, buffer, target) : WriteDesignFile(buffer)))
        return 1;
    // Saved to a design file, a piece's chart is a design of its own from
    // now on; a picture leaves it tied to its piece, so that its changes
    // still go back into the garment.
    CTavelDoc* garment = document->GetGarmentPieceOwner();
    if (garment && target == SaveTarget::Design) {
        garment->ForgetPieceChart(document);
        document->DetachFromGarmentPiece();
    }
    return 0;
}

void CMainFrame::ShowDesignBrowser()
{
    // One browser at a time: an open one comes to the front.
    for (CTavelDoc* document : OpenDesigns())
        if (document->IsBrowser()) {
            ActivateDocument(document);
            return;
        }
    NewDesign(FALSE, 0x400000, FALSE);
}

int CMainFrame::SaveAll()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 0;
    CTavelDoc* remembered = ::GetActiveDocument();
    int result = 0;
    POSITION templates = app->GetFirstDocTemplatePosition();
    while (templates) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(templates);
        for (CTavelDoc* document : DesignsOf(docTemplate)) {
            ActivateDocument(document);
            const int command = document->IsTemplate() ? 4068 : document->IsStitchFont() ? 4247 : 4002;
            // A document that was not saved stops the saving of its
            // template's documents, and Save All reports the failure.
            if (OnCommand(MAKEWPARAM(command, 0), 0) != 0) {
                result = 1;
                break;
            }
        }
    }
    if (remembered)
        ActivateDocument(remembered);
    SetActiveDocument(remembered, TRUE);
    return result;
}

CFrameToolBar* CMainFrame::BarOfToggleCommand(int id)
{
    switch (id) {
    case 4260: return &m_standardBar;
    case 4261: return m_stitchBar.get();
    case 4262: return m_layerBar.get();
    case 4275: return &m_docBars[kFileBar];
    case 4276: return &m_docBars[kEditBar];
    case 4277: return &m_docBars[kDrawBar];
    case 4278: return &m_docBars[kTextBar];
    case 4279: return &m_docBars[kViewsBar];
    case 4280: return &m_docBars[kPaletteBar];
    case 4281: return &m_docBars[kToolsBar];
    case 4282: return &m_docBars[kWindowBar];
    case 4283: return &m_docBars[kMotifBar];
    case 4385: return &m_docBars[kConvertBar];
    case 4488: return &m_docBars[kBorderBar];
    case 4489: return &m_docBars[kObjectBar];
    case 4494: return &m_docBars[kAnnotateBar];
    case 4500: return &m_docBars[kPageLayoutEditBar];
    default: return nullptr;
    }
}

int CMainFrame::ToggleBar(int id, BOOL* handled)
{
    CFrameToolBar* bar = BarOfToggleCommand(id);
    if (!bar) {
        *handled = FALSE;
        return 0;
    }
    bar->ToggleVisible();
    return 0;
}
