"""What lies beyond the city: land and then sea out to the far plane, an invisible wall round the
playable square, and the WorldBounds object that puts a lost tank back on a road."""

CITY_HALF = 327.0     # the city's grass square, from tw_citygen
BOUNDARY = 331.0      # the walls' inner faces; the reset path lies well inside
LAND_HALF = 520.0     # the land beyond the city before the sea starts
SEA_HALF = 1400.0     # past the camera's far plane (900 m), so no view reaches its edge

from scene_objects import obj as _obj  # noqa: E402


def _plane(name, y, size, texture, tile, color, solid=False):
    components = [{"type": "MeshRenderer", "shape": "plane", "size": [size, 1, size], "color": list(color),
                   "texture": texture, "textureTile": tile, "castShadows": False}]
    if solid:  # a slab whose top is the plane, so the strip between the city and the walls holds a tank
        components.append({"type": "BoxCollider", "size": [size, 1, size], "center": [0, -0.5, 0]})
    tag = {"tag": "CITY"} if solid else {}
    return _obj(name, position=[0, y, 0], **tag, components=components)


def outlands():
    """Beyond the walls drawn only. Each ring lies a little below the one
    inside it, so the inner surfaces win the depth test where they overlap."""
    return _obj("Outlands", children=[
        _plane("Land", -0.03, LAND_HALF * 2, "grass", 16.0, [0.72, 0.86, 0.66], solid=True),
        _plane("Sea", -0.4, SEA_HALF * 2, "water", 24.0, [0.55, 0.72, 0.9]),
    ])


def boundary():
    """Four tall, unseen walls just outside the city's grass."""
    height, thick = 120.0, 4.0
    span = BOUNDARY * 2 + thick * 2
    walls = []
    for name, pos, size in (("North", [0, height / 2 - 2, BOUNDARY + thick / 2], [span, height, thick]),
                            ("South", [0, height / 2 - 2, -BOUNDARY - thick / 2], [span, height, thick]),
                            ("East", [BOUNDARY + thick / 2, height / 2 - 2, 0], [thick, height, span]),
                            ("West", [-BOUNDARY - thick / 2, height / 2 - 2, 0], [thick, height, span])):
        walls.append(_obj(name, position=pos, components=[{"type": "BoxCollider", "size": size}]))
    return _obj("Boundary", children=walls)


def world_bounds():
    return _obj("WorldEdge", components=[{
        "type": "WorldBounds", "areaMin": [-BOUNDARY, -4.0, -BOUNDARY], "areaMax": [BOUNDARY, 1000.0, BOUNDARY],
        "message": "/HUD/EdgeMessage", "messageText": "/HUD/EdgeMessage/Text", "messageKey": "HudBackOnRoad"}])


def objects():
    return [outlands(), boundary(), world_bounds()]
