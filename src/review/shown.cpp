// Escaping and cutting outside text for tolp-analyze's messages.
#include "review/shown.hpp"

namespace tolp::analysis {
namespace {

// C1 controls, and the characters that turn the direction of the text,
// separate lines or are invisible: a terminal acts on them or hides them.
constexpr bool steers(char32_t c) {
    return c <= 0x9f || c == 0x061c || (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) ||
           (c >= 0x2060 && c <= 0x206f) || c == 0xfeff || (c >= 0xfff9 && c <= 0xfffb);
}

// The length of the printable character that starts `text` (not empty): a
// printable ASCII character, or a well-formed UTF-8 sequence (shortest form,
// no surrogate, at most U+10FFFF) of a character that does not steer; 0 for
// anything else.
std::size_t printable_length(std::string_view text) {
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead >= 0x20 && lead < 0x7f) {
        return 1;
    }
    // The lead byte gives the length and the first bits; LEAST is the
    // smallest character of that length, as shorter forms are malformed.
    const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                               : lead >= 0xe0 && lead <= 0xef ? 3
                               : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                              : 0;
    if (length == 0) {
        return 0;
    }
    constexpr char32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t c = lead & (0x7fu >> length);
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0u) != 0x80u) {
            return 0;
        }
        c = c << 6 | (byte(i) & 0x3fu);
    }
    const bool malformed = c < LEAST[length] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff);
    return malformed || steers(c) ? 0 : length;
}

}  // namespace

std::string shown(std::string_view text, std::size_t longest) {
    constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (std::size_t characters = 0; !text.empty(); ++characters) {
        if (characters == longest) {
            out += "\u2026";
            break;
        }
        const std::size_t length = printable_length(text);
        if (length == 0) {
            const auto c = static_cast<unsigned char>(text[0]);
            out.append("\\x").append(1, HEX[c >> 4]).append(1, HEX[c & 0xfu]);
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return out;
}

// Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about an
// inlined "\"" + std::string.
std::string quoted(std::string_view line) {
    std::string text = "\"";
    return text.append(shown(line)).append("\"");
}

}  // namespace tolp::analysis
