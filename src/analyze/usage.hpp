// The text of tolp-analyze --help.
#pragma once

#include <string>

namespace tolp::analysis {

std::string usage_text();

}  // namespace tolp::analysis
