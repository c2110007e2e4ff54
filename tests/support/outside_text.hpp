// Outside text that would steer a terminal, and how a message shows it.
#pragma once

#include <string>

namespace tolp::testing {

// Sets the title, clears the screen and hides what follows, on most terminals.
inline const std::string STEERING = "\x1b]0;pwned\x07\x1b[2J\x1b[8m";
inline const std::string STEERING_SHOWN = "\\x1b]0;pwned\\x07\\x1b[2J\\x1b[8m";
inline const std::string ELLIPSIS = "\u2026";

}  // namespace tolp::testing
