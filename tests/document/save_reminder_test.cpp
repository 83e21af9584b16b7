/*
 * Follows the backup of an unsaved design from the timer tick that writes it to its removal or its
 * recovery at the next start. The tests use real files in the test program folder and global
 * reminder settings, which the fixture keeps and puts back. ChangedDesign supplies a design with a
 * known cell, SaveReminderTick writes or deletes its backup, and RecoverBackupFiles asks about the
 * backups it finds and returns how many it loaded. Expected message boxes are set up before the
 * call that shows them, since they are answered while it runs.
 */
#include "document/save_reminder.h"

#include "chart/cell.h"
#include "document/document_parts.h"
#include "foundation/program_settings.h"
#include "platform/windows/message_box.h"
#include "shell/program_files.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include "design_windows.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr const char* kBackupsExist = "Backup files exist, do you wish them loading into the program?";
constexpr const char* kBackupsLoaded =
    "The backup files have now been loaded into the program.\nIt is recommended that you save each design "
    "under a new file name.\nDo you wish to do so now?\n";

std::string NativeProgramFile(const std::string& name)
{
    return TestProgramFolder() + "/" + name;
}

bool Exists(const std::string& path)
{
    // Opening is enough: an empty file counts as existing too.
    return std::ifstream(path).good();
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The empty braces make the end-of-stream iterator, so everything up to the end is read;
    // binary mode keeps the bytes as they are on disk.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    // An existing file is replaced. The temporary stream closes at the end of the statement, so
    // the file is complete on return.
    std::ofstream(path, std::ios::binary) << bytes;
}

class SaveReminderTest : public DesignWindowsTest {
protected:
    void SetUp() override
    {
        // The base runs first here and last in TearDown, so the settings are read and restored
        // while its set-up is in force.
        DesignWindowsTest::SetUp();
        m_on = GetRemindSaveOn();
        m_minutes = GetRemindSaveMinutes();
    }
    void TearDown() override
    {
        SetRemindSaveOn(m_on);
        SetRemindSaveMinutes(m_minutes);
        DesignWindowsTest::TearDown();
    }
    // A design with windows and unsaved changes, as the user leaves it.
    CTavelDoc* ChangedDesign()
    {
        CTavelDoc* document = NewDesignDocument(1);
        // ASSERT_TRUE returns without a value, so it cannot be used in a function that returns a
        // pointer.
        EXPECT_TRUE(document);
        document->AllocateGrid(10, 8);
        document->SetCellAt(3, 4, CCell(7));
        document->SetChanged(TRUE);
        // The qualified name calls the reminder base's own MarkChanged, whatever CTavelDoc
        // declares under that name.
        document->CSaveReminder::MarkChanged(TRUE);
        return document;
    }

    int m_on = 0;
    int m_minutes = 0;
};

TEST_F(SaveReminderTest, AKilledProgramsBackupIsOfferedAndLoadedAtTheNextStart)
{
    SetRemindSaveOn(1);
    // With an interval of 0 minutes the design is due at the very next tick.
    SetRemindSaveMinutes(0);
    CTavelDoc* document = ChangedDesign();
    SaveReminderTick();
    const std::string backup = NativeProgramFile("bkp1.bkp");
    ASSERT_TRUE(Exists(backup));
    // The bytes are taken before closing deletes the file, so that writing them back can stand for
    // a killed program.
    std::string bytes = ReadAll(backup);

    // Closing normally removes the backup; a killed program leaves it.
    document->OnCloseDocument();
    EXPECT_FALSE(Exists(backup));
    WriteAll(backup, bytes);
    // A damaged backup is kept, set aside under a design file's name
    // beside the backups, and named; its new design stays, empty.
    const std::string damaged = NativeProgramFile("bkp2.bkp");
    WriteAll(damaged, "xx");
    CString keptPath;
    GetProgramFilePath(&keptPath, "bkp2 damaged.wxs");

    const size_t before = Documents().size();
    {
        // Three boxes in order: load the backups, yes; save under new names now, no; then the
        // report naming the damaged file.
        ExpectMessageBox boxes(kBackupsExist, IDYES);
        boxes.Then(kBackupsLoaded, IDNO);
        boxes.Then(std::string("These backup files could not be read and have been kept:\n") + (const char*)keptPath,
                   IDOK);
        // Only the readable backup counts as loaded, though both open a design, hence the two
        // extra documents below.
        EXPECT_EQ(RecoverBackupFiles(), 1);
    }
    EXPECT_FALSE(Exists(backup));
    EXPECT_FALSE(Exists(damaged));
    EXPECT_EQ(ReadAll(NativeProgramFile("bkp2 damaged.wxs")), "xx");
    EXPECT_EQ(Documents().size(), before + 2);
    // The next start has nothing to offer or report.
    EXPECT_EQ(RecoverBackupFiles(), 0);

    CTavelDoc* recovered = nullptr;
    // A recovered design has a placeholder in place of a path, so it is found by how that text
    // begins, and it needs Save As before it can be saved.
    for (CTavelDoc* d : Documents())
        if (d->GetPathName().Find("<Recovered file ") == 0)
            recovered = d;
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->GetTitle(), recovered->GetPathName() + " - [Cross Stitch]");
    EXPECT_EQ(recovered->GetWidth(), 10);
    EXPECT_EQ(*recovered->GetCellAt(3, 4), CCell(7));
    EXPECT_TRUE(recovered->IsChanged());
    EXPECT_TRUE(recovered->NeedsSaveAs());
}

TEST_F(SaveReminderTest, AnsweringNoLoadsNothingAndStillDeletesTheBackups)
{
    // The contents need not be a design: after No the file is deleted unread, and no box about
    // damage follows.
    WriteAll(NativeProgramFile("bkp5.bkp"), "whatever");
    ExpectMessageBox box(kBackupsExist, IDNO);
    EXPECT_EQ(RecoverBackupFiles(), 0);
    EXPECT_FALSE(Exists(NativeProgramFile("bkp5.bkp")));
    EXPECT_TRUE(Documents().empty());
}

TEST_F(SaveReminderTest, BackupsFollowTheSettingAndTheChangeMark)
{
    SetRemindSaveMinutes(0);
    // The setting is off at the first tick and on at the second, with the same design, which shows
    // that each tick looks at the current setting.
    SetRemindSaveOn(0);
    CTavelDoc* document = ChangedDesign();
    SaveReminderTick();
    EXPECT_TRUE(document->GetBackupFileName().IsEmpty());

    SetRemindSaveOn(1);
    SaveReminderTick();
    ASSERT_FALSE(document->GetBackupFileName().IsEmpty());
    const std::string backup = NativeProgramFile("bkp1.bkp");
    EXPECT_TRUE(Exists(backup));
    // Once saved, the design needs no backup.
    document->SetChanged(FALSE);
    SaveReminderTick();
    EXPECT_FALSE(Exists(backup));
    EXPECT_TRUE(document->GetBackupFileName().IsEmpty());
}

// A backup that cannot be written (here its file has become a folder) is
// reported and tried again a whole interval (5 minutes) later, not at
// every tick of the timer.
TEST_F(SaveReminderTest, ABackupThatCannotBeWrittenWaitsAWholeInterval)
{
    SetRemindSaveOn(1);
    SetRemindSaveMinutes(5);
    CTavelDoc* document = ChangedDesign();
    // Due now: the interval of 5 minutes brought down to 0.
    ShiftAllReminderIntervals(5, 0);
    SaveReminderTick();
    const std::string backup = NativeProgramFile("bkp1.bkp");
    ASSERT_TRUE(Exists(backup));
    // Writing the backup starts a new wait at the full setting, so the 0 from the shift is gone.
    EXPECT_EQ(document->GetInterval(), 5);
    std::filesystem::remove(backup);
    // A folder of the same name keeps the file from being opened for writing.
    std::filesystem::create_directory(backup);
    document->SetChanged(TRUE);
    ShiftAllReminderIntervals(5, 0);
    ASSERT_TRUE(document->IsReminderDue());
    {
        // Said once; without the wait it would come back at every tick.
        CString path;
        GetProgramFilePath(&path, "bkp1.bkp");
        ExpectMessageBox box(std::string("Failed to save data to file ") + (const char*)path, IDOK);
        SaveReminderTick();
    }
    EXPECT_EQ(document->GetInterval(), 5);
    EXPECT_FALSE(document->IsReminderDue());
    // Without unsaved changes the design wants no further backup, and the folder must go so that
    // it does not block bkp1.bkp for later tests.
    document->SetChanged(FALSE);
    std::filesystem::remove(backup);
}

TEST_F(SaveReminderTest, IntervalsShiftAndRestart)
{
    SetRemindSaveMinutes(15);
    CTavelDoc* first = ChangedDesign();
    CTavelDoc* second = ChangedDesign();
    second->PostponeReminder();
    // The postponed interval is read back, not assumed; the shift then adds 20 - 15 = 5 to it,
    // just as it takes the first design from 15 to 20.
    int postponed = second->GetInterval();
    ShiftAllReminderIntervals(15, 20);
    EXPECT_EQ(first->GetInterval(), 20);
    EXPECT_EQ(second->GetInterval(), postponed + 5);
    EXPECT_FALSE(first->IsReminderDue());
    // Clearing the change mark also clears the reminder's start, so no minutes are counted and the
    // change has no age.
    first->SetChanged(FALSE);
    EXPECT_FALSE(first->IsReminderDue());
    EXPECT_EQ(first->GetMinutesSinceReminderStart(), 0);
    EXPECT_FALSE(first->IsChangeOlderThanFourMinutes());
}

TEST_F(SaveReminderTest, TemporaryFilesGo)
{
    WriteAll(NativeProgramFile("File1.tmp"), "x");
    WriteAll(NativeProgramFile("keep.txt"), "x");
    DeleteTemporaryFiles();
    EXPECT_FALSE(Exists(NativeProgramFile("File1.tmp")));
    EXPECT_TRUE(Exists(NativeProgramFile("keep.txt")));
}

} // namespace
