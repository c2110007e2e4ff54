// The review's side of the page, in a Web Worker of its own that runs the
// review's WebAssembly module (tolp-review); the build puts it in front of
// Emscripten's own code, in the same scope. The page starts one worker for
// each review and ends the review by ending the worker, so the worker does
// one review and no more: when the page sends the game's transcript, it
// posts the plan, then the solver's progress now and then, then the report.
//
// Message from the page: {review: Uint8Array, memoryLimit: bytes}, and from
// the tests also reserved: bytes that the module sets aside first, so that
// the review's own memory lies above them (above 2 GiB). To the page:
// {plan: {n, resident, blocks, memoryLimit}} or {failure: text} when the
// transcript holds no game; {progress: text}; then {report: Uint8Array} or
// {failure: text}.
//
// The same worker runs a practice against perfect play instead
// (practice_worker.js, built in after this file).

let reviewStarted = false;

// Called by the module while it solves: the solver's progress line.
function postProgress(line) {
    postMessage({progress: line});
}

// The module's last answer: its bytes, and whether it says why there is no
// report. A pointer an export returns is a signed 32-bit number, negative
// above 2 GiB: read unsigned.
function moduleAnswer(pointer) {
    const start = pointer >>> 0;
    return {bytes: HEAPU8.slice(start, start + (Module._answer_size() >>> 0)), failed: Module._answer_failed() !== 0};
}

// Sets `bytes` of the module's memory aside for good, in pieces of at most
// 1 GiB, the most that one allocation may have.
function setAside(bytes) {
    for (let left = bytes; left > 0; left -= 2 ** 30) {
        Module._malloc(Math.min(left, 2 ** 30));
    }
}

function review(transcript, memoryLimit) {
    const text = Module._malloc(Math.max(1, transcript.length)) >>> 0;
    HEAPU8.set(transcript, text);
    const plan = moduleAnswer(Module._review_plan(text, transcript.length));
    const planWords = new TextDecoder().decode(plan.bytes);
    if (plan.failed) {
        Module._free(text);
        postMessage({failure: planWords});
        return;
    }
    const [n, resident, blocks] = planWords.split(' ').map(Number);
    postMessage({plan: {n, resident, blocks, memoryLimit}});
    const result = moduleAnswer(Module._review_game(text, transcript.length, memoryLimit));
    Module._free(text);
    if (result.failed) {
        postMessage({failure: new TextDecoder().decode(result.bytes)});
    } else {
        postMessage({report: result.bytes}, [result.bytes.buffer]);
    }
}

const reviewReady = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });

onmessage = (event) => {
    const message = event.data;
    if (message.review && !reviewStarted) {
        reviewStarted = true;
        reviewReady.then(() => {
            setAside(message.reserved ?? 0);
            review(message.review, message.memoryLimit);
        });
    } else if (message.practice || 'line' in message) {
        reviewReady.then(() => practiceStep(message));  // practice_worker.js
    }
};
