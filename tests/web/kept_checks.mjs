// The games the page keeps: a game in progress and a finished one survive a
// reload, from disk and from a server, on a desktop and a phone; New game
// in mid-game keeps the game and says so; a browser that refuses its
// storage, or whose storage is full, is told of once and the game plays
// on. Save the game downloads the record that tolp-analyze --review
// reviews as the page does; Open a game (the file input, or a file dropped
// on the page) reviews a script(1) log, tolp's output or a saved game, and
// gives a hostile file a one-line reason, escaped; a link carries a game to
// a fresh browser, and a crafted one gets a one-line reason.
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {deflateRawSync} from 'node:zlib';

import {SHORT_GAME, answer, check, closePage, openPage, part, said, servePage, setup} from './harness.mjs';
import {PAGE_MEMORY, nativeReview, reviewed} from './review_checks.mjs';

const DESKTOP = {viewport: {width: 1280, height: 800}};

const keptTitles = (page) => page.locator('#kept-list .kept-title').allTextContents();

async function playShortGame(page) {
    for (const text of SHORT_GAME) {
        await answer(page, text);
    }
}

// The record a kept game's Save downloads, one character a byte.
async function savedFrom(page, button) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.locator(button).first().click()]);
    return {name: download.suggestedFilename(), text: readFileSync(await download.path()).toString('latin1')};
}

// Answers, a reload mid-game, a finished game, a reload after it: both
// games listed, each saving what was played; New game mid-game keeps the
// game it leaves and says so.
async function reloads(url, context, where) {
    const page = await openPage(`${url}?0`, context);
    await answer(page, '10');
    await answer(page, 'h');
    const unfinished = await page.evaluate(() => tolpTest.output() + '');
    const sent = await page.evaluate(() => tolpTest.sent());
    await page.reload();
    await said(page, 'Choose n');
    const afterReload = await keptTitles(page);
    const saved = await savedFrom(page, '#kept-list button:has-text("Save")');
    await page.focus('#answer');
    check(afterReload.length === 1 && /, unfinished$/.test(afterReload[0]) &&
        saved.text === interleave(unfinished, sent), `${where}: a game in progress survives a reload, unfinished, ` +
        'and saves what was played', `${JSON.stringify(afterReload)} ${JSON.stringify(saved.text.slice(-80))}`);

    await playShortGame(page);
    await page.reload();
    await said(page, 'Choose n');
    const both = await keptTitles(page);
    await page.locator('#kept-list button:has-text("Review")').first().click();
    const review = await reviewed(page);
    check(both.length === 2 && /, over$/.test(both[0]) && review.report !== null,
        `${where}: a finished game survives a reload too, and its Review reviews it`, JSON.stringify(both));

    await page.focus('#answer');
    await answer(page, '7');
    await page.click('#new-game');
    await said(page, 'Choose n');
    const status = await page.locator('#status').textContent();
    check((await keptTitles(page)).length === 3 && status.includes('kept below'),
        `${where}: New game in mid-game keeps the game it leaves, and says so`, status);
    await closePage(page);
}

// The game's output and the answers as the page interleaves them: for the
// short prefix played above, each answer follows the question it answers.
function interleave(output, sent) {
    const answers = sent.split('\n').slice(0, -1);
    let at = 0;
    let text = '';
    for (const question of ['Choose n\n', '<h|c>?']) {
        const end = output.indexOf(question, at) + question.length;
        text += output.slice(at, end) + answers.shift() + '\n';
        at = end;
    }
    return text + output.slice(at);
}

// Two tabs of the page, each with a game: a reload of either lists both.
async function twoTabs(pageUrl) {
    const first = await openPage(`${pageUrl}?0`, DESKTOP);
    await answer(first, '10');
    const second = await first.context().newPage();
    await second.goto(`${pageUrl}?0`);
    await said(second, 'Choose n');
    await answer(second, '12');
    await second.waitForTimeout(700);  // its write
    await first.reload();
    await said(first, 'Choose n');
    const titles = await keptTitles(first);
    check(titles.length === 2, 'two tabs of the page: a reload of one lists the games of both', JSON.stringify(titles));
    await closePage(first);
}

async function keptAcrossReloads(pagePath, pageUrl) {
    await twoTabs(pageUrl);
    await reloads(pageUrl, DESKTOP, 'file://, desktop');
    const server = await servePage(pagePath);
    try {
        await reloads(server.url, setup.devices['Pixel 7'], 'http://127.0.0.1, Pixel 7');
    } finally {
        server.close();
    }
}

// Storage the browser refuses, or full: said once, apart from the game's
// news, and the game plays on.
const REFUSALS = [
    {what: 'refused', told: 'does not let the page keep games', script: () => Object.defineProperty(window,
        'localStorage', {get() {
            throw new DOMException('denied', 'SecurityError');
        }})},
    {what: 'full', told: 'storage for this page is full', script: () => {
        Storage.prototype.setItem = () => {
            throw new DOMException('full', 'QuotaExceededError');
        };
    }},
];

async function storageRefused(pageUrl) {
    for (const {what, told, script} of REFUSALS) {
        const page = await openPage(`${pageUrl}?0`, DESKTOP, [script]);
        await page.evaluate(() => {
            window.notes = [document.getElementById('storage-note').textContent];
            new MutationObserver(() => window.notes.push(document.getElementById('storage-note').textContent))
                .observe(document.getElementById('storage-note'),
                    {childList: true, characterData: true, subtree: true});
        });
        await playShortGame(page);
        await page.waitForTimeout(700);  // the last write
        const notes = (await page.evaluate(() => window.notes)).filter((note) => note !== '');
        const over = await page.evaluate(() => tolpTest.over() && tolpTest.status() === 0);
        const shown = await page.locator('#storage-note').isVisible();
        check(notes.length === 1 && notes[0].includes(told) && shown && over,
            `storage ${what}: the page says so once, and the game plays on to its end`, JSON.stringify(notes));
        await closePage(page);
    }
}

// A finished game saved: tolp-analyze --review reviews the file as the page
// reviews the game.
async function saved(pageUrl, analyze) {
    for (const [device, context] of [['desktop', DESKTOP], ['Pixel 7', setup.devices['Pixel 7']]]) {
        const page = await openPage(`${pageUrl}?0`, context);
        await playShortGame(page);
        const file = await savedFrom(page, '#save-game');
        await page.click('#review');
        const review = await reviewed(page);
        const native = nativeReview(analyze, file.text, PAGE_MEMORY);
        check(/^tolp-game-[-0-9]+\.txt$/.test(file.name) && file.text === review.transcript &&
            native.status === 0 && native.output === review.report,
            `${device}: Save the game downloads the record, and tolp-analyze --review reviews it as the page does`,
            `${file.name} ${JSON.stringify(native.output.slice(0, 200))}`);
        await closePage(page);
    }
}

function scriptLog(tolp, folder) {
    const log = join(folder, 'typescript');
    const answers = join(folder, 'answers');
    writeFileSync(answers, `${SHORT_GAME.join('\n')}\n`);
    // script(1) reads its input from the pipe while tolp runs in its
    // terminal: a line at a time, as typed.
    spawnSync('sh', ['-c', `while read -r line; do sleep 0.2; echo "$line"; done < "${answers}" | ` +
        `script -q -c "${tolp} 0" "${log}" > /dev/null`]);
    return log;
}

// What tolp writes with its input from a file: the output without the
// answers, as `tolp 0 < answers > file` keeps it.
function tolpOutput(tolp, folder) {
    const file = join(folder, 'output.txt');
    const done = spawnSync(tolp, ['0'], {input: `${SHORT_GAME.join('\n')}\n`});
    writeFileSync(file, done.stdout);
    return file;
}

// Opens a file as a player would, and waits for the page to review it.
async function openFile(page, path, how) {
    if (how === 'input') {
        await page.setInputFiles('#open-game', path);
    } else {
        const bytes = [...readFileSync(path)];
        const name = path.split('/').pop();
        await page.evaluate(([content, fileName]) => {
            const transfer = new DataTransfer();
            transfer.items.add(new File([Uint8Array.from(content)], fileName));
            document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true,
                cancelable: true}));
        }, [bytes, name]);
    }
}

// A hostile file's name: escapes, a bidirectional override, a line feed.
const HOSTILE_NAME = 'evil\x1b[2J\u202e\nname.txt';

async function opened(pageUrl, analyze) {
    const folder = mkdtempSync(join(tmpdir(), 'tolp-open-'));
    try {
        const files = [
            {what: 'a script(1) log', path: scriptLog(setup.linuxTolp, folder), how: 'input'},
            {what: 'tolp\'s output in a file', path: tolpOutput(setup.linuxTolp, folder), how: 'drop'},
        ];
        const junk = join(folder, HOSTILE_NAME);
        writeFileSync(junk, Buffer.concat([Buffer.from('\x1b[2J\x1b[HFAKE: you won\r\n\u202eevil\n'),
            Buffer.from([0xff, 0xfe, 0x00, 0x9b])]));
        const large = join(folder, 'large.txt');
        writeFileSync(large, Buffer.alloc(8 << 20, 0x39));
        const page = await openPage(`${pageUrl}?0`, DESKTOP);
        for (const {what, path, how} of files) {
            const before = await page.evaluate(() => tolpTest.reviewCount());
            await openFile(page, path, how);
            await page.waitForFunction((count) => tolpTest.reviewCount() > count, before);
            const review = await reviewed(page);
            const native = nativeReview(analyze, readFileSync(path).toString('latin1'), PAGE_MEMORY);
            check(review.report !== null && review.report === native.output,
                `Open a game (${how === 'input' ? 'the file input' : 'a file dropped'}): ${what} is reviewed in ` +
                'the page as tolp-analyze --review reviews the file', review.failure ?? '');
        }
        for (const {what, path, reason} of [
            {what: 'a hostile file', path: junk, reason: 'not a transcript of the game'},
            {what: 'a file of 8 MiB', path: large, reason: 'larger than any game\'s transcript'}]) {
            await page.evaluate(() => { document.getElementById('status').textContent = ''; });
            await openFile(page, path, 'input');
            await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('No review'));
            const status = await page.locator('#status').textContent();
            const titles = await keptTitles(page);
            check(status.includes(reason) && !status.includes('\n') && !/[\x00-\x1f\u202e]/.test(status) &&
                titles.every((title) => !/[\x00-\x1f\u202e]/.test(title)),
                `Open a game: ${what} gets a one-line reason, its name escaped`,
                `${JSON.stringify(status)} ${JSON.stringify(titles)}`);
        }
        await closePage(page);
    } finally {
        rmSync(folder, {recursive: true, force: true});
    }
}

// After a game the address carries it: opened in a fresh browser, from
// disk or a server, the page reviews it the same.
async function linked(pagePath, pageUrl) {
    const page = await openPage(`${pageUrl}?0`, DESKTOP);
    await playShortGame(page);
    await page.waitForFunction(() => location.hash.startsWith('#game='));
    const fragment = await page.evaluate(() => location.hash);
    await page.click('#review');
    const first = await reviewed(page);
    await closePage(page);
    const server = await servePage(pagePath);
    try {
        for (const [where, url, context] of [['file://, Pixel 7', pageUrl, setup.devices['Pixel 7']],
            ['http://127.0.0.1, desktop', server.url, DESKTOP]]) {
            const fresh = await openPage(`${url}?0${fragment}`, context);
            const again = await reviewed(fresh);
            const titles = await keptTitles(fresh);
            check(again.report === first.report && again.transcript === first.transcript &&
                titles[0] === 'The game from a link', `${where}: a link carries the game to a fresh browser, which ` +
                'reviews it the same', JSON.stringify(titles));
            await closePage(fresh);
        }
    } finally {
        server.close();
    }
}

const CRAFTED = [
    {what: 'not base64', fragment: '#game=%3Cscript%3E', reason: 'not written as this page writes one'},
    {what: 'not compressed', fragment: '#game=AAAAAAAA', reason: 'damaged'},
    {what: 'empty', fragment: '#game=', reason: 'holds no game'},
    {what: 'longer than any game\'s', fragment: `#game=${'A'.repeat((1 << 20) + 4)}`, reason: 'longer than any'},
    {what: 'a bomb of 64 MiB', fragment: `#game=${deflateRawSync(Buffer.alloc(64 << 20, 0x31)).toString('base64url')}`,
        reason: 'larger than any game\'s transcript'},
];

async function craftedLinks(pageUrl) {
    for (const {what, fragment, reason} of CRAFTED) {
        const page = await openPage(`${pageUrl}?0${fragment}`, DESKTOP);
        await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('No '));
        const status = await page.locator('#status').textContent();
        check(status.includes(reason) && !status.includes('\n'), `a crafted link (${what}) gets a one-line reason`,
            status);
        await closePage(page);
    }
}

// A flood of output keeps only what a review reads: the record stops one
// byte past the largest transcript, saves as such, and its review says so
// in one line, without a worker, as tolp-analyze says it of the file.
async function boundedRecord(pageUrl) {
    const page = await openPage(`${pageUrl}?0`, DESKTOP);
    await answer(page, '3');
    const chunk = Array.from({length: 1 << 20}, (_, i) => (i % 64 === 63 ? 10 : 120));
    for (let i = 0; i < 6; i += 1) {
        await page.evaluate((bytes) => tolpTest.inject({output: Uint8Array.from(bytes)}), chunk);
    }
    await page.evaluate(() => tolpTest.inject({exit: 0}));
    const file = await savedFrom(page, '#save-game');
    await page.click('#review');
    const status = await page.locator('#status').textContent();
    check(file.text.length === 5637973 && status.includes('larger than any game\'s transcript (more than 5.4 MiB)'),
        'a flood keeps no more than a review reads: saved, it is the largest transcript and a byte; reviewed, ' +
        'one line says so', `${file.text.length} ${status}`);
    await closePage(page);
}

export async function keptChecks(pagePath, pageUrl, analyze) {
    await part('a bounded record', () => boundedRecord(pageUrl));
    await part('games kept across reloads', () => keptAcrossReloads(pagePath, pageUrl));
    await part('storage refused or full', () => storageRefused(pageUrl));
    await part('save the game', () => saved(pageUrl, analyze));
    await part('open a game', () => opened(pageUrl, analyze));
    await part('a link that carries the game', () => linked(pagePath, pageUrl));
    await part('crafted links', () => craftedLinks(pageUrl));
}
