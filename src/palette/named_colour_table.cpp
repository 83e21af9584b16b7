/*
 * Fixed list of basic colour names with their red, green and blue values; a loop over it stops at
 * the last entry, whose name is null.
 */
#include "palette/named_colour_table.h"

const NamedColour NamedColourTable[] = {
    {"White", 255, 255, 255},      {"Yellow", 252, 193, 57},  {"Red", 167, 0, 7},          {"Cream", 255, 241, 217},
    {"Brown", 52, 25, 0},          {"Pink", 243, 187, 196},   {"Burgundy", 85, 2, 9},      {"Light Green", 172, 195, 170},
    {"Dark Green", 51, 79, 0},     {"Black", 0, 0, 0},        {"Light Blue", 140, 179, 200}, {"Dark Blue", 0, 45, 87},
    {"Light Grey", 205, 205, 205}, {"Dark Grey", 81, 81, 81}, {nullptr, 0, 0, 0},
};
