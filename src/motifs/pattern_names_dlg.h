// Pattern Names (224): the group and name of a pattern library or
// pattern-line library entry. A new entry is offered a free "Pattern %d"
// name in its group; a group and name another entry has are refused
// unless the caller allows them (and asks about overwriting itself).
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

#include <functional>
#include <vector>

class CPatternLibrary;
class CPatternLineLibrary;

constexpr UINT IDD_PATTERN_NAMES = 224;
constexpr int PATTERN_NAMES_GROUP = 1122;
constexpr int PATTERN_NAMES_NAME = 1355;

class CPatternNamesDlg : public CHelpDialog {
public:
    CPatternNamesDlg(CPatternLibrary* library, CString* group, CString* name, BOOL suggest, BOOL allowExisting,
                     CWnd* parent);
    CPatternNamesDlg(CPatternLineLibrary* library, CString* group, CString* name, BOOL suggest,
                     BOOL allowExisting, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void FillNames();
    int EntryCount() const;
    CString EntryGroup(int index) const;
    CString EntryName(int index) const;
    BOOL Exists(const CString& group, const CString& name) const;

    CPatternLibrary* m_patterns = nullptr;
    CPatternLineLibrary* m_lines = nullptr;
    CString* m_group;
    CString* m_name;
    BOOL m_suggest;
    BOOL m_allowExisting;
};
