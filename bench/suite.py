"""Runs every figure of the performance table and prints it (see suite.sh).

Each figure stands beside its goal. With BASE set to another build tree (the unmodified program)
every windowed figure is measured for both programs in turn, A B A B ..., ROUNDS times (default 3),
so both see the same machine; the table then gives this build's median, the base's and their
ratio. PIN=0,1 runs the windowed programs on those processors (taskset). --note TEXT adds a
row to the runs table under "## History" (one row per change measured)."""
import argparse
import datetime
import json
import os
import re
import resource
import statistics
import subprocess
import tempfile

PARSER = argparse.ArgumentParser()
PARSER.add_argument("build", nargs="?", default="build/release")
PARSER.add_argument("--note", default="", help="what changed: adds a row to the runs table")
ARGS = PARSER.parse_args()
BUILD = ARGS.build
DOC = "docs/performance.md"
XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"]
GAME = os.path.join(BUILD, "treadwing")
BASE = os.environ.get("BASE", "")
BASE_GAME = os.path.join(BASE, "treadwing") if BASE else ""
ROUNDS = int(os.environ.get("ROUNDS", "3" if BASE else "1"))
PIN = ["taskset", "-c", os.environ["PIN"]] if os.environ.get("PIN") else []
CONTENT = os.path.abspath("content")


def env_for(threads):
    env = dict(os.environ)
    env.pop("LP_NUM_THREADS", None)
    if threads != "all":
        env["LP_NUM_THREADS"] = str(threads)
    return env


def run(cmd, env=None):
    return subprocess.run(cmd, env=env, capture_output=True, text=True, check=False)


def key_values(text):
    return dict(re.findall(r"^(\w+)=([\d.]+)$", text, re.M))


def benchmark_ms(binary, name, env=None):
    """Real time of one Google Benchmark case, in milliseconds."""
    with tempfile.NamedTemporaryFile(suffix=".json") as f:
        run([binary, f"--benchmark_filter=^{re.escape(name)}$", f"--benchmark_out={f.name}",
             "--benchmark_out_format=json"], env)
        try:
            benchmarks = json.load(open(f.name))["benchmarks"]
        except (ValueError, KeyError):
            benchmarks = []
    for b in benchmarks:
        if b["name"].startswith(name):
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            return b["real_time"] * scale, b
    return None, None


SCRIPT = """graphics {quality}
frames 30
{ok}frames 60
perf clear
key W down
frames 300
perf
quit
"""


def windowed_once(game, scene, threads, quality):
    """fps p50, 1% low, per-stage p50 and peak memory of one
    windowed run of a scene (the content of this tree for either program)."""
    with tempfile.TemporaryDirectory() as d:
        script = os.path.join(d, "run.tw")
        ok = "click /TargetCanvas/Panel/OK\n" if scene == "CareerMode" else ""
        with open(script, "w") as f:
            f.write(SCRIPT.format(ok=ok, quality=quality))
        if scene == "CareerMode":
            subprocess.run([game, "--headless", "--console", "--scene", "", "--data-dir", d, "--content", CONTENT],
                           input="prefs set ParkingPlace 1\nprefs set CareerMode 1\n", capture_output=True,
                           text=True, check=False)
        before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        out = run(XVFB + PIN + [game, "--data-dir", d, "--content", CONTENT, "--scene", scene, "--script", script],
                  env_for(threads)).stdout
        peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    for line in out.splitlines():
        if '"frames"' in line:
            v = json.loads(line)["value"]
            stages = {k: s["p50"] for k, s in v["stages"].items()}
            return v["fpsP50"], v["fps1PctLow"], stages, (peak if peak > before else None)
    return None


def windowed(scene, threads, quality):
    """Medians over ROUNDS runs: this build's figures, and the base's when BASE is set."""
    runs = {"this": [], "base": []}

    def attempt(game):
        # Two xvfb-run -a starting at once can pick the same display; the loser gets no figures.
        for _ in range(3):
            got = windowed_once(game, scene, threads, quality)
            if got:
                return got
        return None

    for _ in range(ROUNDS):
        runs["this"].append(attempt(GAME))
        if BASE_GAME:
            runs["base"].append(attempt(BASE_GAME))

    def median(which):
        got = [r for r in runs[which] if r]
        if not got:
            return None
        stages = {k: statistics.median(r[2].get(k, 0.0) for r in got) for k in got[0][2]}
        peaks = [r[3] for r in got if r[3]]
        return {"fps": statistics.median(r[0] for r in got), "low": statistics.median(r[1] for r in got),
                "stages": stages, "peak": max(peaks) if peaks else None, "n": len(got)}

    return median("this"), median("base")


def fmt(v, unit="", digits=1):
    return "n/a" if v is None else f"{v:.{digits}f}{unit}"


def fps_cell(this, base):
    """"p50 / 1% low", with the base's beside it and the ratio of the p50s."""
    if not this:
        return "n/a"
    cell = f"{fmt(this['fps'])} / {fmt(this['low'])}"
    if base:
        cell += f" (base {fmt(base['fps'])} / {fmt(base['low'])}; x{this['fps'] / base['fps']:.2f})"
    return cell


def commit():
    out = run(["git", "log", "-1", "--format=%h"]).stdout.strip()
    dirty = run(["git", "status", "--porcelain", "--untracked-files=no"]).stdout.strip()
    return (out or "?") + ("+" if dirty else "")


RUNS_HEAD = "### Suite runs (one row per change; bench/suite.sh --note)"


def with_run_row(history, row):
    """The history with `row` added to its runs table, which is made at its top when missing."""
    header = ("| date | build | change | Main medium p50 / 1% low | career medium p50 / 1% low | Main high p50 / 1% low | "
              "fight / raw Bullet p50, p99 | 24 / 12 AI |\n|---|---|---|---|---|---|---|---|")
    if "\n## History" not in history:
        history += "\n## History\n"
    if RUNS_HEAD not in history:
        top = history.index("\n## History") + len("\n## History\n")
        return history[:top] + "\n" + RUNS_HEAD + "\n\n" + header + "\n" + row + "\n" + history[top:]
    at = history.index(RUNS_HEAD)
    end = history.find("\n\n", history.index("|---", at))
    end = len(history.rstrip("\n")) if end < 0 else end
    return history[:end] + "\n" + row + history[end:]


def load_average():
    return os.getloadavg()[0] if hasattr(os, "getloadavg") else float("nan")


def main():
    load_before = load_average()
    # Before anything is written: the table itself must not make the tree read as changed.
    build_id = commit()
    rows = []
    frame = key_values(run([os.path.join(BUILD, "bench", "tw_bench_frame")]).stdout)
    raw_ms, _ = benchmark_ms(os.path.join(BUILD, "bench", "tw_bench_physics"), "BM_RawBulletStep/20")
    ours_ms, _ = benchmark_ms(os.path.join(BUILD, "bench", "tw_bench_physics"), "BM_OurPhysicsStep/20")
    p50, p99 = float(frame.get("frame_p50_ms", "nan")), float(frame.get("frame_p99_ms", "nan"))
    rows.append(("P1", "career scene headless, whole frame p50 / p99",
                 f"{p50:.3f} / {p99:.3f} ms",
                 f"raw Bullet, 20 cars: {fmt(raw_ms, ' ms', 3)} a step (ours {fmt(ours_ms, ' ms', 3)})"))
    # The AI vehicles' share: the career scene in a fight (every AI vehicle chasing, gun and
    # missiles on) with the scene's own AI vehicles and with twice as many, same program.
    fights = re.findall(r"^\s*(\d+) AI vehicles: frame p50 ([\d.]+) ms p99 ([\d.]+) ms .*ratio p50 ([\d.]+) p99 ([\d.]+)",
                        run([os.path.join(BUILD, "bench", "tw_bench_combat"), "600"]).stdout, re.M)
    summary = {}
    if len(fights) == 2 and float(fights[0][1]) > 0:
        (n1, a50, a99, r50, r99), (n2, b50, b99, _, _) = fights
        summary["fight"] = f"{float(r50):.2f}, {float(r99):.2f}"
        summary["twice"] = f"{float(b50) / float(a50):.2f}"
        rows.append(("P2", f"fight frame ({n1} AI), ratio to the raw Bullet step of the same bodies, p50 / p99",
                     f"{float(r50):.2f} / {float(r99):.2f} ({float(a50):.3f} / {float(a99):.3f} ms)",
                     "goal <= 2.0 / <= 3.0"))
        rows.append(("P2", "twice the AI vehicles, ratio to the scene's own (fight, frame p50)",
                     f"{float(b50) / float(a50):.2f} ({n1}: {float(a50):.3f} ms, {n2}: {float(b50):.3f} ms; "
                     f"p99 {float(a99):.3f} / {float(b99):.3f} ms)", "goal <= 1.5"))
    else:
        rows.append(("P2", "fight frame and twice the AI vehicles", "n/a", "goals <= 2.0 / 3.0 x raw; <= 1.5"))
    routine_ms, _ = benchmark_ms(os.path.join(BUILD, "bench", "tw_bench_routines"), "BM_RoutineFrame/600")
    rows.append(("P3", "routines: 600 live, 1,200 starts a second; allocations per frame",
                 f"{fmt(routine_ms, ' ms', 3)} a frame; {frame.get('allocations_per_frame', 'n/a')} allocations",
                 "0 allocations in steady frames (events allocate)"))
    rows.append(("P4", "career scene load with its navigation mesh",
                 f"{float(frame.get('career_load_s', 'nan')):.3f} s", "goal <= 0.2 s"))
    chart = {}
    window_peak = None
    goals = {"medium": "goal 60 / 1% low >= 45", "high": "goal >= 40", "low": "reference (half-size scene)"}
    for quality, threads in (("medium", 2), ("high", 2), ("low", 2), ("medium", "all")):
        for scene in ("Main", "CareerMode"):
            this, base = windowed(scene, threads, quality)
            if this:
                window_peak = max(filter(None, [window_peak, this["peak"]]), default=None)
                chart[(scene, threads, quality)] = this
                if threads == 2 and quality in ("medium", "high"):
                    summary[(scene, quality)] = f"{fmt(this['fps'])} / {fmt(this['low'])}" + (
                        f" (x{this['fps'] / base['fps']:.2f} base)" if base else "")
            rows.append(("P5", f'"{scene}" {quality}, 1280x720, {threads} renderer threads, fps p50 / 1% low',
                         fps_cell(this, base), goals[quality]))
    for threads in (2, "all"):
        fps = None
        with tempfile.NamedTemporaryFile(suffix=".json") as f:
            run(XVFB + [os.path.join(BUILD, "bench", "tw_bench_render"), "--benchmark_filter=shadows:1/low:0",
                        f"--benchmark_out={f.name}", "--benchmark_out_format=json"], env_for(threads))
            try:
                fps = json.load(open(f.name))["benchmarks"][0]["fps"]
            except (ValueError, KeyError, IndexError):
                pass
        rows.append(("P5 ref", f"box field (500 lit boxes, shadows, high quality), {threads} threads, fps", fmt(fps), "same program"))
    rows.append(("P7", "peak resident memory headless / windowed",
                 f"{frame.get('peak_rss_mb', 'n/a')} MB / {fmt(window_peak / 1024 if window_peak else None, ' MB')}",
                 "goals 150 MB / 300 MB"))

    table = ["| | figure | measured | beside |", "|---|---|---|---|"]
    table += [f"| {a} | {b} | {c} | {d} |" for a, b, c, d in rows]
    stages = chart.get(("Main", 2, "medium"), {}).get("stages", {})
    bars = ["frame time per stage, \"Main\", medium, 2 threads (p50, one # per ms):", "```"]
    for name, ms in stages.items():
        bars.append(f"{name:8s} {ms:7.2f} ms {'#' * int(round(ms))}")
    bars.append("```")
    print("\n".join(table))
    print()
    print("\n".join(bars))
    stamp = datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M UTC")
    # The suite writes only the table and chart above the first section; every section from there
    # on is kept (the browser's figures from bench/web_phone.js, the history written by hand).
    history = ""
    if os.path.exists(DOC):
        old = open(DOC).read()
        if "\n## " in old:
            history = old[old.index("\n## "):]
    if ARGS.note:
        row = (f"| {stamp} | {build_id} | {ARGS.note} | {summary.get(('Main', 'medium'), 'n/a')} | "
               f"{summary.get(('CareerMode', 'medium'), 'n/a')} | {summary.get(('Main', 'high'), 'n/a')} | "
               f"{summary.get('fight', 'n/a')} | {summary.get('twice', 'n/a')} |")
        history = with_run_row(history, row)
    with open(DOC, "w") as f:
        f.write("# Performance\n\n")
        f.write(f"Measured {stamp} on {os.cpu_count()} cores by `bench/suite.sh` (build `{BUILD}`, {build_id}); the "
                "windowed figures under Xvfb with Mesa's software renderer, driving 300 frames after 90 of "
                f"warm-up, median of {ROUNDS} run(s)"
                + (f", interleaved with the base build `{BASE}`" if BASE else "")
                + (f", pinned to processors {os.environ['PIN']}" if PIN else "")
                + f"; load average {load_before:.0f} at the start, {load_average():.0f} at the end"
                + ". Frames per second count the work alone (the 60 fps cap's wait left out). A shared "
                "machine makes single runs noisy: compare ratios measured in the same run.\n\n")
        f.write("\n".join(table) + "\n\n" + "\n".join(bars) + "\n")
        f.write(history)


if __name__ == "__main__":
    main()
