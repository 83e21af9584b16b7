// CDesignInfo: the descriptive record of a design (title, designer,
// copyright, notes, description, the "Active" flag and four user fields).
// Saved as chunks 534 and 535; chunk 533 is the older form with three
// separate note lines.
#pragma once

#include "platform/base/cstring.h"

struct CStream;

// These values are stored in files, so changing one makes Load pass over chunks already saved
// under it.
constexpr int DESIGN_INFO_TAG_OLD = 533;
constexpr int DESIGN_INFO_TAG_TEXTS = 534;
constexpr int DESIGN_INFO_TAG_MORE = 535;

class CDesignInfo {
public:
    CDesignInfo() = default;
    virtual ~CDesignInfo() = default;

    void CopyFrom(const CDesignInfo& other);

    // The getters return references to the members themselves, so a caller can change the record
    // in place without the setter, and must not keep the reference beyond the record's life.
    CString& GetNotes() { return m_notes; }
    void SetNotes(const CString& text) { m_notes = text; }
    CString& GetDesigner() { return m_designer; }
    void SetDesigner(const CString& text) { m_designer = text; }
    CString& GetCopyright() { return m_copyright; }
    void SetCopyright(const CString& text) { m_copyright = text; }
    CString& GetTitle() { return m_title; }
    void SetTitle(const CString& text) { m_title = text; }
    CString& GetDescription() { return m_description; }
    void SetDescription(const CString& text) { m_description = text; }
    int& GetActive() { return m_active; }
    // The value is read through the pointer at once, so it must not be null; the pointer is not
    // kept.
    void SetActive(const int* active) { m_active = *active; }
    // User fields count from 1 here but from 0 in the array: field 4 is m_user[3].
    CString& GetUserField1() { return m_user[0]; }
    void SetUserField1(const CString& text) { m_user[0] = text; }
    CString& GetUserField2() { return m_user[1]; }
    void SetUserField2(const CString& text) { m_user[1] = text; }
    CString& GetUserField3() { return m_user[2]; }
    void SetUserField3(const CString& text) { m_user[2] = text; }
    CString& GetUserField4() { return m_user[3]; }
    void SetUserField4(const CString& text) { m_user[3] = text; }

    BOOL Save(CStream* stream);
    BOOL Load(CStream* stream);

private:
    CString m_notes;
    CString m_designer;
    CString m_copyright;
    CString m_title;
    CString m_description;
    // A new record starts at 1, while Load sets 0 before it reads.
    int m_active = 1;
    // Save and Load run over the whole array, so its size is part of chunk 535's layout; CopyFrom
    // has its own bound of 4.
    CString m_user[4];
};
