// Writes the reference pixels of the drawing conformance cases, one
// fixture file a family, as a Win32 program (scripts/record_gdi_conformance
// builds it with MinGW and runs it under Wine).
#include <cstdio>
#include <map>
#include <string>

#include "platform/gdi_conformance_cases.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: recorder <fixture folder>\n");
        return 2;
    }
    std::map<std::string, std::string> files;
    for (const gdi_conformance::Case& c : gdi_conformance::Cases()) {
        std::string& text = files[c.family];
        text += "case " + std::string(c.name) + "\n";
        if (c.wineDeparture) text += "departure " + std::string(c.wineDeparture) + "\n";
        text += gdi_conformance::TextArt(gdi_conformance::Render(c), c.bits) + "\n";
    }
    for (const auto& [family, text] : files) {
        std::string path = std::string(argv[1]) + "/" + family + ".txt";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return 1;
        std::fputs("# Reference pixels recorded under Wine by scripts/record_gdi_conformance.\n\n", f);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    return 0;
}
