// CTemplateTitle: the three-part name of a design template: category,
// description and aperture name ("Size" for knitting templates). Saved as
// chunk 533 holding the parts in reverse order.
#pragma once

#include "platform/base/cstring.h"

struct CStream;

constexpr int TEMPLATE_TITLE_TAG = 533;

class CTemplateTitle {
public:
    CTemplateTitle() = default;
    virtual ~CTemplateTitle() = default;
    CTemplateTitle(const CTemplateTitle&) = default;
    CTemplateTitle& operator=(const CTemplateTitle&) = default;

    void SetCategory(const char* text) { m_category = text; }
    void SetDescription(const char* text) { m_description = text; }
    void SetApertureName(const char* text) { m_apertureName = text; }
    const CString& GetCategory() const { return m_category; }
    const CString& GetDescription() const { return m_description; }
    const CString& GetApertureName() const { return m_apertureName; }

    // Copy at most 40 characters and a terminating zero into a name buffer
    // of 41 characters.
    void CopyCategory(char* destination) const;

    // Chunk 533 (aperture name, description, category), then the end marker.
    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

    // "category - description", with " - aperture name" when there is one.
    CString GetDisplayName() const;

private:
    CString m_category;
    CString m_description;
    CString m_apertureName;
};
