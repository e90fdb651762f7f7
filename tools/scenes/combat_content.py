"""The combat pieces of the play scenes: projectile, flash, impact, explosion and wreck templates,
the AI vehicle template and its placement on the waypoint loops, the tanks' gun barrel end and
missile launch points with their weapons, and the HUD's fire and missile buttons.

make_scenes.py binds its small scene helpers (obj, comp, mesh, part, button) here first with
bind(), so both files write objects the same way.
"""
import json
import os

_h = None


def bind(helpers):
    global _h
    _h = helpers


def obj(*a, **kw):
    return _h.obj(*a, **kw)


def comp(*a, **kw):
    return _h.comp(*a, **kw)


def mesh(*a, **kw):
    return _h.mesh(*a, **kw)


def part(*a, **kw):
    return _h.part(*a, **kw)

# ------------------------------------------------------------------ projectiles and effects

GLOW = dict(unlit=True, castShadows=False)


def glow(shape, size, colour, **kw):
    return mesh(shape, size, colour, emissive=colour[:3], transparent=len(colour) > 3, **GLOW, **kw)


def bullet():
    """A bright tracer: small, fast, tagged "Bullet" for the vehicles it hits."""
    return {"objects": [obj("Bullet", tag="Bullet", components=[
        comp("Rigidbody", mass=1, drag=0, angularDrag=0, useGravity=False, continuousCollision=True),
        comp("SphereCollider", radius=0.12),
        comp("Bullet", Rock="template:impact_rock", Meatal="template:impact_metal"),
        glow("cylinder", [0.12, 0.9, 0.12], [1.0, 0.85, 0.35], euler=[90, 0, 0], segments=6),
    ])]}


def missile():
    """A finned missile with a glowing tail. Gravity is off while it homes; an unguided launch
    switches gravity on and pushes it."""
    body = [0.82, 0.84, 0.86]
    return {"objects": [obj("Missile", tag="Missile_Tag", components=[
        comp("Rigidbody", mass=1, drag=0, angularDrag=0.5, useGravity=False, continuousCollision=True),
        comp("CapsuleCollider", radius=0.18, height=1.4, direction=2),
        comp("MissileShoot", Explose="template:explosion", Car_Prefab="template:wreck", Speed=35),
        mesh("cylinder", [0.3, 1.2, 0.3], body, euler=[90, 0, 0], segments=10, parts=[
            part("sphere", [0.3, 0.3, 0.45], [0.85, 0.2, 0.15], position=(0, 0, 0.62), segments=10),
            part("box", [0.8, 0.04, 0.25], [0.3, 0.3, 0.32], position=(0, 0, -0.5)),
            part("box", [0.04, 0.8, 0.25], [0.3, 0.3, 0.32], position=(0, 0, -0.5)),
            part("sphere", [0.3, 0.3, 0.7], [1.0, 0.55, 0.1, 0.8], position=(0, 0, -0.9), segments=8,
                 emissive=[1.0, 0.5, 0.1], unlit=True, transparent=True),
        ]),
    ])]}


def flash(name, colour, size):
    """A muzzle or launch flash: a star of glowing blades along the barrel's forward axis."""
    s = size
    return {"objects": [obj(name, components=[
        glow("sphere", [0.5 * s, 0.5 * s, 0.9 * s], colour, segments=8, parts=[
            part("box", [0.08 * s, 0.9 * s, 0.08 * s], colour, position=(0, 0, 0.4 * s), euler=(45, 0, 0),
                 emissive=colour[:3], unlit=True, transparent=True),
            part("box", [0.9 * s, 0.08 * s, 0.08 * s], colour, position=(0, 0, 0.4 * s), euler=(0, 45, 0),
                 emissive=colour[:3], unlit=True, transparent=True),
        ]),
    ])]}


def impact(name, core, chips, spread):
    """An impact puff standing on its surface (its up axis is the surface normal)."""
    kids = []
    for i, (x, z) in enumerate([(1, 0), (-0.6, 0.8), (-0.6, -0.8), (0.3, 0.9)]):
        kids.append(part("box", [0.12, 0.12, 0.12], chips, position=(x * spread, 0.25 + 0.1 * i, z * spread),
                         euler=(30 * i, 45, 10 * i)))
    return {"objects": [obj(name, components=[
        mesh("sphere", [0.9 * spread, 0.6 * spread, 0.9 * spread], core, transparent=True, castShadows=False,
             position=[0, 0.2 * spread, 0], segments=10, parts=kids),
    ])]}


def explosion():
    """A fireball with a hot core and flying sparks. It is turned onto the surface hit, so it is
    built round its own centre: nothing in it may stand between the camera and the fire."""
    fire, core, spark = [1.0, 0.5, 0.1], [1.0, 0.95, 0.6], [1.0, 0.75, 0.2]
    sparks = [part("box", [0.25, 0.25, 1.2], spark, position=(2.0 * x, 0.6 + 1.5 * y, 2.0 * z), euler=(40 * y, 60 * x, 0),
                   emissive=spark, unlit=True) for x, y, z in [(1, 0.3, 0), (-0.7, 0.8, 0.6), (0, 1, -1), (-0.5, 0.1, -0.8),
                                                                (0.6, 0.6, 0.9)]]
    return {"objects": [obj("Explosion", components=[
        glow("sphere", [3.4, 3.0, 3.4], fire, segments=14, position=[0, 0.6, 0], parts=[
            part("sphere", [2.2, 2.2, 2.2], core, position=(0.3, 0.9, -0.3), segments=12, emissive=core, unlit=True),
            *sparks,
        ]),
    ])]}


# ------------------------------------------------------------------ the AI vehicle

ENEMY = dict(hull=[0.55, 0.08, 0.07], dark=[0.12, 0.1, 0.1], stripe=[1.0, 0.82, 0.1], glow=[1.0, 0.2, 0.1])
AI_WHEELS = [("FrontLeft", -1.0, 1.3), ("FrontRight", 1.0, 1.3), ("RearLeft", -1.0, -1.3), ("RearRight", 1.0, -1.3)]
AI_WHEEL_Y = 0.55  # the root stands on the ground: wheels hang from here


def ai_hull_parts(dark, stripe, glowc):
    return [
        part("wedge", [2.1, 0.5, 1.0], dark, position=(0, -0.05, 2.05), euler=(0, 0, 0)),
        part("box", [2.3, 0.35, 4.1], dark, position=(0, -0.35, 0)),
        part("box", [2.16, 0.08, 0.5], stripe, position=(0, 0.32, 1.2)),
        part("box", [2.16, 0.08, 0.5], stripe, position=(0, 0.32, -1.2)),
        # Spikes on the bull bar and red slit eyes: this one is not a friend.
        part("wedge", [0.18, 0.18, 0.5], [0.75, 0.75, 0.78], position=(-0.7, -0.1, 2.75)),
        part("wedge", [0.18, 0.18, 0.5], [0.75, 0.75, 0.78], position=(0.0, -0.1, 2.75)),
        part("wedge", [0.18, 0.18, 0.5], [0.75, 0.75, 0.78], position=(0.7, -0.1, 2.75)),
        part("box", [0.5, 0.08, 0.05], glowc, position=(-0.55, 0.12, 2.36), emissive=glowc, unlit=True),
        part("box", [0.5, 0.08, 0.05], glowc, position=(0.55, 0.12, 2.36), emissive=glowc, unlit=True),
    ]


def ai_wheel(name, x, z):
    return obj(name, position=[x, AI_WHEEL_Y, z], components=[
        comp("WheelCollider", mass=20, radius=0.42, suspensionDistance=0.25, spring=30000, damper=3500,
             targetPosition=0.5, **{"sidewaysFriction.stiffness": 2.0, "forwardFriction.stiffness": 1.5}),
    ], children=[obj("Model", position=[0, -0.12, 0], components=[
        mesh("cylinder", [0.84, 0.34, 0.84], [0.08, 0.08, 0.08], euler=[0, 0, 90], segments=16,
             parts=[part("cylinder", [0.5, 0.36, 0.5], ENEMY["glow"], euler=(0, 0, 90), segments=6)])])])


def ai_car():
    """Root: rigid body, the wheels, the navigation agent and the armour collider ("AICar");
    the turret turns toward the tank; the body mesh ("AI_R") offers itself as a target."""
    e = ENEMY
    root = "AICar"
    children = [ai_wheel(n, x, z) for n, x, z in AI_WHEELS]
    children += [
        obj("Body", tag="AI_R", position=[0, 1.15, 0], components=[
            mesh("box", [2.1, 0.7, 3.9], e["hull"], parts=ai_hull_parts(e["dark"], e["stripe"], e["glow"])),
            comp("Body"),
        ]),
        # The turret stands clear above the armour so its bullets never start inside it.
        obj("Turret", position=[0, 1.85, -0.3], components=[
            comp("LookPlayer"),
            mesh("cylinder", [1.2, 0.45, 1.2], e["dark"], segments=6, parts=[
                part("box", [0.7, 0.3, 0.9], e["hull"], position=(0, 0.2, -0.1)),
                part("cylinder", [0.18, 1.8, 0.18], e["dark"], position=(0, 0.05, 1.2), euler=(90, 0, 0), segments=8),
                part("cylinder", [0.24, 0.2, 0.24], e["glow"], position=(0, 0.05, 2.1), euler=(90, 0, 0), segments=8,
                     emissive=e["glow"], unlit=True),
            ]),
        ], children=[obj("GunEnd", position=[0, 0.05, 2.35])]),
    ]
    return {"objects": [obj(root, tag="AICar", components=[
        comp("Rigidbody", mass=900, drag=0.05, angularDrag=0.8, centerOfMass=[0, 0.6, 0], maxAngularVelocity=5),
        comp("BoxCollider", size=[2.2, 0.9, 4.3], center=[0, 1.1, 0]),
        comp("NavAgent", speed=7, angularSpeed=140, acceleration=6, stoppingDistance=6),
        comp("AI_Car", FrontLeftWheel=f"/{root}/FrontLeft", FrontRightWheel=f"/{root}/FrontRight",
             RearLeftWheel=f"/{root}/RearLeft", RearRightWheel=f"/{root}/RearRight", MyCarRB=f"/{root}",
             centerofMass1=[0, 0.6, 0], Gun_EndPosition=f"/{root}/Turret/GunEnd", Bullet="template:bullet",
             Muzzle="template:muzzle_flash", LookPlayer=f"/{root}/Turret", distance=5, maxTroque=900,
             decellarationSpeed=100, MaxSpeed=25, TurnSpeed=6),
    ], children=children)]}


def wreck():
    """The burnt-out shell left where a hit AI vehicle stood. It is metal: bullets spark on it and
    a missile's explosion on it clears away."""
    burnt = [0.12, 0.1, 0.09]
    return {"objects": [obj("Wreck", tag="Meatal", components=[
        comp("BoxCollider", size=[2.2, 0.9, 4.2], center=[0, 0.45, 0]),
        mesh("box", [2.1, 0.6, 3.9], burnt, position=[0, 0.5, 0], euler=[4, 7, -6], parts=[
            part("box", [2.3, 0.3, 4.1], [0.08, 0.07, 0.07], position=(0, -0.25, 0)),
            part("cylinder", [1.1, 0.35, 1.1], burnt, position=(0.3, 0.45, -0.5), euler=(10, 20, 25), segments=6),
            part("sphere", [0.9, 0.5, 0.9], [1.0, 0.45, 0.1], position=(-0.4, 0.45, 0.6), segments=8,
                 emissive=[1.0, 0.4, 0.05], unlit=True),
            part("sphere", [1.2, 0.8, 1.2], [0.3, 0.3, 0.3, 0.45], position=(-0.3, 2.4, 0.4), segments=8,
                 transparent=True),
        ]),
    ])]}


def templates():
    return {
        "bullet": bullet(),
        "missile": missile(),
        "muzzle_flash": flash("MuzzleFlash", [1.0, 0.8, 0.3, 0.9], 1.0),
        "missile_flash": flash("MissileFlash", [1.0, 0.55, 0.2, 0.85], 1.6),
        "impact_rock": impact("ImpactRock", [0.55, 0.5, 0.42, 0.8], [0.35, 0.32, 0.28], 0.5),
        "impact_metal": impact("ImpactMetal", [1.0, 0.85, 0.45, 0.85], [1.0, 0.95, 0.6], 0.35),
        "explosion": explosion(),
        "wreck": wreck(),
        "ai_car": ai_car(),
    }


# ------------------------------------------------------------------ scene pieces

def tank_weapons(root):
    """The weapons fire from the model's own named points: shells from the barrel's muzzle,
    missiles from the two pods on the turret."""
    return comp("weapons", GunEnd_position=[f"/{root}/Turret/Barrel/Muzzle"], Missile="template:bullet",
                Muzzle="template:muzzle_flash", Missile_Object="template:missile",
                Missile_Muzzle="template:missile_flash",
                Missile_End_Position=[f"/{root}/Turret/PodL/LaunchL", f"/{root}/Turret/PodR/LaunchR"])


def add_tank_weapons(tank_doc):
    """Adds the weapons to a tank template in place and hands them to its CarPlane."""
    root = tank_doc["objects"][0]
    name = root["name"]
    root["components"].append(tank_weapons(name))
    for c in root["components"]:
        if c["type"] == "CarPlane":
            c["Fire"] = f"/{name}"
    return tank_doc


def car_loops():
    with open(os.path.join(_h.CONTENT, "templates", "ai_paths.json")) as f:
        doc = json.load(f)
    return [c for c in doc["objects"][0]["children"] if c["name"].startswith("CarLoop")]


def ai_vehicles():
    """One AI vehicle on every car loop, heading for the next waypoint. Loops can share a corner,
    so a vehicle whose loop root is taken starts further round its loop instead."""
    import math
    kids, used = [], []
    for i, loop in enumerate(car_loops()):
        root = loop["position"]
        points = [root] + [[root[0] + c["position"][0], root[1], root[2] + c["position"][2]] for c in loop["children"]]
        n = len(points)
        start = next((k for k in (0, n // 2, n // 4, 3 * n // 4)
                      if all(math.dist((points[k][0], points[k][2]), u) > 12 for u in used)), 0)
        here, ahead = points[start], points[(start + 1) % n]
        used.append((here[0], here[2]))
        yaw = math.degrees(math.atan2(ahead[0] - here[0], ahead[2] - here[2])) % 360
        kids.append({"name": f"AICar{i + 1}", "template": "ai_car", "position": [here[0], 0.1, here[2]],
                     "euler": [0, round(yaw, 3), 0],
                     "set": {"AI_Car.pathGroup": f"/AIPaths/{loop['name']}", "AI_Car.curentObj": (start + 1) % n}})
    return [{"name": "AIPaths", "template": "ai_paths"}, obj("AIVehicles", children=kids)]


def fire_buttons():
    """The gun button (hold) and the missile button (press) beside the pedals; the keys bound to
    "fire" and "missiles" reach the same controls."""
    button = _h.button
    return [
        obj("FireControls", components=[comp("FireControls", FireButton="/HUD/FireButton", Controller="/MainCamera")]),
        button("FireButton", [1, 0], [-390, 120], [130, 130], "FIRE", color=(0.55, 0.15, 0.08, 0.65)),
        button("MissileButton", [1, 0], [-390, 255], [130, 90], "MISSILE", handler_target="/HUD/FireControls",
               component="FireControls", handler="Missile_Fire", color=(0.45, 0.3, 0.05, 0.65)),
    ]


def keys_only_in_career(scene):
    """The career HUD has its own gun and missile buttons (through the career controller); the
    shared HUD's pair goes, and the keys stay with the fire controls."""
    hud = next(o for o in scene["objects"] if o["name"] == "HUD")
    hud["children"] = [c for c in hud["children"] if c["name"] not in ("FireButton", "MissileButton")]
    controls = next(c for c in hud["children"] if c["name"] == "FireControls")
    controls["components"][0]["FireButton"] = None
    return scene


def write_templates(write):
    for name, doc in templates().items():
        write(f"templates/{name}.json", doc)
