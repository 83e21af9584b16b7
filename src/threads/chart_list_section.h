// The settings section that holds the chart list of the current chart mode.
#pragma once

// "FabricCharts" in fabric mode; "BeadCharts" in bead mode (the bead flag
// or an active bead design); "KnitCharts" for knitting, crochet and garment designs
// and "RugCharts" for rug designs unless the design type is ignored; else
// "MachineCharts".
const char* GetChartListSection();
