// A guard for tests of readers that must never wait on a pipe.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Opens the pipe's writing end, after a long while, whenever anything
// waits on its reading end: a reader stuck in open() then goes on, and the
// test fails on Rescued() instead of hanging.
class PipeRescue {
public:
    explicit PipeRescue(std::string pipe) : m_pipe(std::move(pipe)), m_thread([this] { Watch(); }) {}
    ~PipeRescue()
    {
        m_done = true;
        m_thread.join();
    }
    bool Rescued() const { return m_rescued; }

private:
    void Watch()
    {
        for (int tenths = 0; tenths < 300 && !m_done; ++tenths)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        while (!m_done) {
            const int fd = ::open(m_pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                m_rescued = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    std::string m_pipe;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_rescued{false};
    std::thread m_thread;
};
