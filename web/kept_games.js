// The games the page keeps: the game being played, the games played before
// it, a game opened from a file or a link, in the browser's storage
// (localStorage, which a page from disk has as well as one from a server),
// so that a reload, a closed tab or a New game loses none of them.
//
// Each game's record is a key of its own, one character a byte, so that
// writing the game being played rewrites that game alone; an index lists
// the games, oldest first, with what the page says of each. Writes wait
// KEPT_WRITE_MS, so a flood of output is a write or two a second, and
// happen at once when the page goes away. When the browser refuses its
// storage, or it is full, the page says so once (keptGames.onRefused) and
// plays on, keeping its games while it is open.

const KEPT_INDEX = 'tolp2.games';
const KEPT_PREFIX = 'tolp2.game.';
// The most games kept: the oldest goes when one more comes.
const KEPT_MOST = 20;
const KEPT_WRITE_MS = 500;

// games: {id, started (ms since 1970), source ('played', 'file', 'link'),
// name (a file's name), over, transcript}, oldest first.
const keptGames = {storage: null, games: [], dirty: new Set(), forgotten: new Set(), timer: null, told: false,
    onRefused: null, writeMs: 0};

function keptStorage() {
    try {
        const storage = window.localStorage;
        storage.getItem(KEPT_INDEX);
        return storage;
    } catch (error) {
        return null;  // refused: a sandbox, or the browser's settings
    }
}

function latin1Text(bytes) {
    const parts = [];
    for (let at = 0; at < bytes.length; at += 8192) {
        parts.push(String.fromCharCode.apply(null, bytes.subarray(at, at + 8192)));
    }
    return parts.join('');
}

function latin1Bytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i += 1) {
        bytes[i] = text.charCodeAt(i);
    }
    return bytes;
}

// `why`: 'refused' (no storage at all) or 'full'.
function keptRefused(why) {
    if (!keptGames.told && keptGames.onRefused) {
        keptGames.told = true;
        keptGames.onRefused(why);
    }
}

const keptMeta = ({id, started, source, name, over}) => ({id, started, source, name, over});

// Writes the changed games and the index. A game the storage has no room
// for is kept while the page is open, and left out of the index, so that a
// reload never brings back an older part of it.
function keptWriteNow() {
    clearTimeout(keptGames.timer);
    keptGames.timer = null;
    const storage = keptGames.storage;
    const dirty = keptGames.dirty;
    keptGames.dirty = new Set();
    if (!storage) {
        return;
    }
    const start = performance.now();
    for (const game of keptGames.games) {
        if (dirty.has(game.id) && !game.unstored) {
            try {
                storage.setItem(KEPT_PREFIX + game.id, latin1Text(transcriptBytes(game.transcript)));
            } catch (error) {
                game.unstored = true;
                keptRemove(game);
                keptRefused('full');
            }
        }
    }
    try {
        storage.setItem(KEPT_INDEX, JSON.stringify(keptIndex(storage)));
    } catch (error) {
        keptRefused('full');
    }
    keptGames.writeMs = performance.now() - start;
}

// The index as stored, or [] when it is missing or altered.
function storedIndex(storage) {
    try {
        const index = JSON.parse(storage.getItem(KEPT_INDEX) || '[]');
        return Array.isArray(index) ? index.filter((meta) => meta && Number.isSafeInteger(meta.id)) : [];
    } catch (error) {
        return [];
    }
}

// This page's games, and those another of its tabs has written since
// (unless this one forgot them), oldest first: two tabs lose none of each
// other's games.
function keptIndex(storage) {
    const ours = new Set(keptGames.games.map((game) => game.id));
    const others = storedIndex(storage).filter((meta) => !ours.has(meta.id) && !keptGames.forgotten.has(meta.id));
    const index = others.concat(keptGames.games.filter((game) => !game.unstored).map(keptMeta));
    return index.sort((a, b) => a.id - b.id).slice(-KEPT_MOST);
}

function keptRemove(game) {
    try {
        keptGames.storage.removeItem(KEPT_PREFIX + game.id);
    } catch (error) {
        // nothing to do: the index leaves it out
    }
}

// The game changed (its record grew, it ended): written soon, and no
// sooner than twenty times the last write took, so that a record of
// megabytes growing under a flood costs the page a twentieth of its time.
function keptChanged(game) {
    keptGames.dirty.add(game.id);
    if (keptGames.timer === null) {
        keptGames.timer = setTimeout(keptWriteNow, Math.max(KEPT_WRITE_MS, 20 * keptGames.writeMs));
    }
}

function keptForget(game) {
    keptGames.games = keptGames.games.filter((kept) => kept !== game);
    keptGames.dirty.delete(game.id);
    keptGames.forgotten.add(game.id);
    if (keptGames.storage) {
        keptRemove(game);
    }
    keptWriteNow();
}

// A game to keep from now on; returns it. The oldest goes past KEPT_MOST.
function keep(game) {
    keptGames.games.push(game);
    while (keptGames.games.length > KEPT_MOST) {
        keptForget(keptGames.games[0]);
    }
    keptChanged(game);
    return game;
}

// An id that orders the games by time, and that another tab starting a
// game in the same millisecond is unlikely to take too.
function newKeptId() {
    const taken = new Set(keptGames.games.map((game) => game.id));
    let id = Date.now() * 1000 + Math.floor(Math.random() * 1000);
    while (taken.has(id)) {
        id += 1;
    }
    return id;
}

// The games the page kept before it was last closed or reloaded, oldest
// first: a game that was being played comes back unfinished. A missing or
// altered entry is left out.
function keptLoad() {
    keptGames.storage = keptStorage();
    if (!keptGames.storage) {
        keptRefused('refused');
        return [];
    }
    const index = storedIndex(keptGames.storage);
    for (const meta of index.slice(-KEPT_MOST)) {
        const record = keptGames.storage.getItem(KEPT_PREFIX + meta.id);
        if (record !== null && record.length <= RECORD_LIMIT) {
            keptGames.games.push({id: meta.id, started: Number(meta.started) || 0,
                source: ['played', 'file', 'link'].includes(meta.source) ? meta.source : 'played',
                name: typeof meta.name === 'string' ? meta.name : '', over: meta.over === true,
                transcript: transcriptOf(latin1Bytes(record))});
        }
    }
    return keptGames.games.slice();
}

window.addEventListener('pagehide', keptWriteNow);
document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
        keptWriteNow();
    }
});
