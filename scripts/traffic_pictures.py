#!/usr/bin/env python3
"""Takes the pictures of docs/traffic in a window under Xvfb, one game run per picture, each driven
by a console script on the virtual clock (so a picture comes out the same every time).

    scripts/traffic_pictures.py [NAME...]     # all of them by default; needs build/ci/treadwing

Writes docs/traffic/NAME.jpg through ImageMagick's convert.
"""
import json, os, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build", "ci", "treadwing")
OUT = os.path.join(ROOT, "docs", "traffic")

CAREER1 = ["prefs set CareerMode 1", "prefs set ParkingPlace 1", "load CareerMode", "frames 2",
           "click /TargetCanvas/Panel/OK", "frames 2"]
FREE = ["load Main", "frames 2"]

SHOTS = {
    "arrow": (1280, 720, CAREER1 + [
        "teleport tag:PlayerCar -52 1.2 73 0 255 0", "frames 120", "get name:GuideArrow Arrow.foo",
        "screenshot {png}"]),
    "traffic_road": (1280, 720, FREE + [
        "teleport tag:PlayerCar -87 1.2 -154 0 90 0", "frames 40", "transform /Motorbikes/Bike1",
        "screenshot {png}"]),
    "craft": (1280, 720, FREE + [
        "set tag:PlayerCar Rigidbody.isKinematic true",
        "teleport tag:PlayerCar 40 24 -116 0 270 0", "frames 200", "transform tag:MainCamera",
        "teleport /FlyingCraft/Craft1 -70 70 -120", "frames 40", "transform /FlyingCraft/Craft1",
        "screenshot {png}"]),
    "editor": (1280, 720, CAREER1 + [
        "set tag:MainCamera DravikSmoothCamera.distance 45", "set tag:MainCamera DravikSmoothCamera.height 32",
        "teleport tag:PlayerCar -75 1.2 10 0 0 0", "frames 150", "editor on", "frames 2", "editor",
        "setactive /HUD false", "setactive /PlayAreaCanvas false",
        "screenshot {png}"]),
    "hud_960x720": (960, 720, CAREER1 + ["frames 60", "screenshot {png}"]),
    "hud_1680x720": (1680, 720, CAREER1 + ["frames 60", "screenshot {png}"]),
}

def take(name, shots=SHOTS, out=OUT):
    w, h, lines = shots[name]
    # A data directory of its own: the settings give the window its size, and nothing of the
    # player's is read or written.
    d = tempfile.mkdtemp(prefix="treadwing-picture")
    with open(os.path.join(d, "settings.json"), "w") as f:
        json.dump({"width": w, "height": h}, f)
    png = os.path.join(d, name + ".png")
    script = os.path.join(d, "shot.tw")
    with open(script, "w") as f:
        f.write("\n".join(l.format(png=png) for l in lines) + "\nquit\n")
    r = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", GAME, "--data-dir", d, "--script", script],
                       capture_output=True, text=True, env=dict(os.environ, LP_NUM_THREADS="4"))
    if r.returncode:
        sys.exit(f"{name}: the game exited {r.returncode}\n{r.stdout[-1500:]}\n{r.stderr[-1500:]}")
    subprocess.run(["convert", png, "-quality", "85", os.path.join(out, name + ".jpg")], check=True)
    print(name)

if __name__ == "__main__":
    for n in (sys.argv[1:] or SHOTS):
        take(n)
