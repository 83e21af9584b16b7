// CTextPageArea: formatted text placed in a rectangle of a page (inches):
// a stack of text areas laid out at the printer's resolution, so that the
// screen shows what prints, and drawn at any scale, optionally turned by
// quarter turns. Kind 0 of the page areas.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"
#include "printing/layout/page_area.h"

#include <memory>
#include <utility>
#include <vector>

class COutputDevice;
class CFontDescription;
class CTextArea;
class CWnd;
struct CStream;

constexpr int TEXT_PAGE_AREA_FIRST_TAG = 3841;
constexpr int TEXT_PAGE_AREA_OLD_TAG = 3842;
constexpr int TEXT_PAGE_AREA_AREAS_TAG = 3843;
constexpr int TEXT_PAGE_AREA_ORIENTATION_TAG = 3844;

class CTextPageArea : public CPageArea {
public:
    CTextPageArea();
    CTextPageArea(double left, double top, double right, double bottom);
    ~CTextPageArea() override;
    CTextPageArea(const CTextPageArea& other);
    CTextPageArea& operator=(const CTextPageArea& other);

    int GetAreaCount() const { return (int)m_areas.size(); }
    CTextArea* GetTextArea(int index) const;
    // The last area whose top is not below y.
    int FindAreaAt(int x, int y) const;
    void InsertArea(int index, CTextArea* area);
    void AddArea(CTextArea* area);
    void RemoveArea(int index);
    void NormaliseAll(BOOL all);
    BOOL RemoveEmptyAreas();
    void SetNeedsLayout(BOOL needs) { m_needsLayout = needs; }
    BOOL NeedsLayout() const { return m_needsLayout || !m_laidOut || !m_changedCells.empty(); }
    // Only the text of this cell changed: the next layout redoes that cell
    // and moves what follows, unless a whole layout is due anyway.
    void MarkCellChanged(int area, int cell);
    void SetEditing(BOOL editing) { m_editing = editing; }
    int GetLayoutWidth() const { return m_layoutWidth; }
    int GetLayoutHeight() const { return m_layoutHeight; }
    int GetRotation() const { return m_orientation; }
    void SetRotation(int orientation);
    double GetContentWidthInches() const;
    double GetContentHeightInches() const;
    void SetFont(const CFontDescription& description);
    // Appends the text to the first cell, each line break starting a new
    // paragraph.
    void SetPlainText(const CString& text);
    CString GetPlainText() const;

    void SetRect(double left, double top, double right, double bottom);
    // A one-shot request: the next layout sets the height to the text's.
    void SetFitHeight(BOOL fit) { m_fitHeight = fit ? TRUE : FALSE; }

    // Lays the text out on the printer context when it changed or the
    // size or resolution did; FALSE without a printer context.
    BOOL Layout();
    // Draws into the rectangle of the device in its units.
    void Draw(COutputDevice* device, int left, int top, int right, int bottom) override;
    // The Text Area dialog on a copy; on OK the copy is taken over, the
    // cards' repeated texts follow when the user wants, and the document
    // is changed.
    void Edit() override;
    // The dialog alone with the given parent: TRUE when the copy was taken.
    BOOL RunDialog(CWnd* parent);

    BOOL Save(CStream* stream) const override;
    BOOL Load(CStream* stream) override;
    int GetKind() const override { return PAGE_AREA_TEXT; }
    CString GetTypeName() const override { return "Text Area"; }
    CPageArea* Clone() const override { return new CTextPageArea(*this); }

private:
    std::vector<std::unique_ptr<CTextArea>> m_areas;
    int m_layoutWidth = 0, m_layoutHeight = 0, m_layoutDpiX = 0, m_layoutDpiY = 0;
    BOOL m_laidOut = FALSE;
    BOOL m_needsLayout = TRUE;
    BOOL m_editing = FALSE;
    BOOL m_fitHeight = FALSE;
    int m_orientation = 0;
    std::vector<std::pair<int, int>> m_changedCells;
};
