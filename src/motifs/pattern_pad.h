// The pattern pad: the fill styles used recently, kept on a bar of the
// main frame. The global operations do nothing while there is no bar.
#pragma once

class CFillStyle;

// Appends a style as the newest entry (one entry per display name).
void AddToPatternBar(const CFillStyle& style);
// Adds the styles of the active document's fill areas not on the bar yet.
void RefreshPatternBar();
