/*
 * Keeps a map from class names to run-time class records and answers kind and creation requests
 * from those records. Static registration objects fill the map during initialisation; later
 * lookups by name read it, while IsKindOf follows the base pointers and needs no map.
 */
#include "platform/base/cobject.h"

#include <map>
#include <string>

namespace {

// Built on first use, so that registrations from any file's static
// initialisers find it ready whatever the order of initialisation.
std::map<std::string, CRuntimeClass*>& RuntimeClassRegistry()
{
    static std::map<std::string, CRuntimeClass*> registry;
    return registry;
}

} // namespace

// The null base pointer ends the walk in IsDerivedFrom, and the null creator makes CreateObject
// return null.
CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr};
static const CRuntimeClassRegistration tavel_registration_CObject(&CObject::classCObject);

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    if (!base)
        return FALSE;
    // Starts at the class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className)
        return nullptr;
    auto it = RuntimeClassRegistry().find(className);
    return it == RuntimeClassRegistry().end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    CRuntimeClass* runtimeClass = FromName(className);
    return runtimeClass ? runtimeClass->CreateObject() : nullptr;
}

CRuntimeClassRegistration::CRuntimeClassRegistration(CRuntimeClass* runtimeClass)
{
    // emplace keeps the first entry when a name is registered twice; the later record is ignored.
    if (runtimeClass && runtimeClass->m_lpszClassName)
        RuntimeClassRegistry().emplace(runtimeClass->m_lpszClassName, runtimeClass);
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

void CObject::Serialize(CArchive&) {}
