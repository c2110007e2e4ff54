// The page for a screen reader and for the keyboard alone: axe-core finds no
// violation at load, mid-game and after the game, on a desktop and a phone;
// the accessibility tree holds every message of the game once, in the log,
// without the answers, and the input's description is the question; Tab
// and Shift+Tab move between the input and New game and out of the page,
// never into an answer; focus shows; after a game, a Return too many keeps
// it, and New game starts the next one with the focus in the input.
import {readFileSync} from 'node:fs';

import {SHORT_GAME, answer, check, closePage, npmFile, openPage, part, said, setup, typeLine} from './harness.mjs';

const DESKTOP = {viewport: {width: 1280, height: 800}};
const GAME_OVER = 'The game is over. New game plays another; R reviews this one.';

export async function axeViolations(page) {
    if (!await page.evaluate(() => 'axe' in window)) {
        await page.evaluate(readFileSync(npmFile('axe-core/axe.min.js'), 'utf8'));
    }
    const violations = await page.evaluate(async () => (await axe.run(document)).violations);
    return violations.map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`);
}

async function axeAt(page, moment, device) {
    const violations = await axeViolations(page);
    check(violations.length === 0, `axe-core: no violations ${moment} (${device})`, violations.join('\n     '));
}

async function axe(pageUrl) {
    for (const [device, context] of [['desktop 1280x800', DESKTOP], ['Pixel 7', setup.devices['Pixel 7']]]) {
        const page = await openPage(`${pageUrl}?0`, context);
        await axeAt(page, 'at load', device);
        for (const text of SHORT_GAME.slice(0, 4)) {
            await answer(page, text);
        }
        await axeAt(page, 'mid-game', device);
        for (const text of SHORT_GAME.slice(4)) {
            await answer(page, text);
        }
        await axeAt(page, 'after the game', device);
        await closePage(page);
    }
}

// The whole accessibility tree, as Chromium gives it to a screen reader.
async function accessibilityTree(page) {
    const cdp = await page.context().newCDPSession(page);
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const text = (node) => {
        const own = !node.ignored && node.role?.value === 'StaticText' ? node.name?.value ?? '' : '';
        return own + (node.childIds ?? []).map((id) => text(byId.get(id))).join('');
    };
    const find = (role, name) => nodes.find((node) => !node.ignored && node.role?.value === role &&
        (name === undefined || node.name?.value === name));
    return {nodes, text, find};
}

const words = (text) => text.replace(/\s+/g, ' ').trim();

async function reviewedHere(page) {
    await page.waitForFunction(() => tolpTest.reviewCount() > 0 && tolpTest.review().report !== null);
    return page.evaluate(() => tolpTest.review());
}

// What a screen reader finds in the page at this moment of a game.
async function screenReaderView(page, question) {
    const tree = await accessibilityTree(page);
    const output = await page.evaluate(() => tolpTest.output());
    const log = tree.find('log');
    const live = tree.nodes.filter((node) => !node.ignored &&
        node.properties?.some((p) => p.name === 'live' && p.value.value === 'polite'));
    const logText = log ? tree.text(log) : '';
    check(log && live.includes(log) && words(logText) === words(output),
        `every message the game has written is in the log (a polite live region), once, and no answer (${question})`,
        `log: ${JSON.stringify(logText.slice(-200))}`);
    const root = tree.nodes.find((node) => !node.parentId);
    const outside = tree.text(root).replace(logText, '');
    const repeated = output.split('\n').map((line) => line.trim()).filter((line) => line.length > 3 && outside.includes(line));
    check(repeated.length === 0, `no message of the game is in the tree a second time (${question})`, repeated.join(' | '));
    const input = tree.find('textbox');
    check(input?.name?.value === 'Your answer' && input?.description?.value === question,
        `the input is "Your answer", described by "${question}"`,
        `${input?.name?.value} / ${input?.description?.value}`);
}

async function screenReader(pageUrl) {
    const page = await openPage(`${pageUrl}?0`, DESKTOP);
    const tree = await accessibilityTree(page);
    check(tree.find('heading', 'Tolp 2') && tree.find('main') && tree.find('button', 'New game') &&
        tree.find('button', 'Send') && await page.evaluate(() => document.documentElement.lang) === 'en',
        'the page has the heading "Tolp 2", a main landmark, named buttons and its language');
    await screenReaderView(page, 'Choose n');
    for (const text of SHORT_GAME.slice(0, 3)) {
        await answer(page, text);
    }
    await screenReaderView(page, 'How many will you take?');
    for (const text of SHORT_GAME.slice(3)) {
        await answer(page, text);
    }
    await screenReaderView(page, GAME_OVER);
    await closePage(page);
}

// The id of the focused element, or "out" when the focus has left the page.
const focused = (page) => page.evaluate(() => (document.hasFocus() && document.activeElement?.id) || 'out');
const outlined = (page) => page.evaluate(() => {
    const style = getComputedStyle(document.activeElement);
    return style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2;
});

// Where the focus goes, key by key, from the input at load. (Once the focus
// has left, headless Chromium sometimes wraps it round instead of letting it
// leave again, so each page leaves once.)
async function focusSteps(page, keys) {
    const steps = [await focused(page)];
    for (const key of keys) {
        await page.keyboard.press(key);
        steps.push(await focused(page));
    }
    return steps.join(' → ');
}

async function keyboard(pageUrl) {
    const first = await openPage(`${pageUrl}?0`, DESKTOP);
    const inputOutlined = await outlined(first);
    await first.keyboard.type('1');
    const forward = await focusSteps(first, ['Tab', 'Shift+Tab', 'Tab']);
    const buttonOutlined = await outlined(first);
    await first.keyboard.press('Tab');
    const leaving = `${forward} → ${await focused(first)}`;
    await closePage(first);
    const page = await openPage(`${pageUrl}?0`, DESKTOP);
    const backward = await focusSteps(page, ['Shift+Tab', 'Tab']);
    check(leaving === 'answer → new-game → answer → new-game → moves-summary' &&
        backward === 'answer → out → answer',
        'the input has the focus at load; Tab reaches New game and Shift+Tab comes back; Tab from New game ' +
        'goes on to the moves so far, and Shift+Tab from the input leaves the page', `${leaving}; ${backward}`);
    check(inputOutlined && buttonOutlined, 'the focused input and button show an outline');

    await typeLine(page, '10');
    for (const text of SHORT_GAME.slice(1)) {
        await page.keyboard.type(text.slice(0, 1));
        await page.keyboard.press('Tab');
        await page.keyboard.press('Shift+Tab');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Shift+Tab');
        await page.keyboard.press('End');  // coming back by Tab selects the line
        await answer(page, text.slice(1));
    }
    const sent = await page.evaluate(() => tolpTest.sent());
    check(sent === `${SHORT_GAME.join('\n')}\n`, 'no Tab reaches the game', JSON.stringify(sent));

    await page.keyboard.press('Enter');  // a Return too many
    await page.waitForTimeout(300);
    const kept = await page.evaluate(() => tolpTest.over() && tolpTest.output().endsWith('Return to exit'));
    const afterReturn = await focused(page);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !tolpTest.over() && tolpTest.output().includes('Choose n'));
    check(kept && afterReturn === 'answer' && await focused(page) === 'answer',
        'after a game, a Return too many keeps it; Enter on New game starts the next one, with the focus in ' +
        'the input');
    await closePage(page);
}

// Focus never falls to the page's body: Stop pressed from the keyboard
// gives it to Review this game, and a review that ends while Stop has it
// gives it to the report's heading.
async function focusAfterReview(pageUrl) {
    for (const [device, context] of [['desktop', DESKTOP], ['Pixel 7', setup.devices['Pixel 7']]]) {
        const page = await openPage(`${pageUrl}?0`, context);
        for (const text of SHORT_GAME) {
            await answer(page, text);
        }
        await page.evaluate(() => tolpTest.holdReviews(true));
        await page.keyboard.press('r');
        await page.focus('#review-stop');
        await page.keyboard.press('Enter');
        await page.waitForTimeout(100);
        const afterStop = await focused(page);
        await page.keyboard.press('r');
        await page.focus('#review-stop');
        await page.evaluate(() => tolpTest.holdReviews(false));
        await page.waitForFunction(() => tolpTest.review().report !== null);
        await page.waitForTimeout(100);
        const afterReport = await focused(page);
        check(afterStop === 'review' && afterReport === 'review-heading' && await outlined(page),
            `${device}: focus never falls to the body: after Stop it is on Review this game, after a review ` +
            'that ends while Stop has it on the report\'s heading, outlined', `${afterStop}, ${afterReport}`);
        await closePage(page);
    }
}

// While the computer thinks, the status says so; its move clears it.
async function thinking(pageUrl) {
    const page = await openPage(`${pageUrl}?1.5`, DESKTOP);
    await answer(page, '30');
    await typeLine(page, 'c');
    await page.waitForFunction(() => document.getElementById('status').textContent === 'The computer is thinking.');
    const early = await page.evaluate(() => !tolpTest.output().includes('Computer searched'));
    await said(page, 'How many will you take?');
    await page.waitForTimeout(50);
    const after = await page.locator('#status').textContent();
    check(early && after === '', 'the status says "The computer is thinking." while it does, and no more after ' +
        'its move', JSON.stringify(after));
    await closePage(page);
}

// The moves of SHORT_GAME as the page lists them to be read back: the
// refused 99 is no move.
const SHORT_GAME_MOVES = ['25 tolps to start', 'You took 1', 'The computer took 2, 22 left', 'You took 3',
    'The computer took 4, 15 left', 'You took 5', 'The computer took 6, 4 left', 'You took 7', 'I win'];

// A player reads the moves back, in order, at any time; the review comes
// as its summary in the status and its moves as a table, each move a row,
// the report's lines kept from the tree.
async function movesAndReview(pageUrl) {
    for (const [device, context] of [['desktop', DESKTOP], ['Pixel 7', setup.devices['Pixel 7']]]) {
        const page = await openPage(`${pageUrl}?0`, context);
        for (const text of SHORT_GAME) {
            await answer(page, text);
        }
        const moves = await page.locator('#moves-list li').allTextContents();
        await page.click('#moves-summary');
        const tree = await accessibilityTree(page);
        const listed = tree.nodes.filter((node) => !node.ignored && node.role?.value === 'listitem')
            .map((node) => words(tree.text(node)));
        check(JSON.stringify(moves) === JSON.stringify(SHORT_GAME_MOVES) &&
            SHORT_GAME_MOVES.every((move) => listed.includes(move)),
            `${device}: the moves so far, read back in order as list items, the refused answer left out`,
            JSON.stringify(moves));
        await page.keyboard.press('r');
        const review = await reviewedHere(page);
        const summary = review.report.trim().split('\n\n').pop().replace(/\s+/g, ' ');
        await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('The review is'));
        const status = await page.locator('#status').textContent();
        const after = await accessibilityTree(page);
        const table = after.find('table');
        const rows = after.nodes.filter((node) => !node.ignored && node.role?.value === 'row');
        const inTree = words(after.text(after.nodes.find((node) => !node.parentId)));
        check(status === `The review is ready, below the game. ${summary}` && table && rows.length === 8 &&
            !inTree.includes('move by pile took verdict'),
            `${device}: the review is announced as its summary, its moves a table of a row each`,
            `${status} / ${rows.length} rows`);
        await closePage(page);
    }
}

export async function accessChecks(pageUrl) {
    await part('axe-core', () => axe(pageUrl));
    await part('screen reader', () => screenReader(pageUrl));
    await part('keyboard', () => keyboard(pageUrl));
    await part('focus after a review', () => focusAfterReview(pageUrl));
    await part('thinking', () => thinking(pageUrl));
    await part('moves read back and the review summed up', () => movesAndReview(pageUrl));
}
