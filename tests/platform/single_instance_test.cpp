#include "platform/single_instance.h"

#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(SingleInstance, CopiesCountWhileTheyRun)
{
    EXPECT_EQ(CountProgramInstances(), 0);
    EXPECT_FALSE(IsAnotherProgramInstanceRunning());
    ASSERT_TRUE(ThisProgramInstance().Register());
    EXPECT_TRUE(ThisProgramInstance().Register()) << "registering again changes nothing";
    EXPECT_EQ(CountProgramInstances(), 1);
    EXPECT_FALSE(IsAnotherProgramInstanceRunning());
    {
        CProgramInstance other;
        ASSERT_TRUE(other.Register());
        EXPECT_EQ(CountProgramInstances(), 2);
        EXPECT_TRUE(IsAnotherProgramInstanceRunning());
    }
    EXPECT_EQ(CountProgramInstances(), 1);
    ThisProgramInstance().Unregister();
    EXPECT_EQ(CountProgramInstances(), 0);
}

TEST(SingleInstance, TheLockOfAnEndedCopyIsNotCountedAndGoes)
{
    const std::filesystem::path folder = TestConfigFolder() + "/instances";
    std::filesystem::create_directories(folder);
    // A lock left by a process that no longer runs.
    std::ofstream(folder / "crashed.lock") << "2147483000\ntavel\n\n";
    ASSERT_TRUE(std::filesystem::exists(folder / "crashed.lock"));
    EXPECT_EQ(CountProgramInstances(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "crashed.lock"));
}
