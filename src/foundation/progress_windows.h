// Windows that show the progress of long work: the program's one progress
// box with its percentage, a modeless status window of three lines and a
// progress meter. All keep the wait cursor while they are open.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/memory.h"
#include "platform/base/cstring.h"

#include <memory>

// The progress box: one at a time; open it before stepping and end it.
void BeginProgress(const char* caption, int total);
// Shows "%d%% complete" when the percentage of done changed.
void StepProgress(int done);
void EndProgress();
// The open progress box's window; null when none is open.
HWND GetProgressWindow();

// The window that was active when a status window opened takes the
// keyboard again when it closes, unless another one has been activated
// meanwhile.
class CActiveWindowReturn {
public:
    CActiveWindowReturn();
    // Called once the status window is gone.
    void Restore(HWND closed) const;

private:
    HWND m_previous;
    HWND m_focus;
};

// Whether a status window lets the user stop the work it shows.
enum class StatusStop { NotOffered, Offered };

class CStatusWnd : public CBaseDialog {
public:
    // With StatusStop::Offered the window has a close box, and the close
    // box or Escape asks the work to stop (IsStopAsked); the window stays
    // until the work ends.
    CStatusWnd(const CString& caption, const CString& firstLine, CWnd* parent,
               StatusStop stop = StatusStop::NotOffered);
    ~CStatusWnd() override;
    void SetLine1(const CString& text);
    void SetLine2(const CString& text);
    void SetLine3(const CString& text);
    BOOL IsStopAsked() const { return m_stopAsked; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    StatusStop m_stop;
    BOOL m_stopAsked = FALSE;
    CActiveWindowReturn m_return;
    CString m_caption;
    CNestedWaitCursor m_waitCursor;
    CString m_line1;
    CString m_line2;
    CString m_line3;
};

class CMeterDlg : public CBaseDialog {
public:
    CMeterDlg(const CString& caption, int total, CWnd* parent);
    ~CMeterDlg() override;
    void SetPosition(int done);
    void Restart(const CString& caption, int total);
    const CString& GetText() const { return m_text; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CString m_caption;
    int m_total;
    CNestedWaitCursor m_waitCursor;
    CString m_text;
};
