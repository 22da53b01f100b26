#pragma once

#include <chrono>

// The bound on every wall-time wait of a test for a peer, a thread or a child process. The waits
// end as soon as what they wait for happens, so this is reached only when it never does: it is
// long enough that a busy two-core machine under sanitizers never gets near it.
constexpr std::chrono::seconds kHangDeadline{180};
