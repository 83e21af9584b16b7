// The library browser (250): one of the motif, repeat, border and frame
// libraries as pages of 15 thumbnails, filtered by library name, category
// and title. In select mode the chosen entry becomes the current motif,
// the current border or the chosen frame (motifs may also pick the shape
// the motif tool places them along); in edit mode entries are added,
// renamed and deleted.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/windows/tool_tip_ctrl.h"
#include "motifs/picture_frame.h"
#include "platform/base/cstring.h"
#include "platform/windows/button.h"
#include "platform/windows/menu.h"

#include <array>
#include <memory>
#include <vector>

class CDrawLibraryDlg;
class CMotifLibrary;
class CMotifLibraryEntry;

constexpr UINT IDD_DRAW_LIBRARY = 250;
constexpr int LIBRARY_FILTER_LIBRARY = 1475;
constexpr int LIBRARY_FILTER_CATEGORY = 101;
constexpr int LIBRARY_FILTER_TITLE = 1477;
constexpr int LIBRARY_FIRST_THUMBNAIL = 1487;
constexpr int LIBRARY_SCROLL = 1482;
constexpr int LIBRARY_SHAPE_BUTTON = 1531;
constexpr int LIBRARY_SHAPE_LABEL = 2239;
constexpr int LIBRARY_ADD = 1346;
constexpr int LIBRARY_EDIT = 1509;
constexpr int LIBRARY_EDIT_ALL = 2246;
constexpr int LIBRARY_DELETE = 1510;
constexpr int LIBRARY_DELETE_ALL = 2247;
constexpr int LIBRARY_ADD_TO_MOTIF_PAD = 2252;
constexpr int LIBRARY_ADD_FOLDER = 2245;
constexpr int LIBRARY_APPLY_FILTERS = 5263;
// The text that says how to fill an empty library.
constexpr int LIBRARY_EMPTY_HINT = 2993;
constexpr int kLibraryPage = 15;
// The settings section of the filters and the names last added under.
constexpr const char* LIBRARY_DEFAULTS_SECTION = "LibraryDefaults";

// Library index 0..3 to the kind of Part's store: motifs, repeats,
// borders, frames (anything else: motifs).
int LibraryKindOfIndex(int index);
// The entries, in library order, whose library name, category and title
// match the three filters ("<All>" matches everything; patterns as file
// names, several separated by ';').
std::vector<CMotifLibraryEntry*> FilterLibraryEntries(const CMotifLibrary& library, const CString& libraryFilter,
                                                      const CString& categoryFilter, const CString& titleFilter);
// A shape menu item's text as a shape name: ampersands, leading digits,
// leading blanks and trailing dots and blanks removed.
CString ShapeNameOfMenuText(const CString& text);

class CLibraryThumbnailButton : public CButton {
public:
    CLibraryThumbnailButton() = default;
    ~CLibraryThumbnailButton() override;
    CLibraryThumbnailButton(const CLibraryThumbnailButton&) = delete;
    CLibraryThumbnailButton& operator=(const CLibraryThumbnailButton&) = delete;

    void SetEntry(CMotifLibraryEntry* entry);
    CMotifLibraryEntry* GetEntry() const { return m_entry; }
    void SetOwner(CDrawLibraryDlg* owner) { m_owner = owner; }
    void SetSelected(BOOL selected);
    BOOL GetSelected() const { return m_selected; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    void DropPictures();
    // The picture area drawn into a bitmap of its own.
    HBITMAP RenderPicture(HDC dc, int width, int height) const;

    CMotifLibraryEntry* m_entry = nullptr;
    CDrawLibraryDlg* m_owner = nullptr;
    BOOL m_selected = FALSE;
    // The pictures drawn for the selected and the plain state, kept until
    // the entry changes.
    HBITMAP m_selectedPicture = nullptr;
    HBITMAP m_plainPicture = nullptr;
    SIZE m_pictureSize{};
};

class CDrawLibraryDlg : public CHelpDialog {
public:
    CDrawLibraryDlg(int libraryIndex, int unused, BOOL editMode, BOOL keepTool, CWnd* parent);
    ~CDrawLibraryDlg() override;

    int GetLibraryIndex() const { return m_libraryIndex; }
    const CPictureFrame& GetSelectedFrame() const { return m_selectedFrame; }
    BOOL SelectButton(CLibraryThumbnailButton* button);
    void OpenButton(CLibraryThumbnailButton* button);
    int GetSelectedIndex() const;
    CMotifLibrary& GetLibrary() { return *m_library; }
    // Puts the entry's motif on the motif pad.
    void AddEntryToMotifPad(CMotifLibraryEntry* entry);
    // The tip of the thumbnail with the control id: the motif's size in
    // cells and in the unit shown, and its title; empty without a design.
    CString GetThumbnailTip(int id);
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    CString SettingsKey(const char* base) const;
    void FillCombos(BOOL fromSettings);
    std::vector<CMotifLibraryEntry*> FilteredEntries();
    void RefreshThumbnails(BOOL resetScroll);
    void UpdateButtons();
    void EmptyPageFallback();
    // An empty library shows how to add entries in place of its thumbnails.
    void ShowEmptyLibraryHint();
    void AfterLibraryChange(BOOL sort);
    void SaveFilters();
    void ChooseEntry(CMotifLibraryEntry* entry);
    void AddEntry();
    void AddFolderEntries();
    void AfterAdding(INT_PTR result);
    void EditEntry();
    void EditAllEntries();
    void DeleteEntry();
    void DeleteAllEntries();
    void ReportDeleteFailed();
    BOOL TakeShapeCommand(int id);
    void ShowShapeMenu();

    std::unique_ptr<CMotifLibrary> m_library;
    std::array<CLibraryThumbnailButton, kLibraryPage> m_thumbnails;
    CToolTipCtrl m_toolTip;
    BOOL m_editMode;
    BOOL m_filterEdited = FALSE;
    BOOL m_keepTool;
    int m_shapeCommand = 4036;
    CMenu m_shapeMenu;
    int m_libraryIndex;
    CPictureFrame m_selectedFrame;
    int m_scroll = 0;
    CString m_shapeLabel = "Shape to draw with (currently Draw)";
};
