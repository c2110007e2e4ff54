// Puts the page together: the template page.html with the page's style and
// script, and the game's worker script (Emscripten's output, WebAssembly
// inside) as a string, so that tolp.html needs no other file. The page's
// script is its files in order, in one function's scope, so that the page
// adds nothing to the window's globals.
//
// The review's worker script goes in the same way; the page makes a worker
// of it only when a player asks for a review.
//
// Usage: node build_page.mjs GAME_JS REVIEW_JS OUTPUT_HTML PAGE_SCRIPT...
import {readFileSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const [gameJs, reviewJs, output, ...pageScripts] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const read = (path) => readFileSync(path, 'utf8');

// Inside a script element, "</script" would end it and "<!--" would change
// how it is parsed; escaped, both mean the same to JavaScript.
function inlineScript(text) {
    return text.replace(/<\/script/gi, '<\\/script').replace(/<!--/g, '<\\!--');
}

// A worker's source as a constant: a JSON string with every "<" escaped,
// which cannot end the script element early.
function workerSource(name, path) {
    return `const ${name} = ` + JSON.stringify(read(path)).replace(/</g, '\\u003c') + ';';
}

const parts = {
    PAGE_STYLE: read(join(here, 'page.css')),
    GAME_WORKER: workerSource('GAME_WORKER_SOURCE', gameJs),
    REVIEW_WORKER: workerSource('REVIEW_WORKER_SOURCE', reviewJs),
    PAGE_SCRIPT: inlineScript("(function () {\n'use strict';\n" +
        pageScripts.map(read).join('\n') + '})();'),
};

let page = read(join(here, 'page.html'));
for (const [name, text] of Object.entries(parts)) {
    const marker = `/* @${name}@ */`;
    if (!page.includes(marker)) {
        throw new Error(`page.html has no place for ${name}`);
    }
    page = page.replace(marker, () => text);
}
writeFileSync(output, page);
