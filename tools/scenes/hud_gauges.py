"""The driving HUD's gauges: speed, altitude against the flight ceiling, the take-off cue and
the message shown when the tank is put back inside the world. Drawn
in the style of the rest of the HUD (dark translucent panels, white text, amber highlights) at
the same reference resolution, so they scale with it."""

PANEL = [0.05, 0.07, 0.1, 0.6]
AMBER = [0.95, 0.7, 0.2, 0.9]
CEILING = [1.0, 0.35, 0.25, 0.95]

from scene_objects import obj as _obj  # noqa: E402
from scene_objects import rect as _rect  # noqa: E402


def _image(color):
    return {"type": "UiRawImage", "color": list(color)}


def _text(name, size, anchor, pos, font, color=(1, 1, 1, 1), align="center", value=""):
    return _obj(name, components=[_rect(size, anchor, pos),
                                  {"type": "UiText", "text": value, "fontSize": font, "color": list(color),
                                   "alignment": align}])


def speed_gauge():
    return _obj("Speed", components=[_rect([170, 84], [0.5, 0], [0, 58]), _image(PANEL)], children=[
        _text("Value", [170, 56], [0.5, 1], [0, -30], 50, value="0"),
        _text("Unit", [170, 26], [0.5, 0], [0, 16], 22, color=(0.8, 0.85, 0.9, 1), value="km/h"),
    ])


def altitude_gauge():
    """A vertical bar whose fill rises with the height; its top is the ceiling, marked in red.
    It stands beside the flight stick, which is shown with it, clear of the buttons above."""
    return _obj("Altitude", active=False, components=[_rect([44, 200], [0, 0], [322, 150]), _image(PANEL)], children=[
        _obj("Fill", components=[_rect([32, 188], [0.5, 0], [0, 6], pivot=[0.5, 0]), _image(AMBER)]),
        _obj("CeilingMark", components=[_rect([56, 5], [0.5, 1], [0, -4]), _image(CEILING)]),
        _text("Ceiling", [90, 28], [1, 1], [52, -4], 22, color=CEILING, align="left", value="25 m"),
        _text("Label", [160, 28], [0, 1], [58, 22], 20, color=(0.8, 0.85, 0.9, 1), align="left", value="Altitude"),
        _text("Value", [90, 30], [1, 0], [52, 14], 24, align="left", value="0 m"),
    ])


def take_off_cue():
    """Shown while the wings are out on the ground: the speed at which they lift, and how near it is."""
    # At the top, under the counters: the bottom middle is the speed's, and at 4:3 the guns'.
    return _obj("TakeOff", active=False, components=[_rect([380, 64], [0.5, 1], [0, -150]), _image(PANEL)], children=[
        _text("Text", [380, 34], [0.5, 1], [0, -20], 26, color=(0.6, 1.0, 0.6, 1), value="Take-off at 25 km/h"),
        _obj("Track", components=[_rect([340, 10], [0.5, 0], [0, 12]), _image([1, 1, 1, 0.18])], children=[
            _obj("Fill", components=[_rect([340, 10], [0, 0.5], [0, 0], pivot=[0, 0.5]),
                                     _image([0.4, 0.95, 0.45, 0.95])])]),
    ])


def edge_message():
    return _obj("EdgeMessage", active=False, components=[_rect([720, 80], [0.5, 0.5], [0, 120]),
                                                         _image([0.1, 0.05, 0.05, 0.75])], children=[
        _text("Text", [700, 60], [0.5, 0.5], [0, 0], 32, color=(1, 0.85, 0.4, 1), value="Back to the road"),
    ])


def gauges():
    """The HUD children, and the TankGauges component that drives them (for the HUD root)."""
    kids = [speed_gauge(), altitude_gauge(), take_off_cue(), edge_message()]
    component = {"type": "TankGauges",
                 "speedText": "/HUD/Speed/Value", "speedUnit": "/HUD/Speed/Unit",
                 "altitudePanel": "/HUD/Altitude", "altitudeFill": "/HUD/Altitude/Fill",
                 "altitudeText": "/HUD/Altitude/Value", "ceilingText": "/HUD/Altitude/Ceiling",
                 "altitudeLabel": "/HUD/Altitude/Label",
                 "takeOffPanel": "/HUD/TakeOff", "takeOffText": "/HUD/TakeOff/Text",
                 "takeOffFill": "/HUD/TakeOff/Track/Fill"}
    return kids, component

