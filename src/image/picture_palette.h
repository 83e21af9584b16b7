// The palette a picture source hands to the converter: 256 entries of red,
// green and blue (0..255), zero-filled; a paletted source fills the first
// 2^depth entries.
#pragma once

using PicturePalette = int[256][3];
