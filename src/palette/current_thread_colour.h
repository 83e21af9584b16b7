// The current thread colour: the palette index new stitches and lines get.
// The palette bar holds it; until the bar exists it lives here, 0 meaning
// no bar (no colour).
#pragma once

int GetCurrentThreadColour();
void SetCurrentThreadColour(int colour);
