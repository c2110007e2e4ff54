// The page's side of the game: the transcript, the answer line and the New
// game button in front of the game, which runs in a Web Worker made from
// GAME_WORKER_SOURCE so that the computer can think without stopping the
// page. Return sends the line with its line feed, as a terminal sends a
// line; a pasted line feed sends the line before it; Ctrl-D ends the input.
// After a game, New game starts the next one (Return no longer does: a
// finished game stays on the screen until the player asks), R or Review
// this game reviews it (review.js), Save the game saves it (game_file.js).
// Every game the player answers is kept (kept_games.js) from its first
// answer on, and listed under Games kept once another takes its place.

const workerUrl = URL.createObjectURL(new Blob([GAME_WORKER_SOURCE], {type: 'text/javascript'}));
const encoder = new TextEncoder();
const page = {
    form: document.getElementById('answer-line'),
    answer: document.getElementById('answer'),
    send: document.getElementById('send'),
    question: document.getElementById('question'),
    status: document.getElementById('status'),
    newGame: document.getElementById('new-game'),
    save: document.getElementById('save-game'),
    controls: document.getElementById('game-controls'),
    timeLimit: document.getElementById('time-limit'),
    openGame: document.getElementById('open-game'),
    reviewHeading: document.getElementById('review-heading'),
    storageNote: document.getElementById('storage-note'),
};
const view = newView(document.getElementById('transcript'), document.getElementById('dropped'));
const GAME_OVER = 'The game is over. New game plays another; R reviews this one.';
const THINKING = 'The computer is thinking.';
// How long the game may take to answer before the page says it is thinking:
// a reply within it needs no word.
const THINKING_AFTER_MS = 400;
const STORAGE_NEWS = {
    refused: 'This browser does not let the page keep games: a reload loses them. Save the game keeps one.',
    full: 'The browser\'s storage for this page is full: games from here on are kept only while the page is ' +
        'open. Save the game keeps one; Forget makes room.',
};
// The game's questions that a number answers: a phone shows its digits.
const NUMBER_QUESTIONS = ['Choose n', 'How many will you take?'];
let game = null;
let thinkingTimer = null;

// The time limit is the page's query, as it is the command line's
// argument: tolp.html?2.5 plays like `tolp 2.5`, no query like `tolp`.
// The time control starts as the query and, changed, sets it, so that a
// reload keeps it.
function queryArguments() {
    const limit = page.timeLimit.value;
    return limit === '' ? [] : [limit];
}

function addressArguments() {
    const query = location.search.slice(1);
    if (query === '') {
        return [];
    }
    try {
        return [decodeURIComponent(query)];
    } catch (error) {
        return [query];  // not valid percent-encoding: the text as it stands
    }
}

// The input's description is the question being asked, so that a player
// who comes back to the input hears it.
function asking(question) {
    page.question.textContent = question;
    page.answer.setAttribute('inputmode', NUMBER_QUESTIONS.includes(question) ? 'numeric' : 'text');
}

// The answer line stays inside the visual viewport (what is left above a
// phone's keyboard, or of a zoomed page) whenever the game moves on; so do
// New game and the news beside it, where they leave half the height to the
// transcript, and at the end of a game wherever they fit.
let viewQueued = false;
function keepAnswerInView() {
    if (viewQueued) {
        return;
    }
    viewQueued = true;
    requestAnimationFrame(() => {
        viewQueued = false;
        const viewport = window.visualViewport;
        const top = viewport ? viewport.offsetTop : 0;
        const bottom = top + (viewport ? viewport.height : window.innerHeight);
        const line = page.form.getBoundingClientRect();
        const controls = page.controls.getBoundingClientRect();
        // Once the game is over, what the page says of it and Review come
        // first: the answer line has nothing more to send.
        const over = game !== null && game.over;
        const end = over || controls.bottom - line.top <= (bottom - top) / 2 ? controls.bottom : line.bottom;
        if (end > bottom) {
            window.scrollBy(0, Math.ceil(end - bottom));
        } else if (line.top < top && !over) {
            window.scrollBy(0, Math.floor(line.top - top));
        }
    });
}

// The address without a game in its fragment: a new game is not the one
// a link carried.
function clearLink() {
    if (location.hash !== '') {
        history.replaceState(null, '', location.pathname + location.search);
    }
}

function startGame() {
    const before = game;
    if (before) {
        before.worker.terminate();
    }
    clearReview();
    const current = {worker: new Worker(workerUrl), transcript: newTranscript(), inputEnded: false, over: false,
        started: Date.now(), kept: null};
    current.worker.onmessage = (event) => received(current, event.data);
    current.worker.onerror = (event) => {
        event.preventDefault();
        endGame(current, `The game stopped: ${event.message}`);
    };
    current.worker.postMessage({start: queryArguments()});
    game = current;
    keptView.playing = null;
    showKept();
    clearLink();
    clearView(view);
    clearMoves();
    page.answer.value = '';
    page.save.hidden = true;
    page.status.textContent = before && before.kept && !before.over
        ? 'The game you left is kept below, under Games kept, with its Save.' : '';
    asking('');
    page.answer.focus();
}

function received(current, message) {
    if (current !== game) {
        return;
    }
    if (message.output) {
        stopThinking();
        addToTranscript(current.transcript, 'game', message.output);
        movesWritten(message.output);
        if (current.kept) {
            keptChanged(current.kept);
        }
        showOutput(view, message.output);
        asking(lastQuestion(view));
    } else if (message.error) {
        showError(view, message.error);
    } else if ('exit' in message) {
        endGame(current, GAME_OVER);
    }
    keepAnswerInView();
}

function endGame(current, news) {
    current.worker.terminate();
    if (current !== game || current.over) {
        return;
    }
    current.over = true;
    stopThinking();
    showOutput(view, new Uint8Array(0), true);
    movesWritten(new Uint8Array(0), true);
    offerReview(true);
    page.save.hidden = false;
    page.status.textContent = news;
    asking(news);
    if (current.kept) {
        current.kept.over = true;
        keptChanged(current.kept);
        keptWriteNow();
    }
    linkTheGame(current);
    keepAnswerInView();
}

// After a game, the address's fragment holds it: the page's link to it.
function linkTheGame(current) {
    if (typeof CompressionStream === 'undefined') {
        return;  // a browser without it: the game still saves as a file
    }
    gameLink(current.transcript).then((fragment) => {
        if (fragment !== '' && current === game) {
            history.replaceState(null, '', location.pathname + location.search + fragment);
        }
    });
}

// While the computer thinks, the status says so; its reply clears it.
function stopThinking() {
    clearTimeout(thinkingTimer);
    thinkingTimer = null;
    if (page.status.textContent === THINKING) {
        page.status.textContent = '';
    }
}

function thinkingSoon(current) {
    clearTimeout(thinkingTimer);
    thinkingTimer = setTimeout(() => {
        if (current === game && !current.over && page.status.textContent === '') {
            page.status.textContent = THINKING;
        }
    }, THINKING_AFTER_MS);
}

// Sends text as the game reads it; the transcript and the view keep it
// where it was sent.
function sendAnswer(text) {
    if (game.over || game.inputEnded) {
        return;
    }
    const bytes = encoder.encode(text);
    addToTranscript(game.transcript, 'player', bytes);
    if (!game.kept) {
        game.kept = keep({id: newKeptId(), started: game.started, source: 'played', name: '', over: false,
            transcript: game.transcript});
        keptView.playing = game.kept;
    }
    keptChanged(game.kept);
    // Counted once: a paste may hold millions of lines.
    const lines = lineFeeds(text);
    showAnswer(view, text, lines);
    movesAnswered(text, lines);
    game.worker.postMessage({input: bytes});
    thinkingSoon(game);
    keepAnswerInView();
}

function endInput() {
    if (!game.over && !game.inputEnded) {
        game.inputEnded = true;
        game.worker.postMessage({end: true});
    }
}

page.form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (game.over) {
        // A finished game stays until New game: a Return too many is no loss.
        page.status.textContent = '';
        page.status.textContent = GAME_OVER;
        page.answer.value = '';
        return;
    }
    const line = page.answer.value;
    page.answer.value = '';
    sendAnswer(line + '\n');
    if (document.activeElement !== page.answer) {
        page.answer.focus();
    }
});

// Send keeps the focus (and a phone's keyboard) in the answer line.
page.send.addEventListener('mousedown', (event) => event.preventDefault());

// After a game, R reviews it wherever the focus is: the answer line has
// nothing more to send.
document.addEventListener('keydown', (event) => {
    const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
    if (game.over && event.target !== page.timeLimit && plain && event.key.toLowerCase() === 'r') {
        event.preventDefault();
        reviewThisGame();
    }
});

page.answer.addEventListener('keydown', (event) => {
    if (!event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) {
        return;
    }
    const key = event.key.toLowerCase();
    if (key === 'd') {
        // As at a Unix terminal: the line so far goes without a line feed;
        // on an empty line the game reads the end of its input.
        event.preventDefault();
        const line = page.answer.value;
        page.answer.value = '';
        if (line !== '') {
            sendAnswer(line);
        } else {
            endInput();
        }
    } else if (key === 'u') {
        event.preventDefault();  // the whole line goes, as at a terminal
        page.answer.value = '';
    }
});

// A pasted line feed ends a line, as at a terminal: every whole line goes to
// the game at once, each with its line feed; what follows the last one stays
// in the answer line. A pasted CR LF or lone CR is a line feed too.
page.answer.addEventListener('paste', (event) => {
    const pasted = event.clipboardData.getData('text/plain');
    if (game.over || !/[\r\n]/.test(pasted)) {
        return;  // the browser's own paste
    }
    event.preventDefault();
    const input = page.answer;
    const after = input.value.slice(input.selectionEnd);
    // One pass over the text, not an array of its lines: a paste may hold
    // millions of them.
    const text = (input.value.slice(0, input.selectionStart) + pasted).replace(/\r\n?/g, '\n');
    const end = text.lastIndexOf('\n') + 1;
    const rest = text.slice(end);
    input.value = rest + after;
    input.setSelectionRange(rest.length, rest.length);
    sendAnswer(text.slice(0, end));
});

if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', () => {
        if (document.activeElement === page.answer) {
            keepAnswerInView();
        }
    });
}

// Stop hidden with the focus on it (stopped, or the review's end): the
// focus goes to the report's heading when there is a report, else to Review
// this game or the answer line, never to the page's body.
function focusAfterReview() {
    const at = document.activeElement;
    if (at !== null && at !== document.body && at !== reviewPage.stop) {
        return;  // the player has moved on
    }
    if (!reviewPage.section.hidden && reviewPage.report.childElementCount > 0) {
        page.reviewHeading.focus();
    } else if (!reviewPage.button.hidden) {
        reviewPage.button.focus();
    } else {
        page.answer.focus();
    }
}

// A record longer than any game's is refused here, as tolp-analyze refuses
// the file, without a worker: the record holds only its first
// RECORD_LIMIT bytes, and the review's module reads no size.
function reviewRecord(transcript, heading) {
    page.reviewHeading.textContent = heading;
    if (transcript.size > LARGEST_TRANSCRIPT_BYTES) {
        endReview(`No review of this game here: the page's game: larger than any game's transcript ` +
            `(more than ${sizeText(LARGEST_TRANSCRIPT_BYTES)}). ${REVIEW_COMMAND}.`);
        return;
    }
    startReview(transcript);
}

function reviewThisGame() {
    reviewRecord(game.transcript, 'Review of this game');
}

// A kept game's review, in place of any under way.
function reviewKept(kept) {
    endReview();
    reviewRecord(kept.transcript, `Review: ${keptTitle(kept)}`);
}

// A game from a file or a link: kept, listed and reviewed at once.
function openedGame(bytes, source, name) {
    const same = keptGames.games.find((kept) => kept.transcript.size === bytes.length &&
        transcriptBytes(kept.transcript).every((byte, i) => byte === bytes[i]));
    const kept = same || keep({id: newKeptId(), started: Date.now(), source, name, over: true,
        transcript: transcriptOf(bytes)});
    showKept();
    reviewKept(kept);
}

function openFile(file) {
    readGameFile(file).then((bytes) => openedGame(bytes, 'file', file.name), () => {
        page.status.textContent = `The page could not read ${shownLine(file.name, 60)}.`;
    });
}

page.newGame.addEventListener('click', startGame);
page.save.addEventListener('click', () => saveGame(game.transcript, game.started));
reviewPage.button.addEventListener('click', reviewThisGame);
page.openGame.addEventListener('change', () => {
    if (page.openGame.files.length > 0) {
        openFile(page.openGame.files[0]);
    }
    page.openGame.value = '';
});
document.addEventListener('dragover', (event) => {
    if (event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files')) {
        event.preventDefault();
    }
});
document.addEventListener('drop', (event) => {
    if (event.dataTransfer && event.dataTransfer.files.length > 0) {
        event.preventDefault();
        openFile(event.dataTransfer.files[0]);
    }
});
// The time control: the next game's limit, written to the address's query
// as well, so that a reload, or the address copied, plays with it.
page.timeLimit.addEventListener('change', () => {
    const limit = page.timeLimit.value;
    history.replaceState(null, '', location.pathname + (limit === '' ? '' : `?${encodeURIComponent(limit)}`) +
        location.hash);
});
keptView.actions.review = reviewKept;
keptView.actions.save = (kept) => saveGame(kept.transcript, kept.started);
keptGames.onRefused = (why) => {
    page.storageNote.textContent = STORAGE_NEWS[why];
    page.storageNote.hidden = false;
};

// The games the page kept before this load; a link's game, if the address
// carries one.
const fragment = location.hash;
page.timeLimit.value = addressArguments()[0] ?? '';
keptLoad();
startGame();
if (fragment.startsWith(LINK_PREFIX)) {
    linkedGame(fragment).then((linked) => {
        if (linked.failure) {
            page.status.textContent = `No game from this link: ${linked.failure}.`;
        } else {
            openedGame(linked.bytes, 'link', '');
        }
    });
}
