// Each position of a command: admitted, then solved with progress shown.
#include "analyze/analyst.hpp"

#include <algorithm>
#include <chrono>

#include "analyze/admission.hpp"
#include "analyze/progress_line.hpp"

namespace tolp::analysis {

// threads_ is settled once for every position: an explicit --threads count is used as given;
// otherwise it is the machine's core count, raised to at least 1 so that a machine reporting 0
// cores still gets one thread.
Analyst::Analyst(const Request& request, const Machine& machine, const SolveOptions& seams, std::ostream& err)
    : request_(request), machine_(machine), seams_(seams), err_(err),
      threads_(request.threads.value_or(std::max(1u, machine.cores))) {}

std::optional<Failure> Analyst::check_memory(std::int32_t n, const Position& position) const {
    return refusal_for_memory(n, position, threads_, request_.memory_limit, machine_);
}

std::optional<Failure> Analyst::solve(std::int32_t n, const Position& position, Solution& solution) {
    if (auto refusal = check_memory(n, position)) {
        return refusal;
    }
    // The seams are copied so that the thread count and progress callback set here stay local to
    // this call and never reach seams_, which the next position starts from again.
    SolveOptions options = seams_;
    options.threads = threads_;
    const auto start = std::chrono::steady_clock::now();
    ProgressLine progress(err_, machine_.progress_to_terminal, n);  // blanked out however the run ends
    // The callback captures progress and start by reference, and both live only until this method
    // returns.
    options.on_progress = [&](const Progress& p) {
        progress.show(p, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    };
    solution = analysis::solve(position, options);
    return {};
}

}  // namespace tolp::analysis
