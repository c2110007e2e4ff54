// The review in the web page: the game the page holds, as the bytes a
// terminal's log of it would hold, reviewed by the same code as
// `tolp-analyze --review`, on one thread, in the review's own worker
// (web/review_worker.js calls these functions). Each returns text that
// stays valid until the next call: answer_size() gives its length and
// answer_failed() whether it says why there is no report.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/by_number.hpp"
#include "common/rules.hpp"
#include "page_review/page_solver.hpp"
#include "review/review_positions.hpp"
#include "review/review_transcript.hpp"
#include "review/transcript.hpp"
#include "solver/memory_estimate.hpp"

namespace {

using namespace tolp::analysis;

// How the review's messages name the game it reads, as tolp-analyze names
// its file.
const std::string GAME_NAME = "the page's game";

std::string answer;
bool failed = false;

const char* answering(std::string text, bool is_failure) {
    answer = std::move(text);
    failed = is_failure;
    return answer.c_str();
}

}  // namespace

extern "C" {

// "N RESIDENT BLOCKS" for the game that `text` holds: its size, and the
// memory and the sweep's blocks that solving its first position needs
// (RESIDENT 0 when that position holds more numbers than the solver's
// sets); or why the text holds no game.
EMSCRIPTEN_KEEPALIVE const char* review_plan(const char* text, std::size_t size) {
    const auto game = read_transcript(std::string_view(text, size));
    if (const auto* error = std::get_if<TranscriptError>(&game)) {
        return answering(error->what, true);
    }
    const std::int32_t n = std::get<PlayedGame>(game).n;
    const auto first = solvable_position(tolp::starting_pile(n), std::vector<bool>(tolp::table_size(n)));
    const std::uint64_t resident = first ? memory_needed(*first, 1).resident : 0;
    const std::uint64_t blocks = first ? sweep_blocks(*first) : 0;
    return answering(std::to_string(n) + " " + std::to_string(resident) + " " + std::to_string(blocks),
                     false);
}

// The review of the game that `text` holds, its positions solved within
// `memory_limit` bytes; or why there is none. The module catches no
// exception: should the browser refuse memory below that limit, the module
// stops, and the page says so.
EMSCRIPTEN_KEEPALIVE const char* review_game(const char* text, std::size_t size, double memory_limit) {
    auto report = review_transcript(std::string_view(text, size), GAME_NAME,
                                    PageSolver(static_cast<std::uint64_t>(memory_limit)));
    if (auto* failure = std::get_if<Failure>(&report)) {
        return answering(std::move(failure->reason), true);
    }
    return answering(std::move(std::get<std::string>(report)), false);
}

EMSCRIPTEN_KEEPALIVE std::size_t answer_size() { return answer.size(); }

EMSCRIPTEN_KEEPALIVE int answer_failed() { return failed ? 1 : 0; }

}  // extern "C"
