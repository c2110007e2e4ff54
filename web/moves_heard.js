// The moves so far, as a list a screen reader can walk back through at any
// time (the game's log reads each message once, and never the player's own
// answers): "You took 3", "The computer took 4, 15 left", the result.
//
// The game reads one answer for each question it asks, so the answers
// sent, in order, are matched to the questions in the output; an answer to
// "How many will you take?" is a move unless the game refuses it. The
// computer's moves and the piles are the game's own lines. The list keeps
// the last MOVES_HEARD_MOST items.

const MOVES_HEARD_MOST = 500;
const HOW_MANY = 'How many will you take? ';
const QUESTION = /Choose n\n|<h\|c>\?|How many will you take\? /;
const REFUSED = '\nYou can\'t do that!';

const movesHeard = {
    list: document.getElementById('moves-list'),
    decoder: null,
    text: '',       // output not yet read
    answers: [],    // lines sent that the game has not read yet, or {skip: n}
    partial: '',    // the line being sent, before its line feed
    asked: null,    // the question whose answer the output now follows
    pileFor: null,  // the computer's move whose pile is still to come
};

function clearMoves() {
    movesHeard.list.replaceChildren();
    movesHeard.decoder = new TextDecoder('utf-8');
    movesHeard.text = '';
    movesHeard.answers = [];
    movesHeard.partial = '';
    movesHeard.asked = null;
    movesHeard.pileFor = null;
}

function heard(text) {
    const item = movesHeard.list.appendChild(document.createElement('li'));
    item.textContent = text;
    while (movesHeard.list.childElementCount > MOVES_HEARD_MOST) {
        movesHeard.list.firstElementChild.remove();
    }
}

// Lines sent: of a paste of thousands, the last MOVES_HEARD_MOST as text,
// those before them only counted. `lines`: the text's line feeds, when the
// caller has counted them.
function movesAnswered(text, lines = lineFeeds(text)) {
    const all = movesHeard.partial + text;
    const end = all.lastIndexOf('\n');
    movesHeard.partial = all.slice(end + 1);
    if (end < 0) {
        return;
    }
    let from = end;
    let kept = 0;
    while (kept < MOVES_HEARD_MOST && from >= 0) {
        from = from === 0 ? -1 : all.lastIndexOf('\n', from - 1);
        kept += 1;
    }
    if (from >= 0) {
        movesHeard.answers.push({skip: lines - lineFeeds(all, from + 1)});
    }
    movesHeard.answers.push(...all.slice(from + 1, end).split('\n'));
}

// The next line the game reads, or null when only its count was kept.
function nextAnswer() {
    const head = movesHeard.answers[0];
    if (head === undefined || typeof head === 'string') {
        movesHeard.answers.shift();
        return head ?? null;
    }
    head.skip -= 1;
    if (head.skip === 0) {
        movesHeard.answers.shift();
    }
    return null;
}

// Lines of the game's output: the computer's moves, the piles, the result.
function movesOfLines(text) {
    for (const line of text.split('\n')) {
        const computer = /takes (\d+)$/.exec(line);
        const pile = /^(\d+) tolps left$/.exec(line);
        if (computer) {
            heard(`The computer took ${computer[1]}`);
            movesHeard.pileFor = movesHeard.list.lastElementChild;
        } else if (pile && movesHeard.pileFor) {
            movesHeard.pileFor.textContent += `, ${pile[1]} left`;
            movesHeard.pileFor = null;
        } else if (pile && movesHeard.list.childElementCount === 0) {
            heard(`${pile[1]} tolps to start`);
        } else if (/^(I win|You win)/.test(line)) {
            heard(line.trim());
        }
    }
}

// The game's output. Each question reads an answer, and what the game
// writes next follows from it: an answer to "How many" is a move unless
// that starts with the game's refusal.
function movesWritten(bytes, last = false) {
    movesHeard.text += movesHeard.decoder.decode(bytes, {stream: !last});
    for (;;) {
        const text = movesHeard.text;
        const question = QUESTION.exec(text);
        const segment = text.slice(0, question ? question.index : text.length);
        if (movesHeard.asked !== null) {
            movesHeard.pileFor = null;
            if (segment.length < REFUSED.length && !question && !last) {
                return;  // too little yet to tell a refusal
            }
            const answer = nextAnswer();
            if (movesHeard.asked === HOW_MANY && answer !== null && !segment.startsWith(REFUSED)) {
                heard(`You took ${answer.trim()}`);
            }
            movesHeard.asked = null;
        }
        if (!question) {
            const lineEnd = segment.lastIndexOf('\n') + 1;
            movesOfLines(segment.slice(0, lineEnd));
            movesHeard.text = text.slice(lineEnd).slice(-200);
            return;
        }
        movesOfLines(segment);
        movesHeard.asked = question[0];
        movesHeard.text = text.slice(question.index + question[0].length);
    }
}
