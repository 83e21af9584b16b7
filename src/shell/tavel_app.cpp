#include "printing/pdf_writer.h"
#include "shell/tavel_app.h"

#include "document/active_document.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "image/picture_cache.h"
#include "motifs/motif_library.h"
#include "foundation/program_settings.h"
#include "platform/base/files.h"
#include "platform/framework/desktop_services.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/drag_drop.h"
#include "platform/gdi/printers.h"
#include "platform/windows/message_box.h"
#include "resources/dialog_templates.h"
#include "shell/child_frame.h"
#include "shell/command_availability.h"
#include "shell/document_bridge.h"
#include "shell/file_dialogs.h"
#include "shell/main_frame.h"
#include "shell/main_frame_requests.h"
#include "shell/product.h"
#include "shell/program_files.h"
#include "shell/recent_files.h"
#include "shell/sibling_calculator.h"
#include "printsettings/printer_setup.h"
#include "threads/chart_preference_dialogs.h"
#include "threads/chart_registry.h"
#include "view/pen_brush_cache.h"
#include "view/tavel_view.h"
#include "platform/base/crt_runtime.h"
#include "threadusage/colour_key_table.h"

#include <ctime>
#include <utility>

namespace {

CTavelApp* g_app = nullptr;

// File > New: a design of the remembered type without a dialog.
constexpr UINT kFileNewCommand = 4000;

const char* ApplicationName()
{
    return GetProductIdentity() == kProductLace ? "Merrowin" : "Tavelle";
}

bool ProgramFileExists(const char* name)
{
    CString path;
    GetProgramFilePath(&path, name);
    return crt_access(path, 0) == 0;
}

} // namespace

BOOL CTavelApp::GetPrinterPaper(CPrinterSetup* out) const
{
    DEVMODE mode{};
    if (!out || !GetPrinterDeviceDefaults(&mode))
        return FALSE;
    out->orientation = mode.dmOrientation;
    out->paperSize = mode.dmPaperSize;
    out->paperLength = mode.dmPaperLength;
    out->paperWidth = mode.dmPaperWidth;
    out->scale = mode.dmScale;
    return TRUE;
}

BOOL CTavelApp::SetPrinterPaper(const CPrinterSetup* paper)
{
    DEVMODE mode{};
    if (!paper || !GetPrinterDeviceDefaults(&mode))
        return FALSE;
    if (!mode.dmDeviceName[0])
        mode = DefaultDevMode(DefaultPrinterName());
    mode.dmOrientation = (SHORT)paper->orientation;
    mode.dmPaperSize = (SHORT)paper->paperSize;
    mode.dmPaperLength = (SHORT)paper->paperLength;
    mode.dmPaperWidth = (SHORT)paper->paperWidth;
    mode.dmScale = (SHORT)paper->scale;
    mode.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE;
    // A length and width of 0 leave the size to the paper size code.
    for (auto [field, value] : {std::pair{(DWORD)DM_PAPERLENGTH, paper->paperLength},
                                std::pair{(DWORD)DM_PAPERWIDTH, paper->paperWidth}})
        mode.dmFields = value > 0 ? mode.dmFields | field : mode.dmFields & ~field;
    return SetPrinterDeviceDefaults(mode);
}

CTavelApp* GetTavelApp()
{
    return g_app;
}

int GetMainFrameResourceId()
{
    switch (GetProductIdentity()) {
    case kProductLace: return 256;
    case kProductKnitting: return 246;
    default: return 240;
    }
}

BOOL CanUseImagingControl()
{
    // The imaging control is the platform's own and always there; the
    // application's flag can still turn it off.
    CTavelApp* app = GetTavelApp();
    return app ? app->CanUseImagingControl() : TRUE;
}

CTavelApp::CTavelApp() : CWinApp(ApplicationName())
{
    g_app = this;
    crt_srand((unsigned)time(nullptr));
    SetRegistryKey("WRS");
}

CTavelApp::~CTavelApp()
{
    ClearPictureCache();
    FreeColourKeyTableCache();
    FreePenCache();
    FreeBrushCache();
    if (g_app == this)
        g_app = nullptr;
}

void CTavelApp::AddDesignTemplate()
{
    const UINT strings = GetProductIdentity() == kProductLace ? 134 : 133;
    AddDocTemplate(new CMultiDocTemplate(strings, RUNTIME_CLASS(CTavelDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CTavelView)));
}

BOOL CTavelApp::InitInstance()
{
    // The settings live in the program folder, which the platform has made
    // ready by now; so the constructor's settings work is done here.
    LocateProgramFolder();
    SetGridShown(GetDisplayGrid());
    SetAlternateGrid(GetAlternateGridSetting());
    SetJumpsShown(GetDisplayJumps());
    RegisterProgramDialogTemplates();
    SetCommandAvailabilityServices({&::CanUseImagingControl, &IsCalculatorInstalled, &LoadPdfLibrary});
    LoadStdProfileSettings(0);
    AddDesignTemplate();
    MergeMotifInstallPacks();
    // The first check may owe the user the chart preference question: it
    // is asked there, before the main window stands, rather than marked
    // asked unseen.
    SetChartPreferencePrompt(&RunSetupChartPreference);
    EnsureChartList();

    auto* frame = new CMainFrame;
    if (!frame->LoadFrame((UINT)GetMainFrameResourceId(), WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr)) {
        delete frame;
        return FALSE;
    }
    m_pMainWnd = frame;
    DragAcceptFiles(frame->m_hWnd, TRUE);

    CCommandLineInfo info;
    ParseCommandLine(info);
    // An embedding start has no counterpart here: no other program embeds
    // designs, so the frame is always shown.
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->UpdateWindow();
    if (info.m_nShellCommand == CCommandLineInfo::FileNew) {
        // A start without a file opens on a new design of the remembered
        // type and size, as File New makes it, ready to draw on.
        frame->SendMessage(WM_COMMAND, kFileNewCommand, 0);
    } else if (info.m_nShellCommand == CCommandLineInfo::FileOpen && !info.m_moreFileNames.empty()) {
        // Every file named opens in a window of its own, the last named in
        // front; one that cannot be read is reported and the others open.
        bool opened = OpenDocumentFile(info.m_strFileName) != nullptr;
        for (const CString& more : info.m_moreFileNames)
            opened = OpenDocumentFile(more) != nullptr || opened;
        if (!opened)
            return FALSE;
    } else if (!ProcessShellCommand(info)) {
        return FALSE;
    }
    EnsureChartList();
    StartDatabaseConverter();
    return TRUE;
}

CDocument* CTavelApp::OpenDocumentFile(LPCSTR path)
{
    // A file that cannot be read is reported by the document.
    CTavelDoc* document = OpenDesignWindow(path, 2);
    if (!document)
        return nullptr;
    AddToRecentList(0, path);
    return document;
}

BOOL CTavelApp::OnIdle(LONG count)
{
    if (CWinApp::OnIdle(count))
        return TRUE;
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return FALSE;
    const long now = clock_ms();
    if (m_lastActivity == 0 || m_lastActivity < now - 1000) {
        document->FitGridToContent();
        m_lastActivity = 0;
    }
    const BOOL more = document->RunIdleStep();
    return more && m_lastActivity == 0;
}

void CTavelApp::MarkActivity()
{
    m_lastActivity = clock_ms();
    WakeFrameTimer();
}

BOOL CTavelApp::IsIdleWorkHeldBack() const
{
    return m_lastActivity != 0 && GetActiveDocument() != nullptr;
}

void CTavelApp::StartDatabaseConverter()
{
    if (!ProgramFileExists("tavel.mdb") || ProgramFileExists("threaddb.dat") || ProgramFileExists("filedb.dat") ||
        !ProgramFileExists("dbconv.exe"))
        return;
    CString path;
    GetProgramFilePath(&path, "dbconv.exe");
    if (!StartProgram(path))
        AfxMessageBox("The database converter \"dbconv.exe\" does not run on this system: the old database "
                      "\"tavel.mdb\" was not converted.",
                      MB_OK | MB_ICONINFORMATION);
}

void NewDesignOfType(int type)
{
    // A picture converted while a file opens without a window (a batch
    // run) becomes a design without a window too, which its caller takes.
    if (GetOpeningHidden()) {
        auto* document = new CTavelDoc;
        document->SetDesignType(type);
        SetActiveDocument(document, TRUE);
        return;
    }
    OpenNewDesignWindow(type);
}
