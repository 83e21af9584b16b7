// The named body profiles the user has saved, kept in "knitprof.dat" in the
// program folder: an ordered list of profiles beside a list of names; entry
// i is the pair (name i, profile i). The library name is separate from the
// profile's own name, which the library neither reads nor sets.
#pragma once

#include "knitting/knit_profile.h"

#include <vector>

class CKnitProfileLibrary {
public:
    // FALSE, with the library unchanged, when "knitprof.dat" cannot be
    // opened.
    BOOL Load();
    // FALSE when "knitprof.dat" cannot be created.
    BOOL Save() const;
    // Chunk 928: a count, then each entry's profile chunk list and name. A
    // damaged list is read as far as it is sound.
    BOOL Read(CStream* stream);
    BOOL Write(CStream* stream) const;

    int GetCount() const;
    // Out-of-range indices give an empty name or a default profile, and are
    // ignored by the setters.
    CString GetName(int index) const;
    void SetName(int index, const CString& name);
    CKnitProfile GetProfile(int index) const;
    BOOL GetEntry(int index, CString& name, CKnitProfile& profile) const;
    void SetEntry(int index, const CString& name, const CKnitProfile& profile);
    void Remove(int index);
    int Add(const CString& name, const CKnitProfile& profile);
    // The first entry of exactly that name (case counts); -1 when none.
    int Find(const CString& name) const;

    // The two lists as they stand (their lengths may differ).
    std::vector<CKnitProfile>& GetProfiles() { return m_profiles; }
    std::vector<CString>& GetNames() { return m_names; }

private:
    BOOL IsIndex(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<CKnitProfile> m_profiles;
    std::vector<CString> m_names;
};
