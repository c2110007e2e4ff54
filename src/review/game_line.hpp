// Telling the game's lines from the echoes between them: after a question,
// every line up to the game's next one shows what the player typed.
#pragma once

#include <string_view>

namespace tolp::analysis {

// Whether `line` is one the game prints (or a damaged copy of one: it starts
// as one does), rather than typed text that a terminal echoed.
bool is_game_line(std::string_view line);

}  // namespace tolp::analysis
