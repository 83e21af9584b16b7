// What the fill style dialogs share: the clamps of their number fields,
// the group and name lists of a library, free "Pattern %d" names, the
// scrolling of their rows of samples, drawing one library pattern as a
// sample, and the current fill style kept aside so that Cancel can put it
// back after the live preview has written into it.
#pragma once

#include "motifs/fill_style.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <functional>
#include <vector>

class CComboBox;
struct DRAWITEMSTRUCT;
class CLibraryDesign;
class CPattern;
class CWnd;
class CPatternLibrary;

// The repeat offsets and spacings: -100..100.
int ClampRepeatOffset(int value);
// The scale text's leading integer kept in 1..9999 and written back as
// "%d %%"; the kept number.
int ClampScaleText(CString& text);
CString FormatScaleText(double scale);

// The groups of a library in library order, each listed once (a group
// that differs from one already listed only in case is left out).
std::vector<CString> ListGroups(int count, const std::function<CString(int)>& groupOf);
std::vector<CString> ListPatternGroups(const CPatternLibrary& library);
// The names of the patterns whose group is exactly group, in natural
// order (2 before 10); with dropDuplicates a name is listed once.
std::vector<CString> SortedPatternNames(const CPatternLibrary& library, const CString& group,
                                        BOOL dropDuplicates = FALSE);
// The lists are to show entry (when there is one, null otherwise): group
// and name become its own. TRUE when that changed them, and the entry's
// settings are to be loaded.
BOOL TakeEntryNames(const CLibraryDesign* entry, CString& group, CString& name);
// "Pattern %d" with the smallest number 1..999 no name of names uses (a
// name counts when it starts with exactly "Pattern " and the number after
// it is 1..999); 1000 when all are taken.
CString FreePatternName(const std::vector<CString>& names);
// The library's pattern group for the active design's type.
CString DefaultPatternGroup();

// Fills a combo box with texts; selects the first entry beginning with
// prefix (ignoring case) or, failing that and when pickFirst is set, the
// first entry. The selected index, or -1.
int FillCombo(CComboBox* combo, const std::vector<CString>& texts, const CString& prefix, BOOL pickFirst);

// The library entry that the dialog's group and name lists select, by
// find(group, name); -1 unless both lists have a selection.
int FindListedEntry(CWnd* dialog, int groupList, int nameList,
                    const std::function<int(const CString&, const CString&)>& find);
// The dialog's group list filled with groups and its name list with
// namesOf(the group chosen), each choosing its first entry that begins with
// group (name), else its first entry; without a group chosen the name list
// is left empty.
void FillGroupAndNameLists(CWnd* dialog, int groupList, int nameList, const std::vector<CString>& groups,
                           CString group, const std::function<std::vector<CString>(const CString&)>& namesOf,
                           const CString& name);

// The new position of a scroll bar after a scroll code (line, page, thumb,
// top, bottom), kept in 0..maximum.
int ScrolledPosition(int code, int thumb, int position, int maximum, int page);

// The owner-drawn samples of a library dialog: in the order of their ids
// they show the entries of a combo box from a scroll position on, and a
// scroll bar moves them a line or a page (as many as there are samples).
class CSampleScroller {
public:
    template <int N>
    CSampleScroller(const int (&sampleIds)[N], int listId, int scrollBarId)
        : m_ids(sampleIds), m_count(N), m_listId(listId), m_barId(scrollBarId)
    {
    }

    // The sample's place among the samples; -1 for another control.
    int OffsetOf(int controlId) const;
    // The list entry the sample at offset shows; -1 past the list's end.
    int EntryAt(CWnd* dialog, int offset) const;
    // After the list was filled: the position kept within it and the bar
    // given its range and position.
    void ListFilled(CWnd* dialog);
    // TRUE for a scroll message of the bar, which moves the samples and
    // redraws them when they moved.
    BOOL Scroll(CWnd* dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void Redraw(CWnd* dialog) const;
    // What a dialog's window procedure hands its samples: a sample's draw
    // request goes to draw with the sample's place, that of the control
    // largeId (the dialog's large sample, 0 for none) with place -1, and a
    // scroll message of the bar to Scroll. TRUE, and the procedure's
    // result in *result, when the message was one of those.
    BOOL TakeMessage(CWnd* dialog, UINT message, WPARAM wParam, LPARAM lParam, int largeId,
                     const std::function<void(int, const DRAWITEMSTRUCT*)>& draw, LRESULT* result);

private:
    int Maximum(CWnd* dialog) const;

    const int* m_ids;
    int m_count;
    int m_listId;
    int m_barId;
    int m_position = 0;
};

// A library pattern as a sample button shows it: light grey (or the
// background given), its name centred at the bottom, and above it the
// pattern repeated with its own settings.
void DrawPatternSample(HDC dc, const RECT& rect, CPattern* pattern, COLORREF background);
// The name centred at the bottom of a sample on a transparent background;
// the area left above it.
RECT DrawSampleName(HDC dc, const RECT& rect, const CString& name);
// A fill style drawn into an owner-drawn rectangle on light grey.
void DrawFillStyleInto(HDC dc, const RECT& rect, CFillStyle& style, BOOL grid, BOOL enlarge);
// The rectangle filled with the current thread colour (a solid fill).
void DrawCurrentColourInto(HDC dc, const RECT& rect);

// The current fill style as it was when a dialog opened; Restore puts it
// back (the dialogs' Cancel).
class CFillStyleKeeper {
public:
    CFillStyleKeeper() : m_kept(GetCurrentFillStyle()) {}
    void Restore() const { GetCurrentFillStyle() = m_kept; }

private:
    CFillStyle m_kept;
};

class CDesign;
// Runs Modify Colours on a copy of design standing in for the floating
// copy (the floating copy is put back afterwards); the recoloured copy,
// which the caller owns, or null without a design.
CDesign* RecolourCopy(const CDesign* design, CWnd* parent);
// Lets the user choose a motif; the chosen motif (the caller owns it) or
// null. The current motif is left as it was.
CDesign* ChooseMotif();
