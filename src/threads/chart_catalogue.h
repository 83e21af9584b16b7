// The built-in catalogue: one record per thread range, knitting yarn, bead
// range, rug wool, fabric and machine-embroidery thread that the program
// knows, in six fixed tables. The colours of each chart are not here; they
// live in the chart's list file in the program folder.
#pragma once

// One chart. In the catalogue every text is a constant; Notice and Credit
// may be null (absent), which reads as empty text everywhere.
struct ChartRecord {
    const char* Maker;
    const char* MenuName;   // name in menus and designs; the look-up key
    const char* ShortName;  // name printed in keys and thread lists
    int IsTapestry;         // 1 for tapestry and crewel wools
    const char* Note;
    const char* ThreadType;
    const char* FileName;   // list file in the program folder
    const char* UnitName;   // "Skeins", "Balls", "Spools", "Beads" ...
    const char* Notice;
    const char* Credit;
    int Strands;
    double Length;          // metres in one unit (for beads: one bead)
    const char* LengthText; // the unit length as printed
    double Thickness;       // fineness number; bead diameter in metres
};

// The kinds by which the tables are asked for.
enum ChartKind {
    kThreadCharts = 1,
    kKnittingCharts = 2,
    kMachineCharts = 3,
    kBeadCharts = 4,
    kRugCharts = 5,
    kFabricCharts = 6,
};

// Rows of the table of a kind 1-6; 0 for any other kind.
int GetCatalogueRowCount(int kind);
// Row index of the table of a kind; null for another kind or an index
// outside the table. The rows live for the whole run.
const ChartRecord* GetCatalogueRow(int kind, int index);

// The table of a kind 1-6 and its row count; null and 0 for another kind.
// The rows are constant data, complete before the program starts.
const ChartRecord* GetCatalogueTableRows(int kind, int* count);
