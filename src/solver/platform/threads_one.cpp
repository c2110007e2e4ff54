// The sweep's threads in a web page: the one thread it runs on. A page
// opened from disk cannot share memory between workers, so the sweep has no
// helpers; asking for more than one thread fails as a thread that cannot
// start.
#include <exception>

#include "solver/chunk_scheduler.hpp"
#include "solver/threads.hpp"

namespace tolp::analysis {

void run_on_threads(std::size_t threads, const StartThread& /*start_thread*/, ChunkScheduler& schedule,
                    const std::function<void(std::size_t)>& work) {
    if (threads > 1) {
        schedule.fail(std::make_exception_ptr(ThreadStartFailure("a web page sweeps on one thread")));
    }
    try {
        work(0);
    } catch (...) {
        schedule.fail(std::current_exception());
    }
    schedule.leave(0);
    schedule.rethrow_failure();
}

}  // namespace tolp::analysis
