"""The small builders every scene module writes its objects with: a scene object, a component,
a mesh part and a UI rectangle, as the scene files spell them."""


def obj(name, components=(), children=(), **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def part(shape, size, color, position=(0, 0, 0), euler=(0, 0, 0), **kw):
    p = {"shape": shape, "size": list(size), "color": list(color), "position": list(position), "euler": list(euler)}
    p.update(kw)
    return p


def rect(size, anchor, pos, pivot=None):
    r = comp("UiRect", size=list(size), anchorMin=list(anchor), anchorMax=list(anchor), anchoredPosition=list(pos))
    if pivot:
        r["pivot"] = list(pivot)
    return r
