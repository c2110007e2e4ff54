// A time-of-day clock made monotonic: the page's search reads the browser's
// time of day, its cheapest millisecond clock, and this step keeps every
// reading at or after the last one, so a clock set back neither stalls nor
// extends a search.
#pragma once

#include <cstdint>
#include <limits>

namespace tolp {

// What the step remembers between readings: the offset that absorbs every
// backward step of the time of day so far, and the last reading it gave.
struct MonotonicTimeOfDay {
    std::int64_t offset_ms = 0;
    std::int64_t last_ms = std::numeric_limits<std::int64_t>::min();
};

// The reading for the time of day `time_of_day_ms`: the time of day plus the
// offset, unless that would go back, in which case the offset grows by the
// step back and the reading repeats the last one. From there on the reading
// advances as the time of day does, at once, and not only once the time of
// day has caught up again.
inline std::int64_t monotonic_ms(MonotonicTimeOfDay& clock, std::int64_t time_of_day_ms) {
    const std::int64_t reading = time_of_day_ms + clock.offset_ms;
    if (reading < clock.last_ms) [[unlikely]] {
        clock.offset_ms += clock.last_ms - reading;
        return clock.last_ms;
    }
    clock.last_ms = reading;
    return reading;
}

}  // namespace tolp
