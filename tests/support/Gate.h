#ifndef TESTS_SUPPORT_GATE_H
#define TESTS_SUPPORT_GATE_H

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "tests/support/HangDeadline.h"

namespace testing_support {

// A gate a peer's handler waits at until the test opens it (or the hang deadline passes), to hold
// an answer back while the test looks at what the client does meanwhile.
class Gate {
public:
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, kHangDeadline, [this] { return m_open; });
    }
    void Open()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

// Opens the gate when it goes, before the peer waiting at it is stopped.
struct OpenOnExit {
    Gate& gate;
    ~OpenOnExit() { gate.Open(); }
};

}  // namespace testing_support

#endif
