// The sweep's threads as the standard library gives them: std::jthread.
#include <exception>
#include <system_error>
#include <vector>

#include "solver/chunk_scheduler.hpp"
#include "solver/threads.hpp"

namespace tolp::analysis {

void run_on_threads(std::size_t threads, const StartThread& start_thread, ChunkScheduler& schedule,
                    const std::function<void(std::size_t)>& work) {
    // Each thread's work is wrapped so that an exception is recorded in the schedule instead of
    // leaving the thread, and leave is called whether the work failed or not.
    const auto guarded_work = [&](std::size_t thread) {
        try {
            work(thread);
        } catch (...) {
            schedule.fail(std::current_exception());
        }
        schedule.leave(thread);
    };
    {
        // The helpers live in this scope so that the jthreads' destructors join every one before
        // rethrow_failure runs, while guarded_work, which they reference, still exists.
        std::vector<std::jthread> helpers;
        try {
            for (std::size_t t = 1; t < threads; ++t) {
                auto job = [&guarded_work, t] { guarded_work(t); };
                helpers.push_back(start_thread ? start_thread(job) : std::jthread(job));
            }
        } catch (const std::system_error& e) {
            // A thread that cannot start becomes a ThreadStartFailure; thread 0 still runs its
            // share below.
            schedule.fail(std::make_exception_ptr(ThreadStartFailure(e.code().message())));
        } catch (...) {
            schedule.fail(std::current_exception());
        }
        guarded_work(0);
    }  // joins the helpers
    schedule.rethrow_failure();
}

}  // namespace tolp::analysis
