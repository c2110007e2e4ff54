#!/usr/bin/env python3
"""Games played on the real tolp in a pseudo-terminal, the same answers typed
four ways: answer by answer, two at a time (the second before its question),
each answer's first character typed a question early, and all pasted at once
at "Choose n"; one more pasted under script(1) when it is installed. The
terminal echoes what is typed when it is typed, so the echoes stand under
other questions than the ones that read them. Each transcript is reviewed by
tolp-analyze --review with status 0 and the very report of the game typed
answer by answer. Then transcripts edited by hand, which must still be
refused: status 2 and one line naming the line.

Usage: typed_ahead.py TOLP TOLP_ANALYZE
"""
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

# No time limit: the computer plays the same moves on the same answers,
# however fast the answers come.
LIMIT = "1e999"
PATIENCE = 60  # seconds; only a broken program takes this long
QUESTIONS = re.compile(rb"Choose n|<h\|c>\?|How many will you take\?|Return to exit")

# n = 9..12, both who-first answers, answers the game refuses (numbers the
# computer took, 0, x, and the rest of a ten-character line), and more
# answers than the game reads.
GAMES = {
    "n9_you_first": ["9", "h"] + [str(k) for k in range(1, 10)],
    "n10_computer_first": ["10", "c", "0"] + [str(k) for k in range(1, 11)],
    "n11_ten_characters": ["11", "h", "0000000011"] + [str(k) for k in range(2, 12)],
    "n12_computer_first": ["12", "c", "x"] + [str(k) for k in range(12, 0, -1)],
}


def answers_in(typed):
    """How many whole answers the game reads from `typed`: each ends after
    its line feed or its ninth character."""
    count, length = 0, 0
    for c in typed:
        length += 1
        if c == "\n" or length == 9:
            count, length = count + 1, 0
    return count


def by_answer(text, written):
    return text.index("\n", written) + 1


def two_at_a_time(text, written):
    return text.index("\n", by_answer(text, written)) + 1


def first_character_early(text, written):
    return min(by_answer(text, written) + 1, len(text))


def pasted(text, written):
    return len(text)


WAYS = {"by answer": by_answer, "two at a time": two_at_a_time,
        "first character early": first_character_early, "pasted": pasted}


def play(argv, answers, way):
    """What the terminal shows of `argv` playing `answers` typed `way`: at
    each question the game waits at, the typing goes on to way(text, written)."""
    text = "".join(a + "\n" for a in answers) + "\n"
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp(argv[0], argv)
    shown, written = b"", 0
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        waiting = len(QUESTIONS.findall(shown)) > answers_in(text[:written])
        if waiting and written < len(text):
            end = way(text, written)
            os.write(fd, text[written:end].encode())
            written = end
        if not select.select([fd], [], [], 1)[0]:
            continue
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            chunk = b""  # the terminal is gone once the game is
        if not chunk:
            break
        shown += chunk
    os.waitpid(pid, 0)
    return shown


def review(analyze, folder, name, transcript):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(transcript)
    done = subprocess.run([analyze, "--review", path], capture_output=True, timeout=PATIENCE)
    return done.returncode, done.stdout.decode(), done.stderr.decode(), path


def game_part(transcript):
    """From the welcome to the result: no header of script(1), no Return."""
    return transcript[transcript.index(b"Welcome"):transcript.index(b"Return to exit")]


def played_games(tolp, analyze, folder):
    """Each game typed each way: returns the failures, and the pasted
    transcripts for the edits."""
    failures, pasted_games = [], {}
    for name, answers in GAMES.items():
        reference, reference_transcript = None, b""
        ways = [(way, [tolp, LIMIT], WAYS[way]) for way in WAYS]
        if shutil.which("script"):
            log = os.path.join(folder, f"{name}.script")
            ways.append(("pasted under script(1)", ["script", "-qec", f"{tolp} {LIMIT}", log], pasted))
        for way, argv, typing in ways:
            transcript = play(argv, answers, typing)
            if argv[0] == "script":
                with open(log, "rb") as f:
                    transcript = f.read()
            status, out, err, _ = review(analyze, folder, f"{name}.{way.replace(' ', '_')}", transcript)
            if way == "by answer":
                reference, reference_transcript = out, transcript
                pasted_games[name] = {}
            # Typed another way, the echoes stand elsewhere.
            moved = way == "by answer" or game_part(transcript) != game_part(reference_transcript)
            ok = status == 0 and out == reference and moved
            print(f"{'ok  ' if ok else 'FAIL'} {name}, typed {way}: reviewed with status {status}"
                  f"{', the report of the game typed answer by answer' if way != 'by answer' else ''}")
            if not ok:
                failures.append(f"{name} typed {way}: status {status}\n{err}{out}\n--- transcript:\n"
                                f"{transcript.decode(errors='replace')}")
            pasted_games[name][way] = transcript
    return failures, pasted_games


def edited(transcript, edit):
    lines = transcript.split(b"\r\n")
    edit(lines)
    return b"\r\n".join(lines)


def swap(first, second):
    def edit(lines):
        lines[first - 1], lines[second - 1] = lines[second - 1], lines[first - 1]
    return edit


def remove(line):
    def edit(lines):
        del lines[line - 1]
    return edit


def insert(line, text):
    def edit(lines):
        lines.insert(line - 1, text)
    return edit


def replace(line, text):
    def edit(lines):
        lines[line - 1] = text
    return edit


def move_block(start, end, to):
    """Lines start..end (from 1) moved to stand before line `to`."""
    def edit(lines):
        block = lines[start - 1:end]
        del lines[start - 1:end]
        at = to - 1 - (end - start + 1)
        lines[at:at] = block
    return edit


def edits(games):
    """Hand-edited transcripts: what is changed, the transcript, and the
    message expected after FILE. The pasted n = 9 game shows "Choose n" on
    line 4, its answers on lines 5..16 (9, h, 1 .. 9, the Return), "Who to
    play first" on 19 and its first question on 21; the n = 10 game typed two
    at a time shows 10 and c on lines 5 and 6, "Who to play first" on 9."""
    n9 = games["n9_you_first"]["pasted"]
    n10 = games["n10_computer_first"]["pasted"]
    n10_pairs = games["n10_computer_first"]["two at a time"]
    piles = "does not match the piles, which say 1 (the answer to the question on line"
    who_first = "the answer who plays first does not match the first move (the answer to the question on line"
    return [
        ("the pasted answers 1 and 2 swapped", edited(n9, swap(7, 8)), f":7: the answer 2 {piles} 21)"),
        ("the pasted answer 1 left out", edited(n9, remove(7)), f":7: the answer 2 {piles} 20)"),
        ("a pasted answer 5 added before 1", edited(n9, insert(7, b"5")), f":7: the answer 5 {piles} 22)"),
        ("the pasted n changed to 10", edited(n9, replace(5, b"10")),
         ":5: n was answered 10, but the pile is 20 tolps (the answer to the question on line 4)"),
        ("the pasted who-first answer changed to c", edited(n9, replace(6, b"c")), f":6: {who_first} 19)"),
        # Echoed after a question's line, they start with the line feed that ends it.
        ("the pasted answers moved below the question who plays first", edited(n9, move_block(5, 16, 20)),
         ":7: the empty answer to the question on line 4 is typed after the game went on from it"),
        ("the pasted answers moved below the game's next line, which shows no echoes",
         edited(n9, move_block(5, 16, 19)), ':7: "9" where the game prints "Who to play first <h|c>?"'),
        ("two games mixed: n = 10's answers, n = 9's turns",
         n10[:n10.index(b"\r\nYour opponent")] + n9[n9.index(b"\r\nYour opponent"):],
         ":5: n was answered 10, but the pile is 20 tolps (the answer to the question on line 4)"),
        ("the answers typed two at a time: c changed to h", edited(n10_pairs, replace(6, b"h")),
         f":6: {who_first} 9)"),
    ]


def main():
    tolp, analyze = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        failures, games = played_games(tolp, analyze, folder)
        if failures:
            for failure in failures:
                print(failure)
            return 1
        for what, transcript, message in edits(games):
            status, out, err, path = review(analyze, folder, "edited", transcript)
            expected = f"tolp-analyze: {path}{message}\n"
            ok = status == 2 and out == "" and err == expected
            print(f"{'ok  ' if ok else 'FAIL'} edited, {what}: refused, status {status}")
            if not ok:
                failures.append(f"{what}: status {status}\n  got      {err!r}\n  expected {expected!r}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
