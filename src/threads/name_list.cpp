#include "threads/name_list.h"

BOOL CNameList::Contains(const CString& name) const
{
    for (int i = 0; i < m_names.GetSize(); ++i)
        if (m_names[i] == name)
            return TRUE;
    return FALSE;
}

void CNameList::Add(const CString& name)
{
    if (!Contains(name))
        m_names.Add(name);
}

void CNameList::Remove(const CString& name)
{
    for (int i = 0; i < m_names.GetSize(); ++i)
        if (m_names[i] == name) {
            m_names.RemoveAt(i);
            return;
        }
}

void CNameList::Copy(const CNameList& other)
{
    m_names.Copy(other.m_names);
}
