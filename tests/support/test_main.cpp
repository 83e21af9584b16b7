// The main of every test program: Qt's offscreen platform, and a fresh
// temporary program folder and configuration folder for each run.
#include "support/test_environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    PrepareTestEnvironment(argc, argv);
    int result = RUN_ALL_TESTS();
    CleanUpTestEnvironment();
    return result;
}
