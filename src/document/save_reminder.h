// CSaveReminder: a base of the document that notes when the design was
// first changed, when the current reminder interval started and how long
// it is (the setting "RemindSaveMinutes"), and owns the name of the
// document's automatic backup, which it deletes when the document goes.
// With "RemindSaveOn" set, the main frame's timer writes the backup of a
// design whose interval has run out, so that after a crash the next start
// offers it back ("bkp*.bkp" in the program folder).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/date_time.h"
#include "platform/base/windows_types.h"

class CTavelDoc;

// A wait longer than any the save reminder asks for.
constexpr long kNoReminderDue = 3600L * 1000L;

class CSaveReminder {
public:
    CSaveReminder();
    virtual ~CSaveReminder();
    CSaveReminder(const CSaveReminder&) = delete;
    CSaveReminder& operator=(const CSaveReminder&) = delete;

    virtual CTavelDoc* GetDocument() = 0;

    // The document's change mark was set (or cleared).
    void MarkChanged(BOOL changed);
    // The design goes from no changes to changed. The timer restarts the
    // interval of a shown design without changes at every tick, but sleeps
    // while no design has changes: the interval starts now, as the tick
    // just before this change would have started it.
    void NoteFirstChange();
    void ShiftInterval(int oldMinutes, int newMinutes);
    BOOL IsChangeOlderThanFourMinutes() const;
    // Without changes the interval starts again and FALSE.
    BOOL IsReminderDue();
    int GetMinutesSinceReminderStart() const;
    // How long until this design gives the timer work: 0 now (a due
    // reminder, or a backup of a design without changes to delete), -1
    // never (no window, no changes and no backup), else milliseconds,
    // kNoReminderDue when no reminder runs (changed, but backed up since
    // the last change).
    long MillisecondsToWork();
    void RestartReminder();
    void PostponeReminder();
    void DeleteBackupFile();

    const CString& GetBackupFileName() const { return m_backupFile; }
    int GetInterval() const { return m_interval; }
    // Writes the document's design into its backup file, named on first
    // use; FALSE when the file cannot be written.
    BOOL WriteBackupFile();

private:
    CTime m_lastChange;
    CString m_backupFile;
    BOOL m_changed = FALSE;
    CTime m_reminderStart;
    BOOL m_pending = FALSE;
    int m_interval;
};

// The reminder interval of every open document moves by the difference.
void ShiftAllReminderIntervals(int oldMinutes, int newMinutes);
// The main frame's timer: with "RemindSaveOn" set, each design shown in a
// window whose interval has run out gets its backup written; a design
// without changes loses its backup. Not re-entered.
void SaveReminderTick();
// Whether the timer has reminder work: with "RemindSaveOn" set, a design
// shown in a window has changes or a backup to delete.
BOOL SaveReminderHasWork();
// The soonest of the shown designs' MillisecondsToWork with "RemindSaveOn"
// set; -1 when none has work to come.
long SaveReminderMillisecondsToWork();
// Start-up, when no other copy of the program runs: offers the backups
// left in the program folder, each loaded into a new cross-stitch design,
// and deletes every backup found, except one that could not be read, which
// is kept and named. The number loaded.
int RecoverBackupFiles();
// Deletes every "*.tmp" file in the program folder.
void DeleteTemporaryFiles();
