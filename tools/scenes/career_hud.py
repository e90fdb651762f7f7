"""The career scene's buttons and panels: the in-level HUD (pause, settings, gears, repair, gun,
missiles), the pause panel, the repair alert, the settings and gear panels with the four
driving-aid buttons, the buttons of the times-up and results panels, and the level select's
level and back buttons.

make_scenes.py builds the career scene's canvases; `dress(scene, b)` adds what is described
here, with `b` the make_scenes module (its obj/comp/rect/button/text/panel/canvas builders).

Layout, in the 1280 x 720 reference units of the canvases: the driving panel keeps both bottom
corners (pedals right, steering left, up to about 250 units high); the HUD's own buttons stand in
columns at each top corner, clear of it and of the counter at the top centre at 16:9, at 4:3
(where the reference width shrinks to about 1110) and on a 20:9 phone (where the reference
height shrinks to about 645). tests/game/career/hud_layout_test.cpp checks it.
"""

CAM = "/MainCamera"
CAREER = "CareerMode"
BLOCKER = [0, 0, 0, 0]
NO_STARS = "stars0"  # invisible: a modal panel's shade takes the presses meant for the HUD

# The four driving-aid buttons show, at the start of a run, the picture of the state the keys
# start in: ABS and traction not pressed yet, rear drive, automatic mode.
AID_START_ICONS = {"AbsButton": "abs2", "TcButton": "tc2", "RearButton": "rear1", "AutoButton": "auto1"}


def icon(b, texture, size):
    return b.obj("Icon", components=[b.comp("UiRect", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], size=[size, size]),
                                     b.comp("UiRawImage", texture=texture)])


def caption(b, text, size=20):
    return b.obj("Caption", components=[b.comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 0], size=[0, 24],
                                               anchoredPosition=[0, -14]),
                                        b.comp("UiText", text=text, fontSize=size, color=[1, 1, 1, 0.9],
                                               alignment="center")])


def career_button(b, name, anchor, pos, size, text, handler, argument=None, picture=None, color=(0.1, 0.12, 0.16, 0.7)):
    kids = [icon(b, picture, min(size) - 18)] if picture else []
    if picture and text:
        kids.append(caption(b, text))
    return b.button(name, anchor, pos, size, None if picture else text, handler_target=CAM, component=CAREER,
                    handler=handler, argument=argument, color=color, children=kids)


def hold_button(b, name, anchor, pos, size, picture, down, up=None, text=None):
    """A button that acts while held: `down` when pressed, `up` when let go."""
    o = b.button(name, anchor, pos, size, None, color=(0.35, 0.1, 0.08, 0.7),
                 children=[icon(b, picture, min(size) - 18)] + ([caption(b, text)] if text else []))
    hold = b.comp("ButtonHold", target=CAM, component=CAREER, downHandler=down)
    if up:
        hold["upHandler"] = up
    o["components"].append(hold)
    return o


def hud_buttons(b):
    left, right = [0, 1], [1, 1]
    return [
        career_button(b, "PauseButton", left, [60, -150], [84, 84], None, "PauseClick", picture="pause"),
        career_button(b, "SettingButton", left, [60, -240], [84, 84], None, "SettingClick", picture="settings"),
        career_button(b, "GearButton", left, [60, -330], [84, 84], None, "GearingClick", picture="gears"),
        career_button(b, "RepairButton", right, [-80, -190], [110, 80], None, "RepairClick", picture="repair"),
        hold_button(b, "CareerFireButton", right, [-80, -300], [100, 100], "gun", "fire_On", "fire_Off"),
        hold_button(b, "CareerMissileButton", right, [-195, -300], [100, 100], "missile", "Missile_Fire"),
    ]


def aid_panel(b, name, order, pos, title, buttons):
    """Settings or gear panel: a small box beside its opener; it freezes nothing."""
    kids = [b.text("Title", title, [0.5, 1], [0, -22], [300, 36], font=24, color=(1, 0.85, 0.3, 1))]
    for i, (button_name, handler, text) in enumerate(buttons):
        kids.append(career_button(b, button_name, [0.5, 0.5], [-75 + 150 * i, -12], [120, 110], text, handler,
                                  picture=AID_START_ICONS[button_name]))
    box = b.obj("Panel", components=[b.rect([320, 190], [0, 1], pos), b.comp("UiRawImage", color=[0.07, 0.09, 0.14, 0.92])],
                children=kids)
    panel_canvas = b.canvas(name, order, [box], active=False)
    # Opening slides the box out a little towards its place (played by the controller on open).
    start = [pos[0] - 40, pos[1], 0]  # never over its opener, which closes it again
    slide = {"name": "Open", "length": 0.15, "speed": 1, "loop": False,
             "tracks": [{"path": "Panel", "position": [[0, start], [0.15, [pos[0], pos[1], 0]]]}]}
    panel_canvas["components"].append(b.comp("Animation", clip="Open", playAutomatically=False, clips=[slide]))
    return panel_canvas


def modal(b, name, order, size, children, back=None):
    return blocking(b.canvas(name, order, [b.panel("Panel", size, children)], active=False, shade=(0, 0, 0, 0.5)),
                    back)


def blocking(canvas, back=None, also=()):
    """The canvas's shade takes every press, so nothing under a modal panel can be pressed; and
    the panel works like a menu for keys and a pad: the arrows move the focus over its buttons
    (and `also`, its buttons drawn elsewhere), Enter presses, Escape presses `back` if it has one."""
    for kid in canvas.get("children", []):
        if kid["name"] == "Shade":
            kid["components"].append({"type": "Button", "normalColor": BLOCKER, "pressedColor": BLOCKER,
                                      "disabledColor": BLOCKER})
    menu = {"type": "UiMenu"}
    if back:
        menu["back"] = back
    if also:
        menu["alsoFocus"] = list(also)
    canvas["components"].append(menu)
    return canvas


def row(b, names, y, width=150, height=64):
    """Buttons side by side along the bottom of a panel: (name, text, handler)."""
    n = len(names)
    return [career_button(b, name, [0.5, 0], [(i - (n - 1) / 2) * (width + 14), y], [width, height], text, handler,
                          color=(0.15, 0.35, 0.55, 0.95))
            for i, (name, text, handler) in enumerate(names)]


def pause_panel(b):
    return modal(b, "Pause", 15, [600, 400], back="/Pause/Panel/ResumeButton", children=[
        b.text("Title", "PAUSED", [0.5, 1], [0, -55], [500, 70], font=56, color=(1, 0.85, 0.3, 1)),
        *row(b, [("ResumeButton", "RESUME", "ResumeClick"), ("RestartButton", "RESTART", "RestartClick"),
                 ("HomeButton", "HOME", "HomeClick")], 190, width=170, height=76),
        *row(b, [("LevelsButton", "LEVELS", "ChooseLevelClick"), ("MoreGamesButton", "MORE GAMES", "MoreGame"),
                 ("RateButton", "RATE US", "RateUS")], 80, width=170, height=64),
    ])


def repair_alert(b):
    # Wide: the message is one line in every language.
    return modal(b, "Repairalert", 16, [900, 300], back="/Repairalert/Panel/RepairOkButton", children=[
        b.obj("Icon", components=[b.rect([96, 96], [0.5, 1], [0, -70]), b.comp("UiRawImage", texture="repair")]),
        b.text("Message", "The main propeller is broken: repair the tank to fly again.", [0.5, 0.5], [0, -5],
               [860, 44], font=26),
        *row(b, [("RepairOkButton", "OK", "RepairOkClick")], 55, width=200, height=70),
    ])


def game_over_panel(b, hud, component=CAREER):
    """The run-failed panel (fallen into water) gets its buttons: play again, go home, more games.
    It is moved last in the HUD and takes every press, so the fire buttons beside it are neither
    drawn over it nor pressed through it."""
    panel = find(hud["children"], "GameOverPanel")
    hud["children"].remove(panel)
    hud["children"].append(panel)
    panel["components"].append({"type": "Button", "normalColor": BLOCKER, "pressedColor": BLOCKER,
                                "disabledColor": BLOCKER})
    # Why the run ended, under the title: the water is the one way a run fails.
    panel["children"].append(b.text("Reason", "Your tank fell into the water", [0.5, 0.5], [0, -80], [1000, 50],
                                    font=34, color=(1, 0.85, 0.4, 1)))
    for o in row(b, [("RestartButton", "RESTART", "RestartClick"), ("HomeButton", "HOME", "OkClick"),
                     ("MoreGamesButton", "MORE GAMES", "MoreGame")], 200, width=200, height=76):
        for c in o["components"]:
            if c["type"] == "Button":
                c["component"] = component
        panel["children"].append(o)


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
    raise KeyError(name)


# The results panel's rows, each a label, the sum that makes it ("3 x100=") and its value; the
# panel widens so the longest language's label fits beside the sums.
RESULT_ROWS = [("StarLabel", "STARS", "StarText", "TotalStarText", 0),
               ("CoinLabel", "COLLECTED", "CoinCollectedText", "TotalCoinCollectedText", -55),
               ("TotalLabel", "TOTAL", "TotalText", "TotalScoreText", -110)]


def result_labels(b, panel):
    panel["components"][0]["size"] = [820, 500]
    kids = panel["children"]
    for label, default, formula, value, y in RESULT_ROWS:
        find(kids, formula)["components"][0].update(anchoredPosition=[-20, y], size=[200, 50])
        find(kids, value)["components"][0].update(anchoredPosition=[170, y], size=[160, 50])
        kids.append(b.text(label, default, [0.5, 0.5], [-255, y], [290, 50], font=28, align="left",
                           color=(0.85, 0.88, 0.92, 1)))
    kids.append(b.text("YourScore", "YOUR SCORE", [0.5, 0.5], [0, 52], [500, 40], font=26, color=(1, 0.85, 0.3, 1)))


def hud_captions(b, play_area):
    """Small captions under the level clock and the checkpoint counter, as free roam has."""
    for panel, name, default, width in [("TimerPanel", "TimeText", "TIME", 180),
                                        ("CounterPanel", "CheckPointsText", "CHECKPOINTS", 220)]:
        find(play_area["children"], panel)["children"].append(
            b.text(name, default, [0.5, 0], [0, -14], [width, 26], font=18, color=(0.85, 0.88, 0.92, 1)))


def dress(scene, b):
    objects = scene["objects"]

    # The tank's own HUD buttons go through the career controller (click sound, repair alert).
    hud = find(objects, "HUD")
    for name, handler in [("PlaneButton", "PlaneClick"), ("ResetButton", "ResetClick")]:
        button = find(hud["children"], name)["components"][1]
        button.pop("targetTag", None)
        button.update(target=CAM, component=CAREER, handler=handler)

    # The run-failed panel (fallen into water) replays the level or goes home, as times up does.
    game_over_panel(b, hud)

    play_area = find(objects, "PlayAreaCanvas")
    play_area["children"].extend(hud_buttons(b))

    # Modal panels built by make_scenes: their shades block, and they get their buttons.
    backs = {"TargetCanvas": "/TargetCanvas/Panel/OK", "ChooseLevelCanvas": "/ChooseLevelCanvas/BackButton"}
    for name in ["TargetCanvas", "TimesUpCanvas", "LevelCompleted", "ChooseLevelCanvas"]:
        blocking(find(objects, name), backs.get(name))
    times_up = find(find(objects, "TimesUpCanvas")["children"], "Panel")
    times_up["components"][0]["size"] = [940, 300]  # five buttons side by side
    times_up["children"].extend(row(b, [("RestartButton", "RESTART", "RestartClick"), ("HomeButton", "HOME", "OkClick"),
                                        ("CancelButton", "MENU", "CancleClick"),
                                        ("LevelsButton", "LEVELS", "ChooseLevelClick"),
                                        ("MoreGamesButton", "MORE GAMES", "MoreGame")], 55, width=170))
    results = find(find(objects, "LevelCompleted")["children"], "Panel")
    result_labels(b, results)
    hud_captions(b, play_area)
    results["children"].extend(row(b, [("RetryButton", "RETRY", "RetryClick"), ("NextButton", "NEXT", "RestartClick"),
                                       ("LevelsButton", "LEVELS", "ChooseLevelClick"), ("HomeButton", "HOME", "OkClick")],
                                   55, width=170))
    choose = find(objects, "ChooseLevelCanvas")
    for level, level_button in enumerate(find(choose["children"], "Levels")["children"], start=1):
        level_button["components"][1].update(target=CAM, component=CAREER, handler="LevelNumber", argument=level)
        # No rating yet reads as three empty stars, the same shape as a rating.
        find(level_button["children"], "Stars")["components"][1]["texture"] = NO_STARS
    choose["children"].append(career_button(b, "BackButton", [0, 1], [110, -60], [160, 70], "BACK", "ChooseLevelBack",
                                            color=(0.15, 0.35, 0.55, 0.95)))

    # The four small canvases make_scenes puts at the end are replaced by the real panels.
    replacements = {
        "Setting": aid_panel(b, "Setting", 14, [290, -235], "SETTINGS",
                             [("AbsButton", "ABSClick", "ABS"), ("TcButton", "TCClick", "TRACTION")]),
        "Gearing": aid_panel(b, "Gearing", 14, [290, -330], "GEARS",
                             [("RearButton", "RearClick", "DRIVE"), ("AutoButton", "AutoClick", "MODE")]),
        "Pause": pause_panel(b),
        "Repairalert": repair_alert(b),
    }
    scene["objects"] = [replacements.get(o["name"], o) for o in objects]

    career = next(c for c in find(objects, "MainCamera")["components"] if c["type"] == CAREER)
    career["StarSetImg"][0] = NO_STARS
    career.update(
        pause123="/PlayAreaCanvas/PauseButton", setting123="/PlayAreaCanvas/SettingButton",
        gearing123="/PlayAreaCanvas/GearButton", gas123="/HUD/DrivingPanel/Gas", brack123="/HUD/DrivingPanel/Brake",
        settin12="/Setting", gearing12="/Gearing",
        AbsON="/Setting/Panel/AbsButton/Icon", TcON="/Setting/Panel/TcButton/Icon",
        Rear="/Gearing/Panel/RearButton/Icon", Auto="/Gearing/Panel/AutoButton/Icon")
    return scene
