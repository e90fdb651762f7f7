"""What the career scene shows of the counted checkpoints without relying on colour: a strip of
symbols to the left of the checkpoint counter, and on the target panel a row naming each
counted colour under its symbol. The `CheckpointLegend` component fills both for the level and
the language, and hides the symbols when the player's setting turns them off. The symbols in
the world come with the checkpoints themselves (tools/citygen).

`dress_career(scene, b)` adds them, with `b` the make_scenes module.
"""

# At most three colours count in a level.
ENTRIES = 3
# The counter panel is 220 wide at the top centre; the strip's right edge stays 6 units left of it.
COUNTER_HALF_WIDTH = 110
STRIP_GAP = 6
STRIP_HEIGHT = 56
ICON = 40


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
    raise KeyError(name)


def counter_strip(b):
    icons = [b.obj(f"Symbol{i}", components=[
        b.rect([ICON, ICON], [0, 0.5], [0, 0]), b.comp("UiRawImage", texture="symbol_circle")]) for i in range(ENTRIES)]
    return b.obj("CounterSymbols", components=[
        b.rect([ICON * ENTRIES, STRIP_HEIGHT], [0.5, 1], [-COUNTER_HALF_WIDTH - STRIP_GAP, -50], pivot=[1, 0.5]),
        b.comp("UiRawImage", color=[0.05, 0.07, 0.1, 0.6])], children=icons)


def target_entries(b):
    """Each entry: the colour's symbol above its name; the legend places the entries in use."""
    return [b.obj(f"Colour{i}", components=[b.rect([180, 90], [0.5, 0.5], [0, -40])], children=[
        b.obj("Symbol", components=[b.rect([48, 48], [0.5, 1], [0, -24]),
                                    b.comp("UiRawImage", texture="symbol_circle")]),
        b.text("Name", "", [0.5, 0], [0, 17], [180, 34], font=26),
    ]) for i in range(ENTRIES)]


def dress_career(scene, b):
    objects = scene["objects"]
    play_area = find(objects, "PlayAreaCanvas")
    play_area["children"].append(counter_strip(b))

    # The target panel grows to make room for the row under the level's sentence.
    panel = find(find(objects, "TargetCanvas")["children"], "Panel")
    panel["components"][0]["size"] = [640, 440]
    sentence = find(panel["children"], "TargetSentenceText")
    sentence["components"][0].update(anchoredPosition=[0, 85], size=[580, 70])
    panel["children"].append(b.text("ColoursHeading", "", [0.5, 0.5], [0, 25], [580, 30], font=22,
                                    color=(0.75, 0.8, 0.88, 1)))
    panel["children"].extend(target_entries(b))

    objects.append(b.obj("CheckpointLegend", components=[b.comp(
        "CheckpointLegend", Career="/MainCamera", Heading="/TargetCanvas/Panel/ColoursHeading",
        TargetEntries=[f"/TargetCanvas/Panel/Colour{i}" for i in range(ENTRIES)],
        CounterSymbols="/PlayAreaCanvas/CounterSymbols")]))
    return scene
