// The review in the page: games played in the page and reviewed there give
// the report that tolp-analyze --review prints for the page's transcript,
// byte for byte, with the positions beyond the page's memory marked as the
// command marks them beyond --memory; so do games whose answers were pasted
// at once or typed while the computer thought, which the page shows where
// they were sent; a review stopped by New game leaves no worker behind and a
// second one works; the page names the command only where it can do more;
// the review shown passes axe-core and fits a phone's width. Takes the
// README's picture of a review.
import {spawnSync} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {answer, check, closePage, openPage, part, said, setup, typeLine} from './harness.mjs';
import {axeViolations} from './access_checks.mjs';
import {CLIPBOARD, paste} from './input_checks.mjs';

// The page's own limit on a position's memory, as --memory gives it.
export const PAGE_MEMORY = '3840M';
const REVIEW_TIMEOUT_MS = 120000;

// A small, seeded random source, so that a failing game can be played again.
export function randomSource(seed) {
    let state = seed >>> 0;
    return (below) => {
        state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
        return state % below;
    };
}

// What tolp-analyze --review prints for `transcript` (one character a
// byte), its positions held to `memory`.
export function nativeReview(analyze, transcript, memory) {
    const folder = mkdtempSync(join(tmpdir(), 'tolp-review-'));
    try {
        const file = join(folder, 'game.txt');
        writeFileSync(file, Buffer.from(transcript, 'latin1'));
        const done = spawnSync(analyze, ['--review', '--threads', '1', '--memory', memory, file]);
        return {status: done.status, output: done.stdout.toString('latin1') + done.stderr.toString('latin1')};
    } finally {
        rmSync(folder, {recursive: true, force: true});
    }
}

// Plays a game of n in the page: the computer or the player first; the
// player's answers are mostly numbers still free, now and then one the game
// refuses (taken, 0, too large, not a number). Ends with Return to exit.
export async function playGame(page, n, computerFirst, random) {
    await answer(page, String(n));
    await answer(page, computerFirst ? 'c' : 'h');
    const taken = new Set();
    for (;;) {
        const output = await page.evaluate(() => tolpTest.output());
        if (output.endsWith('Return to exit')) {
            break;
        }
        [...output.matchAll(/takes (\d+)/g)].forEach((m) => taken.add(Number(m[1])));
        const free = Array.from({length: n}, (_, i) => i + 1).filter((k) => !taken.has(k));
        const refused = ['0', String(n + 1), 'x', String([...taken][0] ?? 0)];
        const text = random(5) === 0 ? refused[random(refused.length)] : String(free[random(free.length)]);
        await answer(page, text);
        const reply = (await page.evaluate(() => tolpTest.output())).slice(output.length);
        if (!reply.startsWith("\nYou can't do that!")) {
            taken.add(Number(text));
        }
    }
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => tolpTest.over());
}

export async function reviewed(page, timeout = REVIEW_TIMEOUT_MS) {
    await page.waitForFunction(() => {
        const review = tolpTest.review();
        return review.report !== null || review.failure !== null;
    }, null, {timeout});
    return page.evaluate(() => tolpTest.review());
}

// The review as the page shows it, a line to a block.
const shownReport = (page) => page.evaluate(() =>
    Array.from(document.querySelectorAll('#review-report > div'), (line) => `${line.textContent.replace(/\n$/, '')}\n`).join(''));

async function randomGames(pageUrl, analyze) {
    const seed = Number(process.env.REVIEW_SEED ?? Date.now() % 100000);
    const random = randomSource(seed);
    const page = await openPage(`${pageUrl}?0`);
    let same = 0;
    const differing = [];
    const games = 20;
    for (let i = 0; i < games; i += 1) {
        const n = 8 + random(21);
        await playGame(page, n, i % 2 === 1, random);
        await page.keyboard.press('r');
        const review = await reviewed(page);
        const native = nativeReview(analyze, review.transcript, PAGE_MEMORY);
        const shown = await shownReport(page);
        if (review.report === native.output && native.status === 0 && shown === review.report) {
            same += 1;
        } else if (differing.length < 2) {
            differing.push(`game ${i} (n = ${n}): page ${JSON.stringify(review.report ?? review.failure)}\n` +
                `     native (status ${native.status}): ${JSON.stringify(native.output)}`);
        }
        await page.click('#new-game');  // the next game
        await said(page, 'Choose n');
    }
    check(same === games, `${same} of ${games} games played in the page (seed ${seed}) reviewed there as ` +
        'tolp-analyze --review reviews their transcripts, and shown as reported', differing.join('\n     '));
    await closePage(page);
}

// n = 30 from a page that gives a position 24 MiB, its own limit lowered or
// a browser that grants the module only 280 MiB: the page says before it
// starts that the first positions are beyond it, marks them beyond the
// solver, and the rest as tolp-analyze --review --memory 24M says.
async function beyondThePage(pageUrl, analyze) {
    const MIB = 1024 * 1024;
    const ways = [
        {what: 'the page\'s limit lowered', hook: (bytes) => tolpTest.reviewMemory(bytes), bytes: 24 * MIB},
        {what: 'a browser that grants less', hook: (bytes) => tolpTest.browserMemory(bytes), bytes: 280 * MIB},
    ];
    for (const way of ways) {
        const page = await openPage(`${pageUrl}?0`);
        await page.evaluate(way.hook, way.bytes);
        await playGame(page, 30, false, randomSource(30));
        await page.click('#review');
        await page.waitForFunction(() => tolpTest.review().plan !== null, null, {timeout: REVIEW_TIMEOUT_MS});
        const planned = await page.locator('#status').textContent();
        const review = await reviewed(page);
        const native = nativeReview(analyze, review.transcript, '24M');
        const report = review.report ?? '';
        const status = await page.locator('#status').textContent();
        check(planned.includes('more than the page\'s 24.0 MiB') && status.includes('beyond the page') &&
            status.includes('tolp-analyze --review FILE'), `${way.what}: the page says before it starts that the ` +
            'first positions are beyond it, and when it is done names the command that reviews them',
            `${planned}\n     ${status}`);
        check(report === native.output && report.includes('beyond the solver') &&
            /keeps the win|lost|gives/.test(report), `${way.what}: a game whose first positions are beyond the ` +
            'page\'s memory: those marked beyond the solver, the rest as tolp-analyze --review --memory says',
            `page ${JSON.stringify(report || review.failure)}\n     native: ${JSON.stringify(native.output)}`);
        await closePage(page);
    }
}

// A review whose memory lies above 2 GiB, where a pointer from the module
// is negative as a signed number: the module sets 2 GiB aside first. The
// report is the native one, byte for byte.
async function aboveTwoGiB(pageUrl, analyze) {
    const page = await openPage(`${pageUrl}?0`);
    await page.evaluate(() => tolpTest.reviewReserved(2 * 1024 * 1024 * 1024));
    await playGame(page, 26, true, randomSource(26));
    await page.click('#review');
    const review = await reviewed(page);
    const native = nativeReview(analyze, review.transcript, PAGE_MEMORY);
    const shown = JSON.stringify(review.report ?? review.failure).slice(0, 300);
    check(review.report === native.output && native.status === 0,
        'a review whose memory lies above 2 GiB: the native report, byte for byte',
        `page ${shown}\n     native: ${JSON.stringify(native.output)}`);
    await closePage(page);
}

// The page's workers as the browser counts them, once those ended have
// gone (the browser lets a worker go a moment after it is ended): `expected`
// as soon as they are that many, or however many are left after 5 s.
async function workersAfterEnding(page, expected) {
    for (let waited = 0; page.workers().length !== expected && waited < 5000; waited += 100) {
        await page.waitForTimeout(100);
    }
    return page.workers().length;
}

// A game ended before it began (Ctrl-D at "Choose n"): the page says in one
// line that it cannot review it, and names no command, which refuses the
// same bytes in the same words.
async function noGame(pageUrl, analyze) {
    const page = await openPage(`${pageUrl}?0`);
    await page.keyboard.press('Control+d');
    await page.waitForFunction(() => tolpTest.over());
    await page.keyboard.press('r');
    const review = await reviewed(page);
    const status = await page.locator('#status').textContent();
    const native = nativeReview(analyze, review.transcript, PAGE_MEMORY);
    check(review.failure !== null && status === `No review of this game here: ${review.failure}.` &&
        native.status === 2 && native.output.endsWith(`${review.failure.replace(/^the page's game/, '')}\n`),
        'a transcript that holds no game: one line that says so, as tolp-analyze --review does, naming no command',
        `${status} / ${native.output}`);
    await closePage(page);
}

// A game whose answers went to the page before their questions: reviewed in
// the page as tolp-analyze --review reviews the page's transcript, with
// status 0.
async function expectReviewedAsTheCommand(page, analyze, memory, what) {
    const review = await reviewed(page);
    const native = nativeReview(analyze, review.transcript, memory);
    check(review.report !== null && review.report === native.output && native.status === 0, what,
        `page ${JSON.stringify(review.report ?? review.failure)}\n     native (status ${native.status}): ` +
        JSON.stringify(native.output));
    return review;
}

// The same answers, n = 12, at limit 0: sent answer by answer, then pasted
// at once at "Choose n" (the page shows them all there); the two reviews are
// the same, each as tolp-analyze --review gives it.
async function pastedAtOnce(pageUrl, analyze) {
    const answers = ['12', 'h', ...Array.from({length: 12}, (_, i) => String(i + 1)), ''];
    const page = await openPage(`${pageUrl}?0`, CLIPBOARD);
    for (const text of answers) {
        if (await page.evaluate(() => tolpTest.over())) {
            break;
        }
        await answer(page, text);
    }
    await page.waitForFunction(() => tolpTest.over());
    await page.keyboard.press('r');
    const byAnswer = await expectReviewedAsTheCommand(page, analyze, PAGE_MEMORY,
        'a game sent answer by answer: reviewed in the page as tolp-analyze --review does');
    await page.click('#new-game');
    await said(page, 'Choose n');
    await paste(page, answers.map((text) => `${text}\n`).join(''));
    await page.waitForFunction(() => tolpTest.over());
    await page.keyboard.press('r');
    const pasted = await expectReviewedAsTheCommand(page, analyze, PAGE_MEMORY,
        'the same answers pasted at once: reviewed in the page as tolp-analyze --review does');
    check(pasted.transcript.includes('Choose n\n12\nh\n1\n2\n') && pasted.report === byAnswer.report,
        'the pasted game, its answers shown under "Choose n", has the report of the game sent answer by answer',
        pasted.transcript.slice(0, 400));
    await closePage(page);
}

// The game: n = 30 at the default limit, each answer sent with the
// next one typed while the computer thinks (the page keeps it, and shows it
// where it was sent). Its review, the page's memory lowered to 24 MiB so
// that it is quick, is tolp-analyze --review --memory 24M's.
async function typedWhileTheComputerThinks(pageUrl, analyze) {
    const page = await openPage(pageUrl);
    await page.evaluate(() => tolpTest.reviewMemory(24 * 1024 * 1024));
    await answer(page, '30');
    await answer(page, 'h');
    const free = Array.from({length: 30}, (_, i) => 30 - i);
    while (!(await page.evaluate(() => tolpTest.output())).endsWith('Return to exit')) {
        const taken = (await page.evaluate(() => tolpTest.output())).matchAll(/takes (\d+)/g);
        [...taken].forEach((m) => free.includes(Number(m[1])) && free.splice(free.indexOf(Number(m[1])), 1));
        const before = await page.evaluate(() => tolpTest.output().length);
        await typeLine(page, String(free.shift() ?? 1));
        await typeLine(page, String(free.shift() ?? 1));
        await page.waitForFunction((length) => tolpTest.over() ||
            (tolpTest.output().length > length && /(take\? |Return to exit)$/.test(tolpTest.output())), before);
    }
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => tolpTest.over());
    await page.keyboard.press('r');
    const review = await expectReviewedAsTheCommand(page, analyze, '24M',
        'n = 30, answers typed while the computer thinks: reviewed in the page as tolp-analyze --review does');
    check(/take\? \d+\n\d+\n/.test(review.transcript), 'the page\'s transcript shows an answer typed before ' +
        'its question', review.transcript.slice(-600));
    await closePage(page);
}

// n = 41: its first positions hold more numbers than any machine's solver;
// the page says so, and names no command.
async function beyondEveryMachine(pageUrl, analyze) {
    const page = await openPage(`${pageUrl}?0`, CLIPBOARD);
    await page.evaluate(() => tolpTest.reviewMemory(24 * 1024 * 1024));
    await paste(page, ['41', 'h', ...Array.from({length: 41}, (_, i) => String(i + 1)), ''].map((t) => `${t}\n`)
        .join(''));
    await page.waitForFunction(() => tolpTest.over());
    await page.keyboard.press('r');
    await expectReviewedAsTheCommand(page, analyze, '24M',
        'n = 41, pasted: reviewed in the page as tolp-analyze --review does');
    const status = await page.locator('#status').textContent();
    check(status.includes('no machine can review them') && !status.includes('tolp-analyze'),
        'first positions of more than 40 numbers: the page says no machine can review them, and names no command',
        status);
    await closePage(page);
}

const heapUsed = async (page) => {
    const cdp = await page.context().newCDPSession(page);
    const {usedSize} = await cdp.send('Runtime.getHeapUsage');
    await cdp.detach();
    return usedSize;
};

// A review under way, then New game; the next game's review; then Stop.
async function stopAndAgain(pageUrl) {
    const page = await openPage(`${pageUrl}?0`);
    await playGame(page, 32, true, randomSource(32));
    const heapBefore = await heapUsed(page);
    await page.keyboard.press('r');
    await page.waitForFunction(() => tolpTest.review().progress.length > 0, null, {timeout: REVIEW_TIMEOUT_MS});
    const progress = await page.locator('#review-progress').textContent();
    check(/^n = 32: layer \d+\/\d+, +\d+%, \d+ s$/.test(progress), 'the solver\'s progress line shows while it works',
        progress);
    await page.click('#new-game');
    await said(page, 'Choose n');
    const left = await page.evaluate(() => tolpTest.reviewWorkers());
    const workers = await workersAfterEnding(page, 1);
    const hidden = await page.locator('#review-section').isHidden();
    check(left === 0 && workers === 1 && hidden, 'New game ends the review under way: no review worker ' +
        'left, the review gone', `${left} review workers, ${workers} workers of the page, review hidden: ${hidden}`);
    await playGame(page, 10, false, randomSource(10));
    await page.focus('#new-game');
    await page.keyboard.press('r');
    const second = await reviewed(page);
    check(second.report !== null && second.report.includes('n = 10,'),
        'a second review after that one works, asked for by R with the focus on New game', second.failure ?? '');
    await page.waitForFunction(() => tolpTest.reviewWorkers() === 0);
    const none = await workersAfterEnding(page, 0);
    check(none === 0, 'no worker of the page is left once the game and its review are done', `${none} workers`);
    const heapAfter = await heapUsed(page);
    check(heapAfter < heapBefore + 4 * 1024 * 1024, 'the page\'s memory is back where it was (within 4 MiB)',
        `${heapBefore} then ${heapAfter} bytes`);

    await page.click('#new-game');
    await said(page, 'Choose n');
    await playGame(page, 32, true, randomSource(33));
    await page.click('#review');
    await page.waitForFunction(() => tolpTest.review().progress.length > 0, null, {timeout: REVIEW_TIMEOUT_MS});
    await page.click('#review-stop');
    check(await page.evaluate(() => tolpTest.reviewWorkers()) === 0 &&
        (await page.locator('#status').textContent()).includes('stopped'), 'Stop ends the review and says so');
    await closePage(page);
}

// The review shown on a desktop and a phone: axe-core, and no sideways
// scrolling; the README's picture of it on a desktop, in `screenshots`.
async function reviewShown(pageUrl, screenshots) {
    for (const [device, context] of [['desktop 1280x800', {viewport: {width: 1280, height: 800}}],
        ['320 x 568', {viewport: {width: 320, height: 568}, deviceScaleFactor: 2, isMobile: true, hasTouch: true}]]) {
        const page = await openPage(`${pageUrl}?0`, context);
        await playGame(page, 20, false, randomSource(20));
        await page.keyboard.press('r');
        await reviewed(page);
        const violations = await axeViolations(page);
        check(violations.length === 0, `axe-core: no violations with the review shown (${device})`,
            violations.join('\n     '));
        const wide = await page.evaluate(() => document.documentElement.scrollWidth > document.documentElement.clientWidth);
        const small = await page.evaluate(() => [...document.querySelectorAll('button')]
            .filter((button) => button.checkVisibility()).map((button) => button.getBoundingClientRect())
            .filter((box) => box.width < 44 || box.height < 44).length);
        check(!wide && small === 0, `the review shown does not scroll sideways, and its buttons are 44 x 44 px ` +
            `at least (${device})`, `sideways: ${wide}, ${small} small buttons`);
        if (device.startsWith('desktop')) {
            await page.locator('#game-controls').evaluate((controls) => controls.scrollIntoView());
            await page.screenshot({path: join(screenshots, 'web-review.png'), scale: 'css'});
        }
        await closePage(page);
    }
}

export async function reviewChecks(pageUrl, analyze, screenshots) {
    await part('review: random games', () => randomGames(pageUrl, analyze));
    await part('review: beyond the page', () => beyondThePage(pageUrl, analyze));
    await part('review: above 2 GiB', () => aboveTwoGiB(pageUrl, analyze));
    await part('review: stop and again', () => stopAndAgain(pageUrl));
    await part('review: no game', () => noGame(pageUrl, analyze));
    await part('review: pasted at once', () => pastedAtOnce(pageUrl, analyze));
    await part('review: typed while the computer thinks', () => typedWhileTheComputerThinks(pageUrl, analyze));
    await part('review: beyond every machine', () => beyondEveryMachine(pageUrl, analyze));
    await part('review: shown', () => reviewShown(pageUrl, screenshots));
}
