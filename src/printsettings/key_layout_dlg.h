// Key Layout (180): the design's key layout template, its key columns and
// line spacing, with a scrollable preview of the printed key; and Fabric
// Count Display (353): how fabric counts are written in the printed key
// for imperial and for metric users (settings section "FabricCountOutput").
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/help_topic_dialog.h"
#include "platform/base/cstring.h"
#include "platform/gdi/gdi_objects.h"

#include <memory>

class CKeyLayoutDlg : public CHelpTopicDialog {
public:
    explicit CKeyLayoutDlg(CWnd* parent);

    // Keeps a column count in 1..10.
    static int LimitColumns(int columns);
    // 1.0 for "Single", 2.0 for "Double", else the number the text begins
    // with (0.0 without one).
    static double ParseLineSpacing(const CString& text);
    // The tag around the caret: the "<" left of it that no ">" before the
    // caret closes and its matching ">" (nested pairs skipped). start and
    // end span the tag with its brackets.
    static BOOL FindEnclosingTag(const CString& text, int caret, int* start, int* end);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    // Takes the controls and stores them into the document.
    void StoreIntoDocument();
    void RefreshPreview();
    // Replaces the key tag around the caret with the key lines it stands
    // for; nothing changes without a printer or an enclosing tag.
    void ExpandTagAtCaret();
    void PaintPreview(const DRAWITEMSTRUCT* item);
    void Scroll(int bar, int code, int thumb);
    void ShowColumns();
    CRect PreviewInside();

    CString m_template;
    int m_columns = 1;
    std::unique_ptr<CBitmap> m_preview;
    CSize m_previewSize;
};

class CFabricCountDisplayDlg : public CHelpDialog {
public:
    explicit CFabricCountDisplayDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void UpdateSamples();

    CString m_imperial;
    CString m_metric;
    int m_imperialUnit = 1;
    int m_metricUnit = 2;
    CString m_imperialSample;
    CString m_metricSample;
    bool m_filled = false;
};

// The fabric count as the printed key writes it for the current units.
CString FormatFabricCountOutput(double stitchesPerInch);
