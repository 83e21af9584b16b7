// The rows of the built-in chart catalogue. Row order is binding: the
// chart lists of the settings file are rebuilt in this order and row
// indexes pass between callers.
#include "threads/chart_catalogue.h"

#include <array>
#include <cstddef>

namespace {

// The makers' notices of their rights and the lines stating their
// permission; several rows share each. Until the makers' wording is
// supplied they are present but empty.
constexpr const char* kDmcColourNamesNote = "";
// Notice of thread rows 0 to 5 and 12 to 14. The rows between them do not use it: row 8 carries a
// text of its own about column numbers in the same field, and rows 6, 7 and 9 to 11 have null
// there. A row holds only the pointer, and the machine table copies it along with the row, so one
// edit here reaches both tables.
constexpr const char* kDmcNotice = "";
// Notice of knitting rows 0 to 11, where it is paired with the matching credit further down. The
// tables that use these constants are constexpr, so each text must itself be a compile-time
// constant; a string loaded at run time could not take its place here.
constexpr const char* kPhildarNotice = "";
// Notice of knitting rows 12 to 74. The Maker field of those 63 rows has five different spellings,
// the plain name and four range names, so the rows are tied together by this pointer and not by
// equal Maker texts. A row added to one of the ranges needs the pointer written into it by hand.
constexpr const char* kSirdarNotice = "";
// Notice of the knitting rows from 75 to the end of that table. From row 127 on, the Maker field
// names other makers, yet those rows carry this notice too, so a wording put here has to fit them
// as well.
constexpr const char* kWendyNotice = "";
// Credit of thread rows 0 to 5 only: the first row and the five pearl cotton rows after it. All
// six also carry the notice of the same maker. From row 6 on, that maker's rows switch to the next
// constant, so the two must not be merged unless their wording is the same.
constexpr const char* kDmcStrandedCredit = "";
// Credit of thread rows 6 to 14 and of entries 3 and 4 of the machine threads, which end up as
// rows 74 and 75 of the machine table (71 thread rows come first). The bead table has rows of the
// same maker too, but their credit is null, so a change here does not reach them.
constexpr const char* kDmcCredit = "";
// The most widely shared credit outside the knitting yarns: thread rows 15 to 34 and entries 17 to
// 29 of the machine threads, 33 rows in the two source tables. In the machine table they stand at
// 15 to 34 and 88 to 100. All of these rows have a null Notice, so this credit is the only rights
// text they can show.
constexpr const char* kAnchorCredit = "";
// Credit of thread rows 35 to 38 and of entries 5 to 16 of the machine threads. In the machine
// table the first group keeps its indexes and the second stands at 76 to 87, so rows with one
// credit are not next to each other there.
constexpr const char* kMadeiraCredit = "";
// Credit of thread rows 41 and 42, one stranded cotton sold in two sizes. Length is in metres
// although LengthText is in yards: 9 yd times 0.9144 gives the 8.23 of the first row, and 2000 yd
// gives about 1829, entered as 1830. These are the last rows before the one that the machine table
// moves, so their indexes are equal in both tables.
constexpr const char* kCoatsCredit = "";
// Credit of thread rows 44 and 45, two wools that also name the same list file. The file name
// alone therefore does not tell which of the two rows is meant; the menu name does. They are the
// first rows to stand one place earlier in the machine table, at 43 and 44.
constexpr const char* kAppletonsCredit = "";
// Used by thread rows 46 and 47, which are rows 45 and 46 of the machine table. The two rows have
// different list files, strands and lengths; the credit and the thread type are what they have in
// common.
constexpr const char* kPaternayanCredit = ""; // shared with Elsa Williams
// Credit of thread row 48 alone. That row agrees with row 46 in strands, length and thickness, and
// differs in its names, its list file and this credit, so the two are easily taken for duplicates.
// They are separate charts with separate look-up keys.
constexpr const char* kPaternaCredit = "";
// Credit of thread row 49 alone. The Note of that row speaks of a column without colours, so its
// chart is not a full grid; such remarks belong in Note, not in the credit.
constexpr const char* kGoodwearCredit = "";
// Credit of thread row 50 alone. Rows 49 and 50 are the only thread rows with a Thickness of 0.0,
// and their copies in the machine table have it too. Code that divides by that field has to test
// for zero first.
constexpr const char* kDanishFlowerCredit = "";
// Credit of entries 0 to 2 of the machine threads, rows 71 to 73 of the machine table. No row of
// the thread table uses it, so it is reached only through kind 3. The same holds for the next six
// constants.
constexpr const char* kRobisonAntonCredit = "";
// Credit of entry 30 of the machine threads, row 101 of the machine table. From this entry on, the
// machine threads have the Maker "Other", so the credit and the names, not the Maker, tell whose
// thread it is.
constexpr const char* kSulkyCredit = "";
// Credit of entry 31 of the machine threads, row 102 of the machine table. Like every machine
// thread, that row has an empty LengthText, so only the number in Length, here 200 metres, tells
// how much a spool holds.
constexpr const char* kJanomeCredit = "";
// Credit of entries 32 and 33 of the machine threads, a rayon and a polyester with a list file
// each. They are rows 103 and 104 of the machine table.
constexpr const char* kFuFuCredit = "";
// Used by entries 34 and 35 of the machine threads, rows 105 and 106 of the machine table.
constexpr const char* kIsacordCredit = ""; // shared with Isafil
// Credit of entries 36 and 37 of the machine threads, again a rayon and a polyester. They are rows
// 107 and 108 of the machine table.
constexpr const char* kArcCredit = "";
// Credit of entry 39 of the machine threads, which is row 110 and the last of the machine table.
// The entry before it uses none of these constants: its credit is a literal written in the row
// itself, so a search for the constants does not find it.
constexpr const char* kCrownminsterCredit = "";
// Credit of bead rows 0 and 1. The other fifteen bead rows have a null credit, and the Notice is
// null in the whole bead table, so code that prints bead charts meets null in these fields far
// more often than text.
constexpr const char* kMiyukiCredit = "";
// Credit of knitting rows 0 to 11, the same rows that carry the matching notice. Notice and Credit
// are neighbouring fields of one type, so the compiler does not catch the two being swapped in a
// row; the notice comes first.
constexpr const char* kPhildarCredit = "";
// Credit of knitting rows 12 to 74, in step with the matching notice: no row has one of the two
// without the other. A new row of these ranges should get both.
constexpr const char* kSirdarCredit = "";
// Credit of the knitting rows from 75 to the end, including the rows of the other makers there. As
// with the constants above, the definition has to stay ahead of the tables, whose initialisers
// name it.
constexpr const char* kWendyCredit = "";

// Fields: Maker, MenuName, ShortName, IsTapestry, Note, ThreadType,
// FileName, UnitName, Notice, Credit, Strands, Length, LengthText,
// Thickness.

// Hand-embroidery threads, silks and wools.
constexpr ChartRecord kThreadTable[] = {
    {"DMC", "DMC", "DMC", 0, kDmcColourNamesNote, "Stranded Cotton", "DMC.LST", "Skeins", kDmcNotice, kDmcStrandedCredit, 6, 8.0, "8m", 66.0},
    {"DMC", "DMC Pearl Cotton No 3", "DMC PC 3", 0, "", "Pearl Cotton No 3", "DMCPC3.LST", "Skeins", kDmcNotice, kDmcStrandedCredit, 1, 15.0, "15m", 23.0},
    {"DMC", "DMC Pearl Cotton No 5 skeins", "DMC PC 5", 0, "Columns 24-26", "Pearl Cotton No 5", "DMCPC5S.LST", "Skeins", kDmcNotice, kDmcStrandedCredit, 1, 25.0, "25m", 32.0},
    {"DMC", "DMC Pearl Cotton No 5 balls", "DMC PC 5", 0, "", "Pearl Cotton No 5", "DMCPC5B.LST", "Balls", kDmcNotice, kDmcStrandedCredit, 1, 45.0, "45m", 32.0},
    {"DMC", "DMC Pearl Cotton No 8", "DMC PC 8", 0, "Columns 24-26", "Pearl Cotton No 8", "DMCPC8.LST", "Balls", kDmcNotice, kDmcStrandedCredit, 1, 80.0, "80m", 50.0},
    {"DMC", "DMC Pearl Cotton No 12", "DMC PC 12", 0, "", "Pearl Cotton No 12", "DMCPC12.LST", "Balls", kDmcNotice, kDmcStrandedCredit, 1, 120.0, "120m", 60.0},
    {"DMC", "DMC Retors mat", "DMC Ret Mat", 0, "", "Retors mat", "DMCRM.LST", "Skeins", nullptr, kDmcCredit, 1, 10.0, "10m", 26.0},
    {"DMC", "DMC Flower Thread", "DMC Flower", 0, "", "Flower Thread", "DMCFT.LST", "Skeins", nullptr, kDmcCredit, 1, 20.0, "20m", 56.0},
    {"DMC", "DMC Tapestry", "DMC Tap", 1, "", "Tapestry", "DMCTAP.LST", "Skeins", "Columns 25-30 are antique colours, Columns 31 and 32 are new colours", kDmcCredit, 1, 8.0, "8m", 13.0},
    {"DMC", "DMC Metallic", "DMC Met", 0, "", "Metallic", "DMCMET.LST", "Skeins", nullptr, kDmcCredit, 6, 40.0, "40m", 74.0},
    {"DMC", "DMC Metallic Stranded", "DMC Met", 0, "Iridescent White is in lengths of 6m", "Metallic Stranded", "DMCMETST.LST", "Skeins", nullptr, kDmcCredit, 6, 8.0, "8m", 74.0},
    {"DMC", "DMC Broder Medicis", "DMC Brod Med", 0, "", "Broder Medicis", "DMCBM.LST", "Skeins", nullptr, kDmcCredit, 1, 25.0, "25m", 40.0},
    {"DMC", "DMC Rayon Floss", "DMC Rayon Floss", 0, "", "Rayon Floss", "DMCRAYFL.LST", "Skeins", kDmcNotice, kDmcCredit, 6, 8.0, "8m", 66.0},
    {"DMC", "DMC Light Effects", "DMC Light Effects", 0, "", "Light Effects", "DMCLIGHT.LST", "Skeins", kDmcNotice, kDmcCredit, 6, 40.0, "40m", 74.0},
    {"DMC", "DMC Linen Thread", "DMC Linen Thread", 0, "", "Linen Thread", "DMCLINEN.LST", "Skeins", kDmcNotice, kDmcCredit, 6, 8.0, "8m", 66.0},
    {"Anchor", "Anchor", "Anchor", 0, "Column 16", "Stranded Cotton", "ANCHOR.LST", "Skeins", nullptr, kAnchorCredit, 6, 8.0, "8m", 66.0},
    {"Anchor", "Anchor Marlitt", "Anc Marlitt", 0, "", "Marlitt", "ANCMAR.LST", "Skeins", nullptr, kAnchorCredit, 1, 10.0, "10m", 33.0},
    {"Anchor", "Anchor Nordin", "Anc Nordin", 0, "", "Nordin", "ANCNOR.LST", "Skeins", nullptr, kAnchorCredit, 1, 20.0, "20m", 51.0},
    {"Anchor", "Anchor Pearl Cotton No 3 5g", "Anc PC 3", 0, "", "Pearl Cotton No 3", "ANCPC3S.LST", "Balls", nullptr, kAnchorCredit, 1, 3.0, "5g", 32.0},
    {"Anchor", "Anchor Pearl Cotton No 3 50g", "Anc PC 3", 0, "", "Pearl Cotton No 3", "ANCPC3L.LST", "Balls", nullptr, kAnchorCredit, 1, 30.0, "50g", 32.0},
    {"Anchor", "Anchor Pearl Cotton No 5 5g", "Anc PC 5", 0, "", "Pearl Cotton No 5", "ANCPC5S.LST", "Balls", nullptr, kAnchorCredit, 1, 4.4, "5g", 32.0},
    {"Anchor", "Anchor Pearl Cotton No 5 50g", "Anc PC 5", 0, "", "Pearl Cotton No 5", "ANCPC5L.LST", "Balls", nullptr, kAnchorCredit, 1, 44.0, "50g", 32.0},
    {"Anchor", "Anchor Pearl Cotton No 8 5g", "Anc PC 8", 0, "", "Pearl Cotton No 8", "ANCPC8S.LST", "Balls", nullptr, kAnchorCredit, 1, 16.0, "5g", 32.0},
    {"Anchor", "Anchor Pearl Cotton No 8 50g", "Anc PC 8", 0, "", "Pearl Cotton No 8", "ANCPC8L.LST", "Balls", nullptr, kAnchorCredit, 1, 32.0, "50g", 50.0},
    {"Anchor", "Anchor Pearl Cotton No 12", "Anc PC 12", 0, "", "Pearl Cotton No 12", "ANCPC12.LST", "Skeins", nullptr, kAnchorCredit, 1, 60.0, "60m", 60.0},
    {"Anchor", "Anchor Coton a Broder No 8", "Anc CB 8", 0, "", "Coton a Broder No 8", "ANCCB8.LST", "Skeins", nullptr, kAnchorCredit, 1, 20.0, "20m", 27.0},
    {"Anchor", "Anchor Coton a Broder No 12", "Anc CB 12", 0, "", "Coton a Broder No 12", "ANCCB12.LST", "Skeins", nullptr, kAnchorCredit, 1, 30.0, "30m", 35.0},
    {"Anchor", "Anchor Coton a Broder No 16", "Anc CB 16", 0, "", "Coton a Broder No 16", "ANCCB16.LST", "Skeins", nullptr, kAnchorCredit, 1, 30.0, "30m", 44.0},
    {"Anchor", "Anchor Coton a Broder No 20", "Anc CB 20", 0, "", "Coton a Broder No 20", "ANCCB20.LST", "Skeins", nullptr, kAnchorCredit, 1, 30.0, "30m", 49.0},
    {"Anchor", "Anchor Coton a Broder No 25", "Anc CB 25", 0, "Column 5", "Coton a Broder No 25", "ANCCB25.LST", "Skeins", nullptr, kAnchorCredit, 1, 30.0, "30m", 58.0},
    {"Anchor", "Anchor Coton a Broder No 30", "Anc CB 30", 0, "", "Coton a Broder No 30", "ANCCB30.LST", "Skeins", nullptr, kAnchorCredit, 1, 30.0, "30m", 61.0},
    {"Anchor", "Anchor Coton a Broder No 35/40", "Anc CB 35", 0, "", "Coton a Broder No 35/40", "ANCCB35.LST", "Skeins", nullptr, kAnchorCredit, 1, 30.0, "30m", 64.0},
    {"Anchor", "Anchor Soft Cotton", "Anc Soft Cot", 0, "", "Soft Cotton", "ANCSOFT.LST", "Skeins", nullptr, kAnchorCredit, 1, 10.0, "10m", 30.0},
    {"Anchor", "Anchor Metallic", "Anc Met", 0, "", "Stranded Cotton", "ANCMETAL.LST", "Skeins", nullptr, kAnchorCredit, 6, 8.0, "8m", 66.0},
    {"Anchor", "Anchor Tapisserie Wool", "Anc Tap", 1, "", "Tapestry Wool", "ANCTAP.LST", "Skeins", nullptr, kAnchorCredit, 4, 10.0, "10m", 26.0},
    {"Madeira", "Madeira", "Madeira", 0, "", "Stranded Cotton", "MADEIRA.LST", "Spirals", nullptr, kMadeiraCredit, 6, 10.0, "10m", 66.0},
    {"Madeira", "Madeira Pure Silk", "Mad Silk", 0, "", "Pure Silk", "MADSIL.LST", "Spirals", nullptr, kMadeiraCredit, 4, 5.0, "5m", 80.0},
    {"Madeira", "Madeira 'Decora' 100% Viscose", "Mad Decora", 0, "", "Decora", "MADDEC.LST", "Spirals", nullptr, kMadeiraCredit, 4, 5.0, "5m", 74.0},
    {"Madeira", "Madeira Metallic", "Mad Met", 0, "", "Metallic", "MADMET.LST", "Spirals", nullptr, kMadeiraCredit, 1, 5.0, "5m", 74.0},
    {"Kreinik", "Kreinik Blending Filament", "Kreinik BF", 0, "", "Metallic", "KREIN.LST", "Reel", nullptr, nullptr, 1, 50.0, "50m", 74.0},
    {"Kreinik", "Kreinik Soie D'Alger", "Kreinik Soie D'Alger", 0, "", "Stranded Silk", "KREINSDA.LST", "Skein", nullptr, nullptr, 7, 8.0, "8m", 80.0},
    {"Coats", "Coats", "Coats", 0, "", "Stranded Cotton", "COATSSK.LST", "Skeins", nullptr, kCoatsCredit, 6, 8.23, "9yd", 66.0},
    {"Coats", "Coats cones", "Coats cones", 0, "", "Stranded Cotton", "COATSCN.LST", "Cones", nullptr, kCoatsCredit, 6, 1830.0, "2000yd", 66.0},
    {"Au Ver A Soie", "Soie D'Alger", "Soie D'Alger", 0, "", "Stranded Cotton", "SOIEDALG.LST", "Skein", nullptr, nullptr, 7, 8.0, "8m", 50.0},
    {"Appletons", "Appletons Old English Crewel Wool", "App Crewel", 1, "", "Crewel Wool", "APPLETON.LST", "Hanks", nullptr, kAppletonsCredit, 2, 190.0, "190m", 60.0},
    {"Appletons", "Appletons Old English Tapestry Wool", "App Tap", 1, "", "Tapestry Wool", "APPLETON.LST", "Hanks", nullptr, kAppletonsCredit, 4, 56.0, "56m", 26.0},
    {"Other", "Paternayan Persian Yarn", "Paternayan", 1, "", "Persian Yarn", "PATERYAN.LST", "Skeins", nullptr, kPaternayanCredit, 3, 7.31, "8yd", 24.0},
    {"Other", "Elsa Williams", "Elsa Williams", 1, "", "Persian Yarn", "EWILLIAM.LST", "Skeins", nullptr, kPaternayanCredit, 1, 36.58, "40yd", 13.0},
    {"Other", "Paterna Persian Yarn", "Paterna", 1, "", "Persian Yarn", "PATERNA.LST", "Skeins", nullptr, kPaternaCredit, 3, 7.31, "8yd", 24.0},
    {"Other", "Goodwear", "Goodwear", 0, "Column 8 has no colours. Columns 9-10", "Stranded Cotton", "GOODWEAR.LST", "Skeins", nullptr, kGoodwearCredit, 6, 8.0, "8m", 0.0},
    {"Other", "Danish Flower Thread", "Danish Flower Thread", 0, "", "Stranded Cotton", "DFT.LST", "Skeins", nullptr, kDanishFlowerCredit, 1, 20.0, "20m", 0.0},
    {"Kreinik", "Kreinik #4 Braid Very Fine", "Kreinik VF 4", 0, "", "Stranded Cotton", "KREIN4.LST", "Reel", nullptr, nullptr, 1, 11.0, "11m", 50.0},
    {"Kreinik", "Kreinik #8 Braid Fine", "Kreinik FN 8", 0, "", "Stranded Cotton", "KREIN8.LST", "Reel", nullptr, nullptr, 1, 10.0, "10m", 50.0},
    {"Kreinik", "Kreinik #12 Braid Tapestry", "Kreinik TP 12", 0, "", "Stranded Cotton", "KREIN12.LST", "Reel", nullptr, nullptr, 1, 10.0, "10m", 50.0},
    {"Kreinik", "Kreinik #16 Braid Medium", "Kreinik MD 16", 0, "", "Stranded Cotton", "KREIN16.LST", "Reel", nullptr, nullptr, 1, 10.0, "10m", 50.0},
    {"Kreinik", "Kreinik #32 Braid Heavy", "Kreinik HY 32", 0, "", "Stranded Cotton", "KREIN32.LST", "Reel", nullptr, nullptr, 1, 5.0, "5m", 50.0},
    {"Kreinik", "Kreinik 1/8 Ribbon", "Kreinik R 1/8", 0, "", "Stranded Cotton", "KREIN1_8.LST", "Reel", nullptr, nullptr, 1, 5.0, "5m", 50.0},
    {"Kreinik", "Kreinik 1/16 Ribbon", "Kreinik R 1/16", 0, "", "Stranded Cotton", "KREIN116.LST", "Reel", nullptr, nullptr, 1, 5.0, "5m", 50.0},
    {"Kreinik", "Kreinik Ombree", "Kreinik Ombree", 0, "", "Stranded Cotton", "KREINOMB.LST", "Reel", nullptr, nullptr, 1, 15.0, "15m", 50.0},
    {"Kreinik", "Kreinik Cord", "Kreinik Cord", 0, "", "Stranded Cotton", "KREINCRD.LST", "Reel", nullptr, nullptr, 1, 50.0, "50m", 50.0},
    {"Kreinik", "Kreinik Silk Serica", "Kreinik Serica", 0, "", "Stranded Cotton", "KREINSER.LST", "Reel", nullptr, nullptr, 3, 10.0, "10m", 50.0},
    {"Kreinik", "Kreinik Silk Mori", "Kreinik Mori", 0, "", "Stranded Cotton", "KREINMOR.LST", "Skein", nullptr, nullptr, 6, 5.0, "5m", 50.0},
    {"Kreinik", "Kreinik Silk Bella", "Kreinik Bella", 0, "", "Stranded Cotton", "KREINBEL.LST", "Reel", nullptr, nullptr, 3, 20.0, "20m", 50.0},
    {"Caron", "Caron Waterlilies", "Caron Waterlilies", 0, "", "Stranded Silk", "CARWLILY.LST", "Skein", nullptr, nullptr, 12, 5.49, "6yd", 50.0},
    {"Caron", "Caron Watercolours", "Caron Watercolours", 0, "", "Wool", "CARWATER.LST", "Skein", nullptr, nullptr, 3, 9.14, "10yd", 50.0},
    {"Caron", "Caron Wildflowers", "Caron Wildflowers", 0, "", "Wool", "CARWILDF.LST", "Skein", nullptr, nullptr, 1, 32.92, "36yd", 50.0},
    {"Caron", "Caron Impressions", "Caron Impressions", 0, "", "Wool", "CARIMPRE.LST", "Skein", nullptr, nullptr, 1, 32.92, "36yd", 50.0},
    {"Thread Gatherer", "Thread Gatherer Silk'n colours", "Thread Gatherer Silk'n colours", 0, "", "Stranded Cotton", "TGSILK.LST", "Skein", nullptr, nullptr, 12, 5.49, "6yd", 50.0},
    {"Thread Gatherer", "Thread Gatherer Flaxen colours", "Thread Gatherer Flaxen colours", 0, "", "Stranded Cotton", "TGFLAXON.LST", "Skein", nullptr, nullptr, 1, 27.43, "30yd", 50.0},
    {"Other", "Venus", "Venus", 0, "", "Stranded Cotton", "VENUS.LST", "Skein", nullptr, nullptr, 6, 8.0, "8m", 50.0},
    {"Other", "Deutsches Baumwollgarn", "V+H Garn", 0, "", "Stranded Cotton", "VHGARN.LST", "Skein", nullptr, nullptr, 1, 20.0, "20m", 50.0},
};

// The machine-embroidery threads that follow the thread rows in the
// machine table.
constexpr ChartRecord kMachineThreads[] = {
    {"Robison Anton", "RA Polyester", "RA-Poly", 0, "", "Polyester", "RASBPOLY.LST", "Spools", nullptr, kRobisonAntonCredit, 1, 5000.0, "", 0.0},
    {"Robison Anton", "RA Rayon King", "RA-Rayon K", 0, "", "Rayon", "RAKRAYON.LST", "Spools", nullptr, kRobisonAntonCredit, 1, 5000.0, "", 0.0},
    {"Robison Anton", "RA Rayon Mini King", "RA-Rayon MK", 0, "", "Rayon", "RAMRAYON.LST", "Spools", nullptr, kRobisonAntonCredit, 1, 1000.0, "", 0.0},
    {"DMC", "DMC 30", "DMC 30", 0, "", "Cotton", "DMC30.LST", "Spools", nullptr, kDmcCredit, 1, 300.0, "", 0.0},
    {"DMC", "DMC 50", "DMC 50", 0, "", "Cotton", "DMC50.LST", "Spools", nullptr, kDmcCredit, 1, 500.0, "", 0.0},
    {"Madeira", "Madeira 40", "Mad 40", 0, "", "Rayon", "MADRAYON.LST", "Spools", nullptr, kMadeiraCredit, 1, 5000.0, "", 0.0},
    {"Madeira", "Madeira Classic 12", "Mad 12", 0, "", "Rayon", "MADCLA12.LST", "Spools", nullptr, kMadeiraCredit, 1, 2000.0, "", 0.0},
    {"Madeira", "Madeira Classic 30", "Mad 30", 0, "", "Rayon", "MADCLA30.LST", "Spools", nullptr, kMadeiraCredit, 1, 5000.0, "", 0.0},
    {"Madeira", "Madeira Classic 40", "Mad 40", 0, "", "Rayon", "MADCLA40.LST", "Spools", nullptr, kMadeiraCredit, 1, 5000.0, "", 0.0},
    {"Madeira", "Madeira Classic 60", "Mad 60", 0, "", "Rayon", "MADCLA60.LST", "Spools", nullptr, kMadeiraCredit, 1, 1500.0, "", 0.0},
    {"Madeira", "Madeira Sticku", "Mad Sticku", 0, "", "Rayon", "MADSTICK.LST", "Spools", nullptr, kMadeiraCredit, 1, 5000.0, "", 0.0},
    {"Madeira", "Madeira Toledo", "Mad Toledo", 0, "", "Rayon", "MADTOLED.LST", "Spools", nullptr, kMadeiraCredit, 1, 1500.0, "", 0.0},
    {"Madeira", "Madeira Rayon 40", "Mad Ray 40", 0, "", "Rayon", "MADR40A.LST", "Spools", nullptr, kMadeiraCredit, 1, 200.0, "", 0.0},
    {"Madeira", "Madeira Rayon 40 - 1000m", "Mad Ray 40-1000", 0, "", "Rayon", "MADR40B.LST", "Spools", nullptr, kMadeiraCredit, 1, 1000.0, "", 0.0},
    {"Madeira", "Madeira Rayon 30", "Mad Ray 30", 0, "", "Rayon", "MADRAY30.LST", "Spools", nullptr, kMadeiraCredit, 1, 150.0, "", 0.0},
    {"Madeira", "Madeira Polyneon", "Mad Poly", 0, "", "Polyester", "MADPOLY.LST", "Spools", nullptr, kMadeiraCredit, 1, 5000.0, "", 0.0},
    {"Madeira", "Madeira Metallic", "Mad Met", 0, "", "Metallic", "MADMETAL.LST", "Spools", nullptr, kMadeiraCredit, 1, 10.0, "", 0.0},
    {"Anchor", "Anchor Alcazar #40 200m", "Alcazar 40", 0, "", "Rayon", "ANCAL40A.LST", "Spools", nullptr, kAnchorCredit, 1, 200.0, "", 0.0},
    {"Anchor", "Anchor Alcazar #40 600m", "Alcazar 40", 0, "", "Rayon", "ANCAL40B.LST", "Spools", nullptr, kAnchorCredit, 1, 600.0, "", 0.0},
    {"Anchor", "Anchor Alcazar #30 150m", "Alcazar 30", 0, "", "Rayon", "ANCAL30.LST", "Spools", nullptr, kAnchorCredit, 1, 150.0, "", 0.0},
    {"Anchor", "Anchor Alcazar #40 Metallic", "Alcazar 40 Met", 0, "", "Rayon", "ANCAL40M.LST", "Spools", nullptr, kAnchorCredit, 1, 100.0, "", 0.0},
    {"Anchor", "Anchor Alcazar #120 Bobbin", "Alcazar 120", 0, "", "Rayon", "ANCAL120.LST", "Spools", nullptr, kAnchorCredit, 1, 500.0, "", 0.0},
    {"Anchor", "Anchor Sylko Cotton 100", "Anc Sylko 100", 0, "", "Cotton", "ANCSY100.LST", "Spools", nullptr, kAnchorCredit, 1, 100.0, "", 0.0},
    {"Anchor", "Anchor Sylko Cotton 250", "Anc Sylko 250", 0, "", "Cotton", "ANCSY250.LST", "Spools", nullptr, kAnchorCredit, 1, 250.0, "", 0.0},
    {"Anchor", "Anchor Sylko Cotton 500", "Anc Sylko 500", 0, "", "Cotton", "ANCSY500.LST", "Spools", nullptr, kAnchorCredit, 1, 500.0, "", 0.0},
    {"Anchor", "Anchor Sylko Poly", "Anc Sylko Poly", 0, "", "Polyester", "ANCSYPOL.LST", "Spools", nullptr, kAnchorCredit, 1, 27.0, "", 0.0},
    {"Anchor", "Anchor Drima Poly 100", "Anc Drima 100", 0, "", "Polyester", "ANCD100.LST", "Spools", nullptr, kAnchorCredit, 1, 100.0, "", 0.0},
    {"Anchor", "Anchor Drima Poly 250", "Anc Drima 250", 0, "", "Polyester", "ANCD250.LST", "Spools", nullptr, kAnchorCredit, 1, 250.0, "", 0.0},
    {"Anchor", "Anchor Drima Poly 500", "Anc Drima 500", 0, "", "Polyester", "ANCD500.LST", "Spools", nullptr, kAnchorCredit, 1, 500.0, "", 0.0},
    {"Anchor", "Anchor Drima Poly 1000", "Anc Drima 1000", 0, "", "Polyester", "ANCD1000.LST", "Spools", nullptr, kAnchorCredit, 1, 1000.0, "", 0.0},
    {"Other", "Sulky", "Sulky", 0, "", "Rayon", "SULKY.LST", "Spools", nullptr, kSulkyCredit, 1, 5000.0, "", 0.0},
    {"Other", "Janome", "Janome", 0, "", "Rayon", "JANOME.LST", "Spools", nullptr, kJanomeCredit, 1, 200.0, "", 0.0},
    {"Other", "FuFu", "FuFu Rayon", 0, "", "Rayon", "FURAYON.LST", "Spools", nullptr, kFuFuCredit, 1, 5000.0, "", 0.0},
    {"Other", "FuFu Poly", "FuFu Poly", 0, "", "Polyester", "FUPOLY.LST", "Spools", nullptr, kFuFuCredit, 1, 5000.0, "", 0.0},
    {"Other", "Isacord", "Isacord", 0, "", "Rayon", "ISACORD.LST", "Spools", nullptr, kIsacordCredit, 1, 10.0, "", 0.0},
    {"Other", "Isafil", "Isafil", 0, "", "Rayon", "ISAFIL.LST", "Spools", nullptr, kIsacordCredit, 1, 10.0, "", 0.0},
    {"Other", "ARC Rayon", "Arc Rayon", 0, "", "Rayon", "ARCRAYON.LST", "Spools", nullptr, kArcCredit, 1, 5000.0, "", 0.0},
    {"Other", "ARC Poly", "Arc Poly", 0, "", "Polyester", "ARCPOLY.LST", "Spools", nullptr, kArcCredit, 1, 5000.0, "", 0.0},
    {"Other", "Marathon V2", "Marathon V2", 0, "", "Rayon", "MTC.LST", "Spools", nullptr, "", 1, 10.0, "", 0.0},
    {"Other", "Crownminster Princess", "Princess", 0, "", "Rayon", "CROWN.LST", "Spools", nullptr, kCrownminsterCredit, 1, 10.0, "", 0.0},
};

// The machine table: the thread rows with "Soie D'Alger" moved behind the
// Kreinik silks under another name and maker, then the machine threads.
constexpr std::size_t kThreadRows = std::size(kThreadTable);
// The move neither adds nor drops a thread row, so the size is a plain sum: 71 thread rows and 40
// machine threads give 111. Being computed from both arrays, it follows when a row is added to
// either one.
constexpr std::size_t kMachineRows = kThreadRows + std::size(kMachineThreads);

// Joins the two source tables into one array, filling it from front to back. Rows 0 to 42 keep
// their places, rows 44 to 62 move up by one, row 43 goes into the gap this leaves at 62, and rows
// 63 to 70 keep their places again; the machine threads follow from 71. The numbers 42, 43, 44, 62
// and 63 below are positions in the thread table. Inserting, removing or reordering a thread row
// up to 62 means adjusting them, or another row is moved and renamed.
constexpr std::array<ChartRecord, kMachineRows> MakeMachineTable()
{
    // The braces set every field to null or zero first. Before C++20 a constexpr function may not
    // define a variable without initialising it, so they are needed for the compile-time build.
    // They also mean that a slot the loops did not reach would be a row of null texts, which
    // readers of Maker or MenuName do not expect.
    std::array<ChartRecord, kMachineRows> table{};
    // Next free slot, carried on through all the steps below and never set back. It stands at 43
    // after the first loop, 62 after the second, 63 after the moved row, 71 after the remaining
    // thread rows and 111 at the end, which equals kMachineRows. A step that wrote one row too
    // many would run past the array, and as this is evaluated by the compiler, the build would
    // fail.
    std::size_t k = 0;
    // The bound is inclusive: 43 rows, 0 to 42, everything ahead of the row to be moved. An index
    // in this range means the same chart in the thread table and in the machine table.
    for (std::size_t i = 0; i <= 42; ++i)
        table[k++] = kThreadTable[i];
    // Starts at 44 and so leaves out row 43, which is added after this loop. The 19 rows 44 to 62
    // land at 43 to 61, each one place earlier than in the thread table: row 44 becomes 43 and row
    // 62 becomes 61. An index from one table must not be used in the other within this range.
    for (std::size_t i = 44; i <= 62; ++i)
        table[k++] = kThreadTable[i];
    // A copy, because the source table is constant and its own row must keep its name and maker
    // for the thread list. Only the fields set below change. The list file, short name, strands,
    // length and thickness stay those of row 43, so both entries lead to the same colours.
    ChartRecord soie = kThreadTable[43];
    // MenuName is the look-up key, so this chart has a different key in each of the two tables: a
    // name saved from the machine list is not found among the threads, and the other way round.
    // The other copied thread rows keep their key in both tables. The short name is left alone, so
    // printed keys read the same for either entry.
    soie.MenuName = "Au Ver A Soie - Soie D'Alger";
    // Gives the copy the same Maker as, for example, thread rows 46 to 50, while the row in the
    // thread table keeps its own maker. Code that groups charts by Maker therefore puts this chart
    // under different headings for the two kinds.
    soie.Maker = "Other";
    // Goes into slot 62, directly behind thread row 62, the last of the silks, and ahead of row
    // 63. This has to come between the two loops: placed after the next one, it would stand at 70,
    // and the eight rows from 63 on would each move up by one.
    table[k++] = soie;
    // The moved row has filled the gap, so from here a thread row has the same index in both
    // tables: 63 goes to 63 and 70 to 70. The bound is the size of the table and not a number as
    // above, so rows appended to the end of the thread table are taken over without a change here.
    for (std::size_t i = 63; i < kThreadRows; ++i)
        table[k++] = kThreadTable[i];
    // Entry n of the machine threads lands at kThreadRows + n: the first at 71, the last, entry
    // 39, at 110. Appending a thread row moves this whole block down by one, which changes the
    // indexes of all the machine threads. As the row order is binding, that matters to callers
    // that hold such an index.
    for (const ChartRecord& row : kMachineThreads)
        table[k++] = row;
    // Returned by value, which is sound for the texts: the rows hold pointers to string literals,
    // and those live for the whole run, not just as long as this local array.
    return table;
}

// Declaring it constexpr makes the compiler run the function, so the table is constant data and
// does not depend on the order in which other files' globals are initialised. It has storage of
// its own: the row for a chart here and the row for the same chart in the thread table have
// different addresses, so rows of different kinds must be compared by their contents and not by
// pointer.
constexpr std::array<ChartRecord, kMachineRows> kMachineTable = MakeMachineTable();

// Knitting yarns.
constexpr ChartRecord kKnittingTable[] = {
    {"Phildar", "Phildar Altitudes", "Phildar Altitudes", 0, "", "Wool", "ALTITUDE.LST", "Balls", kPhildarNotice, kPhildarCredit, 1, 35.0, "35m", 1.0},
    {"Phildar", "Phildar Aviso", "Phildar Aviso", 0, "", "Wool", "AVISO.LST", "Balls", kPhildarNotice, kPhildarCredit, 1, 68.0, "68m", 1.0},
    {"Phildar", "Phildar Coton Microfibres", "Phildar Coton Microfibres", 0, "", "Wool", "COTONMIC.LST", "Balls", kPhildarNotice, kPhildarCredit, 1, 129.0, "129m", 1.0},
    {"Phildar", "Phildar Lambswool 51", "Phildar Lambswool 51", 0, "", "Wool", "LAMBWOOL.LST", "Balls", kPhildarNotice, kPhildarCredit, 1, 134.0, "134m", 1.0},
    {"Phildar", "Phildar Licorne 3", "Phildar Licorne 3", 0, "", "Wool", "LICORNE3.LST", "Balls", kPhildarNotice, kPhildarCredit, 1, 120.0, "120m", 1.0},
    {"Phildar", "Phildar Oxyg\xE8ne", "Phildar Oxyg\xE8ne", 0, "", "Wool", "OXYGENE.LST", "Balls", kPhildarNotice, kPhildarCredit, 1, 136.0, "136m", 1.0},
    {"Phildar", "Phildar P\xE9gase +", "Phildar P\xE9gase +", 0, "", "Wool", "PEGASE.LST", "Balls", kPhildarNotice, kPhildarCredit, 1, 90.0, "90m", 1.0},
    {"Phildar", "Phildar Phil Luxe", "Phildar Phil Luxe", 0, "", "Wool", "PHILLUXE.LST", "Balls", kPhildarNotice, kPhildarCredit, 1, 201.0, "201m", 1.0},
    {"Phildar", "Phildar Phil'laine 51", "Phildar Phil'laine 51", 0, "", "Wool", "PHILLAIN.LST", "Balls", kPhildarNotice, kPhildarCredit, 1, 126.0, "126m", 1.0},
    {"Phildar", "Phildar Pure Laine 3 1/2", "Phildar Pure Laine 3 1/2", 0, "", "Wool", "PURELAIN.LST", "Balls", kPhildarNotice, kPhildarCredit, 1, 108.0, "108m", 1.0},
    {"Phildar", "Phildar Sport'laine", "Phildar Sport'laine", 0, "", "Wool", "SPORTLAI.LST", "Balls", kPhildarNotice, kPhildarCredit, 1, 76.0, "76m", 1.0},
    {"Phildar", "Phildar Super Baby", "Phildar Super Baby", 0, "", "Wool", "SUPERBAB.LST", "Balls", kPhildarNotice, kPhildarCredit, 1, 107.0, "107m", 1.0},
    {"Sirdar", "WOW!", "WOW!", 0, "", "Wool", "kswow.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 58.0, "58m", 1.0},
    {"Sirdar", "Funky Fur", "Funky Fur", 0, "", "Wool", "ksfunkyf.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 90.0, "90m", 1.0},
    {"Sirdar", "Donegal Tweed", "Donegal Tweed", 0, "", "Wool", "ksdonega.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 121.0, "121m", 1.0},
    {"Sirdar", "Super Nova", "Super Nova", 0, "", "Wool", "kssupern.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 125.0, "125m", 1.0},
    {"Sirdar", "Nova", "Nova", 0, "", "Wool", "ksnova.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 113.0, "113m", 1.0},
    {"Sirdar", "Stampata", "Stampata", 0, "", "Wool", "ksstampa.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 138.0, "138m", 1.0},
    {"Sirdar", "Romance", "Romance", 0, "", "Wool", "ksromanc.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 110.0, "110m", 1.0},
    {"Sirdar", "Eternity", "Eternity", 0, "", "Wool", "kseterni.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 110.0, "110m", 1.0},
    {"Sirdar", "Luxury Mohair", "Luxury Mohair", 0, "", "Wool", "ksluxmoh.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 101.0, "101m", 1.0},
    {"Sirdar", "Cossack", "Cossack", 0, "", "Wool", "kscossac.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 130.0, "130m", 1.0},
    {"Sirdar", "Salsa", "Salsa", 0, "", "Wool", "kssalsa.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 148.0, "148m", 1.0},
    {"Sirdar Snowflake", "Snowflake DK", "Snowflake DK", 0, "", "Wool", "kssnowf1.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 170.0, "170m", 1.0},
    {"Sirdar Snowflake", "Snowflake DK Prints", "Snowflake DK Prints", 0, "", "Wool", "kssnowf2.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 170.0, "170m", 1.0},
    {"Sirdar Snowflake", "Snowflake DK Magic", "Snowflake DK Magic", 0, "", "Wool", "kssnowf3.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 170.0, "170m", 1.0},
    {"Sirdar Snowflake", "Snowflake Chunky", "Snowflake Chunky", 0, "", "Wool", "kssnowf4.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 125.0, "125m", 1.0},
    {"Sirdar Snowflake", "Snowflake Chunky Magic", "Snowflake Chunky Magic", 0, "", "Wool", "kssnowf5.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 125.0, "125m", 1.0},
    {"Sirdar Snowflake", "Snowflake Chunky Prints", "Snowflake Chunky Prints", 0, "", "Wool", "kssnowf6.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 125.0, "125m", 1.0},
    {"Sirdar Snuggly", "Snuggly 2 Ply 50g", "Snuggly 2 Ply 50g", 0, "", "Wool", "kssnugg1.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 462.0, "462m", 1.0},
    {"Sirdar Snuggly", "Snuggly 3 Ply 50g", "Snuggly 3 Ply 50g", 0, "", "Wool", "kssnugg2.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 301.0, "301m", 1.0},
    {"Sirdar Snuggly", "Snuggly 3 Ply 100g", "Snuggly 3 Ply 100g", 0, "", "Wool", "kssnugg3.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 602.0, "602m", 1.0},
    {"Sirdar Snuggly", "Snuggly 4 Ply 100g", "Snuggly 4 Ply 100g", 0, "", "Wool", "kssnugg4.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 180.0, "180m", 1.0},
    {"Sirdar Snuggly", "Snuggly QK 50g", "Snuggly QK 50g", 0, "", "Wool", "kssnugg5.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 180.0, "180m", 1.0},
    {"Sirdar Snuggly", "Snuggly 4 Ply 50g", "Snuggly 4 Ply 50g", 0, "", "Wool", "kssnugg6.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 226.0, "226m", 1.0},
    {"Sirdar Snuggly", "Snuggly DK 50g", "Snuggly DK 50g", 0, "", "Wool", "kssnugg7.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 175.0, "175m", 1.0},
    {"Sirdar Snuggly", "Snuggly DK 100g", "Snuggly DK 100g", 0, "", "Wool", "kssnugg8.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 360.0, "360m", 1.0},
    {"Sirdar", "Baby Care", "Baby Care", 0, "", "Wool", "ksbabyca.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 134.0, "134m", 1.0},
    {"Sirdar", "Pearls", "Pearls", 0, "", "Wool", "kspearls.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 170.0, "170m", 1.0},
    {"Sirdar", "Supersoft Baby DK", "Supersoft Baby DK", 0, "", "Wool", "ksssoft1.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 300.0, "300m", 1.0},
    {"Sirdar", "Supersoft Toddler Aran", "Supersoft Toddler Aran", 0, "", "Wool", "ksssoft2.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 236.0, "236m", 1.0},
    {"Sirdar", "Tiny Tots", "Tiny Tots", 0, "", "Wool", "kstinyt.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 137.0, "137m", 1.0},
    {"Sirdar", "Fairisle", "Fairisle", 0, "", "Wool", "ksfairis.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 175.0, "175m", 1.0},
    {"Sirdar", "Kool Kidz", "Kool Kidz", 0, "", "Wool", "kskoolk.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 150.0, "150m", 1.0},
    {"Sirdar", "Poppet", "Poppet", 0, "", "Wool", "kspoppet.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 145.0, "145m", 1.0},
    {"Sirdar", "Magic", "Magic", 0, "", "Wool", "ksmagic.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 175.0, "175m", 1.0},
    {"Sirdar", "Chatterbox", "Chatterbox", 0, "", "Wool", "kschatbx.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 125.0, "125m", 1.0},
    {"Sirdar", "Domino", "Domino", 0, "", "Wool", "ksdomino.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 125.0, "125m", 1.0},
    {"Sirdar", "Wash'n'Wear Double Crepe DK", "Wash'n'Wear Double Crepe DK", 0, "", "Wool", "kswandw1.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 1.0, "xxxm", 1.0},
    {"Sirdar", "Wash'n'Wear 4 Ply", "Wash'n'Wear 4 Ply", 0, "", "Wool", "kswandw2.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 466.0, "466m", 1.0},
    {"Sirdar", "Country Style 4 Ply", "Country Style 4 Ply", 0, "", "Wool", "kscosty1.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 226.0, "226m", 1.0},
    {"Sirdar", "Country Style DK", "Country Style DK", 0, "", "Wool", "kscosty2.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 159.0, "159m", 1.0},
    {"Sirdar", "Legend 4 Ply", "Legend 4 Ply", 0, "", "Wool", "kslegen1.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 185.0, "185m", 1.0},
    {"Sirdar", "Legend DK", "Legend DK", 0, "", "Wool", "kslegen2.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 120.0, "120m", 1.0},
    {"Sirdar Denim", "Denim Tweed DK", "Denim Tweed DK", 0, "", "Wool", "ksdenim1.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 170.0, "170m", 1.0},
    {"Sirdar Denim", "Denim Aran", "Denim Aran", 0, "", "Wool", "ksdenim2.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 237.0, "237m", 1.0},
    {"Sirdar Denim", "Denim Chunky", "Denim Chunky", 0, "", "Wool", "ksdenim3.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 156.0, "156m", 1.0},
    {"Sirdar Denim", "Denim Ultra", "Denim Ultra", 0, "", "Wool", "ksdenim4.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 75.0, "75m", 1.0},
    {"Sirdar", "Indigo", "Indigo", 0, "", "Wool", "ksindigo.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 88.0, "88m", 1.0},
    {"Sirdar", "Pure Cotton", "Pure Cotton", 0, "", "Wool", "kspcotto.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 169.0, "169m", 1.0},
    {"Sirdar", "Calypso", "Calypso", 0, "", "Wool", "kscalyps.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 185.0, "185m", 1.0},
    {"Sirdar", "Sorrento", "Sorrento", 0, "", "Wool", "kssorren.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 133.0, "133m", 1.0},
    {"Sirdar", "Rio", "Rio", 0, "", "Wool", "ksrio.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 132.0, "132m", 1.0},
    {"Sirdar", "Tango", "Tango", 0, "", "Wool", "kstango.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 125.0, "125m", 1.0},
    {"Sirdar", "Tropicana DK", "Tropicana DK", 0, "", "Wool", "kstropi1.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 240.0, "240m", 1.0},
    {"Sirdar", "Tropicana 4 Ply", "Tropicana 4 Ply", 0, "", "Wool", "kstropi2.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 415.0, "415m", 1.0},
    {"Sirdar", "Silky Look", "Silky Look", 0, "", "Wool", "kssilky1.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 135.0, "135m", 1.0},
    {"Sirdar Bonus", "Bonus DK", "Bonus DK", 0, "", "Wool", "ksbonus1.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 280.0, "280m", 1.0},
    {"Sirdar Bonus", "Bonus Flash DK", "Bonus Flash DK", 0, "", "Wool", "ksbonus2.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 280.0, "280m", 1.0},
    {"Sirdar Bonus", "Bonus Toytime DK", "Bonus Toytime DK", 0, "", "Wool", "ksbonus3.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 70.0, "70m", 1.0},
    {"Sirdar Bonus", "Bonus 4 Ply", "Bonus 4 Ply", 0, "", "Wool", "ksbonus4.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 466.0, "466m", 1.0},
    {"Sirdar Bonus", "Bonus Aran 400g", "Bonus Aran 400g", 0, "", "Wool", "ksbonus5.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 1.0, "xxxm", 1.0},
    {"Sirdar Bonus", "Bonus Chunky", "Bonus Chunky", 0, "", "Wool", "ksbonus6.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 150.0, "150m", 1.0},
    {"Sirdar Bonus", "Baby Bonus DK", "Baby Bonus DK", 0, "", "Wool", "ksbabyb1.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 280.0, "280m", 1.0},
    {"Sirdar Bonus", "Baby Bonus 4 Ply", "Baby Bonus 4 Ply", 0, "", "Wool", "ksbabyb2.lst", "Balls", kSirdarNotice, kSirdarCredit, 1, 433.0, "433m", 1.0},
    {"Wendy Fashion", "Wendy Fashion Velvet Flake", "Wendy Fashion Velvet Flake", 0, "", "Wool", "kwwfvelf.lst", "Balls", kWendyNotice, kWendyCredit, 1, 100.0, "100m", 1.0},
    {"Wendy Fashion", "Wendy Fashion Wild Spice", "Wendy Fashion Wild Spice", 0, "", "Wool", "kwwfwspi.lst", "Balls", kWendyNotice, kWendyCredit, 1, 105.0, "105m", 1.0},
    {"Wendy Fashion", "Wendy Fashion Velvet Touch Chunky", "Wendy Fashion Velvet Touch Chunky", 0, "", "Wool", "kwwfvltc.lst", "Balls", kWendyNotice, kWendyCredit, 1, 80.0, "80m", 1.0},
    {"Wendy Fashion", "Wendy Fashion Unique", "Wendy Fashion Unique", 0, "", "Wool", "kwwfuniq.lst", "Balls", kWendyNotice, kWendyCredit, 1, 100.0, "100m", 1.0},
    {"Wendy Fashion", "Wendy Fashion Jazz", "Wendy Fashion Jazz", 0, "", "Wool", "kwwfjazz.lst", "Balls", kWendyNotice, kWendyCredit, 1, 115.0, "115m", 1.0},
    {"Wendy Fashion", "Wendy Fashion X-Treme", "Wendy Fashion X-Treme", 0, "", "Wool", "kwwfxtre.lst", "Balls", kWendyNotice, kWendyCredit, 1, 60.0, "60m", 1.0},
    {"Wendy Fashion", "Wendy Fashion Velvet Touch", "Wendy Fashion Velvet Touch", 0, "", "Wool", "kwwfvelt.lst", "Balls", kWendyNotice, kWendyCredit, 1, 105.0, "105m", 1.0},
    {"Wendy Fashion", "Wendy Fashion Rembrandt", "Wendy Fashion Rembrandt", 0, "", "Wool", "kwwfremb.lst", "Balls", kWendyNotice, kWendyCredit, 1, 150.0, "150m", 1.0},
    {"Wendy Fashion", "Wendy Fashion Velvet Ice", "Wendy Fashion Velvet Ice", 0, "", "Wool", "kwwfveli.lst", "Balls", kWendyNotice, kWendyCredit, 1, 145.0, "145m", 1.0},
    {"Wendy Peter Pan", "Wendy Peter Pan Spot Prints DK", "Wendy Peter Pan Spot Prints DK", 0, "", "Wool", "kwppspdk.lst", "Balls", kWendyNotice, kWendyCredit, 1, 170.0, "170m", 1.0},
    {"Wendy Peter Pan", "Wendy Peter Pan Spot Prints 4 Ply", "Wendy Peter Pan Spot Prints 4 Ply", 0, "", "Wool", "kwppsp4p.lst", "Balls", kWendyNotice, kWendyCredit, 1, 206.0, "206m", 1.0},
    {"Wendy Peter Pan", "Wendy Peter Pan Double Knit 50g", "Wendy Peter Pan Double Knit 50g", 0, "", "Wool", "kwppdkl.lst", "Balls", kWendyNotice, kWendyCredit, 1, 170.0, "170m", 1.0},
    {"Wendy Peter Pan", "Wendy Peter Pan Double Knit 100g", "Wendy Peter Pan Double Knit 100g", 0, "", "Wool", "kwppdkc.lst", "Balls", kWendyNotice, kWendyCredit, 1, 340.0, "340m", 1.0},
    {"Wendy Peter Pan", "Wendy Peter Pan 3 Ply 50g", "Wendy Peter Pan 3 Ply 50g", 0, "", "Wool", "kwpp3pll.lst", "Balls", kWendyNotice, kWendyCredit, 1, 314.0, "314m", 1.0},
    {"Wendy Peter Pan", "Wendy Peter Pan 3 Ply 100g", "Wendy Peter Pan 3 Ply 100g", 0, "", "Wool", "kwpp3plc.lst", "Balls", kWendyNotice, kWendyCredit, 1, 628.0, "628m", 1.0},
    {"Wendy Peter Pan", "Wendy Peter Pan 2 Ply", "Wendy Peter Pan 2 Ply", 0, "", "Wool", "kwpp2ply.lst", "Balls", kWendyNotice, kWendyCredit, 1, 440.0, "440m", 1.0},
    {"Wendy Peter Pan", "Wendy Peter Pan Baby Quick", "Wendy Peter Pan Baby Quick", 0, "", "Wool", "kwppbabq.lst", "Balls", kWendyNotice, kWendyCredit, 1, 154.0, "154m", 1.0},
    {"Wendy Peter Pan", "Wendy Peter Pan 4 Ply 50g", "Wendy Peter Pan 4 Ply 50g", 0, "", "Wool", "kwpp4pll.lst", "Balls", kWendyNotice, kWendyCredit, 1, 206.0, "206m", 1.0},
    {"Wendy Peter Pan", "Wendy Peter Pan 4 Ply 100g", "Wendy Peter Pan 4 Ply 100g", 0, "", "Wool", "kwpp4plc.lst", "Balls", kWendyNotice, kWendyCredit, 1, 412.0, "412m", 1.0},
    {"Wendy Peter Pan", "Wendy Peter Pan Toddler Aran", "Wendy Peter Pan Toddler Aran", 0, "", "Wool", "kwpptoda.lst", "Balls", kWendyNotice, kWendyCredit, 1, 115.0, "115m", 1.0},
    {"Wendy Peter Pan", "Wendy Peter Pan Lustre DK", "Wendy Peter Pan Lustre DK", 0, "", "Wool", "kwpplust.lst", "Balls", kWendyNotice, kWendyCredit, 1, 300.0, "300m", 1.0},
    {"Wendy Wools", "Wendy DK with Wool", "Wendy DK with Wool", 0, "", "Wool", "kwwdkww.lst", "Balls", kWendyNotice, kWendyCredit, 1, 284.0, "284m", 1.0},
    {"Wendy Wools", "Wendy Chunky with Wool", "Wendy Chunky with Wool", 0, "", "Wool", "kwwchww.lst", "Balls", kWendyNotice, kWendyCredit, 1, 125.0, "125m", 1.0},
    {"Wendy Wools", "Wendy Gold Award DK", "Wendy Gold Award DK", 0, "", "Wool", "kwwgadk.lst", "Balls", kWendyNotice, kWendyCredit, 1, 118.0, "118m", 1.0},
    {"Wendy Wools", "Wendy Guernsey", "Wendy Guernsey", 0, "", "Wool", "kwguerns.lst", "Balls", kWendyNotice, kWendyCredit, 1, 224.0, "224m", 1.0},
    {"Wendy Wools", "Wendy Merino DK", "Wendy Merino DK", 0, "", "Wool", "kwwmerdk.lst", "Balls", kWendyNotice, kWendyCredit, 1, 118.0, "118m", 1.0},
    {"Wendy Wools", "Wendy Merino 4 Ply", "Wendy Merino 4 Ply", 0, "", "Wool", "kwwmer4p.lst", "Balls", kWendyNotice, kWendyCredit, 1, 178.0, "178m", 1.0},
    {"Wendy Aran", "Wendy Aran with Wool 400g", "Wendy Aran with Wool 400g", 0, "", "Wool", "kwwaww4c.lst", "Balls", kWendyNotice, kWendyCredit, 1, 800.0, "800m", 1.0},
    {"Wendy Aran", "Wendy Aran with Wool 100g", "Wendy Aran with Wool 100g", 0, "", "Wool", "kwwaww1c.lst", "Balls", kWendyNotice, kWendyCredit, 1, 200.0, "200m", 1.0},
    {"Wendy Aran", "Wendy Aran with Wool Aran 100g", "Wendy Aran with Wool Aran 100g", 0, "", "Wool", "kwwawwa1.lst", "Balls", kWendyNotice, kWendyCredit, 1, 154.0, "154m", 1.0},
    {"Wendy Aran", "Wendy Aran with Wool Aran 500g", "Wendy Aran with Wool Aran 500g", 0, "", "Wool", "kwwawwa5.lst", "Balls", kWendyNotice, kWendyCredit, 1, 770.0, "770m", 1.0},
    {"Wendy Aran", "Wendy Aran with Wool Prints", "Wendy Aran with Wool Prints", 0, "", "Wool", "kwwawwpr.lst", "Balls", kWendyNotice, kWendyCredit, 1, 800.0, "800m", 1.0},
    {"Wendy Aran", "Wendy Aran with Wool Fancy 100g", "Wendy Aran with Wool Fancy 100g", 0, "", "Wool", "kwwawwf1.lst", "Balls", kWendyNotice, kWendyCredit, 1, 200.0, "200m", 1.0},
    {"Wendy Aran", "Wendy Aran with Wool Fancy 400g", "Wendy Aran with Wool Fancy 400g", 0, "", "Wool", "kwwawwf4.lst", "Balls", kWendyNotice, kWendyCredit, 1, 800.0, "800m", 1.0},
    {"Wendy British Courtelle", "Wendy British Courtelle (Type 10) DK 100g", "Wendy British Courtelle (Type 10) DK 100g", 0, "", "Wool", "kwwbcdkc.lst", "Balls", kWendyNotice, kWendyCredit, 1, 300.0, "300m", 1.0},
    {"Wendy British Courtelle", "Wendy British Courtelle (Type 10) DK Fancy", "Wendy British Courtelle (Type 10)DK Fancy", 0, "", "Wool", "kwwbcdkf.lst", "Balls", kWendyNotice, kWendyCredit, 1, 300.0, "300m", 1.0},
    {"Wendy British Courtelle", "Wendy British Courtelle (Type 10) DK Prints", "Wendy British Courtelle (Type 10)DK Prints", 0, "", "Wool", "kwwbcdkp.lst", "Balls", kWendyNotice, kWendyCredit, 1, 300.0, "300m", 1.0},
    {"Wendy British Courtelle", "Wendy British Courtelle (Type 10) DK Mosaic Chunky", "Wendy British Courtelle (Type 10) DK Mosaic Chunky", 0, "", "Wool", "kwwbcdkm.lst", "Balls", kWendyNotice, kWendyCredit, 1, 100.0, "100m", 1.0},
    {"Wendy British Courtelle", "Wendy British Courtelle (Type 10) DK 25g", "Wendy British Courtelle (Type 10) DK 25g", 0, "", "Wool", "kwwbcdk.lst", "Balls", kWendyNotice, kWendyCredit, 1, 75.0, "75m", 1.0},
    {"Wendy British Courtelle", "Wendy British Courtelle (Type 10) Chunky", "Wendy British Courtelle (Type 10) Chunky", 0, "", "Wool", "kwwbcdc1.lst", "Balls", kWendyNotice, kWendyCredit, 1, 140.0, "140m", 1.0},
    {"Wendy British Courtelle", "Wendy British Courtelle (Type 10) Beach Baby DK", "Wendy British Courtelle (Type 10) Beach Baby DK", 0, "", "Wool", "kwwbcbbd.lst", "Balls", kWendyNotice, kWendyCredit, 1, 435.0, "435m", 1.0},
    {"Wendy British Courtelle", "Wendy British Courtelle (Type 10) Beachcomber DK", "Wendy British Courtelle (Type 10) Beachcomber DK", 0, "", "Wool", "kwwbcbcd.lst", "Balls", kWendyNotice, kWendyCredit, 1, 580.0, "580m", 1.0},
    {"Wendy British Courtelle", "Wendy British Courtelle (Type 10) 4Ply", "Wendy British Courtelle (Type 10) 4Ply", 0, "", "Wool", "kwwbc4pl.lst", "Balls", kWendyNotice, kWendyCredit, 1, 390.0, "390m", 1.0},
    {"Wendy British Courtelle", "Wendy British Courtelle (Type 10) 3Ply", "Wendy British Courtelle (Type 10) 3PlyFashion", 0, "", "Wool", "kwwbc3pl.lst", "Balls", kWendyNotice, kWendyCredit, 1, 602.0, "602m", 1.0},
    {"Wendy Bambino", "Wendy Bambino DK", "Wendy Bambino DK", 0, "", "Wool", "kwwbamdk.lst", "Balls", kWendyNotice, kWendyCredit, 1, 300.0, "300m", 1.0},
    {"Wendy Bambino", "Wendy Bambino 4Ply", "Wendy Bambino 4Ply", 0, "", "Wool", "kwwbam4p.lst", "Balls", kWendyNotice, kWendyCredit, 1, 390.0, "390m", 1.0},
    {"Wendy Bambino", "Wendy Bambino Spots Prints DK", "Wendy Bambino Spots Prints DK", 0, "", "Wool", "kwwbamsd.lst", "Balls", kWendyNotice, kWendyCredit, 1, 300.0, "300m", 1.0},
    {"Wendy Bambino", "Wendy Bambino Spots Prints 4Ply", "Wendy Fashion Spots Prints 4Ply", 0, "", "Wool", "kwwbams4.lst", "Balls", kWendyNotice, kWendyCredit, 1, 390.0, "390m", 1.0},
    {"Wendy Wools", "Wendy Toddler Aran", "Wendy Toddler Aran", 0, "", "Wool", "kwwtodar.lst", "Balls", kWendyNotice, kWendyCredit, 1, 205.0, "205m", 1.0},
    {"Wendy Supreme Luxury", "Wendy Supreme Luxury Cotton DK", "Wendy Supreme Luxury Cotton DK", 0, "", "Wool", "kwwslcdk.lst", "Balls", kWendyNotice, kWendyCredit, 1, 201.0, "201m", 1.0},
    {"Wendy Supreme Luxury", "Wendy Supreme Luxury Cotton 4Ply", "Wendy Supreme Luxury Cotton 4Ply", 0, "", "Wool", "kwwslc4p.lst", "Balls", kWendyNotice, kWendyCredit, 1, 267.0, "267m", 1.0},
    {"Wendy Supreme Luxury", "Wendy Supreme Luxury Cotton Craft Cotton", "Wendy Supreme Luxury Cotton Craft Cotton", 0, "", "Wool", "kwwslccc.lst", "Balls", kWendyNotice, kWendyCredit, 1, 170.0, "170m", 1.0},
    {"Twilleys", "Twilleys Twenty", "Twilleys Twenty", 0, "", "Wool", "kwtw20.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xx.xm", 1.0},
    {"Twilleys", "Twilleys Twenty 50g", "Twilleys Twenty 50g", 0, "", "Wool", "kwtw20l.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xx.xm", 1.0},
    {"Twilleys", "Twilleys Handicraft Cotton", "Twilleys Handicraft Cotton", 0, "", "Wool", "kwtwhcc.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xx.xm", 1.0},
    {"Twilleys", "Twilleys Handicraft Cotton 100g Balls", "Twilleys Handicraft Cotton 100g Balls", 0, "", "Wool", "kwtwhccc.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Lyscordet No. 5 25g Balls", "Twilleys Lyscordet No. 5 25g Balls", 0, "", "Wool", "kwtwly25.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Lyscordet No. 5 100g Balls", "Twilleys Lyscordet No. 5 100g Balls", 0, "", "Wool", "kwtwl100.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Lyscordet No. 5 250g Balls", "Twilleys Lyscordet No. 5 250g Balls", 0, "", "Wool", "kwtwl1c.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Thirty", "Twilleys Thirty", 0, "", "Wool", "kwtw30.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Stalite Perlespun No. 3 50g Balls", "Twilleys Stalite Perlespun No. 3 50g Balls", 0, "", "Wool", "kwtwsper.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Stalite Perlespun No. 3 400g Cones", "Twilleys Stalite Perlespun No. 3 400g Cones", 0, "", "Wool", "kwtwspe4.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Freedom Cotton DK", "Twilleys Freedom Cotton DK", 0, "", "Wool", "kwtwfrec.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Freedom Denim", "Twilleys Freedom Denim", 0, "", "Wool", "kwtwfred.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Southern Comfort", "Twilleys Southern Comfort", 0, "", "Wool", "kwtwscom.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Silky", "Twilleys Silky", 0, "", "Wool", "kwtwsilk.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Gold Dust", "Twilleys Gold Dust", 0, "", "Wool", "kwtwgold.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Goldfingering", "Twilleys Goldfingering", 0, "", "Wool", "kwtwgolf.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Goldfingering 250g Cones", "Twilleys Goldfingering 250g Cones", 0, "", "Wool", "kwtwgolc.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Twilleys", "Twilleys Multi Goldfingering 25g Balls", "Twilleys Multi Goldfingering 25g Balls", 0, "", "Wool", "kwtwmgob.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxmm", 1.0},
    {"Twilleys", "Twilleys Multi Goldfingering 250g Cones", "Twilleys Multi Goldfingering 250g Cones", 0, "", "Wool", "kwtwmgoc.lst", "Balls", kWendyNotice, kWendyCredit, 1, 999.9, "xxm", 1.0},
    {"Robin", "Robin Columbine DK", "Robin Columbine DK", 0, "", "Wool", "kwrocodk.lst", "Balls", kWendyNotice, kWendyCredit, 1, 250.0, "250m", 1.0},
    {"Robin", "Robin Columbine 4 Ply", "Robin Columbine 4 Ply", 0, "", "Wool", "kwroco4p.lst", "Balls", kWendyNotice, kWendyCredit, 1, 233.0, "233m", 1.0},
    {"Robin", "Robin with Wool Shetland Look", "Robin with Wool Shetland Look", 0, "", "Wool", "kwrrwwsl.lst", "Balls", kWendyNotice, kWendyCredit, 1, 390.0, "390m", 1.0},
    {"Robin", "Robin with Wool Aran", "Robin with Wool Aran", 0, "", "Wool", "kwrrwwa.lst", "Balls", kWendyNotice, kWendyCredit, 1, 800.0, "800m", 1.0},
    {"Robin", "Robin British Courtelle DK", "Robin British Courtelle DK", 0, "", "Wool", "kwrrbcdk.lst", "Balls", kWendyNotice, kWendyCredit, 1, 300.0, "300m", 1.0},
    {"Robin", "Robin British Courtelle Bonny Baby DK", "Robin British Courtelle Bonny Baby DK", 0, "", "Wool", "kwrrbcbb.lst", "Balls", kWendyNotice, kWendyCredit, 1, 300.0, "300m", 1.0},
    {"Robin", "Robin British Courtelle 500 DK", "Robin British Courtelle 500 DK", 0, "", "Wool", "kwrrbc5c.lst", "Balls", kWendyNotice, kWendyCredit, 1, 1500.0, "1500m", 1.0},
    {"Robin", "Robin British Courtelle Aran", "Robin British Courtelle Aran", 0, "", "Wool", "kwrrbcar.lst", "Balls", kWendyNotice, kWendyCredit, 1, 800.0, "800m", 1.0},
    {"Sunbeam", "Sunbeam Aran Knit", "Sunbeam Aran Knit", 0, "", "Wool", "kwsunbak.lst", "Balls", kWendyNotice, kWendyCredit, 1, 140.0, "140m", 1.0},
    {"Sunbeam", "Sunbeam St Ives 4 Ply", "Sunbeam St Ives 4 Ply", 0, "", "Wool", "kwsunbst.lst", "Balls", kWendyNotice, kWendyCredit, 1, 182.0, "182m", 1.0},
    {"Sunbeam", "Sunbeam Paris Mohair", "Sunbeam Paris Mohair", 0, "", "Wool", "kwsunpmo.lst", "Balls", kWendyNotice, kWendyCredit, 1, 100.0, "100m", 1.0},
    {"Sunbeam", "Sunbeam Paris Mohair Sparkle", "Sunbeam Paris Mohair Sparkle", 0, "", "Wool", "kwsunpms.lst", "Balls", kWendyNotice, kWendyCredit, 1, 100.0, "100m", 1.0},
};

// Beads: Length is the length of one bead, Thickness its diameter.
constexpr ChartRecord kBeadTable[] = {
    {"Miyuki", "Miyuki Delica Beads Round", "Miyuki Delica Round", 0, "", "Round Beads", "MIYDELRD.LST", "Beads", nullptr, kMiyukiCredit, 1, 0.002, "2mm", 0.002},
    {"Miyuki", "Miyuki Delica Beads Cut", "Miyuki Delica Cut", 0, "", "Cut Beads", "MIYDELCT.LST", "Beads", nullptr, kMiyukiCredit, 1, 0.002, "2mm", 0.002},
    {"Mill Hill", "Mill Hill Seed Bead", "MH Seed", 0, "", "Seed Beads", "MHSEED.LST", "Beads", nullptr, nullptr, 1, 0.002, "2mm", 0.002},
    {"Mill Hill", "Mill Hill Seed Bead Crayon Colours", "MH Crayon", 0, "", "Seed Beads Crayon Colours", "MHSEEDCR.LST", "Beads", nullptr, nullptr, 1, 0.002, "2mm", 0.002},
    {"Mill Hill", "Mill Hill Antique Seed Bead", "MH A. Seed", 0, "", "Antique Seed Beads", "MHANTI.LST", "Beads", nullptr, nullptr, 1, 0.002, "2mm", 0.002},
    {"Mill Hill", "Mill Hill Pebble Bead", "MH Pebble", 0, "", "Pebble Beads", "MHPEB.LST", "Beads", nullptr, nullptr, 1, 0.004, "4mm", 0.004},
    {"Mill Hill", "Mill Hill Petite Glass Bead", "MH Petite", 0, "", "Petite Beads", "MHPET.LST", "Beads", nullptr, nullptr, 1, 0.0012, "1.2mm", 0.0012},
    {"Mill Hill", "Mill Hill Frosted Bead", "MH Frosted", 0, "", "Frosted Beads", "MHFRBEED.LST", "Beads", nullptr, nullptr, 1, 0.002, "2mm", 0.002},
    {"Mill Hill", "Mill Hill Small Bugle Bead", "MH S. Bgl", 0, "", "Bugle Beads 5mm", "MHSBB.LST", "Beads", nullptr, nullptr, 1, 0.005, "5mm", 0.002},
    {"Mill Hill", "Mill Hill Medium Bugle Bead", "MH M. Bgl", 0, "", "Bugle Beads 9mm", "MHMBB.LST", "Beads", nullptr, nullptr, 1, 0.009, "9mm", 0.002},
    {"Mill Hill", "Mill Hill Large Bugle Bead", "MH L. Bgl", 0, "", "Bugle Beads 15mm", "MHLBB.LST", "Beads", nullptr, nullptr, 1, 0.015, "15mm", 0.002},
    {"Beadesign", "Beadesign Seed Bead Size 11", "BD Seed 11", 0, "", "Seed Beads Size 11", "BEADES.LST", "Beads", nullptr, nullptr, 1, 0.0019, "1.9mm", 0.0019},
    {"Beadesign", "Beadesign Seed Bead Size 14", "BD Seed 14", 0, "", "Seed Beads Size 14", "BEADES.LST", "Beads", nullptr, nullptr, 1, 0.0015, "1.5mm", 0.0015},
    {"DMC", "DMC General Needlecraft Bead", "DMC Needle", 0, "", "General Needlecraft Beads", "DMCBGEN.LST", "Beads", nullptr, nullptr, 1, 0.002, "2mm", 0.002},
    {"DMC", "DMC Nostalgia Bead", "DMC Nostalgia", 0, "", "Nostalgia Beads", "DMCBNOST.LST", "Beads", nullptr, nullptr, 1, 0.002, "2mm", 0.002},
    {"DMC", "DMC Metallic Bead", "DMC Metallic", 0, "", "Metallic Beads", "DMCBMET.LST", "Beads", nullptr, nullptr, 1, 0.002, "2mm", 0.002},
    {"DMC", "DMC Frosted Mist & Crayon Bead", "DMC Frosted", 0, "", "Frosted Mist & Crayon  Beads", "DMCBFRO.LST", "Beads", nullptr, nullptr, 1, 0.002, "2mm", 0.002},
};

// Rug wool.
constexpr ChartRecord kRugTable[] = {
    {"Readicut", "Readicut", "Readicut", 0, "", "Wool", "READICUT.LST", "Balls", nullptr, nullptr, 1, 200.0, "200", 0.0},
};

// Fabrics.
constexpr ChartRecord kFabricTable[] = {
    {"Zweigart", "Zweigart", "Zweigart", 0, "", "Zweigart", "ZWEIGART.LST", "Fabric", nullptr, nullptr, 1, 0.002, "2mm", 50.0},
    {"Fabric Flair", "Fabric Flair", "Fabric Flair", 0, "", "Fabric Flair", "FFLAIR.LST", "Fabric", nullptr, nullptr, 1, 0.002, "2mm", 50.0},
    {"Frank Stone", "Frank Stone", "Frank Stone", 0, "", "Frank Stone", "FSTONE.LST", "Fabric", nullptr, nullptr, 1, 0.002, "2mm", 50.0},
    {"Zweigart", "Zweigart Evenweave", "Zweigart Evenweave", 0, "", "Zweigart Evenweave", "ZWEIGE.LST", "Fabric", nullptr, nullptr, 1, 0.002, "2mm", 50.0},
    {"Fabric Flair", "Fabric Flair Evenweave", "Fabric Flair Evenweave", 0, "", "Fabric Flair Evenweave", "FFLAIRE.LST", "Fabric", nullptr, nullptr, 1, 0.002, "2mm", 50.0},
};

} // namespace

// Turns a kind into a position by subtracting the first kind: kind 1 gives entry 0, the 71 thread
// rows, and kind 3 gives entry 2, the 111 machine rows. The count is written on both paths without
// a test, so the caller must pass a valid pointer even when only the rows are wanted. The two
// functions that look up a count or a single row both come through here, so the range of kinds is
// checked in this one place.
const ChartRecord* GetCatalogueTableRows(int kind, int* count)
{
    // Pairs a table with its size. The source tables are arrays of different lengths, and so of
    // different types, and one is a std::array; reduced to a pointer and a count they fit into one
    // list.
    struct Table {
        // First row of the table. It points at one of the constants above and owns nothing; the
        // length is lost when an array turns into a pointer, which is why the count is kept beside
        // it.
        const ChartRecord* rows;
        // An int, like the result passed to the caller and the index that callers compare with it.
        // The sizes come as std::size_t, and braces do not allow a narrowing conversion of a type
        // without a cast unless the value is a constant that fits, so the entries below state the
        // cast openly; the tables have at most a few hundred rows.
        int count;
    };
    // The order must follow the values of ChartKind, because the kind is the only thing that
    // selects an entry: threads, knitting, machine, beads, rugs, fabrics for 1 to 6. Swapping two
    // entries would still compile and would hand out the wrong charts. A new kind needs its entry
    // in the matching place here. The list holds only addresses and sizes of constants, so it is
    // complete at compile time and nothing is set up on the first call.
    static constexpr Table tables[] = {
        {kThreadTable, (int)std::size(kThreadTable)},
        {kKnittingTable, (int)std::size(kKnittingTable)},
        {kMachineTable.data(), (int)kMachineTable.size()},
        {kBeadTable, (int)std::size(kBeadTable)},
        {kRugTable, (int)std::size(kRugTable)},
        {kFabricTable, (int)std::size(kFabricTable)},
    };
    // The kind arrives as a plain int, so values outside the enumeration are possible. Kind 0
    // would otherwise read entry -1 and kind 7 entry 6, both outside the list. The upper bound
    // names the last kind, so it has to be changed when a kind is added behind it; until then the
    // new kind would be answered as unknown.
    if (kind < kThreadCharts || kind > kFabricCharts) {
        *count = 0;
        // Null goes together with the count of 0 set just before, so a caller may test either one.
        // The row count function relies on the 0 and ignores the pointer, while the single-row
        // function tests the pointer first. A loop from 0 to the count simply does nothing.
        return nullptr;
    }
    *count = tables[kind - kThreadCharts].count;
    // Points straight at the constant table, not at a copy, so the caller must not free it and may
    // keep it, or a pointer to one of its rows, for the whole run. Valid indexes go from 0 to the
    // count minus 1; for the rug table, with its one row, that is 0 alone.
    return tables[kind - kThreadCharts].rows;
}
