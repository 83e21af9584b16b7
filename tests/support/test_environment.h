// The surroundings every test program runs in.
#pragma once

#include <string>

// Sets the offscreen platform, points the program folder ($TAVEL_HOME) and
// the configuration folder ($XDG_CONFIG_HOME) at a new temporary folder and
// prepares the platform, whose toolkit starts when a test first needs it.
void PrepareTestEnvironment(int& argc, char** argv);

// The makers' thread charts and palettes that the program ships: tests
// start without them in the program folder, as most describe the program
// without makers' colours; tests of those colours install them and remove
// them again.
void RemoveShippedThreadData();
void InstallShippedThreadData();

// Removes the temporary folder.
void CleanUpTestEnvironment();

// The temporary folder of this test program, and the program and
// configuration folders inside it.
const std::string& TestRootFolder();
std::string TestProgramFolder();
std::string TestConfigFolder();
