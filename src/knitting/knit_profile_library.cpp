/*
 * Stores named body profiles as two parallel lists and carries them to and from one data file.
 * Load and Save handle opening and closing, while Read and Write handle the chunk layout and work
 * on whatever stream they are given. The index-based methods rest on the shorter list's length, so
 * an index they accept is valid in both lists.
 */
#include "knitting/knit_profile_library.h"

#include "foundation/referenced_files.h"
#include "foundation/single_chunk.h"
#include "foundation/streams.h"
#include "foundation/replacing_stream.h"
#include "shell/program_files.h"

#include <algorithm>

namespace {

constexpr int kTagProfiles = 928;
constexpr const char* kLibraryFile = "knitprof.dat";
// The least an entry takes: its profile's end marker and an empty name.
constexpr int kSmallestEntry = 4 + 2;

} // namespace

BOOL CKnitProfileLibrary::Load()
{
    CString path;
    GetProgramFilePath(&path, kLibraryFile);
    CStream* stream = OpenReferencedFile(path, ReferencedFileKind::SmallSettings);
    if (!stream)
        return FALSE;
    // Reading starts by emptying the lists, so a failed open has to return before this point to
    // leave the library as it was.
    const BOOL read = Read(stream);
    CloseStream(stream);
    return read;
}

BOOL CKnitProfileLibrary::Save() const
{
    CString path;
    GetProgramFilePath(&path, kLibraryFile);
    CStream* stream = OpenReplacingStream(path);
    if (!stream)
        return FALSE;
    Write(stream);
    // The result comes from closing the stream, so a failure reported there reaches the caller as
    // FALSE.
    return CloseStream(stream) == 0;
}

BOOL CKnitProfileLibrary::Read(CStream* stream)
{
    m_profiles.clear();
    m_names.clear();
    // Every entry starts from the saved default profile, read once.
    const CKnitProfile fresh;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        int count = 0;
        if (tag == kTagProfiles && ReadInt(body, &count)) {
            // The count cannot exceed what the chunk's bytes can hold.
            const int remaining = GetStreamLength(body) - TellStream(body);
            // If 60 bytes remain, a stored count of 5000 is cut to 60 / 6 = 10. A negative count
            // stays negative and the loop does not run.
            count = std::min(count, remaining / kSmallestEntry);
            for (int i = 0; i < count; ++i) {
                // Copying the default anew keeps values from one entry from leaking into the next
                // when a profile has missing or short chunks.
                CKnitProfile profile = fresh;
                profile.Read(body);
                CString name;
                // The entry is added once its name has been read, so a truncated last entry is
                // dropped whole and both lists stay the same length.
                if (!ReadString(body, name))
                    break;
                m_profiles.push_back(profile);
                m_names.push_back(name);
            }
        }
    });
    return TRUE;
}

BOOL CKnitProfileLibrary::Write(CStream* stream) const
{
    return WriteSingleChunk(stream, kTagProfiles, [&] {
        // If the lists differ in length, the unpaired tail of the longer one is not written.
        const int count = GetCount();
        WriteInt(stream, count);
        for (int i = 0; i < count; ++i) {
            m_profiles[i].Write(stream);
            WriteString(stream, m_names[i]);
        }
    });
}

int CKnitProfileLibrary::GetCount() const
{
    return (int)std::min(m_profiles.size(), m_names.size());
}

CString CKnitProfileLibrary::GetName(int index) const
{
    return IsIndex(index) ? m_names[index] : CString();
}

void CKnitProfileLibrary::SetName(int index, const CString& name)
{
    if (IsIndex(index))
        m_names[index] = name;
}

CKnitProfile CKnitProfileLibrary::GetProfile(int index) const
{
    return IsIndex(index) ? m_profiles[index] : CKnitProfile();
}

BOOL CKnitProfileLibrary::GetEntry(int index, CString& name, CKnitProfile& profile) const
{
    if (!IsIndex(index))
        return FALSE;
    name = m_names[index];
    profile = m_profiles[index];
    return TRUE;
}

void CKnitProfileLibrary::SetEntry(int index, const CString& name, const CKnitProfile& profile)
{
    if (!IsIndex(index))
        return;
    m_names[index] = name;
    m_profiles[index] = profile;
}

void CKnitProfileLibrary::Remove(int index)
{
    if (!IsIndex(index))
        return;
    // Erasing the same position from both lists keeps names with their profiles. Later entries
    // move down by one, so indices held by callers shift too.
    m_names.erase(m_names.begin() + index);
    m_profiles.erase(m_profiles.begin() + index);
}

int CKnitProfileLibrary::Add(const CString& name, const CKnitProfile& profile)
{
    // The lists must be equally long beforehand for the new name and profile to share the returned
    // index.
    m_names.push_back(name);
    m_profiles.push_back(profile);
    return (int)m_profiles.size() - 1;
}

int CKnitProfileLibrary::Find(const CString& name) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_names[i] == name)
            return i;
    }
    return -1;
}
