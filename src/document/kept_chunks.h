// The bodies of design-file chunks whose owners this program does not read
// yet, kept byte for byte as read so that saving writes them back unchanged.
#pragma once

#include "platform/base/windows_types.h"

#include <map>
#include <vector>

struct CStream;

class CKeptChunks {
public:
    // Takes what remains of the chunk body.
    void Keep(int tag, CStream* body);
    BOOL Has(int tag) const { return m_bodies.count(tag) != 0; }
    void Forget(int tag) { m_bodies.erase(tag); }
    void Clear() { m_bodies.clear(); }
    // The kept body of the tag, for a reader that keeps it in step with a
    // chunk it owns; null when none is kept.
    std::vector<BYTE>* Find(int tag)
    {
        auto kept = m_bodies.find(tag);
        return kept == m_bodies.end() ? nullptr : &kept->second;
    }
    // Writes chunk tag with the kept body; without one, with the body an
    // owner writes when it holds nothing (an empty chunk list) when
    // emptyList is set, else nothing is written. TRUE when a chunk was
    // written.
    BOOL Write(CStream* stream, int tag, BOOL emptyList) const;

private:
    std::map<int, std::vector<BYTE>> m_bodies;
};
