// The toolkit's pool threads are detached: a process that ends while one is
// still winding down can crash in the leak checker's stop-the-world at exit.
// The program waits for them before it ends the toolkit.
#include "platform/framework/application_runtime.h"
#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

int PooledThreads()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        count += name == "Thread (pooled)";
    }
    return count;
}

class WorkerThreadsTest : public ShellTest {};

TEST_F(WorkerThreadsTest, NoPooledThreadIsLeftOnceTheyAreEnded)
{
    // The browser reads its folder's thumbnails in the background.
    ASSERT_TRUE(Choose(4746));
    Pump();
    WaitForWorkerThreadsToEnd();
    EXPECT_EQ(PooledThreads(), 0);
}

} // namespace
