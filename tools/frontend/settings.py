# Lays out the menu's settings pop-up in assets/scenes/Menu.json: the two sound switches the
# menu has always had (left column, unchanged in what they do), the player's other settings and
# the reset confirmation; also puts the build's version into the menu's version label. Run from
# the repository root (plain Python 3); it rewrites only these parts of the scene.
#   python3 tools/frontend/settings.py assets/scenes/Menu.json
import json, sys

PATH = sys.argv[1]
POPUP = 'MenuCanvas/SettingPopup'
# Six rows a column; the progress reset sits alone at the bottom right, a row apart from the rest.
# The title bar sits inside the frame's top so the whole pop-up fits the widest screens (a canvas
# only 644 high at 20:9).
FRAME_W, FRAME_H, ROW_W, ROW_H, COL_X = 1000, 620, 460, 60, 245
ROWS_Y = [183, 113, 43, -27, -97, -167]
BANNER_Y, DONE_Y = -43, 26

def rt(anchor, pivot, pos, size, stretch=None):
    a0, a1 = (stretch if stretch else (anchor, anchor))
    return {"type": "RectTransform", "anchorMin": list(a0), "anchorMax": list(a1), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def image(color, raycast=True):
    c = {"type": "Image", "color": color}
    if not raycast: c["raycastTarget"] = False
    return c

def text(s, size, color="#ffffff", align="MiddleCenter"):
    return {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}

def node(name, components, children=None, active=None):
    n = {"name": name}
    if active is not None: n["active"] = active
    n["components"] = components
    if children: n["children"] = children
    return n

def calls(*cs):
    return [{"target": t, "method": m, **({"argument": a} if a is not None else {})} for t, m, a in cs]

def click(*cs):
    return calls(*cs, ("MenuCanvas", "PlaySound", "BTN"))

def button(name, label, w, h, color, on_click, pos=(-16, 0), anchor=(1, 0.5), pivot=(1, 0.5)):
    return node(name, [rt(anchor, pivot, pos, (w, h)), image(color), {"type": "Button", "onClick": on_click}], [
        node("Shadow", [rt(None, (0.5, 1), (0, 0), (0, 8), ((0, 0), (1, 0))), image("#00000050", False)]),
        node("Shine", [rt(None, (0.5, 1), (0, 0), (0, round(h * 0.45, 1)), ((0, 1), (1, 1))), image("#ffffff22", False)]),
        node("Label", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (w, h)), text(label, 22 if w < 200 else 28)]),
    ])

def row(name, caption, control, x, y):
    return node(name, [rt((0.5, 0.5), (0.5, 0.5), (x, y), (ROW_W, ROW_H)), image("#0b2235", False)], [
        node("Caption", [rt((0, 0.5), (0, 0.5), (24, 0), (250, 60)), text(caption, 26, "#d6eaf8", "MiddleLeft")]),
        control,
    ])

def choice(name, key, method):
    return button(name, "", 150, 54, "#2e86de", click((POPUP, method, key)))

def slider(name, method):
    path = f"{POPUP}/Panel/Frame/{name}/Slider"
    # Clear of the caption's box (24 .. 274 across the row).
    return node("Slider", [rt((1, 0.5), (1, 0.5), (-16, 0), (166, 36)), image("#041019"),
                           {"type": "Slider", "minValue": 0, "maxValue": 100, "wholeNumbers": True, "value": 100,
                            "direction": "LeftToRight", "fillRect": f"{path}/Fill", "handleRect": f"{path}/Handle",
                            "onValueChanged": [{"target": POPUP, "method": method}]}], [
        node("Fill", [rt(None, (0, 0.5), (0, 0), (0, -12), ((0, 0), (1, 1))), image("#27ae60", False)]),
        node("Handle", [rt(None, (0.5, 0.5), (0, 0), (16, 8), ((0, 0), (0, 1))), image("#f5b041", False)]),
    ])

def confirm():
    return node("ResetConfirm", [rt(None, (0.5, 0.5), (0, 0), (0, 0), ((0, 0), (1, 1))), image("#000000c0")], [
        node("Box", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (620, 300)), image("#10324a")], [
            node("Question", [rt((0.5, 1), (0.5, 1), (0, -30), (560, 140)),
                              {**text("Reset all progress?\nCoins, ships and levels go back to the start; settings stay.", 26), "wrap": True}]),
            button("ResetNo", "NO", 200, 68, "#27ae60", click((POPUP, "cancelReset", None)), (-120, 40), (0.5, 0), (0.5, 0)),
            button("ResetYes", "RESET", 200, 68, "#c0392b", click((POPUP, "confirmReset", None)), (120, 40), (0.5, 0), (0.5, 0)),
        ]),
    ], active=False)

def find(objs, path):
    name, _, rest = path.partition('/')
    for o in objs:
        if o['name'] == name:
            return o if not rest else find(o.get('children', []), rest)
    raise SystemExit(f"settings.py: {PATH}: no object {path}")

scene = json.load(open(PATH))
popup = find(scene['objects'], POPUP)
panel = find(popup['children'], 'Panel')
frame = find(panel['children'], 'Frame')
kept = {c['name']: c for c in frame['children']}
for comp in frame['components']:
    if comp['type'] == 'RectTransform': comp['sizeDelta'] = [FRAME_W, FRAME_H]
kept['Banner']['components'][0]['anchoredPosition'] = [0, BANNER_Y]
for comp in kept['DoneBtn']['components']:
    if comp['type'] == 'RectTransform': comp['anchoredPosition'] = [0, DONE_Y]
# The menu's own switches stay as they are, moved to the top of the left column.
for name, y in (('Sound', ROWS_Y[0]), ('Music', ROWS_Y[1])):
    for comp in kept[name]['components']:
        if comp['type'] == 'RectTransform':
            comp['anchoredPosition'] = [-COL_X, y]; comp['sizeDelta'] = [ROW_W, ROW_H]
frame['children'] = [kept['Edge'], kept['Banner'], kept['Sound'], kept['Music'],
    row("MusicVolume", "Music volume", slider("MusicVolume", "setMusicVolume"), -COL_X, ROWS_Y[2]),
    row("EffectsVolume", "Effects volume", slider("EffectsVolume", "setEffectsVolume"), -COL_X, ROWS_Y[3]),
    row("Subtitles", "Subtitles", choice("SubtitlesBtn", "Subtitles", "toggle"), -COL_X, ROWS_Y[4]),
    row("EasyHelm", "Easy helm", choice("EasyHelmBtn", "EasyHelm", "toggle"), -COL_X, ROWS_Y[5]),
    row("Quality", "Graphics", choice("QualityBtn", "GraphicsQuality", "cycle"), COL_X, ROWS_Y[0]),
    row("FrameRate", "Frame rate", choice("FrameRateBtn", "FrameRate", "cycle"), COL_X, ROWS_Y[1]),
    row("FullScreen", "Full screen", choice("FullScreenBtn", "FullScreen", "toggle"), COL_X, ROWS_Y[2]),
    row("PauseAway", "Pause when away", choice("PauseAwayBtn", "PauseOnFocusLoss", "toggle"), COL_X, ROWS_Y[3]),
    row("Ghosts", "Best run ghost", choice("GhostsBtn", "Ghosts", "toggle"), COL_X, ROWS_Y[4]),
    row("Reset", "Progress", button("ResetBtn", "RESET", 150, 54, "#c0392b", click((POPUP, "askReset", None))), COL_X, ROWS_Y[5]),
    kept['DoneBtn']]
panel['children'] = [frame, confirm()]
label = lambda n: f"{POPUP}/Panel/Frame/{n}/Label"
popup['components'] = [c for c in popup['components'] if c['type'] != 'SettingsScreen'] + [{
    "type": "SettingsScreen",
    "musicVolume": f"{POPUP}/Panel/Frame/MusicVolume/Slider",
    "effectsVolume": f"{POPUP}/Panel/Frame/EffectsVolume/Slider",
    "subtitlesLabel": label("Subtitles/SubtitlesBtn"), "qualityLabel": label("Quality/QualityBtn"),
    "frameRateLabel": label("FrameRate/FrameRateBtn"), "fullScreenLabel": label("FullScreen/FullScreenBtn"),
    "pauseLabel": label("PauseAway/PauseAwayBtn"), "easyHelmLabel": label("EasyHelm/EasyHelmBtn"),
    "ghostsLabel": label("Ghosts/GhostsBtn"),
    "resetConfirm": f"{POPUP}/Panel/ResetConfirm"}]
version = find(scene['objects'], 'MenuCanvas/Version')
version['components'] = [c for c in version['components'] if c['type'] != 'VersionLabel'] + [{"type": "VersionLabel"}]
open(PATH, 'w').write(json.dumps(scene, indent=1) + '\n')
