// The transcript of one game: the game's output and the player's answers,
// as bytes, in the order they came, as a terminal's log of the game holds
// them. It is the page's one record of a played game: the view shows the
// same bytes, and whatever reads a played game back reads it here.

function newTranscript() {
    return {entries: []};  // {from: 'game' | 'player', bytes: Uint8Array}
}

function addToTranscript(transcript, from, bytes) {
    transcript.entries.push({from, bytes});
}

// The whole game as one run of bytes, as a terminal's log of it holds them.
function transcriptBytes(transcript) {
    const size = transcript.entries.reduce((sum, entry) => sum + entry.bytes.length, 0);
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const entry of transcript.entries) {
        bytes.set(entry.bytes, at);
        at += entry.bytes.length;
    }
    return bytes;
}
