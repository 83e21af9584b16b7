// Writes the supplied template files the program ships into a folder:
// "tavel.tpl" (cards, the templates of New Template and of New Design),
// "lostrel.tpl" (knitting: a tension swatch) and "dunmark.tpl" (rugs).
// Each template is a card of a size in inches with its window (aperture)
// drawn as straight segments; a round or oval window is a polygon of many
// short sides. The program's own template list writes the files.
//
//     templategen data
#include "document/design_template.h"
#include "document/template_list.h"
#include "foundation/points.h"
#include "foundation/streams.h"
#include "platform/base/paths.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Points are given in 1/100 inch: the segments are stored at 100 a inch.
constexpr double kHundredths = 100.0;
// Sides of a round or oval window: short enough to look smooth at any
// fabric count a card is stitched on.
constexpr int kCurveSides = 72;
// The cells per inch a template starts with (the user's count replaces it).
constexpr double kStartingCount = 14.0;

struct Template {
    const char* category;
    const char* description;
    const char* aperture;
    double width, height; // the card, inches
    std::vector<CDoublePoint> window; // a closed outline, inches
};

std::vector<CDoublePoint> Rectangle(double left, double top, double right, double bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// An ellipse of the given radii about its centre, from the top clockwise.
std::vector<CDoublePoint> Ellipse(double centreX, double centreY, double radiusX, double radiusY)
{
    std::vector<CDoublePoint> points;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < kCurveSides; ++i) {
        const double angle = 2 * pi * i / kCurveSides;
        points.emplace_back(centreX + radiusX * std::sin(angle), centreY - radiusY * std::cos(angle));
    }
    return points;
}

CDesignTemplate* Make(const Template& t)
{
    auto* made = new CDesignTemplate;
    made->SetCategory(t.category);
    made->SetDescription(t.description);
    made->SetApertureName(t.aperture);
    made->SetKind(0);
    made->SetWidth(t.width);
    made->SetHeight(t.height);
    made->SetScaleX(kStartingCount);
    made->SetScaleY(kStartingCount);
    const size_t n = t.window.size();
    for (size_t i = 0; i < n; ++i) {
        const CDoublePoint& a = t.window[i];
        const CDoublePoint& b = t.window[(i + 1) % n];
        made->AddApertureLine(CDoublePoint(a.x * kHundredths, a.y * kHundredths),
                              CDoublePoint(b.x * kHundredths, b.y * kHundredths), kHundredths, kHundredths);
    }
    return made;
}

bool WriteTemplates(const std::string& folder, const char* name, const std::vector<Template>& templates)
{
    CTemplateList list;
    for (const Template& t : templates)
        if (list.Add(Make(t)) < 0)
            return false;
    CStream* stream = OpenStream(WindowsPathFromNative(folder + "/" + name).c_str(), 0x11, TRUE);
    if (!stream)
        return false;
    list.WriteFile(stream, 0);
    return CloseStream(stream) == 0;
}

std::vector<Template> Cards()
{
    return {
        {"Cards", "Square Card", "Square 3 in", 5, 5, Rectangle(1, 1, 4, 4)},
        {"Cards", "Round Card", "Circle 3 in", 5, 5, Ellipse(2.5, 2.5, 1.5, 1.5)},
        {"Cards", "Oval Card", "Oval 3 x 4 in", 5, 7, Ellipse(2.5, 3.5, 1.5, 2)},
        {"Cards", "Landscape Card", "Rectangle 5 x 3 in", 7, 5, Rectangle(1, 1, 6, 4)},
    };
}

// Knitting tension is measured over 4 inches in the middle of a larger
// swatch, away from its edges.
std::vector<Template> KnittingSwatches()
{
    return {{"Swatches", "Tension Swatch", "4 x 4 in", 6, 6, Rectangle(1, 1, 5, 5)}};
}

std::vector<Template> Rugs()
{
    return {{"Rugs", "Hearth Rug", "24 x 36 in", 24, 36, Rectangle(2, 2, 22, 34)}};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: templategen OUTPUT-FOLDER\n");
        return 2;
    }
    const std::string output = argv[1];
    if (!WriteTemplates(output, "tavel.tpl", Cards()) || !WriteTemplates(output, "lostrel.tpl", KnittingSwatches()) ||
        !WriteTemplates(output, "dunmark.tpl", Rugs())) {
        std::fprintf(stderr, "templategen: cannot write the templates in %s\n", output.c_str());
        return 1;
    }
    std::printf("cards: %zu, knitting: %zu, rugs: %zu\n", Cards().size(), KnittingSwatches().size(), Rugs().size());
    return 0;
}
