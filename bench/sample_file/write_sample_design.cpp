// Writes the benchmarks' sample design (runs of 40 colours, a short line
// per 50 cells) as a design file, for the scripts that time the program
// itself with a design open:
//
//     tavel_sample_design SIDE PATH
#include "bench_folders.h"
#include "sample_design.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/framework/application_runtime.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s SIDE PATH\n", argv[0]);
        return 2;
    }
    const int side = std::atoi(argv[1]);
    const std::string path = std::filesystem::absolute(argv[2]).string();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string folder = MakeBenchRunFolder();
    int platformArgc = 1;
    PlatformStartup(platformArgc, argv);
    BOOL written = FALSE;
    {
        CTavelDoc document(1, TRUE);
        FillSampleDesign(document, side, side, 17);
        written = WriteDocumentFile(&document, path.c_str());
        SetActiveDocument(nullptr);
    }
    PlatformShutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!written) {
        std::fprintf(stderr, "%s was not written\n", path.c_str());
        return 1;
    }
    return 0;
}
