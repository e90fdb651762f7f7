#!/usr/bin/env python3
"""Takes the pictures of docs/hud: the in-level HUD in Arabic and Japanese, and at 4:3 and 20:9,
in a window under Xvfb, one game run per picture on the virtual clock (see traffic_pictures.py).

    scripts/hud_pictures.py [NAME...]     # all of them by default; needs build/ci/treadwing
"""
import os, sys

from traffic_pictures import ROOT, take

OUT = os.path.join(ROOT, "docs", "hud")

def career(language):
    return [f"prefs set Localize_Language {language}", "prefs set LanguageDefault 100", "prefs set CareerMode 1", "prefs set 1234567 100",
            "prefs set ParkingPlace 1", "load CareerMode", "frames 2", "click /TargetCanvas/Panel/OK", "frames 60"]

def free(language):
    return [f"prefs set Localize_Language {language}", "prefs set LanguageDefault 100", "prefs set CareerMode 0",
            "load Main", "frames 60"]

# Wings out and flying: the take-off cue, then the flight stick and the altitude gauge.
FLY = ["set tag:PlayerCar CarPlane.TakeOffSpeed 0", "call tag:PlayerCar CarPlane.PlaneTakeClick", "frames 90"]

SHOTS = {
    "career_arabic": (1280, 720, career(7) + ["screenshot {png}"]),
    "free_japanese": (1280, 720, free(4) + ["screenshot {png}"]),
    "career_4x3": (1024, 768, career(3) + ["screenshot {png}"]),
    "free_20x9": (2400, 1080, free(3) + ["screenshot {png}"]),
    "flying_4x3": (1024, 768, free(3) + FLY + ["screenshot {png}"]),
    "flying_20x9": (2400, 1080, career(3) + FLY + ["screenshot {png}"]),
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for n in (sys.argv[1:] or SHOTS):
        take(n, SHOTS, OUT)
