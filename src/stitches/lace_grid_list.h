// The saved list of a lace object's sections (the body of its chunk
// 4371): the count, then for each section its kind and its own chunk list.
#pragma once

#include "platform/base/windows_types.h"

#include <vector>

struct CStream;
class CLaceGrid;

// The most sections a saved list gives a design.
constexpr int LACE_MAX_SECTIONS = 4096;

// The default section of a kind, for loading; null for an unknown kind.
CLaceGrid* CreateLaceGrid(int kind);
void WriteLaceGridList(CStream* stream, const std::vector<CLaceGrid*>& grids);
// Appends the sections read to grids (the caller owns them). The list ends
// early at an unknown kind, whose length the format does not give, and at
// the end of the data; the sections read before stay.
void ReadLaceGridList(CStream* stream, std::vector<CLaceGrid*>* grids);
