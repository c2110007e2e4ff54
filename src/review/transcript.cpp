// Reading a game back from its transcript: its lines recognised, then
// replayed.
#include "review/transcript.hpp"

#include "review/replay.hpp"
#include "review/transcript_lines.hpp"

namespace tolp::analysis {

std::variant<PlayedGame, TranscriptError> read_transcript(std::string_view text) {
    auto shown = recognise_lines(text);
    if (const auto* error = std::get_if<TranscriptError>(&shown)) {
        return *error;
    }
    return replay(std::get<TranscriptEvents>(shown));
}

}  // namespace tolp::analysis
