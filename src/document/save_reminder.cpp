#include "document/save_reminder.h"

#include "document/document_parts.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/referenced_files.h"
#include "foundation/streams.h"
#include "palette/palette_bar_requests.h"
#include "platform/base/files.h"
#include "shell/post_frame_command.h"
#include "shell/program_files.h"
#include "stitches/stitch_bar_requests.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr int kSaveAllCommand = 4004;
constexpr int kCreateCompressed = 0x11;
constexpr int kLastBackupNumber = 9999;

std::set<CSaveReminder*>& Reminders()
{
    static std::set<CSaveReminder*> reminders;
    return reminders;
}

int MinutesSince(const CTime& start)
{
    return (int)((CTime::GetCurrentTime() - start).GetTotalSeconds() / 60);
}

// The program folder's files matching the pattern, in the order the
// directory search gives them.
std::vector<CString> FindProgramFiles(const char* pattern)
{
    std::vector<CString> found;
    CString search;
    GetProgramFilePath(&search, pattern);
    WIN32_FIND_DATA data;
    HANDLE handle = FindFirstFile(search, &data);
    if (handle == INVALID_HANDLE_VALUE)
        return found;
    do {
        CString path;
        GetProgramFilePath(&path, data.cFileName);
        found.push_back(path);
    } while (FindNextFile(handle, &data));
    FindClose(handle);
    return found;
}

// A backup name no file has yet, claimed by creating the file.
CString NewBackupFileName()
{
    for (int n = 1; n <= kLastBackupNumber; ++n) {
        CString name, path;
        name.Format("bkp%d.bkp", n);
        GetProgramFilePath(&path, name);
        int handle = crt_open(path, CRT_O_CREAT | CRT_O_EXCL | CRT_O_WRONLY | CRT_O_BINARY, CRT_S_IREAD | CRT_S_IWRITE);
        if (handle >= 0) {
            crt_close(handle);
            return path;
        }
    }
    return CString();
}

BOOL g_inTick = FALSE;

// A backup that could not be read is kept as a design file beside the
// others ("bkp2 damaged.wxs", "bkp2 damaged 2.wxs", ...), out of the
// backups' own pattern, so that the next start neither offers nor reports
// it again and File > Open can read what comes before the damage. The
// path it now has; the old one when it could not be renamed.
CString SetDamagedBackupAside(const CString& path)
{
    CString folder = path, stem = path;
    const int slash = path.ReverseFind('\\');
    folder = slash >= 0 ? path.Left(slash + 1) : CString();
    stem = path.Mid(slash + 1);
    if (const int dot = stem.ReverseFind('.'); dot > 0)
        stem = stem.Left(dot);
    for (int n = 1; n <= kLastBackupNumber; ++n) {
        CString name;
        if (n == 1)
            name.Format("%s%s damaged.wxs", (const char*)folder, (const char*)stem);
        else
            name.Format("%s%s damaged %d.wxs", (const char*)folder, (const char*)stem, n);
        if (crt_access(name, 0) != 0)
            return MoveFile(path, name) ? name : path;
    }
    return path;
}

} // namespace

CSaveReminder::CSaveReminder()
    : m_lastChange(CTime::GetCurrentTime()), m_reminderStart(m_lastChange), m_interval(GetRemindSaveMinutes())
{
    Reminders().insert(this);
}

CSaveReminder::~CSaveReminder()
{
    Reminders().erase(this);
    DeleteBackupFile();
}

void CSaveReminder::MarkChanged(BOOL changed)
{
    if (!m_changed && changed)
        m_lastChange = CTime::GetCurrentTime();
    if (!m_pending && changed)
        m_reminderStart = CTime::GetCurrentTime();
    m_changed = m_pending = changed ? TRUE : FALSE;
}

void CSaveReminder::NoteFirstChange()
{
    if (GetRemindSaveOn() && GetDocument()->GetFirstViewPosition())
        m_reminderStart = CTime::GetCurrentTime();
}

void CSaveReminder::ShiftInterval(int oldMinutes, int newMinutes)
{
    m_interval += newMinutes - oldMinutes;
}

BOOL CSaveReminder::IsChangeOlderThanFourMinutes() const
{
    return m_changed && MinutesSince(m_lastChange) > 4;
}

BOOL CSaveReminder::IsReminderDue()
{
    if (!GetDocument()->IsChanged()) {
        m_reminderStart = CTime::GetCurrentTime();
        return FALSE;
    }
    return m_pending && GetMinutesSinceReminderStart() >= m_interval;
}

int CSaveReminder::GetMinutesSinceReminderStart() const
{
    return MinutesSince(m_reminderStart);
}

long CSaveReminder::MillisecondsToWork()
{
    CTavelDoc* document = GetDocument();
    if (!document->GetFirstViewPosition())
        return -1;
    if (!document->IsChanged())
        return m_backupFile.IsEmpty() ? -1 : 0;
    // Without a change since the last backup nothing comes due: the next
    // change starts a reminder again.
    if (!m_pending)
        return kNoReminderDue;
    // Due once the whole minutes since the start reach the interval.
    const long long seconds = (CTime::GetCurrentTime() - m_reminderStart).GetTotalSeconds();
    const long long left = (long long)m_interval * 60 - seconds;
    if (left <= 0)
        return 0;
    return (long)std::min<long long>(left * 1000, kNoReminderDue);
}

void CSaveReminder::RestartReminder()
{
    m_pending = FALSE;
    m_reminderStart = CTime::GetCurrentTime();
    m_interval = GetRemindSaveMinutes();
}

void CSaveReminder::PostponeReminder()
{
    m_interval = GetMinutesSinceReminderStart() + GetRemindSaveMinutes();
}

void CSaveReminder::DeleteBackupFile()
{
    if (m_backupFile.IsEmpty())
        return;
    DeleteFile(m_backupFile);
    m_backupFile.Empty();
}

BOOL CSaveReminder::WriteBackupFile()
{
    if (m_backupFile.IsEmpty())
        m_backupFile = NewBackupFileName();
    if (m_backupFile.IsEmpty())
        return FALSE;
    CStream* stream = OpenStream(m_backupFile, kCreateCompressed, TRUE);
    if (!stream)
        return FALSE;
    WriteDocumentImage(GetDocument(), stream);
    return CloseStream(stream) >= 0;
}

void ShiftAllReminderIntervals(int oldMinutes, int newMinutes)
{
    for (CSaveReminder* reminder : Reminders())
        reminder->ShiftInterval(oldMinutes, newMinutes);
}

void SaveReminderTick()
{
    if (g_inTick || !GetRemindSaveOn())
        return;
    g_inTick = TRUE;
    // Working documents without a window are never backed up.
    std::vector<CSaveReminder*> reminders(Reminders().begin(), Reminders().end());
    for (CSaveReminder* reminder : reminders) {
        CTavelDoc* document = reminder->GetDocument();
        if (!document->GetFirstViewPosition())
            continue;
        if (!document->IsChanged()) {
            // A saved design needs no backup.
            reminder->DeleteBackupFile();
            reminder->IsReminderDue();
        } else if (reminder->IsReminderDue()) {
            // A backup that cannot be written is tried again a whole
            // interval later, not at every tick.
            if (reminder->WriteBackupFile())
                reminder->RestartReminder();
            else
                reminder->PostponeReminder();
        }
    }
    g_inTick = FALSE;
}

BOOL SaveReminderHasWork()
{
    if (!GetRemindSaveOn())
        return FALSE;
    for (CSaveReminder* reminder : Reminders()) {
        CTavelDoc* document = reminder->GetDocument();
        if (document->GetFirstViewPosition() &&
            (document->IsChanged() || !reminder->GetBackupFileName().IsEmpty()))
            return TRUE;
    }
    return FALSE;
}

long SaveReminderMillisecondsToWork()
{
    if (!GetRemindSaveOn())
        return -1;
    long soonest = -1;
    for (CSaveReminder* reminder : Reminders()) {
        const long wait = reminder->MillisecondsToWork();
        if (wait >= 0 && (soonest < 0 || wait < soonest))
            soonest = wait;
    }
    return soonest;
}

int RecoverBackupFiles()
{
    std::vector<CString> files = FindProgramFiles("bkp*.bkp");
    if (files.empty())
        return 0;
    std::vector<CString> unreadable;
    int loaded = 0;
    if (AskYesNo("Backup Files Exist", "Backup files exist, do you wish them loading into the program?")) {
        int number = 0;
        for (const CString& path : files) {
            ++number;
            CTavelDoc* document = NewDesignDocument(1);
            // A backup is a design file: expanded no further than one can need.
            CStream* stream = OpenReferencedFile(path, ReferencedFileKind::Design);
            BOOL read = stream && document && ReadDocumentImage(document, stream, 0);
            if (!read) {
                if (stream)
                    CloseStream(stream);
                // The new design stays, empty and unnamed.
                unreadable.push_back(path);
                continue;
            }
            CString name;
            name.Format("<Recovered file %d>", number);
            SetDocumentPath(document, name);
            CloseStream(stream);
            SetDocumentNeedsSaveAs(document, TRUE);
            document->SetChanged(TRUE);
            ++loaded;
        }
        RebuildPaletteBar();
        RefreshStitchBar();
        if (AskYesNo("Backup Files", "The backup files have now been loaded into the program.\nIt is recommended "
                                     "that you save each design under a new file name.\nDo you wish to do so now?\n"))
            PostFrameCommand(kSaveAllCommand);
    }
    // A backup that could not be opened or read may still hold the only
    // copy of that work: it stays for the user to rescue.
    CString kept;
    for (const CString& path : files) {
        bool keep = false;
        for (const CString& bad : unreadable)
            keep = keep || bad == path;
        if (keep)
            kept += "\n" + SetDamagedBackupAside(path);
        else
            DeleteFile(path);
    }
    if (!kept.IsEmpty())
        ShowError("These backup files could not be read and have been kept:" + kept);
    return loaded;
}

void DeleteTemporaryFiles()
{
    for (const CString& path : FindProgramFiles("*.tmp"))
        DeleteFile(path);
}
