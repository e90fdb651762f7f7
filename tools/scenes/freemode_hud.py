"""Free roam's HUD on scene "Main", and the persistent ad objects.

`dress_main(scene, b)` turns the plain drive of make_scenes into free roam: the camera gets
`playarea`, the HUD gets the fuel clock with its refuel and double-fuel buttons, the career's
in-level buttons and panels (pause, settings, gears, repair, the repair alert) served by
`playarea` instead (the shared HUD's gun and missile controls reach it by themselves), a pause panel without the level select, the out-of-fuel panel and
the no-internet panel. `ad_objects(b)` gives the object "Add" (the ad manager with its
try-again panel) and "AdTest" (the ad test panel, opened with F9 or the hidden button in the
top-right corner); both keep themselves across scene loads, and a copy in a later scene removes
itself. `b` is the make_scenes module with its builders.

Layout, in 1280 x 720 reference units: the career's (see career_hud.py); the fuel clock and its
two buttons sit at the top centre, where a career level shows its checkpoint counter.
"""
import career_hud as career
import frontend_scenes

CAM = "/MainCamera"
FREE = "playarea"
FULL_TANK = 300  # seconds: a full tank shows 05:00


def served_by(o, component, target=None):
    """Points every button and held button in `o` at `component` (and `target`), recursively."""
    for c in o.get("components", []):
        if c["type"] in ("Button", "ButtonHold") and "component" in c:
            c["component"] = component
            if target:
                c["target"] = target
    for kid in o.get("children", []):
        served_by(kid, component, target)
    return o


def free_row(b, buttons, y, width=170, height=70, component=FREE, target=None):
    return [served_by(o, component, target) for o in career.row(b, buttons, y, width=width, height=height)]


def fuel_canvas(b):
    """Fuel clock and the two fuel buttons; drawn above the out-of-fuel panel so they stay usable."""
    # The row stands left of the middle: at 4:3 the view, reset and plane buttons take the
    # right of the top edge.
    clock = b.obj("FuelPanel", components=[b.rect([200, 64], [0.5, 1], [-180, -48]),
                                           b.comp("UiRawImage", color=[0.05, 0.07, 0.1, 0.65])], children=[
        b.obj("FuelIcon", components=[b.rect([48, 48], [0, 0.5], [32, 0]), b.comp("UiRawImage", texture="fuel")]),
        b.text("Timer", "05:00", [0.5, 0.5], [24, 0], [140, 60], font=40, color=(1, 0.9, 0.55, 1)),
        b.text("TimeText", "TIME", [0.5, 0], [0, -14], [200, 26], font=18, color=(0.85, 0.88, 0.92, 1)),
    ])
    refuel = b.button("RefuelButton", [0.5, 1], [-375, -48], [170, 64], "REFUEL", handler_target=CAM, component=FREE,
                      handler="ReFuel", color=(0.15, 0.45, 0.2, 0.9))
    double = b.button("DoubleFuelButton", [0.5, 1], [25, -48], [170, 64], "DOUBLE", handler_target=CAM,
                      component=FREE, handler="DoubleFuel", color=(0.55, 0.4, 0.1, 0.9))
    return b.canvas("FuelCanvas", 20, [clock, refuel, double])


def low_fuel_alert(b):
    panel = b.panel("Panel", [640, 360], [
        b.obj("Icon", components=[b.rect([96, 96], [0.5, 1], [0, -62]), b.comp("UiRawImage", texture="fuel")]),
        b.text("Title", "OUT OF FUEL", [0.5, 0], [0, 200], [600, 64], font=48, color=(1, 0.45, 0.3, 1)),
        b.text("Continue", "Tap REFUEL to go on", [0.5, 0], [0, 146], [600, 36], font=26),
        b.text("Double", "or DOUBLE for twice the fuel", [0.5, 0], [0, 108], [600, 36], font=26,
               color=(1, 0.85, 0.45, 1)),
        *free_row(b, [("MenuButton", "HOME", "OkClick")], 45, width=180, height=60),
    ])
    panel["components"][0]["anchoredPosition"] = [0, -40]
    # HOME is its way back; the fuel buttons drawn above it are its buttons too.
    return career.blocking(b.canvas("LowFuelAlert", 15, [panel], active=False, shade=(0, 0, 0, 0.55)),
                           "/LowFuelAlert/Panel/MenuButton", ["/FuelCanvas/RefuelButton", "/FuelCanvas/DoubleFuelButton"])


def no_internet_alert(b):
    return career.modal(b, "NoInternetAlert", 30, [640, 260], back="/NoInternetAlert/Panel/NoInternetOk", children=[
        b.text("Title", "NO INTERNET", [0.5, 1], [0, -70], [600, 70], font=40, color=(1, 0.6, 0.3, 1)),
        *free_row(b, [("NoInternetOk", "OK", "NoInternetOkClick")], 50, width=180, height=64),
    ])


def pause_panel(b):
    return career.modal(b, "Pause", 16, [600, 440], back="/Pause/Panel/ResumeButton", children=[
        b.text("Title", "PAUSED", [0.5, 1], [0, -55], [500, 70], font=56, color=(1, 0.85, 0.3, 1)),
        *free_row(b, [("ResumeButton", "RESUME", "ResumeClick"), ("RestartButton", "RESTART", "RestartClick"),
                      ("HomeButton", "HOME", "HomeClick")], 210, height=76),
        b.text("HelpUs", "Like the game? Rate it!", [0.5, 0], [0, 140], [580, 34], font=22,
               color=(0.85, 0.88, 0.92, 1)),
        *free_row(b, [("MoreGamesButton", "MORE GAMES", "MoreGame"), ("RateButton", "RATE US", "RateUS")], 80,
                  height=64),
    ])


def playarea_component(b):
    return b.comp(FREE,
                  Setting="/Setting", Gearing="/Gearing", pause="/Pause",
                  AbsON="/Setting/Panel/AbsButton/Icon", TcON="/Setting/Panel/TcButton/Icon",
                  Rear="/Gearing/Panel/RearButton/Icon", Auto="/Gearing/Panel/AutoButton/Icon",
                  abs1="abs1", abs2="abs2", tc1="tc1", tc2="tc2", rear1="rear1", FXF="FXF", Front="Front",
                  auto1="auto1", none="none", offroad="offroad",
                  settin12="/Setting", gearing12="/Gearing",
                  pause123="/FreeButtons/PauseButton", setting123="/FreeButtons/SettingButton",
                  gearing123="/FreeButtons/GearButton", gas123="/HUD/DrivingPanel/Gas",
                  brack123="/HUD/DrivingPanel/Brake",
                  Timer="/FuelCanvas/FuelPanel/Timer", TimeS=FULL_TANK,
                  LowFuelAlert="/LowFuelAlert", NoInternetAlert="/NoInternetAlert", Repairalert="/Repairalert",
                  RfuelB="/FuelCanvas/RefuelButton", DfuelB="/FuelCanvas/DoubleFuelButton")


def in_level_buttons(b):
    """The career's HUD buttons but its gun and missile pair: the shared HUD's fire controls
    already go through the scene's mode controller, here playarea."""
    return [o for o in career.hud_buttons(b) if o["name"] not in ("CareerFireButton", "CareerMissileButton")]


def dress_main(scene, b):
    objects = scene["objects"]
    # The tank's own HUD buttons go through playarea (click sound, the repair alert).
    hud = career.find(objects, "HUD")
    for name, handler in [("PlaneButton", "PlaneClick"), ("ResetButton", "ResetClick")]:
        button = career.find(hud["children"], name)["components"][1]
        button.pop("targetTag", None)
        button.update(target=CAM, component=FREE, handler=handler)
    career.game_over_panel(b, hud, component=FREE)
    career.find(objects, "MainCamera")["components"].insert(1, playarea_component(b))
    aids = [
        career.aid_panel(b, "Setting", 14, [290, -235], "SETTINGS",
                         [("AbsButton", "ABSClick", "ABS"), ("TcButton", "TCClick", "TRACTION")]),
        career.aid_panel(b, "Gearing", 14, [290, -330], "GEARS",
                         [("RearButton", "RearClick", "DRIVE"), ("AutoButton", "AutoClick", "MODE")]),
    ]
    objects.extend([
        served_by(b.canvas("FreeButtons", 1, in_level_buttons(b)), FREE), fuel_canvas(b),
        *[served_by(a, FREE) for a in aids],
        low_fuel_alert(b), no_internet_alert(b), pause_panel(b), served_by(career.repair_alert(b), FREE),
        *ad_objects(b),
    ])
    return frontend_scenes.localize_main(scene)


# ------------------------------------------------------------------ the persistent ad objects

def try_again_panel(b):
    panel = career.modal(b, "TryAgain", 60, [900, 240], back="/Add/TryAgain/Panel/OK", children=[
        b.text("Message", "No video is ready: please try again later.", [0.5, 1], [0, -70], [860, 60], font=26,
               color=(1, 0.85, 0.3, 1)),
        *free_row(b, [("OK", "OK", "OKClick")], 50, width=180, height=64, component="VantorDemoScript",
                  target="/Add"),
    ])
    keys = frontend_scenes.TRY_AGAIN_TEXTS
    panel["components"].append(b.comp("ScreenTextKeys", elements=list(keys), keys=list(keys.values())))
    return panel


def test_panel(b):
    """The ad test panel: drives TovelAds and shows the coins after each rewarded video."""
    buttons = [("LoadInterstitial", "LOAD INTERSTITIAL", "ClickLoadInterstitial"),
               ("ShowInterstitial", "SHOW INTERSTITIAL", "ClickInterstitial"),
               ("LoadRewarded", "LOAD REWARDED", "ClickLoadRewarded"), ("ShowRewarded", "SHOW REWARDED", "ClickRewarded")]
    kids = [b.text("Title", "AD TEST", [0.5, 1], [0, -40], [400, 50], font=36, color=(1, 0.85, 0.3, 1)),
            b.text("CoinsLabel", "Coins", [0.5, 0], [-60, 50], [140, 44], font=28),
            b.text("CheckReward", "0", [0.5, 0], [60, 50], [140, 44], font=32, color=(0.55, 1, 0.85, 1))]
    for y, pair in [(-120, buttons[:2]), (-210, buttons[2:])]:
        for o in free_row(b, pair, 0, width=260, height=70, component="TestButtons", target="/AdTest/TestPanel"):
            o["components"][0]["anchorMin"] = o["components"][0]["anchorMax"] = [0.5, 1]
            o["components"][0]["anchoredPosition"][1] = y
            kids.append(o)
    panel = b.canvas("TestPanel", 70, [b.panel("Panel", [620, 380], kids)], active=False)
    panel["components"].append(b.comp("TestButtons", CheckReward="/AdTest/TestPanel/Panel/CheckReward"))
    return panel


def ad_objects(b):
    add = b.obj("Add", components=[b.comp("VantorDemoScript")], children=[try_again_panel(b)])
    toggle = b.canvas("AdTestCorner", 71, [
        b.button("AdTestButton", [1, 1], [-12, -12], [20, 20], None, handler_target="/AdTest",
                 component="AdTestToggle", handler="Toggle", color=(0, 0, 0, 0.02), pressed=(1, 1, 1, 0.2)),
    ])
    test = b.obj("AdTest", components=[b.comp("TovelAds"), b.comp("AdTestToggle", panel="/AdTest/TestPanel")],
                 children=[test_panel(b), toggle])
    return [add, test]


def with_ad_objects(scene, b):
    """The menu, where the game starts, holds the first ad objects; every mode scene carries a
    copy too (it removes itself when the first is alive), so a mode scene started on its own has
    them as well."""
    scene["objects"].extend(ad_objects(b))
    return scene
