// The main of every test program: Qt's offscreen platform, started on
// first use, a fresh temporary program folder and configuration folder for
// each run, and a hook that fails any test which opens a modal window it
// did not expect, instead of waiting for a user.
#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    PrepareTestEnvironment(argc, argv);
    int result;
    {
        ScopedModalHook failUnexpected(FailUnexpectedModal);
        result = RUN_ALL_TESTS();
    }
    CleanUpTestEnvironment();
    return result;
}
