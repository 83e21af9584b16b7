// The tests of one program share a process when it runs whole: each test
// still starts from the settings the program found when it started, as it
// does when it runs alone. The two tests run in this order.
#include "foundation/config_file.h"
#include "foundation/settings_file.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string BetweenTestsFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SettingsBetweenTests, AFirstTestChangesTheSettingsAndTheConfiguration)
{
    WriteSettingInt("ThreadOrganiser", "Columns", 7);
    WriteSettingInt("Program Settings", "BrowseFiles", 1);
    SetUndoMemory(100);
    SaveConfigFile();
    EXPECT_EQ(GetSettingInt("ThreadOrganiser", "Columns", 0), 7);
    EXPECT_TRUE(std::filesystem::exists(TestProgramFolder() + "/tavel.cnf"));
}

TEST(SettingsBetweenTests, TheNextStartsFromTheSettingsOfTheStart)
{
    EXPECT_EQ(BetweenTestsFileText(TestConfigFolder() + "/tavel.ini"),
              "[Program Settings]\r\nBrowseFiles=0\r\nBrowseMotifs=0\r\nBrowseBorders=0\r\n");
    EXPECT_FALSE(HasSetting("ThreadOrganiser", "Columns"));
    EXPECT_EQ(GetSettingInt("Program Settings", "BrowseFiles", -1), 0);
    EXPECT_FALSE(std::filesystem::exists(TestProgramFolder() + "/tavel.cnf"));
    EXPECT_EQ(GetUndoMemory(), 4096);
}

} // namespace
