// CKeyBuilder: turns a key layout template into the positioned items of one
// printed key. Build makes the key's colour key tables, fits their columns,
// adds thread quantities when asked and expands the template's key tags;
// NextItem then hands out the items (symbols, texts, moves, line breaks)
// one at a time, each with its kind, start and end.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"
#include "threadusage/thread_length_settings.h"

#include <memory>
#include <string>

class CDC;
class CColourKeyTable;

// Kinds of key items.
constexpr int KEY_ITEM_FULL_STITCH = 2;
constexpr int KEY_ITEM_HALF_FORWARD = 3;
constexpr int KEY_ITEM_HALF_BACKWARD = 4;
constexpr int KEY_ITEM_PART_STITCH = 5;
constexpr int KEY_ITEM_LINE_STITCH = 6;
constexpr int KEY_ITEM_FRENCH_KNOT = 7;
constexpr int KEY_ITEM_BEAD = 8;
constexpr int KEY_ITEM_SPECIALTY_STITCH = 9;
constexpr int KEY_ITEM_COPYRIGHT = 13;
constexpr int KEY_ITEM_TEXT = 15;

// Sections of a key: a mask of these.
constexpr int KEY_SECTION_HEADING = 1;
constexpr int KEY_SECTION_STITCHES = 2;
constexpr int KEY_SECTION_INFORMATION = 4;
constexpr int KEY_SECTION_SCHEME_TITLE = 8;

// While a scope lives keys are built in preview mode, for the context they
// are drawn on (the Key Layout dialog's screen picture): their columns fit
// that context's width, not the printer page's, which in the picture's
// pixels would run far past its right edge.
class CKeyPreviewScope {
public:
    CKeyPreviewScope();
    ~CKeyPreviewScope();
    CKeyPreviewScope(const CKeyPreviewScope&) = delete;
    CKeyPreviewScope& operator=(const CKeyPreviewScope&) = delete;

private:
    bool m_previous;
};
BOOL IsKeyPreviewMode();

// The builder is a thread length settings holder: made, it loads them;
// gone, it writes them back.
class CKeyBuilder : public CThreadLengthSettings {
public:
    CKeyBuilder();
    ~CKeyBuilder() override;
    CKeyBuilder(const CKeyBuilder&) = delete;
    CKeyBuilder& operator=(const CKeyBuilder&) = delete;

    // The width the key's columns leave free; set before Build.
    void SetReservedWidth(int width) { m_reservedWidth = width; }
    int GetReservedWidth() const { return m_reservedWidth; }

    // Makes the tables of the active document's key and expands the
    // template (its text in layout) for the sections; with chartName set
    // only that chart's numbers are shown. With resetPosition the pen
    // starts at (0, 0); otherwise it carries on from the previous key.
    void Build(CDC* dc, const CString& layout, BOOL resetPosition, int sections, const CString& chartName,
               BOOL allSchemes);
    // The key lines one key tag stands for; other tags come back as they
    // are. empty is set when the tag gives nothing to show.
    CString ExpandKeyTag(const CString& tag, BOOL* empty);

    void SetLineTop(int y);
    // Makes the next item; FALSE when the expanded text is used up.
    BOOL NextItem();
    int GetItemKind() const { return m_itemKind; }
    CPoint GetItemPosition() const { return m_itemPosition; }
    CPoint GetPenPosition() const { return m_penPosition; }
    CString GetItemText() const { return m_itemText; }
    int GetItemColour() const { return m_itemColour; }
    CString GetThreadTitle() const { return m_threadTitle; }
    // Where a following block would start: the next line when the pen is
    // not at the left edge.
    CPoint GetEndPosition() const;

    // The group heading of a row: the thread type of its first chart with
    // a number, with the strands when rows differ in them.
    CString GetRowHeading(int row) const;
    BOOL HaveSameHeading(int a, int b) const;
    // Strands of the row's colour in the design's current chart.
    int RowStrands(int row) const;

private:
    // One kind of stitch of the template: its key tag, key line and title
    // keywords, its item kind and which rows of the row table it has.
    struct StitchKind {
        const char* keyTag;
        const char* lineKeyword;
        const char* titleKeyword;
        int itemKind;
        BOOL (*has)(const CColourKeyTable& table, int row);
    };
    static const StitchKind kStitchKinds[8];
    int CountRows(int kind) const;
    int FindRow(int kind, int n) const;

    void FitKeyColumns(CDC* dc, CColourKeyTable* measuring, BOOL allSchemes);
    void AddLengthColumns(CColourKeyTable* table);
    void GroupRowsByHeading();
    void ResetPosition();
    int GetItemTextWidth() const;
    int TextWidth(const CString& text) const;
    int LineHeight() const;
    int TextHeight() const;

    // The two passes over the template.
    BOOL ParseLayout();
    void ExtractTag(CString* out);
    BOOL ApplyMoveTag(const CString& tag);
    // A key line of the row: every column's cell padded to its width.
    CString RowCells(int row) const;
    CString NeedlepointKeyText() const;
    CString NotesText() const;
    CString FabricCountLines(const CString& label) const;
    int PrintableWidth() const;

    // The text still to read starts at m_workStart of m_work; text put in
    // front of it reuses the part already read, so reading is linear.
    BOOL WorkEmpty() const { return m_workStart >= m_work.size(); }
    char WorkFront() const { return m_work[m_workStart]; }
    bool PutInFront(const CString& text);
    // Puts a label of the template and a text of the design (notes,
    // designer, copyright) in front. Tags read inside the design's text
    // are not expanded in the same pass (only moves and the copyright
    // sign count), so a text that names its own tag cannot make the key
    // read it again and again.
    void PutDesignTextInFront(const CString& label, const CString& text);
    bool InDesignText(size_t position) const;
    void DropLeadingLineBreaks(int count);
    void SetWork(const CString& text);

    CString m_template;
    std::string m_work;
    size_t m_workStart = 0;
    // The design's text last put in front, as distances from the end of
    // m_work (which text put in front never moves): it spans the bytes
    // whose distance d has m_designTextTo < d <= m_designTextFrom.
    size_t m_designTextFrom = 0;
    size_t m_designTextTo = 0;
    // What may still be put in front in this pass.
    int m_readingsLeft = 0;
    size_t m_bytesLeft = 0;
    int m_itemKind = KEY_ITEM_TEXT;
    CPoint m_itemPosition{0, 0};
    CPoint m_penPosition{0, 0};
    CString m_itemText;
    int m_itemColour = 0;
    CDC* m_dc = nullptr;
    std::unique_ptr<CColourKeyTable> m_rowTable;
    std::unique_ptr<CColourKeyTable> m_lineTable;
    BOOL m_allStrandedCotton = FALSE;
    // Some rows' colours differ in strands: headings carry the count.
    BOOL m_mixedStrands = FALSE;
    int m_sections = 0;
    BOOL m_lineSuppressed = FALSE;
    BOOL m_lineEmpty = FALSE;
    int m_reservedWidth = 0;
    int m_symbolWidth = 0;
    CString m_threadTitle;
    CString m_chartName;
    int m_colourSections[256] = {};
    BOOL m_hasColourSections = FALSE;
    // The line height of the last NextItem, for GetEndPosition.
    int m_lineHeight = 0;
};
