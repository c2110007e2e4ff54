// A game's record outside the page: saved as a text file (its bytes as they
// stand, which `tolp-analyze --review FILE` reviews as the page does), read
// back from a file a player opens or drops on the page (a saved game, a
// log kept with script(1), tolp's output), and carried in a link's
// fragment, compressed. What comes in is read only as far as a review can
// use it (RECORD_LIMIT bytes); whatever fails is said in one line.

const LINK_PREFIX = '#game=';
// The longest fragment the page writes or reads: a link is for sharing,
// and a game this long is better sent as a file.
const LINK_MOST_CHARS = 1 << 20;

// "tolp-game-2026-12-13-0231.txt"
function savedFileName(started) {
    const when = new Date(started);
    const two = (value) => String(value).padStart(2, '0');
    return `tolp-game-${when.getFullYear()}-${two(when.getMonth() + 1)}-${two(when.getDate())}-` +
        `${two(when.getHours())}${two(when.getMinutes())}.txt`;
}

// Downloads the record as a text file, byte for byte.
function saveGame(transcript, started) {
    const url = URL.createObjectURL(new Blob([transcriptBytes(transcript)], {type: 'text/plain'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = savedFileName(started);
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// The first RECORD_LIMIT bytes of a file: a longer one is refused by the
// review as larger than any game's, and costs the page no more.
function readGameFile(file) {
    return file.slice(0, RECORD_LIMIT).arrayBuffer().then((buffer) => new Uint8Array(buffer));
}

function base64url(bytes) {
    return btoa(latin1Text(bytes)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// Bytes through a compression stream, stopping past `most` bytes.
async function throughStream(bytes, stream, most) {
    const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
        const {done, value} = await reader.read();
        if (done) {
            break;
        }
        parts.push(value);
        size += value.length;
        if (size > most) {
            reader.cancel().catch(() => {});
            break;
        }
    }
    const joined = new Uint8Array(Math.min(size, most));
    let at = 0;
    for (const part of parts) {
        const piece = part.subarray(0, joined.length - at);
        joined.set(piece, at);
        at += piece.length;
    }
    return {bytes: joined, over: size > most};
}

// The fragment that carries the record, or '' when it would be too long.
async function gameLink(transcript) {
    const packed = await throughStream(transcriptBytes(transcript), new CompressionStream('deflate-raw'),
        LINK_MOST_CHARS);
    const fragment = LINK_PREFIX + base64url(packed.bytes);
    return packed.over || fragment.length > LINK_MOST_CHARS ? '' : fragment;
}

// The record a fragment carries: {bytes} or {failure: why, in a few words}.
async function linkedGame(fragment) {
    if (fragment.length > LINK_MOST_CHARS) {
        return {failure: 'the link is longer than any game\'s'};
    }
    const text = fragment.slice(LINK_PREFIX.length);
    if (text === '') {
        return {failure: 'the link holds no game'};
    }
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) {
        return {failure: 'the link\'s game is not written as this page writes one'};
    }
    const packed = latin1Bytes(atob(text.replace(/-/g, '+').replace(/_/g, '/')));
    try {
        const record = await throughStream(packed, new DecompressionStream('deflate-raw'), RECORD_LIMIT);
        return record.bytes.length === 0 ? {failure: 'the link holds no game'} : {bytes: record.bytes};
    } catch (error) {
        return {failure: 'the link\'s game is damaged: it does not unpack'};
    }
}
