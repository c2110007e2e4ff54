// The figures of docs/web.md: the time to the first question, the first
// move at n = 1000, a clock reading in the page, the clocks the search could
// read, each from WebAssembly in a worker (the build's
// tolp_page_clock_bench.js, beside the page), and the complete first-move
// search of n = 16 here and natively; on the way, an answer typed while the
// computer thinks is kept and read after its move.
import {readFileSync} from 'node:fs';
import {performance} from 'node:perf_hooks';
import {fileURLToPath} from 'node:url';

import {check, closePage, linux, openPage, part, said, typeLine, setup, shownTranscript} from './harness.mjs';

// Positions the first-move search of n = 16 with unlimited time visits before
// it finds a win (the benchmark counts them: cmake --workflow --preset bench).
const POSITIONS_N16 = 21621910;

// From the start of the page's loading to the first question on the screen,
// in a fresh page each time; the median of seven.
async function firstQuestion(pageUrl) {
    const times = [];
    for (let run = 0; run < 7; run += 1) {
        const context = await setup.browser.newContext({viewport: {width: 1280, height: 800}});
        const page = await context.newPage();
        await page.goto(pageUrl);
        const shown = await page.waitForFunction(() => document.body.innerText.includes('Choose n') && performance.now(),
            null, {polling: 'raf'});
        times.push(await shown.jsonValue());
        await context.close();
    }
    times.sort((a, b) => a - b);
    console.log(`figure: time to the first question ("Choose n" shown), file://, median of seven: ` +
        `${times[3].toFixed(0)} ms (${times[0].toFixed(0)} to ${times[6].toFixed(0)})`);
}

async function firstMoveAt1000(pageUrl) {
    const page = await openPage(pageUrl);
    await typeLine(page, '1000');
    await said(page, 'Who to play first');
    await typeLine(page, 'c');
    await said(page, 'Computer searched');
    const ms = await page.evaluate(() => tolpTest.replyTime('Computer searched'));
    console.log(`figure: first move at n = 1000, default limit 0.95 s: ${ms.toFixed(1)} ms in the page`);
    // What the search pays for each position at least: one clock reading.
    const readingNs = await page.evaluate(() => {
        const readings = 1000000;
        let best = Infinity;
        for (let round = 0; round < 5; round += 1) {
            let sink = 0;
            const start = performance.now();
            for (let i = 0; i < readings; i += 1) {
                sink += performance.now();
            }
            best = Math.min(best, (performance.now() - start) * 1e6 / readings + (sink < 0 ? 1 : 0));
        }
        return best;
    });
    console.log(`figure: one performance.now() in the page: ${readingNs.toFixed(0)} ns, best of five rounds`);
    await closePage(page);
}

// Each line the clock benchmark prints, run in a worker of a blank page
// (without the test hook, which would take the worker for a game's).
async function clocksInAWorker(pageUrl) {
    const bench = readFileSync(fileURLToPath(new URL('tolp_page_clock_bench.js', pageUrl)), 'utf8');
    const context = await setup.browser.newContext();
    const page = await context.newPage();
    page.on('pageerror', (error) => setup.consoleErrors.push(`the clock benchmark: ${error.message}`));
    const lines = await page.evaluate((source) => new Promise((resolve) => {
        const printed = [];
        const prelude = 'var Module = {print: (line) => postMessage(line), postRun: () => postMessage(null)};\n';
        const worker = new Worker(URL.createObjectURL(new Blob([prelude, source], {type: 'text/javascript'})));
        worker.onmessage = (event) => {
            if (event.data === null) {
                worker.terminate();
                resolve(printed);
            } else {
                printed.push(event.data);
            }
        };
    }), bench);
    lines.forEach((line) => console.log(`figure: one reading in a worker, from WebAssembly: ${line}`));
    await context.close();
}

// The computer thinks for seconds in its worker: meanwhile the page takes
// an answer and shows it where it was sent; the game reads it after its
// move, as from a terminal's type-ahead.
async function typedWhileThinking(page) {
    await typeLine(page, '7');
    const shown = await shownTranscript(page);
    const thinking = await page.evaluate(() => !tolpTest.output().includes('Computer searched'));
    check(thinking && /<h\|c>\?c\n7\n$/.test(shown), 'an answer sent while the computer thinks shows at once',
        JSON.stringify(shown.slice(-40)));
    await said(page, 'Computer searched', 300000);
    await page.waitForFunction(() => /Computer searched[^]*(You can't do that!|Computer searched)/.test(tolpTest.output()),
        null, {timeout: 60000});
    const output = await page.evaluate(() => tolpTest.output());
    check(linux(['1e999'], '16\nc\n7\n').output.startsWith(output), 'the game reads it after its move, as on Linux');
}

async function n16(pageUrl) {
    // Each side's best of two runs: the machine is shared.
    const computerLine = (output) => output.split('\n').find((line) => line.startsWith('Computer searched'));
    const pageMs = [];
    let pageLine = '';
    for (let run = 0; run < 2; run += 1) {
        const page = await openPage(`${pageUrl}?1e999`);
        await typeLine(page, '16');
        await said(page, 'Who to play first');
        await typeLine(page, 'c');
        if (run === 0) {
            await typedWhileThinking(page);
        }
        await said(page, 'Computer searched', 300000);
        // From the answer "c", the page's second input.
        pageMs.push(await page.evaluate(() => tolpTest.replyTime('Computer searched', 1)));
        pageLine = computerLine(await page.evaluate(() => tolpTest.output()));
        await closePage(page);
    }
    const nativeMs = [];
    let nativeLine = '';
    for (let run = 0; run < 2; run += 1) {
        const start = performance.now();
        nativeLine = computerLine(linux(['1e999'], '16\nc\n').output);
        nativeMs.push(performance.now() - start);
    }
    check(pageLine === nativeLine, `n = 16, unlimited time: the page's first move is the native one (${nativeLine})`,
        pageLine);
    const ms = Math.min(...pageMs);
    const native = Math.min(...nativeMs);
    const rate = (t) => (POSITIONS_N16 / (t / 1000) / 1e6).toFixed(2);
    console.log(`figure: first-move search of n = 16 to its end (${POSITIONS_N16} positions), best of two: ` +
        `${ms.toFixed(0)} ms in Chromium (${rate(ms)} M positions/s), ` +
        `${native.toFixed(0)} ms native (${rate(native)} M positions/s), ratio ${(ms / native).toFixed(1)}`);
}

export async function figures(pageUrl) {
    await part('time to the first question', () => firstQuestion(pageUrl));
    await part('first move at n = 1000', () => firstMoveAt1000(pageUrl));
    await part('the clocks in a worker', () => clocksInAWorker(pageUrl));
    await part('n = 16 here and natively', () => n16(pageUrl));
}
