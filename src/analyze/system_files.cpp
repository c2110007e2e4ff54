// Reading the small files of /proc and of a cgroup hierarchy.
#include "analyze/system_files.hpp"

#include <fstream>
#include <sstream>

#include "analyze/whole_number.hpp"

namespace tolp::analysis {

namespace fs = std::filesystem;

std::optional<std::string> read_text(const fs::path& path) {
    std::ifstream file(path);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();  // fails when nothing could be read, as from a directory
    // Inserting a stream buffer that yields no characters sets failbit, so an empty file also
    // reads as nullopt rather than as an empty string.
    if (!text) {
        return std::nullopt;
    }
    return text.str();
}

std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    constexpr std::string_view SPACE = " \t\n";
    for (std::size_t begin = text.find_first_not_of(SPACE); begin != std::string_view::npos;
         begin = text.find_first_not_of(SPACE, begin)) {
        // find_first_of gives npos after the last word, and min turns that into the text's end; "
        // 12 kB" followed by a line feed gives the words 12 and kB.
        const std::size_t end = std::min(text.find_first_of(SPACE, begin), text.size());
        words.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return words;
}

std::optional<std::uint64_t> number_in_file(const fs::path& path) {
    const auto text = read_text(path);
    // The words are views into `text`, which lives until the return, so the view handed to
    // whole_number still points at live characters.
    const auto words = text ? words_of(*text) : std::vector<std::string_view>{};
    // from_chars takes no minus sign into an unsigned type, so "-1" fails just as "max" does, and
    // so does a file with two words.
    return words.size() == 1 ? whole_number<std::uint64_t>(words[0]) : std::nullopt;
}

std::optional<std::uint64_t> number_after_key(const fs::path& path, std::string_view key) {
    const auto text = read_text(path);
    if (!text) {
        return std::nullopt;
    }
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        const auto words = words_of(line);
        // The key is compared with the whole first word, colon included, and the first matching
        // line decides even when its value does not parse.
        if (words.size() >= 2 && words[0] == key) {
            return whole_number<std::uint64_t>(words[1]);
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> kib_after_key(const fs::path& path, std::string_view key) {
    const auto kib = number_after_key(path, key);
    // UINT64_MAX / 1024 is 2^54 - 1, which becomes 2^64 - 1024 bytes; 2^54 KiB would wrap around,
    // so it is refused.
    if (!kib || *kib > UINT64_MAX / 1024) {
        return std::nullopt;
    }
    return *kib * 1024;
}

}  // namespace tolp::analysis
