// Starting, running and ending the toolkit underneath the program. The
// application object of the shell builds on these; tests and benchmarks
// call them directly.
#pragma once

// Creates the toolkit's application object once; later calls do nothing.
// argv must outlive the program's run.
void PlatformStartup(int& argc, char** argv);

// Ends the toolkit's application object; call before main returns.
void PlatformShutdown();

// TRUE once PlatformStartup has run.
bool PlatformIsStarted();

// Runs the event loop until the last window closes or PlatformQuit is called;
// returns the exit code.
int PlatformRunEventLoop();

void PlatformQuit(int exitCode);
