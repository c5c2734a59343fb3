#!/usr/bin/python3
"""Figures the simulator's report does not sum up, from the outcomes it writes with --outcomes:
what one purchase of each rarity adds to the win rate, and how often each event choice is taken.

    scripts/outcome-figures.py OUTCOMES.jsonl [MORE.jsonl ...]

Per purchase: a least-squares fit of the run's win (0 or 1) on the skills bought of each rarity,
within each profession and level (their own win rates taken out), so a rarity's figure is the
change in win rate that one more purchase of it goes with, the other purchases held equal.
Prints Markdown tables.
"""
import glob
import json
import os
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RARITIES = ["White", "Blue", "Yellow", "Red"]


def content(folder):
    for path in glob.glob(os.path.join(ROOT, "content", "data", folder, "*.json")):
        with open(path, encoding="utf-8") as f:
            yield json.load(f)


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


def main(paths):
    rarity = {s["skillName"]: s["rarity"] for s in content("SkillData")}
    choices = {e["eventName"]: [c["describe"] for c in e["selectsData"]] for e in content("RandomEventData")}
    runs = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            runs += [json.loads(line) for line in f if line.strip()]
    runs = [r for r in runs if r["status"] == "finished"]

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
    per = solve(xtx, xty)
    wins = sum(r["won"] for r in runs)
    print(f"{len(runs)} runs, {100 * wins / max(1, len(runs)):.1f} % won\n")
    print("| rarity | purchases | per run | win rate per purchase |")
    print("|---|---|---|---|")
    for i, name in enumerate(RARITIES):
        print(f"| {name} | {bought[i]} | {bought[i] / max(1, len(runs)):.2f} | {100 * per[i]:+.1f} points |")

    taken = defaultdict(lambda: defaultdict(int))
    for r in runs:
        for event, choice, _ in r.get("events", []):
            taken[event][choice] += 1
    print("\n| event | shown | choices taken (share of its showings) |")
    print("|---|---|---|")
    for event in sorted(taken, key=lambda e: -sum(taken[e].values())):
        shown = sum(taken[event].values())
        names = choices.get(event, [])
        parts = []
        for i in range(max(len(names), max(taken[event]) + 1)):
            name = names[i] if i < len(names) else f"#{i}"
            parts.append(f"{name} {100 * taken[event][i] / shown:.0f} %")
        print(f"| {event} | {shown} | {', '.join(parts)} |")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
