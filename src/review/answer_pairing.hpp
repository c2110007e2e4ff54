// The player's answers put with the game's questions. The game reads its
// answers in the order they were typed, one at each question (refused ones
// included), so the k-th answer echoed is the one read at the k-th question,
// wherever the terminal showed it: under the question before, bunched after
// "Choose n" by a paste, or at the question itself.
#pragma once

#include <optional>

#include "review/echoed_answers.hpp"
#include "review/transcript.hpp"
#include "review/transcript_events.hpp"

namespace tolp::analysis {

// Gives each of `shown`'s questions, in order, the next answer of `input`;
// the questions after the last answer echoed have none. An answer typed only
// after the game went on from the question it is paired with is no answer
// to it: the echoes are not those of this game, and that is the error.
std::optional<TranscriptError> pair_answers(EchoedInput& input, TranscriptEvents& shown);

}  // namespace tolp::analysis
