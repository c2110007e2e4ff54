// Replaying what a transcript shows: n found from the starting pile, then
// the game turn by turn, each move checked against the rules and the piles.
#pragma once

#include <variant>

#include "review/transcript.hpp"
#include "review/transcript_events.hpp"

namespace tolp::analysis {

// The game that `shown` adds up to. A move that the piles do not fix, and
// that no typed answer shows, is returned as the range it lies in.
std::variant<PlayedGame, TranscriptError> replay(const TranscriptEvents& shown);

}  // namespace tolp::analysis
