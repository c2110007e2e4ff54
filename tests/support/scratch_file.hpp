// Scratch space for the tests in the temporary folder, gone when the test
// is done: a name no other test process picks, a file holding a text (for
// a program to open by name), and an unnamed stream holding a text (for
// code that reads a FILE*).
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "common/file.hpp"

namespace tolp::testing {

// A path in the temporary folder that starts with `stem`: unique to this
// process (the tests run in parallel processes) and to this call.
inline std::filesystem::path scratch_path(const std::string& stem, const std::string& suffix = "") {
    static const std::string process = std::to_string(std::random_device{}());
    static int made = 0;
    return std::filesystem::temp_directory_path() / (stem + process + "-" + std::to_string(++made) + suffix);
}

class ScratchFile {
public:
    // `text` in a file named tolp-test-...<suffix>.
    explicit ScratchFile(const std::string& text, const std::string& suffix = ".log")
        : path_(scratch_path("tolp-test-", suffix).string()) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~ScratchFile() { std::remove(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// An unnamed temporary stream holding `text`, to be read from its start.
inline File scratch_stream(std::string_view text) {
    File stream(std::tmpfile());
    std::fwrite(text.data(), 1, text.size(), stream.get());
    std::rewind(stream.get());
    return stream;
}

}  // namespace tolp::testing
