// What the view shows for the game's bytes and the player's text: UTF-8
// decoded, and every character that could act on the view instead of
// showing (a terminal's escape, a carriage return, a bidirectional override)
// replaced by its escape as visible text: \x1B for ESC and the other
// control characters below 0x80, \u009B or \u202E for the others; a byte that is
// no part of a valid UTF-8 sequence shows as \xFF. A \x escape is always
// one byte, a \u escape one character. Line feeds stay line feeds. Escapes
// need no font beyond ASCII, and a screen reader reads them out.

const CONTROL_CHARACTER = /[\0-\x09\x0b-\x1f\x7f-\x9f\u061c\u200e\u200f\u2028-\u202e\u2066-\u2069]/g;

function hex(value, digits) {
    return value.toString(16).toUpperCase().padStart(digits, '0');
}

function controlStandIn(character) {
    const code = character.charCodeAt(0);
    return code < 0x80 ? `\\x${hex(code, 2)}` : `\\u${hex(code, 4)}`;
}

// Pieces of shown text: {text, control}, where `control` marks a stand-in.
function textPieces(text, pieces = []) {
    let at = 0;
    for (const match of text.matchAll(CONTROL_CHARACTER)) {
        if (match.index > at) {
            pieces.push({text: text.slice(at, match.index), control: false});
        }
        pieces.push({text: controlStandIn(match[0]), control: true});
        at = match.index + 1;
    }
    if (at < text.length) {
        pieces.push({text: text.slice(at), control: false});
    }
    return pieces;
}

// The length of the valid UTF-8 sequence at `at`: 0 when the byte there
// starts none, -1 when the bytes end before the sequence does.
function utf8Length(bytes, at) {
    const lead = bytes[at];
    if (lead < 0x80) {
        return 1;
    }
    let length = 4;
    let low = lead === 0xf0 ? 0x90 : 0x80;
    let high = lead === 0xf4 ? 0x8f : 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead === 0xe0 ? 0xa0 : 0x80;
        high = lead === 0xed ? 0x9f : 0xbf;
    } else if (lead < 0xf0 || lead > 0xf4) {
        return 0;
    }
    for (let i = 1; i < length; i += 1) {
        if (at + i >= bytes.length) {
            return -1;
        }
        const next = bytes[at + i];
        if (next < (i === 1 ? low : 0x80) || next > (i === 1 ? high : 0xbf)) {
            return 0;
        }
    }
    return length;
}

// A decoder for a stream of bytes that come in chunks: a sequence cut at
// the end of one chunk is completed by the next.
function newByteDecoder() {
    // ignoreBOM keeps a leading U+FEFF, which the decoder would otherwise drop.
    return {held: new Uint8Array(0), utf8: new TextDecoder('utf-8', {ignoreBOM: true})};
}

// The shown pieces of the next chunk; `last` says no chunk follows, so that
// bytes held back show as stray bytes.
function decodePieces(decoder, chunk, last = false) {
    const bytes = new Uint8Array(decoder.held.length + chunk.length);
    bytes.set(decoder.held);
    bytes.set(chunk, decoder.held.length);
    const pieces = [];
    let valid = 0;  // start of the run of valid sequences not decoded yet
    let at = 0;
    while (at < bytes.length) {
        const length = utf8Length(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        if (length < 0 && !last) {
            break;
        }
        textPieces(decoder.utf8.decode(bytes.subarray(valid, at)), pieces);
        pieces.push({text: `\\x${hex(bytes[at], 2)}`, control: true});
        at += 1;
        valid = at;
    }
    textPieces(decoder.utf8.decode(bytes.subarray(valid, at)), pieces);
    decoder.held = bytes.slice(at);
    return pieces;
}

// Outside text in one line of the page's own (a file's name): escaped as
// the view escapes it, and cut after `longest` characters with "…", as
// tolp-analyze's messages cut what they repeat.
function shownLine(text, longest) {
    const shown = textPieces(text.replace(/\n/g, '\\x0A')).map((piece) => piece.text).join('');
    const characters = Array.from(shown);
    return characters.length <= longest ? shown : `${characters.slice(0, longest).join('')}…`;
}
