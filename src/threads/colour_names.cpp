/*
 * Holds the default palette with its names and thread numbers, and the rules for reading thread
 * numbers. AssignDefaultColourNames copies the table into the palette row by row, while the other
 * two functions work only on the text they are given: one extracts a number, the other tests a
 * number against the ranges of its chart.
 */
#include "threads/colour_names.h"

#include "palette/palette_access.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The row position is the palette index, so inserting or moving a row shifts the colours after it.
// Each row holds the name, the DMC number and the Anchor number, as in "Black", "310", "403".
const DefaultPaletteRow DefaultPaletteTable[kDefaultPaletteRows] = {
    {"", "", ""},
    {"Black", "310", "403"},
    {"Dark Grey", "317", "400"},
    {"Light Grey", "318", "399"},
    {"White", "Blanc", "1"},
    {"Dark Claret", "902", "45"},
    {"Dark Dusty Pink", "356", "5975"},
    {"Dusty Pink", "3779", "868"},
    {"Coral", "351", "11"},
    {"Brick Red", "347", "13"},
    {"Red", "666", "46"},
    {"Light Gold", "676", "891"},
    {"Gold", "726", "297"},
    {"Orange", "721", "324"},
    {"Brown", "400", "351"},
    {"Pale Yellow", "746", "275"},
    {"Light Yellow", "445", "288"},
    {"Yellow", "307", "289"},
    {"Lime Green", "907", "254"},
    {"Light Olive Green", "3364", "843"},
    {"Olive Green", "471", "265"},
    {"Dark Olive Green", "520", "263"},
    {"Pale Yellow Green", "369", "213"},
    {"Yellow Green", "772", "264"},
    {"Pale Green", "472", "253"},
    {"Light Green", "704", "254"},
    {"Green", "703", "238"},
    {"Dark Green", "986", "246"},
    {"Medium Green", "3346", "257"},
    {"Dark Grass Green", "906", "256"},
    {"Grass Green", "905", "257"},
    {"Light Grass Green", "3348", "265"},
    {"Pale Grass Green", "966", "206"},
    {"Light Grey Green", "564", "203"},
    {"Grey Green", "562", "210"},
    {"Dark Grey Green", "924", "851"},
    {"Pale Turquoise", "3756", "274"},
    {"Turquoise", "828", "975"},
    {"Medium Turquoise", "747", "158"},
    {"Dark Turquoise", "598", "167"},
    {"Very Dark Turquoise", "519", "167"},
    {"Light Cornflower Blue", "3325", "159"},
    {"Cornflower Blue", "3755", "977"},
    {"Dark Cornflower Blue", "322", "978"},
    {"Very Dark Cornflower Blue", "312", "147"},
    {"Light Navy Blue", "825", "162"},
    {"Navy Blue", "820", "134"},
    {"Blue Purple", "340", "118"},
    {"Light Blue Purple", "3747", "117"},
    {"Light Royal Blue", "799", "130"},
    {"Royal Blue", "798", "131"},
    {"Dark Royal Blue", "797", "132"},
    {"Dark Purple", "327", "101"},
    {"Dark Blue Purple", "333", "119"},
    {"Purple", "3746", "118"},
    {"Lilac", "208", "111"},
    {"Pale Pink", "211", "108"},
    {"Light Pink", "3609", "85"},
    {"Dusty Purple", "554", "96"},
    {"Dark Dusty Purple", "552", "100"},
    {"Medium Pink", "3608", "86"},
    {"Dark Pink", "604", "60"},
    {"Very Dark Pink", "602", "77"},
    {"Burgundy", "3731", "76"},
    {"Dark Burgundy", "3685", "70"},
};

namespace {

bool NumberInRange(int n, int low, int high)
{
    return n >= low && n <= high;
}

} // namespace

// Returns the first run of digits in the text: "B5200" gives 5200 and "12a7" gives 12. A sign is
// skipped like any other character, and text without digits, such as "Blanc", gives -1. The
// pointer must not be null.
int ThreadNumberValue(const char* number)
{
    const char* text = number;
    while (*text && (*text < '0' || *text > '9'))
        ++text;
    if (!*text)
        return -1;
    long long value = 0;
    // Capping at every step keeps the product within 64 bits and the result within int, so
    // 99999999999 gives 2147483647.
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min(value * 10 + (*text - '0'), 0x7FFFFFFFLL);
    return (int)value;
}

// Returns 0 for a plain thread and a nonzero value, which depends on the chart, for a variegated
// one. Chart names must match exactly; an unlisted chart gives 0.
int IsVariegatedThread(const CString& chart, const CString& number)
{
    // The number is read the way the C run-time's atoi reads it: "115 "
    // and "115x" both count as 115.
    int n = std::atoi(number);
    const char* text = number;
    // Both ends of the range count: "48" and "126" give 400, "127" gives 0. Text that starts with
    // a letter reads as 0 and falls outside.
    if (chart == "DMC")
        return NumberInRange(n, 48, 126) ? 400 : 0;
    if (chart == "Anchor")
        return NumberInRange(n, 1200, 1299) ? 260 : 0;
    // Tested on the text, not the value: the second character must be 0, as in "304". The length
    // test comes first so that it exists.
    if (chart == "Goodwear")
        return number.GetLength() >= 2 && text[1] == '0' ? 220 : 0;
    // Needs exactly four characters starting with 2: "2101" matches, "210" does not.
    if (chart == "Sulky")
        return number.GetLength() == 4 && text[0] == '2' ? 1 : 0;
    // The || binds before the ?:, so the single number outside the range also gives 1.
    if (chart == "RA Rayon King")
        return NumberInRange(n, 2344, 2371) || n == 2583 ? 1 : 0;
    if (chart == "RA Rayon Mini King")
        return NumberInRange(n, 6844, 6871) || n == 6583 ? 1 : 0;
    if (chart == "DMC 30" || chart == "DMC 50")
        return NumberInRange(n, 48, 126) ? 1 : 0;
    if (chart == "Madeira 40" || chart == "Madeira Rayon 40")
        return NumberInRange(n, 2000, 2199) ? 1 : 0;
    // Names starting with lower-case "astro" count as well; they have no leading number for the
    // other tests to match.
    if (chart == "Madeira Metallic")
        return n == 270 || n == 280 || n == 380 || std::strncmp(text, "astro", 5) == 0 ? 1 : 0;
    if (chart == "FuFu")
        return NumberInRange(n, 10, 99) ? 1 : 0;
    return 0;
}

void AssignDefaultColourNames()
{
    // Clearing comes first, so numbers from other charts do not survive beside the defaults.
    ClearAllPaletteColours();
    for (int i = 0; i < kDefaultPaletteRows; ++i) {
        const DefaultPaletteRow& row = DefaultPaletteTable[i];
        SetPaletteColourThreadNumber(i, "", row.name);
        SetPaletteColourThreadNumber(i, "DMC", row.dmcNumber);
        SetPaletteColourThreadNumber(i, "Anchor", row.anchorNumber);
    }
}
