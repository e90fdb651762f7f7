#!/usr/bin/env python3
"""Crash-safe saves, measured: kills the real game with SIGKILL at random moments while it plays a
career level to its finish and changes the coins, then checks the database it left.

After every kill the database must pass PRAGMA integrity_check, and every write the game had
acknowledged must be there: a `prefs set` the console answered ok, and every value a `prefs get`
answered (the career's own writes, read back after the level's finish). A write sent but not yet
answered may or may not be there; a key the game may still have been writing when it died is
checked only against what it could have written.

    scripts/kill_harness.py --kills 1000 [--binary build/release/treadwing]
    scripts/kill_harness.py --full-disk     (root: a small tmpfs as the data directory)
    scripts/kill_harness.py --read-only     (root: a read-only tmpfs as the data directory)

Exit status 0 when no database was damaged and no acknowledged write was lost.
"""
import argparse
import json
import os
import random
import select
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

COINS = "1234567"  # the key the career keeps the player's coins under
CAREER_KEYS = ["ParkingPlace", "unlockLevel", "StarScore1", "Stars", COINS]


def level_one():
    """A whole career level 1 (the same steps as tests/scenarios/career_level1.tw)."""
    steps = ["prefs set CareerMode 1", "prefs set ParkingPlace 1", "load CareerMode", "click /TargetCanvas/Panel/OK",
             "wait 1.05"]
    for cp in ["02", "01", "04", "05", "07", "08"]:
        steps += ["teleport tag:PlayerCar /CheckPoints/Level1/Checkpoint" + cp, "wait 0.2"]
    return steps + ["prefs get " + k for k in CAREER_KEYS]


class Run:
    """One game process fed one command at a time; remembers what it acknowledged."""

    def __init__(self, binary, data_dir):
        self.proc = subprocess.Popen([binary, "--headless", "--data-dir", data_dir, "--scene", "", "--console"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     text=True, bufsize=1)
        self.acked = {}      # key -> last value the game confirmed
        self.in_flight = {}  # key -> values sent or possibly written after the last confirmation
        self.career_running = False

    def send(self, line, deadline):
        """Sends a line and waits for its answer; False when the deadline came first."""
        words = line.split()
        if words[:2] == ["prefs", "set"]:
            self.in_flight.setdefault(words[2], set()).add(int(words[3]))
        elif words[0] in ("load", "click", "teleport", "wait"):
            self.career_running = True  # the level may write its keys from here on
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            return False
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if ready:
                break
        out = self.proc.stdout.readline()
        if not out:
            return False
        reply = json.loads(out)
        if reply.get("ok"):
            if words[:2] == ["prefs", "set"]:
                self.acked[words[2]] = int(words[3])
                self.in_flight.pop(words[2], None)
            elif words[:2] == ["prefs", "get"]:
                self.acked[words[2]] = reply["value"]
                self.in_flight.pop(words[2], None)
                if words[2] == CAREER_KEYS[-1]:
                    self.career_running = False  # the finish is read back: the level is done writing
        return True

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()


def check(db_file, run):
    """Returns a list of problems with the database a killed run left."""
    if not os.path.exists(db_file):
        return ["no database"] if run.acked else []
    try:
        # Read-write, as the game's next start opens it: a WAL left by a killed writer is
        # recovered on open, which a read-only connection cannot do.
        con = sqlite3.connect(db_file)
        rows = con.execute("PRAGMA integrity_check").fetchall()
        if rows != [("ok",)]:
            return ["damaged: %s" % rows[:3]]
        has_table = con.execute("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'").fetchone()[0] == 1
        # Killed before its first start finished: a database with no table yet is what a fresh
        # start makes of it, not damage, as long as nothing was acknowledged.
        stored = dict(con.execute("SELECT key, value FROM prefs").fetchall()) if has_table else {}
        con.close()
    except sqlite3.DatabaseError as e:
        return ["damaged: %s" % e]
    lost = []
    for key, value in run.acked.items():
        allowed = {value} | run.in_flight.get(key, set())
        if run.career_running and key in CAREER_KEYS:
            continue  # the level may have written anything of its own since
        if stored.get(key) not in allowed:
            lost.append("%s: acknowledged %s, stored %s" % (key, value, stored.get(key)))
    return lost


def kills(args):
    data = tempfile.mkdtemp(prefix="tw-kills-")
    rng = random.Random(args.seed)
    damaged = lost = acked_total = 0
    counter = 0
    started = time.time()
    for i in range(args.kills):
        run = Run(args.binary, data)
        # The script: a level to its finish, then coins changes and counter writes until killed.
        plan = level_one()
        for _ in range(400):
            counter += 1
            plan += ["prefs set %s %d" % (COINS, 100 + counter % 5000), "prefs set KillCounter %d" % counter]
        deadline = time.monotonic() + rng.uniform(0.02, args.max_delay)
        for line in plan:
            if not run.send(line, deadline):
                break
        run.kill()
        problems = check(os.path.join(data, "prefs.sqlite3"), run)
        acked_total += len(run.acked)
        if any(p.startswith("damaged") or p == "no database" for p in problems):
            damaged += 1
            # Keep the evidence and start over from an empty directory.
            keep = "%s.damaged-%d" % (data, i)
            shutil.copytree(data, keep)
            print("kill %d: %s (kept in %s)" % (i + 1, problems, keep), flush=True)
            shutil.rmtree(data)
            os.makedirs(data)
        elif problems:
            lost += len(problems)
            print("kill %d: lost %s" % (i + 1, problems), flush=True)
        if (i + 1) % 100 == 0:
            print("%d kills, %d damaged, %d writes lost, %.0f s" % (i + 1, damaged, lost, time.time() - started),
                  flush=True)
    shutil.rmtree(data, ignore_errors=True)
    print("KILLS %d  databases damaged %d  acknowledged writes lost %d  (keys checked %d, %.0f s)" %
          (args.kills, damaged, lost, acked_total, time.time() - started))
    return 0 if damaged == 0 and lost == 0 else 1


def play(binary, data_dir, lines):
    """Runs lines to the end; returns (answers, stderr, exit code)."""
    p = subprocess.run([binary, "--headless", "--data-dir", data_dir, "--scene", "", "--console"],
                       input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=120)
    return [json.loads(l) for l in p.stdout.splitlines() if l.startswith("{")], p.stderr, p.returncode


def mount_tmpfs(size):
    d = tempfile.mkdtemp(prefix="tw-disk-")
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%s" % size, "tmpfs", d], check=True)
    return d


def fill(path):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT)
    try:
        while os.write(fd, b"\0" * 4096) > 0:
            pass
    except OSError:
        pass
    os.close(fd)


def full_disk_once(args, fill_first):
    d = mount_tmpfs("512k")
    try:
        # Stage: a stored career; the disk fills up before the game starts, or while it plays.
        answers, _, _ = play(args.binary, d, ["prefs set Coins 100", "prefs set Level 3"])
        assert all(a["ok"] for a in answers), answers
        filler = os.path.join(d, "filler")
        if fill_first:
            fill(filler)
        proc = subprocess.Popen([args.binary, "--headless", "--data-dir", d, "--scene", "", "--console"],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                bufsize=1)

        def ask(line):
            proc.stdin.write(line + "\n")
            proc.stdin.flush()
            return json.loads(proc.stdout.readline())

        seen = [ask("prefs get Coins")]
        if not fill_first:
            fill(filler)
        # Stage: the player plays on; writes fail, the game keeps them and says so once.
        seen += [ask(l) for l in ["prefs set Coins 250", "prefs set Level 4", "prefs get Coins", "prefs get Level"]]
        # Stage: the space comes back; the kept values are written.
        os.remove(filler)
        seen += [ask(l) for l in ["frames 600", "prefs set Sound 1", "prefs get Coins"]]
        proc.stdin.close()
        err = proc.stderr.read()
        proc.wait()
        con = sqlite3.connect(os.path.join(d, "prefs.sqlite3"))
        ok = con.execute("PRAGMA integrity_check").fetchone()[0]
        stored = dict(con.execute("SELECT key, value FROM prefs").fetchall())
        con.close()
        when = "before the start" if fill_first else "while playing"
        print("full disk (%s): answers: %s" % (when, json.dumps(seen)))
        print("full disk (%s): the player saw: %s" % (when, err.strip().splitlines()[:1]))
        print("full disk (%s): integrity %s, stored after space came back: %s" % (when, ok, stored))
        return (ok == "ok" and seen[0]["value"] == 100 and stored.get("Coins") == 250 and stored.get("Level") == 4
                and not seen[1]["ok"] and seen[3]["value"] == 250 and "progress cannot be saved" in err)
    finally:
        subprocess.run(["umount", d])
        os.rmdir(d)


def full_disk(args):
    good = full_disk_once(args, True) and full_disk_once(args, False)
    print("FULL DISK " + ("PASSED" if good else "FAILED"))
    return 0 if good else 1


def read_only(args):
    d = mount_tmpfs("2m")
    try:
        answers, _, _ = play(args.binary, d, ["prefs set Coins 100", "prefs set Level 3"])
        assert all(a["ok"] for a in answers), answers
        subprocess.run(["mount", "-o", "remount,ro", d], check=True)
        answers, err, code = play(args.binary, d, ["prefs get Coins", "prefs set Coins 250", "prefs get Coins",
                                                  "prefs get Level", "load Demo", "frames 60", "scene"])
        print("read-only: answers:", json.dumps(answers))
        print("read-only: the player saw:", err.strip().splitlines()[:3])
        subprocess.run(["mount", "-o", "remount,rw", d], check=True)
        con = sqlite3.connect(os.path.join(d, "prefs.sqlite3"))
        stored = dict(con.execute("SELECT key, value FROM prefs").fetchall())
        con.close()
        print("read-only: stored afterwards: %s" % stored)
        good = (answers[0]["value"] == 100 and not answers[1]["ok"] and answers[2]["value"] == 250 and
                answers[3]["value"] == 3 and answers[6]["value"] == "Demo" and stored == {"Coins": 100, "Level": 3}
                and "progress cannot be saved" in err)
        print("READ ONLY " + ("PASSED" if good else "FAILED"))
        return 0 if good else 1
    finally:
        subprocess.run(["umount", d])
        os.rmdir(d)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--kills", type=int, default=1000)
    ap.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "build", "release", "treadwing"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--max-delay", type=float, default=1.5, help="latest kill, seconds after the start")
    ap.add_argument("--full-disk", action="store_true")
    ap.add_argument("--read-only", action="store_true")
    args = ap.parse_args()
    if args.full_disk:
        return full_disk(args)
    if args.read_only:
        return read_only(args)
    return kills(args)


if __name__ == "__main__":
    sys.exit(main())
