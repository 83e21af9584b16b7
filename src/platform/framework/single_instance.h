// Running copies of the program recognise one another: each holds a lock
// file in the configuration folder's "instances" folder while it runs.
// A copy that ended without removing its file (a crash) is not counted;
// its file is removed by the next count.
#pragma once

#include <memory>

// One running copy, for as long as the object is registered.
class CProgramInstance {
public:
    CProgramInstance();
    ~CProgramInstance();
    CProgramInstance(const CProgramInstance&) = delete;
    CProgramInstance& operator=(const CProgramInstance&) = delete;

    // False when the lock file cannot be made.
    bool Register();
    void Unregister();
    bool IsRegistered() const;

private:
    struct Lock;
    std::unique_ptr<Lock> m_lock;
};

// This run of the program as a running copy; the shell registers it once
// its main window stands.
CProgramInstance& ThisProgramInstance();

// The copies running now, this one included when it is registered: what
// the main frame's count of program instances rests on.
int CountRunningProgramCopies();
// Whether a copy other than this one runs.
bool IsAnotherProgramCopyRunning();
