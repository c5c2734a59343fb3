#!/usr/bin/python3
"""Win rate by run index of simulated sessions, as a PNG: one line per profession and policy.

    scripts/session-chart.py OUT.png SESSIONS.json [MORE.json ...]

Each JSON is what `game --simulate N --session R --out FILE` writes; sessions of different
lengths can be drawn together. Needs Debian's python3-matplotlib.
"""
import json
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

COLOURS = {"novice": "#6B8E3A", "casual": "#3F6FB5", "expert": "#C8414B"}
DASHES = ["-", "--", ":"]
MEAN_OF = 5  # runs in the moving mean, as the simulator's own chart


def smooth(rates):
    half = MEAN_OF // 2
    out = []
    for i in range(len(rates)):
        window = rates[max(0, i - half):i + half + 1]
        out.append(100 * sum(window) / len(window))
    return out


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    plt.rcParams["font.family"] = ["WenQuanYi Micro Hei", "sans-serif"]
    fig, ax = plt.subplots(figsize=(10, 5.5), dpi=100)
    professions = []
    for path in argv[2:]:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
        for g in report["groups"]:
            if g["profession"] not in professions:
                professions.append(g["profession"])
            rates = g["winRateByRun"]
            ax.plot(range(1, len(rates) + 1), smooth(rates),
                    color=COLOURS.get(g["policy"], "#555555"),
                    linestyle=DASHES[professions.index(g["profession"]) % len(DASHES)],
                    linewidth=1.8, label=f'{g["professionName"]} {g["policy"]} ({g["sessions"]})')
    ax.set_xlabel("run of the session")
    ax.set_ylabel("runs won (%)")
    ax.set_ylim(0, 100)
    ax.set_title(f"Win rate by run of a session (mean of {MEAN_OF} runs; sessions in brackets)")
    ax.grid(color="#D9C49A", linewidth=0.6)
    ax.legend(fontsize=8, ncol=3, loc="upper right")
    fig.tight_layout()
    fig.savefig(argv[1])


if __name__ == "__main__":
    main(sys.argv)
