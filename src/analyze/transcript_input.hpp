// Reading a transcript's bytes from a file or from standard input: no more
// than any transcript can hold, however much the input offers.
#pragma once

#include <cstdio>
#include <string>

#include "review/transcript_size.hpp"

namespace tolp::analysis {

struct TranscriptBytes {
    std::string text;
    int error = 0;           // errno of the read that failed; 0 when none did
    bool too_large = false;  // the input holds more than LARGEST_TRANSCRIPT_BYTES
};

// What `file` holds, read in pieces on the heap; reading stops as soon as it
// holds more than any transcript can, and the text read is then dropped.
TranscriptBytes read_transcript_bytes(std::FILE* file);

}  // namespace tolp::analysis
