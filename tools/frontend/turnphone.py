# Writes the turn-your-phone card (assets/templates/TurnYourPhone.json): Harbor Pilot plays on its
# side, and held upright a screen shows this card instead of a squeezed layout.
#   python3 tools/frontend/turnphone.py assets/templates/TurnYourPhone.json
import json, sys
from common import node, rt, img, txt

def card(freeze_time=False):
    return node("Portrait", [
        {"type": "Canvas", "sortingOrder": 900},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
         "matchWidthOrHeight": 0.5},
        {"type": "TurnPhoneCard", "card": "TurnYourPhone", "freezeTime": freeze_time},
    ], [
        # Opaque and a tap target, so nothing behind it shows or takes a tap.
        node("TurnYourPhone", [rt((0, 0), (1, 1), size=(0, 0)), img('#0b2235', ray=True)], [
            node("Icon", [rt((0.5, 0.5), None, (0.5, 0.5), (0, 150), (260, 260)), img('#f5b041', 'icon_turn_phone')]),
            node("Caption", [rt((0.5, 0.5), None, (0.5, 1), (0, -30), (600, 60)),
                             txt("TURN YOUR PHONE", 48, '#ffffff')]),
            node("Line", [rt((0.5, 0.5), None, (0.5, 1), (0, -110), (600, 90)),
                          txt("Harbor Pilot sails with the phone on its side.", 28, '#cfe3f0')]),
        ], active=False),
    ], layer="UI")

if __name__ == '__main__':
    with open(sys.argv[1], 'w') as f:
        f.write(json.dumps(card(), indent=1, ensure_ascii=False) + '\n')
