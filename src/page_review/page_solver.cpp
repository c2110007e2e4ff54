// The page's solver: admitted as tolp-analyze admits a position, then solved
// with its progress posted now and then.
#include "page_review/page_solver.hpp"

#include <emscripten/emscripten.h>

#include <chrono>

#include "analyze/admission.hpp"
#include "solver/progress_text.hpp"

namespace tolp::analysis {
namespace {

// Progress goes to the page no more often than this: a screen cannot show
// it faster, and each message costs the page a layout.
constexpr double PROGRESS_EVERY_SECONDS = 0.25;

// The progress line, to the page's review worker.
EM_JS(void, post_progress, (const char* line), { postProgress(UTF8ToString(line)); });

}  // namespace

std::optional<Verdict> PageSolver::operator()(std::int32_t n, const Position& position) const {
    if (refusal_for_memory(n, position, 1, memory_limit_, Machine{})) {
        return std::nullopt;
    }
    const auto start = std::chrono::steady_clock::now();
    double shown_at = -PROGRESS_EVERY_SECONDS;
    SolveOptions options;
    options.on_progress = [&](const Progress& progress) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                                   .count();
        if (seconds - shown_at >= PROGRESS_EVERY_SECONDS) {
            shown_at = seconds;
            post_progress(progress_text(n, progress, seconds).c_str());
        }
    };
    return solve(position, options).verdict;
}

}  // namespace tolp::analysis
