// The page's side of the game: the transcript, the answer line and the New
// game button in front of the game, which runs in a Web Worker made from
// GAME_WORKER_SOURCE so that the computer can think without stopping the
// page. Return sends the line with its line feed, as a terminal sends a
// line; a pasted line feed sends the line before it; Ctrl-D ends the input.
// After a game, Return or New game starts the next one, and R or Review
// this game reviews it (review.js).

const workerUrl = URL.createObjectURL(new Blob([GAME_WORKER_SOURCE], {type: 'text/javascript'}));
const encoder = new TextEncoder();
const page = {
    form: document.getElementById('answer-line'),
    answer: document.getElementById('answer'),
    send: document.getElementById('send'),
    question: document.getElementById('question'),
    status: document.getElementById('status'),
    newGame: document.getElementById('new-game'),
    controls: document.getElementById('game-controls'),
};
const view = newView(document.getElementById('transcript'));
const GAME_OVER = 'The game is over. Press Return or New game to play again, or R to review it.';
// The game's questions that a number answers: a phone shows its digits.
const NUMBER_QUESTIONS = ['Choose n', 'How many will you take?'];
let game = null;

// The time limit is the page's query, as it is the command line's
// argument: tolp.html?2.5 plays like `tolp 2.5`, no query like `tolp`.
function queryArguments() {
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
// transcript.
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
        const end = controls.bottom - line.top <= (bottom - top) / 2 ? controls.bottom : line.bottom;
        if (end > bottom) {
            window.scrollBy(0, Math.ceil(end - bottom));
        } else if (line.top < top) {
            window.scrollBy(0, Math.floor(line.top - top));
        }
    });
}

function startGame() {
    if (game) {
        game.worker.terminate();
    }
    clearReview();
    const current = {worker: new Worker(workerUrl), transcript: newTranscript(), inputEnded: false, over: false};
    current.worker.onmessage = (event) => received(current, event.data);
    current.worker.onerror = (event) => {
        event.preventDefault();
        endGame(current, `The game stopped: ${event.message}`);
    };
    current.worker.postMessage({start: queryArguments()});
    game = current;
    clearView(view);
    page.answer.value = '';
    page.status.textContent = '';
    asking('');
    page.answer.focus();
}

function received(current, message) {
    if (current !== game) {
        return;
    }
    if (message.output) {
        addToTranscript(current.transcript, 'game', message.output);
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
    showOutput(view, new Uint8Array(0), true);
    offerReview(true);
    page.status.textContent = news;
    asking(news);
    keepAnswerInView();
}

// Sends text as the game reads it; the transcript and the view keep it
// where it was sent.
function sendAnswer(text) {
    if (game.over || game.inputEnded) {
        return;
    }
    const bytes = encoder.encode(text);
    addToTranscript(game.transcript, 'player', bytes);
    showAnswer(view, text);
    game.worker.postMessage({input: bytes});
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
        startGame();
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
    if (game.over && !event.ctrlKey && !event.altKey && !event.metaKey && event.key.toLowerCase() === 'r') {
        event.preventDefault();
        startReview(game.transcript);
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
    const lines = (input.value.slice(0, input.selectionStart) + pasted).split(/\r\n|\r|\n/);
    const rest = lines.pop();
    input.value = rest + after;
    input.setSelectionRange(rest.length, rest.length);
    sendAnswer(lines.join('\n') + '\n');
});

if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', () => {
        if (document.activeElement === page.answer) {
            keepAnswerInView();
        }
    });
}

page.newGame.addEventListener('click', startGame);
reviewPage.button.addEventListener('click', () => startReview(game.transcript));

startGame();
