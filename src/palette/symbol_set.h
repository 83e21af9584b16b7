// CSymbolSet: the chart symbols of the whole run, read from a symbol file
// (by default "tavel.bsy" in the program folder) and following the active
// document's file. Three lists in the order shown to the user: cross-stitch
// and french-knot symbols (CStitchSymbol) and backstitch symbols
// (CLineSymbol). Colours refer to symbols by id, never by list position;
// the id maps translate.
#pragma once

#include "palette/stitch_symbol.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

struct CStream;
class COutputDevice;

// Ids above this come only from a damaged file; such a symbol gets no map
// entry, so that the maps stay small.
constexpr int kMaxSymbolId = 65535;

class CSymbolSet {
public:
    // Reads "tavel.bsy" from the program folder.
    CSymbolSet();
    // Reads the given file; for tests and the symbol file tools.
    explicit CSymbolSet(const CString& path);
    ~CSymbolSet();
    CSymbolSet(const CSymbolSet&) = delete;
    CSymbolSet& operator=(const CSymbolSet&) = delete;

    const CString& GetPath() const { return m_path; }
    // Where SaveFile writes and Reload reads (the symbol files dialog
    // chooses other files).
    void SetPath(const CString& path) { m_path = path; }
    // A file that cannot be read is reported and the default file is read
    // instead; when that is missing too, the program's own symbols are
    // built in memory. The program goes on in every case.
    void Load();
    BOOL Reload();
    BOOL SaveFile();
    BOOL Save(CStream* stream);
    BOOL Read(CStream* stream);
    // Switches to the active document's symbol file.
    void RefreshForDocument();
    // The program's own symbols, in place of the lists.
    void BuildDefaultSymbols();

    int GetCrossStitchCount() const { return (int)m_cross.size(); }
    int GetFrenchKnotCount() const { return (int)m_knots.size(); }
    int GetBackstitchCount() const { return (int)m_lines.size(); }
    int GetCrossStitchId(int position) const;
    int GetFrenchKnotId(int position) const;
    int GetBackstitchId(int position) const;

    // The list position of an id; position 0 with LookupFailed set when no
    // symbol has it.
    int FindCrossStitchSymbol(int id);
    int FindFrenchKnotSymbol(int id);
    int FindBackstitchSymbol(int id);
    int LookupFailed() const { return m_lookupFailed; }

    // The symbol of an id (the first of the list when none has it); null
    // only when the list is empty.
    CStitchSymbol* GetCrossStitchSymbol(int id);
    CStitchSymbol* GetFrenchKnotSymbol(int id);
    CLineSymbol* GetBackstitchSymbol(int id);
    // The symbol at a list position; null outside the list. The editors
    // work by position, so that a damaged file's repeated or missing ids
    // never send an edit to another symbol.
    CStitchSymbol* GetCrossStitchSymbolAt(int position);
    CStitchSymbol* GetFrenchKnotSymbolAt(int position);
    CLineSymbol* GetBackstitchSymbolAt(int position);
    double GetCrossStitchCoverage(int id);
    double GetBackstitchCoverage(int id);

    int NextFreeCrossStitchId() const { return NextFree(m_crossMap); }
    int NextFreeBackstitchId() const { return NextFree(m_lineMap); }
    int NextFreeFrenchKnotId() const { return NextFree(m_knotMap); }

    void AddCrossStitchSymbol(CStitchSymbol* symbol);
    void AddBackstitchSymbol(CLineSymbol* symbol);
    void AddFrenchKnotSymbol(CStitchSymbol* symbol);
    void MoveCrossStitchSymbol(int from, int to);
    void MoveBackstitchSymbol(int from, int to);
    void MoveFrenchKnotSymbol(int from, int to);
    void DeleteCrossStitchSymbol(int position);
    void DeleteBackstitchSymbol(int position);
    void DeleteFrenchKnotSymbol(int position);

    // Stretches the picture of the size that suits the target (the larger
    // side decides) into the rectangle, clear bits in the background colour.
    void DrawCrossStitchSymbol(HDC dc, int id, int x, int y, int width, int height, COLORREF background,
                               COLORREF ink);
    // The same picture's ink alone as filled rectangles on the device, one
    // a run of set pixels in a row, for files that store no picture.
    void DrawCrossStitchSymbolShapes(COutputDevice* device, int id, int x, int y, int width, int height,
                                     COLORREF ink);
    // Samples the 64-pixel picture pixel by pixel into a size x size square.
    void DrawFrenchKnotPixels(HDC dc, int id, int x, int y, int size, COLORREF ink, COLORREF background,
                              BOOL drawBackground);
    void DrawFrenchKnotPixels(HDC dc, int id, int x, int y, int size, COLORREF ink);
    // The same picture sampled into a width x height rectangle (a bead's).
    void DrawFrenchKnotPixelsInRect(HDC dc, int id, int x, int y, int width, int height, COLORREF ink);
    // A line of width rows, each inked where the dash pattern says, the
    // pattern repeating every repeatLength pixels; restart begins the dashes
    // afresh instead of continuing the previous line's.
    void DrawBackstitchSymbolLine(COutputDevice* device, POINT from, POINT to, int repeatLength, COLORREF colour,
                                  int width, int id, BOOL restart);

    void RebuildIdMaps();

private:
    template <class T>
    using List = std::vector<std::unique_ptr<T>>;

    // The 64-pixel knot picture sampled pixel by pixel into the rectangle.
    void SampleFrenchKnot(HDC dc, int id, int x, int y, int width, int height, COLORREF ink, COLORREF background,
                          BOOL drawBackground);

    static int NextFree(const std::vector<int>& map);
    int Find(const std::vector<int>& map, int id);
    void Clear();
    BOOL OpenAndRead(const CString& path);
    void ConvertFirstGeneration(CStream* stream);

    CString m_path;
    List<CStitchSymbol> m_cross;
    List<CStitchSymbol> m_knots;
    List<CLineSymbol> m_lines;
    std::vector<int> m_crossMap;
    std::vector<int> m_lineMap;
    std::vector<int> m_knotMap;
    int m_lookupFailed = 0;
};

// The symbol file name (no folder, no extension) of the active document;
// the document installs the getter. Without it, or without an active
// document, the setting "DefaultSymbolFile" gives the name.
typedef CString (*DocumentSymbolFileGetter)();
void SetDocumentSymbolFileGetter(DocumentSymbolFileGetter getter);

// The one symbol set of the run; the main frame creates it. Null before.
CSymbolSet* GetSymbolSet();
void SetSymbolSet(CSymbolSet* set);

// The full path of the symbol file a design names: only a name inside the
// program folder is taken, with ".bsy" added; the default file when no
// such file exists.
CString GetDesignSymbolFilePath(const CString& name);
