#!/usr/bin/env python3
"""Many instances started together on one fresh data directory: every `prefs set` a console
answers ok must be in the database afterwards, and every instance must either open the real
store or answer each `prefs set` with an error (never ok for a value kept only in memory).

    scripts/instances_probe.py [--instances 20] [--trials 26] [--values 50] [--binary build/ci/treadwing]

Prints, per trial, the instances that ran on a stand-in store, the writes answered ok and the ok
writes missing from the database; exit status 0 when no ok write was lost.
"""
import argparse
import json
import shutil
import sqlite3
import subprocess
import sys
import tempfile


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--instances", type=int, default=20)
    p.add_argument("--trials", type=int, default=26)
    p.add_argument("--values", type=int, default=50)
    p.add_argument("--binary", default="build/ci/treadwing")
    a = p.parse_args()
    lost_total = ok_total = refused_total = standin_total = 0
    for trial in range(a.trials):
        data = tempfile.mkdtemp(prefix="tw-instances-")
        procs = []
        for i in range(a.instances):
            lines = "".join(f"prefs set probe_{i}_{v} {v + 1}\n" for v in range(a.values))
            proc = subprocess.Popen([a.binary, "--headless", "--data-dir", data, "--scene", "", "--console"],
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            procs.append((i, proc, lines))
        acknowledged = {}
        standins = refused = 0
        for i, proc, lines in procs:
            out, err = proc.communicate(lines, timeout=300)
            if "preferences could not be opened" in err:
                standins += 1
            answers = [json.loads(l) for l in out.splitlines() if l.startswith("{")]
            for v, answer in enumerate(answers):
                if answer.get("ok"):
                    acknowledged[f"probe_{i}_{v}"] = v + 1
                else:
                    refused += 1
        db = sqlite3.connect(f"{data}/prefs.sqlite3")
        stored = dict(db.execute("SELECT key, value FROM prefs WHERE key LIKE 'probe_%'").fetchall())
        db.close()
        lost = sum(1 for k, v in acknowledged.items() if stored.get(k) != v)
        print(f"trial {trial + 1}: {standins} stand-in stores, {len(acknowledged)} ok, {refused} refused, {lost} ok writes lost")
        lost_total += lost
        ok_total += len(acknowledged)
        refused_total += refused
        standin_total += standins
        shutil.rmtree(data, ignore_errors=True)
    print(f"all: {a.trials} trials x {a.instances} instances, {standin_total} stand-in stores, "
          f"{ok_total} writes answered ok, {refused_total} refused, {lost_total} ok writes lost")
    return 0 if lost_total == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
