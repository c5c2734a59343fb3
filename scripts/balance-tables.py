#!/usr/bin/python3
"""The tables of scripts/balance-figures.sh, from the files it has the simulator write into DIR.

    scripts/balance-tables.py builds          the expert's builds: "key ids" per line
    scripts/balance-tables.py last-level      the last level's id
    scripts/balance-tables.py coins DIR       "profession coins" per line: the median coins the
                                              casual player's first ten runs of a session pay
    scripts/balance-tables.py tables DIR      every table, as Markdown

The builds are named here and nowhere else in the scripts. The purchases and event figures come
from scripts/outcome-figures.py.
"""
import importlib.util
import json
import os
import statistics
import sys
from collections import Counter, defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("outcome_figures", os.path.join(HERE, "outcome-figures.py"))
figures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(figures)

# The builds an expert plays with --focus: key, name, skill ids (docs/balance.md, "The builds
# played by the expert").
BUILDS = [
    ("poison", "poison and bleeding", [3, 4, 19, 20, 35, 36, 37, 38, 45]),
    ("shields", "shields", [6, 7, 12, 24, 39, 40, 41, 48, 51]),
    ("crits", "critical hits", [27, 42, 43, 44, 45, 46]),
    ("healing", "healing past full life", [2, 10, 21, 23, 32, 33, 47, 48, 49]),
    ("copper", "copper held", [28, 29, 32, 50, 51, 52]),
]
POLICIES = ["novice", "casual", "expert"]
COIN_RUNS = 10  # the builds play the last level with the coins of this many runs
THREAT_SHARE = 50  # per cent of a level's losses one enemy may end at most
BUILD_LEAD = 10  # points each build should win above the casual player
BUILD_SPREAD = 15  # points the builds may be apart at most
# First win of the last level (tier 0), median run of a session.
PACE = {"casual": (15, 30), "novice": (31, None), "expert": (None, 14)}
FIRST_RUN = {"casual": (50, 70), "novice": (25, 100)}  # first run of a session, % won
TIER_FLOOR = 60  # the expert's tier 10 not before this run


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def pct(x):
    return f"{100 * x:.1f} %"


def rate_text(group):
    low, high = group["interval95"]
    return f"{pct(group['winRate'])} ({100 * low:.1f}-{100 * high:.1f})"


def yes_no(ok):
    return "yes" if ok else "**no**"


def problems_note(reports):
    lines = []
    for name, report in reports:
        for p in report.get("problems", []):
            where = f"profession {p['profession']}" + (f", level {p['level']}" if "level" in p else "")
            lines.append(f"- {name}: seed {p['seed']}, {where}: {p['status']}, {p['problem']}")
    if lines:
        print("\nNot finished (counted in no figure):\n")
        print("\n".join(lines))


def coins_paid(session_outcomes):
    """The median coins the first COIN_RUNS runs of a session pay, per profession."""
    paid = defaultdict(list)
    for o in session_outcomes:
        if o["status"] == "finished" and len(o["session"]) >= COIN_RUNS:
            paid[o["profession"]].append(sum(r[3] for r in o["session"][:COIN_RUNS]))
    return {p: round(statistics.median(v)) for p, v in sorted(paid.items())}


def fresh_tables(d):
    reports = {p: read_json(os.path.join(d, f"fresh-{p}.json")) for p in POLICIES}
    runs = max(g["runs"] + g["crashed"] + g["stalled"] + g["failed"] for g in reports["casual"]["groups"])
    print(f"#### Fresh runs: win rate by profession and level ({runs} runs per group, no upgrades)\n")
    print("Win rate (95 % interval).\n")
    print("| profession | level | " + " | ".join(POLICIES) + " |")
    print("|---|---|" + "---|" * len(POLICIES))
    keyed = {p: {(g["profession"], g["level"]): g for g in r["groups"]} for p, r in reports.items()}
    for key, g in sorted(keyed["casual"].items()):
        cells = [rate_text(keyed[p][key]) if key in keyed[p] else "–" for p in POLICIES]
        print(f"| {g['professionName']} | {g['level']} | " + " | ".join(cells) + " |")
    problems_note([(f"fresh {p}", r) for p, r in reports.items()])
    return keyed


def loss_table(d):
    runs = [r for r in read_lines(os.path.join(d, "fresh-casual.jsonl")) if r["status"] == "finished"]
    groups = defaultdict(list)
    for r in runs:
        groups[(r["profession"], r.get("professionName", str(r["profession"])), r["level"])].append(r)
    print(f"\n#### Losses by enemy (casual player, no upgrades)\n")
    print(f"Target: in no level does one enemy end more than {THREAT_SHARE} % of the losses.\n")
    print("| profession | level | win rate | losses | ended by (share of losses) | largest share ≤ "
          f"{THREAT_SHARE} % |")
    print("|---|---|---|---|---|---|")
    worst = None
    for (profession, name, level), rows in sorted(groups.items()):
        lost = [r for r in rows if not r["won"]]
        ended = Counter(r["endedBy"] or "?" for r in lost).most_common()
        won = len(rows) - len(lost)
        if not lost:
            print(f"| {name} | {level} | {pct(won / len(rows))} | 0 | – | yes |")
            continue
        share = 100 * ended[0][1] / len(lost)
        if worst is None or share > worst[0]:
            worst = (share, ended[0][0], name, level)
        top = ", ".join(f"{e} {n} ({100 * n / len(lost):.0f} %)" for e, n in ended[:3])
        print(f"| {name} | {level} | {pct(won / len(rows))} | {len(lost)} | {top} | "
              f"{yes_no(share <= THREAT_SHARE)} |")
    if worst:
        print(f"\nLargest share: {worst[1]} ends {worst[0]:.0f} % of {worst[2]}'s losses on level {worst[3]}.")


def build_tables(d):
    names = {s["id"]: s["skillName"] for s in figures.content("SkillData")}
    coins = {int(p): c for p, c in read_json(os.path.join(d, "coins.json")).items()}
    sessions = [o for o in read_lines(os.path.join(d, "coins.jsonl")) if o["status"] == "finished"]
    held = defaultdict(list)
    for o in sessions:
        held[o["profession"]].append(o["session"][COIN_RUNS - 1][4])
    level = int(open(os.path.join(d, "last-level")).read())
    groups = POLICIES + [key for key, _, _ in BUILDS]
    reports, outcomes = {}, {}
    for p in coins:
        for key in groups:
            base = os.path.join(d, f"builds-{p}-{key}")
            reports[(p, key)] = read_json(base + ".json")
            outcomes[(p, key)] = [r for r in read_lines(base + ".jsonl") if r["status"] == "finished"]
    runs = max(g["runs"] for r in reports.values() for g in r["groups"])

    print(f"\n#### The builds at the last level (level {level}, {runs} runs per group)\n")
    print(f"Coins: the median the casual player's first {COIN_RUNS} runs of a session pay "
          f"({min(map(len, held.values()))} sessions per profession; videos not counted), spent by each player's own rule before "
          f"the run; beside it the median coins held after run {COIN_RUNS} (before spending).\n")
    print(f"| profession | coins paid by runs 1–{COIN_RUNS} | coins held after run {COIN_RUNS} |")
    print("|---|---|---|")
    profession_names = {}
    for (p, key), r in reports.items():
        for g in r["groups"]:
            profession_names[p] = g["professionName"]
    for p in coins:
        print(f"| {profession_names.get(p, p)} | {coins[p]} | {statistics.median(held[p]):.0f} |")

    print(f"\nTargets: each build at least {BUILD_LEAD} points above the casual player, and no build more "
          f"than {BUILD_SPREAD} points above another.\n")
    print("| profession | coins | novice | casual | expert, no focus | " +
          " | ".join(name for _, name, _ in BUILDS) + " | weakest build − casual | largest gap between builds |")
    print("|---|---|---|---|---|" + "---|" * len(BUILDS) + "---|---|")
    for p in coins:
        rate = {key: reports[(p, key)]["groups"][0]["winRate"] for key in groups}
        builds = [rate[key] for key, _, _ in BUILDS]
        lead = 100 * (min(builds) - rate["casual"])
        spread = 100 * (max(builds) - min(builds))
        cells = [pct(rate[key]) for key in groups]
        print(f"| {profession_names.get(p, p)} | {coins[p]} | " + " | ".join(cells) +
              f" | {lead:+.1f} points ({yes_no(lead >= BUILD_LEAD)}) | {spread:.1f} points "
              f"({yes_no(spread <= BUILD_SPREAD)}) |")

    print("\nPurchases from the build: the share of the skills bought (every purchase, a skill bought "
          "again counting again) that belong to the build, by the expert playing it, and in brackets by the "
          "expert without focus.\n")
    print("| profession | " + " | ".join(name for _, name, _ in BUILDS) + " |")
    print("|---|" + "---|" * len(BUILDS))

    def share(runs, ids):
        skills = {names[i] for i in ids if i in names}
        bought = [s for r in runs for s in r["skills"]]
        return 100 * sum(s in skills for s in bought) / max(1, len(bought))

    for p in coins:
        cells = [f"{share(outcomes[(p, key)], ids):.0f} % ({share(outcomes[(p, 'expert')], ids):.0f} %)"
                 for key, _, ids in BUILDS]
        print(f"| {profession_names.get(p, p)} | " + " | ".join(cells) + " |")
    print("\nThe builds' skills: " + "; ".join(
        f"{name} `{','.join(map(str, ids))}`" for _, name, ids in BUILDS) + ".")
    problems_note([(f"builds {profession_names.get(p, p)} {key}", r) for (p, key), r in reports.items()])


def rarity_table(d):
    runs = figures.load([os.path.join(d, "fresh-expert.jsonl")])
    print("\n#### What one purchase of each rarity adds (fresh expert runs, every level)\n")
    figures.print_rarities(runs)
    fit = figures.rarity_fit(runs)
    no_loss = all(per >= 0 for _, _, per in fit)
    ordered = all(a[2] < b[2] for a, b in zip(fit, fit[1:]))
    print(f"\nNo rarity a net loss: {yes_no(no_loss)}; each dearer rarity adds more than the one below: "
          f"{yes_no(ordered)}.")


def event_table(d):
    runs = figures.load([os.path.join(d, "fresh-expert.jsonl")])
    print("\n#### Event choices taken by the expert (fresh runs, every level)\n")
    low, high = figures.BAND
    print(f"Target: every event has a choice taken in {low}–{high} % of its showings.\n")
    figures.print_events(runs)
    picks = figures.event_picks(runs)
    held = sum(figures.band_text([s for _, s in parts]) == "yes" for _, _, parts in picks)
    print(f"\n{held} of {len(picks)} events shown hold.")


def range_ok(value, bounds):
    low, high = bounds
    return (low is None or value >= low) and (high is None or value <= high)


def pace_table(d):
    report = read_json(os.path.join(d, "sessions.json"))
    runs = report["runsPerSession"]
    sessions = max((g["sessions"] + g["unfinished"] for g in report["groups"]), default=0)
    print(f"\n#### Sessions: pace ({sessions} sessions of {runs} runs per profession and player)\n")
    print("First win of the last level on tier 0: the run of the session, median (quartiles), and how "
          "many sessions won it at all; \"never\" is later than any run of the session.\n")
    print("| profession | policy | last level first won | target | holds | first run won | target | holds "
          "| coins held after run 10 |")
    print("|---|---|---|---|---|---|---|---|---|")

    def run_text(r):
        return "never" if r == 0 else str(r)

    for g in sorted(report["groups"], key=lambda g: (g["profession"], POLICIES.index(g["policy"])
                                                       if g["policy"] in POLICIES else 9)):
        last = g["firstWinByLevel"][-1]
        median = last["median"] if last["median"] != 0 else runs + 1
        low, high = PACE.get(g["policy"], (None, None))
        target = (f"{low}–{high}" if low and high else f"after {low - 1}" if low else f"before {high + 1}")
        first = 100 * g["winRateByRun"][0] if g["winRateByRun"] else 0
        first_target = FIRST_RUN.get(g["policy"])
        first_cells = (f"{first_target[0]}–{first_target[1]} %" if first_target[1] < 100 else
                       f"≥ {first_target[0]} %", yes_no(range_ok(first, first_target))) if first_target else ("–", "–")
        print(f"| {g['professionName']} | {g['policy']} | {run_text(last['median'])} ({run_text(last['q1'])}–"
              f"{run_text(last['q3'])}), {last['won']}/{last['sessions']} | {target} | "
              f"{yes_no(range_ok(median, (low, high)))} | {first:.1f} % | {first_cells[0]} | {first_cells[1]} | "
              f"{g['medianCoinsAfter']['10']:.0f} |")
    experts = [g for g in report["groups"] if g["policy"] == "expert" and g.get("firstWinByTier")]
    if runs >= TIER_FLOOR and experts:
        print(f"\nThe expert's tier 10 (target: reached, not before run {TIER_FLOOR}): " + "; ".join(
            f"{g['professionName']} {run_text(t['median'])} ({run_text(t['q1'])}–{run_text(t['q3'])}), "
            f"{t['won']}/{t['sessions']}" for g in experts for t in [g["firstWinByTier"][-1]]) + ".")
    else:
        print(f"\nThe expert's tier 10 (not before run {TIER_FLOOR}) needs sessions of at least "
              f"{TIER_FLOOR} runs; not measured here.")
    if any(g["unfinished"] for g in report["groups"]):
        print("\nUnfinished sessions: " + ", ".join(
            f"{g['professionName']} {g['policy']} {g['unfinished']}" for g in report["groups"] if g["unfinished"]) +
            " (counted in no figure).")


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    command = argv[1]
    if command == "builds":
        for key, _, ids in BUILDS:
            print(key, ",".join(map(str, ids)))
    elif command == "last-level":
        print(max(level["id"] for level in figures.content("LevelData")))
    elif command == "coins" and len(argv) == 3:
        paid = coins_paid(read_lines(os.path.join(argv[2], "coins.jsonl")))
        with open(os.path.join(argv[2], "coins.json"), "w", encoding="utf-8") as f:
            json.dump(paid, f)
        for p, c in paid.items():
            print(p, c)
    elif command == "tables" and len(argv) == 3:
        d = argv[2]
        fresh_tables(d)
        loss_table(d)
        build_tables(d)
        rarity_table(d)
        event_table(d)
        pace_table(d)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
