// CWinApp: the program's application object. It starts the program
// (InitInstance), runs the message loop with idle processing (OnIdle with
// a growing count while it asks for more and no message waits), keeps the
// document templates, the recent-file list, the registry profile and the
// printer defaults, and ends the program (ExitInstance).
//
//     class CMyApp : public CWinApp { BOOL InitInstance() override; };
//     CMyApp theApp;
//     int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
#pragma once

#include "platform/windows/cmd_target.h"
#include "platform/base/cstring.h"
#include "platform/gdi/printer_settings.h"
#include "platform/framework/document.h"

#include <string>
#include <vector>

class CDocTemplate;
class CWnd;

class CCommandLineInfo {
public:
    enum {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    } m_nShellCommand = FileNew;

    virtual ~CCommandLineInfo() = default;
    // One argument: isFlag when it began with '/' or '-' (given without
    // it), isLast for the last one.
    virtual void ParseParam(LPCSTR param, BOOL isFlag, BOOL isLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
    // The files named after the first when the command opens files.
    std::vector<CString> m_moreFileNames;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
};

// The most recently used files: newest first, compared without regard to
// case, kept in the profile under "Recent File List" as "File1", "File2" ...
class CRecentFileList {
public:
    CRecentFileList(UINT baseId, int size);
    void Add(LPCSTR path);
    void Remove(int index);
    int GetSize() const { return m_size; }
    int GetCount() const { return (int)m_files.size(); }
    CString operator[](int index) const;
    void ReadList();
    void WriteList();
    // Replaces the items from baseId on in the menu with the list.
    void UpdateMenu(HMENU menu);

    UINT m_nBaseId;

private:
    int m_size;
    std::vector<CString> m_files;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop; returns the exit code of WM_QUIT after ExitInstance.
    virtual int Run();
    // count starts at 0 when the queue becomes empty and grows with every
    // call; TRUE asks for another call.
    virtual BOOL OnIdle(LONG count);
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL IsIdleMessage(MSG* msg);

    // Documents.
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& position) const;
    virtual CDocument* OpenDocumentFile(LPCSTR path);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);
    // Asks for a file name in the open or save dialog, with the filter of
    // the document's kind. FALSE when none was given.
    virtual BOOL DoPromptFileName(CString& fileName, BOOL open, CDocument* document);

    // The command line.
    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    // Recent files.
    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    virtual void AddToRecentFileList(LPCSTR path);
    CRecentFileList* m_pRecentFileList = nullptr;

    // The profile: an INI file, under the registry key when one is set.
    void SetRegistryKey(LPCSTR key);
    UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);
    CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr);
    BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);
    // Bytes kept as hexadecimal text.
    BOOL GetProfileBinary(LPCSTR section, LPCSTR entry, std::vector<BYTE>& data);
    BOOL WriteProfileBinary(LPCSTR section, LPCSTR entry, const BYTE* data, UINT size);

    // The printer defaults: FALSE and nothing copied when there are none.
    BOOL GetPrinterDeviceDefaults(DEVMODE* devMode) const;
    BOOL SetPrinterDeviceDefaults(const DEVMODE& devMode);
    // Forgets the printer defaults (as when no printer is installed).
    void ClearPrinterDeviceDefaults() { m_hasDevMode = false; }

    const char* m_pszAppName = nullptr;
    const char* m_pszRegistryKey = nullptr;
    const char* m_pszProfileName = nullptr;
    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = 1;
    HINSTANCE m_hInstance = nullptr;

protected:
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    void OnFilePrintSetup();
    void OnOpenRecentFile(UINT id);

    std::vector<CDocTemplate*> m_templates;

    DECLARE_MESSAGE_MAP()

private:
    std::string m_appName;
    std::string m_registryKey;
    std::string m_profileName;
    DEVMODE m_devMode{};
    bool m_hasDevMode = true;
    // The last mouse move seen by IsIdleMessage: one to the same place
    // starts no idle round.
    HWND m_lastMoveWindow = nullptr;
    LPARAM m_lastMoveParam = -1;
};

// The application object; null before one is constructed. The main window
// (AfxGetMainWnd, platform/wnd.h) follows m_pMainWnd once Run starts.
CWinApp* AfxGetApp();

// Starts the toolkit, runs the application object's InitInstance and Run,
// ends the toolkit; the program's exit code. The arguments are kept for
// ParseCommandLine.
int AfxWinMain(int argc, char** argv);
// True from the start of AfxWinMain until it returns: an application object
// destroyed while it holds was ended by exit from inside the run.
bool AfxWinMainIsActive();
// The arguments AfxWinMain was given (UTF-8), without the program name.
const std::vector<std::string>& AfxGetCommandLineArguments();
void AfxSetCommandLineArguments(const std::vector<std::string>& arguments);
