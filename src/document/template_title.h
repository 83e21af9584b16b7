// CTemplateTitle: the three-part name of a design template (category,
// description, aperture name), saved as chunk 533 holding the parts in the
// order aperture name, description, category.
#pragma once

#include "platform/base/cstring.h"

struct CStream;

constexpr int TEMPLATE_TITLE_TAG = 533;

class CTemplateTitle {
public:
    CTemplateTitle() = default;
    virtual ~CTemplateTitle() = default;

    void SetCategory(const char* text) { m_category = text; }
    void SetDescription(const char* text) { m_description = text; }
    void SetApertureName(const char* text) { m_apertureName = text; }
    const CString& GetCategory() const { return m_category; }
    const CString& GetDescription() const { return m_description; }
    const CString& GetApertureName() const { return m_apertureName; }
    // At most 40 characters and a terminating zero into a 41-byte buffer.
    void CopyCategory(char* out) const { CopyPart(m_category, out); }
    void CopyDescription(char* out) const { CopyPart(m_description, out); }
    void CopyApertureName(char* out) const { CopyPart(m_apertureName, out); }

    // "category - description", then " - aperture" when there is one.
    CString GetDisplayName() const;

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    static void CopyPart(const CString& part, char* out);

    CString m_category;
    CString m_description;
    CString m_apertureName;
};
