"""The visible parts of the three player tanks: hull, tracks, turret with gun and missile pods,
wings and propellers. make_scenes.py builds the physics (body, colliders, wheels) and asks this
module for what is drawn, so the look can change without touching how the tanks drive.

The tank's frame: x right, y up, z forward; the body's collider spans x +-1.15, y -0.4..0.5,
z +-2.2, and the ground is about 0.68 m below the origin. Everything drawn stays inside
x +-1.3 when the wings are in, so the tank stays narrow in the chase camera's view.

Named points other components use: Turret/Barrel/Muzzle (where shells leave), and
Turret/PodL/LaunchL, Turret/PodR/LaunchR (where missiles leave).
"""
from scene_objects import obj as _obj
from scene_objects import part as _part


def _mesh(parts, **kw):
    """One renderer drawing several parts; the first part is the renderer's own shape."""
    first, rest = parts[0], parts[1:]
    c = {"type": "MeshRenderer", "shape": first["shape"], "size": first["size"], "color": first["color"]}
    for key in ("position", "euler", "segments", "texture", "textureTile", "emissive", "unlit"):
        if key in first and first[key] != [0, 0, 0]:
            c[key] = first[key]
    if rest:
        c["parts"] = rest
    c.update(kw)
    return c


def _shade(c, f):
    return [min(1.0, v * f) for v in c[:3]]


TRACK = [0.13, 0.13, 0.14]
STEEL = [0.36, 0.37, 0.38]
RUBBER = [0.09, 0.09, 0.1]
GLASS = [0.18, 0.32, 0.42]
MISSILE = [0.85, 0.85, 0.82]
WARHEAD = [0.8, 0.2, 0.15]

# Per tank: the shape of its turret and gun and its livery. A wedge rises toward its local +z, so
# slopes that fall toward the front are turned half round.
STYLES = {
    # A light, round-turreted scout with a long thin gun: olive drab, yellow bands.
    "TankA": dict(turret="round", barrel=(0.16, 2.3), pods=1),
    # A heavy, angular brawler with a short thick gun and a muzzle brake: sand, red bands.
    "TankB": dict(turret="angular", barrel=(0.26, 1.7), pods=2),
    # A low, wedge-turreted interceptor with a long gun: steel blue, cyan bands.
    "TankC": dict(turret="wedge", barrel=(0.19, 2.6), pods=2),
}


def hull(hull_colour, accent, style):
    """Bevelled hull: a lower tub between the tracks, an upper deck over them with chamfered
    edges, a sloped glacis at the front, and the fenders with the livery's bands."""
    dark = _shade(hull_colour, 0.62)
    light = _shade(hull_colour, 1.12)
    parts = [
        _part("box", [1.6, 0.55, 4.1], dark, position=(0, -0.12, 0)),                 # tub between the tracks
        _part("box", [2.1, 0.3, 3.3], hull_colour, position=(0, 0.33, -0.2)),          # upper deck
        _part("wedge", [2.1, 0.3, 0.9], hull_colour, position=(0, 0.33, 1.9), euler=(0, 180, 0)),  # glacis
        _part("wedge", [1.6, 0.55, 0.5], dark, position=(0, -0.12, 2.3), euler=(0, 180, 0)),  # lower nose
        _part("wedge", [2.1, 0.3, 0.45], dark, position=(0, 0.33, -2.07)),            # rear slope
        # Chamfers along the deck's long edges read as bevels in the light.
        _part("box", [0.2, 0.2, 3.3], light, position=(-1.02, 0.43, -0.2), euler=(0, 0, 45)),
        _part("box", [0.2, 0.2, 3.3], light, position=(1.02, 0.43, -0.2), euler=(0, 0, 45)),
        # Fenders over the tracks, with the accent band along them.
        _part("box", [0.5, 0.06, 4.3], dark, position=(-1.0, 0.2, 0)),
        _part("box", [0.5, 0.06, 4.3], dark, position=(1.0, 0.2, 0)),
        _part("box", [0.08, 0.12, 3.0], accent, position=(-1.22, 0.2, 0.1)),
        _part("box", [0.08, 0.12, 3.0], accent, position=(1.22, 0.2, 0.1)),
        # Engine deck grille and two headlights.
        _part("box", [1.2, 0.04, 0.9], _shade(hull_colour, 0.4), position=(0, 0.5, -1.35)),
        _part("cylinder", [0.18, 0.08, 0.18], [1.0, 0.95, 0.8], position=(-0.7, 0.28, 2.22), euler=(90, 0, 0),
              segments=8, emissive=[0.6, 0.55, 0.4]),
        _part("cylinder", [0.18, 0.08, 0.18], [1.0, 0.95, 0.8], position=(0.7, 0.28, 2.22), euler=(90, 0, 0),
              segments=8, emissive=[0.6, 0.55, 0.4]),
        # Accent chevron on the glacis.
        _part("box", [0.7, 0.03, 0.14], accent, position=(0, 0.5, 1.35)),
    ]
    return _obj("Hull", components=[_mesh(parts)])


def tracks(style):
    """Track belts around the physics wheels (which are the sprockets at both ends) and three road
    wheels per side in between that roll with the rear wheels."""
    parts = []
    for x in (-1.05, 1.05):
        parts += [
            _part("box", [0.42, 0.07, 2.9], TRACK, position=(x, 0.2, 0)),     # upper run
            _part("box", [0.42, 0.07, 2.9], TRACK, position=(x, -0.645, 0)),  # lower run, on the road
        ]
    return _obj("Tracks", components=[_mesh(parts)])


def road_wheels(root, hull_colour):
    """Small road wheels between the sprockets; `WheelAlignment` rolls them with the rear wheel of
    their side."""
    hub = _shade(hull_colour, 0.8)
    kids = []
    for side, x, collider in (("L", -1.05, "RearLeft"), ("R", 1.05, "RearRight")):
        for i, z in enumerate((-0.72, 0.0, 0.72)):
            kids.append(_obj(f"Road{side}{i}", position=[x, -0.36, z], components=[
                {"type": "WheelAlignment", "correspondingCollider": f"/{root}/{collider}"},
                _mesh([_part("cylinder", [0.56, 0.34, 0.56], RUBBER, euler=(0, 0, 90), segments=12),
                       _part("cylinder", [0.36, 0.36, 0.36], hub, euler=(0, 0, 90), segments=8),
                       _part("box", [0.37, 0.08, 0.3], STEEL)]),
            ]))
    return _obj("RoadWheels", children=kids)


def wheel_model(hull_colour):
    """The physics wheel's model: a toothed sprocket that carries the track round."""
    hub = _shade(hull_colour, 0.8)
    return _mesh([
        _part("cylinder", [0.9, 0.4, 0.9], RUBBER, euler=(0, 0, 90), segments=16),
        _part("cylinder", [0.6, 0.42, 0.6], hub, euler=(0, 0, 90), segments=10),
        _part("box", [0.43, 0.1, 0.7], STEEL),
        _part("box", [0.43, 0.7, 0.1], STEEL),
    ])


def _pod(name, side, x, launch, count):
    """A missile box on the turret's side; its launch point sits at the front of the tubes."""
    parts = [_part("box", [0.34, 0.34 if count == 1 else 0.5, 0.9], STEEL)]
    rows = [0.0] if count == 1 else [-0.12, 0.12]
    for y in rows:
        parts.append(_part("cylinder", [0.14, 0.2, 0.14], MISSILE, position=(0, y, 0.48), euler=(90, 0, 0), segments=8))
        parts.append(_part("sphere", [0.14, 0.14, 0.14], WARHEAD, position=(0, y, 0.58), segments=8))
    return _obj(name, position=[x, 0.05, 0.1], components=[_mesh(parts)],
                children=[_obj(launch, position=[0, 0, 0.7])])


def turret(hull_colour, accent, style):
    dark = _shade(hull_colour, 0.62)
    light = _shade(hull_colour, 1.1)
    kind = style["turret"]
    if kind == "round":
        body = [_part("cylinder", [1.25, 0.42, 1.25], hull_colour, segments=14),
                _part("cylinder", [1.05, 0.12, 1.05], light, position=(0, 0.26, 0), segments=14),
                _part("ring", [1.28, 0.1, 1.28], accent, position=(0, -0.05, 0), segments=14, inner=0.9)]
        pod_x = 0.78
    elif kind == "angular":
        body = [_part("box", [1.3, 0.45, 1.4], hull_colour),
                _part("wedge", [1.3, 0.45, 0.45], hull_colour, position=(0, 0, 0.92), euler=(0, 180, 0)),
                _part("box", [0.16, 0.16, 1.4], light, position=(-0.65, 0.2, 0), euler=(0, 0, 45)),
                _part("box", [0.16, 0.16, 1.4], light, position=(0.65, 0.2, 0), euler=(0, 0, 45)),
                _part("box", [1.32, 0.1, 0.3], accent, position=(0, 0.05, -0.5))]
        pod_x = 0.9
    else:  # wedge
        body = [_part("box", [1.4, 0.3, 1.2], hull_colour, position=(0, -0.05, -0.1)),
                _part("wedge", [1.4, 0.3, 0.6], hull_colour, position=(0, -0.05, 0.8), euler=(0, 180, 0)),
                _part("box", [1.0, 0.14, 0.8], light, position=(0, 0.15, -0.2)),
                _part("box", [1.42, 0.06, 0.2], accent, position=(0, 0.02, 0.35))]
        pod_x = 0.92
    # Commander's hatch and a periscope, so the turret has a top that reads from behind.
    body += [_part("cylinder", [0.42, 0.1, 0.42], dark, position=(-0.3, 0.28, -0.25), segments=10),
             _part("box", [0.18, 0.14, 0.12], GLASS, position=(0.3, 0.3, 0.2))]
    radius, length = style["barrel"]
    barrel_parts = [_part("cylinder", [radius, length, radius], dark, position=(0, 0, length / 2), euler=(90, 0, 0),
                          segments=10),
                    _part("cylinder", [radius * 1.7, 0.35, radius * 1.7], dark, position=(0, 0, 0.1), euler=(90, 0, 0),
                          segments=10)]
    if kind == "angular":  # muzzle brake
        barrel_parts.append(_part("box", [radius * 2.0, radius * 1.4, 0.3], STEEL, position=(0, 0, length - 0.1)))
    barrel = _obj("Barrel", position=[0, 0.05, 0.6], components=[_mesh(barrel_parts)],
                  children=[_obj("Muzzle", position=[0, 0, length + 0.05])])
    count = style["pods"]
    return _obj("Turret", position=[0, 0.72, -0.35], components=[_mesh(body)], children=[
        barrel,
        _pod("PodL", "L", -pod_x, "LaunchL", count),
        _pod("PodR", "R", pod_x, "LaunchR", count),
    ])


# The wings: hinged at the hull's sides ahead of the turret. Folded, each swings back and turns on
# edge so it lies flat against the hull's side like a skirt over the track; unfolded it stands out
# flat. Folded and unfolded rotations are the two keys of the unfold clip.
WING_SPAN = 2.7
WING_CHORD = 1.0
WING_HINGE = (1.27, 0.3, 0.75)
WING_FOLDED = {"L": [-90, -90, 0], "R": [-90, 90, 0]}
WING_OUT = [0, 0, 0]


def wing(side, hull_colour, accent, propeller):
    s = -1 if side == "L" else 1
    panel_colour = _shade(hull_colour, 1.2)
    half = WING_SPAN / 2
    parts = [
        _part("box", [WING_SPAN, 0.09, WING_CHORD], panel_colour, position=(s * half, 0, 0)),
        # The leading edge rounded, the tip in the livery's colour.
        _part("cylinder", [0.12, WING_SPAN, 0.12], panel_colour, position=(s * half, 0, WING_CHORD / 2),
              euler=(0, 0, 90), segments=6),
        _part("box", [0.5, 0.1, WING_CHORD + 0.02], accent, position=(s * (WING_SPAN - 0.25), 0, 0)),
        _part("box", [0.8, 0.1, 0.14], _shade(hull_colour, 0.7), position=(s * 1.0, 0, -WING_CHORD / 2 + 0.08)),
    ]
    hx, hy, hz = WING_HINGE
    return _obj(f"Wing{side}", position=[s * hx, hy, hz], euler=WING_FOLDED[side], children=[
        _obj("Panel", components=[_mesh(parts)]),
        propeller,
    ])


def wing_prop_position(side):
    """Under the wing, near its tip, turning in front of the leading edge."""
    s = -1 if side == "L" else 1
    return [s * (WING_SPAN - 0.75), -0.12, WING_CHORD / 2 + 0.2]


def unfold_clip():
    return {"name": "Take 001", "length": 1.2, "speed": 1, "loop": False, "tracks": [
        {"path": "Wings/WingL", "euler": [[0, WING_FOLDED["L"]], [1.2, WING_OUT]]},
        {"path": "Wings/WingR", "euler": [[0, WING_FOLDED["R"]], [1.2, WING_OUT]]},
    ]}


def burners():
    def flame(name, x):
        return _obj(name, active=True, position=[x, 0.05, -2.3], euler=[-90, 0, 0], components=[
            {"type": "MeshRenderer", "shape": "cylinder", "size": [0.22, 0.8, 0.22], "color": [1.0, 0.45, 0.08, 0.75],
             "emissive": [1.0, 0.45, 0.05], "unlit": True, "transparent": True, "castShadows": False,
             "position": [0, 0.4, 0], "segments": 10}])
    return _obj("Burners", children=[flame("BurnerL", -0.55), flame("BurnerR", 0.55)])


def exhausts(hull_colour):
    dark = _shade(hull_colour, 0.4)
    return _obj("Exhausts", components=[_mesh([
        _part("cylinder", [0.3, 0.25, 0.3], dark, position=(-0.55, 0.05, -2.2), euler=(90, 0, 0), segments=8),
        _part("cylinder", [0.3, 0.25, 0.3], dark, position=(0.55, 0.05, -2.2), euler=(90, 0, 0), segments=8),
    ])])


def body_parts(root, hull_colour, accent):
    """Every drawn child of the tank except the wheels, the wings and the main propeller."""
    style = STYLES[root]
    return [hull(hull_colour, accent, style), tracks(style), road_wheels(root, hull_colour),
            turret(hull_colour, accent, style), exhausts(hull_colour), burners()]
