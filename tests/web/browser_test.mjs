// The page in a real browser (Debian's Chromium, headless, driven by
// playwright-core), as its players meet it: the game plays exactly as the
// Linux tolp (game_checks); pastes and control characters (input_checks); a
// screen reader's and the keyboard's view (access_checks); phones and zoom,
// and the README's pictures (layout_checks); the review of a played game,
// compared with tolp-analyze --review (review_checks); its moves tried again
// against perfect play, compared with tolp-analyze --play (practice_checks);
// the games the page keeps, saves, opens and links (kept_checks); and the
// figures of docs/web.md (figures, review_figures, paste_figures). No console
// error may appear. Prints each check and each figure; exits 1 on a failure.
//
// Usage: node browser_test.mjs PAGE NPM_DIR DIALOGUES_JSON LINUX_TOLP LINUX_ANALYZE SCREENSHOT_DIR
import {resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

import {accessChecks} from './access_checks.mjs';
import {figures} from './figures.mjs';
import {gameChecks} from './game_checks.mjs';
import {check, launchBrowser, part, setup} from './harness.mjs';
import {inputChecks} from './input_checks.mjs';
import {keptChecks} from './kept_checks.mjs';
import {layoutChecks} from './layout_checks.mjs';
import {practiceChecks} from './practice_checks.mjs';
import {tenMegabytePaste} from './paste_figures.mjs';
import {reviewChecks} from './review_checks.mjs';
import {reviewFigures} from './review_figures.mjs';

const [pagePath, npmDir, dialoguesPath, linuxTolp, linuxAnalyze, screenshots] = process.argv.slice(2);
const pageUrl = pathToFileURL(resolve(pagePath)).href;

await launchBrowser(npmDir, linuxTolp);
await gameChecks(pageUrl, pagePath, dialoguesPath);
await inputChecks(pageUrl);
await accessChecks(pageUrl);
await layoutChecks(pageUrl, screenshots);
await reviewChecks(pageUrl, linuxAnalyze, screenshots);
await practiceChecks(pageUrl, linuxAnalyze, screenshots);
await keptChecks(pagePath, pageUrl, linuxAnalyze);
await figures(pageUrl);
await part('a 10 MB paste', () => tenMegabytePaste(pageUrl));
await reviewFigures(pageUrl, linuxAnalyze);

check(setup.consoleErrors.length === 0, 'no errors or warnings on the console', setup.consoleErrors.join('\n     '));
await setup.browser.close();
console.log(setup.failures === 0 ? 'all checks passed' : `${setup.failures} checks failed`);
process.exit(setup.failures === 0 ? 0 : 1);
