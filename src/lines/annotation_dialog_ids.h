// The controls the add and the edit dialogs of annotations have in common,
// and the outside-text places their placement choice gives.
#pragma once

constexpr int kTextEdit = 1152;
constexpr int kPointSizeCombo = 1727;
constexpr int kAlignmentCombo = 2771;
constexpr int kPlaceTop = 1403;
constexpr int kStartHead = 1341;
constexpr int kEndHead = 1342;
constexpr int kSwatch = 1041;
constexpr int kOutsideTextTop = 2;
constexpr int kOutsideTextBottom = 3;
