/*
 * Checks how many copies of the program count as running, first while registrations are made and
 * dropped inside one process, then with a lock file left by a process that has ended. Both tests
 * expect a count of zero before anything registers, so the first has to undo its own registration.
 */
#include "platform/framework/single_instance.h"

#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(SingleInstance, CopiesCountWhileTheyRun)
{
    EXPECT_EQ(CountRunningProgramCopies(), 0);
    EXPECT_FALSE(IsAnotherProgramCopyRunning());
    ASSERT_TRUE(ThisProgramInstance().Register());
    EXPECT_TRUE(ThisProgramInstance().Register()) << "registering again changes nothing";
    EXPECT_EQ(CountRunningProgramCopies(), 1);
    EXPECT_FALSE(IsAnotherProgramCopyRunning());
    {
        // A second object plays the other copy; leaving the scope destroys it, and the count falls
        // from 2 back to 1.
        CProgramInstance other;
        ASSERT_TRUE(other.Register());
        EXPECT_EQ(CountRunningProgramCopies(), 2);
        EXPECT_TRUE(IsAnotherProgramCopyRunning());
    }
    EXPECT_EQ(CountRunningProgramCopies(), 1);
    ThisProgramInstance().Unregister();
    EXPECT_EQ(CountRunningProgramCopies(), 0);
}

TEST(SingleInstance, TheLockOfAnEndedCopyIsNotCountedAndGoes)
{
    const std::filesystem::path folder = TestConfigFolder() + "/instances";
    std::filesystem::create_directories(folder);
    // A lock left by a process that no longer runs.
    std::ofstream(folder / "crashed.lock") << "2147483000\ntavel\n\n";
    ASSERT_TRUE(std::filesystem::exists(folder / "crashed.lock"));
    EXPECT_EQ(CountRunningProgramCopies(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "crashed.lock"));
}
