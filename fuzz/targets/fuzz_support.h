// Shared pieces of the fuzz targets: memory streams over the input, the
// bytes a save function writes, and a small bitmap to draw on.
#pragma once

#include "fuzz/targets/fuzz_targets.h"
#include "foundation/streams.h"
#include "platform/base/modal_hook.h"
#include "platform/gdi/gdi.h"

#include <functional>

// A memory stream holding the bytes, read from the start; closed on exit.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size);
    ~FuzzInput();
    FuzzInput(const FuzzInput&) = delete;
    FuzzInput& operator=(const FuzzInput&) = delete;
    CStream* stream() const { return m_stream; }

private:
    CStream* m_stream;
};

// What a writer puts into a fresh memory stream.
FuzzBytes WrittenBytes(const std::function<void(CStream*)>& write);

// What saving a design or chart read from size bytes may write at most: the
// grid packs to at most 2 bytes per 254 cell bytes plus a pair per row, and
// anything else comes from the input, each read byte writing out a bounded
// amount.
size_t DesignSaveBound(size_t size, long long cells, int height);

// Answers every window a reader opens at once: a damaged file is reported
// in a message box, and nobody is there to read it.
ModalHook AnswerEveryModal();

// A memory device context with a 32-bit bitmap of the size selected, for
// the previews a reader's data are drawn in; released on exit.
class FuzzCanvas {
public:
    FuzzCanvas(int width, int height);
    ~FuzzCanvas();
    FuzzCanvas(const FuzzCanvas&) = delete;
    FuzzCanvas& operator=(const FuzzCanvas&) = delete;
    HDC dc() const { return m_dc; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};
