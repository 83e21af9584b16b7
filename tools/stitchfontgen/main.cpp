// Writes the stitch fonts the program ships, each made from a free
// TrueType font installed on the system (DejaVu and Liberation) by the
// program's own TrueType-to-stitch-font conversion: the 96 characters from
// the space to the tilde at a few heights, spaces as wide as the TrueType
// font's.
//
//     QT_QPA_PLATFORM=offscreen stitchfontgen data
#include "chart/design.h"
#include "foundation/streams.h"
#include "palette/palette_colour.h"
#include "platform/framework/application_runtime.h"
#include "text/stitch_font.h"
#include "text/true_type_font_conversion.h"
#include "text/true_type_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct ShippedStitchFont {
    const char* file;
    const char* face;
    int weight;
    int points;
};

constexpr ShippedStitchFont kShippedStitchFonts[] = {
    {"sans10.wfn", "DejaVu Sans", 400, 10},
    {"sans16.wfn", "DejaVu Sans", 400, 16},
    {"sansbold12.wfn", "DejaVu Sans", 700, 12},
    {"serif14.wfn", "Liberation Serif", 400, 14},
};

// The width a space takes in the TrueType text itself, in stitches: "H H"
// is that much wider than "HH" when rendered by the program.
int RenderedSpaceWidth(const CTrueTypeTextSettings& settings)
{
    CDesign spaced, closed;
    settings.RenderLine(nullptr, &spaced, "H H", FALSE, FALSE);
    settings.RenderLine(nullptr, &closed, "HH", FALSE, FALSE);
    return spaced.GetWidth() - closed.GetWidth();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: stitchfontgen FOLDER\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformStartup(argc, argv);
    int result = 0;
    for (const ShippedStitchFont& shipped : kShippedStitchFonts) {
        CTrueTypeTextSettings settings;
        LOGFONT font{};
        font.lfHeight = -20;
        font.lfWeight = shipped.weight;
        std::strncpy(font.lfFaceName, shipped.face, LF_FACESIZE - 1);
        settings.SetFont(font);
        settings.SetPointSize(shipped.points);
        CStitchFont stitchFont;
        ConvertTrueTypeToStitchFont(settings, &stitchFont, 0);
        // A space of stitched text is the word spacing alone, with no
        // character spacing beside it: as wide as the TrueType space
        // plus the character spacing the two letters would have had.
        stitchFont.SetWordSpacing(RenderedSpaceWidth(settings) + stitchFont.GetSpacing(0, 0));
        const std::string path = std::string(argv[1]) + "/" + shipped.file;
        // The characters are stitched in colour 1; the file says it is
        // black, so that text shows whatever the design's own colour 1.
        CDesign colours;
        CPaletteColour black;
        black.SetName("Black");
        black.SetChartRgb("DMC", RGB(0, 0, 0));
        black.SetThreadNumber("DMC", "310");
        colours.SetColour("", 1, black);
        colours.SetLastColourIndex(1);
        CStream* stream = OpenStream(path.c_str(), 0x11, TRUE);
        bool written = stream != nullptr;
        if (stream) {
            {
                CChunkWriter chunk(stream, STITCH_FONT_TAG_COLOURS);
                colours.SaveColours(stream);
            }
            stitchFont.Save(stream);
            written = CloseStream(stream) == 0;
        }
        if (!written) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            result = 1;
        }
    }
    PlatformShutdown();
    return result;
}
