// CObject, the common base of the framework's classes, and the run-time
// class information behind RUNTIME_CLASS, IsKindOf and creation by name.
//
// A class registers its name when the static initialisers of the file that
// holds its IMPLEMENT_ macro run. The libraries are static, so that file
// must be linked into the program: a file nothing refers to is dropped by
// the linker, and its classes are then unknown to CRuntimeClass::FromName.
#pragma once

#include "platform/base/windows_types.h"

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF for classes that are not serialisable
    CObject* (*m_pfnCreateObject)(); // null: not dynamically creatable
    CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when it cannot be created.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;

    // The registered class of that name; null when none is known.
    static CRuntimeClass* FromName(const char* className);
    static CObject* CreateObject(const char* className);
};

// Adds a class to the by-name lookup; the IMPLEMENT_ macros make one.
struct CRuntimeClassRegistration {
    explicit CRuntimeClassRegistration(CRuntimeClass* runtimeClass);
};

class CObject {
public:
    virtual ~CObject() = default;

    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;

    // Writes or reads the object through an archive; nothing by default.
    virtual void Serialize(CArchive& archive);

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// A new object of runtimeClass when it is of kind (the run-time class of
// T or one derived from it), as a T; null, with nothing left made,
// otherwise.
template <class T>
T* CreateObjectOfKind(const CRuntimeClass* runtimeClass, const CRuntimeClass* kind)
{
    CObject* object = runtimeClass->CreateObject();
    if (object && object->IsKindOf(kind))
        return static_cast<T*>(object);
    delete object;
    return nullptr;
}

#define DECLARE_DYNAMIC(class_name)                    \
public:                                                \
    static CRuntimeClass class##class_name;            \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define TAVEL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create)  \
    CRuntimeClass class_name::class##class_name = {                                \
        #class_name, (int)sizeof(class_name), (schema), (create),                  \
        RUNTIME_CLASS(base_class_name)};                                           \
    CRuntimeClass* class_name::GetRuntimeClass() const                             \
    {                                                                              \
        return RUNTIME_CLASS(class_name);                                          \
    }                                                                              \
    static const CRuntimeClassRegistration tavel_registration_##class_name(       \
        RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    TAVEL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                   \
    CObject* class_name::CreateObject() { return new class_name; }                        \
    TAVEL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                              \
    CObject* class_name::CreateObject() { return new class_name; }                        \
    TAVEL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject)
