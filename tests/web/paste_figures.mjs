// The figure of a flood: ten megabytes of refused answers pasted at "How
// many will you take?" (n = 3), to the end of the game: the time it takes,
// the longest the page's thread was busy at a stretch (its long tasks), the
// page's script heap at the end and the most memory the browser's
// processes held meanwhile, beside the same browser with a page at rest.
//
// Usage (after the web workflow and page_test_tools):
//   node tests/web/paste_figures.mjs PAGE NPM_DIR [MEGABYTES]
// or, within the browser test, tenMegabytePaste(pageUrl).
import {readFileSync, readdirSync} from 'node:fs';
import {resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

import {closePage, launchBrowser, openPage, part, setup} from './harness.mjs';

const REFUSED = 'x\n';

// The resident memory of this process's descendants (the browser's
// processes), in bytes.
function browserMemory() {
    const parents = new Map();
    const rss = new Map();
    for (const name of readdirSync('/proc')) {
        if (!/^\d+$/.test(name)) {
            continue;
        }
        try {
            const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            parents.set(Number(name), Number(fields[1]));
            rss.set(Number(name), Number(fields[21]) * 4096);
        } catch (error) {
            // the process has gone
        }
    }
    const mine = (pid) => {
        for (let at = pid; at > 1; at = parents.get(at) ?? 0) {
            if (at === process.pid) {
                return true;
            }
        }
        return false;
    };
    let total = 0;
    for (const [pid, bytes] of rss) {
        if (pid !== process.pid && mine(pid)) {
            total += bytes;
        }
    }
    return total;
}

const mib = (bytes) => `${(bytes / 2 ** 20).toFixed(0)} MiB`;

export async function tenMegabytePaste(pageUrl, megabytes = 10) {
    const page = await openPage(`${pageUrl}?0`, {permissions: ['clipboard-read', 'clipboard-write'],
        viewport: {width: 800, height: 700}});
    await page.evaluate(() => {
        window.longestTask = 0;
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
                window.longestTask = Math.max(window.longestTask, entry.duration);
            }
        }).observe({type: 'longtask'});
    });
    await page.keyboard.type('3\n');
    await page.waitForFunction(() => tolpTest.output().includes('Who to play first'));
    await page.keyboard.type('h\n');
    await page.waitForFunction(() => tolpTest.output().includes('How many will you take?'));
    await page.evaluate(() => tolpTest.keepOutput(false));
    const text = REFUSED.repeat(Math.ceil(megabytes * 2 ** 20 / REFUSED.length)) + '1\n\n';
    await page.evaluate((t) => navigator.clipboard.writeText(t), text);
    const atRest = browserMemory();
    let most = atRest;
    const sampler = setInterval(() => {
        most = Math.max(most, browserMemory());
    }, 200);
    const start = Date.now();
    await page.keyboard.press('Control+v');
    await page.waitForFunction(() => tolpTest.over(), null, {timeout: 600000, polling: 1000});
    const seconds = (Date.now() - start) / 1000;
    clearInterval(sampler);
    const heap = await page.evaluate(() => performance.memory.usedJSHeapSize);
    const longest = await page.evaluate(() => window.longestTask);
    console.log(`figure: ${megabytes} MB of refused answers pasted at "How many will you take?": ` +
        `${seconds.toFixed(1)} s to the end of the game, ` +
        `longest task ${(longest / 1000).toFixed(2)} s, the page's script heap at the end ${mib(heap)}, ` +
        `the browser's processes at most ${mib(most)} (${mib(atRest)} before the paste)`);
    await closePage(page);
}

if (process.argv[1] && resolve(process.argv[1]) === resolve(new URL(import.meta.url).pathname)) {
    const [pagePath, npmDir, megabytes] = process.argv.slice(2);
    await launchBrowser(npmDir, null);
    await part('a 10 MB paste', () => tenMegabytePaste(pathToFileURL(resolve(pagePath)).href,
        Number(megabytes ?? 10)));
    await setup.browser.close();
}
