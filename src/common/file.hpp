// A C stream that closes itself when it goes out of scope.
#pragma once

#include <cstdio>
#include <memory>

namespace tolp {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace tolp
