// Reading a typed line, bounded.
#include "analyze/typed_line.hpp"

#include <cerrno>

namespace tolp::analysis {

TypedLine read_typed_line(std::FILE* in, std::size_t longest) {
    TypedLine line{TypedLine::Kind::line, {}};
    bool any = false;
    // errno is cleared first, so a failed read that leaves it at 0 is reported as EIO.
    errno = 0;
    for (int c = std::getc(in); c != '\n'; c = std::getc(in)) {
        if (c == EOF) {
            if (std::ferror(in)) {
                return {TypedLine::Kind::error, {}, errno != 0 ? errno : EIO};
            }
            // A bare line feed never enters the loop and returns an empty line, while end of input
            // after some bytes returns them as the last line.
            if (!any) {
                return {TypedLine::Kind::end, {}};
            }
            break;
        }
        any = true;
        // Bytes past `longest` are still consumed, so the next call starts at the following line.
        if (line.text.size() < longest) {
            line.text.push_back(static_cast<char>(c));
        }
    }
    if (line.text.ends_with('\r')) {
        line.text.pop_back();  // a line ended as on Windows
    }
    return line;
}

}  // namespace tolp::analysis
