"""Runs every figure of the performance table and prints it (see suite.sh)."""
import datetime
import json
import os
import re
import resource
import subprocess
import sys
import tempfile

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build/release"
DOC = "docs/performance.md"
XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"]
GAME = os.path.join(BUILD, "treadwing")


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


SCRIPT = """frames 30
{ok}frames 60
perf clear
key W down
frames 300
perf
quit
"""


def windowed(scene, threads):
    """fps p50, 1% low, per-stage p50 and peak memory of one windowed run of a scene."""
    with tempfile.TemporaryDirectory() as d:
        script = os.path.join(d, "run.tw")
        ok = "click /TargetCanvas/Panel/OK\n" if scene == "CareerMode" else ""
        with open(script, "w") as f:
            f.write(SCRIPT.format(ok=ok))
        if scene == "CareerMode":
            subprocess.run([GAME, "--headless", "--console", "--scene", "", "--data-dir", d],
                           input="prefs set ParkingPlace 1\nprefs set CareerMode 1\n", capture_output=True,
                           text=True, check=False)
        before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        out = run(XVFB + [GAME, "--data-dir", d, "--scene", scene, "--script", script], env_for(threads)).stdout
        peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    for line in out.splitlines():
        if '"frames"' in line:
            v = json.loads(line)["value"]
            stages = {k: s["p50"] for k, s in v["stages"].items()}
            return v["fpsP50"], v["fps1PctLow"], stages, (peak if peak > before else None)
    return None, None, {}, None


def fmt(v, unit="", digits=1):
    return "n/a" if v is None else f"{v:.{digits}f}{unit}"


def main():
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
    fights = re.findall(r"^\s*(\d+) AI vehicles: frame p50 ([\d.]+) ms p99 ([\d.]+) ms",
                        run([os.path.join(BUILD, "bench", "tw_bench_combat"), "600"]).stdout, re.M)
    if len(fights) == 2 and float(fights[0][1]) > 0:
        (n1, a50, a99), (n2, b50, b99) = fights
        rows.append(("P2", "twice the AI vehicles, ratio to the scene's own (fight, frame p50)",
                     f"{float(b50) / float(a50):.2f} ({n1}: {float(a50):.3f} ms, {n2}: {float(b50):.3f} ms; "
                     f"p99 {float(a99):.3f} / {float(b99):.3f} ms)", "goal <= 2.1"))
    else:
        rows.append(("P2", "twice the AI vehicles, ratio to the scene's own", "n/a", "goal <= 2.1"))
    routine_ms, _ = benchmark_ms(os.path.join(BUILD, "bench", "tw_bench_routines"), "BM_RoutineFrame/600")
    rows.append(("P3", "routines: 600 live, 1,200 starts a second; allocations per frame",
                 f"{fmt(routine_ms, ' ms', 3)} a frame; {frame.get('allocations_per_frame', 'n/a')} allocations",
                 "0 allocations in steady frames (events allocate)"))
    rows.append(("P4", "career scene load with its navigation mesh",
                 f"{float(frame.get('career_load_s', 'nan')):.3f} s", "goal <= 0.2 s"))
    chart = {}
    window_peak = None
    for scene in ("Main", "CareerMode"):
        for threads in (2, "all"):
            fps, low, stages, peak = windowed(scene, threads)
            window_peak = max(filter(None, [window_peak, peak]), default=None)
            chart[(scene, threads)] = stages
            rows.append(("P5", f'"{scene}" 1280x720, {threads} renderer threads, fps p50 / 1% low',
                         f"{fmt(fps)} / {fmt(low)}", "goal 60 (the window's cap)"))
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
    stages = chart.get(("Main", 2), {})
    bars = ["frame time per stage, \"Main\", 2 threads (p50, one # per ms):", "```"]
    for name, ms in stages.items():
        bars.append(f"{name:8s} {ms:7.2f} ms {'#' * int(round(ms))}")
    bars.append("```")
    print("\n".join(table))
    print()
    print("\n".join(bars))
    stamp = datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M UTC")
    # Everything from "## History" on is kept: figures from earlier runs, written by hand.
    history = ""
    if os.path.exists(DOC):
        old = open(DOC).read()
        if "\n## History" in old:
            history = old[old.index("\n## History"):]
    with open(DOC, "w") as f:
        f.write("# Performance\n\n")
        f.write(f"Measured {stamp} on {os.cpu_count()} cores by `bench/suite.sh` (build `{BUILD}`); the "
                "windowed figures under Xvfb with Mesa's software renderer. Frames per second count the "
                "work alone (the 60 fps cap's wait left out). A shared machine makes single runs noisy: "
                "compare medians of repeated runs.\n\n")
        f.write("\n".join(table) + "\n\n" + "\n".join(bars) + "\n")
        f.write(history)


if __name__ == "__main__":
    main()
