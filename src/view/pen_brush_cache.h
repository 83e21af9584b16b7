// Two small program-wide caches of pens and brushes, so that painters
// drawing thousands of strokes in a few colours do not create and delete a
// system object for each. Each holds at most ten entries and evicts the
// oldest first. The caches own their objects: callers select them but
// never delete them, and must not keep one selected while asking for ten
// further new keys of the same cache.
#pragma once

#include "platform/base/windows_types.h"

class CPen;
class CBrush;

constexpr int PEN_BRUSH_CACHE_SIZE = 10;

int FindOrCreatePen(int style, int width, COLORREF colour);
HPEN GetCachedPenHandle(int style, int width, COLORREF colour);
// The wrapper is made on the first request after the wrappers were
// forgotten.
CPen* GetCachedPen(int style, int width, COLORREF colour);
void ForgetPenWrappers();
void FreePenCache();
int GetPenCacheCount();

// The drawing layer's solid pens, kept apart from the cache above: keyed
// by colour and width and kept for the run, so that lines in every colour
// of a design (forty and more) find their pen however they alternate. At
// most LAYER_PEN_LIMIT; the next new key then lets all go but those
// selected in the drawing layer's context or held by the layer.
// FreePenCache frees them too.
constexpr int LAYER_PEN_LIMIT = 256;
HPEN GetLayerPenHandle(COLORREF colour, int width);
int GetLayerPenCount();

int FindOrCreateBrush(COLORREF colour);
HBRUSH GetCachedBrushHandle(COLORREF colour);
CBrush* GetCachedBrush(COLORREF colour);
void ForgetBrushWrappers();
void FreeBrushCache();
int GetBrushCacheCount();
