// The practice's side of the review's worker (built in after
// review_worker.js, in the same scope): a position played against perfect
// play by the module's practice, one typed line at a time. The worker
// holds the practice between lines; the page ends it by ending the worker.
//
// Messages from the page: {practice: {n, taken: [numbers]}, memoryLimit:
// bytes}, then {line: text} for each line typed. To the page: {progress:
// text} while it solves; {said: text, state} after each, where state is
// 'going on', 'over', 'not started' (`said` then says why) or 'beyond'.

const PRACTICE_STATES = ['going on', 'over', 'not started', 'beyond'];

// The module's last text, decoded, and where the practice stands. A
// pointer an export returns is read unsigned, as a module above 2 GiB needs.
function practiceSaid(pointer) {
    const start = pointer >>> 0;
    const bytes = HEAPU8.slice(start, start + (Module._practice_text_size() >>> 0));
    return {said: new TextDecoder().decode(bytes), state: PRACTICE_STATES[Module._practice_state()]};
}

function practiceStep(message) {
    if (message.practice) {
        const taken = new TextEncoder().encode(message.practice.taken.join(' ') + '\0');
        const text = Module._malloc(taken.length) >>> 0;
        HEAPU8.set(taken, text);
        postMessage(practiceSaid(Module._practice_start(message.practice.n, text, message.memoryLimit)));
        Module._free(text);
        return;
    }
    const line = new TextEncoder().encode(message.line);
    const text = Module._malloc(Math.max(1, line.length)) >>> 0;
    HEAPU8.set(line, text);
    postMessage(practiceSaid(Module._practice_answer(text, line.length)));
    Module._free(text);
}
