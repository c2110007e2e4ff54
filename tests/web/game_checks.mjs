// The game in the page plays exactly as the Linux tolp: random dialogues
// compared byte for byte; games typed key by key from file:// and from
// http://127.0.0.1, with Backspace, Ctrl-D and new games; the time limit
// from the page's address.
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {basename, join} from 'node:path';
import {pathToFileURL} from 'node:url';

import {check, closePage, linux, openPage, part, said, servePage, setup, shownTranscript, typeLine} from
    './harness.mjs';

// A whole game at limit 0, typed key by key: a slip mended with Backspace,
// a refused move, a win, and Return to exit.
export const TYPED_INPUT = '5\nh\n9\n1\n3\n\n';
export async function typedGame(page) {
    await page.keyboard.type('56');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    await said(page, 'Who to play first');
    await typeLine(page, 'h');
    await said(page, 'How many will you take?');
    await typeLine(page, '9');
    await said(page, "You can't do that!");
    await typeLine(page, '1');
    await said(page, 'Computer searched');
    await typeLine(page, '3');
    await said(page, 'Return to exit');
}

async function dialogues(pageUrl, dialoguesPath) {
    const page = await openPage(`${pageUrl}?0`);
    const cases = JSON.parse(readFileSync(dialoguesPath, 'latin1'));
    let same = 0;
    const differing = [];
    for (const [i, c] of cases.entries()) {
        const got = await page.evaluate(([args, input]) => tolpTest.play(args, input), [c.args, c.input]);
        if (got.output === c.output && got.status === c.status) {
            same += 1;
        } else if (differing.length < 3) {
            differing.push(`dialogue ${i}: args ${JSON.stringify(c.args).slice(0, 80)}, ` +
                `input ${JSON.stringify(c.input).slice(0, 200)}\n     page (status ${got.status}): ` +
                `${JSON.stringify(got.output.slice(-200))}\n     linux (status ${c.status}): ` +
                `${JSON.stringify(c.output.slice(-200))}`);
        }
    }
    check(same === cases.length, `${same} of ${cases.length} dialogues the same as the Linux tolp`,
        differing.join('\n     '));

    // 0x1A ends only the answer being read on a terminal: the game goes on.
    const marked = await page.evaluate(() => tolpTest.play(['0'], '5\nh\n1\x1a3\n\n'));
    const expected = linux(['0'], '5\nh\n1\n3\n\n');
    check(marked.output === expected.output && marked.status === 0,
        '0x1A at the terminal ends the answer, not the input', JSON.stringify(marked.output.slice(-120)));
    await closePage(page);
}

const newGameStarted = (page) =>
    page.waitForFunction(() => !tolpTest.over() && tolpTest.output().includes('Choose n'));

// A game typed from disk; a Return too many after the end, which keeps the
// game; Ctrl-D at a prompt; a new game with the button; Ctrl-D after
// characters.
async function keys(pageUrl) {
    const page = await openPage(`${pageUrl}?0`);
    await typedGame(page);
    check(/Choose n\n5\n/.test(await shownTranscript(page)), 'Backspace edits the line before it is sent');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => tolpTest.over());
    const typed = await page.evaluate(() => ({output: tolpTest.output(), status: tolpTest.status()}));
    const expected = linux(['0'], TYPED_INPUT);
    check(typed.output === expected.output && typed.status === 0, 'a game typed from file:// as on Linux',
        JSON.stringify(typed.output.slice(-200)));
    check((await page.locator('#status').textContent()).includes('The game is over'),
        'the page says that the game is over, outside the transcript');

    const shownAtEnd = await shownTranscript(page);
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await page.waitForTimeout(300);
    check(await page.evaluate(() => tolpTest.over()) && await shownTranscript(page) === shownAtEnd &&
        await page.locator('#review').isVisible() && await page.locator('#save-game').isVisible(),
        'Return after the end keeps the finished game on the screen, with Review this game and Save the game');
    await page.click('#new-game');
    await newGameStarted(page);
    await page.keyboard.press('Control+d');
    await page.waitForFunction(() => tolpTest.over());
    const ended = await page.evaluate(() => ({output: tolpTest.output(), status: tolpTest.status()}));
    const empty = linux(['0'], '');
    check(ended.output === empty.output && ended.status === 0,
        'New game starts a new game; Ctrl-D at "Choose n" ends it as at a Linux terminal',
        JSON.stringify(ended.output.slice(-120)));

    await page.click('#new-game');
    await newGameStarted(page);
    await typeLine(page, '3');
    await said(page, 'Who to play first');
    await typeLine(page, 'h');
    await said(page, 'How many will you take?');
    // After a character, Ctrl-D sends it without a line feed; the second
    // one, on the now empty line, ends the input.
    await page.keyboard.type('1');
    await page.keyboard.press('Control+d');
    await page.keyboard.press('Control+d');
    await page.waitForFunction(() => tolpTest.over());
    const midGame = await page.evaluate(() => tolpTest.output());
    check(midGame === linux(['0'], '3\nh\n1').output,
        'the New game button starts a game with the input focused; Ctrl-D sends "1" without a line feed, ' +
        'then ends the input');
    await closePage(page);
}

// The same typed game from a plain static web server, no special headers.
async function served(pagePath) {
    const server = await servePage(pagePath);
    try {
        const page = await openPage(`${server.url}?0`);
        await typedGame(page);
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => tolpTest.over());
        const output = await page.evaluate(() => tolpTest.output());
        check(output === linux(['0'], TYPED_INPUT).output, 'a game typed from http://127.0.0.1 as on Linux');
        await closePage(page);
    } finally {
        server.close();
    }
}

async function limitShown(page, shown) {
    await typeLine(page, '4');
    await said(page, 'Who to play first');
    return (await page.evaluate(() => tolpTest.output())).includes(`a time limit of ${shown} seconds`);
}

// The time limit comes from the page's address, and the time control shows
// it; the control sets the next game's limit, and the address's query with
// it, so that a reload plays the same.
async function address(pageUrl) {
    for (const [query, shown] of [['', '0.950000'], ['?2.5', '2.500000'], ['?1e-1', '0.100000'], ['?word', '0.000000']]) {
        const page = await openPage(`${pageUrl}${query}`);
        const control = await page.locator('#time-limit').inputValue();
        check(await limitShown(page, shown) && control === decodeURIComponent(query.slice(1)),
            `tolp.html${query} plays with ${shown} s per move, and the time control shows "${control}"`);
        await closePage(page);
    }
    const typedLimits = [['0.25', '0.250000', '?0.25'], ['', '0.950000', ''], ['1 e', '1.000000', '?1%20e']];
    for (const [typed, shown, query] of typedLimits) {
        const page = await openPage(`${pageUrl}?3`);
        await page.getByLabel('time per move').fill(typed);
        await page.getByLabel('time per move').dispatchEvent('change');
        await page.click('#new-game');
        const args = await page.evaluate(() => tolpTest.args());
        const ok = await limitShown(page, shown) &&
            JSON.stringify(args) === JSON.stringify(typed === '' ? [] : [typed]);
        check(ok && new URL(page.url()).search === query,
            `the time control "${typed}" sets the next game's limit (${shown} s) and the address's query "${query}"`,
            `${JSON.stringify(args)} ${page.url()}`);
        await closePage(page);
    }
}

// The page a player loads, without the tests' hook, adds nothing to the
// window: no test hook, no store of output kept for tests.
async function noHook(pageUrl) {
    const folder = mkdtempSync(join(tmpdir(), 'tolp-blank-'));
    writeFileSync(join(folder, 'blank.html'), '<!DOCTYPE html><title>blank</title>');
    const context = await setup.browser.newContext();
    const page = await context.newPage();
    await page.goto(pathToFileURL(join(folder, 'blank.html')).href);
    const blank = await page.evaluate(() => Object.getOwnPropertyNames(window));
    await page.goto(`${pageUrl}?0`);
    await page.waitForFunction(() => document.body.innerText.includes('Choose n'));
    const added = await page.evaluate((before) => Object.getOwnPropertyNames(window).filter((name) => !before.includes(name)),
        blank);
    check(added.length === 0, 'the page a player loads adds nothing to the window (no test hook)', added.join(' '));
    await context.close();
    rmSync(folder, {recursive: true});
}

export async function gameChecks(pageUrl, pagePath, dialoguesPath) {
    await part('no test hook', () => noHook(pageUrl));
    await part('dialogues', () => dialogues(pageUrl, dialoguesPath));
    await part('keys', () => keys(pageUrl));
    await part('http', () => served(pagePath));
    await part('address', () => address(pageUrl));
}
