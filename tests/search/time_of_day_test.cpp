// The page's search clock: the time of day made monotonic. The step alone
// over tables of readings, and a whole search whose time of day is set back
// while it thinks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/rules.hpp"
#include "search/time_of_day.hpp"
#include "support/scripted_clock.hpp"
#include "support/search_fixture.hpp"

namespace tolp::testing {
namespace {

std::vector<std::int64_t> readings_of(const std::vector<std::int64_t>& times_of_day) {
    MonotonicTimeOfDay clock;
    std::vector<std::int64_t> readings;
    readings.reserve(times_of_day.size());
    for (const std::int64_t t : times_of_day) {
        readings.push_back(monotonic_ms(clock, t));
    }
    return readings;
}

// A step back repeats the last reading once, and from there the reading
// advances with the time of day: never back, never held until the time of
// day catches up.
TEST(MonotonicTimeOfDayTest, ReadingsNeverGoBackAndAdvanceWithTheTimeOfDay) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> times_of_day;
        std::vector<std::int64_t> readings;
    };
    const Case cases[] = {
        {"steady", {100, 101, 101, 105}, {100, 101, 101, 105}},
        {"set back", {100, 101, 40, 41, 45}, {100, 101, 101, 102, 106}},
        {"set back twice", {100, 90, 91, 10, 12}, {100, 100, 101, 101, 103}},
        {"set back, then forward past where it was", {100, 50, 51, 200}, {100, 100, 101, 250}},
        {"set back by a whole day", {86400000, 0, 1}, {86400000, 86400000, 86400001}},
        {"before the epoch", {-5, -10, -9}, {-5, -5, -4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readings_of(c.times_of_day), c.readings) << c.what;
    }
}

// The game's first move at n = 16 within the default limit, with one
// millisecond of the time of day per reading, read through the page's step.
// Setting the time of day back an hour partway costs the search exactly the
// one reading that repeats its millisecond: it neither stops early nor
// thinks on until the time of day catches up.
TEST_F(SearchTest, ATimeOfDaySetBackNeitherStallsNorExtendsTheSearch) {
    constexpr std::int64_t TIME_OF_DAY = 1765584000000;  // a plausible Date.now()
    constexpr std::int64_t HOUR_MS = 3600000;
    const auto readings_of_search = [](std::int64_t set_back_at) {
        MonotonicTimeOfDay page_clock;
        ScriptedClock clock([&page_clock, set_back_at](std::int64_t k) {
            const std::int64_t time_of_day = TIME_OF_DAY + k - (k >= set_back_at ? HOUR_MS : 0);
            return static_cast<std::int32_t>(monotonic_ms(page_clock, time_of_day) - TIME_OF_DAY);
        });
        auto taken = taken_table(16, {});
        choose(starting_pile(16), 16, taken);
        return clock.readings_taken();
    };
    const std::int64_t steady = readings_of_search(INT64_MAX);
    ASSERT_GT(steady, 900);  // the limit, not the end of the search, stopped it
    for (const std::int64_t set_back_at : {std::int64_t{1}, std::int64_t{2}, std::int64_t{500}, steady - 2}) {
        EXPECT_EQ(readings_of_search(set_back_at), steady + 1) << "set back at reading " << set_back_at;
    }
}

}  // namespace
}  // namespace tolp::testing
