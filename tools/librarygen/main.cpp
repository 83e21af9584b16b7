// Writes the starter libraries the program ships into a folder: the motif
// library ("motifhdr.dat", "motifdat.dat": geometric motifs and an
// alphabet), the repeat library ("rpthdr.dat", "rptdat.dat": straight
// repeats and corners for Generate Border), the border library
// ("bdrhdr.dat", "bdrdat.dat"), the cross-stitch fill patterns
// ("tavel.pls") and the pattern lines ("tavel.lls": bands the pattern
// line tool lays across or down a design). Every picture is drawn below as rows of characters: '.'
// leaves the cell empty, a digit is the colour of that number in the
// thread list. The program's own writers store them.
//
//     librarygen data
#include "chart/cell.h"
#include "chart/design.h"
#include "foundation/streams.h"
#include "motifs/border_generator.h"
#include "motifs/motif_library.h"
#include "motifs/pattern_library.h"
#include "motifs/pattern_line.h"
#include "palette/palette_colour.h"
#include "platform/base/paths.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// An entry's place in kThreads is its digit in the pictures less one, so inserting or reordering
// threads recolours every picture. The three colour parts run from 0 to 255.
struct Thread {
    const char* number;
    const char* name;
    BYTE red, green, blue;
};

// DMC threads, numbered 1 to 7 in the pictures.
constexpr Thread kThreads[] = {
    {"321", "Red", 199, 43, 59},          {"797", "Royal Blue", 19, 71, 125}, {"699", "Green", 5, 101, 23},
    {"444", "Lemon Dark", 255, 214, 0},   {"310", "Black", 0, 0, 0},          {"208", "Lavender Very Dark", 131, 91, 139},
    {"740", "Tangerine", 255, 139, 0},
};

using Picture = std::vector<std::string>;

// A design of the picture's size with the threads it uses.
void DrawPicture(CDesign& design, const Picture& rows)
{
    // Rows may differ in length: the longest sets the grid's width, and a shorter row leaves the
    // cells past its end untouched, as if they were drawn with dots. An empty picture gives a grid
    // of 0 by 0.
    const int height = (int)rows.size();
    int width = 0;
    for (const std::string& row : rows)
        width = std::max(width, (int)row.size());
    // The grid must have its size before the loop below sets cells. Cells drawn as '.' are never
    // written and keep what the allocation gave them.
    design.AllocateGrid(width, height);
    // Eight slots let a digit from 1 to 7 be used as the index directly; slot 0 stays false.
    bool used[8] = {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < (int)rows[(size_t)y].size(); ++x) {
            const char c = rows[(size_t)y][(size_t)x];
            // A character outside '1' to '7' counts as empty. The limit of 7 matches kThreads, so
            // a digit for an added thread is skipped until this test, the array above and the loop
            // below grow too.
            if (c >= '1' && c <= '7') {
                design.SetCellAt(x, y, CCell(c - '0'));
                used[c - '0'] = true;
            }
        }
    // Only threads that appear are given to the design, and each keeps its own number with no
    // closing of gaps. Flower is drawn with 1, 3 and 4, so indexes 1, 3 and 4 are set and 2 is
    // passed over.
    for (int i = 1; i <= 7; ++i) {
        if (!used[i])
            continue;
        // The digits count from 1 and the array from 0: digit 5 takes kThreads[4], Black.
        const Thread& thread = kThreads[i - 1];
        CPaletteColour colour;
        colour.SetName(thread.name);
        colour.SetThreadNumber("DMC", thread.number);
        colour.SetChartRgb("DMC", RGB(thread.red, thread.green, thread.blue));
        colour.SetChartRgb("", RGB(thread.red, thread.green, thread.blue));
        // The index must be the number stored in the cells above, because that number is what ties
        // a cell to its thread.
        design.SetColour("", i, colour);
    }
}

// The two text pointers are borrowed, so their strings have to outlive every copy of the entry.
// Literals do, and Alphabet() keeps its made-up titles in a static vector for this reason. The
// rows are owned and copied along.
struct Named {
    const char* category;
    const char* title;
    Picture rows;
};

const std::vector<Named>& GeometricMotifs()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const std::vector<Named> motifs = {
        {"Geometric", "Heart", {".11...11.", "1111.1111", "111111111", "111111111", ".1111111.", "..11111..", "...111...", "....1...."}},
        {"Geometric", "Diamond", {"....2....", "...222...", "..22.22..", ".22...22.", "22..2..22", ".22...22.", "..22.22..", "...222...", "....2...."}},
        {"Geometric", "Star", {"....4....", "....4....", "...444...", "444444444", ".4444444.", "..44444..", ".444.444.", ".44...44.", "4.......4"}},
        {"Geometric", "Square", {"3333333", "3.....3", "3.333.3", "3.3.3.3", "3.333.3", "3.....3", "3333333"}},
        {"Geometric", "Cross", {"..111..", "..111..", "1111111", "1111111", "1111111", "..111..", "..111.."}},
        {"Geometric", "Circle", {"...666...", ".66...66.", ".6.....6.", "6.......6", "6...6...6", "6.......6", ".6.....6.", ".66...66.", "...666..."}},
        {"Geometric", "Triangle", {"....7....", "...777...", "...7.7...", "..7...7..", "..7...7..", ".7.....7.", "777777777"}},
        {"Geometric", "Flower", {"..1...1..", ".111.111.", "..11411..", "...444...", "..11411..", ".111.111.", "..1.3.1..", "....3....", "...33...."}},
    };
    return motifs;
}

// Capital letters 5 cells wide and 7 high, in black.
const std::vector<Named>& Alphabet()
{
    // The first index is the letter counted from A, the second the row from the top, so the order
    // of this table decides which title a picture gets.
    static const char* const kLetters[26][7] = {
        {".555.", "5...5", "5...5", "55555", "5...5", "5...5", "5...5"},
        {"5555.", "5...5", "5...5", "5555.", "5...5", "5...5", "5555."},
        {".555.", "5...5", "5....", "5....", "5....", "5...5", ".555."},
        {"5555.", "5...5", "5...5", "5...5", "5...5", "5...5", "5555."},
        {"55555", "5....", "5....", "5555.", "5....", "5....", "55555"},
        {"55555", "5....", "5....", "5555.", "5....", "5....", "5...."},
        {".555.", "5...5", "5....", "5.555", "5...5", "5...5", ".5555"},
        {"5...5", "5...5", "5...5", "55555", "5...5", "5...5", "5...5"},
        {".555.", "..5..", "..5..", "..5..", "..5..", "..5..", ".555."},
        {"..555", "...5.", "...5.", "...5.", "...5.", "5..5.", ".55.."},
        {"5...5", "5..5.", "5.5..", "55...", "5.5..", "5..5.", "5...5"},
        {"5....", "5....", "5....", "5....", "5....", "5....", "55555"},
        {"5...5", "55.55", "5.5.5", "5.5.5", "5...5", "5...5", "5...5"},
        {"5...5", "5...5", "55..5", "5.5.5", "5..55", "5...5", "5...5"},
        {".555.", "5...5", "5...5", "5...5", "5...5", "5...5", ".555."},
        {"5555.", "5...5", "5...5", "5555.", "5....", "5....", "5...."},
        {".555.", "5...5", "5...5", "5...5", "5.5.5", "5..5.", ".55.5"},
        {"5555.", "5...5", "5...5", "5555.", "5.5..", "5..5.", "5...5"},
        {".5555", "5....", "5....", ".555.", "....5", "....5", "5555."},
        {"55555", "..5..", "..5..", "..5..", "..5..", "..5..", "..5.."},
        {"5...5", "5...5", "5...5", "5...5", "5...5", "5...5", ".555."},
        {"5...5", "5...5", "5...5", "5...5", "5...5", ".5.5.", "..5.."},
        {"5...5", "5...5", "5...5", "5.5.5", "5.5.5", "5.5.5", ".5.5."},
        {"5...5", "5...5", ".5.5.", "..5..", ".5.5.", "5...5", "5...5"},
        {"5...5", "5...5", ".5.5.", "..5..", "..5..", "..5..", "..5.."},
        {"55555", "....5", "...5.", "..5..", ".5...", "5....", "55555"},
    };
    static std::vector<Named> letters;
    // Owns the title texts that the entries in letters point to, so it has to be static as well.
    static std::vector<std::string> titles;
    // Filled on the first call alone; later calls find the list ready and return the same one.
    if (letters.empty()) {
        // Without the reserve, growing the vector would move the strings, and a text as short as
        // "Letter A" commonly lies inside the string object itself. The pointers taken from
        // earlier titles would then dangle.
        titles.reserve(26);
        for (int i = 0; i < 26; ++i) {
            titles.push_back(std::string("Letter ") + (char)('A' + i));
            // The pair of pointers spans the seven rows of letter i, and each becomes a string of
            // the picture. The title is taken from the stored string, not from the temporary that
            // built it.
            letters.push_back({"Alphabet", titles.back().c_str(), Picture(kLetters[i], kLetters[i] + 7)});
        }
    }
    return letters;
}

const std::vector<Named>& Repeats()
{
    // kBorders refers to these entries by position: 0 to 5 are straight pieces, 6 and 7 corners.
    // Add new ones at the end, or correct the indexes there.
    static const std::vector<Named> repeats = {
        {"Straight", "Zigzag", {"2.....", ".2...2", "..2.2.", "...2.."}},
        {"Straight", "Wave", {"..11....", ".1..1...", "1....1..", "......11"}},
        {"Straight", "Dots", {"3...", "....", "..3.", "...."}},
        {"Straight", "Greek Key", {"55555.", "....5.", "555.5.", "5...5.", "55555."}},
        {"Straight", "Diamond Chain", {"..6...", ".6.6..", "6...6.", ".6.6..", "..6..."}},
        {"Straight", "Hearts", {".1.1..", "11111.", ".111..", "..1..."}},
        {"Corner", "Square Corner", {"55555", "5...5", "5.4.5", "5...5", "55555"}},
        {"Corner", "Flower Corner", {".1.1.", "11411", ".444.", "11411", ".1.1."}},
    };
    return repeats;
}

struct BorderPlan {
    const char* title;
    // Used without a range check, so it must stay below the size of that list.
    int straight;  // index into Repeats()
    int corner;    // -1: straight pieces alone
    // How many times the straight piece is repeated along each horizontal and each vertical side,
    // not a size in cells.
    int across, down;
};

// Hearts and Flowers, for example, takes piece 5 (Hearts) with corner 7 (Flower Corner), 8 repeats
// each way.
constexpr BorderPlan kBorders[] = {
    {"Zigzag Frame", 0, 6, 8, 6},
    {"Greek Key Frame", 3, 6, 6, 5},
    {"Hearts and Flowers", 5, 7, 8, 8},
    {"Wave Band", 1, -1, 10, 6},
};

const std::vector<Named>& Patterns()
{
    // Blank rows and columns belong to the picture and space out its stitches: Dots is 4 by 4 with
    // stitches at (0, 0) and (2, 2) only.
    static const std::vector<Named> patterns = {
        {"Starter", "Checks", {"1.", ".1"}},
        {"Starter", "Stripes", {"2", "."}},
        {"Starter", "Diagonal", {"3...", ".3..", "..3.", "...3"}},
        {"Starter", "Dots", {"4...", "....", "..4.", "...."}},
        {"Starter", "Brick", {"5555", "5...", "5555", "..5."}},
        {"Starter", "Lattice", {"6.6.", ".6..", "6.6.", "...6"}},
    };
    return patterns;
}

std::string ProgramPath(const std::string& folder, const char* name)
{
    // The library classes and OpenStream are given Windows-style paths, while std::remove in the
    // writers below takes the native path as it is.
    return WindowsPathFromNative(folder + "/" + name);
}

// Stops at the first entry that cannot be appended, which leaves the header unwritten by this call
// and the data file possibly holding the entries before it.
bool WriteLibrary(const std::string& folder, int kind, const char* header, const char* data,
                  const std::vector<Named>& entries)
{
    // Both files go before the library is opened on the same paths, so entries of an earlier run
    // cannot mix with the new ones. A file that does not exist makes the removal fail, which does
    // no harm and is ignored.
    std::remove((folder + "/" + header).c_str());
    std::remove((folder + "/" + data).c_str());
    CMotifLibrary library(ProgramPath(folder, header).c_str(), ProgramPath(folder, data).c_str(), kind);
    for (const Named& named : entries) {
        // A new design for each entry keeps cells and colours of the previous picture out. It
        // lives until the end of this turn, past the AppendDesign call that needs it.
        CDesign design;
        DrawPicture(design, named.rows);
        CMotifLibraryEntry* entry = library.AddNewEntry();
        entry->SetDesign(&design);
        entry->SetLibrary("Starter");
        entry->SetCategory(named.category);
        entry->SetTitle(named.title);
        if (!library.AppendDesign(entry))
            return false;
    }
    // Sorting waits until every entry is in, and comes before the header is written so that the
    // header can take the sorted order.
    library.Sort();
    return library.WriteHeader() != FALSE;
}

bool WriteBorders(const std::string& folder)
{
    std::remove((folder + "/bdrhdr.dat").c_str());
    std::remove((folder + "/bdrdat.dat").c_str());
    CMotifLibrary library(ProgramPath(folder, "bdrhdr.dat").c_str(), ProgramPath(folder, "bdrdat.dat").c_str(),
                          MOTIF_LIBRARY_BORDERS);
    const std::vector<Named>& pieces = Repeats();
    for (const BorderPlan& plan : kBorders) {
        // Declared ahead of the generator, which is handed their addresses, so they are destroyed
        // after it. The corner stays empty for a plan without one.
        CDesign straight, corner;
        DrawPicture(straight, pieces[(size_t)plan.straight].rows);
        CBorderGenerator border;
        // The style and the corner piece hang on the same test: Wave Band has corner -1, so it is
        // built as straight and gets no corner piece.
        border.SetStyle(plan.corner >= 0 ? BORDER_CORNERS : BORDER_STRAIGHT);
        border.SetStraightPiece(&straight);
        if (plan.corner >= 0) {
            DrawPicture(corner, pieces[(size_t)plan.corner].rows);
            border.SetCornerPiece(&corner);
        }
        border.SetRepeatsAcross(plan.across);
        border.SetRepeatsDown(plan.down);
        // The build comes after the style, the pieces and both repeat counts, as it works from all
        // of them.
        border.Build();
        CMotifLibraryEntry* entry = library.AddNewEntry();
        entry->SetBorder(&border);
        entry->SetLibrary("Starter");
        entry->SetCategory("Frames");
        entry->SetTitle(plan.title);
        if (!library.AppendBorder(entry))
            return false;
    }
    library.Sort();
    return library.WriteHeader() != FALSE;
}

bool WritePatterns(const std::string& folder)
{
    CPatternLibrary library;
    for (const Named& named : Patterns()) {
        CDesign design;
        DrawPicture(design, named.rows);
        CPattern pattern(CRepeatSettings(), design, named.category, named.title);
        // The pattern ends with this turn of the loop, but the library is saved after the loop,
        // hence a copy.
        library.AddCopy(pattern);
    }
    CStream* stream = OpenStream(ProgramPath(folder, "tavel.pls").c_str(), 0x11, TRUE);
    if (!stream)
        return false;
    library.Save(stream);
    // Closing can fail too, for instance when the last bytes do not fit on the disk, so success is
    // reported only if it returns 0.
    return CloseStream(stream) == 0;
}

// A pattern line: its picture, and whether it runs across (1) or down (0)
// with the cells left between two repeats.
struct Band {
    const char* title;
    int horizontal;
    int spacing;
    Picture rows;
};

const std::vector<Band>& Bands()
{
    // Greek Key leaves its sixth column blank except in the bottom row, so with spacing 0 the keys
    // stand apart while that row runs on unbroken. Diamonds is 5 wide with spacing 1, so it starts
    // anew every 6 cells.
    static const std::vector<Band> bands = {
        {"Zigzag", 1, 0, {"1...", ".1.1", "..1."}},
        {"Diamonds", 1, 1, {"..2..", ".2.2.", "2...2", ".2.2.", "..2.."}},
        {"Greek Key", 1, 0, {"33333.", "3...3.", "3.3.3.", "3.333.", "3.....", "333333"}},
        {"Ladder", 0, 0, {"5..5", "5555", "5..5"}},
    };
    return bands;
}

bool WritePatternLines(const std::string& folder)
{
    CPatternLineLibrary library;
    for (const Band& band : Bands()) {
        CDesign design;
        DrawPicture(design, band.rows);
        // The settings are filled in before the line is made, since its constructor takes them
        // together with the picture.
        CPatternLineParams params;
        params.usePattern = 1;
        params.horizontal = band.horizontal;
        params.spacing = band.spacing;
        CPatternLine line(params, design, "Starter", band.title);
        library.AddCopy(line);
    }
    CStream* stream = OpenStream(ProgramPath(folder, "tavel.lls").c_str(), 0x11, TRUE);
    if (!stream)
        return false;
    library.Write(stream);
    return CloseStream(stream) == 0;
}

} // namespace

// Exits with 2 for a wrong call, 1 when a library cannot be written and 0 on success, so a build
// step can tell them apart.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: librarygen OUTPUT-FOLDER\n");
        return 2;
    }
    const std::string output = argv[1];
    // A copy, because the letters are added to it and the static list must stay as it is. The
    // result holds 8 motifs and 26 letters, 34 in all.
    std::vector<Named> motifs = GeometricMotifs();
    const std::vector<Named>& letters = Alphabet();
    motifs.insert(motifs.end(), letters.begin(), letters.end());
    // The first writer that fails ends the chain: the later libraries are not attempted, and the
    // files already written stay in the folder.
    if (!WriteLibrary(output, MOTIF_LIBRARY_MOTIFS, "motifhdr.dat", "motifdat.dat", motifs) ||
        !WriteLibrary(output, MOTIF_LIBRARY_REPEATS, "rpthdr.dat", "rptdat.dat", Repeats()) || !WriteBorders(output) ||
        !WritePatterns(output) || !WritePatternLines(output)) {
        std::fprintf(stderr, "librarygen: cannot write the libraries in %s\n", output.c_str());
        return 1;
    }
    std::printf("motifs: %zu, repeats: %zu, borders: %zu, fill patterns: %zu, pattern lines: %zu\n", motifs.size(),
                Repeats().size(), std::size(kBorders), Patterns().size(), Bands().size());
    return 0;
}
