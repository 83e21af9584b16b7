// The framing settings' frame picture round the mount of the view's
// design, drawn over the chart when the settings show the frame.
#pragma once

class CTavelView;

void DrawViewFrame(CTavelView* view);
