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

const BLOCK_CHARS = 4096;

function newView(element) {
    const view = {element, block: null, blockChars: 0, decoder: null, lastLines: ''};
    clearView(view);
    return view;
}

function clearView(view) {
    view.element.replaceChildren();
    view.block = null;
    view.decoder = newByteDecoder();
    view.lastLines = '';
    startBlock(view);
}

function startBlock(view) {
    if (view.block) {
        view.block.className = 'full';
    }
    view.block = view.element.appendChild(document.createElement('div'));
    view.blockChars = 0;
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

// An answer as it was sent (with its line feed when it had one).
function showAnswer(view, text) {
    addPieces(view, 'player', textPieces(text));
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
