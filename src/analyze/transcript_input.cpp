// Reading a transcript's bytes, bounded.
#include "analyze/transcript_input.hpp"

#include <cerrno>

namespace tolp::analysis {

TranscriptBytes read_transcript_bytes(std::FILE* file) {
    constexpr std::size_t PIECE = std::size_t{1} << 16;
    TranscriptBytes bytes;
    std::string& text = bytes.text;
    for (;;) {
        const std::size_t had = text.size();
        // The string grows by 64 KiB, fread fills the new tail, and the next resize keeps only the
        // bytes actually read.
        text.resize(had + PIECE);
        errno = 0;
        const std::size_t got = std::fread(text.data() + had, 1, PIECE, file);
        text.resize(had + got);
        if (text.size() > LARGEST_TRANSCRIPT_BYTES) {
            bytes.too_large = true;
            text = std::string();
            return bytes;
        }
        // A short read means end of input or an error, and ferror tells which; input that is an
        // exact multiple of 64 KiB ends on a read that returns nothing.
        if (got < PIECE) {
            if (std::ferror(file)) {
                bytes.error = errno != 0 ? errno : EIO;
            }
            return bytes;
        }
    }
}

}  // namespace tolp::analysis
