"""Pictures of the same frames at each graphics quality, side by side, so a speed-up that costs
the look shows. Rows: "Main" and a career level, both driving; columns: low, medium, high.

    python3 bench/quality_pictures.py BUILD OUT.jpg

BUILD is a build tree (its `treadwing`); the content is this checkout's, so two builds show the
same scene. Runs under xvfb-run at 1280x720 and needs ImageMagick's montage."""
import os
import subprocess
import sys
import tempfile

BUILD, OUT = sys.argv[1], sys.argv[2]
GAME = os.path.join(BUILD, "treadwing")
CONTENT = os.path.abspath("content")
XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"]
QUALITIES = ("low", "medium", "high")
SCENES = ("Main", "CareerMode")

SCRIPT = """graphics {quality}
frames 30
{ok}frames 60
key W down
frames 150
screenshot {png}
quit
"""


def picture(scene, quality, folder):
    data = os.path.join(folder, f"data-{scene}-{quality}")
    os.makedirs(data)
    if scene == "CareerMode":
        subprocess.run([GAME, "--headless", "--console", "--scene", "", "--data-dir", data, "--content", CONTENT],
                       input="prefs set ParkingPlace 1\nprefs set CareerMode 1\n", capture_output=True, text=True,
                       check=False)
    png = os.path.join(folder, f"{scene}-{quality}.png")
    script = os.path.join(folder, "run.tw")
    ok = "click /TargetCanvas/Panel/OK\n" if scene == "CareerMode" else ""
    with open(script, "w") as f:
        f.write(SCRIPT.format(quality=quality, ok=ok, png=png))
    subprocess.run(XVFB + [GAME, "--data-dir", data, "--content", CONTENT, "--scene", scene, "--script", script],
                   capture_output=True, text=True, check=False)
    if not os.path.exists(png):
        sys.exit(f"no picture of {scene} at {quality}")
    return png


def main():
    with tempfile.TemporaryDirectory() as folder:
        tiles = [picture(scene, quality, folder) for scene in SCENES for quality in QUALITIES]
        subprocess.run(["montage", *tiles, "-tile", f"{len(QUALITIES)}x{len(SCENES)}", "-geometry", "480x270+2+2",
                        "-quality", "75", OUT], check=True)


if __name__ == "__main__":
    main()
