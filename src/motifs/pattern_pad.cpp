/*
 * Pattern bar operations with empty bodies, so calling them has no effect.
 */
#include "motifs/pattern_pad.h"

void AddToPatternBar(const CFillStyle&) {}

void RefreshPatternBar() {}

void SetPatternBarMaximum(int) {}
