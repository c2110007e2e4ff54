// The progress line catches Ctrl-C and SIGTERM only while it shows, never
// one that the process ignores, and gives each back as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "analyze/progress_line.hpp"

namespace tolp::testing {
namespace {

extern "C" void noted(int) {}

using Handler = void (*)(int);

// The handler of `signal` now, left as it is.
Handler handler_of(int signal) {
    const Handler now = std::signal(signal, SIG_DFL);
    std::signal(signal, now);
    return now;
}

TEST(ProgressLineTest, SignalsIgnoredStayIgnoredAndOthersGoBackAsTheyWere) {
    const Handler int_before = std::signal(SIGINT, SIG_IGN);
    const Handler term_before = std::signal(SIGTERM, noted);
    std::ostringstream err;
    {
        analysis::ProgressLine line(err, true, 36);
        line.show({3, 26, 1, 10}, 0.5);
        EXPECT_EQ(handler_of(SIGTERM), noted) << "caught before the line shows";
        line.show({3, 26, 2, 10}, 1.5);
        ASSERT_NE(err.str().find("n = 36: layer 3/26,  20%, 2 s"), std::string::npos) << err.str();
        EXPECT_EQ(handler_of(SIGINT), SIG_IGN);
        EXPECT_NE(handler_of(SIGTERM), noted);
        EXPECT_NE(handler_of(SIGTERM), SIG_DFL);
    }
    EXPECT_EQ(handler_of(SIGINT), SIG_IGN);
    EXPECT_EQ(handler_of(SIGTERM), noted);
    std::signal(SIGINT, int_before);
    std::signal(SIGTERM, term_before);
}

}  // namespace
}  // namespace tolp::testing
