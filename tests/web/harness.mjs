// What every part of the browser test shares: the checks and their count,
// Debian's headless Chromium, pages opened with the test hook injected and
// every console error kept, the Linux tolp as the reference, and the ways to
// answer the game and wait for its reply.
import {spawnSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {createServer} from 'node:http';
import {createRequire} from 'node:module';
import {basename, dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const HOOK = join(here, 'page_hook.js');

// The endings of the game's questions: when the output ends with one, the
// game is waiting for an answer.
const QUESTION_END = /(Choose n\n|<h\|c>\?|How many will you take\? |Return to exit)$/;

// A short game at limit 0, n = 10: a refusal, then the player's 1, 3, 5 and
// 7 against the computer's 2, 4 and 6; 7 takes the last tolp; Return to exit.
export const SHORT_GAME = ['10', 'h', '99', '1', '3', '5', '7', ''];

export const setup = {npmDir: null, linuxTolp: null, browser: null, devices: null, consoleErrors: [], failures: 0};

const npmModules = () => createRequire(resolve(setup.npmDir, 'package.json'));

// The path of a file in the tests' npm packages.
export function npmFile(path) {
    return npmModules().resolve(path);
}

export function check(ok, what, detail = '') {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail && !ok ? `\n     ${detail}` : ''}`);
    if (!ok) {
        setup.failures += 1;
    }
}

// Runs one part of the test; a part that stops on an error (a wait that
// times out) counts as a failure, and the others still run.
export async function part(name, body) {
    try {
        await body();
    } catch (error) {
        check(false, `${name}: stopped`, error.message.split('\n')[0]);
    }
}

export async function launchBrowser(npmDir, linuxTolp) {
    setup.npmDir = npmDir;
    setup.linuxTolp = linuxTolp;
    const playwright = npmModules()('playwright-core');
    setup.devices = playwright.devices;
    setup.browser = await playwright.chromium.launch({
        executablePath: '/usr/bin/chromium',
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
}

// What the Linux tolp says to `input` (Latin-1 text, one character a byte,
// or a Buffer) on a pipe, named "tolp" as in the page.
export function linux(args, input) {
    const bytes = typeof input === 'string' ? Buffer.from(input, 'latin1') : input;
    const done = spawnSync(setup.linuxTolp, args, {input: bytes, argv0: 'tolp', maxBuffer: 1 << 30});
    return {status: done.status, output: done.stdout.toString('latin1')};
}

// A page in a context of its own (a device, a viewport), with the test hook
// injected and any scripts of the test's own before the page's, open at the
// first question.
export async function openPage(url, context = {viewport: {width: 800, height: 700}}, scripts = []) {
    const browserContext = await setup.browser.newContext(context);
    await browserContext.addInitScript({path: HOOK});
    for (const script of scripts) {
        await browserContext.addInitScript(script);
    }
    const page = await browserContext.newPage();
    page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warning') {
            setup.consoleErrors.push(`${url}: ${message.text()}`);
        }
    });
    page.on('pageerror', (error) => setup.consoleErrors.push(`${url}: ${error.message}`));
    await page.goto(url);
    await said(page, 'Choose n');
    return page;
}

export async function closePage(page) {
    await page.context().close();
}

// Waits until the game (the whole run so far) has said `text`.
export async function said(page, text, timeout = 20000) {
    await page.waitForFunction((t) => tolpTest.output().includes(t), text, {timeout});
}

// Waits until the game has ended, or has written more than `before`
// characters and waits for an answer again; then for the page's next two frames, in
// which it brings the answer line into view.
export async function replied(page, before, timeout = 20000) {
    await page.waitForFunction(([length, end]) => {
        const output = tolpTest.output();
        return tolpTest.over() || (output.length > length && new RegExp(end).test(output));
    }, [before, QUESTION_END.source], {timeout});
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// Types an answer key by key and sends it with Return.
export async function typeLine(page, text) {
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
}

// Types an answer key by key, sends it with Return and waits for the reply.
export async function answer(page, text) {
    const before = await page.evaluate(() => tolpTest.output().length);
    await typeLine(page, text);
    await replied(page, before);
}

// The transcript as the page shows it, the answers included.
export async function shownTranscript(page) {
    return page.locator('#transcript').evaluate((element) => element.textContent);
}

// The page from a plain static web server on 127.0.0.1, no special headers:
// resolves to {url (the page's address), close()}.
export async function servePage(pagePath) {
    const html = readFileSync(pagePath);
    const server = createServer((request, response) => {
        if (new URL(request.url, 'http://127.0.0.1').pathname === `/${basename(pagePath)}`) {
            response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
            response.end(html);
        } else {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    return {url: `http://127.0.0.1:${server.address().port}/${basename(pagePath)}`, close: () => server.close()};
}
