// A game played in-process with the moment of each read: for every byte of
// input the game took, how much it had printed by then. From that, its
// transcript with the input echoed where a terminal (or the page) shows it
// when it was typed at any moment before the game read it: under the
// question that read it, under an earlier one, or all at once after
// "Choose n". Uses fopencookie and open_memstream (glibc).
#pragma once

#include <stdio.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/console.hpp"
#include "game/game.hpp"

namespace tolp::testing {

struct RecordedGame {
    std::string output;
    std::vector<std::size_t> read_at;  // for each input byte the game took, the output's length then
};

namespace detail {

struct RecordedInput {
    std::string_view input;
    std::size_t taken = 0;
    std::FILE* out;
    std::vector<std::size_t>* read_at;
};

// One byte at a time, so that each read is seen when the game makes it.
inline ssize_t read_recorded(void* cookie, char* buffer, std::size_t size) {
    auto& in = *static_cast<RecordedInput*>(cookie);
    if (size == 0 || in.taken == in.input.size()) {
        return 0;
    }
    buffer[0] = in.input[in.taken++];
    in.read_at->push_back(static_cast<std::size_t>(std::ftell(in.out)));
    return 1;
}

}  // namespace detail

// `tolp args...` on `input`, as from a file.
inline RecordedGame play_recording_reads(const std::vector<std::string>& args, std::string_view input) {
    RecordedGame game;
    char* output = nullptr;
    std::size_t output_size = 0;
    std::FILE* out = open_memstream(&output, &output_size);
    detail::RecordedInput cookie{input, 0, out, &game.read_at};
    std::FILE* in = fopencookie(&cookie, "r", {detail::read_recorded, nullptr, nullptr, nullptr});
    setvbuf(in, nullptr, _IONBF, 0);
    std::vector<const char*> argv{"tolp"};
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    argv.push_back(nullptr);
    Console console(in, false, out, false);
    run_game(static_cast<int>(argv.size() - 1), argv.data(), console);
    std::fclose(in);
    std::fclose(out);
    game.output.assign(output, output_size);
    std::free(output);
    return game;
}

// Where a terminal can show what was typed: after each of the game's
// questions, where it waits for an answer or, having one, thinks.
inline std::vector<std::size_t> echo_places(const std::string& output) {
    std::vector<std::size_t> places;
    for (const std::string_view question : {"\nChoose n\n", "<h|c>?", "take? ", "Return to exit"}) {
        for (auto at = output.find(question); at != std::string::npos; at = output.find(question, at + 1)) {
            places.push_back(at + question.size());
        }
    }
    std::sort(places.begin(), places.end());
    return places;
}

// Chooses where byte `i` of the input is echoed: an index of echo_places
// from `earliest` (where the byte before went) to `latest` (the last place
// printed before the game read the byte, or the last of all when it never
// did).
using ChooseEcho = std::function<std::size_t(std::size_t i, std::size_t earliest, std::size_t latest)>;

// The transcript of `game`, played on `input`, with each byte of the input
// echoed where `choose` says; `line_end` is what a line feed shows as, in
// the game's output and in the echoes ("\r\n" on a terminal).
inline std::string with_echoes(const RecordedGame& game, std::string_view input, const ChooseEcho& choose,
                               std::string_view line_end = "\n") {
    const std::vector<std::size_t> places = echo_places(game.output);
    std::vector<std::string> echoes(places.size());
    std::size_t earliest = 0;
    for (std::size_t i = 0; i < input.size() && !places.empty(); ++i) {
        std::size_t latest = places.size() - 1;
        if (i < game.read_at.size()) {
            latest = static_cast<std::size_t>(
                std::upper_bound(places.begin(), places.end(), game.read_at[i]) - places.begin() - 1);
        }
        earliest = std::min(std::max(choose(i, earliest, std::max(earliest, latest)), earliest), latest);
        echoes[earliest] += input[i];
    }
    std::string transcript;
    const auto add = [&](std::string_view text) {
        for (const char c : text) {
            transcript += c == '\n' ? std::string(line_end) : std::string(1, c);
        }
    };
    std::size_t from = 0;
    for (std::size_t p = 0; p < places.size(); ++p) {
        add(std::string_view(game.output).substr(from, places[p] - from));
        add(echoes[p]);
        from = places[p];
    }
    add(std::string_view(game.output).substr(from));
    return transcript;
}

// Each byte under the question that read it, as typed answer by answer.
inline std::size_t at_its_question(std::size_t, std::size_t, std::size_t latest) { return latest; }

// Everything as early as it can be: pasted at once after "Choose n".
inline std::size_t pasted_at_once(std::size_t, std::size_t earliest, std::size_t) { return earliest; }

}  // namespace tolp::testing
