// Fuzzes the transcript reader and the review. The first byte chooses:
// - 0 modulo 4: the rest is read as a transcript, whatever it holds;
// - 1 modulo 4: the rest answers a game (n from the first byte, no time to
//   search), and the game's own output must read back as a game whenever it
//   reached a result;
// - 2 modulo 4: each byte of the rest types one character of the answers
//   (its low bits) and says how early the terminal echoed it (its high
//   bits: under the question that read it, a few questions earlier, or as
//   early as can be, as a paste); the transcript with the echoes moved must
//   read back as the one with each echo under its own question does, and as
//   a game whenever the game reached a result;
// - 3 modulo 4: the same game as 1, all but the rest's last two bytes
//   answering it, with one number of its turns (picked by the last byte)
//   changed to one at the edge of a type or of the game (picked by the byte
//   before).
// Either way a game read back has legal moves and its review prints, and a
// text that is no game is refused in one line of printable text. Run it
// with the dictionary transcript.dict, a -timeout and an -rss_limit_mb: a
// hang or a balloon is a finding too.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "common/answer_value.hpp"
#include "played_game.hpp"
#include "review/report.hpp"
#include "review/review.hpp"
#include "review/transcript.hpp"
#include "solver/layered_solver.hpp"
#include "support/echoed_game.hpp"

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// `output` with one number of its turns (from the question who plays first
// on) replaced by an extreme one: `which` picks the number, `value` the
// extreme.
std::string with_number_changed(std::string output, std::uint8_t which, std::uint8_t value) {
    static const char* const EXTREMES[] = {"9223372036854775807",
                                           "-9223372036854775808",
                                           "9223372036854775808",
                                           "18446744073709551615",
                                           "99999999999999999999999",
                                           "2147483647",
                                           "2147483648",
                                           "-2147483648",
                                           "4294967296",
                                           "3000000000",
                                           "600000000",
                                           "536848900",
                                           "536848901",
                                           "46340",
                                           "46341",
                                           "0",
                                           "-1"};
    std::vector<std::pair<std::size_t, std::size_t>> numbers;  // where each starts, and its length
    const auto digit = [&output](std::size_t i) { return i < output.size() && tolp::is_digit(output[i]); };
    for (std::size_t i = std::min(output.find("<h|c>?"), output.size()); i < output.size();) {
        const std::size_t start = i;
        if (output[i] == '-' && digit(i + 1)) {
            ++i;
        }
        if (!digit(i)) {
            i = start + 1;
            continue;
        }
        while (digit(i)) {
            ++i;
        }
        numbers.emplace_back(start, i - start);
    }
    if (!numbers.empty()) {
        const auto [at, length] = numbers[which % numbers.size()];
        output.replace(at, length, EXTREMES[value % std::size(EXTREMES)]);
    }
    return output;
}

// Each number once, within 1..n; a range only for a move not shown.
void check_game(const tolp::analysis::PlayedGame& game) {
    check(game.n >= 2 && !game.moves.empty());
    std::set<std::int32_t> known;
    for (const auto& move : game.moves) {
        check(1 <= move.smallest && move.smallest <= move.largest && move.largest <= game.n);
        if (move.known()) {
            check(known.insert(move.smallest).second);
        }
    }
    // Small games are solved; larger ones are all beyond the solver here.
    const auto review = tolp::analysis::review_game(game, [&](const tolp::analysis::Position& position) {
        return game.n <= 14 ? std::optional(tolp::analysis::solve(position, {}).verdict) : std::nullopt;
    });
    check(review.moves.size() == game.moves.size());
    std::ostringstream report;
    tolp::analysis::print_review(review, report);
    check(!report.str().empty());
}

// Whether the game's output holds its result.
bool ended(const std::string& output) {
    return output.find("\nI win") != std::string::npos || output.find("\nYou win") != std::string::npos;
}

void check_refusal(const tolp::analysis::TranscriptError& error) {
    for (const char c : error.what) {
        check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
    }
}

// Mode 2: the answers typed from the bytes' low bits, each echoed as early
// as their high bits say; CR LF line ends when `terminal`.
void check_moved_echoes(std::int32_t n, bool terminal, const std::string& rest) {
    static constexpr std::string_view TYPED = "0123456789\n\nchx-";
    std::string answers = std::to_string(n) + "\n";
    const std::size_t typed_n = answers.size();
    for (const char b : rest) {
        answers += TYPED[static_cast<unsigned char>(b) % TYPED.size()];
    }
    const auto early = [&](std::size_t i, std::size_t earliest, std::size_t latest) -> std::size_t {
        // The first answer, n, stands for no byte of the rest: it is never moved.
        const std::size_t by = i < typed_n ? 0 : static_cast<unsigned char>(rest[i - typed_n]) / 16;
        return by == 15 ? earliest : latest - std::min(by, latest - earliest);
    };
    const tolp::testing::RecordedGame game = tolp::testing::play_recording_reads({"0"}, answers);
    const std::string line_end = terminal ? "\r\n" : "\n";
    const auto in_place = tolp::analysis::read_transcript(
        tolp::testing::with_echoes(game, answers, tolp::testing::at_its_question, line_end));
    const auto moved = tolp::analysis::read_transcript(
        tolp::testing::with_echoes(game, answers, early, line_end));
    check(in_place.index() == moved.index());
    if (const auto* read = std::get_if<tolp::analysis::PlayedGame>(&moved)) {
        check(*read == std::get<tolp::analysis::PlayedGame>(in_place));
        check_game(*read);
        return;
    }
    check_refusal(std::get<tolp::analysis::TranscriptError>(moved));
    check(!ended(game.output));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 4 == 2) {
        // n from -2 to 29.
        check_moved_echoes(static_cast<int>(data[0] / 8 % 32) - 2, data[0] / 4 % 2 == 1, rest);
        return 0;
    }
    std::string transcript = rest;
    if (data[0] % 4 == 1) {
        // n from -2 to 40.
        transcript = tolp::fuzzing::play(std::to_string(static_cast<int>(data[0] / 2 % 43) - 2) + "\n" + rest)
                         .output;
    } else if (data[0] % 4 == 3 && rest.size() >= 2) {
        const std::string answers = rest.substr(0, rest.size() - 2);
        transcript = with_number_changed(
            tolp::fuzzing::play(std::to_string(static_cast<int>(data[0] / 4 % 43) - 2) + "\n" + answers)
                .output,
            data[size - 1], data[size - 2]);
    }
    const auto game = tolp::analysis::read_transcript(transcript);
    if (const auto* read = std::get_if<tolp::analysis::PlayedGame>(&game)) {
        check_game(*read);
        return 0;
    }
    check_refusal(std::get<tolp::analysis::TranscriptError>(game));
    if (data[0] % 4 == 1) {
        check(!ended(transcript));
    }
    return 0;
}
