#!/usr/bin/env python3
"""Soak run: plays the game headless at full speed for a given amount of game time.

Each cycle loads every scene in turn and plays it: driving, the wings out, a climb, flight and a
landing, a reset, a pause, a whole career level with its checkpoints, and a restart. Six frames
after each load it reads the live counts (`stats`); from the second cycle on they must equal the
counts at the same point of an earlier cycle, because everything the previous scene made must be gone once it
is unloaded. The first cycle is a warm-up (it starts from no scene, later ones from the last
scene of the cycle before); counts are compared with the second. Resident memory is read at the
end of every cycle; its growth after the second cycle must stay under 1% an hour.

    scripts/soak.py --hours 2 [--binary build/release/treadwing]

Exit status: 0 when every count came back and memory stayed inside its bound, 1 otherwise.
"""
import argparse
import json
import os
import subprocess
import sys
import time

# Counts that must come back exactly; memory and the log are judged apart.
COUNTED = ["objects", "components", "routines", "delayedCalls", "rigidBodies", "navAgents",
           "audioSources", "uiElements", "glObjects"]


def drive_and_fly():
    return ["key W down", "wait 4", "click /HUD/PlaneButton", "wait 3", "stick 0 1", "wait 0.5",
            "stick 0 0", "wait 5", "stick 0 -0.5", "wait 4", "stick 0 0", "key W up", "wait 1",
            "click /HUD/ResetButton", "wait 1",
            # a pause: the world stands still, then goes on
            "timescale 0", "wait 2", "timescale 1", "wait 1"]


def career_level():
    steps = ["click /TargetCanvas/Panel/OK", "wait 1.05"]
    for cp in ["02", "01", "04", "05", "07", "08"]:
        steps += ["teleport tag:PlayerCar /CheckPoints/Level1/Checkpoint" + cp, "wait 0.2"]
    return steps + ["wait 2"]


# (label, commands before the load, scene, commands after the counts are read)
PLAN = [
    ("Main", [], "Main", drive_and_fly()),
    ("Career", ["prefs set CareerMode 1", "prefs set ParkingPlace 1"], "CareerMode", career_level()),
    ("Demo", [], "Demo", ["wait 5"]),
    ("TestTrack", [], "TestTrack", ["key W down", "wait 8", "key W up", "wait 2"]),
    ("MainAgain", [], "Main", ["wait 3"]),  # a restart of a scene played before in this cycle
]


class Game:
    def __init__(self, binary, fps, content=None):
        extra = ["--content", content] if content else []
        self.proc = subprocess.Popen(
            [binary, "--headless", "--memory-prefs", "--scene", "", "--console", "--fps", str(fps)] + extra,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)
        self.failures = {}

    def run(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        out = self.proc.stdout.readline()
        if not out:
            err = self.proc.stderr.read()
            raise RuntimeError("the game stopped at '%s' (exit %s): %s" % (line, self.proc.poll(), err[-2000:]))
        reply = json.loads(out)
        if not reply.get("ok"):
            key = line.split(" ")[0] + ": " + reply.get("error", "")[:120]
            self.failures[key] = self.failures.get(key, 0) + 1
        return reply

    def query(self, line):
        return self.run(line).get("value")

    def close(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        return self.proc.wait(timeout=60)


def fmt_counts(stats):
    return " ".join("%s=%s" % (k, stats[k]) for k in COUNTED)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--hours", type=float, default=2.0, help="game time to play, in hours")
    ap.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "build", "release", "treadwing"))
    ap.add_argument("--fps", type=int, default=60)
    ap.add_argument("--content", help="content directory (default: the one the binary was built with)")
    ap.add_argument("--wall-minutes", type=float, default=0, help="also stop after this much wall time (0: no limit)")
    ap.add_argument("--max-growth", type=float, default=1.0, help="allowed memory growth, percent an hour")
    args = ap.parse_args()

    game = Game(args.binary, args.fps, args.content)
    target = args.hours * 3600.0
    baseline = {}
    mismatches = 0
    cycle = 0
    started = time.time()
    played = 0.0
    first_rss = first_played = None
    counts_at_main = {}
    def wall_left():
        return args.wall_minutes <= 0 or time.time() - started < args.wall_minutes * 60

    while (played < target and wall_left()) or cycle < 3:
        cycle += 1
        for label, before, scene, after in PLAN:
            for line in before:
                game.run(line)
            game.run("load " + scene)
            # A finished or paused career level leaves the clock stopped for the next scene (the
            # front end's menus restart it); do what they do.
            if scene != "CareerMode":
                game.run("timescale 1")
            # A few frames first: the scene's first physics step (which makes the bodies) falls
            # on the first or second frame, depending on the time the last scene left owed.
            game.run("frames 6")
            stats = game.query("stats")
            counts = {k: stats[k] for k in COUNTED}
            if label == "Main":
                counts_at_main = counts
            if cycle == 1:
                pass  # warm-up: the first cycle starts from nothing, later ones from the last scene
            elif label not in baseline:
                baseline[label] = counts
            elif counts != baseline[label]:
                mismatches += 1
                diff = ", ".join("%s %s -> %s" % (k, baseline[label][k], counts[k])
                                 for k in COUNTED if counts[k] != baseline[label][k])
                print("cycle %d: after loading %s the counts differ from cycle 2: %s" % (cycle, label, diff), flush=True)
            for line in after:
                game.run(line)
        played = game.query("time")["real"]
        stats = game.query("stats")
        rss = stats["residentBytes"]
        if cycle == 2:
            first_rss, first_played = rss, played
        print("cycle %d game %.0f s wall %.0f s rss %.1f MB | Main at load: %s" %
              (cycle, played, time.time() - started, rss / 1e6, fmt_counts(counts_at_main)), flush=True)

    hours_after_first = max((played - first_played) / 3600.0, 1e-9)
    growth = (rss - first_rss) * 100.0 / first_rss
    per_hour = growth / hours_after_first
    code = game.close()
    print("start (cycle 2, Main at load): rss %.1f MB | %s" % (first_rss / 1e6, fmt_counts(baseline["Main"])))
    print("end   (cycle %d, %.2f h game, %.0f s wall, Main at load): rss %.1f MB | %s" %
          (cycle, played / 3600.0, time.time() - started, rss / 1e6, fmt_counts(counts_at_main)))
    print("memory growth %.2f%% over %.2f h = %.2f%% an hour (bound %.2f%%); count mismatches %d; game exit %d" %
          (growth, hours_after_first, per_hour, args.max_growth, mismatches, code))
    if game.failures:
        print("commands that failed (kind: count):")
        for k, n in sorted(game.failures.items()):
            print("  %s: %d" % (k, n))
    ok = mismatches == 0 and code == 0 and (played - first_played < 600 or per_hour < args.max_growth)
    print("SOAK " + ("PASSED" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
