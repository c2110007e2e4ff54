// A line typed at a question of tolp-analyze, read from a C stream: no more
// of it kept than an answer can hold, however long it is.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace tolp::analysis {

struct TypedLine {
    enum class Kind { line, end, error };
    Kind kind;
    std::string text;  // without its line feed, nor a carriage return before it
    int error = 0;     // errno of the read that failed
};

// The next line of `in`, of which at most `longest` bytes are kept (the rest
// is read and dropped); Kind::end when the input has ended before any byte
// of it (the last line counts without its line feed).
TypedLine read_typed_line(std::FILE* in, std::size_t longest);

}  // namespace tolp::analysis
