"""Free roam's HUD on scene "Main", and the persistent ad objects.

`dress_main(scene, b)` turns the plain drive of make_scenes into free roam: the camera gets
`playarea`, the HUD gets the fuel clock with its refuel and double-fuel buttons, the in-level
buttons (pause, settings, gears, repair) and their panels, the out-of-fuel panel, the no-internet
panel, the pause panel and the repair alert. `ad_objects(b)` gives the object "Add" (the ad
manager with its try-again panel) and "AdTest" (the ad test panel, opened with F9 or the hidden
button in the top-right corner). Both keep themselves across scene loads; a copy in a later scene
removes itself. `b` is the make_scenes module with its builders.

Layout, in 1280 x 720 reference units: the driving panel keeps both bottom corners; the fuel
clock and its two buttons sit at the top centre; the in-level buttons stand in a column at the
top-left corner, the tank's own buttons (plane, reset, view, repair) at the top right.
"""

CAM = "/MainCamera"
FREE = "playarea"
BLOCKER = [0, 0, 0, 0]  # an invisible button over a modal shade takes the presses meant for the HUD
FULL_TANK = 300         # seconds: a full tank shows 05:00

# The driving-aid buttons show the picture of the state a run starts in.
AID_START_ICONS = {"AbsButton": "abs2", "TcButton": "tc2", "RearButton": "rear1", "AutoButton": "auto1"}


def icon(b, texture, size):
    return b.obj("Icon", components=[b.comp("UiRect", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], size=[size, size]),
                                     b.comp("UiRawImage", texture=texture)])


def free_button(b, name, anchor, pos, size, text, handler, picture=None, color=(0.1, 0.12, 0.16, 0.7), target=CAM,
                component=FREE):
    kids = [icon(b, picture, min(size) - 18)] if picture else []
    return b.button(name, anchor, pos, size, None if picture else text, handler_target=target, component=component,
                    handler=handler, color=color, children=kids)


def blocking(canvas):
    for kid in canvas.get("children", []):
        if kid["name"] == "Shade":
            kid["components"].append({"type": "Button", "normalColor": BLOCKER, "pressedColor": BLOCKER,
                                      "disabledColor": BLOCKER})
    return canvas


def modal(b, name, order, size, children, active=False):
    return blocking(b.canvas(name, order, [b.panel("Panel", size, children)], active=active, shade=(0, 0, 0, 0.5)))


def row(b, buttons, y, width=170, height=70, target=CAM, component=FREE):
    n = len(buttons)
    return [free_button(b, name, [0.5, 0], [(i - (n - 1) / 2) * (width + 14), y], [width, height], text, handler,
                        color=(0.15, 0.35, 0.55, 0.95), target=target, component=component)
            for i, (name, text, handler) in enumerate(buttons)]


def fuel_canvas(b):
    """Fuel clock and the two fuel buttons; drawn above the out-of-fuel panel so they stay usable."""
    clock = b.obj("FuelPanel", components=[b.rect([200, 64], [0.5, 1], [-30, -48]),
                                           b.comp("UiRawImage", color=[0.05, 0.07, 0.1, 0.65])], children=[
        b.obj("FuelIcon", components=[b.rect([48, 48], [0, 0.5], [32, 0]), b.comp("UiRawImage", texture="fuel")]),
        b.text("Timer", "05:00", [0.5, 0.5], [24, 0], [140, 60], font=40, color=(1, 0.9, 0.55, 1)),
    ])
    refuel = free_button(b, "RefuelButton", [0.5, 1], [-215, -48], [150, 64], "REFUEL", "ReFuel",
                         color=(0.15, 0.45, 0.2, 0.9))
    double = free_button(b, "DoubleFuelButton", [0.5, 1], [165, -48], [150, 64], "DOUBLE", "DoubleFuel",
                         color=(0.55, 0.4, 0.1, 0.9))
    return b.canvas("FuelCanvas", 20, [clock, refuel, double])


def hold_button(b, name, pos, picture, down, up=None):
    """A button that acts while held: `down` when pressed, `up` when let go (the gun)."""
    o = b.button(name, [1, 1], pos, [100, 100], None, color=(0.35, 0.1, 0.08, 0.7), children=[icon(b, picture, 82)])
    hold = b.comp("ButtonHold", target=CAM, component=FREE, downHandler=down)
    if up:
        hold["upHandler"] = up
    o["components"].append(hold)
    return o


def hud_buttons(b):
    left = [0, 1]
    return b.canvas("FreeButtons", 1, [
        hold_button(b, "FreeFireButton", [-80, -300], "gun", "fire_On", "fire_Off"),
        hold_button(b, "FreeMissileButton", [-195, -300], "missile", "Missile_Fire"),
        free_button(b, "PauseButton", left, [60, -140], [84, 84], "II", "PauseClick", picture="pause"),
        free_button(b, "SettingButton", left, [60, -235], [84, 84], "SET", "SettingClick", picture="settings"),
        free_button(b, "GearButton", left, [60, -330], [84, 84], "GEAR", "GearingClick", picture="gears"),
        free_button(b, "RepairButton", [1, 1], [-80, -190], [110, 80], "REPAIR", "RepairClick", picture="repair"),
    ])


def aid_panel(b, name, pos, title, buttons):
    kids = [b.text("Title", title, [0.5, 1], [0, -22], [300, 36], font=24, color=(1, 0.85, 0.3, 1))]
    for i, (button_name, handler) in enumerate(buttons):
        kids.append(free_button(b, button_name, [0.5, 0.5], [-75 + 150 * i, -12], [120, 110], None, handler,
                                picture=AID_START_ICONS[button_name]))
    box = b.obj("Panel", components=[b.rect([320, 190], [0, 1], pos),
                                     b.comp("UiRawImage", color=[0.07, 0.09, 0.14, 0.92])], children=kids)
    return b.canvas(name, 14, [box], active=False)


def low_fuel_alert(b):
    panel = b.panel("Panel", [620, 260], [
        b.obj("Icon", components=[b.rect([96, 96], [0.5, 1], [0, -66]), b.comp("UiRawImage", texture="fuel")]),
        b.text("Title", "OUT OF FUEL", [0.5, 0.5], [0, -20], [560, 70], font=56, color=(1, 0.45, 0.3, 1)),
        b.text("Hint", "Watch a video: REFUEL fills the tank, DOUBLE gives twice as much.", [0.5, 0], [0, 40],
               [600, 40], font=22, color=(0.85, 0.88, 0.92, 1)),
    ])
    panel["components"][0]["anchoredPosition"] = [0, -40]
    return blocking(b.canvas("LowFuelAlert", 15, [panel], active=False, shade=(0, 0, 0, 0.55)))


def no_internet_alert(b):
    return modal(b, "NoInternetAlert", 30, [600, 280], [
        b.text("Title", "NO INTERNET", [0.5, 1], [0, -60], [540, 70], font=52, color=(1, 0.6, 0.3, 1)),
        b.text("Hint", "Fuel videos need a network connection.", [0.5, 0.5], [0, 0], [560, 40], font=26),
        *row(b, [("NoInternetOk", "OK", "NoInternetOkClick")], 45, width=180, height=64),
    ])


def pause_panel(b):
    return modal(b, "Pause", 16, [600, 400], [
        b.text("Title", "PAUSED", [0.5, 1], [0, -55], [500, 70], font=56, color=(1, 0.85, 0.3, 1)),
        *row(b, [("ResumeButton", "RESUME", "ResumeClick"), ("RestartButton", "RESTART", "RestartClick"),
                 ("HomeButton", "HOME", "HomeClick")], 190, height=76),
        *row(b, [("MoreGamesButton", "MORE GAMES", "MoreGame"), ("RateButton", "RATE US", "RateUS"),
                 ("MenuButton", "MENU", "OkClick")], 80, height=64),
    ])


def repair_alert(b):
    return modal(b, "Repairalert", 17, [620, 320], [
        b.obj("Icon", components=[b.rect([96, 96], [0.5, 1], [0, -70]), b.comp("UiRawImage", texture="repair")]),
        b.text("Message", "The main propeller is broken.", [0.5, 0.5], [0, 5], [580, 44], font=32),
        b.text("Hint", "Repair the tank before the wings can open.", [0.5, 0.5], [0, -38], [580, 40], font=24,
               color=(0.8, 0.85, 0.9, 1)),
        *row(b, [("RepairOkButton", "OK", "RepairOkClick")], 55, width=200),
    ])


def playarea_component(b):
    return b.comp(FREE,
                  Setting="/Setting", Gearing="/Gearing", pause="/Pause",
                  AbsON="/Setting/Panel/AbsButton/Icon", TcON="/Setting/Panel/TcButton/Icon",
                  Rear="/Gearing/Panel/RearButton/Icon", Auto="/Gearing/Panel/AutoButton/Icon",
                  abs1="abs1", abs2="abs2", tc1="tc1", tc2="tc2", rear1="rear1", FXF="FXF", Front="Front",
                  auto1="auto1", none="none", offroad="offroad",
                  pause123="/FreeButtons/PauseButton", setting123="/FreeButtons/SettingButton",
                  gearing123="/FreeButtons/GearButton", gas123="/HUD/DrivingPanel/Gas",
                  brack123="/HUD/DrivingPanel/Brake",
                  Timer="/FuelCanvas/FuelPanel/Timer", TimeS=FULL_TANK,
                  LowFuelAlert="/LowFuelAlert", NoInternetAlert="/NoInternetAlert", Repairalert="/Repairalert",
                  RfuelB="/FuelCanvas/RefuelButton", DfuelB="/FuelCanvas/DoubleFuelButton")


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
    raise KeyError(name)


def dress_main(scene, b):
    objects = scene["objects"]
    # The tank's own HUD buttons go through playarea (click sound, the repair alert).
    hud = find(objects, "HUD")
    for name, handler in [("PlaneButton", "PlaneClick"), ("ResetButton", "ResetClick")]:
        button = find(hud["children"], name)["components"][1]
        button.pop("targetTag", None)
        button.update(target=CAM, component=FREE, handler=handler)
    find(objects, "MainCamera")["components"].insert(1, playarea_component(b))
    objects.extend([
        hud_buttons(b), fuel_canvas(b),
        aid_panel(b, "Setting", [290, -235], "SETTINGS", [("AbsButton", "ABSClick"), ("TcButton", "TCClick")]),
        aid_panel(b, "Gearing", [290, -330], "GEARS", [("RearButton", "RearClick"), ("AutoButton", "AutoClick")]),
        low_fuel_alert(b), no_internet_alert(b), pause_panel(b), repair_alert(b),
        *ad_objects(b),
    ])
    return scene


# ------------------------------------------------------------------ the persistent ad objects

def try_again_panel(b):
    return modal(b, "TryAgain", 60, [600, 280], [
        b.text("Title", "No video is ready", [0.5, 1], [0, -60], [540, 60], font=44, color=(1, 0.85, 0.3, 1)),
        b.text("Hint", "Try again in a moment.", [0.5, 0.5], [0, 0], [560, 40], font=28),
        *row(b, [("OK", "OK", "OKClick")], 45, width=180, height=64, target="/Add", component="VantorDemoScript"),
    ])


def test_panel(b):
    """The ad test panel: drives TovelAds and shows the coins after each rewarded video."""
    buttons = [("LoadInterstitial", "LOAD INTERSTITIAL", "ClickLoadInterstitial"),
               ("ShowInterstitial", "SHOW INTERSTITIAL", "ClickInterstitial"),
               ("LoadRewarded", "LOAD REWARDED", "ClickLoadRewarded"), ("ShowRewarded", "SHOW REWARDED", "ClickRewarded")]
    kids = [b.text("Title", "AD TEST", [0.5, 1], [0, -40], [400, 50], font=36, color=(1, 0.85, 0.3, 1)),
            b.text("CoinsLabel", "Coins", [0.5, 0], [-60, 50], [140, 44], font=28),
            b.text("CheckReward", "0", [0.5, 0], [60, 50], [140, 44], font=32, color=(0.55, 1, 0.85, 1))]
    for i, (name, text, handler) in enumerate(buttons):
        kids.append(free_button(b, name, [0.5, 1], [(i % 2 - 0.5) * 280, -120 - (i // 2) * 90], [260, 70], text,
                                handler, color=(0.15, 0.35, 0.55, 0.95), target="/AdTest/TestPanel",
                                component="TestButtons"))
    panel = b.canvas("TestPanel", 70, [b.panel("Panel", [620, 380], kids)], active=False)
    panel["components"].append(b.comp("TestButtons", CheckReward="/AdTest/TestPanel/Panel/CheckReward"))
    return panel


def ad_objects(b):
    add = b.obj("Add", components=[b.comp("VantorDemoScript")], children=[try_again_panel(b)])
    toggle = b.canvas("AdTestCorner", 71, [
        b.button("AdTestButton", [1, 1], [-18, -18], [36, 36], None, handler_target="/AdTest",
                 component="AdTestToggle", handler="Toggle", color=(0, 0, 0, 0.02), pressed=(1, 1, 1, 0.2)),
    ])
    test = b.obj("AdTest", components=[b.comp("TovelAds"), b.comp("AdTestToggle", panel="/AdTest/TestPanel")],
                 children=[test_panel(b), toggle])
    return [add, test]


def with_ad_objects(scene, b):
    """Until the front end's first scene holds them, every mode scene carries the ad objects."""
    scene["objects"].extend(ad_objects(b))
    return scene
