/*
 * Holds the templates read from a supplied file and a user file and writes them back to the two
 * files. A template's kind, 0 for supplied and 1 for user, decides its file and is part of its
 * identity, along with category, description and aperture. Load also records the flags that pick
 * the supplied file, so Save should follow a Load of the same template kind. The list owns its
 * templates: Add takes them over, Detach gives them back.
 */
#include "document/template_list.h"

#include "document/design_template.h"
#include "foundation/referenced_files.h"
#include "foundation/streams.h"
#include "platform/base/files.h"
#include "shell/program_files.h"

#include <cstring>

namespace {

constexpr int kListKnittingTemplates = 1024;
constexpr int kLaceTemplates = 0x10000;
constexpr int kRugTemplates = 0x80000;
constexpr int kReadMode = 35;
constexpr int kWriteMode = 17;

BOOL ProgramFileExists(const char* name)
{
    CString path;
    GetProgramFilePath(&path, name);
    return crt_access(path, 0) == 0 ? TRUE : FALSE;
}

// Runs read on the program file when it opens; FALSE when it does not
// open or a write to it fails on closing.
template <typename Read>
bool WithProgramFile(const CString& name, int mode, BOOL compress, Read read)
{
    CString path;
    GetProgramFilePath(&path, name);
    // A list read is bounded as any file named by a path the user did not
    // pick; a write makes the file anew.
    CStream* stream = mode == kReadMode ? OpenReferencedFile(path, ReferencedFileKind::SmallSettings)
                                   : OpenStream(path, mode, compress);
    if (!stream)
        return false;
    read(stream);
    // Only opening and closing decide the result; what read met inside the file is not reported.
    return CloseStream(stream) == 0;
}

CString ListLineOf(const CDesignTemplate* t)
{
    return t->GetDescription() + " - " + t->GetApertureName();
}

} // namespace

CTemplateList::CTemplateList()
{
    std::memset(m_slots, 0, sizeof m_slots);
}

CTemplateList::~CTemplateList()
{
    Clear();
}

void CTemplateList::Clear()
{
    for (int i = 0; i < m_count; ++i)
        delete m_slots[i];
    std::memset(m_slots, 0, sizeof m_slots);
    m_count = 0;
}

// Turns the "not found" value of the index searches, m_count, into null.
CDesignTemplate* CTemplateList::GetAt(int index) const
{
    return index >= 0 && index < m_count ? m_slots[index] : nullptr;
}

CString CTemplateList::SuppliedFile(int templateKind) const
{
    if (m_framecraft)
        return "framecft.tpl";
    if (m_impress)
        return "impress.tpl";
    switch (templateKind) {
    case kListKnittingTemplates:
        return "lostrel.tpl";
    case kRugTemplates:
        return "dunmark.tpl";
    default:
        return "tavel.tpl";
    }
}

CString CTemplateList::UserFile(int templateKind)
{
    switch (templateKind) {
    case kListKnittingTemplates:
        return "userknit.tpl";
    case kRugTemplates:
        return "userrug.tpl";
    default:
        return "user.tpl";
    }
}

void CTemplateList::Load(int templateKind, BOOL showFramecraft, BOOL showImpress)
{
    Clear();
    BOOL makers = templateKind != kListKnittingTemplates && templateKind != kLaceTemplates && templateKind != kRugTemplates;
    m_framecraft = showFramecraft && makers ? 1 : 0;
    m_impress = showImpress && makers ? 1 : 0;
    WithProgramFile(SuppliedFile(templateKind), kReadMode, FALSE, [&](CStream* s) { ReadFile(s, 0); });
    // With m_framecraft set the user's templates stay out of the list, while m_impress still reads
    // them.
    if (m_framecraft)
        return;
    WithProgramFile(UserFile(templateKind), kReadMode, FALSE, [&](CStream* s) { ReadFile(s, 1); });
}

BOOL CTemplateList::Save(int templateKind)
{
    // The supplied file is written even when the user's fails, and the
    // other way round: each holds templates of its own.
    bool written = WithProgramFile(SuppliedFile(templateKind), kWriteMode, TRUE, [&](CStream* s) { WriteFile(s, 0); });
    // The user file was not loaded in this case, so writing it would lose the templates it holds.
    if (m_framecraft)
        return written ? TRUE : FALSE;
    // The call stands before written in the && so that it runs even if the first write failed.
    written = WithProgramFile(UserFile(templateKind), kWriteMode, TRUE, [&](CStream* s) { WriteFile(s, 1); }) && written;
    return written ? TRUE : FALSE;
}

void CTemplateList::ReadFile(CStream* stream, int kind)
{
    RewindStream(stream);
    short version = 0;
    if (!ReadShort(stream, &version))
        return;
    auto take = [&](CStream* from) {
        auto* t = new CDesignTemplate;
        t->Load(from);
        // Set before Add, which compares kinds: a user template then joins a supplied one of the
        // same names instead of replacing it.
        t->SetKind((short)kind);
        return Add(t) >= 0;
    };
    if (version == TEMPLATE_FILE_OLD_VERSION) {
        short count = 0;
        if (!ReadShort(stream, &count))
            return;
        // Each template takes at least its version word.
        for (int i = 0; i < count && TellStream(stream) < GetStreamLength(stream); ++i)
            if (!take(stream))
                return;
        return;
    }
    ForEachChunkWhile(stream, [&](int tag, CStream* body) {
        // Chunks with other tags are passed over. The walk stops once Add finds no free slot.
        bool full = tag == TEMPLATE_FILE_TAG && !take(body);
        return !full;
    });
}

void CTemplateList::WriteFile(CStream* stream, int userFlag) const
{
    WriteShort(stream, TEMPLATE_FILE_VERSION);
    for (int i = 0; i < m_count; ++i) {
        const CDesignTemplate* t = m_slots[i];
        // Of kinds 0, 1, 0 the supplied file gets the first and third and the user file the
        // second. Slots emptied by Detach are skipped.
        if (!t || (t->GetKind() != 0) != (userFlag != 0))
            continue;
        CChunkWriter chunk(stream, TEMPLATE_FILE_TAG);
        t->Save(stream);
    }
    WriteEndOfChunks(stream);
}

// Gives the first match, or m_count, not -1, if there is none.
int CTemplateList::FindIndex(const char* category, const char* description, const char* aperture, int kind) const
{
    for (int i = 0; i < m_count; ++i) {
        const CDesignTemplate* t = m_slots[i];
        if (t && t->GetKind() == kind && t->GetCategory() == category && t->GetDescription() == description &&
            t->GetApertureName() == aperture)
            return i;
    }
    return m_count;
}

// Different splits can make one line: "A - B" with "C" and "A" with "B - C" both read "A - B - C",
// and the first in the list wins.
int CTemplateList::FindIndexByLine(const char* category, const char* line, int kind) const
{
    for (int i = 0; i < m_count; ++i) {
        const CDesignTemplate* t = m_slots[i];
        if (t && t->GetKind() == kind && t->GetCategory() == category && ListLineOf(t) == line)
            return i;
    }
    return m_count;
}

// A user's template hides a supplied one of the same names.
CDesignTemplate* CTemplateList::Find(const char* category, const char* description, const char* aperture) const
{
    int i = FindIndex(category, description, aperture, 1);
    if (i == m_count)
        i = FindIndex(category, description, aperture, 0);
    return GetAt(i);
}

CDesignTemplate* CTemplateList::FindByLine(const char* category, const char* line) const
{
    int i = FindIndexByLine(category, line, 1);
    if (i == m_count)
        i = FindIndexByLine(category, line, 0);
    return GetAt(i);
}

// Matches by names and kind, not by address, so t need not be in the list.
int CTemplateList::IndexOf(const CDesignTemplate* t) const
{
    return FindIndex(t->GetCategory(), t->GetDescription(), t->GetApertureName(), t->GetKind());
}

CDesignTemplate* CTemplateList::FindSame(const CDesignTemplate* t) const
{
    return GetAt(IndexOf(t));
}

int CTemplateList::Add(CDesignTemplate* t)
{
    int index = IndexOf(t);
    if (index < m_count) {
        // t must not be the stored entry itself, as that is deleted first.
        delete m_slots[index];
        m_slots[index] = t;
        return index;
    }
    if (m_count >= TEMPLATE_LIST_SLOTS) {
        // The template is gone even when Add fails, so a caller must not use it after a -1.
        delete t;
        return -1;
    }
    m_slots[m_count] = t;
    return m_count++;
}

// The caller owns the result. The slot stays as a null inside m_count, so other indexes do not
// move.
CDesignTemplate* CTemplateList::Detach(const char* category, const char* description, const char* aperture)
{
    CDesignTemplate* t = Find(category, description, aperture);
    if (t)
        m_slots[IndexOf(t)] = nullptr;
    return t;
}

CDesignTemplate* CTemplateList::DetachByLine(const char* category, const char* line)
{
    CDesignTemplate* t = FindByLine(category, line);
    if (t)
        m_slots[IndexOf(t)] = nullptr;
    return t;
}

void CTemplateList::RemoveAt(int index)
{
    delete m_slots[index];
    // With five entries and index 1, three pointers move down one place. The ranges overlap, hence
    // memmove.
    std::memmove(&m_slots[index], &m_slots[index + 1], sizeof(m_slots[0]) * (size_t)(m_count - index - 1));
    m_slots[--m_count] = nullptr;
}

void CTemplateList::Delete(const char* category, const char* description, const char* aperture)
{
    // Find prefers the user's template, so the first pass can remove that and the second the
    // supplied one it hid. The names are read again then, so they must not point into the deleted
    // template.
    for (int pass = 0; pass < 2; ++pass)
        if (CDesignTemplate* t = Find(category, description, aperture))
            RemoveAt(IndexOf(t));
}

void CTemplateList::DeleteByLine(const char* category, const char* line)
{
    for (int pass = 0; pass < 2; ++pass)
        if (CDesignTemplate* t = FindByLine(category, line))
            RemoveAt(IndexOf(t));
}

// Uses t as a key under both kinds, 1 then 0 or 0 then 1, and gives it back its own kind at the
// end. It must not be an entry of this list, since RemoveAt would delete it while it is still
// needed.
void CTemplateList::Remove(CDesignTemplate* t)
{
    short kind = t->GetKind();
    for (int pass = 0; pass < 2; ++pass) {
        int index = IndexOf(t);
        if (index < m_count)
            RemoveAt(index);
        t->SetKind(kind ? 0 : 1);
    }
    t->SetKind(kind);
}

BOOL CTemplateList::FramecraftTemplatesExist()
{
    return ProgramFileExists("framecft.tpl");
}

BOOL CTemplateList::ImpressTemplatesExist()
{
    return ProgramFileExists("impress.tpl");
}
