// Outside text in tolp-analyze's messages: what the one helper makes of
// it, given text that would steer or flood a terminal.
#include <gtest/gtest.h>

#include <string>

#include "review/shown.hpp"
#include "support/outside_text.hpp"

namespace tolp::testing {
namespace {

TEST(ShownTest, ControlsAndMalformedBytesAreEscapedAndLongTextCut) {
    const std::pair<std::string, std::string> cases[] = {
        {"game.log", "game.log"},
        {STEERING, STEERING_SHOWN},
        {"a\tb\r\n\x7f", "a\\x09b\\x0d\\x0a\\x7f"},
        {std::string("nul\0", 4), "nul\\x00"},
        // Printable UTF-8 stays as it is.
        {"caf\xc3\xa9 \xe2\x98\x85 \xf0\x9f\x8e\xb2", "caf\xc3\xa9 \xe2\x98\x85 \xf0\x9f\x8e\xb2"},
        // C1 controls (CSI, NEL), and characters that reverse or hide text.
        {"\xc2\x9b"
         "2J\xc2\x85",
         "\\xc2\\x9b2J\\xc2\\x85"},
        // NOLINTNEXTLINE(misc-misleading-bidirectional): the reversing character is the input under test
        {"\xe2\x80\xae"
         "gol.exe",
         "\\xe2\\x80\\xaegol.exe"},
        {"a\xe2\x80\x8b"
         "b\xef\xbb\xbf",
         "a\\xe2\\x80\\x8bb\\xef\\xbb\\xbf"},
        // Malformed UTF-8: a stray continuation byte, an overlong form, a
        // surrogate, past U+10FFFF, cut short, and bytes never used.
        {"\x80", "\\x80"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xe2\x98", "\\xe2\\x98"},
        {"\xe2\x98x", "\\xe2\\x98x"},
        {"\xfe\xff", "\\xfe\\xff"},
        // Cut after 40 characters, never inside one.
        {std::string(40, 'x'), std::string(40, 'x')},
        {std::string(41, 'x'), std::string(40, 'x') + ELLIPSIS},
        {std::string(39, 'x') + "\xc3\xa9\xc3\xa9", std::string(39, 'x') + "\xc3\xa9" + ELLIPSIS},
        {std::string(100000, '\x1b'),
         [] {
             std::string escapes;
             for (int i = 0; i < 40; ++i) {
                 escapes += "\\x1b";
             }
             return escapes + "\u2026";
         }()},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(analysis::shown(text), expected) << expected;
    }
    const std::string path(500, 'p');
    EXPECT_EQ(analysis::shown(path, analysis::SHOWN_PATH_CHARACTERS), std::string(120, 'p') + ELLIPSIS);
}

}  // namespace
}  // namespace tolp::testing
