// The drawing layer's pixels against reference pixels recorded under Wine
// (an independent implementation of the Windows raster rules) for the
// cases of gdi_conformance_cases.h, one test a family; every mismatching
// case is reported with both pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/gdi_conformance_cases.h"

namespace {

struct Recorded {
    std::string art;  // legend and rows
    bool departure = false;
};

std::map<std::string, Recorded> LoadFixture(const std::string& family)
{
    const auto path = std::filesystem::path(TAVEL_GDI_CONFORMANCE_DIR) / (family + ".txt");
    std::ifstream in(path);
    std::map<std::string, Recorded> out;
    std::string line, name;
    while (std::getline(in, line)) {
        if (line.rfind("case ", 0) == 0) {
            name = line.substr(5);
            out[name];
        } else if (line.rfind("departure ", 0) == 0 && !name.empty()) {
            out[name].departure = true;
        } else if (!name.empty() && !line.empty()) {
            out[name].art += line + "\n";
        }
    }
    return out;
}

void CheckFamily(const std::string& family)
{
    const auto recorded = LoadFixture(family);
    ASSERT_FALSE(recorded.empty()) << "no fixture for " << family;
    for (const gdi_conformance::Case& c : gdi_conformance::Cases()) {
        if (family != c.family) continue;
        auto it = recorded.find(c.name);
        ASSERT_NE(it, recorded.end()) << c.name << " is not recorded: run scripts/record_gdi_conformance";
        // Wine's own departures are shown, not compared, with GDI_CONFORMANCE_ALL set.
        const bool show = std::getenv("GDI_CONFORMANCE_ALL") != nullptr;
        if (it->second.departure && !show) continue;
        const std::string ours = gdi_conformance::TextArt(gdi_conformance::Render(c), c.bits);
        EXPECT_EQ(ours, it->second.art) << family << "/" << c.name << "\nours:\n"
                                        << ours << "reference:\n"
                                        << it->second.art;
    }
}

}  // namespace

TEST(GdiConformance, Lines) { CheckFamily("lines"); }
TEST(GdiConformance, Shapes) { CheckFamily("shapes"); }
TEST(GdiConformance, Polygons) { CheckFamily("polygons"); }
TEST(GdiConformance, Pens) { CheckFamily("pens"); }
TEST(GdiConformance, Fills) { CheckFamily("fills"); }
TEST(GdiConformance, Blits) { CheckFamily("blits"); }
TEST(GdiConformance, PaletteSurfaces) { CheckFamily("palette"); }
