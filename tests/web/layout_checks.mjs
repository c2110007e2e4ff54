// The page on phones and zoomed: at 320 x 568, 360 x 740, on a Pixel 7 and an iPhone 13
// (touch on), and at 1280 x 800 zoomed to 200 % and 400 %, the document
// never scrolls sideways, every line the game writes lies inside the
// viewport's width and no word of it is broken across two lines; with the
// height cut to 55 % (a phone's keyboard up) as at full height, the input
// and the question are inside the visual viewport after every move, and the
// end of the game and Review this game after the last. Takes
// the README's pictures of a game on a desktop and on a phone.
import {join} from 'node:path';

import {SHORT_GAME, answer, check, closePage, openPage, part, replied, setup} from './harness.mjs';

function sizes() {
    const {devices} = setup;
    return [
        ['320 x 568', {viewport: {width: 320, height: 568}, deviceScaleFactor: 2, isMobile: true, hasTouch: true}],
        ['360 x 740', {viewport: {width: 360, height: 740}, deviceScaleFactor: 3, isMobile: true, hasTouch: true}],
        ['Pixel 7', devices['Pixel 7']],
        ['iPhone 13', devices['iPhone 13']],
        ['1280 x 800 at 200 %', {viewport: {width: 640, height: 400}, deviceScaleFactor: 2}],
        ['1280 x 800 at 400 %', {viewport: {width: 320, height: 200}, deviceScaleFactor: 4}],
    ];
}

// Whether the input and the end of the game's last line are inside the
// visual viewport.
function answerLineInView(page) {
    return page.evaluate(() => {
        const viewport = window.visualViewport;
        const inside = (box) => box.top >= viewport.offsetTop - 1 && box.bottom <= viewport.offsetTop + viewport.height + 1;
        const walker = document.createTreeWalker(document.getElementById('transcript'), NodeFilter.SHOW_TEXT);
        let last = null;
        while (walker.nextNode()) {
            if (!walker.currentNode.parentElement.closest('.player') && walker.currentNode.data.trim() !== '') {
                last = walker.currentNode;
            }
        }
        const range = document.createRange();
        const end = last.data.trimEnd().length;
        range.setStart(last, end - 1);
        range.setEnd(last, end);
        return inside(document.getElementById('answer').getBoundingClientRect()) &&
            inside(range.getBoundingClientRect());
    });
}

// Where the game's words lie: those that reach past the viewport's edges,
// and those whose letters are not all on one line.
function wordsOnScreen(page) {
    return page.evaluate(() => {
        const width = document.documentElement.clientWidth;
        const walker = document.createTreeWalker(document.getElementById('transcript'), NodeFilter.SHOW_TEXT);
        const range = document.createRange();
        const outside = new Set();
        const broken = new Set();
        let word = null;
        let block = null;
        while (walker.nextNode()) {
            const node = walker.currentNode;
            if (node.parentElement.closest('.player') || node.parentElement.closest('div') !== block) {
                word = null;  // an answer, or a new block, ends the word before it
                block = node.parentElement.closest('div');
            }
            if (node.parentElement.closest('.player')) {
                continue;
            }
            for (let i = 0; i < node.data.length; i += 1) {
                if (/\s/.test(node.data[i])) {
                    word = null;
                    continue;
                }
                range.setStart(node, i);
                range.setEnd(node, i + 1);
                const box = range.getBoundingClientRect();
                word = word ?? {top: box.top, text: ''};
                word.text += node.data[i];
                if (box.left < -0.5 || box.right > width + 0.5) {
                    outside.add(word);
                }
                if (Math.abs(box.top - word.top) > 1) {
                    broken.add(word);
                }
            }
        }
        const texts = (words) => [...words].map((w) => w.text);
        return {outside: texts(outside), broken: texts(broken), scrollWidth: document.documentElement.scrollWidth,
            width: window.innerWidth};
    });
}

// Whether what the page says at the end of a game is inside the visual
// viewport, and Review this game with it wherever the two fit together.
function endInView(page) {
    return page.evaluate(() => {
        const viewport = window.visualViewport;
        const inside = (box) => box.top >= viewport.offsetTop - 1 && box.bottom <= viewport.offsetTop + viewport.height + 1;
        const status = document.getElementById('status').getBoundingClientRect();
        const review = document.getElementById('review').getBoundingClientRect();
        const fit = Math.max(status.bottom, review.bottom) - Math.min(status.top, review.top) <= viewport.height;
        return inside(status) && (inside(review) || !fit);
    });
}

// A game at one size: after each answer the answer line must be in view,
// and after the last the end of the game and Review; then the words are
// checked. On a touch screen one answer is sent with
// the Send button, which must leave the focus (and the keyboard) in the input.
async function gameAtSize(pageUrl, name, context) {
    const page = await openPage(`${pageUrl}?0`, context);
    const outOfView = [];
    let sendKeepsFocus = true;
    for (const [i, text] of SHORT_GAME.entries()) {
        if (context.hasTouch && i === 3) {
            const before = await page.evaluate(() => tolpTest.output().length);
            await page.keyboard.type(text);
            await page.tap('#send');
            await replied(page, before);
            sendKeepsFocus = await page.evaluate(() => document.activeElement.id === 'answer');
        } else {
            await answer(page, text);
        }
        const last = i === SHORT_GAME.length - 1;
        if (!await (last ? endInView(page) : answerLineInView(page))) {
            outOfView.push(last ? 'the end of the game' : JSON.stringify(text));
        }
    }
    check(outOfView.length === 0, `${name}: the input and the question are in view after every move, and the ` +
        'end of the game with Review this game after the last',
        `not after ${outOfView.join(', ')}`);
    check(sendKeepsFocus, `${name}: Send keeps the focus in the input`);
    const words = await wordsOnScreen(page);
    check(words.scrollWidth <= words.width, `${name}: no sideways scroll`, `${words.scrollWidth} > ${words.width}`);
    check(words.outside.length === 0 && words.broken.length === 0,
        `${name}: every line of the game inside the width, no word broken`,
        `outside: ${words.outside.join(' ')}; broken: ${words.broken.join(' ')}`);
    await closePage(page);
}

async function sizesAndZoom(pageUrl) {
    for (const [name, context] of sizes()) {
        await gameAtSize(pageUrl, name, context);
        const {width, height} = context.viewport;
        const cut = {...context, viewport: {width, height: Math.round(height * 0.55)}};
        await gameAtSize(pageUrl, `${name}, height cut to 55 %`, cut);
    }
}

// The answer line's promises to a phone, as the page stands.
function answerLine(page) {
    return page.evaluate(() => {
        const input = document.getElementById('answer');
        // The buttons shown (those of the review are hidden until a game ends).
        const buttons = [...document.querySelectorAll('button')].filter((button) => button.checkVisibility())
            .map((button) => button.getBoundingClientRect());
        return {
            keys: ['inputmode', 'enterkeyhint', 'autocapitalize', 'autocorrect', 'spellcheck', 'autocomplete']
                .map((name) => `${name}=${input.getAttribute(name)}`).join(' '),
            fontPx: parseFloat(getComputedStyle(input).fontSize),
            smallButtons: buttons.filter((box) => box.width < 44 || box.height < 44).length,
        };
    });
}

// Digits where the question asks for a number, plain text for the others;
// no correction, no capitals, a send key; text a phone does not zoom in on;
// buttons a finger can hit.
async function phoneAnswerLine(pageUrl) {
    const page = await openPage(`${pageUrl}?0`, setup.devices['Pixel 7']);
    const seen = [await answerLine(page)];
    for (const text of SHORT_GAME.slice(0, 2)) {
        await answer(page, text);
        seen.push(await answerLine(page));
    }
    const fixed = 'enterkeyhint=send autocapitalize=none autocorrect=off spellcheck=false autocomplete=off';
    const expected = ['numeric', 'text', 'numeric'].map((mode) => `inputmode=${mode} ${fixed}`);
    check(seen.every((line, i) => line.keys === expected[i]),
        'Pixel 7: digits for "Choose n" and "How many will you take?", text for "Who to play first"; ' +
        'no correction, no capitals, a send key', seen.map((line) => line.keys).join(' | '));
    check(seen[0].fontPx >= 16 && seen[0].smallButtons === 0, 'Pixel 7: 16 px in the input, buttons of 44 x 44 px',
        `${seen[0].fontPx} px, ${seen[0].smallButtons} small buttons`);
    await closePage(page);
}

// A game for the pictures, at the default time limit: the player takes the
// smallest number left.
async function pictureGame(page, moves) {
    await answer(page, '12');
    await answer(page, 'h');
    await answer(page, '13');
    for (let move = 0; move < moves; move += 1) {
        const output = await page.evaluate(() => tolpTest.output());
        const taken = [...output.matchAll(/takes (\d+)/g)].map((m) => Number(m[1]));
        const sent = (await page.evaluate(() => tolpTest.sent())).split('\n').slice(3).map(Number);
        let smallest = 1;
        while (taken.includes(smallest) || sent.includes(smallest)) {
            smallest += 1;
        }
        await answer(page, String(smallest));
    }
}

async function pictures(pageUrl, folder) {
    for (const [file, context, moves] of [['web-page.png', {viewport: {width: 1280, height: 800}}, 2],
        ['web-page-phone.png', setup.devices['Pixel 7'], 2]]) {
        const page = await openPage(pageUrl, context);
        await pictureGame(page, moves);
        await page.screenshot({path: join(folder, file), scale: 'css'});
        await closePage(page);
    }
}

export async function layoutChecks(pageUrl, screenshots) {
    await part('phone sizes and zoom', () => sizesAndZoom(pageUrl));
    await part('the answer line on a phone', () => phoneAnswerLine(pageUrl));
    await part('pictures', () => pictures(pageUrl, screenshots));
}
