// The review's figures of docs/web.md: the same game of n reviewed in the
// page and by tolp-analyze --review on one thread, for n = 20, 26, 30 and
// 32; with REVIEW_FIGURES=search, also the largest n whose game the page
// reviews whole (no position beyond it) within 10 s and within 60 s
// (minutes more).
import {performance} from 'node:perf_hooks';

import {check, closePage, openPage, part} from './harness.mjs';
import {PAGE_MEMORY, nativeReview, playGame, randomSource, reviewed} from './review_checks.mjs';

// The same game of n each time: the player first, with the moves of one
// seed, against the computer at limit 0, which always answers them alike.
async function reviewTimes(pageUrl, analyze, n) {
    const page = await openPage(`${pageUrl}?0`);
    await playGame(page, n, false, randomSource(n));
    await page.click('#review');
    const review = await reviewed(page, 600000);
    await closePage(page);
    const start = performance.now();
    const native = nativeReview(analyze, review.transcript, PAGE_MEMORY);
    const nativeMs = performance.now() - start;
    check(review.report === native.output, `n = ${n}: the page's review is the native one`);
    return {page: review.ms, native: nativeMs, blocks: review.plan.blocks,
        whole: !review.report.includes('beyond the solver')};
}

const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;

async function beside(pageUrl, analyze) {
    for (const n of [20, 26, 30, 32]) {
        const t = await reviewTimes(pageUrl, analyze, n);
        console.log(`figure: review of a game of n = ${n}: ${seconds(t.page)} in the page, ${seconds(t.native)} ` +
            `native on one thread, ratio ${(t.page / t.native).toFixed(1)}; the first position's ${t.blocks} ` +
            `blocks at ${Math.round(t.blocks / (t.page / 1000))} a second in the page`);
    }
}

// From n = 30 up, while a review takes less than a minute and no position
// is beyond the page.
async function largest(pageUrl, analyze) {
    let within10 = null;
    let within60 = null;
    for (let n = 30; n <= 40; n += 1) {
        const t = await reviewTimes(pageUrl, analyze, n);
        console.log(`figure: review of a game of n = ${n}: ${seconds(t.page)} in the page` +
            (t.whole ? '' : ', its first positions beyond the page'));
        if (t.page > 60000 || !t.whole) {
            break;
        }
        if (t.page <= 10000) {
            within10 = n;
        }
        within60 = n;
    }
    console.log(`figure: the largest n reviewed in the page within 10 s: ${within10}; within 60 s: ${within60}`);
}

export async function reviewFigures(pageUrl, analyze) {
    await part('review times in the page and native', () => beside(pageUrl, analyze));
    if (process.env.REVIEW_FIGURES === 'search') {
        await part('the largest n reviewed within 10 s and 60 s', () => largest(pageUrl, analyze));
    }
}
