/*
 * Runs the search dialog and the small dialog that names its four user fields. A changed control
 * makes its handler copy the controls into the members with UpdateData; RunSearch then loads a
 * database, passes it through Search and shows the count. Search works from the members alone, so
 * they must be current before it is called. Find Now takes the same path but keeps its filtered
 * database and hands it to the matches dialog, whose chosen path can end this one. Recent texts
 * and user field names are kept in the settings.
 */
#include "database/search_database_dlg.h"

#include "database/browser/matches_found_dlg.h"
#include "database/database_commands.h"
#include "database/file_database.h"
#include "foundation/dialog_helpers.h"
#include "foundation/import_settings.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "foundation/settings_file.h"
#include "foundation/string_helpers.h"
#include "platform/base/files.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/spin_button_ctrl.h"

#include <algorithm>

namespace {

constexpr UINT kSearchTemplate = 338;
constexpr UINT kFieldNamesTemplate = 360;
constexpr int kStatusText = 1754;
constexpr int kMonthsEdit = 1748;
constexpr int kDaysEdit = 1746;
constexpr int kFromEdit = 1749;
constexpr int kToEdit = 1747;
constexpr int kUserFieldNameChars = 13;
constexpr const char* kRecentSection = "MostRecentSearches";
constexpr const char* kUserNamesSection = "AdvancedUserSettings";

// The text criteria in the order they are applied, with the prefixes of
// their most-recent lists.
enum Criterion { kFileName, kDescription, kTitle, kDesigner, kCopyright, kUser1, kUser2, kUser3, kUser4 };
struct TextCriterion {
    int combo;
    const char* prefix;
};
// Indexed by Criterion, as m_texts is, so a row moved here without the enum would send one box's
// text to another filter. The four user rows must stay consecutive, because Search computes their
// index from the field number.
constexpr TextCriterion kCriteria[SEARCH_TEXT_CRITERIA] = {
    {1736, "Filename"}, {1075, "Description"}, {1756, "DesignTitle"}, {1739, "Designer"}, {1745, "Copyright"},
    {1880, "User1-"},   {1881, "User2-"},      {1882, "User3-"},      {1883, "User4-"}};
constexpr int kUserFieldLabels[4] = {1772, 1890, 1891, 1892};
constexpr int kUserFieldEdits[4] = {1769, 1887, 1888, 1889};

CString RecentKey(const char* prefix, int slot)
{
    CString key;
    key.Format("%s%d", prefix, slot);
    return key;
}

// Enters the text in its most-recent list unless one of the ten holds it
// exactly.
void RememberSearchText(const char* prefix, const CString& text)
{
    for (int slot = 0; slot < 10; ++slot)
        if (GetSettingString(kRecentSection, RecentKey(prefix, slot), "") == text)
            return;
    AddMostRecentSearch(prefix, text);
}

// The month counts from 1. The century rule makes 2000 a leap year and 1900 not, so February has
// 29 days in the first and 28 in the second.
int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The field counts from 0 but the key from 1: field 0 is stored as "User1".
CString UserFieldKey(int field)
{
    CString key;
    key.Format("User%d", field + 1);
    return key;
}

} // namespace

// Counts in whole months so that the borrow across a year needs no special case. Two months before
// 15 January 2024: 2024 * 12 + 0 - 2 = 24286, which divides into year 2023 and remainder 10, so
// November. One month before 31 March 2023 gives February, and the day is cut from 31 to 28.
COleDateTime MonthsBefore(const COleDateTime& now, int months)
{
    const int total = now.GetYear() * 12 + (now.GetMonth() - 1) - months;
    const int year = total / 12, month = total % 12 + 1;
    COleDateTime date;
    date.SetDate(year, month, std::min(now.GetDay(), DaysInMonth(year, month)));
    return date;
}

COleDateTime EndOfDay(const COleDateTime& date)
{
    COleDateTime day;
    day.SetDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 23, 59, 59);
    return day;
}

// The combo boxes search on each edit, while the number and date boxes wait until the focus
// leaves, so that a half-typed number does not meet the range check in DoDataExchange. The date
// boxes have handlers of their own because their text is rewritten before the search.
BEGIN_MESSAGE_MAP(CSearchDatabaseDlg, CHelpDialog)
ON_BN_CLICKED(1767, OnRadio)
ON_BN_CLICKED(1768, OnRadio)
ON_BN_CLICKED(1734, OnRadio)
ON_BN_CLICKED(1735, OnRadio)
ON_BN_CLICKED(1751, OnRadio)
ON_BN_CLICKED(1740, OnCriterionChanged)
ON_EN_KILLFOCUS(kFromEdit, OnFromDateLeft)
ON_EN_KILLFOCUS(kToEdit, OnToDateLeft)
ON_EN_KILLFOCUS(kMonthsEdit, OnCriterionChanged)
ON_EN_KILLFOCUS(kDaysEdit, OnCriterionChanged)
ON_CBN_SELCHANGE(1736, OnCriterionChanged)
ON_CBN_SELCHANGE(1075, OnCriterionChanged)
ON_CBN_SELCHANGE(1756, OnCriterionChanged)
ON_CBN_SELCHANGE(1739, OnCriterionChanged)
ON_CBN_SELCHANGE(1745, OnCriterionChanged)
ON_CBN_SELCHANGE(1880, OnCriterionChanged)
ON_CBN_SELCHANGE(1881, OnCriterionChanged)
ON_CBN_SELCHANGE(1882, OnCriterionChanged)
ON_CBN_SELCHANGE(1883, OnCriterionChanged)
ON_CBN_EDITCHANGE(1736, OnCriterionChanged)
ON_CBN_EDITCHANGE(1075, OnCriterionChanged)
ON_CBN_EDITCHANGE(1756, OnCriterionChanged)
ON_CBN_EDITCHANGE(1739, OnCriterionChanged)
ON_CBN_EDITCHANGE(1745, OnCriterionChanged)
ON_CBN_EDITCHANGE(1880, OnCriterionChanged)
ON_CBN_EDITCHANGE(1881, OnCriterionChanged)
ON_CBN_EDITCHANGE(1882, OnCriterionChanged)
ON_CBN_EDITCHANGE(1883, OnCriterionChanged)
ON_BN_CLICKED(1750, OnFindNow)
ON_BN_CLICKED(1773, OnSetupFieldNames)
END_MESSAGE_MAP()

CSearchDatabaseDlg::CSearchDatabaseDlg(CWnd* parent, int pickMode)
    : CHelpDialog(kSearchTemplate, parent), m_pickMode(pickMode)
{
    const COleDateTime today = COleDateTime::GetCurrentTime();
    m_fromDate = FormatDate(today - COleDateTimeSpan(90, 0, 0, 0), FALSE);
    m_toDate = FormatDate(today, FALSE);
}

// A value outside its range ends the exchange and makes UpdateData return FALSE, with the members
// after it left unread. Months and days are checked even while their boxes are disabled, so both
// must hold 1 to 999 before a search can follow.
void CSearchDatabaseDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    for (int i = 0; i < SEARCH_TEXT_CRITERIA; ++i) {
        if (dx->m_bSaveAndValidate) {
            if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kCriteria[i].combo)))
                m_texts[i] = GetComboText(combo);
        } else {
            DDX_CBString(dx, kCriteria[i].combo, m_texts[i]);
        }
    }
    DDX_Check(dx, 1740, m_active);
    // A radio value is the index of the pressed button in its group: m_dateChoice 1 switches the
    // date filter on, and m_dateMode picks the two dates (0), months (1) or days (2).
    DDX_Radio(dx, 1767, m_dateChoice);
    DDX_Radio(dx, 1734, m_dateMode);
    DDX_Text(dx, kMonthsEdit, m_months);
    DDV_MinMaxInt(dx, m_months, 1, 999);
    DDX_Text(dx, kDaysEdit, m_days);
    DDV_MinMaxInt(dx, m_days, 1, 999);
    DDX_Text(dx, kFromEdit, m_fromDate);
    DDX_Text(dx, kToEdit, m_toDate);
}

// The base call puts the members in the controls, so it comes first; the opening count then runs
// on the starting values.
BOOL CSearchDatabaseDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    ApplyEnabling();
    for (int spin : {1802, 1803})
        if (auto* control = static_cast<CSpinButtonCtrl*>(GetDlgItem(spin)))
            control->SetRange(1, 999);
    ShowUserFieldNames();
    FillHistories();
    RunSearch();
    return result;
}

// A field without a stored name keeps the label it already has.
void CSearchDatabaseDlg::ShowUserFieldNames()
{
    for (int i = 0; i < 4; ++i)
        if (HasSetting(kUserNamesSection, UserFieldKey(i)))
            SetDlgItemText(kUserFieldLabels[i], GetSettingString(kUserNamesSection, UserFieldKey(i), ""));
}

// An absent slot is skipped, so a gap does not hide later entries. This runs only on opening, as
// ResetContent would also clear a text typed in the box.
void CSearchDatabaseDlg::FillHistories()
{
    for (const TextCriterion& criterion : kCriteria) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(criterion.combo));
        if (!combo)
            continue;
        combo->ResetContent();
        for (int slot = 0; slot < 10; ++slot) {
            CString value;
            if (GetSettingStringIfPresent(kRecentSection, RecentKey(criterion.prefix, slot), value))
                combo->AddString(value);
        }
    }
}

// Works from the members, so after a click UpdateData(TRUE) must come first. With m_dateChoice 1
// and m_dateMode 2, for example, the days box is the only one of the four edit boxes enabled.
void CSearchDatabaseDlg::ApplyEnabling()
{
    const BOOL dated = m_dateChoice == 1;
    for (int id : {1734, 1735, 1751, 1802, 1803})
        EnableDlgItem(this, id, dated);
    EnableDlgItem(this, kFromEdit, dated && m_dateMode == 0);
    EnableDlgItem(this, kToEdit, dated && m_dateMode == 0);
    EnableDlgItem(this, kMonthsEdit, dated && m_dateMode == 1);
    EnableDlgItem(this, kDaysEdit, dated && m_dateMode == 2);
}

// An empty text, an m_active of 2 and an m_dateChoice other than 1 each leave their filter out, so
// with the starting values no filter runs and the count is what ResetMatches leaves.
int CSearchDatabaseDlg::Search(CFileDatabase* database)
{
    database->ResetMatches();
    auto apply = [&](int criterion, auto filter) {
        const CString& text = m_texts[criterion];
        if (text.IsEmpty())
            return;
        // The pattern is open at both ends: "rose" is passed as "*rose*". The text is remembered
        // without the stars.
        filter("*" + text + "*");
        // A file name is remembered only when it names a file or folder.
        if (criterion != kFileName || crt_access(text, 0) == 0)
            RememberSearchText(kCriteria[criterion].prefix, text);
    };
    apply(kFileName, [&](const CString& p) { database->FilterByPath(p); });
    if (m_active != 2)
        database->FilterByActiveFlag(m_active);
    apply(kDescription, [&](const CString& p) { database->FilterByDescription(p); });
    apply(kTitle, [&](const CString& p) { database->FilterByTitle(p); });
    apply(kDesigner, [&](const CString& p) { database->FilterByDesigner(p); });
    apply(kCopyright, [&](const CString& p) { database->FilterByCopyright(p); });
    if (m_dateChoice == 1) {
        const COleDateTime now = COleDateTime::GetCurrentTime();
        if (m_dateMode == 0) {
            // Fault mended: a range ending at midnight at the start of its
            // second date leaves out every file of that day, so the dates
            // the dialog starts with (90 days ago and today) never find a
            // design saved today. The range takes in the whole of its last day.
            database->FilterByModifiedDate(ParseDate(m_fromDate), EndOfDay(ParseDate(m_toDate)));
        } else if (m_dateMode == 1) {
            database->FilterByModifiedDate(MonthsBefore(now, m_months), now);
        } else {
            // Keeps the time of day, unlike the months: one day before 15:00 starts at 15:00
            // yesterday, whereas MonthsBefore starts at midnight.
            database->FilterByModifiedDate(now - COleDateTimeSpan(m_days, 0, 0, 0), now);
        }
    }
    // The database is given field numbers from 1; field 3 reads the text at kUser1 + 2, which is
    // kUser3.
    for (int field = 1; field <= 4; ++field)
        apply(kUser1 + field - 1, [&](const CString& p) { database->FilterByUserField(field, p); });
    return database->CountMatches();
}

// Does not read the controls itself: a handler that reacts to a change calls UpdateData(TRUE)
// first.
void CSearchDatabaseDlg::RunSearch()
{
    CFileDatabase database;
    database.Load();
    const int count = Search(&database);
    CString status;
    if (count == 1)
        status = "1 file found";
    else
        status.Format("%ld files found", (long)count);
    SetDlgItemText(kStatusText, status);
}

// The enabling depends on the members just read, hence the order. When the read fails, neither the
// enabling nor the count changes.
void CSearchDatabaseDlg::OnRadio()
{
    if (!UpdateData(TRUE))
        return;
    ApplyEnabling();
    UpdateData(FALSE);
    RunSearch();
}

void CSearchDatabaseDlg::OnFromDateLeft()
{
    OnDateLeft(kFromEdit);
}

void CSearchDatabaseDlg::OnToDateLeft()
{
    OnDateLeft(kToEdit);
}

// The box is rewritten before OnCriterionChanged reads it, so the date shown is the one that
// reaches the member.
void CSearchDatabaseDlg::OnDateLeft(int id)
{
    CString text;
    GetDlgItemText(id, text);
    SetDlgItemText(id, FormatDate(ParseDate(text), FALSE));
    OnCriterionChanged();
}

// A number out of range skips the search and leaves the status text as it was.
void CSearchDatabaseDlg::OnCriterionChanged()
{
    if (UpdateData(TRUE))
        RunSearch();
}

// The filtered database must live until the matches dialog closes, since that dialog holds a
// pointer to it. m_selectedPath is set only just before this dialog ends with IDOK, so after a
// cancel it is still empty.
void CSearchDatabaseDlg::OnFindNow()
{
    CNestedWaitCursor wait;
    SetDlgItemText(kStatusText, "Searching...");
    if (!UpdateData(TRUE))
        return;
    CFileDatabase database;
    database.Load();
    if (Search(&database) == 0) {
        // Replaces "Searching..." with the count before the message box opens.
        RunSearch();
        ShowError("No files found");
        return;
    }
    CString path;
    CMatchesFoundDlg matches(&database, &path, this);
    if (matches.DoModal() != IDOK || path.IsEmpty()) {
        RunSearch();
        return;
    }
    // Pick mode only hands back the path. Otherwise the design is opened here, and the dialog
    // stays up when OpenChosenDesign reports failure.
    if (m_pickMode) {
        m_selectedPath = path;
        EndDialog(IDOK);
        return;
    }
    if (OpenChosenDesign(path)) {
        m_selectedPath = path;
        EndDialog(IDOK);
    }
}

void CSearchDatabaseDlg::OnSetupFieldNames()
{
    CSetupFieldNamesDlg names(this);
    if (names.DoModal() == IDOK)
        ShowUserFieldNames();
}

CSetupFieldNamesDlg::CSetupFieldNamesDlg(CWnd* parent) : CHelpDialog(kFieldNamesTemplate, parent)
{
}

void CSetupFieldNamesDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    for (int i = 0; i < 4; ++i) {
        DDX_Text(dx, kUserFieldEdits[i], m_names[i]);
        DDV_MaxChars(dx, m_names[i], kUserFieldNameChars);
    }
}

// The names are loaded before the base call because that call shows the members in the boxes.
BOOL CSetupFieldNamesDlg::OnInitDialog()
{
    for (int i = 0; i < 4; ++i)
        GetSettingStringIfPresent(kUserNamesSection, UserFieldKey(i), m_names[i]);
    return CBaseDialog::OnInitDialog();
}

// An empty box writes nothing, so a name stored earlier stays in the settings.
void CSetupFieldNamesDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    for (int i = 0; i < 4; ++i)
        if (!m_names[i].IsEmpty())
            SetAdvancedUserSetting(UserFieldKey(i), m_names[i]);
    EndDialog(IDOK);
}

