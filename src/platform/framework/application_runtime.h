// Starting, running and ending the toolkit underneath the program. The
// application object of the shell builds on these; tests and benchmarks
// call them directly.
#pragma once

// Creates the toolkit's application object once; later calls do nothing.
// argv must outlive the program's run.
void PlatformStartup(int& argc, char** argv);

// For test programs, each of whose tests runs in a process of its own:
// prepares the program folder at once but leaves the toolkit's application
// to the first platform call that needs it (EnsurePlatformStarted), so that
// a test that never opens a window, draws text or pumps messages does not
// pay for starting the toolkit. argv must outlive the program's run.
void PlatformStartupOnFirstUse(int& argc, char** argv);

// Creates the toolkit's application if PlatformStartupOnFirstUse left it
// for later; every platform entry that needs the application calls this.
void EnsurePlatformStarted();

// Waits until the background work the toolkit's thread pool runs has ended
// and its threads are gone. PlatformShutdown does this first.
void WaitForWorkerThreadsToEnd();

// Ends the toolkit's application object; call before main returns.
void PlatformShutdown();

// TRUE once PlatformStartup has run (or PlatformStartupOnFirstUse, whose
// application this then creates).
bool PlatformIsStarted();

// Runs the event loop until the last window closes or PlatformQuit is called;
// returns the exit code.
int PlatformRunEventLoop();

void PlatformQuit(int exitCode);
