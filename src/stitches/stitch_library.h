// CStitchLibrary: an ordered list of specialty stitch definitions. Two
// kinds exist: the library of a stitch file in the program folder (all the
// stitches the user defined for a group of design types) and the library
// every document holds (the stitches its stitch bar offers), saved inside
// the design file. Changes to a document's library mark the document
// changed and refresh the stitch bar.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <vector>

struct CStream;
class CChart;
class CStitchDefinition;
class CTavelDoc;

constexpr int STITCH_LIBRARY_TAG = 492;

class CStitchLibrary {
public:
    CStitchLibrary() = default;
    virtual ~CStitchLibrary();
    CStitchLibrary(const CStitchLibrary&) = delete;
    CStitchLibrary& operator=(const CStitchLibrary&) = delete;

    // The document that holds the library; none for a stitch file's.
    virtual CTavelDoc* GetDocument() { return nullptr; }

    int GetCount() const { return (int)m_entries.size(); }
    // Null for an index outside the list.
    CStitchDefinition* GetAt(int index) const;

    // A new definition of the chart's lines, named name; no change mark.
    void AddFromChart(const CString& name, CChart& chart);
    void AddCopy(const CStitchDefinition& definition);
    // The names other callers know these by.
    void Add(const CStitchDefinition& definition) { AddCopy(definition); }

    // Deletes entry index; an index outside the list does nothing.
    void RemoveAt(int index);
    void RemoveAll();
    // Of a document's library: the entries whose name no stitch placed in
    // the document uses.
    void RemoveUnused();
    // The entry selected on the stitch bar.
    void RemoveSelectedBarStitch();
    // Takes entry from out and inserts it at to; nothing when either is
    // outside the list.
    void Move(int from, int to);
    // By name, ignoring case; equal names keep their order.
    void SortByName();

    // Chunk 492 (a count, then each definition's chunk list) and the end
    // marker.
    BOOL Save(CStream* stream) const;
    // Empties the library, then appends the definitions of every chunk 492
    // until the end marker; stops at damaged data, keeping what was read.
    BOOL Load(CStream* stream);

    // The stitch file of the active design type. A file that does not open
    // leaves the library as it is; a failed write is reported by the
    // stream layer.
    BOOL LoadStitchFile();
    BOOL SaveStitchFile() const;
    BOOL SaveToFile() const { return SaveStitchFile(); }

private:
    void DeleteEntries();
    void ReadDefinitions(CStream* body);
    // With a document: its change mark and a stitch bar refresh.
    void NoteDocumentChange();

    std::vector<CStitchDefinition*> m_entries;
};

// The library a document holds; it answers that document.
class CDocumentStitchLibrary : public CStitchLibrary {
public:
    explicit CDocumentStitchLibrary(CTavelDoc* document) : m_document(document) {}
    CTavelDoc* GetDocument() override { return m_document; }

private:
    CTavelDoc* m_document;
};

// The file name in the program folder of the stitch file for a design type:
// "hardangr.stc" (128), "crochet.stc" (64), else "needlep.stc".
const char* GetStitchFileName(int designType);
// The full path of the active design type's stitch file ("needlep.stc"
// without an active document).
CString* GetStitchFilePath(CString* out);
