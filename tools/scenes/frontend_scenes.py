"""The front end's scenes: the main menu "Splash", "Tank_Loading", "ChooseTank", "ChooseMode" and
"Loading". Called from make_scenes.main() with that module, whose helpers (obj, comp, button,
sound_manager, sun, the tank descriptions) build the pieces here too.

Every menu screen stands in front of a 3D backdrop: the tank on a turning stand before a row of
city blocks. Each menu layer carries a UiMenu, so keys and a pad move a focus highlight over
its buttons, Enter / A presses, and Escape / B goes back one screen.
"""
import copy
import random

# Colours of the menu.
PANEL = (0.06, 0.08, 0.13, 0.94)
BUTTON = (0.13, 0.17, 0.26, 0.95)
PRESSED = (0.98, 0.72, 0.2, 1.0)
PLAY = (0.15, 0.5, 0.22, 0.97)
GOLD = (1.0, 0.84, 0.3, 1.0)
# Every front-end canvas is a menu: mirrored when the language reads from the right.
CANVAS = dict(referenceResolution=[1280, 720], matchWidthOrHeight=0.5, mirrorRightToLeft=True)

# The language buttons: the label in the language's own script and font, the handler that
# stores that language (stored 1 is "zh-CHT", 2 is "zh-CHS"), and the field naming it in the
# current language.
LANGUAGES = [
    ("English", "English", "en-GB", "EnglishClick", "English"),
    ("Spanish", "Español", "es", "SpanishClick", "Spanish"),
    ("ChineseS", "简体中文", "zh-CHS", "ChineseTraditionalClick", "Chinese_S"),
    ("ChineseT", "繁體中文", "zh-CHT", "ChineseSimplifiedClick", "Chinese_T"),
    ("Japanese", "日本語", "ja", "JapaneseClick", "Japanese"),
    ("Korean", "한국어", "ko", "KoreanClick", "Korean"),
    ("Arabic", "العربية", "ar-EG", "ArabicClick", "Arabic"),
]


def build(m):
    """Writes the five scenes; `m` is the make_scenes module."""
    s = _Scenes(m)
    m.write("scenes/Splash.json", s.splash())
    m.write("scenes/Tank_Loading.json", s.tank_loading())
    m.write("scenes/ChooseTank.json", s.choose_tank())
    m.write("scenes/ChooseMode.json", s.choose_mode())
    m.write("scenes/Loading.json", s.loading())


# Fields that both modes' language components have, bound to the panels both mode scenes build
# alike (pause, repair alert, the run-failed panel).
SHARED_TEXTS = {
    "Pause": "/Pause/Panel/Title",
    "Resume": "/Pause/Panel/ResumeButton/Label",
    "Home_Pause": "/Pause/Panel/HomeButton/Label",
    "Restart_Pause": "/Pause/Panel/RestartButton/Label",
    "MoreGame_Pause": "/Pause/Panel/MoreGamesButton/Label",
    "RepairText": "/Repairalert/Panel/Message",
    "OkRepairText": "/Repairalert/Panel/RepairOkButton/Label",
    "RestartG": "/HUD/GameOverPanel/RestartButton/Label",
    "HomeG": "/HUD/GameOverPanel/HomeButton/Label",
    "MoreGameG": "/HUD/GameOverPanel/MoreGamesButton/Label",
    "GAMEOVERT": "/HUD/GameOverPanel/Title",
}

# The in-level HUD's own labels, alike in both modes: keys beside the language components'
# fields. Each scene binds those it has (the career's gun buttons carry icons, not words).
HUD_TEXTS = {
    "/HUD/DrivingPanel/Gas/Label": "HudGas",
    "/HUD/DrivingPanel/Brake/Label": "HudBrake",
    "/HUD/DrivingPanel/Handbrake/Label": "HudHandbrake",
    "/HUD/FireButton/Label": "HudFire",
    "/HUD/MissileButton/Label": "HudMissile",
    "/HUD/CameraButton/Label": "HudView",
    "/HUD/ResetButton/Label": "HudReset",
    "/HUD/GameOverPanel/Reason": "FellInWater",
}

# The career scene's texts, localized by CareerModeLanguage: field -> the element it fills. Fields
# whose element the scene does not have (yet) are left unset.
CAREER_TEXTS = {
    **SHARED_TEXTS,
    "ChooseLevel": "/ChooseLevelCanvas/Title",
    "Level": "/TargetCanvas/Panel/LevelTitle",
    "Ok": "/TargetCanvas/Panel/OK/Label",
    "Next": "/LevelCompleted/Panel/NextButton/Label",
    "Restart_Score": "/LevelCompleted/Panel/RetryButton/Label",
    "Home_Score": "/LevelCompleted/Panel/HomeButton/Label",
    "Timesup": "/TimesUpCanvas/Panel/Title",
    "Home_timesup": "/TimesUpCanvas/Panel/HomeButton/Label",
    "Restart_timesup": "/TimesUpCanvas/Panel/RestartButton/Label",
    "Chooselevel_timesup": "/TimesUpCanvas/Panel/LevelsButton/Label",
    "MoreGame_timesup": "/TimesUpCanvas/Panel/MoreGamesButton/Label",
    "YourScore": "/LevelCompleted/Panel/YourScore",
    "Star": "/LevelCompleted/Panel/StarLabel",
    "CollectedCoin": "/LevelCompleted/Panel/CoinLabel",
    "Total": "/LevelCompleted/Panel/TotalLabel",
    "TimeText": "/PlayAreaCanvas/TimerPanel/TimeText",
    "CheckPointsText": "/PlayAreaCanvas/CounterPanel/CheckPointsText",
}


# Labels beside the table that have a key of their own.
CAREER_EXTRA_TEXTS = {
    **HUD_TEXTS,
    "/Pause/Panel/LevelsButton/Label": "CHOOSELEVEL",
    "/LevelCompleted/Panel/LevelsButton/Label": "CHOOSELEVEL",
    "/Pause/Panel/RateButton/Label": "RateUs",
    "/TimesUpCanvas/Panel/CancelButton/Label": "Menu",
    "/ChooseLevelCanvas/BackButton/Label": "Back",
}

# Free roam's texts, localized by FreeModeLanguage, every field of it.
FREE_TEXTS = {
    **SHARED_TEXTS,
    "NoFuelText": "/LowFuelAlert/Panel/Title",
    "RATEUS": "/Pause/Panel/RateButton/Label",
    "REFUEL": "/FuelCanvas/RefuelButton/Label",
    "TwoXFuel": "/FuelCanvas/DoubleFuelButton/Label",
    "HelpUs": "/Pause/Panel/HelpUs",
    "ClicktoContinue": "/LowFuelAlert/Panel/Continue",
    "DoubleFuel": "/LowFuelAlert/Panel/Double",
    "NoInternet": "/NoInternetAlert/Panel/Title",
    "OK": "/NoInternetAlert/Panel/NoInternetOk/Label",
    "Home_fuel": "/LowFuelAlert/Panel/MenuButton/Label",
    "TimeText": "/FuelCanvas/FuelPanel/TimeText",
}

# The ad manager's try-again panel ("Add", kept across scenes): the menu's language component
# labels it as the scene starts, and its own keys keep it in step with every later change.
TRY_AGAIN_TEXTS = {"/Add/TryAgain/Panel/Message": "TryAgain", "/Add/TryAgain/Panel/OK/Label": "OK"}


def _paths(objects, prefix=""):
    for o in objects:
        path = f"{prefix}/{o['name']}"
        yield path
        yield from _paths(o.get("children", []), path)


def localize(scene, name, component, texts, extra=None):
    """Adds a scene's text component, bound to the elements the scene has."""
    present = set(_paths(scene["objects"]))
    fields = {f: p for f, p in texts.items() if p in present}
    extra = {p: k for p, k in (extra or {}).items() if p in present}
    comps = [dict(type=component, **fields)]
    if extra:
        comps.append({"type": "ScreenTextKeys", "elements": list(extra), "keys": list(extra.values())})
    scene["objects"].append({"name": name, "components": comps})
    return scene


def localize_career(scene):
    return localize(scene, "CareerTexts", "CareerModeLanguage", CAREER_TEXTS, CAREER_EXTRA_TEXTS)


def localize_main(scene):
    missing = set(FREE_TEXTS.values()) - set(_paths(scene["objects"]))
    assert not missing, f"free roam lacks {sorted(missing)}"
    return localize(scene, "FreeTexts", "FreeModeLanguage", FREE_TEXTS, HUD_TEXTS)


class _Scenes:
    def __init__(self, m):
        self.m = m

    # ------------------------------------------------------------ pieces

    def rect(self, size, anchor=(0.5, 0.5), pos=(0, 0), pivot=None):
        return self.m.rect(size, anchor, pos, pivot)

    def stretch(self):
        return self.m.comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])

    def text(self, name, value, size, anchor=(0.5, 0.5), pos=(0, 0), font=30, color=(1, 1, 1, 1), language=None,
             align="center"):
        t = self.m.comp("UiText", text=value, fontSize=font, color=list(color), alignment=align)
        if language:
            t["language"] = language
        return self.m.obj(name, components=[self.rect(size, anchor, pos), t])

    def button(self, name, target, component, handler, size, anchor=(0.5, 0.5), pos=(0, 0), label=None, font=30,
               icon=None, argument=None, color=BUTTON, children=(), label_language=None):
        b = self.m.comp("Button", normalColor=list(color), pressedColor=list(PRESSED),
                        disabledColor=[0.2, 0.2, 0.2, 0.4], target=target, component=component, handler=handler)
        if argument is not None:
            b["argument"] = argument
        kids = []
        w, h = size
        if icon:
            side = min(h - 16, 64)
            kids.append(self.m.obj("Icon", components=[self.rect([side, side], (0, 0.5), (12 + side / 2, 0)),
                                                       self.m.comp("UiRawImage", texture=icon)]))
        if label is not None:
            inset = (min(h - 16, 64) + 18) if icon else 12
            t = self.m.comp("UiText", text=label, fontSize=font, color=[1, 1, 1, 1], alignment="center")
            if label_language:
                t["language"] = label_language
            kids.append(self.m.obj("Label", components=[
                self.m.comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], size=[-inset - 12, 0],
                            anchoredPosition=[inset / 2, 0]), t]))
        kids += list(children)
        return self.m.obj(name, components=[self.rect(size, anchor, pos), b], children=kids)

    def menu_layer(self, name, children, back=None, closable=False, active=True, shade=None, order=0):
        """A full-screen menu layer: a canvas with a UiMenu for focus navigation."""
        menu = self.m.comp("UiMenu", closeOnBack=closable)
        if back:
            menu["back"] = back
        kids = []
        if shade:
            kids.append(self.m.obj("Shade", components=[self.stretch(), self.m.comp("UiRawImage", color=list(shade))]))
        o = self.m.obj(name, components=[self.m.comp("Canvas", sortOrder=order, **CANVAS), menu],
                       children=kids + list(children))
        if not active:
            o["active"] = False
        return o

    def text_keys(self, texts):
        return self.m.comp("ScreenTextKeys", elements=list(texts), keys=list(texts.values()))

    def panel(self, name, size, children, color=PANEL):
        return self.m.obj(name, components=[self.rect(size), self.m.comp("UiRawImage", color=list(color))],
                          children=children)

    # ------------------------------------------------------------ the 3D backdrop

    def display_model(self, tank):
        """A tank as the front end shows it: its meshes only, no physics or driving."""
        root = copy.deepcopy(self.m.tank(tank)["objects"][0])

        def strip(o):
            o.pop("tag", None)
            o["components"] = [c for c in o.get("components", []) if c["type"] == "MeshRenderer"]
            if not o["components"]:
                del o["components"]
            for child in o.get("children", []):
                strip(child)
        strip(root)
        # Wings out, as it flies: the stand shows the tank at its best.
        for child in root["children"]:
            if child["name"] == "Wings":
                for wing in child["children"]:
                    wing["euler"] = [0, 0, 0]
        return root

    def backdrop(self, tanks, camera_pos, camera_euler):
        """The stand with its tank models, city blocks behind it, the light and the camera."""
        m = self.m
        rng = random.Random(12)
        blocks = []
        for i in range(26):
            x = -70 + i * 5.6 + rng.uniform(-1, 1)
            h = rng.uniform(8, 30)
            z = 38 + rng.uniform(0, 14)
            shade = rng.uniform(0.75, 1.0)
            blocks.append(m.obj(f"Block{i:02d}", position=[x, h / 2 - 1, z], components=[
                m.mesh("box", [rng.uniform(4, 6), h, rng.uniform(4, 8)], [shade, shade, shade * 1.02],
                       texture="facade", textureTile=2.0)]))
        ground = m.obj("Ground", position=[0, -1.05, 20], components=[
            m.mesh("box", [260, 0.1, 160], [0.78, 0.8, 0.78], texture="asphalt", textureTile=40.0)])
        stand = m.obj("RotateTank", position=[0, -1.0, 0], components=[
            m.mesh("cylinder", [9.5, 0.5, 9.5], [0.22, 0.24, 0.3], segments=40, parts=[
                m.part("cylinder", [10.2, 0.2, 10.2], [0.95, 0.7, 0.2], position=(0, -0.2, 0), segments=40)])],
            children=[dict(self.display_model(t), position=[0, 1.45, 0]) for t in tanks])
        cam = m.obj("MainCamera", tag="MainCamera", position=list(camera_pos), euler=list(camera_euler),
                    components=[m.comp("Camera", fov=50, near=0.3, far=400)])
        return [m.sun(), ground, m.obj("City", children=blocks), stand, cam]

    # ------------------------------------------------------------ Splash

    def splash(self):
        m = self.m
        H = "/Menu"  # the object that carries Splash and LanguageHandler
        b = self.button

        def lh(name, handler, size, **kw):
            return b(name, H, "LanguageHandler", handler, size, **kw)

        def sp(name, handler, size, **kw):
            return b(name, H, "Splash", handler, size, **kw)

        column = [
            sp("Play", "Play", [360, 96], anchor=(0, 0.5), pos=(260, 150), label="Play", font=44, icon="icon_play",
               color=PLAY),
            lh("Language", "Languageclick", [360, 70], anchor=(0, 0.5), pos=(260, 55), label="Language",
               icon="icon_language"),
            sp("Controls", "ContolClick", [360, 70], anchor=(0, 0.5), pos=(260, -25), label="Controls",
               icon="icon_controller"),
            b("Settings", "/Settings", "SettingsPanel", "Open", [360, 70], anchor=(0, 0.5), pos=(260, -105),
              label="Settings", icon="icon_settings"),
            sp("MoreGames", "MoreGame", [360, 70], anchor=(0, 0.5), pos=(260, -185), label="More Games",
               icon="icon_more"),
            sp("ExitButton", "Exit_Click", [360, 70], anchor=(0, 0.5), pos=(260, -265), label="Exit",
               icon="icon_exit"),
        ]
        corner = [
            sp("Music", "musicOnOff", [96, 96], anchor=(1, 1), pos=(-70, -70), children=[
                m.obj("Icon", components=[self.rect([72, 72]), m.comp("UiRawImage", texture="music_on")])]),
            self.text("SoundText", "SOUND", [160, 36], anchor=(1, 1), pos=(-70, -136), font=24),
            sp("RateUs", "RateUS", [96, 96], anchor=(1, 1), pos=(-180, -70), children=[
                m.obj("Icon", components=[self.rect([72, 72]), m.comp("UiRawImage", texture="star_full")])]),
            sp("Privacy", "PrivacyPolicyClick", [96, 96], anchor=(1, 0), pos=(-70, 70), children=[
                m.obj("Icon", components=[self.rect([72, 72]), m.comp("UiRawImage", texture="icon_privacy")])]),
        ]
        title = [
            self.text("Title", "TREADWING", [640, 110], anchor=(0, 1), pos=(340, -80), font=84, color=GOLD),
            self.text("Subtitle", "", [640, 40], anchor=(0, 1), pos=(340, -140), font=26),
        ]
        main = self.menu_layer("MainMenu", title + column + corner, back="/MainMenu/ExitButton")

        # The language panel: every language named in its own script, and below it in the
        # language now shown.
        lang_buttons = []
        for i, (name, own, culture, handler, field) in enumerate(LANGUAGES):
            col, row = i % 2, i // 2
            x = -175 + col * 350 if i < 6 else 0
            lang_buttons.append(lh(name, handler, [330, 84], pos=(x, 120 - row * 100), label=own, font=34,
                                   label_language=culture, children=[
                                       self.text("InLanguage", "", [310, 26], anchor=(0.5, 0), pos=(0, 14),
                                                 font=18, color=(0.8, 0.85, 0.95, 1))]))
            # The own-script label sits in the upper part of the button.
            lang_buttons[-1]["children"][0]["components"][0]["anchoredPosition"] = [0, 12]
        languages = self.menu_layer("Languages", [self.panel("Panel", [760, 560], [
            self.text("Title", "Choose Language", [700, 60], anchor=(0.5, 1), pos=(0, -44), font=38, color=GOLD),
            *lang_buttons,
        ])], closable=True, active=False, shade=(0, 0, 0, 0.55), order=10)

        # The controller panel: a picture of each choice.
        def choice(name, handler, picture, label, x):
            return sp(name, handler, [220, 260], pos=(x, -10), children=[
                m.obj("Picture", components=[self.rect([170, 170], (0.5, 1), (0, -100)),
                                             m.comp("UiRawImage", texture=picture)]),
                self.text("Label", label, [210, 50], anchor=(0.5, 0), pos=(0, 36), font=24)])
        control = self.menu_layer("Control", [self.panel("Panel", [800, 520], [
            self.text("Title", "Choose Controls", [740, 60], anchor=(0.5, 1), pos=(0, -44), font=38, color=GOLD),
            choice("Wheel", "wheel", "ctrl_wheel", "Steering Wheel", -250),
            choice("Buttons", "button", "ctrl_buttons", "Buttons", 0),
            choice("Tilt", "acceleration", "ctrl_tilt", "Tilt", 250),
            sp("Close", "ContolClickClose", [220, 64], anchor=(0.5, 0), pos=(0, 52), label="CLOSE"),
        ])], back="/Control/Panel/Close", active=False, shade=(0, 0, 0, 0.55), order=11)

        rate = self.menu_layer("RateAlert", [self.panel("Panel", [640, 340], [
            self.text("PlsRateText", "", [580, 120], pos=(0, 50), font=32),
            sp("Now", "RateUSNow", [240, 72], anchor=(0.5, 0), pos=(-135, 60), label="", color=PLAY),
            sp("Later", "RateLaterClick", [240, 72], anchor=(0.5, 0), pos=(135, 60), label=""),
        ])], back="/RateAlert/Panel/Later", active=False, shade=(0, 0, 0, 0.55), order=12)

        exit_c = self.menu_layer("ExitC", [self.panel("Panel", [600, 320], [
            self.text("ExitText", "", [560, 110], pos=(0, 45), font=34),
            sp("Yes", "Exit", [220, 72], anchor=(0.5, 0), pos=(-125, 56), label="", color=(0.55, 0.16, 0.14, 0.97)),
            sp("No", "No_Exit", [220, 72], anchor=(0.5, 0), pos=(125, 56), label=""),
        ])], back="/ExitC/Panel/No", active=False, shade=(0, 0, 0, 0.6), order=13)

        L = "/MainMenu"
        texts = dict(
            Play=f"{L}/Play/Label", LanguagesT=f"{L}/Language/Label", Controller=f"{L}/Controls/Label",
            MoreGametext=f"{L}/MoreGames/Label", Exit=f"{L}/ExitButton/Label", Sound=f"{L}/SoundText",
            ChooseLanguage="/Languages/Panel/Title", ChooseController="/Control/Panel/Title",
            Close="/Control/Panel/Close/Label", PlsRateText="/RateAlert/Panel/PlsRateText",
            Now="/RateAlert/Panel/Now/Label", Later="/RateAlert/Panel/Later/Label",
            ExitText="/ExitC/Panel/ExitText", YesText="/ExitC/Panel/Yes/Label", NoText="/ExitC/Panel/No/Label")
        for name, own, culture, handler, field in LANGUAGES:
            texts[field] = f"/Languages/Panel/{name}/InLanguage"
        try_again = {key: path for path, key in TRY_AGAIN_TEXTS.items()}
        texts.update(TryAgaintext=try_again["TryAgain"], OKText=try_again["OK"])
        handler_obj = m.obj("Menu", components=[
            m.comp("Splash", MusicOnOff=f"{L}/Music/Icon", MusicT=["music_on", "music_off"], RateAlert="/RateAlert",
                   control="/Control", ExitC="/ExitC"),
            m.comp("LanguageHandler", Languages="/Languages", **texts),
            self.text_keys({
                f"{L}/Settings/Label": "Settings", "/Control/Panel/Wheel/Label": "SteeringWheel",
                "/Control/Panel/Buttons/Label": "Buttons", "/Control/Panel/Tilt/Label": "Tilt"}),
        ])
        return {"objects": [
            m.sound_manager(),
            *self.backdrop(m.TANKS[:1], (-6.5, 3.2, -11.5), (10, 28, 0)),
            handler_obj, main, languages, control, rate, exit_c,
            self.settings_panel(),
            # The game starts here, so the ad manager that serves the whole run is this one.
            *m.freemode_hud.ad_objects(m),
        ]}

    # ------------------------------------------------------------ settings

    def settings_panel(self):
        m = self.m
        S = "/Settings"
        rows = [
            ("DisplayMode", "SettingDisplay"), ("Resolution", "SettingResolution"), ("FrameCap", "SettingFrameCap"),
            ("VSync", "SettingVSync"), ("Music", "SettingMusic"), ("Effects", "SettingEffects"),
            ("Language", "SettingLanguage"), ("InvertPitch", "SettingInvertPitch"),
            ("Symbols", "SettingSymbols"),
        ]
        items = []
        keys = {f"{S}/Panel/Title": "Settings", f"{S}/Panel/Close/Label": "CLOSE",
                f"{S}/Panel/KeysTitle": "SettingKeys"}
        for i, (name, key) in enumerate(rows):
            y = 200 - i * 50
            items.append(self.text(f"{name}Name", "", [330, 44], anchor=(0.5, 0.5), pos=(-300, y), font=24,
                                   align="left"))
            items.append(self.button(f"{name}Prev", S, "SettingsPanel", "Change", [44, 44], pos=(-90, y),
                                     argument=-(i + 1), label="<", font=26))
            items.append(self.text(f"{name}Value", "", [200, 44], pos=(30, y), font=24, color=GOLD))
            items.append(self.button(f"{name}Next", S, "SettingsPanel", "Change", [44, 44], pos=(150, y),
                                     argument=i + 1, label=">", font=26))
            keys[f"{S}/Panel/{name}Name"] = key
        actions = ["gas", "brake", "left", "right", "handbrake", "stick_up", "stick_down", "stick_left",
                   "stick_right", "plane", "reset", "camera", "fire", "missiles"]
        for i, a in enumerate(actions):
            col, row = i % 2, i // 2
            x, y = 290 + col * 178, 200 - row * 50
            items.append(self.button(f"Key_{a}", S, "SettingsPanel", "Rebind", [170, 44], pos=(x, y), argument=i,
                                     label="", font=16))
        items.append(self.text("KeysTitle", "", [340, 40], pos=(379, 250), font=24, color=GOLD))
        items.append(self.text("Hint", "", [900, 36], anchor=(0.5, 0), pos=(0, 110), font=20,
                               color=(0.8, 0.85, 0.95, 1)))
        items.append(self.button("Close", S, "SettingsPanel", "Close", [220, 64], anchor=(0.5, 0), pos=(0, 52),
                                 label="CLOSE"))
        layer = self.menu_layer("Settings", [self.panel("Panel", [1180, 660], [
            self.text("Title", "Settings", [600, 56], anchor=(0.5, 1), pos=(0, -36), font=38, color=GOLD),
            *items])], back=f"{S}/Panel/Close", active=False, shade=(0, 0, 0, 0.6), order=14)
        layer["components"].append(m.comp("SettingsPanel", actions=actions, hint=f"{S}/Panel/Hint"))
        layer["components"].append(self.text_keys(keys))
        return layer

    # ------------------------------------------------------------ the selection chain

    def tank_loading(self):
        m = self.m
        return {"objects": [
            m.sound_manager(),
            m.obj("Screen", components=[m.comp("Canvas", **CANVAS), m.comp("TanlLoading")], children=[
                m.obj("Shade", components=[self.stretch(), m.comp("UiRawImage", color=[0.04, 0.05, 0.08, 1])])]),
        ]}

    def choose_tank(self):
        m = self.m
        T = "/UI"
        b = self.button
        ui = self.menu_layer("UI", [
            self.text("ChooseTruck", "CHOOSE YOUR TANK", [900, 80], anchor=(0.5, 1), pos=(0, -60), font=52,
                      color=GOLD),
            b("Left", T, "ChooseTank", "LeftClick", [110, 110], anchor=(0, 0.5), pos=(110, 0), children=[
                m.obj("Icon", components=[self.rect([80, 80]),
                                          m.comp("UiRawImage", texture="arrow_left", mirrorWithLayout=True)])]),
            b("Right", T, "ChooseTank", "RightClick", [110, 110], anchor=(1, 0.5), pos=(-110, 0), children=[
                m.obj("Icon", components=[self.rect([80, 80]),
                                          m.comp("UiRawImage", texture="arrow_right", mirrorWithLayout=True)])]),
            b("Back", T, "ChooseTank", "BackClick", [240, 76], anchor=(0, 0), pos=(160, 70), label="Back"),
            b("Next", T, "ChooseTank", "NextClick", [280, 86], anchor=(1, 0), pos=(-180, 75), label="NEXT",
              font=38, color=PLAY),
        ], back=f"{T}/Back")
        ui["components"] += [
            m.comp("ChooseTank", RotateTank="/RotateTank",
                   Tanks=[f"/RotateTank/{t['name']}" for t in m.TANKS]),
            m.comp("ChooseTruckLanguage", Back=f"{T}/Back/Label", Next=f"{T}/Next/Label",
                   ChooseTruck=f"{T}/ChooseTruck"),
        ]
        return {"objects": [m.sound_manager(), *self.backdrop(m.TANKS, (0, 3.4, -12.5), (9, 0, 0)), ui]}

    def choose_mode(self):
        m = self.m
        U = "/UI"
        b = self.button

        def mode(name, argument, picture, x, color):
            return b(name, U, "ChooseMode", "ModeClick", [400, 300], pos=(x, -20), argument=argument,
                     color=color, children=[
                         m.obj("Picture", components=[self.rect([150, 150], (0.5, 1), (0, -100)),
                                                      m.comp("UiRawImage", texture=picture)]),
                         self.text("Label", "", [380, 70], anchor=(0.5, 0), pos=(0, 60), font=40)])
        ui = self.menu_layer("UI", [
            self.text("ModeText", "CHOOSE MODE", [900, 80], anchor=(0.5, 1), pos=(0, -60), font=52, color=GOLD),
            mode("Career", 1, "stars3", -230, (0.14, 0.22, 0.4, 0.95)),
            mode("Free", 0, "fuel", 230, (0.14, 0.36, 0.22, 0.95)),
            b("Back", U, "ChooseMode", "BackClick", [240, 76], anchor=(0, 0), pos=(160, 70), label="Back"),
        ], back=f"{U}/Back")
        ui["components"] += [
            m.comp("ChooseMode"),
            m.comp("ModeLanguage", FreeMode=f"{U}/Free/Label", CareerMode=f"{U}/Career/Label",
                   ModeText=f"{U}/ModeText"),
            self.text_keys({f"{U}/Back/Label": "Back"}),
        ]
        return {"objects": [m.sound_manager(), *self.backdrop(m.TANKS[1:2], (5.5, 2.6, -10.5), (8, -25, 0)), ui]}

    def loading(self):
        m = self.m
        U = "/UI"
        ui = m.obj("UI", components=[m.comp("Canvas", **CANVAS)], children=[
            m.obj("Shade", components=[self.stretch(), m.comp("UiRawImage", color=[0.03, 0.04, 0.07, 0.55])]),
            self.text("Loadingtext", "Loading...", [800, 80], pos=(0, 40), font=52, color=GOLD),
            m.obj("Bar", components=[self.rect([760, 34], (0.5, 0.5), (0, -40)),
                                     m.comp("UiRawImage", color=[0.1, 0.12, 0.18, 0.95])], children=[
                m.obj("Fill", components=[self.stretch(), m.comp("UiImage", color=[0.98, 0.72, 0.2, 1])])]),
            self.text("Counter", "0%", [300, 60], pos=(0, -100), font=40),
        ])
        ui["components"] += [
            m.comp("Loading", LevelSCR=f"{U}/Bar/Fill", countertxt=f"{U}/Counter"),
            m.comp("LodindLanguages", Loadingtext=f"{U}/Loadingtext"),
        ]
        return {"objects": [m.sound_manager(), *self.backdrop(m.TANKS[2:3], (0, 3.0, -11.5), (9, 0, 0)), ui]}
