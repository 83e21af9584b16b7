// CTavelApp: the program's application object. It starts the program (the
// document template, the main frame, the command line, the frame shown
// maximised), drives the active design's background work at idle time and
// answers a few program-wide questions.
#pragma once

#include "platform/framework/win_app.h"

class CTavelDoc;
class CPrinterSetup;

class CTavelApp : public CWinApp {
public:
    CTavelApp();
    ~CTavelApp() override;

    BOOL InitInstance() override;
    BOOL OnIdle(LONG count) override;
    // Opens a design given on the command line or by the desktop.
    CDocument* OpenDocumentFile(LPCSTR path) override;

    // The view calls this after a press or move while Auto Repeat is on.
    void MarkActivity();
    BOOL CanUseImagingControl() const { return m_imagingAvailable; }
    void SetImagingAvailable(BOOL available) { m_imagingAvailable = available; }
    long GetLastActivity() const { return m_lastActivity; }
    // Activity within the last second holds the active design's idle work
    // back; a timer tick resumes it.
    BOOL IsIdleWorkHeldBack() const;

    // The five paper values (orientation, paper size, paper length and
    // width, scale) of the application's printer settings; FALSE when
    // there are none. Setting them without a printer chosen starts from
    // the default printer's settings.
    BOOL GetPrinterPaper(CPrinterSetup* out) const;
    BOOL SetPrinterPaper(const CPrinterSetup* paper);

    // Start-up steps, also run by tests.
    static void StartDatabaseConverter();
    // Makes the document template of the product identity.
    void AddDesignTemplate();

private:
    BOOL m_imagingAvailable = TRUE;
    long m_lastActivity = 0;
};

// The application object, or null.
CTavelApp* GetTavelApp();
// 240, 246 or 256 by the product identity.
int GetMainFrameResourceId();
// Whether picture files and scans go through the imaging control: the
// application's flag, TRUE without an application.
BOOL CanUseImagingControl();
// A new design of the type through the framework's File New.
void NewDesignOfType(int type);
