// The smallest of the limits on memory that the system tells of, with the
// name of the one that binds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "analyze/machine.hpp"

namespace tolp::analysis {

// The smallest limit offered.
class Smallest {
public:
    void offer(std::uint64_t bytes, std::string_view name) {
        // A group already full leaves nothing, yet 0 would read as no limit.
        bytes = std::max<std::uint64_t>(bytes, 1);
        if (limit_.bytes == 0 || bytes < limit_.bytes) {
            limit_ = {bytes, name};
        }
    }
    MemoryLimit limit() const { return limit_; }

private:
    MemoryLimit limit_;
};

}  // namespace tolp::analysis
