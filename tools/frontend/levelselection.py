import sys
sys.path.insert(0, __import__('os').path.dirname(__file__))
from common import *

LEVELS = [
    ("First Watch", "Learn the wheel, the throttle lever and the four views.",
     "Calm water, and a hint at every turn on the way to your berth."),
    ("Harbour Mouth", "Thread the buoy channel and make your first real berth.",
     "Three medals shine in the channel. Mind the pier: it bites."),
    ("Squall Line", "A squall rolls in and the sea rises under your hull.",
     "Ease off in the swell and keep clear of the shore airstrip."),
    ("Busy Water", "Ferries, launches and a circling boat share the bay.",
     "They will not give way to you: read them and pass safely."),
    ("The Drawbridge", "The bridge lifts on its own time; gates swing, blocks slide.",
     "Wait for your moment, then go."),
    ("Night Crossing", "The shore goes dark and blinking buoys mark the way.",
     "Lost in the dark? Steer for the lighthouse."),
    ("Cliff Works", "The cliffs above the channel are busy with works.",
     "Watch above you as well as ahead."),
    ("The Lock", "Ride the lift, cross turning spans and falling bridges.",
     "Keep moving where the deck drops away."),
    ("Storm Harbour", "Storm, traffic and a tight berth, all at once.",
     "Everything you have learned, in one run."),
    ("Grand Regatta", "The longest course in the harbour, with two fuel cans.",
     "Pace your tank and enjoy the ride."),
]
TILE = ['#1f78b4', '#1f78b4', '#2a8c9e', '#2a8c9e', '#3a7bc8', '#274f9c', '#6b5ba8', '#2a8c6e', '#2b5f7a', '#b8842a']

def tile(n):
    name, _, _ = LEVELS[n - 1]
    x = (-400 + 200 * ((n - 1) % 5))
    y = 88 if n <= 5 else -132
    cover_target = "Canvas/ComingSoonPopup" if n == 10 else "Canvas/LevelLocked"
    cover = node(f"Lock{n}", [rt((0, 0), (1, 1), size=(0, 0)), img('#0e2233', 'ui_tile', True),
                              btn((cover_target, "open", None))], [
        node("LockIcon", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 14), (66, 66)), img('#d7e6f2', 'icon_lock')]),
        label("LockText", f"LEVEL {n}", (0.5, 0), (0, 30), (160, 30), 20, '#9fb7c9'),
    ])
    return node(f"Level{n}", [rt((0.5, 0.5), None, (0.5, 0.5), (x, y), (176, 176)), img(TILE[n - 1], 'ui_tile', True),
                              btn(("LevelSelection", "ProcessLevel", n), ("LevelSelection", "buttoClick", f"level{n}"))], [
        node("Shine", [rt((0, 1), (1, 1), (0.5, 1), (0, -6), (-16, 60)), img('#ffffff14', 'ui_pill')]),
        label("Number", str(n), (0.5, 0.5), (0, 10), (160, 72), 76, '#ffffff'),
        # the best run's stars; the script lights them from the store
        node("Stars", [rt((0.5, 1), None, (0.5, 1), (0, -8), (108, 30))], [
            node(f"Star{k}", [rt((0.5, 0.5), None, (0.5, 0.5), (36 * (k - 2), 0), (30, 30)),
                              img('#ffffff70', 'icon_star_empty')], [
                node("Lit", [rt((0, 0), (1, 1), size=(0, 0)), img('#ffffff', 'icon_star')], active=False)])
            for k in (1, 2, 3)]),
        # the kept best run's time and medals; the script fills it from the store
        node("Best", [rt((0.5, 0), None, (0.5, 0.5), (0, 58), (172, 20)), txt("", 14, '#fff3c4')], active=False),
        node("NameBand", [rt((0, 0), (1, 0), (0.5, 0), (0, 10), (-20, 40)), img('#00000040', 'ui_pill')], [
            label("Name", name.upper(), (0.5, 0.5), (0, 0), (160, 36), 14, '#eaf4fb')]),
        cover,
    ])

def popup(root, panel, title, body, close_target, icon=None, color='#f4f8fb'):
    kids = [full("Dim", '#000000a8')]
    card = [node("Header", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 86)), img('#0f3a5c', 'ui_card')], [
        label("Title", title, (0.5, 0.5), (0, 0), (520, 60), 36, '#ffffff')])]
    if icon:
        card.append(node("Icon", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 26), (80, 80)), img('#0f3a5c', icon)]))
    card.append(label("Body", body, (0.5, 0.5), (0, -50 if icon else 0), (480, 70), 24, '#2b4a63'))
    card.append(button("OkBtn", "OK", (0.5, 0), (0, 40), (200, 68), [(close_target, "close", None)],
                       color='#2fae66', tcolor='#ffffff'))
    kids.append(node("Card", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 0), (560, 360)), img(color, 'ui_card', True)], card))
    return node(root, [rt((0, 0), (1, 1), size=(0, 0)), {"type": "PopUpPanel"}],
                [node(panel, [rt((0, 0), (1, 1), size=(0, 0))], kids, active=False)])

info_panel = node("InfoPanel", [rt((0.5, 0.5), None, (0.5, 0.5), (0, -10), (700, 420)), img('#f4f8fb', 'ui_card', True)], [
    node("Header", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 96)), img('#0f3a5c', 'ui_card')], [
        node("Line1", [rt((0, 0), (1, 1), size=(-40, 0)), txt("", 34, '#ffffff')]),
    ]),
    node("Line2", [rt((0.5, 1), None, (0.5, 1), (0, -126), (600, 70)), txt("", 26, '#1d3c55')]),
    node("Line3", [rt((0.5, 1), None, (0.5, 1), (0, -196), (600, 70)), txt("", 22, '#4d6a80')]),
    button("PlayButton", "PLAY", (0.5, 0), (0, 34), (280, 84), [("LevelSelection", "buttoClick", "nextBtn")],
           color='#2fae66', tcolor='#ffffff', fs=38, icon='icon_play', pivot=(0.5, 0)),
    node("CloseBtn", [rt((1, 1), None, (0.5, 0.5), (-24, -24), (66, 66)), img('#e0533d', 'ui_circle', True),
                      btn(("LevelSelection", "buttoClick", "infoTextCloseBtn"))], [
        label("X", "X", (0.5, 0.5), (0, 0), (60, 60), 32, '#ffffff')]),
], active=False)

records = [{"levelInfoText": []}] + [
    {"levelInfoText": [f"LEVEL {n} - {LEVELS[n-1][0].upper()}", LEVELS[n-1][1], LEVELS[n-1][2]]} for n in range(1, 11)]

script = {
    "type": "LevelSelectionScript",
    "levelSelectionUI": ["Canvas/TopBar", "Canvas/LevelSelectPoup/InfoPanel", "Canvas/Shade", "Canvas/Grid",
                         "Canvas/Waiting", None, None, None, None, None],
    "levelNo": records,
    "levelInfoText": ["Canvas/LevelSelectPoup/InfoPanel/Header/Line1", "Canvas/LevelSelectPoup/InfoPanel/Line2",
                      "Canvas/LevelSelectPoup/InfoPanel/Line3"],
    "levelTab": [f"Canvas/Grid/Level{n}/Lock{n}" for n in range(1, 11)],
    "activeLevel": [f"Canvas/Grid/Level{n}" for n in range(1, 11)],
    "coin_text": "Canvas/TopBar/CoinBox/Coins",
    "PlayButton": "Canvas/LevelSelectPoup/InfoPanel/PlayButton",
}

top = node("TopBar", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 104)), img('#0b2235e0')], [
    node("Trim", [rt((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 5)), img('#f5b041')]),
    button("BackBtn", "BACK", (0, 1), (24, -20), (180, 62), [("LevelSelection", "buttoClick", "BackBtn")],
           color='#1f78b4', tcolor='#ffffff', fs=28, pivot=(0, 1), icon='icon_arrow_left'),
    label("Title", "SELECT LEVEL", (0.5, 1), (0, -20), (400, 64), 46, '#ffffff', pivot=(0.5, 1)),
    coins("CoinBox"),
])

grid = node("Grid", [rt((0, 0), (1, 1), size=(0, 0))], [tile(n) for n in range(1, 11)])
hint = label("Hint", "Tap a level to read its brief", (0.5, 0), (0, 40), (700, 40), 24, '#eaf4fbd0')

ui = canvas("Canvas", [
    full("Backdrop", '#0b223560', ray=False),
    top, grid, hint,
    full("Shade", '#000000a0', active=False),
    node("LevelSelectPoup", [rt((0, 0), (1, 1), size=(0, 0)), {"type": "PopUpPanel"}], [info_panel]),
    popup("LevelLocked", "LockedPanel", "LEVEL LOCKED", "Finish the open levels to sail this one.",
          "Canvas/LevelLocked", icon='icon_lock'),
    popup("ComingSoonPopup", "ComingSoonPanel", "COMING SOON",
          "The Grand Regatta opens to invited pilots only.", "Canvas/ComingSoonPopup"),
    full("Waiting", '#0b2235', active=False, children=[
        label("Loading", "LOADING...", (0.5, 0.5), (0, 0), (600, 80), 44, '#ffffff')]),
    full("Fade", '#000000', ray=False),
])

world = sky_and_sea() + [
    node("Main Camera", [{"type": "Camera", "fieldOfView": 55, "clearFlags": "skybox", "farClipPlane": 1500},
                         {"type": "AudioListener"}], tag="MainCamera", position=[0, 7, -34], rotation=[6, 0, 0]),
    node("Harbour", [], [
        node("Lighthouse", template="Lighthouse", position=[-30, 1.5, 40]),
        node("Arm1", template="Breakwater", position=[-60, 0, 40]),
        node("Arm2", template="Breakwater", position=[40, 0, 40]),
        node("Arm3", template="Breakwater", position=[100, 0, 40]),
        node("Red1", template="BuoyRed", position=[-14, 0, 0]),
        node("Green1", template="BuoyGreen", position=[14, 0, 4]),
    ]),
    node("SoundManager", template="SoundManager"),
    node("LevelSelection", [script, {"type": "ScreenFade", "fadeImage": "Canvas/Fade"}]),
    ui,
    node("Portrait", template="TurnYourPhone"),
]
for o in world:
    if not o["components"]: del o["components"]
def strip(o):
    if "components" in o and not o["components"]: del o["components"]
    for c in o.get("children", []): strip(c)
for o in world: strip(o)
write(sys.argv[1], world)
