// The dialogs that maintain the chart list of the current mode and the
// user charts: Setup Thread (or Fabric) Charts with its items, Edit Colour
// Chart for one item, Select User Thread Chart and User Chart Setup.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/help_topic_dialog.h"
#include "platform/base/cstring.h"
#include "threads/chart_list_item.h"

#include <array>

// Bounds both dialogs' arrays and the slots the setup dialog loads, saves and clears: 0 to 199.
constexpr int CHART_LIST_LIMIT = 200;

class CSetupThreadChartsDlg : public CHelpTopicDialog {
public:
    CSetupThreadChartsDlg(CWnd* parent, BOOL fabric);
    int GetCount() const { return m_count; }
    // Does no range check: i must be from 0 to GetCount() - 1. The reference points into the
    // dialog and lives only as long as it.
    const CChartListItem& GetItem(int i) const { return m_items[(size_t)i]; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Fill(int selected);
    int Selected() const;
    void OnCreateNew();
    void OnSettings();
    void OnDelete();
    // Shifts the later entries down; the position must be below the count.
    void RemoveItem(int position);

    BOOL m_fabric;
    // The first m_count entries are the list; the one after them is used as working space while a
    // chart is created.
    std::array<CChartListItem, CHART_LIST_LIMIT> m_items;
    int m_count = 0;
};

class CEditColourChartDlg : public CHelpDialog {
public:
    CEditColourChartDlg(CChartListItem* item, BOOL isNew, BOOL fabric, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    BOOL ReadFields();
    void ShowFields();
    void Clamp();

    // Belongs to the caller and must outlive the dialog; OnOK writes the edited copies below into
    // it.
    CChartListItem* m_item;
    BOOL m_isNew;
    BOOL m_fabric;
    // Brightness and saturation are held within 0.01 to 100 when a field loses focus or a spin
    // moves.
    double m_brightness;
    double m_saturation;
    CString m_fileName;
    CString m_name;
};

class CSelectUserThreadChartDlg : public CHelpDialog {
public:
    explicit CSelectUserThreadChartDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::array<CChartListItem, CHART_LIST_LIMIT> m_items;
    // Number of filtered entries in use, which are also the rows of the list box.
    int m_count = 0;
};

class CUserChartSetupDlg : public CHelpDialog {
public:
    CUserChartSetupDlg(const CString& chartName, const CString& fileName, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // Shown in the dialog but never read back, so the chart is saved under the name it was opened
    // with.
    CString m_chartName;
    CString m_printName;
    // The defaults here serve charts that are not registered; the constructor replaces them for
    // the others.
    CString m_threadType = "Stranded Cotton";
    int m_isTapestry = 0;
    int m_strands = 6;
    double m_length = 8.0;
    CString m_amountName = "Skein";
    CString m_lengthName = "8m";
    CString m_fileName;
};
