// The search's clock in the web page: the browser's time of day (Date.now(),
// a third of the cost of performance.now() in a worker; docs/performance.md),
// made monotonic by the step of time_of_day.hpp.
#pragma once

#include <emscripten/html5.h>

#include <chrono>
#include <cstdint>

#include "search/time_of_day.hpp"

namespace tolp {

// The one record of the page's clock; only PageClock::now() reads and steps it.
inline MonotonicTimeOfDay page_time_of_day;

// A monotonic clock in whole milliseconds, as std::chrono's clocks are
// written, so the search reads it exactly as it reads steady_clock natively.
struct PageClock {
    using duration = std::chrono::milliseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<PageClock>;
    static constexpr bool is_steady = true;

    static time_point now() {
        const auto time_of_day = static_cast<std::int64_t>(emscripten_date_now());
        return time_point(duration(monotonic_ms(page_time_of_day, time_of_day)));
    }
};

}  // namespace tolp
