// The controls of the thread charts dialog that its colour grid and its
// editing commands reach too.
#pragma once

constexpr int kChartTabs = 1025;
constexpr int kUpperInfo = 1301;
constexpr int kChartNumbers = 1048;
constexpr int kSelectionCount = 2289;
constexpr int kAddColoursButton = 1078;
