// The review for a screen reader: the report's text stays on the screen as
// the command prints it, a line to a block, hidden from the accessibility
// tree, and beside it a table of the moves (a caption, a header row, a row
// to a move, its verdict whole) that a screen reader walks cell by cell,
// and the report's closing line, which the status reads out as the
// review's summary in place of the whole report.

const REVIEW_COLUMNS = ['move', 'by', 'pile', 'took', 'verdict'];

// The report's rows: {cells: [move, by, pile, took, verdict]}, a verdict's
// wrapped lines joined; the summary after the table.
function reportParts(text) {
    const lines = text.split('\n');
    const header = lines.findIndex((line) => /^move +by +pile +took +verdict$/.test(line));
    const rows = [];
    let at = header + 1;
    for (; header >= 0 && at < lines.length && lines[at] !== ''; at += 1) {
        const row = /^ *(\d+) +(\S+) +(\S+) +(\S+) +(.*)$/.exec(lines[at]);
        if (row) {
            rows.push(row.slice(1));
        } else if (rows.length > 0) {
            rows[rows.length - 1][4] += ` ${lines[at].trim()}`;
        }
    }
    const summary = lines.slice(at).map((line) => line.trim()).filter((line) => line !== '').join(' ');
    return {heading: header > 0 ? lines.slice(0, header).join(' ').trim() : '', rows, summary};
}

function tableRow(cells, tag) {
    const row = document.createElement('tr');
    row.append(...cells.map((text) => {
        const cell = document.createElement(tag);
        if (tag === 'th') {
            cell.scope = 'col';
        }
        cell.textContent = text;
        return cell;
    }));
    return row;
}

// Hides the report's lines from the accessibility tree and adds the table
// a screen reader reads; returns the summary.
function describeReport(report, text) {
    const parts = reportParts(text);
    if (parts.rows.length === 0) {
        return parts.summary;
    }
    for (const line of report.children) {
        line.setAttribute('aria-hidden', 'true');
    }
    // The box that hides it is a block of its own, as a table is as wide
    // as its cells whatever width it is given; not a div, which would be a
    // line of the report.
    const hidden = document.createElement('section');
    hidden.className = 'unseen';
    const table = hidden.appendChild(document.createElement('table'));
    const caption = table.appendChild(document.createElement('caption'));
    caption.textContent = `The moves reviewed: ${parts.heading}`;
    table.appendChild(document.createElement('thead')).append(tableRow(REVIEW_COLUMNS, 'th'));
    table.appendChild(document.createElement('tbody')).append(...parts.rows.map((row) => tableRow(row, 'td')));
    const summary = hidden.appendChild(document.createElement('p'));
    summary.textContent = parts.summary;
    report.append(hidden);
    return parts.summary;
}

// The report's closing line: who gave the game away, and where.
function reportSummary(text) {
    return reportParts(text).summary;
}
