// The Search Database dialog: a live count of the design files whose
// design information and modification date match the criteria, the last
// ten texts of each criterion, and Find Now, which shows the matches as
// thumbnails to open one (or, in pick mode, to choose one without opening
// it). Setup Field Names names the four user fields.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "platform/base/date_time.h"

class CFileDatabase;

constexpr int SEARCH_TEXT_CRITERIA = 9;

// Midnight of the day with today's day number months calendar months
// before now; a day the month lacks becomes its last day.
COleDateTime MonthsBefore(const COleDateTime& now, int months);
// The last second of the day the date falls on.
COleDateTime EndOfDay(const COleDateTime& date);

class CSearchDatabaseDlg : public CHelpDialog {
public:
    CSearchDatabaseDlg(CWnd* parent, int pickMode);
    const CString& GetSelectedPath() const { return m_selectedPath; }
    // Applies the criteria to the database (loaded fresh by the caller)
    // and enters the texts in their most-recent lists; the match count.
    int Search(CFileDatabase* database);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnRadio();
    void OnFromDateLeft();
    void OnToDateLeft();
    // Writes the date back as read (5/1/99 becomes 5/1/1999) and searches.
    void OnDateLeft(int id);
    void OnCriterionChanged();
    void OnFindNow();
    void OnSetupFieldNames();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyEnabling();
    void ShowUserFieldNames();
    void FillHistories();
    // Reads the controls and counts the matches into the status text.
    void RunSearch();

    CString m_selectedPath;
    int m_pickMode;
    CString m_texts[SEARCH_TEXT_CRITERIA];
    int m_active = 2;
    int m_dateChoice = 0;
    int m_dateMode = 0;
    int m_months = 1;
    int m_days = 1;
    CString m_fromDate;
    CString m_toDate;
};

class CSetupFieldNamesDlg : public CHelpDialog {
public:
    explicit CSetupFieldNamesDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_names[4];
};
