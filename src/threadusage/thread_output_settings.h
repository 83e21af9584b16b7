// What the thread usage pages of the design report show: the lengths at
// each of the design's six fabric counts, the title, the strands, the
// length settings, the skein length and three free texts. The choices
// live in the section "ShowOutputSettings": an object loads them when
// constructed and writes them back when destroyed.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

class CThreadOutputSettings {
public:
    CThreadOutputSettings();
    virtual ~CThreadOutputSettings();
    CThreadOutputSettings(const CThreadOutputSettings&) = default;
    CThreadOutputSettings& operator=(const CThreadOutputSettings&) = default;

    void Load();
    void Save() const;
    // Fabric counts 1 to 6; FALSE for any other n.
    BOOL IsCountShown(int n) const;

    int showCount[6] = {1, 1, 1, 1, 1, 1};
    int showDesignTitle = 1;
    int showNumberOfStrands = 1;
    int showSettings = 1;
    int showSkeinLength = 1;
    CString textBelowSettings;
    CString textBelowThreadLengths;
    CString textBelowTitle;
};

// Output Settings (446): the choices above for the active document's
// fabric counts.
class COutputSettingsDlg : public CHelpDialog, public CThreadOutputSettings {
public:
    explicit COutputSettingsDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
