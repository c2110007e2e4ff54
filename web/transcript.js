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
