#ifndef TESTS_PEER_SILENTSERVER_H
#define TESTS_PEER_SILENTSERVER_H

// A server that never answers a connect: it listens on 127.0.0.1 at a port the
// system picks, with its queue of waiting connections already full, so that
// the system drops every further attempt and the client waits until it gives
// up. Ready() tells whether the queue could be filled.

#include <vector>

namespace testpeer {

class SilentServer {
public:
    SilentServer();
    ~SilentServer();

    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return m_port; }
    bool Ready() const { return m_ready; }

private:
    // True when a further connect stays unanswered.
    bool FillQueue();

    int m_listener = -1;
    int m_port = 0;
    bool m_ready = false;
    std::vector<int> m_fillers;
};

}  // namespace testpeer

#endif  // TESTS_PEER_SILENTSERVER_H
