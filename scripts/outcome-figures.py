#!/usr/bin/python3
"""Figures the simulator's report does not sum up, from the outcomes it writes with --outcomes:
what one purchase of each rarity adds to the win rate, and how often each event choice is taken.

    scripts/outcome-figures.py OUTCOMES.jsonl [MORE.jsonl ...]
    scripts/outcome-figures.py --forgone BASE.jsonl FORGO.jsonl [MORE.jsonl ...]

Per purchase: a least-squares fit of the run's win (0 or 1) on the skills bought of each rarity,
within each profession and level (their own win rates taken out), so a rarity's figure is the
change in win rate that one more purchase of it goes with, the other purchases held equal. It
leans: a lost run stops buying, so the counts go with how far the run got.

With --forgone, the controlled figure: BASE are runs played as they are, each FORGO file the same
seeds with `--forgo RARITY`, where the first skill of that rarity the player would buy was passed
over. A run that never met it plays as in BASE; over the runs that did, the win rate of BASE less
that of FORGO is what that one purchase added (with its standard error).
An event holds its band when one of its choices is taken in 20-80 % of its showings.
Prints Markdown tables. scripts/balance-tables.py prints the same tables from these functions.
"""
import glob
import json
import os
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RARITIES = ["White", "Blue", "Yellow", "Red"]
BAND = (20, 80)  # per cent of an event's showings one of its choices should be taken in


def content(folder):
    for path in glob.glob(os.path.join(ROOT, "content", "data", folder, "*.json")):
        with open(path, encoding="utf-8") as f:
            yield json.load(f)


def load(paths):
    """The finished runs of outcome files."""
    runs = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            runs += [json.loads(line) for line in f if line.strip()]
    return [r for r in runs if r["status"] == "finished"]


def solve(a, b):
    """a x = b by Gaussian elimination with partial pivoting."""
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        if abs(m[c][c]) < 1e-12:
            return [float("nan")] * n
        for r in range(n):
            if r != c:
                f = m[r][c] / m[c][c]
                m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def rarity_fit(runs):
    """[(rarity, purchases, win rate change per purchase)] in RARITIES' order."""
    rarity = {s["skillName"]: s["rarity"] for s in content("SkillData")}
    groups = defaultdict(list)
    for r in runs:
        counts = [sum(rarity.get(s) == name for s in r["skills"]) for name in RARITIES]
        groups[(r["profession"], r["level"])].append((counts, 1.0 if r["won"] else 0.0))
    k = len(RARITIES)
    xtx = [[0.0] * k for _ in range(k)]
    xty = [0.0] * k
    bought = [0] * k
    for rows in groups.values():
        mean_x = [sum(x[i] for x, _ in rows) / len(rows) for i in range(k)]
        mean_y = sum(y for _, y in rows) / len(rows)
        for x, y in rows:
            dx = [x[i] - mean_x[i] for i in range(k)]
            for i in range(k):
                bought[i] += x[i]
                xty[i] += dx[i] * (y - mean_y)
                for j in range(k):
                    xtx[i][j] += dx[i] * dx[j]
    return list(zip(RARITIES, bought, solve(xtx, xty)))


def event_picks(runs):
    """[(event, showings, [(choice text, share of the showings in %)])], most shown first."""
    choices = {e["eventName"]: [c["describe"] for c in e["selectsData"]] for e in content("RandomEventData")}
    taken = defaultdict(lambda: defaultdict(int))
    for r in runs:
        for event, choice, _ in r.get("events", []):
            taken[event][choice] += 1
    out = []
    for event in sorted(taken, key=lambda e: (-sum(taken[e].values()), e)):
        shown = sum(taken[event].values())
        names = choices.get(event, [])
        parts = []
        for i in range(max(len(names), max(taken[event]) + 1)):
            parts.append((names[i] if i < len(names) else f"#{i}", 100 * taken[event][i] / shown))
        out.append((event, shown, parts))
    return out


def band_text(shares):
    """Whether a share lies in BAND, else how far the closest one is outside it."""
    low, high = BAND
    if any(low <= s <= high for s in shares):
        return "yes"
    outside = min(low - s if s < low else s - high for s in shares)
    return f"no: the closest is {outside:.0f} points outside"


def print_rarities(runs):
    wins = sum(r["won"] for r in runs)
    print(f"{len(runs)} runs, {100 * wins / max(1, len(runs)):.1f} % won\n")
    print("| rarity | purchases | per run | win rate per purchase |")
    print("|---|---|---|---|")
    for name, bought, per in rarity_fit(runs):
        print(f"| {name} | {bought} | {bought / max(1, len(runs)):.2f} | {100 * per:+.1f} points |")


def print_events(runs):
    low, high = BAND
    print(f"| event | shown | choices taken (share of its showings) | a choice in {low}–{high} % |")
    print("|---|---|---|---|")
    for event, shown, parts in event_picks(runs):
        text = ", ".join(f"{name} {share:.0f} %" for name, share in parts)
        print(f"| {event} | {shown} | {text} | {band_text([s for _, s in parts])} |")


def print_forgone(base_path, paths):
    skills = {s["id"]: s for s in content("SkillData")}
    key = lambda r: (r["profession"], r["level"], r["seed"])
    base = {key(r): r for r in load([base_path])}
    won = 100 * sum(r["won"] for r in base.values()) / max(1, len(base))
    print(f"{len(base)} runs played as they are, {won:.1f} % won\n")
    print("| rarity | runs | runs that bought one | won as played | won without it | one purchase adds |")
    print("|---|---|---|---|---|---|")
    rows = {}
    for path in paths:
        runs = [r for r in load([path]) if key(r) in base]
        changed = [r for r in runs if r.get("forgone")]
        if not changed:
            print(f"| ({os.path.basename(path)}) | {len(runs)} | 0 | – | – | – |")
            continue
        rarity = skills[changed[0]["forgone"]]["rarity"]
        diffs = [float(base[key(r)]["won"]) - float(r["won"]) for r in changed]
        n = len(diffs)
        mean = sum(diffs) / n
        se = (sum((d - mean) ** 2 for d in diffs) / max(1, n - 1) / n) ** 0.5
        with_it = 100 * sum(base[key(r)]["won"] for r in changed) / n
        without = 100 * sum(r["won"] for r in changed) / n
        rows[rarity] = (f"| {rarity} | {len(runs)} | {n} ({100 * n / len(runs):.0f} %) | {with_it:.1f} % | "
                        f"{without:.1f} % | {100 * mean:+.1f} ± {100 * se:.1f} points |")
    for name in RARITIES:
        if name in rows:
            print(rows[name])


def main(paths):
    runs = load(paths)
    print_rarities(runs)
    print()
    print_events(runs)


if __name__ == "__main__":
    if len(sys.argv) < 2 or (sys.argv[1] == "--forgone" and len(sys.argv) < 4):
        sys.exit(__doc__)
    if sys.argv[1] == "--forgone":
        print_forgone(sys.argv[2], sys.argv[3:])
    else:
        main(sys.argv[1:])
