// Writes "default.pst", the default print settings file the program ships
// into a folder: the starting print options of a new design, and a chart a
// stitcher can work from. It prints at ten squares an inch over as many
// pages as that takes (a whole design fitted on one page is unreadable
// when large), with every tenth grid line numbered, and a key that gives
// the stitch count, the size on the first fabric count and how much of
// each thread to buy. The file is the cross stitch product's (design and
// key printed).
//
//     printdefaultgen data
#include "printsettings/print_accessors.h"
#include "printsettings/print_settings.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: printdefaultgen OUTPUT-FOLDER\n");
        return 2;
    }
    CPrintSettings settings;
    ResetPrintOptionsOf(settings);
    settings.SetInfoItem(3, 1);
    settings.SetInfoItem(4, 1);
    settings.SetPrintoutSize(10.0);
    settings.SetPrintGridLineNumbers(TRUE);
    settings.SetAddThreadUsage(TRUE);
    const std::string path = std::string(argv[1]) + "/default.pst";
    if (!settings.WriteFile(path.c_str())) {
        std::fprintf(stderr, "printdefaultgen: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    return 0;
}
