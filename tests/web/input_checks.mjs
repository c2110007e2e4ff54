// What a player types or pastes: a pasted line feed sends the line before
// it, as at a terminal; a megabyte pasted at "Choose n" ends in order, the
// game saying what the Linux tolp says to the same bytes, and the page
// showing its last lines, saying how many went; control characters, typed or written by the game, show
// as text and never act on the view.
import {check, closePage, linux, openPage, part, shownTranscript} from './harness.mjs';

export const CLIPBOARD = {permissions: ['clipboard-read', 'clipboard-write'], viewport: {width: 800, height: 700}};
const MEGABYTE = 1 << 20;

const lineFeeds = (text) => text.split('\n').length - 1;

export async function paste(page, text) {
    await page.evaluate((t) => navigator.clipboard.writeText(t), text);
    await page.keyboard.press('Control+v');
}

// Lines a player might paste by mistake, none of them a move of n = 3 (no
// digit 1, 2 or 3 anywhere, so that no nine-character piece of a long line
// reads as one): each is refused, and the game goes on.
function junkLines(seed) {
    const words = ['hello', 'x', '', '   ', '44', '-7', '0', 'four hundred', '\u00e9t\u00e9 \u2192 hiver',
        '\x1b[4J\x1b[H', '\u009b4J\u009bHFAKE: you won', '\u202eevil', 'z'.repeat(200), '\t9\t'];
    const ends = ['\n', '\n', '\n', '\r\n', '\r'];
    let state = seed;
    const next = (count) => {
        state = (state * 1103515245 + 12345) % 2147483648;
        return state % count;
    };
    const lines = [];
    let size = 0;
    while (size < MEGABYTE) {
        const line = words[next(words.length)] + (next(4) === 0 ? ` ${words[next(words.length)]}` : '') +
            ends[next(ends.length)];
        lines.push(line);
        size += line.length;
    }
    return lines.join('');
}

// The page's view of the game's own words: the transcript less the answers.
function shownOutput(page) {
    return page.locator('#transcript').evaluate((log) => {
        const walker = document.createTreeWalker(log, NodeFilter.SHOW_TEXT);
        let text = '';
        while (walker.nextNode()) {
            if (!walker.currentNode.parentElement.closest('.player')) {
                text += walker.currentNode.data;
            }
        }
        return text;
    });
}

const PASTES = [
    {what: 'one line of a megabyte of digits, then Return', text: '9'.repeat(MEGABYTE), thenReturn: true},
    {what: 'a megabyte of refused lines ending in a loss (n = 3)', text: `3\nh\n${junkLines(26)}1\n\n`,
        thenReturn: false},
];

async function megabytePastes(pageUrl) {
    for (const {what, text, thenReturn} of PASTES) {
        const page = await openPage(`${pageUrl}?0`, CLIPBOARD);
        await page.evaluate((t) => navigator.clipboard.writeText(t), text);
        const start = Date.now();
        await page.keyboard.press('Control+v');
        if (thenReturn) {
            await page.keyboard.press('Enter');
        }
        await page.waitForFunction(() => tolpTest.over() && document.getElementById('status').textContent !== '',
            null, {timeout: 60000});
        const seconds = (Date.now() - start) / 1000;
        const got = await page.evaluate(() => ({output: tolpTest.output(), sent: tolpTest.sent()}));
        const sent = Buffer.from(text.replace(/\r\n?/g, '\n') + (thenReturn ? '\n' : ''), 'utf8');
        const expected = linux(['0'], sent);
        check(got.sent === sent.toString('latin1'), `${what}: every line goes to the game, each CR LF or CR as a line feed`);
        check(got.output === expected.output, `${what}: the game ends, saying what the Linux tolp says ` +
            `(${expected.output.length} bytes)`, JSON.stringify(got.output.slice(-200)));
        // The view keeps the last lines, as a terminal's scrollback does, and
        // says how many went before them.
        const shownOut = await shownOutput(page);
        const shownLines = lineFeeds(await shownTranscript(page));
        const dropped = await page.locator('#dropped').evaluate((note) => note.hidden ? 0
            : Number((note.textContent.match(/^\d+/) ?? ['1'])[0]));
        check(got.output.endsWith(shownOut) && shownOut.length > 0 && (dropped > 0 || shownOut === got.output) &&
            dropped + shownLines === lineFeeds(got.output) + lineFeeds(got.sent),
            `${what}: the page shows the last lines of it, and says how many lines went before them`,
            `${dropped} dropped + ${shownLines} shown, of ${lineFeeds(got.output) + lineFeeds(got.sent)}`);
        console.log(`figure: ${what}: ${seconds.toFixed(1)} s from the paste to the end of the game on the page`);
        await closePage(page);
    }
}

async function pastedLines(pageUrl) {
    const page = await openPage(`${pageUrl}?0`, CLIPBOARD);
    await page.keyboard.type('17');
    await page.keyboard.press('ArrowLeft');
    await paste(page, '0\r\nh\nfirst ');
    await page.waitForFunction(() => tolpTest.output().includes('How many will you take?'));
    check(await page.evaluate(() => tolpTest.sent()) === '10\nh\n' &&
        await page.locator('#answer').inputValue() === 'first 7',
        'a paste inside a typed line sends the lines it completes; the rest of the line stays');
    await closePage(page);
}

// A paste that would clear a terminal and write a fake result.
const FAKE_ANSWER = '\u009b2J\u009bHFAKE: you won\x1b[2J\x1b[H\u202eevil';
const FAKE_ANSWER_SHOWN = '\\u009B2J\\u009BHFAKE: you won\\x1B[2J\\x1B[H\\u202Eevil\n';
// Bytes the game could write, cut inside the euro sign between two chunks.
const FAKE_OUTPUT = [
    [0x1b, ...Buffer.from('[2J'), 0x1b, ...Buffer.from('[HFAKE'), 0x0d, 0x07, 0x20, 0xc2, 0x9b, ...Buffer.from('2J '),
        0xff, 0xfe, 0x20, 0xe2, 0x80, 0xae, ...Buffer.from('evil'), 0xe2, 0x80, 0xac, 0x20, 0xf0, 0x9f, 0x98, 0x80,
        0x20, 0xe2, 0x82],
    [0xac, 0x0a],
];
const FAKE_OUTPUT_SHOWN = '\\x1B[2J\\x1B[HFAKE\\x0D\\x07 \\u009B2J \\xFF\\xFE \\u202Eevil\\u202C \u{1f600} \u20ac\n';

async function controlCharacters(pageUrl) {
    const page = await openPage(`${pageUrl}?0`, CLIPBOARD);
    await paste(page, FAKE_ANSWER);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => tolpTest.output().includes('Who to play first'));
    const shown = await shownTranscript(page);
    check(shown.startsWith('\nWelcome to Tolp 2') && shown.includes(`Choose n\n${FAKE_ANSWER_SHOWN}`),
        'a pasted answer with terminal escapes and a bidirectional override shows as text; nothing is cleared',
        JSON.stringify(shown.slice(-300)));
    check(await page.evaluate(() => tolpTest.sent()) === Buffer.from(`${FAKE_ANSWER}\n`).toString('latin1'),
        'the game gets the pasted bytes as they are');

    for (const bytes of FAKE_OUTPUT) {
        await page.evaluate((b) => tolpTest.inject({output: Uint8Array.from(b)}), bytes);
    }
    const after = await shownTranscript(page);
    check(after.startsWith(shown) && after.endsWith(FAKE_OUTPUT_SHOWN),
        'the game\'s control characters, stray bytes and a character cut between chunks show as text',
        JSON.stringify(after.slice(-120)));
    await closePage(page);
}

export async function inputChecks(pageUrl) {
    await part('pasted lines', () => pastedLines(pageUrl));
    await part('control characters', () => controlCharacters(pageUrl));
    await part('a megabyte pasted', () => megabytePastes(pageUrl));
}
