// Injected by the browser tests before the page's own scripts (the page a
// player loads carries no test hook): it wraps Worker, so that the tests see
// every message between the page and the game's worker, each with the time
// it came, and can run the page's game worker on bytes of their own.
// window.tolpTest:
//   output()          what the current game has written so far, one
//                     character per byte
//   over(), status()  whether the current game's worker has exited, and
//                     its exit status
//   args()            the arguments the page started the current game with
//   sent()            the bytes the page has sent the current game, one
//                     character per byte; ended(): whether it sent the end
//   replyTime(text, sent)  milliseconds from the page's sent-th input (by
//                     default its last) to the first output that contains
//                     `text` after it
//   play(args, input) a game in a worker of its own, on bytes handed over
//                     as they stand and then the end of the input: resolves
//                     to {status, output}
//   inject(message)   a message to the page as if the current game's
//                     worker had sent it
//   keepOutput(false) the current game's output is no longer kept (a flood
//                     measured for memory: the hook's copy would count)
// The review's workers (named 'review') are kept apart from the games':
//   review()          the last review: {transcript (what the page sent
//                     it), plan, progress: [lines], report, failure, ended,
//                     ms (from the transcript sent to the report come)},
//                     bytes one character each
//   reviewCount()     how many reviews the page has asked for
//   reviewWorkers()   how many review workers are alive (made and not yet
//                     ended by the page)
//   reviewMemory(bytes)  the memory the page's reviews get from now on, in
//                     place of the page's own limit
//   reviewReserved(bytes)  the memory each review's module sets aside
//                     before it reviews, so that the review lies above it
//   browserMemory(bytes)  from now on the page's WebAssembly.Memory refuses
//                     more than this, as a browser that grants less does
'use strict';

(() => {
    const PageWorker = window.Worker;
    const games = [];
    let workerUrl = null;

    function latin1(bytes) {
        let text = '';
        for (let at = 0; at < bytes.length; at += 8192) {
            text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
        }
        return text;
    }

    const reviews = [];
    let reviewMemory = null;
    let reviewReserved = 0;
    let held = null;  // [worker, message] of the reviews held back

    class ReviewWorker extends PageWorker {
        constructor(url, options) {
            super(url, options);
            const review = {worker: this, transcript: null, sentAt: 0, ms: null, plan: null, progress: [],
                report: null, failure: null, ended: false};
            reviews.push(review);
            this.addEventListener('message', (event) => {
                const message = event.data;
                if (message.plan) {
                    review.plan = message.plan;
                } else if ('progress' in message) {
                    review.progress.push(message.progress);
                } else if (message.report) {
                    review.report = latin1(message.report);
                    review.ms = performance.now() - review.sentAt;
                } else if ('failure' in message) {
                    review.failure = message.failure;
                }
            });
        }

        postMessage(message, transfer) {
            if (message.review) {
                const review = reviews.find((r) => r.worker === this);
                review.transcript = latin1(message.review);
                review.sentAt = performance.now();
                if (reviewMemory !== null) {
                    message = {...message, memoryLimit: reviewMemory};
                }
                if (reviewReserved > 0) {
                    message = {...message, reserved: reviewReserved};
                }
                if (held) {
                    held.push([this, message]);
                    return;
                }
            }
            super.postMessage(message, transfer);
        }

        terminate() {
            reviews.find((r) => r.worker === this).ended = true;
            super.terminate();
        }
    }

    window.Worker = class extends PageWorker {
        constructor(url, options) {
            if (options && options.name === 'review') {
                return new ReviewWorker(url, options);
            }
            super(url, options);
            workerUrl = url;
            const game = {worker: this, chunks: [], inputs: [], ended: false, status: null, keep: true, args: null};
            games.push(game);
            // Listeners run in the order they were added: this one sees a
            // message before the page does.
            this.addEventListener('message', (event) => {
                const message = event.data;
                if (message.output && game.keep) {
                    game.chunks.push({time: performance.now(), text: latin1(message.output)});
                } else if ('exit' in message) {
                    game.status = message.exit;
                }
            });
        }

        postMessage(message, transfer) {
            const game = games.find((g) => g.worker === this);
            if (message.start) {
                game.args = message.start;
            } else if (message.input) {
                game.inputs.push({time: performance.now(), text: latin1(message.input)});
            } else if (message.end) {
                game.ended = true;
            }
            super.postMessage(message, transfer);
        }
    };

    const current = () => games[games.length - 1];
    const joined = (list) => list.map((item) => item.text).join('');

    window.tolpTest = {
        output: () => joined(current().chunks),
        over: () => current().status !== null,
        status: () => current().status,
        args: () => current().args,
        sent: () => joined(current().inputs),
        ended: () => current().ended,
        replyTime(text, sent = current().inputs.length - 1) {
            const game = current();
            const sentAt = game.inputs[sent].time;
            let seen = '';
            for (const chunk of game.chunks) {
                if (chunk.time >= sentAt) {
                    seen += chunk.text;
                    if (seen.includes(text)) {
                        return chunk.time - sentAt;
                    }
                }
            }
            return null;
        },
        play(args, inputLatin1) {
            const worker = new PageWorker(workerUrl);
            const chunks = [];
            return new Promise((resolve) => {
                worker.onmessage = (event) => {
                    if (event.data.output) {
                        chunks.push(latin1(event.data.output));
                    } else if ('exit' in event.data) {
                        worker.terminate();
                        resolve({status: event.data.exit, output: chunks.join('')});
                    }
                };
                worker.postMessage({start: args});
                const bytes = Uint8Array.from(inputLatin1, (c) => c.charCodeAt(0));
                if (bytes.length > 0) {
                    worker.postMessage({input: bytes});
                }
                worker.postMessage({end: true});
            });
        },
        review() {
            const {transcript, plan, progress, report, failure, ended, ms} = reviews[reviews.length - 1];
            return {transcript, plan, progress, report, failure, ended, ms};
        },
        reviewCount: () => reviews.length,
        holdReviews(hold) {
            const waiting = held ?? [];
            held = hold ? waiting : null;
            if (!hold) {
                waiting.forEach(([worker, message]) => PageWorker.prototype.postMessage.call(worker, message));
            }
        },
        reviewWorkers: () => reviews.filter((r) => !r.ended).length,
        reviewMemory(bytes) {
            reviewMemory = bytes;
        },
        reviewReserved(bytes) {
            reviewReserved = bytes;
        },
        browserMemory(bytes) {
            const BrowserMemory = WebAssembly.Memory;
            WebAssembly.Memory = function Memory(descriptor) {
                if (descriptor.initial * 65536 > bytes) {
                    throw new RangeError('WebAssembly.Memory(): could not allocate memory');
                }
                return new BrowserMemory(descriptor);
            };
        },
        keepOutput(keep) {
            current().keep = keep;
        },
        inject(message) {
            current().worker.dispatchEvent(new MessageEvent('message', {data: message}));
        },
    };
})();
