"""The city's traffic and the tank's guidance, for make_scenes.py.

- templates/motorbike.json: an AI motorbike on the layer "Bike" (rigid body, two wheel colliders,
  wheel meshes that sit on the ground and spin, a chassis that leans, a rider).
- templates/flying_craft.json: a flying craft with its rotor clip "Take 001" and a kinematic body,
  so it can enter the "END" volumes.
- traffic(scene): motorbikes on the citygen bike loops (two per loop, half a loop apart) and four
  flying craft on straight lines over the city, each with its END volume; the AI paths group is
  added when the scene has none yet.
- guidance_arrow(): the arrow model the career camera carries above the tank.
- scale_hud_buttons(hud): BTScale on the HUD's own buttons, so they keep in proportion at 4:3,
  16:9 and 21:9.

`b` is always the make_scenes module, for its obj/comp/mesh/part builders.
"""
import json
import os

BIKES_PER_LOOP = 2
# BTScale's factor at the 1280 x 720 reference window is min(1280/1032, 720/600) = 1.2; the
# sizes written at that window are divided by it so the HUD looks as drawn there.
REFERENCE_FACTOR = min(1280 / 1032, 720 / 600)

# Flying craft: start, heading (yaw, degrees), length of the line, height. Lines cross the city
# well above the towers; the END volume stands at the far end.
CRAFT_LINES = [
    ((-330, 70, -120), 90, 660),
    ((330, 80, 60), 270, 660),
    ((-60, 90, -330), 0, 660),
    ((140, 75, 330), 180, 660),
]
CRAFT_COLOURS = [(0.85, 0.85, 0.9), (0.9, 0.55, 0.2), (0.3, 0.55, 0.85), (0.75, 0.2, 0.25)]


def bike_template(b):
    root = "Motorbike"
    tyre = [0.1, 0.1, 0.1]
    rim = [0.7, 0.7, 0.72]

    def wheel(name, z):
        return b.obj(name, position=[0, 0.1, z], components=[
            b.comp("WheelCollider", mass=12, radius=0.33, suspensionDistance=0.2, spring=22000, damper=2200,
                   targetPosition=0.5)])

    def wheel_mesh(name, z):
        return b.obj(name, position=[0, -0.1, z], components=[
            b.mesh("cylinder", [0.66, 0.14, 0.66], tyre, euler=[0, 0, 90], segments=16,
                   parts=[b.part("cylinder", [0.36, 0.16, 0.36], rim, euler=(0, 0, 90), segments=10)])])

    chassis = b.obj("Chassis", children=[
        b.obj("Frame", components=[b.mesh("box", [0.3, 0.35, 1.1], [0.8, 0.15, 0.1], position=[0, 0.35, 0], parts=[
            b.part("box", [0.36, 0.22, 0.5], [0.15, 0.15, 0.17], position=(0, 0.2, 0.05)),      # engine
            b.part("box", [0.3, 0.1, 0.55], [0.1, 0.1, 0.1], position=(0, 0.58, -0.25)),       # seat
            b.part("cylinder", [0.06, 0.5, 0.06], rim, position=(0, 0.45, 0.55), euler=(-25, 0, 0)),  # fork
        ])]),
        b.obj("Rider", components=[b.mesh("box", [0.4, 0.6, 0.3], [0.2, 0.25, 0.45], position=[0, 0.95, -0.15], parts=[
            b.part("sphere", [0.3, 0.3, 0.3], [0.95, 0.8, 0.1], position=(0, 0.45, 0.05)),     # helmet
        ])]),
    ])
    handlebar = b.obj("Handlebar", position=[0, 0.75, 0.5], components=[
        b.mesh("box", [0.7, 0.05, 0.05], [0.2, 0.2, 0.2])])
    curve = [[0, 1.0], [15, 0.9], [30, 0.6], [60, 0.3]]
    return {"objects": [b.obj(root, layer="Bike", components=[
        b.comp("Rigidbody", mass=180, drag=0.05, angularDrag=0.5),
        b.comp("BoxCollider", size=[0.45, 0.5, 1.5], center=[0, 0.55, 0]),
        b.comp("DravikMotorcycleController",
               FrontWheelCollider=f"/{root}/FrontWheel", RearWheelCollider=f"/{root}/RearWheel",
               FrontWheelTransform=f"/{root}/FrontWheelMesh", RearWheelTransform=f"/{root}/RearWheelMesh",
               SteeringHandlebar=f"/{root}/Handlebar", COM=f"/{root}/COM", chassis=f"/{root}/Chassis",
               engineTorqueCurve=[curve], currentGear=0, EngineTorque=400, distance=4),
    ], children=[
        wheel("FrontWheel", 0.72), wheel("RearWheel", -0.72),
        wheel_mesh("FrontWheelMesh", 0.72), wheel_mesh("RearWheelMesh", -0.72),
        b.obj("COM", position=[0, -0.1, 0]),
        chassis, handlebar,
    ])]}


def craft_template(b, name="FlyingCraft", colour=(0.85, 0.85, 0.9)):
    spin = {"name": "Take 001", "length": 0.5, "speed": 1, "loop": True, "tracks": [
        {"path": "Rotor", "euler": [[0, [0, 0, 0]], [0.25, [0, 180, 0]], [0.5, [0, 360, 0]]]}]}
    body = list(colour)
    dark = [c * 0.5 for c in colour]
    return {"objects": [b.obj(name, components=[
        b.comp("Rigidbody", isKinematic=True, useGravity=False),
        b.comp("BoxCollider", size=[3, 2, 8]),
        b.comp("Animation", clip="Take 001", playAutomatically=False, clips=[spin]),
        b.comp("AIFLY"),
        b.mesh("cylinder", [1.6, 7.0, 1.6], body, euler=[90, 0, 0], segments=14, parts=[
            b.part("sphere", [1.6, 1.6, 2.2], [0.2, 0.3, 0.4], position=(0, 0.2, 3.3)),   # canopy
            b.part("box", [9.0, 0.15, 1.4], body, position=(0, 0.0, 0.3)),               # wings
            b.part("box", [3.0, 0.12, 0.9], dark, position=(0, 0.3, -3.2)),              # tail plane
            b.part("box", [0.12, 1.4, 1.0], dark, position=(0, 0.9, -3.2)),              # fin
        ]),
    ], children=[
        b.obj("Rotor", position=[0, 1.1, 0.5], components=[
            b.mesh("box", [7.0, 0.06, 0.3], [0.15, 0.15, 0.15], parts=[b.part("box", [0.3, 0.06, 7.0], [0.15, 0.15, 0.15])])]),
    ])]}


def _bike_loops():
    path = os.path.join(os.path.dirname(__file__), "..", "..", "content", "templates", "ai_paths.json")
    with open(path) as f:
        doc = json.load(f)
    root = doc["objects"][0]
    loops = []
    for loop in root.get("children", []):
        if not loop["name"].startswith("BikeLoop"):
            continue
        base = loop["position"]
        # The loop's own object is its first waypoint, then its children in order.
        points = [base] + [[base[i] + c["position"][i] for i in range(3)] for c in loop.get("children", [])]
        loops.append((root["name"], loop["name"], points))
    return loops


def _yaw(a, c):
    import math
    return math.degrees(math.atan2(c[0] - a[0], c[2] - a[2]))


def traffic(b, objects):
    """Roots to add to a mode scene whose roots are `objects`."""
    out = []
    if not any(o.get("name") == "AIPaths" for o in objects):
        out.append({"name": "AIPaths", "template": "ai_paths"})
    bikes = []
    seen = {}  # the loops met so far, by their points: the city plan can draw one rectangle twice
    for group, loop, points in _bike_loops():
        n = len(points)
        # A loop that repeats an earlier one starts its bikes a quarter loop further on, so no two
        # bikes are spawned inside each other.
        key = tuple(tuple(p) for p in points)
        shift = seen.get(key, 0)
        seen[key] = shift + n // (2 * BIKES_PER_LOOP)
        for k in range(BIKES_PER_LOOP):
            start = (1 + shift + k * n // BIKES_PER_LOOP) % n  # waypoint it rides to first
            here = points[(start - 1) % n]
            bikes.append({"name": f"Bike{len(bikes) + 1}", "template": "motorbike",
                          "position": [here[0], here[1] + 0.3, here[2]],
                          "euler": [0, round(_yaw(here, points[start]), 2), 0],
                          "set": {"DravikMotorcycleController.pathGroup": f"/{group}/{loop}",
                                  "DravikMotorcycleController.curentObj": start}})
    out.append(b.obj("Motorbikes", children=bikes))
    sky = []
    for i, (start, yaw, length) in enumerate(CRAFT_LINES):
        import math
        end = [start[0] + length * math.sin(math.radians(yaw)), start[1], start[2] + length * math.cos(math.radians(yaw))]
        sky.append({"name": f"Craft{i + 1}", "template": f"flying_craft{i + 1}", "position": list(start),
                    "euler": [0, yaw, 0]})
        sky.append(b.obj(f"Craft{i + 1}End", tag="END", position=[round(v, 2) for v in end], euler=[0, yaw, 0],
                         components=[b.comp("BoxCollider", size=[40, 40, 4], isTrigger=True)]))
    out.append(b.obj("FlyingCraft", children=sky))
    return out


def write_templates(b):
    b.write("templates/motorbike.json", bike_template(b))
    for i, colour in enumerate(CRAFT_COLOURS):
        b.write(f"templates/flying_craft{i + 1}.json", craft_template(b, f"FlyingCraft{i + 1}", colour))


def guidance_arrow(b):
    """The arrow the career camera carries: in view, hovering over the tank it follows."""
    yellow = [1.0, 0.82, 0.1]
    return b.obj("GuideArrow", position=[0, 2.3, 6.1], components=[
        b.comp("Arrow"),
        b.mesh("box", [0.3, 0.15, 1.4], yellow, emissive=[0.5, 0.4, 0.05], castShadows=False,
               parts=[b.part("wedge", [0.9, 0.15, 0.7], yellow, position=(0, 0, 1.0))]),
    ])


def scale_hud_buttons(b, hud):
    """BTScale on every button of the HUD and of its driving panel, against the HUD's canvas."""
    comps = hud.setdefault("components", [])
    if not any(c["type"] == "UiRect" for c in comps):
        comps.append(b.comp("UiRect"))

    def dress(o):
        types = [c["type"] for c in o.get("components", [])]
        if "Button" in types or "UiSteeringWheel" in types:
            r = next(c for c in o["components"] if c["type"] == "UiRect")
            w, h = r.get("size", [100, 100])
            o["components"].append(b.comp("BTScale", parentsize="/HUD", realwidth=round(w / REFERENCE_FACTOR, 2),
                                          realheight=round(h / REFERENCE_FACTOR, 2)))
        if o.get("name") == "DrivingPanel":
            for c in o.get("children", []):
                dress(c)

    for c in hud.get("children", []):
        dress(c)
    return hud


def dress_scene(b, scene, arrow=False):
    """Adds the traffic, scales the HUD buttons and, in the career scene, hangs the arrow."""
    objects = scene["objects"]
    for o in objects:
        if o.get("name") == "HUD":
            scale_hud_buttons(b, o)
        if arrow and o.get("name") == "MainCamera":
            o.setdefault("children", []).append(guidance_arrow(b))
    objects.extend(traffic(b, objects))
    return scene
