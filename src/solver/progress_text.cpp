// The progress line's text.
#include "solver/progress_text.hpp"

#include <algorithm>
#include <cstdio>

namespace tolp::analysis {

std::string progress_text(std::int32_t n, const Progress& progress, double seconds) {
    // A total of 0 counts as 1, so the division is never by zero: 37 done of 100 gives 37.
    const auto percent = static_cast<int>(100 * progress.done / std::max<std::uint64_t>(1, progress.total));
    char text[64];
    // The cap keeps the seconds to at most six digits.
    std::snprintf(text, sizeof text, "n = %d: layer %zu/%zu, %3d%%, %.0f s", n, progress.layer,
                  progress.layers, percent, std::min(seconds, 999999.0));
    return text;
}

}  // namespace tolp::analysis
