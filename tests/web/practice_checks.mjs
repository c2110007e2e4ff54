// Try again in the page: after a game reviewed there, each move that gave
// the win away has a button whose name starts with "Try"; it opens the
// position before that move with the focus in its answer line, and plays
// it exactly as `tolp-analyze --play N TAKEN...` does on the same lines:
// a losing try called a loss and asked again, Show the winning moves giving
// what `tolp-analyze N TAKEN...` gives, perfect play's "takes K", and the
// end, "You win" or "You lose". Stop ends the try and its worker; axe-core
// finds nothing; it fits a phone. Takes docs' picture of a try.
import {spawnSync} from 'node:child_process';
import {join} from 'node:path';

import {axeViolations} from './access_checks.mjs';
import {check, closePage, openPage, part, said} from './harness.mjs';
import {playGame, randomSource, reviewed} from './review_checks.mjs';

const QUESTION = 'Your move (? for the winning moves): ';

// What tolp-analyze says of the position: its winning moves (none when the
// side to move loses).
function nativeWinning(analyze, n, taken) {
    const done = spawnSync(analyze, ['--threads', '1', String(n), ...taken.map(String)]);
    const found = /Winning moves: ([\d ]+)/.exec(done.stdout.toString());
    return found ? found[1].trim().split(' ').map(Number) : [];
}

// What tolp-analyze --play prints for these lines.
function nativePlay(analyze, n, taken, lines) {
    const input = lines.map((line) => `${line}\n`).join('');
    const done = spawnSync(analyze, ['--play', '--threads', '1', String(n), ...taken.map(String)], {input});
    return done.stdout.toString();
}

// The tries the report offers, from its own lines: for each move that gave
// the win away, the numbers taken before it.
function expectedTries(report) {
    const n = Number(/^n = (\d+),/.exec(report)[1]);
    const tries = [];
    const taken = [];
    for (const line of report.split('\n')) {
        const row = /^ *(\d+) {2,}\S+ +\S+ +(\d+) {2}(.*)$/.exec(line);
        if (row) {
            if (row[3].includes('gives the win away')) {
                tries.push({move: Number(row[1]), n, taken: [...taken]});
            }
            taken.push(Number(row[2]));
        }
    }
    return tries;
}

// The practice's own text, as the page shows it, without the lines typed.
const practiceSaid = (page) => page.locator('#practice-log').evaluate((log) => {
    let text = '';
    const walk = (node) => {
        if (node.nodeType === Node.TEXT_NODE) {
            text += node.parentElement.closest('.player') ? '' : node.data;
        } else {
            node.childNodes.forEach(walk);
        }
    };
    walk(log);
    return text;
});

// Waits until the practice has said more than `before` characters and asks
// again or has ended.
async function practiceReplied(page, before) {
    await page.waitForFunction(([length, question]) => {
        const text = document.getElementById('practice-log').textContent;
        const status = document.getElementById('status').textContent;
        return text.length > length && (text.endsWith(question) || status.startsWith('The try'));
    }, [before, QUESTION], {timeout: 60000});
    return practiceSaid(page);
}

async function typed(page, line) {
    const before = await page.locator('#practice-log').evaluate((log) => log.textContent.length);
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    return practiceReplied(page, before);
}

// One try, from its button: played with a losing try first where there is
// one, then the winning moves, to its end; the whole of it as tolp-analyze
// --play says it to the same lines.
async function oneTry(page, analyze, attempt, index) {
    await page.locator('#review-report button').nth(index).click();
    const focused = await page.evaluate(() => document.activeElement.id);
    let text = await practiceReplied(page, 0);
    const lines = [];
    const winning = nativeWinning(analyze, attempt.n, attempt.taken);
    const left = Array.from({length: attempt.n}, (_, i) => i + 1).filter((k) => !attempt.taken.includes(k));
    const losing = left.find((k) => !winning.includes(k));
    if (winning.length > 0 && losing !== undefined) {
        lines.push(String(losing));
        text = await typed(page, String(losing));
    }
    const shownBefore = text.length;
    lines.push('?');
    const logged = await page.locator('#practice-log').evaluate((log) => log.textContent.length);
    await page.click('#practice-show');
    text = await practiceReplied(page, logged);
    const shown = text.slice(shownBefore).split('\n')[0];
    while (!(await page.locator('#status').textContent()).startsWith('The try')) {
        // The winning moves shown since the last move, or else the smallest number left.
        const since = text.slice(Math.max(0, text.lastIndexOf('You take')));
        const winningShown = /Winning moves: (\d+)/.exec(since);
        const numbers = [...text.matchAll(/Numbers left: (\d+)/g)].pop();
        const move = winningShown ? winningShown[1] : numbers[1];
        lines.push(move);
        text = await typed(page, move);
        if (!(await page.locator('#status').textContent()).startsWith('The try')) {
            lines.push('?');
            text = await typed(page, '?');
        }
    }
    const native = nativePlay(analyze, attempt.n, attempt.taken, lines);
    const ending = winning.length > 0 ? 'You win.\n' : 'You lose.\n';
    return {
        ok: focused === 'practice-answer' && text === native && text.endsWith(ending) &&
            shown === `Winning moves: ${winning.length > 0 ? winning.join(' ') : 'none; every move loses.'}` &&
            (losing === undefined || winning.length === 0 || text.includes(`${losing} gives the win away`)),
        detail: `move ${attempt.move} of n = ${attempt.n} after ${attempt.taken.join(' ')}: focus on ${focused}; ` +
            `shown ${JSON.stringify(shown)}; page ${JSON.stringify(text)}\n     native ${JSON.stringify(native)}`,
    };
}

// Games played and reviewed in the page, every try of their reports played.
async function triesAgainstTheCommand(pageUrl, analyze, screenshots) {
    const random = randomSource(Number(process.env.PRACTICE_SEED ?? 34));
    const page = await openPage(`${pageUrl}?0`, {viewport: {width: 1280, height: 800}});
    let tries = 0;
    const failing = [];
    for (let game = 0; game < 4; game += 1) {
        await playGame(page, 12 + random(13), game % 2 === 1, random);
        await page.keyboard.press('r');
        const review = await reviewed(page);
        const expected = expectedTries(review.report ?? '');
        const buttons = await page.locator('#review-report button').evaluateAll((all) =>
            all.map((button) => button.getAttribute('aria-label') ?? button.textContent));
        check(buttons.length === expected.length && buttons.every((name) => name.startsWith('Try')),
            `game ${game}: a Try button for each of its ${expected.length} moves that gave the win away`,
            JSON.stringify(buttons));
        for (let i = 0; i < expected.length; i += 1) {
            const result = await oneTry(page, analyze, expected[i], i);
            tries += 1;
            if (!result.ok) {
                failing.push(result.detail);
            }
        }
        if (game === 0 && screenshots) {
            await page.locator('#practice-section').scrollIntoViewIfNeeded();
            await page.screenshot({path: join(screenshots, 'web-practice.png'), scale: 'css'});
        }
        const violations = await axeViolations(page);
        check(violations.length === 0, `axe-core: no violations with a try shown (game ${game})`, violations.join('\n     '));
        await page.click('#new-game');
        await said(page, 'Choose n');
        check(await page.locator('#practice-section').isHidden(), 'New game closes the try');
    }
    check(tries > 0 && failing.length === 0, `${tries} tries in the page played as tolp-analyze --play plays them, ` +
        'each checked against tolp-analyze N TAKEN', failing.slice(0, 2).join('\n     '));
    await closePage(page);
}

// Stop ends a try under way and its worker.
async function stopATry(pageUrl) {
    const page = await openPage(`${pageUrl}?0`);
    await playGame(page, 16, false, randomSource(3));
    await page.keyboard.press('r');
    await reviewed(page);
    const button = page.locator('#review-report button').first();
    if (await button.count() === 0) {
        check(false, 'Stop: the game has a move that gave the win away');
        await closePage(page);
        return;
    }
    await button.click();
    await practiceReplied(page, 0);
    const during = page.workers().length;
    await page.click('#practice-stop');
    const status = await page.locator('#status').textContent();
    for (let waited = 0; page.workers().length >= during && waited < 5000; waited += 100) {
        await page.waitForTimeout(100);
    }
    check(status === 'The try was stopped.' && page.workers().length < during,
        'Stop ends the try and its worker, and says so', `${status}; workers ${during} then ${page.workers().length}`);
    await closePage(page);
}

// On a phone's width a try fits: no sideways scroll, its answer line in
// view with the focus, and digits on the phone's keyboard.
async function aTryOnAPhone(pageUrl) {
    const phone = {viewport: {width: 320, height: 568}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
    const page = await openPage(`${pageUrl}?0`, phone);
    await playGame(page, 16, true, randomSource(5));
    await page.keyboard.press('r');
    await reviewed(page);
    await page.locator('#review-report button').first().click();
    await practiceReplied(page, 0);
    const fits = await page.evaluate(() => {
        const line = document.getElementById('practice-answer');
        const box = line.getBoundingClientRect();
        return {
            sideways: document.documentElement.scrollWidth > window.innerWidth,
            inView: box.top >= 0 && box.bottom <= window.innerHeight,
            focused: document.activeElement === line,
            digits: line.getAttribute('inputmode') === 'numeric',
        };
    });
    check(!fits.sideways && fits.inView && fits.focused && fits.digits,
        'a try at 320 x 568: no sideways scroll, its answer line in view with the focus, digits on the keyboard',
        JSON.stringify(fits));
    await closePage(page);
}

export async function practiceChecks(pageUrl, analyze, screenshots) {
    await part('try again: against the command', () => triesAgainstTheCommand(pageUrl, analyze, screenshots));
    await part('try again: stop', () => stopATry(pageUrl));
    await part('try again: on a phone', () => aTryOnAPhone(pageUrl));
}
