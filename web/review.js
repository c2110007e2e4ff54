// The review of a played game in the page: once a game is over, Review this
// game (or R) sends the game's transcript, as the page holds it, to a
// worker of its own made from REVIEW_WORKER_SOURCE, which reviews it with
// the same code as `tolp-analyze --review` and sends back the same report.
// The worker is made only when a review is asked for, and ended when the
// review is stopped, when a new game starts, or when the report has come:
// nothing of it stays behind.

// The module's own heap, beside what the solver's estimate counts.
const REVIEW_MODULE_HEAP = 256 * 1024 * 1024;
// The memory the solver's estimate may have for one position: the module
// may grow to 4 GiB, and the rest is left to its own heap. A position that
// needs more is beyond the solver here, as it is for
// `tolp-analyze --review --threads 1 --memory 3840M`.
const REVIEW_MEMORY_LIMIT = 4 * 1024 * 1024 * 1024 - REVIEW_MODULE_HEAP;
// The sweep's blocks that the page solves in a second, measured in Chromium
// on the developers' machine (docs/web.md): what the time a review will
// take is guessed from.
const REVIEW_BLOCKS_PER_SECOND = 1500000;
// What reviews a game beyond the page: the command, on the game's log. It
// is named only where it can do more than the page: with more memory, not
// with a position of more numbers than the solver holds (n = 40), which no
// machine solves, nor with a transcript that it refuses as the page does.
const REVIEW_COMMAND = 'tolp-analyze --review FILE reviews it, with the game kept in FILE by script(1)';
const BEYOND_EVERY_MACHINE = 'Its first positions hold more numbers than the solver does (40): no machine ' +
    'can review them, and they are marked beyond the solver.';

const reviewPage = {
    button: document.getElementById('review'),
    key: document.getElementById('review-key'),
    section: document.getElementById('review-section'),
    progress: document.getElementById('review-progress'),
    stop: document.getElementById('review-stop'),
    copy: document.getElementById('review-copy'),
    report: document.getElementById('review-report'),
};
let reviewWorkerUrl = null;
let review = null;  // the review under way: {worker}
let reportText = '';

// "5.4 MiB", "1.2 GiB"
function sizeText(bytes) {
    return bytes >= 2 ** 30 ? `${(bytes / 2 ** 30).toFixed(1)} GiB` : `${(bytes / 2 ** 20).toFixed(1)} MiB`;
}

function durationText(seconds) {
    return seconds < 1 ? 'under a second' : seconds < 90 ? `about ${Math.round(seconds)} s`
        : `about ${Math.round(seconds / 60)} min`;
}

// Review this game and its key, offered once a game is over.
function offerReview(offered) {
    reviewPage.button.hidden = !offered;
    reviewPage.key.hidden = !offered;
}

function endReview(news) {
    if (review) {
        review.worker.terminate();
        review = null;
    }
    const stopHadFocus = document.activeElement === reviewPage.stop;
    reviewPage.stop.hidden = true;
    if (stopHadFocus) {
        setTimeout(focusAfterReview);  // once the report, if any, is shown
    }
    reviewPage.progress.textContent = '';
    if (news !== undefined) {
        page.status.textContent = news;
    }
}

// A new game: the review of the last one, under way or shown, goes.
function clearReview() {
    endReview();
    closePractice();  // practice.js
    offerReview(false);
    reviewPage.section.hidden = true;
    reviewPage.report.replaceChildren();
    reportText = '';
}

// The report, a line to a block: on a narrow screen a line of the table
// wraps under its verdict column (where the header's "verdict" starts), with
// the move column kept clear. Copying gives the report's text.
function showReport(text) {
    reportText = text;
    const lines = text.endsWith('\n') ? text.slice(0, -1).split('\n') : text.split('\n');
    const header = lines.findIndex((line) => /^move .* verdict$/.test(line));
    const column = header < 0 ? 0 : lines[header].indexOf('verdict');
    const row = new RegExp(`^( *\\d+ | {${column}})`);
    reviewPage.report.style.setProperty('--verdict-column', `${column}ch`);
    reviewPage.report.replaceChildren(...lines.map((line, i) => {
        const block = document.createElement('div');
        block.textContent = line === '' ? '\n' : line;
        if (header >= 0 && i > header && row.test(line)) {
            block.className = 'row';
        }
        return block;
    }));
    describeReport(reviewPage.report, text);
    reviewPage.copy.hidden = false;
}

// The most memory, to the MiB, that the browser grants a WebAssembly module
// here, up to the 4 GiB of the review's: some give less (a 32-bit system, a
// phone), and the page says so before the review starts rather than stop
// midway.
function grantedMemory() {
    const MIB_PAGES = 16;  // 64 KiB pages
    let granted = 0;
    let refused = 4096 + 1;
    while (refused - granted > 1) {
        const mib = Math.floor((granted + refused) / 2);
        try {
            new WebAssembly.Memory({initial: mib * MIB_PAGES, maximum: mib * MIB_PAGES});
            granted = mib;
        } catch (error) {
            if (!(error instanceof RangeError)) {
                throw error;
            }
            refused = mib;
        }
    }
    return granted * 1024 * 1024;
}

// What the solver's estimate may have here: the page's limit, or less where
// the browser grants less.
const reviewMemoryLimit = () => Math.max(0, Math.min(REVIEW_MEMORY_LIMIT, grantedMemory() - REVIEW_MODULE_HEAP));

// Whether the game's first position is beyond the memory the review has.
const beyondThePage = (plan) => plan.resident === 0 || plan.resident > plan.memoryLimit;

function planNews(plan) {
    const game = `the game of n = ${plan.n}`;
    if (beyondThePage(plan)) {
        const need = plan.resident === 0 ? 'more than the solver holds' : `about ${sizeText(plan.resident)}`;
        return `Reviewing ${game}: its first positions need ${need}, more than the page's ` +
            `${sizeText(plan.memoryLimit)}, and are marked beyond the solver.`;
    }
    return `Reviewing ${game}: ${durationText(plan.blocks / REVIEW_BLOCKS_PER_SECOND)}, ` +
        `${sizeText(plan.resident)} at most.`;
}

// What the page adds, once the report is shown, about first positions
// beyond it: the command with more memory, where more memory helps.
function beyondNews(plan) {
    if (plan.resident === 0) {
        return ` ${BEYOND_EVERY_MACHINE}`;
    }
    return beyondThePage(plan) ? ` Its first positions are beyond the page: ${REVIEW_COMMAND} on a machine with ` +
        'the memory.' : '';
}

function reviewMessage(current, message) {
    if (current !== review) {
        return;
    }
    if (message.plan) {
        current.beyond = beyondNews(message.plan);
        page.status.textContent = planNews(message.plan);
    } else if ('progress' in message) {
        reviewPage.progress.textContent = message.progress;
    } else if (message.report) {
        const text = Array.from(message.report, (byte) => String.fromCharCode(byte)).join('');
        endReview(`The review is ready, below the game. ${reportSummary(text)}${current.beyond}`);
        showReport(text);
        offerTries(reportText);  // practice.js
    } else if ('failure' in message) {
        endReview(`No review of this game here: ${message.failure}.`);
    }
}

// A worker of the review's module, for a review or a practice (practice.js).
function newReviewWorker(name) {
    if (!reviewWorkerUrl) {
        reviewWorkerUrl = URL.createObjectURL(new Blob([REVIEW_WORKER_SOURCE], {type: 'text/javascript'}));
    }
    return new Worker(reviewWorkerUrl, {name});
}

function startReview(transcript) {
    if (review) {
        return;
    }
    const current = {worker: newReviewWorker('review'), beyond: ''};
    review = current;
    current.worker.onmessage = (event) => reviewMessage(current, event.data);
    current.worker.onerror = (event) => {
        event.preventDefault();
        if (current === review) {
            endReview(`The review stopped: ${event.message || 'the page ran out of memory'}. ${REVIEW_COMMAND}.`);
        }
    };
    current.worker.postMessage({review: transcriptBytes(transcript), memoryLimit: reviewMemoryLimit()});
    reviewPage.section.hidden = false;
    reviewPage.report.replaceChildren();
    reviewPage.copy.hidden = true;
    reviewPage.stop.hidden = false;
    page.status.textContent = 'Reviewing this game.';
}

reviewPage.stop.addEventListener('click', () => endReview('The review was stopped.'));
reviewPage.copy.addEventListener('click', () => {
    navigator.clipboard.writeText(reportText).then(
        () => { page.status.textContent = 'The review is copied.'; },
        () => { page.status.textContent = 'The browser did not let the page copy: select the review and copy it.'; });
});
