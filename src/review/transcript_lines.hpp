// Recognising what the game printed, line by line: a file of its output, a
// log kept with `script` (the typed answers echoed after each question), or
// a copy of a terminal's scrollback.
#pragma once

#include <string_view>
#include <variant>

#include "review/transcript.hpp"
#include "review/transcript_events.hpp"

namespace tolp::analysis {

// The events of the one game that `text` holds, in the order printed. Lines
// may end in CR LF; text before the game's welcome and after its result is
// passed over. A line that is none of the game's where one is due, a second
// game, or numbers no game prints are refused where they stand.
std::variant<TranscriptEvents, TranscriptError> recognise_lines(std::string_view text);

}  // namespace tolp::analysis
