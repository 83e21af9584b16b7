/*
 * Runs a program around one application object that registers itself when constructed. AfxWinMain
 * stores the arguments, starts the platform, then calls InitApplication, InitInstance and Run; Run
 * alternates idle rounds with message dispatch until the quit message arrives, and finishes with
 * ExitInstance. Command-line arguments become a shell command, which like the File menu commands
 * ends in OpenDocumentFile on the first registered document template. The recent-file list and the
 * program's settings share one profile file, whose path must be settled before either is read.
 * Name pointers such as m_pszAppName point into strings the object holds, so the two have to
 * change together.
 */
#include "platform/framework/win_app.h"

#include "platform/framework/application_runtime.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/file_dialog.h"
#include "platform/base/folders.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/framework_ids.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_box.h"
#include "platform/windows/message_queue.h"
#include "platform/base/modal_hook.h"
#include "platform/base/paths.h"
#include "platform/base/profile.h"
#include "platform/base/text_encoding.h"
#include "platform/windows/wnd.h"

#include "platform/windows/internal/window_record.h"
#include "platform/framework/internal/vector_positions.h"

#include <filesystem>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {
// Not owned: the constructor sets it and the destructor clears it, so the object constructed last
// is the one AfxGetApp returns.
CWinApp* g_app = nullptr;
std::vector<std::string> g_arguments;
// From the start of AfxWinMain until it returns.
bool g_winMainActive = false;
} // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

const std::vector<std::string>& AfxGetCommandLineArguments()
{
    return g_arguments;
}

void AfxSetCommandLineArguments(const std::vector<std::string>& arguments)
{
    g_arguments = arguments;
}

// The exit code is -1 when no application object exists, otherwise what Run or ExitInstance
// returns. The application object must already be constructed, usually as a static, because
// nothing here creates it.
int AfxWinMain(int argc, char** argv)
{
    std::vector<std::string> arguments;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    // Stored before InitInstance runs, since that is where a program would call ParseCommandLine,
    // which reads this list.
    g_arguments = arguments;
    PlatformStartup(argc, argv);
    CWinApp* app = AfxGetApp();
    int result = -1;
    g_winMainActive = true;
    // A failed InitApplication skips InitInstance. Run calls ExitInstance itself, so the other
    // branch calls it only when start-up was refused; either way it runs once.
    if (app && app->InitApplication() && app->InitInstance()) {
        result = app->Run();
    } else if (app) {
        result = app->ExitInstance();
    }
    // Lowered once the run is over, so that an application object destroyed after this deletes its
    // templates in the normal way.
    g_winMainActive = false;
    PlatformShutdown();
    return result;
}

bool AfxWinMainIsActive()
{
    return g_winMainActive;
}

// The command line.

void CCommandLineInfo::ParseParam(LPCSTR param, BOOL isFlag, BOOL)
{
    if (!param)
        return;
    // Switches are matched without regard to case, and unknown ones are ignored. A switch never
    // uses up the name after it; names are sorted out below by what is still empty.
    if (isFlag) {
        if (strcasecmp(param, "pt") == 0) {
            m_nShellCommand = FilePrintTo;
        } else if (strcasecmp(param, "p") == 0) {
            m_nShellCommand = FilePrint;
        } else if (strcasecmp(param, "Register") == 0 || strcasecmp(param, "Regserver") == 0) {
            m_nShellCommand = AppRegister;
        } else if (strcasecmp(param, "Unregister") == 0 || strcasecmp(param, "Unregserver") == 0) {
            m_nShellCommand = AppUnregister;
        } else if (strcasecmp(param, "dde") == 0) {
            m_nShellCommand = FileDDE;
        } else if (strcasecmp(param, "Embedding") == 0) {
            m_bRunEmbedded = TRUE;
            m_bShowSplash = FALSE;
        } else if (strcasecmp(param, "Automation") == 0) {
            m_bRunAutomated = TRUE;
            m_bShowSplash = FALSE;
        }
        return;
    }
    // The first plain name is the file. It turns the default FileNew into FileOpen but leaves a
    // command set by a switch alone, so "/p" followed by a name stays FilePrint. After "/pt" the
    // names fill file, printer, driver and port in that order.
    if (m_strFileName.IsEmpty()) {
        m_strFileName = param;
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    } else if (m_nShellCommand == FileOpen) {
        m_moreFileNames.push_back(param);
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty()) {
        m_strPrinterName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty()) {
        m_strDriverName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty()) {
        m_strPortName = param;
    }
}

// Recent files.

CRecentFileList::CRecentFileList(UINT baseId, int size) : m_nBaseId(baseId), m_size(std::clamp(size, 0, 16))
{
}

// Puts the path at the front. With a size of 4 and the list A, B, C, D, adding "c" gives c, A, B,
// D: the old entry goes first, and the new spelling is kept.
void CRecentFileList::Add(LPCSTR path)
{
    if (!path || !*path || m_size == 0)
        return;
    auto same = std::find_if(m_files.begin(), m_files.end(),
                             [&](const CString& file) { return strcasecmp(file.GetString(), path) == 0; });
    if (same != m_files.end())
        m_files.erase(same);
    m_files.insert(m_files.begin(), CString(path));
    // One insertion can exceed the limit by one at most, so this drops just the oldest entry.
    if ((int)m_files.size() > m_size)
        m_files.resize((size_t)m_size);
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < (int)m_files.size())
        m_files.erase(m_files.begin() + index);
}

// An index outside the list gives an empty string, which OnOpenRecentFile takes as "no such
// entry".
CString CRecentFileList::operator[](int index) const
{
    return index >= 0 && index < (int)m_files.size() ? m_files[(size_t)index] : CString();
}

// Replaces the list in memory with the stored one. Empty slots are skipped and the rest close up:
// with only File1 and File3 stored, File3 becomes the second entry.
void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    m_files.clear();
    for (int i = 0; i < m_size; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "File%d", i + 1);
        CString file = app->GetProfileString("Recent File List", key, "");
        if (!file.IsEmpty())
            m_files.push_back(file);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // Goes through all the slots, not just the used ones. A null value deletes the key, so entries
    // that have left the list do not come back at the next ReadList.
    for (int i = 0; i < m_size; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "File%d", i + 1);
        app->WriteProfileString("Recent File List", key, i < (int)m_files.size() ? m_files[(size_t)i].GetString() : nullptr);
    }
}

// The item with m_nBaseId marks where the list stands, so it is changed in place and never
// deleted. Without it a later call could not find the position and would return at once.
void CRecentFileList::UpdateMenu(HMENU menu)
{
    HMENU holder = nullptr;
    int position = 0;
    if (!FindMenuCommand(menu, m_nBaseId, &holder, &position))
        return;
    // Starts at 1 to spare the marker item. Deleting an id that is not in the menu does nothing,
    // so the first call needs no special case.
    for (int i = 1; i < m_size; ++i)
        ::DeleteMenu(holder, m_nBaseId + (UINT)i, MF_BYCOMMAND);
    // The marker stays as a greyed placeholder, ready for the next update.
    if (m_files.empty()) {
        ::ModifyMenu(holder, (UINT)position, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nBaseId, "Recent File");
        return;
    }
    // The first file takes over the marker and the others follow it: with the marker at position
    // 5, three files land at 5, 6 and 7. Their ids rise in step, which lets OnOpenRecentFile turn
    // an id back into an index. Text beyond 399 characters is cut off.
    for (size_t i = 0; i < m_files.size(); ++i) {
        char text[400];
        std::snprintf(text, sizeof text, "&%d %s", (int)i + 1, m_files[i].GetString());
        if (i == 0)
            ::ModifyMenu(holder, (UINT)position, MF_BYPOSITION | MF_STRING, m_nBaseId, text);
        else
            ::InsertMenu(holder, (UINT)position + (UINT)i, MF_BYPOSITION | MF_STRING, m_nBaseId + (UINT)i, text);
    }
}

// The application.

CWinApp::CWinApp(LPCSTR appName)
{
    if (appName)
        m_appName = appName;
    // Left null when no name is given, so that InitApplication or SetRegistryKey can fill it in
    // later.
    m_pszAppName = appName ? m_appName.c_str() : nullptr;
    g_app = this;
    // The structure starts zeroed and one byte less than the array is copied, so the name stays
    // terminated.
    std::strncpy(m_devMode.dmDeviceName, "Default printer", sizeof m_devMode.dmDeviceName - 1);
    // Tells readers of the structure which of its members hold values; a default added below needs
    // its flag here.
    m_devMode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE | DM_COPIES;
    m_devMode.dmOrientation = DMORIENT_PORTRAIT;
    m_devMode.dmPaperSize = DMPAPER_A4;
    // Tenths of a millimetre: A4 is 297 mm long and 210 mm wide.
    m_devMode.dmPaperLength = 2970;
    m_devMode.dmPaperWidth = 2100;
    m_devMode.dmScale = 100;
    m_devMode.dmCopies = 1;
    m_devMode.dmSize = sizeof(DEVMODE);
}

CWinApp::~CWinApp()
{
    if (AfxWinMainIsActive()) {
        // The process is ending from inside the run: the toolkit calls exit
        // once its display connection breaks, and the exit handlers destroy
        // a static application object after statics its documents' windows
        // and bars still use. The documents are left as they are, their
        // backups with them, kept where a leak check sees them as held.
        static auto* left = new std::vector<CDocTemplate*>;
        left->insert(left->end(), m_templates.begin(), m_templates.end());
    } else {
        // The application owns the templates given to AddDocTemplate.
        for (CDocTemplate* docTemplate : m_templates)
            delete docTemplate;
    }
    m_templates.clear();
    delete m_pRecentFileList;
    // A newer application object may have registered itself since; its pointer must stay.
    if (g_app == this)
        g_app = nullptr;
}

// Fills in only the names that are still missing, so it can run more than once and keeps what
// SetRegistryKey or the program has set. ProfileOf may call it well before AfxWinMain does.
BOOL CWinApp::InitApplication()
{
    if (!m_pszAppName) {
        m_appName = "tavel";
        m_pszAppName = m_appName.c_str();
    }
    // Comes after the application name is settled, because the path is built from it.
    if (!m_pszProfileName) {
        m_profileName = GetRegistryProfilePath(m_pszRegistryKey, m_pszAppName);
        m_pszProfileName = m_profileName.c_str();
    }
    SetAfxMessageBoxCaption(m_pszAppName);
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

// The recent-file list is written back here, so an override should call this version or changes to
// the list are lost.
int CWinApp::ExitInstance()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return 0;
}

BOOL CWinApp::IsIdleMessage(MSG* msg)
{
    if (!msg)
        return FALSE;
    // A mouse resting where it was and painting start no idle round. Timer
    // ticks do: idle work put off while the user was busy (the stitch
    // store's background pass) must resume once the user stops, when no
    // other message may come.
    if (msg->message == WM_MOUSEMOVE) {
        // The position is compared in its packed form, together with the window, as the same
        // coordinates in another window are a real move.
        if (msg->hwnd == m_lastMoveWindow && msg->lParam == m_lastMoveParam)
            return FALSE;
        m_lastMoveWindow = msg->hwnd;
        m_lastMoveParam = msg->lParam;
        return TRUE;
    }
    return msg->message != WM_PAINT;
}

// Offers the message to the target window's object and then to each parent in turn, until one
// returns TRUE; Run then does not dispatch it. Handles without a permanent object are passed over,
// and a message without a window goes straight to dispatch.
BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    for (HWND hwnd = msg ? msg->hwnd : nullptr; IsWindow(hwnd); hwnd = ::GetParent(hwnd)) {
        CWnd* object = CWnd::FromHandlePermanent(hwnd);
        if (object && object->PreTranslateMessage(msg))
            return TRUE;
    }
    return FALSE;
}

int CWinApp::Run()
{
    // InitInstance must have set m_pMainWnd by now for it to become the main window here.
    if (m_pMainWnd)
        AfxSetMainWnd(m_pMainWnd);
    MSG msg{};
    LONG count = 0;
    bool idle = true;
    int exitCode = 0;
    for (;;) {
        // Idle rounds while nothing waits and the application asks for more.
        while (idle && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // With the OnIdle below, count 0 returns TRUE and count 1 returns FALSE, so a quiet
            // queue gets two calls and the loop then blocks in GetMessage.
            if (!OnIdle(count++))
                idle = false;
        }
        // GetMessage returns 0 for WM_QUIT, whose wParam carries the code given to
        // PostQuitMessage.
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            exitCode = (int)msg.wParam;
            break;
        }
        if (!PreTranslateMessage(&msg))
            DispatchMessage(&msg);
        // Checked after handling, even for a message PreTranslateMessage consumed, since that too
        // may have changed command states. The count restarts at 0 so that the bars are updated
        // again.
        if (IsIdleMessage(&msg)) {
            idle = true;
            count = 0;
        }
    }
    int result = ExitInstance();
    // A non-zero quit code wins over the result of ExitInstance.
    return exitCode ? exitCode : result;
}

BOOL CWinApp::OnIdle(LONG count)
{
    if (count <= 0) {
        // Bars follow the command states once per idle round.
        std::vector<HWND> frames;
        // The handles are collected first, because the update messages run window code that may
        // create or destroy windows during the walk. For the same reason each handle is checked
        // again before it is used.
        for (HWND hwnd : AllWindows()) {
            CWnd* object = CWnd::FromHandlePermanent(hwnd);
            if (object && object->IsKindOf(RUNTIME_CLASS(CFrameWnd)) && IsWindowVisible(hwnd))
                frames.push_back(hwnd);
        }
        for (HWND hwnd : frames) {
            if (IsWindow(hwnd))
                ::SendMessage(hwnd, WM_IDLEUPDATECMDUI, TRUE, 0);
        }
        // Asks for another call, so an override that does background work at higher counts gets
        // its turn.
        return TRUE;
    }
    return FALSE;
}

// Takes ownership. A template already listed is ignored, since a second entry would be deleted
// twice. The first one added is the one used for New and Open.
void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate && std::find(m_templates.begin(), m_templates.end(), docTemplate) == m_templates.end())
        m_templates.push_back(docTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return FirstVectorPosition(m_templates);
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const
{
    return NextAtVectorPosition(m_templates, position);
}

// Only the first template is asked, whatever the file's extension. A null path asks for a new
// document, as OnFileNew does.
CDocument* CWinApp::OpenDocumentFile(LPCSTR path)
{
    if (m_templates.empty())
        return nullptr;
    return m_templates.front()->OpenDocumentFile(path);
}

// Stops at the first template that refuses, so later ones are not asked.
BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* docTemplate : m_templates) {
        if (!docTemplate->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    for (CDocTemplate* docTemplate : m_templates)
        docTemplate->CloseAllDocuments(endSession);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, BOOL open, CDocument* document)
{
    // The filter of the document's kind, then all files.
    CDocTemplate* docTemplate = document && document->GetDocTemplate() ? document->GetDocTemplate()
                                : m_templates.empty() ? nullptr : m_templates.front();
    // The dialog expects pairs of label and pattern, each ended by a zero, with one more zero
    // after the last. A filter name N with extension ".abc" gives N, "*.abc", "All Files (*.*)",
    // "*.*". The zeros are appended as single characters because a C string would end at them.
    std::string filter;
    CString extension;
    if (docTemplate) {
        CString name;
        if (docTemplate->GetDocString(name, CDocTemplate::filterName) &&
            docTemplate->GetDocString(extension, CDocTemplate::filterExt)) {
            filter += name.GetString();
            filter += '\0';
            filter += "*";
            filter += extension.GetString();
            filter += '\0';
        }
    }
    filter += std::string("All Files (*.*)") + '\0' + "*.*" + '\0' + '\0';
    // Zero-filled and copied one byte short, so the proposed name is always terminated. The dialog
    // writes its answer into the same buffer.
    std::vector<char> buffer(MAX_PATH * 4, '\0');
    std::strncpy(buffer.data(), fileName.GetString(), buffer.size() - 1);
    OPENFILENAME record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
    // The record only borrows these pointers; filter, buffer and extension must outlive the dialog
    // call.
    record.lpstrFilter = filter.c_str();
    record.lpstrFile = buffer.data();
    record.nMaxFile = (DWORD)buffer.size();
    record.lpstrTitle = open ? "Open" : "Save As";
    // The default extension is given without its dot: ".abc" is passed as "abc".
    record.lpstrDefExt = extension.IsEmpty() ? nullptr : extension.GetString() + (extension[0] == '.' ? 1 : 0);
    record.Flags = OFN_HIDEREADONLY | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    BOOL chosen = open ? GetOpenFileName(&record) : GetSaveFileName(&record);
    if (chosen)
        fileName = buffer.data();
    // After a cancel the caller's name is unchanged.
    return chosen && !fileName.IsEmpty();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    const auto& arguments = g_arguments;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool isLast = i + 1 == arguments.size();
        // A second slash marks a native path, so "/p" is a switch while "/home/a" is a file name.
        // A lone "-" or "/" counts as a name too.
        bool isFlag = !argument.empty() && (argument[0] == '/' || argument[0] == '-') && argument.size() > 1 &&
                      argument.find('/', 1) == std::string::npos;
        if (isFlag) {
            info.ParseParam(AnsiFromUtf8(argument.substr(1)).c_str(), TRUE, isLast);
        } else {
            // Files named on the command line are native paths, relative
            // ones to the folder the program was started in; the program
            // works with whole Windows paths, so that a file is known by
            // one name (its recent entry among them).
            const bool drive = argument.size() >= 2 && argument[1] == ':';
            std::string path = AnsiFromUtf8(argument);
            if (!drive) {
                // The error code form keeps a failed lookup from throwing; the argument is then
                // converted as it was typed. Otherwise, in the folder /home/u, "x/../b" becomes
                // /home/u/b before conversion.
                std::error_code failed;
                const std::filesystem::path whole = std::filesystem::absolute(argument, failed);
                path = WindowsPathFromNative(failed ? argument : whole.lexically_normal().string());
            }
            info.ParseParam(path.c_str(), FALSE, isLast);
        }
    }
}

// FALSE means either that a file could not be opened or that the command is finished and the
// program has no reason to run on; the caller cannot tell these apart by the result.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return TRUE;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        CDocument* document = OpenDocumentFile(info.m_strFileName);
        if (!document)
            return FALSE;
        // Sent rather than posted, so the print command has been handled before this returns and
        // the caller starts to shut down.
        if (m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
        return FALSE; // the program ends after printing
    }
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
    case CCommandLineInfo::FileDDE:
        // Nothing to register with the desktop: done.
        return FALSE;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    }
    return TRUE;
}

// Call it after SetRegistryKey, because the list is read from the profile at once. A maximum of 0
// keeps no list, and the list itself caps larger values at 16. A previous list is dropped without
// being written.
void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles)
{
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (maxRecentFiles > 0) {
        m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, (int)maxRecentFiles);
        m_pRecentFileList->ReadList();
    }
}

void CWinApp::AddToRecentFileList(LPCSTR path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

void CWinApp::SetRegistryKey(LPCSTR key)
{
    m_registryKey = key ? key : "";
    // Points at the object's own copy, so the caller's string may be temporary. It is taken again
    // after each assignment, which can move the text.
    m_pszRegistryKey = key ? m_registryKey.c_str() : nullptr;
    if (!m_pszAppName) {
        m_appName = "tavel";
        m_pszAppName = m_appName.c_str();
    }
    // Rebuilt even when a path exists already, since InitApplication would keep the old one.
    m_profileName = GetRegistryProfilePath(m_pszRegistryKey, m_pszAppName);
    m_pszProfileName = m_profileName.c_str();
}

namespace {
// Lets the profile be used before AfxWinMain has called InitApplication, for instance from a
// derived constructor.
const char* ProfileOf(CWinApp* app)
{
    if (!app->m_pszProfileName)
        app->InitApplication();
    return app->m_pszProfileName;
}
} // namespace

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue)
{
    return ::GetPrivateProfileInt(section, entry, defaultValue, ProfileOf(this));
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return ::WritePrivateProfileString(section, entry, text, ProfileOf(this));
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue)
{
    std::vector<char> buffer(4096);
    for (;;) {
        DWORD length = ::GetPrivateProfileString(section, entry, defaultValue ? defaultValue : "", buffer.data(),
                                                 (DWORD)buffer.size(), ProfileOf(this));
        // A cut-off value fills the buffer up to its last byte, so a length of size - 1 means try
        // again with more room. The buffer grows from 4096 by fours to 1 MB, where the text is
        // returned even if it was cut.
        if (length + 1 < buffer.size() || buffer.size() >= (1u << 20))
            return CString(buffer.data(), (int)length);
        buffer.resize(buffer.size() * 4);
    }
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value)
{
    return ::WritePrivateProfileString(section, entry, value, ProfileOf(this));
}

// Fails on missing or empty text, an odd number of digits or any character that is not a
// hexadecimal digit, and leaves data empty each time. Both letter cases are accepted.
BOOL CWinApp::GetProfileBinary(LPCSTR section, LPCSTR entry, std::vector<BYTE>& data)
{
    data.clear();
    CString text = GetProfileString(section, entry, "");
    if (text.IsEmpty() || text.GetLength() % 2 != 0)
        return FALSE;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    for (int i = 0; i < text.GetLength(); i += 2) {
        int high = nibble(text[i]);
        int low = nibble(text[i + 1]);
        if (high < 0 || low < 0) {
            data.clear();
            return FALSE;
        }
        // The high digit comes first: "1F" gives 1 * 16 + 15 = 31.
        data.push_back((BYTE)(high * 16 + low));
    }
    return TRUE;
}

// Null data or a size of 0 writes an empty string, which GetProfileBinary later reports as FALSE,
// the same as a missing entry.
BOOL CWinApp::WriteProfileBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT size)
{
    std::string text;
    static const char digits[] = "0123456789ABCDEF";
    for (UINT i = 0; data && i < size; ++i) {
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    return WriteProfileString(section, entry, text.c_str());
}

// Until SetPrinterDeviceDefaults or ClearPrinterDeviceDefaults is called, this gives the A4
// portrait settings of the constructor.
BOOL CWinApp::GetPrinterDeviceDefaults(DEVMODE* devMode) const
{
    if (!m_hasDevMode || !devMode)
        return FALSE;
    *devMode = m_devMode;
    return TRUE;
}

BOOL CWinApp::SetPrinterDeviceDefaults(const DEVMODE& devMode)
{
    m_devMode = devMode;
    // Also makes the defaults available again after ClearPrinterDeviceDefaults.
    m_hasDevMode = true;
    return TRUE;
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString name;
    if (DoPromptFileName(name, TRUE, nullptr))
        OpenDocumentFile(name);
}

void CWinApp::OnAppExit()
{
    // WM_CLOSE takes the same path as closing the window by hand, so the window can still refuse.
    // Without a main window the loop is ended directly.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
    else
        PostQuitMessage(0);
}

void CWinApp::OnFilePrintSetup()
{
    // The print setup dialog answers through the modal hook; its result
    // becomes the printer defaults when the print dialogs offer it.
}

void CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_pRecentFileList)
        return;
    // The reverse of UpdateMenu's numbering: the base id plus 2 is index 2, the third file.
    int index = (int)(id - m_pRecentFileList->m_nBaseId);
    // Held as a copy, because opening the file may reorder the list.
    CString path = (*m_pRecentFileList)[index];
    if (path.IsEmpty())
        return;
    // A file that cannot be opened any more leaves the list.
    if (!OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
}
