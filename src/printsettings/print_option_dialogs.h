// The small dialogs behind the Print Settings dialog's buttons that set
// print options it does not show itself: Printout Colour (208), Fonts
// (440), Numbering (228) and Advanced Stitch Display (442). Each reads the
// active document's print settings when made and stores them on OK.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/help_topic_dialog.h"
#include "platform/base/cstring.h"
#include "text/font_definition.h"

class CPrintoutColourDlg : public CHelpTopicDialog {
public:
    explicit CPrintoutColourDlg(CWnd* parent);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void Choose(COLORREF* colour, int swatch);

    COLORREF m_fontColour = 0;
    COLORREF m_printColour = 0;
};

class CPrintFontsDlg : public CHelpTopicDialog {
public:
    explicit CPrintFontsDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    CFontDefinition m_printFont;
    CFontDefinition m_titleFont;
    COLORREF m_fontColour = 0;
    CString m_printFontText;
    CString m_titleFontText;
};

class CNumberingDlg : public CHelpDialog {
public:
    explicit CNumberingDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void EnableSides();

    int m_order = -1;
    int m_left = -1;
    int m_right = -1;
    int m_showNumbers = 0;
    int m_keyStyle = -1;
};

class CAdvancedStitchDisplayDlg : public CHelpDialog {
public:
    explicit CAdvancedStitchDisplayDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_colourBlocks = 0;
    int m_lightAsSymbols = 0;
    int m_outlineSymbols = 0;
    int m_knotSize = 100;
    int m_fullSize = 100;
    int m_partSize = 100;
};
