#!/usr/bin/env python3
"""The window's figures under one virtual display, for one or more builds side by side.

    scripts/measure-window.py NAME=BUILD_DIR [NAME=BUILD_DIR ...]

For every build: CPU of the idle sign-in screen, of the home screen (its walker walks), of the
pause dialog over the first fight (reached by scripted taps) and of a fight (the bot, seed 3), each with the
default renderer, with SDL's pure software renderer (SDL_RENDER_DRIVER=software and
SDL_FRAMEBUFFER_ACCELERATION=0, else SDL shows the software frames through OpenGL) and with
OpenGL named (SDL_RENDER_DRIVER=opengl: llvmpipe on a display without a graphics card); the main
thread's CPU per fight frame; the time from start to the home screen; the peak memory of the
fight run. CPU comes from /proc/<pid>/stat and /proc/<pid>/task/<pid>/stat; frames from the
game's own counters (--frame-stats) where the build has them, else from its 60 per second pacing.
"""
import os
import subprocess
import sys
import tempfile
import threading
import time

TICK = os.sysconf("SC_CLK_TCK")
IDLE_SECONDS = (4, 14)    # measured between these seconds after the start
FIGHT_SECONDS = (3, 13)   # after the battle scene was entered
SCREEN_SECONDS = (3, 9)   # the home screen and the pause dialog, after their scene was entered
LOGIN = "UIWindow/Login"
RENDERERS = {
    "default": {},
    # Pure software: SDL's software renderer, and its frames shown without OpenGL.
    "software": {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"},
    "opengl": {"SDL_RENDER_DRIVER": "opengl"},
}


def cpu_seconds(path):
    fields = open(path).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def peak_kib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


class Run:
    """One game process; its stdout lines are kept with the time they arrived."""

    def __init__(self, build, args, renderer, data):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", **RENDERERS[renderer])
        self.start = time.monotonic()
        self.proc = subprocess.Popen(["stdbuf", "-oL", f"{build}/game", "--data-dir", data] + args,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True)
        self.lines = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.append((time.monotonic() - self.start, line.rstrip("\n")))

    def when(self, text, timeout=120):
        while time.monotonic() - self.start < timeout:
            for t, line in list(self.lines):
                if text in line:
                    return t
            time.sleep(0.01)
        raise RuntimeError(f"'{text}' never came")

    def wait_until(self, seconds):
        time.sleep(max(0.0, self.start + seconds - time.monotonic()))

    def sample(self):
        pid = self.proc.pid
        return (time.monotonic() - self.start, cpu_seconds(f"/proc/{pid}/stat"),
                cpu_seconds(f"/proc/{pid}/task/{pid}/stat"), peak_kib(pid), self.frames())

    def frames(self):
        counted = [line for _, line in self.lines if line.startswith("frame-stats:")]
        return int(counted[-1].split()[2]) if counted else None

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def window(run, begin, end):
    run.wait_until(begin)
    a = run.sample()
    run.wait_until(end)
    b = run.sample()
    wall = b[0] - a[0]
    frames = b[4] - a[4] if a[4] is not None and b[4] is not None else round(wall * 60)
    return {"cpu": 100 * (b[1] - a[1]) / wall, "main_ms": 1000 * (b[2] - a[2]) / max(1, frames),
            "fps": frames / wall, "peak_mib": b[3] / 1024}


def measure(build):
    usage = subprocess.run([f"{build}/game", "--help"], capture_output=True, text=True).stdout
    stats = ["--frame-stats"] if "--frame-stats" in usage else []
    out = {}
    with tempfile.TemporaryDirectory() as data:
        for tag in RENDERERS:
            run = Run(build, stats, tag, f"{data}/idle-{tag}")
            out[f"idle {tag}"] = window(run, *IDLE_SECONDS)
            run.stop()
            run = Run(build, stats + ["--tap", LOGIN], tag, f"{data}/home-{tag}")
            shown = run.when("ChangeToHomeScene")
            out[f"walker {tag}"] = window(run, shown + SCREEN_SECONDS[0], shown + SCREEN_SECONDS[1])
            run.stop()
            run = Run(build, stats + ["--tap", LOGIN, "--tap", "UIHome/Start", "--tap", "UIBattle/HUD/SystemButton"],
                      tag, f"{data}/pause-{tag}")
            shown = run.when("ChangeToBattleScene")
            out[f"pause {tag}"] = window(run, shown + SCREEN_SECONDS[0], shown + SCREEN_SECONDS[1])
            run.stop()
            run = Run(build, stats + ["--autoplay", "--seed", "3"], tag, f"{data}/fight-{tag}")
            home = run.when("ChangeToHomeScene")
            battle = run.when("ChangeToBattleScene")
            out[f"fight {tag}"] = window(run, battle + FIGHT_SECONDS[0], battle + FIGHT_SECONDS[1])
            out[f"home {tag}"] = home
            run.stop()
    return out


def main():
    builds = [arg.split("=", 1) for arg in sys.argv[1:]]
    if not builds:
        sys.exit(__doc__)
    display = ":" + str(90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1080x1920x24"], stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = display
    time.sleep(1)
    try:
        results = {name: measure(build) for name, build in builds}
    finally:
        xvfb.kill()
    names = [name for name, _ in builds]
    print("| figure | " + " | ".join(names) + " |")
    print("|---|" + "---|" * len(names))
    rows = []
    for tag in RENDERERS:
        rows += [(f"sign-in screen, CPU of a core ({tag})", f"idle {tag}", "cpu", "%.1f %%"),
                 (f"home screen with its walker, CPU of a core ({tag})", f"walker {tag}", "cpu", "%.1f %%"),
                 (f"pause dialog over a fight, CPU of a core ({tag})", f"pause {tag}", "cpu", "%.1f %%"),
                 (f"fight, CPU of a core ({tag})", f"fight {tag}", "cpu", "%.1f %%"),
                 (f"fight, main thread per frame ({tag})", f"fight {tag}", "main_ms", "%.2f ms"),
                 (f"fight, frames per second ({tag})", f"fight {tag}", "fps", "%.0f"),
                 (f"fight, peak memory ({tag})", f"fight {tag}", "peak_mib", "%.0f MiB")]
    for label, key, field, fmt in rows:
        print(f"| {label} | " + " | ".join(fmt % results[n][key][field] for n in names) + " |")
    for tag in RENDERERS:
        print(f"| start to the home screen ({tag}) | " +
              " | ".join("%.2f s" % results[n][f"home {tag}"] for n in names) + " |")


if __name__ == "__main__":
    main()
