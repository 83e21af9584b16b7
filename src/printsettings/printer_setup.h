// CPrinterSetup: the paper a design prints on (orientation, paper size,
// custom paper length and width, scale), saved with the design as chunk
// 384. CPrintLayerScope: for the time of one print, measurement or layer
// edit, the layers chosen for printing stand in the active document.
#pragma once

#include "chart/layer_state.h"
#include "platform/base/windows_types.h"

struct CStream;

class CPrinterSetup {
public:
    void CopyFrom(const CPrinterSetup& other) { *this = other; }
    BOOL Save(CStream* stream) const;
    // Reads chunk 384; other tags are skipped; a missing chunk leaves the
    // values as they were.
    BOOL Load(CStream* stream);

    // 1 portrait, 2 landscape.
    int orientation = 1;
    // The system's paper size code (9 = A4).
    int paperSize = 9;
    // Custom paper size in tenths of a millimetre; 0 when the paper size
    // gives it.
    int paperLength = 0;
    int paperWidth = 0;
    // Percent.
    int scale = 100;
};

class CPrintLayerScope : public CLayerState {
public:
    // Keeps the active document's layer state and applies the print layer
    // state of its print settings in its place; lace designs keep theirs.
    CPrintLayerScope();
    // Layer changes made meanwhile become the print layer state, and the
    // kept state is applied again.
    ~CPrintLayerScope();
    CPrintLayerScope(const CPrintLayerScope&) = delete;
    CPrintLayerScope& operator=(const CPrintLayerScope&) = delete;

private:
    class CTavelDoc* m_document = nullptr;
};
