// Catalogue pages of a library: Print Motif Thumbnails (4452) prints the
// entries a library browser shows, Print Patterns (4510) the fill patterns
// of one group; so many columns and rows of small pictures to a page, each
// with its names under it, in the text font and page margins of the
// dialog's settings section.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

#include <vector>

class CDC;
class CMotifLibraryEntry;
class CPatternLibrary;

// Shortens a text that is wider than width - 2 on the context: four
// characters off and "..." on, one character less each round, while it has
// four characters or more.
CString FitPrintedLabel(CDC* dc, const CString& text, int width);

class CLibraryPrintDlg : public CHelpDialog {
public:
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    int GetPageCount() const;
    // Draws page (from 1) of the printout on a page of width by height
    // pixels, or on the context's printable page when they are -1.
    void DrawPage(CDC* dc, int page, int width = -1, int height = -1);

protected:
    CLibraryPrintDlg(UINT templateId, CWnd* parent, const char* section, int columns, int rows);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

    virtual int ItemCount() const = 0;
    virtual void DrawItem(CDC* dc, int index, RECT cell) = 0;
    // A line of text centred across the rectangle with its top at the
    // rectangle's bottom - the text's height - gap; the bottom moves up by
    // the height.
    static void DrawLabelLine(CDC* dc, const CString& text, RECT* rect, int gap);
    // Limits the grid to 1 .. 20 and shows the page count.
    void Validate();

    const char* m_section;
    int m_columns;
    int m_rows;
};

class CPrintMotifThumbnailsDlg : public CLibraryPrintDlg {
public:
    CPrintMotifThumbnailsDlg(const std::vector<CMotifLibraryEntry*>& entries, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int ItemCount() const override { return (int)m_entries.size(); }
    void DrawItem(CDC* dc, int index, RECT cell) override;

private:
    std::vector<CMotifLibraryEntry*> m_entries;
    BOOL m_libraryName = TRUE;
    BOOL m_categoryName = TRUE;
};

class CPrintPatternsDlg : public CLibraryPrintDlg {
public:
    CPrintPatternsDlg(CPatternLibrary* library, const CString& group, CWnd* parent);
    const std::vector<CString>& GetNames() const { return m_names; }

protected:
    int ItemCount() const override;
    void DrawItem(CDC* dc, int index, RECT cell) override;

private:
    CPatternLibrary* m_library;
    CString m_group;
    std::vector<CString> m_names;
};
