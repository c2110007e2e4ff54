// The practice in the web page: a position played against perfect play by
// the same code as `tolp-analyze --play`, in the review's worker, one typed
// line at a time (web/review_worker.js calls these functions). Each returns
// text that stays valid until the next call; practice_text_size() gives its
// length and practice_state() where the practice stands.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "analyze/admission.hpp"
#include "common/rules.hpp"
#include "page_review/page_solver.hpp"
#include "practice/practice.hpp"

namespace {

using namespace tolp::analysis;

std::unique_ptr<Practice> practice;
std::string text;
int state = 0;

// Where the practice stands, for practice_state().
enum : int { GOING_ON = 0, OVER = 1, NOT_STARTED = 2, BEYOND = 3 };

const char* saying(std::string said, int now) {
    text = std::move(said);
    state = now;
    return text.c_str();
}

// Why the game of n after `taken` is no position to practise, if it is none.
std::string unplayable(std::int32_t n, const std::vector<std::int32_t>& taken) {
    if (n < 2 || n > LARGEST_SOLVED_N) {
        return "n = " + std::to_string(n) + " is beyond the solver";
    }
    std::vector<bool> seen(static_cast<std::size_t>(n) + 1);
    std::int64_t pile = tolp::starting_pile(n);
    for (const std::int32_t k : taken) {
        if (k < 1 || k > n || seen[static_cast<std::size_t>(k)]) {
            return "the numbers taken are no game of n = " + std::to_string(n);
        }
        seen[static_cast<std::size_t>(k)] = true;
        pile -= k;
    }
    return pile > 0 ? std::string() : "the numbers taken leave no tolps";
}

}  // namespace

extern "C" {

// Starts the practice of the game with numbers 1..n after the numbers
// `taken` (written out, blank between them) are gone, its positions solved
// within `memory_limit` bytes: its first text, or why it cannot start.
EMSCRIPTEN_KEEPALIVE const char* practice_start(int n, const char* taken, double memory_limit) {
    std::vector<std::int32_t> numbers;
    std::istringstream words(taken);
    for (std::int32_t k = 0; words >> k;) {
        numbers.push_back(k);
    }
    if (const std::string why = unplayable(n, numbers); !why.empty()) {
        return saying(why, NOT_STARTED);
    }
    const auto limit = static_cast<std::uint64_t>(memory_limit);
    if (auto refusal = refusal_for_memory(n, position_after(n, numbers), 1, limit, Machine{})) {
        return saying(refusal->reason, NOT_STARTED);
    }
    practice = std::make_unique<Practice>(n, numbers, [n, limit](const Position& position) {
        return PageSolver(limit)(n, position);
    });
    std::string said = practice->start();
    return saying(std::move(said), practice->beyond() ? BEYOND : GOING_ON);
}

// The practice's reply to one typed line (without its line feed).
EMSCRIPTEN_KEEPALIVE const char* practice_answer(const char* line, std::size_t size) {
    if (!practice) {
        return saying("", NOT_STARTED);
    }
    std::string said = practice->answer(std::string_view(line, size));
    return saying(std::move(said), practice->beyond() ? BEYOND : practice->over() ? OVER : GOING_ON);
}

EMSCRIPTEN_KEEPALIVE std::size_t practice_text_size() { return text.size(); }

EMSCRIPTEN_KEEPALIVE int practice_state() { return state; }

}  // extern "C"
