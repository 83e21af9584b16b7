// The install target puts the desktop entry and the design file types in
// the XDG places of the prefix; the desktop tools accept them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the command through the shell and returns its standard output without trailing newlines and
// spaces, so "tavel.desktop\n" compares equal to "tavel.desktop". The exit status is dropped, and
// a command whose pipe cannot be opened reads as empty output.
std::string Output(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        // A line over 255 characters arrives in pieces, which the appending joins again.
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

bool Have(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(DesktopIntegration, InstalledEntryAndFileTypesValidate)
{
    for (const char* tool : {"cmake", "desktop-file-validate", "xdg-mime", "update-mime-database"}) {
        // GTEST_SKIP returns from the test, so a missing tool ends it before anything is
        // installed.
        if (!Have(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    }
    // The test program lives in <build>/tests.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    const fs::path prefix = fs::temp_directory_path() / ("tavel-install-" + std::to_string(getpid()));
    // A failed ASSERT returns before the removal at the end, so a folder left under a reused
    // process id is cleared first.
    fs::remove_all(prefix);
    ASSERT_EQ(std::system(("cmake --install '" + build.string() + "' --prefix '" + prefix.string() +
                           "' >/dev/null 2>&1").c_str()),
              0);
    const fs::path entry = prefix / "share/applications/tavel.desktop";
    ASSERT_TRUE(fs::exists(entry));
    EXPECT_TRUE(fs::exists(prefix / "bin/tavel"));
    EXPECT_TRUE(fs::exists(prefix / "share/mime/packages/tavel.xml"));
    EXPECT_EQ(Output("desktop-file-validate '" + entry.string() + "' 2>&1"), "");

    // Set in front of a command, these hold for that command alone and point its lookups at the
    // prefix instead of the user's own data folders.
    const std::string env = "XDG_DATA_HOME='" + (prefix / "share").string() + "' XDG_DATA_DIRS='" +
                            (prefix / "share").string() + "' ";
    struct Case {
        const char* name;
        const char* type;
    };
    const Case cases[] = {{"rose.wxs", "application/x-tavelle-design"},
                          {"ROSE.WXS", "application/x-tavelle-design"},
                          {"bobbins.wlc", "application/x-tavelle-lace-design"},
                          {"card.wxt", "application/x-tavelle-template"}};
    for (const Case& c : cases) {
        const fs::path file = prefix / c.name;
        // The one-letter content gives no hint of the type, so the name must decide it. The
        // temporary stream closes with this statement, before the query runs.
        std::ofstream(file) << "x";
        EXPECT_EQ(Output(env + "xdg-mime query filetype '" + file.string() + "' 2>/dev/null"), c.type) << c.name;
    }
    // The program is the one that opens them.
    EXPECT_EQ(Output(env + "xdg-mime query default application/x-tavelle-design 2>/dev/null"), "tavel.desktop");
    fs::remove_all(prefix);
}

} // namespace
