// A move that gave the win away, tried again in the page: after a review,
// each such move of the report has Try again, which opens the position
// before it against perfect play, as `tolp-analyze --play N TAKEN...` does,
// by the same code, in a worker made from REVIEW_WORKER_SOURCE (its
// practice side is practice_worker.js). The worker holds the practice
// between lines; Stop, a new try, a new game and the practice's end end it.

const practicePage = {
    section: document.getElementById('practice-section'),
    heading: document.getElementById('practice-heading'),
    log: document.getElementById('practice-log'),
    form: document.getElementById('practice-line'),
    answer: document.getElementById('practice-answer'),
    send: document.getElementById('practice-send'),
    question: document.getElementById('practice-question'),
    show: document.getElementById('practice-show'),
    progress: document.getElementById('practice-progress'),
    stop: document.getElementById('practice-stop'),
};
const practiceView = newView(practicePage.log, document.getElementById('practice-dropped'));
let practice = null;  // the practice under way: {worker, queue, busy}

// The moves of a report that gave the win away, each with the position
// before it: {move, n, taken}; none once a move before is not known, nor
// above the solver's games.
function triesOf(report) {
    const lines = report.split('\n');
    const n = Number((/^n = (\d+),/.exec(lines[0]) || [])[1]);
    const tries = [];
    const taken = [];
    for (const line of lines) {
        const row = /^ *(\d+)  +\S+ +\S+ +(\S+)  (.*)$/.exec(line);
        if (!row || !(n <= 40)) {
            continue;
        }
        if (/^(takes the last tolp and )?gives the win away/.test(row[3])) {
            tries.push({move: Number(row[1]), n, taken: [...taken], took: row[2]});
        }
        if (!/^\d+$/.test(row[2])) {
            break;
        }
        taken.push(Number(row[2]));
    }
    return tries;
}

// Try again after each row of the shown report that gave the win away, and
// after the lines its verdict wraps onto.
function offerTries(report) {
    const tries = new Map(triesOf(report).map((attempt) => [attempt.move, attempt]));
    const moveRow = (block) => /^ *\d+  /.test(block.textContent);
    for (const block of [...reviewPage.report.children]) {
        const attempt = moveRow(block) ? tries.get(Number(block.textContent.trim().split(' ')[0])) : null;
        if (!attempt) {
            continue;
        }
        let after = block.nextElementSibling;
        while (after && !moveRow(after) && after.textContent.trim() !== '') {
            after = after.nextElementSibling;
        }
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = 'Try again';
        button.setAttribute('aria-label', `Try again: move ${attempt.move}, ${attempt.took}`);
        button.addEventListener('click', () => startPractice(attempt));
        // Not a line of the report: the report's lines are its divs.
        const holder = document.createElement('p');
        holder.className = 'try';
        holder.append(button);
        reviewPage.report.insertBefore(holder, after);
    }
}

function endPractice(news) {
    if (practice) {
        practice.worker.terminate();
        practice = null;
    }
    practicePage.stop.hidden = true;
    practicePage.progress.textContent = '';
    if (news !== undefined) {
        page.status.textContent = news;
    }
}

// A new game: the practice, under way or over, goes.
function closePractice() {
    endPractice();
    practicePage.section.hidden = true;
    clearView(practiceView);
}

// The next line typed, once the practice has answered the one before.
function sendPracticeLine() {
    if (practice && !practice.busy && practice.queue.length > 0) {
        practice.busy = true;
        practice.worker.postMessage({line: practice.queue.shift()});
    }
}

function typedPracticeLine(line) {
    if (!practice) {
        return;
    }
    showAnswer(practiceView, line + '\n');
    practice.queue.push(line);
    sendPracticeLine();
}

const PRACTICE_ENDS = {
    'over': (said) => `The try is over: ${said.trim().split('\n').pop()}`,
    'not started': (said) => `No try of this position here: ${said}.`,
    'beyond': () => 'The try stopped: its next position is beyond the page\'s memory.',
};

function practiceMessage(current, message) {
    if (current !== practice) {
        return;
    }
    if ('progress' in message) {
        practicePage.progress.textContent = message.progress;
        return;
    }
    practicePage.progress.textContent = '';
    if (message.state !== 'not started') {
        showOutput(practiceView, encoder.encode(message.said));
    }
    const end = PRACTICE_ENDS[message.state];
    if (end) {
        showOutput(practiceView, new Uint8Array(0), true);
        endPractice(end(message.said));
        practicePage.question.textContent = '';
    } else {
        practicePage.question.textContent = lastQuestion(practiceView);
        current.busy = false;
        sendPracticeLine();
    }
    practicePage.answer.scrollIntoView({block: 'nearest'});
}

function startPractice(attempt) {
    endPractice();
    const current = {worker: newReviewWorker('practice'), queue: [], busy: true};
    practice = current;
    current.worker.onmessage = (event) => practiceMessage(current, event.data);
    current.worker.onerror = (event) => {
        event.preventDefault();
        if (current === practice) {
            endPractice(`The try stopped: ${event.message || 'the page ran out of memory'}.`);
        }
    };
    current.worker.postMessage({practice: {n: attempt.n, taken: attempt.taken}, memoryLimit: reviewMemoryLimit()});
    clearView(practiceView);
    practicePage.heading.textContent = `Try move ${attempt.move} again, against perfect play`;
    practicePage.section.hidden = false;
    practicePage.stop.hidden = false;
    practicePage.answer.value = '';
    practicePage.answer.focus();
    page.status.textContent = `Trying move ${attempt.move} again: n = ${attempt.n}, against perfect play.`;
}

practicePage.form.addEventListener('submit', (event) => {
    event.preventDefault();
    const line = practicePage.answer.value;
    practicePage.answer.value = '';
    typedPracticeLine(line);
    practicePage.answer.focus();
});
// Keys typed here are the practice's: R, for one, does not start a review.
practicePage.answer.addEventListener('keydown', (event) => event.stopPropagation());
practicePage.send.addEventListener('mousedown', (event) => event.preventDefault());
practicePage.show.addEventListener('click', () => {
    typedPracticeLine('?');
    practicePage.answer.focus();
});
practicePage.stop.addEventListener('click', () => {
    endPractice('The try was stopped.');
    practicePage.answer.focus();
});
