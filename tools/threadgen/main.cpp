// Writes the thread chart list files "DMC.LST", "ANCHOR.LST" and
// "MADEIRA.LST" and the maker palettes "dmc60.tvp", "anc60.tvp" and
// "mad60.tvp" from the floss tables of Debian's kxstitch-common package
// (one XML file per maker: every floss with its number, description and
// RGB).
//
//     threadgen /usr/share/kxstitch/schemes data
//
// The list files are the chunked form, uncompressed, so that every colour
// keeps its exact RGB (the text form holds HSV on a 0..240 scale, which
// would round it). A maker palette holds 60 colours of the chart chosen to
// lie far apart, in chart order.
#include "chart/design.h"
#include "foundation/streams.h"
#include "palette/palette_colour.h"
#include "palette/palette_files.h"
#include "platform/base/text_encoding.h"
#include "threads/chart_column.h"
#include "threads/chart_entry.h"
#include "threads/thread_chart.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Floss {
    std::string number;
    std::string name;
    int red = 0, green = 0, blue = 0;
};

struct Maker {
    const char* table;       // XML file of the floss tables
    const char* chart;       // the chart's menu name in the program
    const char* listFile;    // its list file
    const char* paletteFile; // its maker palette
};

constexpr Maker kMakers[] = {
    {"dmc.xml", "DMC", "DMC.LST", "dmc60.tvp"},
    {"anchor.xml", "Anchor", "ANCHOR.LST", "anc60.tvp"},
    {"madeira.xml", "Madeira", "MADEIRA.LST", "mad60.tvp"},
};

// Colours per printed column of a chart.
constexpr int kColumnLength = 40;
constexpr int kPaletteColours = 60;

// The text between <tag> and </tag> from position from on; empty when
// absent. from moves past the closing tag.
std::string Element(const std::string& text, const std::string& tag, size_t* from)
{
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    const size_t start = text.find(open, *from);
    if (start == std::string::npos)
        return {};
    const size_t body = start + open.size();
    const size_t end = text.find(close, body);
    if (end == std::string::npos)
        return {};
    *from = end + close.size();
    return text.substr(body, end - body);
}

std::string Unescape(std::string text)
{
    static const char* const kEntities[][2] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& entity : kEntities) {
        for (size_t at = text.find(entity[0]); at != std::string::npos; at = text.find(entity[0], at + 1))
            text.replace(at, std::strlen(entity[0]), entity[1]);
    }
    return text;
}

// The tables are UTF-8 and the program's text is Windows-1252. Their
// hyphens that do not break ("Red\u2011Copper") have no byte there and
// become plain ones; anything else is converted as the program converts.
std::string ProgramText(std::string utf8)
{
    static const char* const kHyphens[] = {"\u2010", "\u2011"};
    for (const char* hyphen : kHyphens) {
        for (size_t at = utf8.find(hyphen); at != std::string::npos; at = utf8.find(hyphen, at + 1))
            utf8.replace(at, std::strlen(hyphen), "-");
    }
    return AnsiFromUtf8(utf8);
}

bool ReadTable(const std::string& path, std::vector<Floss>* out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::stringstream buffer;
    buffer << file.rdbuf();
    const std::string text = buffer.str();
    size_t at = 0;
    for (;;) {
        const std::string floss = Element(text, "floss", &at);
        if (floss.empty())
            break;
        Floss entry;
        size_t inner = 0;
        entry.number = ProgramText(Unescape(Element(floss, "name", &inner)));
        inner = 0;
        entry.name = ProgramText(Unescape(Element(floss, "description", &inner)));
        inner = 0;
        const std::string colour = Element(floss, "color", &inner);
        size_t c = 0;
        entry.red = std::stoi("0" + Element(colour, "red", &c));
        c = 0;
        entry.green = std::stoi("0" + Element(colour, "green", &c));
        c = 0;
        entry.blue = std::stoi("0" + Element(colour, "blue", &c));
        if (entry.number.empty() || entry.red > 255 || entry.green > 255 || entry.blue > 255)
            return false;
        out->push_back(entry);
    }
    return !out->empty();
}

int Distance(const Floss& a, const Floss& b)
{
    const int dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
    return dr * dr + dg * dg + db * db;
}

// Farthest-point choice: the darkest colour first, then each time the
// colour farthest from all chosen ones; returned in chart order.
std::vector<size_t> ChooseSpread(const std::vector<Floss>& colours, size_t wanted)
{
    std::vector<size_t> chosen;
    if (colours.empty())
        return chosen;
    size_t first = 0;
    for (size_t i = 1; i < colours.size(); ++i) {
        const Floss& a = colours[i];
        const Floss& b = colours[first];
        if (a.red + a.green + a.blue < b.red + b.green + b.blue)
            first = i;
    }
    std::vector<int> nearest(colours.size(), 0x7FFFFFFF);
    std::vector<bool> taken(colours.size(), false);
    for (size_t next = first; chosen.size() < wanted && chosen.size() < colours.size();) {
        chosen.push_back(next);
        taken[next] = true;
        size_t farthest = next;
        int best = -1;
        for (size_t i = 0; i < colours.size(); ++i) {
            nearest[i] = std::min(nearest[i], Distance(colours[i], colours[next]));
            if (!taken[i] && nearest[i] > best) {
                best = nearest[i];
                farthest = i;
            }
        }
        if (best < 0)
            break;
        next = farthest;
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

bool WriteListFile(const std::string& path, const std::vector<Floss>& colours)
{
    CThreadChart chart;
    CChartColumn column;
    for (size_t i = 0; i < colours.size(); ++i) {
        CChartEntry entry;
        entry.SetNumber(colours[i].number.c_str());
        entry.SetAllNames(colours[i].name.c_str());
        entry.SetRed(colours[i].red);
        entry.SetGreen(colours[i].green);
        entry.SetBlue(colours[i].blue);
        column.AddEntry(entry);
        if (column.GetCount() == kColumnLength || i + 1 == colours.size()) {
            chart.AddColumn(column, TRUE);
            column = CChartColumn();
        }
    }
    CStream* stream = OpenStream(path.c_str(), 0x11, FALSE);
    if (!stream)
        return false;
    chart.SaveChunked(stream);
    return CloseStream(stream) == 0;
}

bool WritePalette(const std::string& path, const Maker& maker, const std::vector<Floss>& colours)
{
    CDesign design;
    const std::vector<size_t> chosen = ChooseSpread(colours, kPaletteColours);
    design.SetLastColourIndex((int)chosen.size());
    for (size_t i = 0; i < chosen.size(); ++i) {
        const Floss& floss = colours[chosen[i]];
        // As Add Colours makes a palette colour of a chart entry.
        CPaletteColour colour;
        colour.SetName(floss.name.c_str());
        colour.SetChartRgb(CString(), RGB(floss.red, floss.green, floss.blue));
        colour.SetThreadNumber(maker.chart, floss.number.c_str());
        design.SetColour(CString(), (int)i + 1, colour);
    }
    design.SetSpecialColourRGB(-6, 255, 255, 255);
    design.SetSpecialColourRGB(-5, 192, 192, 192);
    design.SetSpecialColourRGB(-4, 128, 128, 128);
    design.SetSpecialColourRGB(-3, 0, 0, 0);
    CStream* stream = OpenStream(path.c_str(), 0x11, FALSE);
    if (!stream)
        return false;
    WriteShort(stream, (short)PALETTE_FILE_FORMAT);
    design.SaveColours(stream);
    return CloseStream(stream) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: threadgen TABLE-FOLDER OUTPUT-FOLDER\n");
        return 2;
    }
    const std::string tables = argv[1], output = argv[2];
    for (const Maker& maker : kMakers) {
        std::vector<Floss> colours;
        if (!ReadTable(tables + "/" + maker.table, &colours)) {
            std::fprintf(stderr, "threadgen: cannot read the floss table %s/%s\n", tables.c_str(), maker.table);
            return 1;
        }
        if (!WriteListFile(output + "/" + maker.listFile, colours) ||
            !WritePalette(output + "/" + maker.paletteFile, maker, colours)) {
            std::fprintf(stderr, "threadgen: cannot write the files of %s in %s\n", maker.chart, output.c_str());
            return 1;
        }
        std::printf("%s: %zu colours\n", maker.chart, colours.size());
    }
    return 0;
}
