// A scratch file in the temporary folder, removed when the test is done.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace tolp::testing {

class ScratchFile {
public:
    // `text` in a file named tolp-review-test-<count><suffix>.
    explicit ScratchFile(const std::string& text, const std::string& suffix = ".log") {
        static int made = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("tolp-review-test-" + std::to_string(++made) + suffix)).string();
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~ScratchFile() { std::remove(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace tolp::testing
