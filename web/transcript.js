// The transcript of one game: the game's output and the player's answers,
// as bytes, in the order they came, as a terminal's log of the game holds
// them. It is the page's one record of a played game: the view shows the
// same bytes, and whatever reads a played game back (the review, Save the
// game, the kept games, a link) reads it here.
//
// The record keeps no more than a review can use: a review refuses a
// transcript over LARGEST_TRANSCRIPT_BYTES (as `tolp-analyze --review`
// does), so the record stops one byte past it, where the review says so,
// and a paste of megabytes costs the page no more than that.

// src/review/transcript_size.hpp: the largest transcript a review reads.
const LARGEST_TRANSCRIPT_BYTES = 5637972;
const RECORD_LIMIT = LARGEST_TRANSCRIPT_BYTES + 1;

function newTranscript() {
    // entries: {from: 'game' | 'player', bytes: Uint8Array}; cut: bytes
    // past RECORD_LIMIT were left out.
    return {entries: [], size: 0, cut: false};
}

function addToTranscript(transcript, from, bytes) {
    const room = RECORD_LIMIT - transcript.size;
    if (bytes.length > room) {
        transcript.cut = true;
    }
    const kept = bytes.length > room ? bytes.slice(0, room) : bytes;
    if (kept.length > 0) {
        transcript.entries.push({from, bytes: kept});
        transcript.size += kept.length;
    }
}

// A transcript read from elsewhere (a file, a link, the browser's storage),
// as a run of bytes.
function transcriptOf(bytes) {
    const transcript = newTranscript();
    addToTranscript(transcript, 'game', bytes);
    return transcript;
}

// Whether the player has sent the game anything: a game without an answer
// holds nothing worth keeping.
function answered(transcript) {
    return transcript.entries.some((entry) => entry.from === 'player');
}

// The whole game as one run of bytes, as a terminal's log of it holds them.
function transcriptBytes(transcript) {
    const bytes = new Uint8Array(transcript.size);
    let at = 0;
    for (const entry of transcript.entries) {
        bytes.set(entry.bytes, at);
        at += entry.bytes.length;
    }
    return bytes;
}
