// Games kept, on the page: every kept game but the one being played, newest
// first, each with what it is (when it was played and whether it ended, or
// the file or link it came from, escaped and cut as every outside text the
// page repeats) and its own Review, Save and Forget. The page gives the
// actions (keptView.actions); forgetting a game moves the focus to the next
// one's Review, or to the list's heading, never to the page's body.

const keptView = {
    section: document.getElementById('kept-section'),
    heading: document.getElementById('kept-heading'),
    list: document.getElementById('kept-list'),
    actions: {review: null, save: null},
    playing: null,  // the kept game on the screen, left out of the list
};

function whenPlayed(started) {
    return new Date(started).toLocaleString('en-GB', {day: 'numeric', month: 'short', hour: '2-digit',
        minute: '2-digit'});
}

function keptTitle(game) {
    if (game.source === 'file') {
        return `Opened: ${shownLine(game.name, 60)}`;
    }
    if (game.source === 'link') {
        return 'The game from a link';
    }
    return `Game of ${whenPlayed(game.started)}, ${game.over ? 'over' : 'unfinished'}`;
}

function keptButton(text, label, action) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = text;
    button.setAttribute('aria-label', label);
    button.addEventListener('click', action);
    return button;
}

function keptItem(game) {
    const item = document.createElement('li');
    const title = keptTitle(game);
    const name = document.createElement('span');
    name.className = 'kept-title';
    name.textContent = title;
    const buttons = document.createElement('span');
    buttons.className = 'kept-buttons';
    buttons.append(
        keptButton('Review', `Review: ${title}`, () => keptView.actions.review(game)),
        keptButton('Save', `Save the game: ${title}`, () => keptView.actions.save(game)),
        keptButton('Forget', `Forget: ${title}`, () => forgetKept(game, item)));
    item.append(name, buttons);
    return item;
}

function showKept() {
    const shown = keptGames.games.filter((game) => game !== keptView.playing).reverse();
    keptView.list.replaceChildren(...shown.map(keptItem));
    keptView.section.hidden = shown.length === 0;
}

function forgetKept(game, item) {
    const index = Array.prototype.indexOf.call(keptView.list.children, item);
    keptForget(game);
    showKept();
    const items = keptView.list.children;
    const target = items.length > 0 ? items[Math.min(index, items.length - 1)] : null;
    if (target) {
        target.querySelector('button').focus();
    } else if (!keptView.section.hidden) {
        keptView.heading.focus();
    } else {
        document.getElementById('new-game').focus();
    }
}
