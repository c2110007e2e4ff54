// The threads that sweep one layer together: the calling thread and its
// helpers, started, joined, and their failures brought back to the caller.
// The portable sweep reaches threads only through here.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <thread>

namespace tolp::analysis {

class ChunkScheduler;

// Starts a helper thread on a job; tests hand in one that fails. A web
// page's module has no threads to start (platform/threads_one.cpp).
#ifdef __EMSCRIPTEN__
struct NoThread {};
using StartThread = std::function<NoThread(std::function<void()>)>;
#else
using StartThread = std::function<std::jthread(std::function<void()>)>;
#endif

// Thrown by solve when a helper thread cannot be started.
class ThreadStartFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs `work(t)` for t = 0..threads-1: t = 0 on the calling thread, the
// others on helpers started by `start_thread` (std::jthread when it is
// null). A failure in any of them, or in starting a helper, goes to
// `schedule`, which stops the rest at their next chunk; each thread leaves
// the schedule as it ends. Returns once every thread has ended, throwing
// the first failure.
void run_on_threads(std::size_t threads, const StartThread& start_thread, ChunkScheduler& schedule,
                    const std::function<void(std::size_t)>& work);

}  // namespace tolp::analysis
