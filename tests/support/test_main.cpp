// The main of every test program: Qt's offscreen platform, started on
// first use, a fresh temporary program folder and configuration folder for
// each run, the settings as they were at the start for every test, and a
// hook that fails any test which opens a modal window it did not expect,
// instead of waiting for a user.
#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace {
// A test changes settings as the user would; the next test in the same
// process must not start from them.
class ResetSettingsEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetTestSettings(); }
};
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    PrepareTestEnvironment(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetSettingsEachTest);
    int result;
    {
        ScopedModalHook failUnexpected(FailUnexpectedModal);
        result = RUN_ALL_TESTS();
    }
    CleanUpTestEnvironment();
    return result;
}
