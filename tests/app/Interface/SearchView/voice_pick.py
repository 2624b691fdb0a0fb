#!/usr/bin/env python3
"""The voice lookup's pick, worked out independently over the indexed texts:
each text scores 100 x (longest run it shares with the phrase, at least 3)
+ 1 / max(text length, phrase length); an item keeps its best text; the
best score wins, a tie going to the higher priority. Prints, per phrase, the
display names of every item that could win (the index breaks the remaining
tie by indexing order, which the dump does not carry).

usage: voice_pick.py ITEMS_TSV PREPARED_PHRASE...
ITEMS_TSV lines: priority, display name, then the item's prepared texts, tab separated.
"""
import sys

MIN_RUN = 3


def longest_run(a, b):
    best = 0
    previous = [0] * (len(b) + 1)
    for ca in a:
        row = [0] * (len(b) + 1)
        for j, cb in enumerate(b):
            if ca == cb:
                row[j + 1] = previous[j] + 1
                best = max(best, row[j + 1])
        previous = row
    return best


def main():
    items = []
    with open(sys.argv[1], encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            items.append((int(fields[0]), fields[1], fields[2:]))
    for phrase in sys.argv[2:]:
        n = len(phrase)
        grams = {phrase[i:i + MIN_RUN] for i in range(n - MIN_RUN + 1)}
        scored = []
        for priority, name, texts in items:
            score = 0.0
            for text in texts:
                if not any(g in text for g in grams):
                    continue
                run = longest_run(text, phrase)
                if run < MIN_RUN:
                    continue
                score = max(score, 100.0 * run + 1.0 / max(len(text), n))
            if score > 0:
                scored.append((score, priority, name))
        if not scored:
            print("<none>")
            continue
        top = max(scored)
        winners = sorted({name for s, p, name in scored if abs(s - top[0]) < 1e-4 and p == top[1]})
        print("\t".join(winners))


if __name__ == "__main__":
    main()
