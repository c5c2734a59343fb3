#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while the bot plays, as a phone kills an app,
# and checks the saved data after every kill: it is never lost (unreadable, or progress gone
# back: coins, unlocked levels, bought upgrade levels or the run history), a run save is never
# torn (its layer, copper, hit points and skills are those of one save the game logged), and no
# run is paid twice (a finished run, which the history holds from the same durable step as its
# reward, is never still offered to resume, nor in the history twice). Coins may go down only
# where an upgrade level went up: the bot buys upgrades between runs. Each kill continues from
# the data the previous one left, so the next start resumes the killed run, and the resumed run
# must meet what the killed one met after the same save: the same next enemy or event, and after
# an enemy the same shop (quitting is no re-roll). Not part of ./test: it takes a few minutes.
#
#   scripts/crash-test.sh [KILLS] [BUILD_DIR]     (defaults: 200, build)
set -euo pipefail

kills=${1:-200}
build=${2:-build}
game="$build/game"
[[ -x "$game" ]] || { echo "crash-test: $game is missing; build first" >&2; exit 2; }
command -v python3 >/dev/null || { echo "crash-test: needs python3 for its checks" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/crash-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
data="$work/data"
logs="$work/logs"
mkdir -p "$logs"

start=$(date +%s)
for ((i = 1; i <= kills; i++)); do
    "$game" --headless --fast --autoplay --runs 1000 --seed "$i" --data-dir "$data" \
        >"$logs/$i.out" 2>"$logs/$i.err" &
    pid=$!
    # Between 10 and 600 ms: from start-up through several runs.
    sleep "$(printf '0.%03d' $((RANDOM % 590 + 10)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    cp "$data/prefs.json" "$logs/$i.prefs.json" 2>/dev/null || true
    ls "$data" >"$logs/$i.files" 2>/dev/null || true  # none yet when killed at start-up
done
# The game starts on what the last kill left and plays one whole run to its end.
final=0
"$game" --headless --fast --autoplay --runs 1 --seed $((kills + 1)) --data-dir "$data" >"$logs/final.out" 2>"$logs/final.err" ||
    final=$?
seconds=$(($(date +%s) - start))

python3 - "$logs" "$kills" "$final" "$seconds" <<'PY'
import json, os, re, sys

logs, kills, final, seconds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
P = "Runtime.BattleLogic.Managers."
G = "Runtime.GameLogic.Managers."
save_line = re.compile(r"保存旅程：第(-?\d+)层，铜币(-?\d+)，生命(-?\d+)，技能(\d+)个，金币(-?\d+)")

def upgrade_levels(entries):
    """Every bought level, by profession and property; a missing one is level 0."""
    levels = {}
    for record in json.loads(entries.get(G + "UserManagerUserRoleDataList", "[]") or "[]"):
        for field, table in record.items():
            if isinstance(table, dict):
                for name, level in table.items():
                    levels[(record.get("id"), field, name)] = level
    return levels

# What a run met after a save, up to the first shop or event: enemies loaded, events shown and
# the skills a shop offered. Bot choices (which the save does not keep) come only after these.
met_line = re.compile(r"^(RoleManager:加载第\d+个敌人,id:\d+|AutoPlayer:事件：.*|AutoPlayer:技能商店出售：.*)$")

def met_after(lines, start):
    met = []
    for line in lines[start:]:
        if line.startswith("BattleSaveManager:"):
            break
        if met_line.match(line):
            met.append(line)
            if "事件：" in line or "技能商店出售：" in line:
                break
    return met

def read_lines(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().splitlines()

resumes_compared = resumes_to_shop = resumes_differ = resumes_unseen = 0

saves = set()        # (layer, copper, hp, skills) of every save logged so far
torn = lost = twice = exceptions = resumable = bought = 0
coins_before = level_before = history_before = 0
levels_before = {}
for i in range(1, kills + 1):
    with open(f"{logs}/{i}.out", encoding="utf-8", errors="replace") as out:
        for m in save_line.finditer(out.read()):
            saves.add(tuple(int(g) for g in m.groups()[:4]))
    with open(f"{logs}/{i}.err", encoding="utf-8", errors="replace") as err:
        exceptions += sum(1 for line in err if line.startswith("[Exception]"))
    files = open(f"{logs}/{i}.files").read().split()
    path = f"{logs}/{i}.prefs.json"
    if any(f.startswith("prefs.json.corrupt") for f in files):
        lost += 1
        print(f"kill {i}: the store was moved aside as unreadable")
        continue
    if not os.path.exists(path):
        if coins_before or level_before or saves:
            lost += 1
            print(f"kill {i}: the store is gone")
        continue
    try:
        entries = {e[0]: e[2] for e in json.load(open(path, encoding="utf-8"))["entries"]}
        levels = upgrade_levels(entries)
        history = [run["seed"] for run in json.loads(entries.get(G + "RunHistoryManagerRuns", "[]") or "[]")]
    except (ValueError, KeyError, TypeError, AttributeError) as error:
        lost += 1
        print(f"kill {i}: the store does not read: {error}")
        continue
    coins = entries.get(G + "UserManagerCoin", 0)
    level = entries.get(G + "LevelManageruserMaxLevelId", 0)
    fallen = [k for k, v in levels_before.items() if levels.get(k, 0) < v]
    rose = any(v > levels_before.get(k, 0) for k, v in levels.items())
    if level < level_before or fallen or len(history) < min(history_before, 50):
        lost += 1
        print(f"kill {i}: progress went back: level {level_before} -> {level}, upgrades lost {fallen}, "
              f"history {history_before} -> {len(history)} runs")
    if coins < coins_before:
        if rose:
            bought += 1
        else:
            lost += 1
            print(f"kill {i}: coins went down without an upgrade bought: {coins_before} -> {coins}")
    coins_before, level_before, history_before = coins, max(level, level_before), len(history)
    levels_before = {k: max(v, levels_before.get(k, 0)) for k, v in levels.items()}
    if len(set(history)) != len(history):
        twice += 1
        print(f"kill {i}: a run is in the history twice (seeds {history})")
    if entries.get(G + "BattleSaveManagerhasSaved") != "True":
        continue
    resumable += 1
    hero = json.loads(entries.get(P + "RoleManagersaveCurrent", "{}"))
    player = json.loads(entries.get(P + "BattlePlayerManagerplayerProperties", "{}"))
    skills = json.loads(entries.get(P + "SkillManagerPlayerSkills", "{}"))
    run = (entries.get(P + "BattleManagercurrentLayer", 0), player.get("Copper", 0), hero.get("Hp", 0), len(skills))
    if run not in saves:
        torn += 1
        print(f"kill {i}: torn run save {run}: no save held these values together")
    seed = json.loads(entries.get(P + "RunRecorderprogress", "{}") or "{}").get("seed")
    if seed is None:
        torn += 1
        print(f"kill {i}: the run save {run} has no record of its run")
    elif seed in history:
        twice += 1
        print(f"kill {i}: the run {run} (seed {seed}) can be resumed but is already finished and paid")
    # The killed process after its last durable save, against the next start that resumed it.
    lines = read_lines(f"{logs}/{i}.out")
    at = [n for n, line in enumerate(lines) if (m := save_line.search(line)) and
          tuple(int(g) for g in m.groups()[:4]) == run]
    if not at:
        continue  # saved by an earlier process, whose kill compared it
    original = met_after(lines, at[-1] + 1)
    # The first later start that resumed this save and met something; one killed before that,
    # which saved nothing new, leaves the same save to the start after it.
    resumed = []
    for j in range(i + 1, kills + 2):
        later = read_lines(f"{logs}/{j}.out" if j <= kills else f"{logs}/final.out")
        entered = [n for n, line in enumerate(later) if line.startswith("GameManager:事件:[ChangeToBattleScene]")]
        resumed = met_after(later, entered[0] + 1) if entered else []
        if resumed or any(save_line.search(line) for line in later):
            break
    n = min(len(original), len(resumed))
    if n == 0:
        resumes_unseen += 1
    elif original[:n] != resumed[:n]:
        resumes_differ += 1
        print(f"kill {i}: the resumed run {run} met {resumed[:n]}, the original {original[:n]}")
    else:
        resumes_compared += 1
        resumes_to_shop += any("技能商店出售：" in line for line in original[:n])

final_ok = final == 0
print(f"{kills} kills in {seconds} s: {torn} torn, {lost} lost, {twice} paid twice; "
      f"{resumable} kills left a run to resume; {bought} kills found coins spent on an upgrade; "
      f"{history_before} runs in the history; {exceptions} exceptions logged; "
      f"final start and run: {'ok' if final_ok else 'exit status ' + str(final)}")
print(f"resumed runs: {resumes_compared} met what the killed run met after the same save "
      f"({resumes_to_shop} of them up to its next shop), {resumes_differ} met something else, "
      f"{resumes_unseen} not comparable (a run killed before its next node)")
sys.exit(0 if torn == lost == twice == exceptions == resumes_differ == 0 and final_ok else 1)
PY
