// The transcript on the page: the game's output as a flowing document that
// wraps between words at any width, with the player's answers where they
// were sent, as a terminal shows them. The element is the page's log (a
// polite live region): what the game writes is added to it, never rewritten,
// so a screen reader reads each new message once; the answers are hidden
// from it, as the player has just typed them.
//
// The text lives in blocks of about BLOCK_CHARS characters, each ending with
// a line feed, so that a long transcript (a paste answered thousands of
// times) is laid out block by block instead of as one paragraph.
//
// Like a terminal's scrollback, the view keeps the last SCROLLBACK_BLOCKS
// blocks (some thousands of lines, far more than any game's): the oldest
// go, and the note before the log says how many lines went. The game's
// record keeps them (transcript.js).

const BLOCK_CHARS = 4096;
const SCROLLBACK_BLOCKS = 128;
const SCROLLBACK_CHARS = SCROLLBACK_BLOCKS * BLOCK_CHARS;

function newView(element, note) {
    const view = {element, note, block: null, blockChars: 0, decoder: null, lastLines: '', dropped: 0};
    clearView(view);
    return view;
}

function clearView(view) {
    view.element.replaceChildren();
    view.block = null;
    view.decoder = newByteDecoder();
    view.lastLines = '';
    view.dropped = 0;
    showDropped(view);
    startBlock(view);
}

function lineFeeds(text, from = 0, to = text.length) {
    let count = 0;
    for (let at = text.indexOf('\n', from); at >= 0 && at < to; at = text.indexOf('\n', at + 1)) {
        count += 1;
    }
    return count;
}

function showDropped(view) {
    view.note.hidden = view.dropped === 0;
    view.note.textContent = view.dropped === 1 ? 'An earlier line of this game is no longer shown.'
        : `${view.dropped} earlier lines of this game are no longer shown.`;
}

function dropLines(view, count) {
    if (count > 0) {
        view.dropped += count;
        showDropped(view);
    }
}

function startBlock(view) {
    if (view.block) {
        view.block.className = 'full';
    }
    view.block = view.element.appendChild(document.createElement('div'));
    view.blockChars = 0;
    let removed = 0;
    while (view.element.childElementCount > SCROLLBACK_BLOCKS) {
        removed += lineFeeds(view.element.firstElementChild.textContent);
        view.element.firstElementChild.remove();
    }
    dropLines(view, removed);
}

// One node of shown text: the game's own text as it stands, a stand-in as
// a span of its own, the player's and standard error's text in spans that
// say whose it is.
function addNode(view, from, text, control) {
    let node = document.createTextNode(text);
    if (control) {
        const standIn = document.createElement('span');
        standIn.className = 'control';
        standIn.append(node);
        node = standIn;
    }
    if (from !== 'game') {
        const span = document.createElement('span');
        span.className = from;
        if (from === 'player') {
            span.setAttribute('aria-hidden', 'true');
        }
        span.append(node);
        node = span;
    }
    view.block.append(node);
}

function addPiece(view, from, piece) {
    if (piece.control) {
        addNode(view, from, piece.text, true);
        view.blockChars += 1;
        return;
    }
    const text = piece.text;
    let at = 0;
    while (at < text.length) {
        const wanted = Math.max(BLOCK_CHARS - view.blockChars, 1);
        const feed = text.indexOf('\n', at + wanted - 1);
        const end = feed < 0 ? text.length : feed + 1;
        addNode(view, from, text.slice(at, end), false);
        view.blockChars += end - at;
        at = end;
        if (feed >= 0) {
            startBlock(view);
        }
    }
}

function addPieces(view, from, pieces) {
    for (const piece of pieces) {
        addPiece(view, from, piece);
        if (from === 'game') {
            view.lastLines = (view.lastLines + piece.text).slice(-400);
        }
    }
}

// Bytes the game wrote; `last` when the game has ended.
function showOutput(view, bytes, last = false) {
    addPieces(view, 'game', decodePieces(view.decoder, bytes, last));
}

// An answer as it was sent (with its line feed when it had one); of an
// answer longer than the scrollback (a paste of megabytes), its last lines.
// `lines`: its line feeds, when the caller has counted them.
function showAnswer(view, text, lines = lineFeeds(text)) {
    let shown = text;
    if (text.length > SCROLLBACK_CHARS) {
        const cut = text.indexOf('\n', text.length - SCROLLBACK_CHARS);
        if (cut >= 0 && cut + 1 < text.length) {
            dropLines(view, lines - lineFeeds(text, cut + 1) + lineFeeds(view.element.textContent));
            view.element.replaceChildren();
            view.block = null;
            startBlock(view);
            shown = text.slice(cut + 1);
        }
    }
    addPieces(view, 'player', textPieces(shown));
}

// What the game wrote to standard error.
function showError(view, text) {
    addPieces(view, 'error', textPieces(text));
}

// The last line of the game's output that holds more than blanks: the
// question the game is asking when it waits for an answer.
function lastQuestion(view) {
    const lines = view.lastLines.split('\n').map((line) => line.trim()).filter((line) => line !== '');
    return lines.length > 0 ? lines[lines.length - 1] : '';
}
