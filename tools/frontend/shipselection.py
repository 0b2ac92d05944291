import sys, math
sys.path.insert(0, __import__('os').path.dirname(__file__))
from common import *

SHIPS = [
    ("HARBOUR LAUNCH", "Light, quick to turn, forgiving.", (3, 5, 2), 0),
    ("PILOT BOAT", "Faster and twitchier; heels hard in a turn.", (5, 4, 3), 5000),
    ("MOTOR YACHT", "Smooth, slower to answer, long coast.", (4, 3, 3), 15000),
    ("FISHING TRAWLER", "Heavy and steady in a storm, but slow.", (2, 2, 4), 40000),
    ("TUG", "Very heavy, strong thrust, turns on the spot.", (2, 4, 5), 80000),
]
SPACING = 16.0
YAW = 215.0
FLAG = ['#f5b041', '#e0533d', '#2fae66', '#1f78b4', '#b04fc8']

def look(cam, target):
    dx, dy, dz = (target[i] - cam[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz)) % 360
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 3), round(yaw, 3), 0]

LENGTH = [5.6, 7.0, 8.2, 8.8, 7.4]

def view(i):
    x = i * SPACING
    k = 0.8 + 0.2 * LENGTH[i] / LENGTH[0]  # longer hulls: the camera stands further off
    cam = [x + 3.6 * k, 2.4 * k, -8.6 * k]
    return node(f"View{i+1}", position=cam, rotation=look(cam, [x - 0.6, 1.2, 0]))

def clip(y0, y1):
    return {"length": 0.6, "tracks": [{"path": "Flag", "property": "localPosition",
                                       "keys": [{"t": 0, "value": [0, y0, 0]}, {"t": 0.6, "value": [0, y1, 0]}]}]}

def berth(i):
    x = i * SPACING
    anim = {"type": "Animator", "controller": {"default": "idle", "states": [
        {"name": "idle", "clip": {"length": 0.1, "tracks": [{"path": "Flag", "property": "localPosition",
                                                            "keys": [{"t": 0, "value": [0, -6, 0]}]}]}},
        {"name": "up", "clip": clip(-6, 0)},
        {"name": "down", "clip": clip(0, -6)}]}}
    return node(f"Berth{i+1}", [anim], [
        node("Pontoon", [{"type": "MeshRenderer", "mesh": "Cube", "color": "#8a6a48"}],
             position=[-1, 0.15, 7.5], scale=[11, 0.5, 1.8]),
        node("Fender", [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#f2f2ee"}],
             position=[3.5, 0.4, 6.5], scale=[0.5, 0.6, 0.5]),
        node("Flag", [], [
            node("Mast", [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#e8e8e8"}],
                 position=[-5.6, 2.6, 7.6], scale=[0.12, 2.4, 0.12]),
            node("Pennant", [{"type": "MeshRenderer", "mesh": "Cube", "color": FLAG[i], "shader": "unlit"}],
                 position=[-4.9, 4.4, 7.6], scale=[1.4, 0.8, 0.06]),
        ], position=[0, -6, 0]),
        node("Ship", template=f"Player{i+1}", position=[0, 0.3, 0], rotation=[0, YAW, 0], components=[
            {"type": "BoatController", "enabled": False},
            {"type": "AudioSource", "playOnAwake": False, "volume": 0}]),
    ], position=[x, 0, 0])

def stat(name, label_text, value, y):
    bar = [node(f"Pip{k+1}", [rt((0, 0.5), None, (0, 0.5), (150 + k * 34, 0), (28, 14)),
                              img('#f5b041' if k < value else '#ffffff30', 'ui_pill')]) for k in range(5)]
    return node(name, [rt((0, 1), (1, 1), (0.5, 1), (0, y), (-40, 26))],
                [label("Label", label_text, (0, 0.5), (0, 0), (140, 26), 18, '#9fc3dc', 'MiddleLeft', pivot=(0, 0.5))] + bar)

def info(i):
    name, feel, (speed, handling, power), _ = SHIPS[i]
    return node(f"Info{i+1}", [rt((0, 0), (1, 1), size=(0, 0))], [
        label("Name", name, (0, 1), (20, -14), (340, 40), 30, '#ffffff', 'MiddleLeft', pivot=(0, 1)),
        label("Feel", feel, (0, 1), (20, -56), (340, 50), 18, '#cfe3f0', 'UpperLeft', pivot=(0, 1)),
        stat("Speed", "SPEED", speed, -110), stat("Handling", "HANDLING", handling, -140),
        stat("Power", "POWER", power, -170),
    ], active=False)

def popup(root, panel, title, body, buttons, panel_ref=None, icon=None):
    card = [node("Header", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 86)), img('#0f3a5c', 'ui_card')], [
        label("Title", title, (0.5, 0.5), (0, 0), (520, 60), 34, '#ffffff')])]
    if icon:
        card.append(node("Icon", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 30), (76, 76)), img('#ffffff', icon)]))
    card.append(label("Body", body, (0.5, 0.5), (0, -40 if icon else 0), (480, 80), 24, '#2b4a63'))
    card += buttons
    return node(root, [rt((0, 0), (1, 1), size=(0, 0)), {"type": "PopUpPanel"}], [
        node(panel, [rt((0, 0), (1, 1), size=(0, 0))], [
            full("Dim", '#000000a8'),
            node("Card", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 0), (580, 360)), img('#f4f8fb', 'ui_card', True)], card),
        ], active=False)])

S = "ShipSelection"
script = {
    "type": "UpgradeScript",
    "truckModel": [f"Harbour/Berth{i+1}" for i in range(5)],
    "arrowBtn": ["Canvas/LeftArrow", "Canvas/RightArrow"],
    "upgradeUI": ["Canvas/Fade", "Canvas/Deck/Owned", "Canvas/Deck/Locked", "Canvas/Shade", "Canvas/Waiting",
                  None, None, None, None, None],
    "truckInfo": [f"Canvas/InfoCard/Info{i+1}" for i in range(5)],
    "truckPriceText": "Canvas/Deck/PriceTag/Price",
    "totalCoinsText": "Canvas/TopBar/CoinBox/Coins",
    "truckPrice": [s[3] for s in SHIPS],
    "downloadNowBtn": "Canvas/TopBar/DownloadNow",
    "rateMeText": "Canvas/RateMe",
    "StorePopUp": "Canvas/StorePanel/NotEnough",
}

top = node("TopBar", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 104)), img('#0b2235d0')], [
    node("Trim", [rt((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 5)), img('#f5b041')]),
    button("BackButton", "BACK", (0, 1), (24, -20), (180, 62), [(S, "onButtonClick", "BackButton")],
           color='#1f78b4', tcolor='#ffffff', fs=28, pivot=(0, 1), icon='icon_arrow_left'),
    label("Title", "CHOOSE YOUR SHIP", (0.5, 1), (0, -20), (640, 64), 44, '#ffffff', pivot=(0.5, 1)),
    coins("CoinBox"),
    button("DownloadNow", "+3000 FREE", (1, 0), (-24, -16), (230, 58), [(S, "showdownloadNowBtn", None)],
           color='#b04fc8', tcolor='#ffffff', fs=24, pivot=(1, 1)),
    button("FreeCoins", "FREE COINS", (1, 0), (-270, -16), (210, 58), [("Canvas/SharePopup", "open", None)],
           color='#2fae66', tcolor='#ffffff', fs=24, pivot=(1, 1)),
    button("YardBtn", "NEW SHIPS", (0, 0), (24, -16), (200, 58), [("Canvas/ShowcasePopup", "open", None)],
           color='#f5b041', tcolor='#2a1a05', fs=24, pivot=(0, 1)),
])

def arrow(name, side, icon, arg):
    x = 70 if side == 0 else -70
    return node(name, [rt((side, 0.5), None, (0.5, 0.5), (x, 30), (104, 104)), img('#0b2235b8', 'ui_circle', True),
                       btn((S, "onButtonClick", arg))], [
        node("Icon", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 0), (70, 70)), img('#ffffff', icon)])])

info_card = node("InfoCard", [rt((0, 0), None, (0, 0), (24, 24), (400, 210)), img('#0b2235d8', 'ui_card')],
                 [info(i) for i in range(5)])

deck = node("Deck", [rt((1, 0), None, (1, 0), (-24, 24), (430, 210)), img('#0b2235d8', 'ui_card')], [
    node("PriceTag", [rt((0.5, 1), None, (0.5, 1), (0, -16), (380, 70)), img('#06141f', 'ui_pill')], [
        node("Price", [rt((0, 0), (1, 1), size=(0, 0), pos=(22, 0)), txt("", 40, '#ffe08a')]),
    ]),
    node("Owned", [rt((0, 0), (1, 1), size=(0, 0))], [
        node("OwnedMark", [rt((0.5, 1), None, (0.5, 1), (0, -16), (380, 70))], [
            label("Tick", "OWNED", (0, 0.5), (20, 0), (120, 40), 18, '#2fae66', 'MiddleLeft', pivot=(0, 0.5))]),
        button("PlayBtn", "PLAY", (0.5, 0), (0, 22), (380, 92), [(S, "onButtonClick", "playBtn")],
               color='#2fae66', tcolor='#ffffff', fs=44, icon='icon_play', pivot=(0.5, 0)),
    ], active=False),
    node("Locked", [rt((0, 0), (1, 1), size=(0, 0))], [
        node("PriceCoin", [rt((0.5, 1), None, (0.5, 1), (-120, -27), (48, 48)), img('#ffffff', 'icon_coin')]),
        node("PriceLock", [rt((0.5, 1), None, (0.5, 1), (150, -31), (40, 40)), img('#9fb7c9', 'icon_lock')]),
        button("BuyBtn", "BUY", (0, 0), (24, 22), (180, 92), [("Canvas/BuyPanel", "open", None)],
               color='#f5b041', tcolor='#2a1a05', fs=40, pivot=(0, 0)),
        button("RewardWatch", "WATCH", (1, 0), (-24, 22), (180, 92), [(S, "onButtonClick", "RewardWatch")],
               color='#1f78b4', tcolor='#ffffff', fs=28, pivot=(1, 0), icon='icon_play',
               extra=[label("Sub", "to unlock", (0.5, 0), (10, 8), (160, 24), 16, '#cfe3f0')]),
    ], active=False),
])

buy = popup("BuyPanel", "BuyConfirm", "BUY THIS SHIP?", "Spend your coins on this ship and take her out.", [
    button("YesBtn", "YES", (0.5, 0), (-120, 40), (200, 72), [(S, "onButtonClick", "buyBtn"), ("Canvas/BuyPanel", "close", None)],
           color='#2fae66', tcolor='#ffffff'),
    button("NoBtn", "NO", (0.5, 0), (120, 40), (200, 72), [("Canvas/BuyPanel", "close", None)],
           color='#e0533d', tcolor='#ffffff'),
], icon='icon_coin')
store = popup("StorePanel", "NotEnough", "NOT ENOUGH COINS", "Sail the levels to earn coins, or watch videos to unlock.", [
    button("OkBtn", "OK", (0.5, 0), (0, 40), (200, 72), [("Canvas/StorePanel", "close", None)],
           color='#2fae66', tcolor='#ffffff'),
], icon='icon_coin')

# The share, rate and follow pop-up: coins for following the maker's pages and rating the game.
def offer(name, text, pos, size, calls, color, fs=26):
    return button(name, text, (0.5, 0.5), pos, size, calls, color=color, tcolor='#ffffff', fs=fs)

SP = "Canvas/SharePopup/Panel"
share = node("SharePopup", [rt((0, 0), (1, 1), size=(0, 0)), {"type": "PopUpPanel"}], [
    node("Panel", [rt((0, 0), (1, 1), size=(0, 0)), img('#000000b0', None, True),
                   {"type": "SharePopUpAnimation", "buttons": [f"{SP}/Frame/{n}" for n in
                    ("Subscribe", "WatchVideo", "RateGame", "Share", "LikePage", "Pitch")]}], [
        node("Frame", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 0), (600, 480)), img('#10324a', 'ui_card', True),
                       {"type": "ScaleEffectHandler", "scaleTime": 0.35, "scaleDelay": 0}, {"type": "ShareAndRate"}], [
            node("Banner", [rt((0.5, 1), None, (0.5, 0.5), (0, 0), (520, 70)), img('#f5b041', 'ui_pill')], [
                label("Title", "FREE COINS", (0.5, 0.5), (0, 0), (520, 70), 34, '#2a1a05')]),
            button("CloseBtn", "X", (1, 1), (-8, -8), (64, 64), [(SP, "closeBtn", None)],
                   color='#e0533d', tcolor='#ffffff', fs=30, sprite='ui_circle'),
            label("Pitch", "Follow us and earn free coins!", (0.5, 0.5), (0, 158), (480, 40), 24, '#ffd66b'),
            offer("Subscribe", "SUBSCRIBE  +2000", (0, 95), (440, 64), [(SP, "onBtnClick", "youTubeSubscribe")], '#e0533d'),
            offer("LikePage", "LIKE OUR PAGE  +1000", (0, 10), (440, 64), [(SP, "onBtnClick", "fbLike")], '#1f78b4'),
            offer("RateGame", "RATE US  +1500", (0, -75), (440, 64), [(SP, "onBtnClick", "rate Us")], '#2fae66'),
            offer("WatchVideo", "WATCH A VIDEO", (-115, -155), (210, 56), [(SP, "onBtnClick", "watchVideo")], '#34495e', 22),
            offer("Share", "SHARE", (115, -155), (210, 56), [(f"{SP}/Frame", "OnAndroidTextSharingClick", None)], '#b04fc8', 22),
        ]),
    ], active=False)])

# The yard's showcase: opening it fetches the content package and places what it brings for this
# screen on the quay; the card says so while the download runs.
showcase = node("ShowcasePopup", [rt((0, 0), (1, 1), size=(0, 0)), {"type": "PopUpPanel"}], [
    node("Showcase", [rt((0.5, 0), None, (0.5, 0), (0, 250), (420, 120)), img('#0b2235e0', 'ui_card', True),
                      {"type": "AssetDownloader", "spawnPos": "Harbour/ShowcaseSpot",
                       "loadingBg": "Canvas/ShowcasePopup/Showcase/Downloading"}], [
        label("Title", "NEW FROM THE YARD", (0.5, 1), (0, -14), (380, 40), 24, '#ffe08a', pivot=(0.5, 1)),
        node("Downloading", [rt((0.5, 0), None, (0.5, 0), (0, 18), (380, 36)), txt("DOWNLOADING...", 20, '#cfe3f0')],
             active=False),
        button("CloseBtn", "X", (1, 1), (-6, -6), (48, 48), [("Canvas/ShowcasePopup", "close", None)],
               color='#e0533d', tcolor='#ffffff', fs=24, sprite='ui_circle'),
    ], active=False)])

ui = canvas("Canvas", [
    top,
    arrow("LeftArrow", 0, 'icon_arrow_left', "leftArrow"),
    arrow("RightArrow", 1, 'icon_arrow_right', "rightArrow"),
    info_card, deck,
    node("RateMe", [rt((0.5, 0), None, (0.5, 0), (0, 6), (600, 26)), txt("", 18, '#ffffffc0')]),
    buy, store, share, showcase,
    full("Shade", '#000000a0', active=False),
    full("Waiting", '#0b2235', active=False, children=[
        label("Loading", "LOADING...", (0.5, 0.5), (0, 0), (600, 80), 44, '#ffffff')]),
    full("Fade", '#000000', ray=False),
])

v0 = view(0)
harbour = node("Harbour", [], [berth(i) for i in range(5)] + [
    node("QuayA", template="Quay", position=[-10, 0, 34]), node("QuayB", template="Quay", position=[30, 0, 34]),
    node("QuayC", template="Quay", position=[70, 0, 34]),
    node("Crane", template="Crane", position=[100, 1.6, 40]),
    node("Shed", template="Warehouse", position=[55, 1.6, 48]),
    node("House1", template="House", position=[-5, 1.6, 46]), node("House2", template="HouseBlue", position=[8, 1.6, 48]),
    node("House3", template="House", position=[82, 1.6, 46]),
    node("Tree1", template="Tree", position=[-18, 1.6, 50]), node("Tree2", template="Tree", position=[92, 1.6, 52]),
    node("Lighthouse", template="Lighthouse", position=[-34, 1.5, 12]),
    node("Arm", template="Breakwater", position=[-34, 0, -10], rotation=[0, 90, 0]),
    node("Red1", template="BuoyRed", position=[8, 0, -14]), node("Green1", template="BuoyGreen", position=[40, 0, -16]),
    node("Red2", template="BuoyRed", position=[72, 0, -14]),
    node("ShowcaseSpot", position=[24, 0.3, 10]),
])
world = sky_and_sea((30, 210, 0)) + [
    node("Main Camera", [{"type": "Camera", "fieldOfView": 50, "clearFlags": "skybox", "farClipPlane": 1500},
                         {"type": "AudioListener"},
                         {"type": "upgradeCameraScript", "camPos": [f"Views/View{i+1}" for i in range(5)]}],
         tag="MainCamera", position=v0["position"], rotation=v0["rotation"]),
    node("Views", [], [view(i) for i in range(5)]),
    harbour,
    node("SoundManager", template="SoundManager"),
    node(S, [script]),
    ui,
]
def strip(o):
    if "components" in o and not o["components"]: del o["components"]
    for c in o.get("children", []): strip(c)
for o in world: strip(o)
write(sys.argv[1], world)
