#!/usr/bin/env python3
"""Writes the tank templates and the mode scenes of content/ from the descriptions below.

The city and the checkpoints come from tw_citygen; this script assembles what stands in the
city: the tanks, the camera, the sound manager and the HUD. Its output is committed; run it
again after changing it:  python3 tools/scenes/make_scenes.py
"""
import json
import os
import sys

import combat_content as combat
import frontend_scenes
import freemode_hud
import traffic_content

import hud_gauges
import tank_models
import world_edges
from scene_objects import comp, obj, part, rect

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))


def mesh(shape, size, color, **kw):
    return comp("MeshRenderer", shape=shape, size=size, color=color, **kw)


def write(path, doc):
    full = os.path.join(CONTENT, path)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", path, os.path.getsize(full), "bytes")


combat.bind(sys.modules[__name__])

# ------------------------------------------------------------------ tanks

TANKS = [
    # name, hull colour, accent, take-off km/h, flight speeds (current, min, max), accelerate, scale of the model
    dict(name="TankA", hull=[0.32, 0.42, 0.22], accent=[0.85, 0.7, 0.2], takeoff=25,
         sky=(14, 14, 22), speedPlane=False, piece="prop_piece_small"),
    dict(name="TankB", hull=[0.55, 0.5, 0.38], accent=[0.8, 0.25, 0.2], takeoff=30,
         sky=(16, 16, 24), speedPlane=True, piece="prop_piece"),
    dict(name="TankC", hull=[0.25, 0.3, 0.38], accent=[0.3, 0.75, 0.9], takeoff=22,
         sky=(12, 12, 20), speedPlane=True, piece="prop_piece"),
]

# A tank outweighs the AI cars (900 kg) several times over, so it shoves one aside where a car
# would be pinned. Every force of its own driving is scaled with its mass (engine, brakes,
# springs, anti-roll, wheel inertia), so it drives, brakes and takes off as it did at 1.5 t.
HEAVY = 4
TANK_MASS = 1500 * HEAVY

WHEELS = [("FrontLeft", -1.05, 1.45), ("FrontRight", 1.05, 1.45), ("RearLeft", -1.05, -1.45), ("RearRight", 1.05, -1.45)]


def wheel(root, name, x, z, hull):
    return obj(name, position=[x, -0.15, z], components=[
        comp("WheelCollider", mass=25 * HEAVY, radius=0.45, suspensionDistance=0.3, spring=42000 * HEAVY,
             damper=5200 * HEAVY, targetPosition=0.5),
        comp("CarWheel", wheelCollider=f"/{root}/{name}", wheelModel=f"/{root}/{name}/Model", car=f"/{root}"),
    ], children=[obj("Model", components=[tank_models.wheel_model(hull)])])


def propeller(root, name, position, main, accent, blade=1.7):
    """A breakable propeller: its collider is on a FAN-tagged object, its blades spin."""
    return obj(name, tag="FAN", position=position, euler=[90, 0, 0], components=[
        comp("BoxCollider", size=[0.9, 0.2, 0.9]),
        comp("Fan", DM=f"/{root}", Imain=1 if main else 0, Wings=f"template:{TANK_PIECE[root]}"),
    ], children=[
        obj("Hub", components=[mesh("cylinder", [0.28, 0.35, 0.28], [0.2, 0.2, 0.22], segments=12)]),
        obj("Blades", components=[
            comp("wingrotation"),
            mesh("box", [blade, 0.05, 0.16], accent, parts=[part("box", [0.16, 0.05, blade], accent)]),
        ]),
    ])


TANK_PIECE = {}


def tank(t):
    root = t["name"]
    TANK_PIECE[root] = t["piece"]
    hull, accent = t["hull"], t["accent"]
    wings = [tank_models.wing(side, hull, accent,
                              propeller(root, f"Prop{side}", tank_models.wing_prop_position(side), False, accent, 1.1))
             for side in ("L", "R")]
    unfold = tank_models.unfold_clip()
    s_cur, s_min, s_max = t["sky"]
    children = [wheel(root, n, x, z, hull) for n, x, z in WHEELS]
    children += tank_models.body_parts(root, hull, accent)
    children += [
        obj("Wings", children=wings),
        propeller(root, "PropMain", [0, 0.62, -2.5], True, accent, 1.5),
    ]
    return {"objects": [obj(root, tag="PlayerCar", components=[
        comp("Rigidbody", mass=TANK_MASS, drag=0.02, angularDrag=0.6, centerOfMass=[0, -0.45, 0], maxAngularVelocity=7),
        comp("BoxCollider", size=[2.3, 0.9, 4.4], center=[0, 0.05, 0]),
        comp("CarController", FrontLeftWheel=f"/{root}/FrontLeft", FrontRightWheel=f"/{root}/FrontRight",
             RearLeftWheel=f"/{root}/RearLeft", RearRightWheel=f"/{root}/RearRight", driveType=0,
             brakeTorque=4500 * HEAVY, handbrakeTorque=3500 * HEAVY, coastBrakeTorque=300 * HEAVY, maxspeed=110,
             ABS=True, TCS=True, antiRoll=9000 * HEAVY, idleRpm=800, maxRpm=6000,
             torqueCurve=[[rpm, nm * HEAVY] for rpm, nm in [[1000, 260], [3000, 340], [4500, 360], [6000, 290]]],
             gearRatios=[3.4, 2.2, 1.55, 1.18, 0.95], reverseRatio=3.2, finalDrive=3.7, upShiftRpm=5200,
             downShiftRpm=2400, shiftDelay=0.3, maxSteerAngle=32, highSpeedSteerAngle=7, highSpeedSteerKmh=110,
             unharmedByTags=["Bullet", "Missile_Tag"]),
        comp("CarPlane", Flying=f"/{root}", FrontLeftWheel=f"/{root}/FrontLeft", FrontRightWheel=f"/{root}/FrontRight",
             RearLeftWheel=f"/{root}/RearLeft", RearRightWheel=f"/{root}/RearRight",
             planegreen="planegreen", planered="planered",
             AfterBurnerArray=[f"/{root}/Burners/BurnerL", f"/{root}/Burners/BurnerR"],
             MoveSkySpeed=s_cur, MoveSkySpeedMin=s_min, MoveSkySpeedMax=s_max, IsSpeedPlane=t["speedPlane"],
             brakeTorque=1500 * HEAVY, TakeOffSpeed=t["takeoff"]),
        # A broken propeller deactivates its own object, so the repair must show the propellers
        # themselves again, not only the wings that carry them.
        comp("CarDamage2", Wings=[f"/{root}/Wings/WingL", f"/{root}/Wings/WingR", f"/{root}/PropMain",
                                  f"/{root}/Wings/WingL/PropL", f"/{root}/Wings/WingR/PropR"]),
        comp("Animation", clip="Take 001", playAutomatically=False, clips=[unfold]),
    ], children=children)]}


def prop_piece(name, scale):
    """The loose propeller piece that falls when a propeller breaks."""
    s = scale
    return {"objects": [obj(name, components=[
        comp("BoxCollider", size=[1.7 * s, 0.1 * s, 0.3 * s]),
        mesh("box", [1.7 * s, 0.06 * s, 0.16 * s], [0.85, 0.7, 0.2], parts=[
            part("cylinder", [0.28 * s, 0.35 * s, 0.28 * s], [0.2, 0.2, 0.22], segments=10)]),
    ])]}


# ------------------------------------------------------------------ scene pieces

def sound_manager():
    def source(name, clip, loop=False, volume=1.0):
        return obj(name, components=[comp("AudioSource", clip=clip, loop=loop, volume=volume, playOnAwake=False)])
    names = [("BackGround", "music_menu", True, 0.6), ("PlayArea", "music_level", True, 0.5),
             ("Click1", "click1", False, 1.0), ("Click2", "click2", False, 1.0), ("Point", "checkpoint", False, 1.0),
             ("Missile", "missile", False, 1.0), ("Explode", "explosion", False, 1.0), ("Gun", "gun", False, 0.8)]
    fields = ["BackGroundSound", "PlayAreaSound", "BTSound1", "BTSound2", "point", "missle_Sound", "Expode_Sound",
              "Fire_Sound"]
    bg = comp("BGSound", **{f: f"/forSound/{n}" for f, (n, _, _, _) in zip(fields, names)})
    return obj("forSound", components=[bg, comp("AudioListener")],
               children=[source(n, c, l, v) for n, c, l, v in names])


def sun():
    return obj("Sun", euler=[48, 35, 0], components=[
        comp("Light", color=[1.0, 0.96, 0.88], intensity=1.05, shadows=True),
        comp("RenderSettings", ambientColor=[0.42, 0.46, 0.55], fogColor=[0.72, 0.8, 0.9], fogDensity=0.0035,
             skyTopColor=[0.28, 0.5, 0.85], skyHorizonColor=[0.75, 0.83, 0.93], skyGroundColor=[0.5, 0.52, 0.5],
             shadows=True, shadowDistance=140),
    ])


def label(text, size=26, color=(1, 1, 1, 1)):
    return obj("Label", components=[comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
                                    comp("UiText", text=text, fontSize=size, color=list(color), alignment="center")])


def button(name, anchor, pos, size, text, handler_target=None, target_tag=None, component=None, handler=None,
           argument=None, color=(0.1, 0.12, 0.16, 0.65), pressed=(0.95, 0.7, 0.2, 0.85), children=(), active=True):
    b = comp("Button", normalColor=list(color), pressedColor=list(pressed), disabledColor=[0.2, 0.2, 0.2, 0.4])
    if handler:
        if target_tag:
            b["targetTag"] = target_tag
        else:
            b["target"] = handler_target
        b["component"] = component
        b["handler"] = handler
        if argument is not None:
            b["argument"] = argument
    kids = list(children)
    if text:
        kids.append(label(text))
    o = obj(name, components=[rect(size, anchor, pos), b], children=kids)
    if not active:
        o["active"] = False
    return o


def driving_panel():
    """The kit's on-screen driving buttons: pedals on the right, steering on the left."""
    return obj("DrivingPanel", components=[
        comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
        comp("DrivingPanel", gas="/HUD/DrivingPanel/Gas", brake="/HUD/DrivingPanel/Brake",
             handbrake="/HUD/DrivingPanel/Handbrake", left="/HUD/DrivingPanel/Left", right="/HUD/DrivingPanel/Right",
             steeringWheel="/HUD/DrivingPanel/SteeringWheel"),
    ], children=[
        button("Gas", [1, 0], [-90, 120], [130, 170], "GAS", color=(0.1, 0.45, 0.15, 0.6)),
        button("Brake", [1, 0], [-240, 95], [130, 120], "BRAKE", color=(0.5, 0.12, 0.1, 0.6)),
        button("Handbrake", [1, 0], [-240, 215], [130, 70], "HAND", color=(0.25, 0.25, 0.3, 0.6)),
        button("Left", [0, 0], [90, 110], [120, 120], "<"),
        button("Right", [0, 0], [230, 110], [120, 120], ">"),
        obj("SteeringWheel", components=[rect([210, 210], [0, 0], [160, 140]), comp("UiSteeringWheel", maxAngle=90),
                                          comp("UiRawImage", texture="steering_wheel", color=[1, 1, 1, 0.85])]),
    ])


def flight_stick():
    return obj("FlightStick", active=False, components=[
        rect([230, 230], [0, 0], [160, 150]),
        comp("UiRawImage", color=[0.08, 0.1, 0.14, 0.5]),
        comp("FlightStick", knob="/HUD/FlightStick/Knob", travel=3, display="/HUD/FlightStick/KnobPicture",
             displayTravel=80),
    ], children=[
        obj("Knob"),
        obj("KnobPicture", components=[comp("UiRect", size=[80, 80]), comp("UiRawImage", color=[0.95, 0.75, 0.25, 0.9])]),
    ])


def hud(extra=()):
    gauges, gauges_component = hud_gauges.gauges()
    return obj("HUD", components=[comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5),
                                  gauges_component], children=[
        driving_panel(),
        *gauges,
        flight_stick(),
        button("PlaneButton", [1, 1], [-80, -80], [110, 110], None, target_tag="PlayerCar", component="CarPlane",
               handler="PlaneTakeClick", children=[obj("Icon", components=[
                   comp("UiRect", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], size=[90, 90]),
                   comp("UiRawImage", texture="planered")])]),
        button("ResetButton", [1, 1], [-210, -80], [110, 70], "RESET", target_tag="PlayerCar", component="CarPlane",
               handler="ResetCar"),
        button("CameraButton", [1, 1], [-340, -80], [110, 70], "VIEW", handler_target="/MainCamera",
               component="DravikSmoothCamera", handler="CameraClick"),
        obj("GameOverPanel", active=False, components=[
            comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
            comp("UiRawImage", color=[0.05, 0.05, 0.1, 0.7])], children=[
            obj("Title", components=[comp("UiRect", size=[800, 120]),
                                     comp("UiText", text="GAME OVER", fontSize=72, color=[1, 0.4, 0.3, 1])])]),
        *combat.fire_buttons(),
        *extra,
    ])


def camera(tanks, extra_components=()):
    return obj("MainCamera", tag="MainCamera", position=[0, 3, -6], components=[
        comp("Camera", fov=72, near=0.12, far=900),
        *extra_components,
        comp("DravikSmoothCamera", UserCar=[f"/Tanks/{t['name']}" for t in tanks]),
    ])


def tanks_group(start):
    kids = []
    for t in TANKS:
        n = t["name"]
        kids.append({"name": n, "template": n.lower(), "position": start, "set": {
            "CarPlane.ResetPoint": "/City/ResetPoint",
            "CarPlane.JoyObject": "/HUD/FlightStick/Knob",
            "CarPlane.mainJoyStics": "/HUD/FlightStick",
            "CarPlane.planeimg": "/HUD/PlaneButton/Icon",
            "CarPlane.GAMEOVER": "/HUD/GameOverPanel",
        }})
    return obj("Tanks", children=kids)


START = [0, 1.2, 0]


def main_scene():
    return {"objects": [
        {"name": "City", "template": "city"},
        {"name": "CheckPoints", "template": "free_checkpoints"},
        *world_edges.objects(),
        sun(),
        sound_manager(),
        hud(),
        tanks_group(START),
        *combat.ai_vehicles(),
        camera(TANKS),
    ]}


def main():
    combat.write_templates(write)
    for t in TANKS:
        write(f"templates/{t['name'].lower()}.json", combat.add_tank_weapons(tank(t)))
    write("templates/prop_piece.json", prop_piece("PropPiece", 1.0))
    write("templates/prop_piece_small.json", prop_piece("PropPieceSmall", 1.0 / 8.0))
    traffic_content.write_templates(sys.modules[__name__])
    here = sys.modules[__name__]
    write("scenes/Main.json", traffic_content.dress_scene(here, freemode_hud.dress_main(main_scene(), here)))
    frontend_scenes.build(here)



# ------------------------------------------------------------------ the career scene

import sys  # noqa: E402  (the career HUD module builds with this module's helpers)

import career_hud  # noqa: E402
import checkpoint_symbols  # noqa: E402

def text(name, value, anchor, pos, size, font=30, color=(1, 1, 1, 1), align="center"):
    return obj(name, components=[rect(size, anchor, pos), comp("UiText", text=value, fontSize=font, color=list(color),
                                                                 alignment=align)])


def canvas(name, order, children, active=True, shade=None):
    comps = [comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5, sortOrder=order)]
    kids = []
    if shade:
        kids.append(obj("Shade", components=[comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0]),
                                             comp("UiRawImage", color=list(shade))]))
    o = obj(name, components=comps, children=kids + list(children))
    if not active:
        o["active"] = False
    return o


def panel(name, size, children, color=(0.07, 0.09, 0.14, 0.92)):
    return obj(name, components=[comp("UiRect", size=list(size)), comp("UiRawImage", color=list(color))],
               children=children)


CAM = "/MainCamera"


def career_canvases():
    play_area = canvas("PlayAreaCanvas", 0, [
        obj("CounterPanel", components=[rect([220, 64], [0.5, 1], [0, -50]), comp("UiRawImage", color=[0.05, 0.07, 0.1, 0.6])],
            children=[text("CheckPointText", "00/00", [0.5, 0.5], [0, 0], [220, 64], font=40,
                           color=(0.55, 1.0, 0.85, 1))]),
        obj("TimerPanel", active=False, components=[rect([180, 56], [0, 1], [110, -50]),
                                                      comp("UiRawImage", color=[0.05, 0.07, 0.1, 0.6])],
            children=[text("Timer", "00:00", [0.5, 0.5], [0, 0], [180, 56], font=38)]),
    ])
    target = canvas("TargetCanvas", 10, [panel("Panel", [640, 380], [
        text("LevelTitle", "LEVEL", [0.5, 1], [-40, -60], [200, 60], font=40, color=(1, 0.8, 0.3, 1)),
        text("LevelNumberText", "00", [0.5, 1], [90, -60], [100, 60], font=48, color=(1, 0.8, 0.3, 1)),
        text("TargetSentenceText", "", [0.5, 0.5], [0, 10], [580, 120], font=34),
        button("OK", [0.5, 0], [0, 70], [200, 80], "OK", handler_target=CAM, component="CareerMode",
               handler="TargetOKClick", color=(0.15, 0.5, 0.2, 0.95)),
    ])], shade=(0, 0, 0, 0.45))
    times_up = canvas("TimesUpCanvas", 11, [panel("Panel", [560, 300], [
        text("Title", "TIME'S UP", [0.5, 0.5], [0, 40], [500, 100], font=64, color=(1, 0.45, 0.3, 1)),
    ])], active=False, shade=(0, 0, 0, 0.5))
    results = canvas("LevelCompleted", 12, [panel("Panel", [620, 460], [
        text("Title", "LEVEL COMPLETE", [0.5, 1], [0, -50], [560, 70], font=48, color=(1, 0.85, 0.3, 1)),
        obj("StarIMG", components=[rect([300, 100], [0.5, 1], [0, -140]), comp("UiRawImage", texture="stars1")]),
        text("StarText", "", [0.5, 0.5], [-130, 0], [240, 50], align="right"),
        text("TotalStarText", "", [0.5, 0.5], [100, 0], [160, 50], align="left"),
        text("CoinCollectedText", "", [0.5, 0.5], [-130, -55], [240, 50], align="right"),
        text("TotalCoinCollectedText", "", [0.5, 0.5], [100, -55], [160, 50], align="left"),
        text("TotalText", "", [0.5, 0.5], [-130, -110], [240, 50], align="right", color=(1, 0.85, 0.3, 1)),
        text("TotalScoreText", "", [0.5, 0.5], [100, -110], [160, 50], align="left", color=(1, 0.85, 0.3, 1)),
    ])], active=False, shade=(0, 0, 0, 0.5))
    level_buttons = []
    for i in range(30):
        col, row = i % 10, i // 10
        n = i + 1
        level_buttons.append(obj(f"Level{n:02d}", components=[
            rect([96, 110], [0.5, 0.5], [(col - 4.5) * 112, 120 - row * 130]),
            comp("Button", normalColor=[0.12, 0.16, 0.24, 0.95], pressedColor=[0.95, 0.7, 0.2, 1],
                 disabledColor=[0.2, 0.2, 0.2, 0.6]),
        ], children=[
            text("Number", str(n), [0.5, 1], [0, -30], [90, 50], font=36),
            obj("Stars", components=[rect([90, 30], [0.5, 0], [0, 24]), comp("UiRawImage", texture="star_empty")]),
            # Over the stars' row, under the number: a locked level still says which it is.
            obj("Lock", components=[rect([50, 50], [0.5, 0], [0, 29]),
                                    comp("UiRawImage", texture="lock", color=[1, 1, 1, 0.95])]),
        ]))
    choose = canvas("ChooseLevelCanvas", 13, [
        text("Title", "CHOOSE LEVEL", [0.5, 1], [0, -60], [600, 70], font=48, color=(1, 0.85, 0.3, 1)),
        obj("Levels", components=[comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])],
            children=level_buttons),
    ], active=False, shade=(0.04, 0.06, 0.1, 0.95))
    small = [canvas(n, 14, [panel("Panel", [500, 300], [text("Title", t, [0.5, 0.5], [0, 0], [460, 80], font=48)])],
                    active=False, shade=(0, 0, 0, 0.5))
             for n, t in [("Setting", "SETTINGS"), ("Gearing", "GEARS"), ("Pause", "PAUSE"), ("Repairalert", "REPAIR")]]
    return [play_area, target, times_up, results, choose] + small


def career_camera():
    levels = [f"/ChooseLevelCanvas/Levels/Level{n:02d}" for n in range(1, 31)]
    career = comp("CareerMode",
                  Setting="/Setting", Gearing="/Gearing", pause="/Pause", ChooseLevelCanvas="/ChooseLevelCanvas",
                  TimesUpCanvas="/TimesUpCanvas", Timer="/PlayAreaCanvas/TimerPanel/Timer",
                  PlayAreaCanvas="/PlayAreaCanvas", TargetCanvas="/TargetCanvas", Repairalert="/Repairalert",
                  CheckPointText="/PlayAreaCanvas/CounterPanel/CheckPointText",
                  TargetSentenceText="/TargetCanvas/Panel/TargetSentenceText",
                  LevelNumberText="/TargetCanvas/Panel/LevelNumberText",
                  StarImg=[p + "/Stars" for p in levels], LockImg=[p + "/Lock" for p in levels],
                  StarSetImg=["star_empty", "stars1", "stars2", "stars3"], LevelCheckPoints="/CheckPoints",
                  abs1="abs1", abs2="abs2", tc1="tc1", tc2="tc2", rear1="rear1", FXF="FXF", Front="Front",
                  auto1="auto1", none="none", offroad="offroad")
    results = comp("GameOver",
                   StarText="/LevelCompleted/Panel/StarText", TotalStarText="/LevelCompleted/Panel/TotalStarText",
                   CoinCollectedText="/LevelCompleted/Panel/CoinCollectedText",
                   TotalCoinCollectedText="/LevelCompleted/Panel/TotalCoinCollectedText",
                   TotalText="/LevelCompleted/Panel/TotalText", TotalScoreText="/LevelCompleted/Panel/TotalScoreText",
                   levelcompleted="/LevelCompleted", StarIMG="/LevelCompleted/Panel/StarIMG",
                   StarT=["stars1", "stars2", "stars3"])
    return camera(TANKS, extra_components=[career, results])


def career_scene():
    here = sys.modules[__name__]
    return traffic_content.dress_scene(here, frontend_scenes.localize_career(combat.keys_only_in_career(career_hud.dress({"objects": [
        {"name": "City", "template": "city"},
        {"name": "CheckPoints", "template": "checkpoints"},
        *world_edges.objects(),
        sun(),
        sound_manager(),
        hud(),
        *career_canvases(),
        tanks_group(START),
        *combat.ai_vehicles(),
        career_camera(),
    ]}, here))), arrow=True)


write("scenes/CareerMode.json", freemode_hud.with_ad_objects(
    checkpoint_symbols.dress_career(career_scene(), sys.modules[__name__]), sys.modules[__name__]))


# ------------------------------------------------------------------ the test track

def lang_text(culture, key):
    with open(os.path.join(CONTENT, "lang", culture + ".json")) as f:
        return json.load(f)[key]


def add_kit_car_visuals():
    """The kit's test car gets a body and wheel models, so the track can be looked at."""
    path = os.path.join(CONTENT, "templates", "kit_car.json")
    with open(path) as f:
        doc = json.load(f)
    root = doc["objects"][0]
    types = [c["type"] for c in root.get("components", [])]
    if "MeshRenderer" not in types:
        root["components"].append(mesh("box", [1.8, 0.6, 4.0], [0.8, 0.2, 0.15], parts=[
            part("box", [1.6, 0.5, 2.0], [0.25, 0.3, 0.4], position=(0, 0.5, -0.3))]))
    for w in root["children"]:
        model = w["children"][0]
        if not model.get("components"):
            model["components"] = [mesh("cylinder", [0.7, 0.3, 0.7], [0.1, 0.1, 0.1], euler=[0, 0, 90], segments=18)]
    write("templates/kit_car.json", doc)


def slab(name, position, size, euler=None, texture="asphalt", color=(1, 1, 1), tile=8.0, trigger=False, tag=None):
    o = obj(name, position=list(position), components=[
        comp("BoxCollider", size=list(size), **({"isTrigger": True} if trigger else {})),
        mesh("box", list(size), list(color), **({"texture": texture, "textureTile": tile} if texture else {}),
             **({"transparent": True} if trigger else {})),
    ])
    if euler:
        o["euler"] = list(euler)
    if tag:
        o["tag"] = tag
    return o


def test_track():
    cultures = ["zh-CHT", "zh-CHS", "en-GB", "ja", "ko", "es", "ar-EG"]
    lines = [obj(f"Line_{c}", components=[
        comp("UiRect", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], size=[-40, 44],
             anchoredPosition=[0, -70 - 48 * i]),
        comp("UiText", text=lang_text(c, "Level1"), language=c, fontSize=30,
             alignment="right" if c == "ar-EG" else "left")]) for i, c in enumerate(cultures)]
    languages = obj("Languages", components=[
        rect([460, 440], [0, 1], [250, -240]), comp("UiRawImage", color=[0.05, 0.07, 0.12, 0.75])],
        children=[obj("Title", components=[
            comp("UiRect", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], size=[-40, 50], anchoredPosition=[0, -12]),
            comp("UiText", text="Level 1 in seven languages",
                 fontSize=34, color=[1, 0.85, 0.3, 1])])] + lines)
    hud_canvas = obj("HUD", components=[comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5)],
                     children=[driving_panel(), languages])
    doc = {"objects": [
        slab("Road", [0, -0.5, 100], [40, 1, 400], texture="asphalt", tile=8),
        obj("Grass", position=[0, -0.6, 100], components=[mesh("box", [400, 1, 500], [0.8, 0.95, 0.75], texture="grass",
                                                               textureTile=10)]),
        slab("Slope", [30, 0, 60], [10, 1, 40], euler=[-10, 0, 0], color=(0.9, 0.9, 0.95)),
        slab("Curb", [-12, 0.075, 40], [0.4, 0.15, 60], texture=None, color=(0.85, 0.85, 0.8)),
        slab("Ramp", [0, 0, 120], [8, 0.4, 8], euler=[-8, 0, 0], texture=None, color=(0.95, 0.6, 0.15)),
        slab("Wall", [0, 1.5, 280], [40, 3, 1], texture="facade", tile=6),
        slab("Checkpoint", [0, 1.5, 80], [10, 3, 1], texture=None, color=(0.2, 0.9, 0.4, 0.35), trigger=True,
             tag="GreenCheckPoint"),
        {"name": "Car", "template": "kit_car", "tag": "PlayerCar", "position": [0, 0.6, 0]},
        sun(),
        hud_canvas,
        # A fixed view over the start of the track (the kit has no chase camera of its own).
        obj("MainCamera", tag="MainCamera", position=[-9, 5.5, -11], euler=[16, 28, 0], components=[
            comp("Camera", fov=60, near=0.3, far=900)]),
    ]}
    # The kit's tests look the panel up by name; keep its buttons where they expect them.
    write("scenes/TestTrack.json", doc)


add_kit_car_visuals()
test_track()


# Last, so that every builder above, the career section's too, exists when main() runs.
if __name__ == "__main__":
    main()
