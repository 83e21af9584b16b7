// The settings section that holds the registry of the thread chart list in
// use.
#pragma once

// "BeadCharts" for a bead design, "KnitCharts" for knitting and crochet,
// "RugCharts" for rug designs, else "MachineCharts".
const char* GetChartListSection();
