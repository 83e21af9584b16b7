// CTemplateList: the design templates of one kind in memory, read from the
// supplied and the user's template file of that kind (or a card maker's
// set), found by their three-part names and written back. The list owns
// its templates. Template files: version word 3646 and one chunk 2931 per
// template; the older form 3645 has a count and the templates unchunked.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

struct CStream;
class CDesignTemplate;

constexpr int TEMPLATE_LIST_SLOTS = 4096;
constexpr int TEMPLATE_FILE_VERSION = 3646;
constexpr int TEMPLATE_FILE_OLD_VERSION = 3645;
constexpr int TEMPLATE_FILE_TAG = 2931;

class CTemplateList {
public:
    CTemplateList();
    ~CTemplateList();
    CTemplateList(const CTemplateList&) = delete;
    CTemplateList& operator=(const CTemplateList&) = delete;

    void Clear();
    int GetCount() const { return m_count; }
    CDesignTemplate* GetAt(int index) const;

    void Load(int templateKind, BOOL showFramecraft, BOOL showImpress);
    // FALSE when a file of the set could not be written.
    BOOL Save(int templateKind);
    void ReadFile(CStream* stream, int kind);
    void WriteFile(CStream* stream, int userFlag) const;

    // The first template of that name and kind; the count when none.
    int FindIndex(const char* category, const char* description, const char* aperture, int kind) const;
    int FindIndexByLine(const char* category, const char* line, int kind) const;
    // The user's template first, then the supplied one.
    CDesignTemplate* Find(const char* category, const char* description, const char* aperture) const;
    CDesignTemplate* FindByLine(const char* category, const char* line) const;
    int IndexOf(const CDesignTemplate* t) const;
    CDesignTemplate* FindSame(const CDesignTemplate* t) const;

    // Takes the template; one of the same name and kind is replaced in its
    // slot, otherwise it is appended. -1, with the template deleted, when
    // every slot is taken.
    int Add(CDesignTemplate* t);
    // The caller owns what comes back; its slot stays, empty.
    CDesignTemplate* Detach(const char* category, const char* description, const char* aperture);
    CDesignTemplate* DetachByLine(const char* category, const char* line);
    void Delete(const char* category, const char* description, const char* aperture);
    void DeleteByLine(const char* category, const char* line);
    void Remove(CDesignTemplate* t);

    BOOL IsFramecraft() const { return m_framecraft; }
    static BOOL FramecraftTemplatesExist();
    static BOOL ImpressTemplatesExist();

private:
    void RemoveAt(int index);
    CString SuppliedFile(int templateKind) const;
    static CString UserFile(int templateKind);

    int m_count = 0;
    CDesignTemplate* m_slots[TEMPLATE_LIST_SLOTS];
    int m_framecraft = 0;
    int m_impress = 0;
};
