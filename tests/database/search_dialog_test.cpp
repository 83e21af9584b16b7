// File > Database > Search Database and Browse Active Designs through the
// frame: the live count, the date criteria, the most-recent lists, Find
// Now with the Matches Found dialog, pick mode and the user field names.
#include "database_fixture.h"

#include "database/browser/browser_dialog_base.h"
#include "database/search_database_dlg.h"
#include "foundation/settings_file.h"
#include "shell/recent_files.h"
#include "support/dialog_driving.h"

namespace {

// Parts left out are zero, so a date given alone is midnight of that day.
COleDateTime DateAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return COleDateTime(year, month, day, hour, minute, second);
}

// The start is always a midnight: the first row begins at 14:30:05 and must give 00:00:00 twelve
// months earlier. Five months back from March crosses one new year into October 2004, fifteen
// cross two into December 2003.
TEST(SearchDates, MonthsBackCountCalendarMonthsFromToday)
{
    struct Case {
        COleDateTime now;
        int months;
        COleDateTime from;
    };
    const Case cases[] = {
        {DateAt(2005, 3, 15, 14, 30, 5), 12, DateAt(2004, 3, 15)},
        {DateAt(2005, 3, 15), 5, DateAt(2004, 10, 15)},
        {DateAt(2005, 3, 15), 15, DateAt(2003, 12, 15)},
        // A day the month lacks is its last day.
        {DateAt(2005, 3, 31), 1, DateAt(2005, 2, 28)},
        {DateAt(2004, 5, 31), 3, DateAt(2004, 2, 29)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthsBefore(c.now, c.months), c.from) << c.months;
    // The last second of the day, so that a range ending there takes in files changed at any hour
    // of it.
    EXPECT_EQ(EndOfDay(DateAt(2005, 3, 15)), DateAt(2005, 3, 15, 23, 59, 59));
}

// The tests work on the open dialog from inside the ModalRecorder callback, which is called with
// its window while the menu command is still running. The settings and the active document are
// looked at after the command has returned.
class SearchDialogTest : public DatabaseTest {
protected:
    // Records of files that need not exist: only counting looks at them.
    static void WriteRecords(const std::vector<CFileDbRecord>& records)
    {
        // Starts from an empty database, so the file holds just these records after Save; an empty
        // vector gives a search over nothing. A failed ASSERT_TRUE leaves only this helper, and
        // the calling test goes on.
        CFileDatabase database;
        for (const CFileDbRecord& record : records)
            database.AddOrUpdate(record);
        ASSERT_TRUE(database.Save());
    }

    static CFileDbRecord Record(const char* path, const char* description, COleDateTime modified)
    {
        CFileDbRecord record;
        record.m_strPath = path;
        record.m_strDescription = description;
        record.m_timeModified = modified;
        return record;
    }

    // Setting a combo box's text from code sends no CBN_EDITCHANGE, so a test that "types" must
    // send the notification itself. WM_COMMAND carries the control id in the low word, the code in
    // the high word and the control's window in lParam.
    static void Send(HWND dialog, int id, int code)
    {
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)GetDlgItem(dialog, id));
    }

    // Opens Search Database from the menu and lets act work on it; the
    // dialog is cancelled afterwards unless it ended itself.
    void RunSearchDialog(std::function<void(HWND)> act, std::function<std::optional<INT_PTR>(const ModalRequest&)> inner = {})
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::Dialog && request.id == 338) {
                act(request.window);
                return IDCANCEL;
            }
            // Calling an empty std::function throws, so inner is tested first; without one, other
            // requests are left unanswered here.
            return inner ? inner(request) : std::nullopt;
        });
        ASSERT_TRUE(Choose(4320));
    }
};

TEST_F(SearchDialogTest, TheDefaultDatesFindFilesOfTodayAndTheCountFollowsTheCriteria)
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // The ages are 0, 40 and 200 days: two lie inside the 90 days of the first date criterion and
    // one outside, and the narrower one after it parts the first two.
    WriteRecords({Record("C:\\Designs\\Wild ROSES.wxs", "red", now),
                  Record("C:\\Rosemary\\tulip.wxs", "yellow", now - COleDateTimeSpan(40, 0, 0, 0)),
                  Record("C:\\Other\\daisy.wxs", "white", now - COleDateTimeSpan(200, 0, 0, 0))});
    RunSearchDialog([&](HWND dialog) {
        EXPECT_EQ(DialogItemText(dialog, 1754), "3 files found");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1749)));
        SimulateClick(GetDlgItem(dialog, 1768));
        // Between 90 days ago and today, today included.
        EXPECT_EQ(DialogItemText(dialog, 1754), "2 files found");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1749)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1748)));
        // The tulip, 40 days old, now falls out as well, which leaves the record dated now.
        SimulateClick(GetDlgItem(dialog, 1751));
        EXPECT_EQ(DialogItemText(dialog, 1754), "1 file found");
        // Each count of the previous months or days is typed only in its own mode.
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1746)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1748)));
        SimulateClick(GetDlgItem(dialog, 1735));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1748)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1746)));
        SimulateClick(GetDlgItem(dialog, 1767));
        // Matches without regard to case and over the whole path: "Wild ROSES.wxs" by its name,
        // the tulip by its folder "Rosemary". The daisy has no "rose" anywhere.
        SetDlgItemText(dialog, 1736, "rose");
        Send(dialog, 1736, CBN_EDITCHANGE);
        EXPECT_EQ(DialogItemText(dialog, 1754), "2 files found");
    });
    // "rose" names no file: it was searched but not remembered.
    EXPECT_FALSE(HasSetting("MostRecentSearches", "Filename0"));
    // A file name picked from the remembered ones counts again: only the daisy.
    WriteSettingString("MostRecentSearches", "Filename0", "daisy");
    RunSearchDialog([&](HWND dialog) {
        // All three again: neither the text nor the dates of the last opening still narrow the
        // count.
        EXPECT_EQ(DialogItemText(dialog, 1754), "3 files found");
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, 1736), CB_GETCOUNT, 0, 0), 1);
        // No notification is sent by hand here; the key alone has to change the text and bring the
        // new count.
        SimulateKey(GetDlgItem(dialog, 1736), VK_DOWN);
        EXPECT_EQ(DialogItemText(dialog, 1736), "daisy");
        EXPECT_EQ(DialogItemText(dialog, 1754), "1 file found");
    });
    DeleteSetting("MostRecentSearches", "Filename0");
}

TEST_F(SearchDialogTest, TextsTypedAreRememberedEachOnce)
{
    WriteRecords({});
    RunSearchDialog([&](HWND dialog) {
        // Four edits, three different texts: "r", "ro" and "ros" take the numbers 0, 1 and 2, and
        // the second "ro" adds no Description3. They are kept although the count is 0.
        for (const char* text : {"r", "ro", "ros", "ro"}) {
            SetDlgItemText(dialog, 1075, text);
            Send(dialog, 1075, CBN_EDITCHANGE);
        }
        EXPECT_EQ(DialogItemText(dialog, 1754), "0 files found");
    });
    EXPECT_EQ(std::string(GetSettingString("MostRecentSearches", "Description0", "")), "r");
    EXPECT_EQ(std::string(GetSettingString("MostRecentSearches", "Description2", "")), "ros");
    EXPECT_FALSE(HasSetting("MostRecentSearches", "Description3"));
    // The next opening offers them.
    RunSearchDialog([&](HWND dialog) {
        EXPECT_EQ(SendMessage(GetDlgItem(dialog, 1075), CB_GETCOUNT, 0, 0), 3);
    });
}

// Find Now shows the matches as thumbnails; the one chosen opens and goes
// on the recent list. A record whose file is gone is not shown.
TEST_F(SearchDialogTest, FindNowOpensTheDesignChosenAmongTheMatches)
{
    const std::string rose = SaveDesign(TestProgramFolder() + "/found/Rose.wxs", "Rose");
    // The file is made here and removed only after the database is saved, so its record stays
    // behind without a file.
    const std::string gone = SaveDesign(TestProgramFolder() + "/found/Gone.wxs", "Rose too");
    CFileDatabase database;
    for (const std::string& path : {rose, gone}) {
        CFileDbRecord record;
        record.m_strPath = path.c_str();
        record.m_strTitle = "Rose";
        database.AddOrUpdate(record);
    }
    CFileDbRecord tulip;
    tulip.m_strPath = "C:\\Other\\tulip.wxs";
    tulip.m_strTitle = "Tulip";
    database.AddOrUpdate(tulip);
    ASSERT_TRUE(database.Save());
    std::filesystem::remove(TestProgramFolder() + "/found/Gone.wxs");
    // Stays -1 if the Matches Found dialog never opens, which tells that from a dialog opened
    // without thumbnails.
    int shown = -1;
    RunSearchDialog(
        [&](HWND dialog) {
            // Typing a title counts again: the two roses of the three.
            EXPECT_EQ(DialogItemText(dialog, 1754), "3 files found");
            SetDlgItemText(dialog, 1756, "ROSE");
            Send(dialog, 1756, CBN_EDITCHANGE);
            // The count still includes the record whose file is gone; only the thumbnails leave it
            // out.
            EXPECT_EQ(DialogItemText(dialog, 1754), "2 files found");
            // This click opens dialog 337 while the search dialog is still open, so the request
            // reaches the second callback from inside the first.
            SimulateClick(GetDlgItem(dialog, 1750));
        },
        [&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 337)
                return std::nullopt;
            shown = 0;
            // A button counts when it is visible and holds an item. With two matching records and
            // one file left, the sum over the six buttons is 1.
            for (int id = 1487; id <= 1492; ++id)
                shown += IsWindowVisible(GetDlgItem(request.window, id)) &&
                         static_cast<CThumbnailButton*>(CWnd::FromHandle(GetDlgItem(request.window, id)))->GetItem();
            // OK can be pressed only once a thumbnail is chosen.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(request.window, IDOK)));
            SimulateClick(GetDlgItem(request.window, 1487));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(request.window, IDOK)));
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
    EXPECT_EQ(shown, 1);
    ASSERT_NE(GetActiveDocument(), nullptr);
    EXPECT_EQ(std::string(GetActiveDocument()->GetPathName()), rose);
    EXPECT_STREQ(GetRecentEntry(0, 0), rose.c_str());
}

TEST_F(SearchDialogTest, PickModeGivesThePathWithoutOpeningIt)
{
    // No record is written by hand: the search has to find the design through what saving, opening
    // and closing it left in the database. Closing it also lets the last check see that picking
    // opened nothing.
    const std::string rose = SaveDesign(TestProgramFolder() + "/pick/Rose.wxs", "Rose");
    {
        FileDialogAnswers files;
        files.answers = {{rose}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4001));
        ASSERT_TRUE(Choose(4070));
    }
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 338) {
            SimulateClick(GetDlgItem(request.window, 1750));
            return IDCANCEL;
        }
        if (request.kind == ModalKind::Dialog && request.id == 337) {
            // The double click must choose and end the dialogs by itself. Both callbacks answer
            // IDCANCEL, so DoModal gives IDOK only if it did.
            SimulateDoubleClickAt(GetDlgItem(request.window, 1487), 20, 20);
            return IDCANCEL;
        }
        return std::nullopt;
    });
    CSearchDatabaseDlg dialog(frame, 1);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(dialog.GetSelectedPath()), rose);
    EXPECT_EQ(GetActiveDocument(), nullptr);
}

TEST_F(SearchDialogTest, NothingFoundIsSaidAndTheDialogStays)
{
    WriteRecords({});
    ExpectMessageBox box("No files found", IDOK);
    RunSearchDialog([&](HWND dialog) {
        SimulateClick(GetDlgItem(dialog, 1750));
        // Checked inside the callback, because RunSearchDialog cancels the dialog afterwards and
        // would hide that it had closed too early.
        EXPECT_TRUE(IsWindow(dialog));
    });
}

TEST_F(SearchDialogTest, UserFieldsTakeTheNamesSetUpForThem)
{
    WriteRecords({});
    RunSearchDialog([&](HWND dialog) {
        EXPECT_EQ(DialogItemText(dialog, 1772), "User Field 1:");
        // In place before the click, since the names dialog opens and closes within it.
        ModalRecorder names(DriveDialog(360, [](HWND names) { SetDlgItemText(names, 1887, "Fabric"); }));
        SimulateClick(GetDlgItem(dialog, 1773));
        // The label changes in the open dialog at once, and the field that was given no name keeps
        // its default.
        EXPECT_EQ(DialogItemText(dialog, 1890), "Fabric");
        EXPECT_EQ(DialogItemText(dialog, 1772), "User Field 1:");
    });
    EXPECT_EQ(std::string(GetSettingString("AdvancedUserSettings", "User2", "")), "Fabric");
}

TEST_F(SearchDialogTest, BrowseActiveDesignsShowsTheActiveOnesOrSaysThereAreNone)
{
    // The last argument is 0 here and 1 for Busy below, and it decides whether Browse Active
    // Designs lists the design.
    const std::string idle = SaveDesign(TestProgramFolder() + "/active/Idle.wxs", "Idle", 0);
    {
        FileDialogAnswers files;
        files.answers = {{idle}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4001));
        ASSERT_TRUE(Choose(4070));
    }
    {
        ExpectMessageBox box("There are currently no active designs", IDOK);
        ASSERT_TRUE(Choose(4769));
    }
    // Idle stays in the database, so the list has to choose between the two.
    const std::string busy = SaveDesign(TestProgramFolder() + "/active/Busy.wxs", "Busy", 1);
    {
        FileDialogAnswers files;
        files.answers = {{busy}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4001));
        ASSERT_TRUE(Choose(4070));
    }
    ModalRecorder matches([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 337)
            return std::nullopt;
        // The second button is empty: Busy is the only match, and Idle was left out.
        EXPECT_EQ(static_cast<CThumbnailButton*>(CWnd::FromHandle(GetDlgItem(request.window, 1488)))->GetItem(),
                  nullptr);
        SimulateClick(GetDlgItem(request.window, 1487));
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    });
    ASSERT_TRUE(Choose(4769));
    ASSERT_NE(GetActiveDocument(), nullptr);
    // Busy was closed again after it was opened above, so it is active now because OK in the
    // matches opened it.
    EXPECT_EQ(std::string(GetActiveDocument()->GetPathName()), busy);
}

} // namespace
