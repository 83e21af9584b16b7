// The listing dialogs' shared parts: text written on numbered report lines
// that are drawn on a page control, counted without output, or collected
// as plain text for the clipboard; the page control with its scroll bar,
// copying and printing. The design report and the thread quantities
// report derive from it.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "printing/print_page_loop.h"

#include <memory>

class CFontSelection;

class CReportDialog : public CHelpDialog {
public:
    CReportDialog(UINT templateId, CWnd* parent);

    // The number of the page's last line, written without output.
    virtual int CountLines() = 0;
    // Writes the page on dc; when printing only printed page `page`.
    virtual void DrawPage(HDC dc, BOOL printing, int page) = 0;
    // The font the listing's pages are written in, selected into dc until
    // the selection goes; none keeps dc's own font. The print job counts
    // the lines a page holds in it, as the pages are drawn.
    virtual std::unique_ptr<CFontSelection> SelectPageFont(HDC dc);

    void NewLine() { ++m_currentLine; }
    void WriteText(HDC dc, int x, const char* text);
    void WriteTextRight(HDC dc, int x, const char* text);
    // One report line per line of the text; a trailing break adds none.
    void WriteTextBlock(HDC dc, int x, CString text);

protected:
    static constexpr int kPageControl = 1083;
    static constexpr int kScrollBar = 1084;
    static constexpr int kTabControl = 1307;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Starts writing a page on dc: line 0, and the lines a printed page
    // holds (the page's lines are those after the first visible one up to
    // the last one). Returns the indent of the page's blocks.
    int BeginPage(HDC dc, BOOL printing, int page);
    // The visible line count and the scroll bar for the page's lines.
    void UpdateScrolling();
    void ScrollToTop();
    void RepaintPage();
    void CopyToClipboard();
    // The listing's print job; title names it in the printing window.
    BOOL PrintListing();

    int m_currentLine = 0;
    int m_firstVisibleLine = 0;
    int m_lastLine = 10000;
    BOOL m_countOnly = FALSE;
    BOOL m_copyMode = FALSE;
    CStringArray m_copyLines;
    int m_visibleLines = 10;
    int m_lineHeight = 1;

private:
    void Write(HDC dc, int x, const char* text, BOOL right);
    void DrawPageControl(HDC dc, const RECT& rect);
    void OnVScroll(int code, int position);
};
