// The main frame's 500 ms timer sleeps while it has no work, so that an
// idle program does not wake; the user's input and commands wake it for
// the tick (and idle round) that follows them, and each kind of work keeps
// it running while that work lasts. Ticks are given by hand (WM_TIMER),
// with nothing pumped between an action and the look at the timer, so
// that no real tick can come between.
#include "shell_fixture.h"

#include "document/save_reminder.h"
#include "foundation/program_settings.h"
#include "shell/menu_search.h"
#include "tools/current_tool.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace {

class FrameTimerTest : public ShellTest {
protected:
    void SetUp() override
    {
        reminderOn = GetRemindSaveOn();
        reminderMinutes = GetRemindSaveMinutes();
        ShellTest::SetUp();
    }
    void TearDown() override
    {
        SetRemindSaveOn(reminderOn);
        SetRemindSaveMinutes(reminderMinutes);
        ShellTest::TearDown();
    }
    void Tick() { frame->SendMessage(WM_TIMER, CMainFrame::kTimerId, 0); }
    // A new cross-stitch design through File New; the timer asleep after.
    CTavelDoc* NewDesignWithTimerAsleep()
    {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(4000, 0), 0);
        Pump();
        for (int i = 0; i < 3 && frame->IsTimerRunning(); ++i) {
            Tick();
            Pump();
        }
        EXPECT_FALSE(frame->IsTimerRunning());
        return GetActiveDocument();
    }

    int reminderOn = 0;
    int reminderMinutes = 0;
};

TEST_F(FrameTimerTest, AfterTheStartTheTimerSleepsAndInputOrACommandWakesItForOneTick)
{
    // The start's three layout ticks were given; with no design and nothing
    // else to do the timer sleeps.
    ASSERT_GE(frame->GetTimerTicks(), 3);
    EXPECT_FALSE(frame->IsTimerRunning());
    const struct {
        const char* action;
        std::function<void()> act;
    } wakers[] = {
        {"a key", [&] { SimulateKey(frame->m_hWnd, 'A'); }},
        {"a click", [&] { SimulateClick(frame->m_hWnd); }},
        {"a command", [&] { frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_WINDOW_CASCADE, 0), 0); }},
        {"activation", [&] { frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0); }},
    };
    for (const auto& waker : wakers) {
        waker.act();
        EXPECT_TRUE(frame->IsTimerRunning()) << waker.action;
        Tick();
        EXPECT_FALSE(frame->IsTimerRunning()) << waker.action;
    }
}

TEST_F(FrameTimerTest, ANewDesignWindowsRawMenuIsReplacedAtTheNextTick)
{
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4000, 0), 0);
    ASSERT_NE(GetActiveDocument(), nullptr);
    // The framework's raw menu of a new window holds the sentinel 4313
    // until a tick sees it and the menu is rebuilt for the design.
    EXPECT_NE(FindMenuWithCommand(Menu(), 4313), nullptr);
    for (int i = 0; i < 3 && FindMenuWithCommand(Menu(), 4313); ++i) {
        EXPECT_TRUE(frame->IsTimerRunning());
        Tick();
        Pump();
    }
    EXPECT_EQ(FindMenuWithCommand(Menu(), 4313), nullptr);
    Tick();
    EXPECT_FALSE(frame->IsTimerRunning());
}

// A changed design keeps the save reminder ticking: its backup is written
// when its interval has run out, and deleted at the first tick after the
// design has no changes, when the timer sleeps again.
TEST_F(FrameTimerTest, TheSaveReminderKeepsTheTimerWhileADesignHasChangesOrABackup)
{
    CTavelDoc* document = NewDesignWithTimerAsleep();
    ASSERT_NE(document, nullptr);

    SetRemindSaveOn(0);
    document->SetChanged(TRUE);
    EXPECT_TRUE(frame->IsTimerRunning());
    Tick();
    EXPECT_FALSE(frame->IsTimerRunning()) << "no reminder, nothing to tick for";
    document->SetChanged(FALSE);

    SetRemindSaveOn(1);
    SetRemindSaveMinutes(0);
    document->RestartReminder();
    document->SetChanged(TRUE);
    EXPECT_TRUE(frame->IsTimerRunning());
    Tick();
    const CString backup = document->GetBackupFileName();
    ASSERT_FALSE(backup.IsEmpty());
    EXPECT_TRUE(std::ifstream(NativePathFromWindows(backup)).good());
    Tick();
    EXPECT_TRUE(frame->IsTimerRunning()) << "still changed";

    document->SetChanged(FALSE);
    Tick();
    EXPECT_FALSE(std::ifstream(NativePathFromWindows(backup)).good()) << "a saved design needs no backup";
    EXPECT_FALSE(frame->IsTimerRunning());
}

// After an edit the program sleeps: while a changed design's reminder is
// all the timer waits for, it waits for the reminder to come due rather
// than ticking every 500 ms, at most a minute at a time; input brings the
// 500 ms tick back for the idle round after it. The periods are worked by
// hand: a reminder of 1 minute just started is due in 60 s less the
// moment since; 10 minutes is more than the minute the timer waits at
// most; no change since the last backup leaves nothing to come due.
TEST_F(FrameTimerTest, AChangedDesignsReminderLetsTheTimerSleepUntilItIsDue)
{
    CTavelDoc* document = NewDesignWithTimerAsleep();
    ASSERT_NE(document, nullptr);
    SetRemindSaveOn(1);
    const struct {
        int minutes;
        UINT least, most;
    } cases[] = {{1, 58000, 60000}, {10, 60000, 60000}};
    for (const auto& c : cases) {
        SetRemindSaveMinutes(c.minutes);
        document->RestartReminder();
        document->SetChanged(TRUE);
        EXPECT_EQ(frame->GetTimerPeriod(), 500u) << c.minutes;
        Tick();
        EXPECT_TRUE(frame->IsTimerRunning()) << c.minutes;
        EXPECT_GE(frame->GetTimerPeriod(), c.least) << c.minutes;
        EXPECT_LE(frame->GetTimerPeriod(), c.most) << c.minutes;
        EXPECT_TRUE(document->GetBackupFileName().IsEmpty()) << "not due yet";
        SimulateKey(frame->m_hWnd, 'A');
        EXPECT_EQ(frame->GetTimerPeriod(), 500u) << "input ticks again";
        Tick();
        EXPECT_GE(frame->GetTimerPeriod(), c.least) << c.minutes;
        document->SetChanged(FALSE);
        Tick();
        EXPECT_FALSE(frame->IsTimerRunning()) << c.minutes;
    }

    // Backed up with no change since: nothing comes due; the timer looks
    // again after a minute.
    SetRemindSaveMinutes(0);
    document->RestartReminder();
    document->SetChanged(TRUE);
    Tick();
    ASSERT_FALSE(document->GetBackupFileName().IsEmpty());
    Tick();
    EXPECT_EQ(frame->GetTimerPeriod(), 60000u);
    document->SetChanged(FALSE);
    Tick();
    EXPECT_FALSE(frame->IsTimerRunning());
}

// The other kinds of work: a line edit being checked blinks the line at
// every tick, and Auto Repeat's activity holds the design's idle work back
// until a tick a second later.
TEST_F(FrameTimerTest, ALineBeingCheckedAndHeldBackIdleWorkKeepTheTimer)
{
    ASSERT_NE(NewDesignWithTimerAsleep(), nullptr);
    GetCurrentToolState().verifying = TRUE;
    frame->WakeTimer();
    Tick();
    Tick();
    EXPECT_TRUE(frame->IsTimerRunning());
    GetCurrentToolState().verifying = FALSE;
    Tick();
    EXPECT_FALSE(frame->IsTimerRunning());

    app->MarkActivity();
    EXPECT_TRUE(frame->IsTimerRunning());
    Tick();
    EXPECT_TRUE(frame->IsTimerRunning());
    // The idle round after a second resumes the work and the timer sleeps.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    app->OnIdle(0);
    app->OnIdle(1);
    Tick();
    EXPECT_FALSE(frame->IsTimerRunning());
}

} // namespace
