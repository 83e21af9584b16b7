// The active design's type for the accessors whose answer depends on it.
#pragma once

// The design type of the active document; 0 when no design is open.
int GetActiveDesignTypeForSettings();
